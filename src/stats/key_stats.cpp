/*
 * Counts each compared keystroke and each stretch of activity time in an in-memory hash keyed by
 * day, activity and character. A one-second single-shot timer flushes the hash into the SQLite
 * table of the settings store, one transaction of upserts that add to existing rows. The timer
 * fires again after a failed write. Every reader flushes first, so its results include counts
 * still in memory. Clearing deletes the table's rows in a transaction and only then drops the
 * pending counts. Code 0 rows hold whole-activity time, which the daily query splits from the
 * per-character counts.
 */
#include "stats/key_stats.h"

#include "app/navigation.h"
#include "platform/clock.h"
#include "practice/core/practice_state.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QCoreApplication>
#include <QTimer>

#include <sqlite3.h>

namespace {
// One row per day, activity and character code. Code 0 is the activity's own row. Day is ISO text,
// so the text comparisons in the queries order rows like dates.
const char *const Table_Schema = "CREATE TABLE IF NOT EXISTS key_stats("
                                 " day TEXT NOT NULL,"
                                 " activity INTEGER NOT NULL,"
                                 " code INTEGER NOT NULL,"
                                 " asked INTEGER NOT NULL DEFAULT 0,"
                                 " wrong INTEGER NOT NULL DEFAULT 0,"
                                 " time_ms INTEGER NOT NULL DEFAULT 0,"
                                 " timed INTEGER NOT NULL DEFAULT 0,"
                                 " PRIMARY KEY(day, activity, code)) WITHOUT ROWID";

// A key that already exists has the new counts added to its stored ones rather than replacing
// them, so repeated flushes within a day accumulate.
const char *const Add_Sql = "INSERT INTO key_stats(day, activity, code, asked, wrong, time_ms, timed)"
                            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(day, activity, code) DO UPDATE SET"
                            " asked = asked + excluded.asked, wrong = wrong + excluded.wrong,"
                            " time_ms = time_ms + excluded.time_ms, timed = timed + excluded.timed";

// The pending counts are keyed by day, activity and character in one number.
quint64 Pack(qint64 julian_day, int activity, int code)
{
    // Bits 32 and up hold the Julian day, bits 16–31 the activity and bits 0–15 the character. For
    // example, activity 2 and 'a' (97) give (day << 32) | 0x20061. Add_Rows takes the key apart
    // the same way.
    return (quint64(julian_day) << 32) | (quint64(activity & 0xffff) << 16) | quint64(code & 0xffff);
}

QString Day_Text(QDate day)
{
    return day.toString(Qt::ISODate);
}

// The store's database with the table in place, or nullptr.
sqlite3 *Stats_Database()
{
    // The table is created if it does not exist on every call, so both readers and writers can
    // rely on it. A store without a handle, or a failed create, gives nullptr.
    sqlite3 *db = Settings().Handle();
    if (!db || sqlite3_exec(db, Table_Schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    return db;
}

// One prepared statement is bound, stepped and reset for each row. The first failing row stops the
// loop and the result is false. SQLITE_TRANSIENT makes SQLite copy the day text before the local
// byte array goes away.
bool Add_Rows(sqlite3 *db, const QList<std::pair<quint64, Key_Count>> &rows)
{
    sqlite3_stmt *add = nullptr;
    if (sqlite3_prepare_v2(db, Add_Sql, -1, &add, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const auto &[key, count] : rows) {
        const QByteArray day = Day_Text(QDate::fromJulianDay(qint64(key >> 32))).toLatin1();
        sqlite3_bind_text(add, 1, day.constData(), int(day.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(add, 2, int((key >> 16) & 0xffff));
        sqlite3_bind_int(add, 3, int(key & 0xffff));
        sqlite3_bind_int64(add, 4, count.Asked);
        sqlite3_bind_int64(add, 5, count.Wrong);
        sqlite3_bind_int64(add, 6, count.Time_Ms);
        sqlite3_bind_int64(add, 7, count.Timed);
        ok = sqlite3_step(add) == SQLITE_DONE;
        sqlite3_reset(add);
        if (!ok)
            break;
    }
    sqlite3_finalize(add);
    return ok;
}

// Every row goes into one transaction. Any failure returns before Commit.
bool Write_Rows(const QList<std::pair<quint64, Key_Count>> &rows)
{
    sqlite3 *db = Stats_Database();
    if (!db)
        return false;
    Settings_Transaction transaction;
    if (!transaction.Is_Open())
        return false;
    if (!Add_Rows(db, rows))
        return false;
    return transaction.Commit();
}

Key_Count Row_Count(sqlite3_stmt *statement, int first_column)
{
    Key_Count c;
    c.Asked = sqlite3_column_int64(statement, first_column);
    c.Wrong = sqlite3_column_int64(statement, first_column + 1);
    c.Time_Ms = sqlite3_column_int64(statement, first_column + 2);
    c.Timed = sqlite3_column_int64(statement, first_column + 3);
    return c;
}
} // namespace

QString Activity_Name(int activity)
{
    switch (activity) {
    case Stats_Activity::Key: return QStringLiteral("键位练习");
    case Stats_Activity::Word: return QStringLiteral("单词练习");
    case Stats_Activity::Article: return QStringLiteral("文章练习");
    case Stats_Activity::Audition: return QStringLiteral("听打练习");
    case Stats_Activity::Wubi: return QStringLiteral("五笔打字");
    case Stats_Activity::Pinyin: return QStringLiteral("拼音练习");
    case Stats_Activity::Speed_Test: return QStringLiteral("速度测试");
    case Stats_Activity::Free_Type: return QStringLiteral("自由录入");
    case Stats_Activity::Police: return QStringLiteral("警察抓小偷");
    case Stats_Activity::Apple: return QStringLiteral("吃苹果");
    case Stats_Activity::Mouse: return QStringLiteral("打地鼠");
    case Stats_Activity::Frog: return QStringLiteral("青蛙过河");
    default: return QStringLiteral("其它练习");
    }
}

// This order, not the enum's (Pinyin comes before Wubi here), sets the order of the activity list
// and of activities within a day.
QList<int> Stats_Activities()
{
    using namespace Stats_Activity;
    return {Key, Word, Article, Audition, Pinyin, Wubi, Speed_Test, Free_Type, Police, Apple, Mouse, Frog};
}

void Key_Count::Add(const Key_Count &other)
{
    Asked += other.Asked;
    Wrong += other.Wrong;
    Time_Ms += other.Time_Ms;
    Timed += other.Timed;
}

// The clock is read on every call and `last` always moves on. After a pause, the next keystroke is
// timed from the paused one. For example, with last at 1000 and now at 1350 the result is 350; a
// gap above Pause_Ms gives -1.
qint64 Keystroke_Timer::Next()
{
    const qint64 now = Practice_Clock_Ms();
    const qint64 interval = last < 0 ? -1 : now - last;
    last = now;
    return interval >= 0 && interval <= Pause_Ms ? interval : -1;
}

Key_Stats_Recorder::Key_Stats_Recorder()
    : Today([] { return QDate::currentDate(); }), Current_Activity([] { return int(Navigation.Practice_Type); })
{
}

Key_Stats_Recorder::~Key_Stats_Recorder()
{
    delete timer;
}

void Key_Stats_Recorder::Record(QChar asked, bool wrong, qint64 interval_ms)
{
    Record(Current_Activity(), asked, wrong, interval_ms);
}

// A null character and code 0 are ignored, because code 0 is the activity's own row. An interval
// outside 0..Pause_Ms counts the key as asked but adds no time.
void Key_Stats_Recorder::Record(int activity, QChar asked, bool wrong, qint64 interval_ms)
{
    if (!Enabled || asked.isNull() || asked.unicode() == Activity_Row_Code)
        return;
    Key_Count &c = pending[Pack(Today().toJulianDay(), activity, asked.unicode())];
    c.Asked += 1;
    c.Wrong += wrong ? 1 : 0;
    if (interval_ms >= 0 && interval_ms <= Pause_Ms) {
        c.Time_Ms += interval_ms;
        c.Timed += 1;
    }
    Arm_Timer();
}

// A call with nothing to add is ignored. The activity row stores unchecked characters in Asked,
// the time in Time_Ms and the speed characters in Timed.
void Key_Stats_Recorder::Record_Time(int activity, qint64 ms, qint64 timed_chars, qint64 unchecked_chars)
{
    if (!Enabled || (ms == 0 && timed_chars == 0 && unchecked_chars == 0))
        return;
    Key_Count &c = pending[Pack(Today().toJulianDay(), activity, Activity_Row_Code)];
    c.Asked += unchecked_chars;
    c.Time_Ms += ms;
    c.Timed += timed_chars;
    Arm_Timer();
}

// Without a QCoreApplication no timer is made, and counts wait until a reader flushes them. A
// running timer is not restarted, so pending counts are written about a second after the first of
// them.
void Key_Stats_Recorder::Arm_Timer()
{
    if (!QCoreApplication::instance())
        return;
    if (!timer) {
        timer = new QTimer;
        timer->setSingleShot(true);
        timer->setInterval(1000);
        // A failed flush keeps the counts and arms the timer again, retrying each second.
        QObject::connect(timer, &QTimer::timeout, [this] {
            if (!Flush())
                Arm_Timer();
        });
        // The counts kept in memory are written once more when the application is about to quit.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, timer, [this] { Flush(); });
    }
    if (!timer->isActive())
        timer->start();
}

// The hash is copied into rows and cleared only after the write commits. A failed write therefore
// loses nothing.
bool Key_Stats_Recorder::Flush()
{
    if (pending.isEmpty())
        return true;
    QList<std::pair<quint64, Key_Count>> rows;
    rows.reserve(pending.size());
    for (auto i = pending.cbegin(); i != pending.cend(); ++i)
        rows.append({i.key(), i.value()});
    if (!Write_Rows(rows))
        return false;
    pending.clear();
    if (timer)
        timer->stop();
    return true;
}

void Key_Stats_Recorder::Discard_Pending()
{
    pending.clear();
    if (timer)
        timer->stop();
}

// Built on first use; all callers share this one recorder.
Key_Stats_Recorder &Key_Stats()
{
    static Key_Stats_Recorder recorder;
    return recorder;
}

void Apply_Stats_Setting()
{
    // Any stored value other than "0", once trimmed, turns counting on.
    Key_Stats().Enabled = Setting_Keys::Stats_Record.Read().trimmed() != QLatin1String("0");
}

bool Clear_Key_Stats()
{
    sqlite3 *db = Stats_Database();
    if (!db)
        return false;
    Settings_Transaction transaction;
    if (!transaction.Is_Open() || sqlite3_exec(db, "DELETE FROM key_stats", nullptr, nullptr, nullptr) != SQLITE_OK
        || !transaction.Commit())
        return false;
    // Pending counts are dropped only after the delete commits, so a failed clear leaves both the
    // memory and the table as they were.
    Key_Stats().Discard_Pending();
    return true;
}

// Writes straight through Write_Rows, bypassing the recorder's pending counts and its Enabled
// switch.
bool Store_Key_Counts(QDate day, int activity, const QHash<int, Key_Count> &counts)
{
    QList<std::pair<quint64, Key_Count>> rows;
    for (auto i = counts.cbegin(); i != counts.cend(); ++i)
        rows.append({Pack(day.toJulianDay(), activity, i.key()), i.value()});
    return Write_Rows(rows);
}

QHash<int, Key_Count> Read_Key_Counts(QDate from, QDate to, int activity)
{
    QHash<int, Key_Count> counts;
    Key_Stats().Flush();
    sqlite3 *db = Stats_Database();
    if (!db)
        return counts;
    // `code <> 0` leaves out the activity rows, which hold no single character. An activity below
    // 0 takes every activity.
    const char *sql = "SELECT code, sum(asked), sum(wrong), sum(time_ms), sum(timed) FROM key_stats"
                      " WHERE day >= ?1 AND day <= ?2 AND (?3 < 0 OR activity = ?3) AND code <> 0"
                      " GROUP BY code";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return counts;
    const QByteArray a = Day_Text(from).toLatin1(), b = Day_Text(to).toLatin1();
    sqlite3_bind_text(statement, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 3, activity);
    while (sqlite3_step(statement) == SQLITE_ROW)
        counts.insert(sqlite3_column_int(statement, 0), Row_Count(statement, 1));
    sqlite3_finalize(statement);
    return counts;
}

QList<Day_Figures> Read_Daily_Figures(QDate from, QDate to)
{
    QList<Day_Figures> days;
    Key_Stats().Flush();
    sqlite3 *db = Stats_Database();
    if (!db)
        return days;
    // The CASE expressions split asked: code 0 rows feed the unchecked total (column 6) and other
    // codes the compared characters. Time and timed characters are summed over all rows.
    const char *sql = "SELECT day, activity, sum(CASE WHEN code = 0 THEN 0 ELSE asked END), sum(wrong),"
                      " sum(time_ms), sum(timed), sum(CASE WHEN code = 0 THEN asked ELSE 0 END) FROM key_stats"
                      " WHERE day >= ?1 AND day <= ?2 GROUP BY day, activity ORDER BY day";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return days;
    const QByteArray a = Day_Text(from).toLatin1(), b = Day_Text(to).toLatin1();
    sqlite3_bind_text(statement, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Day_Figures f;
        f.Day = QDate::fromString(
            QString::fromLatin1(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))), Qt::ISODate);
        f.Activity = sqlite3_column_int(statement, 1);
        f.Count = Row_Count(statement, 2);
        f.Unchecked = sqlite3_column_int64(statement, 6);
        // Rows whose day text does not parse as a date are dropped.
        if (f.Day.isValid())
            days.append(f);
    }
    sqlite3_finalize(statement);
    // Within a day the activities follow the order of the tables.
    const QList<int> order = Stats_Activities();
    // The sort is stable and orders by day first. Within a day, activities not in the list rank
    // after every known one, ordered by number; with 12 known activities, activity 20 ranks 32.
    std::stable_sort(days.begin(), days.end(), [&order](const Day_Figures &x, const Day_Figures &y) {
        if (x.Day != y.Day)
            return x.Day < y.Day;
        const auto rank = [&order](int a) {
            const qsizetype i = order.indexOf(a);
            return i < 0 ? order.size() + a : i;
        };
        return rank(x.Activity) < rank(y.Activity);
    });
    return days;
}

QDate First_Stats_Day()
{
    Key_Stats().Flush();
    sqlite3 *db = Stats_Database();
    QDate first;
    sqlite3_stmt *statement = nullptr;
    // min(day) is NULL on an empty table, and the date then stays invalid. sqlite3_finalize
    // accepts the null statement left by a failed prepare.
    if (db && sqlite3_prepare_v2(db, "SELECT min(day) FROM key_stats", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        first = QDate::fromString(
            QString::fromLatin1(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))), Qt::ISODate);
    sqlite3_finalize(statement);
    return first;
}
