#pragma once
// The Wubi 98 input method KX ships (Debian packages none): its fcitx5 and IBus tables are
// copied into the user's own data folder when the learner asks for it (kx --install-wubi98,
// or the button on the missing-method notice). A running fcitx5 is asked to load it and
// gets it in its current input-method group; IBus lists it after a restart.
#include <QString>
#include <QStringList>

class QTextStream;

// The fcitx5 unique name and display name of the installed method.
inline constexpr const char *Wubi98_Method_Id = "kx-wubi98";
inline constexpr const char *Wubi98_Method_Name = "五笔 98 版";

struct Wubi98_Install_Result {
    bool Ok = false;
    // What was done and what the learner still has to do, one sentence a line (Chinese).
    QStringList Messages;
};

// Copies the tables from the installation folder (App_Path + "/Chinese/Wubi98") into
// data_home (the user's $XDG_DATA_HOME): fcitx5/inputmethod, fcitx5/table and
// ibus-table/tables. Files are replaced whole or not at all.
Wubi98_Install_Result Install_Wubi98(const QString &install_folder, const QString &data_home);

// Takes the method out of a running fcitx5's current group and deletes the copied files.
void Remove_Wubi98(const QString &data_home);

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share).
QString User_Data_Home();

// kx --install-wubi98: installs, reports and stores the 98 method as the Wubi choice.
// Returns the exit status (0 installed, 1 failed).
int Run_Install_Wubi98(QTextStream &out);
