// The typing screens with an on-screen keyboard: key practice ("jw", keypad "jp2", line panel
// "wd"), word practice ("dc"), the three article layouts ("wz", "wz2", "wz3"), the Wubi root
// keyboards ("wbkeyboard", "wbkeyboard98"), the highlighted keys ("mychar" + k), the miss
// marks, the key-practice buttons and the wrong-key mark of the image list.
#include "areas.h"
#include "kit.h"
#include "practice/core/speed_scale.h"
#include "practice/key/keyboard_layout.h"

#include <QFile>
#include <vector>

namespace Skin {
namespace {

// Paints the typing-practice screens and their overlay pictures and registers each under a picture
// name with Add_Picture; Draw_Keyboards is the entry point that runs every painter. Rectangles
// come from Px lookups of a form and control name, so the drawings follow the layout. The Wubi key
// grid is the exception: its positions are computed here. Key_Finger gives a key index its colour
// and Label_Of gives its text; Key_Cap combines them, and the full keyboards, the keypad panel and
// the lit "mychar" pictures all draw through it. The Wubi screens read their roots from a text
// file at draw time, and a missing file, a bad key or a key left without a root stops the program
// through qFatal.
Finger Key_Finger(int k)
{
    // Indices follow Label_Of: 0–25 are A–Z, 41–50 the digit row, 58–73 the keypad. Any index not
    // listed, including one out of range, falls through to the right little finger.
    switch (k) {
    case 16:
    case 0:
    case 25:
    case 32:
    case 33:
    case 34:
    case 36:
    case 40:
    case 41: return Finger::Left_Little; // q a z Tab Caps Shift Ctrl ` 1
    case 22:
    case 18:
    case 23:
    case 42: return Finger::Left_Ring; // w s x 2
    case 4:
    case 3:
    case 2:
    case 43: return Finger::Left_Middle; // e d c 3
    case 17:
    case 19:
    case 5:
    case 6:
    case 21:
    case 1:
    case 44:
    case 45: return Finger::Left_Index; // r t f g v b 4 5
    case 24:
    case 20:
    case 7:
    case 9:
    case 13:
    case 12:
    case 46:
    case 47: return Finger::Right_Index; // y u h j n m 6 7
    case 8:
    case 10:
    case 28:
    case 48: return Finger::Right_Middle; // i k , 8
    case 14:
    case 11:
    case 29:
    case 49: return Finger::Right_Ring; // o l . 9
    case 26:
    case 38:
    case 39:
        return Finger::Thumb; // space, Alt
    // numeric keypad: index 1 4 7, middle 2 5 8 /, ring 3 6 9 * ., little - + Enter, thumb 0
    case 59:
    case 62:
    case 65: return Finger::Right_Index;
    case 60:
    case 63:
    case 66:
    case 68: return Finger::Right_Middle;
    case 61:
    case 64:
    case 67:
    case 69:
    case 73: return Finger::Right_Ring;
    case 70:
    case 71:
    case 72: return Finger::Right_Little;
    case 58: return Finger::Thumb;
    // Keys not listed above include index 27 (";") and 30 ("/"), both taken by the right little
    // finger.
    default: return Finger::Right_Little; // p ; / ' [ ] \ - = 0 Backspace Enter right Shift right Ctrl
    }
}

// Main and shifted label of each key image.
struct Key_Label {
    // Shifted is empty when the cap shows one symbol; both fields are empty for the space bar and
    // for unknown indices.
    QString Main, Shifted;
};

// Letters are 'A' + k, so k = 2 gives "C". The digit row takes '1' + (k - 41) with the shifted
// symbol at the same offset in "!@#$%^&*(", so k = 42 gives "2" over "@". The keypad digits have
// no shifted symbol.
Key_Label Label_Of(int k)
{
    if (k >= 0 && k <= 25)
        return {QString(QChar('A' + k)), QString()};
    if (k >= 41 && k <= 49)
        return {QString(QChar('1' + (k - 41))), QString(QLatin1Char("!@#$%^&*("[k - 41]))};
    if (k >= 59 && k <= 67)
        return {QString(QChar('1' + (k - 59))), QString()};
    switch (k) {
    case 26: return {QString(), QString()};
    case 27: return {QStringLiteral(";"), QStringLiteral(":")};
    case 28: return {QStringLiteral(","), QStringLiteral("<")};
    case 29: return {QStringLiteral("."), QStringLiteral(">")};
    case 30: return {QStringLiteral("/"), QStringLiteral("?")};
    case 31: return {QStringLiteral("Enter"), QString()};
    case 32: return {QStringLiteral("Tab"), QString()};
    case 33: return {QStringLiteral("Caps"), QString()};
    case 34:
    case 35: return {QStringLiteral("Shift"), QString()};
    case 36:
    case 37: return {QStringLiteral("Ctrl"), QString()};
    case 38:
    case 39: return {QStringLiteral("Alt"), QString()};
    case 40: return {QStringLiteral("`"), QStringLiteral("~")};
    case 50: return {QStringLiteral("0"), QStringLiteral(")")};
    case 51: return {QStringLiteral("-"), QStringLiteral("_")};
    case 52: return {QStringLiteral("="), QStringLiteral("+")};
    case 53: return {QStringLiteral("Backspace"), QString()};
    case 54: return {QStringLiteral("\\"), QStringLiteral("|")};
    case 55: return {QStringLiteral("'"), QStringLiteral("\"")};
    case 56: return {QStringLiteral("["), QStringLiteral("{")};
    case 57: return {QStringLiteral("]"), QStringLiteral("}")};
    case 58: return {QStringLiteral("0"), QString()};
    case 68: return {QStringLiteral("/"), QString()};
    case 69: return {QStringLiteral("*"), QString()};
    case 70: return {QStringLiteral("-"), QString()};
    case 71: return {QStringLiteral("+"), QString()};
    case 72: return {QStringLiteral("Enter"), QString()};
    case 73: return {QStringLiteral("."), QString()};
    }
    // An unlisted index gets two empty strings, so Key_Cap draws a blank cap for it.
    return {};
}

// One key cap filling `r`; highlighted keys are filled with their finger's colour.
void Key_Cap(QPainter &p, const QRectF &r, int k, bool highlighted)
{
    // The colour always comes from Key_Finger, so an unlit cap is tinted by its finger as well,
    // only more faintly.
    QColor finger = Finger_Color(Key_Finger(k));
    // The thumbs' grey would hardly stand out when lit: the lit space bar is a deep slate.
    if (highlighted && finger.hsvSaturationF() < 0.2)
        finger = Mix(finger, Palette::Text, 0.55);
    // The 1 px inset leaves a visible gap between caps whose layout rectangles touch.
    const QRectF body = r.adjusted(1, 1, -1, -1);
    const qreal radius = 5;
    // Pen and brush changes stay inside save/restore so they do not reach the Caption calls below
    // or the caller's painter.
    p.save();
    p.setPen(Qt::NoPen);
    if (highlighted) {
        // a lifted key: a darker lip, the full finger colour and a white inner ring
        p.setBrush(Mix(finger, Palette::Text, 0.38));
        // The lip is the body moved down 1 px and the face is the body shortened by 2 px. The lip
        // shows as a darker band about 3 px tall at the bottom, which reads as the key's side.
        p.drawPath(Rounded(body.adjusted(0, 1, 0, 0), radius));
        p.setBrush(finger);
        p.drawPath(Rounded(body.adjusted(0, 0, 0, -2), radius));
        QLinearGradient sheen(body.topLeft(), body.bottomLeft());
        sheen.setColorAt(0, QColor(255, 255, 255, 110));
        sheen.setColorAt(0.6, QColor(255, 255, 255, 0));
        p.setBrush(sheen);
        p.drawPath(Rounded(body.adjusted(0, 0, 0, -2), radius));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.6));
        p.drawPath(Rounded(body.adjusted(2, 2, -2, -4), radius - 1.5));
        p.setPen(QPen(Mix(finger, Palette::Text, 0.5), 1));
        p.drawPath(Rounded(body.adjusted(0.5, 0.5, -0.5, -2.5), radius));
    } else {
        // An unlit cap uses the same lip and face shape but mixes the finger colour into the card
        // colour at 55 % and 20 %, so the finger shows only as a tint.
        p.setBrush(Mix(Palette::Card, finger, 0.55));
        p.drawPath(Rounded(body.adjusted(0, 1, 0, 0), radius));
        p.setBrush(Mix(Palette::Card, finger, 0.20));
        p.drawPath(Rounded(body.adjusted(0, 0, 0, -2), radius));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Mix(Palette::Card_Border, finger, 0.45), 1));
        p.drawPath(Rounded(body.adjusted(0.5, 0.5, -0.5, -2.5), radius));
    }
    p.restore();
    const Key_Label label = Label_Of(k);
    // Lit text uses Text_On the finger colour so it keeps its contrast on the full-strength fill.
    const QColor ink = highlighted ? Text_On(finger) : Palette::Text;
    const QRectF face = body.adjusted(2, 1, -2, -3);
    const int weight = highlighted ? QFont::Black : QFont::Bold;
    // There are three label shapes. A word label such as "Enter" or "Backspace" goes in small sans
    // across the face. A key with a shifted symbol splits the face into an upper 48 % and a lower
    // 52 % starting at 46 %, so the halves overlap slightly. A single letter or digit goes in
    // large sans. The space bar matches none of these and gets its caption further down.
    if (label.Main.size() > 1) {
        Caption(p, face, label.Main, Sans(highlighted ? 10.5 : 10, weight), ink);
    } else if (!label.Shifted.isEmpty()) {
        Caption(p, QRectF(face.left(), face.top(), face.width(), face.height() * 0.48), label.Shifted,
            Mono(highlighted ? 12 : 11, weight), highlighted ? ink : Palette::Text_Muted);
        Caption(p, QRectF(face.left(), face.top() + face.height() * 0.46, face.width(), face.height() * 0.52),
            label.Main, Mono(highlighted ? 14 : 13, weight), ink);
    } else if (!label.Main.isEmpty()) {
        Caption(p, face, label.Main, Sans(highlighted ? 17 : 15, weight), ink);
    }
    if (k == 5 || k == 9) { // the home-row bumps on F and J
        p.save();
        p.setPen(QPen(highlighted ? ink : Mix(finger, Palette::Text, 0.5), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(
            QPointF(face.center().x() - 4, face.bottom() - 1.5), QPointF(face.center().x() + 4, face.bottom() - 1.5));
        p.restore();
    }
    // Only index 26, the space bar, gets a caption here, and the lit version uses the shorter
    // text.
    if (k == 26) {
        Caption(p, face, highlighted ? QStringLiteral("空格") : QStringLiteral("空格键"), Sans(10, weight),
            highlighted ? ink : Palette::Text_Muted);
    }
}

// The keyboard of a screen: a card and every main key at its layout place.
void Keyboard(QPainter &p, const char *form, const char *name)
{
    // The bound starts as a null rect, which united() skips, so it ends up as the union of the
    // main keys alone.
    QRectF bounds;
    for (int k = 0; k < Main_Key_Count; ++k)
        bounds = bounds.united(QRectF(Px(form, name, k)));
    // The card is padded 9 px sideways and 8 px vertically around the keys. The caps are all drawn
    // unlit; the lit keys are separate "mychar" pictures.
    Card(p, bounds.adjusted(-9, -8, 9, 8), 14, QColor(0xF7, 0xFA, 0xFC), Palette::Card_Border, true);
    for (int k = 0; k < Main_Key_Count; ++k)
        Key_Cap(p, QRectF(Px(form, name, k)), k, false);
}

// The colours of the fingers, as a legend of swatches in r: all of them, or the right
// hand's and the thumb (the keypad).
enum Legend_Fingers { All_Fingers, Right_Hand_Fingers };

// r is always cut into nine equal steps. The right-hand variant draws only the last five chips, at
// the right end. For example, with r 450 px wide each step is 50 px, and the five chips start at
// r.right() − 250. The hand picture and the "右手" caption go into the space the four left-hand
// chips would have used.
void Finger_Legend(QPainter &p, const QRectF &r, Legend_Fingers which = All_Fingers)
{
    // all and all_names must stay in the same order. The right hand begins at index 4, which first
    // depends on.
    const Finger all[9] = {Finger::Left_Little, Finger::Left_Ring, Finger::Left_Middle, Finger::Left_Index,
        Finger::Right_Index, Finger::Right_Middle, Finger::Right_Ring, Finger::Right_Little, Finger::Thumb};
    const char *all_names[9] = {"左小", "左无", "左中", "左食", "右食", "右中", "右无", "右小", "拇指"};
    const int first = which == Right_Hand_Fingers ? 4 : 0;
    const int count = 9 - first;
    // Each chip is as wide as on the full legend: the right hand's take the right end of it,
    // with the right hand itself drawn before them.
    const qreal step = r.width() / 9;
    const qreal left = r.right() - count * step;
    if (which == Right_Hand_Fingers) {
        const qreal h = r.height() + 6;
        Hand(p, QRectF(left - h * 0.9 - 6, r.top() - 3, h * 0.9, h), true);
        Caption(p, QRectF(left - h * 0.9 - 52, r.top(), 42, r.height()), QStringLiteral("右手"), Sans(12, QFont::Bold),
            Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignRight);
    }
    for (int i = 0; i < count; ++i) {
        const Finger finger = all[first + i];
        const QRectF cell(left + i * step, r.top(), step, r.height());
        // The chips are inset half a pixel sideways so that neighbouring chips do not touch.
        const QRectF chip = cell.adjusted(0.5, 1, -0.5, -1);
        p.save();
        p.setPen(QPen(Mix(Finger_Color(finger), Palette::Text, 0.35), 0.8));
        p.setBrush(Finger_Color(finger));
        p.drawRoundedRect(chip, 3, 3);
        p.restore();
        Caption(
            p, chip, QString::fromUtf8(all_names[first + i]), Sans(12, QFont::Medium), Palette::Text, Qt::AlignCenter);
    }
}

// A tag left of a figure label: the caption ends a few pixels before the label.
void Figure_Tag(
    QPainter &p, const QRect &label, const QString &caption, const QColor &color = Palette::Teal, qreal width = 40)
{
    // The tag ends 4 px left of the label and is 1 px shorter than it at the top and the bottom.
    // The default 40 px width fits two characters; longer captions such as "正确率" or "已学单词" are
    // given 46–56 px.
    Tag(p, QRectF(label.left() - width - 4, label.top() + 1, width, label.height() - 2), caption, color);
}

// Draws only the track plate, padded 2 px, and a "速度" caption in a 28×16 box 6 px left of the bar.
// The article and Wubi screens use it because they supply no Speed_Scale to draw ticks from.
void Speed_Track(QPainter &p, const QRect &bar)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xE6, 0xF7));
    p.drawRoundedRect(QRectF(bar).adjusted(-2, -2, 2, 2), 3.5, 3.5);
    p.restore();
    Caption(p, QRectF(bar.left() - 34, bar.center().y() - 8, 28, 16), QStringLiteral("速度"), Sans(10.5, QFont::Bold),
        QColor(0x70, 0x70, 0xE8), Qt::AlignVCenter | Qt::AlignRight);
}

