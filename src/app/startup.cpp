#include "app/startup.h"

#include "app/form_clavora.h"
#include "app/form_flash.h"
#include "app/installation_check.h"
#include "app/single_instance.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "freetype/temp_documents.h"
#include "chinese/wubi98_install.h"
#include "platform/picture_library.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "settings/keys.h"
#include "stats/key_stats.h"
#include "settings/store.h"

#include <QApplication>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

std::function<void(int)> Process_Exit = [](int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    // Every setting is already committed; nothing is left to write.
    ::_exit(status);
};

namespace {
int English_Font_Id = -1;
int Chinese_Font_Id = -1;

// Family names the stored fonts "Courier New" and "宋体" stand for.
void Add_Font_Substitutions()
{
    const QStringList mono = {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    const QStringList song = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")};
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
}
} // namespace

bool Clear_Reset_Flag(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write("0\r\n") != 3) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {
// What tells one reset marker from the next: an installer that asks again writes anew.
QString Marker_Stamp(const QString &path)
{
    const QFileInfo info(path);
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/') + QString::number(info.size());
}
} // namespace

void Check_Reset_Flag(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        Clear_Reset_Flag(path);
        return;
    }
    QString line;
    if (file.open(QIODevice::ReadOnly)) {
        line = QString::fromLatin1(file.readLine(64));
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    file.close();
    if (line == QLatin1String("0"))
        return;
    if (line != QLatin1String("1")) {
        Clear_Reset_Flag(path);
        return;
    }
    // The marker is taken back before the store is wiped, so a marker that cannot be
    // rewritten (an installation owned by another user) never wipes it at every start:
    // then each user's store remembers the marker it was wiped for.
    const QString stamp = Marker_Stamp(path);
    if (Clear_Reset_Flag(path)) {
        Delete_Setting(QString::fromLatin1(Setting_Section::Root));
        return;
    }
    if (Setting_Keys::Reset_Marker_Applied.Read() == stamp)
        return;
    Delete_Setting(QString::fromLatin1(Setting_Section::Root));
    Setting_Keys::Reset_Marker_Applied.Write(stamp);
}

void Add_System_Fonts()
{
    const QString folder = App_Path + QStringLiteral("/Fonts/");
    if (!Font_File_Installed(System_Parameter.English_Font_File)) {
        English_Font_Id = QFontDatabase::addApplicationFont(folder + System_Parameter.English_Font_File);
        English_Font_Added = English_Font_Id >= 0;
    }
    if (!Font_File_Installed(System_Parameter.Chinese_Font_File)) {
        Chinese_Font_Id = QFontDatabase::addApplicationFont(folder + System_Parameter.Chinese_Font_File);
        Chinese_Font_Added = Chinese_Font_Id >= 0;
    }
    Add_Font_Substitutions();
}

void Remove_System_Fonts()
{
    if (English_Font_Added && English_Font_Id >= 0)
        QFontDatabase::removeApplicationFont(English_Font_Id);
    if (Chinese_Font_Added && Chinese_Font_Id >= 0)
        QFontDatabase::removeApplicationFont(Chinese_Font_Id);
    English_Font_Added = Chinese_Font_Added = false;
    English_Font_Id = Chinese_Font_Id = -1;
}

bool Ini_System()
{
    System_Parameter.Scale_Ratio = Get_Scale_Ratio();
    System_Parameter.Sound_Card_Exist = Check_Sound_Card();
    System_Parameter.BG_Music_File = App_Path + QStringLiteral("/Music/bg1.wav");
    System_Parameter.Picture_Library_File = App_Path + QStringLiteral("/Lib/bmpRes.dll");
    if (!QFileInfo(System_Parameter.Picture_Library_File).isFile()
        || !Open_Picture_Library(System_Parameter.Picture_Library_File))
        return false;
    Read_Setting(QString::fromUtf8(Setting_Keys::BG_Music.Section), QString::fromUtf8(Setting_Keys::BG_Music.Key),
        QString::fromUtf8(Setting_Keys::BG_Music.Default), System_Parameter.BG_Music_Flag);
    Read_Setting(QString::fromUtf8(Setting_Keys::Sound.Section), QString::fromUtf8(Setting_Keys::Sound.Key),
        QString::fromUtf8(Setting_Keys::Sound.Default), System_Parameter.Sound_Flag);
    Read_Setting(QString::fromUtf8(Setting_Keys::Music_KB.Section), QString::fromUtf8(Setting_Keys::Music_KB.Key),
        QString::fromUtf8(Setting_Keys::Music_KB.Default), System_Parameter.Music_KB_Flag);
    // The hot keys shown and checked by the main window.
    auto read_key = [](const Setting_Key &key, qint16 &number) {
        Read_Setting(
            QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), number);
    };
    read_key(Setting_Keys::Active_KeyCode, System_Parameter.Active_KeyCode);
    read_key(Setting_Keys::Active_Shift, System_Parameter.Active_Shift);
    read_key(Setting_Keys::Close_KeyCode, System_Parameter.Close_KeyCode);
    read_key(Setting_Keys::Close_Shift, System_Parameter.Close_Shift);
    System_Parameter.Active_KeyCode_String = Setting_Keys::Active_KeyCode_String.Read();
    System_Parameter.Active_Shift_String = Setting_Keys::Active_Shift_String.Read();
    System_Parameter.Close_KeyCode_String = Setting_Keys::Close_KeyCode_String.Read();
    System_Parameter.Close_Shift_String = Setting_Keys::Close_Shift_String.Read();
    System_Parameter.English_Font_File = QStringLiteral("Cour.ttf");
    System_Parameter.Chinese_Font_File = QStringLiteral("Simsun.ttf");
    Add_System_Fonts();
    return true;
}

