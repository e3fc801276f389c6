/*
 * Turns a word into speech on a dedicated worker thread: Word_Speaker queues requests to a
 * Speech_Worker, which loads espeak-ng once, synthesises the word into 16-bit mono PCM, prefixes a
 * WAV header and saves it in a temporary folder under the SHA-1 of the text. The worker posts Done
 * back to the GUI thread, where Ready plays only the newest request through the sound service's
 * speech channel. Latest and Pending are atomics shared across the threads: Say raises both before
 * queuing, Synthesise skips stale requests and lowers Pending, and Wait_Idle polls it. Say and
 * Engine_Available call Start_Worker before touching worker.
 */
#include "platform/speech.h"

#include "app/system_parameter.h"
#include "platform/sound.h"
#include "settings/keys.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <espeak-ng/speak_lib.h>

// Runs every engine call on its own thread (the engine is not thread-safe).
class Speech_Worker : public QObject {
    Q_OBJECT
public:
    explicit Speech_Worker(const QString &folder) : folder(folder) { }

    // Latest holds the newest request number written by Say; Pending counts queued requests not
    // yet finished.
    std::atomic<quint64> Latest{0};
    std::atomic<int> Pending{0};
    // 0 not tried, 1 loaded, 2 failed.
    std::atomic<int> State{0};
    // Set on the worker during Load before State becomes 2; Engine_Problem reads it only after
    // Engine_Available has seen that state.
    QString Problem;

public slots:
    void Load()
    {
        // A loaded or failed state returns at once, so a failure is never retried.
        if (State != 0)
            return;
        // The engine must never end the program when its data is missing.
        sample_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        // The sample rate returned on success is kept for the WAV header; zero or less counts as
        // failure.
        if (sample_rate <= 0) {
            Problem = QStringLiteral(
                "找不到朗读引擎的语音数据：请安装 espeak-ng-data（sudo apt install espeak-ng-data）。");
            State = 2;
            return;
        }
        // The callback feeds synthesised samples into whichever buffer Make_Wave points collected
        // at.
        espeak_SetSynthCallback(&Speech_Worker::Collect);
        // Tries US English first, then generic English; both failing marks the engine failed.
        if (espeak_SetVoiceByName("en-us") != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
            Problem = QStringLiteral("朗读引擎没有英语语音：请安装 espeak-ng-data。");
            State = 2;
            return;
        }
        // A little slower than conversation: a learner listens for each sound.
        espeak_SetParameter(espeakRATE, 140, 0);
        State = 1;
    }

    void Synthesise(const QString &word, quint64 request)
    {
        // Load here lets the first request load the engine; afterwards it returns at once. E.g.
        // Say("cat") then Say("dog") before the worker runs gives requests 1 and 2 with Latest 2:
        // request 1 is skipped with an empty path, request 2 is synthesised.
        Load();
        QString path;
        // A word superseded while it waited is not said any more.
        if (State == 1 && request >= Latest.load())
            path = Make_Wave(word);
        // Pending drops and Done is emitted even for a skipped or failed word, with an empty path,
        // so Wait_Idle can finish and Ready ignores it.
        --Pending;
        emit Done(word, path, request);
    }

signals:
    void Done(const QString &word, const QString &path, quint64 request);

private:
    // Appends count 16-bit samples as count*2 bytes; a null sample buffer or no collection in
    // progress is ignored, and every chunk returns 0.
    static int Collect(short *samples, int count, espeak_EVENT *)
    {
        if (samples && count > 0 && collected)
            collected->append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
        return 0;
    }

    QString Make_Wave(const QString &word)
    {
        const QByteArray text = word.toUtf8();
        // The name is the hex SHA-1 of the UTF-8 text, so a repeated word maps to the same file
        // and is returned without synthesising again.
        const QString path = QDir(folder).filePath(
            QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex())
            + QStringLiteral(".wav"));
        if (QFile::exists(path))
            return path;
        QByteArray pcm;
        // collected is thread_local and points at the local buffer only around the synchronous
        // synthesis, which calls Collect on this thread.
        collected = &pcm;
        const espeak_ERROR error = espeak_Synth(
            text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        collected = nullptr;
        // An engine error or no samples gives an empty path, which Ready treats as nothing to
        // play.
        if (error != EE_OK || pcm.isEmpty())
            return QString();
        // QSaveFile writes elsewhere and renames on commit, so the hashed name never holds a
        // partial wave file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(Wave_Header(pcm.size()));
        file.write(pcm);
        return file.commit() ? path : QString();
    }

