// Geometry of the two function-settings dialogs (twips). The window size of Form_Control is
// in the dialog table (app/dialog_layout.cpp). The picture draws the card the pages lie on
// and the buttons in their normal state; a pressed button shows its own picture.
#include "app/layout.h"

namespace {
constexpr int Con_Button_Top = 4125, Con_Button_Width = 1140, Con_Button_Height = 390;

const Control_Rect Rects[] = {
    // Form_Control (tabs) and Form_ControlSimple (one frame), 6816 × 4680, background
    // "gnsz" + suffix; the pages fill the white card.
    {"Form_Control", "SSTab_Control_Set", -1, 225, 570, 6366, 3360, nullptr},
    {"Form_ControlSimple", "FrameContainer", -1, 225, 570, 6366, 3360, nullptr},
    // 0 OK, 1 cancel, 2 defaults; pressed "gnsz" + index + suffix
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 0, 3915, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz0_"},
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 1, 5250, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz1_"},
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 2, 330, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz2_"},
    {"Form_ControlSimple", "Form_ControlSimple", -1, 0, 0, 6816, 4680, "gnsz_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 0, 3915, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz0_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 1, 5250, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz1_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 2, 330, Con_Button_Top, Con_Button_Width, Con_Button_Height,
        "gnsz2_"},
};
} // namespace

extern const Layout_Table Settings_Dialog_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