// The speed gauge of key and word practice: the "速度" tag left of the figure label, and
// the bar's track with its scale, a tick every step and the round values above it (the
// last one is the bar's full width).
void Speed_Gauge(QPainter &p, const QRect &figure, const QRect &bar, const Speed_Scale &scale)
{
    // Ticks run from 0 to Top inclusive every Step, at x = left + width · v / Top. For example,
    // with Top 120, Step 10 and Label_Step 30 on a 300 px bar, v = 30 falls 75 px in and gets a
    // number. This relies on Top, Step and Label_Step being positive: Top is a divisor, Step
    // advances the loop and Label_Step is a modulus.
    const QColor ink(0x70, 0x70, 0xE8);
    Figure_Tag(p, figure, QStringLiteral("速度"), ink);
    const QRectF track = QRectF(bar).adjusted(-2, -2, 2, 2);
    p.save();
    p.setPen(QPen(QColor(0xC5, 0xD0, 0xF0), 1));
    p.setBrush(QColor(0xE6, 0xEC, 0xFA));
    p.drawRoundedRect(track, 3, 3);
    for (int v = 0; v <= scale.Top; v += scale.Step) {
        // The width is converted to qreal before the multiplication, so intermediate ticks are not
        // rounded to whole pixels.
        const qreal x = bar.left() + qreal(bar.width()) * v / scale.Top;
        const bool labelled = v % scale.Label_Step == 0;
        p.setPen(QPen(labelled ? ink : QColor(0xA8, 0xB4, 0xE8), labelled ? 1.2 : 1, Qt::SolidLine, Qt::FlatCap));
        // Ticks rise from the top edge of the track, 4 px when labelled and 2.5 px otherwise, and
        // the number sits in the 13 px above the tick.
        p.drawLine(QPointF(x, track.top() - (labelled ? 4 : 2.5)), QPointF(x, track.top()));
        if (labelled)
            Caption(p, QRectF(x - 14, track.top() - 17, 28, 13), QString::number(v), Sans(11, QFont::DemiBold), ink,
                Qt::AlignHCenter | Qt::AlignBottom);
    }
    p.restore();
}

