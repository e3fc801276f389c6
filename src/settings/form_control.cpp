/*
 * Builds and runs the function settings dialog, which has one page per practice or game, each
 * holding check boxes, option groups, lists, sliders and number fields tied to stored setting
 * keys. The Add_ helpers create each widget and record it, with its page and key, in the checks,
 * options, lists, sliders and numbers field lists. Load_Controls reads the store into those
 * fields, Put_Defaults fills in defaults, Page_Differs compares a page with the store, and
 * Store_Page writes it back. The simple box shows only the running activity's page and reports
 * whether it changed. Show_Function_Settings pauses what runs, shows the box, and after an
 * accepted change either restarts the activity through Restart_Current_Activity or resumes it.
 */
#include "settings/form_control.h"

#include "app/activity.h"
#include "app/activity_pause.h"
#include "app/form_clavora.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "chinese/wubi98_install.h"
#include "chinese/wubi_practice.h"
#include "freetype/free_type.h"
#include "games/game_frame.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/key_codes.h"
#include "platform/rich_text_box.h"
#include "platform/sound.h"
#include "practice/article/article_lesson.h"
#include "practice/article/article_practice.h"
#include "practice/audition/audition_practice.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_state.h"
#include "practice/word/word_course.h"
#include "settings/keys.h"
#include "stats/key_stats.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <memory>

namespace {
const char *const Page_Form = "Function_Page";
// Both tables are indexed by page number, which is also Navigation.Practice_Type, so their order
// must match the page numbers used in Build_Pages and in Restart_Current_Activity. Short names
// label the full box's strip; the whole titles serve as tooltips, as accessible names, and as the
// labels in the simple box.
const char *const Page_Names[Control_Page_Count]
    = {"键位", "单词", "文章", "听打", "五笔", "拼音", "警察", "苹果", "地鼠", "青蛙", "测试", "自由"};
const char *const Page_Titles[Control_Page_Count] = {"键位练习", "单词练习", "文章练习", "听打练习", "五笔练习",
    "拼音练习", "警察抓小偷", "吃苹果", "打地鼠", "青蛙过河", "速度测试", "自由录入"};
const QString Remember_Caption = QStringLiteral("继续上次的练习");
const QString Cursor_Caption = QStringLiteral("光标提示");

// A control's place on a page: its column's left edge and width, its rows' top and height.
QRect Cell(const char *column, int row, int rows = 1, int index = -1)
{
    // The column's layout entry gives the horizontal extent and the Row entries give the vertical
    // one. For example, with row 2 and rows 2, the result runs from the top of Row 2 to the bottom
    // of Row 3. QRect's bottom is inclusive, hence the +1: a top of 10 and a bottom of 49 give a
    // height of 40.
    const QRect c = Layout_Pixel_Rect(Page_Form, column, index);
    const QRect first = Layout_Pixel_Rect(Page_Form, "Row", row);
    const QRect last = Layout_Pixel_Rect(Page_Form, "Row", row + rows - 1);
    return QRect(c.left(), first.top(), c.width(), last.bottom() - first.top() + 1);
}

// The stored number of a key; its default when the text is not a number.
int Stored_Number(const Setting_Key &key)
{
    // The text is trimmed first, so " 5 " reads as 5. Text such as "abc" falls back to the key's
    // default, and a default that is not a number itself reads as 0.
    bool ok = false;
    const int n = key.Read().trimmed().toInt(&ok);
    return ok ? n : QString::fromUtf8(key.Default).toInt();
}

bool Is_Whole_Number(const QString &text)
{
    // The check accepts only ASCII digits, from one to nine of them, so a sign, a space or an
    // empty text fails. Nine digits top out at 999999999, so a later toInt cannot overflow an int.
    // "05" passes.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString Flag_Text(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The Wubi edition of an input-method entry: 98, 86 or 0 when it does not say.
int Edition_Of(const Input_Method_List &list, int index)
{
    // An index outside the list, such as -1 from an empty combo, gives 0. The method identifier is
    // checked before the name, so the 98 method is recognised whatever its name says.
    if (index < 0 || index >= list.size())
        return 0;
    if (list.at(index).Id == QLatin1String(Wubi98_Method_Id))
        return 98;
    return Wubi_Edition_Of_Name(list.at(index).Name);
}
} // namespace

QString Control_Set_Suffix(float r)
{
    // These are exact float comparisons, so the ratio must have been computed the same way, for
    // example 1.0f / 0.75f, to match. A ratio of 0.5 gives "_200", and any other ratio, including
    // 1.0, gives the bare "_".
    if (r == 1.0f / 0.75f)
        return QStringLiteral("_075");
    if (r == 1.0f / 1.25f)
        return QStringLiteral("_125");
    if (r == 1.0f / 1.5f)
        return QStringLiteral("_150");
    if (r == 0.5f)
        return QStringLiteral("_200");
    return QStringLiteral("_");
}

Form_Control::Form_Control(QWidget *owner) : Function_Settings_Box(owner, "Form_Control", false) { }

Form_ControlSimple::Form_ControlSimple(QWidget *owner) : Function_Settings_Box(owner, "Form_ControlSimple", true) { }

Function_Settings_Box::Function_Settings_Box(QWidget *owner, const char *form, bool simple_box)
    : Skinned_Box(owner, form, QStringLiteral("gnsz") + Control_Set_Suffix(System_Parameter.Scale_Ratio))
    , suffix(Control_Set_Suffix(System_Parameter.Scale_Ratio))
    , simple(simple_box)
{
    setWindowTitle(QStringLiteral("功能设置"));
    setMouseTracking(true);
    QFont text_font = font();
    text_font.setPixelSize(13);
    setFont(text_font);
    setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"
                       "QListWidget::item { color: #2B3A42; border-radius: 6px; padding-left: 8px; }"
                       "QListWidget::item:hover { background: #D8F0ED; }"
                       "QListWidget::item:selected { background: #26A69A; color: white; }"
                       "QGroupBox { border: 1px solid #C9DDE3; border-radius: 6px; margin-top: 7px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 9px; padding: 0 3px; color: #00796B; }"
                       "QTextEdit { border: 1px solid #B9D3DC; border-radius: 3px; background: #FBFDFE; }"
                       "QTextEdit:focus { border: 1px solid #26A69A; }"
                       "QToolButton { border: 1px solid #B9D3DC; background: #E8F7F5; }"
                       "QToolButton:hover { background: #B2DFDB; }"
                       "QLabel#Label_Slider_Value { color: #1E5AC8; font-weight: bold; }"
                       "QLabel#Label_Page_Note { color: #6B7F89; font-size: 12px; }"
                       "QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled { color: #9AAAB2; }"));
    // The page comes from the running practice type, clamped to 0-11, so an out-of-range type
    // still opens an existing page.
    page = qBound(0, int(Navigation.Practice_Type), Control_Page_Count - 1);

    Tab_Strip = new QListWidget(this);
    Tab_Strip->setObjectName(QStringLiteral("Tab_Strip"));
    Tab_Strip->setGeometry(Layout_Pixel_Rect(form, "Tab_Strip"));
    Tab_Strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tab_Strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tab_Strip->setAccessibleName(QStringLiteral("设置页"));
    // The strip's height is shared evenly among the 12 rows. Integer division leaves any remainder
    // unused at the bottom; for example, a height of 365 gives rows of 30, leaving 5 pixels.
    const int row_height = Tab_Strip->height() / Control_Page_Count;
    for (int i = 0; i < Control_Page_Count; ++i) {
        // Alone in its strip, the page says its activity's whole name.
        auto *item = new QListWidgetItem(QString::fromUtf8(simple ? Page_Titles[i] : Page_Names[i]), Tab_Strip);
        item->setSizeHint(QSize(Tab_Strip->width(), row_height));
        item->setToolTip(QString::fromUtf8(Page_Titles[i]));
        // In the simple box every other row is hidden, so the strip shows only the running
        // activity's page.
        item->setHidden(simple && i != page);
    }
    SSTab_Control_Set = new QStackedWidget(this);
    SSTab_Control_Set->setObjectName(QStringLiteral("SSTab_Control_Set"));
    SSTab_Control_Set->setGeometry(Layout_Pixel_Rect(form, "FrameContainer"));
    for (int i = 0; i < Control_Page_Count; ++i) {
        FrameContainer[i] = new QWidget(SSTab_Control_Set);
        FrameContainer[i]->setObjectName(QStringLiteral("FrameContainer"));
        FrameContainer[i]->setAccessibleName(QString::fromUtf8(Page_Titles[i]));
        SSTab_Control_Set->addWidget(FrameContainer[i]);
    }
    // The pages must exist before Load_Controls runs, since it walks the field lists that
    // Build_Pages fills.
    Build_Pages();
    // Show_Page's own setCurrentRow emits this signal with row equal to page, and the guard drops
    // it, so there is no recursion. A row of -1, meaning no selection, is ignored as well.
    connect(Tab_Strip, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != page)
            Show_Page(row);
    });

    // Each tip carries its shortcut in full-width parentheses; the accessible name keeps only the
    // text before the opening one.
    static const char *const button_tips[3] = {"确定（回车）", "取消（Esc）", "恢复默认设置（Ctrl+D）"};
    for (int i = 0; i < 3; ++i) {
        Image_Control_Set_Yes_Or_No[i] = Add_Button("Image_Control_Set_Yes_Or_No", i);
        Image_Control_Set_Yes_Or_No[i]->Set_ToolTipText(QString::fromUtf8(button_tips[i]));
        Image_Control_Set_Yes_Or_No[i]->setAccessibleName(
            QString::fromUtf8(button_tips[i]).section(QStringLiteral("（"), 0, 0));
        Image_Control_Set_Yes_Or_No[i]->On_Click = [this, i] { Button_Click(i); };
    }
    // The controls are filled from the store before the page is shown, so the first view already
    // holds the stored values.
    Finish_Loading();
    Load_Controls();
    Show_Page(page);
}

