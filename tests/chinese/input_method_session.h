#pragma once
// Steps shared by the tests that run against a real input-method framework (inside
// tests/run_extra_fcitx5.sh and tests/run_extra_ibus.sh): a practice box in a real window,
// keys typed through the X server, and the checks both frameworks must pass.
#include "chinese/input_method.h"
#include "chinese/input_method_backend.h"
#include "chinese/input_method_dbus.h"
#include "platform/rich_text_box.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>
#include <functional>

// A framework on a busy machine may take seconds to load a method the first time.
inline constexpr int Framework_Wait_Ms = 15000;

// The framework runs these tests are for ("fcitx5" or "ibus"); they change the framework's
// state, so they run only in the private sessions of the run scripts.
inline bool In_Framework_Run(const char *framework)
{
    return qEnvironmentVariable("KX_INPUT_METHOD_TEST_RUN") == QLatin1String(framework)
        && QGuiApplication::platformName() == QLatin1String("xcb");
}

// A call on fcitx5's controller; the first answer as text (empty when fcitx5 gave none).
inline QString Fcitx5_Controller(const char *method, const QVariantList &arguments = {})
{
    const QDBusMessage reply = Call_Framework(QDBusConnection::sessionBus(), QStringLiteral("org.fcitx.Fcitx5"),
        QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"), QString::fromLatin1(method),
        arguments, 2000);
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
}

// fcitx5's group default method as it holds it: what an opened input context shows. The
// focused context is left open or closed as it was.
inline QString Fcitx5_Group_Default()
{
    if (Fcitx5_Controller("State") == QLatin1String("2"))
        return Fcitx5_Controller("CurrentInputMethod");
    Fcitx5_Controller("Activate");
    const QString method = Fcitx5_Controller("CurrentInputMethod");
    Fcitx5_Controller("Deactivate");
    return method;
}

// Keys typed through the X server as a keyboard types them, so the framework sees them.
// Events keep flowing meanwhile.
inline bool Type_Keys(const QStringList &keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + keys);
    if (!xdotool.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(30000);
    while (xdotool.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// A practice box in a real window, with a record of the changes it raised and the code the
// input method shows in it.
class Practice_Window : public QObject {
public:
    Practice_Window()
    {
        auto *layout = new QVBoxLayout(&window);
        box = new Rich_Text_Box(&window);
        layout->addWidget(box);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        box->On_Change = [this] { ++changes; };
        box->installEventFilter(this);
        window.resize(480, 160);
        window.show();
    }

    // Focuses the box and waits until the framework sees KX's input context focused. On a
    // loaded machine the Qt module may make a window's first context after the focus came,
    // and leave it unfocused; moving the focus away and back gives it the focus.
    bool Focus()
    {
        window.activateWindow();
        box->setFocus();
        if (!QTest::qWaitForWindowActive(&window) || !box->hasFocus())
            return false;
        const auto backend = Find_Input_Method_Backend();
        if (!backend)
            return true;
        for (int attempt = 0; attempt < 5; ++attempt) {
            QDeadlineTimer deadline(2000);
            while (!deadline.hasExpired()) {
                if (backend->Kx_Context_Focused())
                    return true;
                QTest::qWait(50);
            }
            other->setFocus();
            QTest::qWait(100);
            box->setFocus();
        }
        return false;
    }

    // The focus given back from outside, as the user's click or window switch gives it: after
    // another program took the focus, the X server ignores KX's own request, which carries the
    // time of the last event KX saw.
    bool Focus_From_Desktop()
    {
        const int status = QProcess::execute(QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.winId())});
        return status == 0 && Focus();
    }

    QWidget window;
    Rich_Text_Box *box = nullptr;
    QLineEdit *other = nullptr;
    int changes = 0;
    int preedit_updates = 0;
    QString preedit;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            auto *input = static_cast<QInputMethodEvent *>(event);
            if (!input->preeditString().isEmpty())
                ++preedit_updates;
            preedit = input->preeditString();
        }
        return false;
    }
};

inline QStringList Letters(const QString &code)
{
    QStringList keys;
    for (const QChar ch : code)
        keys << (ch == QLatin1Char(' ') ? QStringLiteral("space") : QString(ch));
    return keys;
}