void Exit_System()
{
    Switch_To_English();
    Restore_User_Input_Method();
    Stop_Sound();
    Close_Music();
    Remove_System_Fonts();
    Temp_Documents::Remove_All();
    Process_Exit(0);
    // Process_Exit ends the process; a test's replacement returns here.
    std::abort();
}

namespace {
void Print_Usage(QTextStream &out)
{
    out << "Usage: kx [/h | /? | --check-installation | --list-input-methods | --install-wubi98 | --quit-when-shown "
           "| --version]\n";
}
} // namespace

namespace {
// The command-line services, which need no display.
int Run_Command_Line_Service(const QString &argument)
{
    QTextStream out(stdout);
    if (argument == QLatin1String("--check-installation")) {
        Set_App_Path(QCoreApplication::applicationDirPath());
        const QStringList problems = Check_Installation(App_Path);
        for (const QString &problem : problems)
            out << problem << '\n';
        if (problems.isEmpty())
            out << "The installation in " << App_Path << " is complete.\n";
        return problems.isEmpty() ? 0 : 1;
    }
    if (argument == QLatin1String("--list-input-methods"))
        return Print_Input_Methods(out);
    if (argument == QLatin1String("--install-wubi98")) {
        Set_App_Path(QCoreApplication::applicationDirPath());
        return Run_Install_Wubi98(out);
    }
    if (argument == QLatin1String("--version")) {
        out << "kx " << KX_VERSION << '\n';
        return 0;
    }
    Print_Usage(out);
    return argument == QLatin1String("--help") ? 0 : 2;
}
} // namespace

bool Open_Settings_Store(const QString &file_path, const std::function<void()> &wait_before_retry)
{
    const QString path = file_path.isEmpty() ? Settings_Store::Default_File_Path() : file_path;
    if (Use_Settings_File(path))
        return true;
    // Once more after a moment: another program may hold the file locked just now. Nothing
    // else runs meanwhile (the main window does not exist yet).
    if (wait_before_retry)
        wait_before_retry();
    else
        QThread::msleep(300);
    return Use_Settings_File(path);
}

