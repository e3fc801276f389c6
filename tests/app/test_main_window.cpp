// The main window: screens and their transitions, the picture menus, the right-click menu,
// the hot keys and the keys handed to the shown screen.
#include "app/help.h"
#include "app/hot_keys.h"
#include "app/message_boxes.h"
#include "app/popup_menu.h"
#include "app/shell_fixture.h"
#include "platform/rich_text_box.h"

#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

// Url_Recorder collects every URL that QDesktopServices::openUrl would open, because setUrlHandler
// sends openUrl for a registered scheme to the named slot of this object. The tests then count and
// compare the URLs that a command opened.
class Url_Recorder : public QObject {
    Q_OBJECT
public slots:
    // The slot name has to match the "Open" string given to setUrlHandler. URLs are appended in
    // call order, so urls[0] is the first URL opened since the last clear.
    void Open(const QUrl &url) { urls.append(url); }

public:
    // Cleared in init, so a check such as size() == 1 counts only the URLs opened by the current
    // test.
    QList<QUrl> urls;
};

// Qt Test runs each private slot as a test. initTestCase and cleanupTestCase run once around all
// of them, and init and cleanup run around each one. A slot ending in _data supplies the rows for
// the slot of the same name without the suffix.
class Test_Main_Window : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void starts_at_home();
    void menu_drops_down_and_closes_when_the_pointer_leaves_it();
    void first_activity_slides_in_without_a_slide_out();
    void choosing_the_shown_activity_runs_the_whole_cycle();
    void clicks_during_a_transition_are_dropped();
    void clicks_during_a_menu_drop_are_dropped();
    void right_click_commands_never_drop_a_menu_data();
    void right_click_commands_never_drop_a_menu();
    void right_click_closes_the_open_menu_and_offers_every_command();
    void ctrl_r_opens_the_records_with_button_5_pressed();
    void hot_keys_data();
    void hot_keys();
    void keys_reach_the_shown_activity_before_its_controls();
    void hover_pictures_follow_the_pointer();
    void listen_and_type_without_a_sound_device_changes_nothing();
    void wubi_course_without_a_wubi_method_shows_the_notice();
    void timer_check_ticks_the_shown_activity_until_it_is_left();
    void drum_at_screen_changes_but_not_for_listen_and_type();
    void close_keys_end_the_program_data();
    void close_keys_end_the_program();

private:
    // Shared by all tests. Set_Up runs once, and Open and Close run around each test, so every
    // test starts from the home state that starts_at_home checks.
    Shell_Fixture shell;
    // Kept as a member so it lives as long as the URL handlers that point to it, which are removed
    // in cleanupTestCase.
    Url_Recorder recorder;
};

// Registers the recorder for all four schemes before any test runs, so help keys and links are
// collected instead of being opened.
void Test_Main_Window::initTestCase()
{
    shell.Set_Up();
    for (const char *scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "Open");
    // The recorder stands for the desktop's browser.
    Web_Browser_Available = [] { return true; };
}

// Runs before every test.
void Test_Main_Window::init()
{
    shell.Open();
    recorder.urls.clear();
    // hot_keys installs a hook that captures its own locals by reference. Clearing the hook here
    // keeps it from outliving that test.
    Open_Function_Settings = nullptr;
}

void Test_Main_Window::cleanup()
{
    shell.Close();
}

