/*
 * Implements frameless modal boxes drawn from pictures, with controls placed from the layout
 * tables and keys taken through an application-wide event filter. Skinned_Box sizes itself from
 * its form's layout row, and Finish_Loading rescales and then paints the background. The filter
 * hands presses to Box_Key_Down and paired releases to Box_Key_Up. Form_Yes closes on its one
 * button. Choice_Box tracks a focused button and stores the chosen index through Store_Answer
 * before done(0). Box_Buttons reloads a button's picture only when its name changes.
 */
#include "app/message_boxes.h"
#include <QMessageBox>
#include "settings/keys.h"
#include "chinese/wubi98_install.h"

#include "app/captions.h"
#include "app/form_clavora.h"
#include "app/layout.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/services.h"
#include "platform/sound.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

qint16 YesNo_Answer = 0;
qint16 YesRetryNo_Answer = 0;

namespace {
// Exact match of code and mask, so Ctrl+Shift+Y (mask 3) is not Ctrl+Y.
bool Is(int key_code, int shift, int want_code, int want_shift)
{
    return key_code == want_code && shift == want_shift;
}
} // namespace

// ---------------------------------------------------------------------------------------

Skinned_Box::Skinned_Box(QWidget *owner, const char *form, const QString &background_name)
    : QDialog(owner ? owner : Main_Window(), Qt::Dialog | Qt::FramelessWindowHint)
    , form_name(QString::fromLatin1(form))
    , background(background_name)
{
    // This is the parent after the fallback to the main window; showEvent centres the box over it.
    owner_window = parentWidget();
    setObjectName(form_name);
    setModal(true);
    // The box's size comes from the row whose name equals the form, such as "Form_YesNo"; a
    // missing row gives a 0×0 box.
    const QRect frame = Layout_Pixel_Rect(form, form);
    setFixedSize(frame.size());
    // Installed on the whole application, so keys reach eventFilter before the focused control;
    // the destructor removes the filter.
    qApp->installEventFilter(this);
}

Skinned_Box::~Skinned_Box()
{
    qApp->removeEventFilter(this);
}

Image_Control *Skinned_Box::Add_Button(const char *name, int index)
{
    // The button is parented to the box and placed from this form's row with the given name and
    // index.
    auto *button = new Image_Control(this);
    button->setObjectName(QString::fromLatin1(name));
    const QByteArray form = form_name.toLatin1();
    button->setGeometry(Layout_Pixel_Rect(form.constData(), name, index));
    button->setCursor(Hand_Cursor());
    // The accessible name is set only when a caption exists for this button.
    if (const char *caption = Captions::Box_Button_Caption(form.constData(), name, index))
        button->setAccessibleName(QString::fromUtf8(caption));
    return button;
}

void Skinned_Box::Finish_Loading()
{
    // The fixed size is lifted so the box can be resized with its controls, then fixed again at
    // the scaled size. The background is loaded after any rescaling.
    if (System_Parameter.Scale_Ratio != 1.0f) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Resize_Form_Controls(this, System_Parameter.Scale_Ratio);
        setFixedSize(size());
    }
    Load_Picture_To_Form(this, background);
}

void Skinned_Box::Set_Background(const QString &name)
{
    background = name;
    Load_Picture_To_Form(this, background);
}

// By default no press is consumed, so the keys pass on to the controls.
bool Skinned_Box::Box_Key_Down(int, int)
{
    return false;
}

void Skinned_Box::Box_Key_Up(int, int) { }

bool Skinned_Box::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Only widgets inside this box are handled, and only while it is shown.
    if (widget->window() != this || !isVisible())
        return false;
    // Seen once, at the control the key goes to first.
    if (widget != (focusWidget() ? focusWidget() : this))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const int key_code = Key_Code_Of(key);
    // Keys that Key_Code_Of maps to 0 are left to Qt.
    if (key_code == 0)
        return false;
    const int shift = Shift_Mask_Of(key->modifiers());
    if (type == QEvent::KeyPress) {
        // Remembering the press lets the release be paired with it. A key already held when the
        // box opened has no entry, so its release is never reported.
        keys_down.insert(key_code);
        return Box_Key_Down(key_code, shift);
    }
    // Auto-repeat releases are skipped. Handled releases still return false, so controls also see
    // them.
    if (key->isAutoRepeat() || !keys_down.remove(key_code))
        return false;
    Box_Key_Up(key_code, shift);
    return false;
}

