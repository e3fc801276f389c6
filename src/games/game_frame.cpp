/*
 * Provides the frame the four typing games share: per-game name rows chosen by game number give
 * the screen form, cover, button strip, pictures and tune, and the constructor places the cover
 * and the three strip buttons and replaces any timer the main window did not supply with a local
 * one. Enter and the strip buttons both lead into the subclass's Game_Start, Game_Pause and
 * Game_Stop, with Count_Play_Time called around each change so the statistics count only running
 * time. Run_Token, raised by New_Run, lets a wait or a box that returns late see that the game was
 * restarted or its screen left. Free helpers show the end-of-game boxes, clamp settings, advance
 * the speed level and build the figure labels and time boxes of the apple and mouse screens.
 */
#include "games/game_frame.h"

#include "app/form_clavora.h"
#include "app/message_boxes.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/sound.h"
#include "platform/rich_text_box.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_state.h"
#include "practice/core/screen_controls.h"
#include "settings/store.h"
#include "platform/clock.h"
#include "stats/key_stats.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
// One row of names per game, indexed by game number in Names: the form and control names are
// looked up in the layout table, the two pictures in the picture library and Music in the Music
// folder.
struct Game_Names {
    const char *Screen_Form;
    const char *Cover;
    const char *Buttons;
    const char *Screen_Picture;
    const char *Cover_Picture;
    const char *Music;
};
// Row order must follow the game numbers (0 police, 1 apple, 2 mouse, 3 frog), because
// Names[game], Screen_Index() = 3 + game and the statistics activity Police + game all depend on
// the same order: game 2 uses "Picture_BG(5)" and screen 5.
const Game_Names Names[Game_Count] = {
    {"Picture_BG(3)", "Picture_Front_Cover_Police", "Image_Game_Police", "jc", "jc2", "bgpolice.wav"},
    {"Picture_BG(4)", "Picture_Front_Cover_Pig", "Image_Game_Apple", "pg", "pg2", "bgapple.wav"},
    {"Picture_BG(5)", "Picture_Front_Cover_Mouse", "Image_Game_Mouse", "ds", "ds2", "bgmouse.wav"},
    {"Picture_BG(6)", "Picture_Front_Cover_Frog", "Image_Game_Frog", "qw", "qw2", "bgfrog.wav"},
};
// Tips and accessible names of buttons 0-2; Set_Pause_Tip swaps button 1's tip while the game is
// paused.
const char *const Button_Tips[3] = {"开始", "暂停", "结束"};

// The timer is owned by parent, so it is deleted with the frame; an interval of 0 or less leaves
// it to whoever starts the timer, as the mouse game does with start(interval).
QTimer *Stand_In(QObject *parent, const char *name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    if (interval > 0)
        timer->setInterval(interval);
    return timer;
}
} // namespace

Game_Timers Game_Timers::Of_Main_Window()
{
    Game_Timers t;
    if (Form_Clavora *window = Main_Window()) {
        t.Check = window->Timer_Check;
        t.Move_Picture = window->Timer_Move_Picture;
        t.Police = window->Timer_Game_Police;
        t.Pig_Control = window->Timer_Game_Pig_Control;
        t.Pig_Move = window->Timer_Game_Pig_Move;
        t.Mouse_Control = window->Timer_Game_Mouse_Control;
        t.Mouse_Show = window->Timer_Game_Mouse_Show;
    }
    return t;
}

// Each answer variable is preset before exec and read after it, so if the form leaves it unchanged
// the preset stands: 1 for the two-button box and 2 for the three-button box, the "gamecancel"
// answers listed in the header.
int Show_Game_Box(Game_Box box, const QString &picture)
{
    switch (box) {
    case Game_Box::Yes_No: {
        Form_Game_YesNo form(Main_Window(), picture);
        YesNo_Answer = 1;
        form.exec();
        return YesNo_Answer;
    }
    case Game_Box::Yes_Retry_No: {
        Form_Game_YesRetryNo form(Main_Window(), picture);
        YesRetryNo_Answer = 2;
        form.exec();
        return YesRetryNo_Answer;
    }
    case Game_Box::Yes: {
        Form_Yes form(Main_Window(), picture);
        form.exec();
        return 0;
    }
    }
    return 0;
}

