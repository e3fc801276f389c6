// The speed tests: external and internal test screens with their start button, the result
// window and its buttons, and the records screen with its tabs.
#include "areas.h"
#include "kit.h"

namespace Skin {
namespace {

// Builds the speed test pictures. There are the external and internal test screens ("sd1", "sd2"),
// each drawn on a Screen background with a figure column and text wells placed at the controls' Px
// rectangles. Four start/stop button states follow, then the result window with its three buttons'
// hover and pressed pictures, and the records screen with a selected picture of each tab.
// Draw_Tests runs the three builders, and Test_Hue is the tint they all share.
const QColor Test_Hue(0x8E, 0x6C, 0xD8);

// The big round start/end button of the test screens.
void Test_Button(QPainter &p, const QRectF &box, State state, bool running)
{
    // Button draws only the round background, with no caption or icon. The play/stop icon and the
    // caption are laid over it below.
    Button_Look look;
    look.Round = true;
    look.Inset = 3;
    look.Tint = running ? Palette::Danger : Test_Hue;
    Button(p, box, state, QString(), Icon::None, look);
    // d is the shorter side minus 6. The icon is 36% of d and sits above the centre, and the
    // caption starts 6% of d below it. For example, an 80 × 80 box gives d = 74 and an icon 26.6
    // px wide.
    const qreal d = qMin(box.width(), box.height()) - 6;
    const QPointF c = box.center() + QPointF(0, state == State::Pressed ? 1 : 0);
    // Any state other than Normal dims the icon ink toward the text colour by 30%.
    const QColor ink = state == State::Normal ? look.Tint : Mix(look.Tint, Palette::Text, 0.3);
    const qreal s = d * 0.36;
    Draw_Icon(p, QRectF(c.x() - s / 2, c.y() - d * 0.34, s, s), running ? Icon::Stop : Icon::Play, ink);
    Caption(p, QRectF(c.x() - d * 0.4, c.y() + d * 0.06, d * 0.8, d * 0.28),
        running ? QStringLiteral("结束") : QStringLiteral("开始"), Sans(13, QFont::Bold),
        state == State::Normal ? Palette::Text : Mix(ink, Palette::Text, 0.4));
}

QImage Test_Button_Picture(QSize size, State state, bool running)
{
    QImage image = New_Picture(size, true);
    QPainter p(&image);
    Prepare(p);
    Test_Button(p, QRectF(0, 0, size.width(), size.height()), state, running);
    return image;
}

// seed selects the confetti scatter, so each screen passes its own value (71, 83, 111) to get a
// different pattern.
QImage Screen(const QSize &size, int seed)
{
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    Sky(p, QRectF(0, 0, size.width(), size.height()));
    Confetti(p, QRectF(0, 0, size.width(), size.height()), seed, 14, 26);
    return image;
}

// The figure column on the left of both test screens.
void Figure_Column(QPainter &p, const QSize &screen, const QRect &button, const QList<QPair<QRect, QString>> &figures,
    const QString &hint)
{
    // The column runs from x = 5 to 4 px past the first figure's right edge. figures must not be
    // empty, because first() is read from it.
    const QRectF column(5, 6, figures.first().first.right() + 4 - 5, screen.height() - 12);
    Card(p, column, 12);
    // The normal idle start button is baked into the screen. The other states are the "nwcs"
    // pictures.
    Test_Button(p, QRectF(button), State::Normal, false);
    // Figure colours cycle through these four by i % 4, so a fifth figure would reuse the first
    // colour.
    const QColor colors[4] = {Palette::Teal, Palette::Accent, QColor(0x3D, 0x8B, 0xFD), Test_Hue};
    for (int i = 0; i < figures.size(); ++i) {
        const QRect &r = figures[i].first;
        // Each label tag sits 21 px above its figure, inset 10 px at both sides.
        Tag(p, QRectF(r.left() + 10, r.top() - 21, r.width() - 20, 16), figures[i].second, colors[i % 4]);
        p.save();
        p.setPen(QPen(Mix(Palette::Card_Border, colors[i % 4], 0.25), 1));
        p.setBrush(Palette::Well);
        p.drawRoundedRect(QRectF(r).adjusted(-1, -1, 1, 1), 5, 5);
        p.restore();
    }
    // The hint is bottom-aligned and word-wrapped in a 54 px area at the column's foot. The
    // internal screen passes an empty hint.
    Caption(p, QRectF(column.left() + 6, column.bottom() - 62, column.width() - 12, 54), hint, Sans(10.5),
        Palette::Text_Muted, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap);
}

void Draw_Test_Screens()
{
    // Both screens take their size from Picture_BG index 7.
    const QSize screen = Px("Form_Clavora", "Picture_BG", 7).size();
    {
        const char *form = "Picture_BG(7)";
        QImage image = Screen(screen, 71);
        QPainter p(&image);
        Prepare(p);
        Figure_Column(p, screen, Px(form, "Image_Out_Speed_Test"),
            {{Px(form, "Label_Out_Speed_Test_Time_Info"), QStringLiteral("用时")},
                {Px(form, "Label_Out_Speed_Test_Char_Num"), QStringLiteral("字数")}},
            QStringLiteral("对照原稿打字\n完成后按\nCtrl+Enter"));
        const QRect box = Px(form, "RichText_Out_Speed_Test");
        // The card extends 5 px left, 8 px up and 8 px right and down from the text box, and the
        // title uses the space between y = 2 and 6 px above the box.
        Card(p, QRectF(box).adjusted(-5, -8, 8, 8), 14);
        Well(p, QRectF(box), QColor(0xCF, 0xC2, 0xF0));
        Caption(p, QRectF(box.left(), 2, box.width(), box.top() - 6),
            QStringLiteral("📄 外部测试：对照电脑外的原稿打字，只统计字数"), Sans(11, QFont::Medium),
            Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);
        p.end();
        Add_Picture(QStringLiteral("sd1"), image);
    }
    {
        const char *form = "Picture_BG(8)";
        QImage image = Screen(screen, 83);
        QPainter p(&image);
        Prepare(p);
        Figure_Column(p, screen, Px(form, "Image_In_Speed_Test"),
            {{Px(form, "Label_In_Speed_Test_Time_Info"), QStringLiteral("用时")},
                {Px(form, "Label_In_Speed_Test_Char_Num"), QStringLiteral("已打字数")},
                {Px(form, "Label_IST_Right_or_Wrong_Rate"), QStringLiteral("正确率")},
                {Px(form, "Label_Source_Char_Num"), QStringLiteral("原文字数")}},
            QString());
        const QRect first = Px(form, "RichText_Source_In_Speed_Test", 0),
                    last = Px(form, "RichText_User_In_Speed_Test", 5);
        // The card spans from 11 px left of the first source box across the width of the last user
        // box plus 19 px, over the screen height less 12.
        Card(p, QRectF(first.left() - 11, 6, last.width() + 19, screen.height() - 12), 14);
        for (int i = 0; i < 6; ++i) {
            const QRect source = Px(form, "RichText_Source_In_Speed_Test", i),
                        user = Px(form, "RichText_User_In_Speed_Test", i);
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(Mix(Palette::Card, Test_Hue, 0.06));
            // Each source/user pair shares one tinted block, running from 5 px above the source to
            // 5 px below the user box.
            p.drawRoundedRect(
                QRectF(source.left() - 9, source.top() - 5, source.width() + 13, user.bottom() - source.top() + 10), 8,
                8);
            p.restore();
            Well(p, QRectF(source), Palette::Teal_Light);
            Well(p, QRectF(user), QColor(0xFF, 0xC9, 0xA3));
            // The pair's number is drawn in an 8 px column just left of the source box, spanning
            // both boxes' height.
            Caption(p, QRectF(source.left() - 10, source.top(), 8, user.bottom() - source.top()),
                QString::number(i + 1), Sans(11, QFont::Bold), Test_Hue);
        }
        p.end();
        Add_Picture(QStringLiteral("sd2"), image);
    }
    // The external test button's size is used for all four pictures. nwcs1 is hover and nwcs2
    // normal while idle, and nwcs3 is hover and nwcs4 pressed while running.
    const QSize button = Px("Picture_BG(7)", "Image_Out_Speed_Test").size();
    Add_Picture(QStringLiteral("nwcs1"), Test_Button_Picture(button, State::Hover, false));
    Add_Picture(QStringLiteral("nwcs2"), Test_Button_Picture(button, State::Normal, false));
    Add_Picture(QStringLiteral("nwcs3"), Test_Button_Picture(button, State::Hover, true));
    Add_Picture(QStringLiteral("nwcs4"), Test_Button_Picture(button, State::Pressed, true));
}

void Draw_Result_Window()
{
    const char *form = "Form_Speed_Test_Result";
    const QRect window = Px(form, form);
    QImage image = New_Picture(window.size(), false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, window.width(), window.height());
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, Mix(Palette::Card, Test_Hue, 0.16));
    g.setColorAt(0.3, Palette::Card);
    p.fillRect(all, g);
    p.fillRect(QRectF(0, 0, all.width(), 3), Test_Hue);
    p.setPen(QPen(Mix(Test_Hue, Palette::Text, 0.2), 1));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    Emoji(p, QRectF(14, 8, 24, 24), QStringLiteral("🏁"));
    Caption(p, QRectF(44, 6, all.width() - 56, 28), QStringLiteral("速度测试结果"), Sans(17, QFont::Bold),
        Palette::Text, Qt::AlignVCenter | Qt::AlignLeft);
    // Each row pairs a control name with its label caption. The label tag is drawn 62 px left of
    // the control, 54 px wide.
    const struct {
        const char *Name;
        const char *Caption;
    } rows[5] = {{"Label_Speed_Test_Rate", "速度"}, {"Label_Speed_Test_Char_Num", "字数"},
        {"Label_Speed_Test_RightWrong_Rate", "正确率"}, {"Label_Speed_Test_Type_Time", "时间"},
        {"Text_Speed_Test_User_Name", "姓名"}};
    for (int i = 0; i < 5; ++i) {
        const QRect r = Px(form, rows[i].Name);
        Tag(p, QRectF(r.left() - 62, r.top() + 2, 54, r.height() - 4), QString::fromUtf8(rows[i].Caption),
            i == 4 ? Palette::Accent : Test_Hue);
        // Only the name field (row 4) gets an inset Well and an accent tag. The other figures get
        // a faint tinted backing.
        if (i == 4)
            Well(p, QRectF(r), QColor(0xFF, 0xC9, 0xA3));
        else {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(Mix(Palette::Card, Test_Hue, 0.06));
            p.drawRoundedRect(QRectF(r).adjusted(-3, -1, 3, 1), 5, 5);
            p.restore();
        }
    }
    const QRect name = Px(form, "Text_Speed_Test_User_Name");
    Caption(p, QRectF(name.right() + 4, name.top(), all.width() - name.right() - 10, name.height()),
        QStringLiteral("✍️"), Sans(12), Palette::Text);
    const char *captions[3] = {"保存记录", "打印", "关闭"};
    const Icon icons[3] = {Icon::Save, Icon::Print, Icon::Close};
    Button_Look look;
    look.Radius = 8;
    look.Tint = Test_Hue;
    look.Font_Size = 12;
    // The three buttons are baked into the background in their normal look, and the freef pictures
    // below cover the other states.
    for (int i = 0; i < 3; ++i)
        Button(p, QRectF(Px(form, "Image_Speed_Test_Result", i)), State::Normal, QString::fromUtf8(captions[i]),
            icons[i], look);
    p.end();
    Add_Picture(QStringLiteral("csjg"), image);
    for (int i = 0; i < 3; ++i) {
        const QSize size = Px(form, "Image_Speed_Test_Result", i).size();
        // Button i's hover picture is "freef(2i+1)" and its pressed picture is "freef(2i+2)",
        // giving freef1 to freef6.
        Add_Picture(QStringLiteral("freef") + QString::number(2 * i + 1),
            Button_Picture(size, State::Hover, QString::fromUtf8(captions[i]), icons[i], look));
        Add_Picture(QStringLiteral("freef") + QString::number(2 * i + 2),
            Button_Picture(size, State::Pressed, QString::fromUtf8(captions[i]), icons[i], look));
    }
}

const char *const Tab_Captions[3] = {"内部测试记录", "外部测试记录", "排行榜"};
const char *const Tab_Emoji[3] = {"💻", "📄", "🏆"};

void Record_Tab(QPainter &p, const QRectF &box, int i, bool selected)
{
    // A selected tab reaches 4 px lower so it covers the edge beneath it. Its content area is
    // trimmed by the same 4 px, so the text stays put.
    const QRectF body = box.adjusted(2, 3, -2, selected ? 4 : 0);
    QPainterPath tab;
    const qreal r = 10;
    // The outline has rounded top corners drawn as quadratic curves with a radius of 10, and
    // closeSubpath closes the bottom edge.
    tab.moveTo(body.bottomLeft());
    tab.lineTo(body.left(), body.top() + r);
    tab.quadTo(body.topLeft(), QPointF(body.left() + r, body.top()));
    tab.lineTo(body.right() - r, body.top());
    tab.quadTo(body.topRight(), QPointF(body.right(), body.top() + r));
    tab.lineTo(body.bottomRight());
    tab.closeSubpath();
    p.save();
    p.setPen(QPen(selected ? Mix(Test_Hue, Palette::Text, 0.1) : Palette::Card_Border, 1));
    p.setBrush(selected ? Palette::Card : Mix(Palette::Card, Test_Hue, 0.10));
    p.drawPath(tab);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::Accent);
        p.drawRoundedRect(QRectF(body.left() + 12, body.top() + 1, body.width() - 24, 3), 1.5, 1.5);
    }
    p.restore();
    const QRectF content = body.adjusted(8, 2, -8, selected ? -4 : 0);
    // The emoji starts 58 px left of the content centre and the caption 38 px left of it, which
    // places the pair roughly centred in the tab.
    Emoji(p, QRectF(content.left() + content.width() / 2 - 58, content.center().y() - 8, 16, 16),
        QString::fromUtf8(Tab_Emoji[i]));
    Caption(p, QRectF(content.left() + content.width() / 2 - 38, content.top(), 100, content.height()),
        QString::fromUtf8(Tab_Captions[i]), Sans(13, selected ? QFont::Bold : QFont::Medium),
        selected ? Mix(Test_Hue, Palette::Text, 0.5) : Palette::Text_Muted, Qt::AlignVCenter | Qt::AlignLeft);
}

