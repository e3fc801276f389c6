// The four games: screen backgrounds, covers, the shared button strip ("pps"), sprites and
// the image-list frames the games animate.
#include "areas.h"
#include "kit.h"

#include <QtMath>

#include <QRandomGenerator>

#include <functional>
#include <vector>

namespace Skin {
namespace {

// This creates the picture with the true flag that sprites and button pictures pass, where
// backgrounds pass false. It calls draw with the full picture rect before returning, so a drawing
// lambda may capture locals by reference.
QImage Sprite(QSize size, const std::function<void(QPainter &, const QRectF &)> &draw)
{
    QImage image = New_Picture(size, true);
    QPainter p(&image);
    Prepare(p);
    draw(p, QRectF(0, 0, size.width(), size.height()));
    return image;
}

// ---- the button strip ----
const char *const Strip_Captions[3] = {"开始", "暂停", "结束"};
// Index i here is the button slot 0-2 on every game's strip. Index 2 (stop) gets the danger tint
// in Strip_Look.
const Icon Strip_Icons[3] = {Icon::Play, Icon::Pause, Icon::Stop};
// Every game's buttons are drawn this high so one set of pictures fits all four strips
// (the apple game's buttons are the lowest).
constexpr int Strip_Body_Height = 22;

Button_Look Strip_Look(int i)
{
    Button_Look look;
    look.Radius = 7;
    look.Inset = 1.5;
    look.Font_Size = 11.5;
    look.Tint = i == 2 ? Palette::Danger : Palette::Teal;
    return look;
}

// Only the rect's width and position come from the caller. The height is always Strip_Body_Height.
// The pressed pause button swaps to the "继续" caption and the play icon.
void Strip_Button(QPainter &p, const QPointF &at, int width, int i, State state)
{
    const bool resume = state == State::Pressed && i == 1;
    Button(p, QRectF(at, QSizeF(width, Strip_Body_Height)), state,
        resume ? QStringLiteral("继续") : QString::fromUtf8(Strip_Captions[i]), resume ? Icon::Play : Strip_Icons[i],
        Strip_Look(i));
}

// The column left of the play area: a card with the title, the buttons and the game's
// figures under their captions.
struct Figure {
    const char *Name;
    const char *Caption;
};
// This paints the left column over an already drawn screen. Its width runs from x = 3 to 3 px left
// of the cover picture. Positions come from screen_form, and button slot 0 must exist because the
// title band ends above it. An empty figures list draws no tags.
void Game_Column(QPainter &p, const char *screen_form, const char *cover_name, const char *buttons,
    const QString &title, const QColor &hue, const std::vector<Figure> &figures, const QSize &screen)
{
    const QRect cover = Px(screen_form, cover_name);
    const QRectF column(3, 4, cover.left() - 6, screen.height() - 8);
    Card(p, column, 10, QColor(255, 255, 255, 235));
    const QRect b0 = Px(screen_form, buttons, 0);
    QFont title_font = Sans(12, QFont::Bold);
    // A five-character title fits the narrow column with its letters a little closer.
    if (title.size() > 4)
        title_font.setLetterSpacing(QFont::AbsoluteSpacing, -1.2);
    // The title band spans from 2 px below the column top to 4 px above the first button.
    Caption(p, QRectF(column.left(), column.top() + 2, column.width(), b0.top() - column.top() - 4), title, title_font,
        Mix(hue, Palette::Text, 0.4));
    for (int i = 0; i < 3; ++i) {
        const QRect r = Px(screen_form, buttons, i);
        Strip_Button(p, r.topLeft(), r.width(), i, State::Normal);
    }
    const QColor colors[4] = {Palette::Teal, Palette::Accent, QColor(0x3D, 0x8B, 0xFD), QColor(0x8E, 0x6C, 0xD8)};
    // Tag colours cycle every four entries, so the four-figure games give each counter its own
    // colour. Each tag sits 20 px above its label, is 18 px high, and spans the column less 3 px
    // each side.
    for (size_t i = 0; i < figures.size(); ++i) {
        const QRect r = Px(screen_form, figures[i].Name);
        const QRectF tag(column.left() + 3, r.top() - 20, column.width() - 6, 18);
        Tag(p, tag, QString::fromUtf8(figures[i].Caption), colors[i % 4]);
        p.save();
        p.setPen(QPen(Mix(Palette::Card_Border, colors[i % 4], 0.3), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r).adjusted(-2, -2, 2, 2), 4, 4);
        p.restore();
    }
}

// ---- covers ----
QImage Cover(const char *form, const char *name, const QString &title, const QStringList &emoji,
    const QStringList &rules, const QColor &hue)
{
    // The cover is sized to the named cover rect on form. Its layers are a tinted gradient,
    // confetti, a white card, the outlined title, a row of emoji in circles, bulleted rules, and a
    // start hint at the bottom.
    const QSize size = Px(form, name).size();
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, size.width(), size.height());
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, Mix(Palette::Card, hue, 0.30));
    g.setColorAt(1, Mix(Palette::Sky_Top, hue, 0.12));
    p.fillRect(all, g);
    // This argument grows with the title length. Three characters give 22, four give 29 and five
    // give 36.
    Confetti(p, all, int(title.size()) * 7 + 1, 30, 60);
    const QRectF card = all.adjusted(22, 18, -22, -18);
    Card(p, card, 18, QColor(255, 255, 255, 240), QColor(255, 255, 255, 0), true);
    Caption_Outlined(p, QRectF(card.left(), card.top() + 12, card.width(), 46), title, Serif(38, QFont::Black),
        Mix(hue, Palette::Text, 0.25), Qt::white, 5);
    const qreal n = emoji.size();
    const qreal e = 56;
    // The emoji row is centred. Its width is n·56 plus 14 px gaps, so four emoji span 266 px and
    // start 133 px left of the card centre.
    const qreal x0 = card.center().x() - (n * e + (n - 1) * 14) / 2;
    for (int i = 0; i < emoji.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(Palette::Card, hue, 0.14));
        // Each backing circle is 8 px larger than the emoji cell and starts 4 px before it. The
        // emoji itself is 8 px smaller and starts 4 px inside the cell.
        p.drawEllipse(QRectF(x0 + i * (e + 14) - 4, card.top() + 66, e + 8, e + 8));
        Emoji(p, QRectF(x0 + i * (e + 14) + 4, card.top() + 74, e - 8, e - 8), emoji[i]);
    }
    // Rules start 142 px below the card top, one per 25 px. Four rules therefore reach 242 px, and
    // longer lists are not checked against the start hint.
    qreal y = card.top() + 142;
    for (const QString &rule : rules) {
        p.setPen(Qt::NoPen);
        p.setBrush(hue);
        p.drawEllipse(QPointF(card.left() + 40, y + 10), 3.5, 3.5);
        Caption(p, QRectF(card.left() + 50, y, card.width() - 80, 20), rule, Sans(13.5, QFont::Medium), Palette::Text,
            Qt::AlignVCenter | Qt::AlignLeft);
        y += 25;
    }
    // The start hint is a 340 px pill centred on the card, sitting 44 px above the card's bottom.
    const QRectF go(card.center().x() - 170, card.bottom() - 44, 340, 30);
    p.setPen(QPen(Palette::Accent, 1.2));
    p.setBrush(Palette::Accent_Pale);
    p.drawRoundedRect(go, 15, 15);
    Caption(
        p, go, QStringLiteral("按 Enter 键或点击左边的「开始」开始游戏"), Sans(13, QFont::Bold), Palette::Accent_Dark);
    return image;
}

