#pragma once
// The on-screen keyboard's key images and the characters on them. Entry k (0..100) of
// Key_Table is the plain character of key image k, entry k + 101 its shifted character
// (0 where the key has none). Images 0..57 are the main keyboard, 58..73 the numeric keypad.
#include <QtGlobal>
#include <array>

inline constexpr int No_Key = -88;
inline constexpr int Key_Image_Count = 74;
inline constexpr int Main_Key_Image_Count = 58;
inline constexpr int Key_Table_Row = 101;

// Key images without a character of their own.
namespace Key_Image {
inline constexpr int Space = 26, Enter = 31, Tab = 32, Caps_Lock = 33, Left_Shift = 34, Right_Shift = 35,
                     Left_Ctrl = 36, Right_Ctrl = 37, Left_Alt = 38, Right_Alt = 39, Backspace = 53, Keypad_0 = 58,
                     Keypad_Enter = 72, Keypad_Point = 73;
}

extern const std::array<qint16, 2 * Key_Table_Row> Key_Table;

// The first main-keyboard key image (0..57) carrying the character, plain or shifted;
// No_Key when none does. Digits map to the main keyboard's digit keys.
int Key_Index_Of(int code);
// The key practice's lookup: type method 0 searches like Key_Index_Of, type method 1 only
// the plain characters of the numeric keypad (58..73).
int Key_Image_Of(int code, int type_method);
// Whether the character is on that key image, plain or shifted (never for code 0).
bool Key_Carries(int key_image, int code);
