// Geometry of the speed-test screens 7 and 8 and of the result window (twips).
#include "app/layout.h"

namespace {
// The start button and the figures stand in a column left of the typing area; the screen
// pictures draw a caption above each figure.
constexpr int Button_Left = 300, Button_Top = 420, Button_Size = 900;
constexpr int Figure_Left = 150, Figure_Width = 1200, Figure_Height = 300;

const Control_Rect Rects[] = {
    // external test: start/end button "nwcs2" idle, "nwcs4" running, hover "nwcs1" / "nwcs3"
    {"Picture_BG(7)", "RichText_Out_Speed_Test", -1, 1500, 330, 7575, 4845, nullptr},
    {"Picture_BG(7)", "Image_Out_Speed_Test", -1, Button_Left, Button_Top, Button_Size, Button_Size, "nwcs2"},
    {"Picture_BG(7)", "Label_Out_Speed_Test_Time_Info", -1, Figure_Left, 2100, Figure_Width, Figure_Height, nullptr},
    {"Picture_BG(7)", "Label_Out_Speed_Test_Char_Num", -1, Figure_Left, 2910, Figure_Width, Figure_Height, nullptr},

    // internal test: six source lines, each above its user line
    {"Picture_BG(8)", "RichText_Source_In_Speed_Test", 0, 1605, 240, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_Source_In_Speed_Test", 1, 1605, 1140, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_Source_In_Speed_Test", 2, 1605, 2010, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_Source_In_Speed_Test", 3, 1605, 2895, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_Source_In_Speed_Test", 4, 1605, 3795, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_Source_In_Speed_Test", 5, 1605, 4665, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_User_In_Speed_Test", 0, 1605, 675, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_User_In_Speed_Test", 1, 1605, 1575, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_User_In_Speed_Test", 2, 1605, 2460, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_User_In_Speed_Test", 3, 1605, 3360, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_User_In_Speed_Test", 4, 1605, 4230, 7380, 270, nullptr},
    {"Picture_BG(8)", "RichText_User_In_Speed_Test", 5, 1605, 5115, 7380, 270, nullptr},
    {"Picture_BG(8)", "Image_In_Speed_Test", -1, Button_Left, Button_Top, Button_Size, Button_Size, "nwcs1"},
    {"Picture_BG(8)", "Label_In_Speed_Test_Time_Info", -1, Figure_Left, 2100, Figure_Width, Figure_Height, nullptr},
    {"Picture_BG(8)", "Label_In_Speed_Test_Char_Num", -1, Figure_Left, 2910, Figure_Width, Figure_Height, nullptr},
    {"Picture_BG(8)", "Label_IST_Right_or_Wrong_Rate", -1, Figure_Left, 3720, Figure_Width, Figure_Height, nullptr},
    {"Picture_BG(8)", "Label_Source_Char_Num", -1, Figure_Left, 4530, Figure_Width, Figure_Height, nullptr},

    // result window; the picture draws a caption left of each figure
    {"Form_Speed_Test_Result", "Form_Speed_Test_Result", -1, 0, 0, 4716, 3096, "csjg"},
    {"Form_Speed_Test_Result", "Label_Speed_Test_Rate", -1, 1560, 630, 2850, 300, nullptr},
    {"Form_Speed_Test_Result", "Label_Speed_Test_Char_Num", -1, 1560, 1005, 2850, 300, nullptr},
    {"Form_Speed_Test_Result", "Label_Speed_Test_RightWrong_Rate", -1, 1560, 1380, 2850, 300, nullptr},
    {"Form_Speed_Test_Result", "Label_Speed_Test_Type_Time", -1, 1560, 1755, 2850, 300, nullptr},
    {"Form_Speed_Test_Result", "Text_Speed_Test_User_Name", -1, 1560, 2115, 2400, 330, nullptr},
    // save, print, close; hover "freef" + (2i+1), pressed "freef" + (2i+2)
    {"Form_Speed_Test_Result", "Image_Speed_Test_Result", 0, 345, 2595, 1170, 360, "freef1"},
    {"Form_Speed_Test_Result", "Image_Speed_Test_Result", 1, 1770, 2595, 1170, 360, "freef3"},
    {"Form_Speed_Test_Result", "Image_Speed_Test_Result", 2, 3195, 2595, 1170, 360, "freef5"},
};
} // namespace

extern const Layout_Table Speed_Test_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
