// Wubi practice on its screen: lines typed to the end with exact progress, the hint after
// a word the input method commits at once, the roots course, the question every fifth
// perfect line, the last line, remembered places per course and edition, missing material.
#include "../practice/practice_fixture.h"

#include "chinese/input_method.h"
#include "chinese/wubi_practice.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/core/timer_check.h"

#include <QInputMethodEvent>
#include <QLabel>

using namespace Practice_Test;

namespace {
const QString Remember = QStringLiteral("Setting\\Chinese\\Wubi\\Remember");

QByteArray Gbk(const QString &text)
{
    return Encode_Gbk(text);
}

struct Wubi_Screen {
    Wubi_Screen(Environment &env, int course, bool wubi98 = false) : env(env)
    {
        Input_Methods.Wubi_98 = wubi98;
        practice = new Wubi_Practice(host.screen);
        practice->Random = [state = std::make_shared<int>(0)] {
            *state = (*state * 37 + 11) % 97;
            return *state / 97.0;
        };
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        practice->Prepare(course + 3);
        practice->Start();
    }
    ~Wubi_Screen()
    {
        Set_Timer_Check_Enabled(false);
        delete practice;
        Input_Methods.Wubi_98 = false;
    }
    Rich_Text_Box *User() const { return practice->Controls.RichText_Wubi_User; }
    QString Source() const { return practice->Controls.RichText_Wubi_Source->Text(); }
    QString Hint() const { return practice->Controls.Label_Wubi_Code_Info->text(); }
    QString Progress() const { return practice->Controls.Label_Wubi_Process_Speed[0]->text(); }
    QString Title() const { return practice->Controls.Label_Wubi_Course_Name->text(); }
    // What an input method does: one commit of the whole text.
    void Commit(const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(User(), &event);
    }
    void Enter() { Press(&host.window, Qt::Key_Return); }
    void Key(Qt::Key key) { Press(&host.window, key); }
    // Types the shown line word by word and presses Enter.
    void Type_Line()
    {
        Commit(Source());
        Enter();
    }

    Environment &env;
    Screen_Host host;
    Wubi_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
};
} // namespace

class Test_Wubi_Practice : public QObject {
    Q_OBJECT

private slots:
    void init();
    void a_lesson_typed_to_its_end();
    void enter_before_the_line_end_and_a_wrong_line();
    void every_fifth_perfect_line_asks();
    void hint_after_a_word_names_the_next_word();
    void the_roots_course_inserts_the_root();
    void remembered_places_per_course_and_edition();
    void missing_material_disables_the_course();

private:
    std::unique_ptr<Environment> env;
    QStringList yes_boxes;
};

void Test_Wubi_Practice::init()
{
    env.reset();
    env = std::make_unique<Environment>();
    yes_boxes.clear();
    Show_Yes_Box = [this] { yes_boxes.append(QStringLiteral("Yes")); };
    Wubi_Practice::Wubi_Hints_On = false;
    const QString folder = QStringLiteral("Chinese/Wubi/");
    env->Write(
        folder + QStringLiteral("cyz.txt"), Gbk(QStringLiteral("常用字 1～3#的一是\r\n\r\n常用字 4～5#不了\r\n")));
    env->Write(folder + QStringLiteral("cyz.dic"),
        Gbk(QStringLiteral("的 r rqyy\r\n一 g ggll\r\n是 j jghu\r\n不 i gii\r\n了 b bnh\r\n")));
    env->Write(folder + QStringLiteral("cyz98.dic"), Gbk(QStringLiteral("的 r rqyy\r\n")));
    env->Write(folder + QStringLiteral("zigen.txt"), Gbk(QStringLiteral("G 键#王一\r\n")));
    env->Write(folder + QStringLiteral("zigen.dic"), Gbk(QStringLiteral("王 g\r\n一 g\r\n")));
    QString sbm;
    for (int i = 0; i < 12; ++i)
        sbm += QStringLiteral("第%1组#字汉\r\n").arg(i + 1);
    env->Write(folder + QStringLiteral("sbm.txt"), Gbk(sbm));
    env->Write(folder + QStringLiteral("sbm.dic"), Gbk(QStringLiteral("字 pb pbf\r\n汉 ic icy\r\n")));
    env->Write(folder + QStringLiteral("sbm98.dic"), Gbk(QStringLiteral("字 pb pbf\r\n汉 ic icy\r\n")));
    // forty two-character words: a generated lesson of three lines
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QString(QChar(0x4E00 + 2 * i)) + QChar(0x4E01 + 2 * i)
            + QStringLiteral(" abc%1\r\n").arg(QChar('a' + i % 26));
    env->Write(folder + QStringLiteral("cizu2.dic"), Gbk(words));
    env->Write(folder + QStringLiteral("Wbx.dic"), Gbk(QStringLiteral("丁 sgh\r\n")));
}

