// Speed tests, records and the typing-curve chart: the records screen filled from 9,999
// stored records and one of its columns sorted; one keystroke of the internal test on a
// full page (the page re-compared, the character coloured, the figures shown); the chart of
// a two-hour free-typing run (14,400 samples) drawn whole.
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "settings/store.h"
#include "speedtest/internal_test.h"
#include "speedtest/records.h"
#include "speedtest/records_store.h"
#include "speedtest/speed_chart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Wall time in milliseconds, taken from the steady clock so that changes to the system clock
// cannot shift a measurement.
double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of this program: on a machine shared with other work the wall time also
// counts the waits for a processor.
double Cpu_Ms()
{
    // std::clock counts processor time since the program started, in CLOCKS_PER_SEC ticks, so
    // callers only use differences; with 1,000,000 ticks a second, 2,500 ticks give 2.5 ms.
    return std::clock() * 1000.0 / CLOCKS_PER_SEC;
}

// Takes its own copy, so sorting leaves the caller's samples in order of measurement.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // With an even count this is the upper of the two middle values: for 10 samples, index 5, the
    // sixth smallest.
    return v[v.size() / 2];
}

// The target is judged on processor time; the wall time is shown beside it.
bool Report(const char *what, double wall_ms, double cpu_ms, double target)
{
    std::printf("  %s: %.2f ms processor time, %.2f ms wall time (target %.0f ms: %s)\n", what, cpu_ms, wall_ms, target,
        cpu_ms <= target ? "met" : "MISSED");
    // True only when the processor time is within the target; the wall time never decides the
    // result.
    return cpu_ms <= target;
}