// Trims before parsing, so " 7 " with 1..9 gives 7, while "12", "", or "abc" give fallback.
int Setting_In_Range(const QString &text, int low, int high, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

// The "50" default also covers a missing key, and it passes through the same 1-100 check.
int Read_Speed_Num(const char *section)
{
    return Setting_In_Range(
        Get_Setting(QString::fromUtf8(section), QStringLiteral("Speed Num"), QStringLiteral("50")), 1, 100, 50);
}

// One level faster after a win: 57 stores "58", and 100 or more wraps to "50".
void Store_Next_Speed_Num(const char *section, int speed_num)
{
    const int next = speed_num >= 100 ? 50 : speed_num + 1;
    Save_Setting(QString::fromUtf8(section), QStringLiteral("Speed Num"), QString::number(next));
}

namespace {
// A figure label whose text shrinks to fit its width ("100.00%", "1:00:00").
class Fit_Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Tries pixel sizes from 15 down to 9 and keeps the first whose text fits in width minus 2; if
    // not even 9 px fits, the text is drawn at 9 px.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QFont f = font();
        for (int px = 15; px >= 9; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).horizontalAdvance(text()) <= width() - 2)
                break;
        }
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};
} // namespace

// The label lets mouse events through to the screen underneath, whose event filter (Watch_Pointer)
// sees the moves and right clicks.
QLabel *Create_Game_Label(QWidget *screen, const char *form, const char *name)
{
    auto *label = new Fit_Label(screen);
    label->setObjectName(QLatin1String(name));
    Place_Control(label, form, name);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(p);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAccessibleName(QLatin1String(name));
    return label;
}

// The font size comes from the box height, so Place_Control must run before it; the size is at
// least 10 px.
Rich_Text_Box *Create_Time_Box(QWidget *screen, const char *form, const char *name)
{
    auto *box = new Rich_Text_Box(screen);
    box->setObjectName(QLatin1String(name));
    Place_Control(box, form, name);
    box->Set_ToolTipText(QStringLiteral("游戏时间"));
    box->setAccessibleName(QStringLiteral("游戏时间"));
    box->Set_MaxLength(3);
    box->setFrameStyle(0);
    box->document()->setDocumentMargin(0);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QTextEdit::NoWrap);
    QFont font = box->font();
    font.setPixelSize(qMax(10, box->height() - 4));
    font.setBold(true);
    box->Set_Box_Font(font);
    box->setAlignment(Qt::AlignCenter);
    Protect_User_Box(box, true);
    // Locked keys are swallowed by zeroing key_code; every other key goes through
    // Input_Method_Guard.
    box->On_KeyDown = [box](int &key_code, int shift) {
        if (Is_Locked_Key(key_code, shift, Lock_Variant::A)) {
            key_code = 0;
            return;
        }
        Input_Method_Guard(box, key_code);
    };
    box->On_KeyPress = [](int &key_ascii) {
        // Digits only; Backspace still takes one back.
        if ((key_ascii < '0' || key_ascii > '9') && key_ascii != 8)
            key_ascii = 0;
    };
    // A lone "0" left in the box turns into "1" when the box loses focus.
    box->On_LostFocus = [box] {
        if (box->Text() == QStringLiteral("0"))
            box->Set_Text(QStringLiteral("1"));
    };
    return box;
}

// A null box, empty text, non-numeric text or a value of 0 or less all read as 1: "" parses to 0
// and gives 1, while "15" gives 15.
int Time_Box_Value(const Rich_Text_Box *box)
{
    const int minutes = box ? box->Text().trimmed().toInt() : 0;
    return minutes > 0 ? minutes : 1;
}

// ---------------------------------------------------------------------------------------

