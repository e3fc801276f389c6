/*
 * Builds the controls of the two speed-test screens on their background picture. Each constructor
 * creates its rich-text boxes, figure labels and start button as children of the screen.
 * Place_Control then gives each control its rectangle, looked up by form name, control name and,
 * for the six line pairs of screen 8, index. A control's object name repeats the name it is placed
 * by, so it can be found under that name.
 */
#include "speedtest/speed_test_screen.h"

#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/screen_controls.h"

#include <QLabel>

namespace {
Rich_Text_Box *Create_Box(QWidget *parent, const char *form, const char *name, int index = -1)
{
    auto *box = new Rich_Text_Box(parent);
    // An index below zero means a single control named as it stands; an indexed box is named like
    // "RichText_User_In_Speed_Test(3)".
    box->setObjectName(
        index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    Place_Control(box, form, name, index);
    return box;
}

// Start buttons are picture controls, placed like the boxes and shown with the hand cursor.
Image_Control *Create_Button(QWidget *parent, const char *form, const char *name)
{
    auto *button = new Image_Control(parent);
    button->setObjectName(QLatin1String(name));
    Place_Control(button, form, name);
    button->setCursor(Hand_Cursor());
    return button;
}
} // namespace

External_Test_Screen::External_Test_Screen(Picture_Box *screen) : Picture_BG(screen)
{
    const char *form = "Picture_BG(7)";
    RichText_Out_Speed_Test = Create_Box(screen, form, "RichText_Out_Speed_Test");
    // The external text wraps at the box width and never scrolls sideways, so a long text grows
    // downward instead of out of view.
    RichText_Out_Speed_Test->setLineWrapMode(QTextEdit::WidgetWidth);
    RichText_Out_Speed_Test->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Protect_User_Box(RichText_Out_Speed_Test, false);
    Label_Out_Speed_Test_Time_Info = Create_Figure_Label(screen, form, "Label_Out_Speed_Test_Time_Info");
    Label_Out_Speed_Test_Char_Num = Create_Figure_Label(screen, form, "Label_Out_Speed_Test_Char_Num");
    Image_Out_Speed_Test = Create_Button(screen, form, "Image_Out_Speed_Test");
    // The accessible name gives the picture-only button a readable label.
    Image_Out_Speed_Test->setAccessibleName(QStringLiteral("开始测试"));
}

Internal_Test_Screen::Internal_Test_Screen(Picture_Box *screen) : Picture_BG(screen)
{
    const char *form = "Picture_BG(8)";
    // Source box i and user box i are made together, and each user box is held to one line under
    // its source line.
    for (int i = 0; i < Test_Box_Count; ++i) {
        RichText_Source_In_Speed_Test[i] = Create_Box(screen, form, "RichText_Source_In_Speed_Test", i);
        Prepare_Source_Box(RichText_Source_In_Speed_Test[i]);
        RichText_User_In_Speed_Test[i] = Create_Box(screen, form, "RichText_User_In_Speed_Test", i);
        Make_Single_Line(RichText_User_In_Speed_Test[i]);
        Protect_User_Box(RichText_User_In_Speed_Test[i], false);
    }
    Label_In_Speed_Test_Time_Info = Create_Figure_Label(screen, form, "Label_In_Speed_Test_Time_Info");
    Label_In_Speed_Test_Char_Num = Create_Figure_Label(screen, form, "Label_In_Speed_Test_Char_Num");
    Label_IST_Right_or_Wrong_Rate = Create_Figure_Label(screen, form, "Label_IST_Right_or_Wrong_Rate");
    Label_Source_Char_Num = Create_Figure_Label(screen, form, "Label_Source_Char_Num");
    Image_In_Speed_Test = Create_Button(screen, form, "Image_In_Speed_Test");
    Image_In_Speed_Test->setAccessibleName(QStringLiteral("选择文件开始测试"));
}
