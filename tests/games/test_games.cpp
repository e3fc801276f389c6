// The game frame and the four games, built offscreen on their own screens and played on
// the hand-driven clock: paces, red marks and obstacles, balloons and moles, the frog's
// words and rows, the speed level, result boxes and leaving a game in the middle of an
// animation wait. The shipped game texts are checked too.
#include "app/navigation.h"
#include "games/apple/apple_game.h"
#include "games/frog/frog_game.h"
#include "games/mouse/mouse_game.h"
#include "games/police/police_game.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "games/game_host.h"
#include "practice/practice_fixture.h"
#include "settings/keys.h"

#include <QLabel>
#include <QTimer>

using namespace Practice_Test;

namespace {
// A police text whose rows are known: row 0 has letters only from position 32 on.
QString Police_Line(QChar fill)
{
    QString line;
    // 216 characters fill four rows of 54; every ninth one (i % 9 == 8) is a space, so row 0 has
    // spaces at 8, 17, 26, 35, 44 and 53.
    for (int i = 0; i < 216; ++i)
        line += i % 9 == 8 ? QChar(' ') : fill;
    return line;
}

// Leaves the game's screen the moment the event loop next runs (inside an animation wait).
void Leave_Soon(Game_Frame *game)
{
    // A zero-delay single shot runs at the next event-loop pass, which falls inside whatever wait
    // the game is in; setting Current_Screen to 0 also takes navigation off the game's screen.
    QTimer::singleShot(0, [game] {
        game->Leave();
        Navigation.Current_Screen = 0;
    });
}

int Press_Code(Game_Frame *game, int code)
{
    // Key_Down takes the code by reference: 0 afterwards means the game took the key, the
    // unchanged code means it did not.
    int key = code;
    game->Key_Down(key, 0);
    return key;
}
} // namespace

class Test_Games : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a new Environment and default practice flags, so settings, files, sounds
        // and the clock do not carry over.
        env = std::make_unique<Environment>();
        Practice_Flags = Practice_Flags_Record();
    }
    void cleanup() { env.reset(); }

    // ---- the frame ----
    void Paces_At_Levels_1_50_100_data();
    void Paces_At_Levels_1_50_100();
    void Speed_Level_Is_Read_In_Range_And_Wraps_At_100();
    void Enter_Starts_Buttons_And_Pause_Tips();

    // ---- police ----
    void Police_Red_Marks_Only_Where_Allowed();
    void Police_Typing_Moves_The_Thief_And_Wins();
    void Police_Obstacle_And_Pauses();
    void Police_Chase_Waits_For_The_First_Key_And_Catches();
    void Police_Missing_Text_Says_So();

    // ---- apple ----
    void Apple_Balloons_Unique_And_Slots_Not_Repeated();
    void Apple_Hit_Counts_Once_And_Never_Escapes();
    void Apple_Seventh_Wolf_Ends_The_Game();
    void Apple_Paused_Time_Not_Counted_And_Win();

    // ---- mouse ----
    void Mouse_Moles_Unique_And_Countdown_Turns_Red();
    void Mouse_Eighth_Flower_Ends_The_Game();
    void Mouse_Pause_Keeps_Stays_And_Level_100_Stores_50();

    // ---- frog ----
    void Frog_Word_File_Reading_data();
    void Frog_Word_File_Reading();
    void Frog_Candidates_Esc_And_Jumps();
    void Frog_Falls_Back_A_Row();
    void Frog_Five_Frogs_Win_And_Position_Per_Lesson();

    // ---- leaving during a wait ----
    void Leaving_During_Each_Animation_Wait_data();
    void Leaving_During_Each_Animation_Wait();

    // ---- shipped data ----
    void Shipped_Game_Texts();

private:
    void Write_Police(const QStringList &lines)
    {
        // Each line is encoded as GBK and ends in CR LF before being stored as the police game's
        // first text file.
        QByteArray bytes;
        for (const QString &l : lines)
            bytes += Encode_Gbk(l) + "\r\n";
        env->Write(QStringLiteral("KXGame/Police/1.txt"), bytes);
    }
    void Write_Frog(int lesson, const QByteArray &bytes)
    {
        // One word file per lesson number.
        env->Write(QStringLiteral("KXGame/Frog/%1.txt").arg(lesson), bytes);
    }
    // 35 × games words "aa1x" … with distinct first letters per row.
    QByteArray Frog_File(int games)
    {
        // Each game is five lines, one per frog, of seven comma-separated words: board letter,
        // frog letter, 'g' and game number, so game 0, frog 0, word 1 is "bag0" and a line's words
        // all start differently; a line is 36 bytes (28 letters, 6 commas, CR LF), a game 180.
        QByteArray bytes;
        for (int g = 0; g < games; ++g)
            for (int f = 0; f < 5; ++f) {
                QStringList frog;
                for (int b = 0; b < 7; ++b)
                    frog << QStringLiteral("%1%2g%3").arg(QChar('a' + b)).arg(QChar('a' + f)).arg(g);
                bytes += frog.join(QLatin1Char(',')).toLatin1() + "\r\n";
            }
        return bytes;
    }
    void Type_Word(Frog_Game *game, const QString &word)
    {
        // Words go straight to Frog_Key as upper-case codes, one per character; digits pass
        // unchanged.
        for (QChar c : word)
            game->Frog_Key(c.toUpper().unicode());
    }
    std::unique_ptr<Environment> env;
};

// ---------------------------------------------------------------------------------------

void Test_Games::Paces_At_Levels_1_50_100_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("police_ms");
    QTest::addColumn<int>("spawn_ms");
    QTest::addColumn<int>("boat_divisor");
    // The rows follow police = 1010 − 10 × level, spawn = 1100 − 10 × level and divisor = 110 −
    // level: level 60 gives 410, 500 and 50.
    QTest::newRow("1") << 1 << 1000 << 1090 << 109;
    QTest::newRow("50") << 50 << 510 << 600 << 60;
    QTest::newRow("60") << 60 << 410 << 500 << 50;
    QTest::newRow("100") << 100 << 10 << 100 << 10;
}

