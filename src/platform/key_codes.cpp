/*
 * Translates Qt key events into the program's virtual-key numbers and modifier masks, and key
 * codes back into Qt keys. Key_Code_Of tries the keypad first, then letters, digits, function keys
 * and named keys, and finally the punctuation table. Qt_Key_Of goes the other way so that events
 * can be synthesised. The two directions are not symmetric: several Qt keys share one code, while
 * each code gives back a single Qt key.
 */
#include "platform/key_codes.h"

#include <QKeyEvent>

namespace {
// Punctuation keys of the US layout, plain and shifted, by the key they sit on.
int Punctuation_Code(int key)
{
    // Shifted symbols give the code of the key they sit on: '!' arrives as Key_Exclam and yields
    // '1' (49), and ':' yields Oem_1 (186). Unlisted keys give 0, which is then also Key_Code_Of's
    // answer for them.
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return Key_Code::Oem_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return Key_Code::Oem_Plus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return Key_Code::Oem_Comma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return Key_Code::Oem_Minus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return Key_Code::Oem_Period;
    case Qt::Key_Slash:
    case Qt::Key_Question: return Key_Code::Oem_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return Key_Code::Oem_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return Key_Code::Oem_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return Key_Code::Oem_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return Key_Code::Oem_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return Key_Code::Oem_7;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}
} // namespace

int Shift_Mask_Of(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    // Shift with Ctrl gives 1 + 2 = 3; Meta and the keypad flag add nothing.
    if (modifiers & Qt::ShiftModifier)
        mask |= Shift_Mask::Shift;
    if (modifiers & Qt::ControlModifier)
        mask |= Shift_Mask::Ctrl;
    if (modifiers & Qt::AltModifier)
        mask |= Shift_Mask::Alt;
    return mask;
}

int Key_Code_Of(const QKeyEvent *event)
{
    const int key = event->key();
    // Qt reports keypad digits and operators with the same keys as the main keyboard and tells
    // them apart only by this flag. So the keypad is checked before the general ranges: keypad 7
    // gives 96 + 7 = 103, while the main-row 7 gives '7' (55).
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return Key_Code::Numpad0 + (key - Qt::Key_0);
        // Keypad keys not listed here, such as arrows sent with the flag, fall through to the
        // main-keyboard checks below.
        switch (key) {
        case Qt::Key_Asterisk: return Key_Code::Multiply;
        case Qt::Key_Plus: return Key_Code::Add;
        case Qt::Key_Minus: return Key_Code::Subtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return Key_Code::Decimal;
        case Qt::Key_Slash: return Key_Code::Divide;
        case Qt::Key_Enter: return Key_Code::Return;
        default: break;
        }
    }
    // Offsets from Key_A keep the result in 'A'..'Z': Key_Q gives 'A' + 16 = 81.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    // F5 gives 112 + 4 = 116, and F24, the last one mapped, gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Key_Code::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return Key_Code::Back;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and is reported as Tab; the Shift shows only in the modifier
    // mask.
    case Qt::Key_Backtab: return Key_Code::Tab;
    case Qt::Key_Return:
    // Enter without the keypad flag also counts as Return (13).
    case Qt::Key_Enter: return Key_Code::Return;
    case Qt::Key_Shift: return Key_Code::Shift;
    case Qt::Key_Control: return Key_Code::Control;
    // Alt maps to Menu (18).
    case Qt::Key_Alt: return Key_Code::Menu;
    case Qt::Key_Pause: return Key_Code::Pause;
    case Qt::Key_CapsLock: return Key_Code::Capital;
    case Qt::Key_Escape: return Key_Code::Escape;
    case Qt::Key_Space: return Key_Code::Space;
    case Qt::Key_PageUp: return Key_Code::Prior;
    case Qt::Key_PageDown: return Key_Code::Next;
    case Qt::Key_End: return Key_Code::End;
    case Qt::Key_Home: return Key_Code::Home;
    case Qt::Key_Left: return Key_Code::Left;
    case Qt::Key_Up: return Key_Code::Up;
    case Qt::Key_Right: return Key_Code::Right;
    case Qt::Key_Down: return Key_Code::Down;
    case Qt::Key_Insert: return Key_Code::Insert;
    case Qt::Key_Delete: return Key_Code::Delete;
    case Qt::Key_NumLock: return Key_Code::Numlock;
    case Qt::Key_ScrollLock: return Key_Code::Scroll;
    default: break;
    }
    // Whatever is left is either a punctuation key or has no code (0).
    return Punctuation_Code(key);
}

