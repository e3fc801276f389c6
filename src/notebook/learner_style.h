#pragma once
// The look of the learner's own windows (the mistake notebook, own material): the skin's
// white cards on its pale blue ground, a teal band for the title, teal buttons.
#include <QString>

class QDialog;
class QLabel;
class QWidget;

// Puts the style on a window and gives it the title band; returns the band's hint label
// (the line under the title), which the caller fills.
QLabel *Style_Learner_Window(QDialog *window, const QString &title);
// A button of the window's button row; "primary" ones are filled teal.
class QPushButton *Learner_Button(QWidget *parent, const QString &caption, bool primary = false);
