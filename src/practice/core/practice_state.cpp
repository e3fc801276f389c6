#include "practice/core/practice_state.h"

#include "platform/clock.h"

Practice_Flags_Record Practice_Flags;

void Practice_State::Reset_Marks(int length)
{
    Char_Marks.fill(0, qMax(0, length) + 1);
}

qint16 Practice_State::Mark(int position) const
{
    return position >= 1 && position < Char_Marks.size() ? Char_Marks.at(position) : qint16(0);
}

void Practice_State::Set_Mark(int position, qint16 value)
{
    if (position < 1)
        return;
    // Text beyond the designed length (an article's overlong input) still gets its mark.
    if (position >= Char_Marks.size())
        Char_Marks.resize(position + 1, 0);
    Char_Marks[position] = value;
}

double Now_Seconds()
{
    return double(Get_Tick_Count()) / 1000.0;
}
