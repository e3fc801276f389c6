/*
 * Runs listen-and-type on screen 1. A lesson is a pair of files in the language's folder: tN.txt
 * holds the text and sN.wav the recording. The learner types what is played, either with the text
 * shown above (Type_Method 1) or hidden (Type_Method 0). Prepare reads the settings and sets up
 * the boxes, Start picks a lesson, and Load_Audition_Lesson shows it, plays the recording and
 * enables the check timer. Audition_Member filters keys and counts right and wrong characters into
 * the shared State. A lesson ends either when the last character is typed or, in Timer_Tick, when
 * the grace time after the recording has run out.
 */
#include "practice/audition/audition_practice.h"

#include "app/form_begin_type.h"
#include "app/form_clavora.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "practice/article/article_lesson.h"
#include "practice/article/article_practice.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/figures.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/speed_bar.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

// A replaceable hook shown modally before each lesson. The lesson's start time is taken only after
// it returns, so the time the box is open is not counted.
std::function<void()> Show_Begin_Type_Box = [] {
    Form_Begin_Type box(Main_Window());
    box.exec();
};

namespace {
// Reads one setting whose section, key and default all come from the key table as UTF-8.
template <typename T> void Read_Key(const Setting_Key &key, T &variable)
{
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), variable);
}

// Caret-moving keys are swallowed by Key_Down, so the caret always stays at the end of the typed
// text.
bool Is_Moving_Key(int key_code)
{
    return key_code == Key_Code::Left || key_code == Key_Code::Right || key_code == Key_Code::Up
        || key_code == Key_Code::Down || key_code == Key_Code::Home || key_code == Key_Code::End
        || key_code == Key_Code::Prior || key_code == Key_Code::Next;
}

bool Is_Modifier_Key(int key_code)
{
    return key_code == Key_Code::Shift || key_code == Key_Code::Control || key_code == Key_Code::Menu
        || key_code == Key_Code::Capital;
}

// True when the file opens for reading; the QFile closes it when it goes out of scope.
bool Readable(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}
} // namespace

// ---------------------------------------------------------------------------------------

Audition_Member::Audition_Member(Audition_Practice &owner, Practice_State &state) : Compare_Member(state), owner(owner)
{
    Silent = true;
}

// Both boxes are connected once, but each handler acts only while its box is the current
// User_Box(). The box of the other Type_Method therefore ignores keys and changes. A click puts
// the caret back at the end of the text.
void Audition_Member::Connect(Rich_Text_Box *box)
{
    box->On_KeyDown = [this, box](int &key_code, int shift) {
        if (box == User_Box())
            Key_Down(key_code, shift);
    };
    box->On_KeyUp = [this, box](int key_code, int) {
        if (box == User_Box() && owner.Language_Flag == 0)
            Input_Method_Guard(box, key_code);
    };
    box->On_Change = [this, box] {
        if (box == User_Box())
            Changed();
    };
    box->On_Click = [box] { box->Set_SelStart(box->Text_Length()); };
}

void Audition_Member::Use(Rich_Text_Box *source, Rich_Text_Box *user)
{
    Bind(source, user, nullptr);
}

// Checks run in order. Moving keys are dropped first. In English the input-method guard may take
// the key. Shortcut keys are then locked, and Change_Guard is cleared so the change this key
// causes gets compared.
void Audition_Member::Key_Down(int &key_code, int shift)
{
    Rich_Text_Box *box = User_Box();
    if (Is_Moving_Key(key_code)) {
        key_code = 0;
        return;
    }
    if (owner.Language_Flag == 0 && Input_Method_Guard(box, key_code))
        return;
    Lock_Shortcut_Keys(box, key_code, shift, Lock_Variant::B);
    Practice_Flags.Change_Guard = false;
    // Once the whole text is typed, any further key is dropped. The box is locked once, and
    // End_Lock_Time is stamped for the 0.2 s wait in Changed. An empty text (Line_Len 0) never
    // locks.
    if (State.Line_Len > 0 && State.User_Len >= State.Line_Len) {
        key_code = 0;
        if (!owner.End_Locked) {
            owner.End_Locked = true;
            box->Set_Locked(true);
            owner.End_Lock_Time = Now_Seconds();
        }
        return;
    }
    if (Is_Modifier_Key(key_code) || box->Locked())
        return;
    // A line break of the text takes only Enter; Enter is taken only there. Nothing sounds:
    // the recording is playing.
    const bool at_line_end = Source_Char(State.User_Len + 1) == QLatin1Char('\r');
    if ((key_code == Key_Code::Return && !at_line_end) || (at_line_end && key_code != Key_Code::Return))
        key_code = 0;
}

