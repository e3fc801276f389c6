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

namespace {
// Milliseconds the practices' clock has stood still, the program's tick it stopped at, and
// how many stops are in force.
qint64 Stood_Ms = 0;
qint64 Stop_Tick = 0;
int Stop_Depth = 0;
} // namespace

qint64 Practice_Clock_Ms()
{
    return (Stop_Depth > 0 ? Stop_Tick : Get_Tick_Count()) - Stood_Ms;
}

void Stop_Practice_Clock()
{
    if (Stop_Depth++ == 0)
        Stop_Tick = Get_Tick_Count();
}

void Start_Practice_Clock()
{
    if (Stop_Depth <= 0)
        return;
    if (--Stop_Depth == 0)
        Stood_Ms += qMax<qint64>(0, Get_Tick_Count() - Stop_Tick);
}

bool Practice_Clock_Stopped()
{
    return Stop_Depth > 0;
}

double Now_Seconds()
{
    return double(Practice_Clock_Ms()) / 1000.0;
}
