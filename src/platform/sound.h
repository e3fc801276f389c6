#pragma once
// Sound effects and music. Effects play asynchronously, one at a time (a new effect cuts
// the old one); music, the About tune and the listen-and-type recordings go through one
// media player with Close / Open / Play / Pause. Every operation ignores its own errors.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMediaPlayer;
class QAudioOutput;
class QSoundEffect;

// What the service was asked to do, for tests and diagnostics.
struct Sound_Event {
    enum Kind { Effect, Stop_Effect, Beep, Music_Close, Music_Open, Music_Play, Music_Pause, Speech };
    Kind What;
    QString Path;
};

class Sound_Service : public QObject {
    Q_OBJECT
public:
    static Sound_Service &Instance();

    bool Check_Sound_Card() const;
    void Stop_Sound();
    void Play_Sound(const QString &path);
    void Play_BG_Music(const QString &path);
    void Play_Wave_File(const QString &path);
    // A spoken word, on a channel of its own: key sounds and music do not cut it.
    void Play_Speech(const QString &path);
    void Close_Music();
    void Pause_Music();
    void Resume_Music();

    // The media player's current piece and state, for the callers that wait on a recording.
    QString Music_File() const { return music_file; }
    bool Music_Playing() const;
    bool Music_Paused() const { return music_paused; }
    // The piece has played to its end (music is never looped).
    bool Music_Ended() const;
    QString Effect_File() const { return effect_file; }

    // Every request since the last Clear_Log (tests read it).
    const QList<Sound_Event> &Log() const { return log; }
    void Record_Beep() { Record(Sound_Event::Beep); }
    void Clear_Log() { log.clear(); }

signals:
    void Music_Finished();

private:
    Sound_Service();
    void Record(Sound_Event::Kind kind, const QString &path = QString());
    void Ensure_Player();
    void Music_Close_Command();
    void Music_Open_Command(const QString &path);
    void Music_Play_Command();

    QMediaPlayer *player = nullptr;
    QAudioOutput *output = nullptr;
    QSoundEffect *current_effect = nullptr;
    QSoundEffect *speech = nullptr;
    QHash<QString, QSoundEffect *> effects;
    QString music_file;
    QString effect_file;
    bool music_paused = false;
    QList<Sound_Event> log;
};

bool Check_Sound_Card();
void Stop_Sound();
void Play_Sound(const QString &path);
void Play_BG_Music(const QString &path);
void Play_Wave_File(const QString &path);
void Close_Music();
void Pause_Music();
void Resume_Music();
void Play_Enter_Sound();
void Play_Type_Sound(int key_number);
void Play_Error_Sound();
void Play_Click_Sound();
void Play_Win_Sound();