// Practice_Flags.Change_Guard is raised while text is set by code, so those changes are not
// compared as typing.
void Audition_Member::Changed()
{
    if (Practice_Flags.Change_Guard)
        return;
    Compare_On_Change();
    // The change that completes the text finishes the lesson, unless the end lock was taken less
    // than 0.2 s before. End_Locked is cleared afterwards, so the next lesson can take it again.
    if (State.Line_Len > 0 && State.User_Len >= State.Line_Len && Now_Seconds() - owner.End_Lock_Time > 0.2) {
        owner.Finish_Audition_Lesson();
        owner.End_Locked = false;
    }
}

// The accuracy shown is Right_Count / Compared_Count; Count_Take_Back undoes one comparison when a
// character is erased.
void Audition_Member::Count_Right()
{
    State.Right_Count += 1;
    State.Compared_Count += 1;
}

void Audition_Member::Count_Wrong()
{
    State.Compared_Count += 1;
}

void Audition_Member::Count_Take_Back(bool was_right)
{
    State.Compared_Count -= 1;
    if (was_right)
        State.Right_Count -= 1;
}

void Audition_Member::Refresh_Counter()
{
    owner.Show_Progress();
}

// ---------------------------------------------------------------------------------------

Audition_Practice::Audition_Practice(Article_Practice &screen) : Owner(screen), Member(*this, State)
{
    State.Cursor_Prompt = 1;
    // Passed as a function, so Protect_User_Box asks for the language at the time of each check,
    // not at construction.
    auto english = [this] { return Language_Flag == 0; };
    for (Rich_Text_Box *box : Owner.Controls.RichText_Audition) {
        Member.Connect(box);
        Protect_User_Box(box, english);
    }
    Keep_Focus(Owner.Controls.RichText_Audition[0], Owner.Controls.Picture_Article_BG_1);
    Keep_Focus(Owner.Controls.RichText_Audition[1], Owner.Controls.Picture_BG);
    Owner.Controls.RichText_Audition[0]->Set_ToolTipText(QStringLiteral("听到什么就输入什么，行末回车换行"));
    Owner.Controls.RichText_Audition[1]->Set_ToolTipText(QStringLiteral("照着上面的原文听打，行末回车换行"));
    // Every finished sound reaches Recording_Finished, which ignores any file other than the
    // current lesson's recording.
    connect(&Sound_Service::Instance(), &Sound_Service::Music_Finished, this, &Audition_Practice::Recording_Finished);
}

// For example, English lesson 3 gives App_Path + "/English/Audition/t3.txt"; Wave_File gives
// "s3.wav" in the same folder.
QString Audition_Practice::Text_File(int lesson_no) const
{
    return App_Path + Lesson_Folder + QStringLiteral("t") + QString::number(lesson_no) + QStringLiteral(".txt");
}

QString Audition_Practice::Wave_File(int lesson_no) const
{
    return App_Path + Lesson_Folder + QStringLiteral("s") + QString::number(lesson_no) + QStringLiteral(".wav");
}

// For example, "0 1" is English with the text shown; each language and method pair remembers its
// own lesson.
QString Audition_Practice::Remember_Key() const
{
    return QStringLiteral("%1 %2").arg(Language_Flag).arg(Type_Method);
}

Rich_Text_Box *Audition_Practice::User_Box() const
{
    return Owner.Controls.RichText_Audition[Type_Method == 0 ? 0 : 1];
}

QLabel *Audition_Practice::Time_Label() const
{
    return Type_Method == 0 ? Owner.Controls.Label_Article_Time_Info_1 : Owner.Controls.Label_Article_Time_Info;
}

bool Audition_Practice::Running() const
{
    return Owner.Audition_Active;
}

// A lesson counts only when both its text and its recording can be opened.
bool Audition_Practice::Lesson_Pair_Exists(int lesson_no) const
{
    return Readable(Text_File(lesson_no)) && Readable(Wave_File(lesson_no));
}

