#include "chinese/input_method.h"
#include "chinese/wubi98_install.h"

#include "chinese/input_method_backend.h"
#include "chinese/input_method_dbus.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

Input_Method_Record Input_Methods;
std::function<void(const QString &picture)> Show_Input_Method_Notice;

namespace {

// Some input methods hand their half-typed code to the text box when the method is closed
// or changed (fcitx5 commits the raw letters, IBus tables the candidate shown). Around each
// switch KX makes, the commit that only repeats the code shown as preedit is dropped, so
// the practice box never receives letters the learner did not finish.
//
// After the switch, preedit updates still arriving belong to keys typed before it; the
// switch's own effect is the first event that empties the preedit, possibly followed by
// the commit of what it showed. Anything after that is the learner's new typing.
class Preedit_Leak_Filter : public QObject {
public:
    void Arm()
    {
        if (preedit_target && !last_preedit.isEmpty()) {
            armed = Armed::Before_Clear;
            armed_text = last_preedit;
            armed_target = preedit_target;
            armed_until = QDeadlineTimer(3000);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod)
            return false;
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (armed != Armed::No) {
            const QString commit = input->commitString();
            const QString preedit = input->preeditString();
            if (armed_until.hasExpired() || watched != armed_target) {
                armed = Armed::No;
            } else if (!commit.isEmpty() && preedit.isEmpty() && commit == armed_text) {
                input->setCommitString(QString());
                armed = Armed::No;
            } else if (armed == Armed::Before_Clear && commit.isEmpty() && !preedit.isEmpty()) {
                armed_text = preedit;
            } else if (armed == Armed::Before_Clear && commit.isEmpty() && preedit.isEmpty()) {
                armed = Armed::After_Clear;
            } else {
                armed = Armed::No;
            }
        }
        preedit_target = watched;
        last_preedit = input->preeditString();
        return false;
    }

private:
    enum class Armed { No, Before_Clear, After_Clear };
    QPointer<QObject> preedit_target;
    QString last_preedit;
    Armed armed = Armed::No;
    QPointer<QObject> armed_target;
    QString armed_text;
    QDeadlineTimer armed_until;
};

enum class Switch_Kind { None, English, Method };

struct Layer_State {
    std::unique_ptr<Input_Method_Backend> Backend;
    // A switch asked for while KX's input context was not the focused one.
    Switch_Kind Pending = Switch_Kind::None;
    QString Pending_Method;
    // Whether the framework made the last switch that was not left pending.
    bool Last_Made = true;
    QElapsedTimer Pending_Since_Focus;
    bool Refocused = false;
    // Both live with the application object.
    QPointer<QTimer> Retry_Timer;
    QPointer<Preedit_Leak_Filter> Leak_Filter;
};

Layer_State &Layer()
{
    static Layer_State state;
    return state;
}

// How long a switch keeps being retried while KX has the focus but the framework has not
// taken KX's input context as the focused one yet (a window's first context is made
// asynchronously), or while it is busy.
constexpr int Pending_Retry_Ms = 10000;
constexpr int Retry_Interval_Ms = 50;
// How long the framework may hold KX's context as unfocused before the focus is moved.
constexpr int Refocus_After_Ms = 1000;

void Install_Leak_Filter()
{
    Layer_State &layer = Layer();
    QCoreApplication *app = QCoreApplication::instance();
    if (layer.Leak_Filter || !app)
        return;
    // Watching starts before the first switch, so a code typed before it is known.
    layer.Leak_Filter = new Preedit_Leak_Filter;
    layer.Leak_Filter->setParent(app);
    app->installEventFilter(layer.Leak_Filter);
}

Input_Method_Backend *Backend()
{
    Layer_State &layer = Layer();
    Install_Leak_Filter();
    if (layer.Backend && layer.Backend->Alive())
        return layer.Backend.get();
    static bool cleanup_registered = false;
    if (!cleanup_registered && QCoreApplication::instance()) {
        // The backend's bus connections go before the application object does.
        qAddPostRoutine([] { Layer().Backend.reset(); });
        cleanup_registered = true;
    }
    layer.Backend = Find_Input_Method_Backend();
    return layer.Backend.get();
}

void Arm_Leak_Filter()
{
    Install_Leak_Filter();
    if (Layer_State &layer = Layer(); layer.Leak_Filter)
        layer.Leak_Filter->Arm();
}

bool Apply_Pending();

void Watch_Focus()
{
    Layer_State &layer = Layer();
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return;
    if (!layer.Retry_Timer) {
        layer.Retry_Timer = new QTimer(gui);
        layer.Retry_Timer->setInterval(Retry_Interval_Ms);
        QObject::connect(layer.Retry_Timer, &QTimer::timeout, layer.Retry_Timer, [] {
            Layer_State &state = Layer();
            if (state.Pending == Switch_Kind::None) {
                state.Retry_Timer->stop();
                return;
            }
            if (!QGuiApplication::focusWindow()) {
                // Waits quietly for the focus; the window-focus signal restarts the wait.
                state.Retry_Timer->stop();
                return;
            }
            if (Apply_Pending()) {
                state.Retry_Timer->stop();
            } else if (state.Backend && state.Backend->Kx_Context_Left_Unfocused()
                && state.Pending_Since_Focus.isValid() && state.Pending_Since_Focus.elapsed() > Refocus_After_Ms
                && !state.Refocused) {
                // Moving the focus away and back makes Qt's module tell the framework.
                state.Refocused = true;
                QWidget *widget = qobject_cast<QApplication *>(QCoreApplication::instance())
                    ? QApplication::focusWidget()
                    : nullptr;
                if (widget) {
                    qCDebug(Input_Method_Log) << "giving KX's input context the focus again";
                    widget->clearFocus();
                    widget->setFocus(Qt::OtherFocusReason);
                }
            } else if (state.Pending_Since_Focus.isValid() && state.Pending_Since_Focus.elapsed() > Pending_Retry_Ms) {
                // The framework does not serve KX's windows: nothing to switch.
                qCDebug(Input_Method_Log) << "switch given up: the framework does not take KX's input context";
                state.Pending = Switch_Kind::None;
                state.Retry_Timer->stop();
            }
        });
        QObject::connect(gui, &QGuiApplication::focusWindowChanged, layer.Retry_Timer, [](QWindow *window) {
            Layer_State &state = Layer();
            if (window && state.Pending != Switch_Kind::None) {
                state.Pending_Since_Focus.start();
                state.Retry_Timer->start();
            }
        });
    }
    if (QGuiApplication::focusWindow()) {
        if (!layer.Pending_Since_Focus.isValid())
            layer.Pending_Since_Focus.start();
        layer.Retry_Timer->start();
    }
}

// Makes the pending switch when KX's input context is the focused one. True when nothing
// is left pending.
bool Apply_Pending()
{
    Layer_State &layer = Layer();
    if (layer.Pending == Switch_Kind::None)
        return true;
    Input_Method_Backend *backend = Backend();
    if (!backend) {
        layer.Pending = Switch_Kind::None;
        layer.Last_Made = true;
        return true;
    }
    // A busy framework is asked again a moment later rather than losing the switch.
    if (backend->Quiet() || !backend->Kx_Context_Focused())
        return false;
    Arm_Leak_Filter();
    qCDebug(Input_Method_Log) << backend->Name() << "switch to"
                              << (layer.Pending == Switch_Kind::English ? QStringLiteral("English")
                                                                        : layer.Pending_Method);
    bool done;
    if (layer.Pending == Switch_Kind::English) {
        done = backend->Close();
    } else {
        done = backend->Open(layer.Pending_Method);
        // The frameworks open every method in half-width shape and keep the shape per
        // method; there is no shape to put right at the first activation.
        if (done)
            Input_Methods.Shape_Toggle_Pending = false;
    }
    // A framework busy loading a method is asked again; one that refused keeps its state.
    if (!done && backend->Quiet())
        return false;
    layer.Last_Made = done;
    layer.Pending = Switch_Kind::None;
    layer.Pending_Since_Focus.invalidate();
    return true;
}

void Request_Switch(Switch_Kind kind, const QString &method)
{
    Layer_State &layer = Layer();
    layer.Refocused = false;
    layer.Pending = kind;
    layer.Pending_Method = method;
    layer.Pending_Since_Focus.invalidate();
    if (Input_Method_Backend *backend = Backend())
        backend->Recheck_Focus();
    if (!Apply_Pending())
        Watch_Focus();
}

Input_Method_Switch Switch_Result()
{
    const Layer_State &layer = Layer();
    if (layer.Pending != Switch_Kind::None)
        return Switch_Queued;
    return layer.Last_Made ? Switch_Made : Switch_Refused;
}

// Step 4 of detection for one list: the stored identifier when it is still in the list,
// else the first entry; the choice is stored back.
QString Choose_Entry(const Input_Method_List &list, const Setting_Key &index_key, const Setting_Key &value_key,
    const Setting_Key &name_key, bool store)
{
    if (list.isEmpty())
        return {};
    const QString stored = value_key.Read();
    int chosen = 0;
    if (!stored.isEmpty()) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).Id == stored) {
                chosen = i;
                break;
            }
        }
    }
    if (store) {
        index_key.Write(QString::number(chosen));
        value_key.Write(list.at(chosen).Id);
        name_key.Write(list.at(chosen).Name);
    }
    return list.at(chosen).Id;
}

