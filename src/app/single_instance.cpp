#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <qplatformdefs.h>

#include <sys/stat.h>
#include <unistd.h>

Single_Instance::Single_Instance(const QString &n) : name(n.isEmpty() ? Default_Name() : n) { }

QString Single_Instance::Private_Folder()
{
    // The session's runtime folder belongs to the user alone (0700) and is emptied at log-out.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        QT_STATBUF st;
        if (QT_STAT(QFile::encodeName(runtime).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
            && (st.st_mode & 0077) == 0)
            return runtime;
    }
    // Else a folder of the user's own, which nobody else can enter.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
    const QString folder = cache + QStringLiteral("/KX/run");
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

QString Single_Instance::Default_Name()
{
    return Private_Folder() + QStringLiteral("/kx-typing-tutor.socket");
}

bool Single_Instance::Another_Is_Running()
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    const bool running = socket.waitForConnected(500);
    socket.abort();
    return running;
}

void Single_Instance::Ask_Running_To_Come_Forward()
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(500))
        return;
    socket.write("forward\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
}

bool Single_Instance::Listen()
{
    // Listening with user-only access replaces an existing socket file, so look first.
    if (Another_Is_Running())
        return false;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // Another copy started at the same moment and won.
        if (Another_Is_Running())
            return false;
        // A socket left behind by a copy that crashed: nobody answered on it.
        QLocalServer::removeServer(name);
        if (!server->listen(name))
            return true; // no socket to be had: run unguarded rather than not at all
    }
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith("forward"))
                    emit Come_Forward();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}