void Skinned_Box::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc mean what each box's key table says, never the dialog's defaults.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Skinned_Box::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The box is placed only on its first show; later shows keep its position.
    if (placed)
        return;
    placed = true;
    QRect area;
    // The box centres over the owner's frame when the owner is visible and centring on screen is
    // not requested. Otherwise it uses the screen's available area, and it does not move when
    // neither area is valid.
    if (!centre_on_screen && owner_window && owner_window->isVisible())
        area = owner_window->frameGeometry();
    else if (QScreen *screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void Skinned_Box::closeEvent(QCloseEvent *event)
{
    // A close from the window system is refused and passed to System_Close instead. Closes started
    // by the program go to QDialog.
    if (event->spontaneous()) {
        event->ignore();
        System_Close();
        return;
    }
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------------------------------

void Box_Buttons::Show(Image_Control *button, const QString &name)
{
    // A null button is ignored, and so is a repeated name. An empty name on a never-shown button
    // also does nothing, because value() returns an empty string.
    if (!button || shown.value(button) == name)
        return;
    shown.insert(button, name);
    if (name.isEmpty())
        button->Clear_Picture();
    else
        Load_Picture_To_Image(button, name);
}

// ---------------------------------------------------------------------------------------

Form_Yes::Form_Yes(QWidget *owner, const QString &background_name)
    : Form_Yes(owner, "Form_Yes", background_name, QStringLiteral("yes1"))
{
}

Form_Yes::Form_Yes(QWidget *owner, const char *form, const QString &background_name, const QString &pressed)
    : Skinned_Box(owner, form, background_name), pressed_picture(pressed)
{
    Image_Yes = Add_Button("Image_Yes");
    Image_Yes->On_Click = [this] { Choose(); };
    Finish_Loading();
}

void Form_Yes::Choose()
{
    // The guard means a double click, or a key plus a click, closes the box only once.
    if (choosing)
        return;
    choosing = true;
    Play_Click_Sound();
    // The pressed picture is shown only if the button shows nothing yet, with a short pause so it
    // is seen before the box closes.
    if (pictures.Shown(Image_Yes).isEmpty()) {
        pictures.Show(Image_Yes, pressed_picture);
        Delay_Time(300);
    }
    done(0);
}

void Form_Yes::Box_Key_Up(int key_code, int shift)
{
    using namespace Shift_Mask;
    // These act on release; presses are not consumed, because Box_Key_Down keeps the default.
    if (Is(key_code, shift, Key_Code::Return, 0) || Is(key_code, shift, Key_Code::Escape, 0)
        || Is(key_code, shift, Key_Code::F4, Alt) || Is(key_code, shift, 'Y', Ctrl))
        Choose();
}

Form_WubiPin::Form_WubiPin(QWidget *owner, const QString &background_name)
    : Form_Yes(owner, "Form_WubiPin", background_name, QStringLiteral("bgwubi_pinyin_yes"))
{
    setWindowTitle(QStringLiteral("五笔拼音"));
    // Only the "bgwubi" background gets the install button.
    if (background_name == QLatin1String("bgwubi")) {
        Image_Install = Add_Button("Image_Install");
        Image_Install->setAccessibleName(QStringLiteral("安装五笔 98 版"));
        Image_Install->On_Click = [this] { Install(); };
        // The box was rescaled before this button existed.
        if (System_Parameter.Scale_Ratio != 1.0f)
            Resize_Form_Controls(Image_Install, System_Parameter.Scale_Ratio);
    }
}

// This is a replaceable static action. The Wubi settings are written only when the install
// succeeds, and the messages are returned either way.
std::function<QStringList()> Form_WubiPin::Install_Wubi98_Action = [] {
    const Wubi98_Install_Result result = Install_Wubi98(App_Path, User_Data_Home());
    if (result.Ok) {
        // The learner asked for the 98 edition: it becomes the Wubi method KX opens.
        Setting_Keys::Wubi_Code_Value.Write(QString::fromUtf8(Wubi98_Method_Id));
        Setting_Keys::Wubi_Code_Name.Write(QString::fromUtf8(Wubi98_Method_Name));
    }
    return result.Messages;
};

void Form_WubiPin::Install()
{
    Play_Click_Sound();
    // An empty action gives an empty report.
    const QStringList report = Install_Wubi98_Action ? Install_Wubi98_Action() : QStringList();
    // The box closes before the report is shown, and the report is parented to the box's owner.
    done(0);
    QMessageBox box(QMessageBox::Information, QStringLiteral("安装五笔 98 版"), report.join(QLatin1Char('\n')),
        QMessageBox::Ok, parentWidget());
    box.exec();
}

void Form_WubiPin::Box_Key_Up(int key_code, int shift)
{
    // Space chooses; every other key falls back to Form_Yes's table.
    if (Is(key_code, shift, Key_Code::Space, 0))
        Choose();
    else
        Form_Yes::Box_Key_Up(key_code, shift);
}

void Show_WubiPin_Notice(const QString &picture)
{
    Form_WubiPin box(Main_Window(), picture);
    box.exec();
}

// ---------------------------------------------------------------------------------------

Choice_Box::Choice_Box(QWidget *owner, const char *form, const QString &background_name, const char *button_name,
    int button_count, const QString &prefix, int wait, const QString &detail)
    : Skinned_Box(owner, form, background_name), focus_prefix(prefix), default_detail(detail), wait_ms(wait)
{
    // The detail label exists only when the form's layout has a Label_Detail row. It ignores the
    // mouse, so clicks reach the buttons under it.
    if (Find_Control_Rect(form, "Label_Detail", -1)) {
        detail_label = new QLabel(this);
        detail_label->setObjectName(QStringLiteral("Label_Detail"));
        detail_label->setGeometry(Layout_Pixel_Rect(form, "Label_Detail", -1));
        detail_label->setWordWrap(true);
        detail_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        detail_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = detail_label->font();
        font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
        font.setPixelSize(12);
        detail_label->setFont(font);
        QPalette palette = detail_label->palette();
        palette.setColor(QPalette::WindowText, QColor(0x44, 0x55, 0x60));
        detail_label->setPalette(palette);
        detail_label->setText(default_detail);
    }
    // Buttons come from control-array rows 0 to button_count-1, and each is bound to its own
    // index.
    for (int i = 0; i < button_count; ++i) {
        Image_Control *button = Add_Button(button_name, i);
        button->On_Click = [this, i] { Choose(i); };
        buttons.append(button);
    }
    Finish_Loading();
    // The first button starts with its focus picture. With no buttons, value(0) is nullptr, which
    // Show ignores.
    pictures.Show(buttons.value(0), Focus_Picture(0));
}

Choice_Box::Choice_Box(QWidget *owner, const char *form, const QString &background_name, const char *button_name,
    const QStringList &names, int wait)
    : Skinned_Box(owner, form, background_name), focus_pictures(names), wait_ms(wait)
{
    // The button count follows the names list, and this box never gets a detail label.
    for (int i = 0; i < names.size(); ++i) {
        Image_Control *button = Add_Button(button_name, i);
        button->On_Click = [this, i] { Choose(i); };
        buttons.append(button);
    }
    Finish_Loading();
    pictures.Show(buttons.value(0), Focus_Picture(0));
}

QString Choice_Box::Focus_Picture(int index) const
{
    // A name from the list wins. Otherwise the prefix and the index are joined, e.g. "yn" and 1
    // give "yn1".
    if (index < focus_pictures.size())
        return focus_pictures.at(index);
    return focus_prefix + QString::number(index);
}

void Choice_Box::Set_Detail(const QString &text)
{
    // Empty text restores the default detail.
    if (detail_label)
        detail_label->setText(text.isEmpty() ? default_detail : text);
}

QString Choice_Box::Detail() const
{
    return detail_label ? detail_label->text() : QString();
}

void Choice_Box::Set_Focus(int index)
{
    // An out-of-range or unchanged index causes no picture reload.
    if (index < 0 || index >= buttons.size() || index == focused)
        return;
    pictures.Show(buttons.value(focused), QString());
    focused = index;
    pictures.Show(buttons.value(focused), Focus_Picture(index));
}

void Choice_Box::Choose(int index)
{
    // An invalid index returns before choosing is set, so a later valid choice still works.
    if (choosing || index < 0 || index >= buttons.size())
        return;
    choosing = true;
    Play_Click_Sound();
    // The focus picture moves to the chosen button before the wait. Without Show_Chosen, a clicked
    // button that is not focused never shows it.
    if (Show_Chosen) {
        pictures.Show(buttons.value(focused), QString());
        pictures.Show(buttons.value(index), Focus_Picture(index));
    }
    // A wait of 0, as in the control-set box, skips the pause.
    if (wait_ms > 0)
        Delay_Time(float(wait_ms));
    // done(0) gives every choice the same result, so the index reaches callers only through
    // Store_Answer.
    Store_Answer(index);
    done(0);
}

Form_YesNo::Form_YesNo(QWidget *owner, const QString &background_name)
    : Choice_Box(owner, "Form_YesNo", background_name, "Image_YesNo", 2, QStringLiteral("yn"), 100,
        QStringLiteral("重练：从头再来；结束：停止这次练习。"))
{
    Image_YesNo[0] = buttons[0];
    Image_YesNo[1] = buttons[1];
}

Form_YesNo::Form_YesNo(QWidget *owner, const char *form, const QString &background_name, const QStringList &names)
    : Choice_Box(owner, form, background_name, "Image_YesNo", names, 100)
{
    Image_YesNo[0] = buttons[0];
    Image_YesNo[1] = buttons[1];
}

bool Form_YesNo::Box_Key_Down(int key_code, int shift)
{
    using namespace Shift_Mask;
    if (Is(key_code, shift, 'Y', Ctrl))
        Choose(0);
    else if (Is(key_code, shift, 'N', Ctrl) || Is(key_code, shift, Key_Code::F4, Alt)
        || Is(key_code, shift, Key_Code::Escape, 0))
        Choose(1);
    else if (key_code == Key_Code::Return && shift == 0)
        Choose(Focused());
    else if (key_code == Key_Code::Tab || key_code == Key_Code::Left || key_code == Key_Code::Up
        || key_code == Key_Code::Right || key_code == Key_Code::Down)
        Set_Focus(1 - Focused());
    else
        return false;
    // Consumed keys return true, so the focused control never sees them.
    return true;
}

Form_YesRetryNo::Form_YesRetryNo(QWidget *owner, const QString &background_name)
    : Choice_Box(owner, "Form_YesRetryNo", background_name, "Image_YesRetryNo", 3, QStringLiteral("yrn"), 100,
        QStringLiteral("继续下一部分、重练这一部分，或结束练习。"))
{
    for (int i = 0; i < 3; ++i)
        Image_YesRetryNo[i] = buttons[i];
}

Form_YesRetryNo::Form_YesRetryNo(
    QWidget *owner, const char *form, const QString &background_name, const QStringList &names)
    : Choice_Box(owner, form, background_name, "Image_YesRetryNo", names, 100)
{
    for (int i = 0; i < 3; ++i)
        Image_YesRetryNo[i] = buttons[i];
}

Form_Game_YesNo::Form_Game_YesNo(QWidget *owner, const QString &background_name)
    : Form_YesNo(
        owner, "Form_Game_YesNo", background_name, {QStringLiteral("gamecontinue"), QStringLiteral("gamecancel")})
{
    setWindowTitle(QStringLiteral("游戏结束"));
}

Form_Game_YesRetryNo::Form_Game_YesRetryNo(QWidget *owner, const QString &background_name)
    : Form_YesRetryNo(owner, "Form_Game_YesRetryNo", background_name,
        {QStringLiteral("gamenext"), QStringLiteral("gamerepeat"), QStringLiteral("gamecancel")})
{
    setWindowTitle(QStringLiteral("游戏结束"));
    // Only the game's three-way box moves the focus picture to the clicked button.
    Show_Chosen = true;
}

bool Form_YesRetryNo::Box_Key_Down(int key_code, int shift)
{
    using namespace Shift_Mask;
    if (Is(key_code, shift, 'Y', Ctrl))
        Choose(0);
    else if (Is(key_code, shift, 'R', Ctrl))
        Choose(1);
    else if (Is(key_code, shift, Key_Code::Escape, 0) || Is(key_code, shift, Key_Code::F4, Alt)
        || Is(key_code, shift, 'N', Ctrl))
        Choose(2);
    else if (key_code == Key_Code::Return && shift == 0)
        Choose(Focused());
    else if (key_code == Key_Code::Left || key_code == Key_Code::Up)
        Set_Focus((Focused() + 2) % 3);
    else if (key_code == Key_Code::Right || key_code == Key_Code::Down || key_code == Key_Code::Tab)
        Set_Focus((Focused() + 1) % 3);
    else
        return false;
    return true;
}

// With a wait of 0, the box closes right after the click sound. The prefix equals the background
// name, giving focus pictures "bgcontrol_set0" and "bgcontrol_set1".
Form_Control_Set_Change::Form_Control_Set_Change(QWidget *owner)
    : Choice_Box(owner, "Form_Control_Set_Change", QStringLiteral("bgcontrol_set"), "Image_YesNo", 2,
        QStringLiteral("bgcontrol_set"), 0)
{
    Image_YesNo[0] = buttons[0];
    Image_YesNo[1] = buttons[1];
}

bool Form_Control_Set_Change::Box_Key_Down(int key_code, int shift)
{
    using namespace Shift_Mask;
    // Unlike Form_YesNo, Space here also picks the first button.
    if (Is(key_code, shift, Key_Code::Space, 0) || Is(key_code, shift, 'Y', Ctrl))
        Choose(0);
    else if (Is(key_code, shift, Key_Code::Escape, 0) || Is(key_code, shift, Key_Code::F4, Alt)
        || Is(key_code, shift, 'N', Ctrl))
        Choose(1);
    else if (key_code == Key_Code::Return && shift == 0)
        Choose(Focused());
    else if (key_code == Key_Code::Tab || key_code == Key_Code::Left || key_code == Key_Code::Up
        || key_code == Key_Code::Right || key_code == Key_Code::Down)
        Set_Focus(1 - Focused());
    else
        return false;
    return true;
}
