/*
 * Runs the balloon-letter game on screen 4. The constructor builds the sprites and connects the
 * spawn timer to Spawn_Balloon and the move timer to Move_Balloons. Game_Start resets the state
 * and starts both timers after a 500 ms lead-in. Each pass of Move_Balloons raises the balloons,
 * finishes bursts and counts escapes, and it ends the game through Apple_Won or Apple_Lost. Every
 * timer handler and key handler first checks Practice_Started, Paused and Ending. The sequences
 * that wait hold a run token and stop as soon as Wait or Still_Running returns false for it;
 * Game_Stop takes a new token with New_Run.
 */
#include "games/apple/apple_game.h"

#include "app/layout.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "practice/core/figures.h"
#include "practice/core/practice_state.h"
#include "practice/core/screen_controls.h"
#include "settings/keys.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace {
// Container names used to look up layout rects: screen-level controls are placed in Screen,
// balloons in Area.
constexpr const char *Screen = "Picture_BG(4)";
constexpr const char *Area = "Picture_Game_Apple_BG";
// Frame numbers passed to Show_List_Picture.
constexpr int Pig_1 = 1, Pig_2 = 2, Wolf_1 = 3, Wolf_2 = 4;
} // namespace

Apple_Game::Apple_Game(Picture_Box *screen, const Game_Timers &timers) : Game_Frame(screen, 1, timers)
{
    // Balloons are children of the play area, so their positions are relative to it; the wolves,
    // pig, stone and labels are children of the screen.
    Picture_Game_Apple_BG = new Picture_Box(screen);
    Picture_Game_Apple_BG->setObjectName(QLatin1String(Area));
    Place_Control(Picture_Game_Apple_BG, Screen, Area);
    Watch_Pointer(Picture_Game_Apple_BG, true);
    for (int i = 0; i < Balloon_Count; ++i) {
        auto *balloon = new Image_Control(Picture_Game_Apple_BG);
        balloon->setObjectName(QStringLiteral("Image_Char(%1)").arg(i));
        Place_Control(balloon, Area, "Image_Char", i);
        balloon->setAttribute(Qt::WA_TransparentForMouseEvents);
        balloon->hide();
        Image_Char[i] = balloon;
    }
    for (int i = 0; i < Wolf_Count; ++i) {
        auto *wolf = new Image_Control(screen);
        wolf->setObjectName(QStringLiteral("Image_Wolf(%1)").arg(i));
        Place_Control(wolf, Screen, "Image_Wolf", i);
        wolf->setAttribute(Qt::WA_TransparentForMouseEvents);
        wolf->hide();
        Image_Wolf[i] = wolf;
    }
    Image_Right_Down_Apple = new Image_Control(screen);
    Image_Right_Down_Apple->setObjectName(QStringLiteral("Image_Right_Down_Apple"));
    Place_Control(Image_Right_Down_Apple, Screen, "Image_Right_Down_Apple");
    Image_Right_Down_Apple->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image_Stone = new Image_Control(screen);
    Image_Stone->setObjectName(QStringLiteral("Image_Stone"));
    Place_Control(Image_Stone, Screen, "Image_Stone");
    Image_Stone->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image_Stone->hide();
    RichText_Game_Pig_Time = Create_Time_Box(screen, Screen, "RichText_Game_Pig_Time");
    Label_Game_Pig_Info_4 = Create_Game_Label(screen, Screen, "Label_Game_Pig_Info_4");
    Label_Game_Apple_Right = Create_Game_Label(screen, Screen, "Label_Game_Apple_Right");
    Label_Shoot_Down_Num_Info = Create_Game_Label(screen, Screen, "Label_Shoot_Down_Num_Info");
    Picture_Front_Cover->raise();

    // The move interval is fixed here; the spawn timer gets its interval when it starts, from the
    // speed level.
    Timers.Pig_Move->setInterval(Move_Interval);
    connect(Timers.Pig_Control, &QTimer::timeout, this, &Apple_Game::Spawn_Balloon);
    connect(Timers.Pig_Move, &QTimer::timeout, this, &Apple_Game::Move_Balloons);
}