void Test_Games::Paces_At_Levels_1_50_100()
{
    QFETCH(int, level);
    QFETCH(int, police_ms);
    QFETCH(int, spawn_ms);
    QFETCH(int, boat_divisor);
    QCOMPARE(Police_Game::Step_Interval_Of(level), police_ms);
    // Balloons and moles appear at the same pace for a level.
    QCOMPARE(Apple_Game::Spawn_Interval_Of(level), spawn_ms);
    QCOMPARE(Mouse_Game::Spawn_Interval_Of(level), spawn_ms);

    // The stored level reaches the running games.
    Write_Police({Police_Line('x')});
    // The stored levels are read when a game starts.
    Setting_Keys::Police_Speed_Num.Write(QString::number(level));
    Setting_Keys::Frog_Speed_Num.Write(QString::number(level));
    // The frog game here reads lesson 3's word file.
    Write_Frog(3, Frog_File(1));
    {
        // This host lives in its own scope, so its destructor leaves the police game and clears
        // Navigation before the frog host takes the screen.
        Game_Host<Police_Game> police;
        police.game->Game_Start();
        QCOMPARE(police.game->Step_Interval, police_ms);
    }
    Game_Host<Frog_Game> frog;
    frog.game->Game_Start();
    // At level 100 a boat covers a tenth of the river per step, at level 1 a 109th.
    QCOMPARE(frog.game->Boat_Step, frog.game->River_Width / boat_divisor);
}

void Test_Games::Speed_Level_Is_Read_In_Range_And_Wraps_At_100()
{
    const char *section = Setting_Section::Game_Apple;
    // Zero, values past 100, negatives, text, empty and a value past the 16-bit range all read as
    // the default 50.
    for (const char *bad : {"0", "101", "-5", "abc", "", "32768"}) {
        Setting_Keys::Apple_Speed_Num.Write(QString::fromLatin1(bad));
        QCOMPARE(Read_Speed_Num(section), 50);
    }
    Setting_Keys::Apple_Speed_Num.Write(QStringLiteral("100"));
    QCOMPARE(Read_Speed_Num(section), 100);
    // Storing the next level after 100 wraps to 50; any other level stores one more, 57 giving 58.
    Store_Next_Speed_Num(section, 100);
    QCOMPARE(Setting_Keys::Apple_Speed_Num.Read(), QStringLiteral("50"));
    Store_Next_Speed_Num(section, 57);
    QCOMPARE(Setting_Keys::Apple_Speed_Num.Read(), QStringLiteral("58"));
    // Out-of-range counts never hang the draw or stop the clock.
    Setting_Keys::Apple_Balloon_Num.Write(QStringLiteral("25"));
    Game_Host<Apple_Game> apple;
    apple.game->Game_Start();
    QCOMPARE(apple.game->Balloon_Num, 6);
}

void Test_Games::Enter_Starts_Buttons_And_Pause_Tips()
{
    Game_Host<Mouse_Game> h;
    Mouse_Game *game = h.game.get();
    // Before a game runs only the start button, index 0, is enabled; pause (1) and stop (2) are
    // not.
    QVERIFY(game->Picture_Front_Cover->isVisible());
    QVERIFY(game->Image_Game[0]->isEnabled());
    QVERIFY(!game->Image_Game[1]->isEnabled() && !game->Image_Game[2]->isEnabled());
    QCOMPARE(Press_Code(game, 'A'), int('A')); // nothing runs yet: not taken
    // Enter is taken (the code becomes 0) and starts the game: cover hidden, start disabled, pause
    // and stop enabled.
    QCOMPARE(Press_Code(game, Key_Code::Return), 0);
    QVERIFY(Practice_Flags.Practice_Started);
    QVERIFY(!game->Picture_Front_Cover->isVisible());
    QVERIFY(!game->Image_Game[0]->isEnabled());
    QVERIFY(game->Image_Game[1]->isEnabled() && game->Image_Game[2]->isEnabled());
    // A second Enter does nothing to a running mole game.
    const qint32 presses = game->Press_Count;
    QCOMPARE(Press_Code(game, Key_Code::Return), 0);
    // Enter while running is not counted as a press.
    QCOMPARE(game->Press_Count, presses);

    // Button 1 pauses: its tip switches to 继续, it shows pps4 while paused, and the single-key
    // phase flag is off.
    game->Game_Button_Click(1);
    QVERIFY(game->Is_Paused());
    QCOMPARE(game->Image_Game[1]->toolTip(), QStringLiteral("继续"));
    QCOMPARE(game->Button_Picture(1), QStringLiteral("pps4"));
    QVERIFY(!Practice_Flags.Single_Key_Phase);
    // Hover right after a click waits until the pointer has left the strip once.
    game->Game_Button_Hover(2);
    QCOMPARE(game->Button_Picture(2), QString());
    // Leaving the button strip ends that wait; button 1 keeps its paused picture and the next
    // hover shows pps5 on button 2.
    game->Game_Buttons_Leave();
    QCOMPARE(game->Button_Picture(1), QStringLiteral("pps4"));
    game->Game_Button_Hover(2);
    QCOMPARE(game->Button_Picture(2), QStringLiteral("pps5"));
    // A second click resumes: the tip is 暂停 again and button 1 has no picture.
    game->Game_Button_Click(1);
    QVERIFY(!game->Is_Paused());
    QCOMPARE(game->Image_Game[1]->toolTip(), QStringLiteral("暂停"));
    QCOMPARE(game->Button_Picture(1), QString());
    // Button 2 stops the practice and enables the start button again.
    game->Game_Button_Click(2);
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(game->Image_Game[0]->isEnabled());
}

// ---------------------------------------------------------------------------------------

void Test_Games::Police_Red_Marks_Only_Where_Allowed()
{
    // Row 0 with spaces everywhere from 32 on but one letter: the draw ends on that letter.
    QString row0 = QString(32, QChar('a')) + QString(21, QChar(' ')) + QStringLiteral("z");
    // Row 0 is 32 letters, 21 spaces and a 'z' at 53; rows 1 to 3 come from the police line from
    // 54 on.
    QString line = row0 + Police_Line('b').mid(54);
    Write_Police({line});
    Game_Host<Police_Game> h;
    Police_Game *game = h.game.get();
    // Marks are placed at random, so 40 restarts check the rule many times.
    for (int run = 0; run < 40; ++run) {
        game->Game_Stop();
        game->Game_Start();
        for (int row = 0; row < 4; ++row) {
            Rich_Text_Box *box = game->RichText_Game_Police[row];
            const QString text = box->Text();
            int marks = 0;
            for (int i = 0; i < text.size(); ++i) {
                // Only red characters count as marks; each must sit on a letter, and in row 0 the
                // only letter at or past 32 is the 'z' at 53.
                if (box->Char_Color(i) != Police_Game::Red)
                    continue;
                ++marks;
                QVERIFY(text.at(i) != QLatin1Char(' '));
                if (row == 0)
                    QCOMPARE(i, 53);
            }
            // Rows 0 to 2 carry exactly one mark each, row 3 none.
            QCOMPARE(marks, row == 3 ? 0 : 1);
        }
    }
    // A row with nothing allowed carries no mark.
    QVERIFY(Police_Game::Mark_Positions(0, QString(32, QChar('a')) + QString(22, QChar(' '))).isEmpty());
    // Row 1 has no lower bound: both letters of "a b", at 0 and 2, are allowed.
    QCOMPARE(Police_Game::Mark_Positions(1, QStringLiteral("a b")), QList<int>({0, 2}));
}

