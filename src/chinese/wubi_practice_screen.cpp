/*
 * Builds the controls of screen 10 on the given picture box. Each control is created, named and
 * positioned from the layout entry of the same name. The two Process_Speed labels are placed by
 * index, and the learner's box is single-line and accepts input-method commits.
 */
#include "chinese/wubi_practice_screen.h"

#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/screen_controls.h"

#include <QLabel>

namespace {
// The screen name the layout table lists these controls under; it must match for placing to find
// them.
constexpr const char *Screen = "Picture_BG(10)";

Rich_Text_Box *Create_Box(QWidget *parent, const char *name)
{
    auto *box = new Rich_Text_Box(parent);
    // The object name doubles as the layout key passed to Place_Control.
    box->setObjectName(QLatin1String(name));
    Place_Control(box, Screen, name);
    return box;
}
} // namespace

Wubi_Practice_Screen::Wubi_Practice_Screen(Picture_Box *screen) : Picture_BG(screen)
{
    Label_Wubi_Course_Name = Create_Figure_Label(screen, Screen, "Label_Wubi_Course_Name");
    Label_Wubi_Course_Name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    RichText_Wubi_Source = Create_Box(screen, "RichText_Wubi_Source");
    Prepare_Source_Box(RichText_Wubi_Source);
    RichText_Wubi_User = Create_Box(screen, "RichText_Wubi_User");
    Make_Single_Line(RichText_Wubi_User);
    // Wubi is typed through the input method: its commits count as keys.
    Protect_User_Box(RichText_Wubi_User, false);
    RichText_Wubi_User->Set_ToolTipText(QStringLiteral("用五笔输入法照上一行输入，行末回车换行"));
    Label_Wubi_Code_Info = Create_Figure_Label(screen, Screen, "Label_Wubi_Code_Info");
    Label_Wubi_Code_Info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label_Wubi_Code_Info->setAccessibleName(QStringLiteral("五笔编码提示"));
    Label_Wubi_Time_Info = Create_Figure_Label(screen, Screen, "Label_Wubi_Time_Info");
    Label_Wubi_Process_Speed[0] = Create_Figure_Label(screen, Screen, "Label_Wubi_Process_Speed(0)");
    // The layout lists this label as an indexed entry, so it is placed again by name and index 0;
    // the bar below uses index 1.
    Place_Control(Label_Wubi_Process_Speed[0], Screen, "Label_Wubi_Process_Speed", 0);
    Label_Wubi_Process_Speed[1] = Create_Speed_Bar(screen, Screen, "Label_Wubi_Process_Speed(1)");
    Place_Control(Label_Wubi_Process_Speed[1], Screen, "Label_Wubi_Process_Speed", 1);
}
