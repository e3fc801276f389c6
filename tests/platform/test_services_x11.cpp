// kx-test-labels: x11
// The activation hot key and Num Lock on a real X server: keys are pressed through XTest as
// a user would press them.
#include "platform/services.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "xlib_includes.h"

namespace {
// Counts the F9 presses a window receives as ordinary keys.
class Key_Counter : public QObject {
public:
    // Reset by the tests before each count. It rises only when an F9 press reaches the watched
    // widget, so an F9 taken by the hot key leaves it unchanged.
    int F9_Presses = 0;

protected:
    // Counts F9 presses and then hands the event to the base filter, which does not consume it, so
    // the widget still receives every key.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F9)
            ++F9_Presses;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// Two top-level windows on one X server: target is the window the hot key must raise, other takes
// focus away from it and counts F9 presses that reach it as ordinary keys. Every slot after
// initTestCase relies on the display, the settings file and the shown windows set up there.
class Test_Services_X11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skipping here, before the display is opened, leaves display null, so cleanupTestCase
        // does not touch Num Lock.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (tests/run_headless.sh provides one)");
#ifndef KX_HAVE_X11
        QSKIP("built without X11 support");
#else
        // A separate Xlib connection used only to fake key presses and set keyboard locks. A null
        // result fails the whole case.
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
        // Remembered so that cleanupTestCase can give the shared server its Num Lock back.
        num_lock_at_start = Num_Lock_State() == 1;
        QVERIFY(dir.isValid());
        // A fresh database in the temporary directory, so hot keys stored by earlier runs cannot
        // leak in.
        QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
        target.setWindowTitle(QStringLiteral("target"));
        other.setWindowTitle(QStringLiteral("other"));
        target.setGeometry(50, 50, 200, 100);
        other.setGeometry(300, 50, 200, 100);
        // Only other is watched: an F9 counted there was delivered as a normal key press and not
        // taken by the hot key.
        other.installEventFilter(&counter);
        target.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QVERIFY(QTest::qWaitForWindowExposed(&other));
#endif
    }

    void cleanupTestCase()
    {
        // Runs even when initTestCase skipped, releasing any hot key bound to target.
        Clear_Active_Hot_Key(&target);
#ifdef KX_HAVE_X11
        if (display) {
            Set_Num_Lock(num_lock_at_start); // the server is shared with other tests
            XCloseDisplay(display);
        }
#endif
    }

#ifdef KX_HAVE_X11
    // Empty strings leave the setting absent, so the service's default applies. The rows with
    // nothing stored show that this default is F9.
    void hot_key_brings_the_window_forward_data()
    {
        QTest::addColumn<QString>("shift"); // stored modifier mask ("" = nothing stored)
        QTest::addColumn<QString>("key_code"); // stored key code ("" = nothing stored)
        QTest::addColumn<QList<int>>("pressed"); // X key symbols, held down in order
        QTest::addColumn<bool>("num_lock");
        QTest::addColumn<bool>("comes_forward");
        QTest::newRow("default F9") << ""
                                    << "" << QList<int>{XK_F9} << false << true;
        // Num Lock on makes X report an extra modifier with the key, so this row checks that the
        // hot key still fires in that state.
        QTest::newRow("F9 with Num Lock on") << ""
                                             << "" << QList<int>{XK_F9} << true << true;
        QTest::newRow("another key does nothing") << ""
                                                  << "" << QList<int>{XK_F8} << false << false;
        // With a modifier stored, the bare key must not match.
        QTest::newRow("Ctrl+F9 stored, F9 alone does nothing") << "2"
                                                               << "120" << QList<int>{XK_F9} << false << false;
        QTest::newRow("Ctrl+F9") << "2"
                                 << "120" << QList<int>{XK_Control_L, XK_F9} << false << true;
        QTest::newRow("Ctrl+Shift+Alt+semicolon")
            << "7"
            << "186" << QList<int>{XK_Control_L, XK_Shift_L, XK_Alt_L, XK_semicolon} << false << true;
        QTest::newRow("letter key") << "4"
                                    << "75" << QList<int>{XK_Alt_L, XK_k} << false << true;
    }
    void hot_key_brings_the_window_forward()
    {
        QFETCH(QString, shift);
        QFETCH(QString, key_code);
        QFETCH(QList<int>, pressed);
        QFETCH(bool, num_lock);
        QFETCH(bool, comes_forward);
        // Clears the stored key before each row, so an earlier row's key cannot carry over.
        Delete_Setting(Setting_Keys::Active_KeyCode.Section);
        if (!shift.isEmpty())
            Save_Setting(Setting_Keys::Active_Shift.Section, Setting_Keys::Active_Shift.Key, shift);
        if (!key_code.isEmpty())
            Save_Setting(Setting_Keys::Active_KeyCode.Section, Setting_Keys::Active_KeyCode.Key, key_code);
        Set_Num_Lock(num_lock);
        // Waits because the lock change travels through the server asynchronously.
        QTRY_COMPARE(Num_Lock_State(), num_lock ? 1 : 0);

        // Binding must succeed for every row, including those whose pressed keys do not match it.
        QVERIFY(Set_Active_Hot_Key(&target));
        Bring_Other_Forward();
        // Minimising target while other is active makes "comes forward" visible both in the window
        // state and in activation.
        target.showMinimized();
        QVERIFY(target.windowState() & Qt::WindowMinimized);

        Press(pressed);
        if (comes_forward) {
            QTRY_VERIFY(!(target.windowState() & Qt::WindowMinimized));
            QTRY_VERIFY(target.isActiveWindow());
        } else {
            // Nothing can be waited for when the hot key must not fire, so the test allows a fixed
            // 300 ms and then checks that nothing changed.
            QTest::qWait(300);
            QVERIFY(target.windowState() & Qt::WindowMinimized);
            QVERIFY(other.isActiveWindow());
        }
        // Target is restored and Num Lock is switched off, so the next row starts from the same
        // state.
        target.showNormal();
        Set_Num_Lock(false);
    }

