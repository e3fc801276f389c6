// Listen-and-type on the article screen: the silent comparison with and without the text,
// what a line break accepts, the end ten seconds after a real recording has finished
// playing on the test run's audio device, the choice boxes and the last lesson.
#include "practice_fixture.h"

#include "app/navigation.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/article/article_practice.h"
#include "practice/audition/audition_practice.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"

#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QtEndian>

using namespace Practice_Test;

namespace {
// The tests read this section's keys "0 1" and "1 0"; a key that was never written reads back as
// the "(none)" default.
const QString Lession_Section = QStringLiteral("Setting\\Audition\\Remember\\Lession Index");

// A wave file of the given length of quiet sound (16-bit mono, 16 kHz).
QByteArray Wave(int milliseconds)
{
    // Worked number: 200 ms gives 16000 * 200 / 1000 = 3200 samples, and at two bytes each a
    // 6400-byte data chunk.
    const quint32 rate = 16000, samples = rate * quint32(milliseconds) / 1000, data_size = samples * 2;
    QByteArray w;
    // Every header number is written little-endian, byte by byte, so the file is the same on any
    // host.
    auto u32 = [&w](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        w.append(b, 4);
    };
    auto u16 = [&w](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        w.append(b, 2);
    };
    w.append("RIFF");
    // RIFF size counts everything after this field: the 36 bytes of "WAVE", the fmt chunk and the
    // data header, plus the data, so 6436 for 200 ms.
    u32(36 + data_size);
    w.append("WAVEfmt ");
    // fmt chunk: 16 bytes long, format 1 (PCM), one channel, the rate, byte rate 16000 * 2 =
    // 32000, block align 2, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w.append("data");
    u32(data_size);
    for (quint32 i = 0; i < samples; ++i)
        u16(quint16(qint16((i % 40) * 20 - 400)));
    return w;
}

// The two settings are written and the banner hook is set before the practice is built and
// started. This lets the banner shown by Start count as the first one, as the tests expect banners
// == 1 right after construction.
struct Audition_Host {
    Audition_Host(Environment &env, int language, bool show_source, bool remember = true) : env(env)
    {
        Setting_Keys::Audition_Show_Source.Write(show_source ? QStringLiteral("1") : QStringLiteral("0"));
        Setting_Keys::Audition_Remember_Flag.Write(remember ? QStringLiteral("1") : QStringLiteral("0"));
        Show_Begin_Type_Box = [this] { ++banners; };
        practice = new Article_Practice(host.screen);
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        Navigation.Practice_Type = 3;
        // Language 0 prepares course 3, and the tests pair it with the English folder; any other
        // language prepares course 2, paired with the Chinese folder.
        practice->Prepare(language == 0 ? 3 : 2);
        practice->Start();
    }
    ~Audition_Host()
    {
        // Leave runs before delete, and the hook is reset afterwards so no later test calls a
        // lambda capturing this destroyed host.
        practice->Leave();
        delete practice;
        Show_Begin_Type_Box = nullptr;
    }
    Audition_Practice &A() { return *practice->Audition; }
    Rich_Text_Box *Box() { return A().User_Box(); }
    void Keys(const QString &text) { Type(&host.window, text); }
    void Key(Qt::Key key) { Press(&host.window, key); }

    Environment &env;
    Screen_Host host;
    // Owned here and deleted in the destructor body, which runs before host is destroyed, so the
    // practice goes before its screen.
    Article_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
    int banners = 0;
};

// Pair i is written as t(i+1).txt in GBK with s(i+1).wav beside it, so file numbers match lesson
// numbers: {"ab cd", "x"} gives t1/s1 and t2/s2.
void Write_Pairs(Environment &env, const QString &folder, const QStringList &texts, int milliseconds = 200)
{
    for (int i = 0; i < texts.size(); ++i) {
        env.Write(folder + QStringLiteral("t%1.txt").arg(i + 1), Encode_Gbk(texts.at(i)));
        env.Write(folder + QStringLiteral("s%1.wav").arg(i + 1), Wave(milliseconds));
    }
}

const QString English = QStringLiteral("English/Audition/");
const QString Chinese = QStringLiteral("Chinese/Audition/");
} // namespace

class Test_Audition_Practice : public QObject {
    Q_OBJECT

private slots:
    // Each test function and each data row gets a fresh environment.
    void init() { env = std::make_unique<Environment>(); }
    void cleanup()
    {
        // The player lets go of the recording before its folder goes.
        Close_Music();
        env.reset();
    }

