#pragma once
// Start-up and shut-down of the program.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The reset marker "index.txt": "1" asks for every stored setting to be forgotten.
void Check_Reset_Flag(const QString &path);
// Writes "0" as the marker's only line; false when the file could not be rewritten.
bool Clear_Reset_Flag(const QString &path);

// Fills System_Parameter, checks the picture library and registers the fonts the system
// lacks. Returns false when the picture library is missing (the caller stops).
bool Ini_System();
void Add_System_Fonts();
void Remove_System_Fonts();

// The only way the program ends on the user's request. Does not return.
[[noreturn]] void Exit_System();
// How the process ends (tests replace it to watch Exit_System run).
extern std::function<void(int status)> Process_Exit;

// Opens the settings store (the default file when none is named), trying a second time
// when the first fails, after wait_before_retry (a moment: another program may hold the file
// just now); false when no store could be opened.
bool Open_Settings_Store(
    const QString &file_path = QString(), const std::function<void()> &wait_before_retry = nullptr);
// Tells the learner that settings, positions and records will not be kept this time.
void Show_Store_Failure_Notice();

// The exit status of a timed start (--quit-when-shown) that found another copy running.
inline constexpr int Exit_Another_Copy_Runs = 3;

// The whole start-up; returns the process's exit status.
// Qt's own texts (file and print dialogs, the edit menu of a text box) in Chinese, from the
// translations Qt installs; without them they stay English. Returns whether they were found.
bool Install_Qt_Chinese_Texts();

int Run_Program(int argc, char **argv);
