#pragma once
// D-Bus calls of the input-method backends: short time-outs, and never a service start.
#include <QDBusConnection>
#include <QLoggingCategory>
#include <QDBusMessage>
#include <QVariantList>

// What the input-method layer does, for QT_LOGGING_RULES="kx.input_method.debug=true".
Q_DECLARE_LOGGING_CATEGORY(Input_Method_Log)

// Time-out of one call to a framework. A framework that does not answer within it is left
// alone for a while (Framework_Quiet_Until), so a hung framework cannot stall typing.
inline constexpr int Framework_Call_Timeout_Ms = 250;
// Time-out of a switch, which may make the framework load a method first, and of the
// look-ups of detection; asked for when a menu opens or a practice starts, never per key.
inline constexpr int Framework_Switch_Timeout_Ms = 1500;

// Sends a method call without auto-start and waits for the reply at most timeout_ms.
QDBusMessage Call_Framework(const QDBusConnection &bus, const QString &service, const QString &path,
    const QString &interface, const QString &method, const QVariantList &arguments = {},
    int timeout_ms = Framework_Call_Timeout_Ms);

// A service that let a call time out within the last few seconds.
bool Framework_Is_Quiet(const QDBusConnection &bus, const QString &service);

// Whether the bus name has an owner now (asked of the bus itself; starts nothing).
bool Name_Has_Owner(const QDBusConnection &bus, const QString &name);
// The unique name of the name's owner, or empty when it has none.
QString Name_Owner(const QDBusConnection &bus, const QString &name);

// The session bus, or an unconnected one when the session has none. Never starts a bus.
QDBusConnection Session_Bus_If_Any();

// Reads the variant of a reply as a list of its struct's fields (for replies whose exact
// layout differs between framework versions).
QVariantList Struct_Fields(const QVariant &value);
