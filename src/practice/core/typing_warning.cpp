/*
 * Builds the warning line and the Caps Lock lamp for a practice screen and keeps them in step with
 * the keyboard state. Typing_Warning_Text picks at most one message, the input-method one before
 * Caps Lock. The constructor places a centred label that lets mouse clicks through and, when a key
 * widget is given, a lamp beside it; both start hidden. Set_Active starts or stops a 400 ms poll
 * and refreshes at once. Refresh, run by that timer and by callers after keys, shows the line only
 * while active, but shows the lamp whenever Caps Lock reads 1.
 */
#include "practice/core/typing_warning.h"

#include "platform/services.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/screen_controls.h"

#include <QLabel>
#include <QTimer>

// A replaceable hook whose default asks the platform service. Every check compares it with 1, so
// an unknown state (-1) shows no warning.
std::function<int()> Caps_Lock_Is_On = [] { return Caps_Lock_State(); };

QString Typing_Warning_Text(bool english)
{
    // Each hook is tested for being empty before it is called, so a test that clears one turns
    // that warning off. The input method is checked only for boxes that take English.
    if (english && Input_Method_Is_Open && Input_Method_Is_Open())
        return QStringLiteral("请关闭输入法");
    if (Caps_Lock_Is_On && Caps_Lock_Is_On() == 1)
        return QStringLiteral("大写锁定已打开");
    return QString();
}

Typing_Warning::Typing_Warning(QWidget *screen, const char *form, const char *name, QWidget *caps_key) : QObject(screen)
{
    line = new QLabel(screen);
    line->setObjectName(QLatin1String(name));
    Place_Control(line, form, name);
    line->setAlignment(Qt::AlignCenter);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xF1, 0xD6));
    p.setColor(QPalette::WindowText, QColor(0xB0, 0x3A, 0x00));
    line->setPalette(p);
    QFont font = line->font();
    font.setPixelSize(13);
    font.setBold(true);
    line->setFont(font);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->hide();
    if (caps_key && caps_key->parentWidget()) {
        // A small green lamp in the key's top right corner, like a keyboard's own.
        lamp = new QLabel(caps_key->parentWidget());
        lamp->setObjectName(QStringLiteral("Caps_Lock_Lamp"));
        // The lamp's side is a fifth of the key height, at least 6 px: a 40 px key gives 8, a 25
        // px key gives 6. It sits 4 px in from the key's right and top edges, in the key's parent,
        // so it lies over the key as a sibling.
        const int size = qMax(6, caps_key->height() / 5);
        lamp->setGeometry(caps_key->geometry().right() - size - 4, caps_key->geometry().top() + 4, size, size);
        lamp->setStyleSheet(
            QStringLiteral("background: #3BD16F; border: 1px solid #1E8C45; border-radius: %1px;").arg(size / 2));
        lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
        lamp->setToolTip(QStringLiteral("大写锁定已打开"));
        lamp->hide();
    }
    poll = new QTimer(this);
    poll->setInterval(400);
    connect(poll, &QTimer::timeout, this, &Typing_Warning::Refresh);
}

void Typing_Warning::Set_Active(bool on, bool english_box)
{
    active = on;
    english = english_box;
    if (on)
        poll->start();
    else
        poll->stop();
    Refresh();
}

void Typing_Warning::Refresh()
{
    const QString text = active ? Typing_Warning_Text(english) : QString();
    if (line) {
        // The text is set only when it changes, so a 400 ms tick with nothing new rewrites
        // nothing.
        if (line->text() != text)
            line->setText(text);
        line->setVisible(!text.isEmpty());
    }
    if (lamp) {
        const bool caps = Caps_Lock_Is_On && Caps_Lock_Is_On() == 1;
        lamp->setVisible(caps);
    }
}

QString Typing_Warning::Text() const
{
    // isVisibleTo the parent reports the label's own shown state even while the screen itself is
    // hidden.
    return line && line->isVisibleTo(line->parentWidget()) ? line->text() : QString();
}

bool Typing_Warning::Lamp_Shown() const
{
    return lamp && lamp->isVisibleTo(lamp->parentWidget());
}

QLabel *Typing_Warning::Line() const
{
    return line;
}