QImage Screen_Base(const QSize &size, const QColor &top, const QColor &bottom)
{
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    Sky(p, QRectF(0, 0, size.width(), size.height()), top, bottom);
    return image;
}

// The cloud is three overlapping ellipses, with a rectangle that fills in a flat base between the
// outer lobes. Its width is about 3.2·s, so s = 14 gives roughly 45 px.
void Cloud(QPainter &p, const QPointF &c, qreal s, int alpha = 230)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, alpha));
    p.drawEllipse(c + QPointF(-s * 0.9, 0), s * 0.7, s * 0.5);
    p.drawEllipse(c + QPointF(0, -s * 0.25), s * 0.8, s * 0.7);
    p.drawEllipse(c + QPointF(s * 0.9, 0), s * 0.7, s * 0.5);
    p.drawRect(QRectF(c + QPointF(-s * 0.9, 0), QSizeF(s * 1.8, s * 0.5)));
    p.restore();
}

// The gradient fill is covered with short strokes placed by a generator seeded from seed + 99. The
// same seed always gives the same blades, and different seeds give different patches.
void Grass(QPainter &p, const QRectF &r, int seed)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x9C, 0xDB, 0x7A));
    g.setColorAt(1, QColor(0x6F, 0xBF, 0x5A));
    p.fillRect(r, g);
    QRandomGenerator rng(quint32(seed) + 99);
    p.save();
    p.setPen(QPen(QColor(0x5B, 0xA8, 0x48, 150), 1.2, Qt::SolidLine, Qt::RoundCap));
    // There is one blade per 300 square pixels, so a 300 × 60 strip gets 60 blades.
    for (int i = 0; i < int(r.width() * r.height() / 300); ++i) {
        // qMax keeps the bound at least 1, because QRandomGenerator::bounded needs a positive
        // upper limit even for very thin or narrow rects.
        const qreal x = r.left() + rng.bounded(qMax(1, int(r.width())));
        const qreal y = r.top() + 4 + rng.bounded(qMax(1, int(r.height()) - 4));
        // Each blade rises 4-6 px and leans between -2 and +2 px.
        p.drawLine(QPointF(x, y), QPointF(x + rng.bounded(5) - 2, y - 4 - rng.bounded(3)));
    }
    p.restore();
}

