#include "platform/delay.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void Delay_Time(float ms)
{
    const qint64 start = Get_Tick_Count();
    const qint64 end = start + qint64(ms);
    if (Manual_Clock *clock = Active_Manual_Clock()) {
        // Under a hand-driven clock the wait lets events run once and then moves time on.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (clock->Now() < end)
            clock->Set(end);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qint64 now = Get_Tick_Count();
    while (now < end) {
        // Sleep in the event loop rather than spin: events still run the moment they arrive.
        QEventLoop loop;
        QTimer::singleShot(int(end - now), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        now = Get_Tick_Count();
    }
}