void Draw_Records()
{
    const char *form = "Picture_BG(11)";
    const QSize screen = Px("Form_Clavora", "Picture_BG", 11).size();
    QImage image = Screen(screen, 111);
    QPainter p(&image);
    Prepare(p);
    const QRect grid = Px(form, "MSFlexGrid_Record", 0);
    // MSFlexGrid_Record indices 2 and 3 are the two top-eight grids. Each caption fills the gap
    // just above its grid, with the first gap starting at the top of grid 0.
    const QRect top_a = Px(form, "MSFlexGrid_Record", 2), top_b = Px(form, "MSFlexGrid_Record", 3);
    Card(p, QRectF(grid).adjusted(-8, -6, 8, 8), 10);
    // The background shows all three tabs unselected, and the selected look of each is saved
    // separately as "bgrecord0" to "bgrecord2".
    for (int i = 0; i < 3; ++i)
        Record_Tab(p, QRectF(Px(form, "Image_myRecord", i)), i, false);
    Caption(p, QRectF(top_a.left() + 4, grid.top(), top_a.width(), top_a.top() - grid.top()),
        QStringLiteral("🏆 内部测试 · 最快的八次"), Sans(12.5, QFont::Bold), Mix(Test_Hue, Palette::Text, 0.4),
        Qt::AlignVCenter | Qt::AlignLeft);
    Caption(p, QRectF(top_b.left() + 4, top_a.bottom(), top_b.width(), top_b.top() - top_a.bottom()),
        QStringLiteral("🏆 外部测试 · 最快的八次"), Sans(12.5, QFont::Bold), Mix(Test_Hue, Palette::Text, 0.4),
        Qt::AlignVCenter | Qt::AlignLeft);
    p.end();
    Add_Picture(QStringLiteral("bgrecord"), image);
    for (int i = 0; i < 3; ++i) {
        const QRect r = Px(form, "Image_myRecord", i);
        QImage tab = New_Picture(r.size(), true);
        QPainter q(&tab);
        Prepare(q);
        Record_Tab(q, QRectF(0, 0, r.width(), r.height()), i, true);
        // The painter on tab is ended before the picture is stored, so the drawing is complete.
        q.end();
        Add_Picture(QStringLiteral("bgrecord") + QString::number(i), tab);
    }
}

} // namespace

void Draw_Tests()
{
    Draw_Test_Screens();
    Draw_Result_Window();
    Draw_Records();
}

} // namespace Skin
