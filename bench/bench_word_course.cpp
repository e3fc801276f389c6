// Word practice start-up: a course of 10,000 entries (GBK, Chinese explanations) is read
// and the remembered word, near the end, is found by its byte offset. Also the whole start
// of the practice screen on that course (settings, course, first word shown).
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/text_file.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice.h"
#include "settings/store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
// With 50 samples this returns element 25, and with 20 samples element 10.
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
    QTemporaryDir dir;
    // Settings and the application path point into the temporary folder, so the practice reads the
    // generated course and leaves the real settings alone.
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    Set_App_Path(dir.path());
    QDir().mkpath(dir.filePath(QStringLiteral("English/Word")));

    // 10,000 entries like the shipped courses: a word, "#", a short Chinese explanation.
    QString text;
    // Holds one 1-based byte offset per entry, marking where its line starts.
    QList<qint32> offsets;
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i) {
        QString word;
        // Spells i+1 in base 26, least significant letter first: i=0 gives "b", and i=25 (n=26)
        // gives "ab".
        for (int n = i + 1; n > 0; n /= 26)
            word += QChar('a' + n % 26);
        // The line is encoded to GBK first, so the offsets count the file's bytes, not characters.
        const QByteArray line = Encode_Gbk(
            word + QStringLiteral("ing#n. 第%1个词；练习用的解释 vt. 打字").arg(i + 1) + QStringLiteral("\r\n"));
        // The size is taken before the line is appended, so the first entry gets offset 1.
        offsets.append(qint32(bytes.size()) + 1);
        bytes += line;
    }
    const QString path = dir.filePath(QStringLiteral("English/Word/3.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    file.close();
    const qint32 remembered = offsets.at(9000);

    std::vector<double> times;
    QString found;
    // A fresh Word_Course each round puts both loading and finding inside the timed span.
    for (int round = 0; round < 50; ++round) {
        const auto start = std::chrono::steady_clock::now();
        Word_Course course;
        course.Load(path);
        // Each round starts from a copy of the remembered offset, so every round finds the same
        // entry.
        qint32 begin_pos = remembered;
        Word_Entry entry;
        bool last = false;
        course.Read_Entry(begin_pos, entry, last);
        times.push_back(Ms_Since(start));
        found = entry.Word;
    }
    const double load = Median(times);

    // Saves the remembered offset that the practice's start reads back.
    Save_Setting(QStringLiteral("Setting\\English\\Word\\Remember\\Begin Pos"), QStringLiteral("3"),
        QString::number(remembered));
    QWidget window;
    window.resize(640, 479);
    auto *screen = new Picture_Box(&window);
    Move_Twips(screen, 0, 1590, 9600, 5598);
    Word_Practice practice(screen);
    window.show();
    times.clear();
    for (int round = 0; round < 20; ++round) {
        // Prepare runs outside the timing. Leave ends each round, so the next Start begins afresh.
        practice.Prepare(1);
        const auto start = std::chrono::steady_clock::now();
        practice.Start();
        times.push_back(Ms_Since(start));
        practice.Leave();
    }
    const double whole = Median(times);

    std::printf(
        "word course of 10,000 entries (%lld bytes): read and find the remembered word %.3f ms (median of 50)%s\n",
        (long long)bytes.size(), load, found.isEmpty() ? " [word not found]" : "");
    std::printf(
        "word practice start on that course (settings, course, first word shown): %.3f ms (median of 20)\n", whole);
    std::printf("  target 20 ms: %s\n", load <= 20 ? "met" : "MISSED");
    // The exit status depends only on the course read; the whole start is only printed.
    return load <= 20 ? 0 : 1;
}
