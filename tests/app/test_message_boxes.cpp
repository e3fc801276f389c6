// The program's boxes answer by mouse and by every key of their tables; the About window
// puts everything back however it is closed; the get-ready banner waits for Enter.
#include "app/form_about.h"
#include "app/form_begin_type.h"
#include "app/form_help.h"
#include "app/help.h"
#include "app/message_boxes.h"
#include "app/shell_fixture.h"
#include "settings/keys.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>
#include <QKeySequence>

// Receives every URL that the desktop-services handlers set up in initTestCase route to it, so the
// tests can count and inspect what would have been opened without starting a browser or mail
// program.
class Url_Recorder : public QObject {
    Q_OBJECT
public slots:
    // QDesktopServices calls this slot by name with the URL being opened; each call appends, so
    // the list keeps the order and any duplicates.
    void Open(const QUrl &url) { urls.append(url); }

public:
    // Cleared in init, so each test sees only the URLs its own steps opened.
    QList<QUrl> urls;
};

namespace {
// Presses and releases each key of a script like "Tab,Left,Return" or "Ctrl+Y".
void Type_Script(QWidget *box, const QString &script)
{
    // Tokens are split on commas with empty ones skipped and each is trimmed, so "Tab,,Return"
    // presses two keys; QKeySequence parses a token and only its first key combination is used, so
    // "Ctrl+Y" gives the Y key with the Control modifier.
    for (const QString &token : script.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence(token.trimmed())[0];
        // Keys go to the widget that has focus inside the box, so the focused button sees them;
        // the box itself takes them when nothing in it has focus.
        QWidget *target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
        // Stops at the first key that hides the box, so no key is sent to a closed window; in
        // "A,Space,F1,Ctrl+Y" the final Ctrl+Y is sent only if the earlier keys left the box open.
        if (!box->isVisible())
            return;
    }
}

// Any kind other than the two named ones, "Control_Set_Change" included, yields the control-set
// box.
Choice_Box *Make_Choice_Box(const QString &kind)
{
    if (kind == QLatin1String("YesNo"))
        return new Form_YesNo;
    if (kind == QLatin1String("YesRetryNo"))
        return new Form_YesRetryNo;
    return new Form_Control_Set_Change;
}

// Every kind but "YesRetryNo" is read from YesNo_Answer, so the control-set box's answer is
// checked through that variable too.
qint16 Answer_Of(const QString &kind)
{
    return kind == QLatin1String("YesRetryNo") ? YesRetryNo_Answer : YesNo_Answer;
}
} // namespace

class Test_Message_Boxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest calls init before and cleanup after each test function, once for each data row, so
    // every row starts with a freshly opened shell and an empty URL list.
    void init();
    void cleanup();

    void choice_boxes_answer_data();
    void choice_boxes_answer();
    void focus_pictures_follow_the_focused_button();
    void one_button_boxes_close_on_their_key_releases_data();
    void one_button_boxes_close_on_their_key_releases();
    void get_ready_banner_closes_when_enter_is_released();
    void about_closes_the_same_way_whatever_closes_it_data();
    void about_closes_the_same_way_whatever_closes_it();
    void about_holds_a_running_police_game_only_while_open_data();
    void about_holds_a_running_police_game_only_while_open();
    void web_page_and_mail_without_configured_addresses();
    void help_without_a_browser_opens_inside_kx();
    void about_shows_the_version();
    void end_boxes_tell_what_happened();

private:
    // Set up once in initTestCase and opened and closed around each test; its clock is read to
    // measure how long a box waits before closing.
    Shell_Fixture shell;
    Url_Recorder recorder;
};

void Test_Message_Boxes::initTestCase()
{
    // Routing file, http, https and mailto URLs to the recorder covers every kind of URL these
    // tests open, and none reaches the desktop.
    shell.Set_Up();
    for (const char *scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "Open");
    // The recorder stands for the desktop's browser.
    Web_Browser_Available = [] { return true; };
}

void Test_Message_Boxes::init()
{
    shell.Open();
    recorder.urls.clear();
}

