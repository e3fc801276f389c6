/*
 * Runs the whack-a-mole typing game on top of Game_Frame. Two timers drive it: Mouse_Control
 * brings up a mole in a free hole with a free letter, and Mouse_Show runs a pass every
 * Run_Interval that counts down game time and each mole's stay, retires hit moles and counts
 * escapes. The Moles array holds each hole's state (Rising during the rise animation, Active while
 * waiting, Hit after a matching key), shared by spawning, the run pass and Mouse_Hit. Time spent
 * paused is tracked so game time and mole stays exclude it. The game is won when time runs out
 * (next level) and lost when escapes reach Flower_Count, each followed by a box.
 */
#include "games/mouse/mouse_game.h"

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
// The layout form name under which every control of this screen is placed.
constexpr const char *Screen = "Picture_BG(5)";

QString Sound_File(const char *name)
{
    return App_Path + QStringLiteral("/Music/Sound/") + QLatin1String(name);
}
} // namespace

// Game number 2 selects the mouse row of the frame's names and screen index 5.
Mouse_Game::Mouse_Game(Picture_Box *screen, const Game_Timers &timers) : Game_Frame(screen, 2, timers)
{
    // One flower per allowed escape, shown in order as moles get away.
    for (int i = 0; i < Flower_Count; ++i) {
        auto *flower = new Image_Control(screen);
        flower->setObjectName(QStringLiteral("Image_Mouse_Miss(%1)").arg(i));
        Place_Control(flower, Screen, "Image_Mouse_Miss", i);
        flower->Tag = QStringLiteral("花%1").arg(i + 1);
        flower->hide();
        Watch_Pointer(flower, true);
        Image_Mouse_Miss[i] = flower;
    }
    // Each hole gets a mole image and a countdown label; neither takes mouse events.
    for (int i = 0; i < Hole_Count; ++i) {
        auto *mole = new Image_Control(screen);
        mole->setObjectName(QStringLiteral("Image_Mouse(%1)").arg(i));
        Place_Control(mole, Screen, "Image_Mouse", i);
        mole->setAttribute(Qt::WA_TransparentForMouseEvents);
        mole->hide();
        Image_Mouse[i] = mole;
        auto *count = new QLabel(screen);
        count->setObjectName(QStringLiteral("Label_Mouse_Time_Info(%1)").arg(i));
        Place_Control(count, Screen, "Label_Mouse_Time_Info", i);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont font = count->font();
        font.setPixelSize(15);
        font.setBold(true);
        count->setFont(font);
        count->setAttribute(Qt::WA_TransparentForMouseEvents);
        count->setText(QStringLiteral("1"));
        count->hide();
        Label_Mouse_Time_Info[i] = count;
    }
    RichText_Game_Mouse_Time = Create_Time_Box(screen, Screen, "RichText_Game_Mouse_Time");
    Label_Game_Mouse_Info_4 = Create_Game_Label(screen, Screen, "Label_Game_Mouse_Info_4");
    Label_Game_Mouse_Right = Create_Game_Label(screen, Screen, "Label_Game_Mouse_Right");
    Label_Game_Mouse_Click_Num = Create_Game_Label(screen, Screen, "Label_Game_Mouse_Click_Num");
    // Raised again because the controls created above would otherwise sit over the cover.
    Picture_Front_Cover->raise();

    Timers.Mouse_Show->setInterval(Run_Interval);
    connect(Timers.Mouse_Control, &QTimer::timeout, this, &Mouse_Game::Spawn_Mole);
    connect(Timers.Mouse_Show, &QTimer::timeout, this, &Mouse_Game::Run_Moles);
}

