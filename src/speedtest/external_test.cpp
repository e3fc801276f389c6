/*
 * Runs a free-typing speed test on one screen: a picture button starts and ends it, the user types
 * into a rich text box, the timer tick shows elapsed time, and the end turns the character count
 * and elapsed seconds into a Speed_Test_Result. The result and begin-banner dialogs are reached
 * only through the Speed_Test_Windows callbacks, which Standard points at the modal forms and
 * which may be empty. Test_Running, Hover_Armed, Test_Key_Filter and ctrl_enter_down are shared by
 * the click, mouse and key handlers and decide which of them act. Prepare resets the screen to
 * idle; Leave switches the timer and typing off.
 */
#include "speedtest/external_test.h"

#include "app/form_begin_type.h"
#include "app/form_clavora.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "practice/core/figures.h"
#include "practice/core/key_table.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/practice_state.h"
#include "practice/core/timer_check.h"
#include "speedtest/form_speed_test_result.h"

#include <QEvent>
#include <QLabel>

namespace {
// The box shows Idle_Tip between tests and Running_Tip during one; External_Test_Start and
// External_Test_Stop swap them.
const QString Idle_Tip = QStringLiteral("请点击左边按钮开始速度测试 ...");
const QString Running_Tip = QStringLiteral("按快捷键Ctrl+Enter结束速度测试！");
} // namespace

void Show_Speed_Test_Result(const Speed_Test_Result &result, QWidget *owner)
{
    Form_Speed_Test_Result window(result, owner);
    // exec is modal and returns only after the window is closed.
    window.exec();
}

Speed_Test_Windows Speed_Test_Windows::Standard()
{
    Speed_Test_Windows w;
    w.Show_Result = [](const Speed_Test_Result &result) { Show_Speed_Test_Result(result, Main_Window()); };
    w.Show_Begin_Banner = [] {
        Form_Begin_Type banner(Main_Window());
        banner.exec();
    };
    return w;
}

External_Test::External_Test(Picture_Box *screen, Speed_Test_Windows windows)
    : Controls(screen), Windows(std::move(windows))
{
    Rich_Text_Box *box = Controls.RichText_Out_Speed_Test;
    // The key handlers receive codes by reference; Box_KeyDown writes 0 into key_code for
    // Ctrl+Enter.
    box->On_KeyDown = [this](int &key_code, int shift) { Box_KeyDown(key_code, shift); };
    box->On_KeyPress = [this](int &key_ascii) { Box_KeyPress(key_ascii); };
    box->On_KeyUp = [this](int key_code, int shift) { Box_KeyUp(key_code, shift); };
    box->On_Change = [this] {
        Controls.Label_Out_Speed_Test_Char_Num->setText(
            QString::number(Controls.RichText_Out_Speed_Test->Text_Length()));
    };
    Keep_Focus(box, Controls.Picture_BG);
    Image_Control *button = Controls.Image_Out_Speed_Test;
    // Hover shows nwcs1 when idle or nwcs3 during a test, but only while Hover_Armed; a click
    // disarms it, and eventFilter re-arms it once the pointer reaches the bare screen.
    button->On_MouseMove = [this](int, int, int, int) {
        if (Hover_Armed)
            Set_Button_Picture(Test_Running ? QStringLiteral("nwcs3") : QStringLiteral("nwcs1"));
    };
    button->On_Click = [this] { Button_Click(); };
    Controls.Picture_BG->installEventFilter(this);
}

bool External_Test::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer over the bare screen arms the button's hover picture again.
    if (watched == Controls.Picture_BG && event->type() == QEvent::MouseMove) {
        Hover_Armed = true;
        Set_Button_Picture(Test_Running ? QStringLiteral("nwcs4") : QStringLiteral("nwcs2"));
    }
    // Returning false lets Picture_BG handle the mouse move as usual.
    return false;
}

void External_Test::Set_Button_Picture(const QString &name)
{
    // The cached name keeps frequent mouse moves from reloading the same picture.
    if (button_picture == name)
        return;
    button_picture = name;
    Load_Picture_To_Image(Controls.Image_Out_Speed_Test, name);
}

void External_Test::Prepare(int)
{
    External_Test_Prepare();
}

void External_Test::Start()
{
    Controls.Image_Out_Speed_Test->setFocus(Qt::OtherFocusReason);
}

void External_Test::Leave()
{
    // Clearing Test_Running also tells External_Test_Start, if its banner is still up, to abandon
    // the start.
    Set_Timer_Check_Enabled(false);
    Test_Running = false;
    Test_Key_Filter = false;
    Controls.RichText_Out_Speed_Test->setEnabled(false);
}

