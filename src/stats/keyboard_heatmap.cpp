/*
 * Draws the main keyboard as a map coloured from per-key counts. Set_Counts stores the counts and
 * their mean key time, and Set_Measure picks error rate or time; both repaint. Render walks the
 * main keys, placing each with Key_Rect, filling it through Badness and Scale_Color, and writing
 * Key_Figure under its caption. Key_At hit-tests with the same Key_Rect, so the tooltips in event
 * match what is drawn.
 */
#include "stats/keyboard_heatmap.h"

#include "practice/key/keyboard_layout.h"
#include "stats/weak_keys.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace {
// The main keyboard's extent in twips.
QRect Keyboard_Twips()
{
    // A default QRect is null, and uniting a null rect with another gives the other, so the first
    // key starts the extent; it is rebuilt on every call.
    QRect all;
    for (int k = 0; k < Main_Key_Count; ++k) {
        const Key_Place &p = Keyboard_Key_Places[k];
        all |= QRect(p.Left, p.Top, p.Width, p.Height);
    }
    return all;
}

const QColor No_Data(0xe8, 0xee, 0xf1);
const QColor Frame(0xb9, 0xd3, 0xdc);

// Green → yellow → red.
QColor Scale_Color(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const QColor good(0x5c, 0xb8, 0x5c), middle(0xf5, 0xd0, 0x42), bad(0xe0, 0x4b, 0x3c);
    const auto mix = [](const QColor &a, const QColor &b, double s) {
        return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * s),
            float(a.greenF() + (b.greenF() - a.greenF()) * s), float(a.blueF() + (b.blueF() - a.blueF()) * s));
    };
    // Each half spans one colour pair: t = 0.25 blends green and yellow half and half, and t =
    // 0.75 blends yellow and red half and half.
    return t < 0.5 ? mix(good, middle, t * 2) : mix(middle, bad, (t - 0.5) * 2);
}
} // namespace