// Restores the time box from the setting (1-999, default 1) and zeroes the figures; flower
// pictures load only once.
void Mouse_Game::Game_Prepare()
{
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Enable_Buttons(false);
    RichText_Game_Mouse_Time->setEnabled(true);
    RichText_Game_Mouse_Time->Set_Text(
        QString::number(Setting_In_Range(Setting_Keys::Mouse_Game_Time.Read(), 1, 999, 1)));
    RichText_Game_Mouse_Time->setAlignment(Qt::AlignCenter);
    Label_Game_Mouse_Right->setText(QStringLiteral("0.00%"));
    Label_Game_Mouse_Click_Num->setText(QStringLiteral("0"));
    // Shows the full game time, for example 3 minutes as Time_Text(180.0).
    Label_Game_Mouse_Info_4->setText(Time_Text(Time_Box_Minutes() * 60.0));
    Paused = false;
    Ending = false;
    Set_Pause_Tip(false);
    Game_Buttons_Clear(-1);
    Clear_Pause_Button();
    for (int i = 0; i < Flower_Count; ++i)
        if (!Image_Mouse_Miss[i]->Has_Picture())
            Load_Picture_To_Image(Image_Mouse_Miss[i], QStringLiteral("mymousehua") + QString::number(i));
}

int Mouse_Game::Time_Box_Minutes() const
{
    return Time_Box_Value(RichText_Game_Mouse_Time);
}

qint64 Mouse_Game::Played_Ms() const
{
    // Paused time is left out, and while paused the value stays frozen at Pause_Start: with
    // Start_Tick 10000, Pause_Total 2000 and a tick of 25000, 13000 ms have been played.
    const qint64 now = Paused ? Pause_Start : Get_Tick_Count();
    return now - Start_Tick - Pause_Total;
}

void Mouse_Game::Set_Count_Color(int i, const QColor &color)
{
    QLabel *count = Label_Mouse_Time_Info[i];
    QPalette p = count->palette();
    // Skips setting a palette that is already in place, since this runs for every mole on every
    // pass.
    if (p.color(QPalette::WindowText) == color)
        return;
    p.setColor(QPalette::WindowText, color);
    count->setPalette(p);
}

void Mouse_Game::Mole_Down(int i)
{
    // Empties the hole and sets the next stay back to the full Disappear_Time.
    Mole &m = Moles[i];
    Image_Mouse[i]->hide();
    Label_Mouse_Time_Info[i]->hide();
    Set_Count_Color(i, Blue);
    m.Active = m.Rising = m.Hit = m.Quick = false;
    m.Letter = 0;
    m.Show_Tick = m.Paused_Ms = m.Hit_Tick = 0;
    m.Stay_Time = Disappear_Time;
}

void Mouse_Game::Game_Start()
{
    // Refused while running or while a result box is pending; New_Run then invalidates any wait
    // still pending from an earlier run.
    if (Practice_Flags.Practice_Started || Ending)
        return;
    New_Run();
    if (RichText_Game_Mouse_Time->Text().trimmed().toInt() <= 0) {
        RichText_Game_Mouse_Time->Set_Text(QStringLiteral("1"));
        RichText_Game_Mouse_Time->setAlignment(Qt::AlignCenter);
    }
    Practice_Flags.Practice_Started = true;
    Practice_Flags.Single_Key_Phase = true;
    Image_Game[0]->setEnabled(false);
    Start_Music();
    // Read at each start: up to Mouse_Num moles at once (1-9, default 4), a stay of Disappear_Time
    // seconds (1-9, default 6), and the speed level (1-100, default 50).
    Mouse_Num = Setting_In_Range(Setting_Keys::Mouse_Mouse_Num.Read(), 1, 9, 4);
    Disappear_Time = Setting_In_Range(Setting_Keys::Mouse_Disappear_Time.Read(), 1, 9, 6);
    Speed_Num = Read_Speed_Num(Setting_Section::Game_Mouse);
    Picture_Front_Cover->hide();
    RichText_Game_Mouse_Time->setEnabled(false);
    Game_Minutes = Time_Box_Minutes();
    Pause_Total = Pause_Start = 0;
    Escaped_Count = 0;
    Hit_Count = Press_Count = 0;
    Last_Slot = -1;
    Paused = false;
    Label_Game_Mouse_Right->setText(QStringLiteral("0.00%"));
    Label_Game_Mouse_Click_Num->setText(QStringLiteral("0"));
    Label_Game_Mouse_Info_4->setText(Time_Text(Game_Minutes * 60.0));
    Clear_Pause_Button();
    // All holes are reset, which also clears moles whose rise was cut off by an earlier run.
    for (int i = 0; i < Hole_Count; ++i)
        Mole_Down(i);
    for (Image_Control *flower : Image_Mouse_Miss)
        flower->hide();
    // The time base is taken after all resets, just before the timers start.
    Start_Tick = Get_Tick_Count();
    Timers.Mouse_Control->start(Spawn_Interval_Of(Speed_Num));
    Timers.Mouse_Show->start(Run_Interval);
    Enable_Buttons(true);
}

