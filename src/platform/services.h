#pragma once
// Small services every screen calls: random numbers, file-name pieces, system folders,
// date texts, window moving, the window-activation hot key, Num Lock, key and modifier
// names, font lists and the rescaling of windows on screens that are not 96 dpi.
#include <QDateTime>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// A whole number from low to high (both included when low <= high).
qint16 Get_Random_Number(qint16 low, qint16 high);

// The text after the first "." of the file's name ("a.b.txt" gives "b.txt"); "" when the
// name has no dot. Dots in the folders of a path do not count.
QString Get_File_Extension(const QString &name);
// The text before the last "/" or "\" of a path, without it; "" for an empty path or a
// bare name, "/" for a file in the root folder.
QString Get_File_Path(const QString &path);

// There is no Windows or Windows system folder here: both give "".
QString Get_Windows_Path();
QString Get_System_Path();
// The folder for temporary files, with its trailing "/".
QString Get_Temp_Path();
// "Linux": callers that choose by the system family take their Linux branch.
QString Get_OS_Name();
// Date, one blank, the weekday ("星期天" … "星期六"), one blank, time:
// "2024-03-10 星期天 08:05:09".
QString Get_Date_Time_String(const QDateTime &when = QDateTime::currentDateTime());

// The font folders of the system and of the user, and whether a font file of that name
// (compared without regard to case) lies in one of them or their subfolders.
QStringList Font_Folders();
bool Font_File_Installed(const QString &file_name);
bool Font_File_Installed(const QString &file_name, const QStringList &folders);

// Lets the window system move the window as if its title bar were dragged. False when the
// window system cannot do it (the caller may then move the window itself).
bool Move_Form(QWidget *window);

// The activation hot key: the key stored in "Setting\System\Active System" brings the
// window forward (restored, raised, active) from anywhere on the desktop. Needs X11; on
// other window systems it does nothing. Set replaces the previous key; Clear removes it.
// Set returns whether the key is now held for the window.
bool Set_Active_Hot_Key(QWidget *window);
void Clear_Active_Hot_Key(QWidget *window);

// Switches Num Lock on when it is off (X11 only; elsewhere nothing happens).
void Set_Num_Lock_On();
// 1 when Num Lock is on, 0 when off, -1 when it cannot be told.
int Num_Lock_State();
// 1 when Caps Lock is on, 0 when off, -1 when it cannot be told (X11 only).
int Caps_Lock_State();

// "Ctrl+" for bit 2, "Shift+" for bit 1, "Alt+" for bit 4, in that order.
QString Get_Shift_String(qint16 mask);
// The name of a key code: "A", "7", "F9", ";" …; "" for a key without one.
QString Get_KeyCode_String(qint16 code);

// Fills the two lists with the installed font families: those that write Chinese go to the
// first, the others to the second; vertical ("@…"), symbol and Japanese-only faces to
// neither. Both lists are emptied first and come out sorted.
void Fill_Font_Combo(QComboBox *chinese_list, QComboBox *english_list);

// 96 / the logical dots per inch of the primary screen; 1.0 when there is no screen.
float Get_Scale_Ratio();

// Scales a window and every control on it by r (a control whose "Tag" is "not" stays put;
// combo boxes keep their height; text controls change their font size for the standard
// ratios). Does nothing when r is 1.0 or not positive.
void Resize_Form_Controls(QWidget *window, float r);
// The font size step Resize_Form_Controls applies to text controls at ratio r.
int Font_Size_Step(float r);
