/*
 * Runs the Wubi practice. Prepare turns the menu item into a course, edition and review flag, and
 * Start then builds the lesson: a review, a generated one, or one read from a file. It restores
 * the remembered line and shows the lines one by one through Start_Wubi_Line. Wubi_Line_Member
 * passes the comparison events of the learner's box back to the practice: compared characters go
 * to the mistake notebook, and every change refreshes the hint and progress labels. Enter at the
 * line end calls Wubi_Line_Done, which moves on, repeats the line or stops. State, Lesson and the
 * two dictionaries are shared by all these steps, and Prepare must run before Start because it
 * sets Wubi_Course, Wubi_98 and Reviewing.
 */
#include "chinese/wubi_practice.h"

#include "chinese/input_method.h"
#include "notebook/character_review.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/sound.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/figures.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/speed_bar.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>

bool Wubi_Practice::Wubi_Hints_On = false;

namespace {
// Index into Wubi_Courses of the roots course: its box is locked, and letter keys insert roots
// through Root_Key.
constexpr int Roots_Course = 1;
const QString Line_End_Hint = QStringLiteral("请回车换行!");

// The variable's type picks the Read_Setting overload; default_value replaces key.Default when a
// course has its own default.
template <typename T> void Read_Key(const Setting_Key &key, T &variable, const char *default_value = nullptr)
{
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key),
        QString::fromUtf8(default_value ? default_value : key.Default), variable);
}

// The decimal text of a number with a leading blank when it is not negative (" 1").
QString Number_Text(int n)
{
    // Used for per-course section names: course 3 gives " 3", appended to the section prefix.
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}
} // namespace

// ---- the learner's line ----

Wubi_Line_Member::Wubi_Line_Member(Wubi_Practice &owner, Practice_State &state) : Compare_Member(state), owner(owner)
{
    // Turned off because every course but the roots is typed through the Wubi input method, whose
    // commits must reach the comparison.
    Guard_Input_Method = false;
}

// A three-character word committed at once adds 3; a Backspace (added 0) adds 1.
void Wubi_Line_Member::Count_Keystroke(int added, int)
{
    // Each added character counts, and so does a deletion.
    State.Typed_Count += qMax(1, added);
}

void Wubi_Line_Member::Count_Right()
{
    // Expected_Pos is the 1-based position just compared; Note_Char decides whether the notebook
    // hears of it.
    owner.Note_Char(State.Expected_Pos, true);
}

void Wubi_Line_Member::Count_Wrong()
{
    owner.Note_Char(State.Expected_Pos, false);
}

void Wubi_Line_Member::Refresh_Counter()
{
    // Each change of the learner's line refreshes the hint label and the progress figure.
    owner.After_Change();
}

void Wubi_Line_Member::Accept_Line_End()
{
    // Clears the Enter prompt that After_Change put up at the line end.
    owner.Controls.Label_Wubi_Code_Info->clear();
}

void Wubi_Line_Member::End_Of_Line()
{
    // Wubi_Line_Done decides between the next line, the same line and stopping.
    owner.Wubi_Line_Done();
}

void Wubi_Line_Member::Member_KeyDown(int &key_code, int shift)
{
    // key_code is passed by reference: setting it to 0 swallows the key. In the roots course,
    // Return alone goes on to the normal handling.
    if (owner.Wubi_Course == Roots_Course && key_code != Key_Code::Return) {
        Practice_Flags.Change_Guard = false;
        // Only unshifted capital key codes are roots, matching the upper-case codes of the
        // dictionary.
        if (key_code >= 'A' && key_code <= 'Z' && shift == 0)
            owner.Root_Key(key_code);
        // The box is locked: the program inserts the roots, no key does.
        if (key_code != Key_Code::Back)
            key_code = 0;
        return;
    }
    // The caret stays at the end: corrections are made with Backspace.
    if (key_code == Key_Code::Left || key_code == Key_Code::Prior || key_code == Key_Code::Home)
        key_code = 0;
}

// ---- the practice ----

Wubi_Practice::Wubi_Practice(Picture_Box *screen) : Controls(screen), Member(*this, State)
{
    Member.Bind(Controls.RichText_Wubi_Source, Controls.RichText_Wubi_User, nullptr);
    Member.Connect_Events(Lock_Variant::A);
    Keep_Focus(Controls.RichText_Wubi_User, Controls.RichText_Wubi_User);
    // A click would place the caret anywhere, so it is put back at the end, in keeping with
    // corrections by Backspace only.
    Controls.RichText_Wubi_User->On_Click
        = [box = Controls.RichText_Wubi_User] { box->Set_SelStart(box->Text_Length()); };
    // The default number source for Make_Word_Group_Lesson; generateDouble yields values in [0,
    // 1), as the generator expects.
    Random = [] { return QRandomGenerator::global()->generateDouble(); };
}

