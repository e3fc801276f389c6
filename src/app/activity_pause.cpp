/*
 * Stops whatever keeps running under a window opened over the shown screen, and starts exactly
 * those things again when the window ends. Pause_Running_Activity records what it stopped in an
 * Activity_Pause, and Resume_Running_Activity reads that record back. The scope class does both
 * around an exec() call. Pause_While_Open ties them to a dialog's finished or destroyed signal
 * through one shared record.
 */
#include "app/activity_pause.h"

#include "app/form_clavora.h"
#include "app/navigation.h"
#include "games/game_frame.h"
#include "practice/article/article_practice.h"
#include "practice/audition/audition_practice.h"
#include "practice/core/practice_state.h"

#include <QDialog>
#include <memory>

Activity_Pause Pause_Running_Activity()
{
    Activity_Pause paused;
    Stop_Practice_Clock();
    // The clock is stopped unconditionally, even when no main window exists, so resuming always
    // restarts it.
    paused.Clock = true;
    Form_Clavora *window = Main_Window();
    if (!window)
        return paused;
    const int type = Navigation.Practice_Type;
    // Practice types 6-9 are the games, found at screens type-3, so type 7 gives screen 4, the
    // apple game.
    if (type >= 6 && type <= 9) {
        auto *game = dynamic_cast<Game_Frame *>(window->Activity_Of(type - 3));
        // Only a started game on the shown screen that is not yet paused is paused, so a game the
        // player had paused stays paused after the window closes.
        if (game && Navigation.Current_Screen == game->Screen_Index() && Practice_Flags.Practice_Started
            && !game->Is_Paused()) {
            game->Game_Pause();
            // The game is recorded only if its pause toggle really took effect.
            if (game->Is_Paused())
                paused.Game = game;
        }
    } else if (type == 3 && Navigation.Current_Screen == 1) {
        auto *article = dynamic_cast<Article_Practice *>(window->Activity_Of(1));
        // The recording is remembered only when Pause_Recording reports that it stopped something.
        if (article && article->Audition && article->Audition->Pause_Recording())
            paused.Recording = article->Audition.get();
    }
    return paused;
}

void Resume_Running_Activity(const Activity_Pause &paused)
{
    if (paused.Clock)
        Start_Practice_Clock();
    if (paused.Recording)
        paused.Recording->Resume_Recording();
    Game_Frame *game = paused.Game;
    // The game's own pause toggle continues it, its music with it.
    if (game && game->Is_Paused() && Practice_Flags.Practice_Started
        && Navigation.Current_Screen == game->Screen_Index())
        game->Game_Pause();
}

Activity_Pause_Scope::Activity_Pause_Scope() : Paused(Pause_Running_Activity()) { }

Activity_Pause_Scope::~Activity_Pause_Scope()
{
    Resume_Running_Activity(Paused);
}

void Pause_While_Open(QDialog *window)
{
    if (!window)
        return;
    // Shared by both ends so the pause ends exactly once.
    auto paused = std::make_shared<Activity_Pause>(Pause_Running_Activity());
    QObject::connect(window, &QDialog::finished, window, [paused] {
        // Copying and then clearing the record means a later destroyed signal finds nothing left
        // to restart.
        const Activity_Pause what = *paused;
        *paused = Activity_Pause();
        Resume_Running_Activity(what);
    });
    // A window destroyed unfinished (with the main window) only lets the clock run again: the
    // activities may be gone already.
    QObject::connect(window, &QObject::destroyed, [paused] {
        if (paused->Clock)
            Start_Practice_Clock();
        *paused = Activity_Pause();
    });
}
