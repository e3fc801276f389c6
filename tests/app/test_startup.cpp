// Start-up: the reset marker, the installation folder path, one copy per user, and the
// installation check.
#include "app/installation_check.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/system_parameter.h"
#include "platform/sound.h"
#include "settings/store.h"

#include <QFontDatabase>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Test slots share one settings store in dir, opened in initTestCase; the tests that switch to
// another store switch back before they end.
class Test_Startup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reset_marker_data();
    void reset_marker();
    void reset_marker_that_cannot_be_rewritten_wipes_once();
    void app_path_has_no_trailing_slash_data();
    void app_path_has_no_trailing_slash();
    void second_copy_finds_the_first_and_brings_it_forward();
    void socket_lives_in_a_private_folder();
    void store_that_fails_to_open_is_tried_twice_and_told();
    void installation_check_reports_a_missing_picture();
    void built_installation_is_complete();
    void exit_system_stops_music_and_removes_only_its_own_fonts();
    void program_starts_shows_its_window_and_quits();
    void timed_start_never_hands_over();
    void qt_own_texts_are_chinese();

private:
    // Holds settings.db for every test and the marker of reset_marker; it and its contents go when
    // the test object is destroyed.
    QTemporaryDir dir;
};

void Test_Startup::initTestCase()
{
    QVERIFY(dir.isValid());
    // Pointing the settings at a temporary file keeps every test away from the user's own store.
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
}