void Show_Store_Failure_Notice()
{
    const QString path
        = Settings().File_Path().isEmpty() ? Settings_Store::Default_File_Path() : Settings().File_Path();
    std::fprintf(
        stderr, "KX: the settings store %s could not be opened; nothing will be kept this time.\n", qPrintable(path));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("妙指键苑"),
        QStringLiteral("无法打开设置文件，本次的设置、练习进度和测试成绩都不会保存。"), QMessageBox::Ok);
    box.setInformativeText(
        QStringLiteral("设置文件：%1\n请检查这个文件夹是否可以写入、磁盘是否已满，然后重新启动本程序。")
            .arg(QDir::toNativeSeparators(path)));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("知道了"));
    box.exec();
}

bool Install_Qt_Chinese_Texts()
{
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

int Run_Program(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("KX"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KX_VERSION));
    bool quit_when_shown = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--quit-when-shown")) {
            quit_when_shown = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            QCoreApplication core(argc, argv);
            return Run_Command_Line_Service(argument);
        }
    }

    QApplication::setDesktopFileName(QStringLiteral("kx"));
    QApplication app(argc, argv);
    Install_Qt_Chinese_Texts();
    const QStringList arguments = app.arguments().mid(1);
    // The help switch counts only as the whole command line.
    const bool open_help = arguments.size() == 1
        && (arguments.first() == QLatin1String("/h") || arguments.first() == QLatin1String("/H")
            || arguments.first() == QLatin1String("/?"));

    // 1. One copy per user: a second start brings the first one forward and ends. A start
    // that is only timed never hands over: it says so by its exit status.
    Single_Instance instance;
    if (instance.Another_Is_Running() || !instance.Listen()) {
        if (quit_when_shown)
            return Exit_Another_Copy_Runs;
        const QString about = Setting_Keys::About_Flag.Read().trimmed();
        if (about != QLatin1String("1"))
            instance.Ask_Running_To_Come_Forward();
        return 0;
    }

    // The store, tried twice; without it the learner is told that nothing will be kept.
    if (!Open_Settings_Store())
        Show_Store_Failure_Notice();
    Apply_Stats_Setting();
    // This is the only copy, so no About window is open: a flag left by a copy that was
    // killed while its About window was up must not keep later starts from coming forward.
    if (Setting_Keys::About_Flag.Read().trimmed() == QLatin1String("1"))
        Setting_Keys::About_Flag.Write(QStringLiteral("0"));

    // 2.-4. (Copies of documents an earlier run handed to other programs go first.)
    Temp_Documents::Remove_All();
    Set_App_Path(QCoreApplication::applicationDirPath());
    Check_Reset_Flag(App_Path + QStringLiteral("/index.txt"));
    if (!Ini_System()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("严重错误"), QStringLiteral("Not Found bmpRes.dll !!!"),
            QMessageBox::Ok);
        box.exec();
        return 1;
    }

    // 5.-7. The splash.
    auto *splash = new Form_Flash;
    if (System_Parameter.Scale_Ratio != 1.0f)
        Resize_Form_Controls(splash, System_Parameter.Scale_Ratio);
    Load_Picture_To_Form(splash, QStringLiteral("qd"));
    splash->show();
    QCoreApplication::processEvents();

    // 8.-14. The main window.
    auto *main_window = new Form_Clavora;
    main_window->Open_Help_After_Load(open_help);
    QObject::connect(&instance, &Single_Instance::Come_Forward, main_window, [main_window] {
        main_window->setWindowState((main_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        main_window->showNormal();
        main_window->raise();
        main_window->activateWindow();
    });
    // 15. Each time the main window becomes active.
    QObject::connect(main_window, &Form_Clavora::Main_Window_Activated, main_window, [main_window, splash]() mutable {
        if (splash) {
            splash->close();
            splash->deleteLater();
            splash = nullptr;
        }
        Set_Active_Hot_Key(main_window);
    });
    main_window->show();
    if (quit_when_shown) {
        // Measured start-up: quit once the window is shown and the event loop is idle.
        QTimer::singleShot(0, &app, [] { QTimer::singleShot(0, qApp, [] { Process_Exit(0); }); });
    }
    return app.exec();
}