void Function_Settings_Box::Show_Page(int i)
{
    // The box over a running activity keeps to that activity's page.
    if (i < 0 || i >= Control_Page_Count || (simple && i != page))
        return;
    page = i;
    SSTab_Control_Set->setCurrentIndex(i);
    if (Tab_Strip->currentRow() != i)
        Tab_Strip->setCurrentRow(i);
}

// The match is on the key object's address, so the caller must pass the same Setting_Key object
// that Add_Number recorded. Any other key gives nullptr.
Rich_Text_Box *Function_Settings_Box::Field_Of(const Setting_Key &key) const
{
    for (const Number_Field &f : numbers)
        if (f.Key == &key)
            return f.Box;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Building the pages

QWidget *Function_Settings_Box::Page_Widget(int i)
{
    return FrameContainer[i];
}

QLabel *Function_Settings_Box::Add_Caption(int page_no, int row, const QString &text, const char *column)
{
    auto *label = new QLabel(text, Page_Widget(page_no));
    label->setObjectName(QStringLiteral("Label_Caption"));
    label->setGeometry(Cell(column, row));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel *Function_Settings_Box::Add_Note(int page_no, const QString &text)
{
    auto *label = new QLabel(text, Page_Widget(page_no));
    label->setObjectName(QStringLiteral("Label_Page_Note"));
    // Every page's note sits in Row 6 of the Note column, below the page's other controls.
    label->setGeometry(Cell("Note", 6));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QCheckBox *Function_Settings_Box::Add_Check(
    int page_no, int row, const char *name, const QString &caption, const Setting_Key &key, int half)
{
    auto *check = new QCheckBox(caption, Page_Widget(page_no));
    check->setObjectName(QString::fromLatin1(name));
    // A negative half takes the full-width check cell; 0 or 1 takes that half of the Check_Half
    // column, as on the Wubi page, where two checks share row 2.
    check->setGeometry(half < 0 ? Cell("Check", row) : Cell("Check_Half", row, 1, half));
    // Recording the check lets Load_Controls, Put_Defaults, Page_Differs and Store_Page handle it
    // without knowing its name.
    checks.append({page_no, check, &key});
    return check;
}

QButtonGroup *Function_Settings_Box::Add_Options(int page_no, int row, const char *name, const QString &title,
    const QStringList &captions, const Setting_Key &key, QGroupBox **frame_out)
{
    auto *frame = new QGroupBox(title, Page_Widget(page_no));
    // The frame is named after the part following the first underscore, through to the end, so
    // "Option_Char_Type_Method" gives "Frame_Char_Type_Method".
    frame->setObjectName(QStringLiteral("Frame_") + QString::fromLatin1(name).section(QLatin1Char('_'), 1));
    // The frame spans two rows, which is why the next control on such a page sits two rows further
    // down.
    frame->setGeometry(Cell("Frame", row, 2));
    auto *group = new QButtonGroup(frame);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions.at(i), frame);
        option->setObjectName(QString::fromLatin1(name));
        option->setGeometry(Layout_Pixel_Rect(Page_Form, "Option", i));
        // Each button's id is its caption's index, so checkedId() is the stored number directly,
        // and it is -1 while none is checked.
        group->addButton(option, i);
    }
    // The option count is kept so that a stored number outside 0 to count-1 can be replaced by the
    // default when loading and comparing.
    options.append({page_no, group, &key, int(captions.size())});
    if (frame_out)
        *frame_out = frame;
    return group;
}

QComboBox *Function_Settings_Box::Add_List(int page_no, int row, const char *name, const QString &caption,
    const Setting_Key &index, const Setting_Key *value, const Setting_Key *name_key)
{
    Add_Caption(page_no, row, caption);
    auto *list = new QComboBox(Page_Widget(page_no));
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(Cell("Combo", row));
    // The captions end in an ASCII colon, which the accessible name drops: "选择课程:" becomes "选择课程".
    list->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
    // value and name_key are null for plain lists that store only an index. The input-method lists
    // also store the chosen entry's identifier and name.
    lists.append({page_no, list, &index, value, name_key});
    return list;
}

QSlider *Function_Settings_Box::Add_Slider(
    int page_no, int row, const char *name, const QString &caption, const Setting_Key &key)
{
    Add_Caption(page_no, row, caption);
    auto *slider = new QSlider(Qt::Horizontal, Page_Widget(page_no));
    slider->setObjectName(QString::fromLatin1(name));
    slider->setGeometry(Cell("Slider", row));
    // The 1-100 range matches the checks in Load_Controls and Page_Differs, which treat any stored
    // value outside it as 50.
    slider->setRange(1, 100);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
    slider->setToolTip(QStringLiteral("1 最慢，100 最快"));
    auto *value = new QLabel(Page_Widget(page_no));
    value->setObjectName(QStringLiteral("Label_Slider_Value"));
    value->setGeometry(Cell("Slider_Value", row));
    value->setAlignment(Qt::AlignCenter);
    // The number label follows valueChanged only, so it stays empty until that signal fires once,
    // and Load_Controls emits it by hand.
    connect(slider, &QSlider::valueChanged, value, [value](int v) { value->setText(QString::number(v)); });
    sliders.append({page_no, slider, &key});
    return slider;
}

Rich_Text_Box *Function_Settings_Box::Add_Number(int page_no, int row, const char *name, const QString &caption,
    const QString &unit, const Setting_Key &key, int low, int high, int fallback, bool click_sound)
{
    Add_Caption(page_no, row, caption);
    QWidget *host = Page_Widget(page_no);
    auto *box = new Rich_Text_Box(host);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(Cell("Field", row));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    box->setAcceptDrops(false);
    box->document()->setDocumentMargin(2);
    box->Set_AutoVerbMenu(false);
    box->Set_Paste_Allowed(false);
    // The length limit is the number of digits in the upper bound, but at least 2: a high of 9
    // allows 2 characters and 9999 allows 4. A two-digit entry above 9 is later replaced by the
    // fallback in Settle_Number.
    box->Set_MaxLength(qMax(2, int(QString::number(high).size())));
    const QString range = QStringLiteral("%1-%2").arg(low).arg(high);
    box->Set_ToolTipText(QStringLiteral("%1（%2，上下键调整）").arg(QString(caption).remove(QLatin1Char(':')), range));
    box->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
    const QRect spin = Cell("Spin", row);
    auto make_arrow = [host](Qt::ArrowType arrow, const QRect &r, const QString &tip) {
        auto *button = new QToolButton(host);
        button->setObjectName(QStringLiteral("UpDown"));
        button->setArrowType(arrow);
        button->setGeometry(r);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        return button;
    };
    // The spin area is split between the two arrows, and an odd height gives the extra pixel to
    // the down arrow: 21 gives 10 and 11.
    const int half = spin.height() / 2;
    QToolButton *up
        = make_arrow(Qt::UpArrow, QRect(spin.left(), spin.top(), spin.width(), half), QStringLiteral("加一"));
    QToolButton *down = make_arrow(Qt::DownArrow,
        QRect(spin.left(), spin.top() + half, spin.width(), spin.height() - half), QStringLiteral("减一"));
    if (!unit.isEmpty()) {
        auto *label = new QLabel(unit, host);
        label->setObjectName(QStringLiteral("Label_Unit"));
        label->setGeometry(Cell("Unit", row));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The field's index, rather than a reference, is captured below: later appends can reallocate
    // the list, and numbers[at] is looked up only when a handler runs.
    numbers.append({page_no, box, up, down, &key, low, high, fallback, click_sound});
    const int at = int(numbers.size()) - 1;
    connect(up, &QToolButton::clicked, this, [this, at] { Spin(numbers[at], 1); });
    connect(down, &QToolButton::clicked, this, [this, at] { Spin(numbers[at], -1); });
    box->On_KeyDown = [this, at](int &key_code, int shift) { Field_Key_Down(numbers[at], key_code, shift); };
    // Only digits and backspace (8) get through; any other character is cleared to 0, so it is not
    // inserted.
    box->On_KeyPress = [](int &key_ascii) {
        if ((key_ascii < '0' || key_ascii > '9') && key_ascii != 8)
            key_ascii = 0;
    };
    // Leaving the field settles it without the OK rule, so an empty field becomes the fallback
    // rather than 1.
    box->On_Validate = [this, at](bool &) { Settle_Number(numbers[at], false); };
    return box;
}

void Function_Settings_Box::Build_Pages()
{
    using namespace Setting_Keys;
    // The article and Wubi pages offer all three layouts; the Pinyin page offers only the first
    // two.
    const QStringList layouts = {QStringLiteral("多行对照式"), QStringLiteral("覆盖式"), QStringLiteral("单行对照式")};
    // 0 key practice
    Option_Char_Type_Method = Add_Options(0, 0, "Option_Char_Type_Method", QStringLiteral("练习的键盘"),
        {QStringLiteral("常规键盘练习"), QStringLiteral("数字键盘练习")}, Char_Type_Method);
    Check_Char_Remember = Add_Check(0, 2, "Check_Char_Remember", Remember_Caption, Char_Remember_Flag);
    Check_Char_Cursor_Prompt = Add_Check(0, 3, "Check_Char_Cursor_Prompt", Cursor_Caption, Char_Cursor_Prompt);
    Check_Stats_Record
        = Add_Check(0, 4, "Check_Stats_Record", QStringLiteral("记录练习统计（键盘热图、学习进度）"), Stats_Record);
    // Turning stats recording on or off is still stored, but it does not count as a change that
    // asks for a restart, since Page_Differs counts only checks whose Restarts is set.
    checks.last().Restarts = false;
    // 1 word practice
    Combo_Word = Add_List(1, 0, "Combo_Word", QStringLiteral("选择课程:"), Word_Lesson);
    // The word page and the frog game list the same course names, each storing its own index.
    Combo_Word->addItems(Word_Course_Names);
    RichText_Word_One_Line_Words_Num = Add_Number(1, 1, "RichText_Word_One_Line_Words_Num",
        QStringLiteral("每行的单词数:"), QStringLiteral("个"), Word_Words_Num, 1, 4, 4, true);
    RichText_Word_Lines_Num = Add_Number(1, 2, "RichText_Word_Lines_Num", QStringLiteral("每课的行数:"),
        QStringLiteral("行"), Word_Lines_Num, 1, 99, 4, true);
    Check_Word_Remember = Add_Check(1, 3, "Check_Word_Remember", Remember_Caption, Word_Remember_Flag);
    Check_Word_Cursor_Prompt = Add_Check(1, 4, "Check_Word_Cursor_Prompt", Cursor_Caption, Word_Cursor_Prompt);
    // 2 article practice
    Option_Article_Type_Method = Add_Options(
        2, 0, "Option_Article_Type_Method", QStringLiteral("练习方式"), layouts, English_Article_Type_Method);
    Combo_Article = Add_List(2, 2, "Combo_Article", QStringLiteral("文章类别:"), Article_Lesson);
    Combo_Article->addItems(Article_Category_Names);
    Check_Article_Remember = Add_Check(2, 3, "Check_Article_Remember", Remember_Caption, English_Article_Remember_Flag);
    Check_Article_Cursor_Prompt = Add_Check(
        2, 4, "Check_Article_Cursor_Prompt", Cursor_Caption + QStringLiteral("（单行对照式）"), Article_Cursor_Prompt);
    // 3 listen-and-type
    Check_Audition_Show_Source
        = Add_Check(3, 0, "Check_Audition_Show_Source", QStringLiteral("显示原稿"), Audition_Show_Source);
    Check_Audition_Remember = Add_Check(3, 1, "Check_Audition_Remember", Remember_Caption, Audition_Remember_Flag);
    Option_Wubi_PinYin = Add_Options(3, 2, "Option_Wubi_PinYin", QStringLiteral("中文听打输入法"),
        {QStringLiteral("五笔输入"), QStringLiteral("拼音输入")}, Audition_Index, &Frame_Audition_Input);
    // 4 Wubi
    Option_Wubi_Type_Method
        = Add_Options(4, 0, "Option_Wubi_Type_Method", QStringLiteral("综合练习方式"), layouts, Wubi_Type_Method);
    Check_Wubi_Remember = Add_Check(4, 2, "Check_Wubi_Remember", Remember_Caption, Wubi_Remember_Flag, 0);
    Check_Wubi_Cursor_Prompt = Add_Check(4, 2, "Check_Wubi_Cursor_Prompt", Cursor_Caption, Wubi_Cursor_Prompt, 1);
    // The two hint checks are not recorded in checks: both are kept in the one Wubi_Info key as 0,
    // 1 or 2, which Load_Controls, Put_Defaults, Page_Differs and Store_Page handle by hand.
    Check_Show_Wubi_Info = new QCheckBox(QStringLiteral("显示五笔提示信息（86）"), Page_Widget(4));
    Check_Show_Wubi_Info->setObjectName(QStringLiteral("Check_Show_Wubi_Info"));
    Check_Show_Wubi_Info->setGeometry(Cell("Check", 3));
    Check_Show_Wubi_Info98 = new QCheckBox(QStringLiteral("显示五笔提示信息（98）"), Page_Widget(4));
    Check_Show_Wubi_Info98->setObjectName(QStringLiteral("Check_Show_Wubi_Info98"));
    Check_Show_Wubi_Info98->setGeometry(Cell("Check", 4));
    // One edition's hints at a time.
    connect(Check_Show_Wubi_Info, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Check_Show_Wubi_Info98->setChecked(false);
    });
    connect(Check_Show_Wubi_Info98, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Check_Show_Wubi_Info->setChecked(false);
    });
    // This list keeps the chosen method's index, identifier and name, so the method can be found
    // again by its identifier even if the list's order has changed.
    Combo_Wubi = Add_List(
        4, 5, "Combo_Wubi", QStringLiteral("选择五笔输入法:"), Wubi_Code_Index, &Wubi_Code_Value, &Wubi_Code_Name);
    // 5 Pinyin
    Option_PinYin_Type_Method = Add_Options(5, 0, "Option_PinYin_Type_Method", QStringLiteral("练习方式"),
        {layouts.at(0), layouts.at(1)}, PinYin_Type_Method);
    Check_PinYin_Remember = Add_Check(5, 2, "Check_PinYin_Remember", Remember_Caption, PinYin_Remember_Flag);
    Combo_PinYin = Add_List(5, 3, "Combo_PinYin", QStringLiteral("选择拼音输入法:"), PinYin_Code_Index,
        &PinYin_Code_Value, &PinYin_Code_Name);
    // 6 police
    Slider_Game_Police_Speed_Num
        = Add_Slider(6, 0, "Slider_Game_Police_Speed_Num", QStringLiteral("警察速度:"), Police_Speed_Num);
    RichText_Game_Police_Wait_Time = Add_Number(6, 1, "RichText_Game_Police_Wait_Time", QStringLiteral("警察等待时间:"),
        QStringLiteral("秒"), Police_Wait_Time, 1, 9, 5, false);
    RichText_Balk_Wait_Time = Add_Number(6, 2, "RichText_Balk_Wait_Time", QStringLiteral("障碍物停留时间:"),
        QStringLiteral("秒"), Police_Balk_Wait_Time, 1, 9, 3, false);
    Check_Game_Police_Remember
        = Add_Check(6, 3, "Check_Game_Police_Remember", QStringLiteral("从上次的地方接着玩"), Police_Remember_Flag);
    // 7 apple
    Slider_Apple_Speed_Num = Add_Slider(7, 0, "Slider_Apple_Speed_Num", QStringLiteral("游戏速度:"), Apple_Speed_Num);
    RichText_Apple_Balloon_Num = Add_Number(7, 1, "RichText_Apple_Balloon_Num", QStringLiteral("气球个数:"),
        QStringLiteral("个"), Apple_Balloon_Num, 1, 9, 6, false);
    RichText_Apple_Game_Time = Add_Number(7, 2, "RichText_Apple_Game_Time", QStringLiteral("游戏时间:"),
        QStringLiteral("分钟"), Apple_Game_Time, 1, 9, 1, false);
    // 8 mole
    Slider_Mouse_Speed_Num = Add_Slider(8, 0, "Slider_Mouse_Speed_Num", QStringLiteral("游戏速度:"), Mouse_Speed_Num);
    RichText_Mouse_Num = Add_Number(
        8, 1, "RichText_Mouse_Num", QStringLiteral("地鼠个数:"), QStringLiteral("个"), Mouse_Mouse_Num, 1, 9, 4, false);
    RichText_Mouse_Game_Time = Add_Number(8, 2, "RichText_Mouse_Game_Time", QStringLiteral("游戏时间:"),
        QStringLiteral("分钟"), Mouse_Game_Time, 1, 99, 1, false);
    RichText_Mouse_Disappear_Time = Add_Number(8, 3, "RichText_Mouse_Disappear_Time", QStringLiteral("消失时间:"),
        QStringLiteral("秒"), Mouse_Disappear_Time, 1, 9, 6, false);
    // 9 frog
    Combo_Frog = Add_List(9, 0, "Combo_Frog", QStringLiteral("选择课程:"), Frog_Lesson);
    Combo_Frog->addItems(Word_Course_Names);
    Slider_Game_Frog_Boat_Speed_Num
        = Add_Slider(9, 1, "Slider_Game_Frog_Boat_Speed_Num", QStringLiteral("木船速度:"), Frog_Speed_Num);
    Check_Game_Frog_Remember
        = Add_Check(9, 2, "Check_Game_Frog_Remember", QStringLiteral("从上次的单词接着玩"), Frog_Remember_Flag);
    // 10 speed test
    Check_Test_Remember
        = Add_Check(10, 0, "Check_Test_Remember", QStringLiteral("光标提示(内部测试)"), Test_Remember_Flag);
    RichText_Test_Record = Add_Number(10, 1, "RichText_Test_Record", QStringLiteral("记录的最大个数:"),
        QStringLiteral("条"), Test_Max_Record, 1, 9999, 100, false);
    // 11 free typing
    Check_Free_Type_Not_Paste
        = Add_Check(11, 0, "Check_Free_Type_Not_Paste", QStringLiteral("禁止粘贴"), Free_Type_Paste);
    Check_Free_Type_Not_Open_File
        = Add_Check(11, 1, "Check_Free_Type_Not_Open_File", QStringLiteral("禁止打开文件"), Free_Type_Open);
    RichText_Free_Type_Coefficient = Add_Number(11, 2, "RichText_Free_Type_Coefficient",
        QStringLiteral("图象打印比例:"), QStringLiteral("倍"), Free_Type_PaintPicture_Coefficient, 1, 99, 1, true);

    Add_Note(0, QStringLiteral("数字键盘练习时会打开数字锁定键（Num Lock）。"));
    Add_Note(1, QStringLiteral("每行 1-4 个单词，每课 1-99 行。"));
    Add_Note(2, QStringLiteral("光标提示只用于单行对照式。"));
    Add_Note(3, QStringLiteral("不显示原稿时，英文字母不分大小写。"));
    // The Wubi and Pinyin notes are kept because Fill_Input_Method_List rewrites them when no
    // method is found; otherwise the Pinyin note stays empty.
    Label_Wubi_Note = Add_Note(4, QStringLiteral("单行对照式在五笔练习屏上练，可显示编码提示。"));
    Label_PinYin_Note = Add_Note(5, QString());
    Add_Note(6, QStringLiteral("速度 1 最慢，100 最快。"));
    Add_Note(7, QStringLiteral("气球 1-9 个，游戏时间 1-9 分钟。"));
    Add_Note(8, QStringLiteral("地鼠 1-9 个，游戏时间 1-99 分钟。"));
    Add_Note(9, QStringLiteral("木船速度 1 最慢，100 最快。"));
    Add_Note(10, QStringLiteral("每种测试最多保留这么多条记录，满了先删最早的。"));
    Add_Note(11, QStringLiteral("打印速度曲线图时放大的倍数（1-99）。"));

    // idClicked fires only on a user's click, not on setChecked, which is why Load_Controls and
    // Put_Defaults call Update_Enabled themselves.
    for (QButtonGroup *group : {Option_Article_Type_Method, Option_Wubi_Type_Method})
        connect(group, &QButtonGroup::idClicked, this, [this] { Update_Enabled(); });
    // currentIndexChanged also fires when the index changes in code, for example while the list is
    // filled or loaded, so the hint checks follow the method list however it changes.
    connect(Combo_Wubi, &QComboBox::currentIndexChanged, this, [this] { Update_Enabled(); });
}

