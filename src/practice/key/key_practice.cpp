/*
 * Runs the key-position practice. A lesson line is first pressed key by key while the on-screen
 * keyboard lights each expected key; then it is typed as text in the line panel, which
 * Key_Line_Member judges. Prepare reads the type method and sets up the screen. Start loads the
 * lesson and any remembered line and points. The Start button starts the clocks. Single_Key_Press
 * moves Expected_Pos forward until the line-end marker is pressed; Open_Line_Box then hands over
 * to the line phase, and Line_End asks whether to go on, repeat or stop.
 * Practice_Flags.Single_Key_Phase decides which phase key events feed, and State is shared with
 * the line member.
 */
#include "practice/key/key_practice.h"

#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/figures.h"
#include "practice/core/key_table.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/speed_bar.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "stats/weak_key_practice.h"

#include <QLabel>
#include <QMouseEvent>

// ---------------------------------------------------------------------------------------
// The line box

Key_Line_Member::Key_Line_Member(Key_Practice &owner, Practice_State &state) : Compare_Member(state), owner(owner) { }

// Each right character in the line phase gives 20 points and counts toward the line's accuracy,
// the same as a right single key.
void Key_Line_Member::Count_Right()
{
    State.Score += 20;
    owner.Line_Right += 1;
}

void Key_Line_Member::Count_Wrong()
{
    // Points never go below 0: with 10 points left, a wrong key leaves 10.
    if (State.Score >= 20)
        State.Score -= 20;
    owner.Line_Wrong += 1;
}

// Taking back a wrong character changes nothing. Taking back a right one removes its 20 points,
// again not below 0. Line_Right is not lowered.
void Key_Line_Member::Count_Take_Back(bool was_right)
{
    if (was_right && State.Score >= 20)
        State.Score -= 20;
}

int Key_Line_Member::Key_Image_For(QChar c) const
{
    // In the keypad lesson (Type_Method 1), characters map to keypad keys.
    return Key_Image_Of(c.unicode(), owner.Type_Method);
}

void Key_Line_Member::Refresh_Counter()
{
    owner.Show_Points();
}

// The Enter that closes the typed line earns 20 points, like any right key.
void Key_Line_Member::Accept_Line_End()
{
    State.Score += 20;
    owner.Show_Points();
}

// Once the member has finished the line, control goes back to the practice's own Line_End.
void Key_Line_Member::End_Of_Line()
{
    owner.Line_End();
}

// ---------------------------------------------------------------------------------------
// Screen and activity

namespace {
// Setting keys and lesson file names use the plain number: 0 gives "0.txt" and 1 gives "1.txt".
QString Type_Method_Key(qint16 type_method)
{
    return QString::number(type_method);
}
} // namespace

// The keyboard highlight is bound before the line member that is given it. The warning's lamp goes
// on the on-screen Caps Lock key, and focus is kept on the typed-text box inside the line panel.
Key_Practice::Key_Practice(Picture_Box *screen) : Controls(screen), Line_Member(*this, State)
{
    Keyboard.Bind(Controls.Image_Character);
    Line_Member.Bind(Controls.RichText_Char_Source, Controls.RichText_Char_User, &Keyboard);
    Line_Member.Connect_Events(Lock_Variant::A);
    Keep_Focus(Controls.RichText_Char_User, Controls.Picture_Input);
    Warning = new Typing_Warning(Controls.Picture_BG, "Picture_BG(0)", "Label_Key_Char_Warning",
        Controls.Image_Character.value(Key_Image::Caps_Lock));

    for (int i = 0; i < 3; ++i) {
        Image_Control *button = Controls.Image_Key_Char[i];
        button->On_MouseMove = [this, i](int, int, int, int) {
            // A hover picture (2i+1, that is 1, 3 or 5) goes only on a button showing no picture,
            // so a pressed picture stays. While paused, the pressed Pause button is left alone.
            if (button_picture[i] == 0 && !(i == Pause_Button && Paused)) {
                Clear_Hover_Pictures();
                Set_Button_Picture(i, 2 * i + 1);
            }
        };
        button->On_Click = [this, i] { Button_Click(i); };
    }
    // The pointer over the bare screen takes the hover pictures away; a right click on
    // the keypad or the line panel opens the main window's menu like one on the screen.
    Controls.Picture_BG->installEventFilter(this);
    for (Picture_Box *panel : {Controls.Picture_Char_Num_Keyboard, Controls.Picture_Input})
        panel->On_MouseDown = [panel](int button, int, int x, int y) {
            // Button 2 is the right button. The twip coordinates become pixels before they are
            // mapped to the screen.
            if (button == 2)
                Popup_Main_Menu(panel->mapToGlobal(QPoint(Twips_To_Pixels(x), Twips_To_Pixels(y))));
        };
}