    void letter_case_counts_only_when_the_text_is_hidden_data()
    {
        QTest::addColumn<bool>("show_source");
        QTest::addColumn<QString>("rate");
        // Typing "aB" against "ab cd": with the text shown, 'B' is wrong, giving 1 of 2 or 50.00%;
        // with it hidden, case is ignored, giving 100.00% in the second layout's label.
        QTest::newRow("text shown: exact") << true << "50.00%";
        QTest::newRow("text hidden: any case") << false << "100.00%";
    }
    void letter_case_counts_only_when_the_text_is_hidden()
    {
        QFETCH(bool, show_source);
        QFETCH(QString, rate);
        Write_Pairs(*env, English, {"ab cd", "x"});
        Audition_Host h(*env, 0, show_source);
        QCOMPARE(h.banners, 1);
        QVERIFY(h.Box()->isVisible());
        QCOMPARE(h.practice->Controls.RichText_Article_Source->isVisible(), show_source);
        QCOMPARE(Sound_Service::Instance().Music_File(), env->Path(English + "s1.wav"));
        // Sounds from starting are dropped so only what typing plays is checked.
        Clear_Sounds();
        h.Keys(QStringLiteral("aB"));
        QLabel *label = show_source ? h.practice->Controls.Label_Article_Right_or_Wrong_Rate
                                    : h.practice->Controls.Label_Article_Right_or_Wrong_Rate_1;
        QCOMPARE(label->text(), rate);
        // Silent: the recording is playing.
        QCOMPARE(Sounds(), QStringList());
    }

    void line_breaks_and_taking_back()
    {
        Write_Pairs(*env, English, {"ab\r\ncd", "x"});
        Audition_Host h(*env, 0, true);
        // Enter anywhere but at a line break is discarded, and so is Backspace before one.
        h.Keys(QStringLiteral("a\rb"));
        QCOMPARE(h.Box()->Text(), QStringLiteral("ab"));
        h.Key(Qt::Key_Backspace);
        h.Keys(QStringLiteral("x"));
        QCOMPARE(h.Box()->Text(), QStringLiteral("ab"));
        h.Keys(QStringLiteral("\rc"));
        QCOMPARE(h.Box()->Text(), QStringLiteral("ab\r\nc"));
        QCOMPARE(h.A().State.Compared_Count, 5);
        QCOMPARE(h.A().State.Right_Count, 5);
        // Deleting a selection over the line break takes back every removed character.
        h.Box()->Set_SelStart(1);
        h.Box()->Set_SelLength(4);
        h.Box()->Set_SelText(QString());
        QCOMPARE(h.A().State.Compared_Count, 1);
        QCOMPARE(h.A().State.Right_Count, 1);
        QCOMPARE(h.practice->Controls.Label_Article_Process_Speed[1]->text(), QStringLiteral("16.67%"));
        // A correction in the middle judges every character after it again.
        h.Keys(QStringLiteral("x\rc"));
        QCOMPARE(h.A().State.Compared_Count, 5);
        QCOMPARE(h.A().State.Right_Count, 4);
        QCOMPARE(h.Box()->Char_Color(1), QColor(255, 0, 0));
        h.Box()->Set_SelStart(1);
        h.Box()->Set_SelLength(1);
        h.Keys(QStringLiteral("b"));
        QCOMPARE(h.Box()->Text(), QStringLiteral("ab\r\nc"));
        QCOMPARE(h.A().State.Compared_Count, 5);
        QCOMPARE(h.A().State.Right_Count, 5);
        QCOMPARE(h.Box()->Char_Color(1), QColor(0, 0, 0));
    }

    void the_lesson_ends_ten_seconds_after_the_recording()
    {
        // The end depends on a real player reporting that playback finished, which needs an output
        // device.
        if (QMediaDevices::audioOutputs().isEmpty())
            QSKIP("no audio device in this run");
        Write_Pairs(*env, English, {"abcdefghij", "x"}, 300);
        Audition_Host h(*env, 0, false);
        h.Keys(QStringLiteral("abc"));
        QVERIFY(!h.A().Audio_Done);
        // The real player reports the end of the recording.
        QTRY_VERIFY_WITH_TIMEOUT(h.A().Audio_Done, 10000);
        // The ten seconds are measured from this tick. At 9990 ms no box has appeared; at 10010 ms
        // it has.
        h.practice->Timer_Check_Tick();
        env->clock.Advance(9990);
        h.practice->Timer_Check_Tick();
        QVERIFY(env->Boxes.Shown.isEmpty());
        env->clock.Advance(20);
        h.practice->Timer_Check_Tick();
        // Three of ten characters: 30 % of the whole text gets the two-button box.
        QCOMPARE(env->Boxes.Shown, QStringList({"YesNo"}));
        QVERIFY(!h.Box()->isEnabled());
        QVERIFY(Sounds().contains(QStringLiteral("win.wav")));
    }

