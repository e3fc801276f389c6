/*
 * Runs the article typing screen in three layouts, each driven by its own Compare_Member subclass
 * and Practice_State. In the multi-line layout a user box is compared with a source box. In the
 * overwrite layout the lesson is typed over in place and every character is coloured. In the
 * single-line layout the lesson is shown one row at a time. Prepare reads the settings and sets up
 * the layout's controls; Start then loads a lesson through Choose_Lesson and Load_*_Text. The
 * members call back into Article_Practice for notebook notes, progress, stored positions and the
 * Finish_*_Lesson end boxes. Practice_Flags.Change_Guard keeps text set by code from counting as
 * typing, and Practice_Type 3 is handed over whole to Audition.
 */
#include "practice/article/article_practice.h"

#include "notebook/character_review.h"
#include "own/own_material.h"

#include "app/layout.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "practice/article/article_lesson.h"
#include "practice/audition/audition_practice.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/figures.h"
#include "practice/core/key_table.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/speed_bar.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
// Grey ground that Give_Up puts on a user box; Start_Box and Load_Overwrite_Text put Running_Color
// back.
const QColor Given_Up_Color(192, 192, 192);

// The designed width of the progress bars (twips).
double Layout_Bar_Width()
{
    // The width is the label's designed rectangle inside Picture_BG(1); Reset_Panels reads it only
    // once and caches it in Bar_Full_Width.
    return Layout_Rect("Picture_BG(1)", "Label_Article_Process_Speed", 0).width();
}
const QColor Running_Color(255, 255, 255);

// Reads one setting described by a Setting_Key; the type of the variable chooses which
// Read_Setting overload is called.
template <typename T> void Read_Key(const Setting_Key &key, T &variable)
{
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), variable);
}

// Gives a setting section constant as a QString for Save_Setting and Read_Setting.
QString Section(const char *name)
{
    return QString::fromUtf8(name);
}

// Caret-moving keys. The multi-line and overwrite handlers swallow all of them, so the caret stays
// where the typing stands.
bool Is_Moving_Key(int key_code)
{
    switch (key_code) {
    case Key_Code::Left:
    case Key_Code::Right:
    case Key_Code::Up:
    case Key_Code::Down:
    case Key_Code::Home:
    case Key_Code::End:
    case Key_Code::Prior:
    case Key_Code::Next: return true;
    default: return false;
    }
}

// Keys that type nothing by themselves.
bool Is_Modifier_Key(int key_code)
{
    // Multi_Line_Member::Key_Down lets these keys through before its line-end rule, so pressing
    // Shift at a line end plays no error sound.
    return key_code == Key_Code::Shift || key_code == Key_Code::Control || key_code == Key_Code::Menu
        || key_code == Key_Code::Capital;
}

// Unlocks, enables and shows the box before giving it focus, because a hidden or disabled box
// cannot take focus.
void Start_Box(Rich_Text_Box *box)
{
    box->Set_BackColor(Running_Color);
    box->Set_Locked(false);
    box->setEnabled(true);
    box->show();
    box->SetFocus();
}
} // namespace

// Language_Flag 1 takes the Chinese box font; any other value takes the English one.
QFont Article_Font(int language_flag)
{
    return language_flag == 1 ? Chinese_Box_Font() : English_Box_Font();
}

// ---------------------------------------------------------------------------------------
// Multi-line layout

Multi_Line_Member::Multi_Line_Member(Article_Practice &owner, Practice_State &state)
    : Compare_Member(state), owner(owner)
{
}

// Wires the multi-line user box. A click puts the caret back at the end, since typing only ever
// adds to the end.
void Multi_Line_Member::Connect()
{
    Rich_Text_Box *box = User_Box();
    box->On_KeyDown = [this](int &key_code, int shift) { Key_Down(key_code, shift); };
    // In the English course the input-method guard also runs when a key is released.
    box->On_KeyUp = [this](int key_code, int) {
        if (owner.Language_Flag == 0)
            Input_Method_Guard(User_Box(), key_code);
    };
    box->On_Change = [this] { Changed(); };
    box->On_Click = [box] { box->Set_SelStart(box->Text_Length()); };
}

