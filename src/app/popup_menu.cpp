/*
 * Builds the main window's right-click menu out of QActions, each wired through Add to a
 * navigation command, and keeps the one live instance reachable through Instance(). The
 * constructor records itself, fills the top menu and its submenus, builds a separate two-item menu
 * that reuses the character-review actions, then styles every submenu. Add makes each command do
 * nothing while Navigation.Screen_Busy is set, and holds Navigation.Shortcut_Flag at the item's
 * shortcut_command value only for the command's run. Refresh_Wubi_Menu recaptions one Wubi item
 * after a fresh input-method detection.
 */
#include "app/popup_menu.h"

#include "app/navigation.h"
#include "chinese/input_method.h"
#include "stats/stats_commands.h"
#include "notebook/form_mistake_notebook.h"
#include "own/form_own_material.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {
// Set by the constructor and cleared by the destructor only when it still points at that object,
// so destroying an older instance never clears a newer one.
Form_PopupMenu *The_Popup_Menu = nullptr;

// The skin's white cards and teal highlight, so the menu sits well on the window.
const char *const Menu_Style = "QMenu { background: #ffffff; border: 1px solid #b9d3dc; padding: 4px; }"
                               "QMenu::item { padding: 5px 30px 5px 22px; color: #2b3a42; border-radius: 4px; }"
                               "QMenu::item:selected { background: #26a69a; color: white; }"
                               "QMenu::item:disabled { color: #9aa8b0; }"
                               "QMenu::separator { height: 1px; background: #d3e4ea; margin: 4px 8px; }"
                               "QMenu::right-arrow { width: 8px; height: 8px; }";
} // namespace

Form_PopupMenu *Form_PopupMenu::Instance()
{
    return The_Popup_Menu;
}

