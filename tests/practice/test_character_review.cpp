// The "复习错字" course: the notebook's Chinese characters practised on the Wubi screen (with
// their codes) and on the article screen for Pinyin (with real words that hold them); a
// character leaves the notebook on its third right day and stays when it is missed again;
// an empty notebook says so.
#include "practice_fixture.h"

#include "app/navigation.h"
#include "chinese/input_method.h"
#include "chinese/wubi_practice.h"
#include "notebook/character_review.h"
#include "notebook/mistake_notebook.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/article/article_practice.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"

#include <QLabel>

using namespace Practice_Test;

namespace {
constexpr qint64 Day_Ms = 24LL * 3600 * 1000;

// The word lists of the word-group courses and the character codes, as the installation has them.
void Write_Dictionaries(Environment &env)
{
    const QString folder = QStringLiteral("Chinese/Wubi/");
    env.Write(folder + QStringLiteral("cizu2.dic"),
        Encode_Gbk(QStringLiteral("中国 khlg\r\n阳光 bjiq\r\n明天 jegd\r\n光明 iqje\r\n明白 jerr\r\n")));
    env.Write(folder + QStringLiteral("cizu3.dic"), Encode_Gbk(QStringLiteral("明信片 jwth\r\n")));
    env.Write(folder + QStringLiteral("cizu4.dic"), Encode_Gbk(QStringLiteral("光明正大 ijgd\r\n")));
    env.Write(folder + QStringLiteral("wbx.dic"),
        Encode_Gbk(QStringLiteral("明 je jeg jeee\r\n光 i iqb iqbb\r\n片 thg thgn\r\n")));
}

Mistake_Entry Entry(const QString &character)
{
    for (const Mistake_Entry &e : Mistake_Entries(Mistake_Kind::Character))
        if (e.Text == character)
            return e;
    return {};
}

// Right days of a notebook character; -1 when it is not in the notebook.
int Right_Days(const QString &character)
{
    const Mistake_Entry e = Entry(character);
    return e.Text.isEmpty() ? -1 : e.Right_Days;
}

struct Wubi_Review_Screen {
    Wubi_Review_Screen()
    {
        practice = new Wubi_Practice(host.screen);
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        Wubi_Review_For_Next_Start = true;
        // The common characters' entry, which the review takes over.
        practice->Prepare(10);
        practice->Start();
    }
    ~Wubi_Review_Screen()
    {
        practice->Leave();
        Set_Timer_Check_Enabled(false);
        delete practice;
    }
    QString Source() const { return practice->Controls.RichText_Wubi_Source->Text(); }
    QString Hint() const { return practice->Controls.Label_Wubi_Code_Info->text(); }
    void Commit(const QString &text) { Practice_Test::Commit(&host.window, text); }
    void Enter() { Press(&host.window, Qt::Key_Return); }

    Screen_Host host;
    Wubi_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
};

struct Pinyin_Review_Screen {
    explicit Pinyin_Review_Screen(int layout)
    {
        Setting_Keys::PinYin_Type_Method.Write(QString::number(layout));
        practice = new Article_Practice(host.screen);
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        Navigation.Practice_Type = 5;
        Pinyin_Review_For_Next_Start = true;
        practice->Prepare(1);
        practice->Start();
    }
    ~Pinyin_Review_Screen()
    {
        practice->Leave();
        Set_Timer_Check_Enabled(false);
        delete practice;
    }
    void Commit(const QString &text) { Practice_Test::Commit(&host.window, text); }
    void Enter() { Press(&host.window, Qt::Key_Return); }
    // Types the review's text line by line, every character right.
    void Type_All()
    {
        const QStringList lines = practice->Lesson_Text.split(QStringLiteral("\r\n"));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                Enter();
            Commit(lines.at(i));
        }
    }

    Screen_Host host;
    Article_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
};
} // namespace