Key_Practice::~Key_Practice() = default;

bool Key_Practice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Controls.Picture_BG && event->type() == QEvent::MouseMove)
        Clear_Hover_Pictures();
    // Returns false, so the screen still gets every event.
    return false;
}

void Key_Practice::Set_Button_Picture(int i, int picture)
{
    // An unchanged picture is not loaded again on each mouse move.
    if (button_picture[i] == picture)
        return;
    button_picture[i] = picture;
    // Picture 0 means none; 2i+1 is the hover picture and 2i+2 the pressed one, so Pause (i=1)
    // uses 3 and 4.
    if (picture == 0)
        Controls.Image_Key_Char[i]->Clear_Picture();
    else
        Load_Picture_To_Image(Controls.Image_Key_Char[i], QStringLiteral("mycharchar") + QString::number(picture));
}

void Key_Practice::Clear_Hover_Pictures()
{
    for (int i = 0; i < 3; ++i) {
        // While paused the Pause button keeps its pressed picture.
        if (i == Pause_Button && Paused)
            continue;
        Set_Button_Picture(i, 0);
    }
}

void Key_Practice::Button_Click(int i)
{
    Play_Click_Sound();
    // Each other button loses its picture, except Pause while paused. The clicked button then
    // shows its pressed picture before its action runs.
    for (int j = 0; j < 3; ++j)
        if (j != i && !(j == Pause_Button && Paused))
            Set_Button_Picture(j, 0);
    Set_Button_Picture(i, 2 * i + 2);
    switch (i) {
    case Start_Button: Key_Practice_Start(); break;
    case Pause_Button: Key_Practice_Pause(); break;
    case End_Button: Key_Practice_Stop(); break;
    default: break;
    }
}

void Key_Practice::Prepare(int item)
{
    Practice_Flags.Change_Guard = true;
    // Only item Generated_Lesson_Item takes the handed-over lesson; any other item empties it, so
    // Generated is true only for a non-empty generated lesson.
    Generated_Lesson = item == Generated_Lesson_Item ? Take_Generated_Lesson() : Key_Lesson();
    Generated = Generated_Lesson.Line_Count() > 0;
    Key_Practice_Prepare();
    // The warning is active, and polling, for as long as the screen is shown.
    Warning->Set_Active(true);
}

void Key_Practice::Start()
{
    Key_Practice_Load();
}

void Key_Practice::Leave()
{
    // Clears every running state and drops both lessons, so coming back to the screen starts again
    // from Prepare.
    Warning->Set_Active(false);
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = false;
    Practice_Flags.Enter_Pending = false;
    Paused = false;
    Miss_Full = false;
    Controls.RichText_Char_User->setEnabled(false);
    Controls.Picture_Input->hide();
    Lesson = Key_Lesson();
    Generated = false;
    Generated_Lesson = Key_Lesson();
}

