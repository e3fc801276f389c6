// Article practice: one keystroke in the multi-line and the overwrite layout at a lesson of
// 1,000 and of 100,000 characters (the time must not grow with the lesson), resuming an
// overwrite lesson at character 50,000, and opening a lesson of 30,000 characters.
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/article/article_practice.h"
#include "practice/core/end_of_unit.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Elapsed milliseconds as a fraction, read from the steady clock so that changes to the wall clock
// cannot skew a measurement.
double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the vector by value, so sorting leaves the caller's samples alone. For an even count it
// returns the upper middle element: 300 samples give index 150. Every caller passes at least five
// samples.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A lesson of about `chars` characters in lines of 60.
QString Lesson(int chars)
{
    // At 59 characters plus CR LF, each full line takes 61. For 1,000 characters the loop stops
    // after 16 lines (976), and the last line adds its first 24 characters.
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog near the river.");
    QString text;
    while (text.size() + line.size() + 2 <= chars)
        text += line + QStringLiteral("\r\n");
    // Appends at least one character, so a lesson that would end exactly on a line break comes out
    // one character longer than asked.
    text += line.left(qMax(1, chars - int(text.size())));
    return text;
}

// One window and one Article_Practice serve every measurement. Only the practice is deleted by
// hand; the picture box goes with the window as its Qt child. The destructor body runs before any
// member is destroyed, so the practice is deleted while its screen still exists.
struct Bench_Screen {
    Bench_Screen()
    {
        window.resize(640, 479);
        screen = new Picture_Box(&window);
        Move_Twips(screen, 0, 1590, 9600, 5598);
        practice = new Article_Practice(screen);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~Bench_Screen() { delete practice; }
    void Enter(int layout)
    {
        // Ends any running practice before the layout setting changes. The layout and
        // Navigation.Practice_Type are then set before Prepare and Start are called.
        practice->Leave();
        Setting_Keys::English_Article_Type_Method.Write(QString::number(layout));
        Navigation.Practice_Type = 2;
        practice->Prepare(2);
        practice->Start();
        // Lets the pending layout and paint events run now, so they do not fall into the first
        // timed keystroke.
        QCoreApplication::processEvents();
    }
    QWidget window;
    Picture_Box *screen;
    Article_Practice *practice;
};

void Write_Lesson(const QString &app, const QString &text)
{
    // Lesson 5, file 1: main selects lesson 5 through Article_Lesson. Truncate makes a shorter
    // lesson fully replace a longer earlier one.
    QDir().mkpath(app + QStringLiteral("/English/Article/5"));
    QFile f(app + QStringLiteral("/English/Article/5/1.txt"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(Encode_Gbk(text));
}

// Median ms of one keystroke 40 characters into the lesson; each timed key is taken back
// with an untimed Backspace.
double Keystroke_Ms(Bench_Screen &s, int layout, const QString &text)
{
    s.Enter(layout);
    // Layout 0 is typed into the multi-line user box; any other layout uses the overwrite box.
    Rich_Text_Box *box
        = layout == 0 ? s.practice->Controls.RichText_Article_User : s.practice->Controls.RichText_Overwrite;
    // Untimed typing moves the position 40 characters into the lesson before measuring.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(box, text.at(i).toLatin1());
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int round = 0; round < 300; ++round) {
        // Odd rounds type the expected character and even rounds type '#', so the median mixes 150
        // right and 150 wrong keystrokes.
        const char key = round % 2 ? text.at(40).toLatin1() : '#';
        const auto start = Clock::now();
        QTest::keyClick(box, key);
        // Kept inside the timed span so the repaint the key causes is counted.
        QCoreApplication::processEvents();
        times.push_back(Ms_Since(start));
        // Taking the key back returns every round to character 40.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    return Median(times);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Settings and lessons live in a temporary directory, which is removed when the directory
    // object goes out of scope.
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    Set_App_Path(dir.path());
    Open_Picture_Library(qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/bmpRes.dll"));
    System_Parameter.Sound_Card_Exist = true;
    // Fixed answers stand in for the dialogs, so no modal box waits for a person during the run.
    Show_YesNo_Box = [] { return 1; };
    Show_YesRetryNo_Box = [] { return 2; };
    Setting_Keys::Article_Lesson.Write(QStringLiteral("5"));
    Setting_Keys::English_Article_Remember_Flag.Write(QStringLiteral("1"));
    Bench_Screen s;
    bool met = true;

    std::printf("article practice, one keystroke (key press, Change or KeyPress, comparison, colour, labels, "
                "stored position, repaint), median of 300\n");
    for (int layout : {0, 1}) {
        double at[2] = {0, 0};
        const int sizes[2] = {1000, 100000};
        for (int k = 0; k < 2; ++k) {
            const QString text = Lesson(sizes[k]);
            Write_Lesson(dir.path(), text);
            // Stores 0 as the remembered position, so each size starts from the beginning of its
            // lesson.
            Save_Setting(QStringLiteral("Setting\\Article\\Remember\\TextLen Index"), QStringLiteral("0 5 1"),
                QStringLiteral("0"));
            at[k] = Keystroke_Ms(s, layout, text);
        }
        // Flat means the large lesson costs at most 1.5 times the small one, or less than 0.02 ms
        // more. With 0.01 and 0.025 ms the ratio is 2.5, but the 0.015 ms gap still counts as
        // flat.
        const bool flat = at[1] <= 1.5 * at[0] || at[1] - at[0] < 0.02;
        const bool ok = at[0] <= 0.5 && at[1] <= 0.5 && flat;
        met = met && ok;
        std::printf("  %s layout: 1,000 characters %.3f ms, 100,000 characters %.3f ms (ratio %.2f) -- target "
                    "0.5 ms and flat: %s\n",
            layout == 0 ? "multi-line" : "overwrite", at[0], at[1], at[1] / at[0], ok ? "met" : "MISSED");
    }

    {
        const QString text = Lesson(60000);
        Write_Lesson(dir.path(), text);
        // Moves the resume point off the slot between CR and LF, so it never splits a line break.
        int position = 50000;
        while (text.at(position - 1) == QLatin1Char('\r'))
            ++position;
        std::vector<double> times;
        for (int round = 0; round < 5; ++round) {
            Save_Setting(QStringLiteral("Setting\\Article\\Remember\\TextLen Index"), QStringLiteral("0 5 1"),
                QString::number(position));
            s.practice->Leave();
            const auto start = Clock::now();
            s.Enter(1);
            // A synchronous repaint puts the colouring and drawing inside the measured time.
            s.practice->Controls.RichText_Overwrite->repaint();
            times.push_back(Ms_Since(start));
        }
        const double ms = Median(times);
        // The run must also actually resume at the stored character: the window start plus the
        // caret offset must equal the position.
        const bool ok = ms <= 200
            && s.practice->Over_Member.Window_Start() + s.practice->Controls.RichText_Overwrite->SelStart() == position;
        met = met && ok;
        std::printf("resuming an overwrite lesson at character 50,000, coloured and shown: %.1f ms (median of 5) -- "
                    "target 200 ms: %s\n",
            ms, ok ? "met" : "MISSED");
    }
    {
        const QString text = Lesson(30000);
        Write_Lesson(dir.path(), text);
        double worst = 0;
        // Layouts 0 to 2; the slowest of the three medians decides the 100 ms target.
        for (int layout : {0, 1, 2}) {
            std::vector<double> times;
            for (int round = 0; round < 5; ++round) {
                s.practice->Leave();
                const auto start = Clock::now();
                s.Enter(layout);
                s.window.repaint();
                times.push_back(Ms_Since(start));
            }
            const double ms = Median(times);
            worst = std::max(worst, ms);
            std::printf("opening a lesson of 30,000 characters, %s layout: %.1f ms (median of 5)\n",
                layout == 0       ? "multi-line"
                    : layout == 1 ? "overwrite"
                                  : "single-line",
                ms);
        }
        met = met && worst <= 100;
        std::printf("  target 100 ms: %s\n", worst <= 100 ? "met" : "MISSED");
    }
    // Exit status 0 only when every target above was met.
    return met ? 0 : 1;
}
