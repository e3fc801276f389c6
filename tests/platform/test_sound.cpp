// Sound effects and music: what the switches let through, observed in the sound service's
// request log, and real playback on the audio device the test run provides.
#include "app/system_parameter.h"
#include "platform/sound.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
// A mono 16-bit PCM wave file holding a soft tone.
void Write_Wave(const QString &path, double seconds)
{
    // Writes a 44-byte header before the samples. The RIFF size is 36 plus the data bytes, and the
    // fmt chunk gives PCM, one channel, 22050 Hz, a byte rate of rate*2, a block align of 2 and 16
    // bits. For example, 0.2 s gives 4410 samples, 8820 data bytes and a RIFF size of 8856.
    const int rate = 22050;
    const int samples = int(seconds * rate);
    QFile f(path);
    // QVERIFY on failure returns from this helper only, which is why it returns void. The caller
    // goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    // A 440 Hz sine at amplitude 3000 out of the qint16 range of 32767, so the tone is soft.
    for (int i = 0; i < samples; ++i)
        out << qint16(3000 * std::sin(2 * M_PI * 440 * i / rate));
}

// The log as short texts: "effect:Music/Sound/type.wav", "open:Music/bg1.wav", "close", …
QStringList Log_Texts()
{
    // Paths under App_Path become relative, so the data rows do not depend on the temporary
    // directory. Other paths, an empty one included, stay as they are, which is why an empty music
    // name logs as "open:".
    QStringList texts;
    for (const Sound_Event &e : Sound_Service::Instance().Log()) {
        QString path = e.Path;
        if (path.startsWith(App_Path + QLatin1Char('/')))
            path = path.mid(App_Path.size() + 1);
        switch (e.What) {
        case Sound_Event::Effect: texts << QStringLiteral("effect:") + path; break;
        case Sound_Event::Stop_Effect: texts << QStringLiteral("stop"); break;
        case Sound_Event::Beep: texts << QStringLiteral("beep"); break;
        case Sound_Event::Music_Close: texts << QStringLiteral("close"); break;
        case Sound_Event::Music_Open: texts << QStringLiteral("open:") + path; break;
        case Sound_Event::Music_Play: texts << QStringLiteral("play"); break;
        case Sound_Event::Music_Pause: texts << QStringLiteral("pause"); break;
        case Sound_Event::Speech: texts << QStringLiteral("speech:") + path; break;
        }
    }
    return texts;
}

// Runs one call of the program by its short name.
void Call(const QString &call)
{
    // Splits at the first colon: "type:5" gives what "type" and argument "5". A call without a
    // colon has an empty argument. The path is built for every call but used only by the calls
    // that take a file.
    const QString argument = call.section(QLatin1Char(':'), 1);
    const QString what = call.section(QLatin1Char(':'), 0, 0);
    const QString path = App_Path + QLatin1Char('/') + argument;
    if (what == QLatin1String("type"))
        Play_Type_Sound(argument.toInt());
    else if (what == QLatin1String("error"))
        Play_Error_Sound();
    else if (what == QLatin1String("click"))
        Play_Click_Sound();
    else if (what == QLatin1String("enter"))
        Play_Enter_Sound();
    else if (what == QLatin1String("win"))
        Play_Win_Sound();
    else if (what == QLatin1String("sound"))
        Play_Sound(path);
    else if (what == QLatin1String("bg"))
        Play_BG_Music(argument.isEmpty() ? QString() : path);
    else if (what == QLatin1String("wave"))
        Play_Wave_File(path);
    else if (what == QLatin1String("stop"))
        Stop_Sound();
    else if (what == QLatin1String("close"))
        Close_Music();
    else if (what == QLatin1String("pause"))
        Pause_Music();
    else if (what == QLatin1String("resume"))
        Resume_Music();
    else
        QFAIL(qPrintable(QStringLiteral("unknown call ") + call));
}

