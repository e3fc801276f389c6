// The comparison core every practice shares: time and figure texts, the key table, the
// shortcut lock, the end-of-unit rules, the speed bar, and the comparison scheme itself
// driven through real text boxes by key presses and input-method commits.
#include "practice_fixture.h"

#include "platform/rich_text_box.h"
#include "practice/core/compare_member.h"
#include "practice/core/figures.h"
#include "practice/core/key_highlight.h"
#include "practice/core/key_table.h"
#include "practice/core/speed_bar.h"

#include <QClipboard>
#include <QScrollBar>
#include <QTextCursor>
#include <QLabel>

using namespace Practice_Test;

namespace {
// A member with the article family's counters, so every counter of the scheme is seen.
class Counting_Member : public Compare_Member {
public:
    // The counters below change the Practice_State handed to the base here, the same state the
    // fixture passes in and the tests read back as boxes.state.
    explicit Counting_Member(Practice_State &state) : Compare_Member(state) { }
    // Raised only by End_Of_Line; the Enter test expects it to stay 0 after the key press and to
    // reach 1 only on the key's release.
    int Lines_Finished = 0;

protected:
    // A right keystroke raises both counts. Typing "axc" against "abc" gives 3 compared and 2
    // right.
    void Count_Right() override
    {
        State.Compared_Count += 1;
        State.Right_Count += 1;
    }
    // A wrong keystroke is compared but not counted right.
    void Count_Wrong() override { State.Compared_Count += 1; }
    // Undoes one comparison, and lowers the right count only if the removed character had been
    // right. For "ax<b" against "abc": a gives 1/1, x gives 2/1, Backspace gives 1/1, b gives 2/2.
    void Count_Take_Back(bool was_right) override
    {
        State.Compared_Count -= 1;
        if (was_right)
            State.Right_Count -= 1;
    }
    void End_Of_Line() override { Lines_Finished += 1; }
};

// Builds a real window with a source box, a single-line user box and a grid of key images, and
// binds the comparison member to all three so typed keys are compared, coloured and prompted.
struct Line_Boxes {
    Line_Boxes()
    {
        // Leaves room for two 600-pixel boxes at y 10 and y 50, with the key rows starting at y
        // 90.
        window.resize(640, 200);
        source = new Rich_Text_Box(&window);
        user = new Rich_Text_Box(&window);
        source->setGeometry(10, 10, 600, 30);
        user->setGeometry(10, 50, 600, 30);
        // Lays the key images out in rows of 20 on a 30-pixel pitch. Image k sits at column k % 20
        // and row k / 20, so k = 53 lands at x 400, y 150.
        for (int k = 0; k < Main_Key_Image_Count; ++k) {
            auto *image = new Image_Control(&window);
            image->setGeometry(10 + (k % 20) * 30, 90 + (k / 20) * 30, 28, 28);
            keys.append(image);
        }
        // The keyboard gets its images before the member is bound, since the member receives the
        // keyboard in Bind and highlights the next key on it.
        keyboard.Bind(keys);
        Prepare_Source_Box(source);
        Make_Single_Line(user);
        Protect_User_Box(user, true);
        member.Bind(source, user, &keyboard);
        // Under variant B, Ctrl+V, Alt+X, Shift+Insert and Delete are locked but Backspace is not
        // (see locked_keys_data), so the Backspace rows of the typing tests can edit the box.
        member.Connect_Events(Lock_Variant::B);
        // Key events reach the focused box only once the window is active. If activation fails,
        // the test only warns here and goes on.
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the test window did not become active");
    }
    void Open(const QString &line)
    {
        // The user box gets focus after the line is shown, so the next Type or Press lands in it.
        member.Show_Line(line, QFont(QStringLiteral("Courier New"), 12));
        user->setFocus();
    }
    // The colour of each typed character: "k" black, "r" red, "?" anything else.
    QString Colours() const
    {
        // Any colour other than the right or wrong one shows as "?", so a character left
        // uncoloured fails the comparison.
        QString out;
        for (int i = 0; i < user->Text_Length(); ++i) {
            const QColor c = user->Char_Color(i);
            out += c == Color_Right ? QLatin1Char('k') : c == Color_Wrong ? QLatin1Char('r') : QLatin1Char('?');
        }
        return out;
    }
    // Marks are 1-based, covering positions 1 to Line_Len. A mark of -1 shows as "+", a right
    // character; taking a character back returns its place to ".".
    QString Marks() const
    {
        QString out;
        for (int p = 1; p <= state.Line_Len; ++p)
            out += state.Mark(p) == -1 ? QLatin1Char('+') : QLatin1Char('.');
        return out;
    }
    // The window is declared first, so it is destroyed last. The member and keyboard go before the
    // window deletes the boxes and images it parents.
    QWidget window;
    Rich_Text_Box *source;
    Rich_Text_Box *user;
    QList<Image_Control *> keys;
    Key_Highlight keyboard;
    Practice_State state;
    // Declared after state, so the state exists before the member's constructor takes it.
    Counting_Member member{state};
};
} // namespace

