/*
 * Supplies the tick count and the current date and time, normally from a monotonic timer and the
 * system clock. A Manual_Clock replaces both while it exists: it installs a tick source that
 * returns its own value, and it registers itself as the wall-time source. Destroying it clears
 * both.
 */
#include "platform/clock.h"

#include <QElapsedTimer>

namespace {
QElapsedTimer &System_Timer()
{
    // The timer starts the first time any reading needs it.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

Tick_Source &Current_Source()
{
    static Tick_Source source;
    return source;
}

Manual_Clock *Manual = nullptr;
} // namespace

Manual_Clock *Active_Manual_Clock()
{
    return Manual;
}

qint64 Get_Tick_Count()
{
    const Tick_Source &source = Current_Source();
    if (source)
        return source();
    // Offset so the first reading is not 0: several callers treat a tick of 0 as "not started".
    return System_Timer().elapsed() + 1000;
}

void Set_Tick_Source(Tick_Source source)
{
    Current_Source() = std::move(source);
}

QDateTime Current_Date_Time()
{
    return Manual ? Manual->Wall_Time() : QDateTime::currentDateTime();
}

QDate Current_Date()
{
    return Current_Date_Time().date();
}

// Construction installs this clock as both the tick source and the active manual clock.
Manual_Clock::Manual_Clock(qint64 start) : now(start), start(start), wall_start(QDate(2026, 3, 2), QTime(9, 0))
{
    Set_Tick_Source([this] { return now; });
    Manual = this;
}

Manual_Clock::~Manual_Clock()
{
    // The global is cleared only if it still points at this clock, but the tick source is reset to
    // empty either way.
    if (Manual == this)
        Manual = nullptr;
    Set_Tick_Source({});
}
