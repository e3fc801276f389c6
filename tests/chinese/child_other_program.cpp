// Another program of the learner's desktop for the input-method tests: a window with a text
// box that takes the keyboard focus when it starts and whenever "focus" arrives on standard
// input. It prints "window <X window id>" once shown, "focus in" / "focus out" as its window
// gains and loses the focus, and ends when standard input closes.
#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWindow>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("other program"));
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    layout->addWidget(box);
    window.setGeometry(600, 600, 320, 80);

    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [](QWindow *focused) {
        std::printf(focused ? "focus in\n" : "focus out\n");
        std::fflush(stdout);
    });
    auto take_focus = [&window, box] {
        window.show();
        window.raise();
        window.activateWindow();
        // Out and in again, so the input context is told of the focus anew.
        box->clearFocus();
        box->setFocus();
    };

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, int(count));
        for (int end = int(pending.indexOf('\n')); end >= 0; end = int(pending.indexOf('\n'))) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (command == "focus")
                take_focus();
        }
    });
    take_focus();
    std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    return app.exec();
}
