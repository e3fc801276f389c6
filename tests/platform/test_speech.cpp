// Spoken words: the linked speech engine makes a real wave file of the word off the GUI
// thread, the newest word wins, and the word screen's switch follows the stored wish, the
// sound device and the engine.
#include "app/system_parameter.h"
#include "platform/sound.h"
#include "platform/speech.h"
#include "settings/store.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class Test_Speech : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
        System_Parameter.Sound_Card_Exist = true;
    }

    void a_word_is_synthesised_off_the_gui_thread()
    {
        Word_Speaker &speaker = Word_Speaker::Instance();
        QVERIFY2(speaker.Engine_Available(), qPrintable(speaker.Engine_Problem()));
        speaker.Clear_Log();
        Sound_Service::Instance().Clear_Log();
        QSignalSpy spoken(&speaker, &Word_Speaker::Spoken);
        speaker.Say(QStringLiteral("apple"));
        // Say returns before anything is made: the work is queued to the engine's thread.
        QCOMPARE(spoken.count(), 0);
        QVERIFY(spoken.wait(10000));
        QCOMPARE(spoken.at(0).at(0).toString(), QStringLiteral("apple"));
        const QString path = spoken.at(0).at(1).toString();
        QFile wave(path);
        QVERIFY(wave.open(QIODevice::ReadOnly));
        const QByteArray bytes = wave.readAll();
        QVERIFY(bytes.startsWith("RIFF"));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        // Some tenths of a second of 16-bit samples that are not silence.
        QVERIFY(bytes.size() > 44 + 4000);
        int loud = 0;
        for (qsizetype i = 44; i + 1 < bytes.size(); i += 2)
            loud += qAbs(qint16(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))) > 1000 ? 1 : 0;
        QVERIFY(loud > 100);
        // Played on the speech channel.
        bool played = false;
        for (const Sound_Event &e : Sound_Service::Instance().Log())
            played = played || (e.What == Sound_Event::Speech && e.Path == path);
        QVERIFY(played);
    }

    void the_newest_word_wins_and_no_device_means_silence()
    {
        Word_Speaker &speaker = Word_Speaker::Instance();
        speaker.Clear_Log();
        QSignalSpy spoken(&speaker, &Word_Speaker::Spoken);
        for (const char *w : {"one", "two", "three", "four"})
            speaker.Say(QString::fromLatin1(w));
        QVERIFY(speaker.Wait_Idle());
        QTRY_VERIFY(!spoken.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(spoken.last().at(0).toString(), QStringLiteral("four"));
        for (const QList<QVariant> &s : std::as_const(spoken))
            QVERIFY(s.at(0).toString() == QStringLiteral("four"));

        System_Parameter.Sound_Card_Exist = false;
        speaker.Clear_Log();
        speaker.Say(QStringLiteral("five"));
        QVERIFY(speaker.Asked().isEmpty());
        QVERIFY(!Speak_Words_Active());
        System_Parameter.Sound_Card_Exist = true;
        Set_Speak_Words_Wanted(false);
        QVERIFY(!Speak_Words_Active());
        Set_Speak_Words_Wanted(true);
        QVERIFY(Speak_Words_Active());
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(Test_Speech)
#include "test_speech.moc"
