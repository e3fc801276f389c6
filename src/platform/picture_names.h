#pragma once
// Every picture name the program asks the picture library for. The skin generator draws
// exactly these (and refuses to build when one is missing or drawn twice), and
// `kx --check-installation` checks the library against the same list.
#include <QString>
#include <QStringList>

namespace Picture_Names_Detail {
// Names used as they are.
inline constexpr const char *Fixed_Names[] = {
    "about",
    "applefailure",
    "applel1",
    "applewin",
    "applex1",
    "applea3",
    "applea4",
    "bgcontrol_set",
    "bgnosound",
    "bgpinyin",
    "bgrecord",
    "bgwubi",
    "bgwubi_pinyin_yes",
    "bgwubi_install",
    "cd1r",
    "cd1r98",
    "csjg",
    "dc",
    "ds",
    "ds2",
    "frog1",
    "frog2",
    "frog3",
    "frog4",
    "frogwin",
    "fs",
    "gamecancel",
    "gamecontinue",
    "gamenext",
    "gamerepeat",
    "jc",
    "jc2",
    "jp2",
    "jw",
    "jw1",
    "menuw198",
    "mousefailure",
    "mousewin",
    "myjm",
    "mymousemouse1",
    "mymousemouse2",
    "mymousemouse3",
    "nwcs1",
    "nwcs2",
    "nwcs3",
    "nwcs4",
    "pg",
    "pg2",
    "pg3",
    "pt1",
    "pt2",
    "pt3",
    "pt4",
    "qd",
    "qw",
    "qw2",
    "qw3",
    "sd1",
    "sd2",
    "thieffailure",
    "thiefwin",
    "wbkeyboard",
    "wbkeyboard98",
    "wd",
    "wz",
    "wz2",
    "wz3",
    "xtsz",
    "yes",
    "yes1",
    "yn",
    "yrn",
    "zbcs",
    "zylr",
};

// Names built from a prefix and a number: prefix + first … prefix + last.
struct Numbered_Names {
    const char *Prefix;
    int First, Last;
};
inline constexpr Numbered_Names Numbered[] = {
    {"m", 1, 22}, // function buttons 0-10: hover 2i+1, pressed 2i+2
    {"cd", 0, 4}, // pop-up menu panels
    {"menue", 0, 3}, // highlighted items of the English menu
    {"menuc", 0, 2}, // … Chinese menu
    {"menuy", 0, 3}, // … game menu
    {"menuce", 0, 1}, // … speed-test menu
    {"menuq", 0, 11}, // … other-functions menu
    {"menuw", 0, 8}, // … Wubi submenu (item 1 of the 98 edition is "menuw198")
    {"pps", 1, 6}, // game buttons 0-2
    {"free", 1, 34}, // free-typing buttons 0-16
    {"freef", 1, 6}, // buttons 0-2 of the speed-test result window
    {"mychar", 0, 73}, // highlighted key of the on-screen keyboard
    {"mycharku", 0, 9}, // miss marks of the key practice
    {"mycharchar", 1, 6}, // key-practice buttons 0-2
    {"mymouse", 0, 25}, // a mole holding the letter A + n
    {"mymousehua", 0, 7}, // the flowers of the mole game
    {"apple", 0, 25}, // a balloon carrying the letter A + n
    {"bgrecord", 0, 2}, // selected tab of the records screen
    {"xtsz", 0, 2}, // pressed buttons of the system settings
    {"yn", 0, 1}, // focused buttons of the message boxes
    {"yrn", 0, 2}, {"bgcontrol_set", 0, 1},
    {"imagelist", 1, 25}, // the main window's image list (sprites, hand pointer, chart buttons)
};

// The function-settings dialogs exist once per screen-scale suffix.
inline constexpr const char *Scale_Suffixes[] = {"_075", "_125", "_150", "_200", "_"};
} // namespace Picture_Names_Detail

// The complete list, in a stable order.
inline QStringList Required_Picture_Names()
{
    using namespace Picture_Names_Detail;
    QStringList names;
    for (const char *name : Fixed_Names)
        names << QString::fromLatin1(name);
    for (const Numbered_Names &n : Numbered)
        for (int k = n.First; k <= n.Last; ++k)
            names << QString::fromLatin1(n.Prefix) + QString::number(k);
    for (const char *suffix : Scale_Suffixes) {
        names << QStringLiteral("gnsz") + QString::fromLatin1(suffix); // dialog background
        for (int i = 0; i <= 2; ++i)
            names << QStringLiteral("gnsz") + QString::number(i) + QString::fromLatin1(suffix);
    }
    return names;
}
