#pragma once
// The controls of screen 1, shared by the article practice and listen-and-type: the
// multi-line boxes and labels on the screen itself, the overwrite panel (also the panel of
// listen-and-type without the text) and the single-line panel with its keyboard.
#include <QList>

class Image_Control;
class Picture_Box;
class QLabel;
class Rich_Text_Box;

struct Article_Screen {
    explicit Article_Screen(Picture_Box *screen);

    Picture_Box *Picture_BG;
    // multi-line layout; RichText_Audition[1] is the learner's box of listen-and-type with
    // the text shown, RichText_Audition[0] the one without it (on Picture_Article_BG_1)
    Rich_Text_Box *RichText_Article_Source;
    Rich_Text_Box *RichText_Article_User;
    Rich_Text_Box *RichText_Audition[2];
    // (0) the progress bar, (1) the progress text
    QLabel *Label_Article_Process_Speed[2];
    QLabel *Label_Article_Right_or_Wrong_Rate;
    QLabel *Label_Article_Course_Name;
    QLabel *Label_Article_Time_Info;

    // overwrite layout
    Picture_Box *Picture_Article_BG_1;
    Rich_Text_Box *RichText_Overwrite;
    QLabel *Label_Article_Process_Speed_1[2];
    QLabel *Label_Article_Right_or_Wrong_Rate_1;
    QLabel *Label_Article_Course_Name_1;
    QLabel *Label_Article_Time_Info_1;

    // single-line layout
    Picture_Box *Picture_Article_BG_2;
    Rich_Text_Box *RichText_Article_Source_2;
    Rich_Text_Box *RichText_Article_User_2;
    QList<Image_Control *> Image_Article_Character;
    QLabel *Label_Article_Process_Speed_2;
    QLabel *Label_Article_Right_or_Wrong_Rate_2;
    QLabel *Label_Article_Course_Name_2;
    QLabel *Label_Article_Time_Info_2;
    QLabel *Label_Article_Speed;
};

// Sets up a box of several lines that wraps at its width and keeps its caret in view.
void Make_Multi_Line(Rich_Text_Box *box);
