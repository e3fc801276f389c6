#pragma once
// The controls of screen 9, the word practice: the word, the learner's word box and the
// explanation; the line panel with its two boxes; the on-screen keyboard and the labels.
#include <QList>

class Image_Control;
class Picture_Box;
class QLabel;
class Rich_Text_Box;
class Speak_Switch;

struct Word_Practice_Screen {
    explicit Word_Practice_Screen(Picture_Box *screen);

    Picture_Box *Picture_BG;
    Rich_Text_Box *RichText_Source_Word;
    Rich_Text_Box *RichText_Input_Word;
    Rich_Text_Box *RichText_Source_Word_Explain;
    Picture_Box *Picture_Input_Word;
    Rich_Text_Box *RichText_Input_Source;
    Rich_Text_Box *RichText_Input_User;
    QList<Image_Control *> Image_Word_Character;
    QLabel *Label_Word_Time_Info;
    QLabel *Label_Word_Speed;
    // The speed in keystrokes a minute, beside the bar.
    QLabel *Label_Word_Speed_Info;
    QLabel *Label_Word_Num;
    QLabel *Label_Word_Course_Name;
    // Says each word aloud (on/off; disabled when no voice can sound).
    Speak_Switch *Button_Word_Speak;
};
