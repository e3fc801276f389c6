#include "app/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

Single_Instance::Single_Instance(const QString &n) : name(n.isEmpty() ? Default_Name() : n) { }

QString Single_Instance::Default_Name()
{
    return QStringLiteral("kx-typing-tutor-%1").arg(::getuid());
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
