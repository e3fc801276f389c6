// The program's own message boxes: their questions live in the background pictures, the
// buttons are drawn in their normal state there, and the focused or pressed button has its
// own picture. Also the input-method notices and the end-of-game boxes.
#include "areas.h"
#include "kit.h"

#include <vector>

namespace Skin {
// Declared ahead so Box_Background can draw square game buttons. It lives in Skin, outside the
// unnamed namespace.
void Game_Box_Button(
    QPainter &p, const QRectF &box, State state, const QString &caption, Icon glyph, const QColor &tone);

namespace {

// One button drawn into a box background: its rectangle in the box's coordinates, its caption and
// its icon.
struct Box_Button {
    QRect Rect;
    QString Caption;
    Icon Glyph;
};

// The frame every box shares: a white card with a tinted edge, the emoji of the message on
// the left and a title line with one explaining line under it.
QImage Box_Background(QSize size, const QColor &tone, const QString &emoji, const QString &title, const QString &detail,
    const std::vector<Box_Button> &buttons, bool square_buttons)
{
    QImage image = New_Picture(size, false);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, size.width(), size.height());
    // A vertical wash runs from 10% tone at the top to plain card at 55% and 6% tone at the
    // bottom, under a 3-px tone strip. The frame is inset half a pixel so the 1-px line lands on
    // whole pixels.
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, Mix(Palette::Card, tone, 0.10));
    g.setColorAt(0.55, Palette::Card);
    g.setColorAt(1, Mix(Palette::Card, tone, 0.06));
    p.fillRect(all, g);
    p.fillRect(QRectF(0, 0, all.width(), 3), tone);
    p.setPen(QPen(Mix(tone, Palette::Text, 0.15), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));

    // The text area ends where the highest button begins; with no buttons it runs to the bottom of
    // the box.
    qreal text_bottom = all.height();
    for (const Box_Button &b : buttons)
        text_bottom = qMin<qreal>(text_bottom, b.Rect.top());
    // The area starts at x 56 to leave room for the emoji disc at x 8, and ends 8 px from the
    // right. For example, a 300 × 140 box with buttons at y 100 gives a 236 × 92 area.
    const QRectF text_area(56, 6, all.width() - 64, text_bottom - 8);
    // The icon is capped at 40 px and shrinks for short areas; for example, an area 30 px high
    // gives a 26-px icon.
    const qreal icon = qMin<qreal>(40, text_area.height() - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(Palette::Card, tone, 0.18));
    // The disc is 4 px larger and the emoji 4 px smaller than the icon size, both centred on the
    // text area's height.
    p.drawEllipse(QRectF(8, text_area.center().y() - icon / 2 - 2, icon + 4, icon + 4));
    Emoji(p, QRectF(12, text_area.center().y() - icon / 2 + 2, icon - 4, icon - 4), emoji);
    // Without detail, the title fills the area and is centred vertically. Otherwise it takes 45%
    // of the height (at least 22 px) and sits at the bottom of that band, just over the detail
    // line; for example, 92 px gives 41.4 px. A detail of a single space still counts as
    // non-empty, so that layout is kept while nothing visible is drawn.
    const qreal title_h = detail.isEmpty() ? text_area.height() : qMax<qreal>(22, text_area.height() * 0.45);
    Caption(p, QRectF(text_area.left(), text_area.top(), text_area.width(), title_h), title, Sans(15, QFont::Bold),
        Palette::Text, Qt::AlignLeft | (detail.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom));
    if (!detail.isEmpty())
        Caption(p,
            QRectF(
                text_area.left(), text_area.top() + title_h + 1, text_area.width(), text_area.height() - title_h - 1),
            detail, Sans(11.5), Palette::Text_Muted, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);

    // Buttons are baked into the background in their normal state. The square style is the game
    // boxes' icon-over-caption button.
    for (const Box_Button &b : buttons) {
        if (square_buttons) {
            Game_Box_Button(p, QRectF(b.Rect), State::Normal, b.Caption, b.Glyph, tone);
        } else {
            Button_Look look;
            look.Radius = 8;
            look.Inset = 2;
            look.Tint = tone;
            look.Font_Size = 12.5;
            Button(p, QRectF(b.Rect), State::Normal, b.Caption, b.Glyph, look);
        }
    }
    return image;
}