// Detection finds the user's methods; the stored choice falls back when its method is
// gone; "Info" and the chosen name set the edition.
inline void Check_Detection(const QString &framework, const Input_Method_List &wubi, const Input_Method_List &pinyin)
{
    Delete_Setting(QStringLiteral("Setting"));
    Detect_Input_Methods();
    QCOMPARE(Input_Methods.Framework, framework);
    QCOMPARE(Input_Methods.Wubi_Layouts, wubi);
    QCOMPARE(Input_Methods.Pinyin_Layouts, pinyin);
    QCOMPARE(Input_Methods.Wubi_Layout_Id, wubi.first().Id);
    QCOMPARE(Input_Methods.Pinyin_Layout_Id, pinyin.first().Id);
    QCOMPARE(Setting_Keys::Wubi_Code_Value.Read(), wubi.first().Id);
    QCOMPARE(Setting_Keys::Wubi_Code_Name.Read(), wubi.first().Name);
    QCOMPARE(Setting_Keys::PinYin_Code_Value.Read(), pinyin.first().Id);
    QCOMPARE(Setting_Keys::PinYin_Code_Name.Read(), pinyin.first().Name);
    QVERIFY(!Input_Methods.Wubi_98);

    Setting_Keys::Wubi_Code_Value.Write(QStringLiteral("table:uninstalled"));
    Setting_Keys::Wubi_Code_Index.Write(QStringLiteral("3"));
    Setting_Keys::Wubi_Info.Write(QStringLiteral("2"));
    Detect_Input_Methods();
    QCOMPARE(Input_Methods.Wubi_Layout_Id, wubi.first().Id);
    QCOMPARE(Setting_Keys::Wubi_Code_Value.Read(), wubi.first().Id);
    QCOMPARE(Setting_Keys::Wubi_Code_Index.Read(), QStringLiteral("0"));
    QVERIFY(Input_Methods.Wubi_98);
    Setting_Keys::Wubi_Info.Write(QStringLiteral("1"));
    Detect_Input_Methods();
    QVERIFY(!Input_Methods.Wubi_98);

    QString text;
    QTextStream out(&text);
    QCOMPARE(Print_Input_Methods(out), 0);
    QVERIFY2(text.contains(QStringLiteral("framework: ") + framework), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("  * ") + wubi.first().Id + QLatin1Char('\t') + wubi.first().Name),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("  * ") + pinyin.first().Id + QLatin1Char('\t') + pinyin.first().Name),
        qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("keyboard layout")), qPrintable(text));
}

// Wubi, Pinyin, English and the toggle, as KX's own input context sees them.
inline void Check_Switching(Practice_Window &practice, const QString &wubi, const QString &pinyin)
{
    Detect_Input_Methods();
    QVERIFY(practice.Focus());
    Switch_To_English();
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(!Input_Method_Open(), Framework_Wait_Ms);

    QVERIFY(Activate_Wubi());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(Input_Method_Open(), Framework_Wait_Ms);
    QVERIFY(!Input_Methods.Shape_Toggle_Pending);
    QCOMPARE(Open_Input_Method_Id(), wubi);

    QVERIFY(Activate_Pinyin());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_COMPARE_WITH_TIMEOUT(Open_Input_Method_Id(), pinyin, Framework_Wait_Ms);

    Toggle_Input_Method();
    QTRY_VERIFY_WITH_TIMEOUT(!Input_Method_Open(), Framework_Wait_Ms);
    Toggle_Input_Method();
    QTRY_COMPARE_WITH_TIMEOUT(Open_Input_Method_Id(), pinyin, Framework_Wait_Ms);

    Switch_To_English();
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(!Input_Method_Open(), Framework_Wait_Ms);
    // English again while English changes nothing.
    Switch_To_English();
    QVERIFY(!Input_Method_Open());
}

