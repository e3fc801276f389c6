// Geometry of screen 3, police catches thief (twips, relative to the screen).
#include "app/layout.h"

namespace {
const Control_Rect Rects[] = {
    // The four text rows (black, borderless) with a running lane above each.
    {"Picture_BG(3)", "RichText_Game_Police", 0, 990, 1110, 8235, 285, nullptr},
    {"Picture_BG(3)", "RichText_Game_Police", 1, 990, 2400, 8235, 285, nullptr},
    {"Picture_BG(3)", "RichText_Game_Police", 2, 990, 3720, 8235, 285, nullptr},
    {"Picture_BG(3)", "RichText_Game_Police", 3, 990, 5040, 8235, 285, nullptr},
    // Start marks of the lanes (hidden).
    {"Picture_BG(3)", "Image_Game_Police_Ini_Position", 0, 1080, 210, 780, 615, nullptr},
    {"Picture_BG(3)", "Image_Game_Police_Ini_Position", 1, 990, 1500, 780, 615, nullptr},
    {"Picture_BG(3)", "Image_Game_Police_Ini_Position", 2, 990, 2820, 780, 615, nullptr},
    {"Picture_BG(3)", "Image_Game_Police_Ini_Position", 3, 990, 4140, 780, 615, nullptr},
    // The figures start on mark 0; the obstacle is put in front of the officer.
    {"Picture_BG(3)", "Image_Chief", -1, 1080, 210, 780, 615, nullptr},
    {"Picture_BG(3)", "Image_Police", -1, 1080, 210, 780, 615, nullptr},
    {"Picture_BG(3)", "Image_Game_Police_Stop", -1, 1860, 210, 120, 630, "pt4"},
    // Font template of the rows, hidden inside the cover.
    {"Picture_Front_Cover_Police", "Label_Game_Police", -1, 120, 120, 2400, 330, nullptr},
};
} // namespace

extern const Layout_Table Police_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
