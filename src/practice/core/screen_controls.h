#pragma once
// Builders for the controls the practice screens share, placed from the layout table.
#include <QList>

class Image_Control;
class QLabel;
class QWidget;

// Places a widget at its layout rectangle (twips); false when the table lacks it.
bool Place_Control(QWidget *widget, const char *form, const char *name, int index = -1);
// Key images first … first + count - 1 of the control array, as children of parent; the
// list is indexed by key image number (entries before first are nullptr). Key images
// let the pointer through to the panel beneath them.
void Create_Key_Images(
    QList<Image_Control *> &images, QWidget *parent, const char *form, const char *name, int first, int count);
// A label of figures: blue text on the screen picture.
QLabel *Create_Figure_Label(QWidget *parent, const char *form, const char *name);
// A speed bar: a thin label in the speed-bar colour.
QLabel *Create_Speed_Bar(QWidget *parent, const char *form, const char *name);
