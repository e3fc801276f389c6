#pragma once
// The picture library "Lib/bmpRes.dll": a bundle of named pictures, asked for by name.
// A name the library lacks leaves the target cleared.
#include <QPixmap>
#include <QString>
#include <QStringList>

class Picture_Box;
class Image_Control;
class QWidget;

// Makes the library at this path the one pictures are loaded from (done at start-up;
// tests point it elsewhere). Returns false when the file is missing or unreadable.
bool Open_Picture_Library(const QString &path);
void Close_Picture_Library();
bool Picture_Library_Open();

// The picture of that name (null when the library lacks it).
QPixmap Library_Picture(const QString &name);
bool Library_Has_Picture(const QString &name);
QStringList Library_Picture_Names();

void Load_Picture_To_PictureBox(Picture_Box *box, const QString &name);
void Load_Picture_To_Image(Image_Control *image, const QString &name);
void Load_Picture_To_Form(QWidget *window, const QString &name);

// The numbered pictures of the main window's image list (1-based), from the same library
// under the names "imagelist" + number.
QPixmap ImageList_Switch_Picture(int number);
