/*
 * Runs the police-chase typing game on screen 3. A line of text from KXGame/Police/1.txt is spread
 * over the rows, and each correct key moves the thief (Image_Chief) along the active row while the
 * Police timer steps the officer along the rows behind. Police_Setup marks one random red
 * character in each row but the last; typing it raises a stop sign that freezes the officer until
 * Timer_Check_Tick sees Balk_Wait_Time seconds pass. Finishing the last row calls Police_Won, and
 * the officer reaching the thief on its row calls Police_Caught. Both play an animation that
 * checks a Run() token after every wait, then offer to play again.
 */
#include "games/police/police_game.h"

#include "app/form_clavora.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/text_file.h"
#include "practice/core/key_table.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/practice_state.h"
#include "practice/core/screen_controls.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QFontMetrics>
#include <QTimer>

namespace {
constexpr const char *Screen = "Picture_BG(3)";
// Numbers in the picture list used by Show_Figure; Animate alternates Officer_Still/Officer_Run
// and Thief_Run_1/Thief_Run_2 to make the figures run.
constexpr int Officer_Still = 5, Officer_Run = 6, Thief_Run_1 = 7, Thief_Run_2 = 8, Officer_Stopped = 9;

// The largest size of the font whose line fits the row's height.
QFont Row_Font(int row_height)
{
    QFont font = English_Box_Font(14.4);
    // Steps down half a point at a time until the line height fits. If nothing fits, the loop ends
    // after trying 7.4 points and that size is returned.
    for (double points = 14.4; points > 7; points -= 0.5) {
        font.setPointSizeF(points);
        if (QFontMetrics(font).height() <= row_height)
            break;
    }
    return font;
}
} // namespace

Police_Game::Police_Game(Picture_Box *screen, const Game_Timers &timers) : Game_Frame(screen, 0, timers)
{
    // The position marks stay hidden; only their geometry is used, through Mark.
    for (int i = 0; i < Row_Count; ++i) {
        auto *mark = new Image_Control(screen);
        mark->setObjectName(QStringLiteral("Image_Game_Police_Ini_Position(%1)").arg(i));
        Place_Control(mark, Screen, "Image_Game_Police_Ini_Position", i);
        mark->hide();
        Image_Game_Police_Ini_Position[i] = mark;
    }
    // Mouse events pass through the figures to the rows beneath them.
    auto figure = [screen](const char *name) {
        auto *image = new Image_Control(screen);
        image->setObjectName(QLatin1String(name));
        Place_Control(image, Screen, name);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        return image;
    };
    Image_Game_Police_Stop = figure("Image_Game_Police_Stop");
    Image_Game_Police_Stop->hide();
    Image_Police = figure("Image_Police");
    Image_Chief = figure("Image_Chief");
    for (int i = 0; i < Row_Count; ++i) {
        // Each row starts disabled; only the row the thief is on is enabled, by Police_Setup or
        // Next_Row.
        auto *row = new Rich_Text_Box(screen);
        row->setObjectName(QStringLiteral("RichText_Game_Police(%1)").arg(i));
        Place_Control(row, Screen, "RichText_Game_Police", i);
        row->setFrameStyle(0);
        row->document()->setDocumentMargin(0);
        row->Set_BackColor(QColor(0, 0, 0));
        row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        row->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        row->setLineWrapMode(QTextEdit::NoWrap);
        row->setCursorWidth(2);
        row->setEnabled(false);
        Protect_User_Box(row, true);
        row->On_KeyDown = [row](int &key_code, int shift) {
            if (Input_Method_Guard(row, key_code))
                return;
            // Nothing edits a row: the keys that would are refused outright.
            if (Is_Locked_Key(key_code, shift, Lock_Variant::C))
                key_code = 0;
        };
        row->On_KeyUp = [](int, int) {};
        // Zeroing key_ascii keeps the box from inserting the character itself; colouring and
        // advancing are left to Police_Key_Press for this row.
        row->On_KeyPress = [this, i](int &key_ascii) {
            const int typed = key_ascii;
            key_ascii = 0;
            Police_Key_Press(i, typed);
        };
        row->On_MouseMove = [this](int, int, int, int) { Game_Buttons_Leave(); };
        Keep_Focus(row, row);
        RichText_Game_Police[i] = row;
    }
    // Raised above the rows just created, so it hides them until Game_Start hides the cover.
    Picture_Front_Cover->raise();
    // The first tick comes Police_Wait_Time seconds after the timer starts; Police_Chase_Tick then
    // switches to Step_Interval.
    connect(Timers.Police, &QTimer::timeout, this, &Police_Game::Police_Chase_Tick);
    // Without the main window nothing routes Timer_Check to the screen.
    if (!Main_Window())
        connect(Timers.Check, &QTimer::timeout, this, &Police_Game::Timer_Check_Tick);
}

