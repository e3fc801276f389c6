// IBus through its own bus: the address comes from IBUS_ADDRESS or from the file the
// daemon writes under ~/.config/ibus/bus/. IBus switches one global engine, which works
// on the focused input context; English is the US keyboard engine.
#include "chinese/input_method_backend.h"
#include "chinese/input_method_dbus.h"
#include "chinese/input_method_names.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>
#include <cerrno>
#include <csignal>

namespace {

const QString IBus_Service = QStringLiteral("org.freedesktop.IBus");
const QString IBus_Path = QStringLiteral("/org/freedesktop/IBus");
const QString IBus_Interface = QStringLiteral("org.freedesktop.IBus");
const QString IBus_Config_Service = QStringLiteral("org.freedesktop.IBus.Config");
const QString IBus_Config_Path = QStringLiteral("/org/freedesktop/IBus/Config");
const QString IBus_Config_Interface = QStringLiteral("org.freedesktop.IBus.Config");
const QString Properties_Interface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString English_Engine = QStringLiteral("xkb:us::eng");

// Fields of an IBusEngineDesc after its type name and attachments.
enum Engine_Field { Field_Name = 2, Field_Long_Name = 3, Field_Language = 5, Field_Text_Domain = 17 };

bool Process_Alive(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

struct IBus_Address {
    QString Address;
    qint64 Pid = 0;
    QString Source;
};

QString Machine_Id()
{
    for (const char *path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QString id = QString::fromLatin1(file.read(64)).trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return {};
}

IBus_Address Read_Address_File(const QString &path)
{
    IBus_Address found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return found;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("IBUS_ADDRESS=")))
            found.Address = line.mid(13);
        else if (line.startsWith(QLatin1String("IBUS_DAEMON_PID=")))
            found.Pid = line.mid(16).toLongLong();
    }
    found.Source = path;
    return found;
}

// The file name the daemon uses: <machine id>-<host>-<display number>.
QString Address_File_Name(const QString &machine_id, const QString &display, bool wayland)
{
    if (wayland)
        return QStringLiteral("%1-unix-%2").arg(machine_id, display);
    QString host = display.section(QLatin1Char(':'), 0, 0);
    QString number = display.section(QLatin1Char(':'), 1).section(QLatin1Char('.'), 0, 0);
    if (host.isEmpty())
        host = QStringLiteral("unix");
    if (number.isEmpty())
        number = QStringLiteral("0");
    return QStringLiteral("%1-%2-%3").arg(machine_id, host, number);
}

IBus_Address Find_IBus_Address()
{
    const QString from_environment = qEnvironmentVariable("IBUS_ADDRESS");
    if (!from_environment.isEmpty())
        return {from_environment, 0, QStringLiteral("IBUS_ADDRESS")};

    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    const QDir folder(config + QStringLiteral("/ibus/bus"));
    if (!folder.exists())
        return {};
    const QString machine_id = Machine_Id();

    // The file of this display first, then any other file of a daemon that still runs.
    QStringList names;
    if (!machine_id.isEmpty()) {
        const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
        const QString x11 = qEnvironmentVariable("DISPLAY");
        if (!wayland.isEmpty())
            names << Address_File_Name(machine_id, wayland, true);
        if (!x11.isEmpty())
            names << Address_File_Name(machine_id, x11, false);
    }
    const QFileInfoList others = folder.entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo &info : others)
        if (machine_id.isEmpty() || info.fileName().startsWith(machine_id))
            names << info.fileName();
    for (const QString &name : names) {
        const IBus_Address found = Read_Address_File(folder.filePath(name));
        if (!found.Address.isEmpty() && Process_Alive(found.Pid))
            return found;
    }
    return {};
}

// Notes when IBus's engine registry changes (an engine installed and the cache rebuilt).
class IBus_Registry_Watch : public QObject {
    Q_OBJECT
public:
    bool Changed_Since_Read = true;
public slots:
    void Registry_Changed() { Changed_Since_Read = true; }
};

class IBus_Backend final : public Input_Method_Backend {
public:
    IBus_Backend(const QDBusConnection &ibus_bus, const IBus_Address &where) : bus(ibus_bus), address(where)
    {
        bus.connect(IBus_Service, IBus_Path, IBus_Interface, QStringLiteral("RegistryChanged"), &registry_watch,
            SLOT(Registry_Changed()));
    }

