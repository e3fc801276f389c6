// The keyboard heatmap over a year of daily practice (365 days × 100 characters in the
// store): reading the period's counts, colouring and drawing the keyboard, filling the
// tables — the whole window's refresh and one paint, median of 20.
#include "settings/store.h"
#include "stats/form_key_heatmap.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    const QDate today = QDate::currentDate();
    // 100 characters a day: printable ASCII and some Chinese characters.
    QList<int> codes;
    for (int c = 33; c < 33 + 80; ++c)
        codes.append(c);
    for (int i = 0; i < 20; ++i)
        codes.append(0x4e00 + i * 37);
    for (int d = 0; d < 365; ++d) {
        QHash<int, Key_Count> counts;
        for (int i = 0; i < codes.size(); ++i)
            counts.insert(codes.at(i), {40 + (d + i) % 30, (d * 7 + i) % 5, 200L * (40 + (d + i) % 30), 40});
        Store_Key_Counts(today.addDays(-d), (d % 3) * 2, counts);
    }
    Form_Key_Heatmap form;
    form.resize(860, 640);
    form.show();
    QCoreApplication::processEvents();
    QImage image(form.Heatmap->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    std::vector<double> times;
    for (int round = 0; round < 20; ++round) {
        const auto start = std::chrono::steady_clock::now();
        form.Set_Period(Stats_Period::All);
        QPainter painter(&image);
        form.Heatmap->Render(painter, form.Heatmap->size());
        painter.end();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("keyboard heatmap over 365 days x 100 characters (read, tables, drawing at scale 2)\n");
    std::printf("  %.2f ms (median of 20; fastest %.2f, slowest %.2f)\n", median, times.front(), times.back());
    std::printf("  target 100 ms: %s\n", median <= 100 ? "met" : "MISSED");
    return median <= 100 ? 0 : 1;
}
