/*
 * Builds and runs the main window, which is frameless and skinned. The constructor creates the
 * background picture, eleven function buttons, twelve hidden screens (each paired with an activity
 * from Create_Activity), the menu panels with their items, and the timers, then filters every
 * application event. Clicks and hovers on buttons and items go to Function_Button_Click/Hover and
 * Menu_Item_Click/Hover with their indexes. Keys reaching the focused control go to
 * Form_Key_Down/Up, and then their character goes to the activity of Navigation.Current_Screen,
 * which also receives every Timer_Check tick. Button and item pictures are tracked by name, so
 * setting an unchanged name loads nothing.
 */
#include "app/form_clavora.h"

#include "app/activity.h"
#include "app/captions.h"
#include "app/help.h"
#include "app/hot_keys.h"
#include "app/layout.h"
#include "app/message_boxes.h"
#include "app/navigation.h"
#include "app/popup_menu.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "settings/form_control.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {
// Set first thing in the constructor and cleared by the destructor only while it still points at
// that window.
Form_Clavora *The_Main_Window = nullptr;

// Layout section passed to every Layout_Pixel_Rect call of this window.
const char *const Form = "Form_Clavora";

// Tags of the screens, as stored.
const char *const Screen_Tags[12] = {"键位练习", "文章练习多行对照式", "自由录入", "警察抓小偷", "吃苹果", "打地鼠",
    "青蛙过河", "速度外部测试", "速度内部测试", "单词练习", "五笔字根练习", "用户记录"};
// Tags of menu panels 0-4 in menu order; the Wubi panel gets the Chinese menu's tag in
// Build_Menus.
const char *const Menu_Tags[5] = {"菜单英文", "菜单中文", "菜单游戏", "菜单测试", "菜单其它"};

// A pale veil over an item that cannot be chosen.
QPixmap Greyed_Item_Picture(const QSize &size)
{
    // expandedTo keeps the pixmap at least 1×1, so a control of size 0×0 still gets a non-null
    // picture. White at alpha 150 of 255 leaves the item faintly visible.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    picture.fill(QColor(255, 255, 255, 150));
    return picture;
}

} // namespace

// Checked at compile time so that Captions::Menus[g][i] in Build_Menus never reads past a menu's
// captions.
static_assert(
    [] {
        for (int g = 0; g < Menu_Count; ++g)
            if (Captions::Menu_Sizes[g] != Menu_Item_Count[g])
                return false;
        return true;
    }(),
    "every menu item has its caption");

Form_Clavora *Main_Window()
{
    return The_Main_Window;
}

// Order matters: buttons are children of Picture_Main_BG, and activities receive the screens, so
// the background and screens must exist first.
Form_Clavora::Form_Clavora() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    // Set before anything else so that Main_Window() already returns this window while the rest of
    // the construction runs.
    The_Main_Window = this;
    // The shell's shared state starts afresh with every main window.
    Reset_Navigation();
    // Handles pending events before the long build starts.
    QCoreApplication::processEvents();

    setObjectName(QStringLiteral("Form_Clavora"));
    setWindowTitle(QStringLiteral("妙指键苑"));
    // Only the size comes from the layout; the position is set at the first show.
    const QRect frame = Layout_Pixel_Rect(Form, "Form_Clavora");
    resize(frame.size());
    setFocusPolicy(Qt::StrongFocus);

    Picture_Main_BG = new Picture_Box(this);
    Picture_Main_BG->setObjectName(QStringLiteral("Picture_Main_BG"));
    Picture_Main_BG->setGeometry(Layout_Pixel_Rect(Form, "Picture_Main_BG"));
    Build_Buttons();
    Build_Screens();
    Build_Menus();
    Picture_Temp = new Picture_Box(this);
    Picture_Temp->setObjectName(QStringLiteral("Picture_Temp"));
    Picture_Temp->hide();
    Build_Timers();

    // Screen index i and activity index i always match; Current_Activity relies on this.
    for (int i = 0; i < 12; ++i)
        activities[i] = Create_Activity(i, Picture_BG[i]);

    // The input-method layer shows its notice through the shell's box.
    Show_Input_Method_Notice = [](const QString &picture) { Show_WubiPin_Notice(picture); };
    // Function button 6, Ctrl+F and the right-click menu open the function settings.
    Open_Function_Settings = Show_Function_Settings;
    // Not kept in a member.
    new Form_PopupMenu(this);

    // Loading the window.
    if (System_Parameter.Scale_Ratio != 1.0f)
        Resize_Form_Controls(this, System_Parameter.Scale_Ratio);
    // The window has no system menu here, so the ownership notice has no place to go; the
    // About window carries it.
    Load_Main_Form_Picture_and_Mouse_Icon();
    // The media player is made ready by the sound service on first use.
    Play_BG_Music(System_Parameter.BG_Music_File);

    // An application-wide filter sees the events of every object; eventFilter keeps only this
    // window's widgets.
    qApp->installEventFilter(this);
}