// Removes the handlers so QDesktopServices keeps no pointer to the recorder once the test object
// is destroyed.
void Test_Main_Window::cleanupTestCase()
{
    for (const char *scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Right after shell.Open, every Navigation field is Nav_None and every flag is clear. No button
// picture is drawn, no screen is visible, and the window has its fixed title and a 640 by 479
// size.
void Test_Main_Window::starts_at_home()
{
    QCOMPARE(Navigation.Current_Screen, Nav_None);
    QCOMPARE(Navigation.Current_Menu, Nav_None);
    QCOMPARE(Navigation.Current_Group, Nav_None);
    QCOMPARE(Navigation.Hover_Button, Nav_None);
    QCOMPARE(Navigation.Selected_Button, Nav_None);
    QVERIFY(!Navigation.Screen_Busy && !Navigation.Menu_Busy && !Navigation.Shortcut_Flag);
    QVERIFY(!Navigation.No_Drum_Flag && !Navigation.Menu_Close_Flag);
    // There are 11 function buttons, indices 0 to 10.
    for (int i = 0; i < 11; ++i)
        QVERIFY(shell.window->Button_Picture(i).isEmpty());
    for (Picture_Box *screen : shell.window->Picture_BG)
        QVERIFY(!screen->isVisible());
    QCOMPARE(shell.window->windowTitle(), QStringLiteral("妙指键苑"));
    QCOMPARE(shell.window->size(), QSize(640, 479));
}

// Button 3 drops the Game menu. Its panel is index 2 in Picture_BG_PopMenu_BG, so button and panel
// indices differ.
void Test_Main_Window::menu_drops_down_and_closes_when_the_pointer_leaves_it()
{
    Form_Clavora *w = shell.window;
    // Time is read from the shell's clock, so a drop costs exactly Slide_Steps * Menu_Drop_Delay.
    // An extra or missing step changes the difference.
    const qint64 before = shell.clock->Now();
    QTest::mouseClick(w->Image_Function_Module[3], Qt::LeftButton);
    // Designed time: one short wait per step.
    QCOMPARE(shell.clock->Now() - before, qint64(Slide_Steps * Menu_Drop_Delay));
    QCOMPARE(Navigation.Current_Menu, qint16(Menu_Index::Game));
    QVERIFY(!Navigation.Menu_Busy);
    Picture_Box *panel = w->Picture_BG_PopMenu_BG[2];
    QVERIFY(panel->isVisible());
    // Fully dropped means the panel is as tall as its menu picture and that picture sits at y 0.
    QCOMPARE(panel->height(), w->Picture_BG_PopMenu[2]->height());
    QCOMPARE(w->Picture_BG_PopMenu[2]->y(), 0);
    // A pressed button i shows "m" followed by 2*i+2, so button 3 shows m8.
    QCOMPARE(w->Button_Picture(3), QStringLiteral("m8"));
    // The effects are logged in play order: the click first, then the glide of the drop.
    QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Effect), QStringList({"click.wav", "glide.wav"}));

    // The pointer over an item highlights it; over the background afterwards it closes the menu.
    QTest::mouseMove(w->Image_Game[1], QPoint(5, 5));
    QCOMPARE(w->Menu_Item_Picture(Menu_Index::Game, 1), QStringLiteral("menuy1"));
    // Entering the menu sets Menu_Close_Flag, which lets a later move over the background close
    // it.
    QVERIFY(Navigation.Menu_Close_Flag);
    QTest::mouseMove(w->Image_Game[2], QPoint(5, 5));
    // Only one item is highlighted at a time; moving to item 2 clears item 1.
    QCOMPARE(w->Menu_Item_Picture(Menu_Index::Game, 1), QString());
    QCOMPARE(w->Menu_Item_Picture(Menu_Index::Game, 2), QStringLiteral("menuy2"));
    // (320, 460) lies on the background below the panel, so the pointer has now left the menu.
    QTest::mouseMove(w->Picture_Main_BG, QPoint(320, 460));
    QVERIFY(!panel->isVisible());
    QCOMPARE(Navigation.Current_Menu, Nav_None);
    QCOMPARE(w->Button_Picture(3), QString());

    // A menu the pointer never entered stays until a press elsewhere.
    QTest::mouseClick(w->Image_Function_Module[0], Qt::LeftButton);
    QTest::mouseMove(w->Picture_Main_BG, QPoint(320, 460));
    QVERIFY(w->Picture_BG_PopMenu_BG[0]->isVisible());
    // A press on the background closes it and clears the pressed picture of button 0.
    QTest::mouseClick(w->Picture_Main_BG, Qt::LeftButton, {}, QPoint(320, 460));
    QVERIFY(!w->Picture_BG_PopMenu_BG[0]->isVisible());
    QCOMPARE(w->Button_Picture(0), QString());
}

// With no screen shown there is nothing to slide out. Only Slide_In_Steps * Screen_Slide_Delay
// passes, and Leave is never called.
void Test_Main_Window::first_activity_slides_in_without_a_slide_out()
{
    Form_Clavora *w = shell.window;
    QTest::mouseClick(w->Image_Function_Module[3], Qt::LeftButton);
    const qint64 before = shell.clock->Now();
    QTest::mouseClick(w->Image_Game[1], Qt::LeftButton);
    // Only the slide-in took time.
    QCOMPARE(shell.clock->Now() - before, qint64(Slide_In_Steps * Screen_Slide_Delay));
    // Game item 1 leads to screen 4, group 3 and Practice_Type 7.
    QCOMPARE(Navigation.Current_Screen, qint16(4));
    QCOMPARE(Navigation.Current_Group, qint16(3));
    QCOMPARE(Navigation.Practice_Type, qint16(7));
    QVERIFY(!Navigation.Screen_Busy);
    QVERIFY(w->Picture_BG[4]->isVisible());
    QCOMPARE(w->Picture_BG[4]->x(), 0);
    // Once the menu is closed, button 3 stays pressed as the button of the current group.
    QCOMPARE(w->Button_Picture(3), QStringLiteral("m8"));
    QVERIFY(!w->Picture_BG_PopMenu_BG[2]->isVisible());

    // Calls filters the recorded calls by their What name.
    QCOMPARE(shell.Calls(QStringLiteral("Leave")).size(), 0);
    const QList<Shell_Call> prepared = shell.Calls(QStringLiteral("Prepare"));
    QCOMPARE(prepared.size(), 1);
    QCOMPARE(prepared[0].Screen, 4);
    QCOMPARE(prepared[0].Item, 1);
    // Prepare runs while Screen_Busy is set and the screen is still hidden. Start runs after the
    // slide, with the screen visible at x 0 and busy cleared.
    QVERIFY(prepared[0].Screen_Busy);
    QVERIFY(!prepared[0].Screen_Visible);
    QCOMPARE(prepared[0].Practice_Type, qint16(7));
    const QList<Shell_Call> started = shell.Calls(QStringLiteral("Start"));
    QCOMPARE(started.size(), 1);
    QVERIFY(!started[0].Screen_Busy);
    QVERIFY(started[0].Screen_Visible);
    QCOMPARE(started[0].Screen_Left, 0);
}