void External_Test::External_Test_Prepare()
{
    // The background is loaded only once and kept across visits.
    if (!Controls.Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(Controls.Picture_BG, QStringLiteral("sd1"));
    Test_Running = false;
    Hover_Armed = true;
    Rich_Text_Box *box = Controls.RichText_Out_Speed_Test;
    Practice_Flags.Change_Guard = true;
    box->Set_Text(QString());
    const QFont font = Chinese_Box_Font();
    box->Set_Box_Font(font);
    box->Set_SelFontName(font.family());
    box->Set_ToolTipText(Idle_Tip);
    // The box stays disabled, and so takes no typing, until a test starts.
    box->setEnabled(false);
    Controls.Label_Out_Speed_Test_Time_Info->clear();
    Controls.Label_Out_Speed_Test_Char_Num->clear();
    Controls.Image_Out_Speed_Test->Set_ToolTipText(QStringLiteral("开始测试"));
    Set_Button_Picture(QStringLiteral("nwcs2"));
}

void External_Test::Button_Click()
{
    Play_Click_Sound();
    Hover_Armed = false;
    if (Test_Running)
        External_Test_Stop();
    else
        External_Test_Start();
}

void External_Test::External_Test_Start()
{
    Test_Running = true;
    Hover_Armed = false;
    Test_Key_Filter = true;
    ctrl_enter_down = false;
    Test_Start_Time = Test_Elapsed = 0;
    Set_Button_Picture(QStringLiteral("nwcs4"));
    Controls.Image_Out_Speed_Test->Set_ToolTipText(QStringLiteral("结束测试"));
    Rich_Text_Box *box = Controls.RichText_Out_Speed_Test;
    box->Set_Text(QString());
    if (Windows.Show_Begin_Banner)
        Windows.Show_Begin_Banner();
    if (!Test_Running)
        return; // the screen was left while the banner was up
    Controls.Label_Out_Speed_Test_Time_Info->setText(QStringLiteral("00:00"));
    Controls.Label_Out_Speed_Test_Char_Num->setText(QStringLiteral("0"));
    box->Set_ToolTipText(Running_Tip);
    box->Set_Locked(false);
    box->setReadOnly(false);
    box->setEnabled(true);
    box->SetFocus();
    Practice_Flags.Change_Guard = false;
    // The start time is taken after the banner closes, so the time spent on it is not counted.
    Test_Start_Time = Now_Seconds();
    Set_Timer_Check_Enabled(true);
}

void External_Test::Timer_Check_Tick()
{
    if (!Test_Running)
        return;
    const double elapsed = Now_Seconds() - Test_Start_Time;
    // When the clock has not advanced, the previous elapsed time and label stay.
    if (elapsed > 0) {
        Test_Elapsed = elapsed;
        Controls.Label_Out_Speed_Test_Time_Info->setText(Time_Text(elapsed));
    }
}

void External_Test::Box_KeyDown(int &key_code, int shift)
{
    // shift must equal Shift_Mask::Ctrl exactly, so Ctrl+Enter with another modifier held does not
    // end the test.
    Ctrl_Down = shift == Shift_Mask::Ctrl;
    if (!Timer_Check_Enabled() || !Test_Key_Filter)
        return;
    Rich_Text_Box *box = Controls.RichText_Out_Speed_Test;
    if (key_code == Key_Code::Return && shift == Shift_Mask::Ctrl) {
        // Ctrl+Enter ends the test; whatever the box does with it is undone on release.
        text_before_ctrl_enter = box->Text();
        ctrl_enter_down = true;
        key_code = 0;
        return;
    }
    Lock_Shortcut_Keys(box, key_code, shift, Lock_Variant::A);
}

void External_Test::Box_KeyPress(int &key_ascii)
{
    if (!Test_Running || key_ascii == 0)
        return;
    // 13 is Enter with its own sound, 8 is Backspace and stays silent, and any other character
    // plays the sound of its key.
    if (key_ascii == 13)
        Play_Enter_Sound();
    else if (key_ascii != 8)
        Play_Type_Sound(Key_Index_Of(key_ascii));
}

void External_Test::Box_KeyUp(int key_code, int shift)
{
    // Enter is released after Ctrl+Enter went down, whether Ctrl is let go first or not.
    if (key_code != Key_Code::Return || !ctrl_enter_down)
        return;
    // Clearing this first keeps a second Enter release from running the stop again.
    ctrl_enter_down = false;
    (void)shift;
    if (!Timer_Check_Enabled() || !Test_Running)
        return;
    Rich_Text_Box *box = Controls.RichText_Out_Speed_Test;
    box->setEnabled(false);
    box->setReadOnly(true);
    Set_Timer_Check_Enabled(false);
    // A line break that Ctrl+Enter put into the text goes again; nothing else is touched.
    const QString now = box->Text();
    // For example, "abc" before the shortcut and "abc\r\n" after is two characters and one CRLF
    // more, so "abc" is put back; any other change leaves the text as it is.
    if (now.size() == text_before_ctrl_enter.size() + 2
        && now.count(QStringLiteral("\r\n")) == text_before_ctrl_enter.count(QStringLiteral("\r\n")) + 1) {
        Practice_Flags.Change_Guard = true;
        box->Set_Text(text_before_ctrl_enter);
    }
    External_Test_Stop();
}

void External_Test::External_Test_Stop()
{
    // The time up to this moment counts, not only up to the last tick.
    Timer_Check_Tick();
    Set_Timer_Check_Enabled(false);
    // The running picture stays while the modal result window is open; nwcs2 is set only after it
    // closes.
    Set_Button_Picture(QStringLiteral("nwcs4"));
    Rich_Text_Box *box = Controls.RichText_Out_Speed_Test;
    box->setReadOnly(true);
    box->setEnabled(false);
    Test_Running = false;
    Hover_Armed = false;
    Test_Key_Filter = false;
    // The count is taken after the possible restore, so the removed line break is not scored.
    const qint32 chars = qint32(box->Text_Length());
    Controls.Label_Out_Speed_Test_Char_Num->setText(QString::number(chars));
    // A fresh result keeps no field of an earlier test.
    Last_Result = Speed_Test_Result();
    Last_Result.Kind = Test_Kind::External;
    Last_Result.Char_Num = QString::number(chars);
    Last_Result.Rate = Test_Speed_Text(chars, Test_Elapsed);
    Last_Result.Type_Time = Get_Date_Time_String();
    if (Windows.Show_Result)
        Windows.Show_Result(Last_Result);
    box->Set_ToolTipText(Idle_Tip);
    Controls.Image_Out_Speed_Test->Set_ToolTipText(QStringLiteral("开始测试"));
    Set_Button_Picture(QStringLiteral("nwcs2"));
}
