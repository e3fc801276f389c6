// The two speed tests on their screens: the external test's count, speed and Ctrl+Enter;
// the internal test's file reading, page turning, colours, Backspace across boxes, speed
// and accuracy.
#include "../practice/practice_fixture.h"

#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/core/figures.h"
#include "practice/core/timer_check.h"
#include "speedtest/external_test.h"
#include "speedtest/internal_test.h"

#include <QLabel>

using namespace Practice_Test;

namespace {
// Collects what the test under check would put on screen, so the assertions can read each result
// and count the begin banners instead of looking for windows.
struct Shown_Windows {
    QList<Speed_Test_Result> Results;
    int Banners = 0;
    // Both callbacks capture this, so a Shown_Windows must outlive any test given these windows;
    // in Test_Screen it is a member, and the test is deleted in the destructor body before the
    // members go.
    Speed_Test_Windows Windows()
    {
        Speed_Test_Windows w;
        w.Show_Result = [this](const Speed_Test_Result &r) { Results.append(r); };
        w.Show_Begin_Banner = [this] { ++Banners; };
        return w;
    }
};

// Builds one speed test on a shown screen host and runs Prepare(0) and then Start, so each test
// method begins on a started, idle screen.
template <typename Test> struct Test_Screen {
    explicit Test_Screen(Environment &env) : env(env)
    {
        test = new Test(host.screen, shown.Windows());
        preview = std::make_unique<Key_Preview>(test);
        host.Show();
        test->Prepare(0);
        test->Start();
    }
    // Leave runs while the test still exists, and the key preview, built from the test, is
    // released before the test is deleted.
    ~Test_Screen()
    {
        test->Leave();
        preview.reset();
        delete test;
    }
    // Keys types a whole string at the host window, and Key presses one key with its modifiers and
    // the text the event carries.
    void Keys(const QString &text) { Type(&host.window, text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        Press(&host.window, key, modifiers, text);
    }
    // Moves the fake clock and then ticks the timer check at once, so the screen sees the new time
    // without a real timer. Minutes(1) advances 60000 ms and the time label reads 01:00; fractions
    // of a millisecond are cut off.
    void Minutes(double m)
    {
        env.clock.Advance(qint64(m * 60000));
        test->Timer_Check_Tick();
    }
    Environment &env;
    Screen_Host host;
    Shown_Windows shown;
    Test *test;
    std::unique_ptr<Key_Preview> preview;
};

// Builds n lower-case letters, stepping by 7 through the alphabet from seed: Letters(3) is "aho"
// and Letters(3, 3) is "dkr". Since 7 and 26 share no factor, any 26 neighbouring letters are all
// different, and the text never holds spaces or line breaks.
QString Letters(int n, int seed = 0)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar('a' + (i * 7 + seed) % 26);
    return s;
}
} // namespace

class Test_Speed_Tests : public QObject {
    Q_OBJECT

private slots:
    // Each test method gets a new Environment with its own clock and folder, and cleanup drops it
    // again.
    void init() { env = std::make_unique<Environment>(); }
    void cleanup() { env.reset(); }