int Mouse_Game::Up_Count() const
{
    int n = 0;
    for (const Mole &m : Moles)
        n += m.Active || m.Rising ? 1 : 0;
    return n;
}

void Mouse_Game::Spawn_Mole()
{
    // No spawn when the game is not running, or when the moles up already reach Mouse_Num; rising
    // moles count as up.
    if (!Practice_Flags.Practice_Started || Paused || Ending || Up_Count() >= Mouse_Num)
        return;
    // Free holes other than the last one used, so the same hole never comes up twice in a row.
    QList<int> holes;
    for (int i = 0; i < Hole_Count; ++i)
        if (!Moles[i].Active && !Moles[i].Rising && i != Last_Slot)
            holes.append(i);
    // Letters 0-25 not held by any mole that is up, so a key matches at most one mole.
    bool used[26] = {};
    for (const Mole &m : Moles)
        if (m.Active || m.Rising)
            used[m.Letter] = true;
    QList<int> letters;
    for (int l = 0; l < 26; ++l)
        if (!used[l])
            letters.append(l);
    if (holes.isEmpty() || letters.isEmpty())
        return;
    const int i = holes.at(Get_Random_Number(0, qint16(holes.size() - 1)));
    Last_Slot = i;
    Mole &m = Moles[i];
    // A quick mole, drawn when the 1-10 draw gives 8, stays half as long: 6 gives 3, and 5 gives 2
    // by integer division.
    m.Quick = Get_Random_Number(1, 10) == 8;
    m.Stay_Time = m.Quick ? Disappear_Time / 2 : Disappear_Time;
    m.Letter = letters.at(Get_Random_Number(0, qint16(letters.size() - 1)));
    m.Rising = true;
    m.Hit = false;
    // The mole comes up: two frames, the letter, a blink.
    const quint64 token = Run();
    Image_Mouse[i]->raise();
    Label_Mouse_Time_Info[i]->raise();
    Label_Mouse_Time_Info[i]->setText(QString::number(m.Stay_Time));
    Set_Count_Color(i, Blue);
    Image_Mouse[i]->show();
    Label_Mouse_Time_Info[i]->show();
    Play_Sound(Sound_File("mouse1.wav"));
    Load_Picture_To_Image(Image_Mouse[i], QStringLiteral("mymousemouse1"));
    if (!Wait(token, 100))
        return;
    Load_Picture_To_Image(Image_Mouse[i], QStringLiteral("mymousemouse2"));
    if (!Wait(token, 100))
        return;
    Load_Picture_To_Image(Image_Mouse[i], QStringLiteral("mymouse") + QString::number(m.Letter));
    Image_Mouse[i]->hide();
    Label_Mouse_Time_Info[i]->hide();
    if (!Wait(token, 100))
        return;
    Image_Mouse[i]->show();
    Label_Mouse_Time_Info[i]->show();
    m.Rising = false;
    m.Paused_Ms = 0;
    m.Show_Tick = Get_Tick_Count();
    // A pause during the rise starts the stay afresh when play goes on.
    if (Paused)
        m.Show_Tick = Pause_Start;
    m.Active = true;
}

