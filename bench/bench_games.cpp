// The four games at level 100 with the most sprites they allow.
// 1. One game tick including the repaint it causes: the police chase step, the balloon
//    pass with nine balloons, the mole pass with nine moles, the frog tick with the river
//    scroll and six boats. Target: median <= 2 ms, worst <= 8 ms.
//    (The balloons rise one step per 20 ms of play: a late pass catches up.)
// 2. The loops on the real timers through a whole game (60 s by default; set
//    KX_BENCH_GAME_SECONDS): the intervals of the 200 ms animation timer and of the 20 ms
//    balloon loop. Target: the median within 10 % of the design, and no dropped (> 1.5 ×)
//    or doubled (< 0.5 ×) frame.
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "games/apple/apple_game.h"
#include "games/frog/frog_game.h"
#include "games/mouse/mouse_game.h"
#include "games/police/police_game.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "practice/core/practice_state.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Figures {
    double Median = 0, Worst = 0, P99 = 0;
};

Figures Summary(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back(), v[v.size() * 99 / 100]};
}

// Times `rounds` ticks, each followed by the synchronous repaint of the window; `between`
// runs untimed before each tick (keeps the sprites on the screen).
Figures Time_Ticks(QWidget &window, int rounds, const std::function<void()> &tick, const std::function<void()> &between)
{
    std::vector<double> times;
    // The first ticks load pictures and fonts into their caches.
    for (int i = 0; i < 20; ++i) {
        between();
        tick();
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < rounds; ++i) {
        between();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        tick();
        // The repaint the tick asked for.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        (void)window;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Summary(times);
}

bool Report_Tick(const char *what, const Figures &f)
{
    const bool met = f.Median <= 2.0 && f.Worst <= 8.0;
    std::printf("  %-44s median %.3f ms, 99th percentile %.3f ms, worst %.3f ms  %s\n", what, f.Median, f.P99, f.Worst,
        met ? "met" : "MISSED");
    return met;
}

struct Interval_Log {
    std::vector<double> Gaps;
    Clock::time_point Last;
    bool Started = false;
    void Tick()
    {
        const auto now = Clock::now();
        if (Started)
            Gaps.push_back(std::chrono::duration<double, std::milli>(now - Last).count());
        Last = now;
        Started = true;
    }
};

bool Report_Loop(const char *what, const Interval_Log &log, double design)
{
    if (log.Gaps.empty()) {
        std::printf("  %-44s no ticks  MISSED\n", what);
        return false;
    }
    std::vector<double> v = log.Gaps;
    std::sort(v.begin(), v.end());
    const double median = v[v.size() / 2];
    int dropped = 0, doubled = 0, within = 0;
    for (double g : v) {
        dropped += g > 1.5 * design ? 1 : 0;
        doubled += g < 0.5 * design ? 1 : 0;
        within += g >= 0.9 * design && g <= 1.1 * design ? 1 : 0;
    }
    const bool met = std::abs(median - design) <= 0.1 * design && dropped == 0 && doubled == 0;
    std::printf("  %-44s %zu ticks, median %.2f ms (design %.0f), %.1f %% within 10 %%, %d dropped, %d doubled  %s\n",
        what, v.size(), median, design, 100.0 * within / v.size(), dropped, doubled, met ? "met" : "MISSED");
    return met;
}

void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

template <class Game> struct Host {
    Host()
    {
        window.resize(640, 479);
        screen = new Picture_Box(&window);
        Move_Twips(screen, 0, 1590, 9600, 5598);
        game = new Game(screen, Game_Timers());
        game->Ask_Box = [](Game_Box, const QString &) { return 1; };
        window.show();
        Navigation.Current_Screen = qint16(game->Screen_Index());
        game->Prepare(0);
        game->Start();
        QCoreApplication::processEvents();
    }
    ~Host()
    {
        game->Leave();
        delete game;
    }
    QWidget window;
    Picture_Box *screen;
    Game *game;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    Set_App_Path(dir.path());
    const QString kx = qEnvironmentVariable("KX_DIR");
    const bool pictures = Open_Picture_Library(kx + QStringLiteral("/Lib/bmpRes.dll"));
    QFile police_text(kx + QStringLiteral("/KXGame/Police/1.txt")),
        frog_words(kx + QStringLiteral("/KXGame/Frog/3.txt"));
    if (police_text.open(QIODevice::ReadOnly))
        Write(dir.filePath(QStringLiteral("KXGame/Police/1.txt")), police_text.readAll());
    if (frog_words.open(QIODevice::ReadOnly))
        Write(dir.filePath(QStringLiteral("KXGame/Frog/3.txt")), frog_words.readAll());
    for (const Setting_Key *key : {&Setting_Keys::Police_Speed_Num, &Setting_Keys::Apple_Speed_Num,
             &Setting_Keys::Mouse_Speed_Num, &Setting_Keys::Frog_Speed_Num})
        key->Write(QStringLiteral("100"));
    Setting_Keys::Apple_Balloon_Num.Write(QStringLiteral("9"));
    Setting_Keys::Mouse_Mouse_Num.Write(QStringLiteral("9"));
    Setting_Keys::Apple_Game_Time.Write(QStringLiteral("9"));
    Setting_Keys::Mouse_Game_Time.Write(QStringLiteral("9"));
    System_Parameter.Sound_Card_Exist = false;

    std::printf("games at level 100, one tick with its repaint%s\n", pictures ? "" : " [no picture library]");
    bool met = true;
    {
        Host<Police_Game> h;
        Police_Game *g = h.game;
        g->Game_Start();
        // The thief far ahead in the last row; the officer runs the lanes over and over.
        g->Thief_Row = 3;
        g->Image_Chief->move(h.screen->width() + 100, g->Image_Chief->y());
        met &= Report_Tick("police chase step",
            Time_Ticks(
                h.window, 2000, [g] { g->Police_Chase_Tick(); },
                [g] {
                    if (g->Police_Row > 3) {
                        g->Police_Row = 0;
                        g->Police_Step = 0;
                    }
                    g->Animate();
                }));
    }
    {
        Host<Apple_Game> h;
        Apple_Game *g = h.game;
        g->Game_Start();
        g->Timers.Pig_Control->stop();
        g->Timers.Pig_Move->stop();
        met &= Report_Tick("balloon pass, 9 balloons",
            Time_Ticks(
                h.window, 2000, [g] { g->Move_Balloons(); },
                [g] {
                    // Nine balloons at different heights, none leaving the area (an escape
                    // adds the wolves' steps, waits of their own).
                    g->Escaped_Count = 0;
                    for (int tries = 0; tries < 40 && g->Active_Count() < 9; ++tries) {
                        g->Spawn_Balloon();
                        g->Balloons[g->Last_Slot].Steps = (tries * 37) % 150;
                    }
                    for (auto &b : g->Balloons)
                        if (b.Steps > 190)
                            b.Steps = 0;
                    // One step is due, as on a pass of the 20 ms loop.
                    g->Last_Pass_Tick = Get_Tick_Count() - Apple_Game::Move_Interval;
                    g->Pass_Debt = 0;
                }));
    }
    {
        Host<Mouse_Game> h;
        Mouse_Game *g = h.game;
        g->Game_Start();
        g->Timers.Mouse_Control->stop();
        g->Timers.Mouse_Show->stop();
        met &= Report_Tick("mole pass, 9 moles",
            Time_Ticks(
                h.window, 2000, [g] { g->Run_Moles(); },
                [g] {
                    g->Escaped_Count = 0;
                    while (g->Up_Count() < 9)
                        g->Spawn_Mole();
                }));
    }
    {
        Host<Frog_Game> h;
        Frog_Game *g = h.game;
        g->Game_Start();
        g->Timers.Move_Picture->stop();
        for (int b = 1; b < 7; ++b)
            g->Lanes[b].Moving = true;
        g->Boat_Frog_Anim = g->Arrived_Anim = true;
        met &= Report_Tick("frog tick: river scroll, 6 boats",
            Time_Ticks(
                h.window, 2000, [g] { g->Frog_Tick(); }, [] {}));
    }

    const int seconds = qEnvironmentVariableIsSet("KX_BENCH_GAME_SECONDS")
        ? qMax(5, qEnvironmentVariableIntValue("KX_BENCH_GAME_SECONDS"))
        : 60;
    std::printf("the loops on their timers through a %d s apple game at level 100 (9 balloons)\n", seconds);
    {
        Host<Apple_Game> h;
        Apple_Game *g = h.game;
        Interval_Log animation, movement;
        QObject::connect(g->Timers.Move_Picture, &QTimer::timeout, [&] { animation.Tick(); });
        QObject::connect(g->Timers.Pig_Move, &QTimer::timeout, [&] { movement.Tick(); });
        // A player who shoots a balloon every 150 ms keeps the game going.
        QTimer player;
        player.setInterval(150);
        QObject::connect(&player, &QTimer::timeout, [g] {
            for (const auto &b : g->Balloons)
                if (b.Active && !b.Hit && b.Steps > 120) {
                    g->Apple_Hit('A' + b.Letter);
                    break;
                }
            g->Escaped_Count = 0;
        });
        g->Game_Start();
        player.start();
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < seconds * 1000 && Practice_Flags.Practice_Started)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        player.stop();
        met &= Report_Loop("Timer_Move_Picture (animation)", animation, 200);
        met &= Report_Loop("balloon loop", movement, Apple_Game::Move_Interval);
    }
    std::printf("  overall: %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
