#pragma once
// The scales of the speed gauges of key and word practice: the bar's full width stands for
// Top keystrokes a minute, with a tick every Step and a value under every Label_Step. The
// screens and the skin generator (which draws the ticks and values) share them.

struct Speed_Scale {
    int Top;
    int Step;
    int Label_Step;
};

// Key practice: single keys of a lesson, a learner starts at a few dozen a minute.
inline constexpr Speed_Scale Key_Speed_Scale{200, 25, 50};
// Word practice: whole words, faster than single keys.
inline constexpr Speed_Scale Word_Speed_Scale{300, 50, 100};
