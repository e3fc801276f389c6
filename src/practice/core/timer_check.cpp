#include "practice/core/timer_check.h"

#include "app/form_clavora.h"

#include <QTimer>

QTimer *Timer_Check()
{
    if (Form_Clavora *window = Main_Window(); window && window->Timer_Check)
        return window->Timer_Check;
    static QTimer *stand_in = [] {
        auto *timer = new QTimer;
        timer->setInterval(Timer_Check_Interval);
        return timer;
    }();
    return stand_in;
}

void Set_Timer_Check_Enabled(bool on)
{
    QTimer *timer = Timer_Check();
    if (on && !timer->isActive())
        timer->start();
    else if (!on)
        timer->stop();
}

bool Timer_Check_Enabled()
{
    return Timer_Check()->isActive();
}