// ---- police catches thief ----
void Draw_Police()
{
    const char *form = "Picture_BG(3)";
    // The screen is sized from index 3 of "Picture_BG", and the lanes are positioned from
    // "Picture_BG(3)".
    const QSize screen = Px("Form_Clavora", "Picture_BG", 3).size();
    const QColor hue(0x3D, 0x8B, 0xFD);
    QImage image = Screen_Base(screen, QColor(0xDD, 0xEE, 0xFB), QColor(0xE8, 0xF4, 0xEC));
    QPainter p(&image);
    Prepare(p);
    const QRect cover = Px(form, "Picture_Front_Cover_Police");
    // far away houses along the top edge of every lane
    for (int lane = 0; lane < 4; ++lane) {
        const QRect mark = Px(form, "Image_Game_Police_Ini_Position", lane);
        const QRect row = Px(form, "RichText_Game_Police", lane);
        // Each lane's road starts 2 px right of the cover's left edge and ends 4 px before the
        // screen edge. Its top and height follow that lane's start marker.
        const QRectF road(cover.left() + 2, mark.top() + 4, screen.width() - cover.left() - 6, mark.height() - 2);
        // road
        p.save();
        p.setPen(Qt::NoPen);
        QLinearGradient asphalt(road.topLeft(), road.bottomLeft());
        asphalt.setColorAt(0, QColor(0x90, 0xA4, 0xAE));
        asphalt.setColorAt(1, QColor(0x78, 0x90, 0x9C));
        p.setBrush(asphalt);
        p.drawRoundedRect(road, 8, 8);
        p.setPen(QPen(QColor(255, 255, 255, 190), 2, Qt::CustomDashLine));
        QPen dash(QColor(255, 255, 255, 190), 2);
        // Dashes of 6 px are separated by 5 px gaps, given in units of the pen width.
        dash.setDashPattern({6, 5});
        p.setPen(dash);
        p.drawLine(QPointF(road.left() + 8, road.bottom() - 5), QPointF(road.right() - 8, road.bottom() - 5));
        p.restore();
        // start and finish
        p.save();
        p.setPen(QPen(Qt::white, 2));
        // The white start line sits 1 px left of the lane's start marker.
        p.drawLine(QPointF(mark.left() - 1, road.top() + 2), QPointF(mark.left() - 1, road.bottom() - 2));
        p.restore();
        // green verges and the finish
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x81, 0xC7, 0x84));
        p.drawRoundedRect(QRectF(road.left() + 6, road.top() - 1, road.width() - 12, 3), 1.5, 1.5);
        p.restore();
        // The finish flag sits just past the right end of the lane's text row. A tree or house
        // decorates odd and even lanes in turn.
        Emoji(p, QRectF(row.right() - 4, road.top() + 2, 22, 22), QStringLiteral("🏁"));
        Emoji(p, QRectF(row.right() - 2, road.bottom() - 20, 18, 18),
            lane % 2 ? QStringLiteral("🌳") : QStringLiteral("🏠"));
        // the dark row of text under the lane
        p.save();
        p.setPen(QPen(QColor(0x45, 0x5A, 0x64), 1));
        p.setBrush(QColor(0x10, 0x10, 0x10));
        // The dark box extends 3 px beyond the text row on each side.
        p.drawRoundedRect(QRectF(row).adjusted(-3, -3, 3, 3), 6, 6);
        p.restore();
        // The lane number (1-4) goes in a 14 px strip at the cover's left edge, beside the text
        // row.
        Caption(p, QRectF(cover.left() - 1, row.top() - 1, 14, row.height() + 2), QString::number(lane + 1),
            Sans(10, QFont::Bold), Palette::Text_Muted);
    }
    // A paint device can have only one active painter, so p is ended before q opens on the same
    // image for the column.
    p.end();
    {
        QPainter q(&image);
        Prepare(q);
        Game_Column(
            q, form, "Picture_Front_Cover_Police", "Image_Game_Police", QStringLiteral("警察抓小偷"), hue, {}, screen);
    }
    Add_Picture(QStringLiteral("jc"), image);
    Add_Picture(QStringLiteral("jc2"),
        Cover(form, "Picture_Front_Cover_Police", QStringLiteral("警察抓小偷"),
            {QStringLiteral("🥷"), QStringLiteral("💨"), QStringLiteral("👮"), QStringLiteral("🚧")},
            {QStringLiteral("照着黑框里的文字打字，打对一个字，小偷就往前跑一步"),
                QStringLiteral("第一个字打出后，警察会在几秒钟后追上来"),
                QStringLiteral("打中红色的字，就在警察面前放下路障，挡住他一会儿"),
                QStringLiteral("四行全部打完，小偷就逃脱了，你就赢了！")},
            hue));

    // figures: 780 × 615 twips
    const QSize figure = Px(form, "Image_Chief").size();
    auto runner = [](const QString &emoji, int frame, bool lines, const QString &extra) {
        return [=](QPainter &p, const QRectF &r) {
            const qreal bob = frame == 0 ? 0 : -2.5;
            if (lines) {
                p.save();
                p.setPen(QPen(QColor(0x60, 0x7D, 0x8B, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
                for (int i = 0; i < 3; ++i) {
                    // The speed lines sit at 35 %, 53 % and 71 % of the height, with every other
                    // line indented 3 px.
                    const qreal y = r.top() + r.height() * (0.35 + 0.18 * i) + (frame ? 2 : 0);
                    p.drawLine(QPointF(r.left() + 2 + (i % 2) * 3, y), QPointF(r.left() + 11 + (i % 2) * 3, y));
                }
                p.restore();
            }
            Emoji(p,
                QRectF(
                    r.left() + r.width() * 0.26, r.top() + 2 + bob + (frame ? 0 : 1), r.width() * 0.62, r.height() - 4),
                emoji, false, frame == 0 ? -6 : 6);
            // The extra emoji (the thief's bag) goes at the lower left, sized at 40 % of the
            // height.
            if (!extra.isEmpty())
                Emoji(p,
                    QRectF(r.left() + r.width() * 0.12, r.bottom() - r.height() * 0.44, r.height() * 0.40,
                        r.height() * 0.40),
                    extra);
        };
    };
    // imagelist5 and imagelist6 are the police frames, imagelist7 and imagelist8 the thief's, and
    // imagelist9 the police with sweat drops. All share the figure size.
    Add_Picture(QStringLiteral("imagelist5"), Sprite(figure, runner(QStringLiteral("👮"), 0, true, QString())));
    Add_Picture(QStringLiteral("imagelist6"), Sprite(figure, runner(QStringLiteral("👮"), 1, true, QString())));
    Add_Picture(
        QStringLiteral("imagelist7"), Sprite(figure, runner(QStringLiteral("🥷"), 0, true, QStringLiteral("💰"))));
    Add_Picture(
        QStringLiteral("imagelist8"), Sprite(figure, runner(QStringLiteral("🥷"), 1, true, QStringLiteral("💰"))));
    Add_Picture(QStringLiteral("imagelist9"), Sprite(figure, [](QPainter &p, const QRectF &r) {
        Emoji(
            p, QRectF(r.left() + r.width() * 0.2, r.top() + 2, r.width() * 0.62, r.height() - 4), QStringLiteral("👮"));
        Emoji(p, QRectF(r.right() - r.height() * 0.42, r.top(), r.height() * 0.34, r.height() * 0.34),
            QStringLiteral("💦"));
    }));
    // the thief caught (pt1), winning (pt2), at the moment of the catch (pt3)
    Add_Picture(QStringLiteral("pt1"), Sprite(figure, [](QPainter &p, const QRectF &r) {
        Emoji(p, QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.22, r.width() * 0.56, r.height() * 0.76),
            QStringLiteral("🥷"), false, 12);
        Emoji(
            p, QRectF(r.left() + r.width() * 0.28, r.top(), r.width() * 0.40, r.height() * 0.34), QStringLiteral("💫"));
    }));
    Add_Picture(QStringLiteral("pt2"), Sprite(figure, [](QPainter &p, const QRectF &r) {
        Emoji(p, QRectF(r.left() + r.width() * 0.22, r.top() + 3, r.width() * 0.56, r.height() - 6),
            QStringLiteral("🥷"));
        Emoji(p, QRectF(r.right() - r.height() * 0.46, r.top(), r.height() * 0.44, r.height() * 0.44),
            QStringLiteral("🎉"));
        Emoji(p, QRectF(r.left(), r.top(), r.height() * 0.38, r.height() * 0.38), QStringLiteral("✨"));
    }));
    Add_Picture(QStringLiteral("pt3"), Sprite(figure, [](QPainter &p, const QRectF &r) {
        Emoji(p, QRectF(r.left() + r.width() * 0.2, r.top() + 5, r.width() * 0.56, r.height() - 8),
            QStringLiteral("🥷"), false, -10);
        Emoji(p, QRectF(r.right() - r.height() * 0.40, r.top(), r.height() * 0.38, r.height() * 0.38),
            QStringLiteral("❗"));
    }));
    // the obstacle: a striped barrier pole on a small foot
    Add_Picture(
        QStringLiteral("pt4"), Sprite(Px(form, "Image_Game_Police_Stop").size(), [](QPainter &p, const QRectF &r) {
            const QRectF pole(r.left() + r.width() * 0.18, r.top() + 1, r.width() * 0.64, r.height() - 6);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(pole, 2, 2);
            p.setBrush(QColor(0xE5, 0x39, 0x35));
            // A 5 px red band is drawn every 10 px. qMin trims the last band so it never runs past
            // the pole's bottom.
            for (qreal y = pole.top(); y < pole.bottom(); y += 10)
                p.drawRect(QRectF(pole.left(), y, pole.width(), qMin<qreal>(5, pole.bottom() - y)));
            // The outline is drawn after the stripes so it sits over their ends.
            p.setPen(QPen(QColor(0xB7, 0x1C, 0x1C), 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(pole, 2, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x45, 0x5A, 0x64));
            // The foot is 5 px high along the bottom. It overlaps the pole's bottom by 1 px,
            // because the pole ends 5 px above r.bottom().
            p.drawRoundedRect(QRectF(r.left(), r.bottom() - 6, r.width(), 5), 2, 2);
            p.setBrush(QColor(0xFF, 0xC1, 0x07));
            p.drawEllipse(QPointF(r.center().x(), pole.top() + 2), 2.2, 2.2);
        }));
}

// ---- eat the apples ----
QColor Balloon_Color(int n)
{
    // Letters cycle through six colours by n % 6, so for example A (0) and G (6) match.
    const QColor colors[6] = {QColor(0xEF, 0x53, 0x50), QColor(0x42, 0xA5, 0xF5), QColor(0x66, 0xBB, 0x6A),
        QColor(0xFF, 0xA7, 0x26), QColor(0xAB, 0x47, 0xBC), QColor(0xEC, 0x40, 0x7A)};
    return colors[n % 6];
}

// The order is string, then knot, then body, then highlight, then letter. Each layer covers the
// previous one, so the string's top is hidden under the knot and body.
void Balloon(QPainter &p, const QRectF &r, int letter)
{
    const QColor c = Balloon_Color(letter);
    const QRectF body(r.left() + r.width() * 0.12, r.top() + 1, r.width() * 0.76, r.height() * 0.80);
    p.save();
    p.setPen(QPen(QColor(0x60, 0x60, 0x60, 160), 1));
    QPainterPath string;
    string.moveTo(body.center().x(), body.bottom() + 2);
    string.cubicTo(QPointF(body.center().x() - 3, body.bottom() + 4), QPointF(body.center().x() + 3, r.bottom() - 3),
        QPointF(body.center().x(), r.bottom()));
    p.drawPath(string);
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(125));
    QPolygonF knot;
    knot << QPointF(body.center().x() - 3, body.bottom() + 3) << QPointF(body.center().x() + 3, body.bottom() + 3)
         << QPointF(body.center().x(), body.bottom() - 1);
    p.drawPolygon(knot);
    QRadialGradient g(body.center() - QPointF(body.width() * 0.2, body.height() * 0.25), body.width() * 0.75);
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(0.7, c);
    g.setColorAt(1, c.darker(120));
    p.setBrush(g);
    p.drawEllipse(body);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(body.left() + body.width() * 0.18, body.top() + body.height() * 0.12, body.width() * 0.2,
        body.height() * 0.26));
    p.restore();
    // letter 0-25 gives 'A'-'Z'. The font size is 72 % of the body height.
    Caption_Outlined(p, body.adjusted(0, 1, 0, 0), QString(QChar('A' + letter)),
        Sans(body.height() * 0.72, QFont::Black), Qt::white, c.darker(150), 2.4);
}

