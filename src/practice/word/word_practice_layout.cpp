// Geometry of screen 9, the word practice (twips, relative to the screen).
#include "practice/key/keyboard_layout.h"

namespace {
const Control_Rect Rects[] = {
    {"Picture_BG(9)", "RichText_Source_Word", -1, 360, 135, 3765, 345, nullptr},
    {"Picture_BG(9)", "RichText_Input_Word", -1, 360, 690, 3765, 345, nullptr},
    {"Picture_BG(9)", "RichText_Source_Word_Explain", -1, 4890, 180, 3780, 810, nullptr},
    // The speaker switch in the explanation's card, right of the explanation.
    {"Picture_BG(9)", "Button_Word_Speak", -1, 8730, 180, 450, 450, nullptr},
    // The line panel covers the word boxes while a line of words is typed.
    {"Picture_BG(9)", "Picture_Input_Word", -1, 0, 0, 9495, 1305, "wd"},
    {"Picture_Input_Word", "RichText_Input_Source", -1, 564, 252, 8448, 360, nullptr},
    {"Picture_Input_Word", "RichText_Input_User", -1, 564, 600, 8460, 348, nullptr},
    // Labels (blue text) under the keyboard; the speed gauge is the figure and, right of it,
    // the bar on its scale (values above it, drawn by the screen picture).
    {"Picture_BG(9)", "Label_Word_Time_Info", -1, 990, 4785, 1200, 300, nullptr},
    {"Picture_BG(9)", "Label_Word_Speed_Info", -1, 3015, 4785, 1050, 300, nullptr},
    {"Picture_BG(9)", "Label_Word_Speed", -1, 4170, 4875, 2220, 120, nullptr},
    {"Picture_BG(9)", "Label_Word_Num", -1, 7545, 4785, 1260, 300, nullptr},
    {"Picture_BG(9)", "Label_Word_Course_Name", -1, 990, 5160, 4425, 300, nullptr},
    // The one-line warning (Caps Lock, an open input method) over the tip of the hint row.
    {"Picture_BG(9)", "Label_Word_Warning", -1, 5565, 5160, 3660, 300, nullptr},
};

// The same keyboard as the key practice (main keys only); highlight "mychar" + k.
constexpr auto Keys = Keyboard_Rects<0, Main_Key_Count>("Picture_BG(9)", "Image_Word_Character");
} // namespace

extern const Layout_Table Word_Practice_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
extern const Layout_Table Word_Practice_Keys_Layout = {Keys.data(), int(Keys.size())};
