// The learner's control over the statistics: the function-settings switch stops the
// recording (a scripted line, a game's time and free typing then write nothing), and 清除统计
// in the progress window asks first and then deletes the counts and daily figures only.
#include "practice/member_boxes.h"

#include "app/navigation.h"
#include "notebook/mistake_notebook.h"
#include "platform/rich_text_box.h"
#include "practice/core/compare_member.h"
#include "settings/form_control.h"
#include "settings/keys.h"
#include "speedtest/records_store.h"
#include "stats/form_key_heatmap.h"
#include "stats/form_progress.h"
#include "stats/key_stats.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace Practice_Test;

namespace {
const QDate Day_One(2026, 3, 2);

// Sets the switch through the function-settings dialog's check box and OK.
void Switch_Recording(bool on)
{
    Form_Control box;
    box.show();
    QVERIFY(box.Check_Stats_Record);
    QVERIFY(!box.Check_Stats_Record->text().isEmpty());
    box.Check_Stats_Record->setChecked(on);
    box.Button_Click(0);
    QVERIFY(box.Accepted());
    // Switching the recording asks nobody to start the practice again.
    QVERIFY(!box.Changed());
}

// Answers the next question box by clicking the button with this caption; the captions the
// box offered are kept.
void Answer_Next_Box(const QString &caption, QStringList *offered)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, caption, offered] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        offered->clear();
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            offered->append(b->text());
            if (b->text() == caption)
                chosen = b;
        }
        if (chosen)
            chosen->click();
        else
            box->reject();
    });
    timer->start();
}
} // namespace

