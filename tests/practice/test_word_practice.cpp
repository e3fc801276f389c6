// Word practice on its screen: words typed one by one, the line of words, the group
// question, the remembered place as byte offsets in GBK and UTF-8 course files.
#include "practice_fixture.h"

#include "app/layout.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/key_table.h"
#include "practice/core/timer_check.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice.h"
#include "practice/word/speak_switch.h"
#include "platform/speech.h"
#include "settings/keys.h"

#include <QLabel>

using namespace Practice_Test;

namespace {
// These settings are keyed by course number: "3" for the default course, "5" when the Lesson
// setting is 5.
const QString Begin_Pos_Section = QStringLiteral("Setting\\English\\Word\\Remember\\Begin Pos");
const QString Studied_Section = QStringLiteral("Setting\\English\\Word\\Remember\\Studyed Num");
const QString Word_Section = QStringLiteral("Setting\\English\\Word");

// A course of n words "w1" … (letters only: "wa", "wb", …) with Chinese explanations.
QStringList Course_Words(int n)
{
    QStringList words;
    for (int i = 0; i < n; ++i)
        words.append(QStringLiteral("w") + QChar('a' + i % 26) + (i >= 26 ? QString(QChar('a' + i / 26)) : QString()));
    return words;
}

// Word i gets the explanation "n. 第{i+1}个词". The file is GBK unless utf8 is set, so offsets differ
// between the encodings.
QByteArray Course_Bytes(const QStringList &words, bool utf8 = false)
{
    QString text;
    for (int i = 0; i < words.size(); ++i)
        text += words.at(i) + QStringLiteral("#n. 第%1个词\r\n").arg(i + 1);
    return utf8 ? text.toUtf8() : Encode_Gbk(text);
}

// Member order matters: host is built before the practice that lives on its screen. The destructor
// deletes the practice before the host member is destroyed.
struct Word_Screen {
    explicit Word_Screen(Environment &env) : env(env)
    {
        practice = new Word_Practice(host.screen);
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        // Each screen is shown before Prepare and Start, the same order the other tests use.
        practice->Prepare(1);
        practice->Start();
    }
    ~Word_Screen() { delete practice; }
    void Keys(const QString &text) { Type(&host.window, text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        Press(&host.window, key, modifiers, text);
    }
    QString Word() const { return practice->Controls.RichText_Source_Word->Text(); }
    QString Explanation() const { return practice->Controls.RichText_Source_Word_Explain->Text(); }
    QString Line() const { return practice->Controls.RichText_Input_Source->Text(); }
    // True while the line of words is shown instead of a single word.
    bool Line_Phase() const { return practice->Controls.Picture_Input_Word->isVisible(); }
    QString Studied_Label() const { return practice->Controls.Label_Word_Num->text(); }
    QString Course_Label() const { return practice->Controls.Label_Word_Course_Name->text(); }
    // Types the shown word (or line) and Enter.
    void Type_Shown() { Keys((Line_Phase() ? Line() : Word()) + QLatin1Char('\r')); }

    Environment &env;
    Screen_Host host;
    Word_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
};

// "(none)" comes back when nothing is stored, so a missing setting fails any comparison against a
// number.
QString Stored(const QString &section, const QString &key = QStringLiteral("3"))
{
    return Get_Setting(section, key, QStringLiteral("(none)"));
}

// 1-based byte offsets of the lines of a file.
QList<qint32> Line_Starts(const QByteArray &bytes)
{
    QList<qint32> starts;
    Text_File file;
    file.Load_Bytes(bytes);
    for (const Text_Line &line : file.Lines())
        if (!line.Text.trimmed().isEmpty())
            starts.append(qint32(line.Byte_Offset) + 1);
    return starts;
}
} // namespace

class Test_Word_Practice : public QObject {
    Q_OBJECT

private slots:
    void init() { env = std::make_unique<Environment>(); }
    void cleanup() { env.reset(); }

