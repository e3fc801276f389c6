/*
 * Drives the word screen. Course words appear one at a time in the word box; after every Words_Num
 * words, or at the course's last word, the words shown so far are joined into a line for the
 * learner to retype in the line panel. After every Lines_Num lines the group ends, and the learner
 * chooses the next group, a repeat, or stop. Two Compare_Member subclasses share one
 * Practice_State and one on-screen keyboard, and they report back through Word_Done,
 * Word_Line_Done and the right/wrong counters. Begin_Pos, the 1-based byte offset of the next
 * entry, and Studied_Count are saved per course key unless reviewing, so a practice with
 * Remember_Flag 1 resumes where it stopped.
 */
#include "practice/word/word_practice.h"

#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "notebook/mistake_notebook.h"
#include "own/own_material.h"
#include "platform/sound.h"
#include "platform/speech.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/key_table.h"
#include "practice/core/figures.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/speed_bar.h"
#include "practice/core/timer_check.h"
#include "practice/word/speak_switch.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QLabel>

namespace {
// Word boxes discard Left arrow and Ctrl+A outright: the learner corrects with Backspace.
void Discard_Moving_Keys(int &key_code, int shift)
{
    // Only plain Ctrl+A is discarded, because the shift state must equal Ctrl exactly.
    if (key_code == Key_Code::Left || (key_code == 'A' && shift == Shift_Mask::Ctrl))
        key_code = 0;
}

// Reads one setting, with its default, into a variable of any type that Read_Setting accepts.
template <typename T> void Read_Key(const Setting_Key &key, T &variable)
{
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), variable);
}
} // namespace

Word_Box_Member::Word_Box_Member(Word_Practice &owner, Practice_State &state) : Compare_Member(state), owner(owner)
{
    // Unlike the line member, the word box also sets Guard_After_Wrong and Finish_On_Key_Down.
    Guard_After_Wrong = true;
    Enter_Needs_Equal_Text = true;
    Finish_On_Key_Down = true;
}

void Word_Box_Member::Member_KeyDown(int &key_code, int shift)
{
    Discard_Moving_Keys(key_code, shift);
}

void Word_Box_Member::End_Of_Line()
{
    owner.Word_Done();
}

void Word_Box_Member::Count_Right()
{
    owner.Group_Right += 1;
}

void Word_Box_Member::Count_Wrong()
{
    owner.Group_Wrong += 1;
    // Marks the whole current word for the mistake notebook when it is done; the line member
    // tracks wrong words by index instead.
    owner.Word_Wrong = true;
}

Word_Line_Member::Word_Line_Member(Word_Practice &owner, Practice_State &state) : Compare_Member(state), owner(owner)
{
    Enter_Needs_Equal_Text = true;
}

void Word_Line_Member::Member_KeyDown(int &key_code, int shift)
{
    Discard_Moving_Keys(key_code, shift);
}

void Word_Line_Member::End_Of_Line()
{
    owner.Word_Line_Done();
}

void Word_Line_Member::Count_Right()
{
    owner.Group_Right += 1;
}

void Word_Line_Member::Count_Wrong()
{
    owner.Group_Wrong += 1;
    // The word of the line the character belongs to: the spaces before it count the words.
    const int position = State.Expected_Pos;
    // Positions are 1-based. For "cat dog" with Expected_Pos 5 (the "d"), the one space at
    // position 4 makes word 1. A wrong space belongs to no word and is not recorded.
    int word = 0;
    for (int p = 1; p < position; ++p)
        if (Source_Char(p) == QLatin1Char(' '))
            ++word;
    if (Source_Char(position) != QLatin1Char(' '))
        owner.Line_Wrong_Words.insert(word);
}

