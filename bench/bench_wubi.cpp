// Wubi practice: a code lookup in the full character dictionary of the installation
// (wbx.dic, about 21,000 entries), a generated lesson of 100 lines (two-character words),
// and a keystroke on the Wubi screen including the hint that follows it.
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "chinese/wubi_material.h"
#include "chinese/wubi_practice.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/core/timer_check.h"
#include "settings/store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms_Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString installed = qEnvironmentVariable("KX_DIR");
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    QDir().mkpath(dir.filePath(QStringLiteral("Chinese/Wubi")));
    for (const char *name : {"wbx.dic", "cizu2.dic"})
        QFile::copy(installed + QStringLiteral("/Chinese/Wubi/") + QLatin1String(name),
            dir.filePath(QStringLiteral("Chinese/Wubi/")) + QLatin1String(name));
    Set_App_Path(dir.path());
    int status = 0;

    // 1. lookups: characters spread over the whole dictionary, the last ones included
    Wubi_Dictionary dictionary;
    if (!dictionary.Load(Wubi_Dictionary_Path(0, false))) {
        std::printf("wbx.dic not found in %s\n", qPrintable(installed));
        return 1;
    }
    // characters spread over the whole range (common ones near the start of the file, rare
    // ones near its end, and some the dictionary lacks)
    QStringList keys;
    for (int c = 0x4E00; c < 0x9FA5; c += 97)
        keys.append(QString(QChar(c)));
    std::vector<double> times;
    int found = 0;
    for (const QString &key : keys) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i)
            found += dictionary.Find_Wubi_Code(key).isEmpty() ? 0 : 1;
        times.push_back(Ms_Since(start) / 100);
    }
    const double lookup = Median(times);
    std::printf("Find_Wubi_Code in wbx.dic (%d entries): %.5f ms median over %lld characters (%d found)\n",
        dictionary.Size(), lookup, (long long)keys.size(), found / 100);
    std::printf("  target 0.1 ms: %s\n", lookup <= 0.1 ? "met" : "MISSED");
    status |= lookup <= 0.1 ? 0 : 1;

    // 2. a generated lesson of 100 lines from the two-character words
    times.clear();
    int lines = 0;
    for (int round = 0; round < 20; ++round) {
        Wubi_Lesson lesson;
        const auto start = std::chrono::steady_clock::now();
        lines = Make_Word_Group_Lesson(Wubi_Dictionary_Path(4, false), QStringLiteral("二字词组"), lesson,
            [] { return QRandomGenerator::global()->generateDouble(); });
        times.push_back(Ms_Since(start));
    }
    const double generate = Median(times);
    std::printf("Make_Word_Group_Lesson from cizu2.dic: %d lines in %.3f ms (median of 20)\n", lines, generate);
    std::printf("  target 50 ms: %s\n", generate <= 50 && lines == 100 ? "met" : "MISSED");
    status |= generate <= 50 && lines == 100 ? 0 : 1;

    // 3. a keystroke on the screen: one character committed, compared, coloured, hinted
    QWidget window;
    window.resize(640, 479);
    auto *screen = new Picture_Box(&window);
    Move_Twips(screen, 0, 1590, 9600, 5598);
    Wubi_Practice practice(screen);
    window.show();
    Save_Setting(QStringLiteral("Setting\\Chinese\\Wubi"), QStringLiteral("Info"), QStringLiteral("1"));
    practice.Prepare(7); // two-character words, hints on
    practice.Start();
    Rich_Text_Box *user = practice.Controls.RichText_Wubi_User;
    times.clear();
    for (int round = 0; round < 300; ++round) {
        const QString line = practice.Controls.RichText_Wubi_Source->Text();
        const int at = practice.State.User_Len;
        if (at >= line.size()) {
            practice.Start_Wubi_Line();
            continue;
        }
        QInputMethodEvent event;
        event.setCommitString(line.mid(at, 1));
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(user, &event);
        times.push_back(Ms_Since(start));
    }
    Set_Timer_Check_Enabled(false);
    const double key = Median(times);
    std::printf("keystroke on the Wubi screen with its hint: %.4f ms (median of %zu)\n", key, times.size());
    std::printf("  target 0.5 ms: %s\n", key <= 0.5 ? "met" : "MISSED");
    status |= key <= 0.5 ? 0 : 1;
    return status;
}