void Key_Practice::Load_Pictures()
{
    // The keypad lesson's screen has no main keyboard and only the right hand's fingers.
    const QString screen = Type_Method == 1 ? QStringLiteral("jw1") : QStringLiteral("jw");
    // The background is loaded again only when the picture name changes: switching lessons swaps
    // it, and a repeated Prepare keeps it.
    if (!Controls.Picture_BG->Has_Picture() || screen_picture != screen) {
        Load_Picture_To_PictureBox(Controls.Picture_BG, screen);
        screen_picture = screen;
    }
    if (!Controls.Picture_Input->Has_Picture())
        Load_Picture_To_PictureBox(Controls.Picture_Input, QStringLiteral("wd"));
}

void Key_Practice::Clear_Miss_Marks()
{
    for (Image_Control *mark : std::as_const(Controls.Image_Key_Char_Miss))
        mark->Clear_Picture();
}

void Key_Practice::Clear_Screen()
{
    // Puts the buttons back to their state before a start: only Start can be used, and Pause gets
    // its first tooltip back.
    Controls.Image_Key_Char[Start_Button]->setEnabled(true);
    Controls.Image_Key_Char[Pause_Button]->setEnabled(false);
    Controls.Image_Key_Char[End_Button]->setEnabled(false);
    Controls.Image_Key_Char[Pause_Button]->Set_ToolTipText(QStringLiteral("暂停"));
    for (int i = 0; i < 3; ++i)
        Set_Button_Picture(i, 0);
    Clear_Miss_Marks();
    Keyboard.Clear_All();
    Controls.Label_Key_Char_Time_Info->setText(Time_Text(0));
    Controls.Label_Key_Char_Count->clear();
    Controls.Label_Key_Char_Right_or_Wrong_Rate->clear();
    Controls.Label_Key_Char_Line_Info->clear();
    Controls.Label_Key_Char_Show_Msg->clear();
    Controls.Picture_Input->hide();
}

void Key_Practice::Key_Practice_Prepare()
{
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Miss_Full = false;
    Paused = false;
    Read_Setting(QString::fromUtf8(Setting_Keys::Char_Type_Method.Section),
        QString::fromUtf8(Setting_Keys::Char_Type_Method.Key),
        QString::fromUtf8(Setting_Keys::Char_Type_Method.Default), Type_Method);
    // Only the two lessons exist; a lesson made here is one of the main keyboard.
    if (Type_Method != 1 || Generated)
        Type_Method = 0;
    Load_Pictures();
    // For the keypad lesson, the keypad picture is loaded once, raised above the background, and
    // Num Lock is switched on.
    if (Type_Method == 1) {
        if (!Controls.Picture_Char_Num_Keyboard->Has_Picture())
            Load_Picture_To_PictureBox(Controls.Picture_Char_Num_Keyboard, QStringLiteral("jp2"));
        Controls.Picture_Char_Num_Keyboard->show();
        Controls.Picture_Char_Num_Keyboard->raise();
        Set_Num_Lock_On();
    } else {
        Controls.Picture_Char_Num_Keyboard->hide();
    }
    Hide_Speed_Gauge(Speed());
    Controls.RichText_Char_User->setEnabled(false);
    Clear_Screen();
}

