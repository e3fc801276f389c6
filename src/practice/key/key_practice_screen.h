#pragma once
// The controls of screen 0, the key-position practice: the on-screen keyboard with its
// numeric keypad panel, the Start / Pause / End buttons, ten miss marks, the line panel
// with its two boxes, and the figure labels.
#include <QList>

class Image_Control;
class Picture_Box;
class QLabel;
class Rich_Text_Box;

struct Key_Practice_Screen {
    explicit Key_Practice_Screen(Picture_Box *screen);

    Picture_Box *Picture_BG;
    // 0-57 on the screen, 58-73 inside the keypad panel.
    QList<Image_Control *> Image_Character;
    Picture_Box *Picture_Char_Num_Keyboard;
    // Start, Pause, End.
    QList<Image_Control *> Image_Key_Char;
    QList<Image_Control *> Image_Key_Char_Miss;
    Picture_Box *Picture_Input;
    Rich_Text_Box *RichText_Char_Source;
    Rich_Text_Box *RichText_Char_User;
    QLabel *Label_Key_Char_Time_Info;
    QLabel *Label_Key_Char_Count;
    // Accuracy of the line being practised, and "第 n 行 / 共 m 行".
    QLabel *Label_Key_Char_Right_or_Wrong_Rate;
    QLabel *Label_Key_Char_Line_Info;
    QLabel *Label_Key_Char_Show_Msg;
    QLabel *Label_Key_Speed;
    // The speed in keystrokes a minute, beside the bar.
    QLabel *Label_Key_Speed_Info;
};