// ---------------------------------------------------------------------------------------
// Values

void Function_Settings_Box::Fill_Input_Method_List(QComboBox *list, bool wubi)
{
    // The entries come from Input_Methods, which Show_Function_Settings refreshes before the box
    // is built.
    const Input_Method_List &methods = wubi ? Input_Methods.Wubi_Layouts : Input_Methods.Pinyin_Layouts;
    list->clear();
    for (const Input_Method_Entry &entry : methods)
        list->addItem(entry.Name, entry.Id);
    if (methods.isEmpty()) {
        // Nothing to choose: one empty entry, and a word on what to do.
        list->addItem(QString());
        const QString missing = wubi ? QStringLiteral("没有找到五笔输入法：请在系统的输入法设置里添加。")
                                     : QStringLiteral("没有找到拼音输入法：请在系统的输入法设置里添加。");
        list->setToolTip(missing);
        QLabel *note = wubi ? Label_Wubi_Note : Label_PinYin_Note;
        note->setText(missing);
        note->setStyleSheet(QStringLiteral("color: #E0621E;"));
    }
}

void Function_Settings_Box::Load_Controls()
{
    Fill_Input_Method_List(Combo_Wubi, true);
    Fill_Input_Method_List(Combo_PinYin, false);
    for (const Check_Field &f : checks)
        f.Box->setChecked(Stored_Number(*f.Key) == 1);
    for (const Option_Field &f : options) {
        int n = Stored_Number(*f.Key);
        // A number outside the group falls back to the key's default, which must itself be a valid
        // button id, since button(n) is used without a check.
        if (n < 0 || n >= f.Count)
            n = QString::fromUtf8(f.Key->Default).toInt();
        f.Group->button(n)->setChecked(true);
    }
    for (const List_Field &f : lists) {
        int n = -1;
        // An input method is found again by its identifier, wherever the list puts it now.
        if (f.Value) {
            const QString id = f.Value->Read();
            if (!id.isEmpty())
                n = f.List->findData(id);
        }
        if (n < 0)
            n = Stored_Number(*f.Index);
        if (n < 0 || n >= f.List->count())
            n = f.Value ? 0 : QString::fromUtf8(f.Index->Default).toInt();
        f.List->setCurrentIndex(qBound(0, n, f.List->count() - 1));
    }
    for (const Slider_Field &f : sliders) {
        const int n = Stored_Number(*f.Key);
        // A stored speed outside 1-100 shows as 50.
        f.Slider->setValue(n >= 1 && n <= 100 ? n : 50);
        // setValue emits nothing when the value is unchanged, for example when 1 is loaded into a
        // fresh slider, so the signal is emitted by hand to fill the number label.
        f.Slider->valueChanged(f.Slider->value());
    }
    for (Number_Field &f : numbers) {
        // The stored text is shown first and then settled, so "07" shows as 7 and "abc" shows as
        // the fallback.
        f.Box->Set_Text(f.Key->Read().trimmed());
        // A stored value the field cannot take shows as the value the activity uses instead.
        Settle_Number(f, false);
    }
    // 1 checks the 86 hints, 2 the 98 hints, and any other number neither.
    const int info = Stored_Number(Setting_Keys::Wubi_Info);
    Check_Show_Wubi_Info->setChecked(info == 1);
    Check_Show_Wubi_Info98->setChecked(info == 2);
    // This comes after the hint checks are loaded, so a method whose edition is known overrides
    // the stored hint choice.
    Update_Enabled();
    // The listen-and-type on screen is the English one: its input method does not apply.
    if (simple && Navigation.Practice_Type == 3)
        Frame_Audition_Input->setEnabled(Navigation.Current_Group == 1);
}

