#pragma once
// The typing-curve chart `Picture_Draw`: the speed of a free-typing run over its time,
// with ten time ticks and seven speed ticks, the average speed and the date, a read-out of
// the point under the pointer, and buttons to save the chart as a bitmap, print it or close
// it. Everything is drawn into the panel's own picture, so what is saved or printed is what
// is shown.
//
// The free-typing screen creates one on itself (it places itself at its layout rectangle),
// calls Show_Speed_Chart when a run ends and hears of the close button through On_Close.
#include "platform/controls.h"
#include "speedtest/speed_samples.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <functional>

class QLabel;

class Speed_Chart : public Picture_Box {
    Q_OBJECT
public:
    explicit Speed_Chart(QWidget *parent = nullptr);

    // Draws the chart of the samples, dated `when`, and shows the panel in front.
    void Show_Speed_Chart(const Speed_Samples &samples, const QDateTime &when = QDateTime::currentDateTime());
    // Redraws the chart of the samples without showing the panel.
    void Draw_Chart(const Speed_Samples &samples, const QDateTime &when = QDateTime::currentDateTime());
    // Sum of minutes × speed over the sum of minutes; 0 without samples or time.
    static float Average_Speed(const Speed_Samples &samples);

    // The pointer at (x, y) twips of the panel: the speed and time under it, or nothing
    // outside the plot.
    void Chart_Readout(int x, int y);
    // Button 0 save, 1 print, 2 close: the click sound, the pressed picture, the action.
    void Button_Click(int i);

    // The panel's picture as drawn (at the screen's pixel ratio).
    const QImage &Picture() const { return chart; }
    // Writes the picture as a Windows bitmap; false when it cannot be written.
    bool Save_Picture(const QString &path) const;
    // The print factor "PaintPicture Coefficient" of the free-typing settings.
    static double Print_Factor();

    // Texts of the ticks, the average speed and the date of the chart last drawn.
    QStringList Label_X, Label_Y;
    QString Label_Average_Speed;
    QString Label_Time_Info;
    QLabel *Label_Mouse_Move = nullptr;
    Image_Control *Image_PictureDraw_SPC[3] = {};
    bool Chart_Hover_Armed = true;
    // The folder the save dialog opens in (the chart-picture folder of the run; the
    // installation folder at first) and the folder of the last PDF printed.
    QString Picture_Folder;
    QString Pdf_Folder;

    // The close button, after the panel has hidden itself.
    std::function<void()> On_Close;
    // Asks for the bitmap to write (empty: cancelled). By default the file dialog
    // "图象另存为".
    std::function<QString()> Choose_Picture_File;
    // Prints the picture at the factor. By default the print dialog, or a PDF file when the
    // desktop has no printer.
    std::function<bool(const QImage &picture, double factor)> Print_Job;

protected:
    void paintEvent(QPaintEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Draw_Speed_Curve(double x0, double y0, double x_step, double y_step, int x_divisions, int y_divisions);
    void Draw_Chart_Frame();
    const QImage &Frame_Layer(qreal ratio);
    void Button_Hover(int i);
    void Clear_Button_Pictures();
    QString Ask_Picture_File();

    QImage chart;
    QImage backdrop;
    bool backdrop_sharp = false;
    QImage frame_layer;
    Speed_Samples samples;
    float x_max = 0, y_max = 0;
};
