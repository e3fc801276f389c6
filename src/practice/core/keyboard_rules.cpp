/*
 * Applies the keyboard rules of the practice boxes. A check on each keystroke locks a box when the
 * key is refused, and a guard drops keys while an input method is on. An event filter on the
 * learner's box and its viewport drops input-method text, drops and middle-button pastes, and a
 * lost-focus hook hands the focus back. Input_Method_Is_Open can be replaced, and every user tests
 * it for emptiness before calling it.
 */
#include "practice/core/keyboard_rules.h"

#include "chinese/input_method.h"
#include "platform/key_codes.h"
#include "platform/rich_text_box.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/practice_state.h"

#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>

std::function<bool()> Input_Method_Is_Open = [] { return Input_Method_Open(); };

bool Is_Locked_Key(int key_code, int shift, Lock_Variant variant)
{
    // The whole modifier mask is compared, so Ctrl alone or Alt alone locks any key, while a mask
    // combining either with Shift does not lock here.
    if (shift == Shift_Mask::Ctrl || shift == Shift_Mask::Alt)
        return true;
    if (key_code == Key_Code::Insert && shift == Shift_Mask::Shift)
        return true;
    // Delete is refused under variants B and C, Backspace only under C.
    if (variant != Lock_Variant::A && key_code == Key_Code::Delete)
        return true;
    if (variant == Lock_Variant::C && key_code == Key_Code::Back)
        return true;
    return false;
}

void Lock_Shortcut_Keys(Rich_Text_Box *box, int key_code, int shift, Lock_Variant variant)
{
    if (box)
        box->Set_Locked(Is_Locked_Key(key_code, shift, variant));
}

namespace {
void Reset_English_Font(Rich_Text_Box *box)
{
    if (!box)
        return;
    // Keeps the box's present point size and changes only the family to the stored English one.
    const QFont font = English_Box_Font(box->font().pointSizeF());
    box->Set_Box_Font(font);
    box->Set_SelFontName(font.family());
}

// Filters the events the adapter would otherwise act on: input-method commits, drops and
// the X11 middle-button paste.
class User_Box_Filter : public QObject {
public:
    User_Box_Filter(Rich_Text_Box *box, std::function<bool()> english_only)
        : QObject(box), box(box), english_only(std::move(english_only))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::InputMethod: {
            auto *im = static_cast<QInputMethodEvent *>(event);
            // Swallows the whole input-method event, preedit and commit alike, so no composed text
            // reaches an English-only box; english_only is asked anew at each event.
            if (english_only && english_only() && Input_Method_Is_Open && Input_Method_Is_Open()) {
                Reset_English_Font(box);
                event->accept();
                return true;
            }
            // Returning false afterwards lets the box insert the commit, which then counts like a
            // key press.
            if (!im->commitString().isEmpty())
                Practice_Flags.Change_Guard = false;
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Only middle-button events on the viewport, where a text box gets its mouse events,
            // are swallowed; other buttons, and events on the box itself, pass on.
            if (watched != box && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
                event->accept();
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    Rich_Text_Box *box;
    std::function<bool()> english_only;
};
} // namespace

bool Input_Method_Guard(Rich_Text_Box *box, int &key_code)
{
    if (!Input_Method_Is_Open || !Input_Method_Is_Open())
        return false;
    key_code = 0;
    Reset_English_Font(box);
    return true;
}

void Protect_User_Box(Rich_Text_Box *box, bool english_only)
{
    Protect_User_Box(box, std::function<bool()>([english_only] { return english_only; }));
}

void Protect_User_Box(Rich_Text_Box *box, std::function<bool()> english_only)
{
    if (!box)
        return;
    box->Set_AutoVerbMenu(false);
    box->setAcceptDrops(false);
    box->viewport()->setAcceptDrops(false);
    // One filter, owned by the box, watches both the box and its viewport; the viewport refuses
    // drops too because it receives the drag events.
    auto *filter = new User_Box_Filter(box, english_only);
    box->installEventFilter(filter);
    box->viewport()->installEventFilter(filter);
}

void Make_Single_Line(Rich_Text_Box *box)
{
    if (!box)
        return;
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(false);
}

void Prepare_Source_Box(Rich_Text_Box *box)
{
    if (!box)
        return;
    Make_Single_Line(box);
    box->Set_Locked(true);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->Set_AutoVerbMenu(false);
    box->setAcceptDrops(false);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    // The prompt selection must show although the focus is in the learner's box.
    QPalette p = box->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    box->setPalette(p);
}

void Keep_Focus(Rich_Text_Box *box, QWidget *panel)
{
    if (!box)
        return;
    QPointer<Rich_Text_Box> guarded(box);
    // A null panel means the box's own visibility decides.
    QPointer<QWidget> guarded_panel(panel ? panel : box);
    box->On_LostFocus = [guarded, guarded_panel] {
        // After the focus change has finished; a modal box keeps its own focus meanwhile.
        QTimer::singleShot(0, guarded, [guarded, guarded_panel] {
            if (!guarded || !guarded_panel)
                return;
            if (guarded->isEnabled() && guarded_panel->isVisible() && guarded->isVisible() && !guarded->hasFocus())
                guarded->setFocus(Qt::OtherFocusReason);
        });
    };
}
