#pragma once
// Frog crosses the river (screen 6): five frogs cross one after the other by jumping from
// boat to boat across three rows. Each boat carries a word: its first letter chooses the
// boat, the rest of the word makes the jump; word 0 on the far bank ends the crossing. A
// boat that leaves the river with the frog on it drops the frog back one row.
#include "games/game_frame.h"

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QStringList>

class Image_Control;
class QLabel;
class Rich_Text_Box;

// The game words of a word file: items separated by commas or line breaks (an item in
// double quotes may hold commas), lower-cased; items that are not a word of two or more
// letters and digits are passed over. Positions are 1-based byte offsets.
struct Frog_Word_Batch {
    QStringList Words; // 35 words, or none when the file has none
    qint64 Next_Pos = 1; // where the next game starts
    bool Text_Ended = true; // the file was used up (the next game starts at its beginning)
};
Frog_Word_Batch Read_Frog_Words(const QByteArray &bytes, qint64 begin_pos, int count);
// Whether an item of a word file can be typed in the game.
bool Is_Frog_Word(const QString &item);

class Frog_Game : public Game_Frame {
    Q_OBJECT
public:
    static constexpr int Frog_Count = 5;
    static constexpr int Box_Count = 7;
    static constexpr int Words_Per_Game = Frog_Count * Box_Count;
    static constexpr int Near_Bank = 88, No_Boat = 88;
    static inline const QColor Black{0, 0, 0}, Blue{0, 0, 255};

    struct Boat_Lane {
        bool Moving = false;
        bool Partner_Launched = false;
        double Start_X = 0, Boat_X = 0, End_X = 0, Mid_X = 0; // twips inside the river
        int Steps = 0;
    };

    Frog_Game(Picture_Box *screen, const Game_Timers &timers);

    void Game_Prepare() override;
    void Game_Start() override;
    void Game_Pause() override;
    void Game_Stop() override;
    void Game_Key(int key_code) override { Frog_Key(key_code); }
    void Animate() override { Frog_Tick(); }

    void Frog_Key(int key_code);
    void Frog_Tick();
    void Scroll_River();
    void Move_Boats();
    // Boat step at a level: River_Width / (110 − level).
    double Boat_Step_Of(int speed_num) const { return River_Width / (110 - speed_num); }
    QString Word(int box) const;
    // Word box b is drawn as a candidate (one point larger).
    bool Is_Candidate(int box) const;

    Picture_Box *Picture_Game_Frog_BG = nullptr;
    Picture_Box *Picture_Boat[Box_Count] = {};
    Rich_Text_Box *RichText_Frog[Box_Count] = {};
    Image_Control *Image_Frog[Box_Count] = {};
    Image_Control *Image_Game_Frog_Down = nullptr;
    Image_Control *Image_RightDown_Frog[Frog_Count] = {};
    Image_Control *Image_LeftUp_Frog[Frog_Count] = {};
    // Says why a game cannot start (a missing word file).
    QLabel *Label_Problem = nullptr;

    Boat_Lane Lanes[Box_Count];
    double River_Width = 0, Scroll_Step = 0, Boat_Width = 0, Boat_Step = 0; // twips
    double Word_Font_Size = 10;
    int River_Offset = 0; // pixels the river picture has moved left
    int Frog_Row = Near_Bank;
    int Chosen_Boat = No_Boat;
    int Frog_Boat = -1;
    int Word_Typed = 0;
    int Frog_No = 0;
    int Crossed_Count = 0;
    int Last_Arrived = -1;
    QStringList Frog_Words; // Frog_Count × Box_Count, frog f's box b at f × 7 + b
    qint64 Begin_Pos = 1;
    bool Text_Ended = true;
    int Lesson = 3;
    int Speed_Num = 50;
    int Remember_Flag = 1;
    bool Bank_Frog_Anim = false, Boat_Frog_Anim = false, Far_Frog_Anim = false, Arrived_Anim = false;

private:
    void Load_Frog_Settings();
    bool Load_Frog_Words(const QString &path);
    void Set_Word_Size(int box, bool is_candidate);
    void Fill_Word_Boxes();
    void Make_Candidates(int first, int second);
    void Choose_Word(int key_code, int q, int r);
    void Type_Next(int key_code);
    void Mark_Typed(int box);
    void Frog_Word_Done();
    void Frog_Jump(int chosen);
    void Frog_Falls();
    void Next_Frog();
    void Frog_Won();
    void Lane_End(int b);
    void Place_Boat(int b);
    bool Blink(Image_Control *frog, quint64 token);
    void Show_Frame(Image_Control *image, int number);
    static bool Matches(QChar c, int key_code);
    QPixmap river_picture;
    bool candidate[Box_Count] = {};
};
