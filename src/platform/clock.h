#pragma once
// The program's millisecond tick count. Every timing rule (speeds, pauses, delays, game
// steps) reads this one clock, so tests can put in a clock they advance themselves.
#include <QtGlobal>
#include <functional>

using Tick_Source = std::function<qint64()>;

// Milliseconds since an arbitrary fixed start, never going backwards.
qint64 Get_Tick_Count();

// Replaces the clock (tests); an empty function restores the monotonic system clock.
void Set_Tick_Source(Tick_Source source);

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

private:
    qint64 now;
};

// The hand-driven clock in charge, or nullptr when the system clock runs.
Manual_Clock *Active_Manual_Clock();
