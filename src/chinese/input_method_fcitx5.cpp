// fcitx5 through its controller on the session bus (org.fcitx.Fcitx5, /controller,
// org.fcitx.Fcitx.Controller1). The controller acts on the most recently focused input
// context, so every switch first makes sure that context is KX's own.
#include "chinese/input_method_backend.h"
#include "chinese/input_method_dbus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWindow>

namespace {

const QString Fcitx5_Service = QStringLiteral("org.fcitx.Fcitx5");
const QString Fcitx5_Path = QStringLiteral("/controller");
const QString Fcitx5_Interface = QStringLiteral("org.fcitx.Fcitx.Controller1");

struct Fcitx5_Method_Info {
    QString Name;
    QString Native_Name;
    QString Language;
};

bool Is_Keyboard_Layout(const QString &id)
{
    return id.startsWith(QLatin1String("keyboard-"));
}

class Fcitx5_Backend final : public Input_Method_Backend {
public:
    Fcitx5_Backend(const QDBusConnection &session_bus, const QString &unique_name)
        : bus(session_bus), owner(unique_name)
    {
    }

    QString Name() const override { return QStringLiteral("fcitx5"); }

    QString Details() const override
    {
        QString text = QStringLiteral("org.fcitx.Fcitx5 on the session bus");
        if (!group.isEmpty())
            text += QStringLiteral(", input-method group \"%1\"").arg(group);
        return text;
    }

    // A restarted fcitx5 is another instance: its contexts and methods are looked up anew.
    bool Alive() override { return Name_Owner(bus, Fcitx5_Service) == owner; }

    bool Quiet() const override { return Framework_Is_Quiet(bus, Fcitx5_Service); }

    bool Enabled_Methods(QList<Framework_Method> &methods) override
    {
        const QDBusMessage group_reply = Lookup_Call(QStringLiteral("CurrentInputMethodGroup"));
        if (!Ok(group_reply))
            return false;
        group = group_reply.arguments().first().toString();

        const QDBusMessage info_reply = Lookup_Call(QStringLiteral("InputMethodGroupInfo"), {group});
        if (!Ok(info_reply) || info_reply.arguments().size() < 2)
            return false;
        QStringList items;
        {
            const QDBusArgument list = qvariant_cast<QDBusArgument>(info_reply.arguments().at(1));
            list.beginArray();
            while (!list.atEnd()) {
                QString id, layout;
                list.beginStructure();
                list >> id >> layout;
                list.endStructure();
                items.append(id);
            }
            list.endArray();
        }

        // The names of all methods (several hundred, mostly keyboard layouts) are read once
        // per fcitx5 instance, and again when the group holds a method not read before.
        for (const QString &id : items) {
            if (!Is_Keyboard_Layout(id) && !known.contains(id) && !missing.contains(id)) {
                if (!Read_Known_Methods())
                    return false;
                for (const QString &item : items)
                    if (!Is_Keyboard_Layout(item) && !known.contains(item))
                        missing.insert(item);
                break;
            }
        }

        for (const QString &id : items) {
            Framework_Method method;
            method.Id = id;
            const auto info = known.constFind(id);
            if (info != known.constEnd())
                method.Name = !info->Native_Name.isEmpty() ? info->Native_Name : info->Name;
            if (method.Name.isEmpty())
                method.Name = id;
            method.Wubi_Mark = id == QLatin1String("wbx");
            if (Is_Keyboard_Layout(id))
                method.Left_Out = QStringLiteral("keyboard layout");
            else if (info == known.constEnd())
                method.Left_Out = QStringLiteral("not installed");
            else if (!info->Language.startsWith(QLatin1String("zh")) && !method.Wubi_Mark
                && !Has_Wubi_Words(method.Name))
                method.Left_Out = QStringLiteral("not a Chinese input method (language \"%1\")").arg(info->Language);
            methods.append(method);
        }
        return true;
    }

    bool Kx_Context_Focused() override
    {
        auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        QWindow *window = gui ? QGuiApplication::focusWindow() : nullptr;
        if (!window)
            return false;
        // One look per focus change and second: the guard asks on every key.
        if (window == checked_window && !check_valid.hasExpired())
            return checked_result;
        checked_window = window;
        checked_result = Focused_Context_Is_Ours();
        qCDebug(Input_Method_Log) << "fcitx5: KX's input context focused:" << checked_result;
        // A "no" is looked at again soon: a window's first input context is made a moment
        // after the window gets the focus.
        check_valid = QDeadlineTimer(checked_result ? 1000 : 100);
        return checked_result;
    }

