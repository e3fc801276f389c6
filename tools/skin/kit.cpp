/*
 * Paints the skin's pictures with QPainter: buttons, cards, wells, icons, a hand with coloured
 * fingers, emoji, confetti and captions that shrink to fit. Finished images are filed by name
 * through Add_Picture into one of two static maps, chosen by the drawing ratio current at the
 * time. All_Pictures reads those maps back. Set_Drawing_Ratio must be called before a pass,
 * because New_Picture sizes its pixels from that ratio and Add_Picture files into the map for it.
 * Faults are collected once each through Report_Error and read with Drawing_Errors. Chinese
 * captions that still overflow after shrinking are printed to stderr instead.
 */
#include "kit.h"

#include <algorithm>
#include <cstdio>

#include "app/layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace Skin {

namespace {
// Current drawing ratio, kept at 1 or 2 by Set_Drawing_Ratio. New_Picture reads it for the pixel
// scale, and Picture_Map uses it as its default to pick a store.
int Ratio = 1;

// Returns one of two function-local static maps. Any ratio above 1 selects the 2x map, so a name
// can exist once per ratio without counting as a duplicate.
QMap<QString, QImage> &Picture_Map(int ratio = Ratio)
{
    static QMap<QString, QImage> pictures_1x, pictures_2x;
    return ratio > 1 ? pictures_2x : pictures_1x;
}

// One list for the whole program, shared by Report_Error and Drawing_Errors; it is never cleared
// here.
QStringList &Error_List()
{
    static QStringList errors;
    return errors;
}

// True when every pixel is fully opaque, so the picture can be stored without alpha.
bool Is_Opaque(const QImage &image)
{
    // An image without an alpha channel is opaque by definition, so no scan is needed.
    if (!image.hasAlphaChannel())
        return true;
    // Converting to ARGB32 gives one QRgb per pixel whatever the source format, so a single alpha
    // test covers every format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}
} // namespace

// One fixed colour per finger. Thumb and the fallback below share the same colour, so any value
// outside the enum is drawn like the thumb.
QColor Finger_Color(Finger finger)
{
    switch (finger) {
    case Finger::Left_Little: return QColor(0xE5, 0x73, 0x73);
    case Finger::Left_Ring: return QColor(0xFF, 0xB7, 0x4D);
    case Finger::Left_Middle: return QColor(0xFF, 0xF1, 0x76);
    case Finger::Left_Index: return QColor(0x81, 0xC7, 0x84);
    case Finger::Right_Index: return QColor(0x4F, 0xC3, 0xF7);
    case Finger::Right_Middle: return QColor(0x95, 0x75, 0xCD);
    case Finger::Right_Ring: return QColor(0xF0, 0x62, 0x92);
    case Finger::Right_Little: return QColor(0xA1, 0x88, 0x7F);
    case Finger::Thumb: return QColor(0xB0, 0xBE, 0xC5);
    }
    return QColor(0xB0, 0xBE, 0xC5);
}

// The hand is scaled to fit r while keeping its proportions, and centred in r. Example: r 50×120
// gives scale min(0.5, 1) = 0.5, so the hand is drawn 50×60 in the middle. The left hand is the
// right one mirrored.
void Hand(QPainter &p, const QRectF &r, bool right)
{
    // Drawn in a 100 × 120 box: fingers and thumb first, the palm over their roots.
    constexpr qreal box_w = 100, box_h = 120;
    // Taking the smaller ratio keeps the aspect. An empty or inverted rect gives scale ≤ 0 and
    // draws nothing, which also keeps the pen-width division below from dividing by zero.
    const qreal scale = std::min(r.width() / box_w, r.height() / box_h);
    if (scale <= 0)
        return;
    p.save();
    p.translate(r.center());
    // A negative x scale, applied after moving to the centre, flips the drawing around r's
    // vertical centre line for the left hand.
    p.scale(right ? scale : -scale, scale);
    p.translate(-box_w / 2, -box_h / 2);
    const QColor skin(0xFF, 0xE0, 0xC7);
    const QColor skin_line(0xC9, 0x92, 0x6E);
    // Pen widths are in box units, so dividing by scale keeps the stroke 1.1 device units wide.
    // Example: scale 0.5 gives a 2.2-unit pen, which comes out as 1.1 px.
    const qreal line = 1.1 / scale; // a fine outline at any size
    // Draws one finger as a rounded bar rotated by angle degrees about its root at (cx, base). The
    // bar runs 12 units past base so its root is hidden under the palm drawn later. save/restore
    // keeps each rotation local.
    auto digit = [&](qreal cx, qreal top, qreal width, qreal base, qreal angle, Finger finger) {
        const QColor fill = Finger_Color(finger);
        p.save();
        p.translate(cx, base);
        p.rotate(angle);
        // Example: the middle finger (top 8, base 60) gives a body from y −52 to 12, which is 64
        // units tall with its tip at the local origin's far side.
        const QRectF body(-width / 2, top - base, width, base - top + 12);
        QLinearGradient shade(body.topLeft(), body.topRight());
        shade.setColorAt(0, fill.lighter(112));
        shade.setColorAt(1, fill.darker(106));
        // The outline is the finger colour moved 45% toward the text colour, so each finger keeps
        // its own hue in the outline.
        p.setPen(QPen(Mix(fill, Palette::Text, 0.45), line));
        p.setBrush(shade);
        p.drawPath(Rounded(body, width / 2));
        // the nail
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        // The nail is a translucent white band 56% of the finger's width, starting 0.22 widths
        // below the tip.
        p.drawPath(Rounded(QRectF(-width * 0.28, top - base + width * 0.22, width * 0.56, width * 0.62), width * 0.2));
        p.restore();
    };
    // wrist
    p.setPen(QPen(skin_line, line));
    p.setBrush(skin);
    // The wrist goes first so that the palm, drawn later, covers its top edge.
    p.drawPath(Rounded(QRectF(36, 98, 44, 24), 8));
    // Fingers must be painted before the palm: reversing the order would draw the finger roots
    // over the palm.
    digit(35, 17, 15.5, 62, -5, Finger::Right_Index);
    digit(51, 8, 16, 60, 0, Finger::Right_Middle);
    digit(67, 14, 15, 61, 5, Finger::Right_Ring);
    digit(81, 30, 13, 64, 11, Finger::Right_Little);
    // the thumb comes out from under the palm's lower left
    digit(38, 44, 16.5, 96, -50, Finger::Thumb);
    // palm: wider at the knuckles, narrowing towards the wrist
    QPainterPath palm;
    // A closed outline of four cubic segments, starting and ending at (28, 58).
    palm.moveTo(28, 58);
    palm.cubicTo(40, 50, 78, 50, 89, 60);
    palm.cubicTo(92, 80, 88, 98, 78, 108);
    palm.cubicTo(66, 114, 48, 114, 38, 108);
    palm.cubicTo(28, 98, 25, 78, 28, 58);
    p.setPen(QPen(skin_line, line));
    p.setBrush(skin);
    p.drawPath(palm);
    // knuckle creases
    p.setPen(QPen(Mix(skin, skin_line, 0.45), line * 0.8, Qt::SolidLine, Qt::RoundCap));
    // Each crease is 6 units wide at y 64, with x values near the finger centres above.
    for (qreal x : {36.0, 51.0, 66.0, 79.0})
        p.drawLine(QPointF(x - 3, 64), QPointF(x + 3, 64));
    p.restore();
}

// Returns a Chinese label for each finger, or an empty string for a value outside the enum.
QString Finger_Name(Finger finger)
{
    switch (finger) {
    case Finger::Left_Little: return QStringLiteral("左小指");
    case Finger::Left_Ring: return QStringLiteral("左无名指");
    case Finger::Left_Middle: return QStringLiteral("左中指");
    case Finger::Left_Index: return QStringLiteral("左食指");
    case Finger::Right_Index: return QStringLiteral("右食指");
    case Finger::Right_Middle: return QStringLiteral("右中指");
    case Finger::Right_Ring: return QStringLiteral("右无名指");
    case Finger::Right_Little: return QStringLiteral("右小指");
    case Finger::Thumb: return QStringLiteral("拇指");
    }
    return {};
}

// The pixel size is rounded and kept at least 1, so tiny or negative requests still give a valid
// font. Hinting is off so glyph outlines are not snapped to the pixel grid and keep their shape at
// every scale.
QFont Sans(qreal pixel_size, int weight)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(qMax(1, qRound(pixel_size)));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Same as Sans, but with a serif family.
QFont Serif(qreal pixel_size, int weight)
{
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    f.setPixelSize(qMax(1, qRound(pixel_size)));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The Monospace style hint lets font matching choose some fixed-pitch face if the named family is
// absent. Hinting is left at its default here.
QFont Mono(qreal pixel_size, int weight)
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(qMax(1, qRound(pixel_size)));
    f.setWeight(QFont::Weight(weight));
    return f;
}

// Clamps any ratio to 1 or 2. Example: 3 becomes 2, while 0 or a negative value becomes 1.
void Set_Drawing_Ratio(int ratio)
{
    Ratio = ratio > 1 ? 2 : 1;
}

int Drawing_Ratio()
{
    return Ratio;
}

// Names must be unique per ratio map: a second picture under the same name is reported and the
// first one kept. Null or empty images are reported and dropped. Opaque images are stored as
// RGB32, all others as non-premultiplied ARGB32.
void Add_Picture(const QString &name, const QImage &image)
{
    if (Picture_Map().contains(name)) {
        Report_Error(QStringLiteral("picture drawn twice: %1").arg(name));
        return;
    }
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
        Report_Error(QStringLiteral("empty picture: %1").arg(name));
        return;
    }
    Picture_Map().insert(name,
        Is_Opaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image.convertToFormat(QImage::Format_ARGB32));
}

