/*
 * Runs the typed comparison test. The start button asks for a file through Choose_Test_File,
 * Load_Test_Lines turns the file into lines, and Start_With_File resets the counters, fills the
 * first page and opens box 0. Each user box has a Test_Line_Member that compares it with the
 * source box above it. On_Change passes each learner edit to Internal_Test_Compare, which rebuilds
 * the totals and then closes a full box and opens the next box or the next page.
 * Practice_Flags.Change_Guard is raised around the code's own changes to the boxes so that
 * On_Change ignores them. Internal_Test_Finish builds Last_Result and hands it to
 * Windows.Show_Result.
 */
#include "speedtest/internal_test.h"

#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/text_file.h"
#include "practice/core/figures.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {
const QString Idle_Tip = QStringLiteral("请点击左边按钮开始速度测试 ...");
// The page's boxes are one line high: a face that fits them.
constexpr double Test_Font_Points = 10.5;

// These caret-moving keys are cancelled in Box_KeyDown so the caret stays at the end of the line.
bool Is_Moving_Key(int key_code)
{
    switch (key_code) {
    case Key_Code::Left:
    case Key_Code::Up:
    case Key_Code::Right:
    case Key_Code::Down:
    case Key_Code::Home:
    case Key_Code::End:
    case Key_Code::Prior:
    case Key_Code::Next: return true;
    default: return false;
    }
}
// A box that is not being typed in: read-only, out of the focus chain, no caret.
void Close_Box(Rich_Text_Box *box)
{
    box->Set_Locked(true);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setCursorWidth(0);
}
} // namespace

// A file that fails to load gives no lines and a total of 0. The total counts UTF-16 units of the
// kept lines after cutting. For example, a 600-unit line is cut to 499 units, or to 498 when unit
// 498 (counting from 0) is a high surrogate, so that a surrogate pair is never split.
QStringList Load_Test_Lines(const QString &path, qint32 *source_total)
{
    QStringList lines;
    qint32 total = 0;
    Text_File file;
    if (file.Load(path)) {
        for (const Text_Line &line : file.Lines()) {
            QString text = line.Text;
            if (text.isEmpty())
                continue;
            if (text.size() > Test_Line_Limit) {
                // Never cut a character in two halves.
                int cut = Test_Line_Limit;
                if (text.at(cut - 1).isHighSurrogate())
                    --cut;
                text.truncate(cut);
            }
            total += qint32(text.size());
            lines.append(text);
        }
    }
    // source_total may be null when only the lines are wanted.
    if (source_total)
        *source_total = total;
    return lines;
}

Test_Line_Member::Test_Line_Member(Internal_Test &owner, int box) : Compare_Member(Line_State), owner(owner), box(box)
{
}

// Positions run from 1 to User_Len, and only positions whose Mark is -1 are counted as matching.
int Test_Line_Member::Right_Count() const
{
    int right = 0;
    for (int p = 1; p <= Line_State.User_Len; ++p)
        if (Line_State.Mark(p) == -1)
            ++right;
    return right;
}

// Nothing to do here, because Internal_Test_Compare recounts the figures after every change.
void Test_Line_Member::Refresh_Counter() { }

