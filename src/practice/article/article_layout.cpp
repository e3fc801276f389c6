// Geometry of screen 1, the article practice and listen-and-type (twips). The screen itself
// holds the multi-line layout; the overwrite panel (also the hidden-source listen-and-type)
// and the single-line panel lie over it at 0,0 while they are in use.
#include "practice/key/keyboard_layout.h"

namespace {
// The info column on the left of the two full-page layouts, one label under each caption
// that the screen picture draws.
constexpr int Info_Left = 165, Info_Width = 1170, Info_Height = 300;
constexpr int Course_Top = 480, Time_Top = 1290, Rate_Top = 2100, Progress_Top = 2910, Bar_Top = 3300;
constexpr int Box_Left = 1500, Box_Width = 7935;

const Control_Rect Rects[] = {
    // multi-line contrast layout, and listen-and-type with the source shown
    {"Picture_BG(1)", "RichText_Article_Source", -1, Box_Left, 120, Box_Width, 2580, nullptr},
    {"Picture_BG(1)", "RichText_Article_User", -1, Box_Left, 2850, Box_Width, 2580, nullptr},
    {"Picture_BG(1)", "RichText_Audition", 1, Box_Left, 2850, Box_Width, 2580, nullptr},
    {"Picture_BG(1)", "Label_Article_Course_Name", -1, Info_Left, Course_Top, Info_Width, Info_Height, nullptr},
    {"Picture_BG(1)", "Label_Article_Time_Info", -1, Info_Left, Time_Top, Info_Width, Info_Height, nullptr},
    {"Picture_BG(1)", "Label_Article_Right_or_Wrong_Rate", -1, Info_Left, Rate_Top, Info_Width, Info_Height, nullptr},
    {"Picture_BG(1)", "Label_Article_Process_Speed", 1, Info_Left, Progress_Top, Info_Width, Info_Height, nullptr},
    {"Picture_BG(1)", "Label_Article_Process_Speed", 0, Info_Left, Bar_Top, Info_Width, 150, nullptr},
    {"Picture_BG(1)", "Picture_Article_BG_1", -1, 0, 0, 9600, 5598, "wz2"},
    {"Picture_BG(1)", "Picture_Article_BG_2", -1, 0, 0, 9600, 5598, "wz3"},

    // overwrite layout, and listen-and-type with the source hidden
    {"Picture_Article_BG_1", "RichText_Overwrite", -1, Box_Left, 120, Box_Width, 5310, nullptr},
    {"Picture_Article_BG_1", "RichText_Audition", 0, Box_Left, 120, Box_Width, 5310, nullptr},
    {"Picture_Article_BG_1", "Label_Article_Course_Name_1", -1, Info_Left, Course_Top, Info_Width, Info_Height,
        nullptr},
    {"Picture_Article_BG_1", "Label_Article_Time_Info_1", -1, Info_Left, Time_Top, Info_Width, Info_Height, nullptr},
    {"Picture_Article_BG_1", "Label_Article_Right_or_Wrong_Rate_1", -1, Info_Left, Rate_Top, Info_Width, Info_Height,
        nullptr},
    {"Picture_Article_BG_1", "Label_Article_Process_Speed_1", 1, Info_Left, Progress_Top, Info_Width, Info_Height,
        nullptr},
    {"Picture_Article_BG_1", "Label_Article_Process_Speed_1", 0, Info_Left, Bar_Top, Info_Width, 150, nullptr},

    // single-line contrast layout: one line pair over the keyboard, figures under it
    {"Picture_Article_BG_2", "RichText_Article_Source_2", -1, 564, 252, 8448, 360, nullptr},
    {"Picture_Article_BG_2", "RichText_Article_User_2", -1, 564, 600, 8460, 348, nullptr},
    {"Picture_Article_BG_2", "Label_Article_Time_Info_2", -1, 990, 4785, 1200, 300, nullptr},
    {"Picture_Article_BG_2", "Label_Article_Speed", -1, 2775, 4725, 3585, 45, nullptr},
    {"Picture_Article_BG_2", "Label_Article_Right_or_Wrong_Rate_2", -1, 7545, 4785, 1260, 300, nullptr},
    {"Picture_Article_BG_2", "Label_Article_Course_Name_2", -1, 990, 5160, 1500, 300, nullptr},
    {"Picture_Article_BG_2", "Label_Article_Process_Speed_2", -1, 7545, 5160, 1260, 300, nullptr},
};

constexpr auto Keys = Keyboard_Rects<0, Main_Key_Count>("Picture_Article_BG_2", "Image_Article_Character");
} // namespace

extern const Layout_Table Article_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
extern const Layout_Table Article_Keys_Layout = {Keys.data(), int(Keys.size())};
