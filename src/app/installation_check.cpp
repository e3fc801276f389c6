#include "app/installation_check.h"

#include "platform/picture_library.h"
#include "platform/picture_names.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <QResource>

namespace {
struct Shipped_Text {
    QString Path;
    // Each line must hold this character (the word courses' "#"); empty for none.
    QChar Required;
};

QStringList Shipped_Media()
{
    QStringList files = {QStringLiteral("Lib/bmpRes.dll"), QStringLiteral("Lib/zylr2.jpg"),
        QStringLiteral("Fonts/Cour.ttf"), QStringLiteral("Fonts/Simsun.ttf"), QStringLiteral("KXhelp.html"),
        QStringLiteral("Clavora.html"), QStringLiteral("help/kx-help.css")};
    for (const char *music : {"bg1", "bg2", "bgpolice", "bgapple", "bgmouse", "bgfrog"})
        files << QStringLiteral("Music/%1.wav").arg(QLatin1String(music));
    for (const char *sound : {"enter", "type", "cw", "click", "win", "drum", "glide", "police", "apple1", "apple2",
             "mouse1", "mouse2", "mouse3", "frog"})
        files << QStringLiteral("Music/Sound/%1.wav").arg(QLatin1String(sound));
    for (int key = 0; key <= 57; ++key)
        files << QStringLiteral("Music/Sound/MusicKB/%1.wav").arg(key);
    return files;
}

QList<Shipped_Text> Shipped_Texts()
{
    QList<Shipped_Text> texts;
    for (int n = 0; n <= 1; ++n)
        texts.append({QStringLiteral("English/Character/%1.txt").arg(n), QChar()});
    for (int n = 0; n <= 7; ++n)
        texts.append({QStringLiteral("English/Word/%1.txt").arg(n), QLatin1Char('#')});
    return texts;
}

// Lesson files are numbered from 1 without gaps; a practice picks a random lesson from
// 1 to this number, so every category and listen-and-type folder must hold that many.
constexpr int Article_Categories = 6;
constexpr int Min_Article_Lessons = 20;
constexpr int Min_Audition_Lessons = 30;
// The lesson array holds 400 columns with the line end.
constexpr int Max_Lesson_Line = 399;

// The problems of one lesson file: unreadable, empty, a character that does not decode,
// an empty line (a blank line at the end included) or a line too long for the lesson array.
void Check_Lesson_File(const QString &folder, const QString &file, QStringList &problems)
{
    Text_File text;
    if (!text.Load(folder + QLatin1Char('/') + file) || text.Lines().isEmpty()) {
        problems << QStringLiteral("unreadable or empty lesson: %1").arg(file);
        return;
    }
    if (!text.Bytes().endsWith("\r\n"))
        problems << QStringLiteral("lesson without CR LF after its last line: %1").arg(file);
    int damaged = 0, empty = 0, long_lines = 0;
    for (const Text_Line &line : text.Lines()) {
        if (line.Text.contains(QChar(0xfffd)))
            ++damaged;
        if (line.Text.trimmed().isEmpty())
            ++empty;
        if (line.Text.size() > Max_Lesson_Line)
            ++long_lines;
    }
    if (damaged > 0)
        problems << QStringLiteral("damaged lines in %1: %2").arg(file).arg(damaged);
    if (empty > 0)
        problems << QStringLiteral("empty lines in %1: %2").arg(file).arg(empty);
    if (long_lines > 0)
        problems << QStringLiteral("lines over %1 characters in %2: %3").arg(Max_Lesson_Line).arg(file).arg(long_lines);
}

// Numbers of the files prefix + N + suffix in a folder, in order.
QList<int> Lesson_Numbers(const QString &path, const QString &prefix, const QString &suffix)
{
    QList<int> numbers;
    const QStringList names = QDir(path).entryList({prefix + QLatin1Char('*') + suffix}, QDir::Files);
    for (const QString &name : names) {
        bool ok = false;
        const int n = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
        if (ok && n > 0)
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// One numbered lesson folder: every file from 1 up, none missing between, enough of them.
// Returns how many lessons the folder holds without a gap.
int Check_Numbered_Folder(
    const QString &root, const QString &folder, const QString &prefix, int minimum, QStringList &problems)
{
    const QString path = root + QLatin1Char('/') + folder;
    if (!QFileInfo(path).isDir()) {
        problems << QStringLiteral("missing lesson folder: %1").arg(folder);
        return 0;
    }
    const QList<int> numbers = Lesson_Numbers(path, prefix, QStringLiteral(".txt"));
    int count = 0;
    while (count < numbers.size() && numbers[count] == count + 1)
        ++count;
    if (count < numbers.size())
        problems << QStringLiteral("lessons after a gap in %1: %2%3.txt is missing").arg(folder, prefix).arg(count + 1);
    if (count < minimum)
        problems << QStringLiteral("too few lessons in %1: %2 of at least %3").arg(folder).arg(count).arg(minimum);
    for (int n = 1; n <= count; ++n)
        Check_Lesson_File(root, QStringLiteral("%1/%2%3.txt").arg(folder, prefix).arg(n), problems);
    return count;
}

bool Is_Wave_File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE" && file.size() > 44;
}
} // namespace

QStringList Check_Installation(const QString &folder)
{
    QStringList problems;
    for (const QString &file : Shipped_Media()) {
        const QString path = folder + QLatin1Char('/') + file;
        const QFileInfo info(path);
        if (!info.isFile())
            problems << QStringLiteral("missing file: %1").arg(file);
        else if (info.size() == 0)
            problems << QStringLiteral("empty file: %1").arg(file);
        else if (file.endsWith(QLatin1String(".wav")) && !Is_Wave_File(path))
            problems << QStringLiteral("not a wave file: %1").arg(file);
    }

    for (const Shipped_Text &text : Shipped_Texts()) {
        const QString path = folder + QLatin1Char('/') + text.Path;
        Text_File file;
        if (!QFileInfo(path).isFile()) {
            problems << QStringLiteral("missing lesson: %1").arg(text.Path);
            continue;
        }
        if (!file.Load(path) || file.Lines().isEmpty()) {
            problems << QStringLiteral("unreadable or empty lesson: %1").arg(text.Path);
            continue;
        }
        int bad = 0;
        for (const Text_Line &line : file.Lines())
            if (line.Text.contains(QChar(0xfffd)) || (!text.Required.isNull() && !line.Text.contains(text.Required)))
                ++bad;
        if (bad > 0)
            problems << QStringLiteral("damaged lines in %1: %2").arg(text.Path).arg(bad);
    }

    // The article categories of both languages, and the listen-and-type pairs: every text
    // tN.txt has its recording sN.wav, and no recording is left without its text.
    for (const char *language : {"English", "Chinese"}) {
        for (int category = 0; category < Article_Categories; ++category)
            Check_Numbered_Folder(folder, QStringLiteral("%1/Article/%2").arg(QLatin1String(language)).arg(category),
                QString(), Min_Article_Lessons, problems);
        const QString audition = QStringLiteral("%1/Audition").arg(QLatin1String(language));
        const int texts = Check_Numbered_Folder(folder, audition, QStringLiteral("t"), Min_Audition_Lessons, problems);
        for (int n = 1; n <= texts; ++n) {
            const QString wave = QStringLiteral("%1/s%2.wav").arg(audition).arg(n);
            if (!QFileInfo(folder + QLatin1Char('/') + wave).isFile())
                problems << QStringLiteral("missing recording: %1").arg(wave);
            else if (!Is_Wave_File(folder + QLatin1Char('/') + wave))
                problems << QStringLiteral("not a wave file: %1").arg(wave);
        }
        const QList<int> waves
            = Lesson_Numbers(folder + QLatin1Char('/') + audition, QStringLiteral("s"), QStringLiteral(".wav"));
        for (int n : waves)
            if (n > texts)
                problems << QStringLiteral("recording without its text: %1/s%2.wav").arg(audition).arg(n);
    }

    // Every picture the program asks for must be in the library.
    const QString library = folder + QStringLiteral("/Lib/bmpRes.dll");
    const bool was_open = Picture_Library_Open();
    if (QFileInfo(library).isFile()) {
        if (!Open_Picture_Library(library)) {
            problems << QStringLiteral("unreadable picture library: Lib/bmpRes.dll");
        } else {
            for (const QString &name : Required_Picture_Names())
                if (!Library_Has_Picture(name))
                    problems << QStringLiteral("missing picture: %1").arg(name);
            if (!was_open)
                Close_Picture_Library();
        }
    }
    return problems;
}
