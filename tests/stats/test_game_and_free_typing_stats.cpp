// The games and free typing are counted: a scripted game round gives the hand-counted keys
// asked and missed per letter and the time played (pauses left out), a free-typing session
// its typing time and characters; the progress window and the CSV show them, with a dash
// where an activity has no such figure (free typing has no accuracy, the games no speed).
#include "practice/practice_fixture.h"

#include "app/navigation.h"
#include "freetype/free_type.h"
#include "games/game_host.h"
#include "games/apple/apple_game.h"
#include "games/police/police_game.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "stats/form_progress.h"
#include "stats/key_stats.h"
#include "stats/progress_csv.h"

#include <QLabel>
#include <QTableWidget>

using namespace Practice_Test;

namespace {
const QDate Day_One(2026, 3, 2);

// Asked, wrong, time, timed.
using Figures = std::array<qint64, 4>;
Figures Of(const Key_Count &c)
{
    return {c.Asked, c.Wrong, c.Time_Ms, c.Timed};
}

// The progress window's row of an activity on Day_One, cell by cell.
QStringList Progress_Row(int activity, QString *summary = nullptr)
{
    Form_Progress window;
    window.Today = [] { return Day_One; };
    window.Set_Activity(activity);
    if (summary)
        *summary = window.Label_Summary->text();
    QStringList cells;
    if (window.Table_Days->rowCount() != 1)
        return {QStringLiteral("rows: %1").arg(window.Table_Days->rowCount())};
    for (int c = 0; c < window.Table_Days->columnCount(); ++c)
        cells.append(window.Table_Days->item(0, c)->text());
    return cells;
}
} // namespace