QString Name_Of(const Input_Method_List &list, const QString &id)
{
    for (const Input_Method_Entry &entry : list)
        if (entry.Id == id)
            return entry.Name;
    return {};
}

// Detection; the methods each framework reported are handed back for the listing.
void Detect(bool store, QList<Framework_Method> *reported = nullptr, QString *details = nullptr)
{
    Input_Methods.Wubi_Layouts.clear();
    Input_Methods.Pinyin_Layouts.clear();
    Input_Methods.Framework.clear();

    QList<Framework_Method> methods;
    if (Input_Method_Backend *backend = Backend()) {
        if (backend->Enabled_Methods(methods)) {
            Input_Methods.Framework = backend->Name();
            if (details)
                *details = backend->Details();
        } else {
            methods.clear();
        }
    }
    if (reported)
        *reported = methods;
    Classify_Input_Methods(methods, Input_Methods.Wubi_Layouts, Input_Methods.Pinyin_Layouts);

    Choose_Input_Methods(store);
}

} // namespace

bool Has_Wubi_Words(const QString &name)
{
    return name.contains(QStringLiteral("五笔")) || name.contains(QStringLiteral("五筆"));
}

bool Has_Han_Characters(const QString &text)
{
    for (const char32_t code : text.toUcs4())
        if (QChar::script(code) == QChar::Script_Han)
            return true;
    return false;
}

