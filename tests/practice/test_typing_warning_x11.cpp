// kx-test-labels: x11
// Caps Lock and an open input method explained on the practice screens, on a real X
// server: the learner presses Caps Lock (through XTest, as the keyboard would), the screen
// says so in one line that fits its place and lights the lamp on the on-screen Caps key;
// pressing it again takes both away.
#include "practice_fixture.h"

#include "platform/services.h"
#include "practice/core/typing_warning.h"
#include "practice/key/key_practice.h"
#include "practice/word/word_practice.h"

#include <QLabel>

#include "xlib_includes.h"

using namespace Practice_Test;

namespace {
// The practice screens that warn: a fresh one, prepared and loaded as the main window does.
std::unique_ptr<Activity> Open_Screen(const QString &which, Picture_Box *screen, Typing_Warning *&warning)
{
    if (which == QLatin1String("key")) {
        auto *practice = new Key_Practice(screen);
        practice->Prepare(0);
        practice->Start();
        warning = practice->Warning;
        return std::unique_ptr<Activity>(practice);
    }
    auto *practice = new Word_Practice(screen);
    practice->Prepare(1);
    practice->Start();
    warning = practice->Warning;
    return std::unique_ptr<Activity>(practice);
}

// The line is shown with its whole text inside its place.
void Verify_Line(Typing_Warning *warning, const QString &text)
{
    QLabel *line = warning->Line();
    QTRY_COMPARE(warning->Text(), text);
    QVERIFY(line->isVisible());
    const int needed = line->fontMetrics().horizontalAdvance(line->text());
    QVERIFY2(needed <= line->contentsRect().width(),
        qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(line->width())));
    QVERIFY(line->font().pixelSize() >= 12);
}
} // namespace

class Test_Typing_Warning_X11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (tests/run_headless.sh provides one)");
#ifndef KX_HAVE_X11
        QSKIP("built without X11 support");
#else
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
        caps_at_start = Caps_Lock_State() == 1;
        Set_Caps_Lock(false);
        QTRY_COMPARE(Caps_Lock_State(), 0);
#endif
    }

    void cleanupTestCase()
    {
#ifdef KX_HAVE_X11
        if (display) {
            Set_Caps_Lock(caps_at_start); // the server is shared with other tests
            XCloseDisplay(display);
        }
#endif
    }

    void warns_while_caps_lock_is_on_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("key practice") << "key";
        QTest::newRow("word practice") << "word";
    }

    void warns_while_caps_lock_is_on()
    {
#ifdef KX_HAVE_X11
        QFETCH(QString, screen);
        Environment env;
        Screen_Host host;
        Typing_Warning *warning = nullptr;
        const std::unique_ptr<Activity> practice = Open_Screen(screen, host.screen, warning);
        host.Show();
        QVERIFY(warning);
        QCOMPARE(warning->Text(), QString());
        QVERIFY(!warning->Lamp_Shown());

        Press_Caps_Lock();
        Verify_Line(warning, QStringLiteral("大写锁定已打开"));
        QTRY_VERIFY(warning->Lamp_Shown());

        // An open input method matters more: its keys never reach the practice at all.
        env.input_method_open = true;
        Verify_Line(warning, QStringLiteral("请关闭输入法"));
        env.input_method_open = false;

        Press_Caps_Lock();
        QTRY_COMPARE(warning->Text(), QString());
        QVERIFY(!warning->Line()->isVisible());
        QTRY_VERIFY(!warning->Lamp_Shown());
#endif
    }

private:
#ifdef KX_HAVE_X11
    void Press_Caps_Lock()
    {
        const KeyCode code = XKeysymToKeycode(display, XK_Caps_Lock);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }

    void Set_Caps_Lock(bool on)
    {
        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
        XFlush(display);
    }

    Display *display = nullptr;
    bool caps_at_start = false;
#endif
};

QTEST_MAIN(Test_Typing_Warning_X11)
#include "test_typing_warning_x11.moc"
