/*
 * Draws a typing-speed curve against elapsed minutes into an off-screen image, then shows that
 * image on a panel with save, print and close buttons. Show_Speed_Chart calls Draw_Chart, which
 * stores the samples, draws the backdrop and curve in Draw_Speed_Curve, then adds the cached axis
 * layer and the tick labels in Draw_Chart_Frame. paintEvent only copies the image. The scale found
 * while drawing (x_max, y_max) is also used by Chart_Readout to turn pointer positions into time
 * and speed. Moving the pointer over the chart re-arms the button hover pictures, and a click
 * disarms them.
 */
#include "speedtest/speed_chart.h"

#include "app/layout.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/delay.h"
#include "platform/picture_library.h"
#include "platform/printing.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "practice/core/figures.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
constexpr const char *Panel = "Picture_Draw";
// Twips per logical pixel: 1440 twips per inch at 96 dots per inch.
constexpr double Twips = 15.0;

// A design line of the panel: from (X1, Y1) to (X2, Y2), in logical pixels.
QLineF Design_Line(const char *name, int index = -1)
{
    // The layout rectangle holds a line's start in left/top and its extent in width/height, so a
    // vertical line has width 0.
    const QRect r = Layout_Rect(Panel, name, index);
    return QLineF(r.left() / Twips, r.top() / Twips, (r.left() + r.width()) / Twips, (r.top() + r.height()) / Twips);
}

QRectF Design_Rect(const char *name, int index = -1)
{
    const QRect r = Layout_Rect(Panel, name, index);
    return QRectF(r.left() / Twips, r.top() / Twips, r.width() / Twips, r.height() / Twips);
}

// The chart's lettering: the Song face the program ships, at a pixel size so Chinese stays
// at least 12 pixels high whatever the screen's dots per inch.
QFont Chart_Font(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Ticks read in minutes and characters per minute; a value too wide for the space between
// two ticks gets a smaller face rather than running into its neighbour.
QFont Tick_Font(const QStringList &texts, double room)
{
    // Tries 11 pixels down to 8 and keeps the first size at which the widest text fits in room. If
    // none fits, 8 pixels is what remains.
    QFont font = Chart_Font(11);
    for (int pixels = 11; pixels > 7; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF m(font);
        double widest = 0;
        for (const QString &t : texts)
            widest = std::max(widest, m.horizontalAdvance(t));
        if (widest <= room)
            break;
    }
    return font;
}

// Samples with NaN or infinite values are skipped by the average, the scale and the curve alike.
bool Finite_Sample(const Speed_Sample &s)
{
    return std::isfinite(s.Minutes) && std::isfinite(s.Speed);
}
} // namespace

Speed_Chart::Speed_Chart(QWidget *parent) : Picture_Box(parent)
{
    setObjectName(QLatin1String(Panel));
    Tag = QStringLiteral("自由录入2");
    // The panel is placed by the layout of screen 2, the screen it belongs to.
    const QRect r = Layout_Rect("Picture_BG(2)", Panel);
    Move_Twips(this, r.left(), r.top(), r.width(), r.height());
    Picture_Folder = App_Path;
    Pdf_Folder = QDir::homePath();

    const char *tips[3] = {"保存图像", "打印图像", "关闭"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new Image_Control(this);
        button->setObjectName(QStringLiteral("Image_PictureDraw_SPC(%1)").arg(i));
        const QRect b = Layout_Rect(Panel, "Image_PictureDraw_SPC", i);
        Move_Twips(button, b.left(), b.top(), b.width(), b.height());
        button->setCursor(Hand_Cursor());
        button->Set_ToolTipText(QString::fromUtf8(tips[i]));
        button->setAccessibleName(QString::fromUtf8(tips[i]));
        // Hovering over a button only shows its picture while Chart_Hover_Armed is set.
        button->On_MouseMove = [this, i](int, int, int, int) { Button_Hover(i); };
        button->On_Click = [this, i] { Button_Click(i); };
        Image_PictureDraw_SPC[i] = button;
    }

    Label_Mouse_Move = new QLabel(this);
    Label_Mouse_Move->setObjectName(QStringLiteral("Label_Mouse_Move"));
    const QRect m = Layout_Rect(Panel, "Label_Mouse_Move");
    Move_Twips(Label_Mouse_Move, m.left(), m.top(), m.width(), m.height());
    Label_Mouse_Move->setFont(Chart_Font(12));
    QPalette p = Label_Mouse_Move->palette();
    p.setColor(QPalette::WindowText, QColor(0x1F, 0x4E, 0x8C));
    Label_Mouse_Move->setPalette(p);
    Label_Mouse_Move->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Pointer positions arrive in twips (On_MouseDown converts them with Twips_To_Pixels), so
    // Chart_Readout compares them with raw Layout_Rect values.
    On_MouseMove = [this](int, int, int x, int y) {
        if (!Chart_Hover_Armed) {
            Chart_Hover_Armed = true;
        }
        Clear_Button_Pictures();
        Chart_Readout(x, y);
    };
    On_MouseDown = [this](int button, int, int x, int y) {
        if (button == 2)
            Popup_Main_Menu(mapToGlobal(QPoint(Twips_To_Pixels(x), Twips_To_Pixels(y))));
    };
    // Hooks that Button_Click calls when they are set, here to the file dialog and the printer.
    Choose_Picture_File = [this] { return Ask_Picture_File(); };
    Print_Job = [this](const QImage &picture, double factor) {
        return Print_Picture(this, picture, factor, QStringLiteral("打字速度曲线"), &Pdf_Folder);
    };
    // Hidden until Show_Speed_Chart draws and shows it.
    hide();
}