Internal_Test::Internal_Test(Picture_Box *screen, Speed_Test_Windows windows)
    : Controls(screen), Windows(std::move(windows))
{
    Test_Folder = QDir::homePath();
    for (int i = 0; i < Test_Box_Count; ++i) {
        members[i] = std::make_unique<Test_Line_Member>(*this, i);
        Rich_Text_Box *user = Controls.RichText_User_In_Speed_Test[i];
        members[i]->Bind(Controls.RichText_Source_In_Speed_Test[i], user, nullptr);
        // Any text clears backFlag before the guard check, so guarded refills reset it as well.
        // Changes made while Change_Guard is up stop there, and learner edits run the line
        // comparison and then the page totals.
        user->On_Change = [this, i] {
            Rich_Text_Box *box = Controls.RichText_User_In_Speed_Test[i];
            if (box->Text_Length() > 0)
                backFlag = false;
            if (Practice_Flags.Change_Guard)
                return;
            members[i]->Compare_On_Change();
            Internal_Test_Compare(i);
        };
        user->On_KeyDown = [this, i](int &key_code, int shift) { Box_KeyDown(i, key_code, shift); };
        user->On_KeyPress = [this, i](int &key_ascii) { Box_KeyPress(i, key_ascii); };
        // Entering an empty box arms backFlag, so the first Backspace there already goes back a
        // line.
        user->On_GotFocus = [this, i] {
            if (Controls.RichText_User_In_Speed_Test[i]->Text_Length() == 0)
                backFlag = true;
        };
        // A click moves the caret back to the end, which keeps typing strictly appended.
        user->On_Click = [user] { user->Set_SelStart(user->Text_Length()); };
        // The focus stays in the box being typed.
        QPointer<Rich_Text_Box> guarded(user);
        user->On_LostFocus = [this, guarded] {
            // The refocus is posted with a zero timer so it runs after focus has finished moving.
            // With the QPointer as context, it is dropped if the box no longer exists, and it acts
            // only while a test runs on a visible screen.
            QTimer::singleShot(0, guarded, [this] {
                if (!Test_Running || !Controls.Picture_BG->isVisible())
                    return;
                Rich_Text_Box *current = Controls.RichText_User_In_Speed_Test[Current_Box];
                if (!current->hasFocus() && current->isEnabled() && !current->isReadOnly())
                    current->setFocus(Qt::OtherFocusReason);
            });
        };
    }
    Image_Control *button = Controls.Image_In_Speed_Test;
    button->On_MouseMove = [this](int, int, int, int) {
        if (Hover_Armed && Controls.Image_In_Speed_Test->isEnabled())
            Set_Button_Picture(QStringLiteral("nwcs1"));
    };
    // Hover_Armed is turned off so the hover picture does not replace the pressed picture set in
    // Internal_Test_Start.
    button->On_Click = [this] {
        if (!Controls.Image_In_Speed_Test->isEnabled())
            return;
        Play_Click_Sound();
        Hover_Armed = false;
        Internal_Test_Start();
    };
    Controls.Picture_BG->installEventFilter(this);
    // These defaults are public members and can be replaced, for example to start without a
    // dialog.
    Choose_Test_File = [this] { return Ask_Test_File(); };
    Show_Empty_File_Notice = [this](const QString &path) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("速度内部测试"),
            QStringLiteral("文件“%1”里没有可以打的文字。\n\n请选择一个有文字的文本文件（.txt）。")
                .arg(QFileInfo(path).fileName()),
            QMessageBox::Ok, Controls.Picture_BG->window());
        box.exec();
    };
}

Internal_Test::~Internal_Test() = default;

bool Internal_Test::eventFilter(QObject *watched, QEvent *event)
{
    // A move over the background rearms hovering and clears only the hover picture, leaving the
    // pressed or faded picture in place. Returning false lets the event go on.
    if (watched == Controls.Picture_BG && event->type() == QEvent::MouseMove) {
        Hover_Armed = true;
        if (button_picture == QStringLiteral("nwcs1"))
            Set_Button_Picture(QString());
    }
    return false;
}

void Internal_Test::Set_Button_Picture(const QString &name)
{
    // The cached name skips reloading the same picture. Start_With_File writes "-faded" here by
    // hand, so a later empty name still clears the faded pixmap.
    if (button_picture == name)
        return;
    button_picture = name;
    if (name.isEmpty())
        Controls.Image_In_Speed_Test->Clear_Picture();
    else
        Load_Picture_To_Image(Controls.Image_In_Speed_Test, name);
}

void Internal_Test::Prepare(int)
{
    Internal_Test_Prepare();
}

// Clearing Test_Key_Filter is how Start_With_File notices, after the begin banner, that the screen
// was left.
void Internal_Test::Leave()
{
    Set_Timer_Check_Enabled(false);
    Test_Running = false;
    Test_Key_Filter = false;
}

