// The text box on a real QTextEdit: key events and their swallowing, Change, Locked and
// MaxLength for keys, paste and input-method commits, cheap colouring, CR LF positions, and
// plain-text files in GBK and UTF-8.
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Sends one input-method event to the box and handles it fully before returning. The preedit text
// is the composition still being typed, and the commit string is what the input method hands over
// as final. replace_from and replace_length mark a range relative to the caret that the commit
// replaces: -1 and 1 mean the single character before the caret. An empty commit with a range only
// deletes that range.
void Commit(Rich_Text_Box &box, const QString &commit, const QString &preedit = QString(), int replace_from = 0,
    int replace_length = 0)
{
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit, replace_from, replace_length);
    QApplication::sendEvent(&box, &event);
}

// Reads a whole file as raw bytes, so the save tests can compare the exact encoding written. The
// open result is not checked: a file that cannot be read gives an empty array, and the comparison
// then fails instead of the test stopping.
QByteArray File_Bytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

class Test_Rich_Text_Box : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot and builds a fresh box that is shown, active and focused. QTest
    // key clicks only reach it in that state, and the wait for exposure makes sure the window is
    // really on screen before any event is sent. The change counter is reset, and the On_Change
    // hook adds one for each Change the box raises.
    void init()
    {
        box = new Rich_Text_Box;
        box->resize(300, 120);
        box->show();
        QApplication::setActiveWindow(box);
        box->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        changes = 0;
        box->On_Change = [this] { ++changes; };
    }
    // Runs after every test slot, so text, lock, limit, colours and hooks never carry over into
    // the next test.
    void cleanup()
    {
        delete box;
        box = nullptr;
    }

    // Each typed character raises exactly one Change. "ab c" is four characters and gives 4
    // changes with the caret at 4. The backspace makes 5. Set_Text makes 6 and puts the caret back
    // at 0.
    void typing_raises_one_change_per_character()
    {
        QTest::keyClicks(box, QStringLiteral("ab c"));
        QCOMPARE(box->Text(), QStringLiteral("ab c"));
        QCOMPARE(changes, 4);
        QCOMPARE(box->SelStart(), 4);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->Text(), QStringLiteral("ab "));
        QCOMPARE(changes, 5);
        // The program's own edits raise Change as well.
        box->Set_Text(QStringLiteral("new"));
        QCOMPARE(changes, 6);
        QCOMPARE(box->SelStart(), 0);
    }

    // On_KeyDown gets the key code by reference, plus a shift mask; setting the code to 0 swallows
    // the key before any text is produced. On_KeyPress gets the character by reference; 0 swallows
    // it and any other value replaces it. Tracing "abcxa", Shift+B and F9: a becomes e, b is
    // swallowed at key-down, c is kept, x is swallowed at key-press, a becomes e, Shift+B is
    // swallowed, and F9 adds no text. That leaves "ece" and 3 changes.
    void key_events_arrive_first_and_can_be_swallowed()
    {
        QList<QPair<int, int>> downs;
        QList<int> ups;
        box->On_KeyDown = [&](int &code, int shift) {
            downs.append({code, shift});
            if (code == 'B')
                code = 0; // swallow every B, plain or shifted
        };
        box->On_KeyUp = [&](int code, int) { ups.append(code); };
        box->On_KeyPress = [&](int &ascii) {
            if (ascii == 'x')
                ascii = 0; // swallowed
            else if (ascii == 'a')
                ascii = 'e'; // replaced
        };
        QTest::keyClicks(box, QStringLiteral("abcxa"));
        QTest::keyClick(box, Qt::Key_B, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_F9);
        QCOMPARE(box->Text(), QStringLiteral("ece"));
        QCOMPARE(changes, 3);
        // The Shift key itself arrives too, as it does from a keyboard.
        const QList<QPair<int, int>> expected{
            {'A', 0}, {'B', 0}, {'C', 0}, {'X', 0}, {'A', 0}, {16, 1}, {'B', 1}, {120, 0}};
        // Letters are reported by their upper-case code whether or not Shift is held. The Shift
        // key arrives as 16 with mask 1, and F9 arrives as 120.
        QCOMPARE(downs, expected);
        // A key swallowed at key-down still reports its key-up, so 'B' appears twice. After
        // Shift+B the B is released before Shift, so 16 comes after it.
        QCOMPARE(ups, (QList<int>{'A', 'B', 'C', 'X', 'A', 'B', 16, 120}));
    }

    // Every way a user can edit is tried while the box is locked: typing, Backspace, Enter,
    // Ctrl+V, the paste slot, an input-method commit, an input-method deletion, a replacing
    // commit, Tab, Ctrl+X on a selection and Delete. None of them may alter the text or raise
    // Change. Set_Text from the program still works and raises Change, and unlocking brings typing
    // back.
    void locked_box_refuses_the_user_but_not_the_program()
    {
        box->Set_Text(QStringLiteral("fixed"));
        box->Set_SelStart(5);
        box->Set_Locked(true);
        changes = 0;
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // Calls QTextEdit's paste slot directly rather than through a key, so the lock must also
        // cover edits that arrive without a key event.
        box->paste();
        Commit(*box, QStringLiteral("你好"));
        // An input method that rewrites the text before the caret is refused as well.
        Commit(*box, QString(), QString(), -2, 2);
        Commit(*box, QStringLiteral("好"), QString(), -1, 1);
        QTest::keyClick(box, Qt::Key_Tab);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->Text(), QStringLiteral("fixed"));
        QCOMPARE(changes, 0);

        box->Set_Text(QStringLiteral("by the program"));
        QCOMPARE(box->Text(), QStringLiteral("by the program"));
        QCOMPARE(changes, 1);
        box->Set_Locked(false);
        // A caret placed at Text_Length sits after the last character, so the typed "!" is
        // appended.
        box->Set_SelStart(box->Text_Length());
        QTest::keyClicks(box, QStringLiteral("!"));
        QCOMPARE(box->Text(), QStringLiteral("by the program!"));
    }

    // The action column names what is done before the colon and carries its argument after it. The
    // changes column is the number of Change events the action alone must raise.
    void max_length_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action"); // keys:…, enter, paste:…, commit:…, select-all-keys:…
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("changes");
        QTest::newRow("keys stop at the limit") << 3 << ""
                                                << "keys:abcde"
                                                << "abc" << 3;
        QTest::newRow("no limit") << 0 << ""
                                  << "keys:abcde"
                                  << "abcde" << 5;
        // Enter inserts CR LF, which counts as two characters. "a" plus the break is 3 and fits a
        // limit of 3. With a limit of 2 only one place is left, so the whole break is refused and
        // nothing changes.
        QTest::newRow("Enter counts two") << 3 << "a"
                                          << "enter"
                                          << "a\r\n"
                                          << 1;
        QTest::newRow("Enter refused with one left") << 2 << "a"
                                                     << "enter"
                                                     << "a" << 0;
        // "ab" leaves 3 places under a limit of 5, so only "cde" is pasted. The paste raises one
        // Change for the whole insert, not one per character.
        QTest::newRow("paste is cut at the limit") << 5 << "ab"
                                                   << "paste:cdefg"
                                                   << "abcde" << 1;
        // Under a limit of 4, "a", "c", CR and LF fill all four places, so the "d" after the break
        // is dropped.
        QTest::newRow("pasted line break counts two") << 4 << "a"
                                                      << "paste:c\r\nd"
                                                      << "ac\r\n"
                                                      << 1;
        QTest::newRow("input method commit, one change") << 0 << ""
                                                         << "commit:你好世界"
                                                         << "你好世界" << 1;
        QTest::newRow("input method commit cut at the limit") << 3 << ""
                                                              << "commit:你好世界"
                                                              << "你好世" << 1;
        // A bare LF inside a commit becomes CR LF and counts two: "a" + "b" + break makes 4.
        QTest::newRow("a commit's line break counts two") << 4 << "a"
                                                          << "commit:b\nc"
                                                          << "ab\r\n"
                                                          << 1;
        // With a limit of 3, "ab" leaves one place. The two-character break does not fit, and the
        // "c" after it is dropped as well, so the commit inserts only "b".
        QTest::newRow("a commit's line break refused with one left") << 3 << "a"
                                                                     << "commit:b\nc"
                                                                     << "ab" << 1;
        // When nothing of the commit fits, no text is inserted and no Change is raised.
        QTest::newRow("input method commit with no room") << 2 << "ab"
                                                          << "commit:你好"
                                                          << "ab" << 0;
        // Tab counts against the limit like any other character, so a full box takes no Tab and
        // raises no Change.
        QTest::newRow("Tab stops at the limit") << 3 << "abc"
                                                << "tab"
                                                << "abc" << 0;
        // The place of the replaced character is freed before the limit is checked. "abc" at a
        // limit of 3 can take "d" in place of "c"; with "de" only one place is freed, so the "e"
        // is cut.
        QTest::newRow("a commit that replaces makes room") << 3 << "abc"
                                                           << "replace-commit:d"
                                                           << "abd" << 1;
        QTest::newRow("a replacing commit cut at the limit") << 3 << "abc"
                                                             << "replace-commit:de"
                                                             << "abd" << 1;
        // Typing over a selection first frees the selection's length. The "x" replaces all of
        // "abc", then "y" follows, and each key raises its own Change.
        QTest::newRow("a selection makes room") << 3 << "abc"
                                                << "select-all-keys:xy"
                                                << "xy" << 2;
    }
    // The limit is set after the starting text, so the start never has to fit it. The member
    // counter is reset after setup so only the action is counted; it is reached through this
    // because the fetched column has the same name.
    void max_length()
    {
        QFETCH(int, max);
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, result);
        QFETCH(int, changes);
        box->Set_Text(start);
        box->Set_SelStart(box->Text_Length());
        box->Set_MaxLength(max);
        this->changes = 0;
        // section with only a start index returns every field from the second to the end, so this
        // is everything after the first colon, or empty for "enter" and "tab".
        const QString argument = action.section(QLatin1Char(':'), 1);
        if (action.startsWith(QLatin1String("keys:"))) {
            QTest::keyClicks(box, argument);
        } else if (action == QLatin1String("enter")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (action.startsWith(QLatin1String("paste:"))) {
            QApplication::clipboard()->setText(argument);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (action == QLatin1String("tab")) {
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (action.startsWith(QLatin1String("commit:"))) {
            Commit(*box, argument);
        } else if (action.startsWith(QLatin1String("replace-commit:"))) {
            // The input method replaces the character before the caret.
            Commit(*box, argument, QString(), -1, 1);
        } else if (action.startsWith(QLatin1String("select-all-keys:"))) {
            box->selectAll();
            QTest::keyClicks(box, argument);
        }
        QCOMPARE(box->Text(), result);
        QCOMPARE(this->changes, changes);
        // A limit of 0 means no limit, so the bound is only checked for positive limits.
        if (max > 0)
            QVERIFY(box->Text_Length() <= max);
    }

    // Preedit text is shown while composing but is not part of Text and raises no Change. Only the
    // final commit inserts text, with one Change, and the caret lands after the two committed
    // characters at 4.
    void preedit_is_not_a_change()
    {
        box->Set_Text(QStringLiteral("ab"));
        box->Set_SelStart(2);
        changes = 0;
        Commit(*box, QString(), QStringLiteral("n"));
        Commit(*box, QString(), QStringLiteral("ni"));
        Commit(*box, QString(), QStringLiteral("nih"));
        QCOMPARE(changes, 0);
        QCOMPARE(box->Text(), QStringLiteral("ab"));
        Commit(*box, QStringLiteral("你好"));
        QCOMPARE(changes, 1);
        QCOMPARE(box->Text(), QStringLiteral("ab你好"));
        QCOMPARE(box->SelStart(), 4);
        // Preedit in a locked box does not sneak in either.
        box->Set_Locked(true);
        Commit(*box, QString(), QStringLiteral("z"));
        Commit(*box, QStringLiteral("字"));
        QCOMPARE(box->Text(), QStringLiteral("ab你好"));
        QCOMPARE(changes, 1);
    }

    void colouring_is_quiet_and_still()
    {
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("line %1 of the lesson text\r\n").arg(i, 3, 10, QLatin1Char('0'));
        box->Set_Text(text);
        box->Set_SelStart(5);
        QScrollBar *bar = box->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(0);
        changes = 0;
        const int far = text.indexOf(QStringLiteral("line 150")) + 5;
        const QColor red(255, 0, 0), blue(0, 0, 255);

        box->Color_Range(far, 1, red);
        QCOMPARE(box->Char_Color(far), red);
        QCOMPARE(box->Char_Color(far - 1), QColor(0, 0, 0));
        QCOMPARE(box->Char_Color(far + 1), QColor(0, 0, 0));
        QCOMPARE(box->SelStart(), 5);
        QCOMPARE(box->SelLength(), 0);
        QCOMPARE(bar->value(), 0);

        // The comparison routines' own path: select one character, colour it, move back.
        box->Set_SelStart(6);
        box->Set_SelLength(1);
        box->Set_SelColor(blue);
        QCOMPARE(box->SelColor(), blue);
        box->Set_SelStart(7);
        QCOMPARE(box->Char_Color(6), blue);
        QCOMPARE(box->Char_Color(7), QColor(0, 0, 0));
        QCOMPARE(box->Char_Color(5), QColor(0, 0, 0));
        box->Set_SelStart(6);
        box->Set_SelLength(1);
        box->Set_SelBold(true);
        QVERIFY(box->SelBold());

        // None of the colouring or bold calls may raise Change or alter the text.
        QCOMPARE(changes, 0);
        QCOMPARE(box->Text(), text);
        QCOMPARE(bar->value(), 0);

        // Typing at the bottom of the text: colouring far above leaves the view where it is.
        box->Set_SelStart(box->Text_Length());
        QTest::keyClicks(box, QStringLiteral("z"));
        const int bottom = bar->value();
        QVERIFY(bottom > bar->maximum() / 2);
        box->Color_Range(3, 2, red);
        box->Color_Range(box->Text_Length() - 1, 1, red);
        QCOMPARE(bar->value(), bottom);
        QCOMPARE(box->SelStart(), box->Text_Length());
        QCOMPARE(box->Char_Color(3), red);
        QCOMPARE(box->Char_Color(box->Text_Length() - 1), red);
        QCOMPARE(changes, 1);
    }

    // With no selection, Set_SelColor sets the colour for characters typed next: "ab" come out red
    // and "c", typed after the switch back, comes out black.
    void typing_colour_follows_sel_color()
    {
        box->Set_SelColor(QColor(255, 0, 0));
        QTest::keyClicks(box, QStringLiteral("ab"));
        box->Set_SelColor(QColor(0, 0, 0));
        QTest::keyClicks(box, QStringLiteral("c"));
        QCOMPARE(box->Char_Color(0), QColor(255, 0, 0));
        QCOMPARE(box->Char_Color(1), QColor(255, 0, 0));
        QCOMPARE(box->Char_Color(2), QColor(0, 0, 0));
    }

    // Colour and bold set on the old text must not leak into text set later. The font name and
    // size chosen while the box is empty must still apply to the new text. SelFontSize returns a
    // floating value, hence 14.0.
    void new_text_does_not_inherit_marks()
    {
        // As the practices prepare a box: emptied, given the practice font, then the text.
        box->Set_Text(QStringLiteral("hello"));
        box->Color_Range(0, 1, QColor(255, 0, 0));
        box->Set_SelStart(0);
        box->Set_SelLength(1);
        box->Set_SelBold(true);
        box->Set_SelStart(1);
        box->Set_Text(QString());
        box->Set_SelFontName(QStringLiteral("Liberation Mono"));
        box->Set_SelFontSize(14);
        box->Set_Text(QStringLiteral("world"));
        for (int p = 0; p < 5; ++p)
            QCOMPARE(box->Char_Color(p), QColor(0, 0, 0));
        box->Set_SelStart(0);
        box->Set_SelLength(5);
        QVERIFY(!box->SelBold());
        QCOMPARE(box->SelFontName(), QStringLiteral("Liberation Mono"));
        QCOMPARE(box->SelFontSize(), 14.0);
        // Text given straight over coloured text carries no colour either.
        box->Color_Range(0, 2, QColor(0, 0, 255));
        box->Set_Text(QStringLiteral("again"));
        QCOMPARE(box->Char_Color(0), QColor(0, 0, 0));
        QCOMPARE(box->Char_Color(4), QColor(0, 0, 0));
    }

    // Set_Text turns LF, CR LF and a lone CR all into CR LF, and Text_Length counts both halves.
    // To_Document_Position maps into the underlying document, where each break is a single
    // position. The place between a CR and its LF has no document position of its own. For
    // example, in "ab\r\n" position 3 maps back to 2, and setting SelStart to 3 leaves the caret
    // at 2.
    void positions_count_a_line_break_as_two()
    {
        box->Set_Text(QStringLiteral("ab\ncd\r\n\r\nef\rg"));
        QCOMPARE(box->Text(), QStringLiteral("ab\r\ncd\r\n\r\nef\r\ng"));
        const QString text = box->Text();
        QCOMPARE(box->Text_Length(), int(text.size()));
        for (int p = 0; p <= text.size(); ++p) {
            const bool inside_break = p > 0 && text.at(p - 1) == QLatin1Char('\r');
            const int d = box->To_Document_Position(p);
            if (inside_break) {
                // Between CR and LF: the caret rests at the line's end.
                QCOMPARE(box->From_Document_Position(d), p - 1);
            } else {
                QCOMPARE(box->From_Document_Position(d), p);
            }
            box->Set_SelStart(p);
            QCOMPARE(box->SelStart(), inside_break ? p - 1 : p);
        }
        // Starting at 1, a length of 4 covers "b", CR, LF and "c". Set_SelText turns the LF it is
        // given into CR LF.
        box->Set_SelStart(1);
        box->Set_SelLength(4);
        QCOMPARE(box->SelText(), QStringLiteral("b\r\nc"));
        QCOMPARE(box->SelLength(), 4);
        box->Set_SelText(QStringLiteral("X\nY"));
        QCOMPARE(box->Text(), QStringLiteral("aX\r\nYd\r\n\r\nef\r\ng"));

        box->Set_Text(QStringLiteral("ab"));
        box->Set_SelStart(2);
        // Enter after "ab" inserts CR LF and moves the caret from 2 to 4. Shift+Enter inserts the
        // same break, moving it to 6.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->SelStart(), 4);
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier); // still a plain line break
        QCOMPARE(box->Text(), QStringLiteral("ab\r\n\r\n"));
        QCOMPARE(box->SelStart(), 6);
        QTest::keyClicks(box, QStringLiteral("c"));
        QCOMPARE(box->Text(), QStringLiteral("ab\r\n\r\nc"));
        // The "c" typed after the breaks is at position 6 and stays black.
        QCOMPARE(box->Char_Color(6), QColor(0, 0, 0));
        // Positions 1 to 4 are "b", CR, LF and CR. Position 5 is the second LF, so the colour
        // stops before the "c" at 6.
        box->Color_Range(1, 4, QColor(255, 0, 0)); // "b", CR, LF, CR
        QCOMPARE(box->Char_Color(1), QColor(255, 0, 0));
        QCOMPARE(box->Char_Color(6), QColor(0, 0, 0));
    }

    // Each row pairs the raw bytes of a file with the text the box must show. A file whose lines
    // end in LF alone comes back with CR LF, and the byte-order mark does not appear in the text.
    void load_plain_text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("GBK") << QByteArray("\xC4\xE3\xBA\xC3\r\nab") << QStringLiteral("你好\r\nab");
        QTest::newRow("UTF-8") << QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD\nab") << QStringLiteral("你好\r\nab");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE4\xBD\xA0\r\n") << QStringLiteral("你\r\n");
        QTest::newRow("ASCII") << QByteArray("plain\r\ntext") << QStringLiteral("plain\r\ntext");
    }
    // A successful load puts the caret at 0. Loading a missing file returns false and leaves the
    // previously loaded text untouched.
    void load_plain_text()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lesson.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QVERIFY(box->LoadFile(path, Rich_Text_Box::Plain));
        QCOMPARE(box->Text(), text);
        QCOMPARE(box->SelStart(), 0);
        QVERIFY(!box->LoadFile(dir.filePath(QStringLiteral("missing.txt")), Rich_Text_Box::Plain));
        QCOMPARE(box->Text(), text);
    }

    // Per the row names, text that GBK can hold is saved in GBK, and text with a character outside
    // it is saved in UTF-8.
    void save_plain_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("GBK when it fits") << QStringLiteral("你好\r\nab") << QByteArray("\xC4\xE3\xBA\xC3\r\nab");
        QTest::newRow("UTF-8 when GBK lacks a character")
            << QStringLiteral("你😀") << QByteArray("\xE4\xBD\xA0\xF0\x9F\x98\x80");
    }
    // After saving, the box is emptied and the file reloaded, so the loader must recognise
    // whichever of the two encodings was written. Saving into a folder that does not exist returns
    // false.
    void save_plain_text()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        box->Set_Text(text);
        QVERIFY(box->SaveFile(path, Rich_Text_Box::Plain));
        QCOMPARE(File_Bytes(path), bytes);
        box->Set_Text(QString());
        QVERIFY(box->LoadFile(path, Rich_Text_Box::Plain));
        QCOMPARE(box->Text(), text);
        QVERIFY(!box->SaveFile(dir.filePath(QStringLiteral("no/such/folder/out.txt")), Rich_Text_Box::Plain));
    }

private:
    // Created in init and deleted in cleanup for every test slot.
    Rich_Text_Box *box = nullptr;
    // Number of On_Change calls since it was last reset.
    int changes = 0;
};

QTEST_MAIN(Test_Rich_Text_Box)
#include "test_rich_text_box.moc"
