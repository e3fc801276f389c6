/*
 * Finds a program to hand the free-typing document to, and starts it with an argument list. For
 * each kind, Find_Editor tries three sources in turn: the xdg-mime default desktop entry, then
 * fixed lists of desktop-entry names, then plain executable names on the PATH. It takes the first
 * that resolves. Editor_From_Desktop_Entry turns a desktop entry into a program path and
 * arguments, with Document_Mark holding the document's place; Open_In_Editor later swaps the mark
 * for the file path and calls Start_Program, a replaceable function object that by default starts
 * the process detached.
 */
#include "freetype/other_editors.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

// Replaceable so tests can record calls instead of starting processes; Open_In_Editor returns
// false if it is left empty.
std::function<bool(const QString &program, const QStringList &arguments)> Start_Program
    = [](const QString &program, const QStringList &arguments) { return QProcess::startDetached(program, arguments); };

namespace {
// Marks where the document goes among an entry's arguments.
const QString Document_Mark = QStringLiteral("\x01KX-DOCUMENT\x01");

// The XDG data folders in search order: XDG_DATA_HOME (default ~/.local/share) first, then each
// folder of XDG_DATA_DIRS, so an entry in the user's own folder wins over a system one.
QStringList Data_Folders()
{
    QStringList folders;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    folders << home;
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    folders << dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders;
}

// The first of the names found on the PATH.
QString On_Path(const QStringList &names)
{
    for (const QString &name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// Names containing '/' are used as paths, others are searched in the applications folders; an
// empty name (xdg-mime gave none) finds no file and is skipped. The first entry that yields a
// runnable program wins.
Editor_Program From_Entries(const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString file = entry.contains(QLatin1Char('/')) ? entry : Find_Desktop_Entry(entry);
        if (file.isEmpty())
            continue;
        Editor_Program p = Editor_From_Desktop_Entry(file);
        if (p.Found())
            return p;
    }
    return Editor_Program();
}

// An empty path gives a not-found program, so callers can pass the result of On_Path straight in;
// the document goes after any given arguments.
Editor_Program Plain_Program(const QString &path, const QString &name, const QStringList &arguments = {})
{
    Editor_Program p;
    if (path.isEmpty())
        return p;
    p.Program = path;
    p.Arguments = arguments;
    p.Arguments.append(Document_Mark);
    p.Name = name;
    return p;
}
} // namespace

QStringList Split_Exec_Line(const QString &exec)
{
    QStringList words;
    QString word;
    bool in_word = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            in_word = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (in_word)
                words.append(word);
            word.clear();
            in_word = false;
        } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
            word += exec.at(++i);
            in_word = true;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word)
        words.append(word);
    return words;
}