QString Police_Game::Text_Path() const
{
    return App_Path + QStringLiteral("/KXGame/Police/1.txt");
}

QRect Police_Game::Mark(int row) const
{
    // Clamping lets callers pass Thief_Row even after it has run past the last row.
    return Image_Game_Police_Ini_Position[qBound(0, row, Row_Count - 1)]->geometry();
}

QString Police_Game::Row_Text(int row) const
{
    // Out-of-range rows read as empty, which the row-skipping loops treat as done.
    return row >= 0 && row < Row_Count ? RichText_Game_Police[row]->Text() : QString();
}

void Police_Game::Show_Figure(Image_Control *image, int &shown, int number)
{
    // The shown number is cached so the animation ticks do not reload a picture that is already
    // up.
    if (shown == number)
        return;
    shown = number;
    Show_List_Picture(image, number);
}

void Police_Game::Show_Named(Image_Control *image, int &shown, const QString &name)
{
    // Resetting shown to 0 makes the next Show_Figure load its picture even if the number matches
    // the one before the named picture.
    shown = 0;
    Load_Picture_To_Image(image, name);
}

void Police_Game::Game_Prepare()
{
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Enable_Buttons(false);
    Paused = false;
    Ending = false;
    Set_Pause_Tip(false);
    Game_Buttons_Clear(-1);
    Clear_Pause_Button();
    if (!Image_Game_Police_Stop->Has_Picture())
        Load_Picture_To_Image(Image_Game_Police_Stop, QStringLiteral("pt4"));
}

void Police_Game::Game_Start()
{
    // Refuses a second start and any start during an ending animation.
    if (Practice_Flags.Practice_Started || Ending)
        return;
    New_Run();
    Paused = false;
    Practice_Flags.Practice_Started = true;
    Practice_Flags.Single_Key_Phase = false;
    Image_Game[0]->setEnabled(false);
    Start_Music();
    Picture_Front_Cover->hide();
    Police_Setup();
    // Game_Stop clears the started flags set above, so a later Game_Start can try again.
    if (!Text_Problem.isEmpty()) {
        // Nothing to type: the rows say why and the game stays stopped.
        Game_Stop();
        Show_Text_Problem();
        return;
    }
    // The Police timer is not started here; the first key press starts it.
    Timers.Check->start();
    Timers.Move_Picture->start(Move_Picture_Interval);
    Enable_Buttons(true);
}