Keyboard_Heatmap::Keyboard_Heatmap(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Keyboard_Heatmap"));
    setMouseTracking(true);
    setMinimumSize(480, 180);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void Keyboard_Heatmap::Set_Counts(const QHash<int, Key_Count> &by_key)
{
    counts = by_key;
    // Time colours are relative to this mean over all keys given, so it is recomputed with every
    // new set of counts.
    mean_ms = Mean_Key_Ms(counts);
    update();
}

void Keyboard_Heatmap::Set_Measure(Heatmap_Measure m)
{
    measure = m;
    update();
}

int Keyboard_Heatmap::heightForWidth(int width) const
{
    const QRect all = Keyboard_Twips();
    // Keeps the keyboard's aspect ratio, plus the 8-pixel margin that Key_Rect takes off, so the
    // scaled keyboard fills the width.
    return int(width * double(all.height()) / double(all.width())) + 8;
}

double Keyboard_Heatmap::Badness(int key_image) const
{
    const auto i = counts.constFind(key_image);
    if (i == counts.cend() || i->Asked == 0)
        return -1;
    if (measure == Heatmap_Measure::Error_Rate)
        return std::min(1.0, i->Error_Rate() / Heatmap_Worst_Error_Rate);
    if (i->Timed == 0 || mean_ms <= 0)
        return -1;
    // 0.6 × the learner's mean time is fully green, 1.8 × fully red.
    return std::clamp((i->Average_Ms() / mean_ms - 0.6) / 1.2, 0.0, 1.0);
}

QColor Keyboard_Heatmap::Key_Color(int key_image) const
{
    const double b = Badness(key_image);
    return b < 0 ? No_Data : Scale_Color(b);
}

QString Keyboard_Heatmap::Key_Figure(int key_image) const
{
    const auto i = counts.constFind(key_image);
    if (i == counts.cend() || i->Asked == 0)
        return QString();
    if (measure == Heatmap_Measure::Error_Rate)
        return QString::number(qRound(i->Error_Rate() * 100)) + QLatin1Char('%');
    return i->Timed > 0 ? QString::number(qRound(i->Average_Ms())) + QStringLiteral("ms") : QString();
}

QRectF Keyboard_Heatmap::Key_Rect(int key_image, const QSize &size) const
{
    const QRect all = Keyboard_Twips();
    // One scale for both axes, the smaller fit after a 4-pixel margin each side, so keys are never
    // stretched; the spare space is split evenly by left and top. Example: 728 px wide over a
    // keyboard 7200 twips wide gives a scale of 0.1 if the height allows it.
    const double scale = std::min((size.width() - 8) / double(all.width()), (size.height() - 8) / double(all.height()));
    const double left = (size.width() - all.width() * scale) / 2;
    const double top = (size.height() - all.height() * scale) / 2;
    const Key_Place &p = Keyboard_Key_Places[key_image];
    return QRectF(
        left + (p.Left - all.left()) * scale, top + (p.Top - all.top()) * scale, p.Width * scale, p.Height * scale);
}

int Keyboard_Heatmap::Key_At(const QPoint &point) const
{
    // The first key in index order whose rectangle holds the point wins, so a shared edge goes to
    // the lower index.
    for (int k = 0; k < Main_Key_Count; ++k)
        if (Key_Rect(k, size()).contains(point))
            return k;
    return -1;
}

void Keyboard_Heatmap::Render(QPainter &painter, const QSize &size) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int k = 0; k < Main_Key_Count; ++k) {
        const QRectF r = Key_Rect(k, size).adjusted(1, 1, -1, -1);
        const QColor fill = Key_Color(k);
        painter.setPen(QPen(Frame, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(r, r.height() * 0.12, r.height() * 0.12);
        const QString caption = Key_Caption(k);
        const QString figure = Key_Figure(k);
        // Dark text on light keys, white on the deep red ones.
        const bool dark = fill.lightnessF() > 0.55;
        painter.setPen(dark ? QColor(0x2b, 0x3a, 0x42) : Qt::white);
        QFont font = painter.font();
        // Chinese captions are never drawn under 12 px.
        font.setPixelSize(std::max(12, int(r.height() * 0.34)));
        font.setBold(true);
        painter.setFont(font);
        if (figure.isEmpty()) {
            painter.drawText(r, Qt::AlignCenter, caption);
            continue;
        }
        // The caption ends at 55% of the height and the smaller, non-bold figure starts there; a
        // 40 px key gets a 13 px caption and a 9 px figure.
        painter.drawText(r.adjusted(0, 2, 0, -r.height() * 0.45), Qt::AlignHCenter | Qt::AlignBottom, caption);
        font.setBold(false);
        font.setPixelSize(std::max(9, int(r.height() * 0.24)));
        painter.setFont(font);
        painter.drawText(r.adjusted(0, r.height() * 0.55, 0, -2), Qt::AlignHCenter | Qt::AlignTop, figure);
    }
}

void Keyboard_Heatmap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Render(painter, size());
}

bool Keyboard_Heatmap::event(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    auto *help = static_cast<QHelpEvent *>(e);
    const int k = Key_At(help->pos());
    const auto i = counts.constFind(k);
    // Over a key without a record, the tooltip says it has no practice yet; off every key, any
    // shown tooltip is hidden. Returning true marks the event handled.
    if (k < 0 || i == counts.cend() || i->Asked == 0) {
        if (k >= 0)
            QToolTip::showText(help->globalPos(), Key_Caption(k) + QStringLiteral("：还没有练习记录"), this);
        else
            QToolTip::hideText();
        return true;
    }
    QString text = QStringLiteral("%1：练习 %2 次，错 %3 次（%4%）")
                       .arg(Key_Caption(k))
                       .arg(i->Asked)
                       .arg(i->Wrong)
                       .arg(QString::number(i->Error_Rate() * 100, 'f', 1));
    if (i->Timed > 0)
        text += QStringLiteral("，平均 %1 毫秒").arg(qRound(i->Average_Ms()));
    QToolTip::showText(help->globalPos(), text, this);
    return true;
}