void Key_Practice::Key_Practice_Load()
{
    Clear_Screen();
    Reset_Speed_Gauge(State, Speed());
    Read_Setting(QString::fromUtf8(Setting_Keys::Char_Type_Method.Section),
        QString::fromUtf8(Setting_Keys::Char_Type_Method.Key),
        QString::fromUtf8(Setting_Keys::Char_Type_Method.Default), Type_Method);
    if (Type_Method != 1 || Generated)
        Type_Method = 0;
    Read_Setting(QString::fromUtf8(Setting_Keys::Char_Remember_Flag.Section),
        QString::fromUtf8(Setting_Keys::Char_Remember_Flag.Key),
        QString::fromUtf8(Setting_Keys::Char_Remember_Flag.Default), Remember_Flag);
    Read_Setting(QString::fromUtf8(Setting_Keys::Char_Cursor_Prompt.Section),
        QString::fromUtf8(Setting_Keys::Char_Cursor_Prompt.Key),
        QString::fromUtf8(Setting_Keys::Char_Cursor_Prompt.Default), State.Cursor_Prompt);
    if (Type_Method == 1)
        Controls.Picture_Char_Num_Keyboard->show();

    Paused = false;
    State.Start_Time = State.Line_Start_Time = 0;
    Pause_Start = Pause_Total = Line_Pause_Total = 0;
    Miss_Count = 0;
    Line_Right = Line_Wrong = 0;
    State.Speed = State.Max_Speed = 0;
    State.Typed_Count = 0;
    State.User_Len = 0;
    State.Line_Len = 0;
    State.Expected_Pos = 1;

    State.Line_No = 1;
    State.Score = 0;
    // A remembered line and score are used only when Remember_Flag is 1 and the lesson comes from
    // a file. They are kept per type method.
    if (Remember_Flag == 1 && !Generated) {
        const QString key = Type_Method_Key(Type_Method);
        qint32 line_no = 1, score = 0;
        Read_Setting(QString::fromUtf8(Setting_Section::English_Char_Line_Num), key,
            QString::fromUtf8(Setting_Keys::Char_Line_Num_Default), line_no);
        Read_Setting(QString::fromUtf8(Setting_Section::English_Char_Count_Num), key,
            QString::fromUtf8(Setting_Keys::Char_Count_Num_Default), score);
        State.Line_No = line_no;
        State.Score = score;
    }
    if (Generated) {
        Lesson = Generated_Lesson;
        State.Line_Count = Lesson.Line_Count();
    } else {
        // The lesson file is App_Path/English/Character/<type method>.txt. A missing file leaves
        // Line_Count at 0, which disables Start below.
        State.Line_Count = Load_Key_Lesson(
            App_Path + QStringLiteral("/English/Character/") + Type_Method_Key(Type_Method) + QStringLiteral(".txt"),
            Lesson);
    }
    // A remembered place the lesson no longer has starts the lesson afresh.
    if (State.Line_No < 1 || State.Line_No > State.Line_Count || State.Score < 0) {
        State.Line_No = 1;
        State.Score = 0;
    }
    Take_Expected();
    // Line_Start_Score is the point total that Restart_Line goes back to.
    State.Line_Start_Score = State.Score;
    Line_Pause_Total = 0;
    Keyboard.Show(Expected_Key);
    Show_Hint();
    Show_Points();
    // Without a lesson there is nothing to start.
    Controls.Image_Key_Char[Start_Button]->setEnabled(State.Line_Count > 0);
}

QString Key_Practice::Current_Line() const
{
    // Line_No counts from 1; a number out of range gives an empty line.
    const int i = State.Line_No - 1;
    return i >= 0 && i < Lesson.Lines.size() ? Lesson.Lines.at(i) : QString();
}

void Key_Practice::Take_Expected()
{
    const QString line = Current_Line();
    const int i = State.Expected_Pos - 1;
    // Past the end of the line, the expected character becomes Line_End_Marker. For "ab",
    // positions 1 and 2 give 'a' and 'b', and position 3 gives the marker, whose key the learner
    // then presses.
    Expected_Char = i >= 0 && i < line.size() ? line.at(i) : Line_End_Marker;
    Expected_Code = Expected_Char.unicode();
    Expected_Key = Key_Image_Of(Expected_Code, Type_Method);
}

QString Key_Line_Accuracy_Text(qint32 right, qint32 wrong)
{
    // Nothing pressed in this line yet: no figure rather than a discouraging 0.00%.
    if (right + wrong <= 0)
        return QStringLiteral("—");
    // For example, 19 right and 1 wrong pass 19 of 20 to Percent_Text.
    return Percent_Text(right, right + wrong);
}

QString Key_Line_Info_Text(int line_no, int line_count)
{
    if (line_count <= 0)
        return QString();
    return QStringLiteral("第 %1 行 / 共 %2 行").arg(line_no).arg(line_count);
}

