// Start-up: the reset marker, the installation folder path, one copy per user, and the
// installation check.
#include "app/installation_check.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/system_parameter.h"
#include "platform/sound.h"
#include "settings/store.h"

#include <QFontDatabase>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class Test_Startup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reset_marker_data();
    void reset_marker();
    void app_path_has_no_trailing_slash_data();
    void app_path_has_no_trailing_slash();
    void second_copy_finds_the_first_and_brings_it_forward();
    void installation_check_reports_a_missing_picture();
    void built_installation_is_complete();
    void exit_system_stops_music_and_removes_only_its_own_fonts();
    void program_starts_shows_its_window_and_quits();

private:
    QTemporaryDir dir;
};

void Test_Startup::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
}

void Test_Startup::reset_marker_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("settings_kept");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("missing file is created") << false << QByteArray() << true << QByteArray("0");
    QTest::newRow("1 forgets every setting") << true << QByteArray("1\r\n") << false << QByteArray("0");
    QTest::newRow("1 without line end") << true << QByteArray("1") << false << QByteArray("0");
    QTest::newRow("2 keeps settings") << true << QByteArray("2\r\n") << true << QByteArray("0");
    QTest::newRow("empty file") << true << QByteArray() << true << QByteArray("0");
    QTest::newRow("0 is left alone") << true << QByteArray("0\n") << true << QByteArray("0\n");
    QTest::newRow("binary junk") << true << QByteArray("\x01\xff\x00zz", 5) << true << QByteArray("0");
}

void Test_Startup::reset_marker()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, settings_kept);
    QFETCH(QByteArray, after);

    Save_Setting(
        QStringLiteral("Setting\\English\\Char\\Remember\\Line Num"), QStringLiteral("0"), QStringLiteral("17"));
    Save_Setting(
        QStringLiteral("Setting\\Test\\Remember\\Record\\0\\1"), QStringLiteral("Name"), QStringLiteral("小明"));
    Save_Setting(QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("yes"));
    const QString marker = dir.filePath(QStringLiteral("index.txt"));
    QFile::remove(marker);
    if (exists) {
        QFile f(marker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    Check_Reset_Flag(marker);

    QFile f(marker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().trimmed(), after.trimmed());
    const QString line = Get_Setting(
        QStringLiteral("Setting\\English\\Char\\Remember\\Line Num"), QStringLiteral("0"), QStringLiteral("1"));
    const QString record = Get_Setting(QStringLiteral("Setting\\Test\\Remember\\Record\\0\\1"), QStringLiteral("Name"));
    QCOMPARE(line, settings_kept ? QStringLiteral("17") : QStringLiteral("1"));
    QCOMPARE(record, settings_kept ? QStringLiteral("小明") : QString());
    // Only the "Setting" tree is forgotten.
    QCOMPARE(Get_Setting(QStringLiteral("Other"), QStringLiteral("Kept")), QStringLiteral("yes"));
}

void Test_Startup::app_path_has_no_trailing_slash_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("/opt/kx") << QStringLiteral("/opt/kx");
    QTest::newRow("trailing") << QStringLiteral("/opt/kx/") << QStringLiteral("/opt/kx");
    QTest::newRow("root") << QStringLiteral("/") << QString();
}

void Test_Startup::app_path_has_no_trailing_slash()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    Set_App_Path(folder);
    QCOMPARE(App_Path, expected);
    QVERIFY(!(App_Path + QStringLiteral("/index.txt")).contains(QStringLiteral("//")));
}

