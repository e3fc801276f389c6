// The main window: home picture with the button band, the function buttons in their states,
// the pop-up menus and their highlighted items, the splash window, the get-ready banner, the
// About window, the hand pointer and the program icon.
#include "app/captions.h"
#include "app/layout.h"
#include "areas.h"
#include "kit.h"

#include <functional>
#include <iterator>

namespace Skin {
namespace {

// Builds the main window's pictures and stores each under a name with Add_Picture. The home
// background shows the six function tiles and five small round buttons in their normal state, and
// each of those eleven buttons also gets its own hover and pressed picture. Each of the five
// pop-up menus gets a panel and one highlight picture per item, and the Wubi submenu gets two
// panels plus its highlights. The splash, get-ready banner, About window and hand pointer follow.
// All geometry comes from the Px, Menu_Item_Pixel_Rect and Layout_Pixel_Rect lookups, so the
// pictures line up with the forms' controls, while the Tiles and Smalls tables supply each
// button's hue, emoji and glyph.
struct Tile_Info {
    const char *Caption;
    const char *Emoji;
    QColor Hue;
};
// Indexed by function button 0-5. Tile reads Tiles[i] without a bounds check, so i must stay in
// that range. The hues are reused as menu colours in Draw_Menus and as the feature-row tints in
// Draw_Home.
const Tile_Info Tiles[6] = {
    {Captions::Function_Buttons[0], "🔤", QColor(0x3D, 0x8B, 0xFD)},
    {Captions::Function_Buttons[1], "🀄", QColor(0xE5, 0x48, 0x4D)},
    {Captions::Function_Buttons[2], "✍️", QColor(0x26, 0xA6, 0x9A)},
    {Captions::Function_Buttons[3], "🎮", QColor(0xFF, 0x8A, 0x3D)},
    {Captions::Function_Buttons[4], "⏱️", QColor(0x8E, 0x6C, 0xD8)},
    {Captions::Function_Buttons[5], "🧩", QColor(0x43, 0xA0, 0x47)},
};

struct Small_Info {
    Icon Glyph;
    QColor Hue;
};
// Indexed by button number minus 6, so small buttons 6-10 map to entries 0-4.
const Small_Info Smalls[5] = {
    {Icon::Gear, Palette::Teal},
    {Icon::Help, QColor(0x3D, 0x8B, 0xFD)},
    {Icon::Info, QColor(0x8E, 0x6C, 0xD8)},
    {Icon::Minimize, Palette::Teal},
    {Icon::Close, Palette::Danger},
};

// Gives r's size at the origin, so a button can be drawn into a picture of exactly its own size
// instead of at its window position.
QRectF Relative(const QRect &r)
{
    return QRectF(0, 0, r.width(), r.height());
}

// A function tile (buttons 0-5) filling `box`.
void Tile(QPainter &p, const QRectF &box, int i, State state)
{
    const Tile_Info &t = Tiles[i];
    // Insets the body 3 px on each side so the shadow or glow drawn around it stays inside box.
    const QRectF body = box.adjusted(3, 3, -3, -3);
    const qreal radius = 12;
    const QPainterPath shape = Rounded(body, radius);
    QColor fill = Palette::Card, border = Mix(Palette::Card_Border, t.Hue, 0.2), text = Palette::Text;
    qreal border_width = 1;
    // Normal gets only a soft shadow. Hover adds a glow, a 10% hue tint and a hue border. Any
    // other state is treated as pressed: a 30% tint, a thicker accent border and text pulled
    // further toward the hue.
    if (state == State::Normal) {
        Soft_Shadow(p, body, radius, 3, 40, 1.5);
    } else if (state == State::Hover) {
        Glow(p, shape, t.Hue, 2.5);
        fill = Mix(Palette::Card, t.Hue, 0.10);
        border = t.Hue;
        border_width = 1.5;
        text = Mix(t.Hue, Palette::Text, 0.45);
    } else {
        fill = Mix(Palette::Card, t.Hue, 0.30);
        border = Palette::Accent;
        border_width = 2.2;
        text = Mix(t.Hue, Palette::Text, 0.7);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
    // Gloss overlay painted over the fill in the same shape. Pressed tiles get a dark shade fading
    // out by 35% of the height, so they look sunk. The other states get a white sheen fading out
    // by half the height.
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    if (state == State::Pressed) {
        g.setColorAt(0, QColor(0, 30, 40, 70));
        g.setColorAt(0.35, QColor(0, 30, 40, 0));
    } else {
        g.setColorAt(0, QColor(255, 255, 255, 150));
        g.setColorAt(0.5, QColor(255, 255, 255, 0));
    }
    p.setBrush(g);
    p.drawPath(shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(border, border_width));
    // The stroke path is inset by half the pen width so the whole border stays inside body. For
    // example, the pressed width of 2.2 is inset by 1.1.
    p.drawPath(
        Rounded(body.adjusted(border_width / 2, border_width / 2, -border_width / 2, -border_width / 2), radius));
    p.restore();

    // Pressed tiles move the circle, and with it the emoji and caption, down 1 px to match the
    // sunk look.
    const qreal dy = state == State::Pressed ? 1 : 0;
    // The circle's diameter is 56% of the body height, centred horizontally and placed 5 px below
    // the top. For example, a body 80 px high gives d = 44.8.
    const qreal d = body.height() * 0.56;
    const QRectF circle(body.center().x() - d / 2, body.top() + 5 + dy, d, d);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(Palette::Card, t.Hue, state == State::Pressed ? 0.45 : 0.22));
    p.drawEllipse(circle);
    p.restore();
    Emoji(p, circle.adjusted(d * 0.08, d * 0.08, -d * 0.08, -d * 0.08), QString::fromUtf8(t.Emoji));
    // The caption fills the band from 1 px under the circle to 3 px above the body bottom, with 2
    // px margins at the sides.
    Caption(p, QRectF(body.left() + 2, circle.bottom() + 1, body.width() - 4, body.bottom() - circle.bottom() - 3),
        QString::fromUtf8(t.Caption), Sans(12.5, QFont::Bold), text);
}

// A small round button (6-10).
void Small(QPainter &p, const QRectF &box, int i, State state)
{
    // The round button is drawn by the shared Button with icon only, so no caption is passed.
    Button_Look look;
    look.Round = true;
    look.Inset = 2;
    look.Tint = Smalls[i].Hue;
    look.Icon_Only = true;
    Button(p, box, state, QString(), Smalls[i].Glyph, look);
}

// Paints into a transparent picture of r's size. The callback must therefore draw in picture
// coordinates, which is why Draw_Home passes Relative(r).
QImage Alone(const QRect &r, const std::function<void(QPainter &)> &draw)
{
    QImage image = New_Picture(r.size(), true);
    QPainter p(&image);
    Prepare(p);
    draw(p);
    return image;
}

// The logo: a key cap with the first character of the name.
void Logo(QPainter &p, const QRectF &r)
{
    // The corner radius is 24% of the width, and the same radius is used for the shadow so the
    // shadow matches the cap's outline.
    const QPainterPath cap = Rounded(r, r.width() * 0.24);
    Soft_Shadow(p, r, r.width() * 0.24, 2, 50, 1);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x4D, 0xC3, 0xB5));
    g.setColorAt(1, Palette::Teal_Dark);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cap);
    p.setBrush(QColor(255, 255, 255, 235));
    // The white top face is inset 14% at the sides, 10% at the top and 22% at the bottom. This
    // leaves a deeper band below it that reads as the key's front side.
    const QRectF top = r.adjusted(r.width() * 0.14, r.height() * 0.10, -r.width() * 0.14, -r.height() * 0.22);
    p.drawPath(Rounded(top, r.width() * 0.16));
    p.setBrush(Palette::Accent);
    // A small accent dot near the lower right corner, with a radius of 6% of the width.
    p.drawEllipse(
        QPointF(r.right() - r.width() * 0.2, r.bottom() - r.height() * 0.12), r.width() * 0.06, r.width() * 0.06);
    p.restore();
    // The glyph is sized to 78% of the top face's height, so it scales with whatever rect Logo is
    // given.
    Caption(p, top, QStringLiteral("妙"), Serif(top.height() * 0.78, QFont::Black), Palette::Teal_Dark);
}