// The Wubi code of 王 typed into the practice box arrives as 王; with English the same keys
// give letters; a half-typed code (shown as half_code_preedit) is not handed to the box by a
// switch; a word committed at once is one change.
inline void Check_Typing(
    Practice_Window &practice, const QString &half_code_preedit, const QString &word_code, const QString &word)
{
    Detect_Input_Methods();
    practice.box->Set_Text(QString());
    QVERIFY(practice.Focus());

    QVERIFY(Activate_Wubi());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(Input_Method_Open(), Framework_Wait_Ms);
    QVERIFY(Type_Keys(Letters(QStringLiteral("gggg "))));
    QTRY_COMPARE_WITH_TIMEOUT(practice.box->Text(), QStringLiteral("王"), Framework_Wait_Ms);

    Switch_To_English();
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(!Input_Method_Open(), Framework_Wait_Ms);
    QVERIFY(Type_Keys(Letters(QStringLiteral("gggg"))));
    QTRY_COMPARE_WITH_TIMEOUT(practice.box->Text(), QStringLiteral("王gggg"), Framework_Wait_Ms);

    // Half a code, then a switch: the code must not reach the box.
    practice.box->Set_Text(QString());
    QVERIFY(Activate_Wubi());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(Input_Method_Open(), Framework_Wait_Ms);
    QVERIFY(Type_Keys(Letters(QStringLiteral("gg"))));
    QTRY_COMPARE_WITH_TIMEOUT(practice.preedit, half_code_preedit, Framework_Wait_Ms);
    Switch_To_English();
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(practice.preedit.isEmpty(), Framework_Wait_Ms);
    QTest::qWait(500); // time for a late commit to arrive, if the framework sends one
    QCOMPARE(practice.box->Text(), QString());
    QVERIFY(Type_Keys(Letters(QStringLiteral("ab"))));
    QTRY_COMPARE_WITH_TIMEOUT(practice.box->Text(), QStringLiteral("ab"), Framework_Wait_Ms);

    // A Pinyin word: its letters are preedit only, the word is one change of two characters.
    practice.box->Set_Text(QString());
    QVERIFY(Activate_Pinyin());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(Input_Method_Open(), Framework_Wait_Ms);
    const int changes_before = practice.changes;
    const int preedit_before = practice.preedit_updates;
    QVERIFY(Type_Keys(Letters(word_code)));
    QTRY_COMPARE_WITH_TIMEOUT(practice.box->Text(), word, Framework_Wait_Ms);
    QVERIFY(practice.preedit_updates > preedit_before);
    QCOMPARE(practice.changes - changes_before, 1);

    Switch_To_English();
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_VERIFY_WITH_TIMEOUT(!Input_Method_Open(), Framework_Wait_Ms);
}

// The framework as the learner's desktop sees it, read and driven over D-Bus by the test
// itself, never through KX's input-method layer.
struct Framework_Probe {
    // Method names: the English keyboard (what the framework shows when KX closed its
    // method), the Wubi and Pinyin methods KX opens, and one more the user may choose that
    // KX never opens.
    QString English, Wubi, Pinyin, Other;
    // The method of the focused input context.
    std::function<QString()> Engine;
    // The input context the framework holds as focused (a program name or a context path).
    std::function<QString()> Focused_Context;
    // The user chooses a method in the program that has the focus.
    std::function<void(const QString &method)> User_Chooses;
    // The method the user gets when they next open the input method.
    std::function<QString()> User_Default;
};

// Another program of the desktop (tests/chinese/child_other_program.cpp) that takes the real
// X focus, and with it the framework's, away from KX.
class Other_Program {
public:
    Other_Program(const Framework_Probe &framework, const QString &kx_context) : probe(framework), kx(kx_context) { }

    ~Other_Program()
    {
        child.closeWriteChannel();
        if (!child.waitForFinished(5000))
            child.kill();
        child.waitForFinished(5000);
    }