void Function_Settings_Box::Update_Enabled()
{
    // Id 2, the single-line layout, is the only one for which the cursor hint is enabled.
    Check_Article_Cursor_Prompt->setEnabled(Option_Article_Type_Method->checkedId() == 2);
    const bool wubi_screen = Option_Wubi_Type_Method->checkedId() == 2;
    Check_Wubi_Cursor_Prompt->setEnabled(wubi_screen);
    Check_Show_Wubi_Info->setEnabled(wubi_screen);
    Check_Show_Wubi_Info98->setEnabled(wubi_screen);
    // Outside the Wubi screen layout the hint checks stay disabled and keep their states; the
    // chosen method decides them only on that screen.
    if (wubi_screen)
        Update_Wubi_Edition();
}

void Function_Settings_Box::Update_Wubi_Edition()
{
    // The chosen input method's name tells its edition; the hints follow it.
    switch (Edition_Of(Input_Methods.Wubi_Layouts, Combo_Wubi->currentIndex())) {
    case 98:
        Check_Show_Wubi_Info98->setChecked(true);
        Check_Show_Wubi_Info->setChecked(false);
        Check_Show_Wubi_Info->setEnabled(false);
        Check_Show_Wubi_Info98->setEnabled(false);
        break;
    case 86:
        Check_Show_Wubi_Info->setChecked(true);
        Check_Show_Wubi_Info98->setChecked(false);
        Check_Show_Wubi_Info->setEnabled(false);
        Check_Show_Wubi_Info98->setEnabled(false);
        break;
    default: Check_Show_Wubi_Info->setEnabled(true); Check_Show_Wubi_Info98->setEnabled(true);
    }
}

