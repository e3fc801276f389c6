/*
 * Stores and lists the learner's own material under a folder in the user's data directory. Article
 * lessons are files named 1.txt, 2.txt, … per language, and their titles are kept in a separate
 * titles.txt as "n#title" lines. Lesson_Count relies on the numbers having no gaps, and removal
 * preserves that by moving the later files down. Word lists are stored as "<name>.txt" files.
 * Every added file is first checked by Read_Source, then copied byte for byte through QSaveFile.
 */
#include "own/own_material.h"

#include "notebook/mistake_notebook.h"
#include "platform/text_file.h"
#include "practice/word/word_course.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {
const char *const Titles_File = "titles.txt";

QString Titles_Path(int language_flag)
{
    return Own_Article_Folder(language_flag) + QLatin1String(Titles_File);
}

// "n#title" lines, UTF-8.
QHash<int, QString> Read_Titles(int language_flag)
{
    // A missing or unreadable titles file gives an empty table, and callers then fall back to
    // "课程n".
    QHash<int, QString> titles;
    QFile file(Titles_Path(language_flag));
    if (!file.open(QIODevice::ReadOnly))
        return titles;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype hash = line.indexOf('#');
        bool ok = false;
        const int n = line.left(hash).trimmed().toInt(&ok);
        // The number must be a positive integer before a '#' that is not the first character. For
        // example, "3#My story" maps 3 to "My story", while "#x" and lines without '#' are
        // skipped.
        if (hash > 0 && ok && n > 0)
            titles.insert(n, QString::fromUtf8(line.mid(hash + 1)).trimmed());
    }
    return titles;
}

bool Write_Bytes(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any old file untouched.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) == bytes.size() && file.commit();
}

bool Write_Titles(int language_flag, const QHash<int, QString> &titles)
{
    // Keys are sorted so that the file lists the titles in lesson order.
    QList<int> numbers = titles.keys();
    std::sort(numbers.begin(), numbers.end());
    QByteArray bytes;
    for (int n : std::as_const(numbers))
        bytes += QByteArray::number(n) + '#' + titles.value(n).toUtf8() + '\n';
    return Write_Bytes(Titles_Path(language_flag), bytes);
}

int Lesson_Count(int language_flag)
{
    int n = 0;
    // Counts only the unbroken run of files from 1.txt upward: with 1.txt, 2.txt and 4.txt
    // present, the count is 2.
    while (QFileInfo(Own_Article_Folder(language_flag) + QString::number(n + 1) + QStringLiteral(".txt")).isFile())
        ++n;
    return n;
}

// The file's bytes when it is a text file the practices can take, else the reason why not.
bool Read_Source(const QString &path, QByteArray &bytes, QString &problem)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("无法读取文件“%1”。").arg(info.fileName());
        return false;
    }
    // Files over Own_File_Max_Bytes are refused and their size is reported in MB to one decimal
    // place, for example 5242880 bytes shows as "5.0".
    if (info.size() > Own_File_Max_Bytes) {
        problem = QStringLiteral("文件“%1”太大（%2 MB），请选 4 MB 以内的文本文件。")
                      .arg(info.fileName())
                      .arg(double(info.size()) / (1024 * 1024), 0, 'f', 1);
        return false;
    }
    bytes = file.readAll();
    // A NUL byte is taken as a sign of a binary file.
    if (bytes.contains('\0')) {
        problem = QStringLiteral("“%1”不是文本文件：请选 .txt 文件（UTF-8 或 GBK 编码）。").arg(info.fileName());
        return false;
    }
    // Text that is empty or only whitespace after decoding is refused.
    if (Decode_Text(bytes).trimmed().isEmpty()) {
        problem = QStringLiteral("文件“%1”里没有文字。").arg(info.fileName());
        return false;
    }
    return true;
}

QString Clean_Name(const QString &base)
{
    // simplified() collapses runs of whitespace. Slashes, '#' and control characters become '_',
    // and leading dots are stripped, so "../notes" becomes "_notes". The result is capped at 60
    // characters and falls back to "我的单词" when nothing is left.
    QString name = base.simplified();
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('#')
            || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name.truncate(60);
    return name.isEmpty() ? QStringLiteral("我的单词") : name;
}
} // namespace

QString Own_Material_Folder()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and ~/.local/share is used instead.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/KX");
}

QString Own_Article_Folder(int language_flag)
{
    return Own_Material_Folder()
        + (language_flag == 1 ? QStringLiteral("/Article/Chinese/") : QStringLiteral("/Article/English/"));
}

bool Is_Own_Folder(const QString &folder)
{
    // The trailing '/' keeps a sibling folder such as ".../KX2" from counting as inside the own
    // folder.
    return folder.startsWith(Own_Material_Folder() + QLatin1Char('/'));
}

QString Own_Word_Folder()
{
    return Own_Material_Folder() + QStringLiteral("/Word/");
}

QList<Own_Article> Own_Articles(int language_flag)
{
    const QHash<int, QString> titles = Read_Titles(language_flag);
    QList<Own_Article> lessons;
    const int count = Lesson_Count(language_flag);
    for (int n = 1; n <= count; ++n)
        lessons.append({n, titles.value(n, QStringLiteral("课程%1").arg(n))});
    return lessons;
}