    // Before the button the box is disabled and shows only its tooltip; the button starts the test
    // and shows one banner.
    void external_test_counts_and_ends_by_button()
    {
        Test_Screen<External_Test> s(*env);
        Rich_Text_Box *box = s.test->Controls.RichText_Out_Speed_Test;
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->ToolTipText(), QStringLiteral("请点击左边按钮开始速度测试 ..."));
        s.test->Button_Click();
        QCOMPARE(s.shown.Banners, 1);
        QVERIFY(s.test->Test_Running);
        QVERIFY(box->hasFocus());
        QCOMPARE(s.test->Controls.Label_Out_Speed_Test_Char_Num->text(), QStringLiteral("0"));
        s.Keys(Letters(150));
        QCOMPARE(s.test->Controls.Label_Out_Speed_Test_Char_Num->text(), QStringLiteral("150"));
        s.Minutes(1);
        QCOMPARE(s.test->Controls.Label_Out_Speed_Test_Time_Info->text(), QStringLiteral("01:00"));
        // 151 more letters and one Backspace leave 300 counted characters, so a deleted character
        // is not counted.
        s.Keys(Letters(151, 3));
        s.Key(Qt::Key_Backspace);
        QCOMPARE(s.test->Controls.Label_Out_Speed_Test_Char_Num->text(), QStringLiteral("300"));
        // This minute is never ticked, yet the result uses two minutes: 300 characters in 2
        // minutes gives 150.00. The rate therefore comes from the clock at the end, not from the
        // last tick.
        env->clock.Advance(60000);
        s.test->Button_Click();
        QCOMPARE(s.shown.Results.size(), 1);
        const Speed_Test_Result r = s.shown.Results.first();
        QCOMPARE(r.Rate, QStringLiteral("150.00字/分"));
        QCOMPARE(r.Char_Num, QStringLiteral("300"));
        // The external test has no source text, so its result carries no accuracy.
        QCOMPARE(r.RightWrong_Rate, QString());
        QCOMPARE(r.Kind, Test_Kind::External);
        QVERIFY(!r.Type_Time.isEmpty());
        QVERIFY(!s.test->Test_Running);
        QVERIFY(!box->isEnabled());
        QVERIFY(!Timer_Check_Enabled());
    }

    void external_test_ctrl_enter_keeps_the_text()
    {
        Test_Screen<External_Test> s(*env);
        s.test->Button_Click();
        s.Keys(QStringLiteral("abc"));
        // During the test, Return is typed into the box as a line break.
        s.Key(Qt::Key_Return);
        s.Keys(QStringLiteral("de"));
        Clear_Sounds();
        // Half a minute for 7 characters gives 14.00 a minute.
        env->clock.Advance(30000);
        s.Key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(s.shown.Results.size(), 1);
        // "abc", the line break the learner typed (2) and "de": nothing else was added or
        // taken away by Ctrl+Enter.
        QCOMPARE(s.test->Controls.RichText_Out_Speed_Test->Text(), QStringLiteral("abc\r\nde"));
        QCOMPARE(s.shown.Results.first().Char_Num, QStringLiteral("7"));
        QCOMPARE(s.shown.Results.first().Rate, QStringLiteral("14.00字/分"));
        // No time at all gives 0.00, not a division by nothing.
        s.test->Button_Click();
        // The second click ends a test that was started with no clock movement.
        s.test->Button_Click();
        QCOMPARE(s.shown.Results.last().Rate, QStringLiteral("0.00字/分"));

        // Ctrl let go before Enter still ends the test.
        s.test->Button_Click();
        s.Keys(QStringLiteral("xy"));
        // The events go straight to the focused box, so the release can carry no Ctrl while the
        // press still does.
        QWidget *box = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &release);
        QCOMPARE(s.shown.Results.size(), 3);
        // The new run starts with a fresh box: only "xy" is counted, not the text of the earlier
        // runs.
        QCOMPARE(s.shown.Results.last().Char_Num, QStringLiteral("2"));
    }

    // Each row gives raw file bytes, the lines Load_Test_Lines should return and the total it
    // should report. The total counts the characters of the kept lines: "中文" and "ab c" give 2 + 4
    // = 6, and a 600-letter line is cut to 499 and counts 499.
    void test_file_lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("total");
        // 中文 is D6 D0 CE C4 in GBK.
        QTest::newRow("GBK, CR LF, empty lines skipped")
            << QByteArray("\xD6\xD0\xCE\xC4\r\n\r\nab c\r\n") << QStringList({"中文", "ab c"}) << 6;
        QTest::newRow("UTF-8 with BOM, LF")
            << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87\nxy\n\n") << QStringList({"中文", "xy"}) << 4;
        // A file of line breaks only gives no lines and a total of 0.
        QTest::newRow("no lines") << QByteArray("\r\n\r\n") << QStringList() << 0;
        const QString long_line = Letters(600);
        QTest::newRow("600 characters keep 499") << long_line.toLatin1() << QStringList({long_line.left(499)}) << 499;
    }
    void test_file_lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(int, total);
        env->Write(QStringLiteral("t.txt"), bytes);
        // -1 is not a possible total, so the comparison shows that the loader wrote the total even
        // when no line was kept.
        qint32 source_total = -1;
        QCOMPARE(Load_Test_Lines(env->Path(QStringLiteral("t.txt")), &source_total), lines);
        QCOMPARE(source_total, total);
    }

    // Each line is "lineN " plus four letters, 10 characters in all, so the source label shows 80;
    // six lines fill a page.
    void internal_test_eight_lines_turn_the_page_and_finish()
    {
        QStringList lines;
        for (int i = 1; i <= 8; ++i)
            lines << QStringLiteral("line%1 ").arg(i) + Letters(4, i);
        env->Write(QStringLiteral("eight.txt"), lines.join(QStringLiteral("\r\n")).toLatin1());
        Test_Screen<Internal_Test> s(*env);
        // Replacing the file chooser lets the image click start the test without a dialog.
        s.test->Choose_Test_File = [&] { return env->Path(QStringLiteral("eight.txt")); };
        s.test->Controls.Image_In_Speed_Test->On_Click();
        QVERIFY(s.test->Test_Running);
        QCOMPARE(s.shown.Banners, 1);
        // The folder of the chosen file is kept as Test_Folder.
        QCOMPARE(s.test->Test_Folder, env->dir.path());
        auto &c = s.test->Controls;
        QCOMPARE(c.Label_Source_Char_Num->text(), QString::number(8 * 10));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(c.RichText_Source_In_Speed_Test[i]->Text(), lines.at(i));
        QVERIFY(!c.Image_In_Speed_Test->isEnabled());
        // Finishing a line moves the focus to the next box without Enter.
        for (int i = 0; i < 6; ++i) {
            QVERIFY(c.RichText_User_In_Speed_Test[i]->hasFocus());
            s.Keys(lines.at(i));
        }
        // The second page: lines 7 and 8, then four empty boxes.
        QCOMPARE(c.RichText_Source_In_Speed_Test[0]->Text(), lines.at(6));
        QCOMPARE(c.RichText_Source_In_Speed_Test[1]->Text(), lines.at(7));
        for (int i = 2; i < 6; ++i)
            QCOMPARE(c.RichText_Source_In_Speed_Test[i]->Text(), QString());
        QCOMPARE(c.RichText_User_In_Speed_Test[5]->Text(), QString());
        QVERIFY(c.RichText_User_In_Speed_Test[0]->hasFocus());
        // After the page turn the typed count keeps the six finished lines: 6 × 10 = 60.
        QCOMPARE(c.Label_In_Speed_Test_Char_Num->text(), QStringLiteral("60"));
        s.Keys(lines.at(6));
        QVERIFY(s.shown.Results.isEmpty());
        s.Minutes(1);
        s.Keys(lines.at(7));
        QCOMPARE(s.shown.Results.size(), 1);
        QCOMPARE(s.shown.Results.first().Char_Num, QStringLiteral("80"));
        QCOMPARE(s.shown.Results.first().RightWrong_Rate, QStringLiteral("100.00%"));
        QCOMPARE(s.shown.Results.first().Rate, QStringLiteral("80.00字/分"));
        QCOMPARE(s.shown.Results.first().Kind, Test_Kind::Internal);
        QVERIFY(!s.test->Test_Running);
        QVERIFY(c.Image_In_Speed_Test->isEnabled());
        // After the end the typing boxes are read-only and the image can start a new test.
        QVERIFY(c.RichText_User_In_Speed_Test[1]->isReadOnly());
    }

    void internal_test_speed_counts_right_characters()
    {
        // Ten lines of twenty characters: 200 typed, 180 of them right, in two minutes.
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << Letters(20, i);
        env->Write(QStringLiteral("ten.txt"), lines.join(QStringLiteral("\n")).toLatin1());
        Test_Screen<Internal_Test> s(*env);
        // Start_With_File starts straight from a path, without the chooser or the image.
        QVERIFY(s.test->Start_With_File(env->Path(QStringLiteral("ten.txt"))));
        for (int i = 0; i < 10; ++i) {
            QString typed = lines.at(i);
            if (i % 5 == 0) // ten wrong characters in lines 1 and 6
                for (int k = 0; k < 10; ++k)
                    typed[k] = QLatin1Char('#');
            // The two minutes pass before the last line, which ends the test.
            if (i == 9)
                s.Minutes(2);
            s.Keys(typed);
        }
        QCOMPARE(s.shown.Results.size(), 1);
        QCOMPARE(s.shown.Results.first().Char_Num, QStringLiteral("200"));
        QCOMPARE(s.shown.Results.first().RightWrong_Rate, QStringLiteral("90.00%"));
        // The rate counts right characters only: 180 in 2 minutes gives 90.00, where all 200 would
        // give 100.00.
        QCOMPARE(s.shown.Results.first().Rate, QStringLiteral("90.00字/分"));
    }

    // The file holds three four-letter lines, and the test types only into the first two boxes.
    void internal_test_colours_and_backspace_across_boxes()
    {
        env->Write(QStringLiteral("two.txt"), QByteArray("abcd\r\nefgh\r\nijkl\r\n"));
        Test_Screen<Internal_Test> s(*env);
        QVERIFY(s.test->Start_With_File(env->Path(QStringLiteral("two.txt"))));
        auto &c = s.test->Controls;
        Rich_Text_Box *first = c.RichText_User_In_Speed_Test[0];
        Rich_Text_Box *second = c.RichText_User_In_Speed_Test[1];
        // In the first box of the page an empty Backspace does nothing.
        s.Key(Qt::Key_Backspace);
        QVERIFY(first->hasFocus());
        QCOMPARE(s.test->Test_Line_No, 1);
        // Cleared so that the error-sound check below sees only the sounds of the next keys.
        Clear_Sounds();
        // A wrong space: red ink cannot show on it, the light red ground does.
        s.Keys(QStringLiteral("a "));
        QCOMPARE(first->Char_Color(1), Color_Wrong);
        QCOMPARE(first->Char_Ground(1), Color_Wrong_Ground);
        QVERIFY(Sounds().contains(QStringLiteral("cw.wav")));
        // One of the two typed characters is right, which gives 50.00%.
        QCOMPARE(c.Label_IST_Right_or_Wrong_Rate->text(), QStringLiteral("50.00%"));
        // Correcting it takes the red away and makes no error sound.
        s.Key(Qt::Key_Backspace);
        // Cleared after the Backspace, so only the retyped "b" is checked for the error sound.
        Clear_Sounds();
        s.Keys(QStringLiteral("b"));
        QCOMPARE(first->Char_Color(1), Color_Right);
        // An invalid ground colour means no background is set on the character.
        QVERIFY(!first->Char_Ground(1).isValid());
        QVERIFY(!Sounds().contains(QStringLiteral("cw.wav")));
        s.Keys(QStringLiteral("cd"));
        QVERIFY(second->hasFocus());
        QVERIFY(first->isReadOnly());
        // Backspace in the empty second box: back to the end of line 1, its last character gone.
        s.Key(Qt::Key_Backspace);
        QVERIFY(first->hasFocus());
        QVERIFY(!first->isReadOnly());
        QVERIFY(second->isReadOnly());
        QCOMPARE(first->Text(), QStringLiteral("abc"));
        QCOMPARE(s.test->Test_Line_No, 1);
        // The count follows the removed character: 4 typed, one taken back, leaves 3.
        QCOMPARE(c.Label_In_Speed_Test_Char_Num->text(), QStringLiteral("3"));
        s.Keys(QStringLiteral("d"));
        QVERIFY(second->hasFocus());
        s.Keys(QStringLiteral("ef"));
        QCOMPARE(c.Label_In_Speed_Test_Char_Num->text(), QStringLiteral("6"));
        // Moving keys and pasting never reach the box.
        s.Key(Qt::Key_Left);
        s.Key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        s.Keys(QStringLiteral("gh"));
        // Only "gh" followed "ef", so Left moved no cursor and Ctrl+V pasted nothing.
        QCOMPARE(second->Text(), QStringLiteral("efgh"));
    }

    void internal_test_cancel_or_empty_file_leaves_it_unstarted()
    {
        env->Write(QStringLiteral("empty.txt"), QByteArray("\r\n\n"));
        Test_Screen<Internal_Test> s(*env);
        QStringList notices;
        s.test->Show_Empty_File_Notice = [&](const QString &path) { notices << path; };
        // An empty path from the chooser counts as cancelled and shows no notice; a file of line
        // breaks only brings one notice.
        s.test->Choose_Test_File = [] { return QString(); };
        s.test->Controls.Image_In_Speed_Test->On_Click();
        QVERIFY(!s.test->Test_Running);
        QVERIFY(notices.isEmpty());
        s.test->Choose_Test_File = [&] { return env->Path(QStringLiteral("empty.txt")); };
        s.test->Controls.Image_In_Speed_Test->On_Click();
        QVERIFY(!s.test->Test_Running);
        QCOMPARE(notices.size(), 1);
        QVERIFY(s.test->Controls.Image_In_Speed_Test->isEnabled());
        // Neither attempt showed a banner or started the timer check.
        QCOMPARE(s.shown.Banners, 0);
        QVERIFY(!Timer_Check_Enabled());
    }

private:
    std::unique_ptr<Environment> env;
};

// QTEST_MAIN builds the application object and runs every private slot as a test, with init and
// cleanup around each one.
QTEST_MAIN(Test_Speed_Tests)
#include "test_speed_tests.moc"