void Function_Settings_Box::Put_Defaults(int page_no)
{
    // A field is reset when Pages_Of accepts its page for page_no; the full box passes -1 and the
    // simple box passes its own page.
    for (const Check_Field &f : checks)
        if (Pages_Of(page_no, f.Page))
            f.Box->setChecked(QString::fromUtf8(f.Key->Default) == QLatin1String("1"));
    for (const Option_Field &f : options)
        if (Pages_Of(page_no, f.Page))
            f.Group->button(QString::fromUtf8(f.Key->Default).toInt())->setChecked(true);
    for (const List_Field &f : lists)
        if (Pages_Of(page_no, f.Page))
            f.List->setCurrentIndex(f.Value ? 0 : QString::fromUtf8(f.Index->Default).toInt());
    for (const Slider_Field &f : sliders)
        if (Pages_Of(page_no, f.Page))
            f.Slider->setValue(QString::fromUtf8(f.Key->Default).toInt());
    for (const Number_Field &f : numbers)
        if (Pages_Of(page_no, f.Page))
            f.Box->Set_Text(QString::fromUtf8(f.Key->Default));
    if (Pages_Of(page_no, 4)) {
        // The Wubi defaults are the 86 hints, which matches the stored fallback of 1 in
        // Page_Differs.
        Check_Show_Wubi_Info->setChecked(true);
        Check_Show_Wubi_Info98->setChecked(false);
    }
    // This may at once replace the default hints with those of the chosen method's edition.
    Update_Enabled();
}