// Enter_Game(2) makes screen 5 current, and choosing the same item again still leaves and
// re-enters it. Time is Slide_Steps * Menu_Drop_Delay for the drop, then (Slide_Steps +
// Slide_In_Steps) * Screen_Slide_Delay for the slide out and back in.
void Test_Main_Window::choosing_the_shown_activity_runs_the_whole_cycle()
{
    Form_Clavora *w = shell.window;
    Enter_Game(2);
    // Cleared so the order below covers only this choice.
    shell.calls.clear();
    const qint64 before = shell.clock->Now();
    QTest::mouseClick(w->Image_Function_Module[3], Qt::LeftButton);
    const qint64 dropped = shell.clock->Now();
    QTest::mouseClick(w->Image_Game[2], Qt::LeftButton);
    QCOMPARE(dropped - before, qint64(Slide_Steps * Menu_Drop_Delay));
    QCOMPARE(shell.clock->Now() - dropped, qint64((Slide_Steps + Slide_In_Steps) * Screen_Slide_Delay));

    QStringList order;
    for (const Shell_Call &c : shell.calls)
        order << c.What;
    QCOMPARE(order, QStringList({"Leave", "Prepare", "Start"}));
    // Left while still shown and idle, prepared while slid out, started once back in place.
    QVERIFY(!shell.calls[0].Screen_Busy);
    QVERIFY(shell.calls[0].Screen_Visible);
    QVERIFY(!shell.calls[1].Screen_Visible);
    QVERIFY(shell.calls[1].Screen_Busy);
    // By the time Prepare runs, Current_Screen already names the new screen, 5.
    QCOMPARE(shell.calls[1].Current_Screen, qint16(5));
    QCOMPARE(shell.calls[2].Screen_Left, 0);
    QVERIFY(w->Picture_BG[5]->isVisible());
}

// Moving from screen 7 to screen 8 is disturbed twice: once from inside Prepare through the probe
// hook, and once from a zero-delay timer that fires when events are next processed.
void Test_Main_Window::clicks_during_a_transition_are_dropped()
{
    Form_Clavora *w = shell.window;
    Enter_Speed_Test(0);
    QVERIFY(w->Picture_BG[7]->isVisible());
    shell.calls.clear();
    // Clicks that arrive while the screens slide: on a button, on a menu item, on a
    // right-click command, and a hot key.
    auto interfere = [w] {
        QTest::mouseClick(w->Image_Function_Module[5], Qt::LeftButton);
        QTest::mouseClick(w->Image_Game[0], Qt::LeftButton);
        Form_PopupMenu::Instance()->Menu_Record->trigger();
        Function_Button_Click(2);
    };
    // On_Prepare runs while Screen_Busy is set, so the clicks arrive in the middle of the
    // transition.
    shell.probes[8]->On_Prepare = interfere;
    QTimer::singleShot(0, w, interfere);
    // The log is cleared so the glide check below covers only this transition.
    Sound_Service::Instance().Clear_Log();
    Enter_Speed_Test(1);

    // None of the four interfering actions took effect. The target screen and group stand, no menu
    // is open and all busy flags are clear.
    QCOMPARE(Navigation.Current_Screen, qint16(8));
    QCOMPARE(Navigation.Current_Group, qint16(4));
    QCOMPARE(Navigation.Current_Menu, Nav_None);
    QVERIFY(!Navigation.Screen_Busy && !Navigation.Menu_Busy && !Navigation.Shortcut_Flag);
    for (Picture_Box *panel : w->Picture_BG_PopMenu_BG)
        QVERIFY(!panel->isVisible());
    // There are 12 screens but only 11 buttons; exactly one screen, 8, is visible.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(w->Picture_BG[i]->isVisible(), i == 8);
    // One Prepare and one Start show that neither the records command nor the hot key started a
    // second transition.
    QCOMPARE(shell.Calls(QStringLiteral("Prepare")).size(), 1);
    QCOMPARE(shell.Calls(QStringLiteral("Start")).size(), 1);
    QVERIFY(!Shell_Fixture::Sounds(Sound_Event::Effect).contains(QStringLiteral("glide.wav")));
    // Button 4 is the Speed Test group's button, pressed as m10 (2*4+2). The clicked button 5
    // never got its menu.
    QCOMPARE(w->Button_Picture(4), QStringLiteral("m10"));
    QCOMPARE(w->Button_Picture(5), QString());

    // Once the transition is over the same click works.
    QTest::mouseClick(w->Image_Function_Module[5], Qt::LeftButton);
    QCOMPARE(Navigation.Current_Menu, qint16(Menu_Index::Other));
}

