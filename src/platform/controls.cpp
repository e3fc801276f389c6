/*
 * Places widgets in twips and implements the two mouse-driven picture widgets. Mouse events of
 * both widgets go through one helper, Call. It turns Qt's buttons, modifiers and pixel position
 * into the handler-side button bits, shift mask and twips, and calls the handler only when one is
 * set. Picture_Box keeps an off-screen pixmap that is rebuilt on demand at the widget's size and
 * device pixel ratio, keeping what was drawn; painting only copies it out. Image_Control paints
 * the pixmap it holds. Both turn a press followed by a release inside the widget into On_Click
 * through a pressed flag.
 */
#include "platform/controls.h"

#include "platform/key_codes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

void Move_Twips(QWidget *widget, int left, int top, int width, int height)
{
    // Each value is rounded to the nearest pixel, halves up: 1440 twips gives (2880 + 15) / 30 =
    // 96, and 22 twips gives 59 / 30 = 1.
    widget->setGeometry(Twips_To_Pixels(left), Twips_To_Pixels(top), Twips_To_Pixels(width), Twips_To_Pixels(height));
}

int Mouse_Button_Of(Qt::MouseButtons buttons)
{
    // Bits add up when several buttons are held: left with right gives 3.
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

namespace {
// An empty handler means nothing happens; a pixel position of 10 reaches the handler as 150 twips.
void Call(const std::function<void(int, int, int, int)> &handler, QMouseEvent *event, Qt::MouseButtons buttons)
{
    if (!handler)
        return;
    const QPoint p = event->position().toPoint();
    handler(
        Mouse_Button_Of(buttons), Shift_Mask_Of(event->modifiers()), Pixels_To_Twips(p.x()), Pixels_To_Twips(p.y()));
}
} // namespace

Picture_Box::Picture_Box(QWidget *parent) : QWidget(parent)
{
    // Tracking lets moves without a held button reach On_MouseMove.
    setMouseTracking(true);
    // The paint covers the whole box with the surface, so Qt need not clear behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPixmap &Picture_Box::Surface()
{
    // The surface has the box's logical size at the screen's device pixel ratio, so what is
    // drawn into it (in logical coordinates) is as sharp as live text.
    const qreal ratio = devicePixelRatioF();
    const QSize logical = size().expandedTo(QSize(1, 1));
    // The surface is rebuilt only when the size or ratio changed. The old drawing is copied to the
    // top-left, cropped if the box shrank, and the new area gets the back colour. A 101 × 51 box
    // at ratio 1.5 gets 152 × 77 device pixels.
    if (surface.isNull() || surface.devicePixelRatio() != ratio || surface.deviceIndependentSize() != QSizeF(logical)) {
        QPixmap grown(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)));
        grown.setDevicePixelRatio(ratio);
        grown.fill(back_color);
        if (!surface.isNull()) {
            QPainter p(&grown);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(0, 0, surface);
        }
        surface = grown;
    }
    return surface;
}

void Picture_Box::Cls()
{
    Surface().fill(back_color);
    has_picture = false;
    update();
}

void Picture_Box::Set_BackColor(const QColor &color)
{
    // Only later fills (Cls, or growth of the surface) use the new colour; what is already drawn
    // stays.
    back_color = color;
    update();
}

void Picture_Box::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, Surface());
}

void Picture_Box::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Surface();
}

void Picture_Box::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    // Press and release pass the one button that changed; moves pass every button held.
    Call(On_MouseDown, event, event->button());
}

void Picture_Box::mouseMoveEvent(QMouseEvent *event)
{
    Call(On_MouseMove, event, event->buttons());
}

void Picture_Box::mouseReleaseEvent(QMouseEvent *event)
{
    Call(On_MouseUp, event, event->button());
    // A click needs the press to have started in this box and the release to land inside it, with
    // any button here.
    if (pressed && rect().contains(event->position().toPoint()) && On_Click)
        On_Click();
    pressed = false;
}

void Picture_Box::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Without a double-click handler the second press counts as a plain press, so its release
    // still gives a click.
    if (On_DblClick)
        On_DblClick();
    else
        mousePressEvent(event);
}

Image_Control::Image_Control(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Transparent pixels of the picture let the parent show through.
    setAttribute(Qt::WA_TranslucentBackground);
}

void Image_Control::Set_Picture(const QPixmap &p)
{
    picture = p;
    update();
}

void Image_Control::Clear_Picture()
{
    picture = QPixmap();
    update();
}

void Image_Control::paintEvent(QPaintEvent *)
{
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
}

void Image_Control::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    Call(On_MouseDown, event, event->button());
}

void Image_Control::mouseMoveEvent(QMouseEvent *event)
{
    Call(On_MouseMove, event, event->buttons());
}

void Image_Control::mouseReleaseEvent(QMouseEvent *event)
{
    Call(On_MouseUp, event, event->button());
    // Unlike the picture box, only a left-button release gives a click here.
    if (pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && On_Click)
        On_Click();
    pressed = false;
}

void Image_Control::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (On_DblClick)
        On_DblClick();
    else
        mousePressEvent(event);
}

QCursor Hand_Cursor()
{
    return QCursor(Qt::PointingHandCursor);
}
