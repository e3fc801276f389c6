// Geometry of the system-settings dialog and the two function-settings dialogs (twips).
// The window sizes are in the dialog table (app/dialog_layout.cpp); these are their
// controls. The pictures draw a caption left of each field and the buttons in their
// normal state; a pressed button shows its own picture.
#include "app/layout.h"

namespace {
constexpr int Field_Left = 1440, Field_Width = 1890, Field_Height = 330;
constexpr int Check_Left = 3720, Check_Width = 1620, Check_Height = 300;
constexpr int Set_Button_Top = 2175, Set_Button_Width = 1110, Set_Button_Height = 375;
constexpr int Con_Button_Top = 4125, Con_Button_Width = 1140, Con_Button_Height = 390;

const Control_Rect Rects[] = {
    // Form_System_Set, 5568 × 2712, background "xtsz"
    {"Form_System_Set", "Combo_Chinese_Font_Name", -1, Field_Left, 585, Field_Width, Field_Height, nullptr},
    {"Form_System_Set", "Combo_English_Font_Name", -1, Field_Left, 975, Field_Width, Field_Height, nullptr},
    {"Form_System_Set", "RichText_System_Set_Active_System", -1, Field_Left, 1365, Field_Width, Field_Height, nullptr},
    {"Form_System_Set", "RichText_System_Set_Close_System", -1, Field_Left, 1755, Field_Width, Field_Height, nullptr},
    {"Form_System_Set", "Check_BG_Music", -1, Check_Left, 690, Check_Width, Check_Height, nullptr},
    {"Form_System_Set", "Check_Sound", -1, Check_Left, 1080, Check_Width, Check_Height, nullptr},
    {"Form_System_Set", "Check_Music_KB", -1, Check_Left, 1470, Check_Width, Check_Height, nullptr},
    // 0 OK, 1 cancel, 2 defaults; pressed "xtsz" + index
    {"Form_System_Set", "Image_System_Set_Yes_Or_No", 0, 2805, Set_Button_Top, Set_Button_Width, Set_Button_Height, "xtsz0"},
    {"Form_System_Set", "Image_System_Set_Yes_Or_No", 1, 4080, Set_Button_Top, Set_Button_Width, Set_Button_Height, "xtsz1"},
    {"Form_System_Set", "Image_System_Set_Yes_Or_No", 2, 255, Set_Button_Top, Set_Button_Width, Set_Button_Height, "xtsz2"},

    // Form_Control (tabs) and Form_ControlSimple (one frame), 6816 × 4680, background
    // "gnsz" + suffix; the pages fill the white card.
    {"Form_Control", "SSTab_Control_Set", -1, 225, 570, 6366, 3360, nullptr},
    {"Form_ControlSimple", "FrameContainer", -1, 225, 570, 6366, 3360, nullptr},
    // 0 OK, 1 cancel, 2 defaults; pressed "gnsz" + index + suffix
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 0, 3915, Con_Button_Top, Con_Button_Width, Con_Button_Height, "gnsz0_"},
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 1, 5250, Con_Button_Top, Con_Button_Width, Con_Button_Height, "gnsz1_"},
    {"Form_Control", "Image_Control_Set_Yes_Or_No", 2, 330, Con_Button_Top, Con_Button_Width, Con_Button_Height, "gnsz2_"},
    {"Form_ControlSimple", "Form_ControlSimple", -1, 0, 0, 6816, 4680, "gnsz_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 0, 3915, Con_Button_Top, Con_Button_Width, Con_Button_Height, "gnsz0_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 1, 5250, Con_Button_Top, Con_Button_Width, Con_Button_Height, "gnsz1_"},
    {"Form_ControlSimple", "Image_Control_Set_Yes_Or_No", 2, 330, Con_Button_Top, Con_Button_Width, Con_Button_Height, "gnsz2_"},
};
} // namespace

extern const Layout_Table Settings_Dialog_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