    void end_boxes_judge_the_whole_text_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lesson_after");
        QTest::addColumn<bool>("given_up");
        // The answer is the index of the button pressed. Only "next" on a fully right text moves
        // to lesson 2 and stores it. Index 2 of the three-button box and index 1 of the two-button
        // box end the practice.
        QTest::newRow("all right, next") << "abcdefghij" << 0 << "YesRetryNo" << 2 << false;
        QTest::newRow("all right, again") << "abcdefghij" << 1 << "YesRetryNo" << 1 << false;
        QTest::newRow("all right, stop") << "abcdefghij" << 2 << "YesRetryNo" << 1 << true;
        QTest::newRow("90 %, again") << "abcdefghix" << 0 << "YesNo" << 1 << false;
        QTest::newRow("90 %, stop") << "abcdefghix" << 1 << "YesNo" << 1 << true;
    }
    void end_boxes_judge_the_whole_text()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(int, lesson_after);
        QFETCH(bool, given_up);
        Write_Pairs(*env, English, {"abcdefghij", "klmnopqrst", "x"});
        Audition_Host h(*env, 0, true);
        // The answer is queued before typing because the box opens as the last character is typed.
        env->Boxes.Answers = {answer};
        h.Keys(typed);
        QCOMPARE(env->Boxes.Shown, QStringList({box}));
        QCOMPARE(h.A().Lesson_No, lesson_after);
        QCOMPARE(!h.Box()->isEnabled(), given_up);
        // Continuing shows the banner again, empties the box and plays the current lesson's
        // recording.
        if (!given_up) {
            QCOMPARE(h.banners, 2);
            QCOMPARE(h.Box()->Text(), QString());
            QCOMPARE(Sound_Service::Instance().Music_File(),
                env->Path(English + QStringLiteral("s%1.wav").arg(lesson_after)));
        }
        QCOMPARE(Get_Setting(Lession_Section, "0 1", "(none)"), lesson_after == 2 ? QStringLiteral("2") : "(none)");
    }

    void last_lesson_starts_over_without_a_box()
    {
        Write_Pairs(*env, Chinese, {QStringLiteral("一二"), QStringLiteral("三四")});
        // Language 1 uses key "1 0". Lesson 2 is stored as the current lesson, and it is the last
        // of two.
        Save_Setting(Lession_Section, QStringLiteral("1 0"), QStringLiteral("2"));
        Audition_Host h(*env, 1, false);
        QCOMPARE(h.A().Lesson_No, 2);
        // The whole line arrives as one input-method commit.
        Commit(&h.host.window, QStringLiteral("三四"));
        QCOMPARE(env->Boxes.Shown, QStringList());
        // Finishing the last lesson shows no box and stores lesson 1, so the course starts over.
        // The box greys out and takes no more keys.
        QCOMPARE(Get_Setting(Lession_Section, "1 0", "(none)"), QStringLiteral("1"));
        QVERIFY(!h.Box()->isEnabled());
        QCOMPARE(h.Box()->BackColor(), QColor(192, 192, 192));
    }

    void a_missing_pair_falls_back_or_says_so()
    {
        Write_Pairs(*env, English, {"ab"});
        // With remembering off, every start is at lesson 1, whether the text is shown or hidden.
        for (int round = 0; round < 4; ++round) {
            Audition_Host h(*env, 0, round % 2 == 0, false);
            QCOMPARE(h.A().Lesson_No, 1);
        }
        // Without s1.wav no banner appears, typing is disabled and the source box names the
        // missing file.
        QFile::remove(env->Path(English + "s1.wav"));
        Audition_Host h(*env, 0, true);
        QCOMPARE(h.banners, 0);
        QVERIFY(!h.Box()->isEnabled());
        QVERIFY(h.practice->Controls.RichText_Article_Source->Text().contains(QStringLiteral("s1.wav")));
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Audition_Practice)
#include "test_audition_practice.moc"