void Apple_Game::Game_Prepare()
{
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Game_Buttons_Clear(-1);
    Enable_Buttons(false);
    Paused = false;
    Ending = false;
    Set_Pause_Tip(false);
    Clear_Pause_Button();
    if (!Picture_Game_Apple_BG->Has_Picture())
        Load_Picture_To_PictureBox(Picture_Game_Apple_BG, QStringLiteral("pg3"));
    Pig_Frame = Pig_1;
    Show_List_Picture(Image_Right_Down_Apple, Pig_1);
    RichText_Game_Pig_Time->Set_Text(
        QString::number(Setting_In_Range(Setting_Keys::Apple_Game_Time.Read(), 1, 999, 1)));
    RichText_Game_Pig_Time->setAlignment(Qt::AlignCenter);
    RichText_Game_Pig_Time->setEnabled(true);
    Label_Game_Pig_Info_4->setText(Time_Text(Time_Box_Minutes() * 60.0));
    Label_Game_Apple_Right->setText(QStringLiteral("0.00%"));
    Label_Shoot_Down_Num_Info->setText(QStringLiteral("0"));
}

int Apple_Game::Time_Box_Minutes() const
{
    return Time_Box_Value(RichText_Game_Pig_Time);
}

qint64 Apple_Game::Played_Ms() const
{
    // While paused, the clock is frozen at Pause_Start. Example: Start_Tick 1000, paused at 31000,
    // Pause_Total 5000 gives 25000 ms.
    const qint64 now = Paused ? Pause_Start : Get_Tick_Count();
    return now - Start_Tick - Pause_Total;
}

void Apple_Game::Place_Balloon(int i, int top_twips)
{
    Image_Char[i]->move(Twips_To_Pixels(Balloons[i].Left), Twips_To_Pixels(top_twips));
}

void Apple_Game::Reset_Balloon(int i)
{
    // Sends the balloon back below the area, hidden, with no letter, steps or hit.
    Balloon &b = Balloons[i];
    Image_Char[i]->hide();
    b.Active = b.Fast = b.Hit = false;
    b.Letter = b.Steps = 0;
    b.Hit_Tick = 0;
    Place_Balloon(i, b.Start_Top);
}

void Apple_Game::Game_Start()
{
    // Ignored while a game runs or while an end sequence is still in progress.
    if (Practice_Flags.Practice_Started || Ending)
        return;
    const quint64 token = New_Run();
    // An empty or non-positive time box is set to 1 before the minutes are read.
    if (RichText_Game_Pig_Time->Text().trimmed().toInt() <= 0) {
        RichText_Game_Pig_Time->Set_Text(QStringLiteral("1"));
        RichText_Game_Pig_Time->setAlignment(Qt::AlignCenter);
    }
    Practice_Flags.Practice_Started = true;
    Practice_Flags.Single_Key_Phase = true;
    Image_Game[0]->setEnabled(false);
    Start_Music();
    // The setting is kept within 1 to 9 balloons in play at once (default 6), below the 10 slots.
    Balloon_Num = Setting_In_Range(Setting_Keys::Apple_Balloon_Num.Read(), 1, 9, 6);
    Speed_Num = Read_Speed_Num(Setting_Section::Game_Apple);
    Picture_Front_Cover->hide();
    RichText_Game_Pig_Time->setEnabled(false);
    Game_Minutes = Time_Box_Minutes();
    Start_Tick = Get_Tick_Count();
    Pause_Total = Pause_Start = 0;
    Escaped_Count = 0;
    Hit_Count = Press_Count = 0;
    Last_Slot = -1;
    Paused = false;
    Label_Game_Apple_Right->setText(QStringLiteral("0.00%"));
    Label_Shoot_Down_Num_Info->setText(QStringLiteral("0"));
    Label_Game_Pig_Info_4->setText(Time_Text(Game_Minutes * 60.0));
    Image_Stone->hide();
    Clear_Pause_Button();
    const QRect area = Layout_Rect(Screen, Area);
    for (int i = 0; i < Balloon_Count; ++i) {
        const QRect r = Layout_Rect(Area, "Image_Char", i);
        Balloons[i].Left = r.left();
        // Every balloon starts at the bottom edge of the area (its top plus its height). Rise_Step
        // is a twentieth of the balloon's height, so with the 570-twip balloons one step is 28.5
        // twips.
        Balloons[i].Start_Top = area.top() + area.height();
        Balloons[i].Rise_Step = r.height() / 20.0;
        Reset_Balloon(i);
    }
    for (int i = 0; i < Wolf_Count; ++i) {
        Image_Wolf[i]->hide();
        Wolf_Frame[i] = Wolf_1;
        Show_List_Picture(Image_Wolf[i], Wolf_1);
    }
    Pig_Frame = Pig_1;
    Show_List_Picture(Image_Right_Down_Apple, Pig_1);
    // The picture timer runs from here through the lead-in; Apple_Lost and Game_Stop stop it.
    Timers.Move_Picture->start(Move_Picture_Interval);
    // If the wait is cut short, the spawn and move timers are never started.
    if (!Wait(token, 500))
        return;
    // The clock is taken again so that the 500 ms lead-in does not count as play.
    Start_Tick = Get_Tick_Count();
    Last_Pass_Tick = Start_Tick;
    Pass_Debt = 0;
    // Example: speed level 50 gives a new balloon every 1100 - 500 = 600 ms.
    Timers.Pig_Control->start(Spawn_Interval_Of(Speed_Num));
    Timers.Pig_Move->start(Move_Interval);
    Enable_Buttons(true);
}