void Draw_Apple()
{
    const char *form = "Picture_BG(4)";
    const QSize screen = Px("Form_Clavora", "Picture_BG", 4).size();
    const QColor hue(0xE5, 0x48, 0x4D);
    QImage image = Screen_Base(screen, QColor(0xCF, 0xEB, 0xFB), QColor(0xE6, 0xF6, 0xE8));
    QPainter p(&image);
    Prepare(p);
    // Rects from "Picture_BG(4)" are in screen pixels. The balloon size below comes from the play
    // area's own form instead.
    const QRect area = Px(form, "Picture_Game_Apple_BG");
    const QRect wolf6 = Px(form, "Image_Wolf", 6), wolf0 = Px(form, "Image_Wolf", 0),
                pig = Px(form, "Image_Right_Down_Apple");
    // the wolves' path along the top, ending at the pig's cliff
    Grass(p, QRectF(area.left(), wolf6.bottom() - 8, screen.width() - area.left(), area.top() - wolf6.bottom() + 8), 4);
    Cloud(p, QPointF(area.left() + 60, 24), 14);
    Cloud(p, QPointF(area.left() + 150, 16), 10);
    p.save();
    p.setPen(QPen(QColor(0x8D, 0x6E, 0x63), 2, Qt::DashLine));
    // The dashed path runs from wolf 6's left edge to wolf 0's right edge, 3 px above their
    // bottoms.
    p.drawLine(QPointF(wolf6.left(), wolf6.bottom() - 3), QPointF(wolf0.right(), wolf0.bottom() - 3));
    p.restore();
    Caption(p, QRectF(area.left() + 4, 34, wolf6.left() - area.left() - 10, 16), QStringLiteral("🐺 狼群的小路"),
        Sans(12, QFont::Bold), QColor(0x5D, 0x40, 0x37), Qt::AlignVCenter | Qt::AlignLeft);
    // the pig's corner: a cliff face down to the pig's little house
    const QRectF corner(
        area.right() + 2, area.top() - 2, screen.width() - area.right() - 2, screen.height() - area.top() + 2);
    QLinearGradient rock(corner.topLeft(), corner.topRight());
    rock.setColorAt(0, QColor(0xBC, 0xAA, 0xA4));
    rock.setColorAt(1, QColor(0xA1, 0x88, 0x7F));
    p.fillRect(corner, rock);
    p.setPen(QPen(QColor(0x8D, 0x6E, 0x63), 1));
    // Six short crack strokes step 30 px down the cliff face.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(corner.left() + 6 + i * 7, corner.top() + 40 + i * 30),
            QPointF(corner.left() + 20 + i * 6, corner.top() + 52 + i * 30));
    // The grass starts 10 px above the pig's bottom, so the pig stands on it.
    Grass(p, QRectF(corner.left(), pig.bottom() - 10, corner.width(), screen.height() - pig.bottom() + 10), 8);
    Emoji(p, QRectF(corner.left() + 4, pig.top() - 54, corner.width() - 8, 46), QStringLiteral("🍎"));
    Caption(p, QRectF(corner.left(), pig.top() - 72, corner.width(), 16), QStringLiteral("小猪的苹果"),
        Sans(12, QFont::Bold), Qt::white);
    p.end();
    {
        QPainter q(&image);
        Prepare(q);
        Game_Column(q, form, "Picture_Front_Cover_Pig", "Image_Game_Apple", QStringLiteral("吃苹果"), hue,
            {{"RichText_Game_Pig_Time", "时间(分)"}, {"Label_Game_Pig_Info_4", "剩余"},
                {"Label_Game_Apple_Right", "正确率"}, {"Label_Shoot_Down_Num_Info", "打下"}},
            screen);
    }
    Add_Picture(QStringLiteral("pg"), image);

    // the play area: sky with clouds over a meadow
    {
        // The play area's own backdrop is a separate picture (pg3) sized to the area, drawn with
        // its own painter.
        QImage sky = New_Picture(area.size(), false);
        QPainter q(&sky);
        Prepare(q);
        Sky(q, QRectF(0, 0, area.width(), area.height()), QColor(0x9F, 0xD8, 0xF7), QColor(0xE3, 0xF4, 0xFB));
        const QPointF clouds[5] = {{60, 50}, {180, 110}, {330, 40}, {430, 150}, {260, 200}};
        for (int i = 0; i < 5; ++i)
            Cloud(q, clouds[i], 14 + (i % 3) * 5, 210);
        Grass(q, QRectF(0, area.height() - 26, area.width(), 26), 5);
        // Seven flowers stand 70 px apart, alternating daisy and tulip.
        for (int i = 0; i < 7; ++i)
            Emoji(
                q, QRectF(20 + i * 70, area.height() - 34, 18, 18), i % 2 ? QStringLiteral("🌼") : QStringLiteral("🌷"));
        q.end();
        Add_Picture(QStringLiteral("pg3"), sky);
    }
    Add_Picture(QStringLiteral("pg2"),
        Cover(form, "Picture_Front_Cover_Pig", QStringLiteral("吃苹果"),
            {QStringLiteral("🎈"), QStringLiteral("🐷"), QStringLiteral("🍎"), QStringLiteral("🐺")},
            {QStringLiteral("气球上写着字母，按下那个字母就能把它打下来"),
                QStringLiteral("每飞走一个气球，就有一只狼走近小猪"), QStringLiteral("飞走七个气球，石头就会砸到小猪"),
                QStringLiteral("坚持到游戏时间结束，小猪就保住了苹果！")},
            hue));
    const QSize balloon = Px("Picture_Game_Apple_BG", "Image_Char", 0).size();
    // apple0-apple25 hold one balloon per letter. Each lambda copies n, so every sprite draws its
    // own letter.
    for (int n = 0; n < 26; ++n)
        Add_Picture(QStringLiteral("apple") + QString::number(n),
            Sprite(balloon, [n](QPainter &q, const QRectF &r) { Balloon(q, r, n); }));
    Add_Picture(QStringLiteral("applel1"),
        Sprite(balloon, [](QPainter &q, const QRectF &r) { Emoji(q, r.adjusted(2, 2, -2, -2), QStringLiteral("💥")); }));
    Add_Picture(QStringLiteral("applex1"), Sprite(Px(form, "Image_Stone").size(), [](QPainter &q, const QRectF &r) {
        Emoji(q, r.adjusted(1, 1, -1, -1), QStringLiteral("🪨"));
    }));
    const QSize pig_size = pig.size();
    // applea3 is the pig hit by a burst, and applea4 is the pig dazed.
    Add_Picture(QStringLiteral("applea3"), Sprite(pig_size, [](QPainter &q, const QRectF &r) {
        Emoji(q, QRectF(r.left(), r.top() + r.height() * 0.25, r.width(), r.height() * 0.75), QStringLiteral("🐷"));
        Emoji(q, QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.36), QStringLiteral("💥"));
    }));
    Add_Picture(QStringLiteral("applea4"), Sprite(pig_size, [](QPainter &q, const QRectF &r) {
        Emoji(q, QRectF(r.left(), r.top() + r.height() * 0.35, r.width(), r.height() * 0.65), QStringLiteral("😵"));
        Emoji(q, QRectF(r.left() + r.width() * 0.15, r.top() + 2, r.width() * 0.7, r.height() * 0.34),
            QStringLiteral("💫"));
    }));
    // imagelist1 and imagelist2 are the pig frames, and imagelist3 and imagelist4 the wolf frames.
    // Frame 1 tilts the other way, and for the pig it squashes the height to 92 % while staying
    // bottom-aligned.
    for (int frame = 0; frame < 2; ++frame) {
        Add_Picture(QStringLiteral("imagelist") + QString::number(1 + frame),
            Sprite(pig_size, [frame](QPainter &q, const QRectF &r) {
                const qreal squash = frame ? 0.92 : 1.0;
                Emoji(q,
                    QRectF(r.left(), r.bottom() - r.height() * 0.8 * squash - 2, r.width(), r.height() * 0.8 * squash),
                    QStringLiteral("🐷"), false, frame ? 4 : -4);
            }));
        Add_Picture(QStringLiteral("imagelist") + QString::number(3 + frame),
            Sprite(Px(form, "Image_Wolf", 0).size(), [frame](QPainter &q, const QRectF &r) {
                Emoji(q, r.adjusted(2, frame ? 1 : 3, -2, frame ? -3 : -1), QStringLiteral("🐺"), false, frame ? 5 : -5);
            }));
    }
}

