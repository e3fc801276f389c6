// Key-position practice on its screen, driven like a learner drives it: the Start button
// clicked, single keys pressed through the main window's key preview, the line typed into
// the real line box, the end-of-line box answered, the remembered place read back.
#include "practice_fixture.h"

#include "practice/core/end_of_unit.h"

#include "app/layout.h"
#include "platform/rich_text_box.h"
#include "practice/core/key_table.h"
#include "practice/core/timer_check.h"
#include "practice/key/key_practice.h"
#include "settings/keys.h"

#include <QLabel>
#include <QTimer>

using namespace Practice_Test;

namespace {
const QString Line_Num = QStringLiteral("Setting\\English\\Char\\Remember\\Line Num");
const QString Count_Num = QStringLiteral("Setting\\English\\Char\\Remember\\Count Num");

// A lesson of three lines (an empty line and a header without characters are no lines).
const QByteArray Main_Lesson = "lf11abcd\r\n"
                               "\r\n"
                               "rf11\r\n"
                               "RF22A1;\r\n"
                               "bm33kk\r\n";
const QByteArray Keypad_Lesson = "ra111+.\r\n";

struct Key_Screen {
    explicit Key_Screen(Environment &env) : env(env)
    {
        practice = new Key_Practice(host.screen);
        preview = std::make_unique<Key_Preview>(practice);
        host.Show();
        practice->Prepare(0);
        practice->Start();
    }
    ~Key_Screen() { delete practice; }
    void Click_Start() { QTest::mouseClick(practice->Controls.Image_Key_Char[0], Qt::LeftButton); }
    void Keys(const QString &text) { Type(&host.window, text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        Press(&host.window, key, modifiers, text);
    }
    QString Points() const { return practice->Controls.Label_Key_Char_Count->text(); }
    QString Hint() const { return practice->Controls.Label_Key_Char_Show_Msg->text(); }
    int Misses_Shown() const
    {
        int n = 0;
        for (Image_Control *mark : practice->Controls.Image_Key_Char_Miss)
            n += mark->Has_Picture() ? 1 : 0;
        return n;
    }
    bool Line_Phase() const { return practice->Controls.Picture_Input->isVisible(); }
    Rich_Text_Box *User() const { return practice->Controls.RichText_Char_User; }
    QString Colours() const
    {
        QString out;
        for (int i = 0; i < User()->Text_Length(); ++i)
            out += User()->Char_Color(i) == Color_Wrong ? QLatin1Char('r') : QLatin1Char('k');
        return out;
    }

    Environment &env;
    Screen_Host host;
    Key_Practice *practice;
    std::unique_ptr<Key_Preview> preview;
};

QString Stored(const QString &section)
{
    return Get_Setting(section, QStringLiteral("0"), QStringLiteral("(none)"));
}
} // namespace

class Test_Key_Practice : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        env->Write(QStringLiteral("English/Character/0.txt"), Main_Lesson);
        env->Write(QStringLiteral("English/Character/1.txt"), Keypad_Lesson);
    }
    void cleanup() { env.reset(); }

    void lesson_lines_and_hints()
    {
        Key_Lesson lesson;
        QCOMPARE(Load_Key_Lesson(env->Path(QStringLiteral("English/Character/0.txt")), lesson), 3);
        QCOMPARE(lesson.Lines, QStringList({"abcd", "a1;", "kk"}));
        QCOMPARE(lesson.Headers, QStringList({"lf11", "rf22", "bm33"}));
        QCOMPARE(Hint_Text(QStringLiteral("lf11")), QStringLiteral("左手 食指 中档键 课程1"));
        QCOMPARE(Hint_Text(QStringLiteral("ba06")), QStringLiteral("双手 五指 各档键 课程6"));
        QCOMPARE(Hint_Text(QStringLiteral("r+n4")), QStringLiteral("右手 附加 数字档 课程4"));
        QCOMPARE(Hint_Text(QStringLiteral("1111")), QStringLiteral("数字键盘的练习"));
        QCOMPARE(Hint_Text(QStringLiteral("xx11")), QStringLiteral(" 中档键 课程1"));
        QCOMPARE(Load_Key_Lesson(env->Path(QStringLiteral("English/Character/9.txt")), lesson), 0);
        // A huge line is cut to what the practice array holds.
        env->Write(QStringLiteral("big.txt"), "lf11" + QByteArray(5000, 'f') + "\r\n");
        QCOMPARE(Load_Key_Lesson(env->Path(QStringLiteral("big.txt")), lesson), 1);
        QCOMPARE(lesson.Lines.at(0).size(), Key_Line_Max_Chars);
    }

    // The shipped lessons read as lessons of this format.
    void shipped_lessons_load()
    {
        const QString kx = qEnvironmentVariable("KX_DIR");
        for (const char *name : {"0.txt", "1.txt"}) {
            Key_Lesson lesson;
            QVERIFY(Load_Key_Lesson(kx + QStringLiteral("/English/Character/") + QLatin1String(name), lesson) > 10);
            for (int i = 0; i < lesson.Line_Count(); ++i) {
                QVERIFY2(
                    !Hint_Text(lesson.Headers.at(i)).startsWith(QLatin1Char(' ')), qPrintable(lesson.Headers.at(i)));
                const int method = QLatin1String(name) == QLatin1String("1.txt") ? 1 : 0;
                for (QChar c : lesson.Lines.at(i))
                    QVERIFY2(Key_Image_Of(c.unicode(), method) != No_Key, qPrintable(lesson.Lines.at(i)));
            }
        }
    }

    void before_start_keys_only_click()
    {
        Key_Screen s(*env);
        QCOMPARE(s.Hint(), QStringLiteral("左手 食指 中档键 课程1"));
        QCOMPARE(s.Points(), QStringLiteral("0"));
        QCOMPARE(s.practice->Keyboard.Highlighted(), 0);
        Clear_Sounds();
        s.Keys(QStringLiteral("a"));
        QCOMPARE(Sounds(), QStringList({"click.wav"}));
        QCOMPARE(s.practice->State.Score, 0);
        QVERIFY(!Practice_Flags.Practice_Started);
        QVERIFY(!s.practice->Controls.Image_Key_Char[1]->isEnabled());
    }

    void single_keys_data()
    {
        QTest::addColumn<QString>("start_points");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("misses");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("wrong_key"); // key image showing the wrong-key mark, or -88
        QTest::addColumn<QString>("sounds");
        // Line 2 is "a1;".
        QTest::newRow("the other character of each key counts") << "0"
                                                                << "A!:" << 60 << 0 << 4 << No_Key << "type type type";
        QTest::newRow("plain characters") << "0"
                                          << "a1;" << 60 << 0 << 4 << No_Key << "type type type";
        QTest::newRow("wrong key costs 20 and a miss") << "0"
                                                       << "ax" << 0 << 1 << 2 << 23 << "type cw";
        QTest::newRow("points never below 0") << "0"
                                              << "x" << 0 << 1 << 1 << 23 << "cw";
        QTest::newRow("10 points stay 10") << "10"
                                           << "q" << 10 << 1 << 1 << 16 << "cw";
        QTest::newRow("a key without an image still misses") << "40"
                                                             << "\x1b" << 20 << 1 << 1 << No_Key << "";
    }
    void single_keys()
    {
        QFETCH(QString, start_points);
        QFETCH(QString, keys);
        QFETCH(int, points);
        QFETCH(int, misses);
        QFETCH(int, position);
        QFETCH(int, wrong_key);
        QFETCH(QString, sounds);
        Save_Setting(Line_Num, QStringLiteral("0"), QStringLiteral("2"));
        Save_Setting(Count_Num, QStringLiteral("0"), start_points);
        Key_Screen s(*env);
        QCOMPARE(s.Points(), start_points);
        QCOMPARE(s.Hint(), QStringLiteral("右手 食指 上档键 课程2"));
        s.Click_Start();
        Clear_Sounds();
        for (QChar c : keys) {
            if (c == QLatin1Char('\x1b'))
                s.Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            else
                s.Keys(QString(c));
        }
        QCOMPARE(s.practice->State.Score, points);
        QCOMPARE(s.Points(), QString::number(points));
        QCOMPARE(s.practice->Miss_Count, misses);
        QCOMPARE(s.Misses_Shown(), misses);
        QCOMPARE(s.practice->State.Expected_Pos, position);
        QCOMPARE(s.practice->State.Typed_Count, keys.size());
        const int expected_key = Key_Image_Of(position <= 3 ? QStringLiteral("a1;").at(position - 1).unicode() : 13, 0);
        QCOMPARE(s.practice->Keyboard.Highlighted(), expected_key);
        QVERIFY(s.practice->Controls.Image_Character[expected_key]->Has_Picture());
        for (int k = 0; k < Key_Image_Count; ++k)
            if (k != expected_key)
                QCOMPARE(s.practice->Controls.Image_Character[k]->Has_Picture(), k == wrong_key);
        QStringList heard = Sounds();
        heard.replaceInStrings(QStringLiteral(".wav"), QString());
        QCOMPARE(heard.join(QLatin1Char(' ')), sounds);
        QVERIFY(!s.Line_Phase());
    }

    void ctrl_held_makes_a_wrong_key_free()
    {
        Key_Screen s(*env);
        s.Click_Start();
        s.Keys(QStringLiteral("a"));
        Clear_Sounds();
        s.Key(Qt::Key_Control, Qt::ControlModifier);
        s.Key(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
        QCOMPARE(s.practice->State.Score, 20);
        QCOMPARE(s.practice->Miss_Count, 0);
        QCOMPARE(s.practice->State.Typed_Count, 1);
        QCOMPARE(Sounds(), QStringList());
        // Without Ctrl the same key is a miss again.
        s.Keys(QStringLiteral("x"));
        QCOMPARE(s.practice->Miss_Count, 1);
        QCOMPARE(s.practice->State.Score, 0);
    }

    // Resumed at line 2 with 100 points: ten wrong keys fill the miss marks, the key's
    // release asks whether to repeat, and yes gives back the points the line began with.
    void tenth_miss_asks_and_repeat_restores_the_points_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes repeats the line") << 0;
        QTest::newRow("no stops") << 1;
    }
    void tenth_miss_asks_and_repeat_restores_the_points()
    {
        QFETCH(int, answer);
        Save_Setting(Line_Num, QStringLiteral("0"), QStringLiteral("2"));
        Save_Setting(Count_Num, QStringLiteral("0"), QStringLiteral("100"));
        Key_Screen s(*env);
        s.Click_Start();
        s.Keys(QStringLiteral("a"));
        env->Boxes.Answers = {answer};
        for (int i = 0; i < 9; ++i)
            s.Keys(QStringLiteral("z"));
        QCOMPARE(s.Misses_Shown(), 9);
        QCOMPARE(env->Boxes.Shown, QStringList());
        s.Keys(QStringLiteral("z"));
        QCOMPARE(env->Boxes.Shown, QStringList({"YesNo"}));
        if (answer == 0) {
            QCOMPARE(s.practice->State.Score, 100);
            QCOMPARE(s.Points(), QStringLiteral("100"));
            QCOMPARE(s.Misses_Shown(), 0);
            QCOMPARE(s.practice->State.Expected_Pos, 1);
            QCOMPARE(s.practice->State.Typed_Count, 0);
            QVERIFY(Practice_Flags.Practice_Started);
            // The line goes on normally.
            s.Keys(QStringLiteral("a"));
            QCOMPARE(s.practice->State.Score, 120);
        } else {
            QVERIFY(!Practice_Flags.Practice_Started);
            QVERIFY(s.practice->Controls.Image_Key_Char[0]->isEnabled());
            // Stopped and ready again at the remembered line with the remembered points.
            QCOMPARE(s.practice->State.Line_No, 2);
            QCOMPARE(s.Points(), QStringLiteral("100"));
        }
    }

    void eleventh_miss_costs_nothing()
    {
        Save_Setting(Count_Num, QStringLiteral("0"), QStringLiteral("400"));
        Key_Screen s(*env);
        s.Click_Start();
        env->Boxes.Answers = {1};
        // Keys held down: no release comes between the presses.
        for (int i = 0; i < 11; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
            QApplication::sendEvent(&s.host.window, &press);
        }
        QCOMPARE(s.practice->State.Score, 200);
        QCOMPARE(s.practice->Miss_Count, 10);
        QCOMPARE(s.Misses_Shown(), 10);
        QVERIFY(env->Boxes.Shown.isEmpty());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(&s.host.window, &release);
        QCOMPARE(env->Boxes.Shown, QStringList({"YesNo"}));
        QVERIFY(!Practice_Flags.Practice_Started);
    }

    // A whole line: single keys, the line box, Enter, the box chosen by the 0.9 rule and the
    // place stored when the learner goes on.
    void whole_line_and_the_end_of_line_box_data()
    {
        QTest::addColumn<int>("wrong_single_keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("gained");
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("summary");
        QTest::newRow("no mistake: three buttons") << 0 << "YesRetryNo" << 200 << 9 << "第 1 行：全部正确，没有错误。";
        // 180 points over 10 keystrokes is 0.9 exactly: two buttons.
        QTest::newRow("one mistake: 0.9 exactly") << 1 << "YesNo" << 180 << 10 << "第 1 行：正确率 90.00%，错了 1 次。";
    }
    void whole_line_and_the_end_of_line_box()
    {
        QFETCH(int, wrong_single_keys);
        QFETCH(QString, box);
        QFETCH(int, gained);
        QFETCH(int, typed);
        QFETCH(QString, summary);
        Key_Screen s(*env);
        s.Click_Start();
        s.Keys(QStringLiteral("a"));
        for (int i = 0; i < wrong_single_keys; ++i)
            s.Keys(QStringLiteral("m"));
        s.Keys(QStringLiteral("bcd"));
        QVERIFY(!s.Line_Phase());
        QCOMPARE(s.practice->Keyboard.Highlighted(), int(Key_Image::Enter));
        s.Key(Qt::Key_Return);
        QVERIFY(s.Line_Phase());
        QVERIFY(s.User()->hasFocus());
        QCOMPARE(s.practice->Controls.RichText_Char_Source->Text(), QStringLiteral("abcd"));
        QCOMPARE(s.practice->Keyboard.Highlighted(), 0);

        // Enter before the end: the error sound and nothing else.
        s.Keys(QStringLiteral("ab"));
        Clear_Sounds();
        s.Key(Qt::Key_Return);
        QCOMPARE(Sounds(), QStringList({"cw.wav"}));
        QCOMPARE(s.User()->Text(), QStringLiteral("ab"));
        QVERIFY(env->Boxes.Shown.isEmpty());
        // A wrong character, taken back: its penalty stays.
        const int before = s.practice->State.Score;
        s.Keys(QStringLiteral("x"));
        QCOMPARE(s.Colours(), QStringLiteral("kkr"));
        QCOMPARE(s.practice->State.Score, before - 20);
        s.Key(Qt::Key_Backspace);
        QCOMPARE(s.practice->State.Score, before - 20);
        // A right one taken back costs its 20 points again.
        s.Keys(QStringLiteral("c"));
        s.Key(Qt::Key_Backspace);
        QCOMPARE(s.practice->State.Score, before - 20);
        s.Keys(QStringLiteral("cd"));
        QCOMPARE(s.Colours(), QStringLiteral("kkkk"));
        QCOMPARE(s.Points(), QString::number(before + 20));

        // That detour is forgotten: repeat the line cleanly to measure the rule.
        s.practice->Restart_Line();
        QVERIFY(!s.Line_Phase());
        QCOMPARE(s.practice->State.Score, 0);
        s.Keys(QStringLiteral("a"));
        for (int i = 0; i < wrong_single_keys; ++i)
            s.Keys(QStringLiteral("m"));
        s.Keys(QStringLiteral("bcd\r"));
        QVERIFY(s.Line_Phase());
        s.Keys(QStringLiteral("abcd"));
        env->Boxes.Answers = {0};
        Clear_Sounds();
        s.Key(Qt::Key_Return);
        QCOMPARE(Sounds(), QStringList({"enter.wav", "win.wav"}));
        QCOMPARE(env->Boxes.Shown, QStringList({box}));
        // The box says how the line went, in words that fit both boxes.
        QCOMPARE(End_Of_Unit_Summary, summary);
        QCOMPARE(s.practice->State.Typed_Count, 0); // counted afresh for the next line
        if (box == QLatin1String("YesRetryNo")) {
            // Next line: the place is stored, the hint and highlight follow the new line.
            QCOMPARE(s.practice->State.Line_No, 2);
            QCOMPARE(Stored(Line_Num), QStringLiteral("2"));
            QCOMPARE(Stored(Count_Num), QString::number(gained));
            QCOMPARE(s.Hint(), QStringLiteral("右手 食指 上档键 课程2"));
            QCOMPARE(s.practice->Keyboard.Highlighted(), 0);
            QVERIFY(!s.Line_Phase());
            QCOMPARE(s.practice->State.Line_Start_Score, gained);
        } else {
            // Yes on the two-button box repeats the line from its starting points.
            QCOMPARE(s.practice->State.Line_No, 1);
            QCOMPARE(s.practice->State.Score, 0);
            QCOMPARE(Stored(Line_Num), QStringLiteral("(none)"));
        }
        Q_UNUSED(typed);
    }

    // The real three-button box, answered by its keys: Right moves to "repeat", Enter takes it.
    void the_real_box_answers()
    {
        Key_Screen s(*env);
        Show_YesRetryNo_Box = env->Real_YesRetryNo_Box;
        QString seen;
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            answer.stop();
            seen = QString::fromLatin1(box->metaObject()->className());
            QTest::keyClick(box, Qt::Key_Right);
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start();
        s.Click_Start();
        s.Keys(QStringLiteral("abcd\rabcd\r"));
        QCOMPARE(seen, QStringLiteral("Form_YesRetryNo"));
        // Repeat: the same line from its starting points, in the single-key phase.
        QCOMPARE(s.practice->State.Line_No, 1);
        QCOMPARE(s.practice->State.Score, 0);
        QVERIFY(!s.Line_Phase());
        QVERIFY(Practice_Flags.Single_Key_Phase);
    }

    void last_line_resets_the_remembered_place()
    {
        Save_Setting(Line_Num, QStringLiteral("0"), QStringLiteral("3"));
        Save_Setting(Count_Num, QStringLiteral("0"), QStringLiteral("40"));
        Key_Screen s(*env);
        QCOMPARE(s.Hint(), QStringLiteral("双手 中指 下档键 课程3"));
        s.Click_Start();
        s.Keys(QStringLiteral("kk\rkk\r"));
        QVERIFY(env->Boxes.Shown.isEmpty());
        QCOMPARE(Stored(Line_Num), QStringLiteral("1"));
        QCOMPARE(Stored(Count_Num), QStringLiteral("0"));
        // Stopped, and ready at line 1 with 0 points although "Flag" is 1.
        QVERIFY(!Practice_Flags.Practice_Started);
        QVERIFY(!Timer_Check_Enabled());
        QCOMPARE(s.practice->State.Line_No, 1);
        QCOMPARE(s.Points(), QStringLiteral("0"));
        QCOMPARE(s.Hint(), QStringLiteral("左手 食指 中档键 课程1"));
    }

    void flag_0_starts_at_the_beginning()
    {
        Save_Setting(QStringLiteral("Setting\\English\\Char\\Remember"), QStringLiteral("Flag"), QStringLiteral("0"));
        Save_Setting(Line_Num, QStringLiteral("0"), QStringLiteral("3"));
        Save_Setting(Count_Num, QStringLiteral("0"), QStringLiteral("40"));
        Key_Screen s(*env);
        QCOMPARE(s.practice->State.Line_No, 1);
        QCOMPARE(s.Points(), QStringLiteral("0"));
    }

    void remembered_place_beyond_the_lesson_starts_afresh()
    {
        Save_Setting(Line_Num, QStringLiteral("0"), QStringLiteral("77"));
        Save_Setting(Count_Num, QStringLiteral("0"), QStringLiteral("500"));
        Key_Screen s(*env);
        QCOMPARE(s.practice->State.Line_No, 1);
        QCOMPARE(s.Points(), QStringLiteral("0"));
    }

    // The gauge's figure is the speed the practice computed, in keystrokes a minute; the bar
    // stands for it on the scale and stops at the scale's top while the figure goes on.
    void speed_gauge_shows_the_computed_speed_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("elapsed_ms");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("fraction");
        QTest::newRow("nothing typed") << QString() << 500 << QStringLiteral("0 键/分") << 0.0;
        QTest::newRow("mid-scale") << QStringLiteral("ab") << 1200 << QStringLiteral("100 键/分") << 0.5;
        QTest::newRow("wrong keys count") << QStringLiteral("axb") << 1200 << QStringLiteral("150 键/分") << 0.75;
        QTest::newRow("past the top") << QStringLiteral("abc") << 450 << QStringLiteral("400 键/分") << 1.0;
    }
    void speed_gauge_shows_the_computed_speed()
    {
        QFETCH(QString, keys);
        QFETCH(int, elapsed_ms);
        QFETCH(QString, figure);
        QFETCH(double, fraction);
        QCOMPARE(Key_Speed_Scale.Top, 200);
        Key_Screen s(*env);
        QLabel *bar = s.practice->Controls.Label_Key_Speed;
        QLabel *info = s.practice->Controls.Label_Key_Speed_Info;
        QVERIFY(!bar->isVisible() || bar->width() == 0);
        s.Click_Start();
        QVERIFY(bar->isVisible());
        QVERIFY(info->isVisible());
        QCOMPARE(info->text(), QStringLiteral("0 键/分"));
        env->clock.Advance(elapsed_ms);
        s.Keys(keys);
        s.practice->Timer_Check_Tick();
        QCOMPARE(info->text(), figure);
        QCOMPARE(info->text(), Speed_Figure_Text(s.practice->State.Speed));
        const int full = Layout_Rect("Picture_BG(0)", "Label_Key_Speed").width();
        // (within a pixel: the line time is a sum of seconds in floating point)
        QVERIFY2(qAbs(bar->width() - Twips_To_Pixels(qRound(full * fraction))) <= 1,
            qPrintable(QString::number(bar->width())));
        QVERIFY(bar->width() <= Layout_Pixel_Rect("Picture_BG(0)", "Label_Key_Speed").width());
        // The figure and the bar sit inside the screen, clear of the labels of their row.
        const QRect gauge = info->geometry().united(Layout_Pixel_Rect("Picture_BG(0)", "Label_Key_Speed"));
        for (QLabel *other : {s.practice->Controls.Label_Key_Char_Right_or_Wrong_Rate,
                 s.practice->Controls.Label_Key_Char_Count, s.practice->Controls.Label_Key_Char_Time_Info})
            QVERIFY(!gauge.intersects(other->geometry()));
        QVERIFY(s.host.screen->rect().contains(gauge));
        // A new line starts the figure afresh.
        s.practice->Restart_Line();
        QCOMPARE(info->text(), QStringLiteral("0 键/分"));
        QCOMPARE(bar->width(), 0);
    }

    // Elapsed time and the speed bar leave a pause out.
    void a_pause_is_not_counted()
    {
        Key_Screen s(*env);
        s.Click_Start();
        env->clock.Advance(10000);
        s.Keys(QStringLiteral("ab"));
        s.practice->Timer_Check_Tick();
        QCOMPARE(s.practice->Controls.Label_Key_Speed_Info->text(), QStringLiteral("12 键/分"));
        QTest::mouseClick(s.practice->Controls.Image_Key_Char[1], Qt::LeftButton);
        QVERIFY(s.practice->Paused);
        QCOMPARE(s.practice->Controls.Image_Key_Char[1]->toolTip(), QStringLiteral("继续"));
        // Keys are not judged while paused.
        s.Keys(QStringLiteral("c"));
        QCOMPARE(s.practice->State.Expected_Pos, 3);
        env->clock.Advance(30000);
        QTest::mouseClick(s.practice->Controls.Image_Key_Char[1], Qt::LeftButton);
        QVERIFY(!s.practice->Paused);
        QCOMPARE(s.practice->Controls.Image_Key_Char[1]->toolTip(), QStringLiteral("暂停"));
        env->clock.Advance(5000);
        s.practice->Timer_Check_Tick();
        QCOMPARE(s.practice->Controls.Label_Key_Char_Time_Info->text(), QStringLiteral("00:15"));
        QCOMPARE(s.practice->State.Speed, 2 / (15.0 / 3600));
        // 2 keys in 15 s of typing: the figure fell from 12 to 8 a minute.
        QCOMPARE(s.practice->Controls.Label_Key_Speed_Info->text(), QStringLiteral("8 键/分"));
        // The End button stops the practice.
        QTest::mouseClick(s.practice->Controls.Image_Key_Char[2], Qt::LeftButton);
        QVERIFY(!Practice_Flags.Practice_Started);
        QVERIFY(!Timer_Check_Enabled());
    }

    // Two pauses within one line: both are left out of the time and the line's speed, not
    // only the last one.
    void two_pauses_in_one_line_are_both_left_out()
    {
        Key_Screen s(*env);
        s.Click_Start();
        Image_Control *pause = s.practice->Controls.Image_Key_Char[1];
        env->clock.Advance(4000);
        s.Keys(QStringLiteral("a"));
        QTest::mouseClick(pause, Qt::LeftButton);
        env->clock.Advance(30000);
        QTest::mouseClick(pause, Qt::LeftButton);
        env->clock.Advance(3000);
        s.Keys(QStringLiteral("b"));
        QTest::mouseClick(pause, Qt::LeftButton);
        env->clock.Advance(50000);
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(!s.practice->Paused);
        env->clock.Advance(3000);
        s.practice->Timer_Check_Tick();
        QCOMPARE(s.practice->State.Line_No, 1);
        QCOMPARE(s.practice->Controls.Label_Key_Char_Time_Info->text(), QStringLiteral("00:10"));
        QCOMPARE(s.practice->State.Speed, 2 / (10.0 / 3600));
    }

    void keypad_lesson_uses_the_keypad_keys()
    {
        Save_Setting(QStringLiteral("Setting\\English\\Char"), QStringLiteral("Type Method"), QStringLiteral("1"));
        Key_Screen s(*env);
        QVERIFY(s.practice->Controls.Picture_Char_Num_Keyboard->isVisible());
        QCOMPARE(s.Hint(), QStringLiteral("右手 五指 中档键 课程1"));
        QCOMPARE(s.practice->Keyboard.Highlighted(), 59);
        s.Click_Start();
        // A key the keypad lacks is a miss without a mark on a key.
        Clear_Sounds();
        s.Keys(QStringLiteral("a"));
        QCOMPARE(s.practice->Miss_Count, 1);
        QCOMPARE(Sounds(), QStringList());
        s.Keys(QStringLiteral("1+."));
        QCOMPARE(s.practice->Keyboard.Highlighted(), 72);
        s.Key(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
        QVERIFY(s.Line_Phase());
        QCOMPARE(s.practice->Keyboard.Highlighted(), 59);
        s.Keys(QStringLiteral("1+"));
        QCOMPARE(s.practice->Keyboard.Highlighted(), 73);
        // The lesson has one line: its end stores the keypad lesson as finished.
        s.Keys(QStringLiteral(".\r"));
        QCOMPARE(Get_Setting(Line_Num, QStringLiteral("1"), QStringLiteral("(none)")), QStringLiteral("1"));
        QCOMPARE(Get_Setting(Count_Num, QStringLiteral("1"), QStringLiteral("(none)")), QStringLiteral("0"));
    }

    // The figures under the keyboard: the line reached out of the lesson's lines, and the
    // accuracy of the line so far (single keys and the typed line), afresh on each line.
    void line_and_accuracy_figures()
    {
        Key_Screen s(*env);
        QLabel *line = s.practice->Controls.Label_Key_Char_Line_Info;
        QLabel *rate = s.practice->Controls.Label_Key_Char_Right_or_Wrong_Rate;
        QCOMPARE(line->text(), QStringLiteral("第 1 行 / 共 3 行"));
        QCOMPARE(rate->text(), QStringLiteral("—"));
        s.Click_Start();
        const struct {
            const char *Keys;
            const char *Rate;
        } steps[] = {{"a", "100.00%"}, {"m", "50.00%"}, {"bcd", "80.00%"}, {"\r", "83.33%"}, {"abx", "77.78%"}};
        for (const auto &step : steps) {
            s.Keys(QString::fromLatin1(step.Keys));
            QCOMPARE(rate->text(), QString::fromLatin1(step.Rate));
        }
        s.Key(Qt::Key_Backspace);
        s.Keys(QStringLiteral("cd"));
        QCOMPARE(rate->text(), QStringLiteral("81.82%"));
        env->Boxes.Answers = {0};
        s.Key(Qt::Key_Return);
        QCOMPARE(env->Boxes.Shown, QStringList({"YesNo"}));
        // Yes repeats the line: its figure starts again.
        QCOMPARE(line->text(), QStringLiteral("第 1 行 / 共 3 行"));
        QCOMPARE(rate->text(), QStringLiteral("—"));
        s.Keys(QStringLiteral("abcd\rabcd"));
        env->Boxes.Answers = {0};
        s.Key(Qt::Key_Return);
        QCOMPARE(line->text(), QStringLiteral("第 2 行 / 共 3 行"));
        QCOMPARE(rate->text(), QStringLiteral("—"));

        // A remembered place shows before Start; without a lesson there is no line to name.
        Save_Setting(Line_Num, QStringLiteral("0"), QStringLiteral("3"));
        Key_Screen again(*env);
        QCOMPARE(again.practice->Controls.Label_Key_Char_Line_Info->text(), QStringLiteral("第 3 行 / 共 3 行"));
        QFile::remove(env->Path(QStringLiteral("English/Character/0.txt")));
        Key_Screen none(*env);
        QCOMPARE(none.practice->Controls.Label_Key_Char_Line_Info->text(), QString());
    }

    // The keypad lesson's screen has no main keyboard and a legend of the right hand only:
    // the left hand's chips and the keyboard's frame around the keypad panel are gone.
    void keypad_screen_shows_only_the_keypad()
    {
        const auto grab = [this](const char *method) {
            Save_Setting(
                QStringLiteral("Setting\\English\\Char"), QStringLiteral("Type Method"), QString::fromLatin1(method));
            Key_Screen s(*env);
            return s.practice->Controls.Picture_BG->grab().toImage();
        };
        const QImage main = grab("0"), keypad = grab("1");
        QCOMPARE(main.size(), keypad.size());
        const qreal ratio = main.devicePixelRatio();
        const auto differs = [&](const QRect &logical) {
            const QRect r(logical.topLeft() * ratio, logical.size() * ratio);
            return main.copy(r) != keypad.copy(r);
        };
        // The legend: left hand (left of the right index) differs, the right hand is the same.
        const QRect end_button = Layout_Pixel_Rect("Picture_BG(0)", "Image_Key_Char", 2);
        const int legend_end = main.width() / ratio - 14;
        QVERIFY(differs(QRect(end_button.right() + 24, end_button.top() + 6, 40, end_button.height() - 12)));
        QVERIFY(!differs(QRect(legend_end - 30, end_button.top() + 6, 26, end_button.height() - 12)));
        // The strip between the keypad panel and the figures held the keyboard's frame.
        const QRect panel = Layout_Pixel_Rect("Picture_BG(0)", "Picture_Char_Num_Keyboard");
        const QRect strip(panel.left() + 20, panel.bottom() + 1, panel.width() - 40, 6);
        QVERIFY(differs(strip));
    }

    void missing_lesson_offers_nothing()
    {
        QFile::remove(env->Path(QStringLiteral("English/Character/0.txt")));
        Key_Screen s(*env);
        QVERIFY(!s.practice->Controls.Image_Key_Char[0]->isEnabled());
        QCOMPARE(s.Hint(), QString());
        s.practice->Key_Practice_Start();
        QVERIFY(!Practice_Flags.Practice_Started);
    }

    void buttons_show_hover_and_pressed_pictures()
    {
        Key_Screen s(*env);
        Image_Control *start = s.practice->Controls.Image_Key_Char[0];
        QTest::mouseMove(start, QPoint(5, 5));
        QVERIFY(start->Has_Picture());
        QTest::mouseMove(s.host.screen, QPoint(5, 300));
        QVERIFY(!start->Has_Picture());
        Clear_Sounds();
        s.Click_Start();
        QCOMPARE(Sounds(), QStringList({"click.wav"}));
        QVERIFY(!start->isEnabled());
        QVERIFY(Timer_Check_Enabled());
        QCOMPARE(start->toolTip(), QStringLiteral("开始"));
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Key_Practice)
#include "test_key_practice.moc"