void Key_Practice::Show_Points()
{
    Controls.Label_Key_Char_Count->setText(QString::number(State.Score));
    Controls.Label_Key_Char_Right_or_Wrong_Rate->setText(Key_Line_Accuracy_Text(Line_Right, Line_Wrong));
}

void Key_Practice::Show_Hint()
{
    const int i = State.Line_No - 1;
    if (i >= 0 && i < Lesson.Hints.size()) {
        // A hint stored in the lesson (for generated lessons) is used in place of the header's
        // hint.
        Controls.Label_Key_Char_Show_Msg->setText(Lesson.Hints.at(i));
        return;
    }
    Controls.Label_Key_Char_Show_Msg->setText(
        i >= 0 && i < Lesson.Headers.size() ? Hint_Text(Lesson.Headers.at(i)) : QString());
    Controls.Label_Key_Char_Line_Info->setText(Key_Line_Info_Text(State.Line_No, State.Line_Count));
}

void Key_Practice::Store_Position(int line_no, qint32 score)
{
    // A lesson made for the moment keeps no place.
    if (Generated)
        return;
    // Line and score are stored under the type method's key, so each lesson keeps its own place.
    const QString key = Type_Method_Key(Type_Method);
    Save_Setting(QString::fromUtf8(Setting_Section::English_Char_Line_Num), key, QString::number(line_no));
    Save_Setting(QString::fromUtf8(Setting_Section::English_Char_Count_Num), key, QString::number(score));
}

void Key_Practice::Key_Practice_Start()
{
    // Without a lesson, Start does nothing; the button is disabled in that case too.
    if (State.Line_Count <= 0)
        return;
    Practice_Flags.Practice_Started = true;
    Practice_Flags.Single_Key_Phase = true;
    Controls.Image_Key_Char[Start_Button]->setEnabled(false);
    // The practice clock and the line clock both start now. The keystroke timer restarts, so the
    // first interval is measured from Start.
    State.Start_Time = State.Line_Start_Time = Now_Seconds();
    Single_Key_Timer.Restart();
    Controls.Image_Key_Char[Pause_Button]->setEnabled(true);
    Controls.Image_Key_Char[End_Button]->setEnabled(true);
    Set_Timer_Check_Enabled(true);
}

void Key_Practice::Key_Practice_Pause()
{
    if (!Practice_Flags.Practice_Started)
        return;
    const double now = Now_Seconds();
    if (!Paused) {
        Set_Timer_Check_Enabled(false);
        Pause_Start = now;
        Paused = true;
        Practice_Flags.Single_Key_Phase = false;
        Set_Button_Picture(Pause_Button, 4);
        Controls.Image_Key_Char[Pause_Button]->Set_ToolTipText(QStringLiteral("继续"));
    } else {
        // Paused time is added to both totals on resume, so the practice time and the line speed
        // leave it out: pausing at 30 s and resuming at 45 s adds 15 to each.
        Pause_Total += now - Pause_Start;
        Line_Pause_Total += now - Pause_Start;
        Paused = false;
        Set_Button_Picture(Pause_Button, 0);
        Set_Timer_Check_Enabled(true);
        // Back to the phase that was paused: the single keys, or the line being typed.
        Practice_Flags.Single_Key_Phase = !Controls.Picture_Input->isVisible();
        Controls.Image_Key_Char[Pause_Button]->Set_ToolTipText(QStringLiteral("暂停"));
    }
}

void Key_Practice::Key_Practice_Stop()
{
    Practice_Flags.Practice_Started = false;
    Set_Timer_Check_Enabled(false);
    Controls.RichText_Char_User->setEnabled(false);
    Controls.Image_Key_Char[Start_Button]->setEnabled(true);
    Controls.Image_Key_Char[Pause_Button]->setEnabled(false);
    Controls.Image_Key_Char[End_Button]->setEnabled(false);
    Paused = false;
    Set_Button_Picture(Pause_Button, 0);
    // Stop goes back through Prepare and Load. These read the settings and the place stored at the
    // last Next_Line again, so the screen is ready for another Start.
    Key_Practice_Prepare();
    Key_Practice_Load();
}