// ---- whack-a-mole ----
void Hole(QPainter &p, const QRectF &mole)
{
    // Hole and Hole_Rim must compute the same hole rect, which starts 17 px above the mole rect's
    // bottom and is 15 px high. Otherwise the rim will not line up with the hole.
    const QRectF hole(mole.left() + 4, mole.bottom() - 17, mole.width() - 8, 15);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8D, 0x6E, 0x63));
    p.drawEllipse(hole.adjusted(-4, -2, 4, 4));
    QRadialGradient g(hole.center(), hole.width() / 2);
    g.setColorAt(0, QColor(0x2E, 0x1B, 0x12));
    g.setColorAt(1, QColor(0x4E, 0x34, 0x2E));
    p.setBrush(g);
    p.drawEllipse(hole);
    p.restore();
}

// The front rim of a hole, drawn over the mole's body.
void Hole_Rim(QPainter &p, const QRectF &mole)
{
    const QRectF hole(mole.left() + 4, mole.bottom() - 17, mole.width() - 8, 15);
    QPainterPath rim;
    // The outer ellipse minus a rect over its upper half leaves only the front half-ring. Drawn
    // after the mole, it makes the body appear to sit inside the hole.
    rim.addEllipse(hole.adjusted(-4, -2, 4, 4));
    QPainterPath top;
    top.addRect(QRectF(hole.left() - 6, hole.top() - 4, hole.width() + 12, hole.height() / 2 + 4));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8D, 0x6E, 0x63));
    p.drawPath(rim.subtracted(top));
    p.restore();
}

void Mole(QPainter &p, const QRectF &r, qreal up, int letter, bool whacked)
{
    // up: 0 hidden … 1 fully out; the head rises out of the hole
    const qreal head = r.width() * 0.70;
    const qreal hole_y = r.bottom() - 10;
    // The face top is head·up above the hole line. For example, r.width = 50 gives head = 35, so
    // up = 0.35 shows about 12 px.
    const QRectF face(r.center().x() - head / 2, hole_y - head * up, head, head);
    p.save();
    // The clip ends 2 px below the hole line, so any part of the face below it is hidden. At up =
    // 0 nothing shows.
    p.setClipRect(QRectF(r.left(), r.top(), r.width(), hole_y - r.top() + 2));
    Emoji(p, face, QStringLiteral("🐹"), false, whacked ? 14 : 0);
    p.restore();
    Hole_Rim(p, r);
    // A negative letter draws no sign. The mymousemouse1-3 frames use this.
    if (letter >= 0) {
        const QRectF sign(r.center().x() - 15, r.top() + 1, 30, 21);
        p.save();
        p.setPen(QPen(QColor(0x8D, 0x6E, 0x63), 2));
        // The sign's post runs from the sign's bottom down to 6 px below the face top, so it moves
        // with up.
        p.drawLine(QPointF(sign.center().x(), sign.bottom()), QPointF(sign.center().x(), face.top() + 6));
        p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.2));
        p.setBrush(QColor(0xFF, 0xF8, 0xE1));
        p.drawRoundedRect(sign, 5, 5);
        p.restore();
        Caption(p, sign, QString(QChar('A' + letter)), Sans(17, QFont::Black), QColor(0xD8, 0x43, 0x15));
    }
    // The whacked state adds stars and a tilted hammer on top of the mole.
    if (whacked) {
        Emoji(p, QRectF(r.left() + 2, r.top() + 8, r.width() * 0.5, r.width() * 0.36), QStringLiteral("💫"));
        Emoji(p, QRectF(r.right() - r.width() * 0.55, r.top(), r.width() * 0.55, r.width() * 0.55), QStringLiteral("🔨"),
            false, -30);
    }
}