    void course_entries_by_byte_offset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("explanations");
        // 苹果 is C6 BB B9 FB in GBK and E8 8B B9 E6 9E 9C in UTF-8.
        QTest::newRow("GBK") << QByteArray("Apple#\xC6\xBB\xB9\xFB\r\nbe#v. \xCA\xC7\r\n")
                             << QStringList({"apple", "be"}) << QStringList({"苹果", "v. 是"});
        QTest::newRow("UTF-8") << QByteArray("Apple#\xE8\x8B\xB9\xE6\x9E\x9C\r\nbe#v. \xE6\x98\xAF\r\n")
                               << QStringList({"apple", "be"}) << QStringList({"苹果", "v. 是"});
        QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xEF\xBB\xBF"
                                                          "Apple#\xE8\x8B\xB9\xE6\x9E\x9C\nbe#x\n")
                                            << QStringList({"apple", "be"}) << QStringList({"苹果", "x"});
        QTest::newRow("blank lines and a trailing one are no entries")
            << QByteArray("\r\none#a\r\n  \r\n\r\ntwo#b\r\n\r\n") << QStringList({"one", "two"})
            << QStringList({"a", "b"});
        // "solo" has no explanation. "#nothing" has nothing before '#', so it is no entry. The
        // expected "x 光" shows the explanation is lower-cased as well.
        QTest::newRow("no explanation, and a line of only an explanation")
            << QByteArray("solo\r\n#nothing\r\nx-ray#X \xB9\xE2\r\n") << QStringList({"solo", "x-ray"})
            << QStringList({"", "x 光"});
        // The last line is read even without a line end.
        QTest::newRow("no line end at the end")
            << QByteArray("a#1\r\nb#2") << QStringList({"a", "b"}) << QStringList({"1", "2"});
    }
    void course_entries_by_byte_offset()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QFETCH(QStringList, explanations);
        Word_Course course;
        QVERIFY(course.Load_Bytes(bytes));
        QCOMPARE(course.Entry_Count(), words.size());
        qint32 begin_pos = 1;
        QList<qint32> positions;
        for (int i = 0; i < words.size(); ++i) {
            positions.append(begin_pos);
            Word_Entry entry;
            bool last = false;
            // Read_Entry moves begin_pos on to the next entry, and sets last only for the final
            // one.
            QVERIFY(course.Read_Entry(begin_pos, entry, last));
            QCOMPARE(entry.Word, words.at(i));
            QCOMPARE(entry.Explanation, explanations.at(i));
            QCOMPARE(last, i == words.size() - 1);
        }
        // After the last entry the offset wraps back to 1.
        QCOMPARE(begin_pos, 1);
        // Every remembered offset but the first points exactly at the start of its line.
        QList<qint32> starts;
        Text_File file;
        file.Load_Bytes(bytes);
        for (const Text_Line &line : file.Lines()) {
            const qsizetype hash = line.Text.indexOf(QLatin1Char('#'));
            // A line counts when it is not blank and its '#' is not at column 0; a line with no
            // '#' (index -1) counts too.
            if (!line.Text.trimmed().isEmpty() && hash != 0)
                starts.append(qint32(line.Byte_Offset) + 1);
        }
        // The first position stays 1 even after leading blank lines or a BOM, so the comparison
        // starts at the second entry.
        for (int i = 1; i < positions.size(); ++i)
            QCOMPARE(positions.at(i), starts.at(i));
        // An offset inside a line reads that line; one past the end starts again.
        Word_Entry entry;
        bool last = false;
        // One byte past the start of the last line is still inside it.
        qint32 inside = starts.last() + 1;
        course.Read_Entry(inside, entry, last);
        QCOMPARE(entry.Word, words.last());
        qint32 beyond = qint32(bytes.size()) + 50;
        course.Read_Entry(beyond, entry, last);
        QCOMPARE(entry.Word, words.first());
    }

    void empty_course()
    {
        Word_Course course;
        // The environment has no missing.txt, so Load fails.
        QVERIFY(!course.Load(env->Path(QStringLiteral("missing.txt"))));
        qint32 pos = 7;
        Word_Entry entry;
        bool last = false;
        // Reading an empty course fails, reports last and resets the offset from 7 to 1.
        QVERIFY(!course.Read_Entry(pos, entry, last));
        QVERIFY(last);
        QCOMPARE(pos, 1);
        // The screen offers nothing to type and keeps quiet.
        Word_Screen s(*env);
        QVERIFY(!s.practice->Controls.RichText_Input_Word->isEnabled());
        QVERIFY(!Timer_Check_Enabled());
        // The label still names the default course, group 1, although there is nothing to type.
        QCOMPARE(s.Course_Label(), QStringLiteral("大学英语1~4级常用词汇 · 第 1 组"));
    }

    // 4 words a line and 4 lines a group (the defaults): the question comes after 16 words.
    void question_after_sixteen_words()
    {
        const QStringList words = Course_Words(26);
        const QByteArray bytes = Course_Bytes(words);
        env->Write(QStringLiteral("English/Word/3.txt"), bytes);
        const QList<qint32> starts = Line_Starts(bytes);
        Word_Screen s(*env);
        QCOMPARE(s.Word(), words.at(0));
        QCOMPARE(s.Explanation(), QStringLiteral("n. 第1个词"));
        QCOMPARE(s.Course_Label(), QStringLiteral("大学英语1~4级常用词汇 · 第 1 组"));
        QVERIFY(Timer_Check_Enabled());
        // The answer for the end-of-group box is queued here; 0 moves on to the next group, while
        // 1 repeats the group in the repeat test.
        env->Boxes.Answers = {0};
        for (int line = 0; line < 4; ++line) {
            for (int w = 0; w < 4; ++w) {
                QVERIFY(!s.Line_Phase());
                QCOMPARE(s.Word(), words.at(line * 4 + w));
                s.Type_Shown();
                // The studied count goes up by one for each finished word, before the line is
                // typed.
                QCOMPARE(s.Studied_Label(), QString::number(line * 4 + w + 1));
            }
            QVERIFY(s.Line_Phase());
            QCOMPARE(s.Line(), words.mid(line * 4, 4).join(QLatin1Char(' ')));
            // No box appears until the fourth line of the group is done.
            QVERIFY(env->Boxes.Shown.isEmpty());
            s.Type_Shown();
        }
        QCOMPARE(env->Boxes.Shown, QStringList({"YesRetryNo"}));
        // The box tells how the group went.
        QCOMPARE(End_Of_Unit_Summary, QStringLiteral("这一组：全部正确，没有错误。"));
        // Next group: a new group number, the 21st word, the place stored.
        QCOMPARE(s.Course_Label(), QStringLiteral("大学英语1~4级常用词汇 · 第 2 组"));
        QCOMPARE(s.Word(), words.at(16));
        // After the group, 16 words are stored as studied and the offset of word 16 as the place.
        QCOMPARE(Stored(Studied_Section), QStringLiteral("16"));
        QCOMPARE(Stored(Begin_Pos_Section), QString::number(starts.at(16)));
        QVERIFY(Timer_Check_Enabled());
    }

    void course_ending_inside_a_group()
    {
        const QStringList words = Course_Words(7);
        // Seven words, five a line and the default four lines a group: the course runs out inside
        // the first group.
        env->Write(QStringLiteral("English/Word/3.txt"), Course_Bytes(words));
        Save_Setting(Word_Section, QStringLiteral("Words Num"), QStringLiteral("5"));
        Word_Screen s(*env);
        for (int i = 0; i < 5; ++i)
            s.Type_Shown();
        s.Type_Shown(); // the first line
        s.Type_Shown();
        s.Type_Shown();
        // The last two words make a short line.
        QVERIFY(s.Line_Phase());
        QCOMPARE(s.Line(), QStringLiteral("wf wg"));
        // This is the end of the course, not of a group, so no box is shown. The stored place goes
        // back to offset 1 and count 0, and the practice stops: timer off, typing disabled.
        s.Type_Shown();
        QVERIFY(env->Boxes.Shown.isEmpty());
        QCOMPARE(Stored(Begin_Pos_Section), QStringLiteral("1"));
        QCOMPARE(Stored(Studied_Section), QStringLiteral("0"));
        QVERIFY(!Timer_Check_Enabled());
        QVERIFY(!s.practice->Controls.RichText_Input_User->isEnabled());
        QCOMPARE(s.practice->Keyboard.Highlighted(), -88);
    }

    void repeat_restores_count_and_position()
    {
        const QStringList words = Course_Words(10);
        const QByteArray bytes = Course_Bytes(words);
        env->Write(QStringLiteral("English/Word/3.txt"), bytes);
        const QList<qint32> starts = Line_Starts(bytes);
        // One line of two words makes a group. The stored place is word 3 with 3 studied.
        Save_Setting(Word_Section, QStringLiteral("Words Num"), QStringLiteral("2"));
        Save_Setting(Word_Section, QStringLiteral("Lines Num"), QStringLiteral("1"));
        Save_Setting(Begin_Pos_Section, QStringLiteral("3"), QString::number(starts.at(3)));
        Save_Setting(Studied_Section, QStringLiteral("3"), QStringLiteral("3"));
        Word_Screen s(*env);
        QCOMPARE(s.Word(), words.at(3));
        QCOMPARE(s.Studied_Label(), QStringLiteral("3"));
        // Answer 1 repeats the group.
        env->Boxes.Answers = {1};
        s.Type_Shown();
        s.Type_Shown();
        QCOMPARE(s.Line(), words.mid(3, 2).join(QLatin1Char(' ')));
        s.Type_Shown();
        QCOMPARE(env->Boxes.Shown, QStringList({"YesRetryNo"}));
        // The same words again, the count of the group's start, the same group number.
        QCOMPARE(s.Word(), words.at(3));
        QCOMPARE(s.Studied_Label(), QStringLiteral("3"));
        QCOMPARE(s.Course_Label(), QStringLiteral("大学英语1~4级常用词汇 · 第 1 组"));
        QVERIFY(!s.Line_Phase());
        QVERIFY(s.practice->Controls.RichText_Input_Word->hasFocus());
        // Stored only when the next word is done.
        QCOMPARE(Stored(Studied_Section), QStringLiteral("5"));
        s.Type_Shown();
        QCOMPARE(Stored(Studied_Section), QStringLiteral("4"));
        QCOMPARE(Stored(Begin_Pos_Section), QString::number(starts.at(4)));
    }

    // Typing a word: colours, sounds, the keyboard, the rules of Enter.
    void typing_a_word()
    {
        env->Write(QStringLiteral("English/Word/3.txt"), QByteArray("Apple#n. \xC6\xBB\xB9\xFB\r\nbe#v. \xCA\xC7\r\n"));
        Word_Screen s(*env);
        Rich_Text_Box *box = s.practice->Controls.RichText_Input_Word;
        // Capitals are practised in lower case.
        QCOMPARE(s.Word(), QStringLiteral("apple"));
        QCOMPARE(s.Explanation(), QStringLiteral("n. 苹果"));
        QCOMPARE(s.practice->Keyboard.Highlighted(), 0);
        QCOMPARE(s.practice->Controls.RichText_Source_Word->SelLength(), 1);
        Clear_Sounds();
        // Only the fifth letter is wrong; the four before it stay marked right.
        s.Keys(QStringLiteral("applx"));
        QCOMPARE(box->Char_Color(4), Color_Wrong);
        QCOMPARE(box->Char_Color(3), Color_Right);
        // A wrong letter must go before the word can be taken: the keyboard shows Backspace.
        QCOMPARE(s.practice->Keyboard.Highlighted(), int(Key_Image::Backspace));
        // Enter on a wrong word: the error sound, nothing more.
        s.Key(Qt::Key_Return);
        QCOMPARE(s.Word(), QStringLiteral("apple"));
        QCOMPARE(Sounds().last(), QStringLiteral("cw.wav"));
        // Left arrow and Ctrl+A are discarded: the caret stays at the end.
        s.Key(Qt::Key_Left);
        s.Key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        // The caret stays after "applx", at 5, with nothing selected.
        QCOMPARE(box->SelStart(), 5);
        QCOMPARE(box->SelLength(), 0);
        s.Key(Qt::Key_Backspace);
        QCOMPARE(s.practice->Keyboard.Highlighted(), 4);
        s.Keys(QStringLiteral("e"));
        QCOMPARE(box->Char_Color(4), Color_Right);
        QCOMPARE(s.practice->Keyboard.Highlighted(), int(Key_Image::Enter));
        Clear_Sounds();
        s.Key(Qt::Key_Return);
        // Only the Enter sound plays when a correct word is taken.
        QCOMPARE(Sounds(), QStringList({"enter.wav"}));
        QCOMPARE(s.Word(), QStringLiteral("be"));
        QCOMPARE(s.Studied_Label(), QStringLiteral("1"));
        // Every key of "applx", Backspace, "e" and Enter leads to this count of 7.
        QCOMPARE(s.practice->State.Typed_Count, 7);
        // A click puts the caret back at the end.
        s.Keys(QStringLiteral("b"));
        box->Set_SelStart(0);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
        // The click at the left edge does not move the caret: it stays after "b".
        QCOMPARE(box->SelStart(), 1);
    }

    // The line of words may come from an input method in one piece; it is compared character
    // by character and accepted when it equals the line.
    void line_typed_by_keys_and_an_input_method_commit()
    {
        // Three words, two a line: cat and dog make the line, and "end" comes after it.
        env->Write(QStringLiteral("English/Word/3.txt"), QByteArray("cat#n. \xC3\xA8\r\ndog#n. \xB9\xB7\r\nend#x\r\n"));
        Save_Setting(Word_Section, QStringLiteral("Words Num"), QStringLiteral("2"));
        Word_Screen s(*env);
        s.Type_Shown();
        s.Type_Shown();
        QVERIFY(s.Line_Phase());
        Rich_Text_Box *user = s.practice->Controls.RichText_Input_User;
        QVERIFY(user->hasFocus());
        QCOMPARE(s.Line(), QStringLiteral("cat dog"));
        // While the line is shown, the word box is disabled and the keys go to the user box.
        QVERIFY(!s.practice->Controls.RichText_Input_Word->isEnabled());
        s.Keys(QStringLiteral("ca"));
        Commit(&s.host.window, QStringLiteral("t dgo"));
        // "ca" typed plus the commit "t dgo" gives "cat dgo". Positions 5 and 6 differ from "dog",
        // and position 4 ('d') matches.
        QCOMPARE(user->Text(), QStringLiteral("cat dgo"));
        QCOMPARE(user->Char_Color(5), Color_Wrong);
        QCOMPARE(user->Char_Color(6), Color_Wrong);
        QCOMPARE(user->Char_Color(4), Color_Right);
        Clear_Sounds();
        s.Key(Qt::Key_Return);
        // Enter on a wrong line plays only the error sound, and the line stays.
        QCOMPARE(Sounds(), QStringList({"cw.wav"}));
        s.Key(Qt::Key_Backspace);
        s.Key(Qt::Key_Backspace);
        // Two Backspaces leave "cat d", and the commit "og" completes the line.
        Commit(&s.host.window, QStringLiteral("og"));
        Clear_Sounds();
        s.Key(Qt::Key_Return);
        QCOMPARE(Sounds(), QStringList({"enter.wav", "win.wav"}));
        QVERIFY(!s.Line_Phase());
        QCOMPARE(s.Word(), QStringLiteral("end"));
        // "cat#n. 猫" and "dog#n. 狗" take 11 bytes each with their line ends.
        QCOMPARE(Stored(Begin_Pos_Section), QStringLiteral("23"));
        QCOMPARE(Stored(Studied_Section), QStringLiteral("2"));
    }

    void cursor_prompt_0_selects_nothing()
    {
        env->Write(QStringLiteral("English/Word/3.txt"), QByteArray("cat#1\r\ndog#2\r\n"));
        // With Cursor Prompt 0 nothing is selected, neither in the word nor in the line.
        Save_Setting(Word_Section, QStringLiteral("Cursor Prompt"), QStringLiteral("0"));
        Save_Setting(Word_Section, QStringLiteral("Words Num"), QStringLiteral("1"));
        Word_Screen s(*env);
        QCOMPARE(s.practice->Controls.RichText_Source_Word->SelLength(), 0);
        s.Type_Shown();
        QVERIFY(s.Line_Phase());
        QCOMPARE(s.practice->Controls.RichText_Input_Source->SelLength(), 0);
        s.Keys(QStringLiteral("c"));
        // Typing moves the caret without selecting the next letter.
        QCOMPARE(s.practice->Controls.RichText_Input_Source->SelStart(), 1);
        QCOMPARE(s.practice->Controls.RichText_Input_Source->SelLength(), 0);
    }

    // A new practice resumes at the first word not yet finished, in either encoding.
    void resume_at_the_remembered_offset_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::newRow("GBK") << false;
        QTest::newRow("UTF-8") << true;
    }
    void resume_at_the_remembered_offset()
    {
        QFETCH(bool, utf8);
        const QStringList words = Course_Words(12);
        const QByteArray bytes = Course_Bytes(words, utf8);
        env->Write(QStringLiteral("English/Word/5.txt"), bytes);
        // Course 5 is chosen through the Lesson setting; its place is stored under key "5".
        Save_Setting(Word_Section, QStringLiteral("Lesson"), QStringLiteral("5"));
        const QList<qint32> starts = Line_Starts(bytes);
        {
            Word_Screen s(*env);
            QCOMPARE(s.Course_Label(), QStringLiteral("GRE词汇进阶 · 第 1 组"));
            for (int i = 0; i < 3; ++i)
                s.Type_Shown();
            // After three words the stored place is the offset of word 3, which depends on the
            // encoding of the explanations before it.
            QCOMPARE(Stored(Begin_Pos_Section, QStringLiteral("5")), QString::number(starts.at(3)));
            QCOMPARE(Stored(Studied_Section, QStringLiteral("5")), QStringLiteral("3"));
            s.practice->Leave();
        }
        Word_Screen again(*env);
        QCOMPARE(again.Word(), words.at(3));
        QCOMPARE(again.Explanation(), QStringLiteral("n. 第4个词"));
        QCOMPARE(again.Studied_Label(), QStringLiteral("3"));
    }

    void time_and_speed_bar()
    {
        env->Write(QStringLiteral("English/Word/3.txt"), Course_Bytes(Course_Words(3)));
        Word_Screen s(*env);
        QVERIFY(s.practice->Controls.Label_Word_Speed->isVisible());
        QCOMPARE(s.practice->Controls.Label_Word_Speed->width(), 0);
        // The clock is moved 65000 ms, so the time shows 01:05.
        env->clock.Advance(65000);
        s.Keys(QStringLiteral("w"));
        s.practice->Timer_Check_Tick();
        QCOMPARE(s.practice->Controls.Label_Word_Time_Info->text(), QStringLiteral("01:05"));
        // One key in 65 s: about one a minute, a sliver of the scale.
        QCOMPARE(s.practice->Controls.Label_Word_Speed_Info->text(), QStringLiteral("1 键/分"));
        // One key in 65 seconds rounds to 1 key a minute, and the bar stays 0 pixels wide.
        QCOMPARE(s.practice->Controls.Label_Word_Speed->width(), 0);
    }

    // Past the scale's top the bar stays full and the figure still says the speed.
    void speed_gauge_past_the_top()
    {
        env->Write(QStringLiteral("English/Word/3.txt"), Course_Bytes(Course_Words(3)));
        Word_Screen s(*env);
        QCOMPARE(s.practice->Controls.Label_Word_Speed_Info->text(), QStringLiteral("0 键/分"));
        // Half a second, so the speed per minute is the key count times 60 / 0.5 = 120.
        env->clock.Advance(500);
        // Two words are typed, well above the scale's top.
        s.Type_Shown();
        s.Type_Shown();
        s.practice->Timer_Check_Tick();
        const int keys = s.practice->State.Typed_Count; // the letters typed, in half a second
        QVERIFY(keys * 120 > Word_Speed_Scale.Top);
        QCOMPARE(s.practice->Controls.Label_Word_Speed_Info->text(), QStringLiteral("%1 键/分").arg(keys * 120));
        // The full bar is 2220 twips, and the layout gives Label_Word_Speed that width.
        QCOMPARE(s.practice->Controls.Label_Word_Speed->width(), Twips_To_Pixels(2220));
        QCOMPARE(Layout_Rect("Picture_BG(9)", "Label_Word_Speed").width(), 2220);
    }

    // Each shown word is asked of the speech engine while the switch is on; the switch turns
    // it off (stored) and is disabled, with the reason, when there is no sound device.
    void words_are_said_while_the_switch_is_on()
    {
        env->Write(QStringLiteral("English/Word/3.txt"), Course_Bytes(Course_Words(3)));
        Word_Speaker &speaker = Word_Speaker::Instance();
        speaker.Clear_Log();
        {
            Word_Screen s(*env);
            Speak_Switch *button = s.practice->Controls.Button_Word_Speak;
            QVERIFY(button->isVisible());
            QVERIFY(button->isEnabled());
            QVERIFY(button->isChecked());
            // The first word is asked as soon as the practice starts, and each next word once it
            // is shown.
            QCOMPARE(speaker.Asked(), QStringList({"wa"}));
            s.Keys(QStringLiteral("wa\r"));
            QCOMPARE(speaker.Asked(), QStringList({"wa", "wb"}));
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!button->isChecked());
            // Switching off is stored as "0" in the Word_Speak setting.
            QCOMPARE(Setting_Keys::Word_Speak.Read(), QStringLiteral("0"));
            // The keys still go to the word box.
            s.Keys(QStringLiteral("wb\r"));
            QCOMPARE(s.Word(), QStringLiteral("wc"));
            QCOMPARE(speaker.Asked(), QStringList({"wa", "wb"}));
            QTest::mouseClick(button, Qt::LeftButton);
            // Switching back on asks for the word now shown, "wc".
            QCOMPARE(speaker.Asked().last(), QStringLiteral("wc"));
        }
        // Without a sound device the switch is disabled when the screen is built, and nothing is
        // asked.
        System_Parameter.Sound_Card_Exist = false;
        speaker.Clear_Log();
        Word_Screen silent(*env);
        QVERIFY(!silent.practice->Controls.Button_Word_Speak->isEnabled());
        QVERIFY(silent.practice->Controls.Button_Word_Speak->toolTip().contains(QStringLiteral("没有找到声音设备")));
        QVERIFY(speaker.Asked().isEmpty());
        // Waits until the speaker has nothing left to do before the test ends.
        QVERIFY(speaker.Wait_Idle());
    }

private:
    // Replaced before each test and dropped after it by init and cleanup.
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Word_Practice)
#include "test_word_practice.moc"