bool Function_Settings_Box::Page_Differs(int page_no) const
{
    // Every value is compared as the activity reads it back from the store.
    for (const Check_Field &f : checks)
        if (f.Page == page_no && f.Restarts && (Stored_Number(*f.Key) == 1) != f.Box->isChecked())
            return true;
    for (const Option_Field &f : options) {
        if (f.Page != page_no)
            continue;
        int n = Stored_Number(*f.Key);
        if (n < 0 || n >= f.Count)
            n = QString::fromUtf8(f.Key->Default).toInt();
        if (n != f.Group->checkedId())
            return true;
    }
    for (const List_Field &f : lists) {
        if (f.Page != page_no)
            continue;
        if (f.Value) {
            // An empty list stores nothing; a method is the same one by its identifier.
            const QString id = f.List->currentData().toString();
            if (!id.isEmpty() && id != f.Value->Read())
                return true;
        } else if (Stored_Number(*f.Index) != f.List->currentIndex()) {
            return true;
        }
    }
    for (const Slider_Field &f : sliders) {
        if (f.Page != page_no)
            continue;
        int n = Stored_Number(*f.Key);
        if (n < 1 || n > 100)
            n = 50;
        if (n != f.Slider->value())
            return true;
    }
    for (const Number_Field &f : numbers) {
        if (f.Page != page_no)
            continue;
        const QString stored = f.Key->Read().trimmed();
        const int n = stored.toInt();
        const QString effective
            = Is_Whole_Number(stored) && n >= f.Low && n <= f.High ? QString::number(n) : QString::number(f.Fallback);
        if (effective != f.Box->Text())
            return true;
    }
    if (page_no == 4) {
        const int info = Check_Show_Wubi_Info->isChecked() ? 1 : Check_Show_Wubi_Info98->isChecked() ? 2 : 0;
        int stored = Stored_Number(Setting_Keys::Wubi_Info);
        // A stored hint value outside 0-2 is compared as 1, the 86 hints.
        if (stored < 0 || stored > 2)
            stored = 1;
        if (info != stored)
            return true;
    }
    return false;
}