    // Takes the focus (starting the program the first time) and waits until KX has lost it
    // and the framework serves the other program.
    bool Take_Focus()
    {
        const int focus_ins = output.count(QLatin1String("focus in"));
        if (child.state() == QProcess::NotRunning) {
            child.setProgram(qEnvironmentVariable("KX_TEST_BIN") + QStringLiteral("/child_other_program"));
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start();
            if (!child.waitForStarted(10000))
                return false;
        } else {
            // From outside, as the user's click gives it (see Practice_Window::Focus_From_Desktop).
            const QString window = output.section(QLatin1String("window "), 1, 1).section(QLatin1Char('\n'), 0, 0);
            QProcess::execute(
                QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
            child.write("focus\n");
        }
        QDeadlineTimer deadline(Framework_Wait_Ms);
        QDeadlineTimer ask_again(2000);
        while (!deadline.hasExpired()) {
            // The Qt module may leave a window's first input context unfocused when it is
            // made just as the focus arrives; moving the focus within the window mends that.
            if (ask_again.hasExpired()) {
                child.write("focus\n");
                ask_again = QDeadlineTimer(2000);
            }
            output += QString::fromLocal8Bit(child.readAllStandardOutput());
            if (output.count(QLatin1String("focus in")) > focus_ins && !QGuiApplication::focusWindow()) {
                const QString focused = probe.Focused_Context();
                if (!focused.isEmpty() && focused != kx)
                    return true;
            }
            QTest::qWait(20);
        }
        qWarning() << "the other program did not get the focus; it said:" << output
                   << "; focused context:" << probe.Focused_Context() << "KX's:" << kx;
        return false;
    }

private:
    const Framework_Probe &probe;
    QString kx;
    QProcess child;
    QString output;
};

// A switch asked for while another program has the focus waits: the framework's method
// does not change (the other program keeps what it types with), the call says "queued", and
// the switch is made the moment KX has the focus back. In the foreground a switch is made at
// once and says so.
inline void Check_Background_Switches(Practice_Window &practice, const Framework_Probe &probe)
{
    Detect_Input_Methods();
    QVERIFY(practice.Focus_From_Desktop());
    const QString kx_context = probe.Focused_Context();
    QVERIFY(!kx_context.isEmpty());
    // The user had Pinyin on before KX switched.
    Restore_User_Input_Method();
    probe.User_Chooses(probe.Pinyin);
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Pinyin, Framework_Wait_Ms);
    QCOMPARE(Activate_Wubi(), Switch_Made);
    QCOMPARE(probe.Engine(), probe.Wubi);

    Other_Program other(probe, kx_context);
    QVERIFY(other.Take_Focus());
    // The other program types Chinese.
    probe.User_Chooses(probe.Wubi);
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Wubi, Framework_Wait_Ms);
    QCOMPARE(Switch_To_English(), Switch_Queued);
    QVERIFY(Input_Method_Switch_Waiting());
    // The layer keeps trying while KX is in the background; it must keep waiting.
    QVERIFY(!Wait_For_Input_Method_Switch(300));
    QCOMPARE(probe.Engine(), probe.Wubi);

    QVERIFY(practice.Focus_From_Desktop());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.English, Framework_Wait_Ms);
    QVERIFY(!Input_Method_Open());
    practice.box->Set_Text(QString());
    QVERIFY(Type_Keys(Letters(QStringLiteral("kx types"))));
    QTRY_COMPARE_WITH_TIMEOUT(practice.box->Text(), QStringLiteral("kx types"), Framework_Wait_Ms);

    // A method asked for in the background opens when KX is back, not in the other program.
    QVERIFY(other.Take_Focus());
    probe.User_Chooses(probe.Pinyin);
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Pinyin, Framework_Wait_Ms);
    QCOMPARE(Activate_Wubi(), Switch_Queued);
    QVERIFY(!Wait_For_Input_Method_Switch(300));
    QCOMPARE(probe.Engine(), probe.Pinyin);
    QVERIFY(practice.Focus_From_Desktop());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Wubi, Framework_Wait_Ms);
    practice.box->Set_Text(QString());
    QVERIFY(Type_Keys(Letters(QStringLiteral("gggg "))));
    QTRY_COMPARE_WITH_TIMEOUT(practice.box->Text(), QStringLiteral("王"), Framework_Wait_Ms);

    QCOMPARE(Activate_Pinyin(), Switch_Made);
    QCOMPARE(probe.Engine(), probe.Pinyin);
    QCOMPARE(Switch_To_English(), Switch_Made);
    QCOMPARE(probe.Engine(), probe.English);

    // A method the framework does not have is refused, said so, and English stays.
    Input_Methods.Wubi_Layout_Id = QStringLiteral("kx-no-such-method");
    QCOMPARE(Activate_Wubi(), Switch_Refused);
    QCOMPARE(probe.Engine(), probe.English);
    QVERIFY(!Input_Method_Open());
    Detect_Input_Methods();
    Restore_User_Input_Method();
}

