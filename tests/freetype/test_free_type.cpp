// The free-typing editor on its screen, driven like a learner drives it: buttons clicked,
// keys typed into the real box, the clock advanced by hand, dialogs answered by the test,
// documents opened and saved on disk, other programs started through a recorder.
#include "../practice/practice_fixture.h"

#include "freetype/free_type.h"
#include "freetype/other_editors.h"
#include "freetype/rtf_reader.h"
#include "freetype/temp_documents.h"
#include "platform/rich_text_box.h"
#include "settings/keys.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextDocument>
#include <QTimer>

#include <sys/stat.h>

using namespace Practice_Test;

namespace {
// Returns an empty array when the file cannot be opened, so a file that was never written compares
// equal to empty content rather than failing the test.
QByteArray File_Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text dropped on the box, the way a drag from another program arrives.
void Drop_Text(Rich_Text_Box *box, const QString &text)
{
    // The mime data lives on the stack and must outlive both events. The enter event goes first so
    // the viewport gets the chance to accept the drag before the drop arrives at the same point
    // inside it.
    QMimeData data;
    data.setText(text);
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &drop);
}

// Keeps only the permission bits of st_mode, or returns -1 when stat fails. For example, a regular
// file with st_mode 0100600 gives 0600, which the tests compare against octal literals.
int Mode_Of(const QString &path)
{
    struct stat st;
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Holds one live editor whose file, font, colour and error dialogs are replaced by lambdas. The
// lambdas record what was asked and answer with whatever the test put in the Next_ fields. The
// referenced Environment must outlive the screen.
struct Editor_Screen {
    explicit Editor_Screen(Environment &env) : env(env)
    {
        // TMPDIR is set before the editor exists, so temporary documents go under this
        // environment's own tmp folder and not the shared system one.
        qputenv("TMPDIR", env.Path(QStringLiteral("tmp")).toLocal8Bit());
        QDir().mkpath(env.Path(QStringLiteral("tmp")));
        editor = new Free_Type(host.screen);
        // The dialog title is ignored for the answer but kept in Asked, so a test can tell which
        // dialog came up and in what order.
        editor->Dialogs.Open_File = [this](QWidget *, const QString &title, const QString &, const QString &) {
            Asked.append(title);
            return Next_File;
        };
        // Open and save share one lambda, so both answer with Next_File and both append their
        // titles to Asked.
        editor->Dialogs.Save_File = editor->Dialogs.Open_File;
        editor->Dialogs.Choose_Font = [this](QWidget *, QFont &font, QColor &) {
            Asked.append(QStringLiteral("font"));
            // Records whether the editor counted itself paused while the dialog was up. This is
            // read before the simulated minute passes.
            Paused_In_Dialog = editor->Paused;
            // A minute goes by with no tick calls. A clock that kept running through the dialog
            // would therefore show 60 seconds too many afterwards.
            this->env.clock.Advance(60000); // a long look at the dialog
            // A font with an empty family stands for Cancel, and the lambda returns false without
            // touching font.
            if (Next_Font.family().isEmpty())
                return false;
            font = Next_Font;
            return true;
        };
        editor->Dialogs.Choose_Color = [this](QWidget *, QColor &color) {
            Asked.append(QStringLiteral("color"));
            Paused_In_Dialog = editor->Paused;
            this->env.clock.Advance(60000);
            // An invalid QColor, such as a default-constructed one, stands for Cancel.
            if (!Next_Color.isValid())
                return false;
            color = Next_Color;
            return true;
        };
        editor->Dialogs.Error = [this](QWidget *, const QString &text, const QString &title) {
            // Kept as "title|text" so one string comparison checks both parts.
            Errors.append(title + QLatin1Char('|') + text);
        };
        preview = std::make_unique<Key_Preview>(editor);
        // All dialog hooks are in place before the screen is shown, prepared and started.
        host.Show();
        editor->Prepare(0);
        editor->Start();
    }
    ~Editor_Screen() { delete editor; }
    Rich_Text_Box *Box() const { return editor->Controls.RichText_Free_Type; }
    // i is an index into Image_Free_Type, normally one of the Free_Type button constants.
    void Click(int i) { QTest::mouseClick(editor->Controls.Image_Free_Type[i], Qt::LeftButton); }
    bool Enabled(int i) const { return editor->Controls.Image_Free_Type[i]->isEnabled(); }
    // Keys go to the host window, not straight to the box, so they only land in the text when the
    // box really has focus.
    void Keys(const QString &text) { Type(&host.window, text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        Press(&host.window, key, modifiers, text);
    }
    // Time passes and the 100 ms timer ticks.
    void Wait(qint64 ms)
    {
        // Advances the clock in steps of at most 100 ms and calls the tick once per step, but only
        // while the editor's timer is active. For example, Wait(250) advances 100, 100, then 50
        // and ticks three times. A stopped timer gets no ticks at all.
        for (qint64 t = 0; t < ms; t += 100) {
            env.clock.Advance(qMin<qint64>(100, ms - t));
            if (editor->Timer_Free_Type->isActive())
                editor->Free_Type_Tick();
        }
    }
    QString Time() const { return editor->Controls.Label_Type_Time->text(); }
    QString Count() const { return editor->Controls.Label_Type_Num->text(); }
    QString Speed() const { return editor->Controls.Label_Type_Speed->text(); }

    Environment &env;
    Screen_Host host;
    Free_Type *editor;
    std::unique_ptr<Key_Preview> preview;
    // File dialog titles plus "font" or "color", one entry per dialog opened, in call order.
    QStringList Asked;
    // One "title|text" entry per error the editor reports.
    QStringList Errors;
    QString Next_File;
    QFont Next_Font;
    QColor Next_Color;
    // The editor's Paused value seen inside the last font or colour dialog.
    bool Paused_In_Dialog = false;
};
} // namespace

class Test_Free_Type : public QObject {
    Q_OBJECT

private slots:
    void a_run_counts_from_the_first_character()
    {
        Environment env;
        Editor_Screen s(env);
        // Before any run the box is disabled. Start and Open are available, while Save and More
        // wait for finished text.
        QVERIFY(!s.Box()->isEnabled());
        QVERIFY(s.Enabled(Free_Type::Start_Button) && s.Enabled(Free_Type::Open_Button));
        QVERIFY(!s.Enabled(Free_Type::Save_Button) && !s.Enabled(Free_Type::More_Button));
        // Enter on the screen starts a run.
        s.Key(Qt::Key_Return);
        QVERIFY(s.Box()->isEnabled() && s.Box()->hasFocus());
        // The clock does not move until the first character, so five seconds of waiting still
        // reads 00:00.
        QCOMPARE(s.Time(), QStringLiteral("00:00"));
        s.Wait(5000);
        QCOMPARE(s.Time(), QStringLiteral("00:00"));
        QVERIFY(!s.Enabled(Free_Type::Pause_Button));

        // 150 characters in 1 minute 30 seconds.
        Clear_Sounds();
        // The first character starts the clock, enables Pause and plays the typing sound.
        s.Keys(QStringLiteral("a"));
        QVERIFY(s.Enabled(Free_Type::Pause_Button));
        QCOMPARE(Sounds().value(0), QStringLiteral("type.wav"));
        // 149 more characters, each 600 ms apart, put the last one 89 400 ms after the first. The
        // wait after the loop tops that up to exactly 90 000 ms.
        for (int i = 1; i < 150; ++i) {
            s.Wait(600);
            s.Keys(QStringLiteral("b"));
        }
        s.Wait(90000 - 149 * 600);
        QCOMPARE(s.Count(), QStringLiteral("150"));
        QCOMPARE(s.Time(), QStringLiteral("01:30"));
        // 150 characters over 1.5 minutes gives 150 / 1.5 = 100, shown with two decimals.
        QCOMPARE(s.Speed(), QStringLiteral("100.00"));
        // One sample per half second, in time order.
        QCOMPARE(s.editor->Samples.size(), 180);
        QCOMPARE(s.editor->Samples.last().Minutes, 1.5f);
        QCOMPARE(s.editor->Samples.last().Speed, 100.0f);

        // Paused time is left out.
        s.Click(Free_Type::Pause_Button);
        QVERIFY(s.editor->Paused && !s.Box()->isEnabled());
        // An hour spent paused. No ticks reach the editor, because the Wait helper skips them
        // while the timer is stopped.
        s.Wait(3600000);
        s.Click(Free_Type::Pause_Button);
        // Resuming gives the focus back to the box, so typing can go on without a click.
        QVERIFY(!s.editor->Paused && s.Box()->hasFocus());
        s.Wait(30000);
        // 90 s before the pause plus 30 s after it makes 120 s, shown as 02:00. The paused hour is
        // not counted.
        QCOMPARE(s.Time(), QStringLiteral("02:00"));

        // Ctrl+Enter ends the run without a line break.
        Clear_Sounds();
        s.Key(Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
        // The box still holds exactly the 150 typed characters. The "\r" that came with Ctrl+Enter
        // was not inserted.
        QCOMPARE(s.Box()->Text(), QStringLiteral("a") + QString(149, QLatin1Char('b')));
        QVERIFY(Sounds().contains(QStringLiteral("win.wav")));
        QVERIFY(!s.Box()->isEnabled());
        // Finished text enables Save and More. Font stays off while no run is going.
        QVERIFY(s.Enabled(Free_Type::Save_Button) && s.Enabled(Free_Type::More_Button));
        QVERIFY(!s.Enabled(Free_Type::Font_Button) && s.Enabled(Free_Type::Start_Button));
        QVERIFY(!s.editor->Timer_Free_Type->isActive());

        // The run ends on its typing-curve chart, in place of the text.
        Speed_Chart *chart = s.editor->Controls.Picture_Draw;
        QVERIFY(chart->isVisible() && !s.Box()->isVisible());
        // The x label at index 9 shows the run's two minutes, and the y label at index 6 shows the
        // fastest sample speed with two decimals.
        QCOMPARE(chart->Label_X.value(9), QStringLiteral("2.00"));
        float fastest = 0;
        for (const auto &sample : s.editor->Samples)
            fastest = qMax(fastest, sample.Speed);
        QCOMPARE(chart->Label_Y.value(6), QString::number(fastest, 'f', 2));
        // The command panel covers the chart for a while; closing the panel shows it again.
        s.Click(Free_Type::More_Button);
        QVERIFY(s.editor->Controls.Picture_BG_Send->isVisible() && !chart->isVisible());
        // Index 9 is clicked directly because no named constant is used for it here. Closing the
        // panel brings back whatever it covered.
        s.Click(9);
        QVERIFY(chart->isVisible() && !s.Box()->isVisible());
        // The chart's close button brings the text back.
        QTest::mouseClick(chart->Image_PictureDraw_SPC[2], Qt::LeftButton);
        QVERIFY(!chart->isVisible() && s.Box()->isVisible());
        // With the chart already closed, opening and closing the panel leaves the text showing and
        // does not bring the chart back.
        s.Click(Free_Type::More_Button);
        s.Click(9);
        QVERIFY(!chart->isVisible() && s.Box()->isVisible());

        // A new run starts with a clean clock, pause total included.
        s.Click(Free_Type::Start_Button);
        // Start clears the previous run's text.
        QCOMPARE(s.Box()->Text(), QString());
        s.Keys(QStringLiteral("xy"));
        s.Wait(60000);
        // A stale pause total from the earlier run would have to be subtracted here and would make
        // the clock read wrong. Instead 60 s reads 01:00, and 2 characters in one minute give
        // 2.00.
        QCOMPARE(s.Time(), QStringLiteral("01:00"));
        QCOMPARE(s.Speed(), QStringLiteral("2.00"));
    }

    void hours_and_taking_everything_back()
    {
        Environment env;
        Editor_Screen s(env);
        s.Click(Free_Type::Start_Button);
        s.Keys(QStringLiteral("ab"));
        // 3 725 000 ms is 1 h 2 min 5 s, and past an hour the label takes an hours field:
        // 01:02:05.
        s.Wait(3725000);
        QCOMPARE(s.Time(), QStringLiteral("01:02:05"));
        // Deleting every typed character counts as not having started. The count, clock, samples
        // and Pause button all go back to their fresh state.
        s.Key(Qt::Key_Backspace);
        s.Key(Qt::Key_Backspace);
        QCOMPARE(s.Count(), QStringLiteral("0"));
        QCOMPARE(s.Time(), QStringLiteral("00:00"));
        QVERIFY(!s.Enabled(Free_Type::Pause_Button));
        QVERIFY(s.editor->Samples.isEmpty());
        // The next character starts the clock anew.
        s.Wait(10000);
        QCOMPARE(s.Time(), QStringLiteral("00:00"));
        s.Keys(QStringLiteral("c"));
        s.Wait(2000);
        QCOMPARE(s.Time(), QStringLiteral("00:02"));
    }

    void nothing_typed_means_no_chart_and_no_save()
    {
        Environment env;
        Editor_Screen s(env);
        s.Click(Free_Type::Start_Button);
        // Ending a run with nothing typed leaves Save and More off and shows no chart, so the box
        // stays visible.
        s.Click(Free_Type::End_Button);
        QVERIFY(!s.Enabled(Free_Type::Save_Button) && !s.Enabled(Free_Type::More_Button));
        QVERIFY(s.Box()->isVisible());
        // Clicking a disabled button reaches no handler, so no error is recorded.
        s.Click(Free_Type::Save_Button); // disabled: nothing happens
        QVERIFY(s.Errors.isEmpty());
        // Calling the save routine directly goes past the disabled button and hits the
        // empty-document error.
        s.editor->Save_Document();
        QCOMPARE(s.Errors, QStringList{QStringLiteral("错误|没有文档可以存储！")});
    }

    void opened_document_is_the_base_of_the_run()
    {
        Environment env;
        Editor_Screen s(env);
        // The folder name contains a dot, and it must later come back whole as the remembered open
        // folder.
        const QString doc = env.Path(QStringLiteral("docs.v2/letter.rtf"));
        QTextDocument d;
        d.setPlainText(QString(500, QChar(0x6c49)));
        // 500 RTF Unicode escapes, each followed by a one-character "?" fallback, which read as
        // 500 characters in all.
        Write_File(doc,
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 "
                + QByteArray().append(QByteArray("\\u27721?").repeated(500)) + "}");
        // A run is going when the document is opened: its clock stops with it.
        s.Click(Free_Type::Start_Button);
        s.Keys(QStringLiteral("old"));
        s.Wait(5000);
        s.Next_File = doc;
        s.Click(Free_Type::Open_Button);
        QCOMPARE(s.Asked.value(0), QStringLiteral("打开文件"));
        QCOMPARE(s.Box()->Text_Length(), 500);
        // Base_Len holds the opened text's length, which is the start point from which typed
        // characters are counted.
        QCOMPARE(s.editor->Base_Len, 500);
        // Opening stops the running clock and resets it. It then stays at 00:00 until new typing
        // begins.
        QCOMPARE(s.Time(), QStringLiteral("00:00"));
        s.Wait(5000);
        QCOMPARE(s.Time(), QStringLiteral("00:00"));
        QVERIFY(!s.Enabled(Free_Type::Save_Button));
        s.Keys(QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(s.Count(), QStringLiteral("20"));
        // 20 characters are typed after the 500 loaded ones, so the caret ends at 500 + 20 = 520.
        QCOMPARE(s.Box()->SelStart(), 520);
        // 25 backspaces remove all 20 typed characters and 5 of the document's own. The count
        // reads 0, not -5.
        for (int i = 0; i < 25; ++i)
            s.Key(Qt::Key_Backspace);
        QCOMPARE(s.Count(), QStringLiteral("0"));
        // Index 0 of the recent folders is the one the open dialog remembers.
        QCOMPARE(Recent_Folder(0), env.Path(QStringLiteral("docs.v2")));

        // A plain-text file in GBK, and a file named .rtf that holds plain text.
        Write_File(env.Path(QStringLiteral("a.txt")), "\xc4\xe3\xba\xc3");
        // Opens without the dialog. The GBK bytes must come out as the two characters compared
        // below.
        QVERIFY(s.editor->Open_Document_File(env.Path(QStringLiteral("a.txt"))));
        QCOMPARE(s.Box()->Text(), QStringLiteral("你好"));
        // The suffix says RTF but the content has no RTF header, so it is read as plain text.
        Write_File(env.Path(QStringLiteral("b.rtf")), "just text");
        QVERIFY(s.editor->Open_Document_File(env.Path(QStringLiteral("b.rtf"))));
        QCOMPARE(s.Box()->Text(), QStringLiteral("just text"));
        // A file that cannot be read says so and leaves the document.
        s.Next_File = env.Path(QStringLiteral("missing.txt"));
        s.Click(Free_Type::Open_Button);
        // A missing file gives exactly one error, and the text from the previous open stays in the
        // box.
        QCOMPARE(s.Errors.size(), 1);
        QCOMPARE(s.Box()->Text(), QStringLiteral("just text"));
    }

    void saving_picks_the_format_by_the_last_suffix()
    {
        Environment env;
        Editor_Screen s(env);
        s.Click(Free_Type::Start_Button);
        s.Keys(QStringLiteral("ab"));
        // Inserts non-ASCII text at the caret, so plain saves must carry multi-byte characters.
        s.Box()->Set_SelText(QStringLiteral("汉字"));
        s.Key(Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
        struct Case {
            const char *Name;
            bool Rich;
        } cases[] = {
            {"out.doc", true}, {"out.RTF", true}, {"notes", false}, {"my.rtf.d/plain", false}, {"v1.rtf.txt", false}};
        // The folder must exist for the "my.rtf.d/plain" case to be written at all.
        QDir().mkpath(env.Path(QStringLiteral("my.rtf.d")));
        for (const Case &c : cases) {
            s.Next_File = env.Path(QString::fromLatin1(c.Name));
            s.Click(Free_Type::Save_Button);
            const QByteArray bytes = File_Bytes(s.Next_File);
            QVERIFY2(bytes.startsWith("{\\rtf1") == c.Rich, c.Name);
            if (!c.Rich)
                QCOMPARE(bytes, QByteArray("ab\xe6\xb1\x89\xe5\xad\x97"));
        }
        // Index 1 is the remembered save folder. chopped(2) removes the trailing "/." from
        // Path("."), leaving the environment's root folder.
        QCOMPARE(Recent_Folder(1), env.Path(QStringLiteral(".")).chopped(2));
        // A folder that cannot be written says so.
        s.Next_File = env.Path(QStringLiteral("no/such/folder/x.txt"));
        s.Click(Free_Type::Save_Button);
        QCOMPARE(s.Errors.size(), 1);
    }

    void dialogs_pause_only_a_running_clock()
    {
        Environment env;
        Editor_Screen s(env);
        s.Click(Free_Type::Start_Button);
        s.Keys(QStringLiteral("abc"));
        s.Wait(10000);
        // Selects the first two characters so the font and colour choices have a selection to
        // apply to.
        s.Box()->Set_SelStart(0);
        s.Box()->Set_SelLength(2);
        s.Next_Font = QFont(QStringLiteral("Liberation Mono"), 20);
        s.Next_Font.setBold(true);
        s.Click(Free_Type::Font_Button);
        // The editor counted itself paused inside the dialog and unpaused after it closed, because
        // the run was going before.
        QVERIFY(s.Paused_In_Dialog);
        QVERIFY(!s.editor->Paused);
        QVERIFY(s.Box()->SelBold());
        QCOMPARE(s.Box()->SelFontSize(), 20.0);
        s.Wait(1000);
        // 10 s before the dialog plus 1 s after it reads 00:11. The dialog's simulated minute is
        // excluded.
        QCOMPARE(s.Time(), QStringLiteral("00:11")); // the minute in the dialog is left out

        // Paused before: the dialog leaves it paused.
        s.Click(Free_Type::Pause_Button);
        s.Next_Color = QColor(255, 0, 0);
        s.Click(Free_Type::Color_Button);
        // A run paused before the dialog stays paused after it, so only the learner's own click
        // resumes it.
        QVERIFY(s.editor->Paused);
        s.Click(Free_Type::Pause_Button);
        QCOMPARE(s.Box()->SelColor(), QColor(255, 0, 0));
        s.Wait(1000);
        // 11 s plus 1 s more makes 00:12. Neither the paused colour dialog nor its minute counted.
        QCOMPARE(s.Time(), QStringLiteral("00:12"));

        // Cancelled back colour changes nothing; chosen one colours the box.
        s.Next_Color = QColor();
        s.Click(Free_Type::Back_Color_Button);
        // A cancelled back colour leaves the box white.
        QCOMPARE(s.Box()->BackColor(), QColor(255, 255, 255));
        s.Next_Color = QColor(255, 250, 205);
        s.Click(Free_Type::Back_Color_Button);
        QCOMPARE(s.Box()->BackColor(), QColor(255, 250, 205));

        // No run yet: the dialog does not start or pause anything.
        Environment env2;
        Editor_Screen idle(env2);
        idle.Next_Color = QColor(0, 0, 255);
        idle.Click(Free_Type::Color_Button);
        // The dialog neither pauses nor starts a clock when no run exists.
        QVERIFY(!idle.Paused_In_Dialog && !idle.editor->Paused);
        QVERIFY(!idle.editor->Timer_Free_Type->isActive());
    }

    void paste_and_open_settings_are_obeyed()
    {
        Environment env;
        // The settings are saved before the screen is built, so the editor sees them from its
        // first start.
        Save_Setting(QStringLiteral("Setting\\Free Type"), QStringLiteral("Paste"), QStringLiteral("1"));
        Save_Setting(QStringLiteral("Setting\\Free Type"), QStringLiteral("Open"), QStringLiteral("1"));
        Editor_Screen s(env);
        QVERIFY(!s.Enabled(Free_Type::Open_Button));
        s.Click(Free_Type::Start_Button);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        // Both the Ctrl+V and Shift+Insert paste shortcuts are refused, and the context menu is
        // turned off.
        s.Key(Qt::Key_V, Qt::ControlModifier);
        s.Key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(s.Box()->Text(), QString());
        QVERIFY(!s.Box()->AutoVerbMenu());
        // Dropped text and the middle-button paste (the same way in) are refused too.
        QVERIFY(!s.Box()->canPaste());
        Drop_Text(s.Box(), QStringLiteral("dropped"));
        QTest::mouseClick(s.Box()->viewport(), Qt::MiddleButton);
        QCOMPARE(s.Box()->Text(), QString());
        // Typing still works.
        s.Keys(QStringLiteral("ok"));
        QCOMPARE(s.Box()->Text(), QStringLiteral("ok"));

        // The changed settings only take effect through End and the next Start, which is why Open
        // is checked after End.
        Save_Setting(QStringLiteral("Setting\\Free Type"), QStringLiteral("Paste"), QStringLiteral("0"));
        Save_Setting(QStringLiteral("Setting\\Free Type"), QStringLiteral("Open"), QStringLiteral("0"));
        s.Click(Free_Type::End_Button);
        QVERIFY(s.Enabled(Free_Type::Open_Button));
        s.Click(Free_Type::Start_Button);
        s.Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.Box()->Text(), QStringLiteral("pasted"));
        // The drop lands at point (5, 5), which is before the pasted text, so the result is
        // "+pasted".
        Drop_Text(s.Box(), QStringLiteral("+"));
        QCOMPARE(s.Box()->Text(), QStringLiteral("+pasted"));
    }

    void other_programs_get_private_copies()
    {
        Environment env;
        Editor_Screen s(env);
        QList<QStringList> started;
        // The real launcher is kept so it can be put back after the recorder has been used.
        auto real_start = Start_Program;
        // Records each launch as the program followed by its arguments and reports success without
        // starting anything.
        Start_Program = [&](const QString &program, const QStringList &arguments) {
            started.append(QStringList{program} + arguments);
            return true;
        };
        // Every program counts as available, so the other-program buttons are enabled.
        s.editor->Program_Available = [](int) { return true; };
        s.Click(Free_Type::Start_Button);
        s.Keys(QStringLiteral("doc"));
        s.Key(Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
        s.Click(Free_Type::More_Button);
        QVERIFY(s.editor->Controls.Picture_BG_Send->isVisible());

        // The other program: a file dialog for the program; two quick commands, two files.
        const QString program = env.Path(QStringLiteral("bin/my editor"));
        Write_File(program, "#!/bin/sh\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        s.Next_File = program;
        s.Click(Free_Type::Other_Program_Button);
        // The first click asks for the program through Next_File. Both clicks launch it, each with
        // its own copy of the document.
        s.Click(Free_Type::Other_Program_Button);
        QCOMPARE(started.size(), 2);
        QCOMPARE(started[0].value(0), program);
        // The launch has exactly one argument after the program: the path of the copy.
        QCOMPARE(started[0].size(), 2);
        const QString first = started[0].value(1), second = started[1].value(1);
        QVERIFY(first != second);
        QVERIFY(first.endsWith(QStringLiteral(".rtf")));
        // The copy can be read only by its owner, and the folder holding it only by its owner too.
        QCOMPARE(Mode_Of(first), 0600);
        QCOMPARE(Mode_Of(Temp_Documents::Folder()), 0700);
        QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("KX") + Time_Stamp_Text().left(8)));
        QTextDocument d;
        // The copy is valid RTF that reads back as the typed text.
        QVERIFY(Rtf_Read(&d, File_Bytes(first)));
        QCOMPARE(d.toPlainText(), QStringLiteral("doc"));
        // Index 3 is the remembered folder of the chosen program.
        QCOMPARE(Recent_Folder(3), env.Path(QStringLiteral("bin")));

        // A program that is no program is refused with a message.
        s.Next_File = env.Path(QStringLiteral("a.txt"));
        // A plain, non-executable file is chosen as the program. Nothing is launched and one error
        // is recorded.
        Write_File(s.Next_File, "x");
        s.Click(Free_Type::Other_Program_Button);
        QCOMPARE(started.size(), 2);
        QCOMPARE(s.Errors.size(), 1);

        // Copies go at exit (and at the next start).
        Temp_Documents::Remove_All();
        QVERIFY(!QFileInfo::exists(first) && !QFileInfo::exists(second));
        Start_Program = real_start;
    }

    void private_folder_is_not_taken_from_someone_else()
    {
        Environment env;
        const QString tmp = env.Path(QStringLiteral("tmp2"));
        QDir().mkpath(tmp);
        qputenv("TMPDIR", tmp.toLocal8Bit());
        // A link planted under the folder's usual name is not followed.
        const QString usual = tmp + QStringLiteral("/KX-") + QString::number(getuid());
        // A symlink planted under that name points at the environment's root folder.
        QVERIFY(QFile::link(env.Path(QStringLiteral(".")), usual));
        const QString folder = Temp_Documents::Folder();
        QVERIFY(!folder.isEmpty());
        // The folder actually used is not the linked path, and it is only open to its owner.
        QVERIFY(folder != usual);
        QCOMPARE(Mode_Of(folder), 0700);
        // Write returns the full path of the new file, inside the folder and holding exactly the
        // bytes given.
        const QString path = Temp_Documents::Write(QStringLiteral(".txt"), "abc");
        QVERIFY(path.startsWith(folder + QLatin1Char('/')));
        QCOMPARE(File_Bytes(path), QByteArray("abc"));
    }

    void desktop_entries_become_argument_lists_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("arguments");
        // %f becomes the document. %U also becomes the document, while %i is dropped. Without any
        // field code the document is appended last. Quotes and backslashes keep words together,
        // and %% becomes %.
        QTest::newRow("file code") << QStringLiteral("sh -e %f") << QStringList{"-e", "DOC"};
        QTest::newRow("url list and icon") << QStringLiteral("sh --new %U %i") << QStringList{"--new", "DOC"};
        QTest::newRow("no code: the document last") << QStringLiteral("sh") << QStringList{"DOC"};
        QTest::newRow("quoted words") << QStringLiteral("sh \"a b\" c\\ d 100%%")
                                      << QStringList{"a b", "c d", "100%", "DOC"};
    }
    void desktop_entries_become_argument_lists()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        const QString entry = dir.filePath(QStringLiteral("e.desktop"));
        // A later action group has an Exec line of its own. Only the [Desktop Entry] Exec may be
        // used, as the expected argument lists show.
        Write_File(
            entry, "[Desktop Entry]\nName=Editor\nExec=" + exec.toUtf8() + "\n[Desktop Action x]\nExec=rm -rf /\n");
        const Editor_Program p = Editor_From_Desktop_Entry(entry);
        QVERIFY(p.Found());
        // The program is resolved to a path whose file name is sh. Only the arguments are recorded
        // and compared.
        QCOMPARE(QFileInfo(p.Program).fileName(), QStringLiteral("sh"));
        QStringList got;
        auto real_start = Start_Program;
        Start_Program = [&](const QString &, const QStringList &a) {
            got = a;
            return true;
        };
        QVERIFY(Open_In_Editor(p, QStringLiteral("DOC")));
        Start_Program = real_start;
        QCOMPARE(got, arguments);
    }
};

QTEST_MAIN(Test_Free_Type)
#include "test_free_type.moc"
