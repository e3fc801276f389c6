#pragma once
// Eat the apples (screen 4): balloons carrying capital letters rise through the play area;
// pressing a balloon's letter shoots it down. Every balloon that gets away brings a wolf one
// step nearer to the pig; the seventh drops a stone on it. Holding out for the game time
// wins.
#include "games/game_frame.h"

class Image_Control;
class QLabel;
class Rich_Text_Box;

class Apple_Game : public Game_Frame {
    Q_OBJECT
public:
    static constexpr int Balloon_Count = 10;
    static constexpr int Wolf_Count = 7;
    // The movement pass runs every 20 ms.
    static constexpr int Move_Interval = 20;
    // A hit balloon shows its burst this long before it goes.
    static constexpr int Burst_Ms = 100;

    struct Balloon {
        bool Active = false;
        int Letter = 0;
        int Steps = 0;
        bool Fast = false;
        int Left = 0; // twips inside the play area
        int Start_Top = 0;
        double Rise_Step = 0;
        qint64 Hit_Tick = 0;
        bool Hit = false;
    };

    Apple_Game(Picture_Box *screen, const Game_Timers &timers);

    void Game_Prepare() override;
    void Game_Start() override;
    void Game_Pause() override;
    void Game_Stop() override;
    void Game_Key(int key_code) override { Apple_Hit(key_code); }
    void Animate() override;

    void Apple_Hit(int key_code);
    void Spawn_Balloon();
    // One pass of the movement loop.
    void Move_Balloons();
    // The spawn pace: 1100 − 10 × level ms.
    static int Spawn_Interval_Of(int speed_num) { return 1100 - 10 * speed_num; }
    int Active_Count() const;
    // Whole minutes of the game from the time box (empty or 0 read as 1).
    int Time_Box_Minutes() const;
    // Milliseconds of play so far, pauses not counted.
    qint64 Played_Ms() const;

    Picture_Box *Picture_Game_Apple_BG = nullptr;
    Image_Control *Image_Char[Balloon_Count] = {};
    Image_Control *Image_Wolf[Wolf_Count] = {};
    Image_Control *Image_Right_Down_Apple = nullptr;
    Image_Control *Image_Stone = nullptr;
    Rich_Text_Box *RichText_Game_Pig_Time = nullptr;
    QLabel *Label_Game_Pig_Info_4 = nullptr;
    QLabel *Label_Game_Apple_Right = nullptr;
    QLabel *Label_Shoot_Down_Num_Info = nullptr;

    Balloon Balloons[Balloon_Count];
    int Balloon_Num = 6;
    int Speed_Num = 50;
    int Game_Minutes = 1;
    qint64 Start_Tick = 0;
    qint64 Pause_Total = 0;
    qint64 Pause_Start = 0;
    int Escaped_Count = 0;
    qint32 Hit_Count = 0;
    qint32 Press_Count = 0;
    int Last_Slot = -1;
    // The movement's own clock: the last pass and the time not yet turned into steps.
    qint64 Last_Pass_Tick = 0;
    qint64 Pass_Debt = 0;
    // Image-list frame each sprite shows (pig 1/2, wolves 3/4).
    int Pig_Frame = 1;
    int Wolf_Frame[Wolf_Count] = {};

private:
    void Reset_Balloon(int i);
    void Place_Balloon(int i, int top_twips);
    void Show_Wolf(int n, quint64 token);
    void Apple_Won();
    void Apple_Lost();
    void Show_Figures();
    bool in_pass = false;
};