void Function_Settings_Box::Store_Page(int page_no)
{
    for (const Check_Field &f : checks)
        if (f.Page == page_no)
            f.Key->Write(Flag_Text(f.Box->isChecked()));
    for (const Option_Field &f : options)
        if (f.Page == page_no)
            f.Key->Write(QString::number(qMax(0, f.Group->checkedId())));
    for (const List_Field &f : lists) {
        if (f.Page != page_no)
            continue;
        if (f.Value) {
            // With no method found the stored choice stays for when the framework runs again.
            const QString id = f.List->currentData().toString();
            // The continue also skips the index write below, so all three stored values of an
            // empty method list stay as they were.
            if (id.isEmpty())
                continue;
            f.Value->Write(id);
            f.Name->Write(f.List->currentText());
        }
        f.Index->Write(QString::number(qMax(0, f.List->currentIndex())));
    }
    for (const Slider_Field &f : sliders)
        if (f.Page == page_no)
            f.Key->Write(QString::number(f.Slider->value()));
    for (const Number_Field &f : numbers)
        if (f.Page == page_no)
            f.Key->Write(f.Box->Text());
    if (page_no == 4)
        Setting_Keys::Wubi_Info.Write(QString::number(Check_Show_Wubi_Info->isChecked() ? 1
                : Check_Show_Wubi_Info98->isChecked()                                   ? 2
                                                                                        : 0));
}

// ---------------------------------------------------------------------------------------
// Number fields

void Function_Settings_Box::Settle_Number(Number_Field &f, bool ok_rule)
{
    QString text = f.Box->Text().trimmed();
    // The OK rule turns an empty field or "0" into 1 rather than the fallback. With 1-9 and
    // fallback 5: "" on OK becomes "1", but "" on leaving the field becomes "5"; "0" on leaving
    // gives 5 because 0 is below the low end, and "12" gives 5 either way.
    if (ok_rule && (text.isEmpty() || text == QLatin1String("0")))
        text = QStringLiteral("1");
    const int n = text.toInt();
    if (!Is_Whole_Number(text) || n < f.Low || n > f.High)
        text = QString::number(f.Fallback);
    else
        text = QString::number(n); // "05" is 5
    // The text is replaced only when it differs, and the cursor then moves to its end, so the box
    // is not rewritten on every validation.
    if (text != f.Box->Text()) {
        f.Box->Set_Text(text);
        f.Box->Set_SelStart(int(text.size()));
    }
}

void Function_Settings_Box::Spin(Number_Field &f, int step)
{
    if (f.Click_Sound)
        Play_Click_Sound();
    const QString text = f.Box->Text().trimmed();
    // Text that is not a whole number counts as the fallback before the step, and the result is
    // clamped. For example, with 1-4 and fallback 4, an empty field stepped up gives 5, clamped to
    // 4.
    int n = Is_Whole_Number(text) ? text.toInt() : f.Fallback;
    n = qBound(f.Low, n + step, f.High);
    f.Box->Set_Text(QString::number(n));
    f.Box->Set_SelStart(int(QString::number(n).size()));
}

void Function_Settings_Box::Field_Key_Down(Number_Field &f, int &key_code, int shift)
{
    // Ctrl or Alt with a key, or Shift+Insert, leaves the field read-only: nothing is pasted.
    Lock_Shortcut_Keys(f.Box, key_code, shift, Lock_Variant::A);
    // After the lock, every Ctrl or Alt combination is dropped, including Ctrl+V.
    if (shift & (Shift_Mask::Ctrl | Shift_Mask::Alt)) {
        key_code = 0;
        return;
    }
    switch (key_code) {
    case Key_Code::Up:
        Spin(f, 1);
        key_code = 0;
        return;
    case Key_Code::Down:
        Spin(f, -1);
        key_code = 0;
        return;
    case Key_Code::Back:
    case Key_Code::Delete:
    case Key_Code::Left:
    case Key_Code::Right:
    case Key_Code::Home:
    case Key_Code::End:
    // Editing and navigation keys pass through unchanged.
    case Key_Code::Tab: return;
    default: break;
    }
    // Digit keys come from the main row ('0' to '9') or from the numeric keypad. With Shift held
    // the main row gives symbols, so Shift rejects any of them.
    const bool digit = (key_code >= '0' && key_code <= '9') || (key_code >= Key_Code::Numpad0 && key_code <= 105);
    if (!digit || (shift & Shift_Mask::Shift))
        key_code = 0;
}

// ---------------------------------------------------------------------------------------
// Buttons and keys

void Function_Settings_Box::Button_Click(int i)
{
    // acting blocks a second click or key while one is being handled. It is cleared again only
    // after Defaults, since OK and Cancel close the box.
    if (acting || i < 0 || i > 2)
        return;
    acting = true;
    Play_Click_Sound();
    Image_Control *button = Image_Control_Set_Yes_Or_No[i];
    // The pressed picture is shown for 100 ms unless one is already showing for this button.
    if (pictures.Shown(button).isEmpty()) {
        pictures.Show(button, QStringLiteral("gnsz") + QString::number(i) + suffix);
        Delay_Time(100);
    }
    switch (i) {
    case 0: {
        // Every field counts as it would after leaving it: Enter presses OK from inside one.
        for (Number_Field &f : numbers)
            Settle_Number(f, true);
        // This comparison must run before Store_Page, because it compares against the stored
        // values; afterwards it would always be false. Only the simple box reports a change.
        changed = simple && Page_Differs(page);
        for (int p = 0; p < Control_Page_Count; ++p)
            if (!simple || p == page)
                Store_Page(p);
        Apply_Stats_Setting();
        // The program's own choice of input methods follows the lists.
        if (!Input_Methods.Wubi_Layouts.isEmpty() || !Input_Methods.Pinyin_Layouts.isEmpty())
            Choose_Input_Methods(false);
        accepted = true;
        // OK and Cancel both close with 0, so the caller reads acceptance from the accepted flag,
        // not from exec's result.
        done(0);
        break;
    }
    case 1:
        accepted = false;
        done(0);
        break;
    case 2:
        // Defaults leave the box open: the pressed picture is cleared and acting is reset so that
        // further buttons work.
        Put_Defaults(simple ? page : -1);
        pictures.Show(button, QString());
        acting = false;
        break;
    }
}