// A separate picture the size of one button, shown over the background where the button sits. A
// pressed button is tinted with the box's tone, while hover and the other states use Accent.
QImage Focus_Picture(const QRect &r, const QString &caption, Icon glyph, const QColor &tone, State state)
{
    Button_Look look;
    look.Radius = 8;
    look.Inset = 2;
    look.Font_Size = 12.5;
    look.Tint = state == State::Pressed ? tone : Palette::Accent;
    return Button_Picture(r.size(), state, caption, glyph, look);
}

// Forwards to Px; the index default of -1 is used for controls that are not part of an array.
QRect Local(const char *form, const char *name, int index = -1)
{
    return Px(form, name, index);
}

void Draw_Message_Boxes()
{
    // Teal is the tone of the question boxes below; the one-button box uses Accent instead.
    const QColor tone = Palette::Teal;
    // Form_Yes: the one-button box at the end of a course or at the top speed level.
    {
        // The same rectangle places the button in the background and sizes its focus picture, so
        // the two line up.
        const QRect b = Local("Form_Yes", "Image_Yes");
        Add_Picture(QStringLiteral("yes"),
            Box_Background(Local("Form_Yes", "Form_Yes").size(), Palette::Accent, QStringLiteral("🎉"),
                QStringLiteral("太棒了，全部完成！"), QStringLiteral("这一部分已经学完，下次将从头开始。"),
                {{b, QStringLiteral("确定"), Icon::Check}}, false));
        Add_Picture(QStringLiteral("yes1"),
            Focus_Picture(b, QStringLiteral("确定"), Icon::Check, Palette::Accent, State::Pressed));
    }
    // Form_YesNo: yes repeats what was just practised, no stops. The line under the question
    // is live text of the box: what happened in the part just finished.
    {
        const QRect b0 = Local("Form_YesNo", "Image_YesNo", 0), b1 = Local("Form_YesNo", "Image_YesNo", 1);
        Add_Picture(QStringLiteral("yn"),
            Box_Background(Local("Form_YesNo", "Form_YesNo").size(), tone, QStringLiteral("💪"),
                QStringLiteral("再练一遍吗？"), QStringLiteral(" "),
                {{b0, QStringLiteral("重练"), Icon::Repeat}, {b1, QStringLiteral("结束"), Icon::Stop}}, false));
        // The yn0 and yn1 names follow the button indexes 0 and 1 of the control array.
        Add_Picture(QStringLiteral("yn0"), Focus_Picture(b0, QStringLiteral("重练"), Icon::Repeat, tone, State::Hover));
        Add_Picture(QStringLiteral("yn1"), Focus_Picture(b1, QStringLiteral("结束"), Icon::Stop, tone, State::Hover));
    }
    // Form_YesRetryNo: go on to the next part, repeat this one, or stop.
    {
        const QRect b0 = Local("Form_YesRetryNo", "Image_YesRetryNo", 0),
                    b1 = Local("Form_YesRetryNo", "Image_YesRetryNo", 1),
                    b2 = Local("Form_YesRetryNo", "Image_YesRetryNo", 2);
        Add_Picture(QStringLiteral("yrn"),
            Box_Background(Local("Form_YesRetryNo", "Form_YesRetryNo").size(), tone, QStringLiteral("👍"),
                QStringLiteral("接下来做什么？"), QStringLiteral(" "),
                {{b0, QStringLiteral("继续"), Icon::Next}, {b1, QStringLiteral("重练"), Icon::Repeat},
                    {b2, QStringLiteral("结束"), Icon::Stop}},
                false));
        Add_Picture(QStringLiteral("yrn0"), Focus_Picture(b0, QStringLiteral("继续"), Icon::Next, tone, State::Hover));
        Add_Picture(
            QStringLiteral("yrn1"), Focus_Picture(b1, QStringLiteral("重练"), Icon::Repeat, tone, State::Hover));
        Add_Picture(QStringLiteral("yrn2"), Focus_Picture(b2, QStringLiteral("结束"), Icon::Stop, tone, State::Hover));
    }
    // Form_Control_Set_Change: restart the running activity with the new settings?
    {
        const QRect b0 = Local("Form_Control_Set_Change", "Image_YesNo", 0),
                    b1 = Local("Form_Control_Set_Change", "Image_YesNo", 1);
        Add_Picture(QStringLiteral("bgcontrol_set"),
            Box_Background(Local("Form_Control_Set_Change", "Form_Control_Set_Change").size(), tone,
                QStringLiteral("⚙️"), QStringLiteral("设置已经保存。"),
                QStringLiteral("要按新的设置重新开始当前的练习吗？"),
                {{b0, QStringLiteral("是"), Icon::Check}, {b1, QStringLiteral("否"), Icon::Cross}}, false));
        Add_Picture(
            QStringLiteral("bgcontrol_set0"), Focus_Picture(b0, QStringLiteral("是"), Icon::Check, tone, State::Hover));
        Add_Picture(
            QStringLiteral("bgcontrol_set1"), Focus_Picture(b1, QStringLiteral("否"), Icon::Cross, tone, State::Hover));
    }
    // Form_WubiPin: the input method the practice needs is not installed.
    {
        const QRect b = Local("Form_WubiPin", "Image_Yes");
        const QSize size = Local("Form_WubiPin", "Form_WubiPin").size();
        // An orange tone marks these warning boxes apart from the teal questions.
        const QColor warn(0xE0, 0x8A, 0x1E);
        const QRect install = Local("Form_WubiPin", "Image_Install");
        // Only this warning has the second, install button. The pinyin and no-sound boxes share
        // the same size and the Image_Yes rectangle.
        Add_Picture(QStringLiteral("bgwubi"),
            Box_Background(size, warn, QStringLiteral("⌨️"), QStringLiteral("没有找到五笔输入法！"),
                QStringLiteral("添加五笔输入法后再练；字根练习不需要它。要练 98 版，点“安装98版”。"),
                {{b, QStringLiteral("知道了"), Icon::None}, {install, QStringLiteral("安装98版"), Icon::None}}, false));
        Add_Picture(QStringLiteral("bgwubi_install"),
            Focus_Picture(install, QStringLiteral("安装98版"), Icon::None, warn, State::Pressed));
        Add_Picture(QStringLiteral("bgpinyin"),
            Box_Background(size, warn, QStringLiteral("⌨️"), QStringLiteral("没有找到拼音输入法！"),
                QStringLiteral("请先在 fcitx5 或 IBus 的输入法设置里添加拼音输入法，再选这一项。"),
                {{b, QStringLiteral("知道了"), Icon::None}}, false));
        // Listen-and-type on a computer that has no sound device.
        Add_Picture(QStringLiteral("bgnosound"),
            Box_Background(size, warn, QStringLiteral("🔇"), QStringLiteral("没有找到声音设备！"),
                QStringLiteral("听打要播放录音：请接上耳机或音箱，检查系统的声音设置后再试。"),
                {{b, QStringLiteral("知道了"), Icon::None}}, false));
        // One focus picture serves the single Image_Yes button of all three warning boxes, which
        // works because they share its place and size.
        Add_Picture(QStringLiteral("bgwubi_pinyin_yes"),
            Focus_Picture(b, QStringLiteral("知道了"), Icon::None, warn, State::Pressed));
    }
}

} // namespace

