#pragma once
// The on-screen keyboard: where each key image lies (twips), indexed like Key_Table.
// Keys 0-57 are the main keyboard, placed on their screen; keys 58-73 the numeric keypad,
// placed inside the keypad panel. Key practice, word practice and the single-line article
// layout all use these places, and the skin draws its keyboards from them.
#include "app/layout.h"

#include <array>

struct Key_Place {
    int Left, Top, Width, Height;
};

inline constexpr int Key_Size = 555;
inline constexpr int Main_Key_Count = 58;
inline constexpr int All_Key_Count = 74;

inline constexpr Key_Place Keyboard_Key_Places[All_Key_Count] = {
    {1590, 2640, 555, 555}, // 0 a
    {4170, 3240, 555, 555}, // 1 b
    {3000, 3240, 555, 555}, // 2 c
    {2730, 2640, 555, 555}, // 3 d
    {2580, 2040, 555, 555}, // 4 e
    {3300, 2640, 555, 555}, // 5 f
    {3900, 2640, 555, 555}, // 6 g
    {4470, 2640, 555, 555}, // 7 h
    {5430, 2040, 555, 555}, // 8 i
    {5040, 2640, 555, 555}, // 9 j
    {5610, 2640, 555, 555}, // 10 k
    {6180, 2640, 555, 555}, // 11 l
    {5310, 3240, 555, 555}, // 12 m
    {4740, 3240, 555, 555}, // 13 n
    {6000, 2040, 555, 555}, // 14 o
    {6600, 2040, 555, 555}, // 15 p
    {1440, 2040, 555, 555}, // 16 q
    {3150, 2040, 555, 555}, // 17 r
    {2160, 2640, 555, 555}, // 18 s
    {3720, 2040, 555, 555}, // 19 t
    {4860, 2040, 555, 555}, // 20 u
    {3600, 3240, 555, 555}, // 21 v
    {2010, 2040, 555, 555}, // 22 w
    {2430, 3240, 555, 555}, // 23 x
    {4290, 2040, 555, 555}, // 24 y
    {1860, 3240, 555, 555}, // 25 z
    {3180, 3840, 3120, 555}, // 26 space
    {6750, 2640, 555, 555}, // 27 ;
    {5880, 3240, 555, 555}, // 28 ,
    {6450, 3240, 555, 555}, // 29 .
    {7020, 3240, 555, 555}, // 30 /
    {7890, 2640, 990, 555}, // 31 Enter
    {540, 2040, 855, 555}, // 32 Tab
    {570, 2640, 990, 555}, // 33 Caps Lock
    {570, 3240, 1275, 555}, // 34 left Shift
    {7590, 3240, 1275, 555}, // 35 right Shift
    {600, 3840, 840, 555}, // 36 left Ctrl
    {8010, 3840, 840, 555}, // 37 right Ctrl
    {2310, 3840, 840, 555}, // 38 left Alt
    {6300, 3840, 840, 555}, // 39 right Alt
    {540, 1410, 570, 555}, // 40 `
    {1140, 1440, 555, 555}, // 41 1
    {1710, 1440, 555, 555}, // 42 2
    {2280, 1440, 555, 555}, // 43 3
    {2850, 1440, 555, 555}, // 44 4
    {3420, 1440, 555, 555}, // 45 5
    {3990, 1440, 555, 555}, // 46 6
    {4560, 1440, 555, 555}, // 47 7
    {5130, 1440, 555, 555}, // 48 8
    {5700, 1440, 555, 555}, // 49 9
    {6270, 1440, 555, 555}, // 50 0
    {6840, 1440, 555, 555}, // 51 -
    {7410, 1440, 555, 555}, // 52 =
    {7980, 1440, 855, 555}, // 53 Backspace
    {8310, 2040, 555, 555}, // 54 backslash
    {7320, 2640, 555, 555}, // 55 '
    {7170, 2040, 555, 555}, // 56 [
    {7740, 2040, 555, 555}, // 57 ]
    // numeric keypad, inside Picture_Char_Num_Keyboard
    {3555, 2490, 1125, 555}, // 58 0
    {3555, 1890, 555, 555}, // 59 1
    {4125, 1890, 555, 555}, // 60 2
    {4695, 1890, 555, 555}, // 61 3
    {3555, 1290, 555, 555}, // 62 4
    {4125, 1290, 555, 555}, // 63 5
    {4695, 1290, 555, 555}, // 64 6
    {3555, 690, 555, 555}, // 65 7
    {4125, 690, 555, 555}, // 66 8
    {4695, 690, 555, 555}, // 67 9
    {4125, 90, 555, 555}, // 68 /
    {4695, 105, 555, 555}, // 69 *
    {5265, 90, 555, 555}, // 70 -
    {5265, 690, 555, 1170}, // 71 +
    {5265, 1890, 555, 1170}, // 72 Enter
    {4695, 2490, 555, 555}, // 73 .
};

// Layout rows for keys first … first + N - 1 as the control array `name` of `form`.
template <int First, int N> constexpr std::array<Control_Rect, N> Keyboard_Rects(const char *form, const char *name)
{
    std::array<Control_Rect, N> rects{};
    for (int i = 0; i < N; ++i) {
        const Key_Place &k = Keyboard_Key_Places[First + i];
        rects[i] = Control_Rect{form, name, First + i, k.Left, k.Top, k.Width, k.Height, nullptr};
    }
    return rects;
}