bool Function_Settings_Box::Box_Key_Down(int, int)
{
    // No key is taken on key down; the buttons act on key up instead.
    return false;
}

void Function_Settings_Box::Box_Key_Up(int key_code, int shift)
{
    using namespace Shift_Mask;
    // The modifiers must match exactly, so Ctrl+Shift+Y does nothing. OK is Enter alone or Ctrl+Y;
    // Cancel is Esc, Alt+F4 or Ctrl+N; Defaults is Ctrl+D.
    if ((key_code == Key_Code::Return && shift == 0) || (key_code == 'Y' && shift == Ctrl))
        Button_Click(0);
    else if ((key_code == Key_Code::Escape && shift == 0) || (key_code == Key_Code::F4 && shift == Alt)
        || (key_code == 'N' && shift == Ctrl))
        Button_Click(1);
    else if (key_code == 'D' && shift == Ctrl)
        Button_Click(2);
}

void Function_Settings_Box::mouseMoveEvent(QMouseEvent *event)
{
    // Moving the mouse clears the pressed pictures, except while an action is under way.
    if (!acting)
        for (Image_Control *button : Image_Control_Set_Yes_Or_No)
            pictures.Show(button, QString());
    Skinned_Box::mouseMoveEvent(event);
}

// ---------------------------------------------------------------------------------------
// Around the dialog

void Restart_Current_Activity()
{
    Form_Clavora *window = Main_Window();
    if (!window)
        return;
    const int type = Navigation.Practice_Type;
    switch (type) {
    case 0:
    case 1:
    // Key, word and article practice are entered again under the same number as their practice
    // type.
    case 2: Enter_English_Type(type); break;
    case 3:
        // Listen-and-type from the menu it was chosen in.
        if (Navigation.Current_Group == 1)
            Enter_Chinese_Type(2);
        else
            Enter_English_Type(3);
        break;
    case 4: {
        // Wubi restarts with course 3 unless its screen, 10, is current. In that case the
        // practice's own course is used, offset by 3: Wubi_Course 1 gives Enter_Chinese_Type(4).
        int course = 3;
        if (Navigation.Current_Screen == 10) {
            if (auto *wubi = dynamic_cast<Wubi_Practice *>(window->Activity_Of(10)))
                course = wubi->Wubi_Course + 3;
            // The screen is drawn afresh (its keyboard follows the edition).
            window->Picture_BG[10]->Cls();
            window->Picture_BG[10]->Set_Has_Picture(false);
        }
        Enter_Chinese_Type(course);
        break;
    }
    case 5: Enter_Chinese_Type(1); break;
    case 6:
    case 7:
    case 8:
    case 9: {
        // Games 6-9 map to Enter_Game(0-3), and their activities and screens are numbered type -
        // 3: type 8 enters game 2 on screen 5.
        Enter_Game(type - 6);
        // Then the game starts as Enter starts it on its screen.
        if (Activity *game = window->Activity_Of(type - 3); game && Navigation.Current_Screen == type - 3) {
            int key = Key_Code::Return;
            game->Key_Down(key, 0);
        }
        break;
    }
    case 10:
        // The speed test restarts only from screen 8 or screen 11; from any other screen nothing
        // happens.
        if (Navigation.Current_Screen == 8)
            Enter_Speed_Test(1);
        else if (Navigation.Current_Screen == 11)
            Other_Function(1);
        break;
    case 11: Function_Button_Click(2); break;
    default: break;
    }
}

void Show_Function_Settings(bool simple)
{
    Form_Clavora *window = Main_Window();
    if (!window)
        return;
    // Detection runs before the box is built, because its method lists are filled from
    // Input_Methods.
    Detect_Input_Methods();
    // This stays empty for the full box, so resuming it afterwards has nothing to continue.
    Activity_Pause paused;
    const int type = Navigation.Practice_Type;
    if (simple) {
        if (type == 3)
            Play_Click_Sound();
        paused = Pause_Running_Activity();
    } else if (type >= 6 && type <= 9) {
        // A game still running under the home screen ends first.
        auto *game = dynamic_cast<Game_Frame *>(window->Activity_Of(type - 3));
        // A game is stopped only when it was started and its screen is the current one.
        if (game && Practice_Flags.Practice_Started && Navigation.Current_Screen == game->Screen_Index())
            game->Game_Stop();
    }
    bool accepted = false, changed = false;
    {
        // The box is destroyed at the end of this block, before any restart question, and its
        // results are copied out first.
        std::unique_ptr<Function_Settings_Box> box;
        if (simple)
            box = std::make_unique<Form_ControlSimple>(window);
        else
            box = std::make_unique<Form_Control>(window);
        box->exec();
        accepted = box->Accepted();
        changed = box->Changed();
    }
    // If the main window is gone after the box closes, only the clock is resumed.
    if (!Main_Window()) {
        Resume_Running_Activity({nullptr, nullptr, paused.Clock});
        return;
    }
    // The external test has nothing to start again: its page's settings apply to the next
    // record and the internal test, so nothing is asked there.
    const bool restartable = !(type == 10 && Navigation.Current_Screen == 7);
    if (accepted && changed && restartable) {
        {
            Form_Control_Set_Change ask(Main_Window());
            ask.exec();
        }
        // An answer of 0 restarts the activity; any other answer keeps it as it is.
        if (YesNo_Answer == 0) {
            // The clock runs again for the activity started afresh.
            Resume_Running_Activity({nullptr, nullptr, paused.Clock});
            Restart_Current_Activity();
            return;
        }
        // Not now: the recording and the clock go on; a game stays paused until its pause
        // button or key continues it; the editor's document stays and its two rules apply at
        // once.
        paused.Game = nullptr;
        Resume_Running_Activity(paused);
        if (type == 11 && Navigation.Current_Screen == 2)
            if (auto *editor = dynamic_cast<Free_Type *>(window->Activity_Of(2)))
                editor->Load_Free_Type_Settings();
        return;
    }
    // When the box was cancelled, nothing changed, or the test cannot restart, everything that was
    // paused resumes as it was.
    Resume_Running_Activity(paused);
}