// Change_Guard stays raised after preparing, so emptying the boxes is never counted. The
// background picture is loaded only once.
void Internal_Test::Internal_Test_Prepare()
{
    if (!Controls.Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(Controls.Picture_BG, QStringLiteral("sd2"));
    Hover_Armed = true;
    Test_Running = false;
    Box_Count = Test_Box_Count;
    Set_Button_Picture(QString());
    Controls.Image_In_Speed_Test->setEnabled(true);
    Controls.Image_In_Speed_Test->Set_ToolTipText(QStringLiteral("选择文本文件，开始测试"));
    Practice_Flags.Change_Guard = true;
    const QFont font = Chinese_Box_Font(Test_Font_Points);
    for (int i = 0; i < Box_Count; ++i) {
        members[i]->Show_Line(QString(), font);
        Rich_Text_Box *user = Controls.RichText_User_In_Speed_Test[i];
        Close_Box(user);
        user->Set_ToolTipText(Idle_Tip);
    }
    Lines.clear();
    Controls.Label_In_Speed_Test_Time_Info->clear();
    Controls.Label_In_Speed_Test_Char_Num->clear();
    Controls.Label_IST_Right_or_Wrong_Rate->clear();
    Controls.Label_Source_Char_Num->clear();
}

QString Internal_Test::Ask_Test_File()
{
    // The dialog starts in Test_Folder while that is still a folder, and otherwise in the home
    // folder. A cancel, an empty selection or a path that is not a file gives an empty string.
    QFileDialog dialog(Controls.Picture_BG->window(), QStringLiteral("选择对照的文本文件"),
        QFileInfo(Test_Folder).isDir() ? Test_Folder : QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("*.txt (*.txt)"), QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().first();
    return QFileInfo(path).isFile() ? path : QString();
}

void Internal_Test::Internal_Test_Start()
{
    Hover_Armed = false;
    // The pressed picture stays while the dialog is open. On success, Start_With_File has already
    // replaced it with the faded pixmap.
    Set_Button_Picture(QStringLiteral("nwcs4"));
    const QString path = Choose_Test_File ? Choose_Test_File() : QString();
    if (path.isEmpty() || !Start_With_File(path)) {
        // Nothing chosen, or nothing to type in it: the screen waits as before.
        Set_Button_Picture(QString());
        return;
    }
}

bool Internal_Test::Start_With_File(const QString &path)
{
    // The key filter goes up first so that leaving the screen during the banner can be detected
    // below.
    Test_Key_Filter = true;
    Test_Start_Time = Test_Elapsed = 0;
    Typed_Total = Right_Total = Pages_Typed = Pages_Right = 0;
    Source_Total = 0;
    Current_Box = 0;
    qint16 prompt = 1;
    const Setting_Key &key = Setting_Keys::Test_Remember_Flag;
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), prompt);
    // The flag is read as a qint16 with 1 as the fallback. Only the value 1 highlights the next
    // source character in Open_Box, and any other value turns the highlight off.
    Cursor_Prompt = prompt == 1 ? 1 : 0;
    Practice_Flags.Change_Guard = true;

    Test_Folder = Get_File_Path(QFileInfo(path).absoluteFilePath());
    File_Name = path;
    Lines = Load_Test_Lines(path, &Source_Total);
    Test_Line_Count = int(Lines.size());
    // An empty file drops the key filter, shows the notice and returns false, so
    // Internal_Test_Start restores the idle button.
    if (Lines.isEmpty()) {
        Test_Key_Filter = false;
        if (Show_Empty_File_Notice)
            Show_Empty_File_Notice(path);
        return false;
    }
    Test_Line_No = 1;
    Fill_Test_Page();
    if (Windows.Show_Begin_Banner)
        Windows.Show_Begin_Banner();
    if (!Test_Key_Filter)
        return false; // the screen was left while the banner was up

    Controls.Label_In_Speed_Test_Time_Info->setText(QStringLiteral("00:00"));
    Controls.Label_In_Speed_Test_Char_Num->setText(QStringLiteral("0"));
    Controls.Label_IST_Right_or_Wrong_Rate->setText(QStringLiteral("0.00%"));
    Controls.Label_Source_Char_Num->setText(QString::number(Source_Total));
    for (Rich_Text_Box *user : Controls.RichText_User_In_Speed_Test)
        user->Set_ToolTipText(QString());
    Set_Button_Picture(QString());
    Controls.Image_In_Speed_Test->setEnabled(false);
    // While a test runs the start button is drawn faded.
    QPixmap faded(Controls.Image_In_Speed_Test->size());
    faded.fill(QColor(255, 255, 255, 170));
    Controls.Image_In_Speed_Test->Set_Picture(faded);
    button_picture = QStringLiteral("-faded");
    // The test is marked running before Open_Box so the refocus handler works. The guard drops
    // next, and the start time is taken last so that setup time is not counted.
    Test_Running = true;
    Open_Box(0);
    Practice_Flags.Change_Guard = false;
    Test_Start_Time = Now_Seconds();
    Set_Timer_Check_Enabled(true);
    return true;
}