void Mouse_Game::Run_Moles()
{
    // in_pass blocks a nested pass started by event processing during a result box; each return
    // clears it first.
    if (in_pass || !Practice_Flags.Practice_Started || Paused || Ending)
        return;
    in_pass = true;
    const quint64 token = Run();
    const qint64 played = Played_Ms();
    // Remaining time is rounded up, so 59.2 s shows as 60.
    const double remaining = std::max(0.0, Game_Minutes * 60.0 - played / 1000.0);
    const QString time_text = Time_Text(std::ceil(remaining));
    if (Label_Game_Mouse_Info_4->text() != time_text)
        Label_Game_Mouse_Info_4->setText(time_text);
    // Time up is checked before the moles, so no escape is counted after the game time has run
    // out.
    if (played >= qint64(Game_Minutes) * 60000) {
        in_pass = false;
        Mouse_Won();
        return;
    }
    const qint64 now = Get_Tick_Count();
    for (int i = 0; i < Hole_Count; ++i) {
        Mole &m = Moles[i];
        if (m.Hit) {
            // A hit mole keeps its hit picture for Whack_Ms and is then removed.
            if (now - m.Hit_Tick >= Whack_Ms)
                Mole_Down(i);
            continue;
        }
        if (!m.Active)
            continue;
        // Seconds the mole has been up, without pauses. The count turns red from half the stay
        // (from 3 s for a 6 s stay), and at t = 2.4 it shows nearbyint(6 − 2.4) = 4.
        double t = (now - m.Show_Tick - m.Paused_Ms) / 1000.0;
        if (m.Stay_Time / 2 <= t)
            Set_Count_Color(i, Red);
        if (t >= m.Stay_Time)
            t = m.Stay_Time;
        const QString count = QString::number(int(std::nearbyint(m.Stay_Time - t)));
        if (Label_Mouse_Time_Info[i]->text() != count)
            Label_Mouse_Time_Info[i]->setText(count);
        if (t < m.Stay_Time)
            continue;
        // Got away.
        Play_Sound(Sound_File("mouse3.wav"));
        // An escape counts as a miss of its letter and shows the next flower; reaching
        // Flower_Count loses the game before the mole is removed.
        Count_Key(QChar('A' + m.Letter), true);
        Escaped_Count += 1;
        if (Escaped_Count <= Flower_Count) {
            Image_Mouse_Miss[Escaped_Count - 1]->show();
            Image_Mouse_Miss[Escaped_Count - 1]->raise();
        }
        if (Escaped_Count >= Flower_Count) {
            in_pass = false;
            Mouse_Lost();
            return;
        }
        Mole_Down(i);
    }
    (void)token;
    in_pass = false;
}

void Mouse_Game::Mouse_Hit(int key_code)
{
    if (!Practice_Flags.Practice_Started || Paused || Ending)
        return;
    // Every key counts as a press; only the first active, unhit mole whose letter equals key_code
    // − 'A' is hit, so only codes 'A'..'Z' can match.
    Press_Count += 1;
    bool matched = false;
    for (int i = 0; i < Hole_Count; ++i) {
        Mole &m = Moles[i];
        if (m.Active && !m.Hit && m.Letter == key_code - 'A') {
            Play_Sound(Sound_File("mouse2.wav"));
            m.Hit = true;
            m.Hit_Tick = Get_Tick_Count();
            Label_Mouse_Time_Info[i]->hide();
            Count_Key(QChar('A' + m.Letter), false);
            Hit_Count += 1;
            Label_Game_Mouse_Click_Num->setText(QString::number(Hit_Count));
            Load_Picture_To_Image(Image_Mouse[i], QStringLiteral("mymousemouse3"));
            matched = true;
            break;
        }
    }
    if (!matched)
        Play_Error_Sound();
    // Accuracy is hits over presses, for example 3 of 4.
    Label_Game_Mouse_Right->setText(Percent_Text(Hit_Count, Press_Count));
}