// Menu captions; the Wubi item 1 reads "码元练习" in the 98 edition.
const auto &English_Items = Captions::English_Menu;
// Each emoji array runs parallel to its captions and is indexed by item. The counts used in
// Draw_Menus (4, 3, 4, 2) must not exceed either array.
const char *const English_Emoji[] = {"⌨️", "🔤", "📖", "🎧"};
const auto &Chinese_Items = Captions::Chinese_Menu;
const char *const Chinese_Emoji[] = {"🖋️", "🅿️", "🎧"};
const auto &Game_Items = Captions::Game_Menu;
const char *const Game_Emoji[] = {"👮", "🍎", "🔨", "🐸"};
const auto &Test_Items = Captions::Test_Menu;
const char *const Test_Emoji[] = {"📄", "💻"};
const auto &Other_Items = Captions::Other_Menu;
const char *const Other_Emoji[] = {"⚙️", "🏆", "📚", "🌐", "✉️", "🌡️", "🎯", "📈", "📕", "🔁", "✍️", "📂"};
// Draw_Menus takes Other's count from the caption array's size, so this check keeps the emoji
// array from being read past its end.
static_assert(std::size(Other_Emoji) == std::size(Captions::Other_Menu));
const auto &Wubi_Items = Captions::Wubi_Menu;