// Screen backgrounds are opaque pictures: New_Picture is given false here, while every overlay in
// this file passes true. Callers pass different seeds (31, 39, 11, 12, 13, 86, 98) to Confetti.
QImage Screen_Base(const QSize &size, int seed)
{
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    Sky(p, QRectF(0, 0, size.width(), size.height()));
    Confetti(p, QRectF(0, 0, size.width(), size.height()), seed, 14, 26);
    return image;
}

// The content of the line panel: two wells, captions and the hint.
void Line_Panel(QPainter &p, const QRectF &panel, const QRect &source, const QRect &user)
{
    // The captions are right-aligned in the gap between panel.left() + 6 and 4 px before each
    // well. The wells therefore need to start well inside the panel, or the "原文" and "输入" captions
    // get no width.
    Card(p, panel.adjusted(3, 3, -3, -3), 12);
    Well(p, QRectF(source), Palette::Teal_Light);
    Well(p, QRectF(user), QColor(0xFF, 0xC9, 0xA3));
    Caption(p, QRectF(panel.left() + 6, source.top(), source.left() - panel.left() - 10, source.height()),
        QStringLiteral("原文"), Sans(11, QFont::Bold), Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignRight);
    Caption(p, QRectF(panel.left() + 6, user.top(), user.left() - panel.left() - 10, user.height()),
        QStringLiteral("输入"), Sans(11, QFont::Bold), Palette::Accent_Dark, Qt::AlignVCenter | Qt::AlignRight);
    // The hint fills the strip from 3 px below the user well down to 3 px above the panel bottom,
    // right-aligned under the well.
    Caption(p, QRectF(user.left(), user.bottom() + 3, user.width(), panel.bottom() - user.bottom() - 6),
        QStringLiteral("照着原文输入这一行，输完后按回车键 Enter"), Sans(9.5), Palette::Text_Muted,
        Qt::AlignVCenter | Qt::AlignRight);
}