void Test_Wubi_Practice::a_lesson_typed_to_its_end()
{
    Save_Setting(Remember, QStringLiteral("Flag"), QStringLiteral("1"));
    Wubi_Screen s(*env, 7);
    // the title before "#" is shown, not typed or counted
    QCOMPARE(s.Source(), QStringLiteral("的一是"));
    QVERIFY(s.Title().startsWith(QStringLiteral("常用字 1～3")));
    QCOMPARE(s.Progress(), QStringLiteral("0.00%"));
    s.Commit(QStringLiteral("的一"));
    QCOMPARE(s.Progress(), QStringLiteral("40.00%"));
    s.Commit(QStringLiteral("是"));
    QCOMPARE(s.Hint(), QStringLiteral("请回车换行!"));
    s.Enter();
    QCOMPARE(s.Source(), QStringLiteral("不了"));
    QCOMPARE(
        Get_Setting(Remember + QStringLiteral("\\Line Num 7"), QStringLiteral("2"), QString()), QStringLiteral("2"));
    QCOMPARE(Get_Setting(Remember + QStringLiteral("\\Last_Some_Lines_Char_Num 7"), QStringLiteral("2"), QString()),
        QStringLiteral("3"));
    s.Commit(QStringLiteral("不了"));
    QCOMPARE(s.Progress(), QStringLiteral("100.00%"));
    s.Enter();
    // the last line ends the lesson with the one-button box; the next start is line 1
    QCOMPARE(yes_boxes, QStringList{QStringLiteral("Yes")});
    QVERIFY(!s.User()->isEnabled());
    QCOMPARE(
        Get_Setting(Remember + QStringLiteral("\\Line Num 7"), QStringLiteral("2"), QString()), QStringLiteral("1"));
    QCOMPARE(Get_Setting(Remember + QStringLiteral("\\Last_Some_Lines_Char_Num 7"), QStringLiteral("2"), QString()),
        QStringLiteral("0"));
}

void Test_Wubi_Practice::enter_before_the_line_end_and_a_wrong_line()
{
    Wubi_Screen s(*env, 7);
    s.Commit(QStringLiteral("的"));
    Clear_Sounds();
    s.Enter();
    QCOMPARE(Sounds(), QStringList{QStringLiteral("cw.wav")});
    QCOMPARE(s.Source(), QStringLiteral("的一是"));
    // a wrong character: red, the error sound; fixed with Backspace it counts as perfect
    s.Commit(QStringLiteral("二"));
    QCOMPARE(s.User()->Char_Color(1), Color_Wrong);
    s.Key(Qt::Key_Backspace);
    s.Commit(QStringLiteral("一是"));
    s.Enter();
    QCOMPARE(s.Source(), QStringLiteral("不了"));
    QVERIFY(env->Boxes.Shown.isEmpty());
    // a line left wrong: the two-button box, "yes" types it again
    env->Boxes.Answers = {0};
    Wubi_Screen t(*env, 8);
    t.Commit(QStringLiteral("字字"));
    t.Enter();
    QCOMPARE(env->Boxes.Shown, QStringList{QStringLiteral("YesNo")});
    QCOMPARE(t.User()->Text(), QString());
    QVERIFY(t.User()->isEnabled());
}

void Test_Wubi_Practice::every_fifth_perfect_line_asks()
{
    Wubi_Screen s(*env, 8);
    for (int i = 0; i < 4; ++i)
        s.Type_Line();
    QVERIFY(env->Boxes.Shown.isEmpty());
    QVERIFY(s.Title().startsWith(QStringLiteral("第5组")));
    env->Boxes.Answers = {0};
    s.Type_Line();
    QCOMPARE(env->Boxes.Shown, QStringList{QStringLiteral("YesRetryNo")});
    QVERIFY(s.Title().startsWith(QStringLiteral("第6组")));
    // the count starts again after the question
    for (int i = 0; i < 4; ++i)
        s.Type_Line();
    QCOMPARE(env->Boxes.Shown.size(), 1);
    s.Type_Line();
    QCOMPARE(env->Boxes.Shown.size(), 2);
}

