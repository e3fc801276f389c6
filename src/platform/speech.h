#pragma once
// Spoken words: an English word said aloud by the offline speech engine (espeak-ng, linked
// in), synthesised on a thread of its own into a private wave file and played on the sound
// service's speech channel, so a keystroke never waits for it. Nothing goes over a network.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QThread;
class QTemporaryDir;
class Speech_Worker;

class Word_Speaker : public QObject {
    Q_OBJECT
public:
    static Word_Speaker &Instance();
    ~Word_Speaker() override;

    // Whether the engine and its voice data could be loaded (tried once, on the worker).
    bool Engine_Available();
    // Why the engine cannot speak, for the learner ("" when it can).
    QString Engine_Problem();
    // Asks for the word to be said; returns at once. A newer word supersedes one still
    // waiting to be synthesised. Nothing is said without a sound device.
    void Say(const QString &word);
    // Waits (tests, shutting down) until every asked word has been synthesised.
    bool Wait_Idle(int timeout_ms = 10000);

    // The words asked for since the last clear, and the wave files made (tests read them).
    const QStringList &Asked() const { return asked; }
    const QStringList &Made() const { return made; }
    void Clear_Log()
    {
        asked.clear();
        made.clear();
    }

signals:
    // A word's wave file is ready (emitted on the GUI thread, after it was played).
    void Spoken(const QString &word, const QString &path);

private:
    Word_Speaker();
    void Start_Worker();
    void Ready(const QString &word, const QString &path, quint64 request);

    QThread *thread = nullptr;
    Speech_Worker *worker = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
    quint64 last_request = 0;
    QStringList asked;
    QStringList made;
};

// The learner's switch (stored): whether word practice says each word, and whether it can.
bool Speak_Words_Wanted();
void Set_Speak_Words_Wanted(bool on);
// On when wanted, a sound device exists and the engine loads.
bool Speak_Words_Active();