    // Builds the 44-byte RIFF header for 16-bit mono PCM: RIFF size is 36 plus the data bytes,
    // byte rate is the sample rate times 2, block align 2. E.g. 22050 Hz and 44100 data bytes give
    // RIFF size 44136 and byte rate 44100.
    QByteArray Wave_Header(qsizetype data_bytes) const
    {
        QByteArray h;
        auto u32 = [&h](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            h.append(b, 4);
        };
        auto u16 = [&h](quint16 v) {
            char b[2];
            qToLittleEndian(v, b);
            h.append(b, 2);
        };
        h.append("RIFF");
        u32(quint32(36 + data_bytes));
        h.append("WAVEfmt ");
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(quint32(sample_rate));
        u32(quint32(sample_rate) * 2);
        u16(2);
        u16(16);
        h.append("data");
        u32(quint32(data_bytes));
        return h;
    }

    QString folder;
    int sample_rate = 0;
    static thread_local QByteArray *collected;
};

thread_local QByteArray *Speech_Worker::collected = nullptr;

Word_Speaker &Word_Speaker::Instance()
{
    static Word_Speaker *speaker = new Word_Speaker;
    return *speaker;
}

Word_Speaker::Word_Speaker() = default;

// Stops the worker thread's event loop and waits for it; the post routine may already have done
// so.
Word_Speaker::~Word_Speaker()
{
    if (thread) {
        thread->quit();
        thread->wait();
    }
}

void Word_Speaker::Start_Worker()
{
    if (worker)
        return;
    // Private to this user and removed at exit.
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kx-speech-XXXXXX"));
    // Falls back to the system temp folder when the private folder could not be made.
    worker = new Speech_Worker(folder->isValid() ? folder->path() : QDir::tempPath());
    thread = new QThread(this);
    thread->setObjectName(QStringLiteral("KX speech"));
    worker->moveToThread(thread);
    // The worker has no Qt parent, as a moved object cannot, so it is deleted on its own thread
    // once that thread's loop finishes.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    // Queued, so Ready runs on this object's thread and may touch asked, made and the sound
    // service.
    connect(worker, &Speech_Worker::Done, this, &Word_Speaker::Ready, Qt::QueuedConnection);
    thread->start(QThread::LowPriority);
    // The engine's thread ends before the application object goes.
    qAddPostRoutine([] {
        Word_Speaker &speaker = Instance();
        if (speaker.thread) {
            speaker.thread->quit();
            speaker.thread->wait();
        }
        // The wave files go with the program.
        speaker.folder.reset();
    });
}

bool Word_Speaker::Engine_Available()
{
    Start_Worker();
    // The first check blocks the caller until Load has run on the worker thread; later checks read
    // State directly.
    if (worker->State == 0)
        QMetaObject::invokeMethod(worker, &Speech_Worker::Load, Qt::BlockingQueuedConnection);
    return worker->State == 1;
}

QString Word_Speaker::Engine_Problem()
{
    // Empty text when the engine loaded, otherwise the message Load stored.
    return Engine_Available() ? QString() : worker->Problem;
}

void Word_Speaker::Say(const QString &word)
{
    // Blank input or no sound card asks for nothing and is not added to asked.
    const QString text = word.trimmed();
    if (text.isEmpty() || !System_Parameter.Sound_Card_Exist)
        return;
    Start_Worker();
    asked.append(text);
    // Latest is raised before queuing, so any older request still waiting in the worker's queue is
    // skipped when it reaches Synthesise.
    const quint64 request = ++last_request;
    worker->Latest = request;
    ++worker->Pending;
    QMetaObject::invokeMethod(
        worker, [w = worker, text, request] { w->Synthesise(text, request); }, Qt::QueuedConnection);
}

void Word_Speaker::Ready(const QString &word, const QString &path, quint64 request)
{
    // Only the newest word is played; an older one that finished late stays silent.
    if (path.isEmpty() || request != last_request)
        return;
    // Only words actually played are added to made.
    made.append(path);
    Sound_Service::Instance().Play_Speech(path);
    emit Spoken(word, path);
}

bool Word_Speaker::Wait_Idle(int timeout_ms)
{
    if (!worker)
        return true;
    QElapsedTimer timer;
    timer.start();
    // Polls the atomic counter every 5 ms until it reaches zero or the timeout passes, blocking
    // the calling thread meanwhile.
    while (worker->Pending > 0 && timer.elapsed() < timeout_ms)
        QThread::msleep(5);
    // Deliver what the worker posted.
    QCoreApplication::sendPostedEvents(this);
    QCoreApplication::processEvents();
    // True only when every queued word was handled.
    return worker->Pending == 0;
}

bool Speak_Words_Wanted()
{
    // Only the stored text "1" counts as on; any other stored value is off.
    return Setting_Keys::Word_Speak.Read() == QLatin1String("1");
}

void Set_Speak_Words_Wanted(bool on)
{
    Setting_Keys::Word_Speak.Write(on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Speak_Words_Active()
{
    // Ordered so the engine is started and loaded only when the learner wants speech and a sound
    // card exists.
    return Speak_Words_Wanted() && System_Parameter.Sound_Card_Exist && Word_Speaker::Instance().Engine_Available();
}

#include "speech.moc"