// The key-practice screen: the main keyboard with the full finger legend ("jw"), or for the
// keypad lesson ("jw1") no main keyboard (the keypad panel lies over its place) and only the
// right hand's fingers in the legend.
QImage Key_Practice_Screen(bool keypad)
{
    // Controls are looked up in the "Picture_BG(0)" form, while the picture's size comes from the
    // Picture_BG control of index 0 in Form_Clavora.
    const char *form = "Picture_BG(0)";
    const QRect screen = Px("Form_Clavora", "Picture_BG", 0);
    QImage image = Screen_Base(screen.size(), 31);
    QPainter p(&image);
    Prepare(p);
    // The keypad variant draws no main keyboard, because the "jp2" panel picture covers that area.
    if (!keypad)
        Keyboard(p, form, "Image_Character");
    // the three buttons in their normal state
    const char *captions[3] = {"开始", "暂停", "结束"};
    const Icon icons[3] = {Icon::Play, Icon::Pause, Icon::Stop};
    // The button look and captions are repeated in Draw_Key_Practice. Both copies must stay
    // identical so the hover and pressed pictures line up with these normal ones.
    Button_Look look;
    look.Radius = 8;
    look.Inset = 2;
    look.Font_Size = 12;
    for (int i = 0; i < 3; ++i)
        Button(p, QRectF(Px(form, "Image_Key_Char", i)), State::Normal, QString::fromUtf8(captions[i]), icons[i], look);
    // empty places of the miss marks
    for (int i = 0; i < 10; ++i) {
        const QRectF r = QRectF(Px(form, "Image_Key_Char_Miss", i)).adjusted(6, 6, -6, -6);
        p.save();
        p.setPen(QPen(QColor(0xB9, 0xCF, 0xD8), 1.2, Qt::DashLine));
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawEllipse(r);
        p.restore();
        Caption(p, r, QString::number(i + 1), Sans(9.5), QColor(0xA6, 0xBD, 0xC7));
    }
    const QRect end_button = Px(form, "Image_Key_Char", 2);
    // The legend starts 22 px right of the End button and ends 14 px before the screen's right
    // edge (right + 22 + width − right − 36). It is 2 px shorter than the button at the top and
    // the bottom.
    const QRectF legend(end_button.right() + 22, end_button.top() + 2, screen.width() - end_button.right() - 36,
        end_button.height() - 4);
    if (keypad)
        Finger_Legend(p, legend, Right_Hand_Fingers);
    else
        Finger_Legend(p, legend, All_Fingers);
    const QRect time = Px(form, "Label_Key_Char_Time_Info"), count = Px(form, "Label_Key_Char_Count"),
                msg = Px(form, "Label_Key_Char_Show_Msg"), rate = Px(form, "Label_Key_Char_Right_or_Wrong_Rate"),
                line = Px(form, "Label_Key_Char_Line_Info"), tip = Px(form, "Label_Key_Char_Tip");
    Figure_Tag(p, time, QStringLiteral("用时"));
    Figure_Tag(p, rate, QStringLiteral("正确率"), Palette::Teal, 50);
    Figure_Tag(p, count, QStringLiteral("得分"), Palette::Accent);
    Figure_Tag(p, msg, QStringLiteral("课程"), QColor(0x8E, 0x6C, 0xD8));
    Figure_Tag(p, line, QStringLiteral("进度"), QColor(0x8E, 0x6C, 0xD8));
    // The main and keypad variants both use Key_Speed_Scale, the same scale for the main keyboard
    // and the keypad.
    Speed_Gauge(p, Px(form, "Label_Key_Speed_Info"), Px(form, "Label_Key_Speed"), Key_Speed_Scale);
    Caption(p, QRectF(tip), keypad ? QStringLiteral("💡 右手按闪亮的键") : QStringLiteral("💡 用同色的手指按闪亮的键"),
        Sans(12, QFont::Medium), Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignRight);
    p.end();
    return image;
}