// Shows the lines from index Test_Line_No - 1 onward and pads past the end with empty lines,
// closing every user box. With 14 lines and Test_Line_No 13, box 0 gets index 12, box 1 gets index
// 13, and the rest stay empty.
void Internal_Test::Fill_Test_Page()
{
    const QFont font = Chinese_Box_Font(Test_Font_Points);
    for (int k = 0; k < Box_Count; ++k) {
        const int line = Test_Line_No - 1 + k;
        members[k]->Line_State.Cursor_Prompt = 0;
        members[k]->Show_Line(line < Test_Line_Count ? Lines.at(line) : QString(), font);
        Close_Box(Controls.RichText_User_In_Speed_Test[k]);
        Controls.RichText_Source_In_Speed_Test[k]->Set_SelStart(0);
    }
}

// Makes box i the one being typed: it is unlocked, focused and given a visible caret at its end.
// The source character at the same position is selected when Cursor_Prompt is 1, and backFlag is
// armed only when the box is empty.
void Internal_Test::Open_Box(int i)
{
    Current_Box = i;
    Rich_Text_Box *user = Controls.RichText_User_In_Speed_Test[i];
    members[i]->Line_State.Cursor_Prompt = qint16(Cursor_Prompt);
    user->Set_Locked(false);
    user->setReadOnly(false);
    user->setEnabled(true);
    user->setFocusPolicy(Qt::StrongFocus);
    user->setCursorWidth(1);
    user->setFocus(Qt::OtherFocusReason);
    user->Set_SelStart(user->Text_Length());
    Rich_Text_Box *source = Controls.RichText_Source_In_Speed_Test[i];
    source->Set_SelStart(user->Text_Length());
    source->Set_SelLength(Cursor_Prompt == 1 ? 1 : 0);
    backFlag = user->Text_Length() == 0;
}

void Internal_Test::Show_Figures()
{
    Controls.Label_In_Speed_Test_Char_Num->setText(QString::number(Typed_Total));
    // Accuracy is right over typed characters, and a negative typed total is passed as 0.
    Controls.Label_IST_Right_or_Wrong_Rate->setText(Percent_Text(Right_Total, Typed_Total > 0 ? Typed_Total : 0));
}

void Internal_Test::Internal_Test_Compare(int p)
{
    if (Practice_Flags.Change_Guard || !Test_Running)
        return;
    Current_Box = p;
    qint32 page_typed = 0, page_right = 0;
    // The totals are rebuilt each time from boxes 0..p of this page plus the finished pages, so
    // going back a line lowers them again. For example, with earlier pages at 300 typed and 290
    // right, and boxes 0 and 1 holding 40 and 12 characters with 38 and 10 right, Typed_Total is
    // 352 and Right_Total is 338.
    for (int i = 0; i <= p; ++i) {
        page_typed += Controls.RichText_User_In_Speed_Test[i]->Text_Length();
        page_right += members[i]->Right_Count();
    }
    Typed_Total = page_typed + Pages_Typed;
    Right_Total = page_right + Pages_Right;

    Rich_Text_Box *user = Controls.RichText_User_In_Speed_Test[p];
    // A box whose MaxLength is 0 never completes here.
    if (user->MaxLength() > 0 && user->Text_Length() >= user->MaxLength()) {
        // The line is complete.
        Close_Box(user);
        Controls.RichText_Source_In_Speed_Test[p]->Set_SelLength(0);
        members[p]->Line_State.Cursor_Prompt = 0;
        Test_Line_No += 1;
        // Test_Line_No now names the next line to type, and passing the line count ends the test.
        if (Test_Line_No > Test_Line_Count) {
            Show_Figures();
            Internal_Test_Finish();
            return;
        }
        // The timer and the guard are held while the next box or page opens, so refills are not
        // counted. Before Fill_Test_Page empties the boxes, the finished page's counts move into
        // Pages_Typed and Pages_Right.
        Set_Timer_Check_Enabled(false);
        Practice_Flags.Change_Guard = true;
        if (p < Box_Count - 1) {
            Current_Box = p + 1;
        } else {
            Current_Box = 0;
            Pages_Typed += page_typed;
            Pages_Right += page_right;
            Fill_Test_Page();
        }
        Open_Box(Current_Box);
        Set_Timer_Check_Enabled(true);
        Practice_Flags.Change_Guard = false;
        backFlag = true;
    }
    Show_Figures();
}