    void Recheck_Focus() override { check_valid = QDeadlineTimer(0); }

    bool Kx_Context_Left_Unfocused() const override { return unfocused_context; }

    QString Open_Method() override
    {
        if (State() != 2)
            return {};
        const QString current = Current_Method();
        return Is_Keyboard_Layout(current) ? QString() : current;
    }

    bool Open(const QString &id) override
    {
        const int state = State();
        if (state <= 0)
            return false;
        // Opening the context shows the group's default method. Unless it is the one KX made
        // the default, it is the user's own choice (before KX's first switch, or since KX's
        // last one); it is remembered when KX makes another method the default.
        if (state != 2 && !Ok(Switch_Call(QStringLiteral("Activate"))))
            return false;
        const QString current = Current_Method();
        bool made = current == id;
        if (!made && !current.isEmpty()) {
            made = Ok(Switch_Call(QStringLiteral("SetCurrentIM"), {id})) && Current_Method() == id;
            if (made) {
                if (current != kx_default && !Is_Keyboard_Layout(current))
                    saved_default = current;
                kx_default = id;
            }
        }
        // A switch fcitx5 did not make leaves KX's context closed as it was.
        if (!made && state != 2)
            Switch_Call(QStringLiteral("Deactivate"));
        return made;
    }

    bool Close() override
    {
        if (!Restore_Default(true))
            return false;
        const int state = State();
        if (state == 2 && !Ok(Switch_Call(QStringLiteral("Deactivate"))))
            return false;
        return state >= 0;
    }

    bool Toggle() override { return Ok(Switch_Call(QStringLiteral("Toggle"))); }

    void Restore_User_State(bool foreground) override { Restore_Default(foreground); }

private:
    bool Read_Known_Methods()
    {
        const QDBusMessage all_reply = Lookup_Call(QStringLiteral("AvailableInputMethods"));
        if (!Ok(all_reply) || all_reply.arguments().isEmpty())
            return false;
        known.clear();
        missing.clear();
        const QDBusArgument list = qvariant_cast<QDBusArgument>(all_reply.arguments().first());
        list.beginArray();
        while (!list.atEnd()) {
            QString id, name, native_name, icon, label, language;
            bool configurable = false;
            list.beginStructure();
            list >> id >> name >> native_name >> icon >> label >> language >> configurable;
            list.endStructure();
            if (!Is_Keyboard_Layout(id))
                known.insert(id, {name, native_name, language});
        }
        list.endArray();
        return true;
    }

    // fcitx5 keeps the method KX opened as the group's default and writes it to the user's
    // profile when it next saves; the user's own default goes back first, unless the user
    // has chosen another default since (in another program while KX was in the background):
    // that choice stays. False when fcitx5 did not answer (the default is then given back
    // at the next try).
    bool Restore_Default(bool foreground)
    {
        if (saved_default.isEmpty())
            return true;
        const int state = State();
        if (state < 0)
            return false;
        if (state == 0) {
            // No input context left: nothing holds KX's choice.
            Forget_Default();
            return true;
        }
        // An open context shows the group's default; a closed one is opened to read it.
        if (state != 2 && !Ok(Switch_Call(QStringLiteral("Activate"))))
            return false;
        const QString current = Current_Method();
        const bool ours = current == kx_default;
        const bool given_back = !current.isEmpty()
            && (!ours || current == saved_default || Ok(Switch_Call(QStringLiteral("SetCurrentIM"), {saved_default})));
        // In the background the focused context belongs to another program: it is left
        // open or closed as it was.
        if (foreground || state != 2)
            Switch_Call(QStringLiteral("Deactivate"));
        if (!given_back)
            return false;
        Forget_Default();
        return true;
    }

    void Forget_Default()
    {
        saved_default.clear();
        kx_default.clear();
    }

    QDBusMessage Call(const QString &method, const QVariantList &arguments = {}) const
    {
        return Call_Framework(bus, Fcitx5_Service, Fcitx5_Path, Fcitx5_Interface, method, arguments);
    }