void Police_Game::Police_Setup()
{
    Speed_Num = Read_Speed_Num(Setting_Section::Game_Police);
    // Out-of-range settings fall back to a default: wait 1 to 9 seconds (default 5), balk 1 to 9
    // (default 3), remember 0 or 1 (default 1).
    Police_Wait_Time = Setting_In_Range(Setting_Keys::Police_Wait_Time.Read(), 1, 9, 5);
    Balk_Wait_Time = Setting_In_Range(Setting_Keys::Police_Balk_Wait_Time.Read(), 1, 9, 3);
    Remember_Flag = Setting_In_Range(Setting_Keys::Police_Remember_Flag.Read(), 0, 1, 1);
    Begin_Pos = 1;
    if (Remember_Flag == 1) {
        bool ok = false;
        // Begin_Pos is a 1-based byte offset into the text file; an unreadable or non-positive
        // stored value starts from 1.
        const qint64 stored = Setting_Keys::Police_Begin_Position.Read().toLongLong(&ok);
        Begin_Pos = ok && stored >= 1 ? stored : 1;
    }
    Setup_Rows();
    Thief_Pos = Thief_Row = Police_Row = Police_Step = 0;
    Paused = false;
    Pause_Start = 0;
    Balk_Pause_Total = 0;
    Police_Started = false;
    Balk_On = false;
    Balk_Start = 0;
    Step_Interval = Step_Interval_Of(Speed_Num);
    Timers.Police->stop();
    // This gives the thief a head start, for example 5 s as a 5000 ms first interval.
    Timers.Police->setInterval(Police_Wait_Time * 1000);
    Clear_Pause_Button();
    Image_Game_Police_Stop->hide();
    Text_Problem.clear();
    // Starts as ended; Load_Police_Text clears it only when another line with text follows.
    Text_Ended = true;
    if (!Load_Police_Text(Text_Path())) {
        Text_Problem
            = QStringLiteral("找不到游戏文本 KXGame/Police/1.txt，或文本是空的，无法开始游戏。请重新安装妙指键苑。");
        return;
    }
    // Every row turns white, then each row but the last gets one red bold character, which
    // Police_Key_Press treats as the obstacle.
    for (int row = 0; row < Row_Count; ++row) {
        Rich_Text_Box *box = RichText_Game_Police[row];
        box->Color_Range(0, box->Text_Length(), White);
        if (row == Row_Count - 1)
            continue;
        const QList<int> allowed = Mark_Positions(row, box->Text());
        if (allowed.isEmpty())
            continue;
        const int r = allowed.at(Get_Random_Number(0, qint16(allowed.size() - 1)));
        box->Set_SelStart(r);
        box->Set_SelLength(1);
        box->Set_SelColor(Red);
        box->Set_SelBold(true);
        // The caret goes back to the row start after the marking selection.
        box->Set_SelStart(0);
    }
    Image_Chief->move(Mark(0).topLeft());
    Image_Police->move(Mark(0).topLeft());
    Image_Chief->show();
    Image_Police->show();
    Show_Figure(Image_Police, Police_Picture, Officer_Still);
    Show_Figure(Image_Chief, Chief_Picture, Thief_Run_1);
    Animation_Phase = 0;
    // A row without text is done at once.
    while (Thief_Row < Row_Count && Row_Text(Thief_Row).isEmpty())
        Thief_Row += 1;
    // qMin keeps the index valid even if every row is empty.
    Rich_Text_Box *first = RichText_Game_Police[qMin(Thief_Row, Row_Count - 1)];
    first->setEnabled(true);
    first->Set_SelStart(0);
    first->SetFocus();
}

void Police_Game::Setup_Rows()
{
    for (Rich_Text_Box *box : RichText_Game_Police) {
        box->setEnabled(false);
        const QFont font = Row_Font(box->height());
        box->Set_Box_Font(font);
        box->Set_Text(QString());
        box->Set_SelFontName(font.family());
    }
}

QList<int> Police_Game::Mark_Positions(int row, const QString &text)
{
    QList<int> allowed;
    // Only non-space characters within the first Row_Chars can be marked, and row 0 skips its
    // first Row_Mark_Min so that the obstacle does not come at once.
    for (int r = row == 0 ? Row_Mark_Min : 0; r < qMin<int>(Row_Chars, text.size()); ++r)
        if (text.at(r) != QLatin1Char(' '))
            allowed.append(r);
    return allowed;
}

bool Police_Game::Load_Police_Text(const QString &path)
{
    Text_File file;
    QString line;
    Text_Ended = true;
    if (file.Load(path)) {
        const QList<Text_Line> &lines = file.Lines();
        // The line starting at the remembered place (a place inside a line, or past the
        // end, starts over from the first line); blank lines are passed over.
        int i = file.Line_At_Or_After(Begin_Pos - 1);
        // An offset that does not start a line exactly falls back to the first line.
        if (i >= lines.size() || lines.at(i).Byte_Offset != Begin_Pos - 1)
            i = 0;
        for (int tries = 0; tries < 2 && line.isEmpty(); ++tries) {
            while (i < lines.size() && lines.at(i).Text.trimmed().isEmpty())
                ++i;
            if (i < lines.size())
                line = lines.at(i).Text;
            else
                i = 0;
        }
        // The next game starts at the next line that has text.
        int next = i + 1;
        while (next < lines.size() && lines.at(next).Text.trimmed().isEmpty())
            ++next;
        if (!line.isEmpty() && next < lines.size()) {
            // The position is stored 1-based, so a next line at byte 120 becomes 121.
            Begin_Pos = lines.at(next).Byte_Offset + 1;
            Text_Ended = false;
        } else {
            Begin_Pos = 1;
        }
    } else {
        Begin_Pos = 1;
    }
    // Row k gets characters k*Row_Chars up to (k+1)*Row_Chars - 1. A short line leaves the later
    // rows empty, and the last row drops one trailing space.
    line = line.left(Row_Count * Row_Chars);
    for (int k = 0; k < Row_Count; ++k) {
        QString part = line.mid(k * Row_Chars, Row_Chars);
        if (k == Row_Count - 1 && part.endsWith(QLatin1Char(' ')))
            part.chop(1);
        RichText_Game_Police[k]->Set_Text(part);
    }
    // False for a missing file or text with nothing but blanks, which makes Police_Setup set
    // Text_Problem.
    return !line.trimmed().isEmpty();
}

