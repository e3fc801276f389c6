// Per-key statistics: a scripted key-practice session and an input method's commits give
// the hand-counted figures, counts survive a closed store and add up across days and
// writes, and the daily figures are derived from them.
#include "practice/member_boxes.h"

#include "app/navigation.h"
#include "platform/rich_text_box.h"
#include "practice/core/compare_member.h"
#include "practice/core/key_highlight.h"
#include "practice/key/key_practice.h"
#include "stats/key_stats.h"

using namespace Practice_Test;

namespace {
const QDate Day_One(2026, 3, 2);

// Asked, wrong, time, timed.
using Figures = std::array<qint64, 4>;
Figures Of(const Key_Count &c)
{
    return {c.Asked, c.Wrong, c.Time_Ms, c.Timed};
}

struct Stats_Fixture {
    Stats_Fixture()
    {
        Key_Stats().Flush();
        today = Day_One;
        Key_Stats().Today = [this] { return today; };
        Key_Stats().Current_Activity = [] { return int(Navigation.Practice_Type); };
    }
    ~Stats_Fixture()
    {
        Key_Stats().Today = [] { return QDate::currentDate(); };
    }
    QDate today;
};

} // namespace

class Test_Key_Stats : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        fixture = std::make_unique<Stats_Fixture>();
    }
    void cleanup()
    {
        fixture.reset();
        env.reset();
    }

    // Single keys and the typed line of the key practice, with a wrong key, a correction and
    // a pause, counted by hand.
    void key_practice_session()
    {
        env->Write(QStringLiteral("English/Character/0.txt"), "lf11abcd\r\n");
        Navigation.Practice_Type = Stats_Activity::Key;
        Screen_Host host;
        auto *practice = new Key_Practice(host.screen);
        Key_Preview preview(practice);
        host.Show();
        practice->Prepare(0);
        practice->Start();
        QTest::mouseClick(practice->Controls.Image_Key_Char[0], Qt::LeftButton);
        const auto step = [&](qint64 ms, const QString &keys) {
            env->clock.Advance(ms);
            Type(&host.window, keys);
        };
        // Single keys: the first is not timed, a 20 s wait is a pause.
        step(0, QStringLiteral("a"));
        step(300, QStringLiteral("b"));
        step(400, QStringLiteral("x"));
        step(200, QStringLiteral("c"));
        step(20000, QStringLiteral("d"));
        step(500, QStringLiteral("\r"));
        QVERIFY(practice->Controls.Picture_Input->isVisible());
        // The line: the first key of the box starts its timing.
        step(700, QStringLiteral("a"));
        step(250, QStringLiteral("b"));
        step(250, QStringLiteral("x"));
        env->clock.Advance(100);
        Press(&host.window, Qt::Key_Backspace);
        step(150, QStringLiteral("c"));
        step(300, QStringLiteral("d"));
        step(200, QStringLiteral("\r"));
        delete practice;

        const QHash<int, Key_Count> counts = Read_Key_Counts(Day_One, Day_One, Stats_Activity::Key);
        QCOMPARE(Of(counts.value('a')), Figures({2, 0, 0, 0}));
        QCOMPARE(Of(counts.value('b')), Figures({2, 0, 550, 2}));
        QCOMPARE(Of(counts.value('c')), Figures({4, 2, 1000, 4}));
        QCOMPARE(Of(counts.value('d')), Figures({2, 0, 300, 1}));
        QCOMPARE(counts.value('x').Asked, 0);
        QCOMPARE(counts.value(13).Asked, 0);
        QVERIFY(Read_Key_Counts(Day_One, Day_One, Stats_Activity::Word).isEmpty());
    }

    // Characters an input method commits together share the time of the commit; each is
    // counted for its own character.
    void chinese_commits()
    {
        Navigation.Practice_Type = Stats_Activity::Pinyin;
        Member_Boxes boxes;
        boxes.member.Show_Line(QStringLiteral("中文打字"), QFont(QStringLiteral("SimSun"), 12));
        boxes.user->setFocus();
        Practice_Flags.Change_Guard = false;
        Commit(&boxes.window, QStringLiteral("中文"));
        env->clock.Advance(800);
        Commit(&boxes.window, QStringLiteral("打子"));
        const QHash<int, Key_Count> counts = Read_Key_Counts(Day_One, Day_One);
        QCOMPARE(Of(counts.value(QChar(u'中').unicode())), Figures({1, 0, 0, 0}));
        QCOMPARE(Of(counts.value(QChar(u'打').unicode())), Figures({1, 0, 400, 1}));
        QCOMPARE(Of(counts.value(QChar(u'字').unicode())), Figures({1, 1, 400, 1}));
        QCOMPARE(counts.value(QChar(u'子').unicode()).Asked, 0);
    }

    // Counts wait in memory while the store cannot take them, add up across writes, and
    // give each day's figures per activity.
    void kept_added_and_daily()
    {
        Key_Stats().Record(Stats_Activity::Word, QLatin1Char('e'), false, 200);
        Key_Stats().Record(Stats_Activity::Word, QLatin1Char('e'), true, 400);
        Settings().Close();
        QVERIFY(!Key_Stats().Flush());
        QVERIFY(Key_Stats().Has_Pending());
        QVERIFY(Use_Settings_File(env->settings_file));
        QVERIFY(Key_Stats().Flush());
        QVERIFY(!Key_Stats().Has_Pending());
        Key_Stats().Record(Stats_Activity::Word, QLatin1Char('e'), false, 20000);
        Key_Stats().Record(Stats_Activity::Article, QLatin1Char('e'), false, 600);
        fixture->today = Day_One.addDays(1);
        Key_Stats().Record(Stats_Activity::Word, QLatin1Char('f'), false, 300);

        QCOMPARE(Of(Read_Key_Counts(Day_One, Day_One, Stats_Activity::Word).value('e')), Figures({3, 1, 600, 2}));
        QCOMPARE(Of(Read_Key_Counts(Day_One, Day_One.addDays(1)).value('e')), Figures({4, 1, 1200, 3}));
        QCOMPARE(First_Stats_Day(), Day_One);

        const QList<Day_Figures> days = Read_Daily_Figures(Day_One, Day_One.addDays(6));
        QCOMPARE(days.size(), 3);
        QCOMPARE(days.at(0).Day, Day_One);
        QCOMPARE(days.at(0).Activity, int(Stats_Activity::Word));
        QCOMPARE(days.at(1).Activity, int(Stats_Activity::Article));
        QCOMPARE(days.at(2).Day, Day_One.addDays(1));
        // Word practice on day one: 3 keys, 1 wrong, 2 timed in 0.6 s.
        QCOMPARE(days.at(0).Speed(), 200.0);
        QCOMPARE(days.at(0).Accuracy(), 2.0 / 3.0);
        QCOMPARE(days.at(0).Minutes(), 0.01);
    }

    // Without an open store the readers give nothing, and nothing breaks.
    void read_without_store()
    {
        Settings().Close();
        QVERIFY(Read_Key_Counts(Day_One, Day_One).isEmpty());
        QVERIFY(Read_Daily_Figures(Day_One, Day_One).isEmpty());
        QVERIFY(!First_Stats_Day().isValid());
        QVERIFY(Use_Settings_File(env->settings_file));
    }

private:
    std::unique_ptr<Environment> env;
    std::unique_ptr<Stats_Fixture> fixture;
};

QTEST_MAIN(Test_Key_Stats)
#include "test_key_stats.moc"