void Test_Games::Police_Typing_Moves_The_Thief_And_Wins()
{
    // Two texts: the second is shorter (its last row is short), with a dash.
    QString first = Police_Line('a');
    // "p—q " plus 170 characters makes 174, so the fourth row holds only 174 − 162 = 12.
    QString second = QStringLiteral("p\u2014q ") + Police_Line('c').left(170);
    // The empty line between the texts is passed over when the next game looks for text.
    Write_Police({first, QString(), second});
    Game_Host<Police_Game> h;
    Police_Game *game = h.game.get();
    // Enter goes through the window's key path, as a user's would.
    Press(&h.host.window, Qt::Key_Return);
    QVERIFY(Practice_Flags.Practice_Started);
    QVERIFY(!Practice_Flags.Single_Key_Phase);
    QCOMPARE(game->RichText_Game_Police[0]->Text(), first.left(54));
    const int start = game->Image_Chief->x();
    // A wrong letter leaves thief and chief in place and plays the error sound.
    Type(&h.host.window, QStringLiteral("b"));
    QCOMPARE(game->Thief_Pos, 0);
    QCOMPARE(game->Image_Chief->x(), start);
    QVERIFY(Sounds().contains(QStringLiteral("cw.wav")));
    // Four right keys move the thief to 4 and turn typed characters green.
    Type(&h.host.window, QStringLiteral("aaaa"));
    QCOMPARE(game->Thief_Pos, 4);
    QVERIFY(game->Image_Chief->x() > start);
    QCOMPARE(game->RichText_Game_Police[0]->Char_Color(0), Police_Game::Green);
    // Enter and Backspace never move the thief.
    Press(&h.host.window, Qt::Key_Return);
    Press(&h.host.window, Qt::Key_Backspace);
    QCOMPARE(game->Thief_Pos, 4);

    h.Answers = {0}; // "gamenext"
    // Thief_Pos counts within the current row, so the rest of row 0 is typed, then rows 1 to 3
    // whole.
    for (int row = 0; row < 4; ++row) {
        const QString text = game->RichText_Game_Police[row]->Text();
        Type(&h.host.window, text.mid(game->Thief_Pos));
    }
    QCOMPARE(h.Boxes, QStringList({QStringLiteral("thiefwin")}));
    // The win at level 50 stores 51.
    QCOMPARE(Setting_Keys::Police_Speed_Num.Read(), QStringLiteral("51"));
    // The next game: the next line with text, one level faster; "-" types the dash.
    QCOMPARE(game->Step_Interval, 500);
    QCOMPARE(game->RichText_Game_Police[0]->Text(), second.left(54));
    // '-' is accepted for the em dash, so two keys move the thief to 2.
    Type(&h.host.window, QStringLiteral("p-"));
    QCOMPARE(game->Thief_Pos, 2);
    // The last text of the file: won at any level gives the one-button box, "50" and the
    // text from the start again.
    for (int row = 0; row < 4; ++row)
        Type(&h.host.window, game->RichText_Game_Police[row]->Text().mid(game->Thief_Pos));
    QCOMPARE(h.Boxes.last(), QStringLiteral("yes"));
    QCOMPARE(Setting_Keys::Police_Speed_Num.Read(), QStringLiteral("50"));
    // The next text is looked for from the start of the file again.
    QCOMPARE(Setting_Keys::Police_Begin_Position.Read(), QStringLiteral("1"));
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(game->Image_Game[0]->isEnabled());
}

void Test_Games::Police_Obstacle_And_Pauses()
{
    Write_Police({Police_Line('a')});
    Game_Host<Police_Game> h;
    Police_Game *game = h.game.get();
    game->Game_Start();
    Rich_Text_Box *row0 = game->RichText_Game_Police[0];
    // Keeps the last red position in row 0, the single mark there.
    int red = -1;
    for (int i = 0; i < 54; ++i)
        if (row0->Char_Color(i) == Police_Game::Red)
            red = i;
    // Row 0's mark never comes before Row_Mark_Min.
    QVERIFY(red >= Police_Game::Row_Mark_Min);
    // A pause before the obstacle is not taken off its time.
    Type(&h.host.window, QStringLiteral("a"));
    game->Game_Pause();
    env->clock.Advance(4000);
    game->Game_Pause();
    // Typing up to just before the mark raises no obstacle; the marked character does, stops the
    // officer's timer and puts the stop picture at the officer's right edge.
    Type(&h.host.window, row0->Text().mid(1, red - 1));
    QVERIFY(!game->Balk_On);
    Type(&h.host.window, row0->Text().mid(red, 1));
    QVERIFY(game->Balk_On);
    QVERIFY(game->Image_Game_Police_Stop->isVisible());
    QVERIFY(!game->Timers.Police->isActive());
    QCOMPARE(game->Image_Game_Police_Stop->x(), game->Image_Police->x() + game->Image_Police->width());
    // Two pauses during the obstacle lengthen it by their sum.
    env->clock.Advance(1000);
    game->Game_Pause();
    env->clock.Advance(5000);
    game->Game_Pause();
    env->clock.Advance(500);
    game->Game_Pause();
    env->clock.Advance(700);
    game->Game_Pause();
    // Resuming does not restart the officer while the obstacle is up.
    QVERIFY(!game->Timers.Police->isActive());
    env->clock.Advance(1499);
    // Timer_Check_Tick is called by hand, since only the test moves the clock.
    game->Timer_Check_Tick();
    QVERIFY(game->Balk_On);
    env->clock.Advance(1);
    game->Timer_Check_Tick();
    QVERIFY(!game->Balk_On);
    QVERIFY(!game->Image_Game_Police_Stop->isVisible());
    QVERIFY(game->Timers.Police->isActive());
}