// The mean weighted by minutes. Samples (1 min, 30) and (3 min, 50) give (30 + 150) / 4 = 45. With
// no minutes at all, the result is 0 instead of a division by zero.
float Speed_Chart::Average_Speed(const Speed_Samples &samples)
{
    double weighted = 0, minutes = 0;
    for (const Speed_Sample &s : samples) {
        if (!Finite_Sample(s))
            continue;
        weighted += double(s.Minutes) * s.Speed;
        minutes += s.Minutes;
    }
    return minutes > 0 ? float(weighted / minutes) : 0.0f;
}

void Speed_Chart::Show_Speed_Chart(const Speed_Samples &run, const QDateTime &when)
{
    Draw_Chart(run, when);
    show();
    raise();
}

void Speed_Chart::Draw_Chart(const Speed_Samples &run, const QDateTime &when)
{
    samples = run;
    Label_Average_Speed
        = QStringLiteral("平均速度:") + Two_Decimals_Text(Average_Speed(samples)) + QStringLiteral("字/分");
    Label_Time_Info = Get_Date_Time_String(when);
    const QLineF time_axis = Design_Line("Line_X_Time");
    const double x0 = time_axis.x1(), y0 = time_axis.y1();
    // One tick step on each axis, measured from the origin to the first tick line. The axes have
    // 10 and 7 steps.
    const double x_step = Design_Line("Line_X", 0).x1() - x0;
    const double y_step = y0 - Design_Line("Line_Y", 0).y2();
    Draw_Speed_Curve(x0, y0, x_step, y_step, 10, 7);
    Draw_Chart_Frame();
    Label_Mouse_Move->clear();
    update();
}