// Panel is the picture name of the whole menu, and Highlight is the prefix for the per-item
// highlight names. Items and Emojis are parallel arrays of Count entries each.
struct Menu_Info {
    const char *Panel;
    const char *Highlight;
    int Count;
    const char *const *Items;
    const char *const *Emojis;
    QColor Hue;
};

// The item's pixel rect in panel coordinates, because Menu_Panel draws straight into a picture the
// size of the panel. Menu 5 is the Wubi submenu.
QRectF Item_Rect(int menu, int i)
{
    return QRectF(Menu_Item_Pixel_Rect(menu, i));
}

// Draws one menu row. A highlight adds a tinted rounded body, a bar on the left and an outline.
// Items with no emoji get a small dot instead, and submenu items get a right-pointing chevron with
// 14 px of the caption width held back for it.
void Menu_Item(QPainter &p, const QRectF &r, const QString &caption, const QString &emoji, const QColor &hue,
    bool highlighted, bool submenu)
{
    if (highlighted) {
        const QRectF body = r.adjusted(1, 1, -1, -1);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(Palette::Card, hue, 0.18));
        p.drawPath(Rounded(body, 7));
        p.setBrush(hue);
        // The bar is 3.5 px wide and inset 5 px top and bottom, and its radius of half the width
        // gives it fully round ends.
        p.drawPath(Rounded(QRectF(body.left() + 2, body.top() + 5, 3.5, body.height() - 10), 1.75));
        p.setPen(QPen(Mix(hue, Palette::Accent, 0.5), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Rounded(body.adjusted(0.6, 0.6, -0.6, -0.6), 7));
        p.restore();
    }
    const qreal h = r.height();
    if (!emoji.isEmpty()) {
        // The emoji box is a square of 60% of the row height, starting 20% down, so it is centred
        // vertically.
        Emoji(p, QRectF(r.left() + 9, r.top() + h * 0.2, h * 0.6, h * 0.6), emoji);
    } else {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(highlighted ? hue : Mix(Palette::Card, hue, 0.45));
        p.drawEllipse(QPointF(r.left() + 15, r.center().y()), 3.2, 3.2);
        p.restore();
    }
    // Text follows the dot at 25 px, or else clears the emoji. For example, with h = 30 the emoji
    // ends at 9 + 18 = 27, and the text starts at 12 + 22.5 = 34.5.
    const qreal text_left = emoji.isEmpty() ? r.left() + 25 : r.left() + 12 + h * 0.75;
    Caption(p, QRectF(text_left, r.top(), r.right() - text_left - (submenu ? 14 : 4), h), caption,
        Sans(13, highlighted ? QFont::Bold : QFont::Medium),
        highlighted ? Mix(hue, Palette::Text, 0.55) : Palette::Text, Qt::AlignVCenter | Qt::AlignLeft);
    if (submenu) {
        p.save();
        p.setPen(QPen(highlighted ? hue : Palette::Text_Muted, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The chevron's tip sits 9 px in from the right edge, with two 1.6 px strokes meeting
        // there from 3 px to the left.
        const QPointF c(r.right() - 9, r.center().y());
        p.drawLine(c + QPointF(-3, -4), c);
        p.drawLine(c, c + QPointF(-3, 4));
        p.restore();
    }
}

// Draws a full menu. First comes a white-to-tinted gradient, then a 3 px hue strip on top, then a
// border. After that each of the count items is drawn unhighlighted, followed by an optional
// divider. submenu_item marks the one row that gets a chevron, and -1 gives none.
QImage Menu_Panel(int menu, QSize size, int count, const std::function<QString(int)> &caption,
    const std::function<QString(int)> &emoji, const QColor &hue, int submenu_item)
{
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, size.width(), size.height());
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, Mix(Palette::Card, hue, 0.05));
    p.fillRect(all, g);
    p.fillRect(QRectF(0, 0, size.width(), 3), hue);
    p.setPen(QPen(Mix(Palette::Card_Border, hue, 0.35), 1));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    for (int i = 0; i < count; ++i) {
        const QRectF r = Item_Rect(menu, i);
        // A separator is drawn only between items that are packed tightly. Item_Rect converts a
        // QRect, whose QRectF bottom is top + height, so an item at y = 10 with height 20 ends at
        // 30. The next item gets a line only if it starts at 31.
        if (i > 0 && r.top() == Item_Rect(menu, i - 1).bottom() + 1) {
            p.setPen(QPen(QColor(0xE6, 0xEE, 0xF1), 1));
            p.drawLine(QPointF(r.left() + 10, r.top() + 0.5), QPointF(r.right() - 10, r.top() + 0.5));
        }
        Menu_Item(p, r, caption(i), emoji(i), hue, false, i == submenu_item);
    }
    // A divider between groups of items: a line in the menu's hue.
    if (const QRectF gap(Layout_Pixel_Rect("Form_Clavora", "Menu_Divider", menu)); !gap.isEmpty()) {
        p.setPen(QPen(Mix(Palette::Card_Border, hue, 0.6), 1.5, Qt::SolidLine, Qt::RoundCap));
        const qreal y = gap.center().y();
        p.drawLine(QPointF(gap.left() + 4, y), QPointF(gap.right() - 4, y));
    }
    return image;
}

