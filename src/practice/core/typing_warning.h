#pragma once
// What a practice screen says when keys come out wrong or are thrown away for a reason
// the learner cannot see: Caps Lock on ("大写锁定已打开"), or an input method open where
// English is typed ("请关闭输入法"). One short line over the screen, and a lamp on the
// on-screen Caps Lock key while the lock is on.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class QTimer;

// 1 when Caps Lock is on, 0 when off, -1 when it cannot be told (tests put in their own).
extern std::function<int()> Caps_Lock_Is_On;

// The warning for a box that takes English (english) or any text: empty when there is none.
QString Typing_Warning_Text(bool english);

class Typing_Warning : public QObject {
    Q_OBJECT
public:
    // The line goes over the screen at the layout table's rect (form, name); the lamp at
    // the top right corner of caps_key, when given.
    Typing_Warning(QWidget *screen, const char *form, const char *name, QWidget *caps_key);
    // Looks again at Caps Lock and the input method (after each key, and now and then
    // while the practice runs). Off: hidden whatever the state.
    void Refresh();
    void Set_Active(bool on, bool english = true);
    QString Text() const;
    bool Lamp_Shown() const;
    QLabel *Line() const;

private:
    QPointer<QLabel> line;
    QPointer<QLabel> lamp;
    QTimer *poll = nullptr;
    bool active = false;
    bool english = true;
};
