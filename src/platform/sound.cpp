/*
 * Plays short sound effects, a separate speech channel and one piece of music through a single
 * shared service object, with free functions that forward to it. Effects are cached per path as
 * QSoundEffect objects, and only one is current: starting another stops the old one. Music goes
 * through one lazily created QMediaPlayer, driven by a close, open, play sequence, and the
 * player's end-of-media status becomes the Music_Finished signal. Most requests are logged before
 * the file-existence check, so the log shows what was asked even when the file is missing.
 */
#include "platform/sound.h"

#include "app/system_parameter.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

Sound_Service &Sound_Service::Instance()
{
    // Created on first use and never deleted here, so the reference stays valid for the rest of
    // the program.
    static Sound_Service *service = new Sound_Service;
    return *service;
}

Sound_Service::Sound_Service() = default;

// Dropping the oldest 5000 entries once 10000 are held keeps the log between 5001 and 10000
// events; e.g. the request arriving at 10000 entries leaves 5001.
void Sound_Service::Record(Sound_Event::Kind kind, const QString &path)
{
    // Bounded, so a long session does not grow it without end.
    if (log.size() >= 10000)
        log.remove(0, 5000);
    log.append({kind, path});
}

bool Sound_Service::Check_Sound_Card() const
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void Sound_Service::Stop_Sound()
{
    // With no sound card nothing is stopped or logged; with one, the stop is logged even when no
    // effect is current.
    if (!System_Parameter.Sound_Card_Exist)
        return;
    Record(Sound_Event::Stop_Effect);
    if (current_effect)
        current_effect->stop();
    current_effect = nullptr;
    effect_file.clear();
}

void Sound_Service::Play_Sound(const QString &path)
{
    // Only a Sound_Flag of 1 enables effects; any other value, or no card, skips the request
    // without a log entry.
    if (System_Parameter.Sound_Flag != 1 || !System_Parameter.Sound_Card_Exist)
        return;
    if (current_effect)
        current_effect->stop();
    // The current effect is stopped and cleared before the file check, so a missing file still
    // silences the previous effect while Effect_File reports the new path.
    current_effect = nullptr;
    effect_file = path;
    Record(Sound_Event::Effect, path);
    if (!QFileInfo(path).isFile())
        return;
    // The cache keeps one QSoundEffect per path, parented to the service, so replaying a path
    // reuses it; nothing here removes entries.
    QSoundEffect *effect = effects.value(path);
    if (!effect) {
        // Effects are kept decoded: a key click must start at once.
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
        effects.insert(path, effect);
    }
    current_effect = effect;
    effect->play();
}

void Sound_Service::Play_Speech(const QString &path)
{
    if (!System_Parameter.Sound_Card_Exist)
        return;
    // Speech ignores Sound_Flag and has its own QSoundEffect, so Stop_Sound and Play_Sound never
    // cut it; a new word stops the previous one and reuses the object with a new source.
    Record(Sound_Event::Speech, path);
    if (!QFileInfo(path).isFile())
        return;
    if (!speech)
        speech = new QSoundEffect(this);
    speech->stop();
    speech->setSource(QUrl::fromLocalFile(path));
    speech->play();
}

void Sound_Service::Ensure_Player()
{
    if (player)
        return;
    // Player and output are made together once; the player plays through the attached output.
    player = new QMediaPlayer(this);
    output = new QAudioOutput(this);
    player->setAudioOutput(output);
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // Reaching the end clears the paused flag and tells listeners; music_file is kept, so
        // Music_Ended and Pause_Music still see the finished piece.
        if (status == QMediaPlayer::EndOfMedia) {
            music_paused = false;
            emit Music_Finished();
        }
    });
}

void Sound_Service::Music_Close_Command()
{
    // Logged and cleared even when no player exists yet; the empty source makes
    // Music_Play_Command's source check fail until a new piece is opened.
    Record(Sound_Event::Music_Close, music_file);
    music_paused = false;
    music_file.clear();
    if (player) {
        player->stop();
        player->setSource(QUrl());
    }
}

void Sound_Service::Music_Open_Command(const QString &path)
{
    Record(Sound_Event::Music_Open, path);
    // music_file is set before the checks, so a missing file or absent card still records the path
    // while the player keeps no source.
    music_file = path;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !System_Parameter.Sound_Card_Exist)
        return;
    Ensure_Player();
    player->setSource(QUrl::fromLocalFile(path));
}

