// The mistake notebook: words missed in word practice and characters missed in Chinese
// practice are kept in the store, practised again as the "复习错词" course, and leave the
// notebook on the third day they are typed right.
#include "practice_fixture.h"

#include "app/navigation.h"
#include "notebook/mistake_notebook.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/article/article_practice.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice.h"
#include "settings/keys.h"

#include <QLabel>

using namespace Practice_Test;

namespace {
constexpr qint64 Day_Ms = 24LL * 3600 * 1000;

struct Word_Screen {
    explicit Word_Screen(int lesson = 3)
    {
        Setting_Keys::Word_Lesson.Write(QString::number(lesson));
        Setting_Keys::Word_Words_Num.Write(QStringLiteral("3"));
        practice = new Word_Practice(host.screen);
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        practice->Prepare(1);
        practice->Start();
    }
    ~Word_Screen()
    {
        practice->Leave();
        delete practice;
    }
    void Keys(const QString &text) { Type(&host.window, text); }
    QString Word() const { return practice->Controls.RichText_Source_Word->Text(); }
    QString Explanation() const { return practice->Controls.RichText_Source_Word_Explain->Text(); }
    QString Line() const { return practice->Controls.RichText_Input_Source->Text(); }
    bool Line_Phase() const { return practice->Controls.Picture_Input_Word->isVisible(); }
    // Types the shown word with one wrong letter first (taken back), then Enter.
    void Miss_Shown()
    {
        Keys(QStringLiteral("q"));
        Press(&host.window, Qt::Key_Backspace);
        Keys(Word() + QLatin1Char('\r'));
    }

    Screen_Host host;
    Word_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
};

QStringList Notebook_Texts(int kind)
{
    QStringList texts;
    for (const Mistake_Entry &e : Mistake_Entries(kind))
        texts.append(e.Text);
    texts.sort();
    return texts;
}

const QByteArray Course = "apple#n. \xC6\xBB\xB9\xFB\r\nbook#n. \xCA\xE9\r\ncat#n. \xC3\xA8\r\ndog#n. \xB9\xB7\r\n";
} // namespace

class Test_Mistake_Notebook : public QObject {
    Q_OBJECT

private slots:
    void init() { env = std::make_unique<Environment>(); }
    void cleanup() { env.reset(); }

    // A word goes in when a letter of it was typed wrong, in the word box or in the line of
    // words; words typed right stay out.
    void missed_words_are_noted_with_their_explanation()
    {
        env->Write(QStringLiteral("English/Word/3.txt"), Course);
        Word_Screen s;
        QCOMPARE(s.Word(), QStringLiteral("apple"));
        s.Miss_Shown();
        s.Keys(QStringLiteral("book\r"));
        s.Keys(QStringLiteral("cat\r"));
        QVERIFY(s.Line_Phase());
        QCOMPARE(s.Line(), QStringLiteral("apple book cat"));
        QCOMPARE(Notebook_Texts(Mistake_Kind::Word), QStringList({"apple"}));
        // In the line, a wrong letter of "cat" (taken back at once) notes "cat"; a wrong
        // space notes no word.
        s.Keys(QStringLiteral("apple book c"));
        s.Keys(QStringLiteral("x"));
        Press(&s.host.window, Qt::Key_Backspace);
        s.Keys(QStringLiteral("at\r"));
        const QList<Mistake_Entry> entries = Mistake_Entries(Mistake_Kind::Word);
        QCOMPARE(Notebook_Texts(Mistake_Kind::Word), QStringList({"apple", "cat"}));
        for (const Mistake_Entry &e : entries) {
            QCOMPARE(
                e.Explanation, e.Text == QLatin1String("apple") ? QStringLiteral("n. 苹果") : QStringLiteral("n. 猫"));
            QCOMPARE(e.Wrong_Count, 1);
            QCOMPARE(e.Last_Wrong, QDate(2026, 3, 2));
        }
    }