void Police_Game::Show_Text_Problem()
{
    Rich_Text_Box *box = RichText_Game_Police[0];
    box->Set_Box_Font(Chinese_Box_Font(10.5));
    box->Set_Text(Text_Problem);
    box->Color_Range(0, box->Text_Length(), QColor(255, 235, 59));
    for (int k = 1; k < Row_Count; ++k)
        RichText_Game_Police[k]->Set_Text(QString());
}

void Police_Game::Police_Key_Press(int row, int key_ascii)
{
    // Keys typed in any row other than the thief's are ignored.
    if (!Practice_Flags.Practice_Started || Paused || Ending || row != Thief_Row || Thief_Row >= Row_Count)
        return;
    Rich_Text_Box *box = RichText_Game_Police[row];
    box->Set_SelLength(0);
    // The caret is moved back to Thief_Pos in case a click moved it.
    if (box->SelStart() != Thief_Pos)
        box->Set_SelStart(Thief_Pos);
    // The first key starts the chase unless it is already under way or an obstacle is holding the
    // officer.
    if (!Police_Started && !Timers.Police->isActive() && !Balk_On)
        Timers.Police->start();
    if (key_ascii == Key_Code::Back)
        return;
    if (key_ascii == Key_Code::Return) {
        Play_Error_Sound();
        return;
    }
    const QString text = box->Text();
    if (Thief_Pos >= text.size())
        return;
    const QChar expected = text.at(Thief_Pos);
    const QChar typed(key_ascii);
    // An em dash in the text also accepts a typed hyphen.
    const bool right = typed == expected || (typed == QLatin1Char('-') && expected == QChar(0x2014));
    Count_Play_Time();
    // The key is counted right or wrong, and a wrong key does not advance.
    Count_Key(expected, !right);
    if (!right) {
        Play_Error_Sound();
        return;
    }
    Play_Type_Sound(Key_Index_Of(key_ascii));
    // A red character is the obstacle: the officer timer stops, the stop sign appears just right
    // of the officer and the balk clock starts.
    if (box->Char_Color(Thief_Pos) == Red) {
        Timers.Police->stop();
        Image_Game_Police_Stop->move(Image_Police->x() + Image_Police->width(), Image_Police->y());
        Image_Game_Police_Stop->show();
        Image_Game_Police_Stop->raise();
        Balk_On = true;
        Balk_Start = Get_Tick_Count();
        Balk_Pause_Total = 0;
    }
    box->Color_Range(Thief_Pos, 1, Green);
    Thief_Pos += 1;
    box->Set_SelStart(Thief_Pos);
    if (Thief_Pos < text.size()) {
        Move_Thief();
        return;
    }
    box->setEnabled(false);
    Thief_Row = row + 1;
    Next_Row();
}

void Police_Game::Move_Thief()
{
    const Rich_Text_Box *box = RichText_Game_Police[Thief_Row];
    const QRect mark = Mark(Thief_Row);
    const int length = qMax(1, int(box->Text().size()));
    // The thief is placed in proportion along the row. With a box width of 600, a mark width of
    // 40, a length of 50 and Thief_Pos 25, it moves 25 * 560 / 50 = 280 right of the mark.
    const int left = mark.left() + Thief_Pos * (box->width() - mark.width()) / length;
    Image_Chief->move(left, mark.top());
}

void Police_Game::Next_Row()
{
    // A row without text is done at once.
    while (Thief_Row < Row_Count && Row_Text(Thief_Row).isEmpty())
        Thief_Row += 1;
    // Passing the last row, including by skipping empty ones, wins.
    if (Thief_Row >= Row_Count) {
        Police_Won();
        return;
    }
    Rich_Text_Box *next = RichText_Game_Police[Thief_Row];
    next->setEnabled(true);
    next->Set_SelStart(0);
    next->SetFocus();
    Thief_Pos = 0;
    Image_Chief->move(Mark(Thief_Row).topLeft());
}