// The timer fires while the English menu drops, with Menu_Busy set. Clicks on another button, on
// an English item and on a third button must all be ignored.
void Test_Main_Window::clicks_during_a_menu_drop_are_dropped()
{
    Form_Clavora *w = shell.window;
    int drops = 0;
    QTimer::singleShot(0, w, [&] {
        // Arrives during the drop of the English menu.
        QVERIFY(Navigation.Menu_Busy);
        QTest::mouseClick(w->Image_Function_Module[3], Qt::LeftButton);
        QTest::mouseClick(w->Image_English_Type[1], Qt::LeftButton);
        QTest::mouseClick(w->Image_Function_Module[2], Qt::LeftButton);
        ++drops;
    });
    QTest::mouseClick(w->Image_Function_Module[0], Qt::LeftButton);
    // drops == 1 shows the timer's lambda ran exactly once, inside the first click.
    QCOMPARE(drops, 1);
    QCOMPARE(Navigation.Current_Menu, qint16(Menu_Index::English));
    QVERIFY(w->Picture_BG_PopMenu_BG[0]->isVisible());
    QVERIFY(!w->Picture_BG_PopMenu_BG[2]->isVisible());
    QCOMPARE(Navigation.Current_Screen, Nav_None);
    QVERIFY(shell.calls.isEmpty());
    QCOMPARE(w->Button_Picture(0), QStringLiteral("m2"));
}

// Each row is named by its menu captions. command indexes the actions array in the test, and
// screen and group are the expected Navigation values.
void Test_Main_Window::right_click_commands_never_drop_a_menu_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("group");
    QTest::newRow("英文打字 › 键位练习") << 0 << 0 << 0;
    QTest::newRow("英文打字 › 单词练习") << 1 << 9 << 0;
    QTest::newRow("英文打字 › 文章练习") << 2 << 1 << 0;
    QTest::newRow("五笔打字 › 字根练习") << 3 << 10 << 1;
    QTest::newRow("中文打字 › 拼音练习") << 4 << 1 << 1;
    QTest::newRow("自由录入") << 5 << 2 << 2;
    QTest::newRow("打字游戏 › 打地鼠") << 6 << 5 << 3;
    QTest::newRow("速度测试 › 内部测试") << 7 << 8 << 4;
    QTest::newRow("其它功能 › 用户记录") << 8 << 11 << 5;
}

void Test_Main_Window::right_click_commands_never_drop_a_menu()
{
    QFETCH(int, command);
    QFETCH(int, screen);
    QFETCH(int, group);
    Form_Clavora *w = shell.window;
    Form_PopupMenu *menu = Form_PopupMenu::Instance();
    // The order of this array must match the command column, 0 to 8.
    QAction *actions[9] = {menu->Menu_English_Type[0], menu->Menu_English_Type[1], menu->Menu_English_Type[2],
        menu->Menu_Chinese_Wubi_Type[1], menu->Menu_PinYin, menu->Menu_Free_Type, menu->Menu_Game[2],
        menu->Menu_Speed_Test[1], menu->Menu_Record};
    // From another activity, so the group's button changes.
    Enter_Game(0);
    // Right-clicking on screen 3 opens the popup menu.
    QTest::mouseClick(w->Picture_BG[3], Qt::RightButton, {}, QPoint(200, 200));
    QVERIFY(menu->myPopupMenu->isVisible());
    Sound_Service::Instance().Clear_Log();
    actions[command]->trigger();
    // trigger() alone leaves the popup open, so it is hidden before the checks.
    menu->myPopupMenu->hide();

    QCOMPARE(Navigation.Current_Screen, qint16(screen));
    QCOMPARE(Navigation.Current_Group, qint16(group));
    QVERIFY(!Navigation.Shortcut_Flag);
    QVERIFY(!Shell_Fixture::Sounds(Sound_Event::Effect).contains(QStringLiteral("glide.wav")));
    for (Picture_Box *panel : w->Picture_BG_PopMenu_BG)
        QVERIFY(!panel->isVisible());
    QVERIFY(!w->Picture_BG_PopMenu_Wubi->isVisible());
    // Only the new group's button is drawn pressed. Group 5, for example, gives m12 and every
    // other button is empty.
    for (int i = 0; i < 11; ++i)
        QCOMPARE(w->Button_Picture(i), i == group ? QStringLiteral("m") + QString::number(2 * i + 2) : QString());
}