void Internal_Test::Box_KeyDown(int i, int &key_code, int shift)
{
    (void)i;
    // Keys are filtered only while the check timer, the key filter and the test are all on. The
    // current box is used rather than i.
    if (!Timer_Check_Enabled() || !Test_Key_Filter || !Test_Running)
        return;
    Rich_Text_Box *box = Controls.RichText_User_In_Speed_Test[Current_Box];
    // No pasting, no moving the caret away from the end, no Delete: the line is typed.
    if (Is_Moving_Key(key_code) || key_code == Key_Code::Return) {
        key_code = 0;
        return;
    }
    // If the box is locked after Lock_Shortcut_Keys, its key is cancelled and the lock is released
    // again.
    Lock_Shortcut_Keys(box, key_code, shift, Lock_Variant::B);
    if (box->Locked()) {
        key_code = 0;
        box->Set_Locked(false);
        return;
    }
    Ctrl_Down = shift == Shift_Mask::Ctrl;
    // The guard is lowered so the change this key causes is counted.
    Practice_Flags.Change_Guard = false;
}

void Internal_Test::Box_KeyPress(int i, int &key_ascii)
{
    // Only Backspace (8) in the current box, once it is empty and not box 0, is handled, so the
    // learner can never go back to the previous page.
    if (!Test_Running || key_ascii != 8 || i != Current_Box)
        return;
    Rich_Text_Box *box = Controls.RichText_User_In_Speed_Test[i];
    if (box->Text_Length() != 0 || Current_Box == 0)
        return;
    // After the learner empties a box with Backspace, backFlag is still false, so one extra press
    // arms it and the following press goes back.
    if (!backFlag) {
        backFlag = true; // the next Backspace goes back
        return;
    }
    // Back to the end of the line above, taking its last character away.
    key_ascii = 0;
    Close_Box(box);
    members[i]->Line_State.Cursor_Prompt = 0;
    Controls.RichText_Source_In_Speed_Test[i]->Set_SelStart(0);
    Controls.RichText_Source_In_Speed_Test[i]->Set_SelLength(0);
    // Test_Line_No steps back with the box, and Open_Box(i - 1) makes the box above current again.
    Test_Line_No -= 1;
    Open_Box(i - 1);
    Rich_Text_Box *previous = Controls.RichText_User_In_Speed_Test[i - 1];
    // The guard is lowered before deleting the last character above, so On_Change recounts the
    // totals without it.
    Practice_Flags.Change_Guard = false;
    previous->Set_SelStart(previous->Text_Length() - 1);
    previous->Set_SelLength(1);
    previous->Set_SelText(QString());
}

void Internal_Test::Timer_Check_Tick()
{
    if (!Test_Running)
        return;
    const double elapsed = Now_Seconds() - Test_Start_Time;
    // Only a positive elapsed time is stored and shown.
    if (elapsed > 0) {
        Test_Elapsed = elapsed;
        Controls.Label_In_Speed_Test_Time_Info->setText(Time_Text(elapsed));
    }
}

void Internal_Test::Internal_Test_Finish()
{
    // A final clock reading is taken before the timer stops, so Test_Elapsed reaches the last
    // keystroke.
    Timer_Check_Tick();
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Change_Guard = true;
    Test_Running = false;
    Test_Key_Filter = false;
    Controls.Image_In_Speed_Test->setEnabled(true);
    Set_Button_Picture(QString());
    for (Rich_Text_Box *user : Controls.RichText_User_In_Speed_Test) {
        Close_Box(user);
        user->Set_ToolTipText(Idle_Tip);
    }
    Last_Result = Speed_Test_Result();
    Last_Result.Kind = Test_Kind::Internal;
    // Speed uses only the right characters. Char_Num and accuracy are copied from the labels that
    // Show_Figures has just set.
    Last_Result.Rate = Test_Speed_Text(Right_Total, Test_Elapsed);
    Last_Result.Type_Time = Get_Date_Time_String();
    Last_Result.Char_Num = Controls.Label_In_Speed_Test_Char_Num->text();
    Last_Result.RightWrong_Rate = Controls.Label_IST_Right_or_Wrong_Rate->text();
    if (Windows.Show_Result)
        Windows.Show_Result(Last_Result);
}