// Draws on a new image sized to the panel at the window's pixel ratio. The backdrop is reloaded
// only when the ratio crosses between 1x and more. The curve is then scaled so that x_max fills
// the time axis and y_max fills the speed axis.
void Speed_Chart::Draw_Speed_Curve(double x0, double y0, double x_step, double y_step, int x_divisions, int y_divisions)
{
    // A fresh picture at the screen's pixel ratio, so lines and letters stay sharp.
    const qreal ratio
        = window() && window()->windowHandle() ? window()->windowHandle()->devicePixelRatio() : devicePixelRatioF();
    // A panel of zero size still gets a 1x1 image, so the painter always has a valid target.
    const QSize logical = size().expandedTo(QSize(1, 1));
    chart = QImage(logical * ratio, QImage::Format_RGB32);
    chart.setDevicePixelRatio(ratio);
    chart.fill(Qt::white);
    // The backdrop drawn at 2x for a high-density screen (its grid and captions stay sharp);
    // the 1x one when that is missing.
    const bool sharp = ratio > 1;
    if (backdrop.isNull() || backdrop_sharp != sharp) {
        backdrop = QImage();
        if (sharp)
            backdrop.load(App_Path + QStringLiteral("/Lib/zylr2@2x.jpg"));
        if (backdrop.isNull())
            backdrop.load(App_Path + QStringLiteral("/Lib/zylr2.jpg"));
        backdrop_sharp = sharp;
    }
    QPainter p(&chart);
    if (!backdrop.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(logical)), backdrop);
    }

    x_max = 0;
    y_max = 0;
    for (const Speed_Sample &s : samples) {
        if (!Finite_Sample(s))
            continue;
        x_max = std::max(x_max, s.Minutes);
        y_max = std::max(y_max, s.Speed);
    }
    // The time axis ends at the last sample's minutes, not the largest one, and is never negative.
    if (!samples.isEmpty() && Finite_Sample(samples.last()))
        x_max = std::max(samples.last().Minutes, 0.0f);
    Label_X.clear();
    Label_Y.clear();
    // Tick i shows i tenths of x_max and i sevenths of y_max. For example, x_max = 5 gives 0.5,
    // 1.0, … 5.0.
    for (int i = 1; i <= x_divisions; ++i)
        Label_X.append(Two_Decimals_Text(double(x_max) * i / x_divisions));
    for (int i = 1; i <= y_divisions; ++i)
        Label_Y.append(Two_Decimals_Text(double(y_max) * i / y_divisions));

    // No curve without two points, a time span and a speed above 0: nothing to divide by.
    if (samples.size() < 2 || !(x_max > 0) || !(y_max > 0))
        return;
    const double x_length = x_divisions * x_step, y_length = y_divisions * y_step;
    // Points that fall into one column of device pixels are drawn as that column's first,
    // lowest, highest and last point: the same line, a few hundred points instead of the
    // thousands of a long run.
    QPolygonF curve;
    // At most four points per device-pixel column across the axis, plus a margin, and never more
    // than there are samples.
    curve.reserve(qMin<qsizetype>(samples.size(), qsizetype(4 * (x_length + 2) * ratio)));
    QPointF first, low, high, last;
    int in_column = 0;
    qint64 column = 0;
    // A column with one point gives just that point, two points give first and last, and more give
    // first, lowest, highest and last. Because screen y grows downward, low is the point with the
    // largest y.
    const auto flush = [&] {
        if (in_column == 0)
            return;
        curve.append(first);
        if (in_column > 2) {
            curve.append(low);
            curve.append(high);
        }
        if (in_column > 1)
            curve.append(last);
        in_column = 0;
    };
    for (const Speed_Sample &s : samples) {
        if (!Finite_Sample(s))
            continue;
        const QPointF point(x0 + x_length * s.Minutes / x_max, y0 - y_length * s.Speed / y_max);
        // The column is found in device pixels, so a dense screen keeps more detail.
        const qint64 c = qint64(std::floor(point.x() * ratio));
        if (in_column == 0 || c != column) {
            flush();
            column = c;
            first = low = high = last = point;
        } else {
            if (point.y() > low.y())
                low = point;
            if (point.y() < high.y())
                high = point;
            last = point;
        }
        ++in_column;
    }
    flush();
    p.setRenderHint(QPainter::Antialiasing);
    // A line one pixel wide (more on a dense screen), drawn segment by segment: one long
    // self-crossing outline would cost the rasteriser many times more.
    QPen pen(QColor(0, 0, 255));
    pen.setCosmetic(true);
    // A cosmetic pen keeps its width in device pixels, so it is scaled here: 1.5 × ratio on dense
    // screens, otherwise 1 pixel.
    pen.setWidthF(ratio > 1 ? 1.5 * ratio : 1.0);
    p.setPen(pen);
    QVarLengthArray<QLineF, 2048> segments;
    for (qsizetype k = 1; k < curve.size(); ++k)
        segments.append(QLineF(curve.at(k - 1), curve.at(k)));
    p.drawLines(segments.constData(), int(segments.size()));
}

