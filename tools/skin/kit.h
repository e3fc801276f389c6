#pragma once
// The small drawing kit every area of the skin is drawn with: one palette, the fonts, the
// picture set the areas add to, sizes from the shared layout table, cards, captions, button
// states, icons and emoji sprites. Keeping these in one place keeps the look coherent.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace Skin {

// ---- palette ----
namespace Palette {
inline const QColor Sky_Top{0xDC, 0xF1, 0xFA};
inline const QColor Sky_Bottom{0xE6, 0xF7, 0xF0};
inline const QColor Teal{0x26, 0xA6, 0x9A};
inline const QColor Teal_Dark{0x00, 0x79, 0x6B};
inline const QColor Teal_Light{0xB2, 0xDF, 0xDB};
inline const QColor Teal_Pale{0xE8, 0xF7, 0xF5};
inline const QColor Accent{0xFF, 0x8A, 0x3D};
inline const QColor Accent_Dark{0xE0, 0x62, 0x1E};
inline const QColor Accent_Pale{0xFF, 0xEB, 0xDC};
inline const QColor Card{0xFF, 0xFF, 0xFF};
inline const QColor Card_Border{0xD3, 0xE4, 0xEA};
inline const QColor Well{0xFB, 0xFD, 0xFE};
inline const QColor Well_Border{0xB9, 0xD3, 0xDC};
inline const QColor Text{0x2B, 0x3A, 0x42};
inline const QColor Text_Muted{0x6B, 0x7F, 0x89};
inline const QColor Figure_Blue{0x1E, 0x5A, 0xC8};
inline const QColor Danger{0xE5, 0x48, 0x4D};
inline const QColor Good{0x43, 0xA0, 0x47};
inline const QColor Shadow{0x14, 0x3C, 0x50};
} // namespace Palette

// Finger colours of the on-screen keyboards (the help documents use the same ones).
enum class Finger {
    Left_Little,
    Left_Ring,
    Left_Middle,
    Left_Index,
    Right_Index,
    Right_Middle,
    Right_Ring,
    Right_Little,
    Thumb
};
QColor Finger_Color(Finger finger);
QString Finger_Name(Finger finger); // "左手小指" …

// ---- fonts ----
QFont Sans(qreal pixel_size, int weight = QFont::Normal);
QFont Serif(qreal pixel_size, int weight = QFont::Bold);
QFont Mono(qreal pixel_size, int weight = QFont::Bold);

// ---- the picture set ----
// The whole set is drawn twice, once at 1× and once at 2× the logical size, so that pictures
// with text in them stay as sharp as live text on a high-density screen. Areas draw in
// logical coordinates only: New_Picture gives each picture the device pixel ratio of the
// pass, and a painter on it scales by itself.
void Set_Drawing_Ratio(int ratio); // 1 or 2
int Drawing_Ratio();
// Every drawn picture is added here under its library name; adding a name twice is an error.
void Add_Picture(const QString &name, const QImage &image);
// The pictures drawn at that ratio.
const QMap<QString, QImage> &All_Pictures(int ratio = 1);
QStringList Drawing_Errors();
void Report_Error(const QString &message);

// ---- sizes from the layout table ----
// The pixel rectangle of a control (relative to its container); a missing entry is an error.
QRect Px(const char *form, const char *name, int index = -1);
// A new picture of that logical size at the ratio of the pass: opaque pictures start filled,
// image pictures transparent.
QImage New_Picture(QSize size, bool transparent);

// Starts a painter with antialiasing and smooth scaling on.
void Prepare(QPainter &p);

// ---- shapes ----
QPainterPath Rounded(const QRectF &r, qreal radius);
void Soft_Shadow(QPainter &p, const QRectF &r, qreal radius, qreal spread = 4, int alpha = 38, qreal dy = 1.5);
void Card(QPainter &p, const QRectF &r, qreal radius = 10, const QColor &fill = Palette::Card,
    const QColor &border = Palette::Card_Border, bool shadow = true);
// A white input well where a text box will lie (slightly larger than the box).
void Well(QPainter &p, const QRectF &box, const QColor &border = Palette::Well_Border);
void Sky(
    QPainter &p, const QRectF &r, const QColor &top = Palette::Sky_Top, const QColor &bottom = Palette::Sky_Bottom);
// Soft round dots and a wave line that decorate plain backgrounds.
void Confetti(QPainter &p, const QRectF &r, int seed, int count = 18, int alpha = 36);
void Glow(QPainter &p, const QPainterPath &shape, const QColor &color, qreal width = 5);

// ---- text ----
// Draws text in r, shrinking the font until it fits the width (and height).
void Caption(QPainter &p, const QRectF &r, const QString &text, const QFont &font, const QColor &color,
    int flags = Qt::AlignCenter);
void Caption_Outlined(QPainter &p, const QRectF &r, const QString &text, const QFont &font, const QColor &fill,
    const QColor &outline, qreal outline_width, int flags = Qt::AlignCenter);
// A small rounded tag with a caption (for the captions above figures).
void Tag(QPainter &p, const QRectF &r, const QString &text, const QColor &color);

// ---- hands ----
// A hand seen from above, palm down and fingertips up, drawn to fit r (kept in proportion,
// centred): the palm in a skin tone and each finger in its finger colour, as the legend
// chips and the keys show them. The right hand has its thumb on the left; the left hand is
// its mirror image.
void Hand(QPainter &p, const QRectF &r, bool right);

// ---- emoji sprites ----
// The colour emoji drawn to fit r (kept in proportion, centred), optionally mirrored.
void Emoji(QPainter &p, const QRectF &r, const QString &emoji, bool mirror = false, qreal rotate = 0);
QImage Emoji_Image(const QString &emoji); // trimmed, 160 px high

// ---- icons (simple vector drawings in one colour) ----
enum class Icon {
    None,
    Play,
    Pause,
    Stop,
    Gear,
    Help,
    Info,
    Minimize,
    Close,
    Open,
    Save,
    More,
    Font,
    Text_Color,
    Back_Color,
    Print,
    Mail,
    Program,
    Notepad,
    Document,
    Writer,
    Check,
    Cross,
    Repeat,
    Next,
    Home,
    Chart,
    Picture,
    Keyboard,
    Trophy
};
void Draw_Icon(QPainter &p, const QRectF &r, Icon icon, const QColor &color, qreal stroke = -1);

// ---- buttons ----
enum class State { Normal, Hover, Pressed };
struct Button_Look {
    qreal Radius = -1; // -1: a pill
    qreal Inset = 2; // room left around the body for the hover glow
    QColor Tint = Palette::Teal; // colour of the icon and of the hover and pressed states
    bool Round = false; // a circle instead of a rounded rectangle
    qreal Font_Size = 0; // 0: from the height
    bool Icon_Only = false;
};
// A button filling `box` (its control rectangle) in one of its states. The normal state is
// drawn into the window's picture; hover and pressed pictures are drawn alone on a
// transparent picture of the button's size, so they cover the normal state exactly.
void Button(QPainter &p, const QRectF &box, State state, const QString &caption, Icon icon = Icon::None,
    const Button_Look &look = {});
// The picture of a button alone (transparent around it).
QImage Button_Picture(
    QSize size, State state, const QString &caption, Icon icon = Icon::None, const Button_Look &look = {});

// Mixes two colours (t = 0 gives a, 1 gives b).
QColor Mix(const QColor &a, const QColor &b, qreal t);
// Dark text or white text, whichever reads better on the colour.
QColor Text_On(const QColor &background);

} // namespace Skin
