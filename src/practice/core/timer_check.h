#pragma once
// Timer_Check: the main window's 10 ms timer that drives every timed practice and test; the
// main window routes each tick to the activity of the shown screen. A screen built without
// the main window (a test, a preview) gets a stand-in timer of the same interval.
class QTimer;

inline constexpr int Timer_Check_Interval = 10;

QTimer *Timer_Check();
void Set_Timer_Check_Enabled(bool on);
bool Timer_Check_Enabled();
