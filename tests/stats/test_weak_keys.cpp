// Weak-key lessons: the weights follow error rate and slowness, the lesson uses only keys
// already taught and favours the weak ones by their weights while mixing in strong keys,
// and the key practice practises the lesson made from stored statistics like any lesson.
#include "practice/practice_fixture.h"

#include "app/navigation.h"
#include "platform/rich_text_box.h"
#include "practice/core/key_table.h"
#include "practice/key/key_practice.h"
#include "stats/weak_key_practice.h"
#include "stats/weak_keys.h"

#include <QLabel>

using namespace Practice_Test;

namespace {
const QByteArray Lesson_File = "bf11fff jjj fjf\r\n"
                               "bm11ddd kkk dkd\r\n"
                               "br11sss lll sls\r\n";

Key_Count Count(qint64 asked, qint64 wrong, qint64 ms_each, qint64 timed)
{
    return {asked, wrong, ms_each * timed, timed};
}

// f: 20% wrong; j: 5% wrong; d: right but slow; k: right at the mean; a: too few presses;
// q: very weak but never taught. Mean time 250 ms over f, j, d, k.
QHash<int, Key_Count> Counts_By_Char()
{
    return {{'f', Count(100, 20, 200, 100)}, {'j', Count(100, 5, 200, 100)}, {'d', Count(100, 0, 400, 100)},
        {'k', Count(100, 0, 200, 100)}, {'a', Count(3, 3, 0, 0)}, {'q', Count(50, 40, 900, 50)}};
}
} // namespace

class Test_Weak_Keys : public QObject {
    Q_OBJECT

private slots:
    void init() { env = std::make_unique<Environment>(); }
    void cleanup() { env.reset(); }

    void weights_and_taught_keys()
    {
        Key_Lesson lesson;
        env->Write(QStringLiteral("lesson.txt"), Lesson_File);
        QCOMPARE(Load_Key_Lesson(env->Path(QStringLiteral("lesson.txt")), lesson), 3);
        // Two lines reached, and "a" pressed in the key practice before.
        const QSet<int> taught = Taught_Keys(lesson, 2, {{'A', Count(3, 3, 0, 0)}});
        QCOMPARE(taught,
            QSet<int>({Key_Index_Of('f'), Key_Index_Of('j'), Key_Index_Of('d'), Key_Index_Of('k'), Key_Index_Of('a'),
                Key_Image::Space}));

        const QList<Weak_Key> weak = Rank_Weak_Keys(taught, Counts_By_Key(Counts_By_Char()));
        QCOMPARE(weak.size(), 3);
        QCOMPARE(weak.at(0).Char, QLatin1Char('f'));
        QCOMPARE(weak.at(0).Weight, 3.0); // 1 + 10 × 0.2
        QCOMPARE(weak.at(1).Char, QLatin1Char('d'));
        QCOMPARE(weak.at(1).Weight, 2.8); // 1 + 3 × (400 − 250) / 250
        QCOMPARE(weak.at(2).Char, QLatin1Char('j'));
        QCOMPARE(weak.at(2).Weight, 1.5); // 1 + 10 × 0.05
    }

