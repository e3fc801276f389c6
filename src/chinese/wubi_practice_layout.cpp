// Geometry of screen 10, the Wubi practice (twips, relative to the screen). The screen
// picture ("wbkeyboard" or "wbkeyboard98") shows the root keyboard between the line boxes
// and the figures.
#include "app/layout.h"

namespace {
const Control_Rect Rects[] = {
    {"Picture_BG(10)", "Label_Wubi_Course_Name", -1, 564, 75, 8448, 300, nullptr},
    {"Picture_BG(10)", "RichText_Wubi_Source", -1, 564, 420, 8448, 360, nullptr},
    {"Picture_BG(10)", "RichText_Wubi_User", -1, 564, 840, 8460, 348, nullptr},
    {"Picture_BG(10)", "Label_Wubi_Code_Info", -1, 564, 1260, 8448, 300, nullptr},
    {"Picture_BG(10)", "Label_Wubi_Time_Info", -1, 990, 4785, 1200, 300, nullptr},
    // (0) progress text, (1) the speed bar, 45 twips high
    {"Picture_BG(10)", "Label_Wubi_Process_Speed", 0, 7545, 4785, 1260, 300, nullptr},
    {"Picture_BG(10)", "Label_Wubi_Process_Speed", 1, 2775, 4725, 3585, 45, nullptr},
};
} // namespace

extern const Layout_Table Wubi_Practice_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
