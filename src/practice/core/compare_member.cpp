/*
 * Implements the typing comparison that every practice member shares. Bind stores the source box,
 * the learner's box and an optional keyboard. Connect_Events routes the learner's box events here,
 * and Show_Line or Set_Source_Line loads a line into the shared Practice_State. Each change of the
 * learner's box goes through Compare_On_Change, which takes back the marks after the first
 * difference and then sends each new character through Check_Char to Mark_Right or Mark_Wrong,
 * which call the counters a member overrides. Enter is handled by Line_End_KeyDown and
 * Line_End_KeyUp, which end the line through the member's End_Of_Line either at once or on the key
 * release. Positions are 1-based; a mark of -1 means right, and wrong or taken-back positions get
 * 0.
 */
#include "practice/core/compare_member.h"

#include "platform/key_codes.h"
#include "platform/rich_text_box.h"
#include "platform/sound.h"
#include "practice/core/key_highlight.h"
#include "practice/core/key_table.h"

Compare_Member::Compare_Member(Practice_State &state) : State(state) { }

void Compare_Member::Bind(Rich_Text_Box *source_box, Rich_Text_Box *user_box, Key_Highlight *keys)
{
    source = source_box;
    user = user_box;
    keyboard = keys;
    // Only members whose boxes hold one line each link their scrolling; members that wrap a whole
    // text clear the flag before calling Bind.
    if (Lines_Scroll_Together)
        Rich_Text_Box::Scroll_Together(source, user);
}

void Compare_Member::Connect_Events(Lock_Variant variant)
{
    if (!user)
        return;
    user->On_Change = [this] { Compare_On_Change(); };
    // KeyDown runs in a fixed order: the input-method guard, then the shortcut lock, then the
    // member's own rules. The line-end handling runs only if none of these set the code to 0 to
    // swallow the key.
    user->On_KeyDown = [this, variant](int &key_code, int shift) {
        if (Guard_Input_Method && Input_Method_Guard(user, key_code))
            return;
        Lock_Shortcut_Keys(user, key_code, shift, variant);
        Member_KeyDown(key_code, shift);
        if (key_code != 0)
            Line_End_KeyDown(key_code);
    };
    user->On_KeyUp = [this](int key_code, int) {
        if (Guard_Input_Method && Input_Method_Guard(user, key_code))
            return;
        Line_End_KeyUp();
    };
}

QChar Compare_Member::Source_Char(int position) const
{
    // Example: for the line "ab", Line holds "ab" plus the marker, so position 1 gives 'a', and
    // positions 3, 4 and 0 all give the marker.
    return position >= 1 && position <= line.size() ? line.at(position - 1) : Line_End_Marker;
}

void Compare_Member::Reset_User_Text()
{
    user_text.clear();
}

void Compare_Member::Set_Source_Line(const QString &text)
{
    // The appended marker makes the expected character at position Line_Len+1 the marker, which is
    // what Expecting_Line_End tests.
    line = text + Line_End_Marker;
    State.Line_Len = int(text.size());
    State.Expected_Pos = 1;
    State.User_Len = 0;
    State.Reset_Marks(State.Line_Len);
    user_text.clear();
    keystroke_timer.Restart();
}

void Compare_Member::Show_Line(const QString &text, const QFont &font)
{
    // The guard stays set while both boxes are emptied and refilled, so the Change events this
    // raises are not compared. The next key that reaches Line_End_KeyDown clears it.
    Practice_Flags.Change_Guard = true;
    Set_Source_Line(text);
    if (source) {
        source->Set_Text(QString());
        source->Set_Box_Font(font);
        source->Set_Text(text);
        source->Set_SelStart(0);
        if (State.Cursor_Prompt == 1)
            source->Set_SelLength(1);
    }
    if (user) {
        user->Set_Text(QString());
        user->Set_Box_Font(font);
        user->Set_SelFontName(font.family());
        user->Set_Typing_Color(Color_Right);
        // The learner can type at most as many characters as the line holds.
        user->Set_MaxLength(State.Line_Len);
        user->Set_Locked(false);
        user->setEnabled(true);
    }
    if (Lines_Scroll_Together && source && user)
        source->Fit_Line_Pair();
    if (keyboard)
        keyboard->Show(Key_Image_For(Expected_Char()));
}

