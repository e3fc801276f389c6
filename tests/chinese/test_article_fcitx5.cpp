// kx-test-labels: x11;fcitx5
// A Pinyin article typed through a real fcitx5 (run by tests/run_extra_fcitx5.sh): the
// words the input method commits are compared character by character in the multi-line
// layout, and the overwrite layout checks them without changing its text.
#include "input_method_session.h"
#include "practice/practice_fixture.h"

#include "app/navigation.h"
#include "platform/text_file.h"
#include "practice/article/article_practice.h"
#include "practice/core/keyboard_rules.h"

#include <QLabel>

using namespace Practice_Test;

// Runs only in the fcitx5 session, and types a real Pinyin commit into an article practice once
// for each layout row.
class Test_Article_Fcitx5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Skips every slot unless this process runs inside the fcitx5 framework run and a fcitx5
        // backend can be reached.
        if (!In_Framework_Run("fcitx5") || !Find_Fcitx5_Backend())
            QSKIP("needs the fcitx5 session of tests/run_extra_fcitx5.sh");
    }
    void pinyin_line_in_both_layouts_data()
    {
        // The layout value is written as PinYin_Type_Method below: 0 selects the multi-line box
        // and 1 selects the overwrite box.
        QTest::addColumn<int>("layout");
        QTest::newRow("multi-line") << 0;
        QTest::newRow("overwrite") << 1;
    }
    void pinyin_line_in_both_layouts()
    {
        QFETCH(int, layout);
        Environment env;
        // Makes the practice ask the live framework whether an input method is open, instead of
        // using a test stub.
        Input_Method_Is_Open = [] { return Input_Method_Open(); };
        // The lesson is two lines joined by CR LF, so 你好 fills positions 0 and 1, the line break
        // fills 2 and 3, and 再见 starts at 4; the counts and SelStart checked below follow from
        // this layout.
        const QString lesson = QStringLiteral("你好\r\n再见");
        // Both lesson files are stored GBK-encoded under lesson folder 5, which matches the
        // Article_Lesson setting written next.
        env.Write(QStringLiteral("Chinese/Article/5/1.txt"), Encode_Gbk(lesson));
        env.Write(QStringLiteral("Chinese/Article/5/2.txt"), Encode_Gbk(QStringLiteral("谢谢")));
        Setting_Keys::Article_Lesson.Write(QStringLiteral("5"));
        Setting_Keys::PinYin_Type_Method.Write(QString::number(layout));
        Setting_Keys::PinYin_Remember_Flag.Write(QStringLiteral("1"));
        // Detection runs after the settings are written, so the stored choices are in place when
        // the methods are read from the framework.
        Detect_Input_Methods();

        Screen_Host host;
        Article_Practice practice(host.screen);
        host.Show();
        Navigation.Practice_Type = 5;
        // With lesson 5 selected, the text prepared here is 1.txt; the overwrite branch confirms
        // this by comparing the box text with lesson.
        practice.Prepare(1);
        practice.Start();
        Rich_Text_Box *box
            = layout == 0 ? practice.Controls.RichText_Article_User : practice.Controls.RichText_Overwrite;
        QVERIFY(box->hasFocus());
        // First waits for KX's own switch to settle, then polls until fcitx5 reports pinyin as the
        // open method.
        QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
        QTRY_COMPARE_WITH_TIMEOUT(Open_Input_Method_Id(), QStringLiteral("pinyin"), Framework_Wait_Ms);

        // The word comes as one commit and is judged as two characters, then Enter ends the line.
        QVERIFY(Type_Keys(Letters(QStringLiteral("nihao "))));
        const Practice_State &state = layout == 0 ? practice.Multi_State : practice.Overwrite_State;
        // The single commit 你好 is compared as two characters, and both are right.
        QTRY_COMPARE_WITH_TIMEOUT(state.Compared_Count, 2, Framework_Wait_Ms);
        QCOMPARE(state.Right_Count, 2);
        QVERIFY(Type_Keys({QStringLiteral("Return")}));
        // Return adds the two line-break characters, so the count goes from 2 to 4 and every
        // character compared so far is right.
        QTRY_COMPARE_WITH_TIMEOUT(state.Compared_Count, 4, Framework_Wait_Ms);
        QCOMPARE(state.Right_Count, 4);
        if (layout == 0) {
            QCOMPARE(box->Text(), QStringLiteral("你好\r\n"));
            QCOMPARE(practice.Controls.Label_Article_Right_or_Wrong_Rate->text(), QStringLiteral("100.00%"));
        } else {
            // Overwrite keeps the lesson text in place: the two right characters are coloured
            // blue, and the caret sits at 4, the start of 再见.
            QCOMPARE(box->Text(), lesson);
            QCOMPARE(box->Char_Color(0), QColor(0, 0, 255));
            QCOMPARE(box->Char_Color(1), QColor(0, 0, 255));
            QCOMPARE(box->SelStart(), 4);
        }
        // Returns to English and waits, so the next row or test does not start with Pinyin open.
        Switch_To_English();
        QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
        practice.Leave();
    }
};

QTEST_MAIN(Test_Article_Fcitx5)
#include "test_article_fcitx5.moc"