void Draw_Mouse()
{
    const char *form = "Picture_BG(5)";
    // The screen is sized from index 5 of "Picture_BG", and positions come from "Picture_BG(5)".
    const QSize screen = Px("Form_Clavora", "Picture_BG", 5).size();
    const QColor hue(0x8D, 0x6E, 0x63);
    QImage image = Screen_Base(screen, QColor(0xD4, 0xEE, 0xFB), QColor(0xE0, 0xF2, 0xD8));
    QPainter p(&image);
    Prepare(p);
    const QRect cover = Px(form, "Picture_Front_Cover_Mouse");
    const QRect flower0 = Px(form, "Image_Mouse_Miss", 0);
    // the flower bed along the top, the meadow with its holes below
    Grass(p,
        QRectF(cover.left(), flower0.bottom() - 30, screen.width() - cover.left(),
            screen.height() - flower0.bottom() + 30),
        12);
    // A soil patch goes under each of the eight flower slots, inset 8 px from each side.
    for (int i = 0; i < 8; ++i) {
        const QRect f = Px(form, "Image_Mouse_Miss", i);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x79, 0x55, 0x48, 200));
        p.drawEllipse(QRectF(f.left() + 8, f.bottom() - 12, f.width() - 16, 10));
        p.restore();
    }
    Cloud(p, QPointF(cover.left() + 40, 20), 12);
    Cloud(p, QPointF(screen.width() - 30, 26), 10);
    // All 15 holes are painted on the background, so a mole sprite only adds the mole and the
    // front rim.
    for (int i = 0; i < 15; ++i)
        Hole(p, QRectF(Px(form, "Image_Mouse", i)));
    p.end();
    {
        QPainter q(&image);
        Prepare(q);
        Game_Column(q, form, "Picture_Front_Cover_Mouse", "Image_Game_Mouse", QStringLiteral("打地鼠"), hue,
            {{"RichText_Game_Mouse_Time", "时间(分)"}, {"Label_Game_Mouse_Info_4", "剩余"},
                {"Label_Game_Mouse_Right", "正确率"}, {"Label_Game_Mouse_Click_Num", "打中"}},
            screen);
    }
    Add_Picture(QStringLiteral("ds"), image);
    Add_Picture(QStringLiteral("ds2"),
        Cover(form, "Picture_Front_Cover_Mouse", QStringLiteral("打地鼠"),
            {QStringLiteral("🐹"), QStringLiteral("🔨"), QStringLiteral("🌸")},
            {QStringLiteral("地鼠举着字母牌钻出来，按下那个字母就能打中它"),
                QStringLiteral("地鼠旁边的数字是它还会停留的秒数"),
                QStringLiteral("跑掉一只地鼠，上面就开一朵花，开满八朵就输了"),
                QStringLiteral("坚持到游戏时间结束就赢了！")},
            hue));
    const QSize mole = Px(form, "Image_Mouse", 0).size();
    // mymousemouse1 and mymousemouse2 show a plain mole at 35 % and 70 % up. mymousemouse3 is the
    // whacked mole at 80 %.
    Add_Picture(QStringLiteral("mymousemouse1"),
        Sprite(mole, [](QPainter &q, const QRectF &r) { Mole(q, r, 0.35, -1, false); }));
    Add_Picture(QStringLiteral("mymousemouse2"),
        Sprite(mole, [](QPainter &q, const QRectF &r) { Mole(q, r, 0.7, -1, false); }));
    Add_Picture(
        QStringLiteral("mymousemouse3"), Sprite(mole, [](QPainter &q, const QRectF &r) { Mole(q, r, 0.8, -1, true); }));
    // mymouse0-mymouse25 are fully raised moles, each holding its letter's sign.
    for (int n = 0; n < 26; ++n)
        Add_Picture(QStringLiteral("mymouse") + QString::number(n),
            Sprite(mole, [n](QPainter &q, const QRectF &r) { Mole(q, r, 1.0, n, false); }));
    const char *flowers[8] = {"🌸", "🌼", "🌻", "🌷", "🌹", "🌺", "🪻", "🏵️"};
    const QColor pots[8]
        = {QColor(0xE5, 0x73, 0x73), QColor(0x4F, 0xC3, 0xF7), QColor(0xFF, 0xB7, 0x4D), QColor(0x81, 0xC7, 0x84),
            QColor(0x95, 0x75, 0xCD), QColor(0xF0, 0x62, 0x92), QColor(0xA1, 0x88, 0x7F), QColor(0x4D, 0xB6, 0xAC)};
    for (int i = 0; i < 8; ++i) {
        const QSize size = Px(form, "Image_Mouse_Miss", i).size();
        // The lambda captures flowers and pots by reference. That is valid because Sprite draws
        // before returning, inside this loop.
        Add_Picture(
            QStringLiteral("mymousehua") + QString::number(i), Sprite(size, [&, i](QPainter &q, const QRectF &r) {
                // The pot is 56 % of the width, centred, and sits in the bottom 24 px. The stem
                // rises from the pot to 60 % of the width below the top.
                const QRectF pot(r.left() + r.width() * 0.22, r.bottom() - 24, r.width() * 0.56, 22);
                q.setPen(QPen(QColor(0x43, 0xA0, 0x47), 3, Qt::SolidLine, Qt::RoundCap));
                q.drawLine(QPointF(r.center().x(), pot.top()), QPointF(r.center().x(), r.top() + r.width() * 0.6));
                q.setPen(Qt::NoPen);
                q.setBrush(QColor(0x66, 0xBB, 0x6A));
                q.drawEllipse(QRectF(r.center().x() - 14, pot.top() - 30, 14, 7));
                q.drawEllipse(QRectF(r.center().x(), pot.top() - 44, 14, 7));
                QPolygonF shape;
                // The pot's trapezoid narrows 5 px at each side of its base. A darker 5 px band
                // drawn over its top forms the rim.
                shape << pot.topLeft() << pot.topRight() << QPointF(pot.right() - 5, pot.bottom())
                      << QPointF(pot.left() + 5, pot.bottom());
                q.setBrush(pots[i]);
                q.drawPolygon(shape);
                q.setBrush(pots[i].darker(115));
                q.drawRect(QRectF(pot.left() - 2, pot.top(), pot.width() + 4, 5));
                Emoji(
                    q, QRectF(r.left() + 2, r.top() + 2, r.width() - 4, r.width() - 4), QString::fromUtf8(flowers[i]));
            }));
    }
}

