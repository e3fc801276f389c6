// Geometry shared by the four game screens (twips): the button strips, the cover boxes and
// the two end-of-game boxes.
#include "app/layout.h"

namespace {
constexpr int Button_Left = 80, Button_Width = 735, Button_Height = 375;
constexpr int Cover_Left = 970, Cover_Top = 170, Cover_Width = 8280, Cover_Height = 5295;

const Control_Rect Rects[] = {
    // Buttons 0 start, 1 pause/continue, 2 end; hover "pps" + (2i+1), pressed "pps" + (2i+2).
    {"Picture_BG(3)", "Image_Game_Police", 0, Button_Left, 380, Button_Width, Button_Height, "pps1"},
    {"Picture_BG(3)", "Image_Game_Police", 1, Button_Left, 975, Button_Width, Button_Height, "pps3"},
    {"Picture_BG(3)", "Image_Game_Police", 2, Button_Left, 1575, Button_Width, Button_Height, "pps5"},
    {"Picture_BG(4)", "Image_Game_Apple", 0, Button_Left, 380, Button_Width, 345, "pps1"},
    {"Picture_BG(4)", "Image_Game_Apple", 1, Button_Left, 980, Button_Width, 330, "pps3"},
    {"Picture_BG(4)", "Image_Game_Apple", 2, Button_Left, 1580, Button_Width, 345, "pps5"},
    {"Picture_BG(5)", "Image_Game_Mouse", 0, Button_Left, 380, Button_Width, Button_Height, "pps1"},
    {"Picture_BG(5)", "Image_Game_Mouse", 1, Button_Left, 980, Button_Width, Button_Height, "pps3"},
    {"Picture_BG(5)", "Image_Game_Mouse", 2, Button_Left, 1580, Button_Width, Button_Height, "pps5"},
    {"Picture_BG(6)", "Image_Game_Frog", 0, Button_Left, 380, Button_Width, Button_Height, "pps1"},
    {"Picture_BG(6)", "Image_Game_Frog", 1, Button_Left, 980, Button_Width, Button_Height, "pps3"},
    {"Picture_BG(6)", "Image_Game_Frog", 2, Button_Left, 1580, Button_Width, Button_Height, "pps5"},
    // The cover shown until a game starts covers the play area right of the buttons.
    {"Picture_BG(3)", "Picture_Front_Cover_Police", -1, Cover_Left, Cover_Top, Cover_Width, Cover_Height, "jc2"},
    {"Picture_BG(4)", "Picture_Front_Cover_Pig", -1, Cover_Left, Cover_Top, Cover_Width, Cover_Height, "pg2"},
    {"Picture_BG(5)", "Picture_Front_Cover_Mouse", -1, Cover_Left, Cover_Top, Cover_Width, Cover_Height, "ds2"},
    {"Picture_BG(6)", "Picture_Front_Cover_Frog", -1, Cover_Left, Cover_Top, Cover_Width, Cover_Height, "qw2"},

    // End-of-game boxes (buttons wide enough for "下一关" at 12 px); the caller paints the result picture ("thiefwin",
    // …) on the box and
    // the focused button shows its own picture.
    {"Form_Game_YesNo", "Form_Game_YesNo", -1, 0, 0, 4200, 1716, nullptr},
    {"Form_Game_YesNo", "Image_YesNo", 0, 645, 870, 675, 600, "gamecontinue"},
    {"Form_Game_YesNo", "Image_YesNo", 1, 2895, 840, 675, 600, "gamecancel"},
    {"Form_Game_YesRetryNo", "Form_Game_YesRetryNo", -1, 0, 0, 4212, 1716, nullptr},
    {"Form_Game_YesRetryNo", "Image_YesRetryNo", 0, 645, 855, 675, 600, "gamenext"},
    {"Form_Game_YesRetryNo", "Image_YesRetryNo", 1, 1830, 855, 675, 600, "gamerepeat"},
    {"Form_Game_YesRetryNo", "Image_YesRetryNo", 2, 2895, 840, 675, 600, "gamecancel"},
};
} // namespace

extern const Layout_Table Game_Frame_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