    void lesson_favours_weak_keys_by_weight()
    {
        Key_Lesson lesson;
        env->Write(QStringLiteral("lesson.txt"), Lesson_File);
        Load_Key_Lesson(env->Path(QStringLiteral("lesson.txt")), lesson);
        const QSet<int> taught = Taught_Keys(lesson, 2, {{'a', Count(3, 3, 0, 0)}});
        const QList<Weak_Key> weak = Rank_Weak_Keys(taught, Counts_By_Key(Counts_By_Char()));
        const Key_Lesson made = Make_Weak_Key_Lesson(weak, taught, 7, 60);
        QCOMPARE(made.Line_Count(), 60);
        QCOMPARE(made.Lines, Make_Weak_Key_Lesson(weak, taught, 7, 60).Lines);
        QHash<QChar, int> seen;
        int letters = 0;
        for (const QString &line : made.Lines) {
            QVERIFY(line.size() >= 40 && line.size() <= Key_Line_Max_Chars);
            QVERIFY2(!line.contains(QLatin1String("  ")) && !line.startsWith(QLatin1Char(' ')), qPrintable(line));
            for (QChar c : line) {
                QVERIFY2(taught.contains(Key_Index_Of(c.unicode())), qPrintable(QString(c)));
                if (c != QLatin1Char(' ')) {
                    seen[c] += 1;
                    letters += 1;
                }
            }
        }
        QCOMPARE(made.Hints.first(), QStringLiteral("弱键练习：F D J"));
        // Weak keys take a little over half the line, in the ratio of their weights.
        const double weak_share = double(seen['f'] + seen['d'] + seen['j']) / letters;
        QVERIFY2(weak_share > 0.5 && weak_share < 0.7, qPrintable(QString::number(weak_share)));
        const double f_per_j = double(seen['f']) / seen['j'];
        const double d_per_j = double(seen['d']) / seen['j'];
        QVERIFY2(std::abs(f_per_j - 3.0 / 1.5) < 0.3, qPrintable(QString::number(f_per_j)));
        QVERIFY2(std::abs(d_per_j - 2.8 / 1.5) < 0.3, qPrintable(QString::number(d_per_j)));
        // The strong keys share the rest evenly.
        QVERIFY(seen['k'] > 0 && seen['a'] > 0);
        QVERIFY2(std::abs(double(seen['k']) / seen['a'] - 1.0) < 0.25, qPrintable(QString::number(seen['k'])));
        QCOMPARE(seen.value('q'), 0);
        // Without weak keys there is no lesson.
        QCOMPARE(Make_Weak_Key_Lesson({}, taught, 7).Line_Count(), 0);
    }

    // The lesson made from stored statistics opens in the key practice: its hint, its line,
    // typed to its end, and the shipped lesson's remembered place untouched.
    void practised_in_key_practice()
    {
        env->Write(QStringLiteral("English/Character/0.txt"), Lesson_File);
        Save_Setting(
            QStringLiteral("Setting\\English\\Char\\Remember\\Line Num"), QStringLiteral("0"), QStringLiteral("2"));
        const QDate today = QDate::currentDate();
        QHash<int, Key_Count> counts = Counts_By_Char();
        QVERIFY(Store_Key_Counts(today.addDays(-3), Stats_Activity::Word, counts));
        QList<Weak_Key> weak;
        const Key_Lesson made = Build_Weak_Key_Lesson(today, 11, &weak);
        QCOMPARE(weak.size(), 3);
        QVERIFY(made.Line_Count() > 0);
        // Older figures than 30 days leave no weak key.
        QCOMPARE(Build_Weak_Key_Lesson(today.addDays(40), 11).Line_Count(), 0);

        Give_Generated_Lesson(made);
        Screen_Host host;
        auto *practice = new Key_Practice(host.screen);
        Key_Preview preview(practice);
        host.Show();
        practice->Prepare(Key_Practice::Generated_Lesson_Item);
        practice->Start();
        QCOMPARE(practice->Controls.Label_Key_Char_Show_Msg->text(), QStringLiteral("弱键练习：F D J"));
        QVERIFY(practice->Controls.Image_Key_Char[0]->isEnabled());
        QTest::mouseClick(practice->Controls.Image_Key_Char[0], Qt::LeftButton);
        const QString line = made.Lines.first();
        QCOMPARE(practice->Keyboard.Highlighted(), Key_Index_Of(line.at(0).unicode()));
        Type(&host.window, line + QLatin1Char('\r'));
        QVERIFY(practice->Controls.Picture_Input->isVisible());
        QCOMPARE(practice->Controls.RichText_Char_Source->Text(), line);
        env->Boxes.Answers = {0};
        Type(&host.window, line + QLatin1Char('\r'));
        QCOMPARE(env->Boxes.Shown.size(), 1);
        QCOMPARE(practice->State.Line_No, 2);
        QCOMPARE(Get_Setting(QStringLiteral("Setting\\English\\Char\\Remember\\Line Num"), QStringLiteral("0")),
            QStringLiteral("2"));
        // Leaving ends the made lesson: the next entry is the shipped lesson again.
        practice->Leave();
        practice->Prepare(0);
        practice->Start();
        QCOMPARE(practice->Controls.Label_Key_Char_Show_Msg->text(), Hint_Text(QStringLiteral("bm11")));
        delete practice;
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Weak_Keys)
#include "test_weak_keys.moc"
