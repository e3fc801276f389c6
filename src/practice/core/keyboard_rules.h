#pragma once
// The keyboard rules every practice box follows: no pasting or editing around the
// comparison, no input method in English boxes, the focus kept in the box.
#include <functional>

class Rich_Text_Box;
class QWidget;

// Which keys a box refuses. A: Ctrl or Alt alone with any key, Shift+Insert. B: as A plus
// Delete. C: as B plus Backspace.
enum class Lock_Variant { A, B, C };

// Whether the key (with its modifier mask) is refused under the variant.
bool Is_Locked_Key(int key_code, int shift, Lock_Variant variant);
// First step of every practice box's KeyDown: a refused key makes the box read-only for
// this keystroke, any other key makes it editable again.
void Lock_Shortcut_Keys(Rich_Text_Box *box, int key_code, int shift, Lock_Variant variant);

// Whether the desktop's input method is switched on for KX (the input-method layer's
// answer; tests put in their own).
extern std::function<bool()> Input_Method_Is_Open;

// The input-method guard of English practice boxes (KeyDown and KeyUp): with an input method
// open the key is discarded (code 0) and the box gets the English font back. Returns true
// when the key was discarded.
bool Input_Method_Guard(Rich_Text_Box *box, int &key_code);

// Sets up a learner's box: no context menu, no dropping or middle-button pasting of text.
// With english_only, text an input method commits while it is open is discarded like keys
// (the guard); otherwise a commit counts as a key press and clears Change_Guard.
void Protect_User_Box(Rich_Text_Box *box, bool english_only);
// The same for a box whose language changes from run to run (asked at each commit).
void Protect_User_Box(Rich_Text_Box *box, std::function<bool()> english_only);
// Sets up a source box: read-only, never focused, its selection shown while the learner's
// box has the focus, one line that scrolls to the caret.
void Prepare_Source_Box(Rich_Text_Box *box);
// One-line box without scroll bars that keeps its caret in view.
void Make_Single_Line(Rich_Text_Box *box);

// When the box loses the focus while it is enabled and the panel is visible, it takes the
// focus back (panel may be the box itself).
void Keep_Focus(Rich_Text_Box *box, QWidget *panel);