// This registers "jw" and "jw1", the six button pictures, the ten miss marks, "wd", "jp2", one lit
// picture per key and "imagelist10".
void Draw_Key_Practice()
{
    const char *form = "Picture_BG(0)";
    const QRect screen = Px("Form_Clavora", "Picture_BG", 0);
    Add_Picture(QStringLiteral("jw"), Key_Practice_Screen(false));
    Add_Picture(QStringLiteral("jw1"), Key_Practice_Screen(true));
    const char *captions[3] = {"开始", "暂停", "结束"};
    const Icon icons[3] = {Icon::Play, Icon::Pause, Icon::Stop};
    Button_Look look;
    look.Radius = 8;
    look.Inset = 2;
    look.Font_Size = 12;

    // hover and pressed pictures of Start, Pause and End; pressed Pause reads "继续"
    for (int i = 0; i < 3; ++i) {
        const QSize size = Px(form, "Image_Key_Char", i).size();
        // Button i gets hover picture 2i+1 and pressed picture 2i+2: Start is 1 and 2, Pause 3 and
        // 4, End 5 and 6.
        Add_Picture(QStringLiteral("mycharchar") + QString::number(2 * i + 1),
            Button_Picture(size, State::Hover, QString::fromUtf8(captions[i]), icons[i], look));
        Add_Picture(QStringLiteral("mycharchar") + QString::number(2 * i + 2),
            Button_Picture(size, State::Pressed, i == 1 ? QStringLiteral("继续") : QString::fromUtf8(captions[i]),
                i == 1 ? Icon::Play : icons[i], look));
    }
    // the miss marks, from orange to red as they add up
    for (int n = 0; n < 10; ++n) {
        const QRect r = Px(form, "Image_Key_Char_Miss", n);
        QImage mark = New_Picture(r.size(), true);
        QPainter q(&mark);
        Prepare(q);
        // n / 9.0 runs from 0 to 1. The first mark is pure orange, the tenth pure red, and mark n
        // = 4 is about 44 % of the way.
        const QColor c = Mix(QColor(0xFF, 0xA7, 0x26), QColor(0xD3, 0x2F, 0x2F), n / 9.0);
        const QRectF body = QRectF(0, 0, r.width(), r.height()).adjusted(4, 4, -4, -4);
        Soft_Shadow(q, body, body.width() / 2, 2, 50, 1);
        q.setPen(QPen(Qt::white, 2));
        q.setBrush(c);
        q.drawEllipse(body);
        Draw_Icon(q, body.adjusted(5, 5, -5, -5), Icon::Cross, Qt::white, 3);
        q.end();
        Add_Picture(QStringLiteral("mycharku") + QString::number(n), mark);
    }

    // the line panel (also used by the word practice)
    {
        // The well rectangles are looked up in the "Picture_Input" form, so they are already
        // relative to the panel picture and need no shift.
        const QRect panel = Px(form, "Picture_Input");
        QImage wd = New_Picture(panel.size(), false);
        QPainter q(&wd);
        Prepare(q);
        Sky(q, QRectF(0, 0, panel.width(), panel.height()));
        Line_Panel(q, QRectF(0, 0, panel.width(), panel.height()), Px("Picture_Input", "RichText_Char_Source"),
            Px("Picture_Input", "RichText_Char_User"));
        q.end();
        Add_Picture(QStringLiteral("wd"), wd);
    }

    // the numeric keypad panel
    {
        const QRect panel = Px(form, "Picture_Char_Num_Keyboard");
        QImage jp = New_Picture(panel.size(), false);
        QPainter q(&jp);
        Prepare(q);
        // same backdrop as the screen under it, so the panel blends in
        QLinearGradient g(QPointF(0, -panel.top()), QPointF(0, screen.height() - panel.top()));
        g.setColorAt(0, Palette::Sky_Top);
        g.setColorAt(1, Palette::Sky_Bottom);
        q.fillRect(QRectF(0, 0, panel.width(), panel.height()), g);
        QRectF pad;
        // Keypad keys are indices Main_Key_Count up to All_Key_Count − 1 and are looked up in the
        // keypad form, not the screen form.
        for (int k = Main_Key_Count; k < All_Key_Count; ++k)
            pad = pad.united(QRectF(Px("Picture_Char_Num_Keyboard", "Image_Character", k)));
        Card(q, pad.adjusted(-12, -6, 12, 8), 14, QColor(0xF7, 0xFA, 0xFC), Palette::Card_Border, true);
        for (int k = Main_Key_Count; k < All_Key_Count; ++k)
            Key_Cap(q, QRectF(Px("Picture_Char_Num_Keyboard", "Image_Character", k)), k, false);
        // how the right hand rests on the keypad
        const QRectF note(18, 24, pad.left() - 48, panel.height() - 48);
        Card(q, note, 12);
        Caption(q, QRectF(note.left() + 12, note.top() + 8, note.width() - 24, 24), QStringLiteral("🔢 数字小键盘"),
            Sans(15, QFont::Bold), Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignLeft);
        // This text only describes the keypad branch of Key_Finger. If that mapping changes, these
        // rows have to be changed by hand.
        const struct {
            Finger F;
            const char *Keys;
        } rows[5] = {{Finger::Right_Index, "食指：1  4  7"}, {Finger::Right_Middle, "中指：2  5  8  /"},
            {Finger::Right_Ring, "无名指：3  6  9  *  ."}, {Finger::Right_Little, "小指：-  +  Enter"},
            {Finger::Thumb, "拇指：0"}};
        for (int i = 0; i < 5; ++i) {
            // Rows are 21 px apart, starting 36 px below the note's top. The fifth row ends 139 px
            // down, above the hint that sits 25 px from the note's bottom.
            const QRectF row(note.left() + 14, note.top() + 36 + i * 21, note.width() - 28, 19);
            q.setPen(Qt::NoPen);
            q.setBrush(Finger_Color(rows[i].F));
            q.drawRoundedRect(QRectF(row.left(), row.center().y() - 6, 12, 12), 3, 3);
            Caption(q, row.adjusted(20, 0, 0, 0), QString::fromUtf8(rows[i].Keys), Sans(12.5, QFont::Medium),
                Palette::Text, Qt::AlignVCenter | Qt::AlignLeft);
        }
        Caption(q, QRectF(note.left() + 14, note.bottom() - 25, note.width() - 28, 18),
            QStringLiteral("右手食指放 4，中指放 5"), Sans(10.5), Palette::Text_Muted,
            Qt::AlignVCenter | Qt::AlignLeft);
        // The hand starts 30 px right of the keypad card and stops 30 px before the panel's edge;
        // the Num Lock caption sits below it, 126 px under the card's top.
        const qreal hx = pad.right() + 30;
        Hand(q, QRectF(hx, pad.top() + 18, panel.width() - hx - 30, 104), true);
        Caption(q, QRectF(hx - 10, pad.top() + 126, panel.width() - hx - 10, 40), QStringLiteral("Num Lock 灯要亮着哦"),
            Sans(11, QFont::Bold), Palette::Accent_Dark);
        q.end();
        Add_Picture(QStringLiteral("jp2"), jp);
    }

    // the highlighted keys and the wrong-key mark
    for (int k = 0; k < All_Key_Count; ++k) {
        // Only the size of the looked-up rectangle is used. The cap is drawn at the picture's
        // origin, so each "mychar" picture holds just the lit key.
        const QRect r = k < Main_Key_Count ? Px(form, "Image_Character", k)
                                           : Px("Picture_Char_Num_Keyboard", "Image_Character", k);
        QImage key = New_Picture(r.size(), true);
        QPainter q(&key);
        Prepare(q);
        Key_Cap(q, QRectF(0, 0, r.width(), r.height()), k, true);
        q.end();
        Add_Picture(QStringLiteral("mychar") + QString::number(k), key);
    }
    {
        // The wrong-key mark is sized from key 0 ("A") and serves every key.
        const QRect r = Px(form, "Image_Character", 0);
        QImage wrong = New_Picture(r.size(), true);
        QPainter q(&wrong);
        Prepare(q);
        // A red frame around the key and a small cross in its corner: the key's own label
        // stays readable in the middle (on a wide key the mark sits at its left end).
        const QRectF body = QRectF(0, 0, r.width(), r.height()).adjusted(1.5, 1.5, -1.5, -1.5);
        q.setBrush(Qt::NoBrush);
        // A translucent 5 px stroke under the solid 2.4 px frame gives the frame a soft red halo.
        q.setPen(QPen(QColor(0xE5, 0x39, 0x35, 90), 5));
        q.drawRoundedRect(body.adjusted(1, 1, -1, -1), 6, 6);
        q.setPen(QPen(QColor(0xE5, 0x39, 0x35), 2.4));
        q.drawRoundedRect(body, 6, 6);
        // The badge is 34 % of the key's width, but never under 11 px. A 40 px key gets 13.6 px; a
        // 30 px key would get 10.2 px, so it is raised to 11.
        const qreal badge = qMax<qreal>(11, r.width() * 0.34);
        const QRectF corner(body.right() - badge + 2, body.top() - 2, badge, badge);
        q.setPen(QPen(Qt::white, 1.4));
        q.setBrush(QColor(0xE5, 0x39, 0x35));
        q.drawEllipse(corner);
        Draw_Icon(
            q, corner.adjusted(badge * 0.27, badge * 0.27, -badge * 0.27, -badge * 0.27), Icon::Cross, Qt::white, 1.8);
        q.end();
        Add_Picture(QStringLiteral("imagelist10"), wrong);
    }
}