// Every highlight picture is sized to the first item of menu 0, including the Wubi highlights. It
// matches another menu's rows only where those rows have the same size.
QImage Highlight(const QString &caption, const QString &emoji, const QColor &hue, bool submenu)
{
    const QRectF r = Item_Rect(0, 0);
    QImage image = New_Picture(QSize(int(r.width()), int(r.height())), true);
    QPainter p(&image);
    Prepare(p);
    Menu_Item(p, QRectF(0, 0, r.width(), r.height()), caption, emoji, hue, true, submenu);
    return image;
}

void Draw_Menus()
{
    // The row index g is also the index passed to Px for the panel rect and to
    // Menu_Item_Pixel_Rect for the item positions, so the order must match the layout's menus.
    const Menu_Info menus[5] = {
        {"cd0", "menue", 4, English_Items, English_Emoji, Tiles[0].Hue},
        {"cd1", "menuc", 3, Chinese_Items, Chinese_Emoji, Tiles[1].Hue},
        {"cd2", "menuy", 4, Game_Items, Game_Emoji, Tiles[3].Hue},
        {"cd3", "menuce", 2, Test_Items, Test_Emoji, Tiles[4].Hue},
        {"cd4", "menuq", int(std::size(Other_Items)), Other_Items, Other_Emoji, Tiles[5].Hue},
    };
    for (int g = 0; g < 5; ++g) {
        const Menu_Info &m = menus[g];
        const QRect panel = Px("Form_Clavora", "Picture_BG_PopMenu_BG", g);
        // Only the Chinese menu's item 0 and the Other menu's item
        // Captions::Other_Character_Review get a chevron. This applies both in the panel and in
        // that item's highlight.
        const int submenu = g == 1 ? 0 : g == 4 ? Captions::Other_Character_Review : -1;
        // Panels are named by m.Panel, for example "cd1". Highlights are the prefix plus the item
        // number, for example "menuc0" to "menuc2".
        Add_Picture(QString::fromLatin1(m.Panel),
            Menu_Panel(
                g, panel.size(), m.Count, [&](int i) { return QString::fromUtf8(m.Items[i]); },
                [&](int i) { return QString::fromUtf8(m.Emojis[i]); }, m.Hue, submenu));
        for (int i = 0; i < m.Count; ++i)
            Add_Picture(QString::fromLatin1(m.Highlight) + QString::number(i),
                Highlight(QString::fromUtf8(m.Items[i]), QString::fromUtf8(m.Emojis[i]), m.Hue, i == submenu));
    }
    // The Wubi submenu, 86 and 98 editions.
    const QRect wubi = Px("Form_Clavora", "Picture_BG_PopMenu_Wubi");
    const QColor hue = Tiles[1].Hue;
    // Pass 0 builds "cd1r" and pass 1 builds "cd1r98". The two panels differ only in item 1's
    // caption.
    for (int edition98 = 0; edition98 < 2; ++edition98) {
        auto caption = [edition98](int i) {
            return (edition98 && i == 1) ? QString::fromUtf8(Captions::Wubi_98_Roots)
                                         : QString::fromUtf8(Wubi_Items[i]);
        };
        // An empty emoji makes Menu_Item draw its dot, so the Wubi rows carry dots rather than
        // emoji.
        auto number = [](int) { return QString(); };
        Add_Picture(edition98 ? QStringLiteral("cd1r98") : QStringLiteral("cd1r"),
            Menu_Panel(5, wubi.size(), 9, caption, number, hue, -1));
    }
    // Highlights "menuw0" to "menuw8" use the 86-edition captions. The 98 edition's different item
    // 1 gets its own picture, "menuw198".
    for (int i = 0; i < 9; ++i)
        Add_Picture(QStringLiteral("menuw") + QString::number(i),
            Highlight(QString::fromUtf8(Wubi_Items[i]), QString(), hue, false));
    Add_Picture(
        QStringLiteral("menuw198"), Highlight(QString::fromUtf8(Captions::Wubi_98_Roots), QString(), hue, false));
}