int Apple_Game::Active_Count() const
{
    int n = 0;
    for (const Balloon &b : Balloons)
        n += b.Active ? 1 : 0;
    return n;
}

void Apple_Game::Spawn_Balloon()
{
    if (!Practice_Flags.Practice_Started || Paused || Ending || Active_Count() >= Balloon_Num)
        return;
    // A free slot that is not the last one used, and a letter no balloon in play carries.
    QList<int> free_slots;
    for (int i = 0; i < Balloon_Count; ++i)
        if (!Balloons[i].Active && i != Last_Slot)
            free_slots.append(i);
    // Index 0 to 25 stands for 'A' to 'Z', so no two balloons in play carry the same letter.
    bool used[26] = {};
    for (const Balloon &b : Balloons)
        if (b.Active)
            used[b.Letter] = true;
    QList<int> letters;
    for (int l = 0; l < 26; ++l)
        if (!used[l])
            letters.append(l);
    if (free_slots.isEmpty() || letters.isEmpty())
        return;
    const int slot = free_slots.at(Get_Random_Number(0, qint16(free_slots.size() - 1)));
    Last_Slot = slot;
    Balloon &b = Balloons[slot];
    // A fast balloon's position is later doubled, so it starts twice as low and rises two
    // Rise_Steps per step.
    b.Fast = Get_Random_Number(1, 10) == 8;
    b.Letter = letters.at(Get_Random_Number(0, qint16(letters.size() - 1)));
    b.Steps = 0;
    b.Hit = false;
    Load_Picture_To_Image(Image_Char[slot], QStringLiteral("apple") + QString::number(b.Letter));
    Place_Balloon(slot, b.Start_Top);
    Image_Char[slot]->show();
    // The balloon is marked active only after its picture is loaded and it is placed and shown.
    b.Active = true;
}

void Apple_Game::Move_Balloons()
{
    // Show_Wolf waits inside a pass. If a timer tick arrives during that wait, in_pass makes it
    // return here instead of running a second pass over the same balloons.
    if (in_pass || !Practice_Flags.Practice_Started || Paused || Ending)
        return;
    in_pass = true;
    const quint64 token = Run();
    const qint64 played = Played_Ms();
    // The shown time is rounded up and set only when it changes.
    const double remaining = std::max(0.0, Game_Minutes * 60.0 - played / 1000.0);
    const QString time_text = Time_Text(std::ceil(remaining));
    if (Label_Game_Pig_Info_4->text() != time_text)
        Label_Game_Pig_Info_4->setText(time_text);
    // The time limit is checked before anything moves; in_pass is cleared first because Apple_Won
    // stops the game.
    if (played >= qint64(Game_Minutes) * 60000) {
        in_pass = false;
        Apple_Won();
        return;
    }
    const qint64 now = Get_Tick_Count();
    // One step per 20 ms of play: a late pass catches up (a few steps at most), so the
    // balloons rise at the same pace however busy the machine is.
    Pass_Debt += now - Last_Pass_Tick;
    Last_Pass_Tick = now;
    // Example: a gap of 70 ms with no debt gives 3 steps and keeps 10 ms. A gap of 150 ms gives 7
    // steps, of which only 5 are applied, and the other two are dropped.
    int steps = int(Pass_Debt / Move_Interval);
    Pass_Debt -= qint64(steps) * Move_Interval;
    steps = qMin(steps, 5);
    for (int i = 0; i < Balloon_Count; ++i) {
        Balloon &b = Balloons[i];
        // A hit balloon is not moved; once Burst_Ms has passed since the hit, it plays the burst
        // sound and returns to its slot.
        if (b.Hit) {
            if (now - b.Hit_Tick >= Burst_Ms) {
                Play_Sound(App_Path + QStringLiteral("/Music/Sound/apple2.wav"));
                Reset_Balloon(i);
            }
            continue;
        }
        if (!b.Active)
            continue;
        if (steps == 0)
            continue;
        b.Steps += steps;
        double top = b.Start_Top - b.Rise_Step * b.Steps;
        if (b.Fast)
            top *= 2;
        Place_Balloon(i, int(std::lround(top)));
        // A balloon has escaped once it is a full balloon height above the top of the area.
        // Count_Key is given its letter with true, where a hit passes false.
        if (top < -Layout_Rect(Area, "Image_Char", i).height()) {
            Count_Key(QChar('A' + b.Letter), true);
            Escaped_Count += 1;
            Reset_Balloon(i);
            if (Escaped_Count <= Wolf_Count)
                Show_Wolf(Escaped_Count, token);
            // Show_Wolf's waits can outlast the run, so the pass stops if the token is no longer
            // running.
            if (!Still_Running(token)) {
                in_pass = false;
                return;
            }
            // The seventh escape ends the game in a loss.
            if (Escaped_Count >= Wolf_Count) {
                in_pass = false;
                Apple_Lost();
                return;
            }
        }
    }
    in_pass = false;
}

