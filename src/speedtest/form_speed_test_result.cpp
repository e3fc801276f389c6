/*
 * Builds the result window from a Speed_Test_Result held by value, shows its text fields in four
 * labels, and offers three image buttons that save, print or close. Name_Changed keeps the save
 * button's enabled state, tooltip and faded overlay in step with the name box, and save_dimmed
 * records the drawn state so the overlay is redrawn only when it changes. Hover pictures go
 * through Show_Button_Picture, which leaves a dimmed save button untouched, and a mouse move over
 * the window itself rearms hovering and clears the enabled buttons. Clicks and keys both end in
 * Save_To_Record, Print_Window or done(0).
 */
#include "speedtest/form_speed_test_result.h"

#include "app/layout.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/printing.h"
#include "platform/sound.h"
#include "settings/keys.h"
#include "speedtest/records_store.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
constexpr const char *Form = "Form_Speed_Test_Result";

// Places the label at the layout rectangle stored under its own object name for this form, in bold
// 15-pixel text. Mouse events pass through it to the window, so moving over a label still clears
// the button pictures in mouseMoveEvent.
QLabel *Create_Label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(Layout_Pixel_Rect(Form, name));
    QFont font = label->font();
    font.setPixelSize(15);
    font.setBold(true);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x2B, 0x1F, 0x66));
    label->setPalette(p);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAccessibleName(text);
    return label;
}
} // namespace