void Test_Message_Boxes::cleanup()
{
    shell.Close();
}

// Each row gives the box kind, a comma-separated key script or "click:i" for a mouse click on
// button i, the expected answer index, and how far the fixture's clock must move before the box is
// gone.
void Test_Message_Boxes::choice_boxes_answer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("script"); // keys, or "click:i"
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("wait");

    // The Yes/No box starts on Yes (0); Tab, Left, Up and Right each move to No, and two Downs
    // come back to Yes, so "Down,Down,Return" answers 0; Ctrl+N, Esc and Alt+F4 answer No.
    const QList<std::tuple<const char *, const char *, int>> yes_no = {{"Enter at once", "Return", 0},
        {"Ctrl+Y", "Ctrl+Y", 0}, {"Ctrl+N", "Ctrl+N", 1}, {"Alt+F4", "Alt+F4", 1}, {"Esc", "Esc", 1},
        {"Tab Enter", "Tab,Return", 1}, {"Left Enter", "Left,Return", 1}, {"Up Enter", "Up,Return", 1},
        {"Right Enter", "Right,Return", 1}, {"Down Down Enter", "Down,Down,Return", 0},
        {"other keys do nothing", "A,Space,F1,Ctrl+Y", 0}, {"click Yes", "click:0", 0}, {"click No", "click:1", 1}};
    for (const auto &[name, script, answer] : yes_no)
        QTest::newRow(qPrintable(QStringLiteral("YesNo: ") + QString::fromUtf8(name)))
            << "YesNo" << QString::fromLatin1(script) << answer << 100;

    // The three-button box wraps focus: Left and Up go 0 to 2, Right and Down go 0 to 1, three
    // Rights go 0, 1, 2, 0 and two Lefts go 0, 2, 1; Esc, Alt+F4 and Ctrl+N answer 2 and Ctrl+R
    // answers 1.
    const QList<std::tuple<const char *, const char *, int>> yes_retry_no = {{"Enter at once", "Return", 0},
        {"Ctrl+Y", "Ctrl+Y", 0}, {"Ctrl+R", "Ctrl+R", 1}, {"Esc", "Esc", 2}, {"Alt+F4", "Alt+F4", 2},
        {"Ctrl+N", "Ctrl+N", 2}, {"Left wraps to 2", "Left,Return", 2}, {"Up wraps to 2", "Up,Return", 2},
        {"Right", "Right,Return", 1}, {"Down", "Down,Return", 1}, {"Tab Tab", "Tab,Tab,Return", 2},
        {"Right wraps to 0", "Right,Right,Right,Return", 0}, {"Left Left", "Left,Left,Return", 1},
        {"click Yes", "click:0", 0}, {"click Retry", "click:1", 1}, {"click No", "click:2", 2}};
    for (const auto &[name, script, answer] : yes_retry_no)
        QTest::newRow(qPrintable(QStringLiteral("YesRetryNo: ") + QString::fromUtf8(name)))
            << "YesRetryNo" << QString::fromLatin1(script) << answer << 100;

    // The control-set box answers 0 on Space, Ctrl+Y or Enter and 1 on Esc, Alt+F4 or Ctrl+N; its
    // rows expect the clock not to move, where the other two kinds expect 100.
    const QList<std::tuple<const char *, const char *, int>> set_change
        = {{"Space", "Space", 0}, {"Ctrl+Y", "Ctrl+Y", 0}, {"Enter at once", "Return", 0}, {"Esc", "Esc", 1},
            {"Alt+F4", "Alt+F4", 1}, {"Ctrl+N", "Ctrl+N", 1}, {"Tab Enter", "Tab,Return", 1},
            {"Left Enter", "Left,Return", 1}, {"Up Up Enter", "Up,Up,Return", 0}, {"Right Enter", "Right,Return", 1},
            {"Down Enter", "Down,Return", 1}, {"click save", "click:0", 0}, {"click discard", "click:1", 1}};
    for (const auto &[name, script, answer] : set_change)
        QTest::newRow(qPrintable(QStringLiteral("Control_Set_Change: ") + QString::fromUtf8(name)))
            << "Control_Set_Change" << QString::fromLatin1(script) << answer << 0;
}