// Returns a reference to the live map, not a copy, so later Add_Picture calls show up through it.
const QMap<QString, QImage> &All_Pictures(int ratio)
{
    return Picture_Map(ratio);
}

// Returns a copy of the list in the order the messages were first reported.
QStringList Drawing_Errors()
{
    return Error_List();
}

void Report_Error(const QString &message)
{
    // the second pass meets the same faults as the first: say each once
    if (!Error_List().contains(message))
        Error_List().append(message);
}

// A missing or zero-sized layout rect is reported and replaced by an 8×8 rect at the origin, so
// drawing can go on and the fault shows in Drawing_Errors.
QRect Px(const char *form, const char *name, int index)
{
    const QRect r = Layout_Pixel_Rect(form, name, index);
    if (r.isNull() || r.width() <= 0 || r.height() <= 0) {
        Report_Error(
            QStringLiteral("no layout for %1 / %2 (%3)").arg(QLatin1String(form), QLatin1String(name)).arg(index));
        return QRect(0, 0, 8, 8);
    }
    return r;
}

QImage New_Picture(QSize size, bool transparent)
{
    // The size is raised to at least 1×1, then multiplied by Ratio, and the device pixel ratio is
    // set so painters still work in 1x units. Example: 40×20 at ratio 2 is 80×40 pixels, addressed
    // as 40×20.
    QImage image(size.expandedTo(QSize(1, 1)) * Ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    image.fill(transparent ? QColor(Qt::transparent) : Palette::Card);
    return image;
}

// Call on every new painter before drawing, so all pictures are antialiased the same way.
void Prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// The radius is capped at half the shorter side so the corners never overlap. Example: a 30×10
// rect with radius 8 gets radius 5, which makes a pill.
QPainterPath Rounded(const QRectF &r, qreal radius)
{
    QPainterPath path;
    const qreal rr = qMin(radius, qMin(r.width(), r.height()) / 2);
    path.addRoundedRect(r, rr, rr);
    return path;
}

// Draws `layers` rounded rects, the widest and faintest first. Each is grown by i on every side
// and moved down by dy. Where they overlap, the alphas add up to roughly alpha.
void Soft_Shadow(QPainter &p, const QRectF &r, qreal radius, qreal spread, int alpha, qreal dy)
{
    p.save();
    p.setPen(Qt::NoPen);
    const int layers = qMax(1, qRound(spread));
    for (int i = layers; i >= 1; --i) {
        QColor c = Palette::Shadow;
        // Layer weights are k / (1+2+…+layers). Example: spread 3, alpha 34 gives 34·1/6 = 5,
        // 34·2/6 = 11, 34·3/6 = 17 after integer truncation. qMax keeps even the outermost layer
        // at alpha 1 or more.
        c.setAlpha(qMax(1, alpha * (layers - i + 1) / (layers * (layers + 1) / 2)));
        p.setBrush(c);
        // The radius grows by i together with the rect, so the corners of each layer stay
        // concentric with the shape.
        p.drawPath(Rounded(r.adjusted(-i, -i + dy, i, i + dy), radius + i));
    }
    p.restore();
}

// The shadow is painted first so that the card body covers its inner part. The border is stroked
// only for a valid colour with alpha above zero.
void Card(QPainter &p, const QRectF &r, qreal radius, const QColor &fill, const QColor &border, bool shadow)
{
    if (shadow)
        Soft_Shadow(p, r, radius);
    p.save();
    p.setBrush(fill);
    p.setPen(border.isValid() && border.alpha() > 0 ? QPen(border, 1) : QPen(Qt::NoPen));
    // The half-pixel inset centres the 1-px stroke on the outermost pixel row, so the border stays
    // inside r.
    p.drawPath(Rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    p.restore();
}

void Well(QPainter &p, const QRectF &box, const QColor &border)
{
    // The well extends 3 px left and right and 2 px above and below the box it frames.
    const QRectF r = box.adjusted(-3, -2, 3, 2);
    p.save();
    p.setBrush(Palette::Well);
    p.setPen(QPen(border, 1));
    p.drawPath(Rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), 5));
    // a faint inner shadow at the top edge reads as "something goes in here"
    QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + 5));
    g.setColorAt(0, QColor(20, 60, 80, 28));
    g.setColorAt(1, QColor(20, 60, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(Rounded(r.adjusted(1, 1, -1, -1), 4));
    p.restore();
}

void Sky(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    // A vertical gradient from r's top edge to its bottom edge. fillRect uses no pen, so no
    // outline is drawn.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void Confetti(QPainter &p, const QRectF &r, int seed, int count, int alpha)
{
    // The seed fully determines the dots, so the same seed, count and rect give the same picture
    // on every run and at both ratios. Changing the order of the rng calls below changes every
    // picture.
    QRandomGenerator rng(quint32(seed) * 2654435761u + 7);
    const QColor colors[] = {
        Palette::Teal, Palette::Accent, QColor(0x4F, 0xC3, 0xF7), QColor(0xFF, 0xB7, 0x4D), QColor(0x95, 0x75, 0xCD)};
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QColor c = colors[rng.bounded(5)];
        // Alpha falls in [alpha/2, alpha/2 + alpha/2]. Example: alpha 90 gives 45 to 90.
        c.setAlpha(alpha / 2 + int(rng.bounded(alpha / 2 + 1)));
        p.setBrush(c);
        // The integer bounded call gives 0 to 17, so diameters run from 4 to 21.
        const qreal d = 4 + rng.bounded(18);
        // The width is truncated and kept at least 1 so bounded never gets 0. A dot may overhang
        // the right or bottom edge by up to its diameter.
        const qreal x = r.left() + rng.bounded(qMax(1, int(r.width())));
        const qreal y = r.top() + rng.bounded(qMax(1, int(r.height())));
        p.drawEllipse(QRectF(x, y, d, d));
    }
    p.restore();
}

// Strokes the shape with pens from 2·layers wide down to 2 wide, so the translucent strokes stack
// and the glow is densest next to the outline.
void Glow(QPainter &p, const QPainterPath &shape, const QColor &color, qreal width)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    const int layers = qMax(1, qRound(width));
    for (int i = layers; i >= 1; --i) {
        QColor c = color;
        // Example: width 2 with an opaque colour gives i=2 at (0.10+0.175)·0.55 ≈ 0.15 and i=1 at
        // 0.45·0.55 ≈ 0.25.
        c.setAlphaF(qMin(1.0, 0.10 + 0.35 * (layers - i + 1) / layers) * color.alphaF() * 0.55);
        p.setPen(QPen(c, i * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
    }
    p.restore();
}

namespace {
// Treats any UTF-16 unit from 0x3000 to 0x9FFF as Chinese; characters outside that range do not
// count.
bool Has_Han(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// Chinese is never drawn smaller than this (pixels at scale 1): smaller is not readable.
constexpr qreal Chinese_Floor = 12;

// Shrinks a font until the text fits r and returns it; only the font's size changes. Alignment
// flags are removed before measuring. Without a wrap flag the text is measured against a
// 100000-wide box, so it is never wrapped. The size is taken from the pixel size, or from the
// point size when no pixel size is set; the loop then sets pixel sizes.
QFont Fitted(const QRectF &r, const QString &text, QFont font, int flags)
{
    qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    const bool chinese = Has_Han(text);
    // Chinese is only ever raised to the floor here, and only for fonts sized in pixels.
    if (chinese && font.pixelSize() > 0 && size < Chinese_Floor) {
        size = Chinese_Floor;
        font.setPixelSize(int(Chinese_Floor));
    }
    const qreal floor = chinese ? Chinese_Floor : 6;
    // At most 40 rounds, and never below the floor. The tolerances (0.5 px in width, 1.5 px in
    // height) stop a rounding-level overflow from forcing a smaller size.
    for (int guard = 0; guard < 40 && size > floor; ++guard) {
        QFontMetricsF fm(font);
        const bool wraps = (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) != 0;
        const QRectF need = fm.boundingRect(QRectF(0, 0, wraps ? r.width() : 100000, 100000),
            flags & ~Qt::AlignVertical_Mask & ~Qt::AlignHorizontal_Mask, text);
        if (need.width() <= r.width() + 0.5 && need.height() <= r.height() + 1.5)
            break;
        // The unrounded size is kept so that rounding cannot stall the shrinking. Example: 20 →
        // 18.6 (19 px) → 17.3 (17 px) → 16.1 (16 px).
        size *= 0.93;
        font.setPixelSize(qMax(int(floor), qRound(size)));
    }
    if (chinese) {
        // Said at build time, so a caption that does not fit its place is given more room.
        QFontMetricsF fm(font);
        const bool wraps = (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) != 0;
        const QRectF need = fm.boundingRect(QRectF(0, 0, wraps ? r.width() : 100000, 100000),
            flags & ~Qt::AlignVertical_Mask & ~Qt::AlignHorizontal_Mask, text);
        bool too_high = need.height() > r.height() + 3;
        if (too_high && !wraps && !text.contains(QLatin1Char('\n'))) {
            // One line: what counts is where its ink lands in the place, not the line's
            // spacing above and below it (a 12 px line of Chinese is 17 px from line to line
            // but its characters are 12 px high).
            const QRectF line = fm.boundingRect(r, flags & ~Qt::TextDontClip, text);
            const QRectF ink = fm.tightBoundingRect(text);
            // The baseline is the top of the aligned line box plus the ascent. The tight ink rect
            // is relative to the baseline, so its top is negative.
            const qreal baseline = line.top() + fm.ascent();
            too_high = baseline + ink.top() < r.top() - 0.5 || baseline + ink.bottom() > r.bottom() + 0.5;
        }
        // Newlines are turned into spaces so each report stays on one stderr line. These reports
        // do not go into Drawing_Errors.
        if (need.width() > r.width() + 1 || too_high)
            std::fprintf(stderr, "skin: \"%s\" needs %.0fx%.0f px at %d px, has %.0fx%.0f\n",
                qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))), need.width(), need.height(),
                font.pixelSize(), r.width(), r.height());
    }
    return font;
}
} // namespace