// Builds the "myjm" background with everything drawn in its normal state, then the separate hover
// and pressed button pictures.
void Draw_Home()
{
    const QRect window = Px("Form_Clavora", "Picture_Main_BG");
    QImage image = New_Picture(window.size(), false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, window.width(), window.height());
    Sky(p, all);
    const QRect screen = Px("Form_Clavora", "Picture_BG", 0);
    // The band's height is the top edge of the first content screen, Picture_BG index 0, so the
    // band ends exactly where that screen begins.
    const qreal band = screen.top();
    // the button band: a lighter glassy strip with a fine line under it
    QLinearGradient bg(QPointF(0, 0), QPointF(0, band));
    bg.setColorAt(0, QColor(0xC9, 0xEC, 0xF6));
    bg.setColorAt(1, QColor(0xE2, 0xF5, 0xF6));
    p.fillRect(QRectF(0, 0, all.width(), band), bg);
    Confetti(p, QRectF(0, 0, all.width(), band), 3, 10, 26);
    p.setPen(QPen(QColor(0xA8, 0xD5, 0xDC), 1));
    p.drawLine(QPointF(0, band - 0.5), QPointF(all.width(), band - 0.5));

    // name and logo in the strip above the tiles
    const QRect tile0 = Px("Form_Clavora", "Image_Function_Module", 0);
    // The strip above the tiles is as tall as tile 0's top. The logo is a square of strip - 8, and
    // the title starts just past it at 12 + strip.
    const qreal strip = tile0.top();
    Logo(p, QRectF(12, 4, strip - 8, strip - 8));
    Caption(p, QRectF(12 + strip, 1, 120, strip - 2), QStringLiteral("妙指键苑"), Serif(19, QFont::Black),
        Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignLeft);
    Caption(p, QRectF(12 + strip + 92, 3, 190, strip - 4), QStringLiteral("指尖上的打字乐园"),
        Sans(11.5, QFont::Medium), Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);

    // Tiles 0-5 and small buttons 6-10 are baked into the background in their normal look. Small
    // gets i - 6 to index Smalls.
    for (int i = 0; i < 6; ++i)
        Tile(p, QRectF(Px("Form_Clavora", "Image_Function_Module", i)), i, State::Normal);
    for (int i = 6; i <= 10; ++i)
        Small(p, QRectF(Px("Form_Clavora", "Image_Function_Module", i)), i - 6, State::Normal);

    // the mascot beside the tiles
    const QRect tile5 = Px("Form_Clavora", "Image_Function_Module", 5);
    // The mascot area runs from 8 px right of tile 5 to 6 px short of the window edge, level with
    // tile 0 and 10 px shorter.
    const QRectF corner(tile5.right() + 8, tile0.top() + 6, all.width() - tile5.right() - 14, tile0.height() - 10);
    {
        // The bubble leaves 40 px on the right for the panda emoji, and its tail points right,
        // toward the panda.
        const QRectF bubble(corner.left(), corner.top() + 4, corner.width() - 40, 34);
        Card(p, bubble, 10, Palette::Card, Palette::Card_Border, true);
        QPainterPath tail;
        tail.moveTo(bubble.right() - 1, bubble.top() + 12);
        tail.lineTo(bubble.right() + 7, bubble.top() + 18);
        tail.lineTo(bubble.right() - 1, bubble.top() + 22);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::Card);
        p.drawPath(tail);
        Caption(p, bubble.adjusted(6, 2, -4, -2), QStringLiteral("一起练打字！"), Sans(11, QFont::Bold),
            Palette::Teal_Dark);
        Emoji(p, QRectF(corner.right() - 36, corner.top() + 2, 36, 36), QStringLiteral("🐼"));
        Caption(p, QRectF(corner.left(), bubble.bottom() + 6, corner.width(), 14),
            QStringLiteral("右键单击打开快捷菜单"), Sans(9.5), Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);
    }

    // the welcome page under the band
    const QRectF home(0, band, all.width(), all.height() - band);
    Confetti(p, home, 11, 26, 34);
    const QRectF card = home.adjusted(22, 16, -22, -16);
    Card(p, card, 18);
    // left: an illustration of two hands over a keyboard
    const QRectF art(card.left() + 18, card.top() + 22, 250, card.height() - 44);
    {
        QRadialGradient halo(art.center(), art.width() * 0.62);
        halo.setColorAt(0, QColor(0xDF, 0xF4, 0xF1));
        halo.setColorAt(1, QColor(0xDF, 0xF4, 0xF1, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(art.center(), art.width() * 0.62, art.height() * 0.58);
        const QRectF board(art.left() + 4, art.center().y() - 14, art.width() - 8, 100);
        Card(p, board, 12, QColor(0xF4, 0xF8, 0xFA), QColor(0xC6, 0xD8, 0xE0), true);
        // Maps keyboard column k to the finger whose colour tints it. Columns 3-4 go to the left
        // index finger and 5-6 to the right index finger.
        const Finger order[10] = {Finger::Left_Little, Finger::Left_Ring, Finger::Left_Middle, Finger::Left_Index,
            Finger::Left_Index, Finger::Right_Index, Finger::Right_Index, Finger::Right_Middle, Finger::Right_Ring,
            Finger::Right_Little};
        const char *rows[3] = {"QWERTYUIOP", "ASDFGHJKL;", "ZXCVBNM,./"};
        // Divides by 10.4 rather than 10 to leave room for the stagger of 0.22 key per row, up to
        // 0.44 key on the bottom row. For example, a 242 px board gives (242 - 20) / 10.4 ≈ 21.3
        // px per key.
        const qreal key = (board.width() - 20) / 10.4;
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 10; ++k) {
                const QRectF cap(board.left() + 8 + k * key + row * key * 0.22, board.top() + 8 + row * (key * 0.92),
                    key - 3, key * 0.92 - 3);
                p.setPen(QPen(Mix(Finger_Color(order[k]), Palette::Text, 0.25), 1));
                // The home row (row 1) is tinted 80% with the finger colour and the other rows
                // 40%, so the resting keys stand out.
                p.setBrush(Mix(Palette::Card, Finger_Color(order[k]), row == 1 ? 0.80 : 0.40));
                p.drawRoundedRect(cap, 4, 4);
                Caption(p, cap, QString(QLatin1Char(rows[row][k])), Sans(11, QFont::Bold), Palette::Text);
            }
        const QRectF space(board.left() + board.width() * 0.28, board.bottom() - 17, board.width() * 0.44, 10);
        p.setPen(QPen(Mix(Finger_Color(Finger::Thumb), Palette::Text, 0.25), 1));
        p.setBrush(Mix(Palette::Card, Finger_Color(Finger::Thumb), 0.6));
        p.drawRoundedRect(space, 4, 4);
        Emoji(p, QRectF(art.center().x() - 20, art.top() + 6, 40, 40), QStringLiteral("⭐"));
        Caption(p, QRectF(art.left(), art.top() + 50, art.width(), 20), QStringLiteral("十个手指，各管各的键"),
            Sans(13, QFont::Bold), Palette::Teal_Dark);
        Caption(p, QRectF(art.left(), board.bottom() + 10, art.width(), 18),
            QStringLiteral("左手放在 ASDF，右手放在 JKL;"), Sans(11.5), Palette::Text_Muted);
        Caption(p, QRectF(art.left(), board.bottom() + 28, art.width(), 18), QStringLiteral("两个拇指轻放在空格键上"),
            Sans(11.5), Palette::Text_Muted);
    }
    // right: the welcome text
    const qreal tx = art.right() + 20;
    const qreal tw = card.right() - 20 - tx;
    qreal y = card.top() + 26;
    Caption(p, QRectF(tx, y, tw, 36), QStringLiteral("欢迎来到妙指键苑"), Serif(28, QFont::Black), Palette::Teal_Dark,
        Qt::AlignVCenter | Qt::AlignLeft);
    y += 40;
    Caption(p, QRectF(tx, y, tw, 20), QStringLiteral("轻松学会盲打，中英文打字样样行"), Sans(14, QFont::Medium),
        Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);
    y += 34;
    const char *features[4][2] = {{"⌨️", "键位、单词和文章练习"}, {"🀄", "五笔与拼音打字练习"},
        {"🎮", "四款有趣的打字游戏"}, {"⏱️", "速度测试，记录每一次进步"}};
    for (int i = 0; i < 4; ++i) {
        const QRectF row(tx, y + i * 34, tw, 28);
        p.setPen(Qt::NoPen);
        // Maps the four feature rows to tile hues 0, 1, 3 and 4 (letters, Chinese, games and
        // test), matching the emoji in features.
        p.setBrush(Mix(Palette::Card, Tiles[i == 0 ? 0 : i == 1 ? 1 : i == 2 ? 3 : 4].Hue, 0.10));
        p.drawRoundedRect(row, 14, 14);
        Emoji(p, QRectF(row.left() + 8, row.top() + 5, 18, 18), QString::fromUtf8(features[i][0]));
        Caption(p, row.adjusted(34, 0, -6, 0), QString::fromUtf8(features[i][1]), Sans(13.5, QFont::Medium),
            Palette::Text, Qt::AlignVCenter | Qt::AlignLeft);
    }
    // Moves past the four feature rows at a 34 px pitch, plus a 12 px gap before the hint box.
    y += 4 * 34 + 12;
    const QRectF hint(tx, y, tw, 36);
    p.setPen(QPen(Palette::Accent, 1, Qt::DashLine));
    p.setBrush(Palette::Accent_Pale);
    p.drawRoundedRect(hint, 10, 10);
    Caption(p, hint.adjusted(10, 2, -10, -2), QStringLiteral("👆 点击上方按钮选择练习 · 按 F1 查看帮助"),
        Sans(12.5, QFont::Bold), Palette::Accent_Dark);
    // The painter is ended before the image is handed to Add_Picture, so all painting has
    // finished.
    p.end();
    Add_Picture(QStringLiteral("myjm"), image);

    // hover and pressed pictures of the function buttons
    for (int i = 0; i < 11; ++i) {
        const QRect r = Px("Form_Clavora", "Image_Function_Module", i);
        for (int s = 0; s < 2; ++s) {
            const State state = s == 0 ? State::Hover : State::Pressed;
            // Button i's hover picture is "m(2i+1)" and its pressed picture is "m(2i+2)". For
            // example, button 0 gives m1 and m2, and button 10 gives m21 and m22.
            Add_Picture(QStringLiteral("m") + QString::number(2 * i + 1 + s), Alone(r, [&](QPainter &q) {
                if (i < 6)
                    Tile(q, Relative(r), i, state);
                else
                    Small(q, Relative(r), i - 6, state);
            }));
        }
    }
}