Game_Frame::Game_Frame(Picture_Box *screen, int game_number, const Game_Timers &timers)
    : Picture_BG(screen), Timers(timers), game(game_number)
{
    const struct {
        QTimer **Timer;
        const char *Name;
        int Interval;
    } needed[] = {{&Timers.Check, "Timer_Check", 10},
        {&Timers.Move_Picture, "Timer_Move_Picture", Move_Picture_Interval}, {&Timers.Police, "Timer_Game_Police", 0},
        {&Timers.Pig_Control, "Timer_Game_Pig_Control", 0}, {&Timers.Pig_Move, "Timer_Game_Pig_Move", 0},
        {&Timers.Mouse_Control, "Timer_Game_Mouse_Control", 0}, {&Timers.Mouse_Show, "Timer_Game_Mouse_Show", 0}};
    // Only missing timers are replaced; the main window's own timers keep their settings.
    for (const auto &n : needed)
        if (!*n.Timer)
            *n.Timer = Stand_In(this, n.Name, n.Interval);
    // The animation and the movement loops keep an even beat.
    for (QTimer *timer : {Timers.Move_Picture, Timers.Pig_Move, Timers.Mouse_Show, Timers.Police})
        timer->setTimerType(Qt::PreciseTimer);
    // game indexes Names directly and must lie in 0..Game_Count-1.
    const Game_Names &names = Names[game];
    Picture_Front_Cover = new Picture_Box(screen);
    Picture_Front_Cover->setObjectName(QString::fromLatin1(names.Cover));
    Place_Control(Picture_Front_Cover, names.Screen_Form, names.Cover);
    // Button i is named like "Image_Game_Police(0)", and Place_Control picks its layout row by
    // index i.
    for (int i = 0; i < 3; ++i) {
        auto *button = new Image_Control(screen);
        button->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(names.Buttons)).arg(i));
        Place_Control(button, names.Screen_Form, names.Buttons, i);
        button->Set_ToolTipText(QString::fromUtf8(Button_Tips[i]));
        button->setAccessibleName(QString::fromUtf8(Button_Tips[i]));
        // Each lambda captures i by value, so each button reports its own index to the hover and
        // click handlers.
        button->On_MouseMove = [this, i](int, int, int, int) { Game_Button_Hover(i); };
        button->On_Click = [this, i] { Game_Button_Click(i); };
        Image_Game[i] = button;
    }
    // Pointer moves over the background or the cover reset the strip; only the cover also opens
    // the main menu on a right click.
    Watch_Pointer(Picture_BG, false);
    Watch_Pointer(Picture_Front_Cover, true);
    // Every game frame listens to the one Move_Picture timer, so the screen check lets only the
    // shown game count time and animate.
    connect(Timers.Move_Picture, &QTimer::timeout, this, [this] {
        if (Navigation.Current_Screen == Screen_Index()) {
            Count_Play_Time();
            Animate();
        }
    });
    // The game's tune starts over while the game goes on.
    connect(&Sound_Service::Instance(), &Sound_Service::Music_Finished, this, [this] {
        // Restarts the tune only if this game is running unpaused on its shown screen and the
        // finished file is this game's tune.
        if (Practice_Flags.Practice_Started && !Paused && !Ending && Navigation.Current_Screen == Screen_Index()
            && Sound_Service::Instance().Music_File().endsWith(QString::fromLatin1(Names[game].Music)))
            Start_Music();
    });
}

Game_Frame::~Game_Frame() = default;

void Game_Frame::Watch_Pointer(QWidget *widget, bool right_click_menu)
{
    widget->installEventFilter(this);
    widget->setProperty("kx_game_menu", right_click_menu);
}

// Any mouse move over a watched widget puts the strip back to its resting pictures and re-arms
// hover. A right press on a widget marked "kx_game_menu" opens the main menu and consumes the
// event; every other event passes on.
bool Game_Frame::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::MouseMove) {
        Game_Buttons_Leave();
    } else if (event->type() == QEvent::MouseButtonPress && widget->property("kx_game_menu").toBool()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            Popup_Main_Menu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return false;
}

// The item number is not used; pictures load before Game_Prepare so the subclass finds them in
// place.
void Game_Frame::Prepare(int)
{
    Load_Game_Pictures();
    Game_Prepare();
}

void Game_Frame::Start()
{
    // The screen takes its keys through the main window.
    if (QWidget *window = Picture_BG->window())
        window->setFocus(Qt::OtherFocusReason);
}

// play_mark is -1 while not running, so the first call after a start only sets the mark. With
// calls at ticks 1000 and 1200 while running, 200 ms is recorded; spans of zero or less are
// dropped.
void Game_Frame::Count_Play_Time()
{
    const qint64 now = Get_Tick_Count();
    if (!Practice_Flags.Practice_Started || Paused || Ending) {
        play_mark = -1;
        return;
    }
    if (play_mark >= 0 && now > play_mark)
        Key_Stats().Record_Time(Stats_Activity::Police + game, now - play_mark);
    play_mark = now;
}

void Game_Frame::Count_Key(QChar asked, bool missed)
{
    // The statistics activity is the police activity offset by game number.
    Key_Stats().Record(Stats_Activity::Police + game, asked, missed, -1);
}