// 9,999 records in the internal table, written the way saving writes them.
void Store_Records(int count)
{
    Save_Setting(QStringLiteral("Setting\\Test"), QStringLiteral("Max Record"), QString::number(count));
    // All the record writes fall between creating this object and its Commit below.
    Settings_Transaction transaction;
    for (int n = 1; n <= count; ++n) {
        const QString section = Record_Section(Test_Kind::Internal, n);
        Save_Setting(section, QStringLiteral("Name"), QStringLiteral("学员%1").arg(n % 97));
        // For n = 1 this gives 20 + 37 = 57 and a two-digit fraction of 01, so "57.01字/分"; for n =
        // 4 it gives 20 + 148 % 140 = 28, so "28.04字/分".
        Save_Setting(section, QStringLiteral("Speed"),
            QStringLiteral("%1.%2字/分").arg(20 + (n * 37) % 140).arg(n % 100, 2, 10, QLatin1Char('0')));
        Save_Setting(section, QStringLiteral("Number"), QString::number(100 + n % 900));
        Save_Setting(section, QStringLiteral("Rate"), QStringLiteral("%1.00%").arg(80 + n % 20));
        // For n = 125 the minutes are 125 / 60 % 60 = 2 and the seconds are 125 % 60 = 5, so the
        // time reads 08:02:05.
        Save_Setting(section, QStringLiteral("Time"),
            QStringLiteral("2024-03-10 星期天 08:%1:%2")
                .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(n % 60, 2, 10, QLatin1Char('0')));
    }
    Save_Setting(Record_Table_Section(Test_Kind::Internal), QStringLiteral("Total"), QString::number(count));
    transaction.Commit();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    Set_App_Path(qEnvironmentVariable("KX_DIR"));
    Open_Picture_Library(qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/bmpRes.dll"));
    bool met = true;

    QWidget window;
    window.resize(640, 479);
    auto *screen = new Picture_Box(&window);
    Move_Twips(screen, 0, 1590, 9600, 5598);
    window.show();

    // The records screen.
    constexpr int Record_Count = 9999;
    // The records are stored before the records screen is built, so that every Prepare below reads
    // all 9,999.
    Store_Records(Record_Count);
    {
        Records records(screen);
        std::vector<double> show, show_cpu, sort, sort_cpu;
        for (int round = 0; round < 5; ++round) {
            const auto start = Clock::now();
            const double cpu = Cpu_Ms();
            // Each round times a full refill: Prepare, the queued events, and a forced synchronous
            // repaint of the first grid.
            records.Prepare(1);
            QCoreApplication::processEvents();
            records.MSFlexGrid_Record[0]->repaint();
            show.push_back(Ms_Since(start));
            show_cpu.push_back(Cpu_Ms() - cpu);
        }
        for (int round = 0; round < 10; ++round) {
            // Cycles through columns 1 to 5 (round 0 gives 1, round 4 gives 5, round 5 gives 1
            // again), so each column is sorted twice.
            const int column = 1 + round % 5;
            const auto start = Clock::now();
            const double cpu = Cpu_Ms();
            records.Column_Sort(0, column);
            records.MSFlexGrid_Record[0]->repaint();
            sort.push_back(Ms_Since(start));
            sort_cpu.push_back(Cpu_Ms() - cpu);
        }
        // The row count comes from the model, which shows how many records were actually listed.
        std::printf("records screen with %d records (median)\n", records.Models[0]->Data_Row_Count());
        // Report is called before && met, so its line is printed even after an earlier target was
        // missed.
        met = Report("read, listed and drawn", Median(show), Median(show_cpu), 300) && met;
        met = Report("one column sorted and drawn", Median(sort), Median(sort_cpu), 50) && met;
    }

    // One keystroke of the internal test on the last line of a full page.
    {
        QString text;
        for (int line = 0; line < 6; ++line) {
            for (int i = 0; i < 80; ++i)
                text += QChar(0x4E00 + (line * 80 + i) % 2000);
            text += QStringLiteral("\r\n");
        }
        const QString path = dir.filePath(QStringLiteral("page.txt"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        file.close();
        Internal_Test test(screen, Speed_Test_Windows());
        test.Prepare(0);
        test.Start_With_File(path);
        // SkipEmptyParts drops the empty piece after the final CRLF, which leaves exactly six
        // lines.
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Five lines typed, the sixth up to its middle.
        for (int line = 0; line < 5; ++line)
            test.Controls.RichText_User_In_Speed_Test[line]->Set_SelText(lines.at(line));
        Rich_Text_Box *box = test.Controls.RichText_User_In_Speed_Test[5];
        box->Set_SelText(lines.at(5).left(40));
        QCoreApplication::processEvents();
        std::vector<double> times, cpu_times;
        for (int round = 0; round < 400; ++round) {
            // Even rounds type a wrong "#" and odd rounds type the right character at index 40, so
            // both paths are measured.
            const QString typed = round % 2 ? lines.at(5).mid(40, 1) : QStringLiteral("#");
            const auto start = Clock::now();
            const double cpu = Cpu_Ms();
            box->Set_SelText(typed);
            box->repaint();
            times.push_back(Ms_Since(start));
            cpu_times.push_back(Cpu_Ms() - cpu);
            // The untimed undo selects the one character at position 40 and replaces it with
            // nothing, so every round types at the same place.
            box->Set_SelStart(40);
            box->Set_SelLength(1);
            box->Set_SelText(QString());
        }
        std::printf("internal test, one keystroke on a full page (compare, colour, figures, repaint)\n");
        met = Report("median of 400", Median(times), Median(cpu_times), 1) && met;
        test.Leave();
    }

    // The chart of a two-hour run.
    {
        Speed_Samples run;
        for (int k = 1; k <= 14400; ++k) {
            // Dividing by 120 gives one sample every half second, so k = 14,400 ends at 120
            // minutes.
            const double minutes = k / 120.0;
            // The speed stays near 60, with a slow swing of ±25 and a fast ripple of ±8, so it
            // runs from 27 to 93.
            run.append({float(minutes), float(60 + 25 * std::sin(minutes / 7) + 8 * std::sin(k * 0.37))});
        }
        Speed_Chart chart(&window);
        std::vector<double> times, cpu_times;
        for (int round = 0; round < 15; ++round) {
            const auto start = Clock::now();
            const double cpu = Cpu_Ms();
            chart.Show_Speed_Chart(run);
            chart.repaint();
            times.push_back(Ms_Since(start));
            cpu_times.push_back(Cpu_Ms() - cpu);
        }
        std::printf("typing-curve chart of %d samples (median of 15)\n", int(run.size()));
        met = Report("drawn and shown", Median(times), Median(cpu_times), 30) && met;
        // argc > 2 makes sure argv[2] exists before it is read as the path of the picture.
        if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--save-chart"))
            chart.Save_Picture(QString::fromLocal8Bit(argv[2]));
    }
    // The exit code is 0 only if every target above was met.
    return met ? 0 : 1;
}