void Draw_Splash()
{
    // The splash is the size of the Form_Flash form, and it is filled with a diagonal gradient
    // under a translucent white card.
    const QRect r = Px("Form_Flash", "Form_Flash");
    QImage image = New_Picture(r.size(), false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, r.width(), r.height());
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, QColor(0x4D, 0xC3, 0xB5));
    g.setColorAt(1, QColor(0x3D, 0x8B, 0xFD));
    p.fillRect(all, g);
    Confetti(p, all, 21, 30, 70);
    const QRectF card = all.adjusted(18, 18, -18, -18);
    Card(p, card, 18, QColor(255, 255, 255, 238), QColor(255, 255, 255, 0), true);
    Logo(p, QRectF(card.left() + 28, card.top() + 34, 74, 74));
    Caption(p, QRectF(card.left() + 118, card.top() + 30, card.width() - 130, 52), QStringLiteral("妙指键苑"),
        Serif(44, QFont::Black), Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignLeft);
    Caption(p, QRectF(card.left() + 121, card.top() + 84, card.width() - 130, 22), QStringLiteral("指尖上的打字乐园"),
        Sans(16, QFont::Medium), Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);
    const char *emoji[5] = {"⌨️", "🎈", "🍎", "🐸", "⏱️"};
    // Five emoji in a row, 66 px apart, starting 40 px into the card.
    for (int i = 0; i < 5; ++i)
        Emoji(p, QRectF(card.left() + 40 + i * 66, card.top() + 124, 34, 34), QString::fromUtf8(emoji[i]));
    Caption(p, QRectF(card.left(), card.bottom() - 30, card.width(), 20), QStringLiteral("正在准备，请稍候……"),
        Sans(12), Palette::Teal_Dark);
    p.end();
    Add_Picture(QStringLiteral("qd"), image);
}

