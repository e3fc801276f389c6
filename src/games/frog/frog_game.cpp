/*
 * Runs the frog-crossing typing game. Game_Start reads a batch of words from the lesson's word
 * file through Read_Frog_Words, fills the seven word boxes for the current frog and starts the
 * Move_Picture timer. Frog_Tick, reached through Animate, scrolls the river, moves the boat pairs
 * and flips the animation frames. Frog_Key chooses a boat by the first letter of its word
 * (Choose_Word) and checks each following letter (Type_Next); Frog_Word_Done then moves the frog
 * up a row through Frog_Jump, while Lane_End calls Frog_Falls when a boat leaves the river with
 * the frog aboard. Frog_Row, Chosen_Boat, Word_Typed and Frog_Boat are the shared state these
 * steps read and rewrite, and the timed sequences carry a run token and stop as soon as a Wait or
 * Still_Running check on it fails.
 */
#include "games/frog/frog_game.h"

#include "app/layout.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/sound.h"
#include "practice/core/key_table.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/practice_state.h"
#include "practice/core/screen_controls.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
// Layout parent names: the screen form, and the river box that parents boats 1 to 6.
constexpr const char *Screen = "Picture_BG(6)";
constexpr const char *River = "Picture_Game_Frog_BG(0)";
// These are the first image-list frames of the two-frame cycles that Frog_Tick alternates between:
// 12/13 for the frog on a boat, 14/15 for a crossed frog, 16/17 for the frog on the far bank and
// 18/19 for the frog waiting on the near bank.
constexpr int Boat_Frame_1 = 12, Crossed_1 = 14, Far_1 = 16, Bank_1 = 18;

