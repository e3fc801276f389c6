// Geometry of screen 0, the key-position practice (twips, relative to the screen).
#include "practice/key/keyboard_layout.h"

namespace {
const Control_Rect Rects[] = {
    // Start, Pause, End: the screen picture draws them; hover "mycharchar" + (2i+1), pressed + (2i+2).
    {"Picture_BG(0)", "Image_Key_Char", 0, 215, 720, 990, 360, "mycharchar1"},
    {"Picture_BG(0)", "Image_Key_Char", 1, 1490, 720, 990, 360, "mycharchar3"},
    {"Picture_BG(0)", "Image_Key_Char", 2, 2760, 720, 990, 360, "mycharchar5"},
    // The ten miss marks; the n-th miss shows "mycharku" + (n-1).
    {"Picture_BG(0)", "Image_Key_Char_Miss", 0, 285, 105, 555, 555, "mycharku0"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 1, 1170, 105, 555, 555, "mycharku1"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 2, 2065, 105, 555, 555, "mycharku2"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 3, 2965, 105, 555, 555, "mycharku3"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 4, 3885, 105, 555, 555, "mycharku4"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 5, 4815, 105, 555, 555, "mycharku5"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 6, 5700, 105, 555, 555, "mycharku6"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 7, 6585, 105, 555, 555, "mycharku7"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 8, 7530, 105, 555, 555, "mycharku8"},
    {"Picture_BG(0)", "Image_Key_Char_Miss", 9, 8415, 105, 555, 555, "mycharku9"},
    // The numeric keypad panel lies over the main keyboard while the keypad lesson runs.
    {"Picture_BG(0)", "Picture_Char_Num_Keyboard", -1, 0, 1320, 9492, 3255, "jp2"},
    // The line panel covers the buttons and miss marks while a line is typed.
    {"Picture_BG(0)", "Picture_Input", -1, 12, 15, 9495, 1305, "wd"},
    {"Picture_Input", "RichText_Char_Source", -1, 564, 252, 8448, 360, nullptr},
    {"Picture_Input", "RichText_Char_User", -1, 564, 600, 8460, 348, nullptr},
    // Labels (blue text) in two rows under the keyboard: time, accuracy of the line, the
    // speed gauge and the points; the lesson, the line reached and a tip. The gauge is the
    // speed figure and, right of it, the bar on its scale (values above it, drawn by the
    // screen picture).
    {"Picture_BG(0)", "Label_Key_Char_Time_Info", -1, 990, 4785, 1050, 300, nullptr},
    {"Picture_BG(0)", "Label_Key_Char_Right_or_Wrong_Rate", -1, 3165, 4785, 1050, 300, nullptr},
    {"Picture_BG(0)", "Label_Key_Char_Count", -1, 8520, 4785, 1005, 300, nullptr},
    {"Picture_BG(0)", "Label_Key_Speed_Info", -1, 4935, 4785, 1050, 300, nullptr},
    {"Picture_BG(0)", "Label_Key_Speed", -1, 6075, 4875, 1545, 120, nullptr},
    {"Picture_BG(0)", "Label_Key_Char_Show_Msg", -1, 990, 5160, 2880, 300, nullptr},
    {"Picture_BG(0)", "Label_Key_Char_Line_Info", -1, 4755, 5160, 1875, 300, nullptr},
    // The tip at the end of the second row; the one-line warning (Caps Lock, an open input
    // method) covers it while there is something to warn of.
    {"Picture_BG(0)", "Label_Key_Char_Tip", -1, 6780, 5160, 2655, 300, nullptr},
    {"Picture_BG(0)", "Label_Key_Char_Warning", -1, 6780, 5160, 2655, 300, nullptr},
};

// Key images 0-57 on the screen, 58-73 inside the keypad panel; the highlight of key k is
// the picture "mychar" + k, drawn at the key's size.
constexpr auto Main_Keys = Keyboard_Rects<0, Main_Key_Count>("Picture_BG(0)", "Image_Character");
constexpr auto Keypad_Keys
    = Keyboard_Rects<Main_Key_Count, All_Key_Count - Main_Key_Count>("Picture_Char_Num_Keyboard", "Image_Character");
} // namespace

extern const Layout_Table Key_Practice_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
extern const Layout_Table Key_Practice_Main_Keys_Layout = {Main_Keys.data(), int(Main_Keys.size())};
extern const Layout_Table Key_Practice_Keypad_Layout = {Keypad_Keys.data(), int(Keypad_Keys.size())};