// Right-clicking while the Speed Test menu (button 4, panel 3) is open closes that menu before the
// popup shows.
void Test_Main_Window::right_click_closes_the_open_menu_and_offers_every_command()
{
    Form_Clavora *w = shell.window;
    Form_PopupMenu *menu = Form_PopupMenu::Instance();
    QTest::mouseClick(w->Image_Function_Module[4], Qt::LeftButton);
    QVERIFY(w->Picture_BG_PopMenu_BG[3]->isVisible());
    QTest::mouseClick(w->Picture_Main_BG, Qt::RightButton, {}, QPoint(300, 450));
    QVERIFY(!w->Picture_BG_PopMenu_BG[3]->isVisible());
    QVERIFY(menu->myPopupMenu->isVisible());
    menu->myPopupMenu->hide();

    // Captions and the shortcuts shown beside them.
    const QList<QPair<QAction *, QString>> shortcuts = {{menu->Menu_Min, "Ctrl+M"}, {menu->Menu_Function_Set, "Ctrl+F"},
        {menu->Menu_System_Set, "Ctrl+T"}, {menu->Menu_Record, "Ctrl+R"}, {menu->Menu_Tutorial, "Ctrl+F1"},
        {menu->Menu_Help, "F1"}, {menu->Menu_Exit, "Ctrl+Q"}};
    for (const auto &[action, keys] : shortcuts)
        QCOMPARE(action->shortcut().toString(), keys);
    // Separators are skipped. Submenus count through their menu actions, so their captions appear
    // in this list.
    QStringList top;
    for (QAction *a : menu->myPopupMenu->actions())
        if (!a->isSeparator())
            top << a->text();
    QCOMPARE(top,
        QStringList(
            {"最小化", "我的设置", "英文打字", "中文打字", "自由录入", "打字游戏", "速度测试", "其它功能", "退出"}));
    QStringList games;
    for (QAction *a : menu->Menu_Game)
        games << a->text();
    QCOMPARE(games, QStringList({"警察抓小偷", "吃苹果", "打地鼠", "青蛙过河"}));
    // With Wubi_98 false, item 1 of the Wubi submenu keeps the caption compared below.
    Input_Methods.Wubi_98 = false;
    QCOMPARE(menu->Menu_Chinese_Wubi_Type[1]->text(), QStringLiteral("字根练习"));
}

// Starts on screen 9. Ctrl+R goes straight to the records screen 11, group 5 and Practice_Type 10.
// No menu drops, so no glide plays and button 5 is drawn as m12.
void Test_Main_Window::ctrl_r_opens_the_records_with_button_5_pressed()
{
    Form_Clavora *w = shell.window;
    Enter_English_Type(1);
    shell.calls.clear();
    Sound_Service::Instance().Clear_Log();
    shell.Key(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(Navigation.Current_Screen, qint16(11));
    QCOMPARE(Navigation.Current_Group, qint16(5));
    QCOMPARE(Navigation.Practice_Type, qint16(10));
    QCOMPARE(w->Button_Picture(5), QStringLiteral("m12"));
    QCOMPARE(w->Button_Picture(0), QString());
    QVERIFY(!w->Picture_BG_PopMenu_BG[4]->isVisible());
    QVERIFY(!Shell_Fixture::Sounds(Sound_Event::Effect).contains(QStringLiteral("glide.wav")));
    QVERIFY(!Navigation.Shortcut_Flag);
    // The key was a command: the shown activity saw the Ctrl key but never the R.
    for (const auto &key : shell.probes[9]->keys_down)
        QVERIFY(key.first != 'R');
    // The records command left screen 9 exactly once.
    QCOMPARE(shell.Calls(QStringLiteral("Leave")).size(), 1);
}

// expect takes one of five forms. "url:" gives a file under App_Path, and "modal:" gives the
// objectName of a dialog. "settings", "minimised" and "nothing" are the other three.
void Test_Main_Window::hot_keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expect");
    QTest::newRow("F1 help") << int(Qt::Key_F1) << 0 << "url:KXhelp.html";
    QTest::newRow("Ctrl+F1 tutorial") << int(Qt::Key_F1) << int(Qt::ControlModifier) << "url:Clavora.html";
    QTest::newRow("Alt+F1 About") << int(Qt::Key_F1) << int(Qt::AltModifier) << "modal:Form_About";
    QTest::newRow("Ctrl+T system settings") << int(Qt::Key_T) << int(Qt::ControlModifier) << "modal:Form_System_Set";
    QTest::newRow("Ctrl+F function settings") << int(Qt::Key_F) << int(Qt::ControlModifier) << "settings";
    QTest::newRow("Ctrl+M minimise") << int(Qt::Key_M) << int(Qt::ControlModifier) << "minimised";
    QTest::newRow("Shift+F1 is no hot key") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << "nothing";
}

