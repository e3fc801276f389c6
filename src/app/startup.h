#pragma once
// Start-up and shut-down of the program.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The reset marker "index.txt": "1" asks for every stored setting to be forgotten.
void Check_Reset_Flag(const QString &path);
void Clear_Reset_Flag(const QString &path);

// Fills System_Parameter, checks the picture library and registers the fonts the system
// lacks. Returns false when the picture library is missing (the caller stops).
bool Ini_System();
void Add_System_Fonts();
void Remove_System_Fonts();

// The only way the program ends on the user's request. Does not return.
[[noreturn]] void Exit_System();
// How the process ends (tests replace it to watch Exit_System run).
extern std::function<void(int status)> Process_Exit;

// The whole start-up; returns the process's exit status.
int Run_Program(int argc, char **argv);