void Test_Games::Police_Chase_Waits_For_The_First_Key_And_Catches()
{
    Write_Police({Police_Line('a')});
    // A four-second wait before the chase, and level 100 for a 10 ms step.
    Setting_Keys::Police_Wait_Time.Write(QStringLiteral("4"));
    Setting_Keys::Police_Speed_Num.Write(QStringLiteral("100"));
    Game_Host<Police_Game> h;
    Police_Game *game = h.game.get();
    game->Game_Start();
    // The officer's timer waits for the first key.
    QVERIFY(!game->Timers.Police->isActive());
    // The officer sets off where the thief started: the thief needs a lead.
    Type(&h.host.window, QStringLiteral("aaaaaaaaaaaaaaaa"));
    // The first key arms it with the wait: 4 × 1000 ms.
    QVERIFY(game->Timers.Police->isActive());
    QCOMPARE(game->Timers.Police->interval(), 4000);
    const QPoint officer = game->Image_Police->pos();
    // The first tick sets the officer off and switches to the level's step pace.
    game->Police_Chase_Tick();
    QCOMPARE(game->Timers.Police->interval(), 10);
    QVERIFY(game->Police_Started);
    // The failure box is answered with button 1, which ends the practice.
    h.Answers = {1};
    // At most 20 steps; the loop stops once the catch ends the practice.
    for (int i = 0; i < 20 && Practice_Flags.Practice_Started; ++i)
        game->Police_Chase_Tick();
    QVERIFY(game->Image_Police->pos() != officer);
    QCOMPARE(h.Boxes, QStringList({QStringLiteral("thieffailure")}));
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(!game->Timers.Police->isActive());
    // A tick that comes after the end changes nothing.
    const QPoint caught = game->Image_Police->pos();
    game->Police_Chase_Tick();
    QCOMPARE(game->Image_Police->pos(), caught);
    // A loss keeps the stored level.
    QCOMPARE(Setting_Keys::Police_Speed_Num.Read(), QStringLiteral("100"));
}

void Test_Games::Police_Missing_Text_Says_So()
{
    // No police file is written, so the game cannot start and row 0 names the missing file.
    Game_Host<Police_Game> h;
    Police_Game *game = h.game.get();
    game->Game_Start();
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(game->RichText_Game_Police[0]->Text().contains(QStringLiteral("KXGame/Police/1.txt")));
    QVERIFY(game->Image_Game[0]->isEnabled());
    // Blank lines only: the same.
    Write_Police({QString(), QStringLiteral("   ")});
    game->Game_Start();
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(!game->Text_Problem.isEmpty());
}

// ---------------------------------------------------------------------------------------

void Test_Games::Apple_Balloons_Unique_And_Slots_Not_Repeated()
{
    // Up to nine balloons at once and a game time of 5.
    Setting_Keys::Apple_Balloon_Num.Write(QStringLiteral("9"));
    Setting_Keys::Apple_Game_Time.Write(QStringLiteral("5"));
    Game_Host<Apple_Game> h;
    Apple_Game *game = h.game.get();
    game->Game_Start();
    int last = -1;
    int spawned = 0;
    for (int step = 0; step < 3000; ++step) {
        // A spawn every seventh pass, every 140 ms of clock.
        if (step % 7 == 0) {
            const int before = game->Last_Slot;
            const int active = game->Active_Count();
            game->Spawn_Balloon();
            if (game->Active_Count() > active) {
                ++spawned;
                QVERIFY(game->Last_Slot != last || before != last);
                // A new balloon never takes the slot of the previous spawn.
                QVERIFY(game->Last_Slot != before);
                last = game->Last_Slot;
            }
        }
        QVERIFY(game->Active_Count() <= 9);
        // Active balloons never share a letter, so a key can hit at most one.
        QSet<int> letters;
        for (const auto &b : game->Balloons)
            if (b.Active)
                letters.insert(b.Letter);
        QCOMPARE(letters.size(), game->Active_Count());
        if (step % 3 == 0) // a few hits keep balloons from escaping
            game->Apple_Hit('A' + step % 26);
        env->clock.Advance(20);
        game->Move_Balloons();
        // The loop stops once the game has ended.
        if (!Practice_Flags.Practice_Started)
            break;
    }
    QVERIFY(spawned > 100);
}

void Test_Games::Apple_Hit_Counts_Once_And_Never_Escapes()
{
    Game_Host<Apple_Game> h;
    Apple_Game *game = h.game.get();
    game->Game_Start();
    game->Spawn_Balloon();
    int slot = game->Last_Slot;
    const int letter = game->Balloons[slot].Letter;
    // Steps 205 puts this balloon near the top.
    game->Balloons[slot].Steps = 205; // about to leave the area
    // The second key of the same letter finds nothing: one hit, two presses, 1 / 2 = 50.00%.
    game->Apple_Hit('A' + letter);
    game->Apple_Hit('A' + letter);
    QCOMPARE(game->Hit_Count, 1);
    QCOMPARE(game->Press_Count, 2);
    QCOMPARE(game->Label_Game_Apple_Right->text(), QStringLiteral("50.00%"));
    // 400 ms of moves: the hit balloon is gone and counts as no escape.
    for (int i = 0; i < 20; ++i) {
        env->clock.Advance(20);
        game->Move_Balloons();
    }
    QCOMPARE(game->Escaped_Count, 0);
    QVERIFY(!game->Balloons[slot].Active);
    // A late pass catches up: the rise follows the clock, not the number of passes.
    game->Spawn_Balloon();
    slot = game->Last_Slot;
    // 60 ms gives 3 steps; two 10 ms passes then make the fourth together.
    env->clock.Advance(60);
    game->Move_Balloons();
    QCOMPARE(game->Balloons[slot].Steps, 3);
    env->clock.Advance(10);
    game->Move_Balloons();
    env->clock.Advance(10);
    game->Move_Balloons();
    QCOMPARE(game->Balloons[slot].Steps, 4);
    QVERIFY(Sounds().contains(QStringLiteral("apple2.wav")));
    QCOMPARE(game->Label_Shoot_Down_Num_Info->text(), QStringLiteral("1"));
}

void Test_Games::Apple_Seventh_Wolf_Ends_The_Game()
{
    Game_Host<Apple_Game> h;
    Apple_Game *game = h.game.get();
    game->Game_Start();
    h.Answers = {1};
    for (int n = 1; n <= 7; ++n) {
        game->Spawn_Balloon();
        // Steps 210 with Fast off lets the next pass take the balloon out as an escape.
        game->Balloons[game->Last_Slot].Steps = 210;
        game->Balloons[game->Last_Slot].Fast = false;
        env->clock.Advance(20);
        game->Move_Balloons();
        QCOMPARE(game->Escaped_Count, n);
        if (n < 7) {
            int shown = 0;
            // n escapes show n wolves, filled from the end: the first escape shows Image_Wolf[6].
            for (Image_Control *wolf : game->Image_Wolf)
                shown += wolf->isVisible() ? 1 : 0;
            QCOMPARE(shown, n);
            QVERIFY(game->Image_Wolf[7 - n]->isVisible());
            QVERIFY(Practice_Flags.Practice_Started);
        }
    }
    // The seventh escape ends the game with the failure box, answered with button 1.
    QCOMPARE(h.Boxes, QStringList({QStringLiteral("applefailure")}));
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(game->Image_Game[0]->isEnabled());
    QVERIFY(Sounds().contains(QStringLiteral("apple1.wav")));
}

