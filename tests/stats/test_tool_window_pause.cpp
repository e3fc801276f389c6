// A learner's tool window opened over a running practice stops its clocks: the key
// practice's time, speed and keystroke statistics, a speed test's time and free typing's time
// leave out the minute the window stood open, for every tool window, and run on after it.
#include "practice/practice_fixture.h"

#include "app/activity_pause.h"
#include "app/navigation.h"
#include "freetype/free_type.h"
#include "notebook/form_mistake_notebook.h"
#include "own/form_own_material.h"
#include "practice/core/figures.h"
#include "practice/key/key_practice.h"
#include "speedtest/internal_test.h"
#include "stats/form_key_heatmap.h"
#include "stats/form_progress.h"
#include "stats/key_stats.h"
#include "stats/weak_key_practice.h"

#include <QLabel>
#include <QMessageBox>
#include <QTimer>

using namespace Practice_Test;

namespace {
const QDate Day_One(2026, 3, 2);

enum class Tool { None, Heatmap, Progress, Notebook, Own_Material, Weak_Keys };

// The window of the tool open on screen.
QDialog *Open_Tool_Window()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return qobject_cast<QDialog *>(modal);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QDialog *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Opens the tool's window as its menu entry does, runs while_open while it is on screen and
// closes it. The windows shown with exec() are handled from a timer inside their loop.
bool Use_Tool(Tool tool, const std::function<void()> &while_open)
{
    bool seen = false;
    const auto inside = [&] {
        QDialog *window = Open_Tool_Window();
        if (!window)
            return false;
        seen = true;
        while_open();
        window->reject();
        return true;
    };
    const auto inside_loop = [&](const std::function<void()> &show) {
        auto *timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, inside] {
            if (inside()) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
        show();
    };
    switch (tool) {
    case Tool::None: while_open(); return true;
    case Tool::Heatmap: inside_loop(&Show_Key_Heatmap); break;
    case Tool::Progress: inside_loop(&Show_Progress); break;
    case Tool::Weak_Keys: inside_loop([] { Start_Weak_Key_Practice(); }); break;
    case Tool::Notebook:
        Show_Mistake_Notebook();
        inside();
        break;
    case Tool::Own_Material:
        Show_Own_Material();
        inside();
        break;
    }
    QCoreApplication::processEvents();
    return seen;
}

void Add_Tool_Rows()
{
    QTest::addColumn<int>("tool");
    QTest::newRow("no window") << int(Tool::None);
    QTest::newRow("键盘热图") << int(Tool::Heatmap);
    QTest::newRow("学习进度") << int(Tool::Progress);
    QTest::newRow("错词本") << int(Tool::Notebook);
    QTest::newRow("我的材料") << int(Tool::Own_Material);
    QTest::newRow("弱键练习 without weak keys") << int(Tool::Weak_Keys);
}
} // namespace

