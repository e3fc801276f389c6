#pragma once
// What the practice tests share: an installation folder of their own with the lessons
// they write, a settings file of their own, the real picture library, sounds logged, a
// clock the test advances, the boxes answered by the test, and a stand-in for the main
// window's key preview around a screen.
#include "app/activity.h"
#include "app/system_parameter.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/sound.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_state.h"
#include "settings/store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace Practice_Test {

inline void Write_File(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The sound effects asked for since the last clear, by file name ("type.wav", "cw.wav",
// "enter.wav", "win.wav", "click.wav", "MusicKB/27.wav").
inline QStringList Sounds()
{
    QStringList names;
    for (const Sound_Event &e : Sound_Service::Instance().Log()) {
        if (e.What == Sound_Event::Effect) {
            const QString rel = QDir(App_Path + QStringLiteral("/Music/Sound")).relativeFilePath(e.Path);
            names.append(rel);
        } else if (e.What == Sound_Event::Beep) {
            names.append(QStringLiteral("beep"));
        }
    }
    return names;
}

inline void Clear_Sounds()
{
    Sound_Service::Instance().Clear_Log();
}

// Which boxes were shown, and the answers the test gives them.
struct Box_Script {
    QStringList Shown; // "YesNo" / "YesRetryNo" in order
    QList<int> Answers; // taken in order; 1 ("no") / 2 ("stop") when none is left
};

class Environment {
public:
    Environment()
    {
        settings_file = dir.filePath(QStringLiteral("settings.db"));
        Use_Settings_File(settings_file);
        Set_App_Path(dir.path());
        const QString library = qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/bmpRes.dll");
        Open_Picture_Library(library);
        System_Parameter.Sound_Card_Exist = true;
        System_Parameter.Sound_Flag = 1;
        System_Parameter.Music_KB_Flag = 0;
        Input_Method_Is_Open = [this] { return input_method_open; };
        Real_YesNo_Box = Show_YesNo_Box;
        Real_YesRetryNo_Box = Show_YesRetryNo_Box;
        Show_YesNo_Box = [this] { return Answer(QStringLiteral("YesNo"), 1); };
        Show_YesRetryNo_Box = [this] { return Answer(QStringLiteral("YesRetryNo"), 2); };
        Practice_Flags = Practice_Flags_Record();
        Clear_Sounds();
    }
    ~Environment()
    {
        Show_YesNo_Box = Real_YesNo_Box;
        Show_YesRetryNo_Box = Real_YesRetryNo_Box;
        Input_Method_Is_Open = [] { return false; };
    }
    QString Path(const QString &relative) const { return dir.filePath(relative); }
    void Write(const QString &relative, const QByteArray &bytes) { Write_File(Path(relative), bytes); }

    QTemporaryDir dir;
    QString settings_file;
    Manual_Clock clock;
    Box_Script Boxes;
    bool input_method_open = false;
    // The program's own boxes, for a test that answers a real one.
    std::function<int()> Real_YesNo_Box;
    std::function<int()> Real_YesRetryNo_Box;

private:
    int Answer(const QString &box, int fallback)
    {
        Boxes.Shown.append(box);
        return Boxes.Answers.isEmpty() ? fallback : Boxes.Answers.takeFirst();
    }
};

// The main window's key preview: every key goes to the activity first (Key_Down, then
// Key_Press with its character), key releases to Key_Up.
class Key_Preview : public QObject {
public:
    explicit Key_Preview(Activity *activity) : activity(activity) { qApp->installEventFilter(this); }
    ~Key_Preview() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Looked at once, where the key starts.
        QWidget *first = QApplication::focusWidget();
        if (first && watched != first)
            return false;
        if (!first && !qobject_cast<QWidget *>(watched))
            return false;
        if (!first && qobject_cast<QWidget *>(watched)->parentWidget())
            return false;
        int code = Key_Code_Of(key);
        const int shift = Shift_Mask_Of(key->modifiers());
        if (event->type() == QEvent::KeyRelease) {
            if (!key->isAutoRepeat() && code != 0)
                activity->Key_Up(code, shift);
            return false;
        }
        if (code != 0) {
            activity->Key_Down(code, shift);
            if (code == 0)
                return true;
        }
        int ascii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (key->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (!key->text().isEmpty())
            ascii = key->text().at(0).unicode();
        if (ascii != 0) {
            activity->Key_Press(ascii);
            if (ascii == 0)
                return true;
        }
        return false;
    }

private:
    Activity *activity;
};

// A screen of the main window's size, shown and active, holding one activity.
struct Screen_Host {
    Screen_Host()
    {
        window.resize(640, 479);
        screen = new Picture_Box(&window);
        Move_Twips(screen, 0, 1590, 9600, 5598);
    }
    void Show()
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the test window did not become active");
        window.setFocus();
    }
    QWidget window;
    Picture_Box *screen;
};

// Sends a key to the widget with the focus (the window when none has it).
inline void Press(
    QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QString t = text;
    if (t.isNull()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            t = QStringLiteral("\r");
        else if (key == Qt::Key_Backspace)
            t = QStringLiteral("\b");
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, t);
    QApplication::sendEvent(target, &press);
    QWidget *release_target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, t);
    QApplication::sendEvent(release_target, &release);
}

// Types each character with its own key press and release.
inline void Type(QWidget *window, const QString &text)
{
    for (QChar c : text) {
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            key = Qt::Key(Qt::Key_A + (c.unicode() - 'a'));
        } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            key = Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
            modifiers = Qt::ShiftModifier;
        } else if (c == QLatin1Char('\r')) {
            Press(window, Qt::Key_Return);
            continue;
        } else {
            key = Qt::Key(c.unicode()); // ASCII punctuation and digits share their Qt key values
        }
        Press(window, key, modifiers, QString(c));
    }
}

// An input method commits text to the widget with the focus.
inline void Commit(QWidget *window, const QString &text)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

} // namespace Practice_Test