// QtTest runs each private slot as a test. Each *_data slot feeds rows to the slot of the same
// name without the suffix.
class Test_Compare_Core : public QObject {
    Q_OBJECT

private slots:
    // The short form pads minutes and seconds and adds an unpadded hours field only from 3600 s on
    // ("01:00" but "1:00:00"). The long form leaves out zero parts: 60 s is "1分" and 3600 s is
    // "1小时". Fractions are dropped, not rounded.
    void time_texts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hms");
        QTest::newRow("0") << 0.0 << "00:00"
                           << "0秒";
        QTest::newRow("5 s") << 5.0 << "00:05"
                             << "5秒";
        QTest::newRow("59 s") << 59.0 << "00:59"
                              << "59秒";
        QTest::newRow("59.9 s rounds down") << 59.9 << "00:59"
                                            << "59秒";
        QTest::newRow("60 s") << 60.0 << "01:00"
                              << "1分";
        QTest::newRow("65 s") << 65.0 << "01:05"
                              << "1分5秒";
        QTest::newRow("3600 s") << 3600.0 << "1:00:00"
                                << "1小时";
        QTest::newRow("3661 s") << 3661.0 << "1:01:01"
                                << "1小时1分1秒";
        QTest::newRow("3725 s") << 3725.0 << "1:02:05"
                                << "1小时2分5秒";
        QTest::newRow("36000 s") << 36000.0 << "10:00:00"
                                 << "10小时";
        // Float seconds a hair below a full minute must not show "00:60".
        QTest::newRow("just below 2 min") << 119.99999999 << "01:59"
                                          << "1分59秒";
    }
    // Both texts are built from the same seconds for each row.
    void time_texts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QFETCH(QString, hms);
        QCOMPARE(Time_Text(seconds), text);
        QCOMPARE(Time_Text_HMS(seconds), hms);
    }

    // Two decimals. 2 / 3 is 66.666…, shown as 66.67, and 1 / 8 is exactly 12.50. Nothing compared
    // (0 over 0) gives "0.00%" rather than a division by zero.
    void figures_data()
    {
        QTest::addColumn<double>("numerator");
        QTest::addColumn<double>("denominator");
        QTest::addColumn<QString>("percent");
        QTest::newRow("95.67%") << 9567.0 << 10000.0 << "95.67%";
        QTest::newRow("all right") << 40.0 << 40.0 << "100.00%";
        QTest::newRow("nothing compared") << 0.0 << 0.0 << "0.00%";
        QTest::newRow("half up") << 1.0 << 8.0 << "12.50%";
        QTest::newRow("two thirds") << 2.0 << 3.0 << "66.67%";
    }
    void figures()
    {
        QFETCH(double, numerator);
        QFETCH(double, denominator);
        QFETCH(QString, percent);
        QCOMPARE(Percent_Text(numerator, denominator), percent);
    }

    // 100 characters in 90 s is 100 × 60 / 90 = 66.67 a minute, and zero seconds gives 0.00. The
    // bar width is a fraction of the full width: 0.5 × 3585 = 1792.5 rounds to 1793, and a
    // fraction above 1 (here 1.7) stops at the full 3585.
    void speed_texts()
    {
        QCOMPARE(Test_Speed_Text(150, 60), QStringLiteral("150.00字/分"));
        QCOMPARE(Test_Speed_Text(100, 90), QStringLiteral("66.67字/分"));
        QCOMPARE(Test_Speed_Text(10, 0), QStringLiteral("0.00字/分"));
        QCOMPARE(Progress_Bar_Width(0.5, 3585), 1793);
        QCOMPARE(Progress_Bar_Width(1.7, 3585), 3585);
    }

    // Main-key indices: letters 0 to 25 whatever their case, space 26. Both characters of one key
    // share an index, as "1" and "!" at 41 or "/" and "?" at 30. Only digits, Enter, - + * / and .
    // have a keypad image. A CJK character or code 0 has neither.
    void key_table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("main_key");
        QTest::addColumn<int>("keypad_key");
        QTest::newRow("a") << int('a') << 0 << No_Key;
        QTest::newRow("A") << int('A') << 0 << No_Key;
        QTest::newRow("z") << int('z') << 25 << No_Key;
        QTest::newRow("space") << 32 << 26 << No_Key;
        QTest::newRow(":") << int(':') << 27 << No_Key;
        QTest::newRow("?") << int('?') << 30 << No_Key;
        QTest::newRow("Enter") << 13 << 31 << 72;
        QTest::newRow("Tab") << 9 << 32 << No_Key;
        QTest::newRow("~") << int('~') << 40 << No_Key;
        QTest::newRow("1 on the main keys") << int('1') << 41 << 59;
        QTest::newRow("!") << int('!') << 41 << No_Key;
        QTest::newRow("0") << int('0') << 50 << 58;
        QTest::newRow(")") << int(')') << 50 << No_Key;
        QTest::newRow("- before the keypad") << int('-') << 51 << 70;
        QTest::newRow("+") << int('+') << 52 << 71;
        QTest::newRow("Backspace") << 8 << 53 << No_Key;
        QTest::newRow("|") << int('|') << 54 << No_Key;
        QTest::newRow("double quote") << 34 << 55 << No_Key;
        QTest::newRow("}") << int('}') << 57 << No_Key;
        QTest::newRow("*") << int('*') << 48 << 69;
        QTest::newRow("/") << int('/') << 30 << 68;
        QTest::newRow(".") << int('.') << 29 << 73;
        QTest::newRow("Chinese") << 0x4e2d << No_Key << No_Key;
        QTest::newRow("nothing") << 0 << No_Key << No_Key;
    }
    // Key_Index_Of must agree with Key_Image_Of under method 0 on every row; method 1 is the
    // keypad.
    void key_table()
    {
        QFETCH(int, code);
        QFETCH(int, main_key);
        QFETCH(int, keypad_key);
        QCOMPARE(Key_Index_Of(code), main_key);
        QCOMPARE(Key_Image_Of(code, 0), main_key);
        QCOMPARE(Key_Image_Of(code, 1), keypad_key);
    }

    // The shift column is a bit mask: 1 Shift, 2 Ctrl, 4 Alt, so Ctrl+Shift is 3. Keys 45 and 46
    // are Insert and Delete. Ctrl+Shift+V is locked under no variant, so a lock needs its exact
    // modifiers. Delete is locked from B on, Backspace only under C.
    void locked_keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("locked"); // under A, B, C
        QTest::newRow("Ctrl+V") << int('V') << 2 << "AAA";
        QTest::newRow("Alt+X") << int('X') << 4 << "AAA";
        QTest::newRow("Shift+Insert") << 45 << 1 << "AAA";
        QTest::newRow("Insert") << 45 << 0 << "...";
        QTest::newRow("Ctrl+Shift+V") << int('V') << 3 << "...";
        QTest::newRow("Delete") << 46 << 0 << ".AA";
        QTest::newRow("Shift+Delete") << 46 << 1 << ".AA";
        QTest::newRow("Backspace") << 8 << 0 << "..A";
        QTest::newRow("letter") << int('Q') << 0 << "...";
        QTest::newRow("capital") << int('Q') << 1 << "...";
    }
    // The loop walks the variants in the same order as the letters of the locked column.
    void locked_keys()
    {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(QString, locked);
        const Lock_Variant variants[3] = {Lock_Variant::A, Lock_Variant::B, Lock_Variant::C};
        for (int v = 0; v < 3; ++v)
            QCOMPARE(Is_Locked_Key(key, shift, variants[v]), locked.at(v) == QLatin1Char('A'));
    }

    // The rows put the threshold at 0.9 of 20 points a keystroke. 180 over 10 is 180 / 200 = 0.9,
    // not above it, so two buttons. 181 over 10 is 0.905, so three. No keystroke at all gives two
    // buttons.
    void end_boxes_data()
    {
        QTest::addColumn<int>("gained");
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("three_buttons");
        QTest::newRow("180 over 10 is exactly 0.9") << 180 << 10 << false;
        QTest::newRow("181 over 10") << 181 << 10 << true;
        QTest::newRow("200 over 10") << 200 << 10 << true;
        QTest::newRow("0 over 10") << 0 << 10 << false;
        QTest::newRow("no keystroke") << 40 << 0 << false;
        QTest::newRow("big numbers stay exact") << 1800000000 << 100000000 << false;
    }
    // Each row only checks whether the three-button box is the one chosen.
    void end_boxes()
    {
        QFETCH(int, gained);
        QFETCH(int, typed);
        QFETCH(bool, three_buttons);
        QCOMPARE(Key_Line_End_Box(gained, typed) == End_Box::Yes_Retry_No, three_buttons);
    }

    // Answers are taken in order, one per box shown. On the three-button box, 0, 1 and 2 mean
    // next, repeat and stop. On the two-button box, 0 means repeat and 1 means stop, so the same
    // answer means different things on the two boxes.
    void end_box_answers()
    {
        Environment env;
        env.Boxes.Answers = {0, 1, 2, 0, 1};
        QCOMPARE(Ask_End_Of_Unit(End_Box::Yes_Retry_No), Unit_Choice::Next);
        QCOMPARE(Ask_End_Of_Unit(End_Box::Yes_Retry_No), Unit_Choice::Repeat);
        QCOMPARE(Ask_End_Of_Unit(End_Box::Yes_Retry_No), Unit_Choice::Stop);
        QCOMPARE(Ask_End_Of_Unit(End_Box::Yes_No), Unit_Choice::Repeat);
        QCOMPARE(Ask_End_Of_Unit(End_Box::Yes_No), Unit_Choice::Stop);
        QCOMPARE(env.Boxes.Shown, QStringList({"YesRetryNo", "YesRetryNo", "YesRetryNo", "YesNo", "YesNo"}));
        // Full accuracy (10 of 10) gives three buttons; one miss or nothing compared gives two.
        // The ratio rule needs more than 0.9: 10 / 11 ≈ 0.909 passes, while 9 / 10 does not.
        QCOMPARE(Full_Accuracy_End_Box(10, 10), End_Box::Yes_Retry_No);
        QCOMPARE(Full_Accuracy_End_Box(9, 10), End_Box::Yes_No);
        QCOMPARE(Full_Accuracy_End_Box(0, 0), End_Box::Yes_No);
        QCOMPARE(Ratio_End_Box(9, 10), End_Box::Yes_No);
        QCOMPARE(Ratio_End_Box(10, 11), End_Box::Yes_Retry_No);
    }

    // Typing through the box: each keystroke is compared, coloured, counted and sounded.
    void typing_colours_counts_and_sounds_data()
    {
        // In the sounds column, "type" is a right keystroke and "cw" a wrong one. Backspace makes
        // no sound, so "ab<" hears only two.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys"); // "<" is Backspace
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("compared");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("sounds");
        QTest::newRow("all right") << "abc"
                                   << "abc"
                                   << "abc"
                                   << "kkk"
                                   << "+++" << 3 << 3 << "type type type";
        QTest::newRow("wrong stays red, next is black") << "abc"
                                                        << "axc"
                                                        << "axc"
                                                        << "krk"
                                                        << "+.+" << 3 << 2 << "type cw type";
        QTest::newRow("case matters") << "Ab"
                                      << "ab"
                                      << "ab"
                                      << "rk"
                                      << ".+" << 2 << 1 << "cw type";
        QTest::newRow("Backspace over a right one") << "abc"
                                                    << "ab<"
                                                    << "a"
                                                    << "k"
                                                    << "+.." << 1 << 1 << "type type";
        QTest::newRow("Backspace over a wrong one, then right") << "abc"
                                                                << "ax<b"
                                                                << "ab"
                                                                << "kk"
                                                                << "++." << 2 << 2 << "type cw type";
        QTest::newRow("typing after a red one") << "a b"
                                                << "x b"
                                                << "x b"
                                                << "rkk"
                                                << ".++" << 3 << 2 << "cw type type";
    }
    // Sounds are cleared after Open, so only the keystrokes are heard.
    void typing_colours_counts_and_sounds()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, colours);
        QFETCH(QString, marks);
        QFETCH(int, compared);
        QFETCH(int, right);
        QFETCH(QString, sounds);
        Environment env;
        Line_Boxes boxes;
        boxes.Open(line);
        Clear_Sounds();
        for (QChar c : keys) {
            if (c == QLatin1Char('<'))
                Press(&boxes.window, Qt::Key_Backspace);
            else
                Type(&boxes.window, QString(c));
        }
        QCOMPARE(boxes.user->Text(), text);
        QCOMPARE(boxes.Colours(), colours);
        QCOMPARE(boxes.Marks(), marks);
        QCOMPARE(boxes.state.Compared_Count, compared);
        QCOMPARE(boxes.state.Right_Count, right);
        // Every key counts as typed, Backspace too: "ab<" is 3 typed keys.
        QCOMPARE(boxes.state.Typed_Count, keys.size());
        // The expected position is 1-based: one past the typed text.
        QCOMPARE(boxes.state.Expected_Pos, text.size() + 1);
        QStringList heard = Sounds();
        heard.replaceInStrings(QStringLiteral(".wav"), QString());
        QCOMPARE(heard.join(QLatin1Char(' ')), sounds);
        // The next expected character is prompted in the source box and on the keyboard.
        QCOMPARE(boxes.source->SelStart(), text.size());
        // The prompt selects the next source character while one remains, and selects nothing at
        // the line's end.
        QCOMPARE(boxes.source->SelLength(), text.size() < line.size() ? 1 : 0);
        // At the line's end the key to prompt is Enter (code 13, main key 31).
        const int next_key = Key_Index_Of(text.size() < line.size() ? line.at(text.size()).unicode() : 13);
        QCOMPARE(boxes.keyboard.Highlighted(), next_key);
        QVERIFY(boxes.keys.at(next_key)->Has_Picture());
    }

    // A wrong blank shows no red ink: it gets a light red ground. Right characters (a
    // right space too) and characters typed after a marked one have none.
    void wrong_blanks_are_marked_data()
    {
        // The ground column shows "g" where a light red ground is set and "-" where none is. A
        // wrong blank still reads as the wrong colour ("krk"); it is the ground that makes it
        // visible.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys"); // "<" is Backspace, "_" a full-width space committed
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("grounds"); // "g" marked, "-" none
        QTest::newRow("wrong space") << "abc"
                                     << "a c"
                                     << "krk"
                                     << "-g-";
        QTest::newRow("right space") << "a b"
                                     << "a b"
                                     << "kkk"
                                     << "---";
        QTest::newRow("wrong letter has red ink only") << "a b"
                                                       << "axb"
                                                       << "krk"
                                                       << "---";
        QTest::newRow("after a wrong space") << "abc"
                                             << " bc"
                                             << "rkk"
                                             << "g--";
        QTest::newRow("wrong space taken back and typed right") << "abc"
                                                                << "a <bc"
                                                                << "kkk"
                                                                << "---";
        QTest::newRow("full-width space") << "abc"
                                          << "a_"
                                          << "kr"
                                          << "-g";
        QTest::newRow("tab") << "abc"
                             << "a\t"
                             << "kr"
                             << "-g";
    }
    void wrong_blanks_are_marked()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QString, colours);
        QFETCH(QString, grounds);
        Environment env;
        Line_Boxes boxes;
        boxes.Open(line);
        // "_" reaches the box as an input-method commit of a full-width space (U+3000). Tab is
        // pressed as a key carrying the text "\t".
        for (QChar c : keys) {
            if (c == QLatin1Char('<'))
                Press(&boxes.window, Qt::Key_Backspace);
            else if (c == QLatin1Char('_'))
                Commit(&boxes.window, QString(QChar(0x3000)));
            else if (c == QLatin1Char('\t'))
                Press(&boxes.window, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            else
                Type(&boxes.window, QString(c));
        }
        QCOMPARE(boxes.Colours(), colours);
        QString seen;
        // A ground of any other valid colour shows "?", so a stray ground fails the comparison. An
        // unset ground is an invalid QColor.
        for (int i = 0; i < boxes.user->Text_Length(); ++i)
            seen += boxes.user->Char_Ground(i) == Color_Wrong_Ground ? QLatin1Char('g')
                : boxes.user->Char_Ground(i).isValid()               ? QLatin1Char('?')
                                                                     : QLatin1Char('-');
        QCOMPARE(seen, grounds);
        // The mark is drawn: the wrong blank's cell is not white on screen.
        const int marked = grounds.indexOf(QLatin1Char('g'));
        if (marked >= 0) {
            QTextCursor c(boxes.user->document());
            c.setPosition(marked);
            const QRect r = boxes.user->cursorRect(c);
            const QImage shot = boxes.user->viewport()->grab().toImage();
            const QColor cell = shot.pixelColor(r.x() + 3, r.center().y());
            QCOMPARE(cell.rgb(), Color_Wrong_Ground.rgb());
        }
    }

    // A line wider than its box: both boxes scroll together, each typed character stays
    // under its source character, and the start comes back into view.
    void long_lines_scroll_together()
    {
        // The line is "asdf jkl; " 20 times, 200 characters. Typing 150 of them scrolls the box,
        // which the user bar's value checks below.
        Environment env;
        Line_Boxes boxes;
        QString line;
        for (int i = 0; i < 20; ++i)
            line += QStringLiteral("asdf jkl; ");
        boxes.Open(line);
        QScrollBar *source_bar = boxes.source->horizontalScrollBar();
        QScrollBar *user_bar = boxes.user->horizontalScrollBar();
        QCOMPARE(source_bar->value(), 0);
        // The caret in the user box must stand within a pixel of the matching place in the source
        // box, and both scroll bars must sit at the same value.
        auto aligned = [&] {
            QTextCursor next(boxes.source->document());
            next.setPosition(boxes.user->Text_Length());
            const int source_x = boxes.source->cursorRect(next).x();
            const int user_x = boxes.user->cursorRect().x();
            return qAbs(source_x - user_x) <= 1 && source_bar->value() == user_bar->value();
        };
        for (int i = 0; i < 150; ++i) {
            Type(&boxes.window, line.mid(i, 1));
            QVERIFY2(aligned(), qPrintable(QStringLiteral("after %1 characters").arg(i + 1)));
            // The caret stays in view with room to see what comes next.
            const int x = boxes.user->cursorRect().x();
            // The caret stays inside the viewport with at least 20 px to its right.
            QVERIFY(x >= 0 && x < boxes.user->viewport()->width() - 20);
        }
        QVERIFY(user_bar->value() > 0);
        QCOMPARE(boxes.user->Text(), line.left(150));
        QCOMPARE(boxes.Colours(), QString(150, QLatin1Char('k')));
        // Backspacing all 150 characters must bring both boxes back to the start, checked by both
        // bars reading 0.
        for (int i = 0; i < 150; ++i) {
            Press(&boxes.window, Qt::Key_Backspace);
            QVERIFY(aligned());
        }
        QCOMPARE(user_bar->value(), 0);
        QCOMPARE(source_bar->value(), 0);
        // A short line next does not scroll at all.
        boxes.Open(QStringLiteral("abc"));
        Type(&boxes.window, QStringLiteral("abc"));
        QCOMPARE(user_bar->value(), 0);
        QVERIFY(aligned());
    }

    // An input method hands over a whole word at once: each character is compared.
    void commit_is_compared_character_by_character()
    {
        // "hellp" arrives as one commit: four right and one wrong character, so the expected
        // position is 6.
        Environment env;
        Line_Boxes boxes;
        boxes.Open(QStringLiteral("hello world"));
        // The first input may be a commit: it counts as a key press for the comparison.
        Commit(&boxes.window, QStringLiteral("hellp"));
        QCOMPARE(boxes.user->Text(), QStringLiteral("hellp"));
        QCOMPARE(boxes.Colours(), QStringLiteral("kkkkr"));
        QCOMPARE(boxes.state.Compared_Count, 5);
        QCOMPARE(boxes.state.Right_Count, 4);
        QCOMPARE(boxes.state.Expected_Pos, 6);
        // Removing several characters at once takes back each of them.
        boxes.user->selectAll();
        Press(&boxes.window, Qt::Key_Backspace);
        QCOMPARE(boxes.user->Text(), QString());
        QCOMPARE(boxes.state.Compared_Count, 0);
        QCOMPARE(boxes.state.Right_Count, 0);
        QCOMPARE(boxes.Marks(), QStringLiteral("..........."));
        // A commit longer than the line is cut at the line's length.
        Commit(&boxes.window, QStringLiteral("hello world!!"));
        QCOMPARE(boxes.user->Text(), QStringLiteral("hello world"));
        QCOMPARE(boxes.state.Right_Count, 11);
        QVERIFY(boxes.member.Expecting_Line_End());
    }

    // While the input method is open, both the plain key "b" and the commit are discarded: the
    // text stays "a" and only 1 key is counted typed. Once it is closed, "b" is accepted again.
    void input_method_open_discards_keys_and_commits()
    {
        Environment env;
        Line_Boxes boxes;
        boxes.Open(QStringLiteral("abc"));
        Type(&boxes.window, QStringLiteral("a"));
        env.input_method_open = true;
        Type(&boxes.window, QStringLiteral("b"));
        Commit(&boxes.window, QStringLiteral("不"));
        QCOMPARE(boxes.user->Text(), QStringLiteral("a"));
        QCOMPARE(boxes.state.Typed_Count, 1);
        env.input_method_open = false;
        Type(&boxes.window, QStringLiteral("b"));
        QCOMPARE(boxes.user->Text(), QStringLiteral("ab"));
    }

    void shortcuts_never_change_the_box()
    {
        Environment env;
        Line_Boxes boxes;
        boxes.Open(QStringLiteral("abcdef"));
        // The clipboard holds the rest of the line, so any paste that got through would change the
        // text.
        QApplication::clipboard()->setText(QStringLiteral("cdef"));
        Type(&boxes.window, QStringLiteral("ab"));
        Press(&boxes.window, Qt::Key_V, Qt::ControlModifier);
        Press(&boxes.window, Qt::Key_Insert, Qt::ShiftModifier);
        Press(&boxes.window, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
        // Left is not locked, so it moves the caret before "b". The Delete that follows would
        // remove "b" if variant B did not lock it.
        Press(&boxes.window, Qt::Key_Left);
        Press(&boxes.window, Qt::Key_Delete); // variant B
        QCOMPARE(boxes.user->Text(), QStringLiteral("ab"));
        // The box is editable again at the next plain key.
        Press(&boxes.window, Qt::Key_End);
        Type(&boxes.window, QStringLiteral("c"));
        QCOMPARE(boxes.user->Text(), QStringLiteral("abc"));
        QCOMPARE(boxes.state.Right_Count, 3);
    }

    // Enter before the line's end only plays the error sound. No line is finished and no line
    // break is added.
    void enter_finishes_the_line_only_at_its_end()
    {
        Environment env;
        Line_Boxes boxes;
        boxes.Open(QStringLiteral("ab"));
        Type(&boxes.window, QStringLiteral("a"));
        Clear_Sounds();
        Press(&boxes.window, Qt::Key_Return);
        QCOMPARE(Sounds(), QStringList({"cw.wav"}));
        QCOMPARE(boxes.member.Lines_Finished, 0);
        QCOMPARE(boxes.user->Text(), QStringLiteral("a"));
        Type(&boxes.window, QStringLiteral("b"));
        Clear_Sounds();
        // Accepted on the press, finished on the release.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(boxes.user, &press);
        QVERIFY(Practice_Flags.Enter_Pending);
        QCOMPARE(boxes.member.Lines_Finished, 0);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(boxes.user, &release);
        QVERIFY(!Practice_Flags.Enter_Pending);
        QCOMPARE(boxes.member.Lines_Finished, 1);
        QCOMPARE(Sounds(), QStringList({"enter.wav", "win.wav"}));
        QCOMPARE(boxes.user->Text(), QStringLiteral("ab"));
    }

    // After Open the guard is up, so text set by the program is neither typed nor compared. The
    // text is emptied again so the first key lands at position 1, clears the guard and counts
    // right.
    void program_edits_are_not_compared()
    {
        Environment env;
        Line_Boxes boxes;
        boxes.Open(QStringLiteral("abc"));
        QVERIFY(Practice_Flags.Change_Guard);
        boxes.user->Set_Text(QStringLiteral("zz"));
        QCOMPARE(boxes.state.Typed_Count, 0);
        QCOMPARE(boxes.state.Compared_Count, 0);
        boxes.user->Set_Text(QString());
        // The first key re-arms the comparison.
        Type(&boxes.window, QStringLiteral("a"));
        QVERIFY(!Practice_Flags.Change_Guard);
        QCOMPARE(boxes.state.Right_Count, 1);
    }

    // Cursor_Prompt is set before Open, so the line opens without a selection. The prompt's start
    // still follows the typing.
    void cursor_prompt_off_selects_nothing()
    {
        Environment env;
        Line_Boxes boxes;
        boxes.state.Cursor_Prompt = 0;
        boxes.Open(QStringLiteral("abc"));
        QCOMPARE(boxes.source->SelLength(), 0);
        Type(&boxes.window, QStringLiteral("a"));
        QCOMPARE(boxes.source->SelStart(), 1);
        QCOMPARE(boxes.source->SelLength(), 0);
    }

    // The bar shows the rate against the line's best rate: full at the best, shorter after.
    void speed_bar_follows_the_best_rate()
    {
        // 239 px is 3585 twips at 15 twips a pixel. Reset reads this width as the full width and
        // empties the bar.
        Environment env;
        QWidget window;
        auto *bar = new QLabel(&window);
        bar->setGeometry(10, 10, 239, 3); // 3585 twips
        Practice_State state;
        Reset_Speed_Bar(state, bar);
        QCOMPARE(state.Bar_Full_Width, 3585.0);
        QCOMPARE(bar->width(), 0);
        Update_Speed_Bar(state, bar, 1.0); // no keystroke yet: nothing moves
        QCOMPARE(bar->width(), 0);
        state.Typed_Count = 2;
        // Speed is keystrokes an hour: 2 keys in 1.0 s is 2 / (1 / 3600) = 7200. That is the best
        // so far, so the bar is full.
        Update_Speed_Bar(state, bar, 1.0);
        QCOMPARE(state.Speed, 7200.0);
        QCOMPARE(bar->width(), 239);
        // 2 keys in 2.0 s is 3600, half the best 7200. That gives 0.5 × 3585 = 1792.5, rounded to
        // 1793 twips, and 1793 / 15 ≈ 119.5 shows as 120 px.
        Update_Speed_Bar(state, bar, 2.0); // slower: half the best rate
        QCOMPARE(state.Max_Speed, 7200.0);
        QCOMPARE(bar->width(), 120);
        state.Typed_Count = 10;
        // 10 keys in 2.0 s is 18000, above the best 7200, so it becomes the new best and the bar
        // is full again.
        Update_Speed_Bar(state, bar, 2.0); // a new best
        QCOMPARE(bar->width(), 239);
        // The designed width is read once only.
        Clear_Speed_Bar(bar);
        Reset_Speed_Bar(state, bar);
        QCOMPARE(state.Bar_Full_Width, 3585.0);
    }
};

// Builds the application object and runs every private slot of the test class, each data row in
// turn.
QTEST_MAIN(Test_Compare_Core)
#include "test_compare_core.moc"
