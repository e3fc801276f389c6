#pragma once
// Key-position lessons: one lesson line per text line, four header characters (hand,
// finger, row, lesson number) followed by the characters to type.
#include <QString>
#include <QStringList>

// A line holds at most this many characters to type (its line-end marker makes 400).
inline constexpr int Key_Line_Max_Chars = 399;

struct Key_Lesson {
    // Per line: the four header characters, and the characters to type (without marker).
    QStringList Headers;
    QStringList Lines;
    // Per line, a hint shown instead of the header's (lessons the program makes itself).
    QStringList Hints;
    int Line_Count() const { return int(Lines.size()); }
};

// Reads a lesson file (GBK or UTF-8). Empty lines, and lines with nothing to type after
// the header, are skipped; every line is lower-cased. Returns the number of lines stored
// (0 for a missing or unreadable file).
int Load_Key_Lesson(const QString &path, Key_Lesson &lesson);

// The hint shown for a line: "左手 食指 中档键 课程1" for the header "lf11"; the keypad
// drills (header "1111") show "数字键盘的练习".
QString Hint_Text(const QString &header);
