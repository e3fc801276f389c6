#pragma once
// Whack-a-mole (screen 5): moles come up in fifteen holes, each holding up a capital letter
// and counting down the seconds it stays; pressing the letter whacks it. Each mole that
// gets away opens one of eight flowers; the eighth loses the game. Holding out for the
// game time wins.
#include "games/game_frame.h"

#include <QColor>

class Image_Control;
class QLabel;
class Rich_Text_Box;

class Mouse_Game : public Game_Frame {
    Q_OBJECT
public:
    static constexpr int Hole_Count = 15;
    static constexpr int Flower_Count = 8;
    // The mole pass runs every 10 ms.
    static constexpr int Run_Interval = 10;
    // A whacked mole goes down this long after the whack.
    static constexpr int Whack_Ms = 300;
    static inline const QColor Blue{0, 0, 255}, Red{255, 0, 0};

    struct Mole {
        bool Active = false; // up and can be whacked
        bool Rising = false; // coming up (not yet active)
        int Letter = 0;
        bool Quick = false;
        qint64 Show_Tick = 0;
        qint64 Paused_Ms = 0;
        double Stay_Time = 6; // seconds
        qint64 Hit_Tick = 0;
        bool Hit = false;
    };

    Mouse_Game(Picture_Box *screen, const Game_Timers &timers);

    void Game_Prepare() override;
    void Game_Start() override;
    void Game_Pause() override;
    void Game_Stop() override;
    void Game_Key(int key_code) override { Mouse_Hit(key_code); }

    void Mouse_Hit(int key_code);
    void Spawn_Mole();
    // One pass of the mole loop.
    void Run_Moles();
    static int Spawn_Interval_Of(int speed_num) { return 1100 - 10 * speed_num; }
    // Moles up or coming up.
    int Up_Count() const;
    qint64 Played_Ms() const;
    int Time_Box_Minutes() const;

    Image_Control *Image_Mouse[Hole_Count] = {};
    QLabel *Label_Mouse_Time_Info[Hole_Count] = {};
    Image_Control *Image_Mouse_Miss[Flower_Count] = {};
    Rich_Text_Box *RichText_Game_Mouse_Time = nullptr;
    QLabel *Label_Game_Mouse_Info_4 = nullptr;
    QLabel *Label_Game_Mouse_Right = nullptr;
    QLabel *Label_Game_Mouse_Click_Num = nullptr;

    Mole Moles[Hole_Count];
    int Mouse_Num = 4;
    double Disappear_Time = 6;
    int Speed_Num = 50;
    int Game_Minutes = 1;
    qint64 Start_Tick = 0;
    qint64 Pause_Total = 0;
    qint64 Pause_Start = 0;
    int Escaped_Count = 0;
    qint32 Hit_Count = 0;
    qint32 Press_Count = 0;
    int Last_Slot = -1;

private:
    void Mole_Down(int i);
    void Set_Count_Color(int i, const QColor &color);
    void Mouse_Game_Over();
    void Mouse_Won();
    void Mouse_Lost();
    bool in_pass = false;
};