class Test_Tool_Window_Pause : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        qputenv("XDG_DATA_HOME", env->Path(QStringLiteral("data")).toUtf8());
        Key_Stats().Flush();
        Key_Stats().Today = [] { return Day_One; };
    }
    void cleanup()
    {
        QVERIFY(!Practice_Clock_Stopped());
        Key_Stats().Today = [] { return QDate::currentDate(); };
        env.reset();
    }

    // A key-practice line: 4 s, two keys, the window for a minute, 3 s, a key. Its time,
    // speed and each key's timing are those of the line without the window.
    void key_practice_line_data() { Add_Tool_Rows(); }
    void key_practice_line()
    {
        QFETCH(int, tool);
        env->Write(QStringLiteral("English/Character/0.txt"), "lf11abcd\r\n");
        Navigation.Practice_Type = Stats_Activity::Key;
        Screen_Host host;
        auto *practice = new Key_Practice(host.screen);
        Key_Preview preview(practice);
        host.Show();
        practice->Prepare(0);
        practice->Start();
        QTest::mouseClick(practice->Controls.Image_Key_Char[0], Qt::LeftButton);
        env->clock.Advance(4000);
        Type(&host.window, QStringLiteral("a"));
        env->clock.Advance(300);
        Type(&host.window, QStringLiteral("b"));
        practice->Timer_Check_Tick();
        QLabel *time = practice->Controls.Label_Key_Char_Time_Info;
        const QString before = time->text();
        QString during;
        QVERIFY(Use_Tool(Tool(tool), [&] {
            if (Tool(tool) != Tool::None) {
                QVERIFY(Practice_Clock_Stopped());
                env->clock.Advance(60000);
                practice->Timer_Check_Tick();
                during = time->text();
            }
        }));
        if (Tool(tool) != Tool::None)
            QCOMPARE(during, before);
        QVERIFY(!Practice_Clock_Stopped());
        env->clock.Advance(2700);
        Type(&host.window, QStringLiteral("c"));
        practice->Timer_Check_Tick();
        QCOMPARE(time->text(), QStringLiteral("00:07"));
        QCOMPARE(practice->State.Speed, 3 / (7.0 / 3600));
        delete practice;
        // The key after the window was timed over the 2.7 s the practice ran, not 62.7 s.
        const QHash<int, Key_Count> counts = Read_Key_Counts(Day_One, Day_One, Stats_Activity::Key);
        QCOMPARE(counts.value('c').Time_Ms, 2700);
        QCOMPARE(counts.value('b').Time_Ms, 300);
    }

    // The internal speed test's time stands while a window is open and goes on afterwards.
    void speed_test_time_data() { Add_Tool_Rows(); }
    void speed_test_time()
    {
        QFETCH(int, tool);
        env->Write(QStringLiteral("test.txt"), "abcdefghij\nklmnopqrst\n");
        Screen_Host host;
        Speed_Test_Windows quiet;
        quiet.Show_Result = [](const Speed_Test_Result &) {};
        quiet.Show_Begin_Banner = [] {};
        auto *test = new Internal_Test(host.screen, quiet);
        Key_Preview preview(test);
        host.Show();
        test->Prepare(0);
        test->Start();
        QVERIFY(test->Start_With_File(env->Path(QStringLiteral("test.txt"))));
        Type(&host.window, QStringLiteral("abc"));
        env->clock.Advance(20000);
        test->Timer_Check_Tick();
        QCOMPARE(test->Test_Elapsed, 20.0);
        double during = -1;
        QVERIFY(Use_Tool(Tool(tool), [&] {
            if (Tool(tool) != Tool::None) {
                env->clock.Advance(60000);
                test->Timer_Check_Tick();
                during = test->Test_Elapsed;
            }
        }));
        if (Tool(tool) != Tool::None)
            QCOMPARE(during, 20.0);
        env->clock.Advance(10000);
        test->Timer_Check_Tick();
        QCOMPARE(test->Test_Elapsed, 30.0);
        QCOMPARE(test->Controls.Label_In_Speed_Test_Time_Info->text(), Time_Text(30));
        test->Leave();
        delete test;
    }

    // Free typing's run time leaves the window out too.
    void free_typing_time()
    {
        Screen_Host host;
        auto *editor = new Free_Type(host.screen);
        Key_Preview preview(editor);
        host.Show();
        editor->Prepare(0);
        editor->Start();
        QTest::mouseClick(editor->Controls.Image_Free_Type[Free_Type::Start_Button], Qt::LeftButton);
        Type(&host.window, QStringLiteral("ab"));
        env->clock.Advance(5000);
        QVERIFY(Use_Tool(Tool::Heatmap, [&] { env->clock.Advance(60000); }));
        env->clock.Advance(5000);
        editor->Free_Type_Tick();
        QCOMPARE(editor->Controls.Label_Type_Time->text(), QStringLiteral("00:10"));
        delete editor;
    }

    // Pauses nest, and a window destroyed without finishing still lets the clock run.
    void pauses_nest_and_end_once()
    {
        const double start = Now_Seconds();
        {
            Activity_Pause_Scope outer;
            env->clock.Advance(1000);
            auto *window = new QDialog;
            Pause_While_Open(window);
            env->clock.Advance(1000);
            window->reject();
            QVERIFY(Practice_Clock_Stopped());
            delete window;
            QVERIFY(Practice_Clock_Stopped());
        }
        QVERIFY(!Practice_Clock_Stopped());
        auto *window = new QDialog;
        Pause_While_Open(window);
        env->clock.Advance(1000);
        delete window;
        QVERIFY(!Practice_Clock_Stopped());
        env->clock.Advance(500);
        QCOMPARE(Now_Seconds() - start, 0.5);
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Tool_Window_Pause)
#include "test_tool_window_pause.moc"