class Test_Stats_Switch_And_Clear : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        qputenv("XDG_DATA_HOME", env->Path(QStringLiteral("data")).toUtf8());
        Key_Stats().Flush();
        Key_Stats().Today = [] { return Day_One; };
        Apply_Stats_Setting();
    }
    void cleanup()
    {
        Key_Stats().Today = [] { return QDate::currentDate(); };
        Key_Stats().Enabled = true;
        env.reset();
    }

    void recording_is_on_by_default_and_the_switch_stops_it()
    {
        QCOMPARE(Setting_Keys::Stats_Record.Read(), QStringLiteral("1"));
        QVERIFY(Key_Stats().Enabled);
        Navigation.Practice_Type = Stats_Activity::Word;
        Switch_Recording(false);
        QCOMPARE(Setting_Keys::Stats_Record.Read(), QStringLiteral("0"));
        {
            Member_Boxes boxes;
            boxes.Type_Line(env->clock, QStringLiteral("jade fish"));
            QCOMPARE(boxes.state.Expected_Pos, 10);
        }
        Key_Stats().Record_Time(Stats_Activity::Apple, 30000);
        Key_Stats().Record_Time(Stats_Activity::Free_Type, 5000, 12, 12);
        QVERIFY(!Key_Stats().Has_Pending());
        QVERIFY(Read_Key_Counts(Day_One, Day_One).isEmpty());
        QVERIFY(Read_Daily_Figures(Day_One, Day_One).isEmpty());
        // Switched on again (as at the next start): the same line is counted.
        Switch_Recording(true);
        Apply_Stats_Setting();
        QVERIFY(Key_Stats().Enabled);
        {
            Member_Boxes boxes;
            boxes.Type_Line(env->clock, QStringLiteral("jade fish"));
        }
        QCOMPARE(Read_Key_Counts(Day_One, Day_One).value('f').Asked, 1);
        QCOMPARE(Read_Daily_Figures(Day_One, Day_One).value(0).Count.Asked, 9);
    }

    // Counts of several days and a count still in memory; a speed-test record, a setting
    // and a notebook entry beside them.
    void clearing_asks_first_and_keeps_everything_else()
    {
        QHash<int, Key_Count> counts;
        counts['a'] = {40, 4, 8000, 39};
        counts['s'] = {30, 1, 6000, 29};
        QVERIFY(Store_Key_Counts(Day_One.addDays(-10), Stats_Activity::Key, counts));
        QVERIFY(Store_Key_Counts(Day_One, Stats_Activity::Word, counts));
        Key_Stats().Record_Time(Stats_Activity::Free_Type, 5000, 12, 12);
        QVERIFY(Key_Stats().Has_Pending());
        Speed_Test_Result result;
        result.Rate = QStringLiteral("35.20字/分");
        result.Char_Num = QStringLiteral("176");
        result.RightWrong_Rate = QStringLiteral("96.50%");
        result.Type_Time = QStringLiteral("2026-03-02 09:30:00");
        result.Kind = Test_Kind::Internal;
        QVERIFY(Save_To_Record(result, QStringLiteral("小明")));
        Setting_Keys::Apple_Speed_Num.Write(QStringLiteral("70"));
        QVERIFY(Note_Mistake(Mistake_Kind::Word, QStringLiteral("fish"), QStringLiteral("鱼")));

        Form_Progress window;
        window.Today = [] { return Day_One; };
        window.Set_Span(3);
        window.show();
        QCOMPARE(window.Table_Days->rowCount(), 3);
        QStringList offered;
        // Refused: nothing goes.
        Answer_Next_Box(QStringLiteral("取消"), &offered);
        QTest::mouseClick(window.Button_Clear, Qt::LeftButton);
        QCOMPARE(offered, QStringList({QStringLiteral("清除"), QStringLiteral("取消")}));
        QCOMPARE(window.Table_Days->rowCount(), 3);
        QCOMPARE(Read_Daily_Figures(QDate(2000, 1, 1), Day_One).size(), 3);
        QCOMPARE(Read_Key_Counts(QDate(2000, 1, 1), Day_One).value('a').Asked, 80);
        QCOMPARE(Read_Daily_Figures(Day_One, Day_One).size(), 2);

        // Agreed: the counts and daily figures go, those still in memory too.
        Key_Stats().Record_Time(Stats_Activity::Free_Type, 1000, 3, 3);
        QVERIFY(Key_Stats().Has_Pending());
        Answer_Next_Box(QStringLiteral("清除"), &offered);
        QTest::mouseClick(window.Button_Clear, Qt::LeftButton);
        QCOMPARE(offered, QStringList({QStringLiteral("清除"), QStringLiteral("取消")}));
        Form_Progress &asked = window;
        QCOMPARE(asked.Label_Export->text(), QStringLiteral("练习统计已清除。"));
        QVERIFY(Read_Key_Counts(QDate(2000, 1, 1), Day_One).isEmpty());
        QVERIFY(Read_Daily_Figures(QDate(2000, 1, 1), Day_One).isEmpty());
        QVERIFY(!First_Stats_Day().isValid());
        // The windows show their empty state.
        QCOMPARE(asked.Table_Days->rowCount(), 0);
        QVERIFY(asked.Label_Summary->text().startsWith(QStringLiteral("这段时间还没有练习记录")));
        Form_Key_Heatmap heatmap;
        heatmap.Today = [] { return Day_One; };
        heatmap.Set_Period(Stats_Period::All);
        QVERIFY(heatmap.Label_Summary->text().startsWith(QStringLiteral("这段时间还没有练习记录")));
        QCOMPARE(heatmap.Table_Weak_Keys->rowCount(), 0);
        // Everything else stays.
        QCOMPARE(Read_Records(Test_Kind::Internal).size(), 1);
        QCOMPARE(Setting_Keys::Apple_Speed_Num.Read(), QStringLiteral("70"));
        QCOMPARE(Mistake_Entries(Mistake_Kind::Word).size(), 1);
        // Recording goes on afterwards.
        Key_Stats().Record(Stats_Activity::Key, QLatin1Char('j'), false, 150);
        QCOMPARE(Read_Key_Counts(Day_One, Day_One).value('j').Asked, 1);
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Stats_Switch_And_Clear)
#include "test_stats_switch_and_clear.moc"