void Mouse_Game::Mouse_Game_Over()
{
    Timers.Mouse_Control->stop();
    Timers.Mouse_Show->stop();
    Enable_Buttons(false);
    // Start stays disabled, after Enable_Buttons(false) enabled it, until the result box is
    // answered.
    Image_Game[0]->setEnabled(false);
    RichText_Game_Mouse_Time->setEnabled(true);
    Paused = false;
    Clear_Pause_Button();
    Set_Pause_Tip(false);
}

void Mouse_Game::Mouse_Won()
{
    // The token is taken before the box, so the answer acts only on this run. Time is counted
    // before Ending is set, so the last running span is recorded.
    const quint64 token = Run();
    Count_Play_Time();
    Ending = true;
    Mouse_Game_Over();
    Label_Game_Mouse_Info_4->setText(Time_Text(0));
    Play_Win_Sound();
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Restore_Main_Window();
    Ask_After_Timed_Win(Setting_Section::Game_Mouse, Speed_Num, QStringLiteral("mousewin"), token);
}

void Mouse_Game::Mouse_Lost()
{
    const quint64 token = Run();
    Count_Play_Time();
    Ending = true;
    Mouse_Game_Over();
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Restore_Main_Window();
    // Answer 0 restarts at the same level; any other answer stops the game.
    const int answer = Ask_Box(Game_Box::Yes_No, QStringLiteral("mousefailure"));
    if (!Still_Running(token))
        return;
    Ending = false;
    Image_Game[0]->setEnabled(true);
    if (answer == 0)
        Click_Start_Again();
    else
        Game_Stop();
}

void Mouse_Game::Game_Pause()
{
    // Counting first closes the running span before the state changes.
    Count_Play_Time();
    if (!Practice_Flags.Practice_Started || Ending)
        return;
    if (!Paused) {
        // Pausing stops both timers, marks the pause start and turns off the single-key phase, so
        // Key_Down ignores keys.
        Timers.Mouse_Control->stop();
        Timers.Mouse_Show->stop();
        Pause_Start = Get_Tick_Count();
        Paused = true;
        Practice_Flags.Single_Key_Phase = false;
        Set_Pause_Tip(true);
        Pause_Music();
    } else {
        // The pause length is added to the game total and to each active mole; rising moles are
        // covered by the Show_Tick rule in Spawn_Mole.
        const qint64 p = Get_Tick_Count() - Pause_Start;
        Pause_Total += p;
        for (Mole &m : Moles)
            if (m.Active)
                m.Paused_Ms += p;
        Paused = false;
        // Called once Paused is false, so it sets a fresh mark for the resumed span.
        Count_Play_Time();
        Clear_Pause_Button();
        Timers.Mouse_Control->start(Spawn_Interval_Of(Speed_Num));
        Timers.Mouse_Show->start(Run_Interval);
        Practice_Flags.Single_Key_Phase = true;
        Set_Pause_Tip(false);
        Pause_Music();
    }
}

void Mouse_Game::Game_Stop()
{
    // Time is counted first; New_Run then ends pending waits and boxes before the idle state is
    // restored.
    Count_Play_Time();
    New_Run();
    Ending = false;
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Timers.Mouse_Control->stop();
    Timers.Mouse_Show->stop();
    Enable_Buttons(false);
    RichText_Game_Mouse_Time->setEnabled(true);
    Paused = false;
    Clear_Pause_Button();
    Set_Pause_Tip(false);
    Close_Music();
    // Focus goes back to the window, so Enter reaches Key_Down for the next start.
    if (QWidget *window = Picture_BG->window())
        window->setFocus(Qt::OtherFocusReason);
}