bool Is_Line_End(char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

// An item passes only if it has at least two characters and every one is an ASCII letter or digit.
// For example, "ab1" passes, while "a" and "don't" fail, as does a quoted item that kept a comma
// or a space.
bool Is_Frog_Word(const QString &item)
{
    if (item.size() < 2)
        return false;
    for (QChar c : item)
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    return true;
}

// Collects count words starting at the 1-based byte begin_pos. When it reaches the end of the file
// it wraps to the beginning once, and it stops if it comes back round to its own start.
Frog_Word_Batch Read_Frog_Words(const QByteArray &bytes, qint64 begin_pos, int count)
{
    Frog_Word_Batch batch;
    const qint64 size = bytes.size();
    // A begin_pos that is zero, negative or past the end starts reading from the first byte.
    qint64 pos = begin_pos >= 1 && begin_pos <= size ? begin_pos - 1 : 0;
    // Reads the item at pos and moves pos past its delimiter.
    auto next_item = [&](qint64 &p) {
        while (p < size && (bytes[p] == ' ' || bytes[p] == '\t'))
            ++p;
        QByteArray item;
        // A quoted item runs to the closing quote or to the line end. Anything after the closing
        // quote, up to the delimiter, is dropped, so "ab"cd gives ab.
        if (p < size && bytes[p] == '"') {
            ++p;
            while (p < size && bytes[p] != '"' && !Is_Line_End(bytes[p]))
                item += bytes[p++];
            if (p < size && bytes[p] == '"')
                ++p;
            while (p < size && bytes[p] != ',' && !Is_Line_End(bytes[p]))
                ++p;
        } else {
            while (p < size && bytes[p] != ',' && !Is_Line_End(bytes[p]))
                item += bytes[p++];
        }
        // Only one delimiter is consumed, and a CRLF pair counts as one. An empty line therefore
        // yields an empty item, which Is_Frog_Word rejects.
        if (p < size && bytes[p] == ',')
            ++p;
        else if (p < size && bytes[p] == '\r')
            p += p + 1 < size && bytes[p + 1] == '\n' ? 2 : 1;
        else if (p < size && bytes[p] == '\n')
            ++p;
        // Bytes are read as Latin-1, so any non-ASCII byte becomes a character that Is_Frog_Word
        // rejects.
        return QString::fromLatin1(item.trimmed()).toLower();
    };
    // Returns true when only blanks, line breaks and commas remain from p, so trailing separators
    // are not taken for one more item.
    auto at_end = [&](qint64 p) {
        while (p < size && (bytes[p] == ' ' || bytes[p] == '\t' || Is_Line_End(bytes[p]) || bytes[p] == ','))
            ++p;
        return p >= size;
    };
    const qint64 start = pos;
    bool wrapped = false;
    while (batch.Words.size() < count) {
        if (at_end(pos)) {
            // A short last game is topped up from the beginning of the file.
            if (wrapped)
                break;
            wrapped = true;
            pos = 0;
            continue;
        }
        const QString item = next_item(pos);
        if (Is_Frog_Word(item))
            batch.Words.append(item);
        // After the wrap, reading stops once pos reaches the original start, so no word is read
        // twice. When the start is 0, the second at_end check ends the loop instead.
        if (wrapped && start > 0 && pos >= start)
            break;
    }
    // An empty batch keeps the defaults Next_Pos 1 and Text_Ended true, and Load_Frog_Words
    // reports it as a failure.
    if (batch.Words.isEmpty())
        return batch;
    // Too few words in the whole file: the game repeats them.
    for (int i = 0; batch.Words.size() < count; ++i)
        batch.Words.append(batch.Words.at(i));
    // Example with bytes "cat,dog,a,bird", begin 1 and count 2: "cat" leaves pos at 4 and "dog" at
    // 8; at_end(8) is false, so Next_Pos is 9, the 1-based offset of "a". With count 3, "a" is
    // skipped and "bird" ends at pos 14, which equals the size, so Text_Ended is true and Next_Pos
    // is 1.
    batch.Text_Ended = wrapped || at_end(pos);
    batch.Next_Pos = batch.Text_Ended ? 1 : pos + 1;
    return batch;
}

// ---------------------------------------------------------------------------------------

Frog_Game::Frog_Game(Picture_Box *screen, const Game_Timers &timers) : Game_Frame(screen, 3, timers)
{
    // The river box is laid out inside the screen form with index 0, matching its object name
    // "Picture_Game_Frog_BG(0)", which the boats use as their layout parent.
    Picture_Game_Frog_BG = new Picture_Box(screen);
    Picture_Game_Frog_BG->setObjectName(QStringLiteral("Picture_Game_Frog_BG(0)"));
    Place_Control(Picture_Game_Frog_BG, Screen, "Picture_Game_Frog_BG", 0);
    Watch_Pointer(Picture_Game_Frog_BG, true);
    for (int i = 0; i < Box_Count; ++i) {
        // Boat 0, the far-bank landing place, sits on the screen above the river. Boats 1 to 6 are
        // children of the river box, so they are positioned and clipped inside it.
        QWidget *parent = i == 0 ? static_cast<QWidget *>(screen) : Picture_Game_Frog_BG;
        auto *boat = new Picture_Box(parent);
        boat->setObjectName(QStringLiteral("Picture_Boat(%1)").arg(i));
        Place_Control(boat, i == 0 ? Screen : River, "Picture_Boat", i);
        // Boats, and the word boxes below, let mouse events pass through, so clicks never place a
        // cursor or select a word.
        boat->setAttribute(Qt::WA_TransparentForMouseEvents);
        boat->hide();
        Picture_Boat[i] = boat;
        // Each boat is the layout parent of its word box and its frog, so their rectangles are
        // measured from the boat's corner.
        const QByteArray boat_form = QStringLiteral("Picture_Boat(%1)").arg(i).toLatin1();
        auto *word = new Rich_Text_Box(boat);
        word->setObjectName(QStringLiteral("RichText_Frog(%1)").arg(i));
        Place_Control(word, boat_form.constData(), "RichText_Frog", i);
        word->setFocusPolicy(Qt::NoFocus);
        word->setFrameStyle(0);
        word->document()->setDocumentMargin(0);
        word->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        word->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        word->setLineWrapMode(QTextEdit::NoWrap);
        word->setReadOnly(true);
        word->Set_BackColor(QColor(0xFF, 0xF8, 0xE1));
        word->setAttribute(Qt::WA_TransparentForMouseEvents);
        word->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The box's key hook zeroes every key_ascii, so the box itself takes no typed character;
        // game keys reach Frog_Key instead.
        word->On_KeyPress = [](int &key_ascii) { key_ascii = 0; };
        RichText_Frog[i] = word;
        auto *frog = new Image_Control(boat);
        frog->setObjectName(QStringLiteral("Image_Frog(%1)").arg(i));
        Place_Control(frog, boat_form.constData(), "Image_Frog", i);
        frog->hide();
        Image_Frog[i] = frog;
    }
    Image_Game_Frog_Down = new Image_Control(screen);
    Image_Game_Frog_Down->setObjectName(QStringLiteral("Image_Game_Frog_Down"));
    Place_Control(Image_Game_Frog_Down, Screen, "Image_Game_Frog_Down");
    for (int i = 0; i < Frog_Count; ++i) {
        auto *waiting = new Image_Control(screen);
        waiting->setObjectName(QStringLiteral("Image_RightDown_Frog(%1)").arg(i));
        Place_Control(waiting, Screen, "Image_RightDown_Frog", i);
        waiting->hide();
        Image_RightDown_Frog[i] = waiting;
        auto *crossed = new Image_Control(screen);
        crossed->setObjectName(QStringLiteral("Image_LeftUp_Frog(%1)").arg(i));
        Place_Control(crossed, Screen, "Image_LeftUp_Frog", i);
        crossed->hide();
        Image_LeftUp_Frog[i] = crossed;
    }
    Label_Problem = new QLabel(screen);
    Label_Problem->setObjectName(QStringLiteral("Label_Problem"));
    // The message label covers the river rectangle, inset by 40 px at the sides, 90 px at the top
    // and 110 px at the bottom.
    Label_Problem->setGeometry(Picture_Game_Frog_BG->geometry().adjusted(40, 90, -40, -110));
    Label_Problem->setWordWrap(true);
    Label_Problem->setAlignment(Qt::AlignCenter);
    Label_Problem->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(255,255,255,235); color: #B71C1C; border-radius: 10px; padding: 8px; }"));
    QFont font = Label_Problem->font();
    font.setPixelSize(15);
    Label_Problem->setFont(font);
    Label_Problem->hide();
    // Raising the front cover last keeps it above every control created here, until Game_Start
    // hides it.
    Picture_Front_Cover->raise();
}

QString Frog_Game::Word(int box) const
{
    // An index outside 0..6 gives an empty word, which Choose_Word treats as no match.
    return box >= 0 && box < Box_Count ? RichText_Frog[box]->Text() : QString();
}

bool Frog_Game::Is_Candidate(int box) const
{
    return box >= 0 && box < Box_Count && candidate[box];
}

void Frog_Game::Show_Frame(Image_Control *image, int number)
{
    // The current frame number is cached in the kx_frame property, so repeated ticks on the same
    // frame skip the reload. Code that loads a plain picture resets this property to 0.
    if (image->property("kx_frame").toInt() == number)
        return;
    image->setProperty("kx_frame", number);
    Show_List_Picture(image, number);
}

void Frog_Game::Game_Prepare()
{
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Enable_Buttons(false);
    Paused = false;
    Ending = false;
    Set_Pause_Tip(false);
    Game_Buttons_Clear(-1);
    Clear_Pause_Button();
    Label_Problem->hide();
    // The river picture is loaded only once. An untouched copy is kept because Scroll_River paints
    // over the box's own surface on every tick and needs the original as its source.
    if (!Picture_Game_Frog_BG->Has_Picture()) {
        Load_Picture_To_PictureBox(Picture_Game_Frog_BG, QStringLiteral("qw3"));
        river_picture = Picture_Game_Frog_BG->Surface().copy();
        River_Offset = 0;
    }
    for (int i = 0; i < Box_Count; ++i)
        if (!Picture_Boat[i]->Has_Picture())
            Load_Picture_To_PictureBox(Picture_Boat[i], i == 0 ? QStringLiteral("frog2") : QStringLiteral("frog1"));
    if (!Image_Game_Frog_Down->Has_Picture())
        Load_Picture_To_Image(Image_Game_Frog_Down, QStringLiteral("frog4"));
    for (Image_Control *waiting : Image_RightDown_Frog)
        if (!waiting->Has_Picture())
            Load_Picture_To_Image(waiting, QStringLiteral("frog3"));
    // Lane geometry is in twips, taken from the layout table: the river is 8265 wide and a boat
    // 2040.
    const QRect river = Layout_Rect(Screen, "Picture_Game_Frog_BG", 0);
    River_Width = river.width();
    // Scroll_Step is 1/200 of the river width, which gives 8265 / 200 = 41.325 twips per tick.
    Scroll_Step = River_Width / 200;
    Boat_Width = Layout_Rect(River, "Picture_Boat", 1).width();
    for (int b = 1; b < Box_Count; ++b) {
        Boat_Lane &lane = Lanes[b];
        // Boats 3 and 4, the middle row, travel right to left; all other boats travel left to
        // right. Each lane starts one boat width off one edge and ends just past the other edge.
        const bool rightwards = b != 3 && b != 4;
        lane.Start_X = rightwards ? -Boat_Width : River_Width;
        lane.End_X = rightwards ? River_Width : -Boat_Width;
        // Mid_X is where the boat's leading edge reaches the river's centre: 8265/2 − 2040 =
        // 2092.5 for a rightward boat and 4132.5 for a leftward one. Passing it launches the
        // partner boat.
        lane.Mid_X = rightwards ? River_Width / 2 - Boat_Width : River_Width / 2;
    }
}

void Frog_Game::Load_Frog_Settings()
{
    // A value that is out of range falls back to the last argument, so the lesson is kept within
    // 0..7 and defaults to 3.
    Lesson = Setting_In_Range(Setting_Keys::Frog_Lesson.Read(), 0, 7, 3);
    Speed_Num = Read_Speed_Num(Setting_Section::Game_Frog);
    Remember_Flag = Setting_In_Range(Setting_Keys::Frog_Remember_Flag.Read(), 0, 1, 1);
    Begin_Pos = 1;
    // Only when remembering is on does the game resume at the byte offset stored for this lesson.
    // A stored value that is not a number, or is below 1, restarts at 1.
    if (Remember_Flag == 1) {
        bool ok = false;
        const qint64 stored = Get_Setting(
            QString::fromUtf8(Setting_Section::Game_Frog_Begin_Position), QString::number(Lesson), QStringLiteral("1"))
                                  .toLongLong(&ok);
        Begin_Pos = ok && stored >= 1 ? stored : 1;
    }
    // Boat_Step is River_Width / (110 − Speed_Num). At speed 50 that is 8265 / 60 = 137.75 twips
    // per tick, so a trip of 8265 + 2040 twips ends on tick 75.
    Boat_Step = Boat_Step_Of(Speed_Num);
}

bool Frog_Game::Load_Frog_Words(const QString &path)
{
    QFile file(path);
    QByteArray bytes;
    // A file that cannot be opened leaves bytes empty, which yields no words and a false result.
    // Only the first 1 MiB of the file is read.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(1 << 20);
    const Frog_Word_Batch batch = Read_Frog_Words(bytes, Begin_Pos, Words_Per_Game);
    Frog_Words = batch.Words;
    // Begin_Pos now holds where the next game starts, but it is saved only in Frog_Won, when the
    // player chooses to go on.
    Begin_Pos = batch.Next_Pos;
    Text_Ended = batch.Text_Ended;
    return !Frog_Words.isEmpty();
}

void Frog_Game::Place_Boat(int b)
{
    // Only x changes here: Boat_X is in twips inside the river, and y keeps the boat's layout row.
    Picture_Boat[b]->move(Twips_To_Pixels(int(Lanes[b].Boat_X)), Picture_Boat[b]->y());
}

void Frog_Game::Set_Word_Size(int box, bool is_candidate)
{
    Rich_Text_Box *word = RichText_Frog[box];
    candidate[box] = is_candidate;
    // Candidate boxes are drawn one point larger than the rest.
    QFont font = English_Box_Font(Word_Font_Size + (is_candidate ? 1 : 0));
    font.setBold(false);
    // Setting the text again after the font change applies the new font. Together with
    // Color_Range, it also wipes the blue bold letters that Mark_Typed left, so unmarking a box
    // clears any shown typing progress.
    const QString text = word->Text();
    word->Set_Box_Font(font);
    word->Set_Text(text);
    word->Color_Range(0, word->Text_Length(), Black);
    word->Set_SelStart(0);
    word->setAlignment(Qt::AlignLeft);
}

void Frog_Game::Fill_Word_Boxes()
{
    for (int b = 0; b < Box_Count; ++b) {
        // Frog f uses words f×7 to f×7+6, so frog 4 uses words 28 to 34. value() gives an empty
        // text for any index past the end of the list.
        RichText_Frog[b]->Set_Text(Frog_Words.value(Frog_No * Box_Count + b));
        Set_Word_Size(b, false);
    }
}

void Frog_Game::Make_Candidates(int first, int second)
{
    Set_Word_Size(first, true);
    // Passing −1 as second marks only one box, as Frog_Jump does for the far bank's box 0.
    if (second >= 0)
        Set_Word_Size(second, true);
}

bool Frog_Game::Blink(Image_Control *frog, quint64 token)
{
    // The frog is hidden, shown, hidden, shown, then hidden at 200 ms steps, so it ends hidden
    // after about one second. A false result means a Wait failed, and the caller must stop.
    for (int k = 0; k < 5; ++k) {
        frog->setVisible(k % 2 == 1);
        if (!Wait(token, 200))
            return false;
    }
    return true;
}

void Frog_Game::Game_Start()
{
    // Start is ignored while a game is running or while a win is being handled.
    if (Practice_Flags.Practice_Started || Ending)
        return;
    const quint64 token = New_Run();
    Image_Game[0]->setEnabled(false);
    Paused = false;
    Label_Problem->hide();
    Load_Frog_Settings();
    if (!Load_Frog_Words(
            App_Path + QStringLiteral("/KXGame/Frog/") + QString::number(Lesson) + QStringLiteral(".txt"))) {
        // The front cover is hidden so that the label can be seen. Practice_Started stays false,
        // so Start can be tried again after the lesson is changed.
        Label_Problem->setText(QStringLiteral("找不到第 %1 课的单词文件 KXGame/Frog/%1.txt，或其中没有可以打的单词。\n"
                                              "请在「功能设置」里换一个课程，或重新安装妙指键苑。")
                                   .arg(Lesson));
        Picture_Front_Cover->hide();
        Label_Problem->show();
        Label_Problem->raise();
        Enable_Buttons(false);
        return;
    }
    Practice_Flags.Practice_Started = true;
    Practice_Flags.Single_Key_Phase = true;
    Start_Music();
    Picture_Front_Cover->hide();
    for (int i = 0; i < Box_Count; ++i) {
        Picture_Boat[i]->hide();
        Image_Frog[i]->hide();
        RichText_Frog[i]->Set_Text(QString());
    }
    for (int i = 0; i < Frog_Count; ++i) {
        Image_RightDown_Frog[i]->hide();
        Image_LeftUp_Frog[i]->hide();
    }
    Image_Game_Frog_Down->hide();
    for (int b = 1; b < Box_Count; ++b) {
        Boat_Lane &lane = Lanes[b];
        lane.Moving = lane.Partner_Launched = false;
        lane.Boat_X = lane.Start_X;
        lane.Steps = 0;
        Place_Boat(b);
    }
    Bank_Frog_Anim = Boat_Frog_Anim = Far_Frog_Anim = Arrived_Anim = false;
    Frog_Row = Near_Bank;
    Chosen_Boat = No_Boat;
    Word_Typed = 0;
    Frog_Boat = -1;
    Frog_No = 0;
    Last_Arrived = -1;
    Crossed_Count = 0;
    Fill_Word_Boxes();
    // The frog starts on the near bank, with the bottom-row boats 1 and 2 as candidates.
    Make_Candidates(1, 2);
    for (Picture_Box *boat : Picture_Boat)
        boat->show();
    Image_Game_Frog_Down->setProperty("kx_frame", 0);
    Load_Picture_To_Image(Image_Game_Frog_Down, QStringLiteral("frog4"));
    Image_Game_Frog_Down->show();
    // The waiting frogs appear one every 100 ms. If any Wait fails, the method returns at once and
    // skips the rest of the setup.
    for (Image_Control *waiting : Image_RightDown_Frog) {
        waiting->show();
        if (!Wait(token, 100))
            return;
    }
    // The first waiting frog blinks out because it has moved onto the near bank, which
    // Bank_Frog_Anim then animates.
    if (!Blink(Image_RightDown_Frog[0], token))
        return;
    // One boat per row sets off; each partner boat starts when this boat passes Mid_X.
    for (int b : {1, 3, 5})
        Lanes[b].Moving = true;
    Bank_Frog_Anim = true;
    Enable_Buttons(true);
    Timers.Move_Picture->start(Move_Picture_Interval);
}

void Frog_Game::Frog_Tick()
{
    // The river and the boats go on after a won game until the next Start or Stop.
    Scroll_River();
    Move_Boats();
    // Frames 18 and 19 alternate on each tick while the frog waits on the near bank. Otherwise the
    // bank goes back to the plain frog4 picture once, and frame 0 marks that this has been done.
    if (Bank_Frog_Anim)
        Show_Frame(
            Image_Game_Frog_Down, Image_Game_Frog_Down->property("kx_frame").toInt() == Bank_1 ? Bank_1 + 1 : Bank_1);
    else if (Image_Game_Frog_Down->property("kx_frame").toInt() != 0) {
        Image_Game_Frog_Down->setProperty("kx_frame", 0);
        Load_Picture_To_Image(Image_Game_Frog_Down, QStringLiteral("frog4"));
    }
    // Only the boat that shows the frog is animated, since the frogs on all other boats are
    // hidden.
    if (Boat_Frog_Anim)
        for (int i = 1; i < Box_Count; ++i)
            if (Image_Frog[i]->isVisible())
                Show_Frame(Image_Frog[i],
                    Image_Frog[i]->property("kx_frame").toInt() == Boat_Frame_1 ? Boat_Frame_1 + 1 : Boat_Frame_1);
    if (Far_Frog_Anim)
        Show_Frame(Image_Frog[0], Image_Frog[0]->property("kx_frame").toInt() == Far_1 ? Far_1 + 1 : Far_1);
    // Every landed frog that is visible keeps alternating frames 14 and 15.
    if (Arrived_Anim)
        for (Image_Control *crossed : Image_LeftUp_Frog)
            if (crossed->isVisible())
                Show_Frame(crossed, crossed->property("kx_frame").toInt() == Crossed_1 ? Crossed_1 + 1 : Crossed_1);
}

void Frog_Game::Scroll_River()
{
    // There is nothing to scroll until Game_Prepare has copied the river picture.
    if (river_picture.isNull())
        return;
    // Logical pixels; the picture may hold more device pixels on a high-density screen.
    const qreal ratio = river_picture.devicePixelRatio();
    const qreal width = river_picture.width() / ratio, height = river_picture.height() / ratio;
    // The scroll moves by at least one pixel per tick, even when the step rounds down to zero
    // pixels.
    const int step = qMax(1, Twips_To_Pixels(int(Scroll_Step)));
    // The offset wraps at the picture width. Example with width 551 and offset 10: the slice
    // 10..551 is drawn at x 0..541 and the slice 0..10 at x 541..551, so the river wraps around.
    River_Offset = (River_Offset + step) % qMax(1, int(width));
    const qreal left = width - River_Offset;
    QPainter p(&Picture_Game_Frog_BG->Surface());
    p.drawPixmap(
        QRectF(0, 0, left, height), river_picture, QRectF(River_Offset * ratio, 0, left * ratio, height * ratio));
    p.drawPixmap(
        QRectF(left, 0, River_Offset, height), river_picture, QRectF(0, 0, River_Offset * ratio, height * ratio));
    p.end();
    Picture_Game_Frog_BG->update();
}

void Frog_Game::Move_Boats()
{
    for (int b = 1; b < Box_Count; ++b) {
        Boat_Lane &lane = Lanes[b];
        if (!lane.Moving)
            continue;
        lane.Steps += 1;
        const bool rightwards = b != 3 && b != 4;
        // The position is worked out from Start_X plus Steps × Boat_Step rather than added up tick
        // by tick, so no rounding error builds up over a trip.
        lane.Boat_X = rightwards ? lane.Start_X + Boat_Step * lane.Steps : lane.Start_X - Boat_Step * lane.Steps;
        // A boat has ended its trip once it is wholly past the far edge, beyond End_X.
        const bool ended = rightwards ? lane.Boat_X > lane.End_X : lane.Boat_X < lane.End_X;
        const bool past_middle = rightwards ? lane.Boat_X > lane.Mid_X : lane.Boat_X < lane.Mid_X;
        if (ended) {
            Lane_End(b);
        } else if (past_middle && !lane.Partner_Launched) {
            lane.Partner_Launched = true;
            Lanes[b % 2 ? b + 1 : b - 1].Moving = true;
        }
        Place_Boat(b);
    }
}

void Frog_Game::Lane_End(int b)
{
    Boat_Lane &lane = Lanes[b];
    lane.Partner_Launched = false;
    lane.Steps = 0;
    lane.Boat_X = lane.Start_X;
    // The boat starts again at once only while its partner is moving; since each lane copies the
    // other, the two boats of a row keep running in turn.
    lane.Moving = Lanes[b % 2 ? b + 1 : b - 1].Moving;
    Place_Boat(b);
    // If the frog was on this boat, it falls back one row.
    if (b == Frog_Boat)
        Frog_Falls();
}

void Frog_Game::Frog_Falls()
{
    auto reset_chosen = [this] {
        if (Chosen_Boat != No_Boat)
            Set_Word_Size(Chosen_Boat, false);
        Chosen_Boat = No_Boat;
        Word_Typed = 0;
    };
    // From the bottom row the frog goes back to the near bank: the row-1 and row-2 boxes are
    // unmarked, and boats 1 and 2 become candidates again.
    if (Frog_Row == 1) {
        Image_Frog[Frog_Boat]->hide();
        Bank_Frog_Anim = true;
        Boat_Frog_Anim = false;
        reset_chosen();
        Set_Word_Size(3, false);
        Set_Word_Size(4, false);
        Set_Word_Size(1, false);
        Set_Word_Size(2, false);
        Make_Candidates(1, 2);
        Frog_Row = Near_Bank;
        Frog_Boat = -1;
    } else if (Frog_Row == 2 || Frog_Row == 3) {
        const int row = Frog_Row - 1;
        Image_Frog[Frog_Boat]->hide();
        Bank_Frog_Anim = false;
        Boat_Frog_Anim = true;
        reset_chosen();
        // The frog lands on the boat of the row below that has travelled less far.
        const int a = 2 * row - 1, c = 2 * row;
        int boat;
        if (row == 1)
            boat = Picture_Boat[a]->x() < Picture_Boat[c]->x() ? a : c;
        else
            boat = Picture_Boat[a]->x() > Picture_Boat[c]->x() ? a : c;
        for (int w = 1; w < Box_Count; ++w)
            if (candidate[w])
                Set_Word_Size(w, false);
        Set_Word_Size(a, false);
        Set_Word_Size(c, false);
        Set_Word_Size(0, false);
        Image_Frog[boat]->show();
        Image_Frog[boat]->raise();
        Frog_Boat = boat;
        // The row above the frog's new row becomes the candidate pair; for example, row 1 gives
        // boats 3 and 4.
        Make_Candidates(2 * row + 1, 2 * row + 2);
        Frog_Row = row;
    }
}

bool Frog_Game::Matches(QChar c, int key_code)
{
    // Letter key codes are upper-case ASCII, so 'q' matches 81, the code of 'Q'; digits compare as
    // themselves.
    return c.toUpper().unicode() == key_code;
}

void Frog_Game::Frog_Key(int key_code)
{
    if (!Practice_Flags.Practice_Started || Paused || Ending)
        return;
    if (key_code == Key_Code::Escape) {
        // Escape undoes a boat choice in the river rows. On the far bank, box 0 has nothing to
        // undo, so Escape only plays the error sound.
        if (Chosen_Boat != No_Boat && Chosen_Boat != 0) {
            // Both boats of the row can be chosen again.
            const int partner = Chosen_Boat % 2 ? Chosen_Boat + 1 : Chosen_Boat - 1;
            Make_Candidates(Chosen_Boat, partner);
            Word_Typed = 0;
            Chosen_Boat = No_Boat;
        } else {
            Play_Error_Sound();
        }
        return;
    }
    if (key_code == Key_Code::Back || key_code == Key_Code::Return || key_code == Key_Code::Space) {
        Play_Error_Sound();
        return;
    }
    // Keys that type nothing (Shift, Ctrl …) do not count.
    if (!((key_code >= '0' && key_code <= '9') || (key_code >= 'A' && key_code <= 'Z'))) {
        // Other keys that are on the key table and above code 32, such as punctuation, count as
        // mistakes. Keys that are not on the table stay silent.
        if (Key_Index_Of(key_code) != No_Key && key_code > 32)
            Play_Error_Sound();
        return;
    }
    // The near bank picks between boats 1 and 2, row 1 between 3 and 4, and row 2 between 5 and 6.
    // Near_Bank has the same value, 88, as No_Boat. Frog_Row 0, the landing on the far bank, falls
    // to default and ignores keys until Next_Frog resets it.
    switch (Frog_Row) {
    case Near_Bank:
    case 1:
    case 2: {
        const int q = Frog_Row == Near_Bank ? 1 : 2 * Frog_Row + 1;
        if (Chosen_Boat == No_Boat)
            Choose_Word(key_code, q, q + 1);
        else
            Type_Next(key_code);
        break;
    }
    case 3:
        Chosen_Boat = 0;
        Type_Next(key_code);
        break;
    default: break;
    }
}

void Frog_Game::Choose_Word(int key_code, int q, int r)
{
    const QString word_q = Word(q), word_r = Word(r);
    int chosen = -1, other = -1;
    // Boat q is tested first, so when both words start with the typed key, q is chosen.
    if (!word_q.isEmpty() && Matches(word_q.at(0), key_code)) {
        chosen = q;
        other = r;
    } else if (!word_r.isEmpty() && Matches(word_r.at(0), key_code)) {
        chosen = r;
        other = q;
    }
    if (chosen < 0) {
        Play_Error_Sound();
        RichText_Frog[q]->Set_SelStart(0);
        RichText_Frog[r]->Set_SelStart(0);
        return;
    }
    Play_Type_Sound(Key_Index_Of(key_code));
    Count_Key(Word(chosen).at(0), false);
    Chosen_Boat = chosen;
    Set_Word_Size(other, false);
    Word_Typed = 0;
    // The first letter both chooses the boat and counts as typed, because Frog_Word_Done marks it.
    Frog_Word_Done();
}

void Frog_Game::Type_Next(int key_code)
{
    const QString word = Word(Chosen_Boat);
    // Each key is recorded against the letter that was expected, and flagged as wrong when it
    // differs.
    if (Word_Typed < word.size())
        Count_Key(word.at(Word_Typed), !Matches(word.at(Word_Typed), key_code));
    if (Word_Typed < word.size() && Matches(word.at(Word_Typed), key_code)) {
        Play_Type_Sound(Key_Index_Of(key_code));
        Frog_Word_Done();
    } else {
        Play_Error_Sound();
        // On a miss, the cursor goes back to the first letter not yet typed.
        RichText_Frog[Chosen_Boat]->Set_SelStart(Word_Typed);
    }
}

void Frog_Game::Mark_Typed(int box)
{
    Rich_Text_Box *word = RichText_Frog[box];
    word->Set_SelStart(Word_Typed);
    word->Set_SelLength(1);
    word->Set_SelColor(Blue);
    word->Set_SelBold(true);
    Word_Typed += 1;
    word->Set_SelStart(Word_Typed);
}

void Frog_Game::Frog_Word_Done()
{
    const int chosen = Chosen_Boat;
    Mark_Typed(chosen);
    const int length = Word(chosen).size();
    if (Word_Typed < length) {
        // The narrow box keeps the typed part in view.
        if (Word_Typed >= 6)
            RichText_Frog[chosen]->Set_SelStart(length);
        return;
    }
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/frog.wav"));
    // Frog_Row steps from Near_Bank to 1, 2, 3 and then 0. Row 0 stands for the far bank and sends
    // Frog_Jump into the landing sequence.
    Frog_Row = Frog_Row == Near_Bank ? 1 : Frog_Row == 3 ? 0 : Frog_Row + 1;
    Word_Typed = 0;
    Chosen_Boat = No_Boat;
    // chosen was saved first because Chosen_Boat has already been cleared before the jump.
    Frog_Jump(chosen);
}

void Frog_Game::Frog_Jump(int chosen)
{
    if (Frog_Row >= 1 && Frog_Row <= 3) {
        Bank_Frog_Anim = false;
        Boat_Frog_Anim = true;
        Far_Frog_Anim = false;
        if (Frog_Boat >= 0)
            Image_Frog[Frog_Boat]->hide();
        Image_Frog[chosen]->show();
        Image_Frog[chosen]->raise();
        Show_Frame(Image_Frog[chosen], Boat_Frame_1);
        Frog_Boat = chosen;
        // From row 3 only the far bank's box 0 is left to type.
        if (Frog_Row == 3)
            Make_Candidates(0, -1);
        else
            Make_Candidates(2 * Frog_Row + 1, 2 * Frog_Row + 2);
        return;
    }
    // The far bank.
    const quint64 token = Run();
    Bank_Frog_Anim = Boat_Frog_Anim = false;
    Far_Frog_Anim = true;
    if (Frog_Boat >= 0)
        Image_Frog[Frog_Boat]->hide();
    Frog_Boat = 0;
    Show_Frame(Image_Frog[0], Far_1);
    Image_Frog[0]->show();
    Image_Frog[0]->raise();
    // Keys are ignored during these waits because Frog_Row is 0.
    if (!Wait(token, 500))
        return;
    Image_Frog[0]->hide();
    Far_Frog_Anim = false;
    Last_Arrived += 1;
    Crossed_Count += 1;
    Arrived_Anim = true;
    // Last_Arrived moves to the next free landing spot, from 0 up to 4.
    Show_Frame(Image_LeftUp_Frog[Last_Arrived], Crossed_1);
    Image_LeftUp_Frog[Last_Arrived]->show();
    if (!Wait(token, 200))
        return;
    // The fifth arrival, at index 4, wins the game.
    if (Last_Arrived >= Frog_Count - 1)
        Frog_Won();
    else
        Next_Frog();
}

void Frog_Game::Next_Frog()
{
    const quint64 token = Run();
    for (Image_Control *frog : Image_Frog)
        frog->hide();
    Frog_No += 1;
    Fill_Word_Boxes();
    // Crossed_Count frogs have already left, so index Crossed_Count is the next waiting frog; it
    // blinks out as it moves to the near bank.
    if (!Blink(Image_RightDown_Frog[Crossed_Count], token))
        return;
    Bank_Frog_Anim = true;
    Boat_Frog_Anim = Far_Frog_Anim = false;
    Frog_Row = Near_Bank;
    Chosen_Boat = No_Boat;
    Word_Typed = 0;
    Frog_Boat = -1;
    Make_Candidates(1, 2);
    Practice_Flags.Single_Key_Phase = true;
}

void Frog_Game::Frog_Won()
{
    const quint64 token = Run();
    Count_Play_Time();
    // While Ending is set, Start, Pause and game keys are all ignored.
    Ending = true;
    Enable_Buttons(false);
    Image_Game[0]->setEnabled(false);
    if (!Wait(token, 500))
        return;
    Play_Win_Sound();
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Restore_Main_Window();
    const QString position_key = QString::number(Lesson);
    const QString position_section = QString::fromUtf8(Setting_Section::Game_Frog_Begin_Position);
    // At top speed, or when the word file is used up, only one answer is offered and the game does
    // not restart. A used-up file also resets the lesson's stored position to 1.
    if (Speed_Num >= 100 || Text_Ended) {
        Store_Next_Speed_Num(Setting_Section::Game_Frog, 100);
        if (Text_Ended)
            Save_Setting(position_section, position_key, QStringLiteral("1"));
        Ask_Box(Game_Box::Yes, QStringLiteral("yes"));
        // The game is re-enabled only if Still_Running(token) still holds once the box closes.
        if (Still_Running(token)) {
            Ending = false;
            Image_Game[0]->setEnabled(true);
        }
        return;
    }
    const int answer = Ask_Box(Game_Box::Yes_Retry_No, QStringLiteral("frogwin"));
    if (!Still_Running(token))
        return;
    Ending = false;
    Image_Game[0]->setEnabled(true);
    // Answer 0 goes on: it saves the speed and the next word position, then starts a new game.
    // Answer 1 replays: Game_Start reloads Begin_Pos from the setting, which has not changed, so
    // the same words come back. Any other answer stops the game.
    if (answer == 0) {
        Store_Next_Speed_Num(Setting_Section::Game_Frog, Speed_Num);
        Save_Setting(position_section, position_key, QString::number(Begin_Pos));
        Game_Start();
    } else if (answer == 1) {
        Game_Start();
    } else {
        Game_Stop();
    }
}

void Frog_Game::Game_Pause()
{
    Count_Play_Time();
    if (!Practice_Flags.Practice_Started || Ending)
        return;
    // Stopping the timer freezes the river, the boats and every animation, and Single_Key_Phase
    // stays false while the game is paused.
    if (!Paused) {
        Timers.Move_Picture->stop();
        Paused = true;
        Practice_Flags.Single_Key_Phase = false;
        Set_Pause_Tip(true);
        Pause_Music();
    } else {
        Clear_Pause_Button();
        Timers.Move_Picture->start(Move_Picture_Interval);
        Paused = false;
        Count_Play_Time();
        Practice_Flags.Single_Key_Phase = true;
        Set_Pause_Tip(false);
        Pause_Music();
    }
}

void Frog_Game::Game_Stop()
{
    Count_Play_Time();
    // A new run token is taken, as Game_Start also does, before the game state is cleared. Only
    // the timer stops, so the boats and the river stay where they are.
    New_Run();
    Ending = false;
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    Enable_Buttons(false);
    Bank_Frog_Anim = false;
    Timers.Move_Picture->stop();
    Paused = false;
    Clear_Pause_Button();
    Set_Pause_Tip(false);
    Close_Music();
}
