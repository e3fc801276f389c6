#pragma once
// A main window for tests: an installation folder that mirrors the built one (without the
// music, so sounds are only logged), a fresh settings store, the built picture library when
// there is one, a hand-driven clock, and on every screen a probe activity that records what
// the shell asked of it and the shell's state at that moment.
#include "app/activity.h"
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/sound.h"
#include "settings/store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

struct Shell_Call {
    QString What; // "Prepare", "Start", "Leave"
    int Screen = -1;
    int Item = -1;
    bool Screen_Busy = false;
    bool Screen_Visible = false;
    int Screen_Left = -1;
    qint16 Current_Screen = Nav_None;
    qint16 Practice_Type = 0;
};

class Probe_Activity : public Activity {
public:
    Probe_Activity(int screen_index, Picture_Box *screen_box, QList<Shell_Call> *log)
        : screen(screen_index), box(screen_box), calls(log)
    {
    }
    void Prepare(int item) override
    {
        Record(QStringLiteral("Prepare"), item);
        if (On_Prepare)
            On_Prepare();
    }
    void Start() override { Record(QStringLiteral("Start")); }
    void Leave() override
    {
        // Every activity is told when the running one is left; only the shown one is noted.
        if (Navigation.Current_Screen == screen)
            Record(QStringLiteral("Leave"));
    }
    void Key_Down(int &key_code, int shift) override
    {
        keys_down.append({key_code, shift});
        if (key_code == swallow_key)
            key_code = 0;
    }
    void Key_Up(int key_code, int shift) override { keys_up.append({key_code, shift}); }
    void Timer_Check_Tick() override { ++ticks; }

    int screen;
    Picture_Box *box;
    QList<Shell_Call> *calls;
    std::function<void()> On_Prepare;
    int swallow_key = -1;
    QList<QPair<int, int>> keys_down;
    QList<QPair<int, int>> keys_up;
    int ticks = 0;

private:
    void Record(const QString &what, int item = -1)
    {
        calls->append({what, screen, item, Navigation.Screen_Busy, box->isVisible(), box->x(),
            Navigation.Current_Screen, Navigation.Practice_Type});
    }
};

class Shell_Fixture {
public:
    // The installation folder and the store; call once per test program.
    void Set_Up()
    {
        QVERIFY(dir.isValid());
        const QString built = qEnvironmentVariable("KX_DIR");
        QDir source(built);
        if (!built.isEmpty() && source.exists()) {
            for (const QString &entry : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
                if (entry == QLatin1String("Music") || entry.endsWith(QLatin1String(".html")))
                    continue;
                QFile::link(source.filePath(entry), dir.filePath(entry));
            }
            Open_Picture_Library(source.filePath(QStringLiteral("Lib/bmpRes.dll")));
        }
        for (const char *name : {"KXhelp.html", "Clavora.html"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html><body id=\"about\">KX</body></html>");
        }
        Set_App_Path(dir.path());
        QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
    }

    // A fresh window with probes on every screen, the store emptied, sound on.
    Form_Clavora *Open()
    {
        Close();
        Delete_Setting(QStringLiteral("Setting"));
        System_Parameter.Scale_Ratio = 1.0f;
        System_Parameter.Sound_Card_Exist = true;
        System_Parameter.BG_Music_Flag = 1;
        System_Parameter.Sound_Flag = 1;
        System_Parameter.BG_Music_File = App_Path + QStringLiteral("/Music/bg1.wav");
        Input_Methods = Input_Method_Record();
        clock = std::make_unique<Manual_Clock>();
        window = new Form_Clavora;
        calls.clear();
        for (int i = 0; i < 12; ++i) {
            probes[i] = new Probe_Activity(i, window->Picture_BG[i], &calls);
            window->Replace_Activity(i, probes[i]);
        }
        window->show();
        QCoreApplication::processEvents();
        Sound_Service::Instance().Clear_Log();
        return window;
    }

    void Close()
    {
        delete window;
        window = nullptr;
        clock.reset();
    }

    // Keys go where the window system sends them: to the control with the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::activeModalWidget();
        if (!target)
            target = window;
        QWidget *focus = target->focusWidget();
        QTest::keyClick(focus ? focus : target, key, modifiers);
    }

    // Calls of one kind, in order.
    QList<Shell_Call> Calls(const QString &what) const
    {
        QList<Shell_Call> found;
        for (const Shell_Call &c : calls)
            if (c.What == what)
                found.append(c);
        return found;
    }

    // Paths of the sounds of one kind since the log was cleared.
    static QStringList Sounds(Sound_Event::Kind kind)
    {
        QStringList paths;
        for (const Sound_Event &e : Sound_Service::Instance().Log())
            if (e.What == kind)
                paths.append(QFileInfo(e.Path).fileName());
        return paths;
    }

    QTemporaryDir dir;
    Form_Clavora *window = nullptr;
    Probe_Activity *probes[12] = {};
    QList<Shell_Call> calls;
    std::unique_ptr<Manual_Clock> clock;
};

// Runs an action on the next modal window that opens (checked every few milliseconds).
inline void When_Modal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}