void Test_Startup::reset_marker_data()
{
    // Each row sets whether the marker exists and its bytes, whether the seeded settings survive
    // Check_Reset_Flag, and the marker's expected content afterwards.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("settings_kept");
    QTest::addColumn<QByteArray>("after");
    // A missing marker is created holding "0" and nothing is wiped.
    QTest::newRow("missing file is created") << false << QByteArray() << true << QByteArray("0");
    // A marker holding "1", with or without a line end, wipes the settings and becomes "0".
    QTest::newRow("1 forgets every setting") << true << QByteArray("1\r\n") << false << QByteArray("0");
    QTest::newRow("1 without line end") << true << QByteArray("1") << false << QByteArray("0");
    // A "2", an empty file or unreadable bytes keep the settings yet are still rewritten to "0";
    // only a "0" marker keeps its own bytes.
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

    // Two settings under the "Setting" tree and one outside it; the reads below pass the defaults
    // "1" and empty, so a wiped value shows up as its default.
    Save_Setting(
        QStringLiteral("Setting\\English\\Char\\Remember\\Line Num"), QStringLiteral("0"), QStringLiteral("17"));
    Save_Setting(
        QStringLiteral("Setting\\Test\\Remember\\Record\\0\\1"), QStringLiteral("Name"), QStringLiteral("小明"));
    Save_Setting(QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("yes"));
    const QString marker = dir.filePath(QStringLiteral("index.txt"));
    // Removed first, so the row for a missing marker really starts without one.
    QFile::remove(marker);
    if (exists) {
        QFile f(marker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    Check_Reset_Flag(marker);

    QFile f(marker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Both sides are trimmed, so "0\n" and "0" compare equal; only the content is checked, not
    // line ends.
    QCOMPARE(f.readAll().trimmed(), after.trimmed());
    const QString line = Get_Setting(
        QStringLiteral("Setting\\English\\Char\\Remember\\Line Num"), QStringLiteral("0"), QStringLiteral("1"));
    const QString record = Get_Setting(QStringLiteral("Setting\\Test\\Remember\\Record\\0\\1"), QStringLiteral("Name"));
    // Kept settings read back "17" and the name; wiped ones return the defaults "1" and an empty
    // string.
    QCOMPARE(line, settings_kept ? QStringLiteral("17") : QStringLiteral("1"));
    QCOMPARE(record, settings_kept ? QStringLiteral("小明") : QString());
    // Only the "Setting" tree is forgotten.
    QCOMPARE(Get_Setting(QStringLiteral("Other"), QStringLiteral("Kept")), QStringLiteral("yes"));
}

namespace {
// Makes a file that this process cannot rewrite: a read-only file in a read-only folder,
// and for root (who writes there all the same) the immutable attribute. False when the
// file stays writable (then the test is skipped).
bool Make_Unwritable(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // The file gets read bits only, and the folder keeps read and search bits but loses write, so
    // the file can still be opened for reading.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(folder,
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // Writable if a new file can be made in the folder or the marker opens for reading and
    // writing; the probe is removed whichever way its open went.
    auto writable = [&] {
        QFile probe(folder + QStringLiteral("/probe.tmp"));
        const bool created = probe.open(QIODevice::WriteOnly);
        probe.remove();
        QFile f(file);
        return created || f.open(QIODevice::ReadWrite);
    };
    // Permission bits were enough, as they are for an ordinary user.
    if (!writable())
        return true;
    // For a process that writes regardless of permission bits, chattr sets the immutable attribute
    // on the file and the folder; if chattr is missing or refused, the probe still succeeds and
    // false is returned, so the caller skips.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    return !writable();
}

// Undoes Make_Unwritable: the immutable attribute is cleared before the permissions are set, since
// an immutable file or folder refuses permission changes; owner write returns to the folder so the
// temporary folder can be deleted.
void Make_Writable(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

// An installation owned by another user (or read-only): the marker cannot be taken back,
// so each user's store is wiped for it once, not at every start.
void Test_Startup::reset_marker_that_cannot_be_rewritten_wipes_once()
{
    // An installation folder of its own, so locking it leaves dir untouched.
    QTemporaryDir installation;
    const QString marker = installation.filePath(QStringLiteral("index.txt"));
    const QString line_section = QStringLiteral("Setting\\English\\Char\\Remember\\Line Num");
    // Truncating makes each call replace the whole marker.
    auto write_marker = [&](const QByteArray &content) {
        QFile f(marker);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    write_marker("1\r\n");
    if (!Make_Unwritable(marker)) {
        Make_Writable(marker);
        QSKIP("this process can write every file");
    }
    // Saved as "17"; the first start obeys the marker and the read falls back to its default "1".
    Save_Setting(line_section, QStringLiteral("0"), QStringLiteral("17"));
    Check_Reset_Flag(marker);
    QCOMPARE(Get_Setting(line_section, QStringLiteral("0"), QStringLiteral("1")), QStringLiteral("1"));
    // The next starts keep what the learner does from now on.
    Save_Setting(line_section, QStringLiteral("0"), QStringLiteral("5"));
    // Two more starts with the same marker keep the "5" saved after the wipe, so the wipe happens
    // once.
    Check_Reset_Flag(marker);
    Check_Reset_Flag(marker);
    QCOMPARE(Get_Setting(line_section, QStringLiteral("0"), QStringLiteral("1")), QStringLiteral("5"));
    // Unlocked only to read it: it still holds "1", since the program could not rewrite it.
    Make_Writable(marker);
    {
        QFile f(marker);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().trimmed(), QByteArray("1"));
    }
    // An installer that asks again (a new marker) is obeyed once more.
    QTest::qWait(20);
    // The pause puts this write later than the first marker and the extra line end changes its
    // bytes; locked again, it makes the next start wipe the settings once more.
    write_marker("1\r\n\r\n");
    QVERIFY(Make_Unwritable(marker));
    Check_Reset_Flag(marker);
    QCOMPARE(Get_Setting(line_section, QStringLiteral("0"), QStringLiteral("1")), QStringLiteral("1"));
    // Unlocked so the temporary folder can be deleted.
    Make_Writable(marker);
}

void Test_Startup::app_path_has_no_trailing_slash_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // "/" becomes empty, so App_Path + "/index.txt" gives "/index.txt" rather than "//index.txt".
    QTest::newRow("plain") << QStringLiteral("/opt/kx") << QStringLiteral("/opt/kx");
    QTest::newRow("trailing") << QStringLiteral("/opt/kx/") << QStringLiteral("/opt/kx");
    QTest::newRow("root") << QStringLiteral("/") << QString();
}

void Test_Startup::app_path_has_no_trailing_slash()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    // The trailing slash is dropped: "/opt/kx/" gives "/opt/kx".
    Set_App_Path(folder);
    QCOMPARE(App_Path, expected);
    QVERIFY(!(App_Path + QStringLiteral("/index.txt")).contains(QStringLiteral("//")));
}

void Test_Startup::second_copy_finds_the_first_and_brings_it_forward()
{
    // The name carries this process's id, so test runs side by side do not share a socket.
    const QString name = QStringLiteral("kx-test-instance-%1").arg(QCoreApplication::applicationPid());
    QProcess first;
    // The child program from KX_TEST_BIN prints "listening" once it holds the name and "forward"
    // when asked to come forward.
    first.setProgram(qEnvironmentVariable("KX_TEST_BIN") + QStringLiteral("/child_single_instance"));
    first.setArguments({name});
    first.start();
    QVERIFY(first.waitForStarted());
    QVERIFY(first.waitForReadyRead(5000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("listening"));

    // The second object finds the first, cannot listen on the taken name, and sends the request
    // that makes the child print "forward".
    Single_Instance second(name);
    QVERIFY(second.Another_Is_Running());
    QVERIFY(!second.Listen());
    second.Ask_Running_To_Come_Forward();
    QVERIFY(first.waitForReadyRead(5000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("forward"));

    // The child is expected to end within five seconds once its standard input is closed.
    first.closeWriteChannel();
    QVERIFY(first.waitForFinished(5000));
    // With the first copy gone, a new start is the first again (even over a stale socket).
    Single_Instance third(name);
    QVERIFY(!third.Another_Is_Running());
    QVERIFY(third.Listen());
}

// The socket is in the user's private runtime folder, or in a 0700 folder of the user's
// when the runtime folder is missing or open to others.
void Test_Startup::socket_lives_in_a_private_folder()
{
    QTemporaryDir home;
    // Both variables are saved and put back at the end; the cache home points into the temporary
    // folder, so the fallback folder is made there.
    const QByteArray old_runtime = qgetenv("XDG_RUNTIME_DIR"), old_cache = qgetenv("XDG_CACHE_HOME");
    const QString runtime = home.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());

    // A 0700 runtime folder is used as it is: the socket path is that folder plus
    // "/kx-typing-tutor.socket".
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    QCOMPARE(Single_Instance::Default_Name(), runtime + QStringLiteral("/kx-typing-tutor.socket"));

    // The fallback is the cache home plus "/KX/run".
    const QString fallback = home.filePath(QStringLiteral("cache/KX/run"));
    // First the runtime folder is opened to everyone, then the variable is removed; both must fall
    // back, and the fallback folder must have no read or write bits for group or others.
    for (bool open_to_others : {true, false}) {
        if (open_to_others) {
            QFile::setPermissions(runtime,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOther);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        QCOMPARE(Single_Instance::Default_Name(), fallback + QStringLiteral("/kx-typing-tutor.socket"));
        QCOMPARE(int(QFileInfo(fallback).permissions()
                     & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup
                         | QFileDevice::WriteGroup)),
            0);
    }
    // A socket left behind by a copy that ended does not block the next start.
    {
        // An empty file is written at the socket path; next must still see no running copy and
        // listen there, after which second sees next as running.
        const QString name = fallback + QStringLiteral("/kx-typing-tutor.socket");
        QFile stale(name);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        // These objects are built without a name, and the check relies on their using the default
        // path computed above.
        Single_Instance next;
        QVERIFY(!next.Another_Is_Running());
        QVERIFY(next.Listen());
        Single_Instance second;
        QVERIFY(second.Another_Is_Running());
    }
    // The environment is restored for the tests that follow.
    qputenv("XDG_RUNTIME_DIR", old_runtime);
    qputenv("XDG_CACHE_HOME", old_cache);
}

// A store that cannot be opened is tried twice, and the learner is told in a box; one that
// opens at the second try is used.
void Test_Startup::store_that_fails_to_open_is_tried_twice_and_told()
{
    QTemporaryDir home;
    // A folder where the store file should be: nothing can open it.
    const QString blocked = home.filePath(QStringLiteral("settings.db"));
    // A folder at the store path makes every open of it fail.
    QVERIFY(QDir().mkpath(blocked));
    int waits = 0;
    // Open_Settings_Store calls the given function once between its first and second try; with the
    // folder still there both tries fail, so it is called exactly once and returns false.
    QVERIFY(!Open_Settings_Store(blocked, [&waits] { ++waits; }));
    QCOMPARE(waits, 1);
    QString told;
    // Show_Store_Failure_Notice runs a modal message box; this timer fires inside its loop, reads
    // the main and informative text, and accepts the box so the call returns.
    QTimer::singleShot(200, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = box->text() + box->informativeText();
            box->accept();
        }
    });
    Show_Store_Failure_Notice();
    // The notice must hold a fixed phrase and the store's path.
    QVERIFY2(told.contains(QStringLiteral("不会保存")), qPrintable(told));
    QVERIFY(told.contains(blocked));

    // Held only for a moment (here: the folder goes while KX waits): the second try opens
    // the store, and what is written to it is kept.
    waits = 0;
    // This time the wait removes the folder, so the second try opens the store after one wait.
    QVERIFY(Open_Settings_Store(blocked, [&waits, &blocked] {
        ++waits;
        QDir(blocked).removeRecursively();
    }));
    QCOMPARE(waits, 1);
    QVERIFY(Save_Setting(QStringLiteral("Test"), QStringLiteral("Kept"), QStringLiteral("yes")));
    // Switching to the shared store and back means the next open reads the blocked path from disk,
    // so the "yes" read there shows the earlier save was kept.
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
    // A store that opens at once is not tried again.
    waits = 0;
    QVERIFY(Open_Settings_Store(blocked, [&waits] { ++waits; }));
    // A store that opens at the first try never calls the wait.
    QCOMPARE(waits, 0);
    QCOMPARE(Get_Setting(QStringLiteral("Test"), QStringLiteral("Kept")), QStringLiteral("yes"));

    // The store of the other tests again.
    QVERIFY(Open_Settings_Store(dir.filePath(QStringLiteral("settings.db"))));
}

void Test_Startup::installation_check_reports_a_missing_picture()
{
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    // Skipped without a built installation in KX_DIR.
    if (!QFile::exists(kx_dir + QStringLiteral("/Lib/bmpRes.dll")))
        QSKIP("no built installation folder");
    // A copy of the installation whose picture library lacks every picture but one.
    QTemporaryDir copy;
    // Every top-level entry except Lib is linked from the installation, so only Lib differs from
    // it.
    for (const QString &entry : QDir(kx_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != QLatin1String("Lib"))
            QVERIFY(QFile::link(kx_dir + QLatin1Char('/') + entry, copy.filePath(entry)));
    QDir(copy.path()).mkpath(QStringLiteral("Lib"));
    // One picture file is linked into Lib; the picture library is built below by rcc in binary
    // mode from a resource list naming only myjm.png, a 4 by 4 red image.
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
    // KX_RCC is the rcc program path from the build; its output goes straight into the copy's Lib
    // folder, waiting at most 20 seconds.
    rcc.start(QStringLiteral(KX_RCC),
        {QStringLiteral("--binary"), QStringLiteral("-o"), copy.filePath(QStringLiteral("Lib/bmpRes.dll")),
            qrc.fileName()});
    QVERIFY(rcc.waitForFinished(20000));
    QCOMPARE(rcc.exitCode(), 0);

    // qd must be reported missing, myjm must not, and every problem must be a missing picture, so
    // the linked parts of the copy pass the check.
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
    // The built program checks its own folder with --check-installation; a non-zero exit fails the
    // test with its standard output as the message.
    QProcess check;
    check.start(kx_dir + QStringLiteral("/kx"), {QStringLiteral("--check-installation")});
    QVERIFY(check.waitForFinished(60000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
}

namespace {
// Thrown by the replaced Process_Exit to carry the exit status back to the test instead of ending
// the process.
struct Process_Ended {
    int Status;
};
} // namespace

void Test_Startup::exit_system_stops_music_and_removes_only_its_own_fonts()
{
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    if (!QFile::exists(kx_dir + QStringLiteral("/Fonts/Simsun.ttf")))
        QSKIP("no built installation folder");
    // The installation folder checked above becomes App_Path before the fonts are added.
    Set_App_Path(kx_dir);
    // Counted first, so the check after Exit_System can show the added families are gone again.
    const int families_before = QFontDatabase::families().size();
    Add_System_Fonts();
    // Neither file is installed system-wide under these names here, so both are ours.
    QVERIFY(English_Font_Added);
    QVERIFY(Chinese_Font_Added);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Noto Serif CJK SC")));

    Sound_Service::Instance().Clear_Log();
    // Process_Exit is swapped for a lambda that throws Process_Ended, so Exit_System returns to
    // the test with its status; the old function is restored before the checks.
    const auto saved = Process_Exit;
    Process_Exit = [](int status) { throw Process_Ended{status}; };
    // Stays -1 if Exit_System returns without calling Process_Exit, which fails the comparison
    // below.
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
    // The family count is back to its value before Add_System_Fonts, and the sound log must hold a
    // Music_Close event.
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
    // Private config, temp and runtime folders keep the started program away from the user's store
    // and any running copy, and the offscreen platform lets it run without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // A copy killed while its About window was open left the flag behind.
    {
        // The store is opened in an inner block, so it is closed before the program opens the same
        // file.
        Settings_Store store;
        QVERIFY(store.Open(home.filePath(QStringLiteral("config/KX/settings.db"))));
        QVERIFY(store.Save(QStringLiteral("Setting\\System"), QStringLiteral("About Flag"), QStringLiteral("1")));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    // Started with --quit-when-shown, it must exit normally with status 0 within 30 seconds.
    program.start(kx_dir + QStringLiteral("/kx"), {QStringLiteral("--quit-when-shown")});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The store file remains, and the flag seeded as "1" is read back as "0".
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("config/KX/settings.db"))));
    // The only copy cleared it, so later second starts bring this copy forward again.
    Settings_Store store;
    QVERIFY(store.Open(home.filePath(QStringLiteral("config/KX/settings.db"))));
    QCOMPARE(
        store.Get(QStringLiteral("Setting\\System"), QStringLiteral("About Flag"), QString()), QStringLiteral("0"));
}

// A timed start finds a running copy: it does not hand over, and says so by its status.
void Test_Startup::timed_start_never_hands_over()
{
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    if (!QFile::exists(kx_dir + QStringLiteral("/kx")) || !QFile::exists(kx_dir + QStringLiteral("/Lib/bmpRes.dll")))
        QSKIP("no built installation folder");
    QTemporaryDir home;
    // Made 0700, the folder passes as a private runtime folder, so with XDG_RUNTIME_DIR set to it
    // the program's socket path is the one the child listens on.
    QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess first;
    first.setProgram(qEnvironmentVariable("KX_TEST_BIN") + QStringLiteral("/child_single_instance"));
    first.setArguments({home.filePath(QStringLiteral("kx-typing-tutor.socket"))});
    first.start();
    QVERIFY(first.waitForStarted());
    QVERIFY(first.waitForReadyRead(5000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("listening"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(kx_dir + QStringLiteral("/kx"), {QStringLiteral("--quit-when-shown")});
    QVERIFY(program.waitForFinished(30000));
    // The exit code must be Exit_Another_Copy_Runs, and the child must print nothing within 300
    // ms.
    QCOMPARE(program.exitCode(), Exit_Another_Copy_Runs);
    // The running copy was not asked to come forward.
    QVERIFY(!first.waitForReadyRead(300));
    first.closeWriteChannel();
    QVERIFY(first.waitForFinished(5000));
}

// The edit menu of a text box and the buttons of Qt's own dialogs speak the learner's language.
void Test_Startup::qt_own_texts_are_chinese()
{
    // Install_Qt_Chinese_Texts must report success before the menu and buttons below are created.
    QVERIFY(Install_Qt_Chinese_Texts());
    QLineEdit edit;
    edit.setText(QStringLiteral("x"));
    // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // Separators carry no text and are skipped.
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    // Exactly one entry must hold the Chinese paste text and none the English one; on failure
    // every text is printed, joined by '|'.
    QVERIFY2(texts.filter(QStringLiteral("粘贴")).size() == 1, qPrintable(texts.join(u'|')));
    QVERIFY2(texts.filter(QStringLiteral("Paste")).isEmpty(), qPrintable(texts.join(u'|')));
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    // Qt's own Cancel button must show the Chinese text too.
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
}

// main runs these private slots in their declared order, initTestCase first.
QTEST_MAIN(Test_Startup)
#include "test_startup.moc"
