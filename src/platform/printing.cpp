/*
 * Prints a picture either on a printer the user picks in the print dialog or, when the system
 * lists no printer, into a PDF file chosen in a save dialog. Print_Picture decides between the two
 * paths, and both end in Paint_Picture_On_Printer, which converts the picture from 96 logical
 * pixels per inch to the printer's resolution. Print_Picture_To_Pdf sets up an A4 PDF printer,
 * paints, and then checks that a non-empty file exists.
 */
#include "platform/printing.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

bool Printer_Available()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool Paint_Picture_On_Printer(QPrinter *printer, const QImage &picture, double factor)
{
    if (!printer || picture.isNull())
        return false;
    // Written as !(factor > 0) so NaN falls back to 1 as well as zero and negatives.
    if (!(factor > 0))
        factor = 1;
    QPainter p;
    if (!p.begin(printer))
        return false;
    // The picture's own size in inches (a picture drawn for a 2x screen holds twice the
    // pixels of the same size), on the printer's grid.
    const double dpr = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
    // Example: a 1920-pixel-wide image with ratio 2 is 960 logical pixels, 10 inches; at 1200 dpi
    // and factor 0.5 it spans 10 * 1200 * 0.5 = 6000 device pixels.
    const double inch_w = picture.width() / dpr / 96.0, inch_h = picture.height() / dpr / 96.0;
    const int resolution = printer->resolution();
    const QRectF target(0, 0, inch_w * resolution * factor, inch_h * resolution * factor);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    return p.end();
}

bool Print_Picture_To_Pdf(const QString &pdf_path, const QImage &picture, double factor, const QString &title)
{
    if (pdf_path.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_path);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("KX"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!Paint_Picture_On_Printer(&printer, picture, factor))
        return false;
    // A successful end() does not show that the file landed, so a missing or empty file counts as
    // failure.
    const QFileInfo written(pdf_path);
    return written.exists() && written.size() > 0;
}

bool Print_Picture(QWidget *parent, const QImage &picture, double factor, const QString &title, QString *pdf_folder)
{
    if (picture.isNull())
        return false;
    if (Printer_Available()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(title);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("打印 - ") + title);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        return Paint_Picture_On_Printer(&printer, picture, factor);
    }
    // No printer: the learner keeps the page as a PDF file.
    const QString folder = pdf_folder && QFileInfo(*pdf_folder).isDir() ? *pdf_folder : QDir::homePath();
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("没有找到打印机，打印到 PDF 文件"),
        QDir(folder).filePath(title + QStringLiteral(".pdf")), QStringLiteral("PDF 文件 (*.pdf);;All files (*)"));
    if (path.isEmpty())
        return false;
    // A name typed without an extension gets .pdf, so "lesson1" becomes "lesson1.pdf"; the folder
    // is remembered from this final path.
    const QString target = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
    if (pdf_folder)
        *pdf_folder = QFileInfo(target).absolutePath();
    return Print_Picture_To_Pdf(target, picture, factor, title);
}
