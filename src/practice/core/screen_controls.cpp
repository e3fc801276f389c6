/*
 * Creates the controls shared by the practice screens and places each at its layout-table
 * rectangle in twips, found by form, control name and optional array index. Key images fill a list
 * indexed by key image number. Figure labels get blue 10.5-point text and an accessible caption
 * chosen from their name. Speed bars are filled labels in the speed-bar colour. All of them let
 * mouse events through.
 */
#include "practice/core/screen_controls.h"

#include "app/layout.h"
#include "platform/controls.h"
#include "practice/core/practice_state.h"

#include <QLabel>

bool Place_Control(QWidget *widget, const char *form, const char *name, int index)
{
    const Control_Rect *r = Find_Control_Rect(form, name, index);
    // A null widget or a name absent from the table leaves the widget where it is.
    if (!widget || !r)
        return false;
    Move_Twips(widget, r->Left, r->Top, r->Width, r->Height);
    return true;
}

void Create_Key_Images(
    QList<Image_Control *> &images, QWidget *parent, const char *form, const char *name, int first, int count)
{
    // The list only grows; entries outside first … first + count - 1 keep what they held.
    if (images.size() < first + count)
        images.resize(first + count, nullptr);
    for (int k = first; k < first + count; ++k) {
        auto *image = new Image_Control(parent);
        // Named like a control-array member: name "Key" and k 3 give "Key(3)".
        image->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k));
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        Place_Control(image, form, name, k);
        images[k] = image;
    }
}

namespace {
// What a figure label shows, as the caption beside it on the screen picture says; a screen
// reader reads it after the figure.
QString Figure_Caption(const char *name)
{
    static const struct {
        const char *Part;
        const char *Caption;
    } rules[]
        = {{"Time_Info", "用时"}, {"Course_Name", "课程"}, {"Show_Msg", "课程"}, {"Right_or_Wrong_Rate", "正确率"},
            {"RightWrong_Rate", "正确率"}, {"Process_Speed", "进度"}, {"Line_Info", "进度"},
            {"Label_Word_Num", "已学单词"}, {"Label_Key_Char_Count", "得分"}, {"Speed_Info", "速度"}};
    const QLatin1String label(name);
    // The first rule whose part occurs anywhere in the name wins, so "Label_Time_Info" matches
    // "Time_Info"; with no match the description stays empty.
    for (const auto &rule : rules)
        if (label.contains(QLatin1String(rule.Part)))
            return QString::fromUtf8(rule.Caption);
    return QString();
}
} // namespace

QLabel *Create_Figure_Label(QWidget *parent, const char *form, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The label's text is its accessible name (a live figure); the caption describes it.
    label->setAccessibleDescription(Figure_Caption(name));
    // Placed without an index, so the table entry must be a single control.
    Place_Control(label, form, name);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(p);
    // The screen's own lettering, like the captions drawn on the screen picture.
    QFont font = label->font();
    font.setPointSizeF(10.5);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel *Create_Speed_Bar(QWidget *parent, const char *form, const char *name)
{
    auto *bar = new QLabel(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setAccessibleDescription(QStringLiteral("速度"));
    Place_Control(bar, form, name);
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, Speed_Bar_Color);
    bar->setPalette(p);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bar;
}
