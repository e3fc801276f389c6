// Geometry of the two function-settings dialogs (twips). The window size of Form_Control is
// in the dialog table (app/dialog_layout.cpp). The picture draws the card the pages lie on,
// the strip of page names at its left and the buttons in their normal state; a pressed
// button shows its own picture.
//
// The pages share one grid ("Function_Page", relative to the page): rows of the same height
// and a few columns. A control takes its left edge and width from its column and its top
// and height from its row (a frame of option buttons spans two rows).
#include "app/layout.h"

namespace {
constexpr int Con_Button_Top = 4125, Con_Button_Width = 1140, Con_Button_Height = 390;
// The defaults button carries the longer caption "恢复默认".
constexpr int Con_Wide_Button_Width = 1500;
// The card, the page-name strip and the page area (the same in both dialogs).
constexpr int Card_Left = 225, Card_Top = 570, Card_Width = 6366, Card_Height = 3360;
constexpr int Strip_Left = 300, Strip_Top = 645, Strip_Width = 1260, Strip_Height = 3210;
constexpr int Page_Left = 1680, Page_Top = 645, Page_Width = 4830, Page_Height = 3210;
// Rows of a page.
constexpr int Row_Top = 75, Row_Step = 435, Row_Height = 330;
constexpr int Row(int i)
{
    return Row_Top + i * Row_Step;
}

const Control_Rect Rects[] = {
    // Form_Control (tabs) and Form_ControlSimple (one frame), 6816 × 4680, background
    // "gnsz" + suffix; the pages fill the white card.
    {"Form_Control", "SSTab_Control_Set", -1, Card_Left, Card_Top, Card_Width, Card_Height, nullptr},
    {"Form_Control", "Tab_Strip", -1, Strip_Left, Strip_Top, Strip_Width, Strip_Height, nullptr},
    {"Form_Control", "FrameContainer", -1, Page_Left, Page_Top, Page_Width, Page_Height, nullptr},
    {"Form_ControlSimple", "SSTab_Control_Set", -1, Card_Left, Card_Top, Card_Width, Card_Height, nullptr},
    {"Form_ControlSimple", "Tab_Strip", -1, Strip_Left, Strip_Top, Strip_Width, Strip_Height, nullptr},
    {"Form_ControlSimple", "FrameContainer", -1, Page_Left, Page_Top, Page_Width, Page_Height, nullptr},
    // 0 OK, 1 cancel, 2 defaults; pressed "gnsz" + index + suffix
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 0, 3915, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz0_"},
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 1, 5250, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz1_"},
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 2, 330, Con_Button_Top, Con_Wide_Button_Width, Con_Button_Height,
        "gnsz2_"},
    {"Form_ControlSimple", "Form_ControlSimple", -1, 0, 0, 6816, 4680, "gnsz_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 0, 3915, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz0_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 1, 5250, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz1_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 2, 330, Con_Button_Top, Con_Wide_Button_Width,
        Con_Button_Height, "gnsz2_"},

    // The page grid: seven rows ...
    {"Function_Page", "Row", 0, 0, Row(0), Page_Width, Row_Height, nullptr},
    {"Function_Page", "Row", 1, 0, Row(1), Page_Width, Row_Height, nullptr},
    {"Function_Page", "Row", 2, 0, Row(2), Page_Width, Row_Height, nullptr},
    {"Function_Page", "Row", 3, 0, Row(3), Page_Width, Row_Height, nullptr},
    {"Function_Page", "Row", 4, 0, Row(4), Page_Width, Row_Height, nullptr},
    {"Function_Page", "Row", 5, 0, Row(5), Page_Width, Row_Height, nullptr},
    {"Function_Page", "Row", 6, 0, Row(6), Page_Width, Row_Height, nullptr},
    // ... and the columns (only left and width count).
    {"Function_Page", "Caption", -1, 90, 0, 1590, 0, nullptr},
    {"Function_Page", "Field", -1, 1710, 0, 660, 0, nullptr},
    {"Function_Page", "Spin", -1, 2370, 0, 255, 0, nullptr},
    {"Function_Page", "Unit", -1, 2700, 0, 1950, 0, nullptr},
    {"Function_Page", "Combo", -1, 1710, 0, 2940, 0, nullptr},
    {"Function_Page", "Slider", -1, 1710, 0, 2400, 0, nullptr},
    {"Function_Page", "Slider_Value", -1, 4170, 0, 480, 0, nullptr},
    {"Function_Page", "Check", -1, 90, 0, 4560, 0, nullptr},
    {"Function_Page", "Check_Half", 0, 90, 0, 2250, 0, nullptr},
    {"Function_Page", "Check_Half", 1, 2400, 0, 2250, 0, nullptr},
    {"Function_Page", "Frame", -1, 45, 0, 4650, 0, nullptr},
    // A line at the foot of the page that says what the settings do.
    {"Function_Page", "Note", -1, 90, 0, 4560, 0, nullptr},
    // Option buttons inside their frame (relative to the frame).
    {"Function_Page", "Option", 0, 150, 315, 1440, 330, nullptr},
    {"Function_Page", "Option", 1, 1650, 315, 1440, 330, nullptr},
    {"Function_Page", "Option", 2, 3150, 315, 1440, 330, nullptr},
};
} // namespace

extern const Layout_Table Settings_Dialog_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
