#pragma once
// The typing speed of a free-typing run over its time: one sample at most every half
// second of run time, in time order.
#include <QList>

struct Speed_Sample {
    // Minutes since the run started.
    float Minutes = 0;
    // Characters per minute at that moment (characters so far / minutes).
    float Speed = 0;
};

// The samples of a run; the number of samples is its size.
using Speed_Samples = QList<Speed_Sample>;