// save/restore keeps the fitted font and pen from leaking to the caller's painter.
void Caption(QPainter &p, const QRectF &r, const QString &text, const QFont &font, const QColor &color, int flags)
{
    p.save();
    p.setFont(Fitted(r, text, font, flags));
    p.setPen(color);
    p.drawText(r, flags, text);
    p.restore();
}

void Caption_Outlined(QPainter &p, const QRectF &r, const QString &text, const QFont &font, const QColor &fill,
    const QColor &outline, qreal outline_width, int flags)
{
    // Uses the same fitted font as Caption, so plain and outlined captions of the same text and
    // rect end up the same size.
    const QFont f = Fitted(r, text, font, flags);
    QFontMetricsF fm(f);
    // Laying the text out in r with the caller's flags gives the aligned box, which means the path
    // lands where drawText would have put it.
    const QRectF need = fm.boundingRect(r, flags, text);
    QPainterPath path;
    // one line of text: place the baseline from the bounding box the metrics give
    qreal x = need.left();
    const qreal y = need.top() + fm.ascent();
    path.addText(QPointF(x, y), f, text);
    p.save();
    // The outline is stroked first and the fill painted over it, so only the outer half of the
    // outline width stays visible.
    p.setPen(QPen(outline, outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void Tag(QPainter &p, const QRectF &r, const QString &text, const QColor &color)
{
    p.save();
    p.setPen(Qt::NoPen);
    // The pill's fill is the card colour with 16% of the tag colour; its radius is half the
    // height.
    p.setBrush(Mix(Palette::Card, color, 0.16));
    p.drawPath(Rounded(r, r.height() / 2));
    p.restore();
    // The text is inset 4 px on each side and set bold at 68% of the height. Example: a 20 px tall
    // tag asks for a 14 px font, which Fitted may shrink.
    Caption(p, r.adjusted(4, 0, -4, 0), text, Sans(r.height() * 0.68, QFont::Bold), Mix(color, Palette::Text, 0.35));
}

QImage Emoji_Image(const QString &emoji)
{
    // Results, including failures, are cached for the life of the program, so each emoji is
    // rendered, and reported, only once.
    static QHash<QString, QImage> cache;
    auto it = cache.find(emoji);
    if (it != cache.end())
        return *it;
    QImage big(260, 260, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        Prepare(p);
        QFont f(QStringLiteral("Noto Color Emoji"));
        f.setPixelSize(136);
        p.setFont(f);
        p.drawText(big.rect(), Qt::AlignCenter, emoji);
    }
    // trim the empty border so the glyph can be fitted exactly
    int left = big.width(), right = -1, top = big.height(), bottom = -1;
    // ARGB32 gives straight alpha per pixel for the threshold test.
    const QImage a = big.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(line[x]) > 8) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    }
    QImage trimmed;
    // right < left means no pixel passed the threshold, so nothing was drawn; a 1×1 transparent
    // image stands in so that callers never divide by zero.
    if (right < left) {
        Report_Error(QStringLiteral("emoji not rendered: %1").arg(emoji));
        trimmed = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        trimmed.fill(Qt::transparent);
    } else {
        // The bounds are inclusive, so the width is right − left + 1.
        trimmed = big.copy(left, top, right - left + 1, bottom - top + 1);
    }
    cache.insert(emoji, trimmed);
    return trimmed;
}

void Emoji(QPainter &p, const QRectF &r, const QString &emoji, bool mirror, qreal rotate)
{
    const QImage glyph = Emoji_Image(emoji);
    // The emoji is scaled to fit r with its aspect kept. Example: a 120×100 glyph in a 60×60 rect
    // gets scale 0.5 and is drawn 60×50, centred.
    const qreal scale = qMin(r.width() / glyph.width(), r.height() / glyph.height());
    const QSizeF size(glyph.width() * scale, glyph.height() * scale);
    p.save();
    p.translate(r.center());
    // Rotation is in degrees about r's centre; the mirror is applied after it, so it flips the
    // glyph within its rotated frame.
    if (rotate != 0)
        p.rotate(rotate);
    if (mirror)
        p.scale(-1, 1);
    p.drawImage(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), glyph);
    p.restore();
}

