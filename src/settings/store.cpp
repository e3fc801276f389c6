/*
 * Keeps the program's settings as rows of (section, name, value) text in one SQLite table, with
 * section and name compared without letter case. Open checks the file and, if it is damaged or
 * belongs to something else, moves it aside and builds a new one. The four persistent statements
 * are prepared inside Open_File and finalized by Close. On a closed store, Get returns the
 * default, Get_All and Get_All_Below return nothing, and Save, Delete and Begin_Transaction return
 * false. Sections pass through Normal_Section before each query. A process-wide store behind
 * Settings() opens the default file at most once, and the free functions and Read_Setting
 * converters work through it.
 */
#include "settings/store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Section and name are NOCASE, so the UNIQUE pair and every lookup by = treat "Setting" and
// "setting" as one. AUTOINCREMENT makes id grow with each insert, which gives the stored order
// used by Get_All and Get_All_Below.
const char *const Schema = "CREATE TABLE IF NOT EXISTS settings("
                           " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " section TEXT NOT NULL COLLATE NOCASE,"
                           " name TEXT NOT NULL COLLATE NOCASE,"
                           " value TEXT NOT NULL,"
                           " UNIQUE(section, name));";

// Open_File writes this into the file header, as the same value in decimal, once a new file is set
// up; any other nonzero id makes Open_File refuse the file.
const int Store_Application_Id = 0x4b58; // "KX"

bool Is_Damage(int code)
{
    // Extended result codes are switched on in Open_File, so a code may carry bits above the low
    // byte; masking leaves the primary code, so SQLITE_CORRUPT_VTAB becomes SQLITE_CORRUPT.
    code &= 0xff;
    // Only these three codes count as an unusable file; busy, I/O and permission failures do not,
    // so Open leaves such a file where it is.
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

void Bind_Text(sqlite3_stmt *statement, int index, const QByteArray &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so the caller's QByteArray
    // may go away before the step; the explicit size means no terminating NUL is needed.
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QString Column_Text(sqlite3_stmt *statement, int column)
{
    // The text pointer is fetched before the byte count, and the count bounds the copy, so a value
    // holding a NUL byte keeps its full length; a NULL column gives a null pointer with 0 bytes,
    // which becomes an empty string.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(statement, column));
}
} // namespace

Settings_Store::~Settings_Store()
{
    Close();
}

QString Settings_Store::Normal_Section(const QString &section)
{
    // For "/Setting/System//", slashes become backslashes, giving "\Setting\System\\", then the
    // trailing and leading backslashes go, leaving "Setting\System". Case is kept because the
    // NOCASE columns ignore it, and input made only of separators becomes empty.
    QString s = section;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    while (s.startsWith(QLatin1Char('\\')))
        s.remove(0, 1);
    return s;
}

QString Settings_Store::Default_File_Path()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, as the XDG base directory rules
    // allow only absolute paths there.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/KX/settings.db");
}