// The filter is removed first, so no event reaches a window being torn down. Timers stop before
// the activities are deleted, so no Timer_Check tick reaches a deleted activity. The activities
// are plain pointers owned here; widgets and timers go with the QWidget's children.
Form_Clavora::~Form_Clavora()
{
    qApp->removeEventFilter(this);
    for (QTimer *timer : All_Timers())
        timer->stop();
    for (Activity *&activity : activities) {
        delete activity;
        activity = nullptr;
    }
    // A newer main window registered meanwhile keeps its place.
    if (The_Main_Window == this)
        The_Main_Window = nullptr;
}

void Form_Clavora::Build_Buttons()
{
    // A nullptr entry leaves that button without a tooltip; only buttons 6-10 have one, and only
    // 7-10 get a tag.
    static const char *const tips[11] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "功能设置", "系统帮助",
        "关于妙指键苑", "最小化", "退出系统"};
    static const char *const tags[11]
        = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Help", "About", "Min_Show", "End"};
    for (int i = 0; i < 11; ++i) {
        auto *button = new Image_Control(Picture_Main_BG);
        button->setObjectName(QStringLiteral("Image_Function_Module"));
        button->setGeometry(Layout_Pixel_Rect(Form, "Image_Function_Module", i));
        button->setAccessibleName(QString::fromUtf8(Captions::Function_Buttons[i]));
        if (tips[i])
            button->Set_ToolTipText(QString::fromUtf8(tips[i]));
        if (tags[i])
            button->Tag = QString::fromUtf8(tags[i]);
        // Each handler captures its button's index; the four mouse-move arguments are ignored.
        button->On_MouseMove = [i](int, int, int, int) { Function_Button_Hover(i); };
        button->On_Click = [i] { Function_Button_Click(i); };
        Image_Function_Module[i] = button;
    }
}

// Screens start hidden; Screen_Tags is read in index order, so tag i belongs to screen i.
void Form_Clavora::Build_Screens()
{
    for (int i = 0; i < 12; ++i) {
        auto *screen = new Picture_Box(this);
        screen->setObjectName(QStringLiteral("Picture_BG"));
        screen->Tag = QString::fromUtf8(Screen_Tags[i]);
        screen->setGeometry(Layout_Pixel_Rect(Form, "Picture_BG", i));
        screen->hide();
        Picture_BG[i] = screen;
    }
}

