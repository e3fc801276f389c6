// The settings dialogs: system settings ("xtsz" and its pressed buttons) and the function
// settings ("gnsz" + suffix, one copy per screen-scale suffix, with the pressed buttons).
#include "areas.h"
#include "kit.h"

namespace Skin {
namespace {

const QColor Settings_Hue(0x26, 0xA6, 0x9A);

// A dialog frame with a title band.
void Frame(QPainter &p, const QRectF &all, const QString &emoji, const QString &title)
{
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, Mix(Palette::Card, Settings_Hue, 0.22));
    g.setColorAt(0.18, Mix(Palette::Card, Settings_Hue, 0.06));
    g.setColorAt(1, Mix(Palette::Card, Palette::Sky_Top, 0.7));
    p.fillRect(all, g);
    p.fillRect(QRectF(0, 0, all.width(), 3), Settings_Hue);
    p.setPen(QPen(Mix(Settings_Hue, Palette::Text, 0.15), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    Emoji(p, QRectF(12, 8, 20, 20), emoji);
    Caption(p, QRectF(38, 5, all.width() - 50, 26), title, Sans(16, QFont::Bold), Palette::Text,
        Qt::AlignVCenter | Qt::AlignLeft);
}

struct Dialog_Button {
    const char *Caption;
    Icon Glyph;
};
const Dialog_Button Yes_Or_No[3] = {{"确定", Icon::Check}, {"取消", Icon::Cross}, {"默认", Icon::Repeat}};

Button_Look Look()
{
    Button_Look look;
    look.Radius = 8;
    look.Tint = Settings_Hue;
    look.Font_Size = 12.5;
    return look;
}

void Draw_System_Set()
{
    const char *form = "Form_System_Set";
    const QRect window = Px(form, form);
    QImage image = New_Picture(window.size(), false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, window.width(), window.height());
    Frame(p, all, QStringLiteral("⚙️"), QStringLiteral("系统设置"));
    // The captions are labels of the dialog; the picture gives the card, the wells of the
    // four fields, a soft strip under the sound switches and the buttons.
    const QRect fields[4] = {Px(form, "Combo_Chinese_Font_Name"), Px(form, "Combo_English_Font_Name"),
        Px(form, "RichText_System_Set_Active_System"), Px(form, "RichText_System_Set_Close_System")};
    const QRect checks[3] = {Px(form, "Check_BG_Music"), Px(form, "Check_Sound"), Px(form, "Check_Music_KB")};
    const QRect label = Px(form, "Label_Chinese_Font");
    QRectF content = QRectF(label).united(QRectF(fields[2])).united(QRectF(checks[2])).united(QRectF(checks[0]));
    content.adjust(-8, -8, 8, 8);
    Card(p, content, 10);
    for (int i = 0; i < 4; ++i)
        Well(p, QRectF(fields[i]).adjusted(1, 1, -1, -1), i < 2 ? Palette::Well_Border : QColor(0xFF, 0xC9, 0xA3));
    const QRectF strip = QRectF(checks[0]).united(QRectF(checks[2])).adjusted(-4, -2, 4, 2);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(Palette::Card, Settings_Hue, 0.09));
    p.drawRoundedRect(strip, 8, 8);
    p.setPen(QPen(Mix(Palette::Card_Border, Settings_Hue, 0.3), 1));
    p.drawLine(QPointF(content.left() + 10, strip.top() - 5.5), QPointF(content.right() - 10, strip.top() - 5.5));
    p.restore();
    for (int i = 0; i < 3; ++i)
        Button(p, QRectF(Px(form, "Image_System_Set_Yes_Or_No", i)), State::Normal,
            QString::fromUtf8(Yes_Or_No[i].Caption), Yes_Or_No[i].Glyph, Look());
    p.end();
    Add_Picture(QStringLiteral("xtsz"), image);
    for (int i = 0; i < 3; ++i)
        Add_Picture(QStringLiteral("xtsz") + QString::number(i),
            Button_Picture(Px(form, "Image_System_Set_Yes_Or_No", i).size(), State::Pressed,
                QString::fromUtf8(Yes_Or_No[i].Caption), Yes_Or_No[i].Glyph, Look()));
}

void Draw_Control_Set()
{
    const char *form = "Form_Control";
    const QRect window = Px(form, form);
    QImage image = New_Picture(window.size(), false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, window.width(), window.height());
    Frame(p, all, QStringLiteral("🛠️"), QStringLiteral("功能设置"));
    Caption(p, QRectF(140, 5, all.width() - 150, 26), QStringLiteral("回车 确定 · Esc 取消 · Ctrl+D 恢复默认"),
        Sans(11), Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignRight);
    const QRectF card = QRectF(Px(form, "SSTab_Control_Set")).adjusted(-4, -4, 4, 4);
    Card(p, card, 10);
    // The page names lie on a tinted strip at the card's left; a rule parts it from the page.
    const QRectF strip = QRectF(Px(form, "Tab_Strip")).adjusted(-3, -3, 3, 3);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(Palette::Card, Settings_Hue, 0.08));
    p.drawRoundedRect(strip, 8, 8);
    p.setPen(QPen(Mix(Palette::Card_Border, Settings_Hue, 0.3), 1));
    const qreal rule = (strip.right() + Px(form, "FrameContainer").left()) / 2.0;
    p.drawLine(QPointF(rule + 0.5, card.top() + 12), QPointF(rule + 0.5, card.bottom() - 12));
    p.restore();
    const char *captions[3] = {"确定", "取消", "恢复默认"};
    for (int i = 0; i < 3; ++i)
        Button(p, QRectF(Px(form, "Image_Control_Set_Yes_Or_No", i)), State::Normal, QString::fromUtf8(captions[i]),
            Yes_Or_No[i].Glyph, Look());
    p.end();
    // The pictures have the same pixel size at every screen scale: the dialog keeps its
    // pixel size there and only its fonts change.
    for (const char *suffix : {"_075", "_125", "_150", "_200", "_"}) {
        Add_Picture(QStringLiteral("gnsz") + QLatin1String(suffix), image);
        for (int i = 0; i < 3; ++i)
            Add_Picture(QStringLiteral("gnsz") + QString::number(i) + QLatin1String(suffix),
                Button_Picture(Px(form, "Image_Control_Set_Yes_Or_No", i).size(), State::Pressed,
                    QString::fromUtf8(captions[i]), Yes_Or_No[i].Glyph, Look()));
    }
}

} // namespace

void Draw_Settings()
{
    Draw_System_Set();
    Draw_Control_Set();
}

} // namespace Skin