void Settings_Store::Finish_Statements()
{
    for (sqlite3_stmt **s : {&get_statement, &save_statement, &delete_statement, &all_statement}) {
        // sqlite3_finalize on a null pointer does nothing, so this also runs on a closed store or
        // after Prepare stopped part-way; nulling each pointer keeps a second call from finalizing
        // twice.
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void Settings_Store::Close()
{
    // Statements are finalized first, because sqlite3_close_v2 with statements still alive would
    // keep the handle as a zombie until they are gone.
    Finish_Statements();
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

bool Settings_Store::Prepare()
{
    const char *const get_sql = "SELECT value FROM settings WHERE section = ?1 AND name = ?2";
    // An upsert keeps the existing row and its id and only replaces the value, so updating a key
    // does not move it in the stored order.
    const char *const save_sql = "INSERT INTO settings(section, name, value) VALUES(?1, ?2, ?3)"
                                 " ON CONFLICT(section, name) DO UPDATE SET value = excluded.value";
    // Removes the section and every section below it: with ?1 = "Tests", rows "Tests", "tests\3"
    // and "Tests\3\Sub" match, but "Tests2" does not, because the prefix must be followed by a
    // backslash.
    const char *const delete_sql = "DELETE FROM settings WHERE section = ?1"
                                   " OR substr(section, 1, length(?1) + 1) = ?1 || '\\' COLLATE NOCASE";
    // Matches only the exact section, not those below it.
    const char *const all_sql = "SELECT name, value FROM settings WHERE section = ?1 ORDER BY id";
    // The && chain stops at the first failure and leaves the later pointers null; Open_File then
    // treats the file as unfit, and Close finalizes whatever was made.
    return sqlite3_prepare_v3(db, get_sql, -1, SQLITE_PREPARE_PERSISTENT, &get_statement, nullptr) == SQLITE_OK
        && sqlite3_prepare_v3(db, save_sql, -1, SQLITE_PREPARE_PERSISTENT, &save_statement, nullptr) == SQLITE_OK
        && sqlite3_prepare_v3(db, delete_sql, -1, SQLITE_PREPARE_PERSISTENT, &delete_statement, nullptr) == SQLITE_OK
        && sqlite3_prepare_v3(db, all_sql, -1, SQLITE_PREPARE_PERSISTENT, &all_statement, nullptr) == SQLITE_OK;
}

bool Settings_Store::Open_File(const QString &file_path, QString *error, bool *damaged)
{
    *damaged = false;
    const QByteArray native = QFile::encodeName(file_path);
    // Create the file private before SQLite sees it; its journal files take the same mode.
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // This failure leaves damaged false, so Open gives up without moving anything.
    if (fd < 0) {
        *error = QStringLiteral("cannot open");
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);

    // The fchmod above tightens an already existing file too, since the 0600 given with O_CREAT
    // applies only to a new one. NOMUTEX gives the connection no locking of its own, so it must
    // not be used from two threads at once.
    int rc = sqlite3_open_v2(
        native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        // SQLite can hand back a handle even when opening fails; Close releases it.
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 3000 ms for another connection's lock instead of failing at once with
    // SQLITE_BUSY; a lock held longer fails the open without counting as damage.
    sqlite3_busy_timeout(db, 3000);

    // Runs one statement; on failure it keeps SQLite's message and marks damage only for the codes
    // Is_Damage accepts.
    auto exec = [&](const char *sql) {
        char *message = nullptr;
        rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            if (message)
                *error = QString::fromUtf8(message);
            *damaged = Is_Damage(sqlite3_extended_errcode(db));
        }
        sqlite3_free(message);
        return rc == SQLITE_OK;
    };
    // A foreign or torn file shows itself here, not at open.
    sqlite3_stmt *check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        // quick_check gives one row "ok" for a sound file; otherwise only its first row is read
        // and kept as the error text.
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const QString verdict = Column_Text(check, 0);
            if (verdict != QLatin1String("ok")) {
                *error = verdict;
                *damaged = true;
                // A failing code routes this case into the return below; a clean verdict and a
                // check that gives no row (SQLITE_DONE) both pass.
                rc = SQLITE_CORRUPT;
            } else {
                rc = SQLITE_OK;
            }
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        // The quick_check path has already stored its verdict; otherwise the code decides, so a
        // lock timeout fails the open without moving the file.
        if (!*damaged) {
            *damaged = Is_Damage(rc);
            *error = QString::fromUtf8(sqlite3_errstr(rc));
        }
        return false;
    }

    sqlite3_stmt *id = nullptr;
    int application_id = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &id, nullptr) == SQLITE_OK
        && sqlite3_step(id) == SQLITE_ROW)
        application_id = sqlite3_column_int(id, 0);
    sqlite3_finalize(id);
    if (application_id == 0) {
        // Unmarked: a new empty file, or a database of some other program, which must be
        // set aside rather than taken over.
        sqlite3_stmt *objects = nullptr;
        bool foreign = false;
        // Any object besides our table, its AUTOINCREMENT bookkeeping and its UNIQUE index marks
        // the file as foreign; a new file has none, and neither has one whose setup stopped before
        // it was marked.
        if (sqlite3_prepare_v2(db,
                "SELECT count(*) FROM sqlite_master WHERE name NOT IN ('settings', 'sqlite_sequence')"
                " AND name NOT LIKE 'sqlite_autoindex_settings_%'",
                -1, &objects, nullptr)
                == SQLITE_OK
            && sqlite3_step(objects) == SQLITE_ROW)
            foreign = sqlite3_column_int(objects, 0) > 0;
        sqlite3_finalize(objects);
        if (foreign) {
            *error = QStringLiteral("not a KX settings store");
            *damaged = true;
            return false;
        }
    } else if (application_id != Store_Application_Id) {
        *error = QStringLiteral("not a KX settings store");
        *damaged = true;
        return false;
    }
    // WAL with NORMAL sync: each write is one committed transaction in the log, which a
    // killed process cannot undo or tear; the fsync happens at checkpoints. Switched on only
    // once the file is known to be ours.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL"))
        return false;
    // IF NOT EXISTS leaves an existing settings table as it is, even with other columns; Prepare
    // below is what finds that out.
    if (!exec(Schema))
        return false;
    if (!Prepare()) {
        // A file of ours whose table does not fit is as unusable as a torn one.
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        *damaged = true;
        return false;
    }
    // Marked as ours only once the table is known to fit.
    if (application_id == 0 && !exec("PRAGMA application_id=19288"))
        return false;
    return true;
}

