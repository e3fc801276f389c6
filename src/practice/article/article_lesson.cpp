/*
 * Locates numbered lesson files and reads them as text for article practice. A lesson's path joins
 * a folder, the lesson number and .txt, and the next number's absence marks the last lesson. Both
 * readers decode through Text_File and drop trailing blank lines; one rejoins the lines with CR
 * LF, the other splits them into rows of at most Single_Line_Max_Chars.
 */
#include "practice/article/article_lesson.h"

#include "app/system_parameter.h"
#include "own/own_material.h"
#include "platform/text_file.h"

#include <QFileInfo>

QString Article_Lesson_File(const QString &folder, int lesson_no)
{
    // The learner's own lessons live in their data folder, the shipped ones in the installation.
    return (Is_Own_Folder(folder) ? folder : App_Path + folder) + QString::number(lesson_no) + QStringLiteral(".txt");
}

bool Article_Lesson_Exists(const QString &folder, int lesson_no)
{
    return QFileInfo(Article_Lesson_File(folder, lesson_no)).isFile();
}

bool Is_Last_Lesson(const QString &folder, int lesson_no)
{
    // Lesson 5 is last when 6.txt is missing, even if 7.txt exists.
    return !Article_Lesson_Exists(folder, lesson_no + 1);
}

namespace {
bool Read_Lines(const QString &path, QStringList &lines)
{
    lines.clear();
    Text_File file;
    if (!file.Load(path))
        return false;
    lines.reserve(file.Lines().size());
    for (const Text_Line &line : file.Lines())
        lines.append(line.Text);
    // Only trailing lines blank after trimming are dropped; blank lines inside the text stay.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return true;
}
} // namespace

bool Read_Lesson_Chars(const QString &path, QString &text)
{
    text.clear();
    QStringList lines;
    if (!Read_Lines(path, lines))
        return false;
    // Rejoined with CR LF whatever the file's own line ends were, with none after the last line.
    text = lines.join(QStringLiteral("\r\n"));
    return true;
}

bool Read_Lesson_Lines(const QString &path, QStringList &rows)
{
    rows.clear();
    QStringList lines;
    if (!Read_Lines(path, lines))
        return false;
    for (const QString &line : std::as_const(lines)) {
        // Empty lines give no row; with a limit of 40, a 90-character line would give rows of 40,
        // 40 and 10.
        if (line.isEmpty())
            continue;
        for (qsizetype at = 0; at < line.size(); at += Single_Line_Max_Chars)
            rows.append(line.mid(at, Single_Line_Max_Chars));
    }
    return true;
}

bool Valid_Resume_Position(const QString &text, int position)
{
    if (position < 0 || position > text.size())
        return false;
    // A position between a CR and its LF is rejected so resuming never splits the pair; 0 and
    // text.size() always pass.
    return !(position > 0 && position < text.size() && text.at(position - 1) == QLatin1Char('\r')
        && text.at(position) == QLatin1Char('\n'));
}
