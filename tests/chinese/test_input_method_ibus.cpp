// kx-test-labels: x11;ibus
// The input-method layer against a real IBus (run by tests/run_extra_ibus.sh, whose
// preloaded engines are xkb:us::eng, table:wubi-jidian86 and libpinyin).
#include "input_method_session.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The test's own connection to the daemon's bus, found as IBus's own tools find it: the
// address file the daemon writes under ibus/bus/.
QDBusConnection IBus_Bus()
{
    // The named connection is reused once it is up, so the address search runs only when there is
    // no live connection.
    const QString name = QStringLiteral("test-ibus");
    QDBusConnection bus(name);
    if (bus.isConnected())
        return bus;
    // IBUS_ADDRESS wins; files are opened only while no address is known, and the 13 skipped bytes
    // are the IBUS_ADDRESS= prefix.
    QString address = qEnvironmentVariable("IBUS_ADDRESS");
    const QDir folder(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/ibus/bus"));
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        if (address.isEmpty() && file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n'))
                if (line.startsWith("IBUS_ADDRESS="))
                    address = QString::fromUtf8(line.mid(13));
    }
    // Qt returns an existing connection for a name that is already in use, so the dead one is
    // dropped first to make connectToBus use the new address.
    QDBusConnection::disconnectFromBus(name);
    return QDBusConnection::connectToBus(address, name);
}

QDBusMessage IBus_Call(const QString &interface, const char *method, const QVariantList &arguments)
{
    return Call_Framework(IBus_Bus(), QStringLiteral("org.freedesktop.IBus"), QStringLiteral("/org/freedesktop/IBus"),
        interface, QString::fromLatin1(method), arguments, 2000);
}

// IBus's one global engine.
QString Global_Engine()
{
    const QDBusMessage reply = IBus_Call(QStringLiteral("org.freedesktop.DBus.Properties"), "Get",
        {QStringLiteral("org.freedesktop.IBus"), QStringLiteral("GlobalEngine")});
    // The GlobalEngine property is a struct whose third field is taken as the engine name; an
    // empty reply or a shorter struct gives an empty string.
    const QVariantList fields = reply.arguments().isEmpty() ? QVariantList() : Struct_Fields(reply.arguments().first());
    return fields.size() > 2 ? fields.at(2).toString() : QString();
}

Framework_Probe IBus_Probe()
{
    Framework_Probe probe;
    probe.English = QStringLiteral("xkb:us::eng");
    probe.Wubi = QStringLiteral("table:wubi-jidian86");
    probe.Pinyin = QStringLiteral("libpinyin");
    // The English keyboard chosen by the user themselves.
    probe.Other = probe.English;
    probe.Engine = Global_Engine;
    probe.Focused_Context = [] {
        // The focused context is told apart by its object path; no reply gives an empty string.
        const QDBusMessage reply = IBus_Call(QStringLiteral("org.freedesktop.IBus"), "CurrentInputContext", {});
        return reply.arguments().isEmpty() ? QString()
                                           : qvariant_cast<QDBusObjectPath>(reply.arguments().first()).path();
    };
    // As the user's switching key does.
    probe.User_Chooses
        = [](const QString &engine) { IBus_Call(QStringLiteral("org.freedesktop.IBus"), "SetGlobalEngine", {engine}); };
    // IBus keeps no separate default: the user's engine is whatever the global engine is.
    probe.User_Default = Global_Engine;
    return probe;
}

// The user's engine list as IBus's preferences hold it.
QString Preloaded_Engines()
{
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.freedesktop.ibus.general"), QStringLiteral("preload-engines")});
    // Waits up to 10 seconds; the trimmed output is compared as text, so even a change of order in
    // the list counts as a change.
    gsettings.waitForFinished(10000);
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

} // namespace

class Test_Input_Method_IBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void detection_finds_the_preloaded_engines();
    void switching_acts_on_the_focused_context();
    void typing_through_wubi_and_pinyin();
    void switches_wait_while_kx_is_in_the_background();
    void exit_gives_back_the_users_own_engine();
    void quitting_the_main_window_gives_it_back_too();
    void the_users_engine_list_is_left_alone();

private:
    QTemporaryDir dir;
    std::unique_ptr<Practice_Window> practice;
    // The engine list read before any test runs, kept for the final comparison.
    QString preloaded;
};

void Test_Input_Method_IBus::initTestCase()
{
    if (!In_Framework_Run("ibus") || !Find_IBus_Backend())
        QSKIP("needs the IBus session of tests/run_extra_ibus.sh");
    QVERIFY(dir.isValid());
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
    preloaded = Preloaded_Engines();
    // The session must preload the Wubi engine that the later switching and typing use.
    QVERIFY(preloaded.contains(QLatin1String("table:wubi-jidian86")));
    practice = std::make_unique<Practice_Window>();
    QVERIFY(practice->Focus());
}

void Test_Input_Method_IBus::detection_finds_the_preloaded_engines()
{
    // The names are the engines' Chinese ones whatever the session's language.
    Check_Detection(QStringLiteral("IBus"),
        {{QStringLiteral("table:wubi-jidian86"), QStringLiteral("极点五笔 86（极爽词库 6.0）")}},
        {{QStringLiteral("libpinyin"), QStringLiteral("智能拼音")}});
}

void Test_Input_Method_IBus::switching_acts_on_the_focused_context()
{
    Check_Switching(*practice, QStringLiteral("table:wubi-jidian86"), QStringLiteral("libpinyin"));
}

void Test_Input_Method_IBus::typing_through_wubi_and_pinyin()
{
    Check_Typing(*practice, QStringLiteral("五"), QStringLiteral("nihao "), QStringLiteral("你好"));
}

void Test_Input_Method_IBus::switches_wait_while_kx_is_in_the_background()
{
    Check_Background_Switches(*practice, IBus_Probe());
}

void Test_Input_Method_IBus::exit_gives_back_the_users_own_engine()
{
    Check_Exit_Restore(*practice, IBus_Probe());
}

void Test_Input_Method_IBus::quitting_the_main_window_gives_it_back_too()
{
    Check_Main_Window_Quit(*practice, IBus_Probe());
}

void Test_Input_Method_IBus::the_users_engine_list_is_left_alone()
{
    // After every switch and exit above, the preferences still hold the same engine list.
    QCOMPARE(Preloaded_Engines(), preloaded);
}

QTEST_MAIN(Test_Input_Method_IBus)
#include "test_input_method_ibus.moc"
