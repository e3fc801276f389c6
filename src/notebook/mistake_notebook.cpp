/*
 * Keeps the mistake notebook as one table in the settings store's SQLite database, keyed by kind
 * and text and created on first use. A miss inserts the entry, or adds to its count and resets its
 * right days. A right typing on a new day adds one right day, and reaching
 * Mistake_Right_Days_To_Learn deletes the entry. Single notes, batches in one transaction,
 * listing, removal and the word review course all go through the Statement wrapper.
 * Mistake_Recorder gathers a practice's notes in memory between Begin and Flush and writes them as
 * one batch.
 */
#include "notebook/mistake_notebook.h"

#include "platform/clock.h"
#include "settings/store.h"

#include <sqlite3.h>

namespace {
// Dates are stored as ISO day text, with '' where none was set; the key allows one row per text
// within a kind.
const char *const Notebook_Schema = "CREATE TABLE IF NOT EXISTS mistake_notebook("
                                    " kind INTEGER NOT NULL,"
                                    " text TEXT NOT NULL,"
                                    " explanation TEXT NOT NULL DEFAULT '',"
                                    " wrong_count INTEGER NOT NULL DEFAULT 0,"
                                    " right_days INTEGER NOT NULL DEFAULT 0,"
                                    " first_wrong TEXT NOT NULL DEFAULT '',"
                                    " last_wrong TEXT NOT NULL DEFAULT '',"
                                    " last_right TEXT NOT NULL DEFAULT '',"
                                    " PRIMARY KEY(kind, text));";

// A statement on the store's database, finalised when it goes.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql)
    {
        // On a failed prepare the statement is finalised and left null, so Ok is false and Step
        // returns SQLITE_MISUSE instead of running.
        if (db && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    bool Ok() const { return statement != nullptr; }
    void Bind(int index, const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because the QByteArray is gone once
        // Bind returns.
        sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(statement, index, value); }
    int Step() { return statement ? sqlite3_step(statement) : SQLITE_MISUSE; }
    QString Text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        // The byte count is passed, so the text is read to its stored length.
        return QString::fromUtf8(data, sqlite3_column_bytes(statement, column));
    }
    int Int(int column) const { return sqlite3_column_int(statement, column); }

private:
    sqlite3_stmt *statement = nullptr;
};

// The store's database with the notebook's table in it, or nullptr.
sqlite3 *Notebook_Database()
{
    // Every public function reaches the database through here, so the table exists before any
    // statement on it is prepared.
    sqlite3 *db = Settings().Handle();
    if (!db)
        return nullptr;
    // Created on first use (cheap once it exists: the schema is cached).
    if (sqlite3_exec(db, Notebook_Schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    return db;
}

QString Day_Text(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

bool Write_Mistake(sqlite3 *db, int kind, const QString &text, const QString &explanation, const QString &today)
{
    // A first miss inserts wrong_count 1 with first and last miss today; a later miss adds one,
    // sets right_days back to 0 and updates last_wrong, keeping the old explanation when the new
    // one is empty.
    Statement s(db,
        "INSERT INTO mistake_notebook(kind, text, explanation, wrong_count, right_days, first_wrong, last_wrong)"
        " VALUES(?1, ?2, ?3, 1, 0, ?4, ?4)"
        " ON CONFLICT(kind, text) DO UPDATE SET wrong_count = wrong_count + 1, right_days = 0,"
        " last_wrong = ?4, explanation = CASE WHEN ?3 = '' THEN explanation ELSE ?3 END");
    s.Bind(1, kind);
    s.Bind(2, text);
    s.Bind(3, explanation);
    s.Bind(4, today);
    return s.Step() == SQLITE_DONE;
}

Right_Result Write_Right(sqlite3 *db, int kind, const QString &text, const QString &today)
{
    Statement read(db, "SELECT right_days, last_wrong, last_right FROM mistake_notebook WHERE kind = ?1 AND text = ?2");
    read.Bind(1, kind);
    read.Bind(2, text);
    // Any result other than a row, including a failed prepare, counts as not in the notebook.
    if (read.Step() != SQLITE_ROW)
        return Right_Result::Not_In_Notebook;
    const int days = read.Int(0);
    // A day it was also missed on is no right day, nor is a day already counted.
    if (read.Text(1) == today || read.Text(2) == today)
        return Right_Result::Already_Today;
    // With the threshold N, an entry at N−1 right days that earns another day is deleted rather
    // than raised to N.
    if (days + 1 >= Mistake_Right_Days_To_Learn) {
        Statement remove(db, "DELETE FROM mistake_notebook WHERE kind = ?1 AND text = ?2");
        remove.Bind(1, kind);
        remove.Bind(2, text);
        // A failed delete or update is reported as Not_In_Notebook too.
        return remove.Step() == SQLITE_DONE ? Right_Result::Learned : Right_Result::Not_In_Notebook;
    }
    Statement update(
        db, "UPDATE mistake_notebook SET right_days = right_days + 1, last_right = ?3 WHERE kind = ?1 AND text = ?2");
    update.Bind(1, kind);
    update.Bind(2, text);
    update.Bind(3, today);
    return update.Step() == SQLITE_DONE ? Right_Result::Counted : Right_Result::Not_In_Notebook;
}

QString Clean(const QString &text)
{
    // One line of at most a few hundred characters: course lines may be long or odd.
    QString t = text.simplified();
    // simplified() trims and turns line breaks and runs of blanks into single spaces, so "a\n  b"
    // is stored as "a b".
    t.truncate(200);
    return t;
}
} // namespace

bool Note_Mistake(int kind, const QString &text, const QString &explanation)
{
    const QString t = Clean(text);
    sqlite3 *db = Notebook_Database();
    // Text that is empty after cleaning is not written.
    if (!db || t.isEmpty())
        return false;
    return Write_Mistake(db, kind, t, Clean(explanation), Day_Text(Current_Date()));
}

Right_Result Note_Right(int kind, const QString &text)
{
    const QString t = Clean(text);
    sqlite3 *db = Notebook_Database();
    if (!db || t.isEmpty())
        return Right_Result::Not_In_Notebook;
    return Write_Right(db, kind, t, Day_Text(Current_Date()));
}

bool Note_All(const QList<Mistake_Note> &notes)
{
    if (notes.isEmpty())
        return true;
    sqlite3 *db = Notebook_Database();
    if (!db)
        return false;
    const QString today = Day_Text(Current_Date());
    // The whole batch goes in one transaction; a failed miss returns before Commit, while right
    // notes' results are not checked.
    Settings_Transaction transaction;
    if (!transaction.Is_Open())
        return false;
    for (const Mistake_Note &note : notes) {
        const QString t = Clean(note.Text);
        if (t.isEmpty())
            continue;
        if (note.Right)
            Write_Right(db, note.Kind, t, today);
        else if (!Write_Mistake(db, note.Kind, t, Clean(note.Explanation), today))
            return false;
    }
    return transaction.Commit();
}

QList<Mistake_Entry> Mistake_Entries(int kind)
{
    QList<Mistake_Entry> entries;
    sqlite3 *db = Notebook_Database();
    if (!db)
        return entries;
    Statement s(db,
        "SELECT kind, text, explanation, wrong_count, right_days, first_wrong, last_wrong, last_right"
        " FROM mistake_notebook WHERE ?1 < 0 OR kind = ?1 ORDER BY last_wrong DESC, wrong_count DESC, rowid DESC");
    s.Bind(1, kind);
    while (s.Step() == SQLITE_ROW) {
        Mistake_Entry e;
        e.Kind = s.Int(0);
        e.Text = s.Text(1);
        e.Explanation = s.Text(2);
        e.Wrong_Count = s.Int(3);
        e.Right_Days = s.Int(4);
        // An empty or unreadable date gives an invalid QDate.
        e.First_Wrong = QDate::fromString(s.Text(5), Qt::ISODate);
        e.Last_Wrong = QDate::fromString(s.Text(6), Qt::ISODate);
        e.Last_Right = QDate::fromString(s.Text(7), Qt::ISODate);
        entries.append(e);
    }
    return entries;
}

QSet<QString> Mistake_Texts(int kind)
{
    QSet<QString> texts;
    sqlite3 *db = Notebook_Database();
    if (!db)
        return texts;
    Statement s(db, "SELECT text FROM mistake_notebook WHERE kind = ?1");
    s.Bind(1, kind);
    while (s.Step() == SQLITE_ROW)
        texts.insert(s.Text(0));
    return texts;
}

bool Remove_Mistake(int kind, const QString &text)
{
    // With no database the statement is not Ok, so false is returned without stepping.
    Statement s(Notebook_Database(), "DELETE FROM mistake_notebook WHERE kind = ?1 AND text = ?2");
    s.Bind(1, kind);
    s.Bind(2, text);
    return s.Ok() && s.Step() == SQLITE_DONE;
}

bool Clear_Mistakes(int kind)
{
    // A negative kind empties the whole notebook, matching Mistake_Entries.
    Statement s(Notebook_Database(), "DELETE FROM mistake_notebook WHERE ?1 < 0 OR kind = ?1");
    s.Bind(1, kind);
    return s.Ok() && s.Step() == SQLITE_DONE;
}

QByteArray Review_Course_Bytes()
{
    QString text;
    for (const Mistake_Entry &e : Mistake_Entries(Mistake_Kind::Word)) {
        // "#" ends a word in a course line: a word never holds one.
        QString word = e.Text;
        word.remove(QLatin1Char('#'));
        if (word.trimmed().isEmpty())
            continue;
        // Each word becomes "word#explanation" on its own line; a word that was only '#' and
        // blanks is skipped.
        text += word + QLatin1Char('#') + e.Explanation + QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool Is_Notebook_Character(QChar c)
{
    // The CJK Unified Ideographs, Extension A and Compatibility Ideographs blocks; characters
    // beyond the Basic Multilingual Plane arrive as surrogates and never match.
    const char16_t u = c.unicode();
    return (u >= 0x4e00 && u <= 0x9fff) || (u >= 0x3400 && u <= 0x4dbf) || (u >= 0xf900 && u <= 0xfaff);
}

QString Character_Context(const QString &text, int position)
{
    // The run of Han characters around it, at most four on each side.
    int from = position, to = position + 1;
    // In "ab明天c" at position 2, 'b' stops the left walk at 2 and 'c' stops the right one at 4,
    // giving "明天".
    while (from > 0 && position - from < 4 && Is_Notebook_Character(text.at(from - 1)))
        --from;
    while (to < text.size() && to - position <= 4 && Is_Notebook_Character(text.at(to)))
        ++to;
    return position >= 0 && position < text.size() ? text.mid(from, to - from) : QString();
}

void Mistake_Recorder::Begin()
{
    pending.clear();
    right_noted.clear();
    // in_notebook is read once here, so Begin must come before Wrong and Right or Right checks
    // against the previous practice's set.
    in_notebook = Mistake_Texts(Mistake_Kind::Character);
}

void Mistake_Recorder::Wrong(QChar c, const QString &context)
{
    if (!Is_Notebook_Character(c))
        return;
    const QString text(c);
    // Added at once so a later right typing in the same practice is noted; the store then answers
    // Already_Today, since last_wrong is today.
    in_notebook.insert(text);
    pending.append({Mistake_Kind::Character, text, context, false});
}

void Mistake_Recorder::Right(QChar c)
{
    const QString text(c);
    // Only notebook characters, and each once per practice: the store says whether the day counts.
    if (!in_notebook.contains(text) || right_noted.contains(text))
        return;
    // right_noted limits each character to one right note per practice, however often it is typed.
    right_noted.insert(text);
    pending.append({Mistake_Kind::Character, text, QString(), true});
}

void Mistake_Recorder::Flush()
{
    if (pending.isEmpty())
        return;
    // The pending list is cleared even when the batch write fails.
    Note_All(pending);
    pending.clear();
}