Word_Practice::Word_Practice(Picture_Box *screen)
    : Controls(screen), Word_Member(*this, State), Line_Member(*this, State)
{
    // Both members use this keyboard and the same State, so positions and speed figures carry over
    // between the word box and the line box.
    Keyboard.Bind(Controls.Image_Word_Character);
    Word_Member.Bind(Controls.RichText_Source_Word, Controls.RichText_Input_Word, &Keyboard);
    Word_Member.Connect_Events(Lock_Variant::B);
    Line_Member.Bind(Controls.RichText_Input_Source, Controls.RichText_Input_User, &Keyboard);
    Line_Member.Connect_Events(Lock_Variant::B);
    Keep_Focus(Controls.RichText_Input_Word, Controls.RichText_Input_Word);
    // The warning is tied to the Caps Lock key image so it can follow that key's state.
    Warning = new Typing_Warning(Controls.Picture_BG, "Picture_BG(9)", "Label_Word_Warning",
        Controls.Image_Word_Character.value(Key_Image::Caps_Lock));
    Keep_Focus(Controls.RichText_Input_User, Controls.Picture_Input_Word);
    for (Rich_Text_Box *box : {Controls.RichText_Input_Word, Controls.RichText_Input_User})
        box->On_Click = [box] { box->Set_SelStart(box->Text_Length()); };
    QObject::connect(
        Controls.Button_Word_Speak, &QAbstractButton::clicked, Controls.Button_Word_Speak, [this](bool on) {
            Set_Speak_Words_Wanted(on);
            Refresh_Speak_Switch();
            if (Speak && Controls.RichText_Input_Word->isEnabled())
                Word_Speaker::Instance().Say(Current.Word);
            // The keys go on to the word box.
            if (Controls.RichText_Input_Word->isEnabled())
                Controls.RichText_Input_Word->SetFocus();
            else if (Controls.RichText_Input_User->isEnabled())
                Controls.RichText_Input_User->SetFocus();
        });
    Picture_Box *panel = Controls.Picture_Input_Word;
    panel->On_MouseDown = [panel](int button, int, int x, int y) {
        // Button 2 is the right button; x and y arrive in twips and are converted to pixels before
        // mapping to the screen.
        if (button == 2)
            Popup_Main_Menu(panel->mapToGlobal(QPoint(Twips_To_Pixels(x), Twips_To_Pixels(y))));
    };
}

Word_Practice::~Word_Practice() = default;

void Word_Practice::Prepare(int)
{
    Practice_Flags.Change_Guard = true;
    Word_Practice_Prepare();
    Warning->Set_Active(true);
}

void Word_Practice::Key_Down(int &, int)
{
    Warning->Refresh();
}

void Word_Practice::Key_Up(int, int)
{
    Warning->Refresh();
}

void Word_Practice::Start()
{
    Word_Practice_Start();
}

void Word_Practice::Leave()
{
    Warning->Set_Active(false);
    // Leaving stops the clock, disables both boxes and drops the line's words, so nothing carries
    // over into the next visit.
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Enter_Pending = false;
    Controls.RichText_Input_Word->setEnabled(false);
    Controls.RichText_Input_User->setEnabled(false);
    Line_Words.clear();
    Line_Explanations.clear();
    Line_Wrong_Words.clear();
}

