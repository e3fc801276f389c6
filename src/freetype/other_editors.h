#pragma once
// Handing the free-typing document to other programs: the desktop's default text editor,
// its rich-text editor, WPS Writer, LibreOffice Writer or a program the learner picks. The
// programs are found through the desktop's default applications (xdg-mime and the
// applications' desktop entries) and the PATH, and are started with an argument list,
// never through a shell.
#include <QString>
#include <QStringList>
#include <functional>

enum class Editor_Kind { Text_Editor, Rich_Text_Editor, Wps_Writer, Libre_Writer };

struct Editor_Program {
    QString Program; // "" when none was found
    // Arguments before and after the document's path.
    QStringList Arguments;
    QString Name; // for messages
    bool Found() const { return !Program.isEmpty(); }
};

// The program for a kind of editor.
Editor_Program Find_Editor(Editor_Kind kind);
// The program of a desktop entry file (its Exec line split into an argument list, the
// field codes %f %F %u %U replaced by the document), or an empty one.
Editor_Program Editor_From_Desktop_Entry(const QString &desktop_file);
// Splits an Exec value of a desktop entry into its words (quoting and escapes as desktop
// entries write them).
QStringList Split_Exec_Line(const QString &exec);
// The desktop file that handles a MIME type by default ("" when none), through xdg-mime.
QString Default_Desktop_Entry(const QString &mime_type);
// Finds a desktop entry file by its name in the applications folders of the data folders.
QString Find_Desktop_Entry(const QString &name);

// Starts a program with an argument list, detached; tests put in their own.
extern std::function<bool(const QString &program, const QStringList &arguments)> Start_Program;
// Starts the editor on the file: its arguments with the document placed where its entry
// asks, else last. False when the program is missing or cannot be started.
bool Open_In_Editor(const Editor_Program &editor, const QString &file);
