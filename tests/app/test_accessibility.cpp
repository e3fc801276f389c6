// kx-test-labels: x11
// The program as assistive technology sees it: the built program runs on the test display
// with the desktop's accessibility bus (AT-SPI), and a separate client (tests/app/atspi_probe.py)
// reads the main window, presses buttons by their names to open key practice and word
// practice, reads those screens and ends the program with its own button.
#include "app/captions.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both the library check in initTestCase and the probe script run with this fixed interpreter
// path, so a different python3 found on PATH is not used.
const QString Python = QStringLiteral("/usr/bin/python3");

// One accessible object as the probe reported it. Parent holds the parent's role, which the filler
// check compares with "text". Actions lists the object's action names, such as "Press".
struct Seen {
    QString Role, Name, Description, Text, Parent;
    QStringList Actions;
};

// The dumps the probe printed, by label.
QMap<QString, QList<Seen>> Read_Dumps(const QByteArray &output)
{
    // Each line of the probe's output is parsed on its own. Lines that are not a JSON object,
    // including blank lines and progress text, give an empty object and are skipped.
    QMap<QString, QList<Seen>> dumps;
    for (const QByteArray &line : output.split('\n')) {
        const QJsonObject dump = QJsonDocument::fromJson(line).object();
        if (dump.isEmpty())
            continue;
        QList<Seen> objects;
        for (const QJsonValue &value : dump.value(QStringLiteral("objects")).toArray()) {
            const QJsonObject o = value.toObject();
            Seen seen{o.value(QStringLiteral("role")).toString(), o.value(QStringLiteral("name")).toString(),
                o.value(QStringLiteral("description")).toString(), o.value(QStringLiteral("text")).toString(),
                o.value(QStringLiteral("parent")).toString(), {}};
            for (const QJsonValue &action : o.value(QStringLiteral("actions")).toArray())
                seen.Actions << action.toString();
            objects << seen;
        }
        // The label is the word that follows "dump" on the probe's command line. A second dump
        // under the same label replaces the first, because QMap::insert overwrites.
        dumps.insert(dump.value(QStringLiteral("dump")).toString(), objects);
    }
    return dumps;
}

// Returns the first object whose role and name both match exactly, or null. The pointer points
// into objects, so it is good only while that list lives unchanged.
const Seen *Find(const QList<Seen> &objects, const QString &role, const QString &name)
{
    for (const Seen &seen : objects)
        if (seen.Role == role && seen.Name == name)
            return &seen;
    return nullptr;
}

// Works like Find, but matches on the description. This serves the live figures, whose name is
// their changing value and whose description is their fixed caption.
const Seen *Find_Described(const QList<Seen> &objects, const QString &role, const QString &description)
{
    for (const Seen &seen : objects)
        if (seen.Role == role && seen.Description == description)
            return &seen;
    return nullptr;
}

} // namespace

