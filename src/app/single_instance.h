#pragma once
// One running copy per user: the first copy listens on a per-user local socket; a second
// start finds it there, may ask it to come forward, and ends.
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
    static QString Default_Name();

signals:
    void Come_Forward();

private:
    QString name;
    QLocalServer *server = nullptr;
};
