#pragma once
// The speed bar and time label of a timed practice, refreshed by every Timer_Check tick.
class QLabel;
struct Practice_State;

// Remembers the bar's designed width (twips) the first time only, then empties and shows it.
void Reset_Speed_Bar(Practice_State &state, QLabel *bar);
// Sets the bar to width 0 (a line or group starts).
void Clear_Speed_Bar(QLabel *bar);
// Speed = keystrokes per hour over the line's time; the bar shows it relative to the best
// rate of the line: full width at the best rate, shorter when the learner slows down.
void Update_Speed_Bar(Practice_State &state, QLabel *bar, double line_elapsed);
// The time label shows the elapsed time when it is positive (or zero, with allow_zero).
void Update_Time_Label(QLabel *label, double elapsed, bool allow_zero = false);