// A square button of the end-of-game boxes: an icon over a short caption.
void Game_Box_Button(
    QPainter &p, const QRectF &box, State state, const QString &caption, Icon glyph, const QColor &tone)
{
    // A hovered button is tinted with Accent and any other state with the tone. The base button is
    // drawn without caption or icon so that both can be placed in a column here.
    Button_Look look;
    look.Radius = 9;
    look.Inset = 2;
    look.Tint = state == State::Hover ? Palette::Accent : tone;
    Button(p, box, state, QString(), Icon::None, look);
    const QRectF body = box.adjusted(2, 2, -2, -2);
    // The ink is the plain tone when normal. Hover mixes Accent, and pressed mixes the tone, 30%
    // toward the text colour.
    const QColor ink
        = state == State::Normal ? tone : Mix(state == State::Hover ? Palette::Accent : tone, Palette::Text, 0.3);
    // The icon is 44% of the body height and sits 3 px from the top, with the caption in the rest;
    // for example, a 70-px box has a 66-px body, a 29-px icon and a caption from about 32 px down
    // to 1 px above the bottom.
    const qreal s = body.height() * 0.44;
    Draw_Icon(p, QRectF(body.center().x() - s / 2, body.top() + 3, s, s), glyph, ink);
    Caption(p, QRectF(body.left(), body.top() + 3 + s, body.width(), body.bottom() - body.top() - 4 - s), caption,
        Sans(10.5, QFont::Bold), state == State::Normal ? Palette::Text : Mix(ink, Palette::Text, 0.4));
}