bool Under_Test_Runner()
{
    // The headless runner sets this variable to 1. Under it, a missing audio output fails the
    // test; elsewhere it is skipped.
    return qEnvironmentVariable("KX_TEST_HEADLESS") == QLatin1String("1");
}
} // namespace

class Test_Sound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // mkpath creates Music, Music/Sound and Music/Sound/MusicKB in one call.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Music/Sound/MusicKB")));
        // The sound functions find their files relative to App_Path, so pointing it at the
        // temporary directory makes them use the waves written below.
        Set_App_Path(dir.path());
        for (const char *name : {"type", "cw", "click", "enter", "win", "drum", "glide"})
            Write_Wave(App_Path + QStringLiteral("/Music/Sound/") + QLatin1String(name) + QStringLiteral(".wav"), 0.2);
        Write_Wave(App_Path + QStringLiteral("/Music/Sound/MusicKB/12.wav"), 0.2);
        // bg1 and rec last 4 s, so they are still playing while pause is checked. short lasts 0.4
        // s, so its end arrives quickly.
        Write_Wave(App_Path + QStringLiteral("/Music/bg1.wav"), 4.0);
        Write_Wave(App_Path + QStringLiteral("/Music/short.wav"), 0.4);
        Write_Wave(App_Path + QStringLiteral("/Music/rec.wav"), 4.0);
    }

    // Close_Music and Stop_Sound run before the log is cleared, so their events never appear and
    // each row's expected log holds only what its own calls produce.
    void init()
    {
        System_Parameter.Sound_Card_Exist = true;
        System_Parameter.Sound_Flag = 1;
        System_Parameter.BG_Music_Flag = 1;
        System_Parameter.Music_KB_Flag = 0;
        Close_Music();
        Stop_Sound();
        Sound_Service::Instance().Clear_Log();
    }

    void cleanup()
    {
        // The switches rows set the card flag to false, and later cases expect it true.
        System_Parameter.Sound_Card_Exist = true;
        Close_Music();
        Stop_Sound();
    }

    void sound_card_found()
    {
        if (!Check_Sound_Card()) {
            if (Under_Test_Runner())
                QFAIL("the test run's PulseAudio null sink was not found as an audio output");
            QSKIP("no audio output here (tests/run_headless.sh provides one)");
        }
    }

    void switches_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("music");
        QTest::addColumn<int>("keyboard_music");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("log");
        // In the "all on" row the error call plays cw.wav. The other calls play the file their
        // name gives.
        const QStringList clicks{"type:5", "click", "enter", "win", "error", "sound:Music/Sound/glide.wav"};
        QTest::newRow("all on") << true << 1 << 1 << 0 << clicks
                                << QStringList{"effect:Music/Sound/type.wav", "effect:Music/Sound/click.wav",
                                       "effect:Music/Sound/enter.wav", "effect:Music/Sound/win.wav",
                                       "effect:Music/Sound/cw.wav", "effect:Music/Sound/glide.wav"};
        // With sound off, the effect calls log nothing while background music still starts, which
        // always logs close, open and play.
        QTest::newRow("sound off: no clicks, the drum still plays")
            << true << 0 << 1 << 0 << (clicks + QStringList{"bg:Music/Sound/drum.wav"})
            << QStringList{"close", "open:Music/Sound/drum.wav", "play"};
        // With music off, the bg calls log nothing, but Play_Wave_File still goes through and
        // first logs a stop of the effects.
        QTest::newRow("music off: no music, recordings still play")
            << true << 1 << 0 << 0 << QStringList{"bg:Music/bg1.wav", "bg:Music/Sound/drum.wav", "wave:Music/rec.wav"}
            << QStringList{"stop", "close", "open:Music/rec.wav", "play"};
        QTest::newRow("empty music name stops the music")
            << true << 1 << 1 << 0 << QStringList{"bg:Music/bg1.wav", "bg:"}
            << QStringList{"close", "open:Music/bg1.wav", "play", "close", "open:", "play"};
        // Key 12 has its own file in MusicKB. Key -88 has none, so it falls back to the ordinary
        // click.
        QTest::newRow("keyboard music: each key its note, a key outside the table the click")
            << true << 1 << 1 << 1 << QStringList{"type:12", "type:-88"}
            << QStringList{"effect:Music/Sound/MusicKB/12.wav", "effect:Music/Sound/type.wav"};
        QTest::newRow("keyboard music off: the click")
            << true << 1 << 1 << 0 << QStringList{"type:12"} << QStringList{"effect:Music/Sound/type.wav"};
        QTest::newRow("keyboard music with sound off: nothing")
            << true << 0 << 1 << 1 << QStringList{"type:12"} << QStringList{};
        // Without a card, only the error call logs anything, as a beep. Music, effects and even
        // stop log nothing.
        QTest::newRow("no sound card: the error sound is a beep, nothing else")
            << false << 1 << 1 << 1 << (clicks + QStringList{"bg:Music/bg1.wav", "stop", "sound:Music/Sound/drum.wav"})
            << QStringList{"beep"};
        // Each Pause_Music logs a pause, whether it pauses or resumes. Resume_Music logs a play.
        QTest::newRow("pause and resume")
            << true << 1 << 1 << 0 << QStringList{"bg:Music/bg1.wav", "pause", "pause", "resume", "close"}
            << QStringList{"close", "open:Music/bg1.wav", "play", "pause", "pause", "play", "close"};
    }
    void switches()
    {
        QFETCH(bool, card);
        QFETCH(int, sound);
        QFETCH(int, music);
        QFETCH(int, keyboard_music);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, log);
        System_Parameter.Sound_Card_Exist = card;
        // The flags are stored as qint16, so the int columns are narrowed.
        System_Parameter.Sound_Flag = qint16(sound);
        System_Parameter.BG_Music_Flag = qint16(music);
        System_Parameter.Music_KB_Flag = qint16(keyboard_music);
        for (const QString &call : calls)
            Call(call);
        QCOMPARE(Log_Texts(), log);
    }

    // Pause_Music toggles: the first call pauses and the second resumes. Close_Music clears both
    // the file and the paused state, so a pause that is still set does not survive it.
    void pause_toggles()
    {
        Play_BG_Music(App_Path + QStringLiteral("/Music/bg1.wav"));
        QCOMPARE(Sound_Service::Instance().Music_File(), App_Path + QStringLiteral("/Music/bg1.wav"));
        QVERIFY(!Sound_Service::Instance().Music_Paused());
        Pause_Music();
        QVERIFY(Sound_Service::Instance().Music_Paused());
        Pause_Music();
        QVERIFY(!Sound_Service::Instance().Music_Paused());
        Pause_Music();
        Close_Music();
        QVERIFY(!Sound_Service::Instance().Music_Paused());
        QVERIFY(Sound_Service::Instance().Music_File().isEmpty());
        // Pausing with nothing open does nothing.
        Pause_Music();
        QVERIFY(!Sound_Service::Instance().Music_Paused());
    }

    // Checked by state rather than by the log: nothing plays, and no effect object has the missing
    // file as its source.
    void missing_files_play_nothing()
    {
        const QString missing = App_Path + QStringLiteral("/Music/Sound/none.wav");
        Play_Sound(missing);
        Play_BG_Music(App_Path + QStringLiteral("/Music/none.wav"));
        Play_Wave_File(QStringLiteral("/nonexistent/s1.wav"));
        Pause_Music();
        Resume_Music();
        QTest::qWait(100);
        QVERIFY(!Sound_Service::Instance().Music_Playing());
        for (QSoundEffect *effect : Sound_Service::Instance().findChildren<QSoundEffect *>())
            QVERIFY(effect->source() != QUrl::fromLocalFile(missing));
    }

    void music_reaches_the_device()
    {
        if (!Check_Sound_Card()) {
            if (Under_Test_Runner())
                QFAIL("no audio output under the test runner");
            QSKIP("no audio output here (tests/run_headless.sh provides one)");
        }
        auto &service = Sound_Service::Instance();
        Play_BG_Music(App_Path + QStringLiteral("/Music/bg1.wav"));
        // The service's media player is found among its children. Its position and state show what
        // the device is doing.
        auto *player = service.findChild<QMediaPlayer *>();
        QVERIFY(player);
        QTRY_VERIFY(service.Music_Playing());
        QTRY_VERIFY(player->position() > 0); // the sink is taking the samples
        QCOMPARE(player->error(), QMediaPlayer::NoError);

        Pause_Music();
        QTRY_COMPARE(player->playbackState(), QMediaPlayer::PausedState);
        // Position is read once the paused state is reached. Over 300 ms it must move by less than
        // 100 ms, which allows for a late update.
        const qint64 held = player->position();
        QTest::qWait(300);
        QVERIFY(qAbs(player->position() - held) < 100);
        // The second Pause_Music resumes, as pause_toggles shows.
        Pause_Music();
        QTRY_COMPARE(player->playbackState(), QMediaPlayer::PlayingState);
        QTRY_VERIFY(player->position() > held);

        // A new piece replaces the old one; it plays once and stops at its end.
        QSignalSpy finished(&service, &Sound_Service::Music_Finished);
        Play_Wave_File(App_Path + QStringLiteral("/Music/short.wav"));
        QTRY_VERIFY(service.Music_Playing());
        // Allows up to 10 s for the 0.4 s file. The later 500 ms wait then shows that the finished
        // signal does not repeat and the piece does not loop.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QTRY_VERIFY(!service.Music_Playing());
        QTest::qWait(500);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!service.Music_Playing());
        // A game paused and continued after its music ended does not start the music again.
        QVERIFY(service.Music_Ended());
        // Two pauses and a resume after the end: none of them restarts the music or sends a second
        // finished signal.
        Pause_Music();
        Pause_Music();
        Resume_Music();
        QTest::qWait(500);
        QVERIFY(!service.Music_Playing());
        QCOMPARE(finished.count(), 1);
    }

    void effects_reach_the_device()
    {
        if (!Check_Sound_Card()) {
            if (Under_Test_Runner())
                QFAIL("no audio output under the test runner");
            QSKIP("no audio output here (tests/run_headless.sh provides one)");
        }
        const QString click = App_Path + QStringLiteral("/Music/Sound/click.wav");
        const QString win = App_Path + QStringLiteral("/Music/Sound/win.wav");
        Play_Sound(click);
        // Finds the service's effect object by source URL, or null if none was made for that path.
        auto effect_for = [](const QString &path) -> QSoundEffect * {
            for (QSoundEffect *e : Sound_Service::Instance().findChildren<QSoundEffect *>())
                if (e->source() == QUrl::fromLocalFile(path))
                    return e;
            return nullptr;
        };
        QSoundEffect *first = effect_for(click);
        QVERIFY(first);
        // Waits for Ready because the effect loads asynchronously. isPlaying is then expected to
        // be true without further waiting.
        QTRY_COMPARE(first->status(), QSoundEffect::Ready);
        QVERIFY(first->isPlaying());
        // A new effect cuts the one that is playing.
        Play_Sound(win);
        // Checked straight after the call, without waiting, so the cut has to happen inside
        // Play_Sound.
        QVERIFY(!first->isPlaying());
        QSoundEffect *second = effect_for(win);
        QVERIFY(second);
        QTRY_COMPARE(second->status(), QSoundEffect::Ready);
        QVERIFY(second->isPlaying());
        // It ends on its own once the device has played it.
        QTRY_VERIFY_WITH_TIMEOUT(!second->isPlaying(), 5000);
    }

private:
    QTemporaryDir dir;
};

// QTEST_MAIN provides the application object that the multimedia classes need.
QTEST_MAIN(Test_Sound)
#include "test_sound.moc"
