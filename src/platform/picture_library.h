#pragma once
// The picture library "Lib/bmpRes.dll": a bundle of named pictures, asked for by name.
// A name the library lacks leaves the target cleared. Every picture is held drawn at 1× and
// at 2×; the loaders pick the one for the device pixel ratio of their target, so the text
// in pictures is as sharp as live text on a high-density screen.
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

// The picture of that name (null when the library lacks it). For a device pixel ratio above
// 1 it is the picture drawn at 2×, with its device pixel ratio set: its logical size
// (deviceIndependentSize()) is that of the 1× picture, and a painter draws it at that size.
QPixmap Library_Picture(const QString &name, qreal device_pixel_ratio = 1.0);
// The device pixel ratio pictures for this widget are drawn for (the application's when null).
qreal Picture_Ratio_For(const QWidget *target);
// The picture drawn at the top-left corner of a transparent picture of the control's size, at
// the control's device pixel ratio (what an image shows).
QPixmap Picture_For_Control(const QWidget *target, const QPixmap &picture);
bool Library_Has_Picture(const QString &name);
QStringList Library_Picture_Names();

void Load_Picture_To_PictureBox(Picture_Box *box, const QString &name);
void Load_Picture_To_Image(Image_Control *image, const QString &name);
void Load_Picture_To_Form(QWidget *window, const QString &name);

// The numbered pictures of the main window's image list (1-based), from the same library
// under the names "imagelist" + number (at 2× for a device pixel ratio above 1).
QPixmap ImageList_Switch_Picture(int number, qreal device_pixel_ratio = 1.0);