void Test_Games::Apple_Paused_Time_Not_Counted_And_Win()
{
    Setting_Keys::Apple_Speed_Num.Write(QStringLiteral("70"));
    Game_Host<Apple_Game> h;
    Apple_Game *game = h.game.get();
    game->RichText_Game_Pig_Time->Set_Text(QString());
    // Game_Start puts "1" in the time box: one minute, shown as 01:00.
    game->Game_Start();
    QCOMPARE(game->RichText_Game_Pig_Time->Text(), QStringLiteral("1"));
    QCOMPARE(game->Label_Game_Pig_Info_4->text(), QStringLiteral("01:00"));
    env->clock.Advance(30000);
    game->Move_Balloons();
    QCOMPARE(game->Label_Game_Pig_Info_4->text(), QStringLiteral("00:30"));
    // The 100 s spent paused are not counted.
    game->Game_Pause();
    env->clock.Advance(100000);
    game->Game_Pause();
    game->Move_Balloons();
    QCOMPARE(game->Label_Game_Pig_Info_4->text(), QStringLiteral("00:30"));
    // Answer 0 to the win box starts the next game.
    h.Answers = {0};
    env->clock.Advance(30000);
    // The last 30 s end the minute with a win; level 70 stores 71.
    game->Move_Balloons();
    QCOMPARE(h.Boxes, QStringList({QStringLiteral("applewin")}));
    QCOMPARE(Setting_Keys::Apple_Speed_Num.Read(), QStringLiteral("71"));
    // "gamecontinue" started the next game, one level faster.
    QVERIFY(Practice_Flags.Practice_Started);
    // The next game spawns at the pace of 71: 1100 − 710 = 390 ms.
    QCOMPARE(game->Timers.Pig_Control->interval(), Apple_Game::Spawn_Interval_Of(71));
    QCOMPARE(game->Button_Picture(0), QString());
}

// ---------------------------------------------------------------------------------------

void Test_Games::Mouse_Moles_Unique_And_Countdown_Turns_Red()
{
    // Up to nine moles at once and a game time of 9; 200 passes of 300 ms are 60 s.
    Setting_Keys::Mouse_Mouse_Num.Write(QStringLiteral("9"));
    Setting_Keys::Mouse_Game_Time.Write(QStringLiteral("9"));
    Game_Host<Mouse_Game> h;
    Mouse_Game *game = h.game.get();
    game->Game_Start();
    int spawns = 0;
    for (int k = 0; k < 200; ++k) {
        const int before = game->Last_Slot;
        // Up_Count counts moles that are up or rising, the same set whose letters are collected
        // below.
        const int up = game->Up_Count();
        game->Spawn_Mole();
        if (game->Up_Count() > up) {
            ++spawns;
            // A new mole never takes the previous spawn's slot.
            QVERIFY(game->Last_Slot != before);
        }
        QVERIFY(game->Up_Count() <= 9);
        QSet<int> letters;
        for (const auto &m : game->Moles)
            if (m.Active || m.Rising)
                letters.insert(m.Letter);
        QCOMPARE(letters.size(), game->Up_Count());
        // Whack one in three so some stay up and none gets away.
        for (const auto &m : game->Moles)
            if (m.Active && !m.Hit && k % 3 == 0)
                game->Mouse_Hit('A' + m.Letter);
        env->clock.Advance(300);
        game->Run_Moles();
    }
    QVERIFY(spawns > 50);
    QVERIFY(Practice_Flags.Practice_Started);
    // A fresh mole counts down from its stay and turns red at half time.
    game->Game_Stop();
    // With a stay of 6 a fresh mole shows 6, or 3 when it is a quick one.
    Setting_Keys::Mouse_Disappear_Time.Write(QStringLiteral("6"));
    game->Game_Start();
    game->Spawn_Mole();
    const int i = game->Last_Slot;
    const auto &mole = game->Moles[i];
    QVERIFY(mole.Active);
    const QString expected = mole.Quick ? QStringLiteral("3") : QStringLiteral("6");
    QCOMPARE(game->Label_Mouse_Time_Info[i]->text(), expected);
    // Stay_Time × 500 is half the stay in ms: 6 gives 3000.
    const qint64 half = qint64(mole.Stay_Time * 500);
    env->clock.Advance(half - 10);
    game->Run_Moles();
    // The countdown is blue until half time and red from then on.
    QCOMPARE(game->Label_Mouse_Time_Info[i]->palette().color(QPalette::WindowText), Mouse_Game::Blue);
    env->clock.Advance(10);
    game->Run_Moles();
    QCOMPARE(game->Label_Mouse_Time_Info[i]->palette().color(QPalette::WindowText), Mouse_Game::Red);
    // Its letter whacks it once; the same key again is a miss.
    const int letter = mole.Letter;
    Clear_Sounds();
    // The first key whacks it with mouse2.wav; the second finds nothing and plays cw.wav, one hit
    // in two presses.
    game->Mouse_Hit('A' + letter);
    game->Mouse_Hit('A' + letter);
    QCOMPARE(game->Hit_Count, 1);
    QCOMPARE(Sounds(), QStringList({QStringLiteral("mouse2.wav"), QStringLiteral("cw.wav")}));
    QCOMPARE(game->Label_Game_Mouse_Right->text(), QStringLiteral("50.00%"));
    // A whacked mole never gets away.
    env->clock.Advance(10000);
    game->Run_Moles();
    QCOMPARE(game->Escaped_Count, 0);
}

void Test_Games::Mouse_Eighth_Flower_Ends_The_Game()
{
    // One mole at a time; 6000 ms without a key lets each escape.
    Setting_Keys::Mouse_Mouse_Num.Write(QStringLiteral("1"));
    Setting_Keys::Mouse_Game_Time.Write(QStringLiteral("9"));
    Game_Host<Mouse_Game> h;
    Mouse_Game *game = h.game.get();
    game->Game_Start();
    h.Answers = {1};
    for (int n = 1; n <= 8; ++n) {
        game->Spawn_Mole();
        env->clock.Advance(6000);
        game->Run_Moles();
        QCOMPARE(game->Escaped_Count, n);
        // Each escape shows the next flower, from index 0 up.
        QVERIFY(game->Image_Mouse_Miss[n - 1]->isVisible());
    }
    // The eighth escape ends the game.
    QCOMPARE(h.Boxes, QStringList({QStringLiteral("mousefailure")}));
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(game->Image_Game[0]->isEnabled());
}

