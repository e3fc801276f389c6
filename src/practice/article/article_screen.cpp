/*
 * Builds every control of screen 1 once, in three groups: the multi-line boxes and labels placed
 * directly on the screen, the overwrite panel with its own box, labels and bar, and the
 * single-line panel with its key images, line pair and speed bar. Each control is placed from the
 * form entry of its group: the screen's entry for the first group, the panel's own name for the
 * others. Controls of a panel are children of that panel, so showing or hiding the panel shows or
 * hides them all. Both panels start hidden, and each layout or listen-and-type shows the one it
 * uses.
 */
#include "practice/article/article_screen.h"

#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/core/key_table.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/screen_controls.h"

#include <QLabel>
#include <QScrollBar>

namespace {
// Form names used to look up positions; the panels themselves are placed on the Screen form, while
// their children are placed on the panel's form.
constexpr const char *Screen = "Picture_BG(1)";
constexpr const char *Overwrite_Panel = "Picture_Article_BG_1";
constexpr const char *Single_Panel = "Picture_Article_BG_2";

// With an index the object name becomes "name(index)", so the two members of a pair such as
// RichText_Audition(0) and RichText_Audition(1) stay distinct. The placement is looked up under
// the plain name plus the index.
Rich_Text_Box *Create_Box(QWidget *parent, const char *form, const char *name, int index = -1)
{
    auto *box = new Rich_Text_Box(parent);
    box->setObjectName(index < 0 ? QLatin1String(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    Place_Control(box, form, name, index);
    return box;
}

// An unindexed label keeps whatever Create_Figure_Label gives it. An indexed one, such as
// Label_Article_Process_Speed(1), is renamed and placed again with its index.
QLabel *Create_Label(QWidget *parent, const char *form, const char *name, int index = -1)
{
    QLabel *label = Create_Figure_Label(parent, form, name);
    if (index >= 0) {
        label->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
        Place_Control(label, form, name, index);
    }
    return label;
}

// The bar starts at zero width; the progress display later widens it in proportion to the part of
// the lesson typed.
QLabel *Create_Bar(QWidget *parent, const char *form, const char *name, int index)
{
    auto *bar = Create_Speed_Bar(parent, form, name);
    bar->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    Place_Control(bar, form, name, index);
    bar->resize(0, bar->height());
    return bar;
}

// Tag carries the panel's title text. Every panel starts hidden until a layout or listen-and-type
// shows it.
Picture_Box *Create_Panel(Picture_Box *screen, const char *name, const QString &tag)
{
    auto *panel = new Picture_Box(screen);
    panel->setObjectName(QLatin1String(name));
    panel->Tag = tag;
    Place_Control(panel, Screen, name);
    panel->hide();
    return panel;
}
} // namespace

// A null box is ignored. Wrapping falls back to breaking anywhere, so a run with no spaces, such
// as Chinese text, still wraps at the box width. Tab is kept as a key for the box instead of
// moving focus.
void Make_Multi_Line(Rich_Text_Box *box)
{
    if (!box)
        return;
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setTabChangesFocus(false);
}

Article_Screen::Article_Screen(Picture_Box *screen) : Picture_BG(screen)
{
    RichText_Article_Source = Create_Box(screen, Screen, "RichText_Article_Source");
    Prepare_Source_Box(RichText_Article_Source);
    Make_Multi_Line(RichText_Article_Source);
    RichText_Article_Source->setUndoRedoEnabled(false);
    RichText_Article_User = Create_Box(screen, Screen, "RichText_Article_User");
    Make_Multi_Line(RichText_Article_User);
    RichText_Article_User->Set_ToolTipText(QStringLiteral("用户区，行末回车换行"));
    // The learner's box of listen-and-type with the text shown sits on the screen itself, next to
    // the multi-line source box. It stays hidden until listen-and-type shows it.
    RichText_Audition[1] = Create_Box(screen, Screen, "RichText_Audition", 1);
    Make_Multi_Line(RichText_Audition[1]);
    RichText_Audition[1]->hide();
    Label_Article_Course_Name = Create_Label(screen, Screen, "Label_Article_Course_Name");
    Label_Article_Time_Info = Create_Label(screen, Screen, "Label_Article_Time_Info");
    Label_Article_Right_or_Wrong_Rate = Create_Label(screen, Screen, "Label_Article_Right_or_Wrong_Rate");
    Label_Article_Process_Speed[1] = Create_Label(screen, Screen, "Label_Article_Process_Speed", 1);
    Label_Article_Process_Speed[0] = Create_Bar(screen, Screen, "Label_Article_Process_Speed", 0);

    // The overwrite panel also hosts the listen-and-type box used when the text is hidden,
    // RichText_Audition(0).
    Picture_Article_BG_1 = Create_Panel(screen, Overwrite_Panel, QStringLiteral("文章练习多行覆盖式"));
    RichText_Overwrite = Create_Box(Picture_Article_BG_1, Overwrite_Panel, "RichText_Overwrite");
    Make_Multi_Line(RichText_Overwrite);
    RichText_Overwrite->setUndoRedoEnabled(false);
    RichText_Overwrite->Set_ToolTipText(QStringLiteral("用户区，行末回车换行"));
    RichText_Audition[0] = Create_Box(Picture_Article_BG_1, Overwrite_Panel, "RichText_Audition", 0);
    Make_Multi_Line(RichText_Audition[0]);
    RichText_Audition[0]->hide();
    Label_Article_Course_Name_1 = Create_Label(Picture_Article_BG_1, Overwrite_Panel, "Label_Article_Course_Name_1");
    Label_Article_Time_Info_1 = Create_Label(Picture_Article_BG_1, Overwrite_Panel, "Label_Article_Time_Info_1");
    Label_Article_Right_or_Wrong_Rate_1
        = Create_Label(Picture_Article_BG_1, Overwrite_Panel, "Label_Article_Right_or_Wrong_Rate_1");
    Label_Article_Process_Speed_1[1]
        = Create_Label(Picture_Article_BG_1, Overwrite_Panel, "Label_Article_Process_Speed_1", 1);
    Label_Article_Process_Speed_1[0]
        = Create_Bar(Picture_Article_BG_1, Overwrite_Panel, "Label_Article_Process_Speed_1", 0);

    // The single-line panel carries the keyboard: Main_Key_Image_Count key images, numbered from
    // 0.
    Picture_Article_BG_2 = Create_Panel(screen, Single_Panel, QStringLiteral("文章练习单行对照式"));
    Create_Key_Images(Image_Article_Character, Picture_Article_BG_2, Single_Panel, "Image_Article_Character", 0,
        Main_Key_Image_Count);
    RichText_Article_Source_2 = Create_Box(Picture_Article_BG_2, Single_Panel, "RichText_Article_Source_2");
    Prepare_Source_Box(RichText_Article_Source_2);
    RichText_Article_User_2 = Create_Box(Picture_Article_BG_2, Single_Panel, "RichText_Article_User_2");
    // Unlike the other learner's boxes, this one holds a single line, the counterpart of the one
    // source row shown above it.
    Make_Single_Line(RichText_Article_User_2);
    RichText_Article_User_2->Set_ToolTipText(QStringLiteral("用户输入区，行末回车换行"));
    Label_Article_Time_Info_2 = Create_Label(Picture_Article_BG_2, Single_Panel, "Label_Article_Time_Info_2");
    Label_Article_Right_or_Wrong_Rate_2
        = Create_Label(Picture_Article_BG_2, Single_Panel, "Label_Article_Right_or_Wrong_Rate_2");
    Label_Article_Course_Name_2 = Create_Label(Picture_Article_BG_2, Single_Panel, "Label_Article_Course_Name_2");
    Label_Article_Process_Speed_2 = Create_Label(Picture_Article_BG_2, Single_Panel, "Label_Article_Process_Speed_2");
    Label_Article_Speed = Create_Speed_Bar(Picture_Article_BG_2, Single_Panel, "Label_Article_Speed");
}
