#pragma once
// Printing a picture (a chart, a result window): through the desktop's print dialog when a
// printer is installed, otherwise into a PDF file the learner names. The picture keeps its
// size on paper (96 logical pixels to the inch) times a factor, placed at the page origin.
#include <QImage>
#include <QString>

class QPrinter;
class QWidget;

// Whether the printing system knows at least one printer.
bool Printer_Available();

// Draws the picture on the printer's page, width and height multiplied by factor (a factor
// that is not above 0 counts as 1). False when the printer cannot be painted on.
bool Paint_Picture_On_Printer(QPrinter *printer, const QImage &picture, double factor);

// Writes the picture as a one-page PDF file.
bool Print_Picture_To_Pdf(const QString &pdf_path, const QImage &picture, double factor, const QString &title);

// The whole job from a button: the print dialog (printer chosen, copies …) when a printer
// exists, else a file dialog for the PDF to write (its folder remembered in pdf_folder).
// Cancelling is no error. Returns whether something was printed or written.
bool Print_Picture(QWidget *parent, const QImage &picture, double factor, const QString &title, QString *pdf_folder);