bool Settings_Store::Open(const QString &file_path)
{
    // Reopening first releases the previous file and its statements.
    Close();
    path = file_path;
    moved_to.clear();
    // mkpath makes any missing directories, and the chmod sets 0700 on the directory even when it
    // already existed.
    QDir().mkpath(QFileInfo(file_path).absolutePath());
    ::chmod(QFile::encodeName(QFileInfo(file_path).absolutePath()).constData(), 0700);

    QString error;
    bool damaged = false;
    if (Open_File(file_path, &error, &damaged))
        return true;
    Close();
    // A file that only could not be opened is left alone, and the store stays closed.
    if (!damaged)
        return false;

    // Keep the damaged file for the user (never delete it) and start afresh.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = file_path + QStringLiteral(".damaged-") + stamp;
    // When that name is taken, for instance by two moves in the same second, "-2", "-3" and so on
    // are appended until the name is free, so no earlier copy is overwritten.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = file_path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    // If the damaged file cannot be moved, no fresh store is made over it and the store stays
    // closed.
    if (!QFile::rename(file_path, target))
        return false;
    // The WAL and shared-memory files go along under the new name plus their suffix, so the fresh
    // file starts without them.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString side = file_path + QLatin1String(suffix);
        if (QFileInfo::exists(side))
            QFile::rename(side, target + QLatin1String(suffix));
    }
    std::fprintf(stderr, "KX: the settings store %s was damaged (%s); it was moved to %s and the defaults are used.\n",
        qPrintable(file_path), qPrintable(error), qPrintable(target));
    // There is one retry only: if the fresh file fails too, the store stays closed and no more
    // files are moved.
    if (!Open_File(file_path, &error, &damaged)) {
        Close();
        return false;
    }
    // This is set only on success, so Damaged_File_Moved_To is empty whenever Open returned false.
    moved_to = target;
    return true;
}

QString Settings_Store::Get(const QString &section, const QString &key, const QString &default_value) const
{
    if (!db)
        return default_value;
    const QByteArray s = Utf8(Normal_Section(section)), k = Utf8(key);
    Bind_Text(get_statement, 1, s);
    Bind_Text(get_statement, 2, k);
    QString result = default_value;
    // At most one row can match the UNIQUE pair; a failed step looks like a missing key and gives
    // the default.
    if (sqlite3_step(get_statement) == SQLITE_ROW)
        result = Column_Text(get_statement, 0);
    // Reset ends the read so no read transaction stays open between calls, and clearing the
    // bindings readies the persistent statement for the next caller.
    sqlite3_reset(get_statement);
    sqlite3_clear_bindings(get_statement);
    return result;
}