QString Qt_Input_Method_Module()
{
    // QT_IM_MODULE may name one module, or (newer Qt) a list tried in order.
    return qEnvironmentVariable("QT_IM_MODULE").section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

std::unique_ptr<Input_Method_Backend> Find_Input_Method_Backend()
{
    const bool ibus_first = Qt_Input_Method_Module() == QLatin1String("ibus");
    if (!ibus_first)
        if (auto fcitx5 = Find_Fcitx5_Backend())
            return fcitx5;
    if (auto ibus = Find_IBus_Backend())
        return ibus;
    return ibus_first ? Find_Fcitx5_Backend() : nullptr;
}

void Classify_Input_Methods(
    const QList<Framework_Method> &methods, Input_Method_List &wubi_layouts, Input_Method_List &pinyin_layouts)
{
    wubi_layouts.clear();
    pinyin_layouts.clear();
    for (const Framework_Method &method : methods) {
        if (!method.Left_Out.isEmpty())
            continue;
        const Input_Method_Entry entry{method.Id, method.Name};
        // Wubi is tested first, so "五笔拼音" counts as Wubi.
        if (Has_Wubi_Words(method.Name) || method.Wubi_Mark) {
            wubi_layouts.append(entry);
            if (method.Name.contains(QStringLiteral("王码")) && wubi_layouts.size() > 1)
                wubi_layouts.swapItemsAt(0, wubi_layouts.size() - 1);
        } else {
            pinyin_layouts.append(entry);
            if ((method.Name.contains(QStringLiteral("智能ABC")) || method.Name.contains(QStringLiteral("智能 ABC")))
                && pinyin_layouts.size() > 1)
                pinyin_layouts.swapItemsAt(0, pinyin_layouts.size() - 1);
        }
    }
}

void Choose_Input_Methods(bool store)
{
    Input_Methods.Wubi_Layout_Id = Choose_Entry(Input_Methods.Wubi_Layouts, Setting_Keys::Wubi_Code_Index,
        Setting_Keys::Wubi_Code_Value, Setting_Keys::Wubi_Code_Name, store);
    const QString wubi_name = Name_Of(Input_Methods.Wubi_Layouts, Input_Methods.Wubi_Layout_Id);
    // The Wubi 98 method KX installs is the 98 edition whatever the framework calls it.
    if (Wubi_Edition_Of_Name(wubi_name) == 98 || Input_Methods.Wubi_Layout_Id == QLatin1String(Wubi98_Method_Id)) {
        Input_Methods.Wubi_98 = true;
        if (store)
            Setting_Keys::Wubi_Info.Write(QStringLiteral("2"));
    } else {
        qint16 info = 1;
        Read_Setting(QString::fromUtf8(Setting_Keys::Wubi_Info.Section), QString::fromUtf8(Setting_Keys::Wubi_Info.Key),
            QString::fromUtf8(Setting_Keys::Wubi_Info.Default), info);
        Input_Methods.Wubi_98 = info == 2;
    }
    Input_Methods.Pinyin_Layout_Id = Choose_Entry(Input_Methods.Pinyin_Layouts, Setting_Keys::PinYin_Code_Index,
        Setting_Keys::PinYin_Code_Value, Setting_Keys::PinYin_Code_Name, store);
}

int Wubi_Edition_Of_Name(const QString &name)
{
    const bool wangma = name.contains(QStringLiteral("王码"));
    if ((wangma && name.contains(QLatin1String("98"))) || name == QStringLiteral("五笔型"))
        return 98;
    if ((wangma && name.contains(QLatin1String("86"))) || name == QStringLiteral("五笔型4.5版"))
        return 86;
    return 0;
}

void Detect_Input_Methods()
{
    Detect(true);
}

Input_Method_Switch Switch_To_English()
{
    // While KX is in the background the focused program keeps what it types with; English
    // follows the moment KX gets the focus back (a framework whose method is global, IBus,
    // would otherwise still have a Chinese method open then, and every key of an English
    // practice would be thrown away). What KX changed goes back at exit.
    Request_Switch(Switch_Kind::English, QString());
    return Switch_Result();
}

namespace {
Input_Method_Switch Activate(const QString &method, const QString &notice)
{
    if (method.isEmpty()) {
        if (Show_Input_Method_Notice)
            Show_Input_Method_Notice(notice);
        return Switch_Missing;
    }
    Request_Switch(Switch_Kind::Method, method);
    return Switch_Result();
}
} // namespace

Input_Method_Switch Activate_Wubi()
{
    return Activate(Input_Methods.Wubi_Layout_Id, QStringLiteral("bgwubi"));
}

Input_Method_Switch Activate_Pinyin()
{
    return Activate(Input_Methods.Pinyin_Layout_Id, QStringLiteral("bgpinyin"));
}

void Restore_User_Input_Method()
{
    Layer_State &layer = Layer();
    layer.Pending = Switch_Kind::None;
    Input_Method_Backend *backend = Backend();
    if (backend) {
        backend->Recheck_Focus();
        backend->Restore_User_State(backend->Kx_Context_Focused());
    }
}

bool Input_Method_Switch_Waiting()
{
    return Layer().Pending != Switch_Kind::None;
}

QString Open_Input_Method_Id()
{
    Input_Method_Backend *backend = Backend();
    if (!backend || !backend->Kx_Context_Focused())
        return {};
    return backend->Open_Method();
}

bool Input_Method_Open()
{
    return !Open_Input_Method_Id().isEmpty();
}

void Toggle_Input_Method()
{
    Input_Method_Backend *backend = Backend();
    if (!backend || !backend->Kx_Context_Focused())
        return;
    Arm_Leak_Filter();
    backend->Toggle();
}

bool Wait_For_Input_Method_Switch(int timeout_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    while (Layer().Pending != Switch_Kind::None && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return Layer().Pending == Switch_Kind::None;
}

namespace {
int Print_Listing(QTextStream &out)
{
    QList<Framework_Method> reported;
    QString details;
    Detect(false, &reported, &details);

    if (Input_Methods.Framework.isEmpty()) {
        out << "Input-method framework: none. Neither fcitx5 (org.fcitx.Fcitx5 on the session bus) nor IBus "
               "(IBUS_ADDRESS or ~/.config/ibus/bus/) is running.\n";
        out << "Wubi input methods: none found; the Wubi courses will ask for one.\n";
        out << "Pinyin input methods: none found; Pinyin practice will ask for one.\n";
        out.flush();
        return 1;
    }

    out << "Input-method framework: " << Input_Methods.Framework << " (" << details << ")\n";
    const QString module = Qt_Input_Method_Module();
    const bool fcitx5 = Input_Methods.Framework == QLatin1String("fcitx5");
    const bool served = fcitx5
        ? (module == QLatin1String("fcitx") || module == QLatin1String("fcitx5") || module == QLatin1String("ibus"))
        : module == QLatin1String("ibus");
    if (!served)
        out << "Note: QT_IM_MODULE is \"" << module << "\"; KX's windows type through " << Input_Methods.Framework
            << " only when it is \"" << (fcitx5 ? "fcitx" : "ibus")
            << "\" (on Wayland, when it is unset), otherwise KX cannot switch input methods.\n";

    auto print_list = [&out](const char *title, const Input_Method_List &list, const QString &chosen) {
        out << title << ":";
        if (list.isEmpty())
            out << " none found";
        out << "\n";
        for (const Input_Method_Entry &entry : list)
            out << (entry.Id == chosen ? "  * " : "    ") << entry.Id << "\t" << entry.Name << "\n";
    };
    print_list("Wubi input methods (* = chosen)", Input_Methods.Wubi_Layouts, Input_Methods.Wubi_Layout_Id);
    print_list("Pinyin input methods, every other Chinese one (* = chosen)", Input_Methods.Pinyin_Layouts,
        Input_Methods.Pinyin_Layout_Id);
    out << "Wubi edition: " << (Input_Methods.Wubi_98 ? "98" : "86") << "\n";

    bool heading = false;
    for (const Framework_Method &method : reported) {
        if (method.Left_Out.isEmpty())
            continue;
        if (!heading) {
            out << "Enabled but not used:\n";
            heading = true;
        }
        out << "    " << method.Id;
        if (method.Name != method.Id)
            out << "\t" << method.Name;
        out << "\t(" << method.Left_Out << ")\n";
    }
    out.flush();
    return 0;
}
} // namespace

int Print_Input_Methods(QTextStream &out)
{
    // The listing also works before the program's application object exists.
    std::unique_ptr<QCoreApplication> own_app;
    static int argc = 1;
    static char program_name[] = "kx";
    static char *argv[] = {program_name, nullptr};
    if (!QCoreApplication::instance())
        own_app = std::make_unique<QCoreApplication>(argc, argv);

    const int status = Print_Listing(out);
    // The connections of a program-less listing go with its application object.
    if (own_app) {
        Layer().Backend.reset();
        own_app.reset();
    }
    return status;
}