Wubi_Practice::~Wubi_Practice() = default;

QString Wubi_Practice::Remember_Key() const
{
    return Wubi_98 ? QStringLiteral("98") : QString::fromUtf8(Setting_Keys::Wubi_Line_Num_Key);
}

QString Wubi_Practice::Line_Num_Section() const
{
    // With the edition key from Remember_Key, each course and edition keeps its own place, e.g.
    // the prefix + " 4" section for course 4.
    return QString::fromUtf8(Setting_Section::Wubi_Line_Num_Prefix) + Number_Text(Wubi_Course);
}

QString Wubi_Practice::Last_Chars_Section() const
{
    return QString::fromUtf8(Setting_Section::Wubi_Last_Some_Lines_Char_Num_Prefix) + Number_Text(Wubi_Course);
}

void Wubi_Practice::Prepare(int item)
{
    Practice_Flags.Change_Guard = true;
    Notebook.Flush();
    // The review request is used once: it is cleared here, so the next choice of a course runs
    // that course.
    Reviewing = Wubi_Review_For_Next_Start;
    Wubi_Review_For_Next_Start = false;
    // The review types characters with the Wubi input method, their codes from the full
    // character dictionary.
    Wubi_Course = Reviewing ? 0 : qBound(0, item - 3, Wubi_Course_Count - 1);
    Wubi_98 = Input_Methods.Wubi_98;
    Perfect_Line_Count = 0;
    // Roots are typed as letters; everything else through the Wubi input method.
    if (Wubi_Course == Roots_Course)
        Switch_To_English();
    else
        Activate_Wubi();
    const char *flag_default = Wubi_Courses[Wubi_Course].Remember_Flag_Default;
    // Each course has its own default for remembering its place; a review never restores a place.
    Read_Key(Setting_Keys::Wubi_Remember_Flag, Remember_Flag, flag_default);
    if (Reviewing)
        Remember_Flag = 0;
    Type_Method = 2;
    Read_Key(Setting_Keys::Wubi_Cursor_Prompt, State.Cursor_Prompt);
    // The roots are no characters a learner misses.
    if (Wubi_Course != Roots_Course)
        Notebook.Begin();
    Setup_Wubi_Screen();
}

bool Wubi_Practice::Hints_Shown() const
{
    // Hints show when the Info setting turned them on, and always during a review.
    return Wubi_Hints_On || Reviewing;
}

void Wubi_Practice::Note_Char(int position, bool right)
{
    // Roots are not characters, so the roots course records nothing.
    if (Wubi_Course == Roots_Course)
        return;
    const QChar c = Member.Source_Char(position);
    if (right)
        Notebook.Right(c);
    else if (Is_Notebook_Character(c))
        Notebook.Wrong(c, Character_Context(Member.Line(), position - 1));
}

void Wubi_Practice::Start()
{
    Start_Wubi_Lesson();
}

void Wubi_Practice::Leave()
{
    // Pending notebook entries are written before the lesson is dropped.
    Notebook.Flush();
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Enter_Pending = false;
    Controls.RichText_Wubi_User->setEnabled(false);
    Lesson.Clear();
}