bool Settings_Store::Save(const QString &section, const QString &key, const QString &value)
{
    if (!db)
        return false;
    const QByteArray s = Utf8(Normal_Section(section)), k = Utf8(key), v = Utf8(value);
    Bind_Text(save_statement, 1, s);
    Bind_Text(save_statement, 2, k);
    Bind_Text(save_statement, 3, v);
    // Only SQLITE_DONE counts as success; on a busy or constraint failure, any earlier value
    // stays.
    const int rc = sqlite3_step(save_statement);
    sqlite3_reset(save_statement);
    sqlite3_clear_bindings(save_statement);
    return rc == SQLITE_DONE;
}

QHash<QString, Setting_Pairs> Settings_Store::Get_All_Below(const QString &section) const
{
    QHash<QString, Setting_Pairs> tree;
    if (!db)
        return tree;
    // Sections below "A" sort between "A\" and "A]" (']' follows '\'), a range of the
    // section index; each section's keys are put in stored order afterwards.
    const char *sql = "SELECT id, section, name, value FROM settings WHERE section > ?1 || '\\'"
                      " AND section < ?1 || ']'";
    // This statement is prepared anew on each call and finalized at the end, unlike the four
    // persistent ones.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return tree;
    const QString parent = Normal_Section(section);
    const QByteArray s = Utf8(parent);
    Bind_Text(statement, 1, s);
    // The index hands the rows over section by section; each run of one section is one
    // entry of the tree.
    const int skip = int(s.size()) + 1;
    // skip is the parent's byte length plus its backslash: for "Tests" it is 6, so the row
    // "Tests\3\Sub" gives the key "3\sub".
    QByteArray run_section;
    // The rows of the current section, as (id, (name, value)), gathered until the section text
    // changes.
    QList<QPair<qint64, QPair<QString, QString>>> run;
    const auto close_run = [&] {
        if (run.isEmpty())
            return;
        std::sort(run.begin(), run.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        // The key is lower-cased to match the NOCASE comparisons the query made.
        Setting_Pairs &pairs = tree[QString::fromUtf8(run_section.mid(skip)).toLower()];
        for (const auto &k : run)
            pairs.append(k.second);
        run.clear();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const char *child = reinterpret_cast<const char *>(sqlite3_column_text(statement, 1));
        const int length = sqlite3_column_bytes(statement, 1);
        if (!child || length <= skip || child[skip - 1] != '\\')
            continue;
        // A new run starts whenever the section's exact bytes differ from the previous row's.
        if (run_section.size() != length || std::memcmp(run_section.constData(), child, size_t(length)) != 0) {
            close_run();
            run_section = QByteArray(child, length);
        }
        run.append({sqlite3_column_int64(statement, 0), {Column_Text(statement, 2), Column_Text(statement, 3)}});
    }
    // This flushes the last run, which no later row closed.
    close_run();
    sqlite3_finalize(statement);
    return tree;
}

bool Settings_Store::Begin_Transaction()
{
    // IMMEDIATE takes the write lock at BEGIN, waiting up to the busy timeout, so writes inside do
    // not later fail for want of it; false means no transaction is open.
    return db && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Settings_Store::Commit_Transaction()
{
    if (!db)
        return false;
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // A failed COMMIT can leave the transaction open; rolling it back returns the connection to
    // autocommit so later writes are not held in it.
    Rollback_Transaction();
    return false;
}

void Settings_Store::Rollback_Transaction()
{
    // Autocommit is on whenever no transaction is open, so ROLLBACK runs only inside one.
    if (db && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Settings_Store::Delete(const QString &section)
{
    if (!db)
        return false;
    const QByteArray s = Utf8(Normal_Section(section));
    Bind_Text(delete_statement, 1, s);
    const int rc = sqlite3_step(delete_statement);
    sqlite3_reset(delete_statement);
    sqlite3_clear_bindings(delete_statement);
    // SQLITE_DONE comes also when nothing matched, so true does not mean a section existed.
    return rc == SQLITE_DONE;
}

Setting_Pairs Settings_Store::Get_All(const QString &section) const
{
    Setting_Pairs pairs;
    if (!db)
        return pairs;
    const QByteArray s = Utf8(Normal_Section(section));
    Bind_Text(all_statement, 1, s);
    while (sqlite3_step(all_statement) == SQLITE_ROW)
        pairs.append({Column_Text(all_statement, 0), Column_Text(all_statement, 1)});
    sqlite3_reset(all_statement);
    sqlite3_clear_bindings(all_statement);
    return pairs;
}

namespace {
Settings_Store &Global_Store()
{
    // A function-local static is built on first call and destroyed at exit, which closes the file.
    static Settings_Store store;
    return store;
}
// Once an open has been tried, a failing default file is not tried again on every call.
bool Global_Tried = false;
} // namespace

Settings_Store &Settings()
{
    Settings_Store &store = Global_Store();
    // Use_Settings_File also sets Global_Tried, so after it the default file is never opened in
    // place of the chosen one, even if that open failed.
    if (!store.Is_Open() && !Global_Tried) {
        Global_Tried = true;
        store.Open(Settings_Store::Default_File_Path());
    }
    return store;
}

bool Use_Settings_File(const QString &file_path)
{
    Global_Tried = true;
    return Global_Store().Open(file_path);
}

QString Get_Setting(const QString &section, const QString &key, const QString &default_value)
{
    return Settings().Get(section, key, default_value);
}

bool Save_Setting(const QString &section, const QString &key, const QString &value)
{
    return Settings().Save(section, key, value);
}

bool Delete_Setting(const QString &section)
{
    return Settings().Delete(section);
}

Setting_Pairs Get_All_Settings(const QString &section)
{
    return Settings().Get_All(section);
}

QHash<QString, Setting_Pairs> Get_All_Settings_Below(const QString &section)
{
    return Settings().Get_All_Below(section);
}

namespace {
// Integer conversion that also takes a decimal text and rounds half to even, as the
// stored texts of older versions may hold "2.0".
bool Text_To_Integer(const QString &text, qint64 low, qint64 high, qint64 &out)
{
    // An empty or all-space text is a failure.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // Plain integers go through toLongLong; only a text it rejects, such as "2.0" or "1e3", is
    // read as a double.
    qint64 v = t.toLongLong(&ok, 10);
    if (!ok) {
        const double d = t.toDouble(&ok);
        // The half-unit margins admit only values that can round into range and keep huge doubles
        // away from the qint64 cast.
        if (!ok || !std::isfinite(d) || d < double(low) - 0.5 || d > double(high) + 0.5)
            return false;
        // nearbyint uses the current rounding mode, by default to nearest with ties to even: "2.5"
        // gives 2 and "3.5" gives 4. "32767.5" passes the Int16 margin but rounds to 32768, which
        // the check below refuses.
        v = qint64(std::nearbyint(d));
    }
    if (v < low || v > high)
        return false;
    out = v;
    return true;
}
} // namespace

bool Text_To_Int16(const QString &text, qint16 &variable)
{
    qint64 v = 0;
    if (!Text_To_Integer(text, -32768, 32767, v))
        return false;
    variable = qint16(v);
    return true;
}

bool Text_To_Int32(const QString &text, qint32 &variable)
{
    qint64 v = 0;
    if (!Text_To_Integer(text, INT32_MIN, INT32_MAX, v))
        return false;
    variable = qint32(v);
    return true;
}

bool Text_To_Float(const QString &text, float &variable)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // Magnitudes above 3.4e38 are refused, so narrowing to float stays within its finite range.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 3.4e38)
        return false;
    variable = float(d);
    return true;
}

bool Read_Setting(const QString &section, const QString &key, const QString &default_value, qint16 &variable)
{
    // The default text goes through the same conversion, so a missing key with a default such as
    // "abc" gives false.
    return Text_To_Int16(Get_Setting(section, key, default_value), variable);
}

bool Read_Setting(const QString &section, const QString &key, const QString &default_value, qint32 &variable)
{
    return Text_To_Int32(Get_Setting(section, key, default_value), variable);
}

bool Read_Setting(const QString &section, const QString &key, const QString &default_value, float &variable)
{
    return Text_To_Float(Get_Setting(section, key, default_value), variable);
}

bool Read_Setting(const QString &section, const QString &key, const QString &default_value, QString &variable)
{
    // A string needs no conversion, so this overload always overwrites the variable and returns
    // true.
    variable = Get_Setting(section, key, default_value);
    return true;
}
