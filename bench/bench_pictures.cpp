// Loading one picture by name from the picture library: median and slowest over every name.
#include "platform/picture_library.h"
#include "platform/picture_names.h"

#include <QElapsedTimer>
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
    std::vector<double> times;
    QString slowest_name;
    double slowest = 0;
    for (int round = 0; round < 3; ++round)
        for (const QString &name : Required_Picture_Names()) {
            QElapsedTimer timer;
            timer.start();
            const QPixmap picture = Library_Picture(name);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (picture.isNull()) {
                std::fprintf(stderr, "missing picture %s\n", qPrintable(name));
                return 1;
            }
            if (round == 0)
                continue;
            times.push_back(ms);
            if (ms > slowest) {
                slowest = ms;
                slowest_name = name;
            }
        }
    std::sort(times.begin(), times.end());
    std::printf("load one picture: median %.3f ms, slowest %.3f ms (%s), %zu loads (target 2 ms)\n",
                times[times.size() / 2], slowest, qPrintable(slowest_name), times.size());
    return slowest <= 2.0 ? 0 : 1;
}
