#pragma once
// Per-key statistics. Every character a practice compares is counted for its day, its
// activity and the character asked for: how often it was asked, how often it was typed
// wrong, and the time since the previous keystroke. Counting happens in memory; the counts
// reach the store's table "key_stats" in one transaction at most once a second (and
// whenever they are read), so a keystroke never waits for the disk.
#include <QChar>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QTimer;

// Activities as the navigation numbers them (its practice type).
namespace Stats_Activity {
enum : int {
    Key = 0,
    Word = 1,
    Article = 2,
    Audition = 3,
    Wubi = 4,
    Pinyin = 5,
    Police = 6,
    Apple = 7,
    Mouse = 8,
    Frog = 9,
    Speed_Test = 10,
    Free_Type = 11
};
}
// The row of an activity as a whole rather than of one character (code 0): time played or
// typed that no keystroke interval covers, with the characters typed over it (for speed) in
// its timed count and the characters no source checks (free typing) in its asked count.
inline constexpr int Activity_Row_Code = 0;
// "键位练习", "单词练习", … ; "其它练习" for a number without a name.
QString Activity_Name(int activity);
// Every activity counted, in the order tables list them: the practices that compare typed
// characters, the speed tests, free typing and the four games.
QList<int> Stats_Activities();

// A keystroke slower than this is a pause: the key is counted but not timed.
inline constexpr qint64 Pause_Ms = 10000;

struct Key_Count {
    qint64 Asked = 0;
    qint64 Wrong = 0;
    // Sum of the timed intervals, and how many keystrokes were timed.
    qint64 Time_Ms = 0;
    qint64 Timed = 0;

    void Add(const Key_Count &other);
    // Share of the asked keys typed wrong (0 when never asked).
    double Error_Rate() const { return Asked > 0 ? double(Wrong) / double(Asked) : 0.0; }
    // Mean interval in ms (0 when nothing was timed).
    double Average_Ms() const { return Timed > 0 ? double(Time_Ms) / double(Timed) : 0.0; }
};

// The intervals between one practice box's keystrokes, from the program's clock. The first
// keystroke after Restart is not timed.
class Keystroke_Timer {
public:
    // Milliseconds since the previous keystroke, -1 for the first one or after a pause.
    qint64 Next();
    void Restart() { last = -1; }

private:
    qint64 last = -1;
};

class Key_Stats_Recorder {
public:
    Key_Stats_Recorder();
    ~Key_Stats_Recorder();
    Key_Stats_Recorder(const Key_Stats_Recorder &) = delete;
    Key_Stats_Recorder &operator=(const Key_Stats_Recorder &) = delete;

    // One compared character of the running activity; interval_ms < 0 when not timed.
    void Record(QChar asked, bool wrong, qint64 interval_ms);
    void Record(int activity, QChar asked, bool wrong, qint64 interval_ms);
    // Time of an activity as a whole (a game played, free typing): ms of it, with the
    // characters typed over it that count for speed, and the characters typed that no source
    // checks. Kept in memory and written with the keys.
    void Record_Time(int activity, qint64 ms, qint64 timed_chars = 0, qint64 unchecked_chars = 0);
    // Writes the counts kept in memory in one transaction. A store that is closed or busy
    // keeps them for the next try; false then.
    bool Flush();
    bool Has_Pending() const { return !pending.isEmpty(); }
    // Forgets the counts not yet written (the statistics were cleared).
    void Discard_Pending();
    // Off: nothing is counted (benchmarks of the comparison alone, the learner's choice).
    bool Enabled = true;
    // Today's date (tests put in their own).
    std::function<QDate()> Today;
    // The running activity (the navigation's practice type unless a test sets another).
    std::function<int()> Current_Activity;

private:
    void Arm_Timer();
    QHash<quint64, Key_Count> pending;
    QTimer *timer = nullptr;
};

// The recorder the practices use.
Key_Stats_Recorder &Key_Stats();
// Switches the recorder on or off as the stored setting says (at start and after the
// function settings are stored).
void Apply_Stats_Setting();
// Deletes every count and daily figure, those in memory and those stored (one transaction).
// False when the store could not do it; nothing is deleted then.
bool Clear_Key_Stats();

// Reading the table (the recorder's pending counts are written first).
// Counts per character over the days from … to (inclusive); activity -1 takes them all.
QHash<int, Key_Count> Read_Key_Counts(QDate from, QDate to, int activity = -1);
// What was practised over a day or a week: Count holds the characters compared with a source
// (asked and wrong) and all the time and timed characters; Unchecked the characters typed
// without a source.
struct Span_Figures {
    Key_Count Count;
    qint64 Unchecked = 0;

    void Add(const Span_Figures &other)
    {
        Count.Add(other.Count);
        Unchecked += other.Unchecked;
    }
    // Anything practised at all.
    bool Any() const { return Count.Asked > 0 || Unchecked > 0 || Count.Time_Ms > 0; }
    qint64 Characters() const { return Count.Asked + Unchecked; }
    // Practice time in minutes (timed keystrokes and time played or typed).
    double Minutes() const { return double(Count.Time_Ms) / 60000.0; }
    // Characters per minute; a game that keeps no speed has none.
    bool Has_Speed() const { return Count.Timed > 0 && Count.Time_Ms > 0; }
    double Speed() const { return Has_Speed() ? double(Count.Timed) * 60000.0 / double(Count.Time_Ms) : 0.0; }
    // Share of the compared characters typed right; free typing compares nothing.
    bool Has_Accuracy() const { return Count.Asked > 0; }
    double Accuracy() const { return Has_Accuracy() ? 1.0 - Count.Error_Rate() : 0.0; }
};
struct Day_Figures : Span_Figures {
    QDate Day;
    int Activity = 0;
};
// Each day's figures per activity, days ascending, activities in Stats_Activities order.
QList<Day_Figures> Read_Daily_Figures(QDate from, QDate to);
// The first day with any count, or an invalid date.
QDate First_Stats_Day();
// Adds counts straight to the table (data of earlier versions, benchmarks, tests).
bool Store_Key_Counts(QDate day, int activity, const QHash<int, Key_Count> &counts);