    ~IBus_Backend() override
    {
        bus.disconnect(IBus_Service, IBus_Path, IBus_Interface, QStringLiteral("RegistryChanged"), &registry_watch,
            SLOT(Registry_Changed()));
    }

    QString Name() const override { return QStringLiteral("IBus"); }

    QString Details() const override
    {
        QString text = QStringLiteral("IBus bus %1 (from %2)").arg(address.Address, address.Source);
        text += from_preload ? QStringLiteral(", the user's preloaded engines")
                             : QStringLiteral(", no preloaded engines configured: every Chinese engine");
        return text;
    }

    bool Alive() override
    {
        if (address.Pid > 0 && !Process_Alive(address.Pid))
            return false;
        return bus.isConnected();
    }

    bool Quiet() const override { return Framework_Is_Quiet(bus, IBus_Service); }

    bool Enabled_Methods(QList<Framework_Method> &methods) override
    {
        QList<QVariantList> engines;
        from_preload = false;
        const QDBusMessage preload = Call_Framework(bus, IBus_Config_Service, IBus_Config_Path, IBus_Config_Interface,
            QStringLiteral("GetValue"), {QStringLiteral("general"), QStringLiteral("preload-engines")});
        QStringList names;
        if (preload.type() == QDBusMessage::ReplyMessage && !preload.arguments().isEmpty())
            names = qvariant_cast<QDBusVariant>(preload.arguments().first()).variant().toStringList();
        if (!names.isEmpty()) {
            const QDBusMessage reply = Call(QStringLiteral("GetEnginesByNames"), {names});
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                return false;
            engines = Engine_List(reply.arguments().first());
            from_preload = true;
        } else {
            // No list of the user's own: every engine installed, of which the Chinese ones
            // are offered. The full list is long; it is read again only when it changed.
            if (registry_watch.Changed_Since_Read) {
                const QDBusMessage reply = Call_Framework(bus, IBus_Service, IBus_Path, Properties_Interface,
                    QStringLiteral("Get"), {IBus_Interface, QStringLiteral("Engines")}, Framework_Switch_Timeout_Ms);
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return false;
                installed_engines.clear();
                for (const QVariantList &fields :
                    Engine_List(qvariant_cast<QDBusVariant>(reply.arguments().first()).variant()))
                    if (fields.size() > Field_Language
                        && !fields.at(Field_Name).toString().startsWith(QLatin1String("xkb:")))
                        installed_engines.append(fields);
                registry_watch.Changed_Since_Read = false;
            }
            engines = installed_engines;
        }
        for (const QVariantList &fields : engines) {
            if (fields.size() <= Field_Language)
                continue;
            Framework_Method method;
            method.Id = fields.at(Field_Name).toString();
            const QString language = fields.at(Field_Language).toString();
            const QString domain
                = fields.size() > Field_Text_Domain ? fields.at(Field_Text_Domain).toString() : QString();
            method.Wubi_Mark = method.Id.startsWith(QLatin1String("table:wubi"));
            const bool keyboard = method.Id.startsWith(QLatin1String("xkb:"));
            if (keyboard && !from_preload)
                continue;
            method.Name = keyboard ? fields.at(Field_Long_Name).toString()
                                   : IBus_Display_Name(method.Id, fields.at(Field_Long_Name).toString(), domain);
            if (keyboard)
                method.Left_Out = QStringLiteral("keyboard layout");
            else if (!language.startsWith(QLatin1String("zh")) && !method.Wubi_Mark && !Has_Wubi_Words(method.Name))
                method.Left_Out = QStringLiteral("not a Chinese input method (language \"%1\")").arg(language);
            methods.append(method);
        }
        return true;
    }

