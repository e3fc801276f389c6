#pragma once
// Key codes of the program: the classic virtual-key numbers (65 "A", 13 Enter, 112 F1,
// 186 ";" …), which the stored hot keys and every key handler use. Modifier masks are
// 1 Shift, 2 Ctrl, 4 Alt, summed.
#include <Qt>

class QKeyEvent;

namespace Key_Code {
enum : int {
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Pause = 19,
    Capital = 20,
    Escape = 27,
    Space = 32,
    Prior = 33,
    Next = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Numpad0 = 96,
    Multiply = 106,
    Add = 107,
    Separator = 108,
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    F1 = 112,
    F4 = 115,
    F9 = 120,
    F12 = 123,
    Numlock = 144,
    Scroll = 145,
    Oem_1 = 186,
    Oem_Plus = 187,
    Oem_Comma = 188,
    Oem_Minus = 189,
    Oem_Period = 190,
    Oem_2 = 191,
    Oem_3 = 192,
    Oem_4 = 219,
    Oem_5 = 220,
    Oem_6 = 221,
    Oem_7 = 222
};
}

namespace Shift_Mask {
enum : int { Shift = 1, Ctrl = 2, Alt = 4 };
}

// The key code of a key event (0 when the key has none), and its modifier mask.
int Key_Code_Of(const QKeyEvent *event);
int Shift_Mask_Of(Qt::KeyboardModifiers modifiers);
// The Qt key for a key code (for synthesising events); Qt::Key_unknown when there is none.
Qt::Key Qt_Key_Of(int key_code);
