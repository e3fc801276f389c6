#pragma once
// The controls of screen 10, the Wubi practice: the line's title, the source line and the
// learner's line, the code hint, the time, the progress and the speed bar, over the root
// keyboard picture.
#include <array>

class Picture_Box;
class QLabel;
class Rich_Text_Box;

struct Wubi_Practice_Screen {
    explicit Wubi_Practice_Screen(Picture_Box *screen);

    Picture_Box *Picture_BG;
    QLabel *Label_Wubi_Course_Name;
    Rich_Text_Box *RichText_Wubi_Source;
    Rich_Text_Box *RichText_Wubi_User;
    QLabel *Label_Wubi_Code_Info;
    QLabel *Label_Wubi_Time_Info;
    // (0) the progress text, (1) the speed bar
    std::array<QLabel *, 2> Label_Wubi_Process_Speed;
};