void Test_Wubi_Practice::hint_after_a_word_names_the_next_word()
{
    Wubi_Practice::Wubi_Hints_On = true;
    Wubi_Screen s(*env, 4);
    QCOMPARE(s.practice->State.Line_Count, 3);
    const Wubi_Lesson &lesson = s.practice->Lesson;
    const QList<Wubi_Word_Span> spans = lesson.Words.first();
    QVERIFY(spans.size() >= 2);
    const QString first = lesson.Lines.first().mid(spans[0].Start, 2);
    const QString second = lesson.Lines.first().mid(spans[1].Start, 2);
    QVERIFY(s.Hint().startsWith(first));
    s.Commit(first);
    // the code of the whole next word, never of a longer entry that happens to hold it
    QVERIFY2(s.Hint().startsWith(second + QStringLiteral("　ABC")), qPrintable(s.Hint()));
    // one character of a word on its own: the hint names that character's code, if known
    s.Commit(second.left(1));
    QVERIFY(!s.Hint().startsWith(second));
    // every line typed: progress ends at exactly 100 %
    s.Key(Qt::Key_Backspace);
    for (int line = 0; line < 3; ++line) {
        s.User()->Set_Text(QString());
        s.practice->Member.Reset_User_Text();
        Practice_Flags.Change_Guard = false;
        s.Commit(s.Source());
        if (line < 2)
            s.Enter();
    }
    QCOMPARE(s.Progress(), QStringLiteral("100.00%"));
}

void Test_Wubi_Practice::the_roots_course_inserts_the_root()
{
    // hints off: the roots course still reads its dictionary
    Save_Setting(QStringLiteral("Setting\\Chinese\\Wubi"), QStringLiteral("Info"), QStringLiteral("0"));
    Wubi_Screen s(*env, 1);
    QCOMPARE(s.Source(), QStringLiteral("王一"));
    QVERIFY(s.User()->Locked());
    Clear_Sounds();
    s.Key(Qt::Key_H);
    QCOMPARE(s.User()->Text(), QString());
    QVERIFY(Sounds().isEmpty());
    s.Key(Qt::Key_G);
    QCOMPARE(s.User()->Text(), QStringLiteral("王"));
    s.Key(Qt::Key_G);
    QCOMPARE(s.User()->Text(), QStringLiteral("王一"));
    QCOMPARE(s.Progress(), QStringLiteral("100.00%"));
    s.Enter();
    QCOMPARE(yes_boxes.size(), 1);
}

void Test_Wubi_Practice::remembered_places_per_course_and_edition()
{
    Save_Setting(Remember, QStringLiteral("Flag"), QStringLiteral("1"));
    {
        Wubi_Screen s(*env, 8);
        s.Type_Line();
        s.Type_Line();
    }
    {
        // the 98 edition keeps its own place
        Wubi_Screen s(*env, 8, true);
        QVERIFY(s.Title().startsWith(QStringLiteral("第1组")));
        s.Type_Line();
    }
    {
        Wubi_Screen s(*env, 8);
        QVERIFY(s.Title().startsWith(QStringLiteral("第3组")));
        QCOMPARE(s.Progress(), QStringLiteral("16.67%"));
    }
    // a place the lesson does not have starts it from the beginning
    Save_Setting(Remember + QStringLiteral("\\Line Num 8"), QStringLiteral("2"), QStringLiteral("40"));
    Save_Setting(Remember + QStringLiteral("\\Last_Some_Lines_Char_Num 8"), QStringLiteral("2"), QStringLiteral("999"));
    Wubi_Screen s(*env, 8);
    QVERIFY(s.Title().startsWith(QStringLiteral("第1组")));
    QCOMPARE(s.Progress(), QStringLiteral("0.00%"));
}

void Test_Wubi_Practice::missing_material_disables_the_course()
{
    QFile::remove(env->Path(QStringLiteral("Chinese/Wubi/jianma2.txt")));
    Wubi_Practice::Wubi_Hints_On = false;
    Wubi_Screen s(*env, 3);
    QVERIFY(!s.User()->isEnabled());
    QVERIFY(s.Hint().contains(QStringLiteral("jianma2.txt")));
    // a dictionary too small for one line
    env->Write(QStringLiteral("Chinese/Wubi/cizu3.dic"), Gbk(QStringLiteral("共和国 atlg\r\n")));
    Wubi_Screen t(*env, 5);
    QVERIFY(!t.User()->isEnabled());
    QVERIFY(t.Hint().contains(QStringLiteral("cizu3.dic")));
}

QTEST_MAIN(Test_Wubi_Practice)
#include "test_wubi_practice.moc"
