/*
 * Locates, reads and generates Wubi typing lessons. The course table gives each course its 86 and
 * 98 captions, lesson files and dictionary files; a course with no 86 lesson file is generated
 * from its dictionary. Paths resolve through Find_Wubi_File. Wubi_Dictionary maps each word to its
 * code, Read_Wubi_Lesson reads ready-made lesson lines, and Make_Word_Group_Lesson fills a lesson
 * with random words from a dictionary. Both lesson builders keep Lines, Titles and Words the same
 * length.
 */
#include "chinese/wubi_material.h"

#include "app/system_parameter.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

// File names differ only in case between some rows, such as Wbx.dic and wbx.dic; Find_Wubi_File
// matches them regardless of case.
const Wubi_Course_Info Wubi_Courses[Wubi_Course_Count] = {
    {"综合练习", "综合练习", nullptr, nullptr, "Wbx.dic", "Wbx98.dic", "综合", "0"},
    {"字根练习", "码元练习", "zigen.txt", "zigen98.txt", "zigen.dic", "zigen98.dic", nullptr, "1"},
    {"一级简码", "一级简码", "jianma1.txt", "jianma1.txt", "jianma1.dic", "jianma1.dic", nullptr, "1"},
    {"二级简码", "二级简码", "jianma2.txt", "jianma298.txt", "wbx.dic", "wbx98.dic", nullptr, "1"},
    {"二字词组", "二字词组", nullptr, nullptr, "cizu2.dic", "cizu298.dic", "二字词组", "0"},
    {"三字词组", "三字词组", nullptr, nullptr, "cizu3.dic", "cizu398.dic", "三字词组", "0"},
    {"多字词组", "多字词组", nullptr, nullptr, "cizu4.dic", "cizu498.dic", "多字词组", "0"},
    {"常用字练习", "常用字练习", "cyz.txt", "cyz.txt", "cyz.dic", "cyz98.dic", nullptr, "1"},
    {"识别码练习", "识别码练习", "sbm.txt", "sbm.txt", "sbm.dic", "sbm98.dic", nullptr, "1"},
};

bool Wubi_Course_Is_Generated(int course)
{
    return course >= 0 && course < Wubi_Course_Count && Wubi_Courses[course].Lesson_86 == nullptr;
}

QString Wubi_Course_Caption(int course, bool wubi98)
{
    if (course < 0 || course >= Wubi_Course_Count)
        return QString();
    return QString::fromUtf8(wubi98 ? Wubi_Courses[course].Caption_98 : Wubi_Courses[course].Caption);
}

QString Wubi_Folder()
{
    return App_Path + QStringLiteral("/Chinese/Wubi/");
}

// An exact match is tried first, then a case-insensitive scan of the folder; when neither finds
// the file, the exact path is returned so the later load fails on the expected name.
QString Find_Wubi_File(const QString &name)
{
    const QString folder = Wubi_Folder();
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return exact;
}

QString Wubi_Lesson_Path(int course, bool wubi98)
{
    // Generated courses have no lesson file, so they get an empty path.
    if (course < 0 || course >= Wubi_Course_Count || Wubi_Course_Is_Generated(course))
        return QString();
    const Wubi_Course_Info &info = Wubi_Courses[course];
    return Find_Wubi_File(QString::fromUtf8(wubi98 ? info.Lesson_98 : info.Lesson_86));
}

QString Wubi_Dictionary_Path(int course, bool wubi98)
{
    if (course < 0 || course >= Wubi_Course_Count)
        return QString();
    const Wubi_Course_Info &info = Wubi_Courses[course];
    return Find_Wubi_File(QString::fromUtf8(wubi98 ? info.Dictionary_98 : info.Dictionary_86));
}

namespace {
// A character is single-byte when its code is below 256 (the code letters, blanks and
// separators of a dictionary line); every Chinese character is double-byte.
bool Is_Double_Byte(QChar c)
{
    return c.unicode() > 255;
}

int Leading_Double_Bytes(const QString &line)
{
    int n = 0;
    while (n < line.size() && Is_Double_Byte(line.at(n)))
        ++n;
    return n;
}

// With round-to-nearest in force, 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
int Round_Half_Even(double value)
{
    // std::nearbyint rounds in the current mode, which is to the nearest, halves to even.
    return int(std::nearbyint(value));
}
} // namespace

void Wubi_Dictionary::Clear()
{
    codes.clear();
    path.clear();
}