// ---- frog crosses the river ----
void Frog(QPainter &p, const QRectF &r, qreal bob, qreal tilt, const QString &extra = QString())
{
    // Positive bob raises the frog by moving both the top and bottom of its rect up by that many
    // pixels.
    Emoji(p, r.adjusted(1, 3 - bob, -1, -1 - bob), QStringLiteral("🐸"), false, tilt);
    if (!extra.isEmpty())
        Emoji(p, QRectF(r.right() - r.width() * 0.45, r.top(), r.width() * 0.45, r.width() * 0.45), extra);
}

void Draw_Frog()
{
    const char *form = "Picture_BG(6)";
    // The screen is sized from index 6 of "Picture_BG", and positions come from "Picture_BG(6)".
    const QSize screen = Px("Form_Clavora", "Picture_BG", 6).size();
    const QColor hue(0x43, 0xA0, 0x47);
    QImage image = Screen_Base(screen, QColor(0xD4, 0xEE, 0xFB), QColor(0xD8, 0xEF, 0xD0));
    QPainter p(&image);
    Prepare(p);
    const QRect river = Px(form, "Picture_Game_Frog_BG", 0);
    const QRect cover = Px(form, "Picture_Front_Cover_Frog");
    // Both grass strips overlap the river by 4 px, so no gap shows at the banks.
    Grass(p, QRectF(cover.left(), 0, screen.width() - cover.left(), river.top() + 4), 21);
    Grass(p,
        QRectF(cover.left(), river.bottom() - 4, screen.width() - cover.left(), screen.height() - river.bottom() + 4),
        22);
    // lily pads where the crossed frogs sit, leaves where the others wait
    for (int i = 0; i < 5; ++i) {
        const QRect f = Px(form, "Image_LeftUp_Frog", i);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x38, 0x8E, 0x3C, 150));
        p.drawEllipse(QRectF(f.left() - 2, f.bottom() - 12, f.width() + 4, 11));
        p.restore();
    }
    for (int i = 0; i < 5; ++i) {
        const QRect f = Px(form, "Image_RightDown_Frog", i);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x38, 0x8E, 0x3C, 150));
        p.drawEllipse(QRectF(f.left() - 2, f.bottom() - 12, f.width() + 4, 11));
        p.restore();
    }
    const QRect bank = Px(form, "Image_Game_Frog_Down");
    // The bank's caption fills the space between the cover's left edge and the near-bank picture,
    // 4 px in from each.
    Caption(p, QRectF(cover.left() + 4, bank.top(), bank.left() - cover.left() - 8, bank.height()),
        QStringLiteral("🪷 出发岸"), Sans(13, QFont::Bold), QColor(0x1B, 0x5E, 0x20));
    p.end();
    {
        QPainter q(&image);
        Prepare(q);
        Game_Column(
            q, form, "Picture_Front_Cover_Frog", "Image_Game_Frog", QStringLiteral("青蛙过河"), hue, {}, screen);
    }
    Add_Picture(QStringLiteral("qw"), image);
    Add_Picture(QStringLiteral("qw2"),
        Cover(form, "Picture_Front_Cover_Frog", QStringLiteral("青蛙过河"),
            {QStringLiteral("🐸"), QStringLiteral("🛶"), QStringLiteral("🌊")},
            {QStringLiteral("先按单词的第一个字母选好小船，再打完整个单词"),
                QStringLiteral("打完单词，青蛙就跳上那条船，一排一排过河"),
                QStringLiteral("船开出河面时青蛙还在船上，就会退回一排"),
                QStringLiteral("五只青蛙都过河就赢了；按 Esc 可以换另一条船")},
            hue));

    // the river scrolls and wraps around, so every wave repeats exactly across its width
    {
        QImage water = New_Picture(river.size(), false);
        QPainter q(&water);
        Prepare(q);
        const qreal w = river.width(), h = river.height();
        Sky(q, QRectF(0, 0, w, h), QColor(0x4F, 0xC3, 0xF7), QColor(0x29, 0x8D, 0xD8));
        q.setBrush(Qt::NoBrush);
        for (int row = 0; row < 12; ++row) {
            // Twelve wave rows are spread evenly from y = 10 to h - 6.
            const qreal y0 = 10 + row * (h - 16) / 11;
            // Each row has a whole number of periods (6-8). That makes the sine equal at x = 0 and
            // x = w, so the row joins itself when the picture wraps.
            const int periods = 6 + (row % 3);
            QPainterPath wave;
            for (int x = 0; x <= int(w); ++x) {
                const qreal y = y0 + 2.2 * qSin(2 * M_PI * periods * x / w + row);
                if (x == 0)
                    wave.moveTo(x, y);
                else
                    wave.lineTo(x, y);
            }
            q.setPen(QPen(QColor(255, 255, 255, 60 + (row % 2) * 30), 1.3));
            q.drawPath(wave);
        }
        QRandomGenerator rng(7);
        q.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            // Seed 7 gives the same sparkles on every run. Each sparkle is also drawn one width
            // left and right, so one that crosses an edge appears on the other side too.
            const qreal x = rng.bounded(int(w)), y = 6 + rng.bounded(int(h) - 12);
            for (int k = -1; k <= 1; ++k) {
                q.setBrush(QColor(255, 255, 255, 90));
                q.drawEllipse(QRectF(x + k * w, y, 10, 3));
            }
        }
        q.end();
        Add_Picture(QStringLiteral("qw3"), water);
    }
    // a boat: hull, deck for the frog on the left and a plate for the word on the right
    const QSize boat = Px("Picture_Game_Frog_BG(0)", "Picture_Boat", 1).size();
    // The word plate's rect is read in "Picture_Boat(1)" coordinates, the boat's own frame, so the
    // plate lands under the boat's text box.
    const QRect word = Px("Picture_Boat(1)", "RichText_Frog", 1);
    Add_Picture(QStringLiteral("frog1"), Sprite(boat, [word](QPainter &q, const QRectF &r) {
        QPainterPath hull;
        // The hull has a flat top at 30 % of the height. Its ends curve down to a flat bottom that
        // is inset 22 px from each side.
        hull.moveTo(r.left() + 2, r.top() + r.height() * 0.30);
        hull.lineTo(r.right() - 2, r.top() + r.height() * 0.30);
        hull.quadTo(QPointF(r.right() - 6, r.bottom() - 2), QPointF(r.right() - 22, r.bottom() - 1));
        hull.lineTo(r.left() + 22, r.bottom() - 1);
        hull.quadTo(QPointF(r.left() + 6, r.bottom() - 2), QPointF(r.left() + 2, r.top() + r.height() * 0.30));
        QLinearGradient wood(r.topLeft(), r.bottomLeft());
        wood.setColorAt(0, QColor(0xBC, 0x8A, 0x5F));
        wood.setColorAt(1, QColor(0x8D, 0x5B, 0x37));
        q.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.2));
        q.setBrush(wood);
        q.drawPath(hull);
        q.setPen(QPen(QColor(0x6D, 0x4C, 0x41, 150), 1));
        // A plank line runs across the hull at 62 % of its height.
        q.drawLine(
            QPointF(r.left() + 8, r.top() + r.height() * 0.62), QPointF(r.right() - 8, r.top() + r.height() * 0.62));
        q.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1));
        q.setBrush(QColor(0xFF, 0xF8, 0xE1));
        q.drawRoundedRect(QRectF(word).adjusted(-4, -3, 4, 3), 5, 5);
    }));
    const QRect dock = Px(form, "Picture_Boat", 0);
    const QRect word0 = Px("Picture_Boat(0)", "RichText_Frog", 0);
    // The dock picture (frog2) is sized like boat 0. It reuses that boat's word-plate position and
    // puts the "终点" label between the plate and the flag.
    Add_Picture(QStringLiteral("frog2"), Sprite(dock.size(), [word0](QPainter &q, const QRectF &r) {
        const QRectF deck(r.left() + 2, r.top() + r.height() * 0.25, r.width() - 4, r.height() * 0.62);
        q.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.2));
        q.setBrush(QColor(0xC8, 0x9B, 0x6D));
        q.drawRoundedRect(deck, 6, 6);
        q.setPen(QPen(QColor(0x8D, 0x6E, 0x63), 1));
        for (qreal x = deck.left() + 14; x < deck.right() - 4; x += 14)
            q.drawLine(QPointF(x, deck.top() + 2), QPointF(x, deck.bottom() - 2));
        q.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1));
        q.setBrush(QColor(0xFF, 0xF8, 0xE1));
        q.drawRoundedRect(QRectF(word0).adjusted(-4, -3, 4, 3), 5, 5);
        Emoji(q, QRectF(r.right() - 30, r.top(), 26, 26), QStringLiteral("🚩"));
        Caption(q, QRectF(word0.right() + 6, deck.top(), r.right() - 34 - word0.right() - 6, deck.height()),
            QStringLiteral("终点"), Sans(12, QFont::Bold), QColor(0x5D, 0x40, 0x37));
    }));
    const QSize waiting = Px(form, "Image_RightDown_Frog", 0).size();
    Add_Picture(QStringLiteral("frog3"), Sprite(waiting, [](QPainter &q, const QRectF &r) { Frog(q, r, 0, 0); }));
    // the near bank: a little wooden jetty; frames 18/19 show the frog waiting on it
    auto jetty = [](int frame) {
        return [frame](QPainter &q, const QRectF &r) {
            const QRectF plank(r.left() + 4, r.top() + r.height() * 0.45, r.width() - 8, r.height() * 0.42);
            q.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.2));
            q.setBrush(QColor(0xC8, 0x9B, 0x6D));
            q.drawRoundedRect(plank, 6, 6);
            q.setPen(QPen(QColor(0x8D, 0x6E, 0x63), 1));
            for (qreal x = plank.left() + 16; x < plank.right() - 4; x += 16)
                q.drawLine(QPointF(x, plank.top() + 2), QPointF(x, plank.bottom() - 2));
            if (frame >= 0)
                Frog(q, QRectF(r.center().x() - 18, r.top(), 36, r.height() * 0.86), frame ? 2 : 0, frame ? 5 : -5);
        };
    };
    const QSize near_bank = Px(form, "Image_Game_Frog_Down").size();
    Add_Picture(QStringLiteral("frog4"), Sprite(near_bank, jetty(-1)));
    Add_Picture(QStringLiteral("imagelist18"), Sprite(near_bank, jetty(0)));
    Add_Picture(QStringLiteral("imagelist19"), Sprite(near_bank, jetty(1)));
    const QSize frog = Px("Picture_Boat(1)", "Image_Frog", 1).size();
    // imagelist12-imagelist17 are frog poses sized from the boat's frog slot. The tilt, bob and
    // extra emoji vary per frame.
    Add_Picture(QStringLiteral("imagelist12"), Sprite(frog, [](QPainter &q, const QRectF &r) { Frog(q, r, 0, -6); }));
    Add_Picture(QStringLiteral("imagelist13"), Sprite(frog, [](QPainter &q, const QRectF &r) { Frog(q, r, 2, 6); }));
    Add_Picture(QStringLiteral("imagelist14"),
        Sprite(frog, [](QPainter &q, const QRectF &r) { Frog(q, r, 0, 0, QStringLiteral("✨")); }));
    Add_Picture(QStringLiteral("imagelist15"),
        Sprite(frog, [](QPainter &q, const QRectF &r) { Frog(q, r, 2, 0, QStringLiteral("🎵")); }));
    Add_Picture(QStringLiteral("imagelist16"), Sprite(frog, [](QPainter &q, const QRectF &r) { Frog(q, r, 0, -10); }));
    Add_Picture(QStringLiteral("imagelist17"),
        Sprite(frog, [](QPainter &q, const QRectF &r) { Frog(q, r, 4, 10, QStringLiteral("🎉")); }));
}

} // namespace

void Draw_Games()
{
    Draw_Police();
    Draw_Apple();
    Draw_Mouse();
    Draw_Frog();
    // the shared button strip: hover 1, 3, 5 and pressed 2, 4, 6 (pressed pause offers to go on)
    const QRect button = Px("Picture_BG(3)", "Image_Game_Police", 0);
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            QImage image = New_Picture(button.size(), true);
            QPainter p(&image);
            Prepare(p);
            Strip_Button(p, QPointF(0, 0), button.width(), i, s == 0 ? State::Hover : State::Pressed);
            p.end();
            // Slot i gets pps 2i+1 for hover and 2i+2 for pressed. For example, the stop button (i
            // = 2) gets pps5 and pps6.
            Add_Picture(QStringLiteral("pps") + QString::number(2 * i + 1 + s), image);
        }
}

} // namespace Skin