void Compare_Member::Compare_On_Change()
{
    if (Practice_Flags.Change_Guard || !user)
        return;
    const QString now = user->Text();
    const qint64 interval = keystroke_timer.Next();
    const int old_len = int(user_text.size());
    const int new_len = int(now.size());
    // The text before the first difference keeps its marks: each mark depends only on the
    // character at its position. Removed or replaced characters are taken back, added or
    // replaced ones compared, however many a change holds (an input method commits a whole
    // word at once).
    int same = 0;
    const int limit = qMin(old_len, new_len);
    while (same < limit && user_text.at(same) == now.at(same))
        ++same;
    // The base counter adds one per change, however many characters the change added or removed.
    Count_Keystroke(new_len - same, old_len - same);
    // Example: the box went from "abc" to "abX", so same is 2. Position 3 is taken back and then
    // compared again with 'X'.
    for (int p = old_len; p > same; --p)
        Take_Back(p);
    State.User_Len = new_len;
    // Each character compared counts for its key; the time of a change that added several
    // (an input method's commit) is shared among them.
    const int added = new_len - same;
    // Example: an interval of 300 for a commit of three characters gives each a share of 100. A
    // negative interval, or a change that added nothing, gives -1.
    const qint64 share = interval >= 0 && added > 0 ? interval / added : -1;
    for (int p = same + 1; p <= new_len; ++p) {
        State.Expected_Pos = p;
        Check_Char(p, now.at(p - 1));
        // Positions beyond the line are only ever marked wrong and are left out of the per-key
        // statistics.
        if (p <= State.Line_Len)
            Key_Stats().Record(Source_Char(p), State.Mark(p) != -1, share);
    }
    // After a deletion this moves the expected position back, so the prompt and the keyboard
    // follow the caret.
    State.Expected_Pos = new_len + 1;
    user_text = now;
    // The next character is typed in the colour of right text on no ground, whatever
    // precedes the caret.
    if (!user->textCursor().hasSelection())
        user->Set_Typing_Color(Color_Right);
    Show_Next_Expected();
}

void Compare_Member::Check_Char(int position, QChar typed)
{
    const QChar source_char = Source_Char(position);
    // A character past the line is compared with the marker and never counts as right, because the
    // position check fails.
    const bool same = typed == source_char || (Ignore_Case && typed.toCaseFolded() == source_char.toCaseFolded());
    if (same && position <= State.Line_Len)
        Mark_Right(position);
    else
        Mark_Wrong(position);
}

void Compare_Member::Mark_Right(int position)
{
    Count_Right();
    State.Set_Mark(position, -1);
    // The character is recoloured only when it is not already in Right_Color on no ground.
    if (user && (user->Char_Color(position - 1) != Right_Color || user->Char_Ground(position - 1).isValid()))
        user->Color_Range(position - 1, 1, Right_Color);
    if (!Silent)
        Play_Type_Sound(Key_Index_Of(Source_Char(position).unicode()));
}

void Compare_Member::Mark_Wrong(int position)
{
    if (user)
        user->Color_Range(position - 1, 1, Color_Wrong, Color_Wrong_Ground);
    Count_Wrong();
    State.Set_Mark(position, 0);
    if (!Silent)
        Play_Error_Sound();
    // With the guard set, later Change events are ignored until the next key reaches
    // Line_End_KeyDown.
    if (Guard_After_Wrong)
        Practice_Flags.Change_Guard = true;
}

void Compare_Member::Take_Back(int position)
{
    // The member is told whether the withdrawn character had counted as right before its mark is
    // cleared.
    Count_Take_Back(State.Mark(position) == -1);
    State.Set_Mark(position, 0);
}

void Compare_Member::Count_Keystroke(int, int)
{
    State.Typed_Count += 1;
}

int Compare_Member::Key_Image_For(QChar c) const
{
    return Key_Index_Of(c.unicode());
}

bool Compare_Member::Typed_Text_Has_Wrong() const
{
    for (int p = 1; p <= State.User_Len && p <= State.Line_Len; ++p)
        if (State.Mark(p) != -1)
            return true;
    // Characters typed past the line always make the text wrong, even when every compared position
    // is right.
    return State.User_Len > State.Line_Len;
}

void Compare_Member::Show_Next_Expected()
{
    // Where the line can only be finished with every character right, a wrong one must go
    // first: the keyboard shows Backspace until it has.
    if (keyboard)
        keyboard->Show(
            Enter_Needs_Equal_Text && Typed_Text_Has_Wrong() ? Key_Image::Backspace : Key_Image_For(Expected_Char()));
    Refresh_Counter();
    if (source) {
        source->Set_SelStart(State.User_Len);
        if (State.Cursor_Prompt == 1)
            source->Set_SelLength(1);
    }
    if (user && Lines_Scroll_Together)
        user->Keep_Caret_In_View();
}

bool Compare_Member::Line_Complete() const
{
    if (!Expecting_Line_End())
        return false;
    // Example: for the source "cat", the typed text "cat" passes. Without this rule, reaching the
    // marker position is enough, even with wrong characters.
    if (Enter_Needs_Equal_Text)
        return user && user->Text() == line.left(State.Line_Len);
    return true;
}

void Compare_Member::Line_End_KeyDown(int &key_code)
{
    Practice_Flags.Change_Guard = false;
    if (key_code != Key_Code::Return)
        return;
    // The box never receives the line break.
    key_code = 0;
    if (!Line_Complete()) {
        Play_Error_Sound();
        return;
    }
    Accept_Line_End();
    Play_Enter_Sound();
    // Either the line ends at once, or Enter_Pending defers End_Of_Line to the key release, which
    // plays the win sound first.
    if (Finish_On_Key_Down)
        End_Of_Line();
    else
        Practice_Flags.Enter_Pending = true;
}

void Compare_Member::Line_End_KeyUp()
{
    if (!Practice_Flags.Enter_Pending)
        return;
    // Clearing the flag first makes each accepted Enter end the line only once.
    Practice_Flags.Enter_Pending = false;
    Play_Win_Sound();
    End_Of_Line();
}
