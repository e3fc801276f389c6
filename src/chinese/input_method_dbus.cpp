#include "chinese/input_method_dbus.h"

#include <QDBusArgument>
#include <QDeadlineTimer>
#include <QHash>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>

Q_LOGGING_CATEGORY(Input_Method_Log, "kx.input_method", QtWarningMsg)

namespace {
// Services that let a call time out, with the time until which they are not asked again.
QHash<QString, QDeadlineTimer> &Quiet_Services()
{
    static QHash<QString, QDeadlineTimer> services;
    return services;
}
constexpr int Quiet_Period_Ms = 2000;
} // namespace

QDBusMessage Call_Framework(const QDBusConnection &bus, const QString &service, const QString &path,
    const QString &interface, const QString &method, const QVariantList &arguments, int timeout_ms)
{
    const QString quiet_key = bus.name() + QLatin1Char('|') + service;
    auto quiet = Quiet_Services().constFind(quiet_key);
    if (quiet != Quiet_Services().constEnd() && !quiet->hasExpired())
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
            QStringLiteral("%1 did not answer a moment ago").arg(service));
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    // A framework started by the bus would take over the desktop's input (a started fcitx5
    // replaces a running IBus), so a service that is not running stays that way.
    message.setAutoStartService(false);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeout_ms);
    if (reply.type() == QDBusMessage::ErrorMessage
        && (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
            || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"))) {
        qCDebug(Input_Method_Log) << service << method << "did not answer within" << timeout_ms << "ms";
        Quiet_Services().insert(quiet_key, QDeadlineTimer(Quiet_Period_Ms));
    }
    return reply;
}

bool Framework_Is_Quiet(const QDBusConnection &bus, const QString &service)
{
    auto quiet = Quiet_Services().constFind(bus.name() + QLatin1Char('|') + service);
    return quiet != Quiet_Services().constEnd() && !quiet->hasExpired();
}

bool Name_Has_Owner(const QDBusConnection &bus, const QString &name)
{
    if (!bus.isConnected())
        return false;
    const QDBusMessage reply
        = Call_Framework(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"), {name});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().first().toBool();
}

QString Name_Owner(const QDBusConnection &bus, const QString &name)
{
    if (!bus.isConnected())
        return {};
    // Without an owner the bus answers with an error.
    const QDBusMessage reply
        = Call_Framework(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"), {name});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        ? reply.arguments().first().toString()
        : QString();
}

QDBusConnection Session_Bus_If_Any()
{
    // Without an address libdbus would fall back to launching a bus of its own; a session
    // with neither an address nor the standard socket has no framework to talk to anyway.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFileInfo(QDir(runtime).filePath(QStringLiteral("bus"))).exists())
            return QDBusConnection(QStringLiteral("kx-no-session-bus"));
    }
    return QDBusConnection::sessionBus();
}

QVariantList Struct_Fields(const QVariant &value)
{
    QVariantList fields;
    QVariant current = value;
    // Unwrap variants of variants (a property is a variant holding the struct's variant).
    while (current.canConvert<QDBusVariant>() && current.userType() == qMetaTypeId<QDBusVariant>())
        current = qvariant_cast<QDBusVariant>(current).variant();
    if (current.userType() != qMetaTypeId<QDBusArgument>())
        return fields;
    const QDBusArgument argument = qvariant_cast<QDBusArgument>(current);
    if (argument.currentType() != QDBusArgument::StructureType)
        return fields;
    argument.beginStructure();
    while (!argument.atEnd())
        fields.append(argument.asVariant());
    argument.endStructure();
    return fields;
}