    void cleared_hot_key_is_an_ordinary_key_again()
    {
        Delete_Setting(Setting_Keys::Active_KeyCode.Section);
        QVERIFY(Set_Active_Hot_Key(&target));
        Bring_Other_Forward();
        counter.F9_Presses = 0;
        Press({XK_F9});
        QTRY_VERIFY(target.isActiveWindow());
        QCOMPARE(counter.F9_Presses, 0); // held by the hot key

        // After clearing, F9 goes to other as an ordinary press, so the count becomes 1 and other
        // stays active.
        Clear_Active_Hot_Key(&target);
        Bring_Other_Forward();
        Press({XK_F9});
        QTRY_COMPARE(counter.F9_Presses, 1);
        QVERIFY(other.isActiveWindow());

        // Key code 0 means no hot key.
        Save_Setting(Setting_Keys::Active_KeyCode.Section, Setting_Keys::Active_KeyCode.Key, QStringLiteral("0"));
        // Binding reports failure for key code 0 and no grab is left behind, so the next F9
        // reaches other and the count goes from 1 to 2.
        QVERIFY(!Set_Active_Hot_Key(&target));
        Press({XK_F9});
        QTRY_COMPARE(counter.F9_Presses, 2);
        QVERIFY(other.isActiveWindow());
    }

    void num_lock_is_switched_on_and_stays_on()
    {
        // Starts from a known off state, so the change to on can be seen.
        Set_Num_Lock(false);
        QTRY_COMPARE(Num_Lock_State(), 0);
        Set_Num_Lock_On();
        QTRY_COMPARE(Num_Lock_State(), 1);
        // Called again it does not toggle the light off.
        Set_Num_Lock_On();
        QTest::qWait(100);
        QCOMPARE(Num_Lock_State(), 1);
        Set_Num_Lock(false);
    }
#endif

private:
#ifdef KX_HAVE_X11
    // Presses every key in the given order, then releases them in reverse, as a user holds
    // modifiers before the main key. For example, {Control_L, F9} sends Control down, F9 down, F9
    // up, Control up. XFlush sends the buffered requests at once.
    void Press(const QList<int> &keysyms)
    {
        for (int k : keysyms)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, KeySym(k)), True, CurrentTime);
        for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, KeySym(*it)), False, CurrentTime);
        XFlush(display);
    }

    // Asks the server which modifier bit Num Lock is mapped to, then locks or unlocks only that
    // bit on the core keyboard. A value of 0 under the mask clears the bit.
    void Set_Num_Lock(bool on)
    {
        const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
        XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
        XFlush(display);
    }

    // Waits until other really holds focus, so that the later checks start from a known active
    // window.
    void Bring_Other_Forward()
    {
        other.showNormal();
        other.raise();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
    }

    Display *display = nullptr;
    bool num_lock_at_start = false;
#endif
    QTemporaryDir dir;
    QWidget target, other;
    Key_Counter counter;
};

int main(int argc, char **argv)
{
    // Without a display the tests skip instead of failing to start.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A full QApplication is needed because the test shows real widgets.
    QApplication app(argc, argv);
    Test_Services_X11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_services_x11.moc"
