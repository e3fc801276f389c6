// A writer killed in the middle of its writes leaves a sound store that holds every write
// it had completed.
#include "settings/store.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

class Test_Store_Crash : public QObject {
    Q_OBJECT

private slots:
    void killed_writer_loses_nothing_completed()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("settings.db"));
        const QString child = qEnvironmentVariable("KX_TEST_BIN") + QStringLiteral("/child_store_writer");
        QVERIFY2(QFile::exists(child), qPrintable(child));

        long long next = 0;
        // Several rounds on one file: each writer starts on what the killed one left.
        for (const int wanted : {150, 1200, 40, 3000}) {
            QProcess writer;
            writer.setProgram(child);
            writer.setArguments({path, QString::number(next)});
            writer.start();
            QVERIFY(writer.waitForStarted());
            QByteArray out;
            long long last = -1;
            while (last < next + wanted - 1) {
                QVERIFY2(writer.waitForReadyRead(30000), "the writer stopped reporting");
                out += writer.readAllStandardOutput();
                const qsizetype end = out.lastIndexOf('\n');
                if (end >= 0) {
                    const qsizetype start = out.lastIndexOf('\n', end - 1) + 1;
                    last = out.mid(start, end - start).toLongLong();
                }
            }
            writer.kill(); // SIGKILL, while it goes on writing
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            out += writer.readAllStandardOutput();
            // Only numbers ended by a line break were reported complete.
            const QList<QByteArray> lines = out.left(out.lastIndexOf('\n')).split('\n');
            last = lines.last().toLongLong();
            QCOMPARE(lines.first().toLongLong(), next);
            QCOMPARE(lines.size(), qsizetype(last - next + 1));

            // The file itself is sound.
            sqlite3 *db = nullptr;
            QCOMPARE(
                sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_stmt *check = nullptr;
            QCOMPARE(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_step(check), SQLITE_ROW);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))), QByteArray("ok"));
            sqlite3_finalize(check);
            sqlite3_close(db);

            // And the store opens it as it is, holding every completed write.
            Settings_Store store;
            QVERIFY(store.Open(path));
            QVERIFY(store.Damaged_File_Moved_To().isEmpty());
            const QString padding(300, QLatin1Char('p'));
            for (long long i = 0; i <= last; ++i) {
                const QString number = QString::number(i);
                const QString value = store.Get(QStringLiteral("Setting\\Crash\\") + QString::number(i % 20),
                    QStringLiteral("Key ") + number, QString());
                QVERIFY2(value == number + padding, qPrintable(QStringLiteral("key %1 lost").arg(i)));
            }
            QVERIFY(
                store.Get(QStringLiteral("Setting\\Crash"), QStringLiteral("Last"), QString()).toLongLong() >= last);
            store.Close();
            next = last + 1;
        }
    }
};

QTEST_GUILESS_MAIN(Test_Store_Crash)
#include "test_store_crash.moc"
