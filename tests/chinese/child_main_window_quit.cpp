// KX's main window with a practice box beside it, for the input-method tests: it waits for
// the framework to serve the box, switches to Wubi, Pinyin and Wubi again, prints
// "switched", and on "quit" from standard input ends through the main window's quit button.
// It prints "window <X window id of the box's window>" first and "exit <status>" last.
// Argument: the settings file.
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "app/startup.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "chinese/input_method_backend.h"
#include "platform/rich_text_box.h"
#include "settings/store.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {
void Say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QTemporaryDir dir;
    Set_App_Path(dir.path());
    if (!Use_Settings_File(QString::fromLocal8Bit(argv[1])))
        return 3;
    Process_Exit = [](int status) {
        Say("exit " + QByteArray::number(status));
        ::_exit(0);
    };
    auto *main_window = new Form_Clavora;
    main_window->show();
    QWidget practice;
    auto *layout = new QVBoxLayout(&practice);
    auto *box = new Rich_Text_Box(&practice);
    layout->addWidget(box);
    practice.setGeometry(40, 600, 480, 120);
    practice.show();
    box->setFocus();
    Say("window " + QByteArray::number(qulonglong(practice.winId())));

    // The test gives the box's window the focus from outside.
    const auto backend = Find_Input_Method_Backend();
    if (!backend)
        return 4;
    QDeadlineTimer deadline(15000);
    while (!backend->Kx_Context_Focused() && !deadline.hasExpired())
        QTest::qWait(20);
    Detect_Input_Methods();
    for (const auto activate : {Activate_Wubi, Activate_Pinyin, Activate_Wubi})
        if (!activate() || !Wait_For_Input_Method_Switch(15000))
            return 5;
    Say("switched");

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) >= 0)
            Function_Button_Click(10);
    });
    return app.exec();
}