Editor_Program Editor_From_Desktop_Entry(const QString &desktop_file)
{
    Editor_Program p;
    QFile file(desktop_file);
    // Unreadable files and files over 1 MiB give a not-found program.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return p;
    // The keys of the [Desktop Entry] group (localised keys such as Name[zh_CN] are not used).
    QHash<QString, QString> keys;
    bool in_entry = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header switches collection on or off, so keys of other groups such as
            // actions are ignored; a repeated key keeps its last value.
            in_entry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (in_entry && eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    const QString exec = keys.value(QStringLiteral("Exec"));
    const QString try_exec = keys.value(QStringLiteral("TryExec"));
    const QString name = keys.value(QStringLiteral("Name"));
    const bool hidden = keys.value(QStringLiteral("Hidden")) == QLatin1String("true");
    if (exec.isEmpty() || hidden)
        return p;
    // A TryExec program that cannot be found means the application is treated as not installed.
    if (!try_exec.isEmpty() && QStandardPaths::findExecutable(try_exec).isEmpty())
        return p;
    const QStringList words = Split_Exec_Line(exec);
    if (words.isEmpty())
        return p;
    // The first word is resolved with findExecutable, so a bare name must be on the PATH.
    const QString program = QStandardPaths::findExecutable(words.first());
    if (program.isEmpty())
        return p;
    bool placed = false;
    QStringList arguments;
    for (qsizetype i = 1; i < words.size(); ++i) {
        QString w = words.at(i);
        if (w == QLatin1String("%f") || w == QLatin1String("%F") || w == QLatin1String("%u")
            || w == QLatin1String("%U")) {
            // Only the first file or URL field code places the document; later ones are dropped.
            if (!placed)
                arguments.append(Document_Mark);
            placed = true;
            continue;
        }
        // Other field codes (%i %c %k …) stand for nothing here; "%%" is a percent sign.
        QString out;
        // Example: --class=%c becomes --class=, %i becomes empty and is dropped below, 100%%
        // becomes 100%, and a trailing lone % is kept.
        for (qsizetype k = 0; k < w.size(); ++k) {
            if (w.at(k) == QLatin1Char('%') && k + 1 < w.size()) {
                if (w.at(k + 1) == QLatin1Char('%'))
                    out += QLatin1Char('%');
                ++k;
                continue;
            }
            out += w.at(k);
        }
        if (!out.isEmpty())
            arguments.append(out);
    }
    // With no field code in the Exec line the document goes last.
    if (!placed)
        arguments.append(Document_Mark);
    p.Program = program;
    p.Arguments = arguments;
    p.Name = name.isEmpty() ? QFileInfo(program).fileName() : name;
    return p;
}

QString Find_Desktop_Entry(const QString &name)
{
    for (const QString &folder : Data_Folders()) {
        const QString path = folder + QStringLiteral("/applications/") + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QString Default_Desktop_Entry(const QString &mime_type)
{
    const QString xdg_mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdg_mime.isEmpty())
        return QString();
    QProcess process;
    process.start(xdg_mime, {QStringLiteral("query"), QStringLiteral("default"), mime_type});
    // Blocks the caller for at most about 3.5 s; a hung xdg-mime is killed and treated as giving
    // no entry.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(500);
        return QString();
    }
    // The output is a desktop file name, looked up later through Find_Desktop_Entry; the trailing
    // newline and spaces are removed.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

Editor_Program Find_Editor(Editor_Kind kind)
{
    switch (kind) {
    case Editor_Kind::Text_Editor: {
        // Each kind falls back in steps: the desktop's default, then known entries in preference
        // order, then executables on the PATH.
        Editor_Program p = From_Entries({Default_Desktop_Entry(QStringLiteral("text/plain"))});
        if (p.Found())
            return p;
        p = From_Entries({QStringLiteral("org.gnome.TextEditor.desktop"), QStringLiteral("org.gnome.gedit.desktop"),
            QStringLiteral("org.kde.kate.desktop"), QStringLiteral("org.kde.kwrite.desktop"),
            QStringLiteral("mousepad.desktop"), QStringLiteral("org.xfce.mousepad.desktop"),
            QStringLiteral("pluma.desktop"), QStringLiteral("xed.desktop"), QStringLiteral("l3afpad.desktop"),
            QStringLiteral("leafpad.desktop"), QStringLiteral("featherpad.desktop")});
        if (p.Found())
            return p;
        return Plain_Program(On_Path({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                                 QStringLiteral("kate"), QStringLiteral("kwrite"), QStringLiteral("mousepad"),
                                 QStringLiteral("pluma"), QStringLiteral("xed"), QStringLiteral("featherpad")}),
            QStringLiteral("文本编辑器"));
    }
    case Editor_Kind::Rich_Text_Editor: {
        // Both MIME names used for RTF are asked; empty answers are skipped by From_Entries.
        Editor_Program p = From_Entries({Default_Desktop_Entry(QStringLiteral("application/rtf")),
            Default_Desktop_Entry(QStringLiteral("text/rtf"))});
        if (p.Found())
            return p;
        p = From_Entries({QStringLiteral("abiword.desktop"), QStringLiteral("libreoffice-writer.desktop"),
            QStringLiteral("org.kde.calligrawords.desktop")});
        if (p.Found())
            return p;
        return Plain_Program(
            On_Path({QStringLiteral("abiword"), QStringLiteral("lowriter")}), QStringLiteral("Writer"));
    }
    case Editor_Kind::Wps_Writer: {
        Editor_Program p = From_Entries({QStringLiteral("wps-office-wps.desktop"), QStringLiteral("wps.desktop")});
        if (p.Found())
            return p;
        return Plain_Program(On_Path({QStringLiteral("wps")}), QStringLiteral("WPS 文字"));
    }
    case Editor_Kind::Libre_Writer: {
        Editor_Program p = From_Entries({QStringLiteral("libreoffice-writer.desktop")});
        if (p.Found())
            return p;
        const QString lowriter = On_Path({QStringLiteral("lowriter")});
        if (!lowriter.isEmpty())
            return Plain_Program(lowriter, QStringLiteral("LibreOffice Writer"));
        // Only the general launcher is left here, so --writer is passed before the document.
        return Plain_Program(On_Path({QStringLiteral("libreoffice"), QStringLiteral("soffice")}),
            QStringLiteral("LibreOffice Writer"), {QStringLiteral("--writer")});
    }
    }
    return Editor_Program();
}

bool Open_In_Editor(const Editor_Program &editor, const QString &file)
{
    if (!editor.Found() || file.isEmpty())
        return false;
    QStringList arguments;
    for (const QString &a : editor.Arguments)
        arguments.append(a == Document_Mark ? file : a);
    // False when Start_Program is empty or the start fails; nothing waits for the started program.
    return Start_Program && Start_Program(editor.Program, arguments);
}