void Draw_Banner()
{
    const QRect r = Px("Form_Begin_Type", "Form_Begin_Type");
    QImage image = New_Picture(r.size(), false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, r.width(), r.height());
    QLinearGradient g(all.topLeft(), all.topRight());
    g.setColorAt(0, QColor(0xFF, 0xB0, 0x6B));
    g.setColorAt(1, Palette::Accent);
    p.fillRect(all, g);
    p.setPen(QPen(Palette::Accent_Dark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    // The emoji is a square of the banner height minus 12. The caption starts at x = height, just
    // past the emoji, and ends 8 px before the right edge.
    Emoji(p, QRectF(8, 6, all.height() - 12, all.height() - 12), QStringLiteral("🚀"));
    Caption(p, QRectF(all.height(), 0, all.width() - all.height() - 8, all.height()),
        QStringLiteral("准备好了吗？按 Enter 键开始！"), Sans(16, QFont::Bold), Qt::white);
    p.end();
    Add_Picture(QStringLiteral("zbcs"), image);
}

void Draw_About()
{
    const QRect r = Px("Form_About", "Form_About");
    QImage image = New_Picture(r.size(), false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, r.width(), r.height());
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, QColor(0xD7, 0xF2, 0xEE));
    g.setColorAt(1, QColor(0xDC, 0xEA, 0xFD));
    p.fillRect(all, g);
    Confetti(p, all, 5, 26, 50);
    const QRectF card = all.adjusted(14, 14, -14, -14);
    Card(p, card, 16);
    Logo(p, QRectF(card.left() + 24, card.top() + 22, 66, 66));
    Caption(p, QRectF(card.left() + 104, card.top() + 18, 300, 44), QStringLiteral("妙指键苑"), Serif(36, QFont::Black),
        Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignLeft);
    Caption(p, QRectF(card.left() + 106, card.top() + 62, 330, 22), QStringLiteral("KX · 写给中文用户的打字练习软件"),
        Sans(13.5, QFont::Medium), Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);
    Emoji(p, QRectF(card.right() - 70, card.top() + 20, 48, 48), QStringLiteral("🎵"));
    const char *friends[6] = {"⌨️", "🎈", "🍎", "🐹", "🐸", "⏱️"};
    for (int i = 0; i < 6; ++i)
        Emoji(p, QRectF(card.left() + 60 + i * 58, card.top() + 200, 30, 30), QString::fromUtf8(friends[i]));
    const QStringList lines = {QStringLiteral("键位、单词、文章、听打、五笔与拼音练习"),
        QStringLiteral("四款打字游戏 · 速度测试与成绩记录 · 自由录入"),
        QStringLiteral("自由软件，按 GNU GPL 第 3 版或更高版本发布")};
    // Each line is set 28 px below the previous one, and the third line gets a heart instead of a
    // sparkle.
    for (int i = 0; i < lines.size(); ++i) {
        Emoji(p, QRectF(card.left() + 30, card.top() + 108 + i * 28, 16, 16),
            i == 2 ? QStringLiteral("💚") : QStringLiteral("✨"));
        Caption(p, QRectF(card.left() + 54, card.top() + 104 + i * 28, card.width() - 80, 24), lines[i], Sans(13.5),
            Palette::Text, Qt::AlignVCenter | Qt::AlignLeft);
    }
    // the two clickable lines of the window
    const QRect mail = Px("Form_About", "ImageMail");
    const QRectF web(Px("Form_About", "ImageWebSite"));
    // These captions are drawn over the window's two clickable image controls, widened 20 px on
    // each side and 2 px vertically so the text can exceed the control's own box.
    Caption(p, QRectF(mail).adjusted(-20, -2, 20, 2), QStringLiteral("✉ 联系我们"), Sans(12.5, QFont::Bold),
        Palette::Figure_Blue);
    Caption(p, web.adjusted(-20, -2, 20, 2), QStringLiteral("🌐 访问项目主页"), Sans(12.5, QFont::Bold),
        Palette::Figure_Blue);
    Caption(p, QRectF(card.left(), card.bottom() - 22, card.width() - 16, 16),
        QStringLiteral("单击任意处或按 Enter 键关闭"), Sans(10.5), Palette::Text_Muted,
        Qt::AlignVCenter | Qt::AlignRight);
    p.end();
    Add_Picture(QStringLiteral("about"), image);
}

} // namespace

// Builds every shell picture: the home screen, menus, splash, banner and About window, then the
// pointer.
void Draw_Shell()
{
    Draw_Home();
    Draw_Menus();
    Draw_Splash();
    Draw_Banner();
    Draw_About();
    // picture 11 of the image list: the hand pointer of every picture button
    QImage hand = New_Picture(QSize(32, 32), true);
    {
        // The painter lives in its own block, so it is destroyed and painting has ended before
        // hand is passed to Add_Picture.
        QPainter p(&hand);
        Prepare(p);
        Emoji(p, QRectF(2, 0, 28, 31), QStringLiteral("👆"));
    }
    Add_Picture(QStringLiteral("imagelist11"), hand);
}

QImage Draw_Program_Icon()
{
    QImage icon = New_Picture(QSize(256, 256), true);
    QPainter p(&icon);
    Prepare(p);
    // The logo fills 224 of the 256 pixels, shifted 2 px up from centre, so its shadow below has
    // room.
    Logo(p, QRectF(16, 14, 224, 224));
    return icon;
}

} // namespace Skin
