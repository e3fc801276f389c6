/*
 * Builds every control of the key-practice screen on the given picture box and places each one
 * from the layout table by its form, control-array name and index. The main keyboard's key images
 * sit directly on the screen, and the keypad's images sit inside a keypad panel that starts
 * hidden. Both sets share the one Image_Character list, with the keypad's entries following the
 * main ones. The line panel also starts hidden and holds the source box and the learner's
 * single-line box.
 */
#include "practice/key/key_practice_screen.h"

#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/key_table.h"
#include "practice/core/screen_controls.h"

#include <QLabel>

namespace {
constexpr const char *Screen = "Picture_BG(0)";
}

Key_Practice_Screen::Key_Practice_Screen(Picture_Box *screen) : Picture_BG(screen)
{
    // Main-keyboard images go first so that their list indices match their layout rows; the keypad
    // images are appended after them below.
    Create_Key_Images(Image_Character, screen, Screen, "Image_Character", 0, Main_Key_Image_Count);

    // The keypad panel has to exist before its key images are made, because they are created as
    // its children.
    Picture_Char_Num_Keyboard = new Picture_Box(screen);
    Picture_Char_Num_Keyboard->setObjectName(QStringLiteral("Picture_Char_Num_Keyboard"));
    Place_Control(Picture_Char_Num_Keyboard, Screen, "Picture_Char_Num_Keyboard");
    Picture_Char_Num_Keyboard->hide();
    Create_Key_Images(Image_Character, Picture_Char_Num_Keyboard, "Picture_Char_Num_Keyboard", "Image_Character",
        Main_Key_Image_Count, Key_Image_Count - Main_Key_Image_Count);

    // The tooltips follow button order, and index i also selects layout row i of "Image_Key_Char".
    static const char *const tips[3] = {"开始", "暂停", "结束"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new Image_Control(screen);
        button->setObjectName(QStringLiteral("Image_Key_Char(%1)").arg(i));
        Place_Control(button, Screen, "Image_Key_Char", i);
        button->Set_ToolTipText(QString::fromUtf8(tips[i]));
        button->setCursor(Hand_Cursor());
        Image_Key_Char.append(button);
    }
    for (int i = 0; i < 10; ++i) {
        auto *mark = new Image_Control(screen);
        mark->setObjectName(QStringLiteral("Image_Key_Char_Miss(%1)").arg(i));
        Place_Control(mark, Screen, "Image_Key_Char_Miss", i);
        // Miss marks only display; clicks pass through them to whatever lies beneath.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        Image_Key_Char_Miss.append(mark);
    }

    Label_Key_Char_Time_Info = Create_Figure_Label(screen, Screen, "Label_Key_Char_Time_Info");
    Label_Key_Char_Count = Create_Figure_Label(screen, Screen, "Label_Key_Char_Count");
    Label_Key_Char_Right_or_Wrong_Rate = Create_Figure_Label(screen, Screen, "Label_Key_Char_Right_or_Wrong_Rate");
    Label_Key_Char_Line_Info = Create_Figure_Label(screen, Screen, "Label_Key_Char_Line_Info");
    Label_Key_Char_Show_Msg = Create_Figure_Label(screen, Screen, "Label_Key_Char_Show_Msg");
    // The speed control is a bar made by Create_Speed_Bar, unlike the other labels, which are
    // figure labels.
    Label_Key_Speed = Create_Speed_Bar(screen, Screen, "Label_Key_Speed");
    Label_Key_Speed_Info = Create_Figure_Label(screen, Screen, "Label_Key_Speed_Info");

    Picture_Input = new Picture_Box(screen);
    Picture_Input->setObjectName(QStringLiteral("Picture_Input"));
    Picture_Input->Tag = QStringLiteral("键位练习的行打输入框");
    Place_Control(Picture_Input, Screen, "Picture_Input");
    // Hidden until needed, like the keypad panel; its two boxes are placed relative to the panel,
    // not the screen.
    Picture_Input->hide();
    RichText_Char_Source = new Rich_Text_Box(Picture_Input);
    RichText_Char_Source->setObjectName(QStringLiteral("RichText_Char_Source"));
    Place_Control(RichText_Char_Source, "Picture_Input", "RichText_Char_Source");
    Prepare_Source_Box(RichText_Char_Source);
    RichText_Char_User = new Rich_Text_Box(Picture_Input);
    RichText_Char_User->setObjectName(QStringLiteral("RichText_Char_User"));
    Place_Control(RichText_Char_User, "Picture_Input", "RichText_Char_User");
    // The learner's box is kept to one line and protected, while the source box gets its own
    // preparation above.
    Make_Single_Line(RichText_Char_User);
    Protect_User_Box(RichText_Char_User, true);
    RichText_Char_User->Set_ToolTipText(QStringLiteral("用户输入区，行末回车换行"));
}