void Test_Message_Boxes::choice_boxes_answer()
{
    QFETCH(QString, kind);
    QFETCH(QString, script);
    QFETCH(int, answer);
    QFETCH(int, wait);
    // Both answer variables start at 77, a value no row expects, so a box that closes without
    // storing its answer fails the comparison below.
    YesNo_Answer = YesRetryNo_Answer = 77;
    // The box is owned here and deleted when the row ends.
    std::unique_ptr<Choice_Box> box(Make_Choice_Box(kind));
    box->show();
    QVERIFY(box->isVisible());
    // Each choice box opens with button 0 focused, which the key counts in the data rows rely on.
    QCOMPARE(box->Focused(), 0);
    QCOMPARE(box->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    // Cleared right before answering, so the log then holds only the sounds of the answer, which
    // must be exactly one click effect.
    Sound_Service::Instance().Clear_Log();
    // Read just before the input, so the difference below is the wait between answering and
    // closing.
    const qint64 before = shell.clock->Now();
    if (script.startsWith(QLatin1String("click:")))
        QTest::mouseClick(box->Button(script.mid(6).toInt()), Qt::LeftButton);
    else
        Type_Script(box.get(), script);
    QVERIFY(!box->isVisible());
    QCOMPARE(int(Answer_Of(kind)), answer);
    QCOMPARE(shell.clock->Now() - before, qint64(wait));
    QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Effect), QStringList({"click.wav"}));
}

void Test_Message_Boxes::focus_pictures_follow_the_focused_button()
{
    Form_YesRetryNo box;
    box.show();
    // Only the focused button shows its picture; the others return an empty name.
    QCOMPARE(box.Button_Picture(0), QStringLiteral("yrn0"));
    QCOMPARE(box.Button_Picture(1), QString());
    // Left moves focus from 0 to 2, so button 0's picture is cleared and button 2's appears.
    Type_Script(&box, QStringLiteral("Left"));
    QCOMPARE(box.Focused(), 2);
    QCOMPARE(box.Button_Picture(0), QString());
    QCOMPARE(box.Button_Picture(2), QStringLiteral("yrn2"));

    Form_Control_Set_Change change;
    change.show();
    QCOMPARE(change.Button_Picture(0), QStringLiteral("bgcontrol_set0"));
    // Tab moves focus on the control-set box without answering, so the box stays visible.
    Type_Script(&change, QStringLiteral("Tab"));
    QCOMPARE(change.Button_Picture(0), QString());
    QCOMPARE(change.Button_Picture(1), QStringLiteral("bgcontrol_set1"));
    QVERIFY(change.isVisible());
}

void Test_Message_Boxes::one_button_boxes_close_on_their_key_releases_data()
{
    QTest::addColumn<bool>("wubi_pin");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("closes");
    // For both one-button boxes, Return, Esc, Alt+F4, Ctrl+Y and a click close it; Space closes
    // only the WubiPin box, because that row's expected value is the wubi_pin flag itself; other
    // keys and a lone release close neither.
    for (bool wubi_pin : {false, true}) {
        const QString box = wubi_pin ? QStringLiteral("WubiPin: ") : QStringLiteral("Yes: ");
        for (const char *key : {"Return", "Esc", "Alt+F4", "Ctrl+Y"})
            QTest::newRow(qPrintable(box + QString::fromLatin1(key))) << wubi_pin << QString::fromLatin1(key) << true;
        QTest::newRow(qPrintable(box + QStringLiteral("Space"))) << wubi_pin << "Space" << wubi_pin;
        QTest::newRow(qPrintable(box + QStringLiteral("other keys"))) << wubi_pin << "A,Tab,F12,Ctrl+N" << false;
        QTest::newRow(qPrintable(box + QStringLiteral("a release without its press")))
            << wubi_pin << "release-only" << false;
        QTest::newRow(qPrintable(box + QStringLiteral("click"))) << wubi_pin << "click" << true;
    }
}

