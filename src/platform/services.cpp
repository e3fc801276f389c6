/*
 * Gathers platform helpers used across the screens: string helpers for file names and dates,
 * font-folder scanning, window moving through the window system, an X11 global hot key, XKB
 * lock-key queries, key and modifier names, font family sorting and ratio-based rescaling of a
 * window's widget tree. On X11 the hot key lives in one Hot_Key_Grab object: Set_Active_Hot_Key
 * reads the stored key, Grab asks the X server for every matching keycode and lock combination,
 * and a native event filter, installed on first use, queues the window's activation when a
 * matching press reaches the root window. The Num Lock and Caps Lock functions each make XKB round
 * trips and share the Num Lock modifier lookup with the hot key. Rescaling starts at
 * Resize_Form_Controls, which scales the window and then walks its children depth first. Without
 * KX_HAVE_X11 the hot key and lock functions report failure or do nothing.
 */
#include "platform/services.h"

#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

#ifdef KX_HAVE_X11
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
// The XKB header names a field "explicit", which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#endif

qint16 Get_Random_Number(qint16 low, qint16 high)
{
    // One generator seeded once from the system's entropy: seeding again from the clock on
    // every call would hand out the same number to calls made within one clock tick.
    const double r = QRandomGenerator::global()->generateDouble();
    // The span has high - low + 1 values and r lies in [0, 1), so for low 1 and high 6 the floor
    // of r * 6 + 1 is 1 through 6; the clamp keeps the result inside qint16's range before the
    // cast.
    const double value = std::floor(r * (double(high) - double(low) + 1.0) + double(low));
    return qint16(std::clamp(value, -32768.0, 32767.0));
}

