#pragma once
// A wait that keeps the window alive: pending events, timers and clicks run meanwhile.
void Delay_Time(float ms);