void Test_Message_Boxes::one_button_boxes_close_on_their_key_releases()
{
    QFETCH(bool, wubi_pin);
    QFETCH(QString, script);
    QFETCH(bool, closes);
    // Form_WubiPin is used through its Form_Yes base and is given a background picture name, which
    // is checked at the end.
    std::unique_ptr<Form_Yes> box(wubi_pin ? new Form_WubiPin(nullptr, QStringLiteral("bgpinyin")) : new Form_Yes);
    box->show();
    // No pressed picture shows before any input.
    QCOMPARE(box->Button_Picture(), QString());
    const qint64 before = shell.clock->Now();
    if (script == QLatin1String("click"))
        QTest::mouseClick(box->Image_Yes, Qt::LeftButton);
    else if (script == QLatin1String("release-only"))
        QTest::keyRelease(box.get(), Qt::Key_Return); // the release of a key pressed before the box opened
    else
        Type_Script(box.get(), script);
    QCOMPARE(!box->isVisible(), closes);
    if (closes) {
        // The pressed picture shows for a moment before the box goes.
        QCOMPARE(box->Button_Picture(), wubi_pin ? QStringLiteral("bgwubi_pinyin_yes") : QStringLiteral("yes1"));
        // The moment is 300 on the fixture clock whether a key or the click closed the box.
        QCOMPARE(shell.clock->Now() - before, qint64(300));
    }
    // The WubiPin box keeps its fixed title and the background it was built with, whether it
    // closed or not.
    if (wubi_pin) {
        QCOMPARE(box->windowTitle(), QStringLiteral("五笔拼音"));
        QCOMPARE(box->Background(), QStringLiteral("bgpinyin"));
    }
}

void Test_Message_Boxes::get_ready_banner_closes_when_enter_is_released()
{
    // The banner closes only on a Return release that follows a Return press made while it is
    // open: a release alone, other keys including Esc, and the press by itself all leave it
    // showing.
    Form_Begin_Type banner;
    banner.show();
    // The banner has a fixed size of 282 by 43.
    QCOMPARE(banner.size(), QSize(282, 43));
    QTest::keyRelease(&banner, Qt::Key_Return);
    QVERIFY(banner.isVisible());
    Type_Script(&banner, QStringLiteral("A,Space,Esc"));
    QVERIFY(banner.isVisible());
    QTest::keyPress(&banner, Qt::Key_Return);
    QVERIFY(banner.isVisible());
    QTest::keyRelease(&banner, Qt::Key_Return);
    QVERIFY(!banner.isVisible());
}

void Test_Message_Boxes::about_closes_the_same_way_whatever_closes_it_data()
{
    QTest::addColumn<QString>("means");
    for (const char *means : {"Return", "Esc", "Space", "Alt+F4", "Ctrl+Y", "press", "web", "close"})
        QTest::newRow(means) << QString::fromLatin1(means);
}

void Test_Message_Boxes::about_closes_the_same_way_whatever_closes_it()
{
    QFETCH(QString, means);
    Form_Clavora *w = shell.window;
    // Set to "0" first, so the "1" read while the window is open can only have been written by
    // opening About.
    Setting_Keys::About_Flag.Write(QStringLiteral("0"));
    QString flag_while_open, music_while_open;
    bool on_top = false;
    // Set up before the click below; the callback gets the modal window, records the flag, the
    // music file name and the stay-on-top hint while it is open, then closes it by the row's
    // means.
    When_Modal([&](QWidget *modal) {
        auto *about = qobject_cast<Form_About *>(modal);
        QVERIFY(about);
        flag_while_open = Setting_Keys::About_Flag.Read();
        music_while_open = QFileInfo(Sound_Service::Instance().Music_File()).fileName();
        on_top = about->windowFlags() & Qt::WindowStaysOnTopHint;
        // Cleared here, so the click sound checked after the click returns comes from closing the
        // window, not from opening it.
        Sound_Service::Instance().Clear_Log();
        if (means == QLatin1String("press"))
            QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(40, 40));
        else if (means == QLatin1String("web"))
            QTest::mouseClick(about->ImageWebSite, Qt::LeftButton);
        else if (means == QLatin1String("close"))
            about->close();
        else
            Type_Script(about, means);
    });
    // This click opens About; the callback checks that the modal window is a Form_About, and the
    // checks below run once the click returns.
    QTest::mouseClick(w->Image_Function_Module[8], Qt::LeftButton);

    QCOMPARE(flag_while_open, QStringLiteral("1"));
    QCOMPARE(music_while_open, QStringLiteral("bg2.wav"));
    QVERIFY(on_top);
    // Whatever the means, no modal window is left, the flag is back to "0" and no music file is
    // set; every means but a plain close() also plays the click, and only the web picture opens a
    // URL.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Setting_Keys::About_Flag.Read(), QStringLiteral("0"));
    QVERIFY(Sound_Service::Instance().Music_File().isEmpty());
    if (means != QLatin1String("close"))
        QVERIFY(Shell_Fixture::Sounds(Sound_Event::Effect).contains(QStringLiteral("click.wav")));
    QCOMPARE(recorder.urls.size(), means == QLatin1String("web") ? 1 : 0);
    // The picture of the button that opened About is cleared afterwards.
    QCOMPARE(w->Button_Picture(8), QString());
}