void Key_Practice::Key_Down(int &key_code, int shift)
{
    (void)key_code;
    // The warning is refreshed on each key down and key up, in any phase, so it changes before the
    // next poll.
    Warning->Refresh();
    if (!Practice_Flags.Single_Key_Phase)
        return;
    if (Practice_Flags.Practice_Started)
        Ctrl_Held = shift == Shift_Mask::Ctrl;
    else
        Play_Click_Sound();
}

void Key_Practice::Key_Press(int &key_ascii)
{
    if (!Practice_Flags.Single_Key_Phase || !Practice_Flags.Practice_Started || Paused || key_ascii == 0)
        return;
    Single_Key_Press(key_ascii);
    // Single keys are judged here only; no control types them.
    key_ascii = 0;
}

void Key_Practice::Key_Up(int, int)
{
    Warning->Refresh();
    if (!Miss_Full)
        return;
    // Miss_Full is set on the tenth miss. The question is asked at the following key up, once per
    // filling: Repeat starts the line again, and any other answer stops the practice.
    Miss_Full = false;
    if (Ask_End_Of_Unit(
            End_Box::Yes_No, QStringLiteral("这一行已经按错 %1 次了，先放慢速度，看准闪亮的键再按。").arg(Line_Wrong))
        == Unit_Choice::Repeat)
        Restart_Line();
    else
        Key_Practice_Stop();
}

void Key_Practice::Single_Key_Press(int code)
{
    if (code == 0)
        return;
    // The other character of the expected key counts too; the shift state is not judged.
    const bool right = Expected_Key != No_Key ? Key_Carries(Expected_Key, code) : code == Expected_Code;
    // A key pressed with Ctrl held is a command, not typing: a wrong one costs nothing.
    if (!right && Ctrl_Held)
        return;
    // Each counted key adds to Typed_Count and to the line's right or wrong tally. The interval
    // since the previous key is taken for every counted key, but it goes into the per-key
    // statistics only for real characters, not for the line end.
    State.Typed_Count += 1;
    if (right)
        Line_Right += 1;
    else
        Line_Wrong += 1;
    const qint64 interval = Single_Key_Timer.Next();
    if (Expected_Char != Line_End_Marker)
        Key_Stats().Record(Expected_Char, !right, interval);
    if (right) {
        if (code == Key_Code::Return)
            Play_Enter_Sound();
        else
            Play_Type_Sound(Key_Index_Of(code));
        // A right key clears the highlight and gives 20 points. Then either the next position's
        // key is lit or, after the marker, the line panel opens.
        Keyboard.Clear_All();
        State.Score += 20;
        if (Expected_Char != Line_End_Marker) {
            State.Expected_Pos += 1;
            Take_Expected();
            Keyboard.Show(Expected_Key);
        } else {
            Open_Line_Box();
        }
    } else {
        const int pressed = Key_Image_Of(code, Type_Method);
        // A wrong key is marked on the keyboard, with the error sound, only when it maps to a key
        // other than the expected one.
        if (pressed != No_Key && pressed != Expected_Key) {
            Keyboard.Show_Wrong(pressed);
            Play_Error_Sound();
        }
        // Only the first Miss_Marks misses of a line cost points and add a mark picture: the first
        // shows mark 0, and the tenth shows mark 9 and sets Miss_Full. Later misses are only
        // counted.
        if (Miss_Count < Miss_Marks) {
            if (State.Score >= 20)
                State.Score -= 20;
            Miss_Count += 1;
            Load_Picture_To_Image(Controls.Image_Key_Char_Miss[Miss_Count - 1],
                QStringLiteral("mycharku") + QString::number(Miss_Count - 1));
            if (Miss_Count == Miss_Marks)
                Miss_Full = true;
        }
    }
    Show_Points();
}