void Draw_Word_Practice()
{
    const char *form = "Picture_BG(9)";
    const QRect screen = Px("Form_Clavora", "Picture_BG", 9);
    QImage image = Screen_Base(screen.size(), 39);
    QPainter p(&image);
    Prepare(p);
    const QRect source = Px(form, "RichText_Source_Word"), input = Px(form, "RichText_Input_Word"),
                explain = Px(form, "RichText_Source_Word_Explain");
    // The card runs from y = 2 to 9 px below the input well and extends 14 px beyond the source
    // well on each side.
    const QRectF word_card(source.left() - 14, 2, source.width() + 28, input.bottom() - 2 + 9);
    Card(p, word_card, 12);
    Well(p, QRectF(source), Palette::Teal_Light);
    Well(p, QRectF(input), QColor(0xFF, 0xC9, 0xA3));
    // An arrow fills the gap between the source and input wells, centred, leaving 2 px at each
    // end.
    Caption(p, QRectF(source.left(), source.bottom() + 2, source.width(), input.top() - source.bottom() - 4),
        QStringLiteral("↓"), Sans(11), Palette::Text_Muted, Qt::AlignCenter);
    // The explanation card starts 8 px right of the word card, ends 10 px before the screen's edge
    // and has the same height.
    const QRectF explain_card(word_card.right() + 8, 2, screen.width() - word_card.right() - 18, word_card.height());
    Card(p, explain_card, 12);
    Well(p, QRectF(explain), QColor(0xD5, 0xC8, 0xF0));
    // The newline stacks the two characters vertically in the narrow strip left of the explanation
    // well.
    Caption(p,
        QRectF(explain_card.left() + 2, explain.top(), explain.left() - explain_card.left() - 6, explain.height()),
        QStringLiteral("释\n义"), Sans(12, QFont::Bold), QColor(0x8E, 0x6C, 0xD8), Qt::AlignCenter);
    Keyboard(p, form, "Image_Word_Character");
    const QRect time = Px(form, "Label_Word_Time_Info"), num = Px(form, "Label_Word_Num"),
                course = Px(form, "Label_Word_Course_Name");
    Figure_Tag(p, time, QStringLiteral("用时"));
    Figure_Tag(p, num, QStringLiteral("已学单词"), Palette::Accent, 56);
    Figure_Tag(p, course, QStringLiteral("课程"), QColor(0x8E, 0x6C, 0xD8));
    Speed_Gauge(p, Px(form, "Label_Word_Speed_Info"), Px(form, "Label_Word_Speed"), Word_Speed_Scale);
    // The full legend runs from 8 px right of the course label to 8 px before the screen's edge.
    Finger_Legend(p, QRectF(course.right() + 8, course.top(), screen.width() - course.right() - 16, course.height()));
    p.end();
    Add_Picture(QStringLiteral("dc"), image);
}

