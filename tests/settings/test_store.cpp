// The settings store on a real SQLite file: conversions, order, section names, deletion
// scope, damaged files and the file's privacy.
#include "settings/keys.h"
#include "settings/store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Captures what is written to standard error (file descriptor 2) while it lives.
class Stderr_Capture {
public:
    explicit Stderr_Capture(const QString &file) : path(file)
    {
        // Flushing first sends text already buffered by the C stream to the old target, so it does
        // not end up in the capture file.
        std::fflush(stderr);
        // The duplicate of descriptor 2 is what Restore puts back; the file is created with mode
        // 0600 and truncated, so each capture starts empty.
        saved = ::dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    // Restoring here puts standard error back even when a failed QVERIFY returns from the test
    // before Text is called.
    ~Stderr_Capture() { Restore(); }
    // Restores first, so the capture file is complete before it is read; after this call, writes
    // go to the real standard error again.
    QString Text()
    {
        Restore();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

private:
    void Restore()
    {
        // A value of -1 means nothing is redirected, so calling Restore a second time (Text, then
        // the destructor) does nothing.
        if (saved < 0)
            return;
        // Output the store wrote through stdio must reach the capture file before descriptor 2 is
        // switched back.
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        saved = -1;
    }
    QString path;
    int saved = -1;
};

// Reads the whole file, so the bytes of a damaged file can be compared before and after the store
// moves it.
QByteArray File_Bytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A SQLite file as another program would leave it.
void Make_Foreign_Database(const QString &path)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // A valid SQLite file with a table that is not the store's own, so the store has to judge the
    // contents and not just whether SQLite can open the file.
    QCOMPARE(sqlite3_exec(db,
                 "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                 "INSERT INTO notes(body) VALUES('shopping list');",
                 nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}
} // namespace

// Each test and each data row starts on an empty store file that init opens as the program's
// global store.
class Test_Store : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // The KX subdirectory does not exist at first, so Use_Settings_File has to create it;
        // store_file_is_private checks that directory's mode.
        path = dir.filePath(QStringLiteral("KX/settings.db"));
        // Removing the file keeps one row from seeing settings saved by an earlier row, since the
        // temporary directory lives for the whole test object.
        QFile::remove(path);
        QVERIFY(Use_Settings_File(path));
    }
    // Closing the global store releases the file so the next init can remove it.
    void cleanup() { Settings().Close(); }