QColor Mix(const QColor &a, const QColor &b, qreal t)
{
    // Straight linear interpolation of each float channel, alpha included: t 0 gives a, t 1 gives
    // b. Example: black to white at 0.25 is a 25% grey.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor Text_On(const QColor &background)
{
    // Uses the 0.299/0.587/0.114 weighting. Example: pure yellow scores 0.886 and gets the dark
    // text colour; pure blue scores 0.114 and gets white.
    const qreal luminance = 0.299 * background.redF() + 0.587 * background.greenF() + 0.114 * background.blueF();
    return luminance > 0.62 ? Palette::Text : QColor(Qt::white);
}

void Draw_Icon(QPainter &p, const QRectF &box, Icon icon, const QColor &color, qreal stroke)
{
    // Icons are drawn in the largest square centred in box. Example: a 40×30 box gives s = 30 and
    // a square starting 5 px in from the left.
    const qreal s = qMin(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    // The default stroke is s/9 with a floor of 1.2. Example: s 30 gives 3.33.
    const qreal w = stroke > 0 ? stroke : qMax(1.2, s / 9);
    p.save();
    p.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Maps fractions of the square to points: at(0.5, 0.5) is its centre.
    auto at = [&](qreal fx, qreal fy) { return QPointF(r.left() + fx * s, r.top() + fy * s); };
    switch (icon) {
    case Icon::None: break;
    case Icon::Play: {
        QPainterPath path;
        path.moveTo(at(0.30, 0.18));
        path.lineTo(at(0.82, 0.50));
        path.lineTo(at(0.30, 0.82));
        path.closeSubpath();
        p.setBrush(color);
        p.drawPath(path);
        break;
    }
    case Icon::Pause:
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(at(0.24, 0.20), at(0.42, 0.80)), s * 0.04, s * 0.04);
        p.drawRoundedRect(QRectF(at(0.58, 0.20), at(0.76, 0.80)), s * 0.04, s * 0.04);
        break;
    case Icon::Stop:
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(at(0.24, 0.24), at(0.76, 0.76)), s * 0.08, s * 0.08);
        break;
    case Icon::Gear: {
        QPainterPath gear;
        const QPointF c = r.center();
        const int teeth = 8;
        // The loop alternates outer (0.42·s) and inner (0.32·s) segments, each spanning π/8. Its
        // start angle of −π/16 centres the first tooth on the 3 o'clock direction.
        for (int i = 0; i < teeth * 2; ++i) {
            const qreal a = M_PI * i / teeth - M_PI / (teeth * 2);
            const qreal rad = (i % 2 == 0) ? s * 0.42 : s * 0.32;
            const qreal a2 = a + M_PI / teeth;
            const QPointF p1 = c + QPointF(qCos(a), qSin(a)) * rad;
            const QPointF p2 = c + QPointF(qCos(a2), qSin(a2)) * rad;
            if (i == 0)
                gear.moveTo(p1);
            else
                gear.lineTo(p1);
            gear.lineTo(p2);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(c, s * 0.13, s * 0.13);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Subtracting the hole leaves it transparent instead of painting over it, so whatever lies
        // behind the icon shows through.
        p.drawPath(gear.subtracted(hole));
        break;
    }
    case Icon::Help:
    case Icon::Info: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QFont f = Sans(s * 0.78, QFont::Black);
        p.setFont(f);
        // drawText uses the pen, not the brush, so the pen is set back after the NoPen above.
        p.setPen(color);
        // The glyph is lifted by 4% of s.
        p.drawText(r.adjusted(0, -s * 0.04, 0, 0), Qt::AlignCenter,
            icon == Icon::Help ? QStringLiteral("?") : QStringLiteral("i"));
        break;
    }
    case Icon::Minimize: p.drawLine(at(0.25, 0.62), at(0.75, 0.62)); break;
    case Icon::Close:
    case Icon::Cross:
        p.drawLine(at(0.28, 0.28), at(0.72, 0.72));
        p.drawLine(at(0.72, 0.28), at(0.28, 0.72));
        break;
    case Icon::Check: {
        QPainterPath path;
        path.moveTo(at(0.22, 0.52));
        path.lineTo(at(0.42, 0.72));
        path.lineTo(at(0.80, 0.30));
        p.drawPath(path);
        break;
    }
    case Icon::Open: {
        QPainterPath path;
        path.moveTo(at(0.12, 0.30));
        path.lineTo(at(0.40, 0.30));
        path.lineTo(at(0.48, 0.38));
        path.lineTo(at(0.86, 0.38));
        path.lineTo(at(0.86, 0.78));
        path.lineTo(at(0.12, 0.78));
        path.closeSubpath();
        p.setBrush(Mix(color, Qt::white, 0.55));
        p.drawPath(path);
        break;
    }
    case Icon::Save: {
        p.drawRoundedRect(QRectF(at(0.18, 0.18), at(0.82, 0.82)), s * 0.06, s * 0.06);
        p.setBrush(color);
        p.drawRect(QRectF(at(0.32, 0.18), at(0.66, 0.40)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(0.30, 0.56), at(0.70, 0.82)));
        break;
    }
    case Icon::More:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(at(0.22 + 0.28 * i, 0.5), s * 0.08, s * 0.08);
        break;
    case Icon::Font: {
        p.setPen(color);
        p.setFont(Serif(s * 0.82, QFont::Bold));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case Icon::Text_Color: {
        p.setPen(color);
        p.setFont(Sans(s * 0.66, QFont::Bold));
        p.drawText(QRectF(r.left(), r.top() - s * 0.08, s, s * 0.8), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::Danger);
        p.drawRect(QRectF(at(0.18, 0.76), at(0.82, 0.88)));
        break;
    }
    case Icon::Back_Color: {
        QPainterPath bucket;
        bucket.moveTo(at(0.22, 0.42));
        bucket.lineTo(at(0.50, 0.16));
        bucket.lineTo(at(0.78, 0.44));
        bucket.lineTo(at(0.50, 0.72));
        bucket.closeSubpath();
        p.setBrush(Mix(color, Qt::white, 0.6));
        p.drawPath(bucket);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4F, 0xC3, 0xF7));
        p.drawEllipse(at(0.80, 0.70), s * 0.09, s * 0.12);
        break;
    }
    case Icon::Print: {
        p.drawRect(QRectF(at(0.30, 0.14), at(0.70, 0.36)));
        p.setBrush(Mix(color, Qt::white, 0.6));
        p.drawRoundedRect(QRectF(at(0.14, 0.36), at(0.86, 0.70)), s * 0.06, s * 0.06);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(at(0.30, 0.58), at(0.70, 0.86)));
        break;
    }
    case Icon::Mail: {
        p.setBrush(Mix(color, Qt::white, 0.7));
        p.drawRoundedRect(QRectF(at(0.12, 0.26), at(0.88, 0.76)), s * 0.05, s * 0.05);
        QPainterPath flap;
        flap.moveTo(at(0.14, 0.30));
        flap.lineTo(at(0.50, 0.56));
        flap.lineTo(at(0.86, 0.30));
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        break;
    }
    case Icon::Program:
        p.drawRoundedRect(QRectF(at(0.14, 0.18), at(0.86, 0.82)), s * 0.08, s * 0.08);
        p.drawLine(at(0.14, 0.34), at(0.86, 0.34));
        p.drawLine(at(0.32, 0.50), at(0.44, 0.60));
        p.drawLine(at(0.44, 0.60), at(0.32, 0.70));
        p.drawLine(at(0.52, 0.70), at(0.68, 0.70));
        break;
    case Icon::Notepad:
    case Icon::Document:
    case Icon::Writer: {
        QPainterPath page;
        page.moveTo(at(0.24, 0.12));
        page.lineTo(at(0.62, 0.12));
        page.lineTo(at(0.78, 0.28));
        page.lineTo(at(0.78, 0.88));
        page.lineTo(at(0.24, 0.88));
        page.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(page);
        // Notepad gets three lines; Document and Writer get four. Writer's last line is shorter
        // and gets a pen stroke across the page.
        const int lines = icon == Icon::Notepad ? 3 : 4;
        for (int i = 0; i < lines; ++i)
            p.drawLine(
                at(0.34, 0.40 + 0.12 * i), at(icon == Icon::Writer && i == lines - 1 ? 0.52 : 0.68, 0.40 + 0.12 * i));
        if (icon == Icon::Writer) {
            p.setPen(QPen(Palette::Accent, w * 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(at(0.62, 0.86), at(0.90, 0.52));
        }
        break;
    }
    case Icon::Repeat: {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(at(0.20, 0.20), at(0.80, 0.80)), 60);
        // Qt arc angles run counter-clockwise from 3 o'clock: this draws 290 degrees starting at
        // 60 and leaves a gap for the arrow head.
        arc.arcTo(QRectF(at(0.20, 0.20), at(0.80, 0.80)), 60, 290);
        p.drawPath(arc);
        // The head is placed at the arc's end point, so it follows the arc if the angles change.
        const QPointF tip = arc.pointAtPercent(1.0);
        QPainterPath head;
        head.moveTo(tip + QPointF(-s * 0.02, -s * 0.20));
        head.lineTo(tip + QPointF(s * 0.16, s * 0.02));
        head.lineTo(tip + QPointF(-s * 0.12, s * 0.10));
        head.closeSubpath();
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawPath(head);
        break;
    }
    case Icon::Next: {
        QPainterPath path;
        path.moveTo(at(0.18, 0.20));
        path.lineTo(at(0.58, 0.50));
        path.lineTo(at(0.18, 0.80));
        path.closeSubpath();
        p.setBrush(color);
        p.drawPath(path);
        p.drawLine(at(0.74, 0.22), at(0.74, 0.78));
        break;
    }
    case Icon::Home: {
        QPainterPath house;
        house.moveTo(at(0.14, 0.50));
        house.lineTo(at(0.50, 0.16));
        house.lineTo(at(0.86, 0.50));
        p.drawPath(house);
        p.drawRect(QRectF(at(0.26, 0.46), at(0.74, 0.84)));
        break;
    }
    case Icon::Chart: {
        p.drawLine(at(0.16, 0.14), at(0.16, 0.84));
        p.drawLine(at(0.16, 0.84), at(0.88, 0.84));
        QPainterPath curve;
        curve.moveTo(at(0.22, 0.72));
        curve.cubicTo(at(0.40, 0.40), at(0.55, 0.70), at(0.84, 0.24));
        p.setPen(QPen(Palette::Accent, w, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curve);
        break;
    }
    case Icon::Picture: {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(at(0.12, 0.20), at(0.88, 0.80)), s * 0.06, s * 0.06);
        QPainterPath hill;
        hill.moveTo(at(0.16, 0.76));
        hill.lineTo(at(0.40, 0.46));
        hill.lineTo(at(0.56, 0.62));
        hill.lineTo(at(0.68, 0.52));
        hill.lineTo(at(0.84, 0.76));
        p.setBrush(Mix(color, Qt::white, 0.4));
        p.drawPath(hill);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::Accent);
        p.drawEllipse(at(0.70, 0.34), s * 0.06, s * 0.06);
        break;
    }
    case Icon::Keyboard: {
        p.drawRoundedRect(QRectF(at(0.08, 0.26), at(0.92, 0.76)), s * 0.08, s * 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Two rows of six key squares, then a wider bar for the space key.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 6; ++i)
                p.drawRect(QRectF(at(0.16 + i * 0.12, 0.34 + row * 0.13), QSizeF(s * 0.07, s * 0.07)));
        p.drawRect(QRectF(at(0.30, 0.62), QSizeF(s * 0.40, s * 0.06)));
        break;
    }
    case Icon::Trophy: {
        QPainterPath cup;
        cup.moveTo(at(0.28, 0.16));
        cup.lineTo(at(0.72, 0.16));
        cup.cubicTo(at(0.72, 0.50), at(0.60, 0.58), at(0.50, 0.58));
        cup.cubicTo(at(0.40, 0.58), at(0.28, 0.50), at(0.28, 0.16));
        p.setBrush(color);
        p.drawPath(cup);
        p.drawLine(at(0.50, 0.58), at(0.50, 0.74));
        p.drawLine(at(0.34, 0.80), at(0.66, 0.80));
        break;
    }
    }
    p.restore();
}