void Key_Practice::Open_Line_Box()
{
    // Leaving the single-key phase first sends key events to the line box. Expected_Pos starts
    // again at 1 for typing the same line as text.
    Practice_Flags.Single_Key_Phase = false;
    State.Expected_Pos = 1;
    Line_Member.Show_Line(Current_Line(), English_Box_Font());
    Take_Expected();
    Controls.Picture_Input->show();
    Controls.Picture_Input->raise();
    Controls.RichText_Char_User->SetFocus();
}

void Key_Practice::Line_End()
{
    if (State.Line_No < State.Line_Count) {
        switch (Ask_End_Of_Unit(Key_Line_End_Box(State.Score - State.Line_Start_Score, State.Typed_Count),
            Unit_Summary(QStringLiteral("第 %1 行").arg(State.Line_No), Line_Right, Line_Wrong))) {
        case Unit_Choice::Next: Next_Line(); return;
        case Unit_Choice::Repeat: Restart_Line(); return;
        case Unit_Choice::Stop: break;
        }
    } else {
        // The lesson is finished: the next practice starts it again.
        Store_Position(1, 0);
    }
    Set_Timer_Check_Enabled(false);
    Keyboard.Clear();
    Key_Practice_Stop();
}

void Key_Practice::Next_Line()
{
    Controls.Picture_Input->hide();
    Controls.RichText_Char_User->setEnabled(false);
    Keyboard.Clear();
    Clear_Miss_Marks();
    State.Expected_Pos = 1;
    State.Line_No += 1;
    // The new line number and the current points are stored at once, so a later start resumes at
    // this line.
    Store_Position(State.Line_No, State.Score);
    Take_Expected();
    State.Line_Start_Score = State.Score;
    Miss_Count = 0;
    Line_Right = Line_Wrong = 0;
    Line_Pause_Total = 0;
    State.Typed_Count = 0;
    State.Max_Speed = 0;
    Keyboard.Show(Expected_Key);
    Clear_Speed_Gauge(Speed());
    Show_Hint();
    Show_Points();
    Practice_Flags.Single_Key_Phase = true;
    State.Line_Start_Time = Now_Seconds();
    Single_Key_Timer.Restart();
}

void Key_Practice::Restart_Line()
{
    Clear_Miss_Marks();
    Keyboard.Clear_All();
    if (Controls.Picture_Input->isVisible()) {
        Controls.Picture_Input->hide();
        Controls.RichText_Char_User->setEnabled(false);
    }
    State.Expected_Pos = 1;
    Take_Expected();
    Miss_Count = 0;
    Line_Right = Line_Wrong = 0;
    // Points go back to their value when the line began, undoing the gains and losses of both
    // phases. The line number and the stored place stay as they are.
    State.Score = State.Line_Start_Score;
    State.Typed_Count = 0;
    State.Max_Speed = 0;
    Line_Pause_Total = 0;
    State.Line_Start_Time = Now_Seconds();
    Keyboard.Show(Expected_Key);
    Show_Points();
    Clear_Speed_Gauge(Speed());
    Practice_Flags.Single_Key_Phase = true;
}

void Key_Practice::Timer_Check_Tick()
{
    const double now = Now_Seconds();
    Rich_Text_Box *user = Controls.RichText_Char_User;
    if (Controls.Picture_Input->isVisible() && (user->SelStart() != user->Text_Length() || user->SelLength() != 0))
        user->Set_SelStart(user->Text_Length());
    Update_Time_Label(Controls.Label_Key_Char_Time_Info, now - State.Start_Time - Pause_Total);
    // The elapsed time leaves out all paused time; the speed uses the line's own clock and its own
    // pauses.
    Update_Speed_Gauge(State, Speed(), now - State.Line_Start_Time - Line_Pause_Total);
}
