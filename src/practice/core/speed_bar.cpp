/*
 * Turns a practice's typed count and line time into a speed in keystrokes per hour, stored in the
 * Practice_State together with its best value. The speed is drawn either as a bar relative to that
 * best or as a gauge on a fixed scale with a figure. A reset must run before the first update,
 * because it records the full width from which every later bar width is derived.
 */
#include "practice/core/speed_bar.h"

#include "platform/controls.h"
#include "practice/core/figures.h"
#include "practice/core/practice_state.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

void Reset_Speed_Bar(Practice_State &state, QLabel *bar)
{
    if (!bar)
        return;
    // Read before Clear_Speed_Bar empties the bar, and only once, since any later read would see a
    // shrunken bar.
    if (state.Bar_Full_Width <= 0)
        state.Bar_Full_Width = Pixels_To_Twips(bar->width());
    Clear_Speed_Bar(bar);
    bar->show();
}

void Clear_Speed_Bar(QLabel *bar)
{
    if (bar)
        bar->resize(0, bar->height());
}

void Update_Speed_Bar(Practice_State &state, QLabel *bar, double line_elapsed)
{
    if (line_elapsed <= 0 || state.Typed_Count <= 0)
        return;
    // 30 keystrokes in 20 s give 30 / (20 / 3600) = 5400 an hour.
    state.Speed = state.Typed_Count / (line_elapsed / 60 / 60);
    if (state.Speed > state.Max_Speed)
        state.Max_Speed = state.Speed;
    if (!bar || state.Max_Speed <= 0)
        return;
    // With Speed 5400, a best of 6000 and a full width of 1500 twips, the bar is 1350 twips.
    const double twips = state.Speed / state.Max_Speed * state.Bar_Full_Width;
    const int width = Twips_To_Pixels(int(std::lround(twips)));
    if (bar->width() != width)
        bar->resize(width, bar->height());
}

QString Speed_Figure_Text(double keystrokes_per_hour)
{
    const double per_minute = keystrokes_per_hour > 0 ? keystrokes_per_hour / 60 : 0;
    // 5400 an hour is 90 a minute, giving "90 键/分"; a zero or negative speed shows 0.
    return QString::number(std::llround(per_minute)) + QStringLiteral(" 键/分");
}

int Speed_Gauge_Width(double keystrokes_per_hour, const Speed_Scale &scale, double full_width)
{
    if (keystrokes_per_hour <= 0 || scale.Top <= 0 || full_width <= 0)
        return 0;
    // On the key scale, whose top is 200 a minute, 5400 an hour is 90 / 200 = 0.45 of the width;
    // 15000 an hour passes the top and is held at the full width.
    const double fraction = std::min(1.0, keystrokes_per_hour / 60 / scale.Top);
    return int(std::lround(fraction * full_width));
}

namespace {
void Set_Figure(QLabel *figure, double keystrokes_per_hour)
{
    if (!figure)
        return;
    const QString text = Speed_Figure_Text(keystrokes_per_hour);
    if (figure->text() != text)
        figure->setText(text);
}
} // namespace

void Reset_Speed_Gauge(Practice_State &state, const Speed_Gauge &gauge)
{
    Reset_Speed_Bar(state, gauge.Bar);
    Set_Figure(gauge.Figure, 0);
    if (gauge.Figure)
        gauge.Figure->show();
}

void Clear_Speed_Gauge(const Speed_Gauge &gauge)
{
    Clear_Speed_Bar(gauge.Bar);
    Set_Figure(gauge.Figure, 0);
}

void Hide_Speed_Gauge(const Speed_Gauge &gauge)
{
    if (gauge.Bar)
        gauge.Bar->hide();
    if (gauge.Figure)
        gauge.Figure->hide();
}

void Update_Speed_Gauge(Practice_State &state, const Speed_Gauge &gauge, double line_elapsed)
{
    if (line_elapsed <= 0 || state.Typed_Count <= 0)
        return;
    state.Speed = state.Typed_Count / (line_elapsed / 60 / 60);
    if (state.Speed > state.Max_Speed)
        state.Max_Speed = state.Speed;
    Set_Figure(gauge.Figure, state.Speed);
    if (!gauge.Bar)
        return;
    const int width = Twips_To_Pixels(Speed_Gauge_Width(state.Speed, gauge.Scale, state.Bar_Full_Width));
    if (gauge.Bar->width() != width)
        gauge.Bar->resize(width, gauge.Bar->height());
}

void Update_Time_Label(QLabel *label, double elapsed, bool allow_zero)
{
    if (!label || elapsed < 0 || (elapsed == 0 && !allow_zero))
        return;
    // The text is set only when it differs, so ticks within the same second do not relabel.
    const QString text = Time_Text(elapsed);
    if (label->text() != text)
        label->setText(text);
}
