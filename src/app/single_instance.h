#pragma once
// One running copy per user: the first copy listens on a local socket in the user's private
// runtime folder; a second start finds it there, may ask it to come forward, and ends. A
// socket left behind by a copy that ended never blocks a start.
#include <QObject>

class QLocalServer;

class Single_Instance : public QObject {
    Q_OBJECT
public:
    explicit Single_Instance(const QString &name = QString());
    bool Another_Is_Running();
    void Ask_Running_To_Come_Forward();
    // Starts listening; false when another copy turned out to be running.
    bool Listen();
    // The socket's path: in $XDG_RUNTIME_DIR when it is the user's own 0700 folder, else in
    // a 0700 folder below the user's cache folder.
    static QString Default_Name();
    static QString Private_Folder();

signals:
    void Come_Forward();

private:
    QString name;
    QLocalServer *server = nullptr;
};