void Test_Startup::second_copy_finds_the_first_and_brings_it_forward()
{
    const QString name = QStringLiteral("kx-test-instance-%1").arg(QCoreApplication::applicationPid());
    QProcess first;
    first.setProgram(qEnvironmentVariable("KX_TEST_BIN") + QStringLiteral("/child_single_instance"));
    first.setArguments({name});
    first.start();
    QVERIFY(first.waitForStarted());
    QVERIFY(first.waitForReadyRead(5000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("listening"));

    Single_Instance second(name);
    QVERIFY(second.Another_Is_Running());
    QVERIFY(!second.Listen());
    second.Ask_Running_To_Come_Forward();
    QVERIFY(first.waitForReadyRead(5000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("forward"));

    first.closeWriteChannel();
    QVERIFY(first.waitForFinished(5000));
    // With the first copy gone, a new start is the first again (even over a stale socket).
    Single_Instance third(name);
    QVERIFY(!third.Another_Is_Running());
    QVERIFY(third.Listen());
}

void Test_Startup::installation_check_reports_a_missing_picture()
{
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    if (!QFile::exists(kx_dir + QStringLiteral("/Lib/bmpRes.dll")))
        QSKIP("no built installation folder");
    // A copy of the installation whose picture library lacks every picture but one.
    QTemporaryDir copy;
    for (const QString &entry : QDir(kx_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != QLatin1String("Lib"))
            QVERIFY(QFile::link(kx_dir + QLatin1Char('/') + entry, copy.filePath(entry)));
    QDir(copy.path()).mkpath(QStringLiteral("Lib"));
    QVERIFY(QFile::link(kx_dir + QStringLiteral("/Lib/zylr2.jpg"), copy.filePath(QStringLiteral("Lib/zylr2.jpg"))));
    QTemporaryDir skin;
    QImage one(4, 4, QImage::Format_ARGB32);
    one.fill(Qt::red);
    QVERIFY(one.save(skin.filePath(QStringLiteral("myjm.png"))));
    QFile qrc(skin.filePath(QStringLiteral("one.qrc")));
    QVERIFY(qrc.open(QIODevice::WriteOnly));
    qrc.write("<RCC><qresource prefix=\"/\"><file>myjm.png</file></qresource></RCC>");
    qrc.close();
    QProcess rcc;
    rcc.start(QStringLiteral(KX_RCC),
        {QStringLiteral("--binary"), QStringLiteral("-o"), copy.filePath(QStringLiteral("Lib/bmpRes.dll")),
            qrc.fileName()});
    QVERIFY(rcc.waitForFinished(20000));
    QCOMPARE(rcc.exitCode(), 0);

    const QStringList problems = Check_Installation(copy.path());
    QVERIFY(problems.contains(QStringLiteral("missing picture: qd")));
    QVERIFY(!problems.contains(QStringLiteral("missing picture: myjm")));
    for (const QString &p : problems)
        QVERIFY2(p.startsWith(QLatin1String("missing picture: ")), qPrintable(p));
}

void Test_Startup::built_installation_is_complete()
{
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    if (!QFile::exists(kx_dir + QStringLiteral("/kx")))
        QSKIP("no built installation folder");
    QProcess check;
    check.start(kx_dir + QStringLiteral("/kx"), {QStringLiteral("--check-installation")});
    QVERIFY(check.waitForFinished(60000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
}

namespace {
struct Process_Ended {
    int Status;
};
} // namespace

void Test_Startup::exit_system_stops_music_and_removes_only_its_own_fonts()
{
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    if (!QFile::exists(kx_dir + QStringLiteral("/Fonts/Simsun.ttf")))
        QSKIP("no built installation folder");
    Set_App_Path(kx_dir);
    const int families_before = QFontDatabase::families().size();
    Add_System_Fonts();
    // Neither file is installed system-wide under these names here, so both are ours.
    QVERIFY(English_Font_Added);
    QVERIFY(Chinese_Font_Added);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Noto Serif CJK SC")));

    Sound_Service::Instance().Clear_Log();
    const auto saved = Process_Exit;
    Process_Exit = [](int status) { throw Process_Ended{status}; };
    int status = -1;
    try {
        Exit_System();
    } catch (const Process_Ended &ended) {
        status = ended.Status;
    }
    Process_Exit = saved;
    QCOMPARE(status, 0);
    QVERIFY(!English_Font_Added);
    QVERIFY(!Chinese_Font_Added);
    QCOMPARE(QFontDatabase::families().size(), families_before);
    bool music_closed = false;
    for (const Sound_Event &event : Sound_Service::Instance().Log())
        music_closed = music_closed || event.What == Sound_Event::Music_Close;
    QVERIFY(music_closed);
}

void Test_Startup::program_starts_shows_its_window_and_quits()
{
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    if (!QFile::exists(kx_dir + QStringLiteral("/kx")) || !QFile::exists(kx_dir + QStringLiteral("/Lib/bmpRes.dll")))
        QSKIP("no built installation folder");
    // A private settings folder and socket folder, so no running copy is found.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(kx_dir + QStringLiteral("/kx"), {QStringLiteral("--quit-when-shown")});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // A fresh start leaves a store with nothing written but what start-up itself keeps.
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("config/KX/settings.db"))));
}

QTEST_MAIN(Test_Startup)
#include "test_startup.moc"
