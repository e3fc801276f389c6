// Article practice on its screen in its three layouts: what a line end accepts, the
// counters, the colours of the overwrite layout, resuming, the remembered positions per
// language, category and layout, and every end-of-lesson branch.
#include "practice_fixture.h"

#include "app/navigation.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/article/article_lesson.h"
#include "practice/article/article_practice.h"
#include "practice/core/key_table.h"
#include "practice/core/timer_check.h"
#include "settings/keys.h"

#include <QLabel>

using namespace Practice_Test;

namespace {
// Drives Article_Practice on a shown screen in its multi-line, overwrite and single-line layouts
// and checks what reaches the learner. Article_Host writes the category, layout and remember
// settings, builds the practice on a Screen_Host picture box, installs a Key_Preview so every key
// reaches the practice first, then leaves, prepares and starts it. Each test function, and each
// data row, gets a fresh Environment from init, so lessons, settings, scripted box answers and the
// sound log never leak between runs. Tests write lesson files, type through Type, Press or Commit,
// then compare box text, ink and ground colours, counters, percentage labels, sounds and stored
// settings. The stored settings use keys of the form "language category layout", as in "0 5 1" for
// English, category 5, overwrite.
const QString TextLen_Section = QStringLiteral("Setting\\Article\\Remember\\TextLen Index");
const QString Lession_Section = QStringLiteral("Setting\\Article\\Remember\\Lession Index");
const QString Last_Lines_Section = QStringLiteral("Setting\\Article\\Remember\\Last Lines Char Num");
// Char_Color results are compared against these: blue is typed right, red typed wrong, black not
// yet typed or taken back.
const QColor Blue(0, 0, 255), Red(255, 0, 0), Black(0, 0, 0);

// Writes lessons 1..n of an English category (GBK, CR LF).
void Write_Lessons(Environment &env, const QString &folder, const QStringList &texts)
{
    // The file number is the list index plus one, so the first text always becomes 1.txt; the
    // texts carry their own CR LF line breaks.
    for (int i = 0; i < texts.size(); ++i)
        env.Write(folder + QString::number(i + 1) + QStringLiteral(".txt"), Encode_Gbk(texts.at(i)));
}

// Owns one practice on its own shown screen; the member order puts the screen before the practice
// that is built on it.
struct Article_Host {
    // practice_type: 2 English, 5 Pinyin, 4 Wubi mixed course.
    Article_Host(Environment &env, int practice_type, int layout, bool remember = true, int category = 5) : env(env)
    {
        // All settings are written before the practice exists, because the Enter at the end of the
        // constructor already prepares and starts with them.
        Setting_Keys::Article_Lesson.Write(QString::number(category));
        // Only 2 and 5 are told apart; any other practice type picks the Wubi keys, which is how
        // type 4 is handled.
        const Setting_Key &method = practice_type == 2 ? Setting_Keys::English_Article_Type_Method
            : practice_type == 5                       ? Setting_Keys::PinYin_Type_Method
                                                       : Setting_Keys::Wubi_Type_Method;
        const Setting_Key &flag = practice_type == 2 ? Setting_Keys::English_Article_Remember_Flag
            : practice_type == 5                     ? Setting_Keys::PinYin_Remember_Flag
                                                     : Setting_Keys::Wubi_Remember_Flag;
        method.Write(QString::number(layout));
        // With "0" the lesson is picked at random instead of being taken from the stored entry.
        flag.Write(remember ? QStringLiteral("1") : QStringLiteral("0"));
        practice = new Article_Practice(host.screen);
        // The preview is installed only after the practice exists, since it hands every key to
        // that activity.
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        Enter(practice_type);
    }
    ~Article_Host() { delete practice; }
    // Can be called again mid-test to re-enter the practice, for instance after a settings change,
    // which is why it begins by leaving.
    void Enter(int practice_type)
    {
        practice->Leave();
        Navigation.Practice_Type = qint16(practice_type);
        // Maps the practice type to the Prepare argument: 5 (Pinyin) gives 1, 4 (Wubi course)
        // gives 3, anything else gives 2, so Enter(2) calls Prepare(2).
        practice->Prepare(practice_type == 5 ? 1 : practice_type == 4 ? 3 : 2);
        practice->Start();
        // Sounds made while starting are cleared so the checks only see sounds caused by typing.
        Clear_Sounds();
    }
    // Type sends uppercase letters with Shift and a CR as the Return key, so "\r" in a string
    // means pressing Enter.
    void Keys(const QString &text) { Type(&host.window, text); }
    void Key(Qt::Key key) { Press(&host.window, key); }
    Article_Screen &C() { return practice->Controls; }
    Practice_State &Multi() { return practice->Multi_State; }
    Practice_State &Over() { return practice->Overwrite_State; }
    Practice_State &Single() { return practice->Single_State; }

