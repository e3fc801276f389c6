// The free-typing screen: its buttons in every state, the panel of further commands, the
// backdrop of the typing-curve chart (Lib/zylr2.jpg) and the chart's buttons (image list
// pictures 20-25).
#include "areas.h"
#include "kit.h"
#include "app/layout.h"

namespace Skin {
namespace {

// Tint for every free-typing button except 2 and 9, and for the send panel's header gradient and
// border.
const QColor Free_Hue(0x26, 0xA6, 0x9A);

// One entry per button. The array index is the same i that Button_Rect and Look_Of take, and the
// same i that numbers the hover and pressed pictures in Draw_Button_States.
struct Free_Button {
    const char *Caption;
    Icon Glyph;
};
// The seventeen buttons; 0-2 and 9 show only their icon.
const Free_Button Buttons[17] = {
    {"开始", Icon::Play},
    {"暂停", Icon::Pause},
    {"结束", Icon::Stop},
    {"打开", Icon::Open},
    {"保存", Icon::Save},
    {"更多", Icon::More},
    {"字体", Icon::Font},
    {"文字颜色", Icon::Text_Color},
    {"背景颜色", Icon::Back_Color},
    {"关闭", Icon::Close},
    {"文本编辑器", Icon::Notepad},
    {"富文本编辑", Icon::Document},
    {"WPS 文字", Icon::Writer},
    {"LibreOffice", Icon::Writer},
    {"发送邮件", Icon::Mail},
    {"打印文档", Icon::Print},
    {"其它程序", Icon::Program},
};

// Buttons 9-16 are looked up under "Picture_BG_Send", so their rects are relative to the panel
// picture that Draw_Send_Panel paints them into. Buttons 0-8 are relative to the screen
// "Picture_BG(2)". Both sets use "Image_Free_Type" with the button's own index.
QRect Button_Rect(int i)
{
    return Px(i >= 9 ? "Picture_BG_Send" : "Picture_BG(2)", "Image_Free_Type", i);
}

Button_Look Look_Of(int i)
{
    Button_Look look;
    // Stop (2) and close (9) take the danger tint. Every other button uses Free_Hue.
    look.Tint = i == 2 || i == 9 ? Palette::Danger : Free_Hue;
    look.Radius = i <= 2 ? 7 : 7;
    // Close (9) gets a thinner inset than all the other buttons.
    look.Inset = i == 9 ? 0.5 : 1.5;
    look.Icon_Only = i <= 2 || i == 9;
    // Only the panel's command buttons (10-16) use the larger font.
    look.Font_Size = i >= 10 ? 11.5 : 11;
    return look;
}

void Draw_Screen()
{
    // The screen picture takes its size from index 2 of "Picture_BG" on "Form_Clavora". Every
    // other rect here comes from "Picture_BG(2)", so all positions are in this picture's own
    // pixels.
    const QSize screen = Px("Form_Clavora", "Picture_BG", 2).size();
    QImage image = New_Picture(screen, false);
    QPainter p(&image);
    Prepare(p);
    Sky(p, QRectF(0, 0, screen.width(), screen.height()));
    Confetti(p, QRectF(0, 0, screen.width(), screen.height()), 22, 10, 24);
    const QRect doc = Px("Picture_BG(2)", "RichText_Free_Type");
    // The side card runs from x = 4 to 6 px left of the text area (4 + doc.left() - 10), with a 4
    // px margin above and below.
    Card(p, QRectF(4, 4, doc.left() - 10, screen.height() - 8), 12);
    Well(p, QRectF(doc).adjusted(2, 2, -1, -1), Palette::Teal_Light);
    // Only buttons 0-8 are baked into the screen. Buttons 9-16 belong to the send panel picture.
    for (int i = 0; i <= 8; ++i)
        Button(p, QRectF(Button_Rect(i)), State::Normal, QString::fromUtf8(Buttons[i].Caption), Buttons[i].Glyph,
            Look_Of(i));
    // Each counter label gets a coloured caption tag above it and a white frame around it.
    const struct {
        const char *Name;
        const char *Caption;
        QColor Color;
    } figures[3] = {{"Label_Type_Time", "用时", Palette::Teal}, {"Label_Type_Num", "字数", Palette::Accent},
        {"Label_Type_Speed", "速度 字/分", QColor(0x3D, 0x8B, 0xFD)}};
    for (const auto &f : figures) {
        const QRect r = Px("Picture_BG(2)", f.Name);
        // The tag sits 19 px above the label and is 15 px high, so it ends 4 px above the label's
        // top. It is 4 px narrower than the label on each side.
        Tag(p, QRectF(r.left() + 4, r.top() - 19, r.width() - 8, 15), QString::fromUtf8(f.Caption), f.Color);
        p.save();
        p.setPen(QPen(Mix(Palette::Card_Border, f.Color, 0.3), 1));
        p.setBrush(Qt::white);
        // The white frame is drawn 2 px outside the label rect, so the label's own area stays
        // inside it.
        p.drawRoundedRect(QRectF(r).adjusted(-2, -2, 2, 2), 5, 5);
        p.restore();
    }
    const QRect open = Button_Rect(3);
    // The heading sits 20 px above the Open button (index 3) and is 16 px high, leaving a 4 px
    // gap.
    Caption(p, QRectF(open.left(), open.top() - 20, open.width(), 16), QStringLiteral("文档"), Sans(10, QFont::Bold),
        Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);
    // The painter is ended before the image is registered, so all drawing is finished first.
    p.end();
    Add_Picture(QStringLiteral("zylr"), image);
}

void Draw_Send_Panel()
{
    const QSize size = Px("Picture_BG(2)", "Picture_BG_Send").size();
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, size.width(), size.height());
    // A vertical gradient gives a tinted header band that fades to plain card colour by 12 % of
    // the height, then a faint tint again at the bottom.
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, Mix(Palette::Card, Free_Hue, 0.18));
    g.setColorAt(0.12, Palette::Card);
    g.setColorAt(1, Mix(Palette::Card, Free_Hue, 0.05));
    p.fillRect(all, g);
    p.setPen(QPen(Mix(Free_Hue, Palette::Text, 0.1), 1));
    // The half-pixel inset puts the 1 px pen on the pixel grid, so the border stays sharp and
    // fully inside the image.
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRect close = Button_Rect(9), first = Button_Rect(10);
    // The panel title runs from x = 8 to 10 px before the close button. It fills the band from the
    // top down to 2 px above the first command button.
    Caption(p, QRectF(8, 1, close.left() - 10, first.top() - 2), QStringLiteral("更多功能"), Sans(10.5, QFont::Bold),
        Palette::Teal_Dark, Qt::AlignVCenter | Qt::AlignLeft);
    // Buttons 9-16 are drawn in panel coordinates, because Button_Rect reads them from
    // "Picture_BG_Send".
    for (int i = 9; i <= 16; ++i)
        Button(p, QRectF(Button_Rect(i)), State::Normal, QString::fromUtf8(Buttons[i].Caption), Buttons[i].Glyph,
            Look_Of(i));
    p.end();
    Add_Picture(QStringLiteral("fs"), image);
}

