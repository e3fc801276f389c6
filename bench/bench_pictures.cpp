// Loading one picture by name from the picture library, drawn at 1× and at 2× (the one a
// high-density screen gets): median and slowest over every name, for each ratio.
#include "platform/picture_library.h"
#include "platform/picture_names.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString library = qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/bmpRes.dll");
    if (!Open_Picture_Library(library)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(library));
        return 1;
    }
    std::printf("picture library: %.1f MB\n", QFileInfo(library).size() / 1e6);
    bool fast = true;
    for (const qreal ratio : {1.0, 2.0}) {
        // Each picture is loaded several times; its median is its loading time, so one
        // scheduling hiccup on a busy machine does not count as a slow picture.
        const int rounds = 7;
        std::vector<double> medians;
        QString slowest_name;
        double slowest = 0;
        Library_Picture(QStringLiteral("myjm"), ratio); // maps the library file
        for (const QString &name : Required_Picture_Names()) {
            std::vector<double> times;
            for (int round = 0; round < rounds; ++round) {
                QElapsedTimer timer;
                timer.start();
                const QPixmap picture = Library_Picture(name, ratio);
                times.push_back(timer.nsecsElapsed() / 1e6);
                if (picture.isNull() || picture.devicePixelRatio() != ratio) {
                    std::fprintf(stderr, "missing picture %s at %gx\n", qPrintable(name), ratio);
                    return 1;
                }
            }
            std::sort(times.begin(), times.end());
            const double median = times[times.size() / 2];
            medians.push_back(median);
            if (median > slowest) {
                slowest = median;
                slowest_name = name;
            }
        }
        std::sort(medians.begin(), medians.end());
        std::printf("load one picture at %gx: median %.3f ms over %zu pictures, slowest picture %.3f ms (%s) "
                    "(target 2 ms)\n",
            ratio, medians[medians.size() / 2], medians.size(), slowest, qPrintable(slowest_name));
        fast = fast && slowest <= 2.0;
    }
    return fast ? 0 : 1;
}
