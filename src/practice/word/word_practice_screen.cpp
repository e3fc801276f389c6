/*
 * Builds the word practice screen's controls on the given screen picture: the key images of the
 * on-screen keyboard, the source word, the learner's word box, the explanation, the figure labels,
 * the speed bar, the speaker switch, and a hidden line panel that holds a source line and the
 * learner's line. Each control gets its object name and is then placed by Place_Control from a
 * form name and its own name, so each name must match an entry of the layout table. The two boxes
 * inside the line panel are placed against the panel rather than the screen.
 */
#include "practice/word/word_practice_screen.h"

#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/core/key_table.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/screen_controls.h"
#include "practice/word/speak_switch.h"

#include <QLabel>

namespace {
constexpr const char *Screen = "Picture_BG(9)";

// The same name is set as the object name and passed to Place_Control with the form, so the box
// lands on the layout entry of that name under that parent form.
Rich_Text_Box *Create_Box(QWidget *parent, const char *form, const char *name)
{
    auto *box = new Rich_Text_Box(parent);
    box->setObjectName(QLatin1String(name));
    Place_Control(box, form, name);
    return box;
}
} // namespace

Word_Practice_Screen::Word_Practice_Screen(Picture_Box *screen) : Picture_BG(screen)
{
    Create_Key_Images(Image_Word_Character, screen, Screen, "Image_Word_Character", 0, Main_Key_Image_Count);

    RichText_Source_Word = Create_Box(screen, Screen, "RichText_Source_Word");
    RichText_Source_Word->setAccessibleName(QStringLiteral("单词"));
    Prepare_Source_Box(RichText_Source_Word);
    RichText_Input_Word = Create_Box(screen, Screen, "RichText_Input_Word");
    Make_Single_Line(RichText_Input_Word);
    Protect_User_Box(RichText_Input_Word, true);
    RichText_Source_Word_Explain = Create_Box(screen, Screen, "RichText_Source_Word_Explain");
    RichText_Source_Word_Explain->setAccessibleName(QStringLiteral("词义"));
    Prepare_Source_Box(RichText_Source_Word_Explain);
    // The explanation may take two lines.
    RichText_Source_Word_Explain->setLineWrapMode(QTextEdit::WidgetWidth);

    Label_Word_Time_Info = Create_Figure_Label(screen, Screen, "Label_Word_Time_Info");
    Label_Word_Num = Create_Figure_Label(screen, Screen, "Label_Word_Num");
    Label_Word_Course_Name = Create_Figure_Label(screen, Screen, "Label_Word_Course_Name");
    Label_Word_Speed = Create_Speed_Bar(screen, Screen, "Label_Word_Speed");
    Label_Word_Speed_Info = Create_Figure_Label(screen, Screen, "Label_Word_Speed_Info");
    Button_Word_Speak = new Speak_Switch(screen);
    Button_Word_Speak->setObjectName(QStringLiteral("Button_Word_Speak"));
    Button_Word_Speak->setAccessibleName(QStringLiteral("朗读单词"));
    Place_Control(Button_Word_Speak, Screen, "Button_Word_Speak");

    Picture_Input_Word = new Picture_Box(screen);
    Picture_Input_Word->setObjectName(QStringLiteral("Picture_Input_Word"));
    Picture_Input_Word->Tag = QStringLiteral("单词输入框");
    Place_Control(Picture_Input_Word, Screen, "Picture_Input_Word");
    // The panel starts hidden, so the word boxes beneath it show first.
    Picture_Input_Word->hide();
    // The form passed here is the panel's own name, so these two rectangles are measured from the
    // panel's corner, not from the screen's.
    RichText_Input_Source = Create_Box(Picture_Input_Word, "Picture_Input_Word", "RichText_Input_Source");
    Prepare_Source_Box(RichText_Input_Source);
    RichText_Input_User = Create_Box(Picture_Input_Word, "Picture_Input_Word", "RichText_Input_User");
    Make_Single_Line(RichText_Input_User);
    Protect_User_Box(RichText_Input_User, true);
    RichText_Input_User->Set_ToolTipText(QStringLiteral("用户输入区，行末回车换行"));
}
