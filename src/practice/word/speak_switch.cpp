/*
 * A checkable round button that paints itself with QPainter instead of using pictures. It draws a
 * circle with a speaker inside: two sound-wave arcs when it is checked and enabled, a cross
 * otherwise, and grey ink and outline when it is disabled. A hover flag, set on enter and cleared
 * on leave, only tints the fill, and each change triggers a repaint.
 */
#include "practice/word/speak_switch.h"

#include <QPainter>
#include <QPainterPath>

Speak_Switch::Speak_Switch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // NoFocus keeps keyboard focus in the typing boxes when the switch is clicked.
    setFocusPolicy(Qt::NoFocus);
}

void Speak_Switch::enterEvent(QEnterEvent *event)
{
    hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Speak_Switch::leaveEvent(QEvent *event)
{
    hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Speak_Switch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The side is 2 pixels short of the smaller dimension, so the pen stays inside the widget, and
    // the circle is centred; at the 36×36 size hint the side is 34 and the circle starts at (1,
    // 1).
    const qreal side = qMin(width(), height()) - 2;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    const QColor teal(0x26, 0xa6, 0x9a), grey(0x9a, 0xa8, 0xb0);
    // A disabled switch draws as off even if it is still checked.
    const bool on = isChecked() && isEnabled();
    const QColor ink = !isEnabled() ? grey : on ? QColor(Qt::white) : teal;
    p.setPen(QPen(isEnabled() ? teal : grey, side * 0.05));
    p.setBrush(on ? (hovered ? teal.lighter(112) : teal)
                  : (hovered && isEnabled() ? QColor(0xe0, 0xf2, 0xf0) : QColor(Qt::white)));
    p.drawEllipse(circle.adjusted(1, 1, -1, -1));

    // The speaker: a box and a cone, drawn in units of the button's size.
    const qreal u = side / 24.0;
    const QPointF o(circle.left(), circle.top());
    auto at = [&](qreal x, qreal y) { return o + QPointF(x * u, y * u); };
    QPainterPath speaker;
    speaker.moveTo(at(5.5, 9.5));
    speaker.lineTo(at(8.5, 9.5));
    speaker.lineTo(at(12.5, 6));
    speaker.lineTo(at(12.5, 18));
    speaker.lineTo(at(8.5, 14.5));
    speaker.lineTo(at(5.5, 14.5));
    speaker.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    if (on) {
        for (int i = 0; i < 2; ++i) {
            const qreal r = 3.5 + 3.2 * i;
            // Both arcs are centred on the middle of the cone's open edge at (12.5, 12), with
            // radii 3.5 and 6.7 units, and span −45° to +45°; Qt measures these angles in
            // sixteenths of a degree.
            p.drawArc(QRectF(at(12.5 - r, 12 - r), QSizeF(2 * r * u, 2 * r * u)), -45 * 16, 90 * 16);
        }
    } else {
        // Off state: a cross to the right of the cone in place of the waves.
        p.drawLine(at(15, 9.5), at(19.5, 14.5));
        p.drawLine(at(19.5, 9.5), at(15, 14.5));
    }
}