    bool Kx_Context_Focused() override
    {
        auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        if (!gui || !QGuiApplication::focusWindow())
            return false;
        // IBus does not say which program a context belongs to; KX's windows are IBus
        // clients when Qt loaded its IBus module (or, on Wayland, the compositor's).
        const QString module = Qt_Input_Method_Module();
        return module == QLatin1String("ibus")
            || (module.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"));
    }

    QString Open_Method() override
    {
        QString engine;
        Global_Engine(engine);
        return engine.startsWith(QLatin1String("xkb:")) ? QString() : engine;
    }

    bool Open(const QString &id) override
    {
        Remember_User_Engine();
        if (!Set_Engine(id))
            return false;
        last_open = id;
        kx_engine = id;
        return true;
    }

    bool Close() override
    {
        // Only an open input method is closed: a keyboard engine of the user's stays.
        QString engine;
        if (!Global_Engine(engine))
            return false;
        if (engine.isEmpty() || engine.startsWith(QLatin1String("xkb:")))
            return true;
        Remember_User_Engine();
        if (!Set_Engine(English_Engine))
            return false;
        kx_engine = English_Engine;
        return true;
    }

    bool Toggle() override
    {
        const QString open = Open_Method();
        if (!open.isEmpty()) {
            last_open = open;
            return Close();
        }
        if (last_open.isEmpty())
            return false;
        Remember_User_Engine();
        if (!Set_Engine(last_open))
            return false;
        kx_engine = last_open;
        return true;
    }

    // IBus's engine is global: the engine the user chose last before KX's last switch goes
    // back, unless the user has chosen another one since (then the user's choice stays).
    void Restore_User_State(bool) override
    {
        if (!user_engine_known)
            return;
        QString engine;
        if (!Global_Engine(engine))
            return;
        if (engine == kx_engine && !user_engine.isEmpty() && engine != user_engine)
            Set_Engine(user_engine);
        user_engine_known = false;
        user_engine.clear();
        kx_engine.clear();
    }

private:
    QDBusMessage Call(const QString &method, const QVariantList &arguments = {}) const
    {
        return Call_Framework(bus, IBus_Service, IBus_Path, IBus_Interface, method, arguments);
    }

    // The engine of the focused context ("" when there is none); false when IBus did not
    // answer.
    bool Global_Engine(QString &engine) const
    {
        engine.clear();
        const QDBusMessage reply = Call_Framework(bus, IBus_Service, IBus_Path, Properties_Interface,
            QStringLiteral("Get"), {IBus_Interface, QStringLiteral("GlobalEngine")});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return !Quiet();
        const QVariantList fields = Struct_Fields(reply.arguments().first());
        if (fields.size() > Field_Name)
            engine = fields.at(Field_Name).toString();
        return true;
    }

    bool Set_Engine(const QString &engine) const
    {
        // A switch may make IBus start the engine's process first.
        return Call_Framework(bus, IBus_Service, IBus_Path, IBus_Interface, QStringLiteral("SetGlobalEngine"), {engine},
                   Framework_Switch_Timeout_Ms)
                   .type()
            == QDBusMessage::ReplyMessage;
    }

    // An "av" of IBusEngineDesc structs, each as its list of fields.
    static QList<QVariantList> Engine_List(const QVariant &value)
    {
        QList<QVariantList> engines;
        if (value.userType() != qMetaTypeId<QDBusArgument>())
            return engines;
        const QDBusArgument list = qvariant_cast<QDBusArgument>(value);
        if (list.currentType() != QDBusArgument::ArrayType)
            return engines;
        list.beginArray();
        while (!list.atEnd()) {
            QDBusVariant item;
            list >> item;
            const QVariantList fields = Struct_Fields(item.variant());
            if (!fields.isEmpty() && fields.first().toString() == QLatin1String("IBusEngineDesc"))
                engines.append(fields);
        }
        list.endArray();
        return engines;
    }

    QDBusConnection bus;
    IBus_Address address;
    bool from_preload = false;
    IBus_Registry_Watch registry_watch;
    // Every engine but the keyboard layouts, as last read from the registry.
    QList<QVariantList> installed_engines;
    QString last_open;
    // The engine the user had before KX switched it (before KX's first switch, or chosen by
    // the user since KX's last one), and the engine KX set last.
    QString user_engine;
    QString kx_engine;
    bool user_engine_known = false;

    // Before KX sets an engine: one that is not KX's own is the user's choice.
    void Remember_User_Engine()
    {
        QString engine;
        if (!Global_Engine(engine))
            return;
        if (user_engine_known && engine == kx_engine)
            return;
        user_engine = engine;
        user_engine_known = true;
    }
};

} // namespace

std::unique_ptr<Input_Method_Backend> Find_IBus_Backend()
{
    const IBus_Address where = Find_IBus_Address();
    if (where.Address.isEmpty())
        return nullptr;
    // One connection per daemon address for the whole run.
    const QString name = QStringLiteral("kx-ibus-")
        + QString::fromLatin1(
            QCryptographicHash::hash(where.Address.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    QDBusConnection bus(name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        bus = QDBusConnection::connectToBus(where.Address, name);
    }
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        return nullptr;
    }
    if (!Name_Has_Owner(bus, IBus_Service))
        return nullptr;
    return std::make_unique<IBus_Backend>(bus, where);
}

#include "input_method_ibus.moc"