    // Right days by the hand-driven clock: a day the word was missed on does not count, nor
    // a second right on one day; the third right day takes it out; a miss starts again.
    void a_word_leaves_on_its_third_right_day()
    {
        QVERIFY(Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"), QStringLiteral("n. 苹果")));
        QCOMPARE(Note_Right(Mistake_Kind::Word, QStringLiteral("apple")), Right_Result::Already_Today);
        env->clock.Advance(Day_Ms);
        QCOMPARE(Note_Right(Mistake_Kind::Word, QStringLiteral("apple")), Right_Result::Counted);
        QCOMPARE(Note_Right(Mistake_Kind::Word, QStringLiteral("apple")), Right_Result::Already_Today);
        env->clock.Advance(Day_Ms);
        QCOMPARE(Note_Right(Mistake_Kind::Word, QStringLiteral("apple")), Right_Result::Counted);
        QCOMPARE(Mistake_Entries().value(0).Right_Days, 2);
        // Missed again on the same day: the right days start afresh.
        QVERIFY(Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple")));
        QCOMPARE(Mistake_Entries().value(0).Right_Days, 0);
        QCOMPARE(Mistake_Entries().value(0).Wrong_Count, 2);
        QCOMPARE(Mistake_Entries().value(0).Explanation, QStringLiteral("n. 苹果"));
        for (int day = 1; day <= 2; ++day) {
            env->clock.Advance(Day_Ms);
            QCOMPARE(Note_Right(Mistake_Kind::Word, QStringLiteral("apple")), Right_Result::Counted);
        }
        QCOMPARE(Notebook_Texts(Mistake_Kind::Word), QStringList({"apple"}));
        env->clock.Advance(Day_Ms);
        QCOMPARE(Note_Right(Mistake_Kind::Word, QStringLiteral("apple")), Right_Result::Learned);
        QVERIFY(Mistake_Entries().isEmpty());
        QCOMPARE(Note_Right(Mistake_Kind::Word, QStringLiteral("apple")), Right_Result::Not_In_Notebook);
    }

    // The review course runs on the word screen like any course, from the notebook's words,
    // and typing them right there on three days empties the notebook.
    void review_course_practises_the_notebook()
    {
        env->Write(QStringLiteral("English/Word/3.txt"), Course);
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("dog"), QStringLiteral("n. 狗"));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("cat"), QStringLiteral("n. 猫"));
        for (int day = 1; day <= 3; ++day) {
            env->clock.Advance(Day_Ms);
            Word_Screen s(Word_Review_Lesson);
            QVERIFY(s.practice->Controls.Label_Word_Course_Name->text().startsWith(QStringLiteral("复习错词")));
            QStringList shown;
            for (int i = 0; i < 2; ++i) {
                shown.append(s.Word() + QLatin1Char(' ') + s.Explanation());
                s.Keys(s.Word() + QLatin1Char('\r'));
            }
            shown.sort();
            QCOMPARE(shown, QStringList({"cat n. 猫", "dog n. 狗"}));
            // The course ends with its line of words.
            QVERIFY(s.Line_Phase());
            s.Keys(s.Line() + QLatin1Char('\r'));
            // The review course keeps no place of its own.
            QCOMPARE(Get_Setting(QStringLiteral("Setting\\English\\Word\\Remember\\Begin Pos"),
                         QString::number(Word_Review_Lesson), QStringLiteral("(none)")),
                QStringLiteral("(none)"));
        }
        QVERIFY(Mistake_Entries(Mistake_Kind::Word).isEmpty());
        // An empty notebook says so instead of showing a word.
        Word_Screen empty(Word_Review_Lesson);
        QVERIFY(empty.Word().isEmpty());
        QVERIFY(empty.Explanation().contains(QStringLiteral("错词本里没有单词")));
        QVERIFY(!empty.practice->Controls.RichText_Input_Word->isEnabled());
    }

    // Chinese practice notes the Han characters typed wrong with the words around them, in
    // one write when the lesson ends or the practice is left; punctuation is not kept.
    void chinese_practice_notes_missed_characters()
    {
        env->Write(QStringLiteral("Chinese/Article/5/1.txt"), Encode_Gbk(QStringLiteral("床前明月光，\r\n疑是地上霜")));
        Setting_Keys::Article_Lesson.Write(QStringLiteral("5"));
        Setting_Keys::PinYin_Type_Method.Write(QStringLiteral("1"));
        Screen_Host host;
        auto *practice = new Article_Practice(host.screen);
        Key_Preview preview(practice);
        host.Show();
        Navigation.Practice_Type = 5;
        practice->Prepare(1);
        practice->Start();
        Commit(&host.window, QStringLiteral("床前名月光。"));
        QVERIFY(Mistake_Entries().isEmpty());
        practice->Leave();
        const QList<Mistake_Entry> entries = Mistake_Entries(Mistake_Kind::Character);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).Text, QStringLiteral("明"));
        QCOMPARE(entries.at(0).Explanation, QStringLiteral("床前明月光"));
        // Typed right on a later day it counts a right day.
        env->clock.Advance(Day_Ms);
        practice->Prepare(1);
        practice->Start();
        Commit(&host.window, QStringLiteral("床前明"));
        practice->Leave();
        QCOMPARE(Mistake_Entries(Mistake_Kind::Character).value(0).Right_Days, 1);
        delete practice;
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Mistake_Notebook)
#include "test_mistake_notebook.moc"