void Apple_Game::Show_Wolf(int n, quint64 token)
{
    // A new wolf appears at place 6 and the ones already shown move one place nearer the pig.
    // Example n = 2: k = 6 hides wolf 6, shows wolf 5, then wolf 6 is shown again. Example n = 3
    // also moves wolf 5 to 4 first. The delay between moves is 30 ms for the second wolf, 20 ms
    // for the third and 10 ms after that.
    const int d = n == 2 ? 30 : n == 3 ? 20 : 10;
    if (n >= 2) {
        for (int k = 8 - n; k <= 6; ++k) {
            Image_Wolf[k]->hide();
            if (!Wait(token, d))
                return;
            Image_Wolf[k - 1]->show();
            if (!Wait(token, d))
                return;
        }
    }
    Image_Wolf[6]->show();
}

void Apple_Game::Apple_Hit(int key_code)
{
    if (!Practice_Flags.Practice_Started || Paused || Ending)
        return;
    // Every press counts toward accuracy; a press matches only the first active, unhit balloon
    // whose letter equals key_code - 'A'.
    Press_Count += 1;
    for (int i = 0; i < Balloon_Count; ++i) {
        Balloon &b = Balloons[i];
        if (b.Active && !b.Hit && b.Letter == key_code - 'A') {
            Load_Picture_To_Image(Image_Char[i], QStringLiteral("applel1"));
            b.Hit_Tick = Get_Tick_Count();
            b.Hit = true;
            Count_Key(QChar('A' + b.Letter), false);
            Hit_Count += 1;
            Label_Shoot_Down_Num_Info->setText(QString::number(Hit_Count));
            break;
        }
    }
    // Accuracy is updated on a miss as well as on a hit.
    Label_Game_Apple_Right->setText(Percent_Text(Hit_Count, Press_Count));
}

void Apple_Game::Apple_Won()
{
    // Game_Stop stops the timers and takes a new run, so the token taken after it belongs to the
    // win sequence.
    Game_Stop();
    Count_Play_Time();
    Ending = true;
    const quint64 token = Run();
    Image_Game[0]->setEnabled(false);
    Label_Game_Pig_Info_4->setText(Time_Text(0));
    Play_Win_Sound();
    Restore_Main_Window();
    Ask_After_Timed_Win(Setting_Section::Game_Apple, Speed_Num, QStringLiteral("applewin"), token);
}