// The parts of the frame that never change (axes, arrows, ticks, axis titles), drawn once
// per pixel ratio on a clear layer that every chart is covered with.
const QImage &Speed_Chart::Frame_Layer(qreal ratio)
{
    // Reused while both ratio and image size match; otherwise it is drawn again on a transparent
    // ARGB image so it can be laid over the backdrop and curve.
    if (!frame_layer.isNull() && frame_layer.devicePixelRatio() == ratio && frame_layer.size() == chart.size())
        return frame_layer;
    frame_layer = QImage(chart.size(), QImage::Format_ARGB32_Premultiplied);
    frame_layer.setDevicePixelRatio(ratio);
    frame_layer.fill(Qt::transparent);
    QPainter p(&frame_layer);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(Qt::black, 1));
    // Lines lie on pixel centres so a 1-pixel line stays one crisp pixel wide.
    const auto line = [&p](QLineF l) { p.drawLine(l.translated(0.5, 0.5)); };
    line(Design_Line("Line_X_Time"));
    line(Design_Line("Line_Y_Speed"));
    // Only the slanted arrow strokes are antialiased; axis and tick lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing);
    for (const char *arrow : {"Line_Arrow_X_Up", "Line_Arrow_X_Down", "Line_Arrow_Y_Left", "Line_Arrow_Y_Right"})
        line(Design_Line(arrow));
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 10; ++i)
        line(Design_Line("Line_X", i));
    for (int i = 0; i < 7; ++i)
        line(Design_Line("Line_Y", i));
    p.setFont(Chart_Font(12));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    p.drawText(Design_Rect("Label_00"), flags, QStringLiteral("(0,0)"));
    p.drawText(Design_Rect("Label_X_Time"), flags, QStringLiteral("时间"));
    p.drawText(Design_Rect("Label_Minute_Unit"), flags, QStringLiteral("(分)"));
    p.drawText(Design_Rect("Label_Y_Speed"), flags, QStringLiteral("打字速度 (字/分)"));
    return frame_layer;
}

void Speed_Chart::Draw_Chart_Frame()
{
    QPainter p(&chart);
    p.drawImage(0, 0, Frame_Layer(chart.devicePixelRatio()));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    // The space between two x ticks, less 2 pixels so neighbouring labels do not touch.
    const double x_room = Design_Line("Line_X", 1).x1() - Design_Line("Line_X", 0).x1() - 2;
    const QFont x_font = Tick_Font(Label_X, x_room);
    p.setFont(x_font);
    // Long runs give wide values ("108.00"): every other one then stands a line lower.
    double widest = 0;
    for (const QString &t : Label_X)
        widest = std::max(widest, QFontMetricsF(x_font).horizontalAdvance(t));
    // The stagger applies only when even the smallest tick font is too wide. Odd-indexed labels
    // then move down by one line height.
    const double stagger = widest > x_room ? QFontMetricsF(x_font).height() : 0;
    for (int i = 0; i < Label_X.size() && i < 10; ++i)
        p.drawText(Design_Rect("Label_X", i).translated(0, i % 2 ? stagger : 0),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, Label_X.at(i));
    // Y labels may use the width from the panel's left edge to the right edge of their box.
    p.setFont(Tick_Font(Label_Y, Design_Rect("Label_Y", 0).right()));
    for (int i = 0; i < Label_Y.size() && i < 7; ++i)
        p.drawText(Design_Rect("Label_Y", i), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, Label_Y.at(i));

    p.setPen(QColor(0, 64, 0));
    p.setFont(Chart_Font(13));
    p.drawText(Design_Rect("Label_Time_Info"), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Label_Time_Info);
    // The average speed uses the palette's highlight colour to stand out.
    p.setPen(palette().color(QPalette::Active, QPalette::Highlight));
    p.setFont(Chart_Font(16, true));
    p.drawText(
        Design_Rect("Label_Average_Speed"), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Label_Average_Speed);
}