void Test_Games::Mouse_Pause_Keeps_Stays_And_Level_100_Stores_50()
{
    Setting_Keys::Mouse_Speed_Num.Write(QStringLiteral("100"));
    Setting_Keys::Mouse_Mouse_Num.Write(QStringLiteral("1"));
    Game_Host<Mouse_Game> h;
    Mouse_Game *game = h.game.get();
    game->Game_Start();
    game->Spawn_Mole();
    const int i = game->Last_Slot;
    // One running second, then ten paused ones: the mole stays up and the clock shows 00:59.
    env->clock.Advance(1000);
    game->Run_Moles();
    game->Game_Pause();
    env->clock.Advance(10000);
    game->Game_Pause();
    game->Run_Moles();
    QVERIFY(game->Moles[i].Active);
    QCOMPARE(game->Escaped_Count, 0);
    QCOMPARE(game->Label_Game_Mouse_Info_4->text(), QStringLiteral("00:59"));
    // The mole is whacked before the last minute runs out.
    game->Mouse_Hit('A' + game->Moles[i].Letter);
    env->clock.Advance(60000);
    game->Run_Moles();
    // A win at level 100 gives the one-button box and stores 50.
    QCOMPARE(h.Boxes, QStringList({QStringLiteral("yes")}));
    QCOMPARE(Setting_Keys::Mouse_Speed_Num.Read(), QStringLiteral("50"));
    QVERIFY(!Practice_Flags.Practice_Started);
    QVERIFY(game->Image_Game[0]->isEnabled());
}

// ---------------------------------------------------------------------------------------

void Test_Games::Frog_Word_File_Reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("begin");
    QTest::addColumn<QStringList>("first_words");
    QTest::addColumn<bool>("ended");
    // Words are lower-cased, trimmed and unquoted, and a batch is topped up to 35 from the file's
    // start, so "apple" follows "kiwi".
    QTest::newRow("commas and lines") << QByteArray("Apple, pear\r\nplum,\"kiwi\"\r\n") << qint64(1)
                                      << QStringList({"apple", "pear", "plum", "kiwi", "apple"}) << true;
    // Words with a space, apostrophe or dash, the quoted pair, empty fields and the one-letter "a"
    // are dropped, and so is the blank line.
    QTest::newRow("untypeable dropped") << QByteArray("a,ice cream,don't,x-ray,\"a,b\",,ok1\r\n\r\nbe\r\n") << qint64(1)
                                        << QStringList({"ok1", "be", "ok1"}) << true;
    // A start past the end begins again at the first byte.
    QTest::newRow("past the end starts over")
        << QByteArray("one,two\r\n") << qint64(5000) << QStringList({"one", "two"}) << true;
    // An empty file yields no words at all.
    QTest::newRow("empty") << QByteArray() << qint64(1) << QStringList() << true;
}

void Test_Games::Frog_Word_File_Reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, begin);
    QFETCH(QStringList, first_words);
    QFETCH(bool, ended);
    // Positions are 1-based byte offsets; Next_Pos goes back to 1 once the text has ended.
    const Frog_Word_Batch batch = Read_Frog_Words(bytes, begin, 35);
    QCOMPARE(batch.Words.size(), first_words.isEmpty() ? 0 : 35);
    QCOMPARE(batch.Words.mid(0, first_words.size()), first_words);
    QCOMPARE(batch.Text_Ended, ended);
    QCOMPARE(batch.Next_Pos, qint64(1));

    // Whole games follow each other; a short last game is topped up from the start.
    const QByteArray two = Frog_File(2) + "tail,word\r\n";
    const Frog_Word_Batch g1 = Read_Frog_Words(two, 1, 35);
    QVERIFY(!g1.Text_Ended);
    QCOMPARE(g1.Words.first(), QStringLiteral("aag0"));
    const Frog_Word_Batch g2 = Read_Frog_Words(two, g1.Next_Pos, 35);
    QCOMPARE(g2.Words.first(), QStringLiteral("aag1"));
    QVERIFY(!g2.Text_Ended);
    const Frog_Word_Batch g3 = Read_Frog_Words(two, g2.Next_Pos, 35);
    QVERIFY(g3.Text_Ended);
    // The third batch is the short line topped up from the start.
    QCOMPARE(g3.Words.mid(0, 3), QStringList({"tail", "word", "aag0"}));
}

void Test_Games::Frog_Candidates_Esc_And_Jumps()
{
    Write_Frog(3, Frog_File(1));
    Game_Host<Frog_Game> h;
    Frog_Game *game = h.game.get();
    game->Game_Start();
    // Word 1 of frog 0 in game 0 is "bag0"; boats 1 and 2 are the first row's candidates, 3 and 4
    // the second's, 5 and 6 the third's, and word 0 leads to the far bank.
    QCOMPARE(game->Word(1), QStringLiteral("baga0").left(0) + QStringLiteral("bag0"));
    QVERIFY(game->Is_Candidate(1) && game->Is_Candidate(2));
    QVERIFY(!game->Is_Candidate(3));
    // A key starting neither candidate: the error sound.
    Clear_Sounds();
    // 'Z' starts neither "bag0" nor "cag0".
    game->Frog_Key('Z');
    QCOMPARE(Sounds(), QStringList({QStringLiteral("cw.wav")}));
    QCOMPARE(game->Chosen_Boat, int(Frog_Game::No_Boat));
    // "c…" chooses boat 2; then only its next letter counts.
    game->Frog_Key('C');
    QCOMPARE(game->Chosen_Boat, 2);
    QCOMPARE(game->Word_Typed, 1);
    // 'B' is not the next letter of "cag0", so it does not count; 'A' is.
    game->Frog_Key('B');
    QCOMPARE(game->Word_Typed, 1);
    game->Frog_Key('A');
    QCOMPARE(game->Word_Typed, 2);
    QCOMPARE(game->RichText_Frog[2]->Char_Color(0), Frog_Game::Blue);
    // Esc gives the word up: both boats can be chosen again, nothing typed.
    game->Frog_Key(Key_Code::Escape);
    QCOMPARE(game->Chosen_Boat, int(Frog_Game::No_Boat));
    QCOMPARE(game->Word_Typed, 0);
    QVERIFY(game->Is_Candidate(1) && game->Is_Candidate(2));
    QCOMPARE(game->RichText_Frog[2]->Char_Color(0), Frog_Game::Black);
    Clear_Sounds();
    game->Frog_Key(Key_Code::Escape);
    QCOMPARE(Sounds(), QStringList({QStringLiteral("cw.wav")}));
    // Typing word 1 puts the frog on boat 1; row 1's words become the candidates.
    Type_Word(game, game->Word(1));
    QCOMPARE(game->Frog_Row, 1);
    QCOMPARE(game->Frog_Boat, 1);
    QVERIFY(game->Image_Frog[1]->isVisible());
    QVERIFY(game->Is_Candidate(3) && game->Is_Candidate(4));
    QVERIFY(Sounds().contains(QStringLiteral("frog.wav")));
    // Boats 4 then 5 bring it to row 3, where only word 0 is left.
    Type_Word(game, game->Word(4));
    Type_Word(game, game->Word(5));
    QCOMPARE(game->Frog_Row, 3);
    QVERIFY(game->Is_Candidate(0));
    // Shift and Space type nothing of the word.
    game->Frog_Key(16);
    game->Frog_Key(Key_Code::Space);
    QCOMPARE(game->Word_Typed, 0);
    Type_Word(game, game->Word(0));
    // Word 0 lands the frog on the far bank: one crossed, and the next frog waits at the near bank
    // with frog 1's words, "bbg0".
    QCOMPARE(game->Crossed_Count, 1);
    QVERIFY(game->Image_LeftUp_Frog[0]->isVisible());
    QCOMPARE(game->Frog_Row, int(Frog_Game::Near_Bank));
    QCOMPARE(game->Frog_No, 1);
    QCOMPARE(game->Word(1), QStringLiteral("bbg0"));
}