    // Detection's look-ups: fcitx5 may be slow to list its methods on a busy machine.
    QDBusMessage Lookup_Call(const QString &method, const QVariantList &arguments = {}) const
    {
        return Call_Framework(
            bus, Fcitx5_Service, Fcitx5_Path, Fcitx5_Interface, method, arguments, Framework_Switch_Timeout_Ms);
    }

    // A switch may make fcitx5 load a method's dictionary first.
    QDBusMessage Switch_Call(const QString &method, const QVariantList &arguments = {}) const
    {
        return Call_Framework(
            bus, Fcitx5_Service, Fcitx5_Path, Fcitx5_Interface, method, arguments, Framework_Switch_Timeout_Ms);
    }

    static bool Ok(const QDBusMessage &reply) { return reply.type() == QDBusMessage::ReplyMessage; }

    // 0 no input context, 1 closed, 2 open; -1 when fcitx5 did not answer.
    int State() const
    {
        const QDBusMessage reply = Call(QStringLiteral("State"));
        return Ok(reply) && !reply.arguments().isEmpty() ? reply.arguments().first().toInt() : -1;
    }

    QString Current_Method() const
    {
        const QDBusMessage reply = Call(QStringLiteral("CurrentInputMethod"));
        return Ok(reply) && !reply.arguments().isEmpty() ? reply.arguments().first().toString() : QString();
    }

    // fcitx5's own account of its input contexts names the program of each and marks the
    // focused one ("IC [...] program:kx frontend:dbus cap:... focus:1").
    bool Focused_Context_Is_Ours()
    {
        unfocused_context = false;
        const QDBusMessage reply = Call(QStringLiteral("DebugInfo"));
        // No answer: no switch now; the pending switch is tried again.
        if (!Ok(reply) || reply.arguments().isEmpty())
            return false;
        const QString info = reply.arguments().first().toString();
        qCDebug(Input_Method_Log).noquote() << "fcitx5 input contexts:" << info.simplified();
        // An account in another form (a later fcitx5) is not read; Qt's module then tells.
        if (!info.contains(QLatin1String("IC [")))
            return info.contains(QLatin1String("InputContext")) ? false : Qt_Module_Serves_Fcitx5();
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QStringList lines = info.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (!line.contains(QLatin1String("IC [")))
                continue;
            const int at = line.indexOf(QLatin1String(" program:"));
            const bool focused = line.contains(QLatin1String(" focus:1"));
            if (at < 0) {
                if (focused)
                    return true;
                continue;
            }
            const int start = at + int(qstrlen(" program:"));
            const int end = line.indexOf(QLatin1Char(' '), start);
            const QString owner_program = line.mid(start, end < 0 ? -1 : end - start);
            // Contexts made through the Wayland or IBus-compatible front ends carry no name.
            const bool ours = owner_program.isEmpty() || owner_program == program;
            if (ours && focused)
                return true;
            if (ours)
                unfocused_context = true;
        }
        return false;
    }

    static bool Qt_Module_Serves_Fcitx5()
    {
        const QString module = Qt_Input_Method_Module();
        return module == QLatin1String("fcitx") || module == QLatin1String("fcitx5") || module == QLatin1String("ibus");
    }

    QDBusConnection bus;
    QString owner;
    QString group;
    QHash<QString, Fcitx5_Method_Info> known;
    // Group items fcitx5 did not list when last asked (a method since uninstalled).
    QSet<QString> missing;
    // The group's default method as the user had it, while KX's own choice stands in, and
    // that choice.
    QString saved_default;
    QString kx_default;
    // KX has the focus, yet fcitx5 holds KX's context as not focused.
    bool unfocused_context = false;
    QPointer<QWindow> checked_window;
    QDeadlineTimer check_valid;
    bool checked_result = false;
};

} // namespace

std::unique_ptr<Input_Method_Backend> Find_Fcitx5_Backend()
{
    const QDBusConnection bus = Session_Bus_If_Any();
    const QString owner = Name_Owner(bus, Fcitx5_Service);
    if (owner.isEmpty())
        return nullptr;
    return std::make_unique<Fcitx5_Backend>(bus, owner);
}