class Test_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fails early, with a hint about what to install, when python3 cannot import the Atspi
        // bindings through gi. Otherwise the probe would fail later with only a traceback.
        QProcess check;
        check.start(Python,
            {QStringLiteral("-c"),
                QStringLiteral("import gi; gi.require_version('Atspi', '2.0'); "
                               "from gi.repository import Atspi")});
        QVERIFY2(check.waitForFinished(30000) && check.exitCode() == 0,
            "the AT-SPI client library is missing (Debian packages at-spi2-core and python3-pyatspi, "
            "which ./kx installs)");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the tests need a D-Bus session");
        // Start the accessibility bus before the program, so the program finds its registry
        // at once and registers there.
        QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
        // The reply must be valid and hold a non-empty address. On failure, the D-Bus error text
        // is appended to the message.
        const QDBusReply<QString> address = bus.call(QStringLiteral("GetAddress"));
        QVERIFY2(address.isValid() && !address.value().isEmpty(),
            qPrintable(QStringLiteral("no accessibility bus: ") + address.error().message()));
    }

    void screen_reader_reads_and_drives_the_program()
    {
        // KX_DIR names the build folder that holds the program binary kx.
        const QString kx_dir = qEnvironmentVariable("KX_DIR");
        QVERIFY2(QFile::exists(kx_dir + QStringLiteral("/kx")), "no built program");
        // A private settings store, temporary folder and runtime folder: no running copy is
        // found and nothing of the learner's is touched.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString runtime = home.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        // The runtime folder is made owner-only, the access the XDG base directory rules require
        // of XDG_RUNTIME_DIR.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The sound server's socket is looked up under the real runtime folder before
        // XDG_RUNTIME_DIR is replaced a few lines down. Setting PULSE_SERVER to it keeps the
        // program's sound reaching the existing server, so this order matters.
        const QString pulse = environment.value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/pulse/native");
        if (!environment.contains(QStringLiteral("PULSE_SERVER")) && QFile::exists(pulse))
            environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + pulse);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("TMPDIR"), home.path());
        // Makes Qt put its accessibility tree on the bus without waiting for the desktop to report
        // a running screen reader.
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        // Without QT_QPA_PLATFORM the program picks its default platform and so opens on the test
        // display, whatever platform the test runner itself was given.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess program;
        program.setProcessEnvironment(environment);
        // The program's error output shows up in the test's own output. Its standard output stays
        // captured and is never read.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(kx_dir + QStringLiteral("/kx"), QStringList());
        QVERIFY(program.waitForStarted(10000));

        const QString probe_script
            = qEnvironmentVariable("KX_SOURCE_DIR") + QStringLiteral("/tests/app/atspi_probe.py");
        QProcess probe;
        // The steps follow the process id as pairs of verb and argument. Each press is followed by
        // a wait for a caption of the screen it should open, so every dump is taken only once that
        // screen is up.
        probe.start(Python,
            {probe_script, QString::number(program.processId()),
                // the main window, as it opens
                QStringLiteral("wait"), QStringLiteral("英文打字"), QStringLiteral("dump"), QStringLiteral("main"),
                // its English menu, and the key practice screen it leads to
                QStringLiteral("press"), QStringLiteral("英文打字"), QStringLiteral("wait"), QStringLiteral("键位练习"),
                QStringLiteral("press"), QStringLiteral("键位练习"), QStringLiteral("wait"), QStringLiteral("开始"),
                QStringLiteral("dump"), QStringLiteral("key practice"),
                // word practice, whose boxes show at once
                QStringLiteral("press"), QStringLiteral("英文打字"), QStringLiteral("wait"), QStringLiteral("单词练习"),
                QStringLiteral("press"), QStringLiteral("单词练习"), QStringLiteral("wait"), QStringLiteral("词义"),
                QStringLiteral("dump"), QStringLiteral("word practice"),
                // and out through the program's own button
                QStringLiteral("press"), QStringLiteral("退出系统")});
        // The whole walk gets up to two minutes. The output is read afterwards whether or not the
        // probe finished in time.
        const bool probe_done = probe.waitForFinished(120000);
        const QByteArray output = probe.readAllStandardOutput();
        const QByteArray errors = probe.readAllStandardError();
        // The last step presses the exit button, so the program should end by itself. It gets
        // twenty more seconds, and is killed otherwise so that no copy outlives the test.
        const bool program_done = program.waitForFinished(20000);
        if (!program_done)
            program.kill();
        // The probe's error output becomes the failure message, so a missing object is reported in
        // the probe's own words.
        QVERIFY2(probe_done && probe.exitCode() == 0, errors.constData());
        QVERIFY2(program_done, "the program did not end when its exit button was pressed");
        QCOMPARE(program.exitCode(), 0);

        const QMap<QString, QList<Seen>> dumps = Read_Dumps(output);
        const QList<Seen> main = dumps.value(QStringLiteral("main"));
        QVERIFY(Find(main, QStringLiteral("frame"), QStringLiteral("妙指键苑")));
        // Every function button of the main window must appear under its caption and must offer
        // the Press action that the probe presses it with.
        for (const char *caption : Captions::Function_Buttons) {
            const Seen *button = Find(main, QStringLiteral("push button"), QString::fromUtf8(caption));
            QVERIFY2(button, caption);
            QVERIFY2(button->Actions.contains(QStringLiteral("Press")), caption);
        }
        // These checks run over every dump: no push button may lack a name, and a filler may
        // appear only as the child of a text object.
        for (const QString &label : dumps.keys())
            for (const Seen &seen : dumps.value(label)) {
                QVERIFY2(!(seen.Role == QLatin1String("push button") && seen.Name.isEmpty()),
                    qPrintable(label + QStringLiteral(": a button without a name")));
                // (a text box's own viewport is the only filler)
                QVERIFY2(seen.Role != QLatin1String("filler") || seen.Parent == QLatin1String("text"),
                    qPrintable(label + QStringLiteral(": a filler named \"") + seen.Name + QLatin1Char('"')));
            }

        const QList<Seen> key = dumps.value(QStringLiteral("key practice"));
        QVERIFY(Find(key, QStringLiteral("panel"), QStringLiteral("键位练习")));
        for (const char *name : {"开始", "暂停", "结束"})
            QVERIFY2(Find(key, QStringLiteral("push button"), QString::fromUtf8(name)), name);
        // The live figures read as their value, described by their caption.
        const Seen *course = Find_Described(key, QStringLiteral("label"), QStringLiteral("课程"));
        QVERIFY(course);
        // The label is found by its description, and its name (the value read out) must still
        // contain the caption. The assertion prints the name when it fails.
        QVERIFY2(course->Name.contains(QStringLiteral("课程")), qPrintable(course->Name));
        const Seen *score = Find_Described(key, QStringLiteral("label"), QStringLiteral("得分"));
        QVERIFY(score);
        // Nothing has been typed on the key practice screen yet, so the score reads "0".
        QCOMPARE(score->Name, QStringLiteral("0"));
        QVERIFY(Find_Described(key, QStringLiteral("label"), QStringLiteral("用时")));

        // The boxes are named by the captions beside them and read out their text.
        const QList<Seen> word = dumps.value(QStringLiteral("word practice"));
        // Each box is found by role "text" and by the name it takes from the caption beside it.
        const Seen *source = Find(word, QStringLiteral("text"), QStringLiteral("单词"));
        const Seen *explanation = Find(word, QStringLiteral("text"), QStringLiteral("词义"));
        QVERIFY(source && explanation && Find(word, QStringLiteral("text"), QStringLiteral("输入")));
        // Word practice fills its boxes as soon as it opens, so both the word box and the
        // explanation box must already read out some text.
        QVERIFY2(!source->Text.isEmpty() && !explanation->Text.isEmpty(), qPrintable(source->Text));
        QVERIFY(Find_Described(word, QStringLiteral("label"), QStringLiteral("已学单词")));
    }
};

QTEST_MAIN(Test_Accessibility)
#include "test_accessibility.moc"
