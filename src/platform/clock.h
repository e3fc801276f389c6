#pragma once
// The program's millisecond tick count. Every timing rule (speeds, pauses, delays, game
// steps) reads this one clock, so tests can put in a clock they advance themselves.
#include <QDateTime>
#include <QtGlobal>
#include <functional>

using Tick_Source = std::function<qint64()>;

// Milliseconds since an arbitrary fixed start, never going backwards.
qint64 Get_Tick_Count();

// Replaces the clock (tests); an empty function restores the monotonic system clock.
void Set_Tick_Source(Tick_Source source);

// The local date and time of day. With a hand-driven clock in charge it is that clock's
// wall time, which moves with it (a test advances a day with Advance(24 * 3600 * 1000)).
QDateTime Current_Date_Time();
QDate Current_Date();

// A clock a test advances by hand; installs itself while it lives.
class Manual_Clock {
public:
    explicit Manual_Clock(qint64 start = 1000000);
    ~Manual_Clock();
    Manual_Clock(const Manual_Clock &) = delete;
    Manual_Clock &operator=(const Manual_Clock &) = delete;
    void Advance(qint64 ms) { now += ms; }
    void Set(qint64 ms) { now = ms; }
    qint64 Now() const { return now; }
    // The local date and time at the tick the clock started with (default 2 March 2026, 09:00).
    void Set_Wall_Start(const QDateTime &when) { wall_start = when; }
    QDateTime Wall_Time() const { return wall_start.addMSecs(now - start); }

private:
    qint64 now;
    qint64 start;
    QDateTime wall_start;
};

// The hand-driven clock in charge, or nullptr when the system clock runs.
Manual_Clock *Active_Manual_Clock();