QString Own_Article_Title(int language_flag, int number)
{
    return Read_Titles(language_flag).value(number, QStringLiteral("课程%1").arg(number));
}

QStringList Own_Word_Lists()
{
    QStringList names;
    // completeBaseName drops only the last suffix, so "unit.1.txt" is listed as "unit.1".
    for (const QFileInfo &file : QDir(Own_Word_Folder()).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
        names.append(file.completeBaseName());
    // By name, as the learner reads them ("unit 1" before "unit 1 (2)").
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString Own_Word_List_File(const QString &name)
{
    return Own_Word_Folder() + name + QStringLiteral(".txt");
}

int Guess_Language(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Only the first 64 KiB are looked at. Finding a fourth Han character is enough to answer
    // Chinese (1). A file that cannot be opened counts as English (0).
    const QString text = Decode_Text(file.read(64 * 1024));
    int han = 0;
    for (QChar c : text)
        if (Is_Notebook_Character(c) && ++han >= 4)
            return 1;
    return 0;
}

Own_Add_Result Add_Own_Article(const QString &path, int language_flag)
{
    Own_Add_Result result;
    QByteArray bytes;
    if (!Read_Source(path, bytes, result.Message))
        return result;
    // The new lesson takes the next free number after the current unbroken run. The lesson file is
    // written before the title is recorded.
    const int number = Lesson_Count(language_flag) + 1;
    const QString title = Clean_Name(QFileInfo(path).completeBaseName());
    if (!Write_Bytes(Own_Article_Folder(language_flag) + QString::number(number) + QStringLiteral(".txt"), bytes)) {
        result.Message
            = QStringLiteral("无法把课文写进 %1：请检查磁盘空间和文件夹权限。").arg(Own_Article_Folder(language_flag));
        return result;
    }
    QHash<int, QString> titles = Read_Titles(language_flag);
    titles.insert(number, title);
    Write_Titles(language_flag, titles);
    int chars = 0;
    // The size reported to the learner counts the decoded characters that are not whitespace.
    for (QChar c : Decode_Text(bytes))
        chars += c.isSpace() ? 0 : 1;
    result.Ok = true;
    result.Number = number;
    result.Name = title;
    result.Message = QStringLiteral("已添加《%1》（%2 %3），是“我的文章”的第 %4 课。")
                         .arg(title)
                         .arg(chars)
                         .arg(language_flag == 1 ? QStringLiteral("个字") : QStringLiteral("个字符"))
                         .arg(number);
    return result;
}

Own_Add_Result Add_Own_Word_List(const QString &path)
{
    Own_Add_Result result;
    QByteArray bytes;
    if (!Read_Source(path, bytes, result.Message))
        return result;
    Word_Course course;
    // The bytes are loaded as a word course only to check that they contain at least one entry.
    // The stored file is the original bytes.
    course.Load_Bytes(bytes);
    if (course.Is_Empty()) {
        result.Message = QStringLiteral("文件里没有单词：每行写一个单词，单词和释义之间用 # 隔开，例如 apple#n. 苹果");
        return result;
    }
    const QString base = Clean_Name(QFileInfo(path).completeBaseName());
    QString name = base;
    // Taken names get a numbered suffix: if "unit 1" exists, "unit 1 (2)" is tried next, then
    // "unit 1 (3)", and so on.
    for (int n = 2; QFileInfo::exists(Own_Word_List_File(name)); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    if (!Write_Bytes(Own_Word_List_File(name), bytes)) {
        result.Message = QStringLiteral("无法把单词表写进 %1：请检查磁盘空间和文件夹权限。").arg(Own_Word_Folder());
        return result;
    }
    result.Ok = true;
    result.Name = name;
    result.Message = QStringLiteral("已添加单词表“%1”（%2 个单词）。").arg(name).arg(course.Entry_Count());
    return result;
}

bool Remove_Own_Article(int language_flag, int number)
{
    const QString folder = Own_Article_Folder(language_flag);
    const int count = Lesson_Count(language_flag);
    // Nothing changes when the number is outside 1..count or when the file cannot be deleted.
    if (number < 1 || number > count || !QFile::remove(folder + QString::number(number) + QStringLiteral(".txt")))
        return false;
    QHash<int, QString> titles = Read_Titles(language_flag);
    titles.remove(number);
    // Later lessons move down one number together with their titles. Removing lesson 2 of 4
    // renames 3.txt to 2.txt and 4.txt to 3.txt, so Lesson_Count still finds all of them.
    for (int n = number + 1; n <= count; ++n) {
        QFile::rename(folder + QString::number(n) + QStringLiteral(".txt"),
            folder + QString::number(n - 1) + QStringLiteral(".txt"));
        if (titles.contains(n))
            titles.insert(n - 1, titles.take(n));
    }
    return Write_Titles(language_flag, titles);
}

bool Remove_Own_Word_List(const QString &name)
{
    // Empty names and names containing '/' are rejected before the file is deleted.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFile::remove(Own_Word_List_File(name));
}
