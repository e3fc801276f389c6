// libsecret comes first: its GLib headers use names that Qt defines as macros.
#include <libsecret/secret.h>

#include "freetype/mail_password.h"

#include "freetype/smtp_mail.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QHash>

namespace {
// Passwords held for this run only, keyed by Key_Of. Keep and a successful keyring lookup fill it,
// Forget removes an entry, and Remembered answers from it before asking the keyring.
QHash<QString, QString> in_memory;

// Server is trimmed and lowercased, user kept as typed, and the parts are joined by newlines.
// Example: server " SMTP.X.org", port 465, user ann give the same key as server smtp.x.org, so
// both share one entry.
QString Key_Of(const Mail_Account &a)
{
    return a.Server.trimmed().toLower() + QLatin1Char('\n') + QString::number(a.Port) + QLatin1Char('\n') + a.User;
}

// Static, so the pointer handed to libsecret stays valid across calls. Lookup, store and clear all
// pass these three string attributes, and the entry with a null name ends the attribute list.
const SecretSchema *Schema()
{
    static const SecretSchema schema = {"org.kx.Mail", SECRET_SCHEMA_NONE,
        {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"port", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}
} // namespace

bool Mail_Password::Keyring_Available()
{
    // Only a keyring that is already running: starting one on demand could leave the
    // learner waiting on an unlock prompt that never comes.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

QString Mail_Password::Remembered(const Mail_Account &account)
{
    const QString key = Key_Of(account);
    if (in_memory.contains(key))
        return in_memory.value(key);
    // With no user name the keyring is not asked, though an in-memory entry above can still
    // answer.
    if (account.User.isEmpty() || !Keyring_Available())
        return QString();
    const QByteArray server = account.Server.trimmed().toLower().toUtf8();
    const QByteArray port = QByteArray::number(account.Port);
    const QByteArray user = account.User.toUtf8();
    GError *error = nullptr;
    // The attributes must be built as in Keep and Forget, with the server trimmed and lowercased
    // and the port as decimal text, for the stored item to match; the attribute list ends with
    // nullptr.
    gchar *found = secret_password_lookup_sync(Schema(), nullptr, &error, "server", server.constData(), "port",
        port.constData(), "user", user.constData(), nullptr);
    // A lookup error is dropped: the caller gets "" just as when nothing is stored.
    if (error)
        g_error_free(error);
    if (!found)
        return QString();
    const QString password = QString::fromUtf8(found);
    secret_password_free(found);
    in_memory.insert(key, password);
    return password;
}

bool Mail_Password::Keep(const Mail_Account &account, const QString &password, bool in_keyring)
{
    // Memory is filled before the keyring is tried, so a refused or unavailable keyring still
    // leaves the password usable for this run.
    in_memory.insert(Key_Of(account), password);
    if (!in_keyring)
        return true;
    if (!Keyring_Available())
        return false;
    const QByteArray server = account.Server.trimmed().toLower().toUtf8();
    const QByteArray port = QByteArray::number(account.Port);
    const QByteArray user = account.User.toUtf8();
    const QByteArray secret = password.toUtf8();
    const QByteArray label = "KX mail: " + user + " @ " + server;
    GError *error = nullptr;
    const gboolean stored
        = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(),
            nullptr, &error, "server", server.constData(), "port", port.constData(), "user", user.constData(), nullptr);
    if (error)
        g_error_free(error);
    return stored;
}

void Mail_Password::Forget(const Mail_Account &account)
{
    in_memory.remove(Key_Of(account));
    // The memory entry is already gone even when the keyring cannot be reached.
    if (account.User.isEmpty() || !Keyring_Available())
        return;
    const QByteArray server = account.Server.trimmed().toLower().toUtf8();
    const QByteArray port = QByteArray::number(account.Port);
    const QByteArray user = account.User.toUtf8();
    GError *error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "server", server.constData(), "port", port.constData(),
        "user", user.constData(), nullptr);
    if (error)
        g_error_free(error);
}