class Test_Character_Review : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        Write_Dictionaries(*env);
        Wubi_Practice::Wubi_Hints_On = false;
        yes_boxes = 0;
        Show_Yes_Box = [this] { ++yes_boxes; };
    }
    void cleanup() { env.reset(); }

    // The course holds the notebook's characters (never its English words), the most recently
    // missed first, and for Pinyin each with up to two real words of the word lists that hold
    // it, shorter words first; a character no word holds stands alone.
    void course_lines_hold_only_notebook_characters_and_real_words()
    {
        for (const char *c : {"龘", "片", "光", "明"})
            Note_Mistake(Mistake_Kind::Character, QString::fromUtf8(c), QStringLiteral("出处"));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"), QStringLiteral("n. 苹果"));
        const QStringList characters = Review_Characters();
        QCOMPARE(characters, QStringList({"明", "光", "片", "龘"}));
        const QStringList words = Review_Word_List();
        QCOMPARE(words.size(), 7);
        const QStringList lines = Pinyin_Review_Lines(characters, words);
        QCOMPARE(lines, QStringList({"明 明天 光明", "光 阳光 光明", "片 明信片", "龘"}));
        for (const QString &line : lines) {
            const QStringList parts = line.split(QLatin1Char(' '));
            QVERIFY(characters.contains(parts.first()));
            for (const QString &word : parts.mid(1)) {
                QVERIFY2(words.contains(word), qPrintable(word));
                QVERIFY(word.contains(parts.first()));
            }
        }
        QCOMPARE(Wubi_Review_Lines(characters), QStringList({"明光片龘"}));

        // A long notebook: the most recent characters, ten to a Wubi line.
        Clear_Mistakes();
        const QString many = QStringLiteral("的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生"
                                            "会自着去之过家学对可里后小么心多天而能好都然");
        for (QChar c : many)
            Note_Mistake(Mistake_Kind::Character, QString(c));
        const QStringList recent = Review_Characters();
        QCOMPARE(recent.size(), Character_Review_Max);
        QCOMPARE(recent.first(), QString(many.back()));
        const QStringList wubi_lines = Wubi_Review_Lines(recent);
        QCOMPARE(wubi_lines.size(), 4);
        QCOMPARE(wubi_lines.join(QString()), recent.join(QString()));
        for (const QString &line : wubi_lines)
            QCOMPARE(line.size(), Wubi_Review_Line_Chars);
    }

    // Wubi: the line of notebook characters with each one's codes in the hint; a character
    // typed right counts one right day per day and leaves on the third, one typed wrong again
    // stays with its days started afresh. The review keeps no place of its own.
    void wubi_review_counts_right_days_until_the_third()
    {
        Note_Mistake(Mistake_Kind::Character, QStringLiteral("光"), QStringLiteral("阳光"));
        Note_Mistake(Mistake_Kind::Character, QStringLiteral("明"), QStringLiteral("明天"));
        for (int day = 1; day <= 3; ++day) {
            env->clock.Advance(Day_Ms);
            Wubi_Review_Screen s;
            QVERIFY(s.practice->Reviewing);
            // The most recently missed first: 光, missed again on day 1, leads from day 2.
            QCOMPARE(s.Source(), day == 1 ? QStringLiteral("明光") : QStringLiteral("光明"));
            QVERIFY(s.practice->Controls.Label_Wubi_Course_Name->text().startsWith(Character_Review_Caption));
            const QHash<QString, QString> codes = {{QStringLiteral("明"), QStringLiteral("JE JEG JEEE")},
                {QStringLiteral("光"), QStringLiteral("I IQB IQBB")}};
            for (QChar c : s.Source()) {
                QCOMPARE(s.Hint(), QString(c) + QStringLiteral("　") + codes.value(QString(c)));
                s.Commit(day == 1 && c == QChar(u'光') ? QStringLiteral("米") : QString(c));
            }
            s.Enter();
            QCOMPARE(yes_boxes, day);
            QVERIFY(!s.practice->Controls.RichText_Wubi_User->isEnabled());
            QVERIFY(s.Hint().startsWith(QStringLiteral("复习结束")));
            if (day == 1) {
                QCOMPARE(Right_Days(QStringLiteral("明")), 1);
                QCOMPARE(Right_Days(QStringLiteral("光")), 0);
                QCOMPARE(Entry(QStringLiteral("光")).Wrong_Count, 2);
            } else if (day == 2) {
                QCOMPARE(Right_Days(QStringLiteral("明")), 2);
                QCOMPARE(Right_Days(QStringLiteral("光")), 1);
            } else {
                QCOMPARE(s.Hint(), QStringLiteral("复习结束：学会了 1 个字；错词本里还剩 1 个汉字。"));
            }
        }
        QCOMPARE(Right_Days(QStringLiteral("明")), -1);
        QCOMPARE(Right_Days(QStringLiteral("光")), 2);
        QCOMPARE(Get_Setting(QString::fromUtf8(Setting_Section::Wubi_Line_Num_Prefix) + QStringLiteral(" 0"),
                     QStringLiteral("2"), QStringLiteral("(none)")),
            QStringLiteral("(none)"));
        // The next start of the screen is the learner's own course again.
        Screen_Host host;
        Wubi_Practice plain(host.screen);
        plain.Prepare(10);
        QVERIFY(!plain.Reviewing);
        QCOMPARE(plain.Wubi_Course, 7);
    }

    // Pinyin on the article screen: the characters with their words, typed to the end; the
    // end box tells the result and offers the review again (made afresh); a missed character
    // stays. No place is stored for it.
    void pinyin_review_on_the_article_screen()
    {
        Note_Mistake(Mistake_Kind::Character, QStringLiteral("光"), QStringLiteral("阳光"));
        Note_Mistake(Mistake_Kind::Character, QStringLiteral("明"), QStringLiteral("明天"));
        env->clock.Advance(Day_Ms);
        {
            Pinyin_Review_Screen s(0);
            QVERIFY(s.practice->Reviewing);
            QCOMPARE(s.practice->Lesson_Text, QStringLiteral("明 明天 光明\r\n光 阳光 光明"));
            QCOMPARE(s.practice->Controls.Label_Article_Course_Name->text(), Character_Review_Caption);
            env->Boxes.Answers = {0};
            s.Type_All();
            QCOMPARE(env->Boxes.Shown, QStringList({"YesNo"}));
            QVERIFY(End_Of_Unit_Summary.contains(QStringLiteral("复习错字：全部正确")));
            QVERIFY(End_Of_Unit_Summary.contains(QStringLiteral("错词本里还有 2 个汉字")));
            QCOMPARE(Right_Days(QStringLiteral("明")), 1);
            QCOMPARE(Right_Days(QStringLiteral("光")), 1);
            // Again: the same day counts no second right day; 明 missed now stays.
            QVERIFY(s.practice->Controls.RichText_Article_User->isEnabled());
            s.Commit(QStringLiteral("名"));
            s.Commit(QStringLiteral(" 明天 光明"));
            s.Enter();
            s.Commit(QStringLiteral("光 阳光 光明"));
            QCOMPARE(env->Boxes.Shown.size(), 2);
            QVERIFY(!s.practice->Controls.RichText_Article_User->isEnabled());
        }
        QCOMPARE(Right_Days(QStringLiteral("明")), 0);
        QCOMPARE(Right_Days(QStringLiteral("光")), 1);
        for (const QString &key : {QStringLiteral("1 5 0"), QStringLiteral("1 5 1")})
            QCOMPARE(
                Get_Setting(QString::fromUtf8(Setting_Section::Article_TextLen_Index), key, QStringLiteral("(none)")),
                QStringLiteral("(none)"));

        // The overwrite layout takes the same text and counts the same way.
        for (int day = 2; day <= 3; ++day) {
            env->clock.Advance(Day_Ms);
            Pinyin_Review_Screen s(1);
            QCOMPARE(s.practice->Controls.Label_Article_Course_Name_1->text(), Character_Review_Caption);
            QCOMPARE(s.practice->Lesson_Text, QStringLiteral("明 明天 光明\r\n光 阳光 光明"));
            s.Commit(QStringLiteral("明 明天 光明"));
            s.Enter();
            s.Commit(QStringLiteral("光 阳光 光明"));
        }
        QCOMPARE(Right_Days(QStringLiteral("明")), 2);
        QCOMPARE(Right_Days(QStringLiteral("光")), -1);
        QCOMPARE(Review_Characters(), QStringList({"明"}));
    }

    // With no character in the notebook both screens say so in one line, take no keys and
    // leave the program as it was.
    void an_empty_notebook_says_so()
    {
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"));
        {
            Wubi_Review_Screen s;
            QCOMPARE(s.Hint(), Character_Review_Empty_Text);
            QVERIFY(!s.practice->Controls.RichText_Wubi_User->isEnabled());
            QVERIFY(s.Source().isEmpty());
        }
        for (int layout : {0, 1}) {
            Pinyin_Review_Screen s(layout);
            Rich_Text_Box *box
                = layout == 0 ? s.practice->Controls.RichText_Article_Source : s.practice->Controls.RichText_Overwrite;
            QCOMPARE(box->Text(), Character_Review_Empty_Text);
            QVERIFY(!Character_Review_Empty_Text.contains(QLatin1Char('\n')));
            if (layout == 0)
                QVERIFY(!s.practice->Controls.RichText_Article_User->isEnabled());
            QVERIFY(env->Boxes.Shown.isEmpty());
        }
        QCOMPARE(Mistake_Entries().size(), 1);
    }

private:
    std::unique_ptr<Environment> env;
    int yes_boxes = 0;
};

QTEST_MAIN(Test_Character_Review)
#include "test_character_review.moc"