void Audition_Practice::Prepare(int language)
{
    // Raised first, so clearing the boxes during setup is not compared as typing.
    Practice_Flags.Change_Guard = true;
    Language_Flag = qint16(language);
    Owner.Language_Flag = Language_Flag;
    Lesson_Folder = language == 0 ? QStringLiteral("/English/Audition/") : QStringLiteral("/Chinese/Audition/");
    Remember_Flag = 0;
    // The default is 1 before the setting is read. Any stored value other than 0 becomes 1 (2
    // gives 1), so User_Box() indexes only 0 or 1.
    Type_Method = 1;
    Read_Key(Setting_Keys::Audition_Remember_Flag, Remember_Flag);
    Read_Key(Setting_Keys::Audition_Show_Source, Type_Method);
    if (Type_Method != 0)
        Type_Method = 1;
    Audio_Done = false;
    End_Locked = false;
    End_Lock_Time = 0;
    Setup_Boxes();
}

// The hidden-text method shows the overwrite panel with its background loaded once. Its only box
// is RichText_Audition(0), bound with no source box. The shown-text method uses the screen's
// source box with RichText_Audition(1). In both, the learner's box stays disabled until a lesson
// loads, and the labels and bar are cleared.
void Audition_Practice::Setup_Boxes()
{
    Article_Screen &c = Owner.Controls;
    for (Picture_Box *panel : {c.Picture_Article_BG_1, c.Picture_Article_BG_2})
        panel->move(0, 0);
    Practice_Flags.Change_Guard = true;
    c.RichText_Article_User->hide();
    c.Picture_Article_BG_2->hide();
    if (Type_Method == 0) {
        if (!c.Picture_Article_BG_1->Has_Picture())
            Load_Picture_To_PictureBox(c.Picture_Article_BG_1, QStringLiteral("wz2"));
        c.Picture_Article_BG_1->show();
        c.Picture_Article_BG_1->raise();
        c.RichText_Audition[1]->hide();
        c.RichText_Article_Source->hide();
        c.RichText_Overwrite->hide();
        Member.Use(nullptr, c.RichText_Audition[0]);
        c.RichText_Audition[0]->Set_Text(QString());
        c.RichText_Audition[0]->setEnabled(false);
        c.RichText_Audition[0]->show();
        for (QLabel *label : {c.Label_Article_Right_or_Wrong_Rate_1, c.Label_Article_Process_Speed_1[1],
                 c.Label_Article_Course_Name_1, c.Label_Article_Time_Info_1})
            label->clear();
        Clear_Speed_Bar(c.Label_Article_Process_Speed_1[0]);
    } else {
        if (!c.Picture_BG->Has_Picture())
            Load_Picture_To_PictureBox(c.Picture_BG, QStringLiteral("wz"));
        c.Picture_Article_BG_1->hide();
        c.RichText_Article_Source->Set_Text(QString());
        c.RichText_Article_Source->show();
        Member.Use(c.RichText_Article_Source, c.RichText_Audition[1]);
        c.RichText_Audition[1]->Set_Text(QString());
        c.RichText_Audition[1]->setEnabled(false);
        c.RichText_Audition[1]->show();
        c.RichText_Audition[1]->raise();
        for (QLabel *label : {c.Label_Article_Right_or_Wrong_Rate, c.Label_Article_Process_Speed[1],
                 c.Label_Article_Course_Name, c.Label_Article_Time_Info})
            label->clear();
        Clear_Speed_Bar(c.Label_Article_Process_Speed[0]);
    }
    Member.Reset_User_Text();
}