void Sound_Service::Music_Play_Command()
{
    Record(Sound_Event::Music_Play, music_file);
    music_paused = false;
    // Plays only when a player exists and both the remembered path and the player's source are
    // set; a missing file opened earlier leaves the source empty, so this becomes a logged no-op.
    if (player && !music_file.isEmpty() && !player->source().isEmpty())
        player->play();
}

void Sound_Service::Play_BG_Music(const QString &path)
{
    if (System_Parameter.BG_Music_Flag != 1 || !System_Parameter.Sound_Card_Exist)
        return;
    // Close comes first because it empties the source, so a failed Open cannot replay the previous
    // piece.
    Music_Close_Command();
    Music_Open_Command(path);
    Music_Play_Command();
}

void Sound_Service::Play_Wave_File(const QString &path)
{
    // Unlike Play_BG_Music, ignores BG_Music_Flag and first stops the current effect, so a
    // recording plays even with background music switched off.
    Stop_Sound();
    Music_Close_Command();
    Music_Open_Command(path);
    Music_Play_Command();
}

void Sound_Service::Close_Music()
{
    Music_Close_Command();
}

void Sound_Service::Pause_Music()
{
    Record(Sound_Event::Music_Pause, music_file);
    // A piece that has played to its end stays silent: the player would start it again.
    if (music_file.isEmpty() || Music_Ended())
        return;
    // Pause toggles: a paused piece resumes.
    if (music_paused) {
        music_paused = false;
        if (player)
            player->play();
    } else {
        music_paused = true;
        if (player)
            player->pause();
    }
}

void Sound_Service::Resume_Music()
{
    // An ended piece is only logged as a play request, so a finished recording does not restart;
    // otherwise Music_Play_Command runs and also clears the paused flag.
    if (Music_Ended()) {
        Record(Sound_Event::Music_Play, music_file);
        return;
    }
    Music_Play_Command();
}

bool Sound_Service::Music_Ended() const
{
    // False while no player has been created.
    return player && player->mediaStatus() == QMediaPlayer::EndOfMedia;
}

bool Sound_Service::Music_Playing() const
{
    return player && player->playbackState() == QMediaPlayer::PlayingState;
}

// The free functions forward to the single service instance.
bool Check_Sound_Card()
{
    return Sound_Service::Instance().Check_Sound_Card();
}
void Stop_Sound()
{
    Sound_Service::Instance().Stop_Sound();
}
void Play_Sound(const QString &path)
{
    Sound_Service::Instance().Play_Sound(path);
}
void Play_BG_Music(const QString &path)
{
    Sound_Service::Instance().Play_BG_Music(path);
}
void Play_Wave_File(const QString &path)
{
    Sound_Service::Instance().Play_Wave_File(path);
}
void Close_Music()
{
    Sound_Service::Instance().Close_Music();
}
void Pause_Music()
{
    Sound_Service::Instance().Pause_Music();
}
void Resume_Music()
{
    Sound_Service::Instance().Resume_Music();
}

void Play_Enter_Sound()
{
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/enter.wav"));
}

void Play_Type_Sound(int key_number)
{
    if (System_Parameter.Sound_Flag != 1)
        return;
    // With the music keyboard on, each key number picks its own file, e.g. 65 plays
    // MusicKB/65.wav; key number -88, or the keyboard off, uses type.wav.
    if (System_Parameter.Music_KB_Flag == 1 && key_number != -88)
        Play_Sound(
            App_Path + QStringLiteral("/Music/Sound/MusicKB/") + QString::number(key_number) + QStringLiteral(".wav"));
    else
        Play_Sound(App_Path + QStringLiteral("/Music/Sound/type.wav"));
}

void Play_Error_Sound()
{
    // Without a sound card the error becomes a system beep, logged as a Beep event.
    if (!System_Parameter.Sound_Card_Exist) {
        Sound_Service::Instance().Record_Beep();
        QApplication::beep();
        return;
    }
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/cw.wav"));
}

void Play_Click_Sound()
{
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/click.wav"));
}

void Play_Win_Sound()
{
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/win.wav"));
}
