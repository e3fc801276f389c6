// The word courses of the installation folder as a teacher checks them: each word's
// explanation leads with the sense a learner of that course needs first, the primary-school
// course holds a pupil's words and no adult ones, CET-6 adds words beyond CET-4 instead of
// repeating them, and every explanation fits the explanation box of the word practice.
#include "practice_fixture.h"

#include "platform/rich_text_box.h"
#include "practice/core/practice_fonts.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice_screen.h"

#include <QAbstractTextDocumentLayout>
#include <QMultiHash>
#include <QRegularExpression>

using namespace Practice_Test;

namespace {
// Each value is both an index into courses and the number of the course file that Read_Course
// loads.
enum Course { Primary = 0, Junior = 1, Senior = 2, Cet4 = 3, Cet6 = 4 };

// Word (lower-cased, as the practice reads it) -> its explanations in one built course.
QMultiHash<QString, QString> Read_Course(int index)
{
    QMultiHash<QString, QString> words;
    Word_Course course;
    // The courses come from the folder named by KX_DIR, as files 0.txt, 1.txt and so on.
    const QString path = QStringLiteral("%1/English/Word/%2.txt").arg(qEnvironmentVariable("KX_DIR")).arg(index);
    // A missing or empty course yields an empty hash, which initTestCase reports.
    if (!course.Load(path) || course.Is_Empty())
        return words;
    // Offsets are 1-based. Read_Entry moves pos on and sets last at the final entry, and the loop
    // stops there because reading further would start the course again.
    qint32 pos = 1;
    bool last = false;
    Word_Entry entry;
    do {
        course.Read_Entry(pos, entry, last);
        // A multi-hash, because one word can have two entries, such as "may".
        words.insert(entry.Word, entry.Explanation);
    } while (!last);
    return words;
}
} // namespace

