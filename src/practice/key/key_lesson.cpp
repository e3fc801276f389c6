/*
 * Reads a key-position lesson file into Headers and Lines, two lists kept in step by index, and
 * turns a four-character header into the hint shown above the keyboard. Load_Key_Lesson empties
 * the lesson first, so a failed load leaves it empty. Lines are kept in file order. Hint_Text
 * joins the hand, finger and row words from three lookup helpers and adds the lesson number.
 */
#include "practice/key/key_lesson.h"

#include "platform/text_file.h"

int Load_Key_Lesson(const QString &path, Key_Lesson &lesson)
{
    lesson = Key_Lesson();
    Text_File file;
    if (!file.Load(path))
        return 0;
    for (const Text_Line &line : file.Lines()) {
        if (line.Text.isEmpty())
            continue;
        const QString text = line.Text.toLower();
        // A header without characters after it gives nothing to type.
        if (text.size() <= 4)
            continue;
        // For "LF11asdf": lowered to "lf11asdf", giving the header "lf11" and the text "asdf".
        // Text longer than Key_Line_Max_Chars is cut, and the rest is dropped.
        lesson.Headers.append(text.left(4));
        lesson.Lines.append(text.mid(4, Key_Line_Max_Chars));
    }
    return lesson.Line_Count();
}

namespace {
QString Hand_Text(QChar c)
{
    switch (c.unicode()) {
    case 'l': return QStringLiteral("左手");
    case 'r': return QStringLiteral("右手");
    case 'b': return QStringLiteral("双手");
    default: return QString();
    }
}

QString Finger_Text(QChar c)
{
    switch (c.unicode()) {
    case 'a': return QStringLiteral("五指");
    case 'f': return QStringLiteral("食指");
    case 'm': return QStringLiteral("中指");
    case 'r': return QStringLiteral("无名指");
    case 'l': return QStringLiteral("小指");
    case '+': return QStringLiteral("附加");
    default: return QString();
    }
}

QString Row_Text(QChar c)
{
    switch (c.unicode()) {
    case '0': return QStringLiteral("各档键");
    case '1': return QStringLiteral("中档键");
    case '2': return QStringLiteral("上档键");
    case '3': return QStringLiteral("下档键");
    case 'n': return QStringLiteral("数字档");
    default: return QString();
    }
}
} // namespace

QString Hint_Text(const QString &header)
{
    // Short headers are padded with spaces and long ones cut to four, so at(0) to at(3) are always
    // in range. An unknown finger or row letter adds nothing: "rx22" gives "右手 上档键 课程2". The
    // fourth character is appended as it is.
    const QString h = header.leftJustified(4, QLatin1Char(' '), true);
    if (h == QLatin1String("1111"))
        return QStringLiteral("数字键盘的练习");
    QString text = Hand_Text(h.at(0));
    if (const QString finger = Finger_Text(h.at(1)); !finger.isEmpty())
        text += QLatin1Char(' ') + finger;
    if (const QString row = Row_Text(h.at(2)); !row.isEmpty())
        text += QLatin1Char(' ') + row;
    return text + QStringLiteral(" 课程") + h.at(3);
}
