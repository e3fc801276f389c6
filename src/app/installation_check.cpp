#include "app/installation_check.h"

#include "platform/picture_library.h"
#include "platform/picture_names.h"
#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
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
