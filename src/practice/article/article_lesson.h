#pragma once
// Article lessons: numbered text files in one folder per category, read whole (the
// multi-line and overwrite layouts) or as rows of the single-line layout. A line break
// counts two positions (CR and LF), as in the text boxes.
#include <QString>
#include <QStringList>

// The six categories, by the index stored under "Lesson".
inline const QStringList Article_Category_Names = {QStringLiteral("格言"), QStringLiteral("散文"),
    QStringLiteral("诗词"), QStringLiteral("小说"), QStringLiteral("笑话"), QStringLiteral("杂项")};
inline constexpr int Article_Category_Count = 6;
// A random start picks a lesson from 1 to this.
inline constexpr int Article_Random_Lessons = 20;
// The most characters one row of the single-line layout holds.
inline constexpr int Single_Line_Max_Chars = 399;

// Lesson n of a folder ("/English/Article/5/"): App_Path + folder + n + ".txt".
QString Article_Lesson_File(const QString &folder, int lesson_no);
bool Article_Lesson_Exists(const QString &folder, int lesson_no);
// True when the folder has no lesson after this one.
bool Is_Last_Lesson(const QString &folder, int lesson_no);

// The lesson as one text: its lines joined by CR LF, with no line break after the last
// line (blank lines at the end are dropped). False when the file cannot be read.
bool Read_Lesson_Chars(const QString &path, QString &text);
// The non-empty lines of the lesson; a line longer than Single_Line_Max_Chars is split
// into rows of at most that many characters, so every row keeps its line end.
bool Read_Lesson_Lines(const QString &path, QStringList &rows);

// Whether a stored position (characters passed) may be resumed in this text: inside it
// and not between the CR and the LF of a line break.
bool Valid_Resume_Position(const QString &text, int position);