void Form_Clavora::Build_Menus()
{
    // Each entry points at the first element of a member array. The order (English, Chinese, Game,
    // Speed test, Other, Wubi) must match item_names and the cases of Menu_Item, and
    // Menu_Item_Count[g] must not exceed the size of the matching array.
    Image_Control **items[Menu_Count] = {Image_English_Type, Image_Chinese_Type, Image_Game, Image_Speed_Test,
        Image_Other_Function, Image_Wubi_MenuItem};
    static const char *const item_names[Menu_Count] = {"Image_English_Type", "Image_Chinese_Type", "Image_Game",
        "Image_Speed_Test", "Image_Other_Function", "Image_Wubi_MenuItem"};
    for (int g = 0; g < Menu_Count; ++g) {
        Picture_Box *holder = nullptr;
        // Menus 0-4 get an outer panel with an inner panel covering it, and their items go on the
        // inner one. The Wubi menu is a single panel, a child of the window itself, that holds its
        // items directly.
        if (g < 5) {
            auto *outer = new Picture_Box(this);
            outer->setObjectName(QStringLiteral("Picture_BG_PopMenu_BG"));
            outer->Tag = QString::fromUtf8(Menu_Tags[g]);
            outer->setGeometry(Layout_Pixel_Rect(Form, "Picture_BG_PopMenu_BG", g));
            outer->hide();
            auto *inner = new Picture_Box(outer);
            inner->setObjectName(QStringLiteral("Picture_BG_PopMenu"));
            inner->setGeometry(0, 0, outer->width(), outer->height());
            Picture_BG_PopMenu_BG[g] = outer;
            Picture_BG_PopMenu[g] = inner;
            holder = inner;
        } else {
            Picture_BG_PopMenu_Wubi = new Picture_Box(this);
            Picture_BG_PopMenu_Wubi->setObjectName(QStringLiteral("Picture_BG_PopMenu_Wubi"));
            Picture_BG_PopMenu_Wubi->Tag = QStringLiteral("菜单中文");
            Picture_BG_PopMenu_Wubi->setGeometry(Layout_Pixel_Rect(Form, "Picture_BG_PopMenu_Wubi"));
            Picture_BG_PopMenu_Wubi->hide();
            holder = Picture_BG_PopMenu_Wubi;
        }
        for (int i = 0; i < Menu_Item_Count[g]; ++i) {
            auto *item = new Image_Control(holder);
            item->setObjectName(QString::fromLatin1(item_names[g]));
            // Item rectangles are relative to the holder panel.
            item->setGeometry(Menu_Item_Pixel_Rect(g, i));
            item->setAccessibleName(QString::fromUtf8(Captions::Menus[g][i]));
            item->On_MouseMove = [g, i](int, int, int, int) { Menu_Item_Hover(g, i); };
            item->On_Click = [g, i] { Menu_Item_Click(g, i); };
            items[g][i] = item;
        }
    }
    // Only the two speed-test items have tooltips set by name here.
    Image_Speed_Test[0]->Set_ToolTipText(QStringLiteral("对照电脑外的原稿测试"));
    Image_Speed_Test[1]->Set_ToolTipText(QStringLiteral("对照电脑内的电子文档测试"));
    // A hot-key caption whose first character is the terminator means no hot key, and the item
    // gets no tooltip.
    for (int i = 0; i < Menu_Item_Count[Menu_Index::Other]; ++i)
        if (*Captions::Other_Menu_Hot_Keys[i])
            Image_Other_Function[i]->Set_ToolTipText(
                QStringLiteral("快捷键 ") + QString::fromLatin1(Captions::Other_Menu_Hot_Keys[i]));
    // Without a configured support address the mail item is greyed and does nothing.
    if (!Support_Mail_Available()) {
        // Item 4 of the Other menu is the mail item. Set_Menu_Item_Picture keeps this veil when
        // the item's stored name is empty, because an unchanged "" returns early.
        Image_Other_Function[4]->setEnabled(false);
        Image_Other_Function[4]->Set_Picture(Greyed_Item_Picture(Image_Other_Function[4]->size()));
    }
}

void Form_Clavora::Build_Timers()
{
    // An interval of 0 is not set, so the game timers keep QTimer's default of 0, which fires on
    // every pass of the event loop once started.
    auto make = [this](const char *name, int interval) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        if (interval > 0)
            timer->setInterval(interval);
        return timer;
    };
    Timer_Check = make("Timer_Check", 10);
    Timer_Free_Type = make("Timer_Free_Type", 100);
    Timer_Move_Picture = make("Timer_Move_Picture", 200);
    Timer_Game_Police = make("Timer_Game_Police", 0);
    Timer_Game_Pig_Control = make("Timer_Game_Pig_Control", 0);
    Timer_Game_Pig_Move = make("Timer_Game_Pig_Move", 0);
    Timer_Game_Mouse_Control = make("Timer_Game_Mouse_Control", 0);
    Timer_Game_Mouse_Show = make("Timer_Game_Mouse_Show", 0);
    // Only Timer_Check is connected here. When Navigation.Current_Screen is outside 0-11, ticks
    // reach no activity.
    connect(Timer_Check, &QTimer::timeout, this, [this] {
        if (Activity *activity = Current_Activity())
            activity->Timer_Check_Tick();
    });
}

// All eight timers, in no particular order; the destructor stops each one.
QList<QTimer *> Form_Clavora::All_Timers() const
{
    return {Timer_Check, Timer_Free_Type, Timer_Game_Police, Timer_Move_Picture, Timer_Game_Pig_Control,
        Timer_Game_Pig_Move, Timer_Game_Mouse_Control, Timer_Game_Mouse_Show};
}

void Form_Clavora::Load_Main_Form_Picture_and_Mouse_Icon()
{
    // The background picture named "myjm" is loaded before the cursors are set.
    Load_Picture_To_PictureBox(Picture_Main_BG, QStringLiteral("myjm"));
    const QCursor hand = Hand_Cursor();
    for (Image_Control *button : Image_Function_Module)
        button->setCursor(hand);
    for (int g = 0; g < Menu_Count; ++g)
        for (int i = 0; i < Menu_Item_Count[g]; ++i)
            Menu_Item(g, i)->setCursor(hand);
    // Lets the new picture and cursors be painted before construction goes on.
    QCoreApplication::processEvents();
}