// Draws one button state. The body is inset by look.Inset; a Round look uses the centred square. A
// negative Radius makes a pill. Normal casts a shadow and Hover a glow, both painted outside the
// body before it; Pressed gets neither, only an inner shade. Colours come from look.Tint.
void Button(QPainter &p, const QRectF &box, State state, const QString &caption, Icon icon, const Button_Look &look)
{
    const qreal inset = look.Inset;
    QRectF body = box.adjusted(inset, inset, -inset, -inset);
    if (look.Round) {
        const qreal d = qMin(body.width(), body.height());
        body = QRectF(body.center().x() - d / 2, body.center().y() - d / 2, d, d);
    }
    const qreal radius = look.Round ? body.width() / 2 : (look.Radius < 0 ? body.height() / 2 : look.Radius);
    const QPainterPath shape = Rounded(body, radius);
    const QColor tint = look.Tint;

    QColor fill, border, ink, text;
    qreal border_width = 1;
    switch (state) {
    case State::Normal:
        // The shadow spreads inset + 1 px, at most 3 px, so it fits within the inset margin of the
        // picture.
        Soft_Shadow(p, body, radius, qMin<qreal>(3, inset + 1), 34, 1);
        fill = Palette::Card;
        border = Mix(Palette::Card_Border, tint, 0.25);
        ink = tint;
        text = Palette::Text;
        break;
    case State::Hover:
        // The glow is at least 1.5 wide, even with no inset.
        Glow(p, shape, Mix(tint, Qt::white, 0.1), qMax<qreal>(1.5, inset + 0.5));
        fill = Mix(Palette::Card, tint, 0.10);
        border = tint;
        border_width = 1.4;
        ink = Mix(tint, Palette::Text, 0.15);
        text = Mix(tint, Palette::Text, 0.45);
        break;
    case State::Pressed:
        fill = Mix(Palette::Card, tint, 0.34);
        border = Palette::Accent;
        border_width = 2;
        ink = Mix(tint, Palette::Text, 0.45);
        text = Mix(tint, Palette::Text, 0.70);
        break;
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
    if (state == State::Pressed) {
        // inset look: a shade along the top inner edge
        QLinearGradient g(body.topLeft(), QPointF(body.left(), body.top() + body.height() * 0.45));
        g.setColorAt(0, QColor(0, 40, 50, 70));
        g.setColorAt(1, QColor(0, 40, 50, 0));
        p.setBrush(g);
        p.drawPath(shape);
    } else {
        // a soft sheen on the upper half
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(255, 255, 255, 120));
        g.setColorAt(0.5, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.drawPath(shape);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(border, border_width));
    // The stroke rect is inset by half the pen width so the whole border lies inside body; the
    // radius shrinks to match and never goes below 0.
    p.drawPath(Rounded(body.adjusted(border_width / 2, border_width / 2, -border_width / 2, -border_width / 2),
        qMax<qreal>(0, radius - border_width / 2)));
    p.restore();

    // Pressed content moves down 1 px so the button looks pushed in.
    const qreal shift = state == State::Pressed ? 1 : 0;
    // The padding keeps content clear of the rounded ends. Example: a pill 30 high has radius 15,
    // which gives 7.25 px on each side.
    const QRectF content = body.adjusted(radius * 0.35 + 2, 1 + shift, -(radius * 0.35 + 2), -1 + shift);
    if (look.Icon_Only || caption.isEmpty()) {
        // With no caption, the icon takes 62% of the body's smaller side and is centred.
        const qreal s = qMin(body.width(), body.height()) * 0.62;
        const QPointF c = body.center() + QPointF(0, shift);
        Draw_Icon(p, QRectF(c.x() - s / 2, c.y() - s / 2, s, s), icon, ink);
        return;
    }
    // The default size is half the body height, capped at 15. Example: body height 24 gives 12.
    qreal font_size = look.Font_Size > 0 ? look.Font_Size : qMin<qreal>(15, body.height() * 0.50);
    // Measured at the size the caption is drawn at: Chinese never below the floor.
    if (Has_Han(caption) && font_size < Chinese_Floor)
        font_size = Chinese_Floor;
    QFont font = Sans(font_size, QFont::Bold);
    if (icon == Icon::None) {
        Caption(p, content, caption, font, text);
        return;
    }
    // The icon is at most 72% of the content height and at most 1.25 times the font size.
    qreal icon_size = qMin(content.height() * 0.72, font_size * 1.25);
    QFontMetricsF fm(font);
    qreal text_width = fm.horizontalAdvance(caption);
    qreal gap = icon_size * 0.35;
    if (icon_size + gap + text_width > content.width()) {
        // The caption keeps its size: the icon gets smaller, and where even a small icon
        // leaves the caption too little room the button shows the caption alone.
        const qreal room = content.width() - text_width;
        // Example: content width 60 and text 44 leave room 16, so the icon gets 12.3 and the gap
        // 3.7. With a 16 px font the limit is 12.8, so the caption is drawn alone.
        icon_size = room / 1.3;
        gap = icon_size * 0.3;
        if (icon_size < font_size * 0.8) {
            Caption(p, content, caption, font, text);
            return;
        }
    }
    // Icon, gap and caption are centred as one group. The caption box is its measured width plus
    // 1, left-aligned, so Fitted keeps its size.
    const qreal total = icon_size + gap + text_width;
    const qreal x0 = content.center().x() - total / 2;
    Draw_Icon(p, QRectF(x0, content.center().y() - icon_size / 2, icon_size, icon_size), icon, ink);
    Caption(p, QRectF(x0 + icon_size + gap, content.top(), text_width + 1, content.height()), caption, font, text,
        Qt::AlignVCenter | Qt::AlignLeft);
}

// The picture is transparent and sized by New_Picture at the current ratio, and the button fills
// its whole logical size. The result still has to be filed with Add_Picture by the caller.
QImage Button_Picture(QSize size, State state, const QString &caption, Icon icon, const Button_Look &look)
{
    QImage image = New_Picture(size, true);
    QPainter p(&image);
    Prepare(p);
    Button(p, QRectF(QPointF(0, 0), QSizeF(size)), state, caption, icon, look);
    return image;
}

} // namespace Skin
