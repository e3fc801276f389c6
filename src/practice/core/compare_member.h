#pragma once
// The comparison scheme every practice shares. A member binds it to its own source box,
// learner's box, keyboard, record and counters, and supplies its end-of-line rule; the
// scheme compares each typed character with the source, colours it, counts it, plays its
// sound and shows the next expected character.
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_state.h"
#include "stats/key_stats.h"

#include <QColor>
#include <QFont>
#include <QString>

class Rich_Text_Box;
class Key_Highlight;

class Compare_Member {
public:
    explicit Compare_Member(Practice_State &state);
    virtual ~Compare_Member() = default;
    Compare_Member(const Compare_Member &) = delete;
    Compare_Member &operator=(const Compare_Member &) = delete;

    // The boxes and keyboard this member works on (the keyboard may be nullptr).
    void Bind(Rich_Text_Box *source, Rich_Text_Box *user, Key_Highlight *keyboard);
    // Routes the learner's box events (Change, KeyDown, KeyUp) to the scheme: input-method
    // guard, shortcut lock of the variant, line end.
    void Connect_Events(Lock_Variant variant);

    Rich_Text_Box *Source_Box() const { return source; }
    Rich_Text_Box *User_Box() const { return user; }
    Practice_State &State;

    // Shows a new line (its text without the marker): the source box gets it, the learner's
    // box is emptied and opened for exactly that many characters, the marks are cleared, the
    // comparison waits for the first key, and the key of the first character is highlighted.
    void Show_Line(const QString &text, const QFont &font);
    // Takes a new source text for the comparison without touching the boxes: marks
    // cleared, nothing typed yet.
    void Set_Source_Line(const QString &text);
    // Forgets what the learner's box held (after the program emptied it).
    void Reset_User_Text();
    // The current line with its line-end marker.
    const QString &Line() const { return line; }
    // Source character at a 1-based position; the marker at and beyond the line end.
    QChar Source_Char(int position) const;
    QChar Expected_Char() const { return Source_Char(State.Expected_Pos); }
    bool Expecting_Line_End() const { return Expected_Char() == Line_End_Marker; }
    // Whether a character typed so far in the line is wrong.
    bool Typed_Text_Has_Wrong() const;

    // The Change event of the learner's box.
    void Compare_On_Change();
    // Keyboard highlight, counter label and the source box's prompt after each change.
    void Show_Next_Expected();
    // KeyDown and KeyUp of the learner's box for the line end. Enter never reaches the box.
    void Line_End_KeyDown(int &key_code);
    void Line_End_KeyUp();

protected:
    void Check_Char(int position, QChar typed);
    void Mark_Right(int position);
    void Mark_Wrong(int position);
    void Take_Back(int position);

    // The member's counters.
    virtual void Count_Keystroke(int added, int removed);
    virtual void Count_Right() { }
    virtual void Count_Wrong() { }
    virtual void Count_Take_Back(bool was_right) { (void)was_right; }
    // The key image shown for the next expected character.
    virtual int Key_Image_For(QChar c) const;
    // Refreshes the member's counter label.
    virtual void Refresh_Counter() { }
    // Whether Enter now finishes the line.
    virtual bool Line_Complete() const;
    // An Enter was accepted (before its sound).
    virtual void Accept_Line_End() { }
    // The member's end-of-line rule.
    virtual void End_Of_Line() { }
    // Extra KeyDown rules of the member, after the shortcut lock (code 0 swallows).
    virtual void Member_KeyDown(int &key_code, int shift) { (void)key_code, (void)shift; }

    // Member settings.
    QColor Right_Color = Color_Right;
    // Letters match whatever their case (listen-and-type without the text).
    bool Ignore_Case = false;
    // No key or error sounds (listen-and-type: the recording is playing).
    bool Silent = false;
    // A wrong character makes the scheme ignore changes until the next key (word box).
    bool Guard_After_Wrong = false;
    // Enter is accepted only when the typed text equals the source text (word members).
    bool Enter_Needs_Equal_Text = false;
    // The line is finished on Enter's key press itself, without the line-done sound.
    bool Finish_On_Key_Down = false;
    // Keys are discarded while an input method is open (English boxes); Chinese boxes are
    // typed through one.
    bool Guard_Input_Method = true;
    // The source and learner's boxes hold one line each and scroll sideways together
    // (members whose boxes wrap a whole text turn this off before Bind).
    bool Lines_Scroll_Together = true;

private:
    Rich_Text_Box *source = nullptr;
    Rich_Text_Box *user = nullptr;
    Key_Highlight *keyboard = nullptr;
    QString line = QString(Line_End_Marker);
    // What the learner's box held at the last compared change.
    QString user_text;
    // Intervals between the learner's changes, for the per-key statistics.
    Keystroke_Timer keystroke_timer;
};