void Test_Main_Window::hot_keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expect);
    Form_Clavora *w = shell.window;
    QString modal_seen;
    // Registered before the key is sent, because the dialog blocks until closed. Escape closes it
    // so that shell.Key returns.
    if (expect.startsWith(QLatin1String("modal:")))
        When_Modal([&](QWidget *modal) {
            modal_seen = modal->objectName();
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        });
    int settings_opened = 0;
    bool settings_button_enabled = true;
    // The hook replaces the settings window. It records that it was called with false and whether
    // button 6 was enabled while it ran.
    Open_Function_Settings = [&](bool simple) {
        ++settings_opened;
        QVERIFY(!simple);
        settings_button_enabled = w->Image_Function_Module[6]->isEnabled();
    };

    shell.Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (expect.startsWith(QLatin1String("url:"))) {
        QCOMPARE(recorder.urls.size(), 1);
        // For "url:KXhelp.html", mid(4) gives KXhelp.html, expected as App_Path + "/" +
        // KXhelp.html.
        QCOMPARE(recorder.urls[0].toLocalFile(), App_Path + QLatin1Char('/') + expect.mid(4));
    } else if (expect.startsWith(QLatin1String("modal:"))) {
        QCOMPARE(modal_seen, expect.mid(6));
        QVERIFY(!QApplication::activeModalWidget());
    } else if (expect == QLatin1String("settings")) {
        QCOMPARE(settings_opened, 1);
        QVERIFY(!settings_button_enabled);
        // Button 6 is disabled only while the settings run and is enabled again afterwards.
        QVERIFY(w->Image_Function_Module[6]->isEnabled());
    } else if (expect == QLatin1String("minimised")) {
        QVERIFY(w->windowState() & Qt::WindowMinimized);
    } else {
        QVERIFY(recorder.urls.isEmpty());
        QCOMPARE(settings_opened, 0);
    }
    // Every row that triggers a command plays the click first; the "nothing" row is not checked.
    if (expect != QLatin1String("nothing"))
        QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Effect).value(0), QStringLiteral("click.wav"));
    // The command's button is put back: on the home screen no button is drawn.
    for (int i = 0; i < 11; ++i)
        QCOMPARE(w->Button_Picture(i), QString());
}

// A text box on screen 6 has focus. The probe swallows 'B', so the box receives only a and C.
void Test_Main_Window::keys_reach_the_shown_activity_before_its_controls()
{
    Form_Clavora *w = shell.window;
    Enter_Game(3);
    auto *box = new Rich_Text_Box(w->Picture_BG[6]);
    box->setGeometry(10, 10, 200, 40);
    box->show();
    box->setFocus();
    QCOMPARE(w->focusWidget(), box);
    Probe_Activity *probe = shell.probes[6];
    probe->swallow_key = 'B';

    shell.Key(Qt::Key_A);
    shell.Key(Qt::Key_B);
    shell.Key(Qt::Key_C, Qt::ShiftModifier);
    // toLower is needed because Shift makes the third letter upper case.
    QCOMPARE(box->Text().toLower(), QStringLiteral("ac"));
    // Shift arrives as its own key with flag 0. The C that follows carries flag 1.
    QCOMPARE(probe->keys_down, (QList<QPair<int, int>>{{'A', 0}, {'B', 0}, {Key_Code::Shift, 1}, {'C', 1}}));
    QCOMPARE(probe->keys_up.size(), 4);
    QCOMPARE(probe->keys_up[2], (QPair<int, int>('C', 1)));

    // A hot key is a command, not a key for the screen.
    shell.Key(Qt::Key_F1);
    // F1 opened the help URL but never reached the screen, which still has 4 keys down.
    QCOMPARE(probe->keys_down.size(), 4);
    QCOMPARE(recorder.urls.size(), 1);
}