void Draw_Button_States()
{
    // Button i gets "free" 2i+1 for hover and 2i+2 for pressed. For example, i = 1 gives free3 and
    // free4, and the set runs from free1 to free34.
    for (int i = 0; i < 17; ++i) {
        const QSize size = Button_Rect(i).size();
        const bool pause = i == 1;
        Add_Picture(QStringLiteral("free") + QString::number(2 * i + 1),
            Button_Picture(size, State::Hover, QString::fromUtf8(Buttons[i].Caption), Buttons[i].Glyph, Look_Of(i)));
        // the pressed pause button stays while paused: it offers to go on
        Add_Picture(QStringLiteral("free") + QString::number(2 * i + 2),
            Button_Picture(size, State::Pressed, pause ? QStringLiteral("继续") : QString::fromUtf8(Buttons[i].Caption),
                pause ? Icon::Play : Buttons[i].Glyph, Look_Of(i)));
    }
}

// These are indexed like "Image_PictureDraw_SPC" 0-2. Chart_Look gives index 2 (close) the danger
// tint.
const char *const Chart_Captions[3] = {"保存图像", "打印图像", "关闭"};
const Icon Chart_Icons[3] = {Icon::Picture, Icon::Print, Icon::Close};

Button_Look Chart_Look(int i)
{
    Button_Look look;
    look.Radius = 8;
    look.Tint = i == 2 ? Palette::Danger : QColor(0x3D, 0x8B, 0xFD);
    look.Font_Size = 12.5;
    return look;
}