Form_Speed_Test_Result::Form_Speed_Test_Result(const Speed_Test_Result &shown, QWidget *owner)
    : Skinned_Box(owner, Form, QStringLiteral("csjg")), result(shown)
{
    setWindowTitle(QStringLiteral("速度测试结果"));
    setMouseTracking(true);
    Pdf_Folder = QDir::homePath();
    Play_Win_Sound();
    Label_Speed_Test_Rate = Create_Label(this, "Label_Speed_Test_Rate", result.Rate);
    Label_Speed_Test_Char_Num = Create_Label(this, "Label_Speed_Test_Char_Num", result.Char_Num);
    // An empty accuracy shows a dash, and the tooltip set below explains why it is missing.
    Label_Speed_Test_RightWrong_Rate = Create_Label(this, "Label_Speed_Test_RightWrong_Rate",
        result.RightWrong_Rate.isEmpty() ? QStringLiteral("—") : result.RightWrong_Rate);
    if (result.RightWrong_Rate.isEmpty())
        Label_Speed_Test_RightWrong_Rate->setToolTip(QStringLiteral("外部测试只统计字数，没有正确率"));
    Label_Speed_Test_Type_Time = Create_Label(this, "Label_Speed_Test_Type_Time", result.Type_Time);
    // The date label is switched back to a smaller, non-bold face after Create_Label made it bold.
    QFont time_font = Label_Speed_Test_Type_Time->font();
    time_font.setPixelSize(13);
    time_font.setBold(false);
    Label_Speed_Test_Type_Time->setFont(time_font);

    Text_Speed_Test_User_Name = new QLineEdit(this);
    Text_Speed_Test_User_Name->setObjectName(QStringLiteral("Text_Speed_Test_User_Name"));
    Text_Speed_Test_User_Name->setGeometry(Layout_Pixel_Rect(Form, "Text_Speed_Test_User_Name"));
    Text_Speed_Test_User_Name->setFrame(false);
    Text_Speed_Test_User_Name->setPlaceholderText(QStringLiteral("请输入姓名"));
    Text_Speed_Test_User_Name->setAccessibleName(QStringLiteral("用户姓名"));
    Text_Speed_Test_User_Name->setMaxLength(40);
    QFont name_font = Text_Speed_Test_User_Name->font();
    name_font.setPixelSize(14);
    Text_Speed_Test_User_Name->setFont(name_font);
    QPalette name_palette = Text_Speed_Test_User_Name->palette();
    // A fully transparent base lets the window's picture show behind the name box.
    name_palette.setColor(QPalette::Base, QColor(0, 0, 0, 0));
    Text_Speed_Test_User_Name->setPalette(name_palette);
    connect(Text_Speed_Test_User_Name, &QLineEdit::textChanged, this, [this] { Name_Changed(); });

    const QRect name = Layout_Pixel_Rect(Form, "Text_Speed_Test_User_Name");
    Label_Saved = new QLabel(this);
    Label_Saved->setObjectName(QStringLiteral("Label_Saved"));
    // The label fills the strip from 3 pixels right of the name box to 3 pixels short of the
    // window's right edge. For example, with the box's right edge at 200 and a 400-wide window, it
    // starts at 203 and is 400 - 200 - 6 = 194 wide.
    Label_Saved->setGeometry(name.right() + 3, name.top(), width() - name.right() - 6, name.height());
    QFont saved_font = Label_Saved->font();
    saved_font.setPixelSize(12);
    Label_Saved->setFont(saved_font);
    QPalette saved_palette = Label_Saved->palette();
    saved_palette.setColor(QPalette::WindowText, QColor(0x1B, 0x7F, 0x3B));
    saved_palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    Label_Saved->setPalette(saved_palette);
    Label_Saved->setAutoFillBackground(true);
    Label_Saved->setAlignment(Qt::AlignCenter);
    Label_Saved->hide();

    const char *tips[3] = {"保存到用户记录", "打印测试结果", "关闭"};
    for (int i = 0; i < 3; ++i) {
        Image_Control *button = Add_Button("Image_Speed_Test_Result", i);
        button->Set_ToolTipText(QString::fromUtf8(tips[i]));
        button->setAccessibleName(QString::fromUtf8(tips[i]));
        // Hovering over button i resets the other enabled buttons and shows picture 2*i+1 on
        // button i, so button 1 gets "freef3". Disabled buttons, and hovers after a click has
        // disarmed Result_Hover_Armed, do nothing.
        button->On_MouseMove = [this, i](int, int, int, int) {
            if (!Result_Hover_Armed || !Image_Speed_Test_Result[i]->isEnabled())
                return;
            for (int k = 0; k < 3; ++k)
                if (k != i && Image_Speed_Test_Result[k]->isEnabled())
                    Show_Button_Picture(k, QString());
            Show_Button_Picture(i, QStringLiteral("freef") + QString::number(2 * i + 1));
        };
        button->On_Click = [this, i] { Button_Click(i); };
        Image_Speed_Test_Result[i] = button;
    }
    Print_Job = [this](const QImage &picture) {
        return Print_Picture(this, picture, 1.0, QStringLiteral("速度测试结果"), &Pdf_Folder);
    };
    // Finish_Loading comes first, and the buttons already exist, so Name_Changed can safely read
    // button 0. The name is still empty here, so saving starts disabled until showEvent fills in
    // the name.
    Finish_Loading();
    Name_Changed();
}

void Form_Speed_Test_Result::Show_Button_Picture(int i, const QString &name)
{
    Image_Control *button = Image_Speed_Test_Result[i];
    // While save is dimmed, its faded pixmap must stay, so no picture is shown on button 0.
    if (i == 0 && save_dimmed)
        return;
    pictures.Show(button, name);
}

void Form_Speed_Test_Result::showEvent(QShowEvent *event)
{
    Skinned_Box::showEvent(event);
    // Only the first show fills the name box from the setting and selects it, so showing the
    // window again keeps what the learner typed. setText fires textChanged, which runs
    // Name_Changed.
    if (activated)
        return;
    activated = true;
    Text_Speed_Test_User_Name->setText(Setting_Keys::Test_Result_Name.Read());
    Text_Speed_Test_User_Name->setFocus(Qt::ActiveWindowFocusReason);
    Text_Speed_Test_User_Name->selectAll();
}

