// Start-up time and peak memory: runs the built program with --quit-when-shown a number of
// times under the current display (offscreen by default) and reports the medians.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    const QByteArray program = (kx_dir + QStringLiteral("/kx")).toLocal8Bit();
    QTemporaryDir config;
    // qputenv changes environ, which is passed to posix_spawn, so each child starts with an empty,
    // private configuration directory.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const int runs = 15;
    std::vector<double> times;
    std::vector<long> memory;
    // One run more than counted, because the first run is thrown away.
    for (int i = 0; i < runs + 1; ++i) {
        char *args[] = {const_cast<char *>(program.constData()), const_cast<char *>("--quit-when-shown"), nullptr};
        QElapsedTimer timer;
        timer.start();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.constData(), nullptr, nullptr, args, environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", program.constData());
            return 1;
        }
        int status = 0;
        rusage usage{};
        // wait4 blocks until the child ends and fills usage with the child's own resource figures.
        wait4(pid, &status, 0, &usage);
        const double ms = timer.nsecsElapsed() / 1e6;
        // A non-zero exit or a death by signal stops the whole measurement.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "kx --quit-when-shown failed (status %d)\n", status);
            return 1;
        }
        if (i == 0)
            continue; // the first run warms the file cache
        times.push_back(ms);
        memory.push_back(usage.ru_maxrss);
    }
    std::sort(times.begin(), times.end());
    std::sort(memory.begin(), memory.end());
    // With 15 kept runs the median is index 7, the eighth fastest.
    const double median = times[times.size() / 2];
    // After sorting, back() is the largest peak; ru_maxrss is read as kilobytes, so 122,880 gives
    // 120.0 MB.
    const double peak_mb = memory.back() / 1024.0;
    std::printf("start-up to shown and idle: median %.1f ms, slowest %.1f ms (target 400 ms)\n", median, times.back());
    std::printf("peak memory: %.1f MB (target 120 MB)\n", peak_mb);
    // Both the median time and the worst peak memory must be within their targets.
    return (median <= 400 && peak_mb <= 120) ? 0 : 1;
}