void Draw_Chart_Buttons()
{
    for (int i = 0; i < 3; ++i) {
        // Each button picture takes its size from the matching chart button rect, so the pictures
        // fit those controls exactly.
        const QSize size = Px("Picture_Draw", "Image_PictureDraw_SPC", i).size();
        // Button i gets imagelist 20+2i for hover and 21+2i for pressed. So i = 0 gives 20 and 21,
        // and i = 2 gives 24 and 25.
        Add_Picture(QStringLiteral("imagelist") + QString::number(2 * i + 20),
            Button_Picture(size, State::Hover, QString::fromUtf8(Chart_Captions[i]), Chart_Icons[i], Chart_Look(i)));
        Add_Picture(QStringLiteral("imagelist") + QString::number(2 * i + 21),
            Button_Picture(size, State::Pressed, QString::fromUtf8(Chart_Captions[i]), Chart_Icons[i], Chart_Look(i)));
    }
}

// A point of the chart panel's design geometry (twips) in pixels.
QPointF Design_Point(const char *name, int index, bool end)
{
    const QRect t = Layout_Rect("Picture_Draw", name, index);
    // With end set, the far corner is left + width rather than QRect::right(), which would be one
    // unit short.
    const qreal x = end ? t.left() + t.width() : t.left();
    const qreal y = end ? t.top() + t.height() : t.top();
    // Dividing by 15 turns twips into pixels. For example, a left of 1500 twips gives x = 100.
    return QPointF(x / 15.0, y / 15.0);
}

} // namespace

// This returns the backdrop image instead of registering it. Its normal-state buttons are baked
// in, and the hover and pressed pictures come from Draw_Chart_Buttons.
QImage Draw_Chart_Backdrop()
{
    const QSize size = Px("Picture_BG(2)", "Picture_Draw").size();
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, size.width(), size.height());
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, QColor(0xFF, 0xFE, 0xF8));
    g.setColorAt(1, QColor(0xF2, 0xF8, 0xFF));
    p.fillRect(all, g);
    // a light grid under the plot, on the chart's own ticks
    const QPointF origin = Design_Point("Line_X_Time", -1, false);
    // One grid step is the distance from the origin to the first tick of each axis. y_step is
    // positive when the Y tick lies above the origin.
    const qreal x_step = Design_Point("Line_X", 0, false).x() - origin.x();
    const qreal y_step = origin.y() - Design_Point("Line_Y", 0, false).y();
    p.setPen(QPen(QColor(0xD8, 0xE6, 0xF4), 1));
    // Ten vertical lines each run 7 y_steps up from the origin. For example, origin x = 40 and
    // x_step = 50 put them at 90, 140, … 540.
    for (int i = 1; i <= 10; ++i)
        p.drawLine(
            QPointF(origin.x() + i * x_step, origin.y()), QPointF(origin.x() + i * x_step, origin.y() - 7 * y_step));
    for (int i = 1; i <= 7; ++i)
        p.drawLine(
            QPointF(origin.x(), origin.y() - i * y_step), QPointF(origin.x() + 10 * x_step, origin.y() - i * y_step));
    // the side: title, the buttons in their normal state and a small picture
    const QRect save = Px("Picture_Draw", "Image_PictureDraw_SPC", 0);
    // The side card starts 10 px left of the save button and ends 6 px from the right edge
    // (save.left - 10 + width - save.left + 4). It keeps 8 px top and bottom margins.
    const QRectF side(save.left() - 10, 8, all.width() - save.left() + 4, all.height() - 16);
    Card(p, side, 12);
    Caption(p, QRectF(side.left() + 8, side.top() + 6, side.width() - 16, 22), QStringLiteral("📈 录入速度曲线"),
        Sans(13, QFont::Bold), Palette::Teal_Dark);
    for (int i = 0; i < 3; ++i)
        Button(p, QRectF(Px("Picture_Draw", "Image_PictureDraw_SPC", i)), State::Normal,
            QString::fromUtf8(Chart_Captions[i]), Chart_Icons[i], Chart_Look(i));
    const QRect close = Px("Picture_Draw", "Image_PictureDraw_SPC", 2);
    // The emoji starts 20 px below the close button and is 60 px high. The hint below it starts at
    // +86, leaving a 6 px gap.
    Emoji(p, QRectF(side.left() + 14, close.bottom() + 20, side.width() - 28, 60), QStringLiteral("🚀"));
    Caption(p, QRectF(side.left() + 8, close.bottom() + 86, side.width() - 16, 60),
        QStringLiteral("鼠标移到曲线上，\n可看到那一刻的速度"), Sans(10.5), Palette::Text_Muted,
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    return image;
}

// These four calls register zylr, fs, free1-free34 and imagelist20-imagelist25. The chart backdrop
// is returned separately by Draw_Chart_Backdrop.
void Draw_Free_Typing()
{
    Draw_Screen();
    Draw_Send_Panel();
    Draw_Button_States();
    Draw_Chart_Buttons();
}

} // namespace Skin