    Environment &env;
    Screen_Host host;
    Article_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
};

// "(none)" stands for an absent entry, which lets a test assert that nothing was stored at all.
QString Stored(const QString &section, const QString &key)
{
    return Get_Setting(section, key, QStringLiteral("(none)"));
}

const QString English_Folder = QStringLiteral("English/Article/5/");
const QString Chinese_Folder = QStringLiteral("Chinese/Article/5/");
} // namespace

class Test_Article_Practice : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so each
    // run starts with an empty folder and unchanged hooks.
    void init() { env = std::make_unique<Environment>(); }
    void cleanup() { env.reset(); }

    // "ab\r\n\r\ncd\r\n\r\n" reads whole with only the trailing line ends dropped, while by rows
    // the empty rows vanish and only "ab" and "cd" remain.
    void lesson_files_are_read_whole_and_by_rows()
    {
        env->Write(QStringLiteral("a.txt"), QByteArray("ab\r\n\r\ncd\r\n\r\n"));
        QString text;
        QVERIFY(Read_Lesson_Chars(env->Path(QStringLiteral("a.txt")), text));
        QCOMPARE(text, QStringLiteral("ab\r\n\r\ncd"));
        QStringList rows;
        QVERIFY(Read_Lesson_Lines(env->Path(QStringLiteral("a.txt")), rows));
        QCOMPARE(rows, QStringList({"ab", "cd"}));
        // A row longer than the single-line box takes is split, each piece with its line end.
        env->Write(QStringLiteral("b.txt"), QByteArray(500, 'x'));
        // 500 characters in one row become two rows, the first exactly Single_Line_Max_Chars long
        // and the second holding the remainder.
        QVERIFY(Read_Lesson_Lines(env->Path(QStringLiteral("b.txt")), rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).size(), Single_Line_Max_Chars);
        QCOMPARE(rows.at(1).size(), 500 - Single_Line_Max_Chars);
        QVERIFY(!Read_Lesson_Chars(env->Path(QStringLiteral("missing.txt")), text));
        // In "ab\r\ncd", 4 is the start of "cd" and valid, 3 falls between CR and LF and 7 lies
        // past the length of 6, so both are refused.
        QVERIFY(Valid_Resume_Position(QStringLiteral("ab\r\ncd"), 4));
        QVERIFY(!Valid_Resume_Position(QStringLiteral("ab\r\ncd"), 3));
        QVERIFY(!Valid_Resume_Position(QStringLiteral("ab\r\ncd"), 7));
    }

    // Multi-line layout, where typed text is appended to a separate user box under the source
    // text.
    void multi_line_line_ends()
    {
        Write_Lessons(*env, English_Folder, {"ab\r\ncd", "xy"});
        Article_Host a(*env, 2, 0);
        Rich_Text_Box *user = a.C().RichText_Article_User;
        QCOMPARE(a.C().RichText_Article_Source->Text(), QStringLiteral("ab\r\ncd"));
        QCOMPARE(a.C().Label_Article_Course_Name->text(), QStringLiteral("课程1"));
        // Enter in the middle of a line: error sound, nothing typed.
        a.Keys(QStringLiteral("a\r"));
        QCOMPARE(user->Text(), QStringLiteral("a"));
        QCOMPARE(Sounds().last(), QStringLiteral("cw.wav"));
        a.Keys(QStringLiteral("b"));
        // A letter where the text has its line break: error sound, nothing typed.
        Clear_Sounds();
        a.Keys(QStringLiteral("c"));
        QCOMPARE(user->Text(), QStringLiteral("ab"));
        QCOMPARE(Sounds(), QStringList({"cw.wav"}));
        QCOMPARE(a.Multi().Compared_Count, 2);
        // Enter at the line end: CR and LF, both counted right.
        a.Keys(QStringLiteral("\r"));
        QCOMPARE(user->Text(), QStringLiteral("ab\r\n"));
        QCOMPARE(a.Multi().Compared_Count, 4);
        QCOMPARE(a.Multi().Right_Count, 4);
        // Progress is compared characters over text length: 4 of the 6 characters of "ab\r\ncd"
        // gives 66.67%.
        QCOMPARE(a.C().Label_Article_Process_Speed[1]->text(), QStringLiteral("66.67%"));
        QCOMPARE(a.C().RichText_Article_Source->SelStart(), 4);
        // Backspace over the line break takes back both.
        a.Key(Qt::Key_Backspace);
        QCOMPARE(user->Text(), QStringLiteral("ab"));
        QCOMPARE(a.Multi().Compared_Count, 2);
        QCOMPARE(a.Multi().Right_Count, 2);
        // A wrong letter is red and counted.
        a.Keys(QStringLiteral("\rcx"));
        QCOMPARE(user->Char_Color(5), Red);
        QCOMPARE(a.C().Label_Article_Right_or_Wrong_Rate->text(), QStringLiteral("83.33%"));
    }

    // Answers index the buttons in order: for YesRetryNo 0 is next, 1 again and 2 stop; for YesNo
    // 0 is again and 1 stop.
    void multi_line_end_of_lesson_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lesson_after");
        QTest::addColumn<bool>("given_up");
        QTest::newRow("all right, next") << "ab" << 0 << "YesRetryNo" << 2 << false;
        QTest::newRow("all right, again") << "ab" << 1 << "YesRetryNo" << 1 << false;
        QTest::newRow("all right, stop") << "ab" << 2 << "YesRetryNo" << 1 << true;
        QTest::newRow("one wrong, again") << "ax" << 0 << "YesNo" << 1 << false;
        QTest::newRow("one wrong, stop") << "ax" << 1 << "YesNo" << 1 << true;
    }
    void multi_line_end_of_lesson()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(int, lesson_after);
        QFETCH(bool, given_up);
        Write_Lessons(*env, English_Folder, {"ab", "cd", "ef"});
        Article_Host a(*env, 2, 0);
        // The answer is queued only after the host is built, so nothing shown while starting could
        // consume it.
        env->Boxes.Answers = {answer};
        // Typing the last character of the one-line lesson ends it without any Enter in the
        // multi-line layout.
        a.Keys(typed);
        QCOMPARE(env->Boxes.Shown, QStringList({box}));
        QVERIFY(Sounds().contains(QStringLiteral("win.wav")));
        QCOMPARE(a.practice->Lesson_No, lesson_after);
        Rich_Text_Box *user = a.C().RichText_Article_User;
        // A stop leaves the user box disabled with a grey ground of 192, 192, 192 and the timer
        // check off; otherwise the box is emptied and the counters start over.
        QCOMPARE(!user->isEnabled(), given_up);
        QCOMPARE(user->BackColor() == QColor(192, 192, 192), given_up);
        QCOMPARE(Timer_Check_Enabled(), !given_up);
        if (!given_up) {
            QCOMPARE(user->Text(), QString());
            QCOMPARE(a.Multi().Compared_Count, 0);
            QCOMPARE(a.C().RichText_Article_Source->Text(), lesson_after == 2 ? QStringLiteral("cd") : "ab");
        }
        // The remembered lesson changes only with the next lesson.
        QCOMPARE(Stored(Lession_Section, "0 5 0"), lesson_after == 2 ? QStringLiteral("2") : "(none)");
    }

    // Starts on the stored last lesson of two; finishing it shows no box, starts over at lesson 1
    // and locks the box.
    void last_lesson_asks_nothing_and_starts_over_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("multi-line") << 0;
        QTest::newRow("overwrite") << 1;
        QTest::newRow("single-line") << 2;
    }
    void last_lesson_asks_nothing_and_starts_over()
    {
        QFETCH(int, layout);
        Write_Lessons(*env, English_Folder, {"ab", "cd"});
        const QString key = QStringLiteral("0 5 %1").arg(layout);
        Save_Setting(Lession_Section, key, QStringLiteral("2"));
        Article_Host a(*env, 2, layout);
        QCOMPARE(a.practice->Lesson_No, 2);
        // The single-line layout only finishes a row on Enter, so its text gets a trailing CR.
        a.Keys(layout == 2 ? QStringLiteral("cd\r") : QStringLiteral("cd"));
        QCOMPARE(env->Boxes.Shown, QStringList());
        QCOMPARE(Stored(Lession_Section, key), QStringLiteral("1"));
        // After the start-over, the rows show a stored text position of 0 for the other layouts
        // and 1 for single-line.
        QCOMPARE(Stored(TextLen_Section, key), layout == 2 ? QStringLiteral("1") : "0");
        Rich_Text_Box *box = layout == 0 ? a.C().RichText_Article_User
            : layout == 1                ? a.C().RichText_Overwrite
                                         : a.C().RichText_Article_User_2;
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->BackColor(), QColor(192, 192, 192));
        QVERIFY(!Timer_Check_Enabled());
        if (layout == 2)
            QCOMPARE(Stored(Last_Lines_Section, key), QStringLiteral("0"));
    }

    // Overwrite layout, where typing colours the source text in place and moves its caret instead
    // of adding characters.
    void overwrite_typing_keeps_the_text()
    {
        Write_Lessons(*env, English_Folder, {"ab\r\ncd", "x"});
        Article_Host a(*env, 2, 1);
        Rich_Text_Box *box = a.C().RichText_Overwrite;
        QVERIFY(a.C().Picture_Article_BG_1->isVisible());
        a.Keys(QStringLiteral("ax"));
        // "ax" over "ab\r\ncd": a is right and blue, x lands on b and is red, the text itself
        // never changes.
        QCOMPARE(box->Text(), QStringLiteral("ab\r\ncd"));
        QCOMPARE(box->Char_Color(0), Blue);
        QCOMPARE(box->Char_Color(1), Red);
        QCOMPARE(box->SelStart(), 2);
        // The position is stored after each key, here the caret at 2.
        QCOMPARE(Stored(TextLen_Section, "0 5 1"), QStringLiteral("2"));
        QCOMPARE(a.C().Label_Article_Right_or_Wrong_Rate_1->text(), QStringLiteral("50.00%"));
        // A letter at the line end: error sound, nothing counted or moved.
        Clear_Sounds();
        a.Keys(QStringLiteral("c"));
        QCOMPARE(Sounds(), QStringList({"cw.wav"}));
        QCOMPARE(box->SelStart(), 2);
        QCOMPARE(a.Over().Compared_Count, 2);
        // Enter at the line end moves over CR and LF and counts both.
        a.Keys(QStringLiteral("\r"));
        // From the line end at 2, Enter moves over CR and LF to 4; compared rises to 4 and right
        // to 3, as a, CR and LF are right.
        QCOMPARE(box->SelStart(), 4);
        QCOMPARE(a.Over().Compared_Count, 4);
        QCOMPARE(a.Over().Right_Count, 3);
        // Enter in the middle of a line: error sound, no count.
        Clear_Sounds();
        a.Keys(QStringLiteral("\r"));
        QCOMPARE(Sounds(), QStringList({"cw.wav"}));
        QCOMPARE(a.Over().Compared_Count, 4);
        // Backspace over the line break: two back, both counters down two.
        a.Key(Qt::Key_Backspace);
        // Backspace at 4 moves back over both line-break characters to 2, taking 2 off each
        // counter: compared 2, right 1.
        QCOMPARE(box->SelStart(), 2);
        QCOMPARE(a.Over().Compared_Count, 2);
        QCOMPARE(a.Over().Right_Count, 1);
        // Backspace over a wrong letter: it is black again and uncounted.
        a.Key(Qt::Key_Backspace);
        QCOMPARE(box->Char_Color(1), Black);
        QCOMPARE(a.Over().Compared_Count, 1);
        QCOMPARE(a.Over().Right_Count, 1);
        // A click elsewhere puts the caret back where typing goes on.
        box->Set_SelStart(5);
        box->On_Click();
        QCOMPARE(box->SelStart(), 1);
        QCOMPARE(box->Text(), QStringLiteral("ab\r\ncd"));
    }

    // A blank typed wrong cannot show red ink: it gets the light red ground; a wrong letter
    // has red ink only, and Backspace takes the mark away.
    void overwrite_marks_a_wrong_blank()
    {
        // Index 1 is a plain space, 2 is b, 3 an ideographic space and 4 is c; "axyz" types x, y
        // and z wrongly on indexes 1 to 3.
        Write_Lessons(*env, English_Folder, {QStringLiteral("a b\u3000c"), "x"});
        Article_Host a(*env, 2, 1);
        Rich_Text_Box *box = a.C().RichText_Overwrite;
        a.Keys(QStringLiteral("axyz"));
        QCOMPARE(box->Text(), QStringLiteral("a b\u3000c"));
        // The three inks are packed into one string so a failure shows all of them at once.
        const QString inks = QString(QLatin1Char(box->Char_Color(1) == Red ? 'r' : '?'))
            + QLatin1Char(box->Char_Color(2) == Blue ? 'b'
                    : box->Char_Color(2) == Red      ? 'r'
                                                     : '?')
            + QLatin1Char(box->Char_Color(3) == Red ? 'r' : '?');
        QCOMPARE(inks, QStringLiteral("rrr"));
        QCOMPARE(box->Char_Ground(1), Color_Wrong_Ground);
        QVERIFY(!box->Char_Ground(2).isValid());
        QCOMPARE(box->Char_Ground(3), Color_Wrong_Ground);
        // The first two Backspaces take back z and y, so the ground at index 3 goes; the third
        // takes back x at index 1.
        a.Key(Qt::Key_Backspace);
        a.Key(Qt::Key_Backspace);
        QVERIFY(!box->Char_Ground(3).isValid());
        a.Key(Qt::Key_Backspace);
        QVERIFY(!box->Char_Ground(1).isValid());
        // A right space at index 1 turns blue with no ground left over.
        a.Keys(QStringLiteral(" "));
        QCOMPARE(box->Char_Color(1), Blue);
        QVERIFY(!box->Char_Ground(1).isValid());
    }

    // An input method commits whole phrases; each character in it is compared against the text at
    // the caret in turn.
    void overwrite_input_method_phrase()
    {
        Write_Lessons(*env, Chinese_Folder, {QStringLiteral("床前明月光\r\n疑是地上霜"), "x"});
        Article_Host a(*env, 5, 1);
        Rich_Text_Box *box = a.C().RichText_Overwrite;
        // The third character differs from the text, so only it is red: 3 compared, 2 right, caret
        // at 3.
        Commit(&a.host.window, QStringLiteral("床前名"));
        QCOMPARE(box->Text(), QStringLiteral("床前明月光\r\n疑是地上霜"));
        QCOMPARE(box->Char_Color(0), Blue);
        QCOMPARE(box->Char_Color(1), Blue);
        QCOMPARE(box->Char_Color(2), Red);
        QCOMPARE(a.Over().Compared_Count, 3);
        QCOMPARE(a.Over().Right_Count, 2);
        QCOMPARE(box->SelStart(), 3);
        // A phrase running past the line end: the rest is dropped with the error sound.
        Clear_Sounds();
        // From caret 3 only two characters fit before the line break at 5, so 月光 are compared and
        // 疑是 are dropped.
        Commit(&a.host.window, QStringLiteral("月光疑是"));
        QCOMPARE(box->SelStart(), 5);
        QCOMPARE(a.Over().Compared_Count, 5);
        QVERIFY(Sounds().contains(QStringLiteral("cw.wav")));
        QCOMPARE(box->Text(), QStringLiteral("床前明月光\r\n疑是地上霜"));
    }

    // A stored position of 8 in "abcdef\r\nghij" resumes on g; everything before it counts as
    // typed right.
    void overwrite_resume_colours_and_counts()
    {
        Write_Lessons(*env, English_Folder, {"abcdef\r\nghij", "x"});
        Save_Setting(Lession_Section, QStringLiteral("0 5 1"), QStringLiteral("1"));
        Save_Setting(TextLen_Section, QStringLiteral("0 5 1"), QStringLiteral("8"));
        Article_Host a(*env, 2, 1);
        Rich_Text_Box *box = a.C().RichText_Overwrite;
        QCOMPARE(box->SelStart(), 8);
        for (int p = 0; p < 6; ++p)
            QCOMPARE(box->Char_Color(p), Blue);
        QCOMPARE(box->Char_Color(8), Black);
        QCOMPARE(a.Over().Compared_Count, 8);
        QCOMPARE(a.Over().Right_Count, 8);
        // 8 of the 12 characters gives progress 66.67%.
        QCOMPARE(a.C().Label_Article_Process_Speed_1[1]->text(), QStringLiteral("66.67%"));
        a.Keys(QStringLiteral("g"));
        QCOMPARE(a.C().Label_Article_Right_or_Wrong_Rate_1->text(), QStringLiteral("100.00%"));
        // Backspace after the resume point still counts the resumed characters as right.
        a.Key(Qt::Key_Backspace);
        a.Key(Qt::Key_Backspace);
        QCOMPARE(a.Over().Compared_Count, 6);
        QCOMPARE(a.Over().Right_Count, 6);
    }

    void overwrite_long_lesson_in_a_window()
    {
        // A long lesson is shown in a window of lines around the caret; the colours and the
        // counts follow the caret across window moves.
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("line %1 of a long lesson\r\n").arg(i, 3, 10, QLatin1Char('0'));
        text.chop(2);
        Write_Lessons(*env, English_Folder, {text, "x"});
        const int resume = int(text.indexOf(QStringLiteral("line 060")));
        Save_Setting(Lession_Section, QStringLiteral("0 5 1"), QStringLiteral("1"));
        Save_Setting(TextLen_Section, QStringLiteral("0 5 1"), QString::number(resume));
        Article_Host a(*env, 2, 1);
        Overwrite_Member &m = a.practice->Over_Member;
        Rich_Text_Box *box = a.C().RichText_Overwrite;
        // The box holds only part of the lesson, starting at Window_Start, so box positions are
        // lesson positions minus the window start.
        QVERIFY(box->Text_Length() < text.size());
        QCOMPARE(box->Text(), text.mid(m.Window_Start(), box->Text_Length()));
        QCOMPARE(m.Window_Start() + box->SelStart(), resume);
        // Three before the caret is the last letter of the previous line, coloured blue because it
        // lies before the resume point.
        QCOMPARE(box->Char_Color(resume - m.Window_Start() - 3), Blue);
        QCOMPARE(a.Over().Compared_Count, resume);
        // Type lines with one wrong character each until the window has moved on.
        const int first_window = m.Window_Start();
        int typed_lines = 0;
        // Each pass types one line with its first letter replaced by '#', plus Enter; the limit of
        // 120 lines stops the loop if the window never moves.
        while (m.Window_Start() == first_window && typed_lines < 120) {
            const int at = m.Caret();
            const int line_end = int(text.indexOf(QLatin1Char('\r'), at));
            QString line = text.mid(at, line_end - at);
            line[0] = QLatin1Char('#');
            a.Keys(line + QLatin1Char('\r'));
            ++typed_lines;
        }
        QVERIFY(m.Window_Start() > first_window);
        // With one wrong character per line, compared minus right must equal the number of lines
        // typed.
        QCOMPARE(a.Over().Compared_Count - resume, a.Over().Right_Count - resume + typed_lines);
        QCOMPARE(box->Text(), text.mid(m.Window_Start(), box->Text_Length()));
        // The wrong first letters still show red where the window shows them.
        const int last_line = int(text.lastIndexOf(QStringLiteral("\r\n"), m.Caret() - 3)) + 2;
        QCOMPARE(box->Char_Color(last_line - m.Window_Start()), Red);
        QCOMPARE(box->Char_Color(last_line + 1 - m.Window_Start()), Blue);
        // The stored position is the caret in the whole lesson, not within the window.
        QCOMPARE(Stored(TextLen_Section, "0 5 1"), QString::number(m.Caret()));
    }

    // The text is 12 long and index 7 is the LF of its line break; each row must start at 0 with
    // nothing counted.
    void overwrite_checks_a_stored_position_data()
    {
        QTest::addColumn<QString>("position");
        QTest::newRow("past the end") << "99";
        QTest::newRow("inside a line break") << "7";
        QTest::newRow("negative") << "-3";
        QTest::newRow("not a number") << "x";
    }
    void overwrite_checks_a_stored_position()
    {
        QFETCH(QString, position);
        Write_Lessons(*env, English_Folder, {"abcdef\r\nghij", "x"});
        Save_Setting(Lession_Section, QStringLiteral("0 5 1"), QStringLiteral("1"));
        Save_Setting(TextLen_Section, QStringLiteral("0 5 1"), position);
        Article_Host a(*env, 2, 1);
        QCOMPARE(a.C().RichText_Overwrite->SelStart(), 0);
        QCOMPARE(a.Over().Compared_Count, 0);
    }

    // The first host lives in its own block so it is gone before the second one is built on the
    // same settings.
    void overwrite_position_belongs_to_its_lesson()
    {
        // Without remembering the lesson is random, yet its position is stored: the lesson
        // is stored with it, so a later resume never puts it into another lesson.
        Write_Lessons(*env, English_Folder, {"abcdef", "ghijkl"});
        {
            Article_Host a(*env, 2, 1, false);
            // "abc".left(2) types "ab", leaving the caret at 2 in whichever lesson was picked.
            a.Keys(QStringLiteral("abc").left(2));
            const QString lesson = QString::number(a.practice->Lesson_No);
            QCOMPARE(Stored(Lession_Section, "0 5 1"), lesson);
            QCOMPARE(Stored(TextLen_Section, "0 5 1"), QStringLiteral("2"));
        }
        Setting_Keys::English_Article_Remember_Flag.Write(QStringLiteral("1"));
        Article_Host b(*env, 2, 1);
        QCOMPARE(QString::number(b.practice->Lesson_No), Stored(Lession_Section, "0 5 1"));
        QCOMPARE(b.C().RichText_Overwrite->SelStart(), 2);
    }

    // The stored lesson is a separate column from lesson_after because in the stop rows the two
    // are expected to differ.
    void overwrite_end_boxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lesson_after");
        QTest::addColumn<bool>("given_up");
        QTest::addColumn<QString>("stored_lesson");
        // Ten characters: nine right is exactly 90 % and gets the two-button box.
        QTest::newRow("90 %, again") << "abcdefghix" << 0 << "YesNo" << 1 << false << "1";
        QTest::newRow("90 %, stop") << "abcdefghix" << 1 << "YesNo" << 1 << true << "2";
        QTest::newRow("100 %, next") << "abcdefghij" << 0 << "YesRetryNo" << 2 << false << "2";
        QTest::newRow("100 %, again") << "abcdefghij" << 1 << "YesRetryNo" << 1 << false << "1";
        QTest::newRow("100 %, stop") << "abcdefghij" << 2 << "YesRetryNo" << 1 << true << "2";
    }
    void overwrite_end_boxes()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(int, lesson_after);
        QFETCH(bool, given_up);
        QFETCH(QString, stored_lesson);
        // A third lesson is written so that lesson 2 is not the last one and the boxes are still
        // shown.
        Write_Lessons(*env, English_Folder, {"abcdefghij", "klmnopqrst", "x"});
        Article_Host a(*env, 2, 1);
        env->Boxes.Answers = {answer};
        a.Keys(typed);
        QCOMPARE(env->Boxes.Shown, QStringList({box}));
        QCOMPARE(a.practice->Lesson_No, lesson_after);
        QCOMPARE(!a.C().RichText_Overwrite->isEnabled(), given_up);
        QCOMPARE(Stored(Lession_Section, "0 5 1"), stored_lesson);
        // Every ending resets the stored text position to 0, whatever the answer.
        QCOMPARE(Stored(TextLen_Section, "0 5 1"), QStringLiteral("0"));
        if (!given_up) {
            // When the practice goes on, the overwrite text shows as untyped again with the caret
            // at 0.
            QCOMPARE(a.C().RichText_Overwrite->Char_Color(0), Black);
            QCOMPARE(a.C().RichText_Overwrite->SelStart(), 0);
        }
    }

    // Single-line layout, where one row of the lesson is shown at a time and Enter moves to the
    // next row.
    void single_line_rows_progress_and_resume()
    {
        // Empty lines are skipped; the progress counts the characters of the rows only.
        Write_Lessons(*env, English_Folder, {"ab\r\n\r\ncd\r\nef", "x"});
        Article_Host a(*env, 2, 2);
        QCOMPARE(a.C().RichText_Article_Source_2->Text(), QStringLiteral("ab"));
        // The on-screen keyboard highlights the key for the first character to type.
        QCOMPARE(a.practice->Keyboard.Highlighted(), Key_Index_Of('a'));
        a.Keys(QStringLiteral("ab\r"));
        QCOMPARE(a.C().RichText_Article_Source_2->Text(), QStringLiteral("cd"));
        // The rows ab, cd and ef hold 6 characters; finishing ab gives 2/6 = 33.33%.
        QCOMPARE(a.C().Label_Article_Process_Speed_2->text(), QStringLiteral("33.33%"));
        QCOMPARE(Stored(TextLen_Section, "0 5 2"), QStringLiteral("2"));
        QCOMPARE(Stored(Last_Lines_Section, "0 5 2"), QStringLiteral("2"));
        a.Keys(QStringLiteral("x"));
        // The x typed over c makes 2 right of 3 compared, 66.67%.
        QCOMPARE(a.C().Label_Article_Right_or_Wrong_Rate_2->text(), QStringLiteral("66.67%"));
        // Enter before the line is typed: error sound, the line stays.
        Clear_Sounds();
        a.Keys(QStringLiteral("\r"));
        QCOMPARE(Sounds(), QStringList({"cw.wav"}));
        QCOMPARE(a.C().RichText_Article_Source_2->Text(), QStringLiteral("cd"));

        // Resumed at row 2: progress counts row 1, accuracy only what is typed now.
        a.Enter(2);
        QCOMPARE(a.C().RichText_Article_Source_2->Text(), QStringLiteral("cd"));
        QCOMPARE(a.C().Label_Article_Process_Speed_2->text(), QStringLiteral("33.33%"));
        a.Keys(QStringLiteral("c"));
        QCOMPARE(a.C().Label_Article_Right_or_Wrong_Rate_2->text(), QStringLiteral("100.00%"));
        QCOMPARE(a.C().Label_Article_Process_Speed_2->text(), QStringLiteral("50.00%"));
    }

    // A row ends only with Enter, so every typed string ends with CR; wrong rows have x in place
    // of a.
    void single_line_end_boxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lesson_after");
        QTest::addColumn<bool>("given_up");
        QTest::newRow("all right, next") << "ab\r" << 0 << "YesRetryNo" << 2 << false;
        QTest::newRow("all right, again") << "ab\r" << 1 << "YesRetryNo" << 1 << false;
        QTest::newRow("all right, stop") << "ab\r" << 2 << "YesRetryNo" << 1 << true;
        QTest::newRow("wrong, again") << "xb\r" << 0 << "YesNo" << 1 << false;
        QTest::newRow("wrong, stop") << "xb\r" << 1 << "YesNo" << 1 << true;
    }
    void single_line_end_boxes()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(int, lesson_after);
        QFETCH(bool, given_up);
        // Three lessons keep lesson 2 from being the last, so every row shows a box.
        Write_Lessons(*env, English_Folder, {"ab", "cd", "x"});
        Article_Host a(*env, 2, 2);
        env->Boxes.Answers = {answer};
        a.Keys(typed);
        QCOMPARE(env->Boxes.Shown, QStringList({box}));
        QCOMPARE(a.practice->Lesson_No, lesson_after);
        QCOMPARE(!a.C().RichText_Article_User_2->isEnabled(), given_up);
        // Stopping stores where the learner is; the next lesson stores its number.
        QCOMPARE(Stored(Lession_Section, "0 5 2"),
            given_up || lesson_after == 2 ? QString::number(lesson_after) : QStringLiteral("(none)"));
        if (!given_up)
            QCOMPARE(a.C().RichText_Article_Source_2->Text(), lesson_after == 2 ? QStringLiteral("cd") : "ab");
    }

    // Each entry key takes language, category and layout, as "0 5 1", "0 2 1" and "1 5 1" below
    // show.
    void remember_keys_per_language_category_and_layout()
    {
        Write_Lessons(*env, English_Folder, {"abcdef", "x"});
        Write_Lessons(*env, QStringLiteral("English/Article/2/"), {"ghijkl", "x"});
        Write_Lessons(*env, Chinese_Folder, {QStringLiteral("春眠不觉晓"), "x"});
        Article_Host a(*env, 2, 1);
        a.Keys(QStringLiteral("ab"));
        QCOMPARE(Stored(TextLen_Section, "0 5 1"), QStringLiteral("2"));
        // Another category keeps its own position.
        Setting_Keys::Article_Lesson.Write(QStringLiteral("2"));
        a.Enter(2);
        QCOMPARE(a.C().RichText_Overwrite->Text(), QStringLiteral("ghijkl"));
        QCOMPARE(a.C().RichText_Overwrite->SelStart(), 0);
        a.Keys(QStringLiteral("g"));
        QCOMPARE(Stored(TextLen_Section, "0 2 1"), QStringLiteral("1"));
        QCOMPARE(Stored(TextLen_Section, "0 5 1"), QStringLiteral("2"));
        // Pinyin and the Wubi course share the Chinese entries.
        Setting_Keys::Article_Lesson.Write(QStringLiteral("5"));
        // Overwrite layout and remembering are set for both Chinese practice types before entering
        // them.
        Setting_Keys::PinYin_Type_Method.Write(QStringLiteral("1"));
        Setting_Keys::PinYin_Remember_Flag.Write(QStringLiteral("1"));
        Setting_Keys::Wubi_Type_Method.Write(QStringLiteral("1"));
        Setting_Keys::Wubi_Remember_Flag.Write(QStringLiteral("1"));
        a.Enter(5);
        Commit(&a.host.window, QStringLiteral("春眠不"));
        QCOMPARE(Stored(TextLen_Section, "1 5 1"), QStringLiteral("3"));
        // The Wubi course resumes at 3, the position Pinyin just stored under "1 5 1".
        a.Enter(4);
        QCOMPARE(a.C().RichText_Overwrite->SelStart(), 3);
        // Back in English, the first category's place is where it was.
        a.Enter(2);
        QCOMPARE(a.C().RichText_Overwrite->SelStart(), 2);
        // The multi-line layout of the same category has its own entry.
        Setting_Keys::English_Article_Type_Method.Write(QStringLiteral("0"));
        a.Enter(2);
        QCOMPARE(Stored(TextLen_Section, "0 5 0"), QStringLiteral("(none)"));
        QVERIFY(a.C().RichText_Article_User->isVisible());
    }

    void missing_lessons_never_crash()
    {
        // A random lesson the category lacks falls back to lesson 1.
        Write_Lessons(*env, English_Folder, {"ab"});
        // round % 3 cycles through all three layouts with remembering off, and with only 1.txt
        // present the lesson always comes out as 1.
        for (int round = 0; round < 5; ++round) {
            Article_Host a(*env, 2, round % 3, false);
            QCOMPARE(a.practice->Lesson_No, 1);
            QVERIFY(!a.practice->Lesson_Missing);
        }
        // A missing category says so and offers nothing to type.
        Setting_Keys::Article_Lesson.Write(QStringLiteral("3"));
        for (int layout = 0; layout < 3; ++layout) {
            // Category 3 has no folder, so each layout shows a text naming the missing folder and
            // the timer check stays off.
            Article_Host a(*env, 2, layout, true, 3);
            QVERIFY(a.practice->Lesson_Missing);
            QVERIFY(!Timer_Check_Enabled());
            const QString shown = layout == 0 ? a.C().RichText_Article_Source->Text()
                : layout == 1                 ? a.C().RichText_Overwrite->Text()
                                              : a.C().RichText_Article_Source_2->Text();
            QVERIFY2(shown.contains(QStringLiteral("English/Article/3/")), qPrintable(shown));
        }
        // An empty lesson the same.
        env->Write(QStringLiteral("English/Article/4/1.txt"), QByteArray("\r\n\r\n"));
        Article_Host e(*env, 2, 0, true, 4);
        QVERIFY(e.practice->Lesson_Missing);
        QVERIFY(!e.C().RichText_Article_User->isEnabled());
    }

    // Uses the Environment hook that reports whether an input method is open.
    void english_keys_are_ignored_with_an_input_method_open()
    {
        Write_Lessons(*env, English_Folder, {"ab", "x"});
        Article_Host a(*env, 2, 0);
        env->input_method_open = true;
        // While it reports open, both the key and the committed phrase leave the English box
        // empty.
        a.Keys(QStringLiteral("a"));
        Commit(&a.host.window, QStringLiteral("啊"));
        QCOMPARE(a.C().RichText_Article_User->Text(), QString());
        env->input_method_open = false;
        a.Keys(QStringLiteral("a"));
        QCOMPARE(a.C().RichText_Article_User->Text(), QStringLiteral("a"));
    }

private:
    // Built in init and reset in cleanup, so its destructor puts the real boxes and the input
    // method hook back after each run.
    std::unique_ptr<Environment> env;
};

// QTEST_MAIN creates the application object the widgets need; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(Test_Article_Practice)
#include "test_article_practice.moc"
