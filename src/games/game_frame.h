#pragma once
// The frame the four typing games share: the cover shown until a game starts, the strip of
// three picture buttons (start, pause/continue, end), Enter to start, the game music, the
// speed level that rises after a won game and the end-of-game boxes. Each game fills in
// Prepare, Start, Pause and Stop and its own keys and animation.
//
// Every wait inside an animation goes through Wait(), which tells whether the same game is
// still running on the same screen afterwards: leaving the screen or starting another game
// during the wait ends the animation quietly.
#include "app/activity.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>

class Image_Control;
class Picture_Box;
class QTimer;

// The main window's timers the games run on. A game built without the main window (a
// test, a benchmark) gets stand-ins of the same intervals.
struct Game_Timers {
    QTimer *Check = nullptr; // 10 ms
    QTimer *Move_Picture = nullptr; // 200 ms, the animations
    QTimer *Police = nullptr;
    QTimer *Pig_Control = nullptr;
    QTimer *Pig_Move = nullptr;
    QTimer *Mouse_Control = nullptr;
    QTimer *Mouse_Show = nullptr;
    // The main window's timers (none without the main window: the game then makes
    // stand-ins of its own).
    static Game_Timers Of_Main_Window();
};

inline constexpr int Move_Picture_Interval = 200;
inline constexpr int Game_Count = 4;

// End-of-game boxes.
enum class Game_Box { Yes_No, Yes_Retry_No, Yes };
// Answers: two-button box 0 "gamecontinue", 1 "gamecancel"; three-button box 0 "gamenext",
// 1 "gamerepeat", 2 "gamecancel"; the one-button box 0.
using Game_Box_Asker = std::function<int(Game_Box box, const QString &picture)>;
// Shows the real box over the main window.
int Show_Game_Box(Game_Box box, const QString &picture);

// Whole-number settings clamped to the ranges the function-settings dialogs allow: a value
// outside low..high gives fallback.
int Setting_In_Range(const QString &text, int low, int high, int fallback);
// "Speed Num" of a game: 1-100; anything else gives 50.
int Read_Speed_Num(const char *section);
// Stores the level after a won game: one faster, or "50" again after level 100.
void Store_Next_Speed_Num(const char *section, int speed_num);

class QLabel;
class Rich_Text_Box;
// A figure label of the apple and mouse screens: blue, centred.
QLabel *Create_Game_Label(QWidget *screen, const char *form, const char *name);
// The game-time box of the apple and mouse screens: up to three digits, minutes.
Rich_Text_Box *Create_Time_Box(QWidget *screen, const char *form, const char *name);
// The minutes a time box holds; empty or 0 reads as 1.
int Time_Box_Value(const Rich_Text_Box *box);

class Game_Frame : public QObject, public Activity {
    Q_OBJECT
public:
    // game: 0 police, 1 apple, 2 mouse, 3 frog.
    Game_Frame(Picture_Box *screen, int game, const Game_Timers &timers);
    ~Game_Frame() override;

    // Activity.
    void Prepare(int item) override;
    void Start() override;
    void Leave() override;
    void Key_Down(int &key_code, int shift) override;

    // The game's four operations.
    virtual void Game_Prepare() = 0;
    virtual void Game_Start() = 0;
    virtual void Game_Pause() = 0;
    virtual void Game_Stop() = 0;
    // A key of the running game (apple, mouse: every key but Enter; frog: every key).
    virtual void Game_Key(int key_code) { (void)key_code; }
    // The 200 ms tick of Timer_Move_Picture while this game's screen is shown.
    virtual void Animate() { }

    // The button strip.
    void Game_Button_Hover(int i);
    void Game_Button_Press(int i);
    void Game_Buttons_Clear(int keep);
    void Game_Buttons_Leave();
    void Game_Button_Click(int i);
    // The picture a button shows ("" for none).
    QString Button_Picture(int i) const { return i >= 0 && i < 3 ? button_picture[i] : QString(); }

    // Screen index (3-6) and game number (0-3).
    int Screen_Index() const { return 3 + game; }
    int Game_Number() const { return game; }
    bool Is_Paused() const { return Paused; }
    // The game's run: changes at every Start, Stop and Leave.
    quint64 Run() const { return Run_Token; }
    // The same run is still going on and its screen is still the shown one.
    bool Still_Running(quint64 token) const;

    // Time played, for the statistics: called wherever the game may start, pause, continue or
    // end. The time since the previous call is counted when the game ran through it (started,
    // not paused, not ending), so a call just before each change makes the count exact.
    void Count_Play_Time();

    // Asks the end-of-game boxes; tests put in their own answers.
    Game_Box_Asker Ask_Box = Show_Game_Box;

    Picture_Box *Picture_BG;
    Picture_Box *Picture_Front_Cover;
    Image_Control *Image_Game[3] = {};
    Game_Timers Timers;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Frame parts of the game operations.
    void Load_Game_Pictures();
    // After Prepare and Stop only Start; while running Pause and End.
    void Enable_Buttons(bool running);
    void Clear_Pause_Button();
    void Set_Pause_Tip(bool paused);
    void Start_Music();
    // Routes the pointer moving over a control of the screen to the strip's leave rule and
    // a right click to the main window's menu.
    void Watch_Pointer(QWidget *widget, bool right_click_menu);
    // Starts a new run (Start) or ends the running one (Stop, Leave).
    quint64 New_Run() { return ++Run_Token; }
    // Waits ms (events keep running); true when the same run is still going afterwards.
    bool Wait(quint64 token, int ms);
    // A programmatic click of button 0 (apple and mouse "gamecontinue").
    void Click_Start_Again();
    // The result box of a game won on time (apple, mouse): at level 100 the one-button box and
    // the level stored back; otherwise the next level on "yes", or the game stopped.
    void Ask_After_Timed_Win(const char *section, int speed_num, const QString &win_picture, quint64 token);
    // Shows picture `number` of the image list in an image, drawn for its size and pixel
    // ratio (kept, so animation frames are made once).
    void Show_List_Picture(Image_Control *image, int number);
    // One key the game asked for (a balloon's or a mole's letter, the next character of a row
    // or a word), hit or missed, for the per-key statistics.
    void Count_Key(QChar asked, bool missed);
    // Brings a minimised main window back before a box is shown.
    static void Restore_Main_Window();

    bool Paused = false;
    bool Hover_Armed = true;
    // Between the end of a game and the answer of its result box: no Start by key or button.
    bool Ending = false;
    quint64 Run_Token = 0;

private:
    void Set_Button_Picture(int i, const QString &name);
    QHash<QString, QPixmap> list_pictures;
    int game;
    // The tick the play time was last counted to, -1 while the game does not run.
    qint64 play_mark = -1;
    QString button_picture[3];
};