class Test_Game_And_Free_Typing_Stats : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        Key_Stats().Flush();
        Key_Stats().Today = [] { return Day_One; };
    }
    void cleanup()
    {
        Key_Stats().Today = [] { return QDate::currentDate(); };
        env.reset();
    }

    // Eat the apples: a balloon shot down, one that got away, a key that hit nothing, a pause.
    void apple_round()
    {
        Navigation.Practice_Type = Stats_Activity::Apple;
        Game_Host<Apple_Game> h;
        Apple_Game *game = h.game.get();
        Press(&h.host.window, Qt::Key_Return);
        QVERIFY(Practice_Flags.Practice_Started);
        env->clock.Advance(10000);
        game->Spawn_Balloon();
        const int hit = game->Balloons[game->Last_Slot].Letter;
        Type(&h.host.window, QString(QChar('a' + hit)));
        QCOMPARE(game->Hit_Count, 1);
        env->clock.Advance(5000);
        game->Spawn_Balloon();
        const int escaped = game->Balloons[game->Last_Slot].Letter;
        game->Balloons[game->Last_Slot].Steps = 210;
        game->Balloons[game->Last_Slot].Fast = false;
        env->clock.Advance(20);
        game->Move_Balloons();
        QCOMPARE(game->Escaped_Count, 1);
        // A key no balloon carries: the game counts it, but no key was wanted.
        const auto carried = [game](int letter) {
            for (const Apple_Game::Balloon &b : game->Balloons)
                if (b.Active && !b.Hit && b.Letter == letter)
                    return true;
            return false;
        };
        int stray = 0;
        while (stray == hit || stray == escaped || carried(stray))
            ++stray;
        env->clock.Advance(4980);
        Type(&h.host.window, QString(QChar('a' + stray)));
        // Paused for half a minute: not played.
        game->Game_Button_Click(1);
        QVERIFY(game->Is_Paused());
        env->clock.Advance(30000);
        game->Game_Button_Click(1);
        QVERIFY(!game->Is_Paused());
        env->clock.Advance(5000);
        game->Game_Button_Click(2);
        QVERIFY(!Practice_Flags.Practice_Started);
        // The cover and the next start do not count.
        env->clock.Advance(60000);
        game->Leave();

        const QHash<int, Key_Count> counts = Read_Key_Counts(Day_One, Day_One, Stats_Activity::Apple);
        QHash<int, Key_Count> expected;
        expected['A' + hit].Asked += 1;
        expected['A' + escaped].Asked += 1;
        expected['A' + escaped].Wrong += 1;
        QCOMPARE(counts.size(), expected.size());
        for (auto i = expected.cbegin(); i != expected.cend(); ++i)
            QCOMPARE(Of(counts.value(i.key())), Of(i.value()));
        const QList<Day_Figures> days = Read_Daily_Figures(Day_One, Day_One);
        QCOMPARE(days.size(), 1);
        QCOMPARE(days[0].Activity, int(Stats_Activity::Apple));
        QCOMPARE(days[0].Count.Time_Ms, 25000);
        QCOMPARE(days[0].Characters(), 2);
        QVERIFY(!days[0].Has_Speed());
        QCOMPARE(Progress_Row(Stats_Activity::Apple),
            QStringList({QStringLiteral("2026-03-02"), QStringLiteral("吃苹果"), QStringLiteral("0.4"),
                QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("—"), QStringLiteral("50.0%")}));
    }

    // Police catches thief: every key is asked for the next character of the row.
    void police_round()
    {
        QString line;
        for (int i = 0; i < 216; ++i)
            line += i % 9 == 8 ? QChar(' ') : QChar('a');
        env->Write(QStringLiteral("KXGame/Police/1.txt"), Encode_Gbk(line) + "\r\n");
        Navigation.Practice_Type = Stats_Activity::Police;
        Game_Host<Police_Game> h;
        Police_Game *game = h.game.get();
        Press(&h.host.window, Qt::Key_Return);
        QVERIFY(Practice_Flags.Practice_Started);
        env->clock.Advance(2000);
        Type(&h.host.window, QStringLiteral("abaaa"));
        QCOMPARE(game->Thief_Pos, 4);
        env->clock.Advance(8000);
        game->Game_Button_Click(2);
        const QHash<int, Key_Count> counts = Read_Key_Counts(Day_One, Day_One, Stats_Activity::Police);
        QCOMPARE(Of(counts.value('a')), Figures({5, 1, 0, 0}));
        QCOMPARE(counts.size(), 1);
        const QList<Day_Figures> days = Read_Daily_Figures(Day_One, Day_One);
        QCOMPARE(days.size(), 1);
        // The End button shows its pressed picture for 100 ms of play before it acts.
        QCOMPARE(days[0].Count.Time_Ms, 10100);
    }

    // Free typing: time typing and characters typed, no accuracy.
    void free_typing_session()
    {
        Navigation.Practice_Type = Stats_Activity::Free_Type;
        Screen_Host host;
        auto *editor = new Free_Type(host.screen);
        Key_Preview preview(editor);
        host.Show();
        editor->Prepare(0);
        editor->Start();
        QTest::mouseClick(editor->Controls.Image_Free_Type[Free_Type::Start_Button], Qt::LeftButton);
        Type(&host.window, QStringLiteral("a"));
        for (int i = 0; i < 30; ++i) {
            env->clock.Advance(100);
            editor->Free_Type_Tick();
        }
        Type(&host.window, QStringLiteral("bcdx"));
        Press(&host.window, Qt::Key_Backspace);
        // Paused for a minute: not typing time.
        QTest::mouseClick(editor->Controls.Image_Free_Type[Free_Type::Pause_Button], Qt::LeftButton);
        env->clock.Advance(60000);
        QTest::mouseClick(editor->Controls.Image_Free_Type[Free_Type::Pause_Button], Qt::LeftButton);
        env->clock.Advance(3000);
        QTest::mouseClick(editor->Controls.Image_Free_Type[Free_Type::End_Button], Qt::LeftButton);
        QCOMPARE(editor->Controls.Label_Type_Num->text(), QStringLiteral("4"));
        // 6.1 s of typing: the Pause and End buttons show their pressed pictures for 50 ms of
        // the run before they act.
        QCOMPARE(editor->Controls.Label_Type_Speed->text(), QStringLiteral("39.34"));
        const QString editor_speed = editor->Controls.Label_Type_Speed->text();
        delete editor;

        QVERIFY(Read_Key_Counts(Day_One, Day_One).isEmpty());
        const QList<Day_Figures> days = Read_Daily_Figures(Day_One, Day_One);
        QCOMPARE(days.size(), 1);
        QCOMPARE(days[0].Activity, int(Stats_Activity::Free_Type));
        QCOMPARE(days[0].Count.Time_Ms, 6100);
        QCOMPARE(days[0].Characters(), 4);
        QVERIFY(!days[0].Has_Accuracy());
        QCOMPARE(QString::number(days[0].Speed(), 'f', 2), editor_speed);
        QString summary;
        QCOMPARE(Progress_Row(Stats_Activity::Free_Type, &summary),
            QStringList({QStringLiteral("2026-03-02"), QStringLiteral("自由录入"), QStringLiteral("0.1"),
                QStringLiteral("4"), QStringLiteral("—"), QStringLiteral("39.3"), QStringLiteral("—")}));
        QCOMPARE(summary, QStringLiteral("这段时间共练习 0.1 分钟、4 个字符，平均速度 39.3 字/分。"));
        const QList<QStringList> csv = Daily_Figures_Rows(days);
        QCOMPARE(csv.value(1).value(6), QStringLiteral("—"));
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Game_And_Free_Typing_Stats)
#include "test_game_and_free_typing_stats.moc"
