/*
 * Builds a two-row table at compile time holding the characters on each key image, and answers
 * which key image carries a character; the lookups scan in order and return the first match.
 */
#include "practice/core/key_table.h"

namespace {
constexpr std::array<qint16, 2 * Key_Table_Row> Build_Key_Table()
{
    std::array<qint16, 2 * Key_Table_Row> t{};
    // Writes the plain entry at image and the shifted one a row (101 entries) later; unset entries
    // stay 0.
    auto set = [&t](int image, int plain, int shifted) {
        t[image] = qint16(plain);
        t[image + Key_Table_Row] = qint16(shifted);
    };
    for (int i = 0; i < 26; ++i)
        set(i, 'a' + i, 'A' + i);
    set(26, ' ', 0);
    set(27, ';', ':');
    set(28, ',', '<');
    set(29, '.', '>');
    set(30, '/', '?');
    set(31, 13, 0);
    set(32, 9, 0);
    // 33..39: Caps Lock, the Shift, Ctrl and Alt keys carry no character.
    set(40, '`', '~');
    // Shifted characters of digit keys 1 to 9 in order; 0 and its ')' are set separately at 50.
    const char digits_shifted[] = "!@#$%^&*(";
    for (int i = 0; i < 9; ++i)
        set(41 + i, '1' + i, digits_shifted[i]);
    set(50, '0', ')');
    set(51, '-', '_');
    set(52, '=', '+');
    set(53, 8, 8);
    set(54, '\\', '|');
    set(55, '\'', '"');
    set(56, '[', '{');
    set(57, ']', '}');
    for (int i = 0; i < 10; ++i)
        set(58 + i, '0' + i, 0);
    set(68, '/', 0);
    set(69, '*', 0);
    set(70, '-', 0);
    set(71, '+', 0);
    set(72, 13, 0);
    set(73, '.', 0);
    return t;
}
} // namespace

const std::array<qint16, 2 *Key_Table_Row> Key_Table = Build_Key_Table();

int Key_Index_Of(int code)
{
    // Code 0 would match every key without a character, since unset entries are 0.
    if (code == 0)
        return No_Key;
    for (int k = 0; k < Main_Key_Image_Count; ++k)
        if (Key_Table[k] == code || Key_Table[k + Key_Table_Row] == code)
            return k;
    return No_Key;
}

int Key_Image_Of(int code, int type_method)
{
    // Method 1 compares plain entries only, so a typed '/' gives keypad image 68, not main image
    // 30.
    if (type_method != 1)
        return Key_Index_Of(code);
    if (code == 0)
        return No_Key;
    for (int k = Main_Key_Image_Count; k < Key_Image_Count; ++k)
        if (Key_Table[k] == code)
            return k;
    return No_Key;
}

bool Key_Carries(int key_image, int code)
{
    if (code == 0 || key_image < 0 || key_image >= Key_Table_Row)
        return false;
    return Key_Table[key_image] == code || Key_Table[key_image + Key_Table_Row] == code;
}
