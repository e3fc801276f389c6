/*
 * Holds the controls of screen 7 and screen 8. The constructors create all of them as children of
 * the given screen picture, which is kept as Picture_BG.
 */
#pragma once
// The controls of screens 7 (external speed test) and 8 (internal speed test).
#include <array>

class Image_Control;
class Picture_Box;
class QLabel;
class Rich_Text_Box;

struct External_Test_Screen {
    explicit External_Test_Screen(Picture_Box *screen);

    Picture_Box *Picture_BG;
    Rich_Text_Box *RichText_Out_Speed_Test;
    QLabel *Label_Out_Speed_Test_Time_Info;
    QLabel *Label_Out_Speed_Test_Char_Num;
    Image_Control *Image_Out_Speed_Test;
};

// The count of source/user line pairs on screen 8. The layout table has rectangles for indices 0
// to 5 of each box name.
inline constexpr int Test_Box_Count = 6;

struct Internal_Test_Screen {
    explicit Internal_Test_Screen(Picture_Box *screen);

    Picture_Box *Picture_BG;
    std::array<Rich_Text_Box *, Test_Box_Count> RichText_Source_In_Speed_Test{};
    std::array<Rich_Text_Box *, Test_Box_Count> RichText_User_In_Speed_Test{};
    QLabel *Label_In_Speed_Test_Time_Info;
    QLabel *Label_In_Speed_Test_Char_Num;
    QLabel *Label_IST_Right_or_Wrong_Rate;
    QLabel *Label_Source_Char_Num;
    Image_Control *Image_In_Speed_Test;
};