void Word_Practice::Load_Pictures()
{
    // Pictures are loaded only the first time; later visits reuse them.
    if (!Controls.Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(Controls.Picture_BG, QStringLiteral("dc"));
    if (!Controls.Picture_Input_Word->Has_Picture())
        Load_Picture_To_PictureBox(Controls.Picture_Input_Word, QStringLiteral("wd"));
}

void Word_Practice::Word_Practice_Prepare()
{
    Load_Pictures();
    Controls.Picture_Input_Word->hide();
    Hide_Speed_Gauge(Speed());
    Keyboard.Clear_All();
    Controls.Label_Word_Time_Info->setText(Time_Text(0));
    Controls.Label_Word_Num->clear();
    Controls.Label_Word_Course_Name->clear();
}

void Word_Practice::Show_Course_Label()
{
    const QString name = Lesson == Own_Word_Lesson ? Own_Course : Word_Course_Name(Lesson);
    // The tag beside the label already reads "课程": the label names the course and the group.
    Controls.Label_Word_Course_Name->setText(name + QStringLiteral(" · 第 %1 组").arg(Group_No));
}

void Word_Practice::Show_Studied()
{
    Controls.Label_Word_Num->setText(QString::number(Studied_Count));
}

QString Word_Practice::Course_Key() const
{
    // An own list keeps its place under its name.
    return Lesson == Own_Word_Lesson ? QStringLiteral("Own ") + Own_Course : QString::number(Lesson);
}

void Word_Practice::Store_Begin_Pos(qint32 value)
{
    // The review course changes with the notebook: it always starts at its first word.
    if (Reviewing())
        return;
    Save_Setting(QString::fromUtf8(Setting_Section::English_Word_Begin_Pos), Course_Key(), QString::number(value));
}

void Word_Practice::Store_Studied(qint32 value)
{
    if (Reviewing())
        return;
    Save_Setting(QString::fromUtf8(Setting_Section::English_Word_Studyed_Num), Course_Key(), QString::number(value));
}

void Word_Practice::Refresh_Speak_Switch()
{
    Speak_Switch *button = Controls.Button_Word_Speak;
    const bool wanted = Speak_Words_Wanted();
    QString problem;
    if (!System_Parameter.Sound_Card_Exist)
        problem = QStringLiteral("没有找到声音设备，不能朗读单词。接上耳机或音箱后重新打开单词练习。");
    else
        problem = Word_Speaker::Instance().Engine_Problem();
    // When there is a problem the switch is disabled and unchecked, but the stored wish is left
    // untouched, so it comes back once the problem is gone.
    button->setEnabled(problem.isEmpty());
    button->setChecked(wanted && problem.isEmpty());
    Speak = wanted && problem.isEmpty();
    button->setToolTip(!problem.isEmpty() ? problem
            : Speak                       ? QStringLiteral("朗读单词：开（点一下关闭）")
                                          : QStringLiteral("朗读单词：关（点一下打开）"));
}

void Word_Practice::Word_Practice_Start()
{
    Refresh_Speak_Switch();
    Reset_Speed_Gauge(State, Speed());
    Read_Key(Setting_Keys::Word_Lesson, Lesson);
    // A course chosen elsewhere for the next start overrides the stored lesson once, then is
    // consumed.
    if (Word_Course_For_Next_Start >= 0) {
        Lesson = qint16(Word_Course_For_Next_Start);
        Word_Course_For_Next_Start = -1;
    }
    Read_Key(Setting_Keys::Word_Words_Num, Words_Num);
    Read_Key(Setting_Keys::Word_Lines_Num, Lines_Num);
    Read_Key(Setting_Keys::Word_Remember_Flag, Remember_Flag);
    Read_Key(Setting_Keys::Word_Cursor_Prompt, State.Cursor_Prompt);
    // Values the dialog never stores fall back to the defaults.
    Own_Course = Setting_Keys::Word_Own_Course.Read();
    // An own list that no longer exists also falls back to course 3.
    if (Lesson == Own_Word_Lesson && !Own_Word_Lists().contains(Own_Course))
        Lesson = 3;
    if ((Lesson < 0 || Lesson >= Word_Course_Count) && Lesson != Word_Review_Lesson && Lesson != Own_Word_Lesson)
        Lesson = 3;
    if (Words_Num < 1)
        Words_Num = 4;
    if (Lines_Num < 1)
        Lines_Num = 4;
    State.Speed = 0;
    State.User_Len = 0;
    State.Expected_Pos = 1;
    Words_In_Line = 0;
    Lines_Done = 0;
    Group_No = 1;
    Group_Right = Group_Wrong = 0;
    Studied_Count = 0;
    Begin_Pos = 1;
    // Resuming applies only to a remembered, non-review course; otherwise the course starts at
    // offset 1 with nothing studied.
    if (Remember_Flag == 1 && !Reviewing()) {
        Read_Setting(QString::fromUtf8(Setting_Section::English_Word_Studyed_Num), Course_Key(),
            QString::fromUtf8(Setting_Keys::Word_Studyed_Num_Default), Studied_Count);
        Read_Setting(QString::fromUtf8(Setting_Section::English_Word_Begin_Pos), Course_Key(),
            QString::fromUtf8(Setting_Keys::Word_Begin_Pos_Default), Begin_Pos);
        if (Studied_Count < 0)
            Studied_Count = 0;
    }
    // Snapshot of the group's start, which Repeat_Group rewinds to.
    Group_Studied_Count = Studied_Count;
    Group_Begin_Pos = Begin_Pos;

    if (Reviewing()) {
        Course_Path.clear();
        // The review course is built from notebook bytes, so it has no path and is never stored.
        Course.Load_Bytes(Review_Course_Bytes());
    } else if (Lesson == Own_Word_Lesson) {
        Course_Path = Own_Word_List_File(Own_Course);
        Course.Load(Course_Path);
    } else {
        Course_Path = App_Path + QStringLiteral("/English/Word/") + Course_Key() + QStringLiteral(".txt");
        Course.Load(Course_Path);
    }
    Show_Course_Label();
    Show_Studied();
    Line_Words.clear();
    Line_Explanations.clear();
    Line_Wrong_Words.clear();
    if (Course.Is_Empty()) {
        // A missing or empty course offers nothing to type.
        Controls.RichText_Input_Word->setEnabled(false);
        if (Reviewing()) {
            Rich_Text_Box *explain = Controls.RichText_Source_Word_Explain;
            explain->Set_Box_Font(Chinese_Box_Font(12));
            explain->Set_Text(QStringLiteral("错词本里没有单词。单词练习中打错的单词会记在错词本里，在这里复习。"));
        }
        return;
    }
    // Reading the first entry also moves Begin_Pos on to the following entry.
    Load_Next_Word();
    State.Start_Time = Now_Seconds();
    State.Typed_Count = 0;
    State.Max_Speed = 0;
    State.Line_Start_Time = State.Start_Time;
    Show_Word();
    Set_Timer_Check_Enabled(true);
}

void Word_Practice::Load_Next_Word()
{
    // Advances Begin_Pos to the next entry's offset, or wraps it to 1 with Last_Word set at the
    // course's end.
    Course.Read_Entry(Begin_Pos, Current, Last_Word);
}

void Word_Practice::Show_Word()
{
    Word_Member.Show_Line(Current.Word, English_Box_Font());
    Rich_Text_Box *explain = Controls.RichText_Source_Word_Explain;
    explain->Set_Text(QString());
    explain->Set_Box_Font(Chinese_Box_Font(12));
    explain->Set_Text(Current.Explanation);
    // The shown words collect here for the coming line; their indices are the word numbers
    // Count_Wrong computes.
    Line_Words.append(Current.Word);
    Line_Explanations.append(Current.Explanation);
    Word_Wrong = false;
    // Synthesised off this thread: the word box takes keys at once.
    if (Speak)
        Word_Speaker::Instance().Say(Current.Word);
    Controls.RichText_Input_Word->SetFocus();
}

void Word_Practice::Note_Word_Typed()
{
    if (Word_Wrong)
        Note_Mistake(Mistake_Kind::Word, Current.Word, Current.Explanation);
    else
        Note_Right(Mistake_Kind::Word, Current.Word);
    Word_Wrong = false;
}

void Word_Practice::Note_Line_Typed()
{
    // Indices outside the line's words are skipped; a missing explanation reads as empty.
    for (int index : std::as_const(Line_Wrong_Words))
        if (index >= 0 && index < Line_Words.size())
            Note_Mistake(Mistake_Kind::Word, Line_Words.at(index), Line_Explanations.value(index));
    Line_Wrong_Words.clear();
}

void Word_Practice::Word_Done()
{
    Note_Word_Typed();
    Words_In_Line += 1;
    Studied_Count += 1;
    Show_Studied();
    Store_Studied(Studied_Count);
    // With Words_Num 4, words 1 to 3 load the next word and word 4 opens the line; Last_Word opens
    // it early. Begin_Pos is stored before loading, so a resume starts at the word about to be
    // shown.
    if (Words_In_Line % Words_Num != 0 && !Last_Word) {
        Keyboard.Clear();
        State.Expected_Pos = 1;
        State.User_Len = 0;
        Store_Begin_Pos(Begin_Pos);
        Load_Next_Word();
        Show_Word();
        return;
    }
    Open_Word_Line();
}

void Word_Practice::Open_Word_Line()
{
    Keyboard.Clear();
    // The word box is disabled while the line panel is raised over it, so the keys go to the line
    // box.
    Controls.RichText_Input_Word->setEnabled(false);
    Controls.Picture_Input_Word->show();
    Controls.Picture_Input_Word->raise();
    State.Expected_Pos = 1;
    // Words are joined by single spaces, which is what Count_Wrong counts to find the word.
    Line_Member.Show_Line(Line_Words.join(QLatin1Char(' ')), English_Box_Font());
    Controls.RichText_Input_User->SetFocus();
}

void Word_Practice::Word_Line_Done()
{
    Note_Line_Typed();
    if (Last_Word) {
        // The course is finished: the next practice starts it from its first word.
        Store_Begin_Pos(1);
        Store_Studied(0);
        Word_Practice_End();
        return;
    }
    Lines_Done += 1;
    if (Lines_Done % Lines_Num != 0) {
        Controls.RichText_Input_User->setEnabled(false);
        Controls.Picture_Input_Word->hide();
        Keyboard.Clear();
        State.Expected_Pos = 1;
        Words_In_Line = 0;
        Store_Begin_Pos(Begin_Pos);
        Load_Next_Word();
        Line_Words.clear();
        Line_Explanations.clear();
        Show_Word();
        return;
    }
    // The clock stays stopped while the dialog is open; Next and Repeat restart it with a fresh
    // start time, and Stop leaves it off.
    Set_Timer_Check_Enabled(false);
    switch (Ask_End_Of_Unit(End_Box::Yes_Retry_No, Unit_Summary(QStringLiteral("这一组"), Group_Right, Group_Wrong))) {
    case Unit_Choice::Next: Next_Group(); break;
    case Unit_Choice::Repeat: Repeat_Group(); break;
    case Unit_Choice::Stop: Word_Practice_End(); return;
    }
    Set_Timer_Check_Enabled(true);
    State.Start_Time = Now_Seconds();
}

void Word_Practice::Restart_Group(bool next)
{
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Change_Guard = true;
    Controls.RichText_Source_Word->Set_Text(QString());
    Controls.RichText_Source_Word_Explain->Set_Text(QString());
    Controls.RichText_Input_Word->Set_Text(QString());
    Word_Member.Reset_User_Text();
    Controls.Picture_Input_Word->hide();
    Controls.RichText_Input_User->setEnabled(false);
    Keyboard.Clear_All();
    State.User_Len = 0;
    State.Expected_Pos = 1;
    if (next) {
        Group_No += 1;
        Group_Studied_Count = Studied_Count;
        Group_Begin_Pos = Begin_Pos;
        Lines_Done = 0;
    } else {
        // At a group's end Lines_Done equals Lines_Num, so this brings it back to 0, as Next does.
        Lines_Done -= Lines_Num;
        State.Start_Time = 0;
        // Not stored until the next word is done.
        Studied_Count = Group_Studied_Count;
        Begin_Pos = Group_Begin_Pos;
        Show_Studied();
    }
    Words_In_Line = 0;
    Group_Right = Group_Wrong = 0;
    // Next stores the new group's start at once; Repeat rewinds only in memory.
    if (next)
        Store_Begin_Pos(Begin_Pos);
    // For a repeat this reads the group's first word again from the restored Begin_Pos.
    Load_Next_Word();
    State.Typed_Count = 0;
    State.Max_Speed = 0;
    State.Line_Start_Time = Now_Seconds();
    Line_Words.clear();
    Line_Explanations.clear();
    Line_Wrong_Words.clear();
    Show_Word();
    Show_Course_Label();
    Clear_Speed_Gauge(Speed());
    Set_Timer_Check_Enabled(true);
}

void Word_Practice::Next_Group()
{
    Restart_Group(true);
}

void Word_Practice::Repeat_Group()
{
    Restart_Group(false);
}

void Word_Practice::Word_Practice_End()
{
    Set_Timer_Check_Enabled(false);
    Controls.RichText_Input_User->setEnabled(false);
    Controls.RichText_Input_Word->setEnabled(false);
    // The course place is not stored here; it was stored as each word was done, or reset when the
    // course was finished.
    Keyboard.Clear();
}

void Word_Practice::Timer_Check_Tick()
{
    const double now = Now_Seconds();
    // Elapsed time counts from the practice or group start, while speed is measured from the
    // current line's start.
    Update_Time_Label(Controls.Label_Word_Time_Info, now - State.Start_Time);
    Update_Speed_Gauge(State, Speed(), now - State.Line_Start_Time);
}