// The order is: input-method guard, caret-key block, shortcut lock, end lock, then the line-end
// rule. Setting key_code to 0 swallows the key, because the box reads it back by reference.
void Multi_Line_Member::Key_Down(int &key_code, int shift)
{
    Rich_Text_Box *box = User_Box();
    if (owner.Language_Flag == 0 && Input_Method_Guard(box, key_code))
        return;
    // The caret stays at the end of the typed text.
    if (Is_Moving_Key(key_code) || (key_code == 'A' && shift == Shift_Mask::Ctrl)) {
        key_code = 0;
        return;
    }
    Lock_Shortcut_Keys(box, key_code, shift, Lock_Variant::B);
    // Clearing the guard lets Changed compare the text this key produces; code that sets the text
    // sets the guard again first.
    Practice_Flags.Change_Guard = false;
    // Keys pressed once the whole lesson is typed lock the box and note the time; Changed uses
    // that time to decide whether to finish.
    if (State.Line_Len > 0 && State.User_Len >= State.Line_Len) {
        // Everything is typed: the box takes no more keys.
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
    // A line end takes only Enter (or Backspace), and Enter only a line end.
    const bool at_line_end = Source_Char(State.User_Len + 1) == QLatin1Char('\r');
    if ((key_code == Key_Code::Return && !at_line_end)
        || (at_line_end && key_code != Key_Code::Return && key_code != Key_Code::Back)) {
        key_code = 0;
        Play_Error_Sound();
    }
}

void Multi_Line_Member::Changed()
{
    if (Practice_Flags.Change_Guard)
        return;
    Compare_On_Change();
    // A change that arrives within 0.2 s of the moment Key_Down set the end lock does not finish
    // the lesson. Otherwise a change that completes the text disables the box and opens the end
    // box.
    if (State.Line_Len > 0 && State.User_Len >= State.Line_Len && Now_Seconds() - owner.End_Lock_Time > 0.2) {
        User_Box()->setEnabled(false);
        owner.Finish_Multi_Line_Lesson();
        // Cleared after Finish_Multi_Line_Lesson, which may already have reloaded the lesson.
        owner.End_Locked = false;
    }
}

// Counts one right comparison and reports source position Expected_Pos to the notebook through
// Note_Char.
void Multi_Line_Member::Count_Right()
{
    State.Right_Count += 1;
    State.Compared_Count += 1;
    owner.Note_Char(*this, State.Expected_Pos, true);
}

void Multi_Line_Member::Count_Wrong()
{
    State.Compared_Count += 1;
    owner.Note_Char(*this, State.Expected_Pos, false);
}

// Undoes one comparison when a typed character is erased; was_right says whether that character
// had been counted right.
void Multi_Line_Member::Count_Take_Back(bool was_right)
{
    State.Compared_Count -= 1;
    if (was_right)
        State.Right_Count -= 1;
}

void Multi_Line_Member::Refresh_Counter()
{
    const Article_Screen &c = owner.Controls;
    // qMin caps the fraction at 1. Example: User_Len 150 with Line_Len 100 shows 100%.
    if (State.Line_Len > 0)
        owner.Show_Progress(c.Label_Article_Process_Speed[0], c.Label_Article_Process_Speed[1],
            double(qMin(State.User_Len, State.Line_Len)) / State.Line_Len);
    c.Label_Article_Right_or_Wrong_Rate->setText(Percent_Text(State.Right_Count, State.Compared_Count));
}

// ---------------------------------------------------------------------------------------
// Overwrite layout

Overwrite_Member::Overwrite_Member(Article_Practice &owner, Practice_State &state) : Compare_Member(state), owner(owner)
{
    // Right characters in this layout are painted in the overwrite colour, not the normal text
    // colour.
    Right_Color = Color_Right_Overwrite;
}

// Key_Press and the input-method filter do all the typing. Drops and the context menu are turned
// off, and the filter is installed on both the box and its viewport.
void Overwrite_Member::Connect()
{
    Rich_Text_Box *box = User_Box();
    box->On_KeyDown = [this](int &key_code, int shift) { Key_Down(key_code, shift); };
    box->On_KeyPress = [this](int &key_ascii) { Key_Press(key_ascii); };
    box->On_KeyUp = [this](int key_code, int) {
        if (owner.Language_Flag == 0)
            Input_Method_Guard(User_Box(), key_code);
    };
    // A click cannot move the typing point: the caret is put back at its stored place.
    box->On_Click = [this] { Set_Caret(caret); };
    box->Set_AutoVerbMenu(false);
    box->setAcceptDrops(false);
    box->viewport()->setAcceptDrops(false);
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
}

bool Overwrite_Member::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::InputMethod: {
        // The text never changes: a commit is taken from the event and checked here, the
        // box only shows the code being composed.
        auto *im = static_cast<QInputMethodEvent *>(event);
        const QString commit = im->commitString();
        if (commit.isEmpty())
            return false;
        im->setCommitString(QString());
        // Input_Method_Is_Open is tested before it is called. In the English course, with an input
        // method open, the commit is thrown away and the guard runs instead.
        if (owner.Language_Flag == 0 && Input_Method_Is_Open && Input_Method_Is_Open()) {
            int discarded = 0;
            Input_Method_Guard(User_Box(), discarded);
        } else {
            Commit(commit);
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Middle-button events on the viewport are consumed, so they never reach the box.
        if (watched != User_Box() && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
            event->accept();
            return true;
        }
        return false;
    default: return false;
    }
}

namespace {
// Lessons up to this many characters are shown whole; longer ones in a window that reaches
// this far back and ahead of the caret (whole lines).
constexpr int Window_Whole = 4000, Window_Back = 800, Window_Ahead = 2400, Window_Margin = 400;
} // namespace

// Stores the whole lesson and the caret, then shows the window of text around the caret.
void Overwrite_Member::Show_Text(const QString &lesson, int position)
{
    text = lesson;
    caret = position;
    Build_Window(position);
}

// The window is widened back to just after an LF and ahead to the next CR, so it holds whole
// lines. Example: a 10000-character lesson with the caret at 5000 starts from 4200..7400, then
// stretches to the line bounds.
void Overwrite_Member::Build_Window(int position)
{
    Rich_Text_Box *box = User_Box();
    const int size = int(text.size());
    int start = 0, end = size;
    if (size > Window_Whole) {
        start = qMax(0, position - Window_Back);
        while (start > 0 && text.at(start - 1) != QLatin1Char('\n'))
            --start;
        end = qMin(size, position + Window_Ahead);
        while (end < size && text.at(end) != QLatin1Char('\r'))
            ++end;
    }
    window_start = start;
    window_end = end;
    // The guard is saved and restored, so replacing the text and its colours never counts as
    // typing.
    const bool guard = Practice_Flags.Change_Guard;
    Practice_Flags.Change_Guard = true;
    box->Set_Text(text.mid(start, end - start));
    // The characters passed keep their colours: runs of right (blue) and wrong (red).
    int p = start;
    const int colour_end = qMin(caret, end);
    while (p < colour_end) {
        // Mark -1 means right; marks are 1-based, hence p + 1. Neighbouring characters with the
        // same result are coloured in one Color_Range call.
        const bool right = State.Mark(p + 1) == -1;
        int q = p + 1;
        while (q < colour_end && (State.Mark(q + 1) == -1) == right)
            ++q;
        if (right)
            box->Color_Range(p - start, q - p, Color_Right_Overwrite);
        else
            box->Color_Range(p - start, q - p, Color_Wrong, Color_Wrong_Ground);
        p = q;
    }
    Practice_Flags.Change_Guard = guard;
    // The box holds only the window, so the caret is given relative to window_start.
    box->Set_SelStart(caret - start);
    box->Set_SelColor(Color_Right);
}

void Overwrite_Member::Keep_In_Window(int position)
{
    const int size = int(text.size());
    if (size <= Window_Whole)
        return;
    // Rebuilds when the caret comes within Window_Margin of a window edge that is not the text's
    // own edge, or leaves the window. Example: window 4200..7400 and caret 7050 (> 7000) triggers
    // a rebuild.
    const bool near_start = window_start > 0 && position < window_start + Window_Margin;
    const bool near_end = window_end < size && position > window_end - Window_Margin;
    if (near_start || near_end || position < window_start || position > window_end)
        Build_Window(position);
}

void Overwrite_Member::Paint(int position, const QColor &color, const QColor &blank_ground)
{
    Rich_Text_Box *box = User_Box();
    // The position is absolute; characters outside the shown window are skipped. Colour is applied
    // only when colour or ground actually differ.
    if (position < window_start || position >= window_end)
        return;
    const int at = position - window_start;
    if (box->Char_Color(at) != color || box->Char_Ground(at) != blank_ground)
        box->Color_Range(at, 1, color, blank_ground);
}

void Overwrite_Member::Check_At_Caret(QChar typed)
{
    // The caret counts the characters passed, so the expected character is at 1-based caret + 1.
    // The p <= Line_Len test means nothing past the end can count as right.
    const int p = caret + 1;
    if (typed == Source_Char(p) && p <= State.Line_Len) {
        Count_Right();
        State.Set_Mark(p, -1);
        Paint(caret, Color_Right_Overwrite);
        // The type sound is chosen by the key that produces the expected character.
        Play_Type_Sound(Key_Index_Of(Source_Char(p).unicode()));
    } else {
        // A wrong blank (space, tab, full-width space) shows on a light red ground.
        Paint(caret, Color_Wrong, Color_Wrong_Ground);
        Count_Wrong();
        State.Set_Mark(p, 0);
        Play_Error_Sound();
    }
}

// Moves the caret, shifts the window if needed, and places the selection point relative to the
// window.
void Overwrite_Member::Set_Caret(int position)
{
    caret = position;
    Keep_In_Window(position);
    if (Rich_Text_Box *box = User_Box()) {
        box->Set_SelStart(position - window_start);
        box->Set_SelColor(Color_Right);
    }
}

void Overwrite_Member::Key_Down(int &key_code, int shift)
{
    Rich_Text_Box *box = User_Box();
    // Any selection collapses back to the caret, except under Ctrl+A.
    if (!(key_code == 'A' && shift == Shift_Mask::Ctrl) && box->SelLength() > 0)
        box->Set_SelStart(caret - window_start);
    // Moving keys, Insert, Delete and every Ctrl or Alt combination are swallowed, so the text can
    // only be passed through key by key.
    if (Is_Moving_Key(key_code) || key_code == Key_Code::Insert || key_code == Key_Code::Delete
        || shift == Shift_Mask::Ctrl || shift == Shift_Mask::Alt) {
        key_code = 0;
        return;
    }
    if (owner.Language_Flag == 0 && Input_Method_Guard(box, key_code))
        return;
    Practice_Flags.Change_Guard = false;
}

void Overwrite_Member::Key_Press(int &key_ascii)
{
    const int ascii = key_ascii;
    // The box never inserts a key itself.
    key_ascii = 0;
    Rich_Text_Box *box = User_Box();
    if (box->SelStart() != caret - window_start)
        Set_Caret(caret);
    // 8 is Backspace, 13 is Enter, 9 is Tab; other codes below 32 are ignored.
    if (ascii == 8)
        Type_Backspace();
    else if (ascii == 13)
        Type_Enter();
    else if (ascii == 9 || ascii >= 32)
        Type_Char(QChar(ascii));
}

bool Overwrite_Member::At_Line_Break() const
{
    // True when the next expected character is the CR of a line break inside the lesson.
    return Source_Char(caret + 1) == QLatin1Char('\r') && caret < State.Line_Len;
}

// Once the caret has reached the end, the first key after that sets the end lock, and no key is
// taken.
bool Overwrite_Member::Ready_For_Key()
{
    if (caret < State.Line_Len)
        return true;
    if (!owner.End_Locked) {
        owner.End_Locked = true;
        User_Box()->Set_Locked(true);
        owner.End_Lock_Time = Now_Seconds();
    }
    return false;
}

void Overwrite_Member::Type_Backspace()
{
    if (!Ready_For_Key())
        return;
    if (caret > 0) {
        // Checks whether the two characters just before the caret are CR then LF. Example: in
        // "ab\r\nc" with caret 4, Source_Char(3) is CR and Source_Char(4) is LF, so the caret goes
        // back to 2.
        if (caret >= 2 && Source_Char(caret - 1) == QLatin1Char('\r') && Source_Char(caret) == QLatin1Char('\n')) {
            // Back over a line break: two positions, both counted when Enter passed it.
            caret -= 2;
            State.Compared_Count -= 2;
            State.Right_Count -= 2;
            State.Set_Mark(caret + 1, 0);
            State.Set_Mark(caret + 2, 0);
        } else {
            caret -= 1;
            if (State.Mark(caret + 1) == -1)
                State.Right_Count -= 1;
            State.Compared_Count -= 1;
            State.Set_Mark(caret + 1, 0);
            // The erased character goes back to the normal text colour.
            Paint(caret, Color_Right);
        }
        Set_Caret(caret);
    }
    // Refresh(false): a Backspace never finishes the lesson.
    Refresh(false);
}

void Overwrite_Member::Type_Enter()
{
    if (!Ready_For_Key())
        return;
    // Enter passes a line break as two right positions, CR and LF. Anywhere else it counts nothing
    // and only plays the error sound.
    if (At_Line_Break()) {
        State.Set_Mark(caret + 1, -1);
        State.Set_Mark(caret + 2, -1);
        Set_Caret(caret + 2);
        Play_Enter_Sound();
        State.Compared_Count += 2;
        State.Right_Count += 2;
    } else {
        Set_Caret(caret);
        Play_Error_Sound();
    }
    Refresh(true);
}

void Overwrite_Member::Type_Char(QChar c)
{
    if (!Ready_For_Key())
        return;
    // A character typed at a line break is refused without being counted; only Enter passes there.
    if (At_Line_Break()) {
        Play_Error_Sound();
        return;
    }
    Check_At_Caret(c);
    Set_Caret(caret + 1);
    Refresh(true);
}

void Overwrite_Member::Commit(const QString &commit)
{
    // Clears the guard, as Key_Down does, because a commit arrives without a Key_Down.
    Practice_Flags.Change_Guard = false;
    if (!Ready_For_Key())
        return;
    if (User_Box()->SelStart() != caret - window_start)
        Set_Caret(caret);
    // Each character of the commit is checked in turn. The caret moves directly, and Set_Caret
    // runs once after the loop.
    for (QChar c : commit) {
        // Characters beyond the end of the lesson are dropped.
        if (caret >= State.Line_Len)
            break;
        if (At_Line_Break()) {
            // The rest of a commit that runs past the line end is dropped.
            Play_Error_Sound();
            break;
        }
        Check_At_Caret(c);
        caret += 1;
        // Refresh(false) inside the loop means the lesson finishes only after the whole commit.
        Refresh(false);
    }
    Set_Caret(caret);
    Refresh(true);
}

void Overwrite_Member::Count_Right()
{
    State.Right_Count += 1;
    State.Compared_Count += 1;
    // Refresh has not yet moved Expected_Pos, so the checked position is taken from caret + 1.
    owner.Note_Char(*this, caret + 1, true);
}

void Overwrite_Member::Count_Wrong()
{
    State.Compared_Count += 1;
    owner.Note_Char(*this, caret + 1, false);
}

void Overwrite_Member::Refresh(bool may_finish)
{
    // The caret is stored as the resume position after every key.
    State.Expected_Pos = caret;
    owner.Store_Position(QString::number(caret));
    const Article_Screen &c = owner.Controls;
    // The rate is 100% while nothing has been compared. A resumed part already counts as compared
    // and right.
    const double rate = State.Compared_Count > 0 ? double(State.Right_Count) / State.Compared_Count : 1.0;
    c.Label_Article_Right_or_Wrong_Rate_1->setText(Percent_Text(rate));
    if (State.Line_Len > 0)
        owner.Show_Progress(
            c.Label_Article_Process_Speed_1[0], c.Label_Article_Process_Speed_1[1], double(caret) / State.Line_Len);
    if (may_finish && State.Line_Len > 0 && caret >= State.Line_Len) {
        owner.Finish_Overwrite_Lesson();
        owner.End_Locked = false;
    }
}

// ---------------------------------------------------------------------------------------
// Single-line layout

Single_Line_Member::Single_Line_Member(Article_Practice &owner, Practice_State &state)
    : Compare_Member(state), owner(owner)
{
}

// Counts one right comparison and reports source position Expected_Pos to the notebook.
void Single_Line_Member::Count_Right()
{
    State.Right_Count += 1;
    State.Compared_Count += 1;
    owner.Note_Char(*this, State.Expected_Pos, true);
}

void Single_Line_Member::Count_Wrong()
{
    State.Compared_Count += 1;
    owner.Note_Char(*this, State.Expected_Pos, false);
}

// Undoes one comparison when a typed character is erased.
void Single_Line_Member::Count_Take_Back(bool was_right)
{
    State.Compared_Count -= 1;
    if (was_right)
        State.Right_Count -= 1;
}

void Single_Line_Member::Refresh_Counter()
{
    const Article_Screen &c = owner.Controls;
    c.Label_Article_Right_or_Wrong_Rate_2->setText(Percent_Text(State.Right_Count, State.Compared_Count));
    // Progress counts the characters of earlier rows plus those typed in this row. Example: rows
    // of 100, 80 and 50 with 20 typed in the third row gives 200 of 230.
    const qint32 done = owner.Last_Lines_Chars + State.User_Len;
    c.Label_Article_Process_Speed_2->setText(Percent_Text(done, owner.Total_Chars));
}

void Single_Line_Member::Accept_Line_End()
{
    // The keyboard picture's hints are cleared when the line end is accepted.
    owner.Keyboard.Clear();
}

void Single_Line_Member::End_Of_Line()
{
    // The notebook is flushed at every row end, then the next row is shown, or the lesson ends
    // after the last one.
    owner.Notebook.Flush();
    if (State.Line_No < State.Line_Count)
        owner.Next_Single_Line();
    else
        owner.Finish_Single_Line_Lesson();
}

void Single_Line_Member::Member_KeyDown(int &key_code, int shift)
{
    // Only backward moves and Ctrl+A are swallowed; forward keys are left to the member.
    if (key_code == Key_Code::Left || key_code == Key_Code::Home || key_code == Key_Code::Prior
        || (key_code == 'A' && shift == Shift_Mask::Ctrl))
        key_code = 0;
}

// ---------------------------------------------------------------------------------------
// The screen

Article_Practice::Article_Practice(Picture_Box *screen)
    : Controls(screen)
    , Multi_Member(*this, Multi_State)
    , Over_Member(*this, Overwrite_State)
    , Single_Member(*this, Single_State)
{
    // Only the single-line member gets &Keyboard; the other layouts are bound with nullptr.
    Keyboard.Bind(Controls.Image_Article_Character);
    // Evaluated each time it is called, so the multi-line box follows the current language. The
    // single-line box passes true because that layout is English only.
    auto english = [this] { return Language_Flag == 0; };

    Multi_Member.Bind(Controls.RichText_Article_Source, Controls.RichText_Article_User, nullptr);
    // The multi-line layout always uses cursor prompt 1; the single-line layout reads its own
    // prompt setting at each load.
    Multi_State.Cursor_Prompt = 1;
    Multi_Member.Connect();
    Protect_User_Box(Controls.RichText_Article_User, english);
    Keep_Focus(Controls.RichText_Article_User, Controls.Picture_BG);

    // The overwrite layout has no source box: its one box is both the text and the typing.
    Over_Member.Bind(nullptr, Controls.RichText_Overwrite, nullptr);
    Over_Member.Connect();
    Keep_Focus(Controls.RichText_Overwrite, Controls.Picture_Article_BG_1);

    Single_Member.Bind(Controls.RichText_Article_Source_2, Controls.RichText_Article_User_2, &Keyboard);
    Single_Member.Connect_Events(Lock_Variant::B);
    Protect_User_Box(Controls.RichText_Article_User_2, true);
    Keep_Focus(Controls.RichText_Article_User_2, Controls.Picture_Article_BG_2);
    Rich_Text_Box *line_box = Controls.RichText_Article_User_2;
    line_box->On_Click = [line_box] { line_box->Set_SelStart(line_box->Text_Length()); };

    // A right click on a panel opens the main menu; the pointer over the screen's controls
    // takes the function buttons' hover pictures away.
    for (Picture_Box *panel : {Controls.Picture_Article_BG_1, Controls.Picture_Article_BG_2}) {
        // Button 2 is the right button; the coordinates come in twips and are turned into pixels
        // before mapping.
        panel->On_MouseDown = [panel](int button, int, int x, int y) {
            if (button == 2)
                Popup_Main_Menu(panel->mapToGlobal(QPoint(Twips_To_Pixels(x), Twips_To_Pixels(y))));
        };
        panel->On_MouseMove = [](int, int, int, int) { Pointer_Over_Other_Area(); };
    }
    for (Rich_Text_Box *box : {Controls.RichText_Article_Source, Controls.RichText_Article_User,
             Controls.RichText_Overwrite, Controls.RichText_Article_Source_2, Controls.RichText_Article_User_2,
             Controls.RichText_Audition[0], Controls.RichText_Audition[1]})
        box->On_MouseMove = [](int, int, int, int) { Pointer_Over_Other_Area(); };

    // Created last, once the controls and members exist.
    Audition = std::make_unique<Audition_Practice>(*this);
}

Article_Practice::~Article_Practice() = default;

QString Article_Practice::Remember_Key() const
{
    // Example: Chinese (1), category 3, multi-line (0) gives "1 3 0". Each language, category and
    // layout keeps its own lesson and position.
    return QStringLiteral("%1 %2 %3").arg(Language_Flag).arg(Article_Category).arg(Type_Method);
}

void Article_Practice::Store_Position(const QString &text_len)
{
    // A review leaves the stored positions untouched.
    if (Reviewing)
        return;
    Save_Setting(Section(Setting_Section::Article_TextLen_Index), Remember_Key(), text_len);
}

void Article_Practice::Store_Lesson(int lesson_no)
{
    if (Reviewing)
        return;
    Save_Setting(Section(Setting_Section::Article_Lession_Index), Remember_Key(), QString::number(lesson_no));
}

bool Article_Practice::Is_Last_Lesson() const
{
    // While reviewing there is never a next lesson.
    return Reviewing || ::Is_Last_Lesson(Lesson_Folder, Lesson_No);
}

void Article_Practice::Prepare(int item)
{
    Practice_Flags.Change_Guard = true;
    Reviewing = false;
    End_Locked = false;
    End_Lock_Time = 0;
    // The guard and the end lock are reset first, so nothing left over from an earlier run counts
    // as typing.
    if (Navigation.Practice_Type == 3) {
        // Listen-and-type: item 3 of the English menu, item 2 of the Chinese one.
        Audition->Prepare(item == 3 ? 0 : 1);
        return;
    }
    Audition_Active = false;
    Prepare_Article(Navigation.Practice_Type);
}

void Article_Practice::Read_Layout_Settings(int practice_type)
{
    // The stored category can be overridden once by Article_Category_For_Next_Start, which is then
    // reset to -1.
    Read_Key(Setting_Keys::Article_Lesson, Article_Category);
    if (Article_Category_For_Next_Start >= 0) {
        Article_Category = qint16(Article_Category_For_Next_Start);
        Article_Category_For_Next_Start = -1;
    }
    // An out-of-range category falls back to 5, except the own-articles category.
    if ((Article_Category < 0 || Article_Category >= Article_Category_Count)
        && Article_Category != Own_Article_Category)
        Article_Category = 5;
    Type_Method = 0;
    Remember_Flag = 0;
    // The review is Chinese (Pinyin) only.
    Reviewing = Pinyin_Review_For_Next_Start && practice_type == 5;
    Pinyin_Review_For_Next_Start = false;
    if (practice_type == 2) {
        Language_Flag = 0;
        Lesson_Folder = QStringLiteral("/English/Article/");
        Read_Key(Setting_Keys::English_Article_Remember_Flag, Remember_Flag);
        Read_Key(Setting_Keys::English_Article_Type_Method, Type_Method);
        // English allows layouts 0 to 2, Chinese only 0 and 1; anything else falls back to 0.
        if (Type_Method < 0 || Type_Method > 2)
            Type_Method = 0;
    } else {
        Language_Flag = 1;
        Lesson_Folder = QStringLiteral("/Chinese/Article/");
        if (practice_type == 4) {
            Read_Key(Setting_Keys::Wubi_Remember_Flag, Remember_Flag);
            Read_Key(Setting_Keys::Wubi_Type_Method, Type_Method);
        } else {
            Read_Key(Setting_Keys::PinYin_Remember_Flag, Remember_Flag);
            Read_Key(Setting_Keys::PinYin_Type_Method, Type_Method);
        }
        // The single-line layout is English only (the Wubi course types it on its own screen).
        if (Type_Method < 0 || Type_Method > 1)
            Type_Method = 0;
    }
    // Example: "/English/Article/3/". The own category replaces the folder entirely.
    Lesson_Folder += QString::number(Article_Category) + QLatin1Char('/');
    if (Article_Category == Own_Article_Category)
        Lesson_Folder = Own_Article_Folder(Language_Flag);
    // A review never resumes. Its text comes from the notebook's characters, with lines joined by
    // CR LF like a lesson file.
    if (Reviewing) {
        Remember_Flag = 0;
        Review_Chars = Review_Characters();
        Review_Text = Pinyin_Review_Lines(Review_Chars, Review_Word_List()).join(QStringLiteral("\r\n"));
    }
}

void Article_Practice::Prepare_Article(int practice_type)
{
    // Settings come first because Type_Method picks which layout to set up. For Chinese the
    // notebook is flushed, then begun.
    Read_Layout_Settings(practice_type);
    Notebook.Flush();
    if (Language_Flag == 1)
        Notebook.Begin();
    Reset_Panels();
    switch (Type_Method) {
    case Multi_Line: Setup_Multi_Line_Layout(); break;
    case Overwrite: Setup_Overwrite_Layout(); break;
    default: Setup_Single_Line_Layout(); break;
    }
}

void Article_Practice::Start()
{
    if (Navigation.Practice_Type == 3) {
        Audition->Start();
        return;
    }
    // Loads the lesson for the current layout, then opens the Pinyin or Wubi input method for
    // those courses.
    switch (Type_Method) {
    case Multi_Line: Load_Multi_Line_Lesson(); break;
    case Overwrite: Load_Overwrite_Lesson(); break;
    default: Load_Single_Line_Lesson(); break;
    }
    if (Navigation.Practice_Type == 5)
        Activate_Pinyin();
    else if (Navigation.Practice_Type == 4)
        Activate_Wubi();
}

void Article_Practice::Note_Char(const Compare_Member &member, int position, bool right)
{
    // Only Chinese practice outside listen-and-type is noted. Every right character is recorded,
    // but a wrong one only if it is a notebook character, with its context taken at 0-based
    // position - 1.
    if (Language_Flag != 1 || Audition_Active)
        return;
    const QChar c = member.Source_Char(position);
    if (right)
        Notebook.Right(c);
    else if (Is_Notebook_Character(c))
        Notebook.Wrong(c, Character_Context(member.Line(), position - 1));
}

void Article_Practice::Leave()
{
    // Flushes the notebook, stops the timer and disables every typing box, so nothing is counted
    // after leaving.
    Notebook.Flush();
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Enter_Pending = false;
    End_Locked = false;
    if (Audition_Active || Audition->Running())
        Audition->Leave();
    Audition_Active = false;
    for (Rich_Text_Box *box : {Controls.RichText_Article_User, Controls.RichText_Overwrite,
             Controls.RichText_Article_User_2, Controls.RichText_Audition[0], Controls.RichText_Audition[1]})
        box->setEnabled(false);
    Keyboard.Clear();
    Source_Lines.clear();
}

void Article_Practice::Reset_Panels()
{
    // The panels lie at the screen's left edge, over the multi-line layout.
    for (Picture_Box *panel : {Controls.Picture_Article_BG_1, Controls.Picture_Article_BG_2})
        panel->move(0, 0);
    // Bar_Full_Width is read from the layout only once.
    if (Bar_Full_Width <= 0)
        Bar_Full_Width = Layout_Bar_Width();
}

void Article_Practice::Show_Progress(QLabel *bar, QLabel *text, double fraction)
{
    // Either label may be null. The bar is resized only when its pixel width changes.
    if (text)
        text->setText(Percent_Text(fraction));
    if (bar) {
        const int width = Twips_To_Pixels(Progress_Bar_Width(fraction, Bar_Full_Width));
        if (bar->width() != width)
            bar->resize(width, bar->height());
    }
}

void Article_Practice::Show_Course(QLabel *label)
{
    // The label is narrow: the review's caption gets a smaller type when it needs one (never
    // under 12 px); every other caption the label's own.
    const char *const base_font = "kx_base_font";
    if (!label->property(base_font).isValid())
        label->setProperty(base_font, label->font());
    QFont font = label->property(base_font).value<QFont>();
    if (Reviewing) {
        // The room left inside the margins; the font shrinks 1 px at a time until the caption fits
        // or reaches 12 px.
        const int room = label->contentsRect().width() - 2 * label->margin() - 2;
        while (
            QFontMetrics(font).horizontalAdvance(Character_Review_Caption) > room && QFontInfo(font).pixelSize() > 12)
            font.setPixelSize(QFontInfo(font).pixelSize() - 1);
        label->setFont(font);
        label->setToolTip(QString());
        label->setText(Character_Review_Caption);
        return;
    }
    label->setFont(font);
    if (Article_Category == Own_Article_Category) {
        // An own lesson is named by its title, shortened to the label.
        const QString title = Own_Article_Title(Language_Flag, Lesson_No);
        // Elided to the label's width, but never to less than 40.
        label->setText(label->fontMetrics().elidedText(title, Qt::ElideRight, qMax(label->width(), 40)));
        label->setToolTip(title);
        return;
    }
    label->setToolTip(QString());
    label->setText(QStringLiteral("课程") + QString::number(Lesson_No));
}

void Article_Practice::Read_Lesson_Text()
{
    // The callers test Lesson_Text.isEmpty afterwards.
    if (Reviewing)
        Lesson_Text = Review_Text;
    else
        Read_Lesson_Chars(Lesson_File, Lesson_Text);
}

// Returns true only when Repeat is chosen and the rebuilt review text is not empty.
bool Article_Practice::Review_Again(qint32 right, qint32 compared)
{
    Notebook.Flush();
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Change_Guard = true;
    const QString summary = Unit_Summary(Character_Review_Caption, right, compared - right) + QLatin1Char('\n')
        + Character_Review_Result(Review_Chars);
    if (Ask_End_Of_Unit(End_Box::Yes_No, summary) != Unit_Choice::Repeat)
        return false;
    // Again, with what the notebook now holds.
    Review_Chars = Review_Characters();
    Review_Text = Pinyin_Review_Lines(Review_Chars, Review_Word_List()).join(QStringLiteral("\r\n"));
    return !Review_Text.isEmpty();
}

void Article_Practice::Give_Up(Rich_Text_Box *box)
{
    // The timer is stopped, and the box is disabled and greyed.
    Set_Timer_Check_Enabled(false);
    box->setEnabled(false);
    box->Set_BackColor(Given_Up_Color);
}

bool Article_Practice::Choose_Lesson(int &position, const char *position_default)
{
    // Starts from the layout's default position. A review is always lesson 1 with no file.
    position = QString::fromLatin1(position_default).toInt();
    if (Reviewing) {
        Lesson_No = 1;
        Lesson_File.clear();
        return !Review_Text.isEmpty();
    }
    // With remembering on, the stored lesson and position for this Remember_Key are read;
    // otherwise a random lesson from 1 to 20 is picked.
    if (Remember_Flag == 1) {
        Read_Setting(Section(Setting_Section::Article_Lession_Index), Remember_Key(),
            QString::fromLatin1(Setting_Keys::Article_Lession_Index_Default), Lesson_No);
        qint32 stored = position;
        Read_Setting(Section(Setting_Section::Article_TextLen_Index), Remember_Key(),
            QString::fromLatin1(position_default), stored);
        position = stored;
    } else {
        Lesson_No = Get_Random_Number(1, Article_Random_Lessons);
    }
    // Example: remembered lesson 4 at position 120, and lesson 7 chosen by name, gives lesson 7
    // from the default position.
    if (Article_Lesson_For_Next_Start > 0) {
        // A lesson chosen by name starts from its beginning unless it is the remembered one.
        if (Lesson_No != Article_Lesson_For_Next_Start)
            position = QString::fromLatin1(position_default).toInt();
        Lesson_No = qint16(Article_Lesson_For_Next_Start);
        Article_Lesson_For_Next_Start = 0;
    }
    // A lesson below 1, or one whose file is missing, falls back to lesson 1 from the start.
    // Lesson 1 may be missing too, so existence is checked again on return.
    if (Lesson_No < 1 || !Article_Lesson_Exists(Lesson_Folder, Lesson_No)) {
        // A lesson the category lacks: its first lesson, from the start.
        Lesson_No = 1;
        position = QString::fromLatin1(position_default).toInt();
    }
    Lesson_File = Article_Lesson_File(Lesson_Folder, Lesson_No);
    return Article_Lesson_Exists(Lesson_Folder, Lesson_No);
}

void Article_Practice::Show_Missing_Lesson(Rich_Text_Box *box, Rich_Text_Box *user)
{
    Lesson_Missing = true;
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Change_Guard = true;
    // The folder is shown without its leading slash.
    const QString folder = QString(Lesson_Folder).remove(0, 1);
    box->Set_Box_Font(Chinese_Box_Font(12));
    // The message goes in the given box, and the user box, when there is one, is given up.
    if (Reviewing) {
        // Nothing to review: said in one line; every menu stays open.
        box->Set_Text(Character_Review_Empty_Text);
        box->setEnabled(true);
        box->show();
        if (user)
            Give_Up(user);
        return;
    }
    box->Set_Text(QStringLiteral("这个类别还没有可以练习的课文（%1 中找不到课文 1.txt，或课文是空的）。\r\n"
                                 "请在“功能设置”里换一个文章类别，或重新安装本软件。")
                      .arg(folder));
    box->setEnabled(true);
    box->show();
    if (user)
        Give_Up(user);
}

QLabel *Article_Practice::Time_Label() const
{
    // Listen-and-type uses its own time label; otherwise the label belongs to the current layout.
    if (Audition_Active)
        return Audition->Time_Label();
    switch (Type_Method) {
    case Multi_Line: return Controls.Label_Article_Time_Info;
    case Overwrite: return Controls.Label_Article_Time_Info_1;
    default: return Controls.Label_Article_Time_Info_2;
    }
}

void Article_Practice::Timer_Check_Tick()
{
    if (Audition_Active) {
        Audition->Timer_Tick();
        return;
    }
    // Elapsed time runs from the current layout's Start_Time. The single-line layout also updates
    // its speed bar, measured from the start of the current row.
    const double now = Now_Seconds();
    const Practice_State &state = Type_Method == Multi_Line ? Multi_State
        : Type_Method == Overwrite                          ? Overwrite_State
                                                            : Single_State;
    Update_Time_Label(Time_Label(), now - state.Start_Time, true);
    if (Type_Method == Single_Line)
        Update_Speed_Bar(Single_State, Controls.Label_Article_Speed, now - Single_State.Line_Start_Time);
}

// ---- multi-line ----

void Article_Practice::Setup_Multi_Line_Layout()
{
    Article_Screen &c = Controls;
    // Each layout's background picture is loaded only once.
    if (!c.Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(c.Picture_BG, QStringLiteral("wz"));
    c.Picture_Article_BG_1->hide();
    c.Picture_Article_BG_2->hide();
    c.RichText_Audition[1]->hide();
    // Set before clearing the boxes, so the cleared text is not compared.
    Practice_Flags.Change_Guard = true;
    c.RichText_Article_Source->Set_Text(QString());
    c.RichText_Article_User->Set_Text(QString());
    Multi_Member.Reset_User_Text();
    c.RichText_Article_Source->show();
    c.RichText_Article_User->show();
    c.RichText_Article_User->setEnabled(false);
    c.Label_Article_Right_or_Wrong_Rate->clear();
    c.Label_Article_Process_Speed[1]->clear();
    c.Label_Article_Course_Name->clear();
    c.Label_Article_Time_Info->clear();
    Clear_Speed_Bar(c.Label_Article_Process_Speed[0]);
}

void Article_Practice::Load_Multi_Line_Lesson()
{
    Lesson_Missing = false;
    int position = 0;
    // If no lesson is found, the message replaces the source box and the user box is given up.
    if (!Choose_Lesson(position, Setting_Keys::Article_TextLen_Index_Default)) {
        Show_Missing_Lesson(Controls.RichText_Article_Source, Controls.RichText_Article_User);
        return;
    }
    Load_Multi_Line_Text();
}

// Counters and start time are reset on every (re)load.
void Article_Practice::Load_Multi_Line_Text()
{
    Article_Screen &c = Controls;
    Practice_State &s = Multi_State;
    Read_Lesson_Text();
    s.Compared_Count = 0;
    s.Right_Count = 0;
    s.Typed_Count = 0;
    s.Start_Time = Now_Seconds();
    End_Locked = false;
    Multi_Member.Show_Line(Lesson_Text, Article_Font(Language_Flag));
    Rich_Text_Box *user = c.RichText_Article_User;
    user->Set_BackColor(Running_Color);
    Start_Box(user);
    Show_Course(c.Label_Article_Course_Name);
    Show_Progress(c.Label_Article_Process_Speed[0], c.Label_Article_Process_Speed[1], 0);
    c.Label_Article_Right_or_Wrong_Rate->clear();
    // An empty lesson shows the message, and the timer is not started.
    if (Lesson_Text.isEmpty()) {
        Show_Missing_Lesson(c.RichText_Article_Source, user);
        return;
    }
    Set_Timer_Check_Enabled(true);
}

void Article_Practice::Finish_Multi_Line_Lesson()
{
    Notebook.Flush();
    Rich_Text_Box *user = Controls.RichText_Article_User;
    // The end box wants plain keys: an open input method is closed around it.
    const bool reopen = Language_Flag == 1 && Input_Method_Open();
    if (reopen)
        Toggle_Input_Method();
    Play_Win_Sound();
    if (Reviewing) {
        if (Review_Again(Multi_State.Right_Count, Multi_State.Compared_Count)) {
            Load_Multi_Line_Text();
            if (reopen && !Input_Method_Open())
                Toggle_Input_Method();
        } else {
            Give_Up(user);
        }
        return;
    }
    // After the last lesson the stored progress goes back to lesson 1 from the start, and no end
    // box is shown.
    if (Is_Last_Lesson()) {
        Store_Position(QStringLiteral("0"));
        Store_Lesson(1);
        Give_Up(user);
        return;
    }
    Set_Timer_Check_Enabled(false);
    Practice_Flags.Change_Guard = true;
    const Unit_Choice choice
        = Ask_End_Of_Unit(Full_Accuracy_End_Box(Multi_State.Right_Count, Multi_State.Compared_Count));
    switch (choice) {
    case Unit_Choice::Next:
        Lesson_No += 1;
        Lesson_File = Article_Lesson_File(Lesson_Folder, Lesson_No);
        Store_Position(QStringLiteral("0"));
        Store_Lesson(Lesson_No);
        Load_Multi_Line_Text();
        break;
    case Unit_Choice::Repeat:
        Store_Position(QStringLiteral("0"));
        Load_Multi_Line_Text();
        break;
    // Stop returns before the input method would be reopened.
    case Unit_Choice::Stop: Give_Up(user); return;
    }
    if (reopen && !Input_Method_Open())
        Toggle_Input_Method();
}

// ---- overwrite ----

void Article_Practice::Setup_Overwrite_Layout()
{
    Article_Screen &c = Controls;
    if (!c.Picture_Article_BG_1->Has_Picture())
        Load_Picture_To_PictureBox(c.Picture_Article_BG_1, QStringLiteral("wz2"));
    c.Picture_Article_BG_1->show();
    c.Picture_Article_BG_1->raise();
    c.Picture_Article_BG_2->hide();
    c.RichText_Article_User->hide();
    c.RichText_Audition[0]->hide();
    c.RichText_Audition[1]->hide();
    c.RichText_Overwrite->Set_Text(QString());
    c.RichText_Overwrite->setEnabled(false);
    c.RichText_Overwrite->show();
    c.Label_Article_Right_or_Wrong_Rate_1->clear();
    c.Label_Article_Process_Speed_1[1]->clear();
    c.Label_Article_Course_Name_1->clear();
    c.Label_Article_Time_Info_1->clear();
    Clear_Speed_Bar(c.Label_Article_Process_Speed_1[0]);
}

void Article_Practice::Load_Overwrite_Lesson()
{
    Lesson_Missing = false;
    int position = 0;
    // If no lesson is found, the message appears in the overwrite box itself and the box is given
    // up.
    if (!Choose_Lesson(position, Setting_Keys::Article_TextLen_Index_Default)) {
        Show_Missing_Lesson(Controls.RichText_Overwrite, nullptr);
        Give_Up(Controls.RichText_Overwrite);
        return;
    }
    // The remembered lesson is always the one whose position is stored.
    Store_Lesson(Lesson_No);
    Overwrite_State.Start_Time = Now_Seconds();
    Load_Overwrite_Text(position);
}

void Article_Practice::Load_Overwrite_Text(int position)
{
    Article_Screen &c = Controls;
    Practice_State &s = Overwrite_State;
    Rich_Text_Box *box = c.RichText_Overwrite;
    Read_Lesson_Text();
    // A stored position that lies outside the text or between CR and LF is reset to 0.
    if (!Valid_Resume_Position(Lesson_Text, position))
        position = 0;
    End_Locked = false;
    Practice_Flags.Change_Guard = true;
    const QFont font = Article_Font(Language_Flag);
    box->Set_Text(QString());
    box->Set_Box_Font(font);
    box->Set_SelFontName(font.family());
    box->Set_SelColor(Color_Right);
    box->Set_BackColor(Running_Color);
    // The source of the comparison: the text, its marks and counters; what lies before the
    // resume point counts as right.
    Over_Member.Set_Source_Line(Lesson_Text);
    // Everything before the resume point counts as right. Example: position 300 marks 1..300 right
    // and sets both counts to 300.
    for (int p = 1; p <= position; ++p)
        s.Set_Mark(p, -1);
    Over_Member.Show_Text(Lesson_Text, position);
    s.Expected_Pos = position;
    s.Compared_Count = position;
    s.Right_Count = position;
    box->Set_Locked(false);
    box->setEnabled(true);
    box->SetFocus();
    Show_Course(c.Label_Article_Course_Name_1);
    c.Label_Article_Right_or_Wrong_Rate_1->clear();
    Show_Progress(c.Label_Article_Process_Speed_1[0], c.Label_Article_Process_Speed_1[1],
        s.Line_Len > 0 ? double(position) / s.Line_Len : 0);
    // Saved at once, so a position reset to 0 is stored too.
    Store_Position(QString::number(position));
    if (Lesson_Text.isEmpty()) {
        Show_Missing_Lesson(box, nullptr);
        Give_Up(box);
        return;
    }
    Set_Timer_Check_Enabled(true);
}

void Article_Practice::Finish_Overwrite_Lesson()
{
    Notebook.Flush();
    Rich_Text_Box *box = Controls.RichText_Overwrite;
    Practice_State &s = Overwrite_State;
    Play_Win_Sound();
    if (Reviewing) {
        if (Review_Again(s.Right_Count, s.Compared_Count)) {
            s.Start_Time = Now_Seconds();
            Load_Overwrite_Text(0);
        } else {
            Give_Up(box);
        }
        return;
    }
    if (Is_Last_Lesson()) {
        Store_Position(QStringLiteral("0"));
        Store_Lesson(1);
        Give_Up(box);
        return;
    }
    Set_Timer_Check_Enabled(false);
    // When nothing was compared the end box gets 1 of 1, not 0 of 0.
    const qint32 total = s.Compared_Count > 0 ? s.Compared_Count : 1;
    const qint32 right = s.Compared_Count > 0 ? s.Right_Count : 1;
    const Unit_Choice choice = Ask_End_Of_Unit(Ratio_End_Box(right, total));
    switch (choice) {
    case Unit_Choice::Next:
        Lesson_No += 1;
        Lesson_File = Article_Lesson_File(Lesson_Folder, Lesson_No);
        s.Start_Time = Now_Seconds();
        Store_Lesson(Lesson_No);
        Load_Overwrite_Text(0);
        break;
    case Unit_Choice::Repeat:
        s.Start_Time = Now_Seconds();
        Load_Overwrite_Text(0);
        break;
    // Stop stores the next lesson from its start, so the next remembered start continues there.
    case Unit_Choice::Stop:
        Store_Position(QStringLiteral("0"));
        Store_Lesson(Lesson_No + 1);
        Give_Up(box);
        break;
    }
}

// ---- single-line ----

void Article_Practice::Setup_Single_Line_Layout()
{
    Article_Screen &c = Controls;
    if (!c.Picture_Article_BG_2->Has_Picture())
        Load_Picture_To_PictureBox(c.Picture_Article_BG_2, QStringLiteral("wz3"));
    c.Picture_Article_BG_2->show();
    c.Picture_Article_BG_2->raise();
    Practice_Flags.Change_Guard = true;
    c.Picture_Article_BG_1->hide();
    c.RichText_Article_User->hide();
    c.RichText_Audition[1]->hide();
    c.RichText_Article_Source_2->Set_Text(QString());
    c.RichText_Article_User_2->Set_Text(QString());
    c.RichText_Article_User_2->setEnabled(false);
    Single_Member.Reset_User_Text();
    for (QLabel *label : {c.Label_Article_Process_Speed_2, c.Label_Article_Right_or_Wrong_Rate_2,
             c.Label_Article_Course_Name_2, c.Label_Article_Time_Info_2})
        label->clear();
    c.Label_Article_Speed->hide();
    Keyboard.Clear_All();
}

void Article_Practice::Load_Single_Line_Lesson()
{
    Lesson_Missing = false;
    // The cursor prompt for this layout is read from settings at each load.
    Read_Key(Setting_Keys::Article_Cursor_Prompt, Single_State.Cursor_Prompt);
    int line_no = 1;
    // In this layout the stored position is a row number, starting at 1.
    if (!Choose_Lesson(line_no, Setting_Keys::Article_TextLen_Index_Default_Single_Line)) {
        Show_Missing_Lesson(Controls.RichText_Article_Source_2, Controls.RichText_Article_User_2);
        return;
    }
    Single_State.Line_No = line_no;
    // A random lesson is stored at row 1, so it can be resumed later.
    if (Remember_Flag != 1) {
        // A random lesson starts at its first line; the lesson is stored with it.
        Store_Position(QStringLiteral("1"));
        Store_Lesson(Lesson_No);
    }
    Single_State.Start_Time = Now_Seconds();
    Load_Single_Line_Text();
}

void Article_Practice::Load_Single_Line_Text()
{
    Article_Screen &c = Controls;
    Practice_State &s = Single_State;
    Practice_Flags.Change_Guard = true;
    s.Compared_Count = 0;
    s.Right_Count = 0;
    // Counters are reset and the rows are reread on every load.
    Read_Lesson_Lines(Lesson_File, Source_Lines);
    s.Line_Count = int(Source_Lines.size());
    // A stored row outside the lesson falls back to row 1.
    if (s.Line_No < 1 || s.Line_No > s.Line_Count)
        s.Line_No = 1;
    // The characters of the lines before the resumed one, counted from the lesson itself.
    Total_Chars = 0;
    Last_Lines_Chars = 0;
    // Example: rows of 100, 80 and 50 resumed at row 3 give Total_Chars 230 and Last_Lines_Chars
    // 180.
    for (int row = 0; row < s.Line_Count; ++row) {
        Total_Chars += qint32(Source_Lines.at(row).size());
        if (row < s.Line_No - 1)
            Last_Lines_Chars += qint32(Source_Lines.at(row).size());
    }
    if (s.Line_Count == 0) {
        Show_Missing_Lesson(c.RichText_Article_Source_2, c.RichText_Article_User_2);
        return;
    }
    s.Typed_Count = 0;
    s.Max_Speed = 0;
    s.Speed = 0;
    s.Line_Start_Time = Now_Seconds();
    Reset_Speed_Bar(s, c.Label_Article_Speed);
    Show_Single_Line();
    c.Label_Article_Right_or_Wrong_Rate_2->setText(Percent_Text(0, 0));
    Show_Course(c.Label_Article_Course_Name_2);
    c.Label_Article_Process_Speed_2->setText(Percent_Text(Last_Lines_Chars, Total_Chars));
    Set_Timer_Check_Enabled(true);
}

void Article_Practice::Show_Single_Line()
{
    Practice_State &s = Single_State;
    // value() returns an empty string for a row number outside the list.
    Single_Member.Show_Line(Source_Lines.value(s.Line_No - 1), English_Box_Font());
    Start_Box(Controls.RichText_Article_User_2);
}

void Article_Practice::Next_Single_Line()
{
    Practice_State &s = Single_State;
    Practice_Flags.Change_Guard = true;
    // The finished row's length is added before the row number moves on; both are saved, so a
    // resume shows the right progress.
    Last_Lines_Chars += s.Line_Len;
    s.Line_No += 1;
    Store_Position(QString::number(s.Line_No));
    Save_Setting(
        Section(Setting_Section::Article_Last_Lines_Char_Num), Remember_Key(), QString::number(Last_Lines_Chars));
    s.Typed_Count = 0;
    s.Max_Speed = 0;
    s.Line_Start_Time = Now_Seconds();
    Clear_Speed_Bar(Controls.Label_Article_Speed);
    Show_Single_Line();
}

void Article_Practice::Finish_Single_Line_Lesson()
{
    Notebook.Flush();
    Practice_State &s = Single_State;
    Rich_Text_Box *user = Controls.RichText_Article_User_2;
    // Used only on Stop: it keeps the current row, character count and lesson.
    auto store_position = [this, &s] {
        Save_Setting(
            Section(Setting_Section::Article_Last_Lines_Char_Num), Remember_Key(), QString::number(Last_Lines_Chars));
        Store_Position(QString::number(s.Line_No));
        Store_Lesson(Lesson_No);
    };
    // After the last lesson everything goes back to lesson 1, row 1, without a sound or an end
    // box.
    if (Is_Last_Lesson()) {
        Save_Setting(Section(Setting_Section::Article_Last_Lines_Char_Num), Remember_Key(), QStringLiteral("0"));
        Store_Position(QStringLiteral("1"));
        Store_Lesson(1);
        Give_Up(user);
        Keyboard.Clear();
        return;
    }
    Play_Win_Sound();
    Set_Timer_Check_Enabled(false);
    const Unit_Choice choice = Ask_End_Of_Unit(Full_Accuracy_End_Box(s.Right_Count, s.Compared_Count));
    if (choice == Unit_Choice::Stop) {
        store_position();
        Give_Up(user);
        Keyboard.Clear();
        return;
    }
    if (choice == Unit_Choice::Next) {
        Lesson_No += 1;
        Lesson_File = Article_Lesson_File(Lesson_Folder, Lesson_No);
        Store_Lesson(Lesson_No);
    }
    // Next and Repeat both start over at row 1 with no earlier characters counted.
    Last_Lines_Chars = 0;
    Save_Setting(Section(Setting_Section::Article_Last_Lines_Char_Num), Remember_Key(), QStringLiteral("0"));
    s.Line_No = 1;
    Store_Position(QStringLiteral("1"));
    s.Start_Time = Now_Seconds();
    Load_Single_Line_Text();
}