// Each line is split after its leading run of double-byte characters: "工 aaaa" gives word 工 and
// code AAAA, with spaces squeezed by simplified. Lines with no leading word or no code are
// skipped. False means nothing was loaded, though path still records the file.
bool Wubi_Dictionary::Load(const QString &file)
{
    Clear();
    path = file;
    Text_File text;
    if (!text.Load(file))
        return false;
    codes.reserve(text.Lines().size());
    for (const Text_Line &line : text.Lines()) {
        const int n = Leading_Double_Bytes(line.Text);
        if (n == 0)
            continue;
        const QString word = line.Text.left(n);
        const QString code = line.Text.mid(n).simplified().toUpper();
        if (code.isEmpty())
            continue;
        // The first entry of a word counts, as in a search from the start.
        if (!codes.contains(word))
            codes.insert(word, code);
    }
    return !codes.isEmpty();
}

QString Wubi_Dictionary::Find_Wubi_Code(const QString &text) const
{
    return codes.value(text);
}

void Wubi_Lesson::Clear()
{
    Lines.clear();
    Titles.clear();
    Words.clear();
    Total_Chars = 0;
}

// A line may carry a title before its first #: "一#工了" gives title 一 and text 工了, and a line
// without # gets an empty title. Text is cut to Wubi_Read_Columns, and empty results are dropped.
// Words gets an empty span list per line.
int Read_Wubi_Lesson(const QString &path, Wubi_Lesson &lesson)
{
    lesson.Clear();
    Text_File file;
    if (!file.Load(path))
        return 0;
    for (const Text_Line &line : file.Lines()) {
        if (line.Text.isEmpty())
            continue;
        const qsizetype hash = line.Text.indexOf(QLatin1Char('#'));
        const QString title = hash < 0 ? QString() : line.Text.left(hash);
        QString text = hash < 0 ? line.Text : line.Text.mid(hash + 1);
        text.truncate(Wubi_Read_Columns);
        if (text.isEmpty())
            continue;
        lesson.Lines.append(text);
        lesson.Titles.append(title);
        lesson.Words.append(QList<Wubi_Word_Span>());
        lesson.Total_Chars += qint32(text.size());
    }
    return lesson.Line_Count();
}

// k is the word length of the dictionary in characters; a 30-character line holds 15 two-character
// words, 10 three-character words or 7 four-character words.
int Word_Group_Words_Per_Line(int k)
{
    return k > 0 ? 30 / k : 0;
}

int Word_Group_Line_Count(int word_count, int k)
{
    const int per_line = Word_Group_Words_Per_Line(k);
    if (per_line <= 0)
        return 0;
    // 400 two-character words give 400/15 = 26.67, rounded to 27 lines; any result above 99
    // becomes 100.
    const int lines = Round_Half_Even(double(word_count) / per_line);
    return lines > 99 ? 100 : lines;
}

int Make_Word_Group_Lesson(
    const QString &dictionary_path, const QString &title, Wubi_Lesson &lesson, const std::function<double()> &random)
{
    lesson.Clear();
    Text_File file;
    if (!file.Load(dictionary_path) || file.Lines().isEmpty())
        return 0;
    // The first line sets k. For k up to 3, each line's first k characters are taken and then cut
    // at any single-byte character; for longer phrases, the whole leading run is the word.
    const int k = Leading_Double_Bytes(file.Lines().first().Text);
    if (k == 0)
        return 0;
    QStringList words;
    for (const Text_Line &line : file.Lines()) {
        if (line.Text.isEmpty())
            continue;
        const QString word = k <= 3 ? line.Text.left(k) : line.Text.left(Leading_Double_Bytes(line.Text));
        // A line without a leading word offers nothing to type.
        if (Leading_Double_Bytes(word) > 0)
            words.append(word.left(Leading_Double_Bytes(word)));
    }
    const int n = int(words.size());
    const int per_line = Word_Group_Words_Per_Line(k);
    const int line_count = Word_Group_Line_Count(n, k);
    for (int row = 0; row < line_count; ++row) {
        QString text;
        QList<Wubi_Word_Span> spans;
        for (int w = 0; w < per_line; ++w) {
            const double r1 = random();
            const double r2 = random();
            // The index is 1-based: with 27 lines, 15 per line, r1 = 0.5 and r2 = 0.2 it is 1 +
            // 13.5 + 27·3 = 95.5, which rounds to 96. An index outside 1..n skips that slot, and a
            // word that would push the line past Wubi_Generated_Columns ends the line.
            const int index = Round_Half_Even(1 + line_count * r1 + line_count * std::floor(r2 * per_line));
            if (index < 1 || index > n)
                continue;
            const QString &word = words.at(index - 1);
            if (text.size() + word.size() > Wubi_Generated_Columns)
                break;
            spans.append({int(text.size()), int(word.size())});
            text += word;
        }
        // A row that got no word is dropped, so the lesson can end up with fewer than line_count
        // lines.
        if (text.isEmpty())
            continue;
        lesson.Lines.append(text);
        lesson.Titles.append(title);
        lesson.Words.append(spans);
        lesson.Total_Chars += qint32(text.size());
    }
    return lesson.Line_Count();
}