namespace {
void Draw_Game_Boxes()
{
    // The two game forms give the background sizes; their button rectangles come from the same
    // forms.
    const QSize yn_size = Px("Form_Game_YesNo", "Form_Game_YesNo").size();
    const QSize yrn_size = Px("Form_Game_YesRetryNo", "Form_Game_YesRetryNo").size();
    const QRect cont = Px("Form_Game_YesNo", "Image_YesNo", 0), cancel2 = Px("Form_Game_YesNo", "Image_YesNo", 1);
    const QRect next = Px("Form_Game_YesRetryNo", "Image_YesRetryNo", 0),
                repeat = Px("Form_Game_YesRetryNo", "Image_YesRetryNo", 1),
                cancel3 = Px("Form_Game_YesRetryNo", "Image_YesRetryNo", 2);
    // These button sets are shared by every result, so all two-button boxes and all three-button
    // boxes have identical buttons.
    const std::vector<Box_Button> two
        = {{cont, QStringLiteral("继续"), Icon::Play}, {cancel2, QStringLiteral("结束"), Icon::Stop}};
    const std::vector<Box_Button> three = {{next, QStringLiteral("下一关"), Icon::Next},
        {repeat, QStringLiteral("重玩"), Icon::Repeat}, {cancel3, QStringLiteral("结束"), Icon::Stop}};
    const QColor win(0xF5, 0xA6, 0x23), lose(0x5C, 0x8D, 0xD6);
    // Three picks the go-on, replay or stop form and its three buttons; otherwise the two-button
    // form is used.
    struct Result {
        const char *Name;
        bool Three;
        QColor Tone;
        const char *Emoji, *Title, *Detail;
    };
    const Result results[] = {
        {"thiefwin", true, win, "🏃", "你赢了！警察没追上", "打字又快又准！下一关警察跑得更快。"},
        {"thieffailure", false, lose, "👮", "哎呀，被警察追上了！", "别灰心，再来一局吧？"},
        {"applewin", false, win, "🐷", "你赢了！小猪保住了苹果", "继续下一局，气球会来得更快哦。"},
        {"applefailure", false, lose, "🐺", "狼来了，石头砸到了小猪！", "太多气球飞走了。再来一局吧？"},
        {"mousewin", false, win, "🔨", "时间到，你赢了！", "地鼠被你打得团团转。继续下一局吗？"},
        {"mousefailure", false, lose, "🌸", "跑掉的地鼠太多了！", "花儿都开满了。再来一局吧？"},
        {"frogwin", true, win, "🐸", "五只青蛙都过河了，你赢了！", "下一关，木船会开得更快哦。"},
    };
    // Each result becomes a background named after it, with square buttons and its own win or lose
    // tone.
    for (const Result &r : results)
        Add_Picture(QString::fromLatin1(r.Name),
            Box_Background(r.Three ? yrn_size : yn_size, r.Tone, QString::fromUtf8(r.Emoji), QString::fromUtf8(r.Title),
                QString::fromUtf8(r.Detail), r.Three ? three : two, true));
    // The focused button of each box; "gamecancel" serves both boxes (same place and size).
    auto focus = [](const QRect &r, const QString &caption, Icon glyph) {
        QImage image = New_Picture(r.size(), true);
        QPainter p(&image);
        Prepare(p);
        // With State::Hover, Game_Box_Button takes both tint and ink from Accent, so the Teal
        // passed here does not change the picture.
        Game_Box_Button(p, QRectF(0, 0, r.width(), r.height()), State::Hover, caption, glyph, Palette::Teal);
        return image;
    };
    Add_Picture(QStringLiteral("gamecontinue"), focus(cont, QStringLiteral("继续"), Icon::Play));
    // Drawn from the two-button form's cancel rectangle only.
    Add_Picture(QStringLiteral("gamecancel"), focus(cancel2, QStringLiteral("结束"), Icon::Stop));
    Add_Picture(QStringLiteral("gamenext"), focus(next, QStringLiteral("下一关"), Icon::Next));
    Add_Picture(QStringLiteral("gamerepeat"), focus(repeat, QStringLiteral("重玩"), Icon::Repeat));
}
} // namespace

void Draw_Boxes()
{
    // Draws the program's message boxes first, then the game result boxes.
    Draw_Message_Boxes();
    Draw_Game_Boxes();
}

} // namespace Skin