Qt::Key Qt_Key_Of(int key_code)
{
    // Each code yields one Qt key, so some distinctions are lost: keypad codes give the main-row
    // digits (103 gives Key_7), and Oem_Minus and Subtract both give Key_Minus.
    if (key_code >= 'A' && key_code <= 'Z')
        return Qt::Key(Qt::Key_A + (key_code - 'A'));
    if (key_code >= '0' && key_code <= '9')
        return Qt::Key(Qt::Key_0 + (key_code - '0'));
    if (key_code >= Key_Code::Numpad0 && key_code <= Key_Code::Numpad0 + 9)
        return Qt::Key(Qt::Key_0 + (key_code - Key_Code::Numpad0));
    // Codes 112 to 135 cover F1 to F24, the same range Key_Code_Of produces.
    if (key_code >= Key_Code::F1 && key_code < Key_Code::F1 + 24)
        return Qt::Key(Qt::Key_F1 + (key_code - Key_Code::F1));
    switch (key_code) {
    case Key_Code::Back: return Qt::Key_Backspace;
    case Key_Code::Tab: return Qt::Key_Tab;
    case Key_Code::Return: return Qt::Key_Return;
    case Key_Code::Shift: return Qt::Key_Shift;
    case Key_Code::Control: return Qt::Key_Control;
    case Key_Code::Menu: return Qt::Key_Alt;
    case Key_Code::Escape: return Qt::Key_Escape;
    case Key_Code::Space: return Qt::Key_Space;
    case Key_Code::Prior: return Qt::Key_PageUp;
    case Key_Code::Next: return Qt::Key_PageDown;
    case Key_Code::End: return Qt::Key_End;
    case Key_Code::Home: return Qt::Key_Home;
    case Key_Code::Left: return Qt::Key_Left;
    case Key_Code::Up: return Qt::Key_Up;
    case Key_Code::Right: return Qt::Key_Right;
    case Key_Code::Down: return Qt::Key_Down;
    case Key_Code::Insert: return Qt::Key_Insert;
    case Key_Code::Delete: return Qt::Key_Delete;
    case Key_Code::Numlock: return Qt::Key_NumLock;
    case Key_Code::Multiply: return Qt::Key_Asterisk;
    case Key_Code::Add: return Qt::Key_Plus;
    case Key_Code::Subtract: return Qt::Key_Minus;
    case Key_Code::Decimal: return Qt::Key_Period;
    case Key_Code::Divide: return Qt::Key_Slash;
    // Oem codes give the unshifted key at that position: Oem_1 gives the semicolon, not the colon.
    case Key_Code::Oem_1: return Qt::Key_Semicolon;
    case Key_Code::Oem_Plus: return Qt::Key_Equal;
    case Key_Code::Oem_Comma: return Qt::Key_Comma;
    case Key_Code::Oem_Minus: return Qt::Key_Minus;
    case Key_Code::Oem_Period: return Qt::Key_Period;
    case Key_Code::Oem_2: return Qt::Key_Slash;
    case Key_Code::Oem_3: return Qt::Key_QuoteLeft;
    case Key_Code::Oem_4: return Qt::Key_BracketLeft;
    case Key_Code::Oem_5: return Qt::Key_Backslash;
    case Key_Code::Oem_6: return Qt::Key_BracketRight;
    case Key_Code::Oem_7: return Qt::Key_Apostrophe;
    default: return Qt::Key_unknown;
    }
}