void Test_Message_Boxes::about_holds_a_running_police_game_only_while_open_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("game running") << true;
    QTest::newRow("game not started") << false;
}

void Test_Message_Boxes::about_holds_a_running_police_game_only_while_open()
{
    QFETCH(bool, running);
    Form_Clavora *w = shell.window;
    Enter_Game(0);
    // The game timer gets an interval in both rows but is started only in the running row.
    w->Timer_Game_Police->setInterval(1000);
    if (running)
        w->Timer_Game_Police->start();
    // Starts true, so the check fails if the callback never runs.
    bool active_while_open = true;
    When_Modal([&](QWidget *modal) {
        active_while_open = w->Timer_Game_Police->isActive();
        Type_Script(modal, QStringLiteral("Esc"));
    });
    // Alt+F1 opens About; the callback records whether the game timer was running and closes the
    // window with Esc.
    shell.Key(Qt::Key_F1, Qt::AltModifier);
    QVERIFY(!active_while_open);
    // The timer is stopped while About is open and runs again afterwards only if it ran before;
    // button 3 shows "m8" in both rows.
    QCOMPARE(w->Timer_Game_Police->isActive(), running);
    QCOMPARE(w->Button_Picture(3), QStringLiteral("m8"));
}

void Test_Message_Boxes::web_page_and_mail_without_configured_addresses()
{
    // The test applies only to a build with neither a web address nor a support mail, and is
    // skipped otherwise.
    if (!Web_Site_Address().isEmpty() || Support_Mail_Available())
        QSKIP("this build has a web address or a support mail configured");
    Form_Clavora *w = shell.window;
    // The web page is the help document's section about KX.
    Other_Function(3);
    // Exactly one URL is opened: the local help file, with the fragment "about".
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls[0].toLocalFile(), App_Path + QStringLiteral("/KXhelp.html"));
    QCOMPARE(recorder.urls[0].fragment(), QStringLiteral("about"));
    // No made-up mail address: the item is greyed and opens nothing.
    QVERIFY(!w->Image_Other_Function[4]->isEnabled());
    // Even called directly, the disabled mail item opens nothing, so the count stays at 1.
    Other_Function(4);
    QCOMPARE(recorder.urls.size(), 1);
    // The About window follows the same rule: mail picture disabled, web picture enabled.
    Form_About about(w);
    QVERIFY(!about.ImageMail->isEnabled());
    QVERIFY(about.ImageWebSite->isEnabled());
}

