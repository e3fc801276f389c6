// Detect_Input_Methods runs each time a Chinese menu opens, so it must stay quick: at most
// 50 ms with a framework running and 5 ms without one (no waiting on D-Bus time-outs).
//
//   bench_input_methods          measures without a framework (a private session bus on
//                                which no framework's name is owned), then, when the
//                                source tree's run scripts are there, against a real fcitx5
//                                and a real IBus
//   bench_input_methods --here   measures in the surroundings it is started in; with a
//                                display and a framework also the per-key question
//                                Input_Method_Open, in a focused window
#include "chinese/input_method.h"
#include "settings/store.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Runs = 50;

// Input_Method_Open is asked on every key of an English practice (key down and key up).
int Measure_Open_Check()
{
    QLineEdit box;
    box.show();
    box.activateWindow();
    box.setFocus();
    QElapsedTimer timer;
    timer.start();
    // Until the framework has taken the box's input context as the focused one.
    while (!Activate_Wubi() || !Wait_For_Input_Method_Switch(15000) || !Input_Method_Open()) {
        if (timer.elapsed() > 15000) {
            std::printf("Input_Method_Open: the framework did not take the box's input context\n");
            return 1;
        }
        QTest::qWait(50);
    }
    auto median_of = [](int count) {
        std::vector<double> times;
        QElapsedTimer each;
        for (int i = 0; i < count; ++i) {
            each.restart();
            Input_Method_Open();
            times.push_back(double(each.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double open_ms = median_of(200);
    Switch_To_English();
    Wait_For_Input_Method_Switch(5000);
    QTest::qWait(200);
    const double closed_ms = median_of(200);
    std::printf("Input_Method_Open, framework %s: median %.3f ms with Wubi open, %.3f ms with English "
                "(200 calls each)\n",
        qPrintable(Input_Methods.Framework), open_ms, closed_ms);
    std::fflush(stdout);
    return 0;
}

int Measure_Here()
{
    QTemporaryDir dir;
    if (!dir.isValid() || !Use_Settings_File(dir.filePath(QStringLiteral("settings.db")))) {
        std::fprintf(stderr, "bench_input_methods: no settings store\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    Detect_Input_Methods();
    const double first_ms = double(timer.nsecsElapsed()) / 1e6;
    const QString framework = Input_Methods.Framework.isEmpty() ? QStringLiteral("none") : Input_Methods.Framework;
    const double target = framework == QLatin1String("none") ? 5.0 : 50.0;

    // A framework that has just started is still loading its methods; the menu a learner
    // opens meets a settled one. Wait (at most 10 s) until five detections in a row are fast.
    QElapsedTimer settling;
    settling.start();
    for (int fast = 0; fast < 5 && settling.elapsed() < 10000;) {
        timer.restart();
        Detect_Input_Methods();
        fast = double(timer.nsecsElapsed()) / 1e6 <= target ? fast + 1 : 0;
        QThread::msleep(20);
    }

    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        timer.restart();
        Detect_Input_Methods();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[Runs / 2 - 1] + times[Runs / 2]) / 2;
    std::printf("Detect_Input_Methods, framework %s (%lld Wubi, %lld Pinyin methods): median %.3f ms, "
                "fastest %.3f ms, slowest %.3f ms over %d runs; first call of the run %.3f ms; target %.0f ms: %s\n",
        qPrintable(framework), qlonglong(Input_Methods.Wubi_Layouts.size()),
        qlonglong(Input_Methods.Pinyin_Layouts.size()), median, times.front(), times.back(), Runs, first_ms, target,
        median <= target ? "met" : "MISSED");
    std::fflush(stdout);
    int status = median <= target ? 0 : 1;
    if (framework != QLatin1String("none") && qobject_cast<QApplication *>(QCoreApplication::instance()))
        status |= Measure_Open_Check();
    return status;
}

int Run(const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, arguments);
    if (!child.waitForStarted(10000) || !child.waitForFinished(300000)) {
        std::fprintf(stderr, "bench_input_methods: %s did not run\n", qPrintable(program));
        return 1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

} // namespace

int main(int argc, char **argv)
{
    bool here = false;
    for (int i = 1; i < argc; ++i)
        here = here || qstrcmp(argv[i], "--here") == 0;
    if (here) {
        // With a display the per-key question is measured too, in a real focused window.
        if (!qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) {
            QApplication app(argc, argv);
            return Measure_Here();
        }
        QCoreApplication app(argc, argv);
        return Measure_Here();
    }
    QCoreApplication app(argc, argv);

    const QString self = QCoreApplication::applicationFilePath();
    int status = 0;

    // Without a framework: a session bus of its own, a home without IBus's address file.
    {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("IBUS_ADDRESS"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), self, QStringLiteral("--here")});
        if (!child.waitForStarted(10000) || !child.waitForFinished(120000) || child.exitCode() != 0)
            status = 1;
    }

    // With each framework, in the test runs' private sessions.
    const QDir tests(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../tests"));
    const QString build = QFileInfo(self).absolutePath() + QStringLiteral("/..");
    for (const char *script : {"run_extra_fcitx5.sh", "run_extra_ibus.sh"}) {
        const QString path = tests.filePath(QString::fromLatin1(script));
        if (!QFileInfo::exists(path)) {
            std::printf("(%s not found: the framework measurement needs the source tree)\n", script);
            continue;
        }
        if (Run(QStringLiteral("bash"), {path, build, self, QStringLiteral("--here")}) != 0)
            status = 1;
    }
    return status;
}
