#pragma once
// The speed bar and time label of a timed practice, refreshed by every Timer_Check tick.
#include "practice/core/speed_scale.h"

#include <QString>

class QLabel;
struct Practice_State;

// Remembers the bar's designed width (twips) the first time only, then empties and shows it.
void Reset_Speed_Bar(Practice_State &state, QLabel *bar);
// Sets the bar to width 0 (a line or group starts).
void Clear_Speed_Bar(QLabel *bar);
// Speed = keystrokes per hour over the line's time; the bar shows it relative to the best
// rate of the line: full width at the best rate, shorter when the learner slows down.
void Update_Speed_Bar(Practice_State &state, QLabel *bar, double line_elapsed);
// A speed gauge: the bar on an absolute scale (full width at the scale's top, never wider)
// and a figure saying the speed itself, so the learner reads how fast he types, not only
// whether he slowed down.
struct Speed_Gauge {
    QLabel *Bar = nullptr;
    QLabel *Figure = nullptr;
    Speed_Scale Scale = Key_Speed_Scale;
};
// "86 键/分": keystrokes an hour as whole keystrokes a minute.
QString Speed_Figure_Text(double keystrokes_per_hour);
// Bar width (twips) for a speed on the scale: clamped to the full width.
int Speed_Gauge_Width(double keystrokes_per_hour, const Speed_Scale &scale, double full_width);
// As Reset_Speed_Bar, and the figure shows "0 键/分".
void Reset_Speed_Gauge(Practice_State &state, const Speed_Gauge &gauge);
// A line or group starts: an empty bar and "0 键/分".
void Clear_Speed_Gauge(const Speed_Gauge &gauge);
void Hide_Speed_Gauge(const Speed_Gauge &gauge);
// Speed and Max_Speed as Update_Speed_Bar; the bar and the figure show Speed on the scale.
void Update_Speed_Gauge(Practice_State &state, const Speed_Gauge &gauge, double line_elapsed);
// The time label shows the elapsed time when it is positive (or zero, with allow_zero).
void Update_Time_Label(QLabel *label, double elapsed, bool allow_zero = false);