// The info column of the two full-page article layouts.
void Info_Column(QPainter &p, const char *form, const char *course, const char *time, const char *rate,
    const char *progress, const char *bar, const QSize &screen, const QString &hint)
{
    // Both callers pass the same control for progress and bar: index 1 is the progress label and
    // index 0 is the bar. The column takes the course label's x range widened by 4 px and the
    // screen's height minus 6 px at the top and the bottom.
    const QRect c = Px(form, course), t = Px(form, time), r = Px(form, rate), g = Px(form, progress, 1),
                b = Px(form, bar, 0);
    const QRectF column(c.left() - 4, 6, c.width() + 8, screen.height() - 12);
    Card(p, column, 12);
    const struct {
        QRect Label;
        const char *Caption;
        QColor Color;
    } items[4] = {{c, "课程", QColor(0x8E, 0x6C, 0xD8)}, {t, "用时", Palette::Teal}, {r, "正确率", Palette::Accent},
        {g, "进度", QColor(0x3D, 0x8B, 0xFD)}};
    for (const auto &item : items) {
        // Each tag sits in the 20 px above its label, inset 8 px from both sides.
        Tag(p, QRectF(item.Label.left() + 8, item.Label.top() - 20, item.Label.width() - 16, 16),
            QString::fromUtf8(item.Caption), item.Color);
        p.save();
        p.setPen(QPen(Mix(Palette::Card_Border, item.Color, 0.2), 1));
        p.setBrush(Palette::Well);
        // The well is drawn 1 px outside the label, and its border takes a 20 % tint of the item's
        // colour.
        p.drawRoundedRect(QRectF(item.Label).adjusted(-1, -1, 1, 1), 5, 5);
        p.restore();
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE1, 0xEC, 0xF7));
    p.drawRoundedRect(QRectF(b).adjusted(-1, -1, 1, 1), 3, 3);
    p.restore();
    Emoji(p, QRectF(column.left() + 18, b.bottom() + 26, column.width() - 36, 40), QStringLiteral("📖"));
    // The hint box is 60 px tall and starts 72 px below the bar. Callers split their hint into
    // three short lines with "\n".
    Caption(p, QRectF(column.left() + 6, b.bottom() + 72, column.width() - 12, 60), hint, Sans(10.5),
        Palette::Text_Muted, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

void Draw_Articles()
{
    // All three article layouts take their size from Picture_BG index 1, including those whose
    // controls live in other forms.
    const QRect screen = Px("Form_Clavora", "Picture_BG", 1);
    {
        const char *form = "Picture_BG(1)";
        QImage image = Screen_Base(screen.size(), 11);
        QPainter p(&image);
        Prepare(p);
        Info_Column(p, form, "Label_Article_Course_Name", "Label_Article_Time_Info",
            "Label_Article_Right_or_Wrong_Rate", "Label_Article_Process_Speed", "Label_Article_Process_Speed",
            screen.size(), QStringLiteral("上框是原文\n下框照着打\n行末按回车"));
        const QRect source = Px(form, "RichText_Article_Source"), user = Px(form, "RichText_Article_User");
        Card(p, QRectF(source).adjusted(-6, -5, 6, 5), 12);
        Well(p, QRectF(source), Palette::Teal_Light);
        Card(p, QRectF(user).adjusted(-6, -5, 6, 5), 12);
        Well(p, QRectF(user), QColor(0xFF, 0xC9, 0xA3));
        p.end();
        Add_Picture(QStringLiteral("wz"), image);
    }
    {
        const char *form = "Picture_Article_BG_1";
        QImage image = Screen_Base(screen.size(), 12);
        QPainter p(&image);
        Prepare(p);
        Info_Column(p, form, "Label_Article_Course_Name_1", "Label_Article_Time_Info_1",
            "Label_Article_Right_or_Wrong_Rate_1", "Label_Article_Process_Speed_1", "Label_Article_Process_Speed_1",
            screen.size(), QStringLiteral("打错的字\n显示红色\n行末按回车"));
        // The overwrite layout has a single text box, so it draws one card and well where "wz" has
        // two.
        const QRect box = Px(form, "RichText_Overwrite");
        Card(p, QRectF(box).adjusted(-6, -5, 6, 5), 12);
        Well(p, QRectF(box), Palette::Teal_Light);
        p.end();
        Add_Picture(QStringLiteral("wz2"), image);
    }
    {
        const char *form = "Picture_Article_BG_2";
        QImage image = Screen_Base(screen.size(), 13);
        QPainter p(&image);
        Prepare(p);
        const QRect source = Px(form, "RichText_Article_Source_2"), user = Px(form, "RichText_Article_User_2");
        // The panel spans the full width, from the top down to 24 px below the input well.
        Line_Panel(p, QRectF(0, 0, screen.width(), user.bottom() + 24), source, user);
        Keyboard(p, form, "Image_Article_Character");
        const QRect time = Px(form, "Label_Article_Time_Info_2"),
                    rate = Px(form, "Label_Article_Right_or_Wrong_Rate_2"),
                    course = Px(form, "Label_Article_Course_Name_2"),
                    progress = Px(form, "Label_Article_Process_Speed_2");
        Figure_Tag(p, time, QStringLiteral("用时"));
        Figure_Tag(p, rate, QStringLiteral("正确率"), Palette::Accent, 46);
        Figure_Tag(p, course, QStringLiteral("课程"), QColor(0x8E, 0x6C, 0xD8));
        Figure_Tag(p, progress, QStringLiteral("进度"), QColor(0x3D, 0x8B, 0xFD), 46);
        Speed_Track(p, Px(form, "Label_Article_Speed"));
        Finger_Legend(
            p, QRectF(course.right() + 14, course.top(), progress.left() - 56 - course.right() - 14, course.height()));
        p.end();
        Add_Picture(QStringLiteral("wz3"), image);
    }
}

// ---- the Wubi root keyboards ----
// The roots come from the one list of them (data/wubi/roots.txt), which the lesson
// generator checks against the code tables.
struct Wubi_Root {
    // Glyph is the text shown on the cap. The dash part and any "=" alias are already stripped by
    // Load_Wubi_Keys.
    QString Glyph;
    bool Partial = false; // the shape without its last stroke(s)
};
struct Wubi_Key {
    // Letter is an upper-case letter taken from Wubi_Key_Order.
    char Letter;
    // Two digits and a terminating zero: the stroke region 1–5, then the position 1–5 within it.
    char Code[3];
    QList<Wubi_Root> Roots; // the first is the key-name root
};

// Position i gives region i / 5 + 1 and place i % 5 + 1: G is "11", J (i = 6) is "22", X (i = 24)
// is "55". Z is not listed, so it has no Wubi_Key.
const char Wubi_Key_Order[] = "GFDSAHJKLMTREWQYUIOPNBVCX";

QList<Wubi_Key> Load_Wubi_Keys(bool edition98)
{
    QList<Wubi_Key> keys;
    for (int i = 0; i < 25; ++i) {
        Wubi_Key key;
        key.Letter = Wubi_Key_Order[i];
        key.Code[0] = char('1' + i / 5);
        key.Code[1] = char('1' + i % 5);
        key.Code[2] = 0;
        keys.append(key);
    }
    // Reading stops the program if the file cannot be opened, so a screen is never drawn without
    // roots.
    QFile file(QStringLiteral(KX_WUBI_ROOTS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read the Wubi roots %s", qPrintable(file.fileName()));
    const QString edition = edition98 ? QStringLiteral("98") : QStringLiteral("86");
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // Everything from "#" on is dropped. When there is no "#", indexOf gives −1 and left(−1)
        // returns the whole line.
        line = line.left(line.indexOf(QLatin1Char('#'))).trimmed();
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Blank or comment-only lines, lines with fewer than three fields and lines of the other
        // edition are skipped. Fields after the third are ignored.
        if (parts.size() < 3 || parts[0] != edition)
            continue;
        // indexOf finds substrings, so a field like "GF" would also match; the length check
        // rejects it. A lower-case letter is not found and also stops the program.
        const int k = QByteArray(Wubi_Key_Order).indexOf(parts[1].toLatin1());
        if (k < 0 || parts[1].size() != 1)
            qFatal("bad key in the Wubi roots: %s", qPrintable(line));
        // "犭-丿": the shape without its last stroke; "⺶=羊": the other edition's name of it
        const QString token = parts[2].section(QLatin1Char('='), 0, 0);
        const qsizetype dash = token.indexOf(QLatin1Char('-'));
        // "犭-丿" gives the glyph "犭" with Partial set, and "⺶=羊" gives "⺶". Roots are appended in
        // file order, so a key's first line in this edition becomes its key-name root.
        keys[k].Roots.append({dash < 0 ? token : token.left(dash), dash >= 0});
    }
    // Each of the 25 keys must end up with a root, because Wubi_Cap reads Roots.first() without a
    // check.
    for (const Wubi_Key &key : keys)
        if (key.Roots.isEmpty())
            qFatal("the Wubi roots give key %c no root", key.Letter);
    return keys;
}

const QColor Partial_Root_Color(0xC6, 0x28, 0x28);

// Only the first code digit is passed in. '5' and any other character get the turning colour.
QColor Region_Color(char code)
{
    switch (code) {
    case '1': return QColor(0x4F, 0xA3, 0xF7); // horizontal strokes
    case '2': return QColor(0x5C, 0xB8, 0x5F); // vertical
    case '3': return QColor(0xFF, 0x98, 0x3D); // left-falling
    case '4': return QColor(0x95, 0x75, 0xCD); // right-falling and dots
    default: return QColor(0xEC, 0x5F, 0x82); // turning
    }
}

void Wubi_Cap(QPainter &p, const QRectF &r, const Wubi_Key *key)
{
    // A null key stands for Z: it gets a neutral grey and the learning-key face, then returns
    // early.
    const QColor hue = key ? Region_Color(key->Code[0]) : QColor(0xB0, 0xBE, 0xC5);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(Palette::Card, hue, 0.45));
    p.drawPath(Rounded(r.adjusted(0, 1.5, 0, 0), 7));
    p.setBrush(Mix(Palette::Card, hue, 0.13));
    p.drawPath(Rounded(r.adjusted(0, 0, 0, -2), 7));
    p.setPen(QPen(Mix(Palette::Card_Border, hue, 0.5), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Rounded(r.adjusted(0.5, 0.5, -0.5, -2.5), 7));
    p.restore();
    const QRectF face = r.adjusted(4, 2, -4, -4);
    if (!key) { // Z, the learning key
        Caption(p, QRectF(face.left(), face.top(), 14, 14), QStringLiteral("Z"), Mono(13), Palette::Text,
            Qt::AlignLeft | Qt::AlignTop);
        Caption(p, face.adjusted(0, 12, 0, 0), QStringLiteral("学习键"), Sans(11, QFont::Bold), Palette::Text_Muted);
        return;
    }
    Caption(p, QRectF(face.left(), face.top(), 14, 14), QString(QLatin1Char(key->Letter)), Mono(13),
        Mix(hue, Palette::Text, 0.5), Qt::AlignLeft | Qt::AlignTop);
    Caption(p, QRectF(face.right() - 18, face.top(), 18, 12), QString::fromLatin1(key->Code), Sans(9, QFont::Bold),
        Palette::Text_Muted, Qt::AlignRight | Qt::AlignTop);
    // The key-name root is drawn in large serif between the letter at the top left and the code at
    // the top right.
    Caption(p, QRectF(face.left() + 12, face.top(), face.width() - 30, 22), key->Roots.first().Glyph,
        Serif(19, QFont::Black), Mix(hue, Palette::Text, 0.55));
    // the other roots, five to a row, at the smallest size Chinese is drawn at
    const QList<Wubi_Root> rest = key->Roots.mid(1);
    const int per_row = 5;
    const qreal cell = 12, row_h = 13.5;
    // rows is the ceiling of rest / 5, and the rows are stacked up from the face's bottom. With
    // seven other roots there are two rows, starting 27 px above the bottom. The second row holds
    // two roots centred: center − 12 and center.
    const int rows = int((rest.size() + per_row - 1) / per_row);
    const qreal top = face.bottom() - rows * row_h;
    for (int i = 0; i < rest.size(); ++i) {
        const int row = i / per_row, col = i % per_row;
        const int in_row = int(qMin<qsizetype>(per_row, rest.size() - row * per_row));
        const qreal left = face.center().x() - in_row * cell / 2 + col * cell;
        const QRectF box(left, top + row * row_h, cell, row_h);
        const Wubi_Root &root = rest[i];
        Caption(p, box, root.Glyph, Sans(12, root.Partial ? QFont::Bold : QFont::Medium),
            root.Partial ? Partial_Root_Color : Palette::Text);
        // A partial root is drawn in bold red and underlined, which matches the "红字去末笔" note in
        // the legend.
        if (root.Partial) {
            p.save();
            p.setPen(QPen(Partial_Root_Color, 1));
            p.drawLine(QPointF(box.left() + 1, box.bottom() - 0.5), QPointF(box.right() - 1, box.bottom() - 0.5));
            p.restore();
        }
    }
}

void Draw_Wubi_Keyboard(bool edition98)
{
    const char *form = "Picture_BG(10)";
    const QRect screen = Px("Form_Clavora", "Picture_BG", 10);
    QImage image = Screen_Base(screen.size(), edition98 ? 98 : 86);
    QPainter p(&image);
    Prepare(p);
    const QRect title = Px(form, "Label_Wubi_Course_Name"), source = Px(form, "RichText_Wubi_Source"),
                user = Px(form, "RichText_Wubi_User"), hint = Px(form, "Label_Wubi_Code_Info");
    Card(p, QRectF(6, 2, screen.width() - 12, hint.bottom() + 6 - 2), 12);
    Caption(
        p, QRectF(10, title.top(), title.left() - 14, title.height()), QStringLiteral("📝"), Sans(12), Palette::Text);
    Well(p, QRectF(source), Palette::Teal_Light);
    Well(p, QRectF(user), QColor(0xFF, 0xC9, 0xA3));
    Caption(p, QRectF(8, source.top(), source.left() - 12, source.height()), QStringLiteral("原文"),
        Sans(11, QFont::Bold), Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignRight);
    Caption(p, QRectF(8, user.top(), user.left() - 12, user.height()), QStringLiteral("输入"), Sans(11, QFont::Bold),
        Palette::Accent_Dark, Qt::AlignVCenter | Qt::AlignRight);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawRoundedRect(QRectF(hint).adjusted(-3, 0, 3, 0), 5, 5);
    p.restore();
    Caption(p, QRectF(8, hint.top(), hint.left() - 12, hint.height()), QStringLiteral("编码"), Sans(11, QFont::Bold),
        QColor(0xC7, 0x8A, 0x00), Qt::AlignVCenter | Qt::AlignRight);

    // three rows like the letter keys of a keyboard
    const QList<Wubi_Key> keys = Load_Wubi_Keys(edition98);
    const char *rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // Keys are 61×60 on a 63 px pitch with 5 px between rows. left0 centres the span 10 × 63 − 4 =
    // 626 px of the ten-key top row; the two lower rows shift right by 16 and 44 px.
    const qreal key_w = 61, key_h = 60, step = 63, top0 = hint.bottom() + 14;
    const qreal left0 = (screen.width() - (10 * step - 4)) / 2;
    const qreal offsets[3] = {0, 16, 44};
    for (int row = 0; row < 3; ++row) {
        const int n = int(qstrlen(rows[row]));
        for (int i = 0; i < n; ++i) {
            const char letter = rows[row][i];
            const Wubi_Key *key = nullptr;
            // This is a linear search by letter. Z is never found, so it keeps nullptr and becomes
            // the learning key.
            for (const Wubi_Key &k : keys)
                if (k.Letter == letter)
                    key = &k;
            const QRectF r(left0 + offsets[row] + i * step, top0 + row * (key_h + 5), key_w, key_h);
            Soft_Shadow(p, r, 7, 2, 26, 1);
            Wubi_Cap(p, r, key);
        }
    }
    // legend of the five stroke regions beside the bottom row
    const qreal lx = left0 + offsets[2] + 7 * step + 6;
    const QRectF legend(lx, top0 + 2 * (key_h + 5), screen.width() - lx - 10, key_h);
    Card(p, legend, 10);
    Caption(p, QRectF(legend.left() + 8, legend.top() + 3, legend.width() - 16, 16),
        edition98 ? QStringLiteral("98 版码元") : QStringLiteral("86 版字根"), Sans(12, QFont::Bold),
        Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignLeft);
    // The title and this note share one rectangle: one is aligned left and the other right on the
    // same line.
    Caption(p, QRectF(legend.left() + 8, legend.top() + 3, legend.width() - 16, 16), QStringLiteral("红字去末笔"),
        Sans(12, QFont::Bold), Partial_Root_Color, Qt::AlignVCenter | Qt::AlignRight);
    const char *regions[5] = {"横", "竖", "撇", "捺", "折"};
    for (int i = 0; i < 5; ++i) {
        // The five equal cells use codes '1' + i, so they follow the 横竖撇捺折 order of Region_Color.
        const QRectF cell(
            legend.left() + 8 + i * ((legend.width() - 16) / 5), legend.top() + 24, (legend.width() - 16) / 5, 28);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(Palette::Card, Region_Color(char('1' + i)), 0.5));
        p.drawRoundedRect(cell.adjusted(1.5, 2, -1.5, -2), 6, 6);
        p.restore();
        Caption(p, cell, QString::fromUtf8(regions[i]), Sans(13, QFont::Bold), Palette::Text);
    }
    // Index 0 of "Label_Wubi_Process_Speed" is the progress figure and index 1 is the speed bar.
    const QRect time = Px(form, "Label_Wubi_Time_Info"), progress = Px(form, "Label_Wubi_Process_Speed", 0);
    Figure_Tag(p, time, QStringLiteral("用时"));
    Figure_Tag(p, progress, QStringLiteral("进度"), QColor(0x3D, 0x8B, 0xFD));
    Speed_Track(p, Px(form, "Label_Wubi_Process_Speed", 1));
    p.end();
    Add_Picture(edition98 ? QStringLiteral("wbkeyboard98") : QStringLiteral("wbkeyboard"), image);
}

} // namespace

// Each painter runs once, and the Wubi painter runs twice: first for the 86 edition
// ("wbkeyboard"), then for the 98 edition ("wbkeyboard98").
void Draw_Keyboards()
{
    Draw_Key_Practice();
    Draw_Word_Practice();
    Draw_Articles();
    Draw_Wubi_Keyboard(false);
    Draw_Wubi_Keyboard(true);
}

} // namespace Skin