Activity *Form_Clavora::Activity_Of(int screen) const
{
    // For example, -1 or 12 gives nullptr instead of reading outside the array.
    return screen >= 0 && screen < 12 ? activities[screen] : nullptr;
}

void Form_Clavora::Replace_Activity(int screen, Activity *activity)
{
    // The window takes ownership in every case: an activity for a screen outside 0-11 is deleted
    // at once.
    if (screen < 0 || screen >= 12) {
        delete activity;
        return;
    }
    // The previous activity is deleted before the new one takes its place.
    delete activities[screen];
    activities[screen] = activity;
}

Activity *Form_Clavora::Current_Activity() const
{
    return Activity_Of(Navigation.Current_Screen);
}

QString Form_Clavora::Button_Picture(int i) const
{
    return i >= 0 && i < 11 ? button_pictures[i] : QString();
}

void Form_Clavora::Set_Button_Picture(int i, const QString &name)
{
    // An out-of-range index or an unchanged name does nothing, so repeated calls with the same
    // name never reload the picture.
    if (i < 0 || i >= 11 || button_pictures[i] == name)
        return;
    button_pictures[i] = name;
    if (name.isEmpty()) {
        Image_Function_Module[i]->Clear_Picture();
        return;
    }
    // Sized to the button like every image picture; a name the library lacks leaves it blank.
    Load_Picture_To_Image(Image_Function_Module[i], name);
}

Image_Control *Form_Clavora::Menu_Item(int menu, int item) const
{
    // Bounds come from Menu_Item_Count, not from the member arrays' sizes.
    if (menu < 0 || menu >= Menu_Count || item < 0 || item >= Menu_Item_Count[menu])
        return nullptr;
    switch (menu) {
    case Menu_Index::English: return Image_English_Type[item];
    case Menu_Index::Chinese: return Image_Chinese_Type[item];
    case Menu_Index::Game: return Image_Game[item];
    case Menu_Index::Speed_Test: return Image_Speed_Test[item];
    case Menu_Index::Other: return Image_Other_Function[item];
    // The range check above leaves the Wubi menu as the only case that reaches default.
    default: return Image_Wubi_MenuItem[item];
    }
}

QString Form_Clavora::Menu_Item_Picture(int menu, int item) const
{
    return Menu_Item(menu, item) ? item_pictures[menu][item] : QString();
}

// Three outcomes: an empty name on a disabled item puts the grey veil back, an empty name on an
// enabled item clears it, and any other name loads that picture.
void Form_Clavora::Set_Menu_Item_Picture(int menu, int item, const QString &name)
{
    Image_Control *image = Menu_Item(menu, item);
    if (!image || item_pictures[menu][item] == name)
        return;
    item_pictures[menu][item] = name;
    if (name.isEmpty() && !image->isEnabled())
        image->Set_Picture(Greyed_Item_Picture(image->size()));
    else if (name.isEmpty())
        image->Clear_Picture();
    else
        Load_Picture_To_Image(image, name);
}

Picture_Box *Form_Clavora::Menu_Panel(int menu) const
{
    if (menu >= 0 && menu < 5)
        return Picture_BG_PopMenu_BG[menu];
    // Any other menu number gives nullptr.
    return menu == Menu_Index::Wubi ? Picture_BG_PopMenu_Wubi : nullptr;
}

bool Form_Clavora::Is_Function_Button(const QWidget *widget) const
{
    for (const Image_Control *button : Image_Function_Module)
        if (widget == button)
            return true;
    return false;
}

// Panels count even while hidden, as does any widget nested inside them, such as an inner panel or
// an item.
bool Form_Clavora::Is_In_Menu(const QWidget *widget) const
{
    for (int g = 0; g < Menu_Count; ++g) {
        const Picture_Box *panel = Menu_Panel(g);
        if (widget == panel || panel->isAncestorOf(widget))
            return true;
    }
    return false;
}