// A hovered button i shows "m" followed by 2*i+1: button 1 shows m3, button 8 shows m17 and button
// 4 shows m9.
void Test_Main_Window::hover_pictures_follow_the_pointer()
{
    Form_Clavora *w = shell.window;
    QTest::mouseMove(w->Image_Function_Module[1], QPoint(10, 10));
    QCOMPARE(w->Button_Picture(1), QStringLiteral("m3"));
    QTest::mouseMove(w->Image_Function_Module[8], QPoint(5, 5));
    QCOMPARE(w->Button_Picture(1), QString());
    QCOMPARE(w->Button_Picture(8), QStringLiteral("m17"));
    QTest::mouseMove(w->Picture_Main_BG, QPoint(320, 470));
    QCOMPARE(w->Button_Picture(8), QString());

    // After a click the button stays pressed under the pointer until it has been elsewhere.
    Enter_Game(0);
    // The click drops the Speed Test menu while group 3 is current, and the clicked button shows
    // the pressed m10.
    QTest::mouseClick(w->Image_Function_Module[4], Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(w->Button_Picture(4), QStringLiteral("m10"));
    QTest::mouseMove(w->Image_Function_Module[4], QPoint(12, 12));
    QCOMPARE(w->Button_Picture(4), QStringLiteral("m10"));
    QTest::mouseMove(w->Image_Function_Module[5], QPoint(12, 12));
    QCOMPARE(w->Button_Picture(5), QStringLiteral("m11"));
    QTest::mouseMove(w->Image_Function_Module[4], QPoint(12, 12));
    // After the pointer has been over button 5, returning to button 4 shows the hover picture m9,
    // not the pressed one.
    QCOMPARE(w->Button_Picture(4), QStringLiteral("m9"));
    // The menu's own button stays pressed while the menu is open, the group's comes back after.
    QTest::mouseMove(w->Image_Speed_Test[0], QPoint(5, 5));
    QCOMPARE(w->Button_Picture(4), QStringLiteral("m10"));
    // Leaving the entered menu over the screen closes it. Button 4 clears and group 3's button
    // returns to m8.
    QTest::mouseMove(w->Picture_BG[3], QPoint(300, 300));
    QCOMPARE(w->Button_Picture(4), QString());
    QCOMPARE(w->Button_Picture(3), QStringLiteral("m8"));
}

// Without a sound device, English item 3 is refused with a notice. The game on screen 4 stays
// shown and no screen call is made.
void Test_Main_Window::listen_and_type_without_a_sound_device_changes_nothing()
{
    Form_Clavora *w = shell.window;
    Enter_Game(1);
    shell.calls.clear();
    System_Parameter.Sound_Card_Exist = false;
    QString notice;
    // The program's own notice box says what is missing and what to do.
    When_Modal([&](QWidget *modal) {
        // The notice is a Form_WubiPin. Background gives its picture name, and Space closes it.
        auto *box = qobject_cast<Form_WubiPin *>(modal);
        QVERIFY(box);
        notice = box->Background();
        QTest::keyClick(box, Qt::Key_Space);
    });
    QTest::mouseClick(w->Image_Function_Module[0], Qt::LeftButton);
    QTest::mouseClick(w->Image_English_Type[3], Qt::LeftButton);
    QCOMPARE(notice, QStringLiteral("bgnosound"));
    QCOMPARE(Navigation.Current_Screen, qint16(4));
    QCOMPARE(Navigation.Current_Group, qint16(3));
    QVERIFY(shell.calls.isEmpty());
    QCOMPARE(w->Button_Picture(3), QStringLiteral("m8"));
    QCOMPARE(w->Button_Picture(0), QString());
    QVERIFY(!w->Picture_BG_PopMenu_BG[0]->isVisible());
}

// Skipped when a Wubi input method is present, because the notice would not appear.
void Test_Main_Window::wubi_course_without_a_wubi_method_shows_the_notice()
{
    Detect_Input_Methods();
    if (!Input_Methods.Wubi_Layout_Id.isEmpty())
        QSKIP("a Wubi input method is installed in this session");
    Form_Clavora *w = shell.window;
    QString notice;
    When_Modal([&](QWidget *modal) {
        auto *box = qobject_cast<Form_WubiPin *>(modal);
        QVERIFY(box);
        notice = box->Background();
        QTest::keyClick(box, Qt::Key_Space);
    });
    QTest::mouseClick(w->Image_Function_Module[1], Qt::LeftButton);
    // Hovering over Chinese item 0 opens the Wubi submenu.
    QTest::mouseMove(w->Image_Chinese_Type[0], QPoint(5, 5));
    QVERIFY(w->Picture_BG_PopMenu_Wubi->isVisible());
    // Wubi item 2 needs an input method, so it shows the bgwubi notice, prepares nothing and
    // closes the submenu.
    QTest::mouseClick(w->Image_Wubi_MenuItem[2], Qt::LeftButton);
    QCOMPARE(notice, QStringLiteral("bgwubi"));
    QVERIFY(shell.Calls(QStringLiteral("Prepare")).isEmpty());
    QVERIFY(!w->Picture_BG_PopMenu_Wubi->isVisible());

    // The roots are typed as letters and need no input method.
    QTest::mouseClick(w->Image_Function_Module[1], Qt::LeftButton);
    QTest::mouseClick(w->Image_Chinese_Type[0], Qt::LeftButton);
    QTest::mouseClick(w->Image_Wubi_MenuItem[1], Qt::LeftButton);
    QCOMPARE(Navigation.Current_Screen, qint16(10));
    QCOMPARE(Navigation.Practice_Type, qint16(4));
    QCOMPARE(shell.Calls(QStringLiteral("Prepare")).value(0).Item, 4);
}

// Only the shown screen 8 is ticked; screen 7 never is. Other_Function(1) leaves the screen, stops
// every timer and plays at least one stop effect, while Timer_Check keeps its 10 ms interval.
void Test_Main_Window::timer_check_ticks_the_shown_activity_until_it_is_left()
{
    Form_Clavora *w = shell.window;
    Enter_Speed_Test(1);
    w->Timer_Check->start();
    w->Timer_Move_Picture->start();
    // QTRY_VERIFY processes events until the condition holds or its timeout runs out.
    QTRY_VERIFY(shell.probes[8]->ticks > 0);
    QCOMPARE(shell.probes[7]->ticks, 0);
    Other_Function(1);
    for (QTimer *timer : w->All_Timers())
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
    QCOMPARE(w->Timer_Check->interval(), 10);
    QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Stop_Effect).size() >= 1, true);
}

