// A main window that is sent keys one by one; it prints "sent N" after each key it
// survives and "exit" when the program ends through its shut-down. Arguments: the settings
// file, then steps "key:<key code>:<mask>" or "store:<key code>:<mask>" (a new close key).
#include "app/form_clavora.h"
#include "app/startup.h"
#include "app/system_parameter.h"
#include "platform/key_codes.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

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
        std::printf("exit %d\n", status);
        std::fflush(stdout);
        ::_exit(0);
    };
    auto *window = new Form_Clavora;
    window->show();
    QCoreApplication::processEvents();
    for (int i = 2; i < argc; ++i) {
        const QStringList step = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(':'));
        if (step.size() != 3)
            return 4;
        const int code = step[1].toInt();
        const int mask = step[2].toInt();
        if (step[0] == QLatin1String("store")) {
            Setting_Keys::Close_KeyCode.Write(QString::number(code));
            Setting_Keys::Close_Shift.Write(QString::number(mask));
            continue;
        }
        Qt::KeyboardModifiers modifiers;
        if (mask & Shift_Mask::Shift)
            modifiers |= Qt::ShiftModifier;
        if (mask & Shift_Mask::Ctrl)
            modifiers |= Qt::ControlModifier;
        if (mask & Shift_Mask::Alt)
            modifiers |= Qt::AltModifier;
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt_Key_Of(code), modifiers);
        std::printf("sent %d\n", i - 1);
        std::fflush(stdout);
    }
    return 0;
}