void Wubi_Practice::Setup_Wubi_Screen()
{
    // The picture follows the edition in force the first time the screen is shown in a run.
    if (!Controls.Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(
            Controls.Picture_BG, Wubi_98 ? QStringLiteral("wbkeyboard98") : QStringLiteral("wbkeyboard"));
    // The speed bar stays hidden and the progress text starts at zero until a lesson begins.
    Controls.Label_Wubi_Process_Speed[1]->hide();
    Controls.Label_Wubi_Time_Info->clear();
    Controls.Label_Wubi_Course_Name->clear();
    Controls.Label_Wubi_Code_Info->clear();
    Controls.Label_Wubi_Process_Speed[0]->setText(QStringLiteral("0.00%"));
    Controls.RichText_Wubi_User->setEnabled(false);
}

void Wubi_Practice::Show_Missing_Material(const QString &file)
{
    // Lesson_Missing marks that nothing can be typed. The label names only the file, not its
    // folder.
    Lesson_Missing = true;
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Change_Guard = true;
    Controls.RichText_Wubi_Source->Set_Text(QString());
    Controls.RichText_Wubi_User->Set_Text(QString());
    Member.Reset_User_Text();
    Controls.RichText_Wubi_User->setEnabled(false);
    Controls.Label_Wubi_Course_Name->setText(Wubi_Course_Caption(Wubi_Course, Wubi_98));
    Controls.Label_Wubi_Code_Info->setText(
        QStringLiteral("缺少课程文件“%1”或文件是空的，本课程无法开始。请重新安装 KX。")
            .arg(QFileInfo(file).fileName()));
}

void Wubi_Practice::Start_Wubi_Lesson()
{
    Lesson_Missing = false;
    qint16 info = 1;
    // Info defaults to 1, so hints are on unless the setting is 0 or less. Once on, they stay on
    // for later lessons.
    Read_Key(Setting_Keys::Wubi_Info, info);
    if (info > 0)
        Wubi_Hints_On = true;
    Reset_Speed_Bar(State, Controls.Label_Wubi_Process_Speed[1]);

    const QString dictionary_path = Wubi_Dictionary_Path(Wubi_Course, Wubi_98);
    // The roots course needs its dictionary for every key, hints or not.
    if (Hints_Shown() || Wubi_Course == Roots_Course) {
        // The dictionary is reloaded only when the course or edition changed its path, or when an
        // earlier load found nothing.
        if (Dictionary.Path() != dictionary_path || Dictionary.Is_Empty())
            Dictionary.Load(dictionary_path);
        if (Dictionary.Is_Empty()) {
            Show_Missing_Material(dictionary_path);
            return;
        }
    }
    // Courses 4 to 6 carry word spans, so a character typed inside a word needs the character
    // dictionary, which is the path of course 0.
    if (Wubi_Hints_On && Wubi_Course >= 4 && Wubi_Course <= 6) {
        // Hints for a character typed on its own inside a word.
        const QString chars = Wubi_Dictionary_Path(0, Wubi_98);
        if (Char_Dictionary.Path() != chars)
            Char_Dictionary.Load(chars);
    }

    if (Reviewing) {
        Make_Review_Lesson();
        // An empty review has already shown its own message in Make_Review_Lesson.
        if (State.Line_Count == 0)
            return;
    } else if (Wubi_Course_Is_Generated(Wubi_Course)) {
        const Wubi_Course_Info &info_row = Wubi_Courses[Wubi_Course];
        State.Line_Count
            = Make_Word_Group_Lesson(dictionary_path, QString::fromUtf8(info_row.Line_Title), Lesson, Random);
        if (State.Line_Count == 0) {
            Show_Missing_Material(dictionary_path);
            return;
        }
    } else {
        const QString lesson_path = Wubi_Lesson_Path(Wubi_Course, Wubi_98);
        State.Line_Count = Read_Wubi_Lesson(lesson_path, Lesson);
        if (State.Line_Count == 0) {
            Show_Missing_Material(lesson_path);
            return;
        }
    }

    State.Line_Len = 0;
    State.Line_No = 1;
    Last_Lines_Chars = 0;
    if (Remember_Flag == 1) {
        qint32 line_no = 1;
        Read_Setting(
            Line_Num_Section(), Remember_Key(), QString::fromUtf8(Setting_Keys::Wubi_Line_Num_Default), line_no);
        // A stored place that the lesson does not have starts it from the beginning.
        State.Line_No = line_no >= 1 && line_no <= State.Line_Count ? line_no : 1;
    }
    // The characters of the lines already passed, counted in this lesson: progress ends at
    // exactly 100 % whatever was stored.
    for (int i = 0; i < State.Line_No - 1; ++i)
        Last_Lines_Chars += qint32(Lesson.Lines.at(i).size());
    State.Start_Time = State.Line_Start_Time = Now_Seconds();
    Start_Wubi_Line();
}

void Wubi_Practice::Make_Review_Lesson()
{
    Lesson.Clear();
    Review_Chars = Review_Characters();
    // Review lines get empty word spans, so the hints for them are per character, from the
    // course-0 dictionary.
    for (const QString &line : Wubi_Review_Lines(Review_Chars)) {
        Lesson.Lines.append(line);
        Lesson.Titles.append(Character_Review_Caption);
        Lesson.Words.append(QList<Wubi_Word_Span>());
        Lesson.Total_Chars += qint32(line.size());
    }
    State.Line_Count = Lesson.Line_Count();
    if (State.Line_Count > 0)
        return;
    // Nothing to review: the screen says so and takes no keys; every menu stays open.
    Lesson_Missing = true;
    Practice_Flags.Change_Guard = true;
    Controls.RichText_Wubi_Source->Set_Text(QString());
    Controls.RichText_Wubi_User->Set_Text(QString());
    Member.Reset_User_Text();
    Controls.RichText_Wubi_User->setEnabled(false);
    Controls.Label_Wubi_Course_Name->setText(Character_Review_Caption);
    Controls.Label_Wubi_Code_Info->setText(Character_Review_Empty_Text);
}

QString Wubi_Practice::Current_Line() const
{
    const int i = State.Line_No - 1;
    // Line_No is 1-based. Outside the lesson the text is empty, so hint and root lookups find
    // nothing.
    return i >= 0 && i < Lesson.Line_Count() ? Lesson.Lines.at(i) : QString();
}

void Wubi_Practice::Start_Wubi_Line()
{
    // The timer is off while the line is reset and is turned on again at the end, so a tick never
    // sees a half-reset state.
    Set_Timer_Check_Enabled(false);
    State.Typed_Count = 0;
    State.Max_Speed = 0;
    State.Speed = 0;
    State.Line_Start_Time = State.Start_Time = Now_Seconds();
    Clear_Speed_Bar(Controls.Label_Wubi_Process_Speed[1]);
    Member.Show_Line(Current_Line(), Chinese_Box_Font());
    Rich_Text_Box *user = Controls.RichText_Wubi_User;
    // Only the roots course locks the box, since Root_Key writes into it.
    user->Set_Locked(Wubi_Course == Roots_Course);
    user->SetFocus();
    const int i = State.Line_No - 1;
    QString title = i < Lesson.Titles.size() ? Lesson.Titles.at(i) : QString();
    if (title.isEmpty())
        title = Wubi_Course_Caption(Wubi_Course, Wubi_98);
    Controls.Label_Wubi_Course_Name->setText(
        QStringLiteral("%1　　第 %2 / %3 行").arg(title).arg(State.Line_No).arg(State.Line_Count));
    Controls.Label_Wubi_Code_Info->clear();
    if (Hints_Shown())
        Show_Wubi_Hint();
    Show_Progress();
    Set_Timer_Check_Enabled(true);
}

QString Wubi_Practice::Hint_Text(const QString &text, const Wubi_Dictionary &dictionary) const
{
    // Only whole dictionary entries match, so an unknown text blanks the label instead of showing
    // a partial code.
    const QString code = dictionary.Find_Wubi_Code(text);
    if (code.isEmpty())
        return QString();
    return text + QStringLiteral("　") + code;
}

void Wubi_Practice::Show_Wubi_Hint()
{
    if (!Hints_Shown() && Wubi_Course != Roots_Course)
        return;
    const QString line = Current_Line();
    // Expected_Pos is 1-based. Past the line end there is no hint, and After_Change shows the
    // Enter prompt instead.
    const int at = State.Expected_Pos - 1;
    if (at < 0 || at >= line.size())
        return;
    QString hint;
    if (Wubi_Course >= 4 && Wubi_Course <= 6) {
        // The word that begins here; inside a word (typed character by character), the
        // character itself.
        const QList<Wubi_Word_Span> spans = Lesson.Words.value(State.Line_No - 1);
        bool found = false;
        for (const Wubi_Word_Span &span : spans) {
            if (span.Start == at) {
                hint = Hint_Text(line.mid(span.Start, span.Length), Dictionary);
                found = true;
                break;
            }
        }
        if (!found)
            hint = Hint_Text(line.mid(at, 1), Char_Dictionary);
    } else {
        hint = Hint_Text(line.mid(at, 1), Dictionary);
    }
    Controls.Label_Wubi_Code_Info->setText(hint);
}

void Wubi_Practice::Show_Progress()
{
    // For example, 38 characters of passed lines plus 5 typed on this line gives 43 of
    // Total_Chars.
    Done_Chars = Last_Lines_Chars + State.User_Len;
    Controls.Label_Wubi_Process_Speed[0]->setText(Percent_Text(Done_Chars, Lesson.Total_Chars));
}

void Wubi_Practice::After_Change()
{
    Controls.Label_Wubi_Code_Info->clear();
    // Expected_Pos beyond Line_Len means the whole line has been typed, so the learner is told to
    // press Enter.
    if (State.Expected_Pos > State.Line_Len)
        Controls.Label_Wubi_Code_Info->setText(Line_End_Hint);
    else if (Hints_Shown())
        Show_Wubi_Hint();
    Show_Progress();
}

void Wubi_Practice::Root_Key(int key_code)
{
    if (State.Expected_Pos > State.Line_Len)
        return;
    const QString root = Current_Line().mid(State.Expected_Pos - 1, 1);
    const QString code = Dictionary.Find_Wubi_Code(root);
    // Only the last character of the code text is compared. With several codes separated by
    // blanks, that is the last letter of the last code. A wrong key inserts nothing, and it was
    // already swallowed in Member_KeyDown.
    if (code.isEmpty() || code.back() != QChar(key_code))
        return;
    // The right key: the program writes the root into the (locked) line.
    Rich_Text_Box *user = Controls.RichText_Wubi_User;
    // The caret goes to the end first, so the root is added after what is already typed.
    user->Set_SelStart(user->Text_Length());
    user->Set_SelText(root);
}

void Wubi_Practice::Store_Position()
{
    // The review is made afresh from the notebook each time: it keeps no place.
    if (Reviewing)
        return;
    // The passed characters and the line number are both stored, under the course's section and
    // the edition's key.
    Save_Setting(Last_Chars_Section(), Remember_Key(), QString::number(Last_Lines_Chars));
    Save_Setting(Line_Num_Section(), Remember_Key(), QString::number(State.Line_No));
}

void Wubi_Practice::Wubi_Line_Done()
{
    Notebook.Flush();
    Set_Timer_Check_Enabled(false);
    const QString line = Current_Line();
    enum { Next, Same, Stop } choice = Stop;
    bool asked = false;
    // A line counts as perfect only when the box text equals the lesson line exactly.
    if (State.Line_No < State.Line_Count && Controls.RichText_Wubi_User->Text() == line) {
        // Counts 0 to 3 move on silently, so four perfect lines pass without a question and the
        // fifth asks; the count then restarts at 0.
        if (Perfect_Line_Count < 4) {
            choice = Next;
        } else {
            asked = true;
            switch (Ask_End_Of_Unit(End_Box::Yes_Retry_No)) {
            case Unit_Choice::Next: choice = Next; break;
            case Unit_Choice::Repeat: choice = Same; break;
            case Unit_Choice::Stop: choice = Stop; break;
            }
            Perfect_Line_Count = 0;
        }
    } else if (State.Line_No < State.Line_Count) {
        // A line with an error can only be repeated or ended, never skipped.
        choice = Ask_End_Of_Unit(End_Box::Yes_No) == Unit_Choice::Repeat ? Same : Stop;
    } else {
        // The last line ends the lesson, typed right or not; the next practice starts over.
        if (Show_Yes_Box)
            Show_Yes_Box();
        if (!Reviewing) {
            Save_Setting(Last_Chars_Section(), Remember_Key(), QStringLiteral("0"));
            Save_Setting(Line_Num_Section(), Remember_Key(), QStringLiteral("1"));
        }
        Stop_Practice();
        return;
    }
    switch (choice) {
    case Next:
        // The finished line is added before Line_No moves on. This keeps Last_Lines_Chars equal to
        // the sum of the earlier lines, as Start_Wubi_Lesson computes it, and Store_Position then
        // saves the new line.
        Last_Lines_Chars += qint32(line.size());
        State.Line_No += 1;
        Store_Position();
        // The line that brought the question starts the count again: the question comes
        // with every fifth perfect line.
        if (!asked)
            Perfect_Line_Count += 1;
        Start_Wubi_Line();
        break;
    // The same line is shown again with Last_Lines_Chars unchanged, so progress falls back to that
    // line's start.
    case Same: Start_Wubi_Line(); break;
    case Stop: Stop_Practice(); break;
    }
}

void Wubi_Practice::Stop_Practice()
{
    Notebook.Flush();
    Set_Timer_Check_Enabled(false);
    Controls.RichText_Wubi_User->setEnabled(false);
    // Only Next stores a place, so stopping keeps the last line reached for the next start.
    if (Reviewing) {
        Controls.Label_Wubi_Code_Info->setText(QStringLiteral("复习结束：") + Character_Review_Result(Review_Chars));
        return;
    }
    Controls.Label_Wubi_Code_Info->setText(QStringLiteral("练习已结束。再选一次这门课程就可以接着练。"));
}

void Wubi_Practice::Timer_Check_Tick()
{
    const double now = Now_Seconds();
    // Start_Wubi_Line resets both times at every line, so the time label and the speed are
    // measured from the current line's start.
    Update_Time_Label(Controls.Label_Wubi_Time_Info, now - State.Start_Time);
    Update_Speed_Bar(State, Controls.Label_Wubi_Process_Speed[1], now - State.Line_Start_Time);
}