void Audition_Practice::Start()
{
    Close_Music();
    // A remembered lesson comes from the store; otherwise a random one from 1 to
    // Audition_Random_Lessons is used. A number below 1, or one without both files, falls back to
    // lesson 1.
    if (Remember_Flag == 1)
        Read_Setting(QString::fromUtf8(Setting_Section::Audition_Lession_Index), Remember_Key(),
            QString::fromLatin1(Setting_Keys::Audition_Lession_Index_Default), Lesson_No);
    else
        Lesson_No = Get_Random_Number(1, Audition_Random_Lessons);
    if (Lesson_No < 1 || !Lesson_Pair_Exists(Lesson_No))
        Lesson_No = 1;
    // If lesson 1 is missing too, a message is shown instead. It names the folder without its
    // leading slash, such as "English/Audition/". With the text shown, the message goes in the
    // source box and the learner's box is greyed out.
    if (!Lesson_Pair_Exists(Lesson_No)) {
        // Nothing to listen to: say so instead of starting.
        Rich_Text_Box *box = Type_Method == 0 ? User_Box() : Owner.Controls.RichText_Article_Source;
        box->Set_Box_Font(Chinese_Box_Font(12));
        box->Set_Text(QStringLiteral("找不到听打练习的课文和录音（%1 中的 t1.txt 和 s1.wav）。\r\n"
                                     "请重新安装本软件，安装时会生成这些录音。")
                          .arg(QString(Lesson_Folder).remove(0, 1)));
        box->setEnabled(true);
        if (Type_Method != 0)
            Give_Up();
        return;
    }
    State.Start_Time = Now_Seconds();
    Load_Audition_Lesson();
    // For Chinese, the stored index picks the input method: 0 activates Wubi, and anything else
    // Pinyin (the default read is 1).
    if (Language_Flag == 1) {
        qint16 index = 1;
        Read_Key(Setting_Keys::Audition_Index, index);
        if (index == 0)
            Activate_Wubi();
        else
            Activate_Pinyin();
    }
}

void Audition_Practice::Leave()
{
    Paused = Paused_Music = false;
    Owner.Audition_Active = false;
    Audio_Done = false;
    Close_Music();
    for (Rich_Text_Box *box : Owner.Controls.RichText_Audition)
        box->setEnabled(false);
}

void Audition_Practice::Load_Audition_Lesson()
{
    Paused = Paused_Music = false;
    Article_Screen &c = Owner.Controls;
    Rich_Text_Box *user = User_Box();
    Audio_Done = false;
    Audio_Done_Time = 0;
    // The learner's box stays locked while the begin box is open, so nothing can be typed before
    // the lesson starts.
    user->Set_Locked(true);
    if (Show_Begin_Type_Box)
        Show_Begin_Type_Box();
    State.Start_Time = Now_Seconds();
    Read_Lesson_Chars(Text_File(Lesson_No), Lesson_Text);
    State.Compared_Count = 0;
    State.Right_Count = 0;
    Owner.Audition_Active = true;
    // Keeps the text that Show_Line puts into the boxes from being compared as typing.
    Practice_Flags.Change_Guard = true;
    const QFont font = Article_Font(Language_Flag);
    // Letters are judged without their case when the learner cannot see the text.
    Member.Set_Ignore_Case(Type_Method == 0);
    Member.Show_Line(Lesson_Text, font);
    // The white background undoes the grey that Give_Up leaves.
    user->Set_BackColor(QColor(255, 255, 255));
    user->Set_Locked(false);
    user->setEnabled(true);
    user->SetFocus();
    QLabel *course = Type_Method == 0 ? c.Label_Article_Course_Name_1 : c.Label_Article_Course_Name;
    course->setText(QStringLiteral("课程") + QString::number(Lesson_No));
    Show_Progress();
    (Type_Method == 0 ? c.Label_Article_Right_or_Wrong_Rate_1 : c.Label_Article_Right_or_Wrong_Rate)->clear();
    Play_Wave_File(Wave_File(Lesson_No));
    // The check timer is enabled last, after the recording has started.
    Set_Timer_Check_Enabled(true);
}

void Audition_Practice::Show_Progress()
{
    Article_Screen &c = Owner.Controls;
    QLabel *bar = Type_Method == 0 ? c.Label_Article_Process_Speed_1[0] : c.Label_Article_Process_Speed[0];
    QLabel *text = Type_Method == 0 ? c.Label_Article_Process_Speed_1[1] : c.Label_Article_Process_Speed[1];
    QLabel *rate = Type_Method == 0 ? c.Label_Article_Right_or_Wrong_Rate_1 : c.Label_Article_Right_or_Wrong_Rate;
    // For example, 150 of 200 characters typed gives 0.75; typing past the end is capped at 1. The
    // bar width is the same fraction of Owner.Bar_Full_Width, converted from twips to pixels.
    const double progress = State.Line_Len > 0 ? double(qMin(State.User_Len, State.Line_Len)) / State.Line_Len : 0;
    text->setText(Percent_Text(progress));
    const int width = Twips_To_Pixels(Progress_Bar_Width(progress, Owner.Bar_Full_Width));
    bar->resize(width, bar->height());
    // The rate clamps the right count at 0; it shows 0 before any character has been compared.
    if (State.Compared_Count != 0)
        rate->setText(Percent_Text(qMax(0, State.Right_Count), State.Compared_Count));
    else
        rate->setText(Percent_Text(0));
}