// The object and both QMenus are parented to main_window, so they go when the window is deleted.
Form_PopupMenu::Form_PopupMenu(QWidget *main_window) : QObject(main_window)
{
    The_Popup_Menu = this;
    myPopupMenu = new QMenu(main_window);
    myPopupMenu->setObjectName(QStringLiteral("myPopupMenu"));
    myPopupMenu->setStyleSheet(QString::fromLatin1(Menu_Style));
    QMenu *top = myPopupMenu;

    // Activity items first click their group's function button, then call the entry with the
    // item's index; for example, English item 2 runs Function_Button_Click(0), then
    // Enter_English_Type(2).
    Menu_Min = Add(top, QStringLiteral("最小化"), QStringLiteral("Ctrl+M"), [] { Function_Button_Click(9); });
    QMenu *settings = top->addMenu(QStringLiteral("我的设置"));
    Menu_Function_Set
        = Add(settings, QStringLiteral("功能设置"), QStringLiteral("Ctrl+F"), [] { Function_Button_Click(6); });
    Menu_System_Set = Add(settings, QStringLiteral("系统设置"), QStringLiteral("Ctrl+T"), [] { Other_Function(0); });
    top->addSeparator();

    QMenu *english = top->addMenu(QStringLiteral("英文打字"));
    const char *const english_items[4] = {"键位练习", "单词练习", "文章练习", "听打练习"};
    for (int i = 0; i < 4; ++i)
        Menu_English_Type[i] = Add(english, QString::fromUtf8(english_items[i]), QString(), [i] {
            Function_Button_Click(0);
            Enter_English_Type(i);
        });

    QMenu *chinese = top->addMenu(QStringLiteral("中文打字"));
    QMenu *wubi = chinese->addMenu(QStringLiteral("五笔打字"));
    const char *const wubi_items[9] = {
        "综合练习", "字根练习", "一级简码", "二级简码", "二字词组", "三字词组", "多字词组", "常用字练习", "识别码练习"};
    // Wubi item i becomes Chinese course 3 + i: item 0 is course 3 and item 8 is course 11. Pinyin
    // and listen-and-type below use courses 1 and 2.
    for (int i = 0; i < 9; ++i)
        Menu_Chinese_Wubi_Type[i] = Add(wubi, QString::fromUtf8(wubi_items[i]), QString(), [i] {
            Function_Button_Click(1);
            Enter_Chinese_Type(3 + i);
        });
    Menu_PinYin = Add(chinese, QStringLiteral("拼音练习"), QString(), [] {
        Function_Button_Click(1);
        Enter_Chinese_Type(1);
    });
    Menu_Chinese_Audition = Add(chinese, QStringLiteral("听打练习"), QString(), [] {
        Function_Button_Click(1);
        Enter_Chinese_Type(2);
    });

    Menu_Free_Type = Add(top, QStringLiteral("自由录入"), QString(), [] { Function_Button_Click(2); });

    QMenu *games = top->addMenu(QStringLiteral("打字游戏"));
    const char *const game_items[4] = {"警察抓小偷", "吃苹果", "打地鼠", "青蛙过河"};
    for (int i = 0; i < 4; ++i)
        Menu_Game[i] = Add(games, QString::fromUtf8(game_items[i]), QString(), [i] {
            Function_Button_Click(3);
            Enter_Game(i);
        });

    QMenu *tests = top->addMenu(QStringLiteral("速度测试"));
    const char *const test_items[2] = {"外部测试", "内部测试"};
    for (int i = 0; i < 2; ++i)
        Menu_Speed_Test[i] = Add(tests, QString::fromUtf8(test_items[i]), QString(), [i] {
            Function_Button_Click(4);
            Enter_Speed_Test(i);
        });

    QMenu *other = top->addMenu(QStringLiteral("其它功能"));
    // Records is the one item under 其它功能 that also clicks a function button (5) before its
    // command.
    Menu_Record = Add(other, QStringLiteral("用户记录"), QStringLiteral("Ctrl+R"), [] {
        Function_Button_Click(5);
        Other_Function(1);
    });
    Menu_Tutorial = Add(other, QStringLiteral("打字教程"), QStringLiteral("Ctrl+F1"), [] { Other_Function(2); });
    Menu_Help = Add(other, QStringLiteral("系统帮助"), QStringLiteral("F1"), [] { Function_Button_Click(7); });
    other->addSeparator();
    // The learner tools are passed as plain functions and run without any function-button click
    // first.
    Menu_Key_Heatmap = Add(other, QStringLiteral("键盘热图"), QStringLiteral("Ctrl+H"), &Open_Key_Heatmap);
    Menu_Weak_Keys = Add(other, QStringLiteral("弱键练习"), QStringLiteral("Ctrl+W"), &Open_Weak_Key_Practice);
    Menu_Progress = Add(other, QStringLiteral("学习进度"), QStringLiteral("Ctrl+J"), &Open_Progress);
    Menu_Mistake_Notebook = Add(other, QStringLiteral("错词本"), QStringLiteral("Ctrl+B"), &Show_Mistake_Notebook);
    Menu_Word_Review = Add(other, QStringLiteral("复习错词"), QString(), &Start_Word_Review);
    QMenu *character_review = other->addMenu(Character_Review_Caption);
    Menu_Character_Review[0] = Add(character_review, QStringLiteral("用拼音复习"), QString(),
        [] { Start_Character_Review(Character_Review_Method::Pinyin); });
    Menu_Character_Review[1] = Add(character_review, QStringLiteral("用五笔复习"), QString(),
        [] { Start_Character_Review(Character_Review_Method::Wubi); });
    Menu_Own_Material = Add(other, QStringLiteral("我的材料"), QStringLiteral("Ctrl+L"), &Show_Own_Material);
    top->addSeparator();

    // Exit passes false, so Shortcut_Flag stays false while button 10 runs.
    Menu_Exit = Add(
        top, QStringLiteral("退出"), QStringLiteral("Ctrl+Q"), [] { Function_Button_Click(10); }, false);

    // This menu holds the same two QAction objects as the 复习错字 submenu, so choosing from either
    // runs the same connected command.
    Menu_Character_Review_Choice = new QMenu(main_window);
    Menu_Character_Review_Choice->setObjectName(QStringLiteral("Menu_Character_Review_Choice"));
    Menu_Character_Review_Choice->setStyleSheet(QString::fromLatin1(Menu_Style));
    Menu_Character_Review_Choice->addActions({Menu_Character_Review[0], Menu_Character_Review[1]});

    // Menus made by addMenu(title) are children of the menu they were added to, and findChildren
    // searches recursively. The nested Wubi and character-review submenus therefore get the style
    // too.
    for (QMenu *menu : myPopupMenu->findChildren<QMenu *>())
        menu->setStyleSheet(QString::fromLatin1(Menu_Style));
}

Form_PopupMenu::~Form_PopupMenu()
{
    if (The_Popup_Menu == this)
        The_Popup_Menu = nullptr;
}

// The command is moved into the slot. A trigger while a screen slides is dropped, not queued.
// After the command the flag goes back to false, not to its earlier value.
QAction *Form_PopupMenu::Add(
    QMenu *menu, const QString &caption, const QString &shortcut, std::function<void()> command, bool shortcut_command)
{
    QAction *action = menu->addAction(caption);
    if (!shortcut.isEmpty()) {
        // Shown beside the caption; the keys themselves are the main window's hot keys.
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(action, &QAction::triggered, this, [command = std::move(command), shortcut_command] {
        if (Navigation.Screen_Busy)
            return;
        Navigation.Shortcut_Flag = shortcut_command;
        command();
        Navigation.Shortcut_Flag = false;
    });
    return action;
}

void Form_PopupMenu::Refresh_Wubi_Menu()
{
    // Detection runs first so Input_Methods.Wubi_98 is current. Item 1 then reads 码元练习 for the 98
    // edition and 字根练习 otherwise.
    Detect_Input_Methods();
    Menu_Chinese_Wubi_Type[1]->setText(Input_Methods.Wubi_98 ? QStringLiteral("码元练习") : QStringLiteral("字根练习"));
}
