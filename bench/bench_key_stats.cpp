// What the per-key statistics add to a keystroke: the interval taken from the clock and the
// count kept in memory, per compared character (median of many rounds), and, for the
// record, the whole key-practice keystroke with the statistics on and off and the
// once-a-second write of a busy minute's counts.
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/key/key_practice.h"
#include "settings/store.h"
#include "stats/key_stats.h"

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
const QString Line = QStringLiteral("the quick brown fox jumps over the lazy dog; 1234567890 xyz.");
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Median ms of one whole keystroke in the line box (typed and taken back untimed).
double Keystroke_Ms(Key_Practice &practice)
{
    Rich_Text_Box *user = practice.Controls.RichText_Char_User;
    practice.Open_Line_Box();
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int round = 0; round < 400; ++round) {
        const auto start = Clock::now();
        QTest::keyClick(user, 't');
        QCoreApplication::processEvents();
        times.push_back(Ms_Since(start));
        QTest::keyClick(user, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    return Median(times);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    Set_App_Path(dir.path());

    // The statistics' own work per compared character, in batches of 100 characters of
    // the line so the clock's resolution does not count.
    Keystroke_Timer timer;
    std::vector<double> per_key;
    for (int round = 0; round < 2000; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i)
            Key_Stats().Record(Line.at(i % Line.size()), i % 7 == 0, timer.Next());
        per_key.push_back(Ms_Since(start) / 100.0);
    }
    const double record_ms = Median(per_key);
    // The write that follows a second of typing, and one of a long day's many characters.
    std::vector<double> writes;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 10; ++i)
            Key_Stats().Record(Line.at((round + i) % Line.size()), false, 150);
        const auto start = Clock::now();
        Key_Stats().Flush();
        writes.push_back(Ms_Since(start));
    }

    // The whole keystroke with and without the statistics.
    QDir().mkpath(dir.filePath(QStringLiteral("English/Character")));
    QFile lesson(dir.filePath(QStringLiteral("English/Character/0.txt")));
    if (lesson.open(QIODevice::WriteOnly))
        lesson.write("bf11" + Line.toLatin1() + "\r\n");
    lesson.close();
    QWidget window;
    window.resize(640, 479);
    auto *screen = new Picture_Box(&window);
    Move_Twips(screen, 0, 1590, 9600, 5598);
    Key_Practice practice(screen);
    window.show();
    QApplication::setActiveWindow(&window);
    practice.Prepare(0);
    practice.Start();
    practice.Key_Practice_Start();
    QCoreApplication::processEvents();
    Key_Stats().Enabled = false;
    const double without = Keystroke_Ms(practice);
    Key_Stats().Enabled = true;
    const double with = Keystroke_Ms(practice);
    Key_Stats().Flush();

    std::printf("per-key statistics\n");
    std::printf("  added to a keystroke: %.5f ms per compared character (median of 2000 x 100)\n", record_ms);
    std::printf("  whole key-practice keystroke: %.3f ms with, %.3f ms without (median of 400 each)\n", with, without);
    std::printf("  write of one second's counts (outside the keystroke): %.3f ms (median of 50)\n", Median(writes));
    const bool met = record_ms <= 0.05;
    std::printf("  target 0.05 ms: %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