void Apple_Game::Apple_Lost()
{
    // The token is taken before anything else so that a stop during the animation ends it.
    const quint64 token = Run();
    Count_Play_Time();
    Ending = true;
    Timers.Pig_Control->stop();
    Timers.Pig_Move->stop();
    Enable_Buttons(false);
    Image_Game[0]->setEnabled(false);
    for (Image_Control *wolf : Image_Wolf)
        wolf->hide();
    // The stone falls from the ledge onto the pig.
    const QRect line = Layout_Rect(Screen, "Line_Game_Apple_Up");
    const QRect pig = Layout_Rect(Screen, "Image_Right_Down_Apple");
    const int x = Image_Stone->x();
    Load_Picture_To_Image(Image_Stone, QStringLiteral("applex1"));
    Image_Stone->show();
    Image_Stone->raise();
    for (int k = 0; k <= 50; ++k) {
        // The stone falls in 51 positions, 20 ms apart, from the ledge line down to the pig's top.
        // With the layout values 840 and 4800, k = 25 gives 2820.
        const int y = line.top() + (pig.top() - line.top()) * k / 50;
        Image_Stone->move(x, Twips_To_Pixels(y));
        if (!Wait(token, 20))
            return;
    }
    Timers.Move_Picture->stop();
    Image_Stone->hide();
    Image_Stone->move(x, Twips_To_Pixels(Layout_Rect(Screen, "Image_Stone").top()));
    Load_Picture_To_Image(Image_Right_Down_Apple, QStringLiteral("applea3"));
    // Frame 0 stops Animate from swapping the pig back while Ending is set.
    Pig_Frame = 0;
    if (!Wait(token, 200))
        return;
    Load_Picture_To_Image(Image_Right_Down_Apple, QStringLiteral("applea4"));
    RichText_Game_Pig_Time->setEnabled(true);
    Paused = false;
    Clear_Pause_Button();
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/apple1.wav"));
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Restore_Main_Window();
    const int answer = Ask_Box(Game_Box::Yes_No, QStringLiteral("applefailure"));
    // The dialog can outlast the run; if a newer run has started, the answer is ignored.
    if (!Still_Running(token))
        return;
    Ending = false;
    Image_Game[0]->setEnabled(true);
    // Answer 0 starts a new game; any other answer stops the game.
    if (answer == 0)
        Click_Start_Again();
    else
        Game_Stop();
}

void Apple_Game::Animate()
{
    if (Ending && Pig_Frame == 0)
        return;
    // Only visible wolves change frame.
    Pig_Frame = Pig_Frame == Pig_1 ? Pig_2 : Pig_1;
    Show_List_Picture(Image_Right_Down_Apple, Pig_Frame);
    for (int i = 0; i < Wolf_Count; ++i) {
        if (!Image_Wolf[i]->isVisible())
            continue;
        Wolf_Frame[i] = Wolf_Frame[i] == Wolf_1 ? Wolf_2 : Wolf_1;
        Show_List_Picture(Image_Wolf[i], Wolf_Frame[i]);
    }
}

void Apple_Game::Game_Pause()
{
    // Play time is counted before the state changes.
    Count_Play_Time();
    if (!Practice_Flags.Practice_Started || Ending)
        return;
    if (!Paused) {
        Timers.Pig_Control->stop();
        Timers.Pig_Move->stop();
        Pause_Start = Get_Tick_Count();
        Paused = true;
        Practice_Flags.Single_Key_Phase = false;
        Set_Pause_Tip(true);
        Pause_Music();
    } else {
        // The length of the pause is added to Pause_Total so that Played_Ms skips it. The movement
        // clock restarts, so the pause is not turned into balloon steps.
        Pause_Total += Get_Tick_Count() - Pause_Start;
        Last_Pass_Tick = Get_Tick_Count();
        Pass_Debt = 0;
        Paused = false;
        Count_Play_Time();
        Timers.Pig_Control->start(Spawn_Interval_Of(Speed_Num));
        Timers.Pig_Move->start(Move_Interval);
        Clear_Pause_Button();
        Practice_Flags.Single_Key_Phase = true;
        Set_Pause_Tip(false);
        Pause_Music();
    }
}

void Apple_Game::Game_Stop()
{
    Count_Play_Time();
    // New_Run ends the waits of any sequence still running.
    New_Run();
    Ending = false;
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Timers.Pig_Control->stop();
    Timers.Pig_Move->stop();
    Timers.Move_Picture->stop();
    Enable_Buttons(false);
    RichText_Game_Pig_Time->setEnabled(true);
    Paused = false;
    Clear_Pause_Button();
    Set_Pause_Tip(false);
    Close_Music();
    if (QWidget *window = Picture_BG->window())
        window->setFocus(Qt::OtherFocusReason);
}