// Time is counted first, while the flags still show the game running. New_Run then invalidates
// pending waits and boxes. The shared practice flags are cleared only when this game's screen or
// no screen is current, so they are left alone when another screen is already current.
void Game_Frame::Leave()
{
    if (Navigation.Current_Screen == Screen_Index())
        Count_Play_Time();
    New_Run();
    Ending = false;
    Paused = false;
    if (Navigation.Current_Screen == Screen_Index() || Navigation.Current_Screen == Nav_None) {
        Practice_Flags.Practice_Started = false;
        Practice_Flags.Single_Key_Phase = false;
    }
    for (QTimer *timer : {Timers.Check, Timers.Move_Picture, Timers.Police, Timers.Pig_Control, Timers.Pig_Move,
             Timers.Mouse_Control, Timers.Mouse_Show})
        if (timer)
            timer->stop();
}

// Pictures are loaded only once; the cover is shown and raised over the play area at each prepare.
void Game_Frame::Load_Game_Pictures()
{
    const Game_Names &names = Names[game];
    if (!Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(Picture_BG, QString::fromLatin1(names.Screen_Picture));
    if (!Picture_Front_Cover->Has_Picture())
        Load_Picture_To_PictureBox(Picture_Front_Cover, QString::fromLatin1(names.Cover_Picture));
    for (Image_Control *button : Image_Game)
        button->setCursor(Hand_Cursor());
    Picture_Front_Cover->show();
    Picture_Front_Cover->raise();
}

// Before a start, only Enter starts the game, and only when no result box is pending and the start
// button is enabled. While paused, keys pass through untouched. While running, the key is
// consumed, and Count_Play_Time is called on both sides of Game_Key so that a key which ends or
// pauses the game stops the count at that moment.
void Game_Frame::Key_Down(int &key_code, int shift)
{
    (void)shift;
    if (!Practice_Flags.Single_Key_Phase || Navigation.Screen_Busy)
        return;
    if (!Practice_Flags.Practice_Started) {
        if (key_code == Key_Code::Return && !Ending && Image_Game[0]->isEnabled()) {
            key_code = 0;
            Play_Click_Sound();
            Game_Start();
            Count_Play_Time();
        }
        return;
    }
    if (Paused)
        return;
    const int code = key_code;
    key_code = 0;
    // Enter means nothing to a running apple or mole game.
    if (code == Key_Code::Return && (game == 1 || game == 2))
        return;
    Count_Play_Time();
    Game_Key(code);
    Count_Play_Time();
}

void Game_Frame::Set_Button_Picture(int i, const QString &name)
{
    // Skips reloading when the button already shows that picture; an empty name clears it.
    if (button_picture[i] == name)
        return;
    button_picture[i] = name;
    if (name.isEmpty())
        Image_Game[i]->Clear_Picture();
    else
        Load_Picture_To_Image(Image_Game[i], name);
}

// keep = -1 clears all three buttons; button 1 keeps its paused picture while the game is paused.
void Game_Frame::Game_Buttons_Clear(int keep)
{
    for (int i = 0; i < 3; ++i) {
        if (i == keep || (i == 1 && Paused))
            continue;
        Set_Button_Picture(i, QString());
    }
}

void Game_Frame::Game_Button_Hover(int i)
{
    // After a press, hover stays off until the pointer moves over a watched widget; for example,
    // hovering button 2 shows "pps5".
    if (!Hover_Armed || !Image_Game[i]->isEnabled())
        return;
    if (i == 1 && Paused)
        return;
    Game_Buttons_Clear(i);
    Set_Button_Picture(i, QStringLiteral("pps") + QString::number(2 * i + 1));
}

void Game_Frame::Game_Button_Press(int i)
{
    // Button i shows its pressed picture "pps" + (2i+2), so button 0 shows "pps2".
    Hover_Armed = false;
    Game_Buttons_Clear(i);
    Set_Button_Picture(i, QStringLiteral("pps") + QString::number(2 * i + 2));
}

void Game_Frame::Game_Buttons_Leave()
{
    Hover_Armed = true;
    for (int i = 0; i < 3; ++i) {
        if (Paused && i == 1)
            Set_Button_Picture(1, QStringLiteral("pps4"));
        else
            Set_Button_Picture(i, QString());
    }
}

void Game_Frame::Game_Button_Click(int i)
{
    if (i < 0 || i > 2 || !Image_Game[i]->isEnabled() || Navigation.Screen_Busy)
        return;
    // Start is refused while a game runs or a result box is pending.
    if (i == 0 && (Ending || Practice_Flags.Practice_Started))
        return;
    Play_Click_Sound();
    Game_Button_Press(i);
    const quint64 token = Run_Token;
    if (game == 0) {
        // The police strip shows its pressed picture a moment before acting.
        Delay_Time(100);
        // Delay_Time keeps events running, so Stop, Leave or another start can happen during it;
        // the token and screen check drops the click if so.
        if (token != Run_Token || Navigation.Current_Screen != Screen_Index())
            return;
    }
    switch (i) {
    case 0: Game_Start(); break;
    case 1: Game_Pause(); break;
    default: Game_Stop(); break;
    }
    // Counting after the action starts or stops the play-time span that matches the new state.
    Count_Play_Time();
    // Pause keeps its pressed picture while the game is paused.
    if (!(i == 1 && Paused))
        Set_Button_Picture(i, QString());
}

// Works like a click of button 0, but skips the enabled, busy and police-delay steps, because it
// is called from a result box's "continue" answer.
void Game_Frame::Click_Start_Again()
{
    Play_Click_Sound();
    Game_Button_Press(0);
    Game_Start();
    Count_Play_Time();
    Set_Button_Picture(0, QString());
}

void Game_Frame::Ask_After_Timed_Win(const char *section, int speed_num, const QString &win_picture, quint64 token)
{
    // At level 100 only the one-button box appears, and the stored level wraps to 50. Otherwise
    // answer 0 stores the next level and restarts, and any other answer stops the game. If the run
    // changed or the screen was left while a box was up, nothing is touched.
    if (speed_num >= 100) {
        Store_Next_Speed_Num(section, 100);
        Ask_Box(Game_Box::Yes, QStringLiteral("yes"));
        if (Still_Running(token)) {
            Ending = false;
            Image_Game[0]->setEnabled(true);
        }
        return;
    }
    const int answer = Ask_Box(Game_Box::Yes_No, win_picture);
    if (!Still_Running(token))
        return;
    Ending = false;
    Image_Game[0]->setEnabled(true);
    if (answer == 0) {
        Store_Next_Speed_Num(section, speed_num);
        Click_Start_Again();
    } else {
        Game_Stop();
    }
}

// Start is the opposite of pause and end: Enable_Buttons(false) enables Start only.
void Game_Frame::Enable_Buttons(bool running)
{
    Image_Game[0]->setEnabled(!running);
    Image_Game[1]->setEnabled(running);
    Image_Game[2]->setEnabled(running);
}

void Game_Frame::Clear_Pause_Button()
{
    Set_Button_Picture(1, QString());
}

void Game_Frame::Set_Pause_Tip(bool paused)
{
    // Pausing also shows button 1's paused picture "pps4"; going back leaves the picture for the
    // caller to clear with Clear_Pause_Button.
    const QString tip = paused ? QStringLiteral("继续") : QStringLiteral("暂停");
    Image_Game[1]->Set_ToolTipText(tip);
    Image_Game[1]->setAccessibleName(tip);
    if (paused)
        Set_Button_Picture(1, QStringLiteral("pps4"));
}

void Game_Frame::Start_Music()
{
    Play_BG_Music(App_Path + QStringLiteral("/Music/") + QString::fromLatin1(Names[game].Music));
}

bool Game_Frame::Still_Running(quint64 token) const
{
    // The token only matches until the next New_Run, that is, the next Start, Stop or Leave.
    return token == Run_Token && Navigation.Current_Screen == Screen_Index();
}

bool Game_Frame::Wait(quint64 token, int ms)
{
    // Events keep running during the delay, so the check afterwards is what tells the caller
    // whether to go on.
    Delay_Time(float(ms));
    return Still_Running(token);
}

void Game_Frame::Show_List_Picture(Image_Control *image, int number)
{
    // The cache key combines number, size and pixel ratio, for example "7:40x30@2". A missing
    // picture is cached as a null pixmap, so it is not looked up again, and entries last as long
    // as the frame.
    const qreal ratio = Picture_Ratio_For(image);
    const QString key = QStringLiteral("%1:%2x%3@%4").arg(number).arg(image->width()).arg(image->height()).arg(ratio);
    auto it = list_pictures.find(key);
    if (it == list_pictures.end()) {
        const QPixmap picture = ImageList_Switch_Picture(number, ratio);
        it = list_pictures.insert(key, picture.isNull() ? QPixmap() : Picture_For_Control(image, picture));
    }
    if (it->isNull())
        image->Clear_Picture();
    else
        image->Set_Picture(*it);
}

void Game_Frame::Restore_Main_Window()
{
    // Only a minimised window is restored; otherwise the window is left as it is.
    if (Form_Clavora *window = Main_Window()) {
        if (window->isMinimized())
            window->showNormal();
    }
}