namespace {
qsizetype Last_Separator(const QString &path)
{
    // Both separator kinds are accepted, so the later of the two wins; -1 when the path has
    // neither.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}
} // namespace

QString Get_File_Extension(const QString &name)
{
    // Only the name part is searched: for "dir.v2/a.b.txt" the separator is at 6, the search
    // starts at 7, the dot is found at 8 and "b.txt" comes back.
    const qsizetype name_start = Last_Separator(name) + 1;
    const qsizetype dot = name.indexOf(QLatin1Char('.'), name_start);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString Get_File_Path(const QString &path)
{
    const qsizetype separator = Last_Separator(path);
    if (separator < 0)
        return QString();
    // A separator at index 0 means a file in the root folder, e.g. "/x" gives "/"; cutting at the
    // separator would give "".
    if (separator == 0)
        return path.left(1); // the root folder itself
    return path.left(separator);
}

QString Get_Windows_Path()
{
    return QString();
}

QString Get_System_Path()
{
    return QString();
}

QString Get_Temp_Path()
{
    QString folder = QDir::tempPath();
    // Callers can append a file name directly: "/tmp" becomes "/tmp/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString Get_OS_Name()
{
    return QStringLiteral("Linux");
}

QString Get_Date_Time_String(const QDateTime &when)
{
    static const char *const Weekday_Names[7] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    QString date = when.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (date.startsWith(QLatin1String("00")))
        date.prepend(QLatin1String("20"));
    // Qt numbers Sunday 7, so the modulo puts Sunday at index 0 of the table and Monday 1 at index
    // 1.
    const int weekday = when.date().dayOfWeek() % 7; // Qt: Monday 1 … Sunday 7
    return date + QLatin1Char(' ') + QString::fromUtf8(Weekday_Names[qBound(0, weekday, 6)]) + QLatin1Char(' ')
        + when.time().toString(QStringLiteral("HH:mm:ss"));
}

QStringList Font_Folders()
{
    QStringList folders;
    // A relative or empty XDG_DATA_HOME is ignored, and $HOME/.local/share is used instead.
    QString data_home = qEnvironmentVariable("XDG_DATA_HOME");
    if (data_home.isEmpty() || !QDir::isAbsolutePath(data_home))
        data_home = QDir::homePath() + QStringLiteral("/.local/share");
    // The user's folders are listed first; removeDuplicates keeps the first copy, so their order
    // survives.
    folders << data_home + QStringLiteral("/fonts") << QDir::homePath() + QStringLiteral("/.fonts");
    QString data_dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (data_dirs.isEmpty())
        data_dirs = QStringLiteral("/usr/local/share:/usr/share");
    // Relative entries are skipped, and cleanPath drops trailing slashes, so "/usr/share/" and
    // "/usr/share" dedupe into one entry.
    for (const QString &dir : data_dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            folders << QDir::cleanPath(dir) + QStringLiteral("/fonts");
    for (const char *fixed : {"/usr/share/fonts", "/usr/local/share/fonts"})
        folders << QString::fromLatin1(fixed);
    folders.removeDuplicates();
    return folders;
}

bool Font_File_Installed(const QString &file_name, const QStringList &folders)
{
    if (file_name.isEmpty())
        return false;
    for (const QString &folder : folders) {
        // Every regular readable file under the folder and its subfolders is visited; a folder
        // that does not exist simply yields nothing.
        QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // Only the bare file name is compared, so the first match in any folder ends the
            // search.
            if (it.fileName().compare(file_name, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

bool Font_File_Installed(const QString &file_name)
{
    return Font_File_Installed(file_name, Font_Folders());
}

bool Move_Form(QWidget *window)
{
    if (!window)
        return false;
    // Any widget holding the mouse grab lets it go first, so the pointer is free for the window
    // system's move.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QWidget *top = window->window();
    QWindow *handle = top->windowHandle();
    // The move is asked of the top-level window even when a child widget is passed in; false when
    // it has no native window yet.
    return handle && handle->startSystemMove();
}

// ---------------------------------------------------------------------------------------
// Activation hot key and Num Lock (X11)

#ifdef KX_HAVE_X11
namespace {
struct X11_Link {
    xcb_connection_t *Connection = nullptr;
    xcb_window_t Root = 0;
};

X11_Link X11()
{
    X11_Link link;
    // Any platform other than xcb yields an empty link, which every caller treats as "no X11".
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return link;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return link;
    link.Connection = x11->connection();
    const xcb_setup_t *setup = xcb_get_setup(link.Connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // Only the first screen's root window is used; with no screen the link is reset so Connection
    // is null too.
    if (!screens.rem)
        return X11_Link{};
    link.Root = screens.data->root;
    return link;
}

// The X key symbol of a key code; 0 for a code without one.
xcb_keysym_t Keysym_Of(int code)
{
    // Letters map to the lowercase key symbols: 'C' (67) gives XK_a + 2, which is XK_c.
    if (code >= 'A' && code <= 'Z')
        return XK_a + (code - 'A');
    if (code >= '0' && code <= '9')
        return XK_0 + (code - '0');
    // The ranges rely on the key symbols being consecutive: 96 to 105 become keypad 0 to 9, and
    // 112 to 135 count up from F1.
    if (code >= 96 && code <= 105)
        return XK_KP_0 + (code - 96);
    if (code >= 112 && code <= 135)
        return XK_F1 + (code - 112);
    switch (code) {
    case 8: return XK_BackSpace;
    case 9: return XK_Tab;
    case 13: return XK_Return;
    case 19: return XK_Pause;
    case 27: return XK_Escape;
    case 32: return XK_space;
    case 33: return XK_Prior;
    case 34: return XK_Next;
    case 35: return XK_End;
    case 36: return XK_Home;
    case 37: return XK_Left;
    case 38: return XK_Up;
    case 39: return XK_Right;
    case 40: return XK_Down;
    case 45: return XK_Insert;
    case 46: return XK_Delete;
    case 106: return XK_KP_Multiply;
    case 107: return XK_KP_Add;
    case 109: return XK_KP_Subtract;
    case 110: return XK_KP_Decimal;
    case 111: return XK_KP_Divide;
    case 145: return XK_Scroll_Lock;
    case 186: return XK_semicolon;
    case 187: return XK_equal;
    case 188: return XK_comma;
    case 189: return XK_minus;
    case 190: return XK_period;
    case 191: return XK_slash;
    case 192: return XK_grave;
    case 219: return XK_bracketleft;
    case 220: return XK_backslash;
    case 221: return XK_bracketright;
    case 222: return XK_apostrophe;
    default: return 0;
    }
}

QList<xcb_keycode_t> Keycodes_Of(xcb_connection_t *connection, xcb_keysym_t keysym)
{
    QList<xcb_keycode_t> codes;
    // A fresh key symbol table is read from the server on each call and freed before returning.
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
    if (!symbols)
        return codes;
    if (xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols, keysym)) {
        // The returned array ends with XCB_NO_SYMBOL and is freed with free; one keycode can
        // appear for several columns of a key, hence the duplicate check.
        for (xcb_keycode_t *k = found; *k != XCB_NO_SYMBOL; ++k)
            if (!codes.contains(*k))
                codes.append(*k);
        std::free(found);
    }
    xcb_key_symbols_free(symbols);
    return codes;
}

// The modifier bit Num Lock is bound to (Mod2 on nearly every keyboard map).
uint16_t Num_Lock_Mask(xcb_connection_t *connection)
{
    const QList<xcb_keycode_t> num_lock = Keycodes_Of(connection, XK_Num_Lock);
    uint16_t mask = 0;
    xcb_get_modifier_mapping_reply_t *reply
        = xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (reply) {
        const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply);
        // The reply holds eight rows (Shift, Lock, Control, Mod1 to Mod5) of keycodes_per_modifier
        // entries each, with 0 marking an unused slot.
        const int per_modifier = reply->keycodes_per_modifier;
        // The first row holding a Num Lock keycode gives the bit: found in row 4 it yields 1 << 4,
        // the Mod2 mask; the outer loop stops once a mask is set.
        for (int modifier = 0; modifier < 8 && !mask; ++modifier)
            for (int i = 0; i < per_modifier; ++i)
                if (codes[modifier * per_modifier + i] != 0 && num_lock.contains(codes[modifier * per_modifier + i]))
                    mask = uint16_t(1u << modifier);
        std::free(reply);
    }
    // Mod2 is the fallback both when the server gives no reply and when no row holds Num Lock.
    return mask ? mask : uint16_t(XCB_MOD_MASK_2);
}

uint16_t X_Modifiers_Of(int shift_mask)
{
    uint16_t mods = 0;
    // The same bits Get_Shift_String names: 1 Shift, 2 Control, 4 Mod1, which it calls "Alt+".
    if (shift_mask & 1)
        mods |= XCB_MOD_MASK_SHIFT;
    if (shift_mask & 2)
        mods |= XCB_MOD_MASK_CONTROL;
    if (shift_mask & 4)
        mods |= XCB_MOD_MASK_1;
    return mods;
}

// Holds the grabbed key and brings the window forward when it is pressed.
class Hot_Key_Grab : public QAbstractNativeEventFilter {
public:
    // One instance for the whole program, so at most one hot key is held at a time.
    static Hot_Key_Grab &Instance()
    {
        static Hot_Key_Grab grab;
        return grab;
    }

    bool Grab(QWidget *window, int shift_mask, int key_code)
    {
        // Any earlier key is given up first, so a failed grab leaves no key held and no target.
        Release();
        const X11_Link link = X11();
        const xcb_keysym_t keysym = Keysym_Of(key_code);
        if (!link.Connection || !window || keysym == 0)
            return false;
        const QList<xcb_keycode_t> keycodes = Keycodes_Of(link.Connection, keysym);
        if (keycodes.isEmpty())
            return false;
        // The filter is installed once and stays; it ignores events while nothing is grabbed.
        if (!filter_installed) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            filter_installed = true;
        }
        connection = link.Connection;
        root = link.Root;
        modifiers = X_Modifiers_Of(shift_mask);
        const uint16_t num_lock = Num_Lock_Mask(connection);
        // The key must work whatever the state of Caps Lock and Num Lock.
        const uint16_t extras[] = {0, XCB_MOD_MASK_LOCK, num_lock, uint16_t(XCB_MOD_MASK_LOCK | num_lock)};
        bool any = false;
        for (xcb_keycode_t keycode : keycodes) {
            for (uint16_t extra : extras) {
                const uint16_t mods = modifiers | extra;
                xcb_void_cookie_t cookie = xcb_grab_key_checked(
                    connection, 1, root, mods, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                // Another program may hold the key already: then it is simply not ours.
                if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
                    std::free(error);
                    continue;
                }
                // Each grab that succeeded is recorded with its exact modifiers, so Release can
                // ungrab exactly those.
                grabs.append({keycode, mods});
                any = true;
            }
        }
        xcb_flush(connection);
        // The window becomes the target only when at least one grab succeeded; otherwise Release
        // has already cleared it.
        if (any)
            target = window;
        return any;
    }

    void Release()
    {
        // Ungrab requests are sent only while the program still uses the connection the keys were
        // grabbed on; the list and target are cleared either way.
        if (connection && !grabs.isEmpty() && X11().Connection == connection) {
            for (const Grab_Entry &g : std::as_const(grabs))
                xcb_ungrab_key(connection, g.Keycode, root, g.Modifiers);
            xcb_flush(connection);
        }
        grabs.clear();
        target = nullptr;
    }

    bool Holds(const QWidget *window) const { return !grabs.isEmpty() && target == window; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (grabs.isEmpty() || type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit of response_type marks events sent by another client, so it is masked off
        // before comparing.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
        if (press->event != root)
            return false;
        // Only Shift, Control and Mod1 are compared, so the press matches whatever state Caps Lock
        // or Num Lock are in.
        const uint16_t relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
        const bool ours = std::any_of(grabs.begin(), grabs.end(), [&](const Grab_Entry &g) {
            return g.Keycode == press->detail && (press->state & relevant) == (g.Modifiers & relevant);
        });
        if (!ours || !target)
            return false;
        // Come forward after Qt has taken the key's time stamp, which the activation
        // request carries (window managers refuse activations with stale times).
        QPointer<QWidget> window = target;
        // The window is the call's context and is also checked inside, so nothing runs on a window
        // destroyed before the queued call.
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (!window)
                    return;
                // The minimized flag is cleared before showing normally and raising, so a
                // minimized window comes back restored and active.
                window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
                window->showNormal();
                window->raise();
                window->activateWindow();
            },
            Qt::QueuedConnection);
        // False even for our key, so Qt still handles the press.
        return false;
    }

private:
    // One grab actually made: a keycode with the full modifier set, lock extras included.
    struct Grab_Entry {
        xcb_keycode_t Keycode;
        uint16_t Modifiers;
    };
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    // Only the user's modifiers, without the lock extras added per grab.
    uint16_t modifiers = 0;
    QList<Grab_Entry> grabs;
    QPointer<QWidget> target;
    bool filter_installed = false;
};

bool Xkb_Ready(xcb_connection_t *connection)
{
    // The XKB extension has to be negotiated on the connection before its state or lock requests;
    // this costs a round trip on each call.
    xcb_xkb_use_extension_reply_t *reply = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool ok = reply && reply->supported;
    std::free(reply);
    return ok;
}

int Locked_Modifiers(xcb_connection_t *connection)
{
    xcb_xkb_get_state_reply_t *state
        = xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!state)
        return -1;
    // lockedMods is a bit set of core modifiers; -1 above stands for "no reply".
    const int locked = state->lockedMods;
    std::free(state);
    return locked;
}
} // namespace
#endif

bool Set_Active_Hot_Key(QWidget *window)
{
    qint16 shift = 0, key_code = 120;
    Read_Setting(
        Setting_Keys::Active_Shift.Section, Setting_Keys::Active_Shift.Key, Setting_Keys::Active_Shift.Default, shift);
    Read_Setting(Setting_Keys::Active_KeyCode.Section, Setting_Keys::Active_KeyCode.Key,
        Setting_Keys::Active_KeyCode.Default, key_code);
#ifdef KX_HAVE_X11
    // A stored key code of 0 means no hot key: any held key is given up and false returned.
    if (key_code == 0) {
        Hot_Key_Grab::Instance().Release();
        return false;
    }
    return Hot_Key_Grab::Instance().Grab(window, shift, key_code);
#else
    Q_UNUSED(window);
    return false;
#endif
}

void Clear_Active_Hot_Key(QWidget *window)
{
#ifdef KX_HAVE_X11
    // Only the window that holds the key may give it up.
    if (Hot_Key_Grab::Instance().Holds(window) || !window)
        Hot_Key_Grab::Instance().Release();
#else
    Q_UNUSED(window);
#endif
}

int Num_Lock_State()
{
#ifdef KX_HAVE_X11
    const X11_Link link = X11();
    if (!link.Connection || !Xkb_Ready(link.Connection))
        return -1;
    const int locked = Locked_Modifiers(link.Connection);
    if (locked < 0)
        return -1;
    // With Caps Lock and Num Lock on in Mod2, locked is 0x12 and the mask 0x10, so the result is
    // 1.
    return (locked & Num_Lock_Mask(link.Connection)) ? 1 : 0;
#else
    return -1;
#endif
}

int Caps_Lock_State()
{
#ifdef KX_HAVE_X11
    const X11_Link link = X11();
    if (!link.Connection || !Xkb_Ready(link.Connection))
        return -1;
    const int locked = Locked_Modifiers(link.Connection);
    if (locked < 0)
        return -1;
    // Caps Lock is the core Lock bit, 0x02, and needs no lookup.
    return (locked & XCB_MOD_MASK_LOCK) ? 1 : 0;
#else
    return -1;
#endif
}

void Set_Num_Lock_On()
{
#ifdef KX_HAVE_X11
    const X11_Link link = X11();
    if (!link.Connection || !Xkb_Ready(link.Connection))
        return;
    const int locked = Locked_Modifiers(link.Connection);
    const uint16_t mask = Num_Lock_Mask(link.Connection);
    // Nothing is sent when the state cannot be read or Num Lock is already locked.
    if (locked < 0 || (locked & mask))
        return;
    // Affecting and setting only the Num Lock bit locks it and leaves the other locks; the zero
    // arguments change no group and no latch.
    xcb_xkb_latch_lock_state(link.Connection, XCB_XKB_ID_USE_CORE_KBD, uint8_t(mask), uint8_t(mask), 0, 0, 0, 0, 0);
    xcb_flush(link.Connection);
#endif
}

// ---------------------------------------------------------------------------------------
// Key and modifier names, fonts, scaling

QString Get_Shift_String(qint16 mask)
{
    QString text;
    // Ctrl comes first whatever the bit order: mask 3 gives "Ctrl+Shift+".
    if (mask & 2)
        text += QLatin1String("Ctrl+");
    if (mask & 1)
        text += QLatin1String("Shift+");
    if (mask & 4)
        text += QLatin1String("Alt+");
    return text;
}

QString Get_KeyCode_String(qint16 code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return QString(QChar(code));
    // Only 112 to 123 get a name, F1 to F12: 120 gives "F9"; keypad and arrow codes give "".
    if (code >= 112 && code <= 123)
        return QLatin1Char('F') + QString::number(code - 111);
    switch (code) {
    case 186: return QStringLiteral(";");
    case 187: return QStringLiteral("=");
    case 188: return QStringLiteral(",");
    case 189: return QStringLiteral("-");
    case 190: return QStringLiteral(".");
    case 191: return QStringLiteral("/");
    case 192: return QStringLiteral("`");
    case 219: return QStringLiteral("[");
    case 220: return QStringLiteral("\\");
    case 221: return QStringLiteral("]");
    case 222: return QStringLiteral("'");
    default: return QString();
    }
}

void Fill_Font_Combo(QComboBox *chinese_list, QComboBox *english_list)
{
    QStringList chinese, english;
    for (const QString &family : QFontDatabase::families()) {
        // Private families and the "@" vertical variants are never offered.
        if (QFontDatabase::isPrivateFamily(family) || family.startsWith(QLatin1Char('@')))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        const bool writes_chinese
            = systems.contains(QFontDatabase::SimplifiedChinese) || systems.contains(QFontDatabase::TraditionalChinese);
        // A family writing Chinese goes to the Chinese list even when it also writes Japanese;
        // only families with Japanese but no Chinese are dropped.
        if (writes_chinese) {
            chinese << family;
            continue;
        }
        const bool symbol_only = systems.size() == 1 && systems.first() == QFontDatabase::Symbol;
        const bool japanese = systems.contains(QFontDatabase::Japanese);
        if (symbol_only || japanese)
            continue;
        english << family;
    }
    auto by_name = [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Case-insensitive order, with a case-sensitive tie-break so "Arial" and "arial" always
        // come out in the same order.
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(chinese.begin(), chinese.end(), by_name);
    std::sort(english.begin(), english.end(), by_name);
    if (chinese_list) {
        chinese_list->clear();
        chinese_list->addItems(chinese);
    }
    if (english_list) {
        english_list->clear();
        english_list->addItems(english);
    }
}

float Get_Scale_Ratio()
{
    if (!qGuiApp)
        return 1.0f;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0f;
    const qreal dpi = screen->logicalDotsPerInchX();
    // Zero, negative and NaN readings all fall back to 1.0; otherwise 120 dpi gives 0.8 and 144
    // dpi about 0.667.
    if (!(dpi > 0) || !std::isfinite(dpi))
        return 1.0f;
    return 96.0f / float(dpi);
}

int Font_Size_Step(float r)
{
    // Exact float comparisons: a ratio that is not one of these four values, such as 0.9, gives 0
    // and fonts keep their size.
    if (r == float(1.0 / 0.75))
        return 6;
    if (r == float(1.0 / 1.25))
        return -2;
    if (r == float(1.0 / 1.5))
        return -4;
    if (r == 0.5f)
        return -6;
    return 0;
}

namespace {
QString Tag_Of(const QWidget *widget)
{
    // These two widget types keep Tag as a member; any other widget is read through its dynamic
    // "Tag" property.
    if (const auto *box = qobject_cast<const Picture_Box *>(widget))
        return box->Tag;
    if (const auto *image = qobject_cast<const Image_Control *>(widget))
        return image->Tag;
    return widget->property("Tag").toString();
}

int Scaled(int value, float r)
{
    // qRound rounds halves away from zero: 13 at 0.8 is 10.4 and gives 10.
    return qRound(double(value) * double(r));
}

// A widget of fixed size keeps being fixed, at its new size.
void Set_Size(QWidget *widget, const QSize &size)
{
    // Equal minimum and maximum sizes mark a fixed-size widget; resize alone could not change it.
    if (widget->minimumSize() == widget->maximumSize())
        widget->setFixedSize(size);
    else
        widget->resize(size);
}

void Set_Geometry(QWidget *widget, int x, int y, int width, int height)
{
    widget->move(x, y);
    Set_Size(widget, QSize(width, height));
}

void Resize_Control(QWidget *control, float r, int font_step)
{
    if (Tag_Of(control) == QLatin1String("not"))
        return;
    // Names are compared in lower case, so "Label1" and "label1" both count as labels.
    const QString name = control->objectName().toLower();
    const QRect g = control->geometry();
    // A line needs its "X1" property to be taken as one; its geometry itself is left as it is.
    if (name.startsWith(QLatin1String("line")) && control->property("X1").isValid()) {
        // A line is placed by its end points.
        for (const char *end : {"X1", "Y1", "X2", "Y2"})
            control->setProperty(end, Scaled(control->property(end).toInt(), r));
    } else if (name.startsWith(QLatin1String("combo"))) {
        // Combo boxes keep their height and only move and change width.
        Set_Geometry(control, Scaled(g.x(), r), Scaled(g.y(), r), Scaled(g.width(), r), g.height());
    } else {
        Set_Geometry(control, Scaled(g.x(), r), Scaled(g.y(), r), Scaled(g.width(), r), Scaled(g.height(), r));
    }
    if (font_step == 0)
        return;
    const bool text_control = name.startsWith(QLatin1String("label")) || name.startsWith(QLatin1String("richtext"))
        || name.startsWith(QLatin1String("text")) || name.startsWith(QLatin1String("combo"));
    if (!text_control)
        return;
    QFont font = control->font();
    // A point size moves by the step itself; a pixel size moves by the step in pixels at 96 per 72
    // points, so -2 becomes qRound(-2.67) = -3; both stop at 1.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() + font_step));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() + qRound(font_step * 96.0 / 72.0)));
    // A Rich_Text_Box takes its font through Set_Box_Font rather than setFont.
    if (auto *box = qobject_cast<Rich_Text_Box *>(control))
        box->Set_Box_Font(font);
    else
        control->setFont(font);
}

// Composite widgets keep their inner parts to themselves.
bool Has_Own_Parts(const QWidget *widget)
{
    // Scroll areas, combo boxes, spin boxes and tab bars are not walked into.
    return qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTabBar *>(widget);
}

void Resize_Children(QWidget *parent, float r, int font_step)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Child windows such as dialogs keep their own geometry.
        if (!widget || widget->isWindow())
            continue;
        // Qt's own helper widgets ("qt_…") are laid out by their owners.
        if (!widget->objectName().startsWith(QLatin1String("qt_")))
            Resize_Control(widget, r, font_step);
        // Helper widgets named "qt_" are still walked into unless composite; geometry is relative
        // to the parent, so scaling each level by r keeps the layout in proportion.
        if (!Has_Own_Parts(widget))
            Resize_Children(widget, r, font_step);
    }
}
} // namespace

void Resize_Form_Controls(QWidget *window, float r)
{
    // Zero, negative, 1.0, infinite and NaN ratios leave the window untouched.
    if (!window || !(r > 0) || r == 1.0f || !std::isfinite(r))
        return;
    const QPoint p = window->pos();
    const QSize s = window->size();
    // The window's position scales too: at 0.8 a window at (100, 50) of 800 by 600 moves to (80,
    // 40) at 640 by 480.
    Set_Geometry(window, Scaled(p.x(), r), Scaled(p.y(), r), Scaled(s.width(), r), Scaled(s.height(), r));
    Resize_Children(window, r, Font_Size_Step(r));
}