// Maps the pointer back to values with the same scale as the curve: the last x tick is x_max and
// the top y tick is y_max. For example, halfway along an axis of x_max = 4 gives t = 2 minutes,
// shown as 120 seconds in hours-minutes-seconds form. Outside the grid, or with no samples, the
// readout is cleared.
void Speed_Chart::Chart_Readout(int x, int y)
{
    const QRect time_axis = Layout_Rect(Panel, "Line_X_Time");
    const int x0 = time_axis.left(), y0 = time_axis.top();
    const int x_end = Layout_Rect(Panel, "Line_X", 9).left();
    const int y_top = Layout_Rect(Panel, "Line_Y", 6).top();
    if (samples.isEmpty() || x < x0 || x > x_end || y < y_top || y > y0) {
        Label_Mouse_Move->clear();
        return;
    }
    const double t = double(x - x0) / (x_end - x0) * x_max;
    const double v = double(y0 - y) / (y0 - y_top) * y_max;
    Label_Mouse_Move->setText(QStringLiteral("打字速度:") + Two_Decimals_Text(v) + QStringLiteral("字/分")
        + QStringLiteral("，") + QStringLiteral("所花时间:") + Time_Text_HMS(t * 60));
}

void Speed_Chart::leaveEvent(QEvent *event)
{
    Picture_Box::leaveEvent(event);
    // The readout stays while the pointer is still over the panel.
    if (!underMouse())
        Label_Mouse_Move->clear();
}

void Speed_Chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Before the first chart is drawn, the panel is plain white.
    if (chart.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(0, 0, chart);
}

void Speed_Chart::Clear_Button_Pictures()
{
    for (Image_Control *button : Image_PictureDraw_SPC)
        if (button->Has_Picture())
            button->Clear_Picture();
}

// Shows the hover picture "imagelist" plus 2k + 20 (button 1 shows imagelist22) and clears the
// others. Pictures already in place are not loaded again.
void Speed_Chart::Button_Hover(int i)
{
    if (!Chart_Hover_Armed)
        return;
    for (int k = 0; k < 3; ++k) {
        if (k == i) {
            if (!Image_PictureDraw_SPC[k]->Has_Picture())
                Load_Picture_To_Image(
                    Image_PictureDraw_SPC[k], QStringLiteral("imagelist") + QString::number(2 * k + 20));
        } else if (Image_PictureDraw_SPC[k]->Has_Picture()) {
            Image_PictureDraw_SPC[k]->Clear_Picture();
        }
    }
    Label_Mouse_Move->clear();
}

void Speed_Chart::Button_Click(int i)
{
    if (i < 0 || i > 2)
        return;
    Play_Click_Sound();
    // A click disarms hovering until the pointer moves over the chart again, so the pressed
    // picture is not replaced during the action.
    Chart_Hover_Armed = false;
    // Shows the pressed picture, "imagelist" plus 2i + 21, for 50 ms before acting.
    Load_Picture_To_Image(Image_PictureDraw_SPC[i], QStringLiteral("imagelist") + QString::number(2 * i + 21));
    Delay_Time(50);
    switch (i) {
    case 0: {
        const QString path = Choose_Picture_File ? Choose_Picture_File() : QString();
        if (!path.isEmpty()) {
            // The chosen folder is remembered as the starting point of the next save dialog.
            Picture_Folder = Get_File_Path(path);
            Save_Picture(path);
        }
        break;
    }
    case 1:
        if (Print_Job)
            Print_Job(chart, Print_Factor());
        break;
    // Close: the pressed picture is cleared before hiding, and On_Close runs after the panel is
    // hidden.
    default:
        Image_PictureDraw_SPC[i]->Clear_Picture();
        hide();
        if (On_Close)
            On_Close();
        return;
    }
    Image_PictureDraw_SPC[i]->Clear_Picture();
}

bool Speed_Chart::Save_Picture(const QString &path) const
{
    // Writes the chart at its device-pixel size as a BMP; with no chart or no path nothing is
    // written and the result is false.
    return !chart.isNull() && !path.isEmpty() && chart.save(path, "BMP");
}

double Speed_Chart::Print_Factor()
{
    float factor = 1;
    const Setting_Key &key = Setting_Keys::Free_Type_PaintPicture_Coefficient;
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), factor);
    // A setting that is not finite, zero or negative prints at factor 1.
    return std::isfinite(factor) && factor > 0 ? double(factor) : 1.0;
}

QString Speed_Chart::Ask_Picture_File()
{
    QFileDialog dialog(
        this, QStringLiteral("图象另存为"), QFileInfo(Picture_Folder).isDir() ? Picture_Folder : QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("*.bmp (*.bmp)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().first();
    // The folder must exist; a missing one is no error, nothing is written.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? path : QString();
}
