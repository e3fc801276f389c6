#pragma once
// Police catches thief (screen 3): four rows of a game text are typed one after the other;
// each right character moves the thief along the lane above its row. After the first key
// and a wait, the officer runs along the lanes at the level's pace; typing the red
// character of a row drops an obstacle in front of him for a few seconds. All four rows
// typed before he reaches the thief wins the game.
#include "games/game_frame.h"

#include <QColor>
#include <QString>

class Image_Control;
class Rich_Text_Box;

class Police_Game : public Game_Frame {
    Q_OBJECT
public:
    static constexpr int Row_Count = 4;
    static constexpr int Row_Chars = 54;
    // Row 0's red mark lies at or after this position (the integer part of 54 × 0.6).
    static constexpr int Row_Mark_Min = 32;
    static inline const QColor White{255, 255, 255}, Red{255, 0, 0}, Green{0, 255, 0};

    Police_Game(Picture_Box *screen, const Game_Timers &timers);

    void Game_Prepare() override;
    void Game_Start() override;
    void Game_Pause() override;
    void Game_Stop() override;
    void Animate() override;
    void Timer_Check_Tick() override;

    void Police_Key_Press(int row, int key_ascii);
    void Police_Chase_Tick();
    // Reads the line at Begin_Pos into the rows; false when the file gave no text.
    bool Load_Police_Text(const QString &path);
    // The pace: 1010 − 10 × level ms.
    static int Step_Interval_Of(int speed_num) { return 1010 - 10 * speed_num; }
    // Positions a row may carry its red mark at.
    static QList<int> Mark_Positions(int row, const QString &text);

    Rich_Text_Box *RichText_Game_Police[Row_Count] = {};
    Image_Control *Image_Game_Police_Ini_Position[Row_Count] = {};
    Image_Control *Image_Chief = nullptr;
    Image_Control *Image_Police = nullptr;
    Image_Control *Image_Game_Police_Stop = nullptr;

    // Game state.
    int Thief_Row = 0;
    int Thief_Pos = 0;
    int Police_Row = 0;
    int Police_Step = 0;
    bool Police_Started = false;
    int Step_Interval = 510;
    int Speed_Num = 50;
    int Police_Wait_Time = 5;
    int Balk_Wait_Time = 3;
    bool Balk_On = false;
    qint64 Balk_Start = 0;
    // Paused time while the obstacle stands, taken off its time once.
    qint64 Balk_Pause_Total = 0;
    qint64 Pause_Start = 0;
    qint64 Begin_Pos = 1;
    bool Text_Ended = false;
    int Remember_Flag = 1;
    int Animation_Phase = 0;
    // Which picture each figure shows: image-list number, or 0 for a named picture.
    int Police_Picture = 0;
    int Chief_Picture = 0;
    // The message the rows show when the game text cannot be read ("" when it can).
    QString Text_Problem;

private:
    void Police_Setup();
    void Setup_Rows();
    void Show_Figure(Image_Control *image, int &shown, int number);
    void Show_Named(Image_Control *image, int &shown, const QString &name);
    void Move_Thief();
    void Next_Row();
    void Police_Won();
    void Police_Caught(int x, int top);
    void Show_Text_Problem();
    QString Row_Text(int row) const;
    QRect Mark(int row) const;
    QString Text_Path() const;
};
