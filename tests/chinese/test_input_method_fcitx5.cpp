// kx-test-labels: x11;fcitx5
// The input-method layer against a real fcitx5 (run by tests/run_extra_fcitx5.sh, whose
// profile enables keyboard-us, wbx, pinyin and shuangpin with pinyin as the user's default
// method).
#include "input_method_session.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The program whose input context fcitx5 holds as focused, from fcitx5's own account of its
// contexts ("IC [...] program:kx frontend:dbus cap:... focus:1"); empty when none is.
QString Fcitx5_Focused_Program()
{
    static const QRegularExpression focused(QStringLiteral("IC \\[[^]]*\\] program:(\\S*) .* focus:1"));
    const QString info = Fcitx5_Controller("DebugInfo");
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = focused.match(line);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

Framework_Probe Fcitx5_Probe()
{
    Framework_Probe probe;
    probe.English = QStringLiteral("keyboard-us");
    probe.Wubi = QStringLiteral("wbx");
    probe.Pinyin = QStringLiteral("pinyin");
    probe.Other = QStringLiteral("shuangpin");
    probe.Engine = [] { return Fcitx5_Controller("CurrentInputMethod"); };
    probe.Focused_Context = Fcitx5_Focused_Program;
    // As the user's switching key does: the method becomes the group's default and the
    // focused context opens with it.
    probe.User_Chooses = [](const QString &method) { Fcitx5_Controller("SetCurrentIM", {method}); };
    probe.User_Default = Fcitx5_Group_Default;
    return probe;
}

} // namespace

class Test_Input_Method_Fcitx5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void detection_finds_the_profile_methods();
    void switching_acts_on_kx_input_context();
    void typing_through_wubi_and_pinyin();
    void switches_wait_while_kx_is_in_the_background();
    void exit_gives_back_the_users_own_method();
    void quitting_the_main_window_gives_it_back_too();
    void the_users_default_method_comes_back();
    void the_profile_on_disk_keeps_the_users_default();

private:
    QTemporaryDir dir;
    std::unique_ptr<Practice_Window> practice;
};

void Test_Input_Method_Fcitx5::initTestCase()
{
    if (!In_Framework_Run("fcitx5") || !Find_Fcitx5_Backend())
        QSKIP("needs the fcitx5 session of tests/run_extra_fcitx5.sh");
    QVERIFY(dir.isValid());
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
    practice = std::make_unique<Practice_Window>();
    QVERIFY(practice->Focus());
}

void Test_Input_Method_Fcitx5::detection_finds_the_profile_methods()
{
    Check_Detection(QStringLiteral("fcitx5"), {{QStringLiteral("wbx"), QStringLiteral("五笔字型")}},
        {{QStringLiteral("pinyin"), QStringLiteral("拼音")}, {QStringLiteral("shuangpin"), QStringLiteral("双拼")}});
}

void Test_Input_Method_Fcitx5::switching_acts_on_kx_input_context()
{
    Check_Switching(*practice, QStringLiteral("wbx"), QStringLiteral("pinyin"));
    QCOMPARE(Fcitx5_Controller("CurrentInputMethod"), QStringLiteral("keyboard-us"));
}

void Test_Input_Method_Fcitx5::typing_through_wubi_and_pinyin()
{
    Check_Typing(*practice, QStringLiteral("gg"), QStringLiteral("nihao "), QStringLiteral("你好"));
}

void Test_Input_Method_Fcitx5::switches_wait_while_kx_is_in_the_background()
{
    Check_Background_Switches(*practice, Fcitx5_Probe());
}

void Test_Input_Method_Fcitx5::exit_gives_back_the_users_own_method()
{
    Check_Exit_Restore(*practice, Fcitx5_Probe());
}

void Test_Input_Method_Fcitx5::quitting_the_main_window_gives_it_back_too()
{
    Check_Main_Window_Quit(*practice, Fcitx5_Probe());
}

void Test_Input_Method_Fcitx5::the_users_default_method_comes_back()
{
    Detect_Input_Methods();
    QVERIFY(practice->Focus());
    QCOMPARE(Fcitx5_Group_Default(), QStringLiteral("pinyin"));
    QVERIFY(Activate_Wubi());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_COMPARE_WITH_TIMEOUT(Fcitx5_Controller("CurrentInputMethod"), QStringLiteral("wbx"), Framework_Wait_Ms);
    Switch_To_English();
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QCOMPARE(Fcitx5_Controller("State"), QStringLiteral("1"));
    QCOMPARE(Fcitx5_Group_Default(), QStringLiteral("pinyin"));

    // Leaving while KX has no window with the focus gives the default back as well.
    QVERIFY(Activate_Wubi());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_COMPARE_WITH_TIMEOUT(Fcitx5_Controller("CurrentInputMethod"), QStringLiteral("wbx"), Framework_Wait_Ms);
    practice->window.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::focusWindow(), Framework_Wait_Ms);
    QCOMPARE(Switch_To_English(), Switch_Queued);
    Restore_User_Input_Method();
    QCOMPARE(Fcitx5_Group_Default(), QStringLiteral("pinyin"));
    practice->window.show();
    QVERIFY(practice->Focus());
}

void Test_Input_Method_Fcitx5::the_profile_on_disk_keeps_the_users_default()
{
    const QString profile = qEnvironmentVariable("KX_FCITX5_PROFILE");
    if (profile.isEmpty())
        QSKIP("the run script names the profile");
    QVERIFY(practice->Focus());
    QVERIFY(Activate_Wubi());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    QTRY_COMPARE_WITH_TIMEOUT(Fcitx5_Controller("CurrentInputMethod"), QStringLiteral("wbx"), Framework_Wait_Ms);
    Switch_To_English();
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    // fcitx5 writes the profile when it ends; this is the last test of the run.
    Fcitx5_Controller("Exit");
    QTRY_VERIFY_WITH_TIMEOUT(!Find_Fcitx5_Backend(), Framework_Wait_Ms);
    // fcitx5 may write the file after it has left the bus.
    const auto saved = [&profile] {
        QFile file(profile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(saved().contains("DefaultIM=pinyin"), Framework_Wait_Ms);
}

QTEST_MAIN(Test_Input_Method_Fcitx5)
#include "test_input_method_fcitx5.moc"