void Audition_Practice::Recording_Finished()
{
    if (!Owner.Audition_Active || Audio_Done)
        return;
    if (Sound_Service::Instance().Music_File() != Wave_File(Lesson_No))
        return;
    // Stamping the time starts the grace period that Timer_Tick waits out before ending the
    // lesson.
    Audio_Done = true;
    Audio_Done_Time = Now_Seconds();
}

bool Audition_Practice::Pause_Recording()
{
    // Returns false when nothing runs or the lesson is already paused.
    if (!Owner.Audition_Active || Paused)
        return false;
    Paused = true;
    Pause_Start = Now_Seconds();
    const Sound_Service &sound = Sound_Service::Instance();
    // The recording is paused only if it is this lesson's and still playing. The flag lets resume
    // act only on what this pause stopped.
    Paused_Music
        = !Audio_Done && sound.Music_File() == Wave_File(Lesson_No) && !sound.Music_Paused() && !sound.Music_Ended();
    if (Paused_Music)
        Pause_Music();
    return true;
}

void Audition_Practice::Resume_Recording()
{
    if (!Paused)
        return;
    // For example, a 12 s pause moves Start_Time, and Audio_Done_Time if the recording had ended,
    // 12 s later.
    Paused = false;
    // The time the lesson stood still counts neither as typing time nor as grace time.
    const double stood = Now_Seconds() - Pause_Start;
    State.Start_Time += stood;
    if (Audio_Done)
        Audio_Done_Time += stood;
    const Sound_Service &sound = Sound_Service::Instance();
    if (Paused_Music && Owner.Audition_Active && sound.Music_File() == Wave_File(Lesson_No) && sound.Music_Paused())
        Pause_Music();
    Paused_Music = false;
}

void Audition_Practice::Timer_Tick()
{
    if (!Owner.Audition_Active || Paused)
        return;
    const double now = Now_Seconds();
    Update_Time_Label(Time_Label(), now - State.Start_Time, true);
    // When Audition_Grace_Seconds have passed since the recording ended, the lesson finishes even
    // if the text is not fully typed.
    if (Audio_Done && now - Audio_Done_Time >= Audition_Grace_Seconds)
        Finish_Audition_Lesson();
}

// Stops the timer and leaves the learner's box disabled and grey until a lesson is loaded again.
void Audition_Practice::Give_Up()
{
    Set_Timer_Check_Enabled(false);
    Rich_Text_Box *box = User_Box();
    box->setEnabled(false);
    box->Set_BackColor(QColor(192, 192, 192));
}

void Audition_Practice::Finish_Audition_Lesson()
{
    Set_Timer_Check_Enabled(false);
    Play_Win_Sound();
    Owner.Audition_Active = false;
    Close_Music();
    // Without a t(N+1).txt the stored lesson is reset to "1", so the next start begins again at
    // lesson 1.
    if (!QFileInfo(Text_File(Lesson_No + 1)).isFile()) {
        Save_Setting(QString::fromUtf8(Setting_Section::Audition_Lession_Index), Remember_Key(), QStringLiteral("1"));
        Give_Up();
        return;
    }
    // Guarded and locked before the question, so nothing typed while it is open gets counted.
    Practice_Flags.Change_Guard = true;
    User_Box()->Set_Locked(true);
    // The ratio set against the whole text length is Right_Count over Line_Len, not over the
    // characters compared. Next stores N+1 before loading it, Repeat reloads lesson N, and Stop
    // gives up.
    switch (Ask_End_Of_Unit(Ratio_End_Box(State.Right_Count, State.Line_Len))) {
    case Unit_Choice::Next:
        Lesson_No += 1;
        Save_Setting(
            QString::fromUtf8(Setting_Section::Audition_Lession_Index), Remember_Key(), QString::number(Lesson_No));
        Load_Audition_Lesson();
        break;
    case Unit_Choice::Repeat: Load_Audition_Lesson(); break;
    case Unit_Choice::Stop: Give_Up(); break;
    }
}
