// One keystroke in the key practice's line box, the whole way: the key press, the box's
// Change, the comparison, the colouring, the points label, the keyboard highlight of the
// next key, the source box's prompt and the repaint. Measured at the start and at the end
// of a 60-character line, for a right and for a wrong character.
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "practice/core/practice_state.h"
#include "practice/key/key_practice.h"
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
const QString Line = QStringLiteral("the quick brown fox jumps over the lazy dog; 1234567890 xyz.");

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median milliseconds of one keystroke at 0-based position `at`; each timed key is taken
// back with an untimed Backspace, so every round types at the same place.
double Keystroke_Ms(Key_Practice &practice, int at, bool right)
{
    Rich_Text_Box *user = practice.Controls.RichText_Char_User;
    practice.Open_Line_Box();
    for (int i = 0; i < at; ++i)
        QTest::keyClick(user, Line.at(i).toLatin1());
    QCoreApplication::processEvents();
    const char key = right ? Line.at(at).toLatin1() : '#';
    std::vector<double> times;
    for (int round = 0; round < 400; ++round) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(user, key);
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        QTest::keyClick(user, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    if (user->Text_Length() != at)
        std::printf("  (the box holds %d characters, expected %d)\n", user->Text_Length(), at);
    return Median(times);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    Set_App_Path(dir.path());
    QDir().mkpath(dir.filePath(QStringLiteral("English/Character")));
    QFile lesson(dir.filePath(QStringLiteral("English/Character/0.txt")));
    if (lesson.open(QIODevice::WriteOnly))
        lesson.write("bf11" + Line.toLatin1() + "\r\n");
    lesson.close();
    const bool pictures = Open_Picture_Library(qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/bmpRes.dll"));
    // Sounds are asked for like in a real run (the files are not there, so none plays).
    System_Parameter.Sound_Card_Exist = true;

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

    const double start_right = Keystroke_Ms(practice, 0, true);
    const double end_right = Keystroke_Ms(practice, int(Line.size()) - 1, true);
    const double start_wrong = Keystroke_Ms(practice, 0, false);
    const double end_wrong = Keystroke_Ms(practice, int(Line.size()) - 1, false);
    std::printf("key practice line box, one keystroke (Change, comparison, colour, points, key highlight, repaint)%s\n",
        pictures ? "" : " [no picture library: highlights not drawn]");
    std::printf(
        "  right character: at the start %.3f ms, at the end %.3f ms (median of 400)\n", start_right, end_right);
    std::printf(
        "  wrong character: at the start %.3f ms, at the end %.3f ms (median of 400)\n", start_wrong, end_wrong);
    const double worst = std::max({start_right, end_right, start_wrong, end_wrong});
    std::printf("  target 0.5 ms: %s\n", worst <= 0.5 ? "met" : "MISSED");
    return worst <= 0.5 ? 0 : 1;
}