// Entering a game plays drum.wav once. English item 3 (screen 1, Practice_Type 3) plays none, and
// No_Drum_Flag is clear again afterwards.
void Test_Main_Window::drum_at_screen_changes_but_not_for_listen_and_type()
{
    Enter_Game(0);
    QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Music_Open), QStringList({"drum.wav"}));
    Sound_Service::Instance().Clear_Log();
    Enter_English_Type(3);
    QCOMPARE(Navigation.Current_Screen, qint16(1));
    QCOMPARE(Navigation.Practice_Type, qint16(3));
    QVERIFY(!Shell_Fixture::Sounds(Sound_Event::Music_Open).contains(QStringLiteral("drum.wav")));
    QVERIFY(!Navigation.No_Drum_Flag);
    Sound_Service::Instance().Clear_Log();
    Enter_Game(0);
    QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Music_Open), QStringList({"drum.wav"}));
    // Music off: the drum is silent.
    System_Parameter.BG_Music_Flag = 0;
    Sound_Service::Instance().Clear_Log();
    Enter_Game(1);
    QVERIFY(Shell_Fixture::Sounds(Sound_Event::Music_Open).isEmpty());
}

// Each step is passed to the child program as one argument, in the "key:" or "store:" form
// followed by two numbers. The child's standard output must equal output exactly, so the count and
// order of its lines matter.
void Test_Main_Window::close_keys_end_the_program_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("output");
    QTest::newRow("F12 by default") << QStringList({"key:122:0", "key:123:1", "key:123:0", "key:65:0"})
                                    << "sent 1\nsent 2\nexit 0\n";
    QTest::newRow("Alt+F4") << QStringList({"key:115:0", "key:115:4"}) << "sent 1\nexit 0\n";
    QTest::newRow("Ctrl+Q") << QStringList({"key:81:0", "key:81:2"}) << "sent 1\nexit 0\n";
    // The stored key is read at every press, so a new one counts at once and F12 no more.
    QTest::newRow("a new close key") << QStringList({"store:75:3", "key:123:0", "key:75:2", "key:75:3"})
                                     << "sent 2\nsent 3\nexit 0\n";
    QTest::newRow("no exit") << QStringList({"key:112:1", "key:81:0"}) << "sent 1\nsent 2\n";
}

// Runs in a separate process because a close key ends the program. The settings file lives in a
// temporary directory, so a stored key does not carry over between rows.
void Test_Main_Window::close_keys_end_the_program()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, output);
    // QTemporaryDir removes the directory when it goes out of scope.
    QTemporaryDir dir;
    QProcess child;
    // An unset KX_TEST_BIN gives an empty prefix.
    child.setProgram(qEnvironmentVariable("KX_TEST_BIN") + QStringLiteral("/child_main_window_keys"));
    child.setArguments(QStringList{dir.filePath(QStringLiteral("settings.db"))} + steps);
    child.start();
    // Fails if the child runs longer than 60 seconds. Every row, including "no exit", must end
    // with exit code 0.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()), output);
    QCOMPARE(child.exitCode(), 0);
}

// QTEST_MAIN provides main(). The moc include is required because both Q_OBJECT classes are
// declared in this source file.
QTEST_MAIN(Test_Main_Window)
#include "test_main_window.moc"