// At exit the user's own method comes back: the one the user had before KX's switches,
// however many KX made; but a method the user chose in another program while KX was in the
// background is the user's own and stays, whether or not KX had the focus again since.
inline void Check_Exit_Restore(Practice_Window &practice, const Framework_Probe &probe)
{
    Detect_Input_Methods();
    QVERIFY(practice.Focus_From_Desktop());
    Restore_User_Input_Method();
    probe.User_Chooses(probe.Pinyin);
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Pinyin, Framework_Wait_Ms);
    QCOMPARE(Activate_Wubi(), Switch_Made);
    QCOMPARE(Activate_Pinyin(), Switch_Made);
    QCOMPARE(Activate_Wubi(), Switch_Made);
    QCOMPARE(probe.Engine(), probe.Wubi);
    Restore_User_Input_Method();
    QTRY_COMPARE_WITH_TIMEOUT(probe.User_Default(), probe.Pinyin, Framework_Wait_Ms);

    const QString kx_context = probe.Focused_Context();
    for (const bool back_in_front : {false, true}) {
        QVERIFY(practice.Focus_From_Desktop());
        probe.User_Chooses(probe.Pinyin);
        QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Pinyin, Framework_Wait_Ms);
        QCOMPARE(Activate_Wubi(), Switch_Made);
        QCOMPARE(Activate_Pinyin(), Switch_Made);
        QCOMPARE(Activate_Wubi(), Switch_Made);
        {
            Other_Program other(probe, kx_context);
            QVERIFY(other.Take_Focus());
            probe.User_Chooses(probe.Other);
            QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Other, Framework_Wait_Ms);
            QCOMPARE(Switch_To_English(), Switch_Queued);
            if (back_in_front) {
                QVERIFY(practice.Focus_From_Desktop());
                QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
                QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.English, Framework_Wait_Ms);
            }
            Restore_User_Input_Method();
            QVERIFY2(probe.User_Default() == probe.Other,
                qPrintable(QStringLiteral("back in front: %1; the user's method: %2")
                               .arg(back_in_front)
                               .arg(probe.User_Default())));
        }
    }
    // The user's own Pinyin again, for the tests that follow.
    QVERIFY(practice.Focus_From_Desktop());
    probe.User_Chooses(probe.Pinyin);
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Pinyin, Framework_Wait_Ms);
    Restore_User_Input_Method();
    QCOMPARE(Switch_To_English(), Switch_Made);
}

// Quitting through the main window's own button gives the user's method back as well: a
// KX of its own (tests/chinese/child_main_window_quit.cpp) switches several times and quits
// while the user had Pinyin before it started.
inline void Check_Main_Window_Quit(Practice_Window &practice, const Framework_Probe &probe)
{
    QVERIFY(practice.Focus_From_Desktop());
    probe.User_Chooses(probe.Pinyin);
    QTRY_COMPARE_WITH_TIMEOUT(probe.Engine(), probe.Pinyin, Framework_Wait_Ms);

    QTemporaryDir dir;
    QProcess kx;
    kx.setProgram(qEnvironmentVariable("KX_TEST_BIN") + QStringLiteral("/child_main_window_quit"));
    kx.setArguments({dir.filePath(QStringLiteral("settings.db"))});
    kx.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kx.start();
    QVERIFY(kx.waitForStarted(10000));
    QString said;
    const auto wait_for = [&kx, &said](const QString &line) {
        QDeadlineTimer deadline(Framework_Wait_Ms * 2);
        while (!said.contains(line) && kx.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QTest::qWait(20);
            said += QString::fromLocal8Bit(kx.readAllStandardOutput());
        }
        said += QString::fromLocal8Bit(kx.readAllStandardOutput());
        return said.contains(line);
    };
    QVERIFY2(wait_for(QStringLiteral("window ")), qPrintable(said));
    QVERIFY(wait_for(QStringLiteral("\n")));
    const QString window = said.section(QLatin1String("window "), 1, 1).section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}),
        0);
    QVERIFY2(wait_for(QStringLiteral("switched")), qPrintable(said));
    QCOMPARE(probe.Engine(), probe.Wubi);
    kx.write("quit\n");
    QVERIFY2(wait_for(QStringLiteral("exit 0")), qPrintable(said));
    QVERIFY(kx.state() == QProcess::NotRunning || kx.waitForFinished(10000));

    QVERIFY(practice.Focus_From_Desktop());
    QTRY_COMPARE_WITH_TIMEOUT(probe.User_Default(), probe.Pinyin, Framework_Wait_Ms);
}