bool Form_Clavora::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only these six event types are looked at; every other event passes through untouched.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseMove
        && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::Enter)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Widgets of other windows, such as dialogs or the help window, are left alone.
    if (widget->window() != this)
        return false;
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return Key_Event(widget, static_cast<QKeyEvent *>(event));
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // While a manual drag is on and the left button is held, the window follows the pointer
        // and the move is consumed.
        if (dragging && (mouse->buttons() & Qt::LeftButton)) {
            move(mouse->globalPosition().toPoint() - drag_offset);
            return true;
        }
        // A move that is not a drag is treated like an Enter.
        [[fallthrough]];
    }
    case QEvent::Enter:
        // Pointer over anything other than the bare window, a function button or a menu counts as
        // another area.
        if (widget != this && !Is_Function_Button(widget) && !Is_In_Menu(widget))
            Pointer_Over_Other_Area();
        return false;
    case QEvent::MouseButtonPress: {
        // Presses on the window, the buttons or the menus pass on unchanged to their own handlers;
        // any other press closes the open pop-up menu first.
        if (widget == this || Is_Function_Button(widget) || Is_In_Menu(widget))
            return false;
        Close_Pop_Menu();
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Own surface means the main background or one of the twelve screens themselves, not
        // controls placed on them.
        bool own_surface = widget == Picture_Main_BG;
        for (Picture_Box *screen : Picture_BG)
            own_surface = own_surface || widget == screen;
        // A right press there opens the main pop-up menu at the pointer and is consumed.
        if (mouse->button() == Qt::RightButton && own_surface) {
            Popup_Main_Menu(mouse->globalPosition().toPoint());
            return true;
        }
        // A left press on the background starts a drag but is still passed on.
        if (mouse->button() == Qt::LeftButton && widget == Picture_Main_BG)
            Drag_Window(mouse);
        return false;
    }
    // Any button release ends a manual drag.
    case QEvent::MouseButtonRelease: dragging = false; return false;
    default: return false;
    }
}

void Form_Clavora::Drag_Window(QMouseEvent *event)
{
    // When Move_Form returns true, the window system moves the window and no manual drag starts.
    if (Move_Form(this))
        return;
    // Without a window manager that moves windows, the window follows the pointer itself.
    dragging = true;
    // For example, with the window at (100,50) and the pointer at (130,60) the offset is (30,10);
    // a pointer at (200,90) then moves the window to (170,80).
    drag_offset = event->globalPosition().toPoint() - pos();
}

bool Form_Clavora::Key_Event(QWidget *receiver, QKeyEvent *event)
{
    // A key goes first to the control with the focus (or to the window when none has it)
    // and may then travel up to its parents; it is looked at once, where it starts.
    QWidget *first = focusWidget() ? focusWidget() : this;
    if (receiver != first)
        return false;
    // A key code of 0 is a key the code table lacks; it passes on unhandled.
    int key_code = Key_Code_Of(event);
    if (key_code == 0)
        return false;
    const int shift = Shift_Mask_Of(event->modifiers());
    if (event->type() == QEvent::KeyPress) {
        // A key that Form_Key_Down takes never reaches the activity.
        if (Form_Key_Down(key_code, shift))
            return true;
        // The character of the key goes on to the shown screen too (the key practice's
        // single keys are judged by character).
        int ascii = 0;
        // Return and Enter become 13, Backspace becomes 8, and any other key gives its text's
        // first UTF-16 unit. Keys with no text, such as arrows, give 0 and go to no activity. The
        // press itself is not consumed.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ascii = 13;
        else if (event->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (!event->text().isEmpty())
            ascii = event->text().at(0).unicode();
        Activity *activity = Current_Activity();
        if (ascii != 0 && activity) {
            activity->Key_Press(ascii);
            if (ascii == 0)
                return true;
        }
        return false;
    }
    // Auto-repeat releases are skipped, so a held key gives one Form_Key_Up; releases are never
    // consumed.
    if (!event->isAutoRepeat())
        Form_Key_Up(key_code, shift);
    return false;
}

void Form_Clavora::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centring and focusing happen only on the first show.
    if (loaded)
        return;
    loaded = true;
    if (QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The window's centre is placed on the centre of the screen's free area.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    // Queued with a zero delay so that button 7 (tagged Help) runs after the show has finished.
    if (open_help_after_load)
        QTimer::singleShot(0, this, [] { Function_Button_Click(7); });
}

void Form_Clavora::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Emitted on each activation change that leaves this window active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit Main_Window_Activated();
}

void Form_Clavora::closeEvent(QCloseEvent *event)
{
    // The window has no close box; a close asked for by the window system (Alt+F4 taken by
    // the window manager) ends the program the program's own way.
    if (event->spontaneous()) {
        event->ignore();
        Function_Button_Click(10);
        return;
    }
    QWidget::closeEvent(event);
}
