#include "practice/core/speed_bar.h"

#include "platform/controls.h"
#include "practice/core/figures.h"
#include "practice/core/practice_state.h"

#include <QLabel>
#include <cmath>

void Reset_Speed_Bar(Practice_State &state, QLabel *bar)
{
    if (!bar)
        return;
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
    state.Speed = state.Typed_Count / (line_elapsed / 60 / 60);
    if (state.Speed > state.Max_Speed)
        state.Max_Speed = state.Speed;
    if (!bar || state.Max_Speed <= 0)
        return;
    const double twips = state.Speed / state.Max_Speed * state.Bar_Full_Width;
    const int width = Twips_To_Pixels(int(std::lround(twips)));
    if (bar->width() != width)
        bar->resize(width, bar->height());
}

void Update_Time_Label(QLabel *label, double elapsed, bool allow_zero)
{
    if (!label || elapsed < 0 || (elapsed == 0 && !allow_zero))
        return;
    const QString text = Time_Text(elapsed);
    if (label->text() != text)
        label->setText(text);
}