void Police_Game::Police_Won()
{
    // Every Wait and Ask_Box below is followed by a token check, so a stop or restart in the
    // meantime ends this method.
    const quint64 token = Run();
    Count_Play_Time();
    Ending = true;
    Timers.Check->stop();
    Timers.Move_Picture->stop();
    Timers.Police->stop();
    Enable_Buttons(false);
    Image_Game[0]->setEnabled(false);
    Play_Win_Sound();
    Show_Figure(Image_Police, Police_Picture, Officer_Stopped);
    Show_Named(Image_Chief, Chief_Picture, QStringLiteral("pt2"));
    // Four 300 ms steps hide the thief on even k and show it on odd k, so it ends visible.
    for (int k = 0; k < 4; ++k) {
        Image_Chief->setVisible(k % 2 == 1);
        if (!Wait(token, 300))
            return;
    }
    Clear_Pause_Button();
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Restore_Main_Window();
    const char *section = Setting_Section::Game_Police;
    // At top speed or at the end of the text only one choice is offered; an ended text also
    // rewinds the stored position to 1.
    if (Speed_Num >= 100 || Text_Ended) {
        Store_Next_Speed_Num(section, 100);
        if (Text_Ended)
            Setting_Keys::Police_Begin_Position.Write(QStringLiteral("1"));
        Ask_Box(Game_Box::Yes, QStringLiteral("yes"));
        if (!Still_Running(token))
            return;
        Ending = false;
        Image_Game[0]->setEnabled(true);
        return;
    }
    const int answer = Ask_Box(Game_Box::Yes_Retry_No, QStringLiteral("thiefwin"));
    if (!Still_Running(token))
        return;
    Ending = false;
    Image_Game[0]->setEnabled(true);
    // Answer 0 stores the speed and the Begin_Pos that Load_Police_Text already moved to the next
    // line. Answer 1 stores nothing, so with Remember_Flag set the same line is read again. Any
    // other answer stops.
    if (answer == 0) {
        Store_Next_Speed_Num(section, Speed_Num);
        Setting_Keys::Police_Begin_Position.Write(QString::number(Begin_Pos));
        Game_Start();
    } else if (answer == 1) {
        Game_Start();
    } else {
        Game_Stop();
    }
}

void Police_Game::Police_Chase_Tick()
{
    // The chase belongs to a game under way, on a row that exists.
    if (!Practice_Flags.Practice_Started || Paused || Ending || Thief_Row >= Row_Count
        || Navigation.Current_Screen != Screen_Index()) {
        Timers.Police->stop();
        return;
    }
    if (Timers.Police->interval() != Step_Interval)
        Timers.Police->setInterval(Step_Interval);
    Police_Started = true;
    // With the officer past the last row the timer keeps running but nothing moves.
    if (Police_Row >= Row_Count)
        return;
    const QRect mark = Mark(Police_Row);
    const Rich_Text_Box *box = RichText_Game_Police[Police_Row];
    // Each tick moves the officer w/8. With w = 80 and Police_Step 3, x is mark.left + 30. The
    // thief is caught when the officer's right edge reaches its x on the same row, and the officer
    // changes lanes when the right edge passes lane_end.
    const int w = Image_Police->width();
    const int lane_end = box->width() + mark.left() - w / 8;
    const int x = mark.left() + w * Police_Step / 8;
    if (w + x >= Image_Chief->x() && Police_Row == Thief_Row) {
        Police_Caught(x, mark.top());
        return;
    }
    if (w + x >= lane_end) {
        Police_Row += 1;
        if (Police_Row < Row_Count) {
            Image_Police->move(Mark(Police_Row).topLeft());
            // Step 1, because the move above already shows position 0 on the new row.
            Police_Step = 1;
        }
        return;
    }
    Image_Police->move(x, mark.top());
    Police_Step += 1;
}