// QTEST_MAIN expands to main, which creates the application and runs the private slots in their
// declared order; the member definitions after it still belong to the class declared above.
QTEST_MAIN(Test_Message_Boxes)
// A computer without a web browser: the help is read in KX's own window.
void Test_Message_Boxes::help_without_a_browser_opens_inside_kx()
{
    // Set back to true at the end, as initTestCase set it for the other tests.
    Web_Browser_Available = [] { return false; };
    const QString help_file = App_Path + QStringLiteral("/KXhelp.html");
    // Removing the help file makes the first F1 meet the missing-document case.
    QFile::remove(help_file);
    // A missing document is said in the window, not only on standard error.
    shell.Key(Qt::Key_F1);
    Form_Help *help = Help_Window();
    QVERIFY(help->isVisible());
    // The help window's status line carries the missing-document message.
    QVERIFY(help->Status()->text().contains(QStringLiteral("不见了")));
    help->close();
    const QString kx_dir = qEnvironmentVariable("KX_DIR");
    // Copies the help document, a page it links to and its stylesheet from the installation in
    // KX_DIR; mkpath first creates the help subfolder that the stylesheet path needs.
    for (const char *file : {"KXhelp.html", "Clavora.html", "help/kx-help.css"}) {
        QDir().mkpath(QFileInfo(App_Path + QLatin1Char('/') + QLatin1String(file)).absolutePath());
        QFile::copy(kx_dir + QLatin1Char('/') + QLatin1String(file), App_Path + QLatin1Char('/') + QLatin1String(file));
    }
    shell.Key(Qt::Key_F1);
    QVERIFY(help->isVisible());
    // With the files in place the status line is empty, the browser shows the help file, and no
    // URL reached the desktop handlers.
    QVERIFY(help->Status()->text().isEmpty());
    QCOMPARE(help->Browser()->source().toLocalFile(), App_Path + QStringLiteral("/KXhelp.html"));
    QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("妙指键苑")));
    QVERIFY(recorder.urls.isEmpty());
    // A link inside the document is followed in the window.
    help->Browser()->setSource(QUrl::fromLocalFile(App_Path + QStringLiteral("/Clavora.html")));
    // The linked page loads into the same browser and is not empty.
    QVERIFY(!help->Browser()->toPlainText().isEmpty());
    help->close();
    Web_Browser_Available = [] { return true; };
}

void Test_Message_Boxes::about_shows_the_version()
{
    Form_About about(shell.window);
    QVERIFY(about.Label_Version);
    // The label shows a fixed prefix followed by KX_VERSION, a macro from the build, in a font of
    // at least 12 pixels.
    QCOMPARE(about.Label_Version->text(), QStringLiteral("版本 ") + QStringLiteral(KX_VERSION));
    QVERIFY(about.Label_Version->font().pixelSize() >= 12);
    // done(0) ends the dialog before it goes out of scope.
    about.done(0);
}

// The end boxes say what happened in the part just finished, under a question that fits
// every case; without a summary they explain their buttons.
void Test_Message_Boxes::end_boxes_tell_what_happened()
{
    Form_YesNo two(shell.window);
    // Without Set_Detail the two-button box shows its default text.
    QCOMPARE(two.Detail(), QStringLiteral("重练：从头再来；结束：停止这次练习。"));
    // Set_Detail replaces the text as given, so the summary with 62.50% and 9 is read back
    // unchanged.
    two.Set_Detail(QStringLiteral("第 3 行：正确率 62.50%，错了 9 次。"));
    QCOMPARE(two.Detail(), QStringLiteral("第 3 行：正确率 62.50%，错了 9 次。"));
    Form_YesRetryNo three(shell.window);
    // An empty detail makes the three-button box fall back to its own default text.
    three.Set_Detail(QString());
    QCOMPARE(three.Detail(), QStringLiteral("继续下一部分、重练这一部分，或结束练习。"));
    // The label is found by its object name, so renaming it makes this check fail.
    auto *label = three.findChild<QLabel *>(QStringLiteral("Label_Detail"));
    QVERIFY(label);
    QVERIFY(label->font().pixelSize() >= 12);
    // The label lies inside the box, clear of the buttons.
    QVERIFY(three.rect().contains(label->geometry()));
    // Each of the Button_Count buttons is checked against the label's rectangle.
    for (int i = 0; i < three.Button_Count(); ++i)
        QVERIFY(!label->geometry().intersects(three.Button(i)->geometry()));
}

#include "test_message_boxes.moc"
