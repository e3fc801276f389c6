// A first copy for the single-instance test: listens under the given name, reports each
// request to come forward, and ends when its standard input closes.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Single_Instance instance(QString::fromLocal8Bit(argv[1]));
    if (!instance.Listen())
        return 3;
    std::printf("listening\n");
    std::fflush(stdout);
    QObject::connect(&instance, &Single_Instance::Come_Forward, [] {
        std::printf("forward\n");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