    // Each row gives the stored text, the type it is read into, whether it should convert and the
    // expected number. A double can hold the result of all three types.
    void conversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<double>("value");
        QTest::newRow("int16 plain") << "12"
                                     << "int16" << true << 12.0;
        QTest::newRow("int16 blanks around") << " 42 "
                                             << "int16" << true << 42.0;
        QTest::newRow("int16 lowest") << "-32768"
                                      << "int16" << true << -32768.0;
        QTest::newRow("int16 too big") << "40000"
                                       << "int16" << false << 0.0;
        QTest::newRow("int16 letters") << "abc"
                                       << "int16" << false << 0.0;
        QTest::newRow("int16 empty") << ""
                                     << "int16" << false << 0.0;
        QTest::newRow("int16 number then letters") << "12abc"
                                                   << "int16" << false << 0.0;
        // Ties go to the even integer: 2.5 gives 2, while 3.5 gives 4.
        QTest::newRow("int16 decimal rounds half to even") << "2.5"
                                                           << "int16" << true << 2.0;
        QTest::newRow("int16 decimal rounds up") << "3.5"
                                                 << "int16" << true << 4.0;
        QTest::newRow("int32 beyond int16") << "40000"
                                            << "int32" << true << 40000.0;
        // 3000000000 is above the qint32 maximum of 2147483647.
        QTest::newRow("int32 too big") << "3000000000"
                                       << "int32" << false << 0.0;
        QTest::newRow("int32 letters") << "x1"
                                       << "int32" << false << 0.0;
        QTest::newRow("float decimal") << "1.5"
                                       << "float" << true << 1.5;
        QTest::newRow("float integer text") << "1"
                                            << "float" << true << 1.0;
        QTest::newRow("float comma is no decimal point") << "1,5"
                                                         << "float" << false << 0.0;
        // 1e40 fits a double but is above the largest float, about 3.4e38.
        QTest::newRow("float out of range") << "1e40"
                                            << "float" << false << 0.0;
        QTest::newRow("float not a number") << "nan"
                                            << "float" << false << 0.0;
        QTest::newRow("float letters") << "abc"
                                       << "float" << false << 0.0;
    }
    // The text is stored under one fixed key, then read into a variable that starts at 77. The key
    // exists, so the default "5" is never used. A failed conversion must return false and leave
    // the 77 in place.
    void conversions()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(bool, converts);
        QFETCH(double, value);
        // Through the store, as the program reads: a bad stored text leaves the variable as it was.
        QVERIFY(Save_Setting(QStringLiteral("Setting\\Convert"), QStringLiteral("Value"), text));
        const QString section = QStringLiteral("Setting\\Convert"), key = QStringLiteral("Value");
        if (kind == QLatin1String("int16")) {
            qint16 v = 77;
            QCOMPARE(Read_Setting(section, key, QStringLiteral("5"), v), converts);
            QCOMPARE(double(v), converts ? value : 77.0);
        } else if (kind == QLatin1String("int32")) {
            qint32 v = 77;
            QCOMPARE(Read_Setting(section, key, QStringLiteral("5"), v), converts);
            QCOMPARE(double(v), converts ? value : 77.0);
        } else {
            float v = 77.0f;
            QCOMPARE(Read_Setting(section, key, QStringLiteral("5"), v), converts);
            QCOMPARE(double(v), converts ? value : 77.0);
        }
    }

    void missing_key_gives_the_default()
    {
        qint16 v = 77;
        // With no key stored, Read_Setting converts the key's declared default, 120, and reports
        // success.
        QVERIFY(Read_Setting(Setting_Keys::Active_KeyCode.Section, Setting_Keys::Active_KeyCode.Key,
            Setting_Keys::Active_KeyCode.Default, v));
        QCOMPARE(v, qint16(120));
        QCOMPARE(Setting_Keys::Chinese_Font.Read(), QStringLiteral("宋体"));
        QCOMPARE(Get_Setting(QStringLiteral("Setting\\Nowhere"), QStringLiteral("Key"), QStringLiteral("d")),
            QStringLiteral("d"));
        // An unknown section gives an empty list, not a failure.
        QVERIFY(Get_All_Settings(QStringLiteral("Setting\\Nowhere")).isEmpty());
    }

    void values_keep_every_character()
    {
        // Quotes, backslash, semicolon, newline, tab and non-ASCII text must all come back
        // unchanged.
        const QString value = QStringLiteral("宋体 \"quoted\" 'single' \\ back; semi\nnew line \t tab");
        QVERIFY(Save_Setting(QStringLiteral("Setting\\System\\Font"), QStringLiteral("1"), value));
        QCOMPARE(Get_Setting(QStringLiteral("Setting\\System\\Font"), QStringLiteral("1"), QString()), value);
        // A stored empty string is a real value: reading it gives the empty string, not the
        // default "d".
        QVERIFY(Save_Setting(QStringLiteral("Setting\\System\\Font"), QStringLiteral("1"), QString()));
        QCOMPARE(
            Get_Setting(QStringLiteral("Setting\\System\\Font"), QStringLiteral("1"), QStringLiteral("d")), QString());
    }

    // Trace: Time=1, Name=2 and Speed=3 are saved. The key in the Sub section must not show up.
    // NAME=22 rewrites Name in its place and keeps the spelling "Name". Time=11 stays first. The
    // result is Time=11, Name=22, Speed=3.
    void all_settings_in_first_stored_order()
    {
        const QString s = QStringLiteral("Setting\\Test\\Remember\\Record\\0\\3");
        QVERIFY(Save_Setting(s, QStringLiteral("Time"), QStringLiteral("1")));
        QVERIFY(Save_Setting(s, QStringLiteral("Name"), QStringLiteral("2")));
        QVERIFY(Save_Setting(s, QStringLiteral("Speed"), QStringLiteral("3")));
        QVERIFY(Save_Setting(s + QStringLiteral("\\Sub"), QStringLiteral("Other"), QStringLiteral("x")));
        // Rewriting a key keeps its place; case of the key name does not make a new key.
        QVERIFY(Save_Setting(s, QStringLiteral("NAME"), QStringLiteral("22")));
        QVERIFY(Save_Setting(s, QStringLiteral("Time"), QStringLiteral("11")));
        const Setting_Pairs expected{{QStringLiteral("Time"), QStringLiteral("11")},
            {QStringLiteral("Name"), QStringLiteral("22")}, {QStringLiteral("Speed"), QStringLiteral("3")}};
        QCOMPARE(Get_All_Settings(s), expected);
        // Also after the file is opened again.
        QVERIFY(Use_Settings_File(path));
        QCOMPARE(Get_All_Settings(s), expected);
    }

    // Section names match whatever their case, and a trailing backslash is ignored on both write
    // and read.
    void section_names_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("same") << "Setting\\System"
                              << "Setting\\System";
        QTest::newRow("case") << "Setting\\System"
                              << "setting\\SYSTEM";
        QTest::newRow("trailing backslash on write") << "Setting\\System\\"
                                                     << "Setting\\System";
        QTest::newRow("trailing backslash on read") << "Setting\\System"
                                                    << "SETTING\\system\\";
        QTest::newRow("record table") << "Setting\\Test\\Remember\\Record\\1\\"
                                      << "setting\\test\\remember\\record\\1";
    }
    void section_names()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QVERIFY(Save_Setting(written, QStringLiteral("Sound"), QStringLiteral("0")));
        QCOMPARE(Get_Setting(read, QStringLiteral("Sound"), QStringLiteral("1")), QStringLiteral("0"));
        // A single entry shows that the differently spelled names reached one section.
        QCOMPARE(Get_All_Settings(read).size(), 1);
    }

    void delete_takes_the_section_and_its_subsections_only_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QStringList>("kept");
        // Besides true subsections, the list holds names that share text with others: PoliceX,
        // Police2, Record\1 against Record\10, and Settings against Setting. Deletion must follow
        // whole backslash-separated parts, not string prefixes.
        const QStringList all{"Setting\\Game", "Setting\\Game\\Police", "Setting\\Game\\Police\\Remember",
            "Setting\\Game\\PoliceX", "Setting\\Game\\Police2\\Remember", "Setting\\Test\\Remember\\Record\\0\\1",
            "Setting\\Test\\Remember\\Record\\1\\1", "Setting\\Test\\Remember\\Record\\10\\1", "Settings\\Other"};
        // The kept list is everything in the list minus the rows expected to be gone.
        auto except = [&](const QStringList &gone) {
            QStringList kept = all;
            for (const QString &g : gone)
                kept.removeAll(g);
            return kept;
        };
        QStringList gone{"Setting\\Game\\Police", "Setting\\Game\\Police\\Remember"};
        QTest::newRow("game section") << "Setting\\Game\\Police" << gone << except(gone);
        QTest::newRow("other case, trailing backslash") << "setting\\GAME\\police\\" << gone << except(gone);
        gone = QStringList{"Setting\\Test\\Remember\\Record\\0\\1"};
        // Only Record\0\1 goes; Record\1\1 and Record\10\1 stay.
        QTest::newRow("one record table") << "Setting\\Test\\Remember\\Record\\0\\" << gone << except(gone);
        gone = all;
        gone.removeAll("Settings\\Other");
        // Deleting "Setting" removes everything except "Settings\Other", which starts with the
        // same letters.
        QTest::newRow("whole tree") << "Setting" << gone << except(gone);
        // Deleting a section that does not exist still succeeds and keeps everything.
        QTest::newRow("missing section") << "Setting\\Nothing" << QStringList() << all;
    }
    void delete_takes_the_section_and_its_subsections_only()
    {
        QFETCH(QString, deleted);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, kept);
        // Each section's key holds the section's own name as its value, so each read shows whether
        // that exact section survived.
        for (const QString &s : gone + kept)
            QVERIFY(Save_Setting(s, QStringLiteral("Key"), s));
        QVERIFY(Delete_Setting(deleted));
        for (const QString &s : gone)
            QVERIFY2(Get_Setting(s, QStringLiteral("Key"), QStringLiteral("-")) == QLatin1String("-"), qPrintable(s));
        for (const QString &s : kept)
            QVERIFY2(Get_Setting(s, QStringLiteral("Key"), QStringLiteral("-")) == s, qPrintable(s));
    }

    void damaged_file_is_moved_aside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("garbage bytes") << "garbage";
        QTest::newRow("database of another program") << "foreign";
        QTest::newRow("store cut short") << "truncated";
    }
    void damaged_file_is_moved_aside()
    {
        QFETCH(QString, kind);
        // The global store opened by init is closed, and its -wal and -shm side files are removed,
        // so no journal left from init is applied to the crafted file.
        Settings().Close();
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray junk;
            // The bytes come from a fixed formula, so every run writes the same 5000-byte file.
            for (int i = 0; i < 5000; ++i)
                junk.append(char((i * 7919) % 251));
            f.write(junk);
        } else if (kind == QLatin1String("foreign")) {
            Make_Foreign_Database(path);
        } else {
            // A store of ours, full of keys, with its second half lost.
            {
                // The inner scope ends this store before the file is cut.
                Settings_Store store;
                QVERIFY(store.Open(path));
                // 2000 keys of 200 characters, spread over 50 sections, make the file well over
                // 8192 bytes, so halving it cuts away written pages.
                for (int i = 0; i < 2000; ++i)
                    store.Save(QStringLiteral("Setting\\Fill\\") + QString::number(i % 50), QString::number(i),
                        QString(200, QLatin1Char('x')));
            }
            // Without the -wal file, nothing can restore the lost half when the file is opened.
            QFile::remove(path + QStringLiteral("-wal"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 8192);
            QVERIFY(f.resize(f.size() / 2));
        }
        // These bytes are compared later with the moved file, to show it was kept unchanged.
        const QByteArray original = File_Bytes(path);

        // Only the Open call runs while standard error is captured, so the check below counts just
        // the messages it writes.
        Stderr_Capture capture(dir.filePath(QStringLiteral("stderr.txt")));
        Settings_Store store;
        QVERIFY(store.Open(path));
        const QString said = capture.Text();

        const QString moved = store.Damaged_File_Moved_To();
        QVERIFY2(!moved.isEmpty(), qPrintable(kind));
        QCOMPARE(File_Bytes(moved), original); // kept, never deleted
        // Exactly one line of message, and it names where the damaged file went.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY(said.contains(moved));
        // A fresh store with the defaults, that works.
        QCOMPARE(store.Get(QStringLiteral("Setting\\System"), QStringLiteral("Sound"), QStringLiteral("1")),
            QStringLiteral("1"));
        QVERIFY(store.Save(QStringLiteral("Setting\\System"), QStringLiteral("Sound"), QStringLiteral("0")));
        store.Close();

        // The fresh store opens again quietly.
        Stderr_Capture again(dir.filePath(QStringLiteral("stderr2.txt")));
        // The second open must be silent, must move nothing and must read back the 0 saved earlier
        // instead of the default 1.
        Settings_Store reopened;
        QVERIFY(reopened.Open(path));
        QVERIFY(again.Text().isEmpty());
        QVERIFY(reopened.Damaged_File_Moved_To().isEmpty());
        QCOMPARE(reopened.Get(QStringLiteral("Setting\\System"), QStringLiteral("Sound"), QStringLiteral("1")),
            QStringLiteral("0"));
        // The moved copy lives in the shared directory, so it is removed here.
        QFile::remove(moved);
    }

    void store_file_is_private()
    {
        QVERIFY(Save_Setting(QStringLiteral("Setting\\System"), QStringLiteral("Sound"), QStringLiteral("0")));
        // After one save both the main file and its -wal file exist; masking with 0777 keeps only
        // the permission bits, which must be 0600.
        for (const QString &file : {path, path + QStringLiteral("-wal")}) {
            struct stat st { };
            QVERIFY2(::stat(QFile::encodeName(file).constData(), &st) == 0, qPrintable(file));
            QCOMPARE(st.st_mode & 0777, mode_t(0600));
        }
        struct stat st { };
        QVERIFY(::stat(QFile::encodeName(dir.filePath(QStringLiteral("KX"))).constData(), &st) == 0);
        // The KX directory the store created must be 0700.
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    }

private:
    // One temporary directory serves every test; it is removed when the test object is destroyed.
    QTemporaryDir dir;
    QString path;
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(Test_Store)
#include "test_store.moc"