void Test_Games::Frog_Falls_Back_A_Row()
{
    Write_Frog(3, Frog_File(1));
    Setting_Keys::Frog_Speed_Num.Write(QStringLiteral("100"));
    Game_Host<Frog_Game> h;
    Frog_Game *game = h.game.get();
    game->Game_Start();
    // Level 100 means divisor 10.
    QCOMPARE(game->Boat_Step, game->River_Width / 10);
    Type_Word(game, game->Word(1));
    Type_Word(game, game->Word(3));
    QCOMPARE(game->Frog_Row, 2);
    QCOMPARE(game->Frog_Boat, 3);
    // The first letter of word 5 chooses boat 5 without finishing it.
    game->Frog_Key(game->Word(5).at(0).toUpper().unicode());
    QCOMPARE(game->Chosen_Boat, 5);
    // Boat 3 crosses the river and leaves it: the frog lands on the row-1 boat that has
    // travelled less far, and row 2's words are the candidates again.
    game->Lanes[3].Moving = true;
    int ticks = 0;
    while (game->Frog_Row == 2 && ticks++ < 40)
        game->Frog_Tick();
    QCOMPARE(game->Frog_Row, 1);
    QVERIFY(game->Frog_Boat == 1 || game->Frog_Boat == 2);
    // Of the row-1 boats, the one with the smaller x has travelled less.
    const int behind = game->Picture_Boat[1]->x() < game->Picture_Boat[2]->x() ? 1 : 2;
    QCOMPARE(game->Frog_Boat, behind);
    QVERIFY(game->Image_Frog[behind]->isVisible());
    QVERIFY(!game->Image_Frog[3]->isVisible());
    QVERIFY(game->Is_Candidate(3) && game->Is_Candidate(4));
    // The choice of boat 5 is dropped and its typed letter turns black again.
    QCOMPARE(game->Chosen_Boat, int(Frog_Game::No_Boat));
    QCOMPARE(game->RichText_Frog[5]->Char_Color(0), Frog_Game::Black);
    // From row 1 the frog falls back to the near bank.
    ticks = 0;
    // The frog's new boat moves off too, dropping it to the near bank.
    game->Lanes[behind].Moving = true;
    while (game->Frog_Row == 1 && ticks++ < 40)
        game->Frog_Tick();
    QCOMPARE(game->Frog_Row, int(Frog_Game::Near_Bank));
    QVERIFY(game->Bank_Frog_Anim);
    QVERIFY(game->Is_Candidate(1) && game->Is_Candidate(2));
}

void Test_Games::Frog_Five_Frogs_Win_And_Position_Per_Lesson()
{
    // Lesson 3 holds three games, lesson 5 two.
    Write_Frog(3, Frog_File(3));
    Write_Frog(5, Frog_File(2));
    Game_Host<Frog_Game> h;
    Frog_Game *game = h.game.get();
    game->Game_Start();
    QCOMPARE(game->Frog_Words.size(), 35);
    // The three win boxes get 0, 1 and 2, which the checks below show as next, repeat and cancel.
    h.Answers = {0, 1, 2};
    // One crossing per frog: boats 1, 3 and 5, then the far bank, for five frogs.
    auto cross_all = [&] {
        for (int f = 0; f < 5; ++f)
            for (int box : {1, 3, 5, 0})
                Type_Word(game, game->Word(box));
    };
    cross_all();
    QCOMPARE(h.Boxes, QStringList({QStringLiteral("frogwin")}));
    QCOMPARE(Setting_Keys::Frog_Speed_Num.Read(), QStringLiteral("51"));
    // The stored place is the start of game 2: game 1's 180 bytes plus 1, so 181.
    QCOMPARE(Get_Setting(QString::fromUtf8(Setting_Section::Game_Frog_Begin_Position), QStringLiteral("3")),
        QString::number(Frog_File(1).size() + 1));
    QCOMPARE(game->Word(1), QStringLiteral("bag1")); // "gamenext": the next 35 words
    cross_all();
    QCOMPARE(game->Word(1), QStringLiteral("bag1")); // "gamerepeat": the same words
    cross_all();
    QVERIFY(!Practice_Flags.Practice_Started); // "gamecancel"
    // Another lesson keeps its own place.
    Setting_Keys::Frog_Lesson.Write(QStringLiteral("5"));
    // Lesson 5 begins at its own start.
    game->Game_Start();
    QCOMPARE(game->Word(1), QStringLiteral("bag0"));
    Setting_Keys::Frog_Lesson.Write(QStringLiteral("3"));
    game->Game_Stop();
    // Back in lesson 3, the game resumes at its stored place.
    game->Game_Start();
    QCOMPARE(game->Word(1), QStringLiteral("bag1"));
}

// ---------------------------------------------------------------------------------------

void Test_Games::Leaving_During_Each_Animation_Wait_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("police won") << 0;
    QTest::newRow("police caught") << 1;
    QTest::newRow("apple start") << 2;
    QTest::newRow("apple stone") << 3;
    QTest::newRow("apple wolves") << 4;
    QTest::newRow("mole rising") << 5;
    QTest::newRow("frog start") << 6;
    QTest::newRow("frog far bank") << 7;
    QTest::newRow("frog won") << 8;
}