void Form_Speed_Test_Result::Name_Changed()
{
    Image_Control *save = Image_Speed_Test_Result[0];
    const bool has_name = !Text_Speed_Test_User_Name->text().isEmpty();
    save->setEnabled(has_name);
    save->Set_ToolTipText(
        has_name ? QStringLiteral("保存到用户记录") : QStringLiteral("请先输入姓名，再保存到用户记录"));
    // When the drawn state already matches, only the enabled state and tooltip are refreshed. On a
    // change, pictures.Show is called directly rather than through Show_Button_Picture, so the
    // hover picture is cleared even though save_dimmed has just been set.
    if (has_name == !save_dimmed)
        return;
    save_dimmed = !has_name;
    pictures.Show(save, QString());
    if (save_dimmed) {
        // A disabled save button is drawn faded over the window's picture.
        QPixmap dim(save->size());
        dim.fill(QColor(255, 255, 255, 160));
        save->Set_Picture(dim);
    } else {
        save->Clear_Picture();
    }
}

void Form_Speed_Test_Result::mouseMoveEvent(QMouseEvent *event)
{
    Skinned_Box::mouseMoveEvent(event);
    // Any move over the window itself rearms hovering after a click and returns every enabled
    // button to its plain picture.
    Result_Hover_Armed = true;
    for (int i = 0; i < 3; ++i)
        if (Image_Speed_Test_Result[i]->isEnabled())
            Show_Button_Picture(i, QString());
}

void Form_Speed_Test_Result::Save_To_Record()
{
    const QString name = Text_Speed_Test_User_Name->text();
    // Without a name nothing is stored, and the saved label stays as it was.
    if (name.isEmpty())
        return;
    const bool stored = ::Save_To_Record(result, name);
    Label_Saved->setText(stored ? QStringLiteral("已保存") : QStringLiteral("未保存"));
    Label_Saved->setToolTip(stored ? QStringLiteral("成绩已保存到用户记录") : QStringLiteral("无法写入用户记录"));
    Label_Saved->show();
}

QImage Form_Speed_Test_Result::Window_Picture()
{
    return grab().toImage();
}

void Form_Speed_Test_Result::Print_Window()
{
    if (Print_Job)
        Print_Job(Window_Picture());
}

// busy blocks a second click while the pressed picture 2*i+2 is shown for 100 ms. The window may
// be destroyed during that delay, so the QPointer is checked before any member is touched.
void Form_Speed_Test_Result::Button_Click(int i)
{
    if (i < 0 || i > 2 || busy || !Image_Speed_Test_Result[i]->isEnabled())
        return;
    busy = true;
    QPointer<Form_Speed_Test_Result> alive(this);
    Play_Click_Sound();
    Result_Hover_Armed = false;
    Show_Button_Picture(i, QStringLiteral("freef") + QString::number(2 * i + 2));
    Delay_Time(100);
    if (!alive)
        return;
    // busy is cleared before the action runs, so a dialog opened by printing does not leave the
    // buttons blocked.
    busy = false;
    switch (i) {
    case 0:
        Save_To_Record();
        Show_Button_Picture(0, QString());
        // Name_Changed brings back the dimmed or enabled state of save after its pressed picture
        // has been cleared.
        Name_Changed();
        break;
    case 1:
        Show_Button_Picture(1, QString());
        Print_Window();
        break;
    // Only index 2 reaches this branch, because the range check above rejects everything else.
    default: done(0);
    }
}

// shift is compared for equality, so only the exact Ctrl or Alt mask matches and other modifier
// combinations are ignored. Plain Return saves and closes only when a name is present.
void Form_Speed_Test_Result::Box_Key_Up(int key_code, int shift)
{
    const bool has_name = !Text_Speed_Test_User_Name->text().isEmpty();
    if (shift == Shift_Mask::Ctrl && (key_code == 'S' || key_code == 'Y')) {
        if (has_name)
            Save_To_Record();
    } else if (shift == Shift_Mask::Ctrl && key_code == 'P') {
        Print_Window();
    } else if ((shift == Shift_Mask::Alt && (key_code == Key_Code::F4 || key_code == 'X'))
        || (shift == Shift_Mask::Ctrl && key_code == 'N')) {
        done(0);
    } else if (shift == 0 && key_code == Key_Code::Return && has_name) {
        Save_To_Record();
        done(0);
    }
}
