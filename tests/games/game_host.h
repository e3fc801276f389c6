#pragma once
// One game on its own screen, offscreen, with the test answering its result boxes: the
// answers queued in Answers, else "stop" (the last button; a one-button box its only one).
#include "app/navigation.h"
#include "games/game_frame.h"
#include "practice/practice_fixture.h"

#include <functional>
#include <memory>

namespace Practice_Test {

template <class Game> struct Game_Host {
    Game_Host()
    {
        game = std::make_unique<Game>(host.screen, Game_Timers());
        game->Ask_Box = [this](Game_Box box, const QString &picture) {
            Boxes.append(picture);
            if (On_Box)
                On_Box();
            return Answers.isEmpty() ? (box == Game_Box::Yes_Retry_No ? 2
                           : box == Game_Box::Yes                     ? 0
                                                                      : 1)
                                     : Answers.takeFirst();
        };
        Navigation.Current_Screen = qint16(game->Screen_Index());
        Navigation.Screen_Busy = false;
        preview = std::make_unique<Key_Preview>(game.get());
        host.Show();
        game->Prepare(0);
        game->Start();
    }
    ~Game_Host()
    {
        preview.reset();
        game->Leave();
        Navigation.Current_Screen = Nav_None;
    }
    Screen_Host host;
    std::unique_ptr<Game> game;
    std::unique_ptr<Key_Preview> preview;
    QStringList Boxes;
    QList<int> Answers;
    std::function<void()> On_Box;
};

} // namespace Practice_Test