void Test_Games::Leaving_During_Each_Animation_Wait()
{
    QFETCH(int, which);
    Write_Police({Police_Line('a'), Police_Line('b')});
    Write_Frog(3, Frog_File(2));
    QStringList boxes;
    // Every box is recorded and answered with 0; an empty list at the end shows no result box came
    // up after leaving.
    auto asker = [&boxes](Game_Box, const QString &picture) {
        boxes.append(picture);
        return 0;
    };
    // Rows 0 and 1 leave a police game while the text is being finished or during the chase ticks.
    if (which <= 1) {
        Game_Host<Police_Game> h;
        Police_Game *game = h.game.get();
        game->Ask_Box = asker;
        game->Game_Start();
        Type(&h.host.window, QStringLiteral("a"));
        // The leave fires at the next event-loop pass, inside the game's own wait.
        Leave_Soon(game);
        if (which == 0) {
            for (int row = 0; row < 4; ++row)
                Type(&h.host.window, game->RichText_Game_Police[row]->Text().mid(game->Thief_Pos));
        } else {
            game->Police_Chase_Tick();
            game->Police_Chase_Tick();
        }
        QVERIFY(!game->Timers.Police->isActive());
        QVERIFY(!game->Timers.Check->isActive());
    } else if (which <= 4) {
        Game_Host<Apple_Game> h;
        Apple_Game *game = h.game.get();
        game->Ask_Box = asker;
        if (which == 2) {
            // Queued before Game_Start, the leave fires in the start wait, so the balloon timer
            // never starts.
            Leave_Soon(game);
            game->Game_Start();
            QVERIFY(!game->Timers.Pig_Control->isActive());
        } else {
            game->Game_Start();
            // Row 3 runs to the seventh escape, row 4 to the third; the leave is queued just
            // before the last pass.
            for (int n = 1; n <= (which == 3 ? 7 : 3); ++n) {
                game->Spawn_Balloon();
                game->Balloons[game->Last_Slot].Steps = 210;
                game->Balloons[game->Last_Slot].Fast = false;
                if (n == (which == 3 ? 7 : 3))
                    Leave_Soon(game);
                env->clock.Advance(20);
                game->Move_Balloons();
            }
            QVERIFY(!game->Timers.Pig_Move->isActive());
            // A pass after leaving must not bring anything back.
            game->Move_Balloons();
        }
    } else if (which == 5) {
        Game_Host<Mouse_Game> h;
        Mouse_Game *game = h.game.get();
        game->Ask_Box = asker;
        game->Game_Start();
        Leave_Soon(game);
        // The new mole is stopped in its rise: counted as up but not Active.
        game->Spawn_Mole();
        QCOMPARE(game->Up_Count(), 1); // stopped in the rise: not up to be whacked
        QVERIFY(!game->Moles[game->Last_Slot].Active);
        QVERIFY(!game->Timers.Mouse_Control->isActive());
    } else {
        Game_Host<Frog_Game> h;
        Frog_Game *game = h.game.get();
        game->Ask_Box = asker;
        // Row 6 leaves in the start wait; rows 7 and 8 after one frog or all five, queued before
        // the last bank word.
        if (which == 6) {
            Leave_Soon(game);
            game->Game_Start();
        } else {
            game->Game_Start();
            const int frogs = which == 7 ? 1 : 5;
            for (int f = 0; f < frogs; ++f)
                for (int box : {1, 3, 5, 0}) {
                    if (f == frogs - 1 && box == 0)
                        Leave_Soon(game);
                    Type_Word(game, game->Word(box));
                }
            QVERIFY(game->Crossed_Count <= frogs);
        }
        QVERIFY(!game->Timers.Move_Picture->isActive());
        // In the start wait, lane 1 must not be moving.
        QVERIFY(!game->Lanes[1].Moving || which != 6);
    }
    QVERIFY(boxes.isEmpty());
    QVERIFY(!Practice_Flags.Practice_Started);
}

// ---------------------------------------------------------------------------------------

void Test_Games::Shipped_Game_Texts()
{
    // KX_SOURCE_DIR names the source tree that holds the shipped data.
    const QString root = qEnvironmentVariable("KX_SOURCE_DIR") + QStringLiteral("/data/kx/KXGame");
    Text_File police;
    QVERIFY(police.Load(root + QStringLiteral("/Police/1.txt")));
    // The file stays under 32768 bytes and ends in CR LF.
    QVERIFY(police.Bytes().size() < 32768);
    QVERIFY(police.Bytes().endsWith("\r\n"));
    int texts = 0;
    for (const Text_Line &line : police.Lines()) {
        if (line.Text.isEmpty())
            continue;
        ++texts;
        // Each text has 163 to 216 printable ASCII characters, up to four rows of 54.
        QVERIFY2(line.Text.size() >= 163 && line.Text.size() <= 216, qPrintable(line.Text));
        for (QChar c : line.Text)
            QVERIFY2(c.unicode() >= 32 && c.unicode() < 127, qPrintable(line.Text));
        // Row 0 always has room for its red mark.
        QVERIFY(!Police_Game::Mark_Positions(0, line.Text.left(54)).isEmpty());
    }
    QVERIFY(texts >= 60);
    // Lessons 0 to 7 each have a word file.
    for (int lesson = 0; lesson < 8; ++lesson) {
        QFile file(root + QStringLiteral("/Frog/%1.txt").arg(lesson));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() < 32768);
        // Game after game to the end of the file: whole games, each of distinct-starting pairs.
        qint64 pos = 1;
        int games = 0;
        QSet<QString> seen;
        for (;;) {
            const Frog_Word_Batch batch = Read_Frog_Words(bytes, pos, 35);
            QCOMPARE(batch.Words.size(), 35);
            // In each frog's line, words 1–2, 3–4 and 5–6 are one row's boats; their first letters
            // must differ so the first key picks one boat.
            for (int f = 0; f < 5; ++f)
                for (int pair : {1, 3, 5})
                    QVERIFY(batch.Words.at(f * 7 + pair).at(0) != batch.Words.at(f * 7 + pair + 1).at(0));
            for (const QString &w : batch.Words) {
                QVERIFY(Is_Frog_Word(w));
                seen.insert(w);
            }
            ++games;
            if (batch.Text_Ended)
                break;
            pos = batch.Next_Pos;
        }
        // Distinct words equal 35 per game, so no word repeats and no batch was topped up.
        QCOMPARE(seen.size(), games * 35); // no topping up: the file holds whole games
        QVERIFY(games >= 20);
    }
}

QTEST_MAIN(Test_Games)
#include "test_games.moc"