void Police_Game::Police_Caught(int x, int top)
{
    // Same token pattern as Police_Won: the thief flashes through pt3, hidden, shown and pt1 at
    // 300 ms each.
    const quint64 token = Run();
    Count_Play_Time();
    Ending = true;
    Restore_Main_Window();
    Timers.Police->stop();
    Timers.Check->stop();
    Timers.Move_Picture->stop();
    Image_Police->move(x, top);
    if (Thief_Row < Row_Count)
        RichText_Game_Police[Thief_Row]->setEnabled(false);
    Enable_Buttons(false);
    Image_Game[0]->setEnabled(false);
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/police.wav"));
    Show_Named(Image_Chief, Chief_Picture, QStringLiteral("pt3"));
    if (!Wait(token, 300))
        return;
    Image_Chief->hide();
    if (!Wait(token, 300))
        return;
    Image_Chief->show();
    if (!Wait(token, 300))
        return;
    Show_Named(Image_Chief, Chief_Picture, QStringLiteral("pt1"));
    if (!Wait(token, 300))
        return;
    Clear_Pause_Button();
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    const int answer = Ask_Box(Game_Box::Yes_No, QStringLiteral("thieffailure"));
    if (!Still_Running(token))
        return;
    Ending = false;
    Image_Game[0]->setEnabled(true);
    // Answer 0 plays again and anything else stops.
    if (answer == 0)
        Game_Start();
    else
        Game_Stop();
}

void Police_Game::Timer_Check_Tick()
{
    // Returns while paused, so paused time is added to Balk_Pause_Total only when the game
    // resumes.
    if (!Practice_Flags.Practice_Started || Paused || Thief_Row >= Row_Count)
        return;
    Rich_Text_Box *box = RichText_Game_Police[Thief_Row];
    if (!box->isVisible())
        return;
    if (box->SelStart() != Thief_Pos)
        box->Set_SelStart(Thief_Pos);
    // Paused time does not count toward the obstacle. With a 3 s balk and 2 s paused in between,
    // the sign goes 5 s after the balk began.
    if (Balk_On && Get_Tick_Count() - Balk_Start - Balk_Pause_Total >= qint64(Balk_Wait_Time) * 1000) {
        Image_Game_Police_Stop->hide();
        Balk_On = false;
        Balk_Start = 0;
        Balk_Pause_Total = 0;
        Timers.Police->start();
    }
}

void Police_Game::Animate()
{
    if (!Practice_Flags.Practice_Started || Paused || Ending)
        return;
    if (Animation_Phase == 0) {
        if (Police_Started)
            Show_Figure(Image_Police, Police_Picture, Officer_Still);
        Show_Figure(Image_Chief, Chief_Picture, Thief_Run_1);
        Animation_Phase = 1;
    } else {
        if (Police_Started)
            Show_Figure(Image_Police, Police_Picture, Officer_Run);
        Show_Figure(Image_Chief, Chief_Picture, Thief_Run_2);
        Animation_Phase = 0;
    }
}

void Police_Game::Game_Pause()
{
    // Play time is counted before the guard, so it is counted even when the call does nothing.
    Count_Play_Time();
    if (!Practice_Flags.Practice_Started || Ending)
        return;
    Rich_Text_Box *box = RichText_Game_Police[qMin(Thief_Row, Row_Count - 1)];
    if (!Paused) {
        Timers.Check->stop();
        Timers.Police->stop();
        box->setEnabled(false);
        Pause_Start = Get_Tick_Count();
        Paused = true;
        Set_Pause_Tip(true);
        Pause_Music();
    } else {
        const qint64 paused_for = Get_Tick_Count() - Pause_Start;
        // Only time paused while the obstacle stands lengthens it.
        if (Balk_On)
            Balk_Pause_Total += paused_for;
        Timers.Check->start();
        // While the obstacle stands the officer stays stopped; Timer_Check_Tick restarts him when
        // it ends.
        if (!Balk_On)
            Timers.Police->start();
        box->setEnabled(true);
        box->SetFocus();
        Paused = false;
        Count_Play_Time();
        Clear_Pause_Button();
        Set_Pause_Tip(false);
        Pause_Music();
    }
}

void Police_Game::Game_Stop()
{
    Count_Play_Time();
    // New_Run comes first, so an ending animation still waiting on its token returns when it next
    // checks.
    New_Run();
    Ending = false;
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Paused = false;
    Clear_Pause_Button();
    Set_Pause_Tip(false);
    Timers.Check->stop();
    Timers.Police->stop();
    Timers.Move_Picture->stop();
    for (Rich_Text_Box *box : RichText_Game_Police)
        box->setEnabled(false);
    Enable_Buttons(false);
    Close_Music();
    // Focus moves to the window so keys no longer reach the disabled rows.
    if (QWidget *window = Picture_BG->window())
        window->setFocus(Qt::OtherFocusReason);
}
