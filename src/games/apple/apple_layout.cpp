// Geometry of screen 4, eat the apples (twips, relative to the screen unless the container
// is the play area).
#include "app/layout.h"

namespace {
constexpr int Balloon_Size = 570, Balloon_Top = 4545 - 570;

const Control_Rect Rects[] = {
    {"Picture_BG(4)", "Picture_Game_Apple_BG", -1, 990, 855, 7350, 4545, "pg3"},
    // Balloons keep their designed left; the game moves them up from below the area.
    {"Picture_Game_Apple_BG", "Image_Char", 0, 135, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 1, 840, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 2, 1545, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 3, 2235, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 4, 2970, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 5, 3720, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 6, 4455, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 7, 5220, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 8, 5985, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    {"Picture_Game_Apple_BG", "Image_Char", 9, 6705, Balloon_Top, Balloon_Size, Balloon_Size, nullptr},
    // Wolves: 6 is the leftmost place, 0 the one next to the pig.
    {"Picture_BG(4)", "Image_Wolf", 0, 7890, 210, 570, 570, nullptr},
    {"Picture_BG(4)", "Image_Wolf", 1, 7290, 210, 570, 570, nullptr},
    {"Picture_BG(4)", "Image_Wolf", 2, 6660, 210, 570, 570, nullptr},
    {"Picture_BG(4)", "Image_Wolf", 3, 6060, 210, 570, 570, nullptr},
    {"Picture_BG(4)", "Image_Wolf", 4, 5460, 210, 570, 570, nullptr},
    {"Picture_BG(4)", "Image_Wolf", 5, 4860, 210, 570, 570, nullptr},
    {"Picture_BG(4)", "Image_Wolf", 6, 4260, 210, 570, 570, nullptr},
    {"Picture_BG(4)", "Image_Right_Down_Apple", -1, 8580, 4800, 510, 555, nullptr},
    {"Picture_BG(4)", "Image_Stone", -1, 8580, 852, 530, 456, "applex1"},
    // A line: Left,Top = X1,Y1 and Width,Height = X2 - X1, Y2 - Y1.
    {"Picture_BG(4)", "Line_Game_Apple_Up", -1, 8610, 840, 435, 0, nullptr},
    {"Picture_BG(4)", "RichText_Game_Pig_Time", -1, 225, 2355, 405, 255, nullptr},
    // The figure labels span the button column so "100.00%" fits at a readable size.
    {"Picture_BG(4)", "Label_Game_Pig_Info_4", -1, 80, 3090, 735, 270, nullptr},
    {"Picture_BG(4)", "Label_Game_Apple_Right", -1, 80, 3840, 735, 270, nullptr},
    {"Picture_BG(4)", "Label_Shoot_Down_Num_Info", -1, 80, 4590, 735, 270, nullptr},
};
} // namespace

extern const Layout_Table Apple_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
