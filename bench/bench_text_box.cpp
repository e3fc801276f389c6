// Text box speed: one keystroke that the practice colours at once (Change → Color_Range of
// the typed character), typed at the start and at the end of a 60-character line, in a
// one-line box and at the bottom of a 300-line text. The time includes the repaint.
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QTest>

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

// Median milliseconds of one coloured keystroke at box position `at` of `text`.
double Keystroke_Ms(Rich_Text_Box &box, const QString &text, int at)
{
    std::vector<double> times;
    for (int round = 0; round < 300; ++round) {
        box.Set_Text(text);
        box.Set_SelStart(at);
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(&box, Qt::Key_K);
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(times);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Rich_Text_Box box;
    box.resize(600, 300);
    box.show();
    QApplication::setActiveWindow(&box);
    box.setFocus();
    QCoreApplication::processEvents();
    box.On_Change = [&box] {
        const int typed = box.SelStart() - 1;
        box.Color_Range(typed, 1, (typed % 2) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    };

    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, then naps. 0123");
    QString page;
    for (int i = 0; i < 300; ++i)
        page += line + QStringLiteral("\r\n");
    const int last_line_start = int(page.size()) - int(line.size()) - 2;

    const double line_start = Keystroke_Ms(box, line, 0);
    const double line_end = Keystroke_Ms(box, line, int(line.size()));
    const double page_start = Keystroke_Ms(box, page, last_line_start);
    const double page_end = Keystroke_Ms(box, page, last_line_start + int(line.size()));
    std::printf("keystroke + Color_Range, 60-character line: at the start %.3f ms, at the end %.3f ms (median)\n",
        line_start, line_end);
    std::printf("keystroke + Color_Range, last line of 300:  at the start %.3f ms, at the end %.3f ms (median)\n",
        page_start, page_end);
    return 0;
}