class Test_Word_Courses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // If any course fails to load, initTestCase fails and no test of this class runs.
        for (int i = 0; i < Word_Course_Count; ++i) {
            courses.append(Read_Course(i));
            QVERIFY2(!courses.last().isEmpty(), qPrintable(QStringLiteral("course %1 is missing or empty").arg(i)));
        }
    }

    // Senses the dictionary lists first but a learner meets late (or never).
    void first_sense_is_the_common_one_data()
    {
        // wanted must lie within the first sense. unwanted must be absent, or appear after wanted.
        QTest::addColumn<int>("course");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("unwanted");
        struct Case {
            const char *name;
            Course course;
            const char *word, *wanted, *unwanted;
        };
        const Case cases[] = {
            {"can", Primary, "can", "能", "罐"},
            {"will", Primary, "will", "将", "意志"},
            {"mum", Primary, "mum", "妈妈", "菊花"},
            {"like", Primary, "like", "喜欢", "相似"},
            {"well", Primary, "well", "好", "井"},
            {"fine", Primary, "fine", "好的", "罚款"},
            {"kid", Primary, "kid", "小孩", "山羊"},
            {"ruler", Primary, "ruler", "尺", "统治者"},
            {"draw", Primary, "draw", "画", "拔剑"},
            {"duck", Primary, "duck", "鸭", "没入水中"},
            {"cat, no figure of speech", Primary, "cat", "猫", "恶妇"},
            {"can, junior", Junior, "can", "能", "罐"},
            {"will, junior", Junior, "will", "将", "意志"},
            {"leave, junior", Junior, "leave", "离开", "许可"},
            {"mean, junior", Junior, "mean", "意", "低劣"},
            {"must, junior", Junior, "must", "必须", "葡萄汁"},
            {"watch, senior", Senior, "watch", "看", "观察"},
            {"snake, no figure of speech", Junior, "snake", "蛇", "阴险"},
            {"weekday is no Sunday", Junior, "weekday", "工作日", "周日"},
            {"download is no uninstall", Senior, "download", "下载", "卸载"},
            {"directly, the default course", Cet4, "directly", "直", "一当"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << int(c.course) << QString::fromUtf8(c.word) << QString::fromUtf8(c.wanted)
                                  << QString::fromUtf8(c.unwanted);
    }
    void first_sense_is_the_common_one()
    {
        QFETCH(int, course);
        QFETCH(QString, word);
        QFETCH(QString, wanted);
        QFETCH(QString, unwanted);
        // Every entry of the word in that course is checked, not only the first.
        const QStringList explanations = courses.at(course).values(word);
        QVERIFY2(!explanations.isEmpty(), qPrintable(word + QStringLiteral(" is not in the course")));
        for (const QString &explanation : explanations) {
            // The first meaning: after the part of speech (if any), up to the next "；" or class.
            static const QRegularExpression part_of_speech(QStringLiteral("^[a-z]+\\.(/[a-z]+\\.)? *"));
            // For example, "v. 能；会 n. 罐" loses "v. ", is cut at the first space to "能；会", then at
            // the full-width semicolon to "能".
            const QString first = QString(explanation)
                                      .remove(part_of_speech)
                                      .section(QLatin1Char(' '), 0, 0)
                                      .section(QChar(0xFF1B), 0, 0);
            QVERIFY2(first.contains(wanted), qPrintable(word + QStringLiteral(": ") + explanation));
            // wanted is already known to be in the first sense, so unwanted may only occur later
            // in the explanation.
            QVERIFY2(!explanation.contains(unwanted) || explanation.indexOf(unwanted) > explanation.indexOf(wanted),
                qPrintable(word + QStringLiteral(": ") + explanation));
        }
    }

    void primary_course_holds_a_pupils_words()
    {
        const auto &primary = courses.at(Primary);
        // The keys are lower-cased, so months, days and names are listed in lower case.
        const QStringList needed
            = QStringLiteral("january february march april may june july august september october november december "
                             "monday tuesday wednesday thursday friday saturday sunday china chinese english family "
                             "school teacher red green ten twenty cat panda apple rice mum dad")
                  .split(QLatin1Char(' '));
        for (const QString &word : needed)
            QVERIFY2(primary.contains(word), qPrintable(word + QStringLiteral(" is missing")));
        const QStringList adult
            = QStringLiteral("achieve century society policy husband government economy").split(QLatin1Char(' '));
        for (const QString &word : adult)
            QVERIFY2(!primary.contains(word), qPrintable(word + QStringLiteral(" is no primary-school word")));
        // "May" the month and "may" the verb are two entries typed alike.
        const QStringList may = primary.values(QStringLiteral("may"));
        QVERIFY2(may.join(QLatin1Char('|')).contains(QStringLiteral("五月")), qPrintable(may.join(QLatin1Char('|'))));
        QVERIFY2(may.join(QLatin1Char('|')).contains(QStringLiteral("可以")), qPrintable(may.join(QLatin1Char('|'))));
    }

    void cet6_adds_words_beyond_cet4()
    {
        const auto &cet4 = courses.at(Cet4);
        QStringList repeated;
        // keyBegin yields a key once per entry, so a repeated word can be listed twice; the
        // message shows only the first 20.
        for (auto it = courses.at(Cet6).keyBegin(); it != courses.at(Cet6).keyEnd(); ++it)
            if (cet4.contains(*it))
                repeated.append(*it);
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.mid(0, 20).join(QLatin1Char(' '))));
        // These two keep the check from passing on empty or mixed-up courses.
        QVERIFY(cet4.contains(QStringLiteral("abandon")));
        QVERIFY(courses.at(Cet6).contains(QStringLiteral("abolish")));
    }

    // Every explanation fits the word practice's explanation box in the font it is shown in.
    void explanations_fit_their_box()
    {
        Screen_Host host;
        Word_Practice_Screen screen(host.screen);
        Rich_Text_Box *box = screen.RichText_Source_Word_Explain;
        // The same box, and the font the practice shows explanations in, at size 12.
        box->Set_Box_Font(Chinese_Box_Font(12));
        // The height of the viewport is the room available; the document's layout height is
        // measured against it.
        const int room = box->viewport()->height();
        QVERIFY(room > 0);
        QString longest;
        qreal tallest = 0;
        for (const auto &course : courses) {
            for (const QString &explanation : course) {
                // Each explanation is laid out in turn. The tallest is kept with its text, so a
                // failure names the explanation that overflows.
                box->Set_Text(explanation);
                const qreal height = box->document()->documentLayout()->documentSize().height();
                if (height > tallest) {
                    tallest = height;
                    longest = explanation;
                }
            }
        }
        QVERIFY2(tallest <= room, qPrintable(QStringLiteral("%1 px in %2 px: %3").arg(tallest).arg(room).arg(longest)));
    }

private:
    QList<QMultiHash<QString, QString>> courses;
};

QTEST_MAIN(Test_Word_Courses)
#include "test_word_courses.moc"
