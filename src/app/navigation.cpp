/*
 * Runs the main window's navigation: the eleven function buttons (0 to 10), the drop-down menus
 * with the Wubi submenu, the sliding screens (0 to 11) and the entry into each activity. All
 * shared state lives in the global Navigation record. Screen and menu slides let events run while
 * they wait, so a click can arrive in the middle of one; Busy() turns most commands away until
 * Screen_Busy and Menu_Busy are cleared again. An activity is entered in a fixed order:
 * Menu_Item_Prologue (or Leave_Current_Mode), then Hide_Screen, the activity's Prepare,
 * Show_Screen and finally its Start.
 */
#include "app/navigation.h"

#include "app/activity.h"
#include "app/captions.h"
#include "app/form_about.h"
#include "app/form_clavora.h"
#include "app/help.h"
#include "app/layout.h"
#include "app/message_boxes.h"
#include "app/popup_menu.h"
#include "app/startup.h"
#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "notebook/form_mistake_notebook.h"
#include "own/form_own_material.h"
#include "stats/stats_commands.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/picture_library.h"
#include "platform/sound.h"
#include "practice/core/practice_state.h"
#include "settings/form_system_set.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QMenu>
#include <QMessageBox>
#include <QTimer>

Navigation_Record Navigation;
// Function_Button_Click calls this with true once any screen has been shown, and with false on the
// bare home screen.
std::function<void(bool simple)> Open_Function_Settings;

void Reset_Navigation()
{
    // Replaces every field with the record's default-constructed value.
    Navigation = Navigation_Record();
}

namespace {
// The function button of each menu's activities.
constexpr int Group_Of_Menu[5] = {0, 1, 3, 4, 5};
// Highlight pictures of the menu items.
const char *const Item_Picture_Prefix[Menu_Count] = {"menue", "menuc", "menuy", "menuce", "menuq", "menuw"};

// Screen_Busy lasts from Hide_Screen to the end of Show_Screen, and Menu_Busy lasts through
// Show_Pop_Menu's unroll.
bool Busy()
{
    return Navigation.Screen_Busy || Navigation.Menu_Busy;
}

QString Button_Hover_Picture(int i)
{
    // Hover pictures take the odd numbers and pressed pictures the even ones: button 0 gives "m1"
    // and "m2", button 10 gives "m21" and "m22".
    return QStringLiteral("m") + QString::number(2 * i + 1);
}

QString Button_Pressed_Picture(int i)
{
    return QStringLiteral("m") + QString::number(2 * i + 2);
}

// Each function button shows its hover picture while pointed at, its pressed picture while
// it is the selected one, and nothing otherwise (the background has the plain buttons).
void Refresh_Button_Pictures()
{
    Form_Clavora *window = Main_Window();
    if (!window)
        return;
    // Hover is checked first, so a button that is both pointed at and selected shows its hover
    // picture. An empty name clears the overlay and leaves the background's plain button.
    for (int i = 0; i < 11; ++i) {
        QString name;
        if (i == Navigation.Hover_Button)
            name = Button_Hover_Picture(i);
        else if (i == Navigation.Selected_Button)
            name = Button_Pressed_Picture(i);
        window->Set_Button_Picture(i, name);
    }
}

// Back to the buttons of the activity in progress (none on the home screen).
void Show_Group_Button()
{
    Navigation.Hover_Button = Nav_None;
    // The selected button falls back to the group of the running activity, so a menu button that
    // was pressed but led nowhere goes dark again.
    Navigation.Selected_Button = Navigation.Current_Group;
    Refresh_Button_Pictures();
}

void Hide_Wubi_Menu()
{
    Form_Clavora *window = Main_Window();
    if (!window)
        return;
    window->Picture_BG_PopMenu_Wubi->hide();
    // The hovered item is cleared before it is forgotten; otherwise the next time the submenu
    // opens it would still show a stale highlight.
    if (Navigation.Hover_Item[Menu_Index::Wubi] != Nav_None)
        window->Set_Menu_Item_Picture(Menu_Index::Wubi, Navigation.Hover_Item[Menu_Index::Wubi], QString());
    Navigation.Hover_Item[Menu_Index::Wubi] = Nav_None;
}

// Hides the open menu panel and the Wubi submenu.
void Hide_Menus()
{
    Form_Clavora *window = Main_Window();
    if (!window)
        return;
    const int g = Navigation.Current_Menu;
    // Only indices 0 to 4 have a panel of their own; the Wubi submenu is hidden separately just
    // below.
    if (g >= 0 && g < 5)
        window->Picture_BG_PopMenu_BG[g]->hide();
    Hide_Wubi_Menu();
    Navigation.Current_Menu = Nav_None;
    Navigation.Menu_Close_Flag = false;
}

void Show_Wubi_Menu()
{
    Form_Clavora *window = Main_Window();
    // The Wubi submenu is shown only while the Chinese menu is the open one.
    if (!window || Navigation.Current_Menu != Menu_Index::Chinese)
        return;
    window->Picture_BG_PopMenu_Wubi->raise();
    window->Picture_BG_PopMenu_Wubi->show();
}

// Waits until a deadline on the program's clock, letting events run; each step of a slide
// ends on its own deadline so drawing time does not stretch the slide.
void Delay_Until(qint64 deadline)
{
    const qint64 left = deadline - Get_Tick_Count();
    // When a step's deadline has already passed, the wait is zero rather than negative, so a slow
    // step shortens the next one instead of adding to the slide.
    Delay_Time(float(left > 0 ? left : 0));
}

QString Item_Picture(int menu, int item)
{
    // With Wubi 98 installed, item 1 of the Wubi menu has its own picture; otherwise the picture
    // is the prefix plus the item, e.g. menu 1, item 2 gives "menuc2".
    if (menu == Menu_Index::Wubi && item == 1 && Input_Methods.Wubi_98)
        return QStringLiteral("menuw198");
    return QString::fromLatin1(Item_Picture_Prefix[menu]) + QString::number(item);
}

// The common start of every item of the English, Chinese, game and speed-test menus.
// False when the item cannot run (listen-and-type without a sound device).
bool Menu_Item_Prologue(int menu, bool listen_and_type)
{
    // Keyboard shortcuts and listen-and-type start without the click sound.
    if (!Navigation.Shortcut_Flag && !listen_and_type)
        Play_Click_Sound();
    Hide_Menus();
    // Without a sound card the current group is left unchanged and the running activity is not
    // left; only the highlight returns and the notice is shown.
    if (listen_and_type && !System_Parameter.Sound_Card_Exist) {
        Show_Group_Button();
        Show_No_Sound_Card_Message();
        return false;
    }
    if (menu == Menu_Index::English)
        Switch_To_English();
    // The function button that owns this menu becomes the group, so it stays pressed while the
    // activity runs.
    Navigation.Current_Group = qint16(Group_Of_Menu[menu]);
    Show_Group_Button();
    if (menu == Menu_Index::Chinese) {
        // The article screen's layouts may have been slid aside by the article practice.
        if (Form_Clavora *window = Main_Window())
            for (const char *name : {"Picture_Article_BG_1", "Picture_Article_BG_2"})
                if (auto *panel = window->Picture_BG[1]->findChild<QWidget *>(QString::fromLatin1(name)))
                    panel->move(0, panel->y());
        Detect_Input_Methods();
    }
    // Stops the old activity, its timers and its sounds before Enter_Activity slides the new
    // screen in.
    Leave_Current_Mode();
    return true;
}

// Hide, the owner's initialisation, show, the owner's start.
void Enter_Activity(int practice_type, int screen, int item)
{
    Form_Clavora *window = Main_Window();
    if (!window)
        return;
    // Set before the slide so that Prepare and Start can read the new practice type.
    Navigation.Practice_Type = qint16(practice_type);
    Hide_Screen(screen);
    Activity *activity = window->Activity_Of(screen);
    if (activity) {
        // Prepare runs while the screen is hidden, so the learner never sees it being filled in.
        activity->Prepare(item);
    } else if (!window->Picture_BG[screen]->Has_Picture()) {
        // A screen without its activity still shows its background.
        const Control_Rect *r = Find_Control_Rect("Form_Clavora", "Picture_BG", screen);
        // The background picture is taken from the layout table entry for this screen, and only
        // when the entry names one.
        if (r && r->Picture)
            Load_Picture_To_PictureBox(window->Picture_BG[screen], QString::fromLatin1(r->Picture));
    }
    Show_Screen(screen);
    if (activity)
        activity->Start();
    else
        window->setFocus(Qt::OtherFocusReason);
}
} // namespace

void Function_Button_Hover(int i)
{
    // A button that has just been clicked shows no hover picture until the pointer reaches another
    // area or another button, which clears Hover_Off_Button.
    if (i == Navigation.Hover_Off_Button)
        return;
    Navigation.Hover_Off_Button = Nav_None;
    // Pointing at the same button again does not redraw.
    if (Navigation.Hover_Button == i)
        return;
    Navigation.Hover_Button = qint16(i);
    Refresh_Button_Pictures();
}

void Pointer_Over_Other_Area()
{
    Navigation.Hover_Off_Button = Nav_None;
    if (Navigation.Hover_Button != Nav_None) {
        Navigation.Hover_Button = Nav_None;
        Refresh_Button_Pictures();
    }
    // Menu_Close_Flag is set once the pointer has been over a menu item, so leaving the items
    // after that closes the menu.
    if (Navigation.Menu_Close_Flag)
        Close_Pop_Menu();
}

void Menu_Item_Hover(int menu, int item)
{
    Form_Clavora *window = Main_Window();
    // Indices without an item control are ignored.
    if (!window || !window->Menu_Item(menu, item))
        return;
    Navigation.Menu_Close_Flag = true;
    Navigation.Hover_Off_Button = Nav_None;
    if (Navigation.Hover_Button != Nav_None) {
        Navigation.Hover_Button = Nav_None;
        Refresh_Button_Pictures();
    }
    const qint16 previous = Navigation.Hover_Item[menu];
    // Only one item per menu is highlighted: the previously hovered one is cleared before the new
    // one is drawn.
    if (previous != item && previous != Nav_None)
        window->Set_Menu_Item_Picture(menu, previous, QString());
    Navigation.Hover_Item[menu] = qint16(item);
    window->Set_Menu_Item_Picture(menu, item, Item_Picture(menu, item));
    if (menu == Menu_Index::Chinese) {
        // Item 0 of the Chinese menu opens the Wubi submenu while pointed at; every other item
        // closes it.
        if (item == 0)
            Show_Wubi_Menu();
        else
            Hide_Wubi_Menu();
    }
}

void Menu_Item_Click(int menu, int item)
{
    switch (menu) {
    case Menu_Index::English: Enter_English_Type(item); break;
    case Menu_Index::Chinese:
        // Clicking the Wubi entry only opens its submenu; the courses themselves are chosen inside
        // it.
        if (item == 0) {
            if (!Busy())
                Show_Wubi_Menu();
        } else {
            Enter_Chinese_Type(item);
        }
        break;
    case Menu_Index::Game: Enter_Game(item); break;
    case Menu_Index::Speed_Test: Enter_Speed_Test(item); break;
    case Menu_Index::Other: Other_Function(item); break;
    // Wubi submenu item n is Chinese course 3 + n, so item 0 is course 3 and item 1 is course 4.
    case Menu_Index::Wubi: Enter_Chinese_Type(3 + item); break;
    default: break;
    }
}

void Function_Button_Click(int i)
{
    Form_Clavora *window = Main_Window();
    // Clicks outside 0 to 10, clicks while a slide runs and clicks after the main window is gone
    // are ignored.
    if (!window || i < 0 || i > 10 || Busy())
        return;
    Play_Click_Sound();
    // During a shortcut the menus are not touched; Show_Pop_Menu also refuses to open one.
    if (!Navigation.Shortcut_Flag)
        Hide_Menus();
    Navigation.Hover_Button = Nav_None;
    Navigation.Selected_Button = qint16(i);
    // No hover picture on this button until the pointer has been elsewhere.
    Navigation.Hover_Off_Button = qint16(i);
    Refresh_Button_Pictures();
    switch (i) {
    case 0:
        Navigation.Current_Menu = Menu_Index::English;
        Show_Pop_Menu();
        break;
    case 1:
        // Input methods are detected before the Chinese menu opens, so its Wubi pictures and names
        // match what is installed.
        Detect_Input_Methods();
        Navigation.Current_Menu = Menu_Index::Chinese;
        Show_Pop_Menu();
        break;
    case 2: Enter_Free_Type(); break;
    case 3:
        Navigation.Current_Menu = Menu_Index::Game;
        Show_Pop_Menu();
        break;
    case 4:
        Navigation.Current_Menu = Menu_Index::Speed_Test;
        Show_Pop_Menu();
        break;
    case 5:
        Navigation.Current_Menu = Menu_Index::Other;
        Show_Pop_Menu();
        break;
    case 6: {
        Image_Control *button = window->Image_Function_Module[6];
        if (Open_Function_Settings && button->isEnabled()) {
            // The button stays disabled while settings are open, so a second click cannot open
            // them twice; it is re-enabled only if the main window still exists afterwards.
            button->setEnabled(false);
            Open_Function_Settings(Navigation.Current_Screen != Nav_None);
            if (Main_Window())
                button->setEnabled(true);
        }
        Restore_Button(6);
        break;
    }
    case 7:
        Open_Help();
        Restore_Button(7);
        break;
    case 8:
        // The About window puts the buttons back itself before it shows.
        Show_About();
        break;
    case 9:
        window->showMinimized();
        Restore_Button(9);
        break;
    // Exit gets no Restore_Button.
    case 10: Exit_System();
    }
}

void Restore_Button(int i)
{
    if (i < 0 || i > 10)
        return;
    if (Navigation.Hover_Button == i)
        Navigation.Hover_Button = Nav_None;
    // The clicked button stops showing pressed and the activity's group button shows pressed
    // again.
    Navigation.Selected_Button = Navigation.Current_Group;
    Refresh_Button_Pictures();
}

void Show_Pop_Menu()
{
    Form_Clavora *window = Main_Window();
    const int g = Navigation.Current_Menu;
    // Only the five real menus unroll; shortcuts never show a menu.
    if (!window || Navigation.Shortcut_Flag || g < 0 || g >= 5)
        return;
    Navigation.Menu_Busy = true;
    Play_Sound(App_Path + QStringLiteral("/Music/Sound/glide.wav"));
    Picture_Box *outer = window->Picture_BG_PopMenu_BG[g];
    Picture_Box *inner = window->Picture_BG_PopMenu[g];
    outer->raise();
    // Every item starts unhighlighted each time the menu opens.
    for (int i = 0; i < Menu_Item_Count[g]; ++i)
        window->Set_Menu_Item_Picture(g, i, QString());
    Navigation.Hover_Item[g] = Nav_None;
    // The panel picture "cd" plus the menu index is loaded only once.
    if (!inner->Has_Picture())
        Load_Picture_To_PictureBox(inner, QStringLiteral("cd") + QString::number(g));
    if (g == Menu_Index::Chinese) {
        Hide_Wubi_Menu();
        const bool pinyin_running
            = Navigation.Current_Group == 1 && (Navigation.Practice_Type == 5 || Navigation.Practice_Type == 3);
        if (!pinyin_running)
            Load_Picture_To_PictureBox(window->Picture_BG_PopMenu_Wubi,
                Input_Methods.Wubi_98 ? QStringLiteral("cd1r98") : QStringLiteral("cd1r"));
        window->Image_Wubi_MenuItem[1]->setAccessibleName(
            QString::fromUtf8(Input_Methods.Wubi_98 ? Captions::Wubi_98_Roots : Captions::Wubi_Menu[1]));
    }
    // Unroll: the panel grows downwards while its picture slides down into it.
    const int width = outer->width();
    const int full = inner->height();
    outer->resize(width, 0);
    inner->move(0, -full);
    outer->show();
    const qint64 start = Get_Tick_Count();
    for (int k = 1; k <= Slide_Steps; ++k) {
        // With full = 300 and Slide_Steps = 10, step 3 shows 90 pixels and puts the picture at
        // -210, so its bottom part is what shows.
        const int shown = full * k / Slide_Steps;
        outer->resize(width, shown);
        inner->move(0, shown - full);
        // Step k ends at start + k times Menu_Drop_Delay.
        Delay_Until(start + qint64(k) * Menu_Drop_Delay);
    }
    // The exact final size and position are set even if the rounding in the loop left it short.
    outer->resize(width, full);
    inner->move(0, 0);
    Navigation.Menu_Busy = false;
}

void Close_Pop_Menu()
{
    // The close request is used up even when the menu cannot close yet.
    Navigation.Menu_Close_Flag = false;
    // A menu that is still unrolling is not closed.
    if (Navigation.Menu_Busy || Navigation.Current_Menu == Nav_None)
        return;
    Hide_Menus();
    Show_Group_Button();
}

void Hide_Screen(int new_screen)
{
    Form_Clavora *window = Main_Window();
    if (!window || new_screen < 0 || new_screen > 11)
        return;
    // Only Show_Screen clears this flag, so every Hide_Screen must be followed by Show_Screen, or
    // Busy() would stay true.
    Navigation.Screen_Busy = true;
    // No_Drum_Flag suppresses the drum for one change of screen only and is then reset.
    if (!Navigation.No_Drum_Flag)
        Play_BG_Music(App_Path + QStringLiteral("/Music/Sound/drum.wav"));
    Navigation.No_Drum_Flag = false;
    const int width = window->width();
    // For the first screen there is nothing to slide out; the new screen is only parked off the
    // right edge and recorded.
    if (Navigation.Current_Screen == Nav_None) {
        Navigation.Current_Screen = qint16(new_screen);
        Picture_Box *screen = window->Picture_BG[new_screen];
        screen->move(width, screen->y());
        return;
    }
    Picture_Box *screen = window->Picture_BG[Navigation.Current_Screen];
    const qint64 start = Get_Tick_Count();
    for (int k = 0; k < Slide_Steps; ++k) {
        // Slides right: x goes from 0 up to width × (Slide_Steps − 1) / Slide_Steps, and then
        // exactly to width below.
        screen->move(width * k / Slide_Steps, screen->y());
        Delay_Until(start + qint64(k + 1) * Screen_Slide_Delay);
    }
    screen->move(width, screen->y());
    screen->hide();
    Hide_Wubi_Menu();
}

void Show_Screen(int new_screen)
{
    Form_Clavora *window = Main_Window();
    // Busy is cleared even for a bad index, so navigation cannot lock up.
    if (!window || new_screen < 0 || new_screen > 11) {
        Navigation.Screen_Busy = false;
        return;
    }
    Navigation.Current_Screen = qint16(new_screen);
    const int width = window->width();
    Picture_Box *screen = window->Picture_BG[new_screen];
    screen->move(width, screen->y());
    screen->show();
    const qint64 start = Get_Tick_Count();
    for (int k = 0; k < Slide_In_Steps; ++k) {
        // Slides in from the right edge; x goes down to width / Slide_In_Steps, and the exact 0 is
        // set afterwards.
        screen->move(width - width * k / Slide_In_Steps, screen->y());
        Delay_Until(start + qint64(k + 1) * Screen_Slide_Delay);
    }
    screen->move(0, screen->y());
    Navigation.Screen_Busy = false;
}

void Leave_Current_Mode()
{
    Practice_Flags.Change_Guard = false;
    Practice_Flags.Enter_Pending = false;
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = false;
    if (Form_Clavora *window = Main_Window()) {
        // Every timer of the window stops, not just those of the current activity.
        for (QTimer *timer : window->All_Timers())
            timer->stop();
        // Each of the twelve screens that has an activity is told to leave.
        for (int screen = 0; screen < 12; ++screen)
            if (Activity *activity = window->Activity_Of(screen))
                activity->Leave();
    }
    Stop_Sound();
    Close_Music();
    Switch_To_English();
}

void Enter_English_Type(int i)
{
    if (Busy() || i < 0 || i > 3)
        return;
    const bool listen_and_type = i == 3;
    if (!Menu_Item_Prologue(Menu_Index::English, listen_and_type))
        return;
    // Item i runs practice type i on Screens[i]; e.g. item 1 is type 1 on screen 9, and items 2
    // and 3 share screen 1.
    static constexpr int Practice_Types[4] = {0, 1, 2, 3};
    static constexpr int Screens[4] = {0, 9, 1, 1};
    if (listen_and_type)
        Navigation.No_Drum_Flag = true;
    Enter_Activity(Practice_Types[i], Screens[i], i);
}

void Enter_Key_Practice_Item(int item)
{
    if (Busy() || !Menu_Item_Prologue(Menu_Index::English, false))
        return;
    // Key practice, type 0 on screen 0, started at the given item.
    Enter_Activity(0, 0, item);
}

void Enter_Chinese_Type(int course)
{
    if (Busy() || course < 1 || course > 11)
        return;
    const bool listen_and_type = course == 2;
    if (!Menu_Item_Prologue(Menu_Index::Chinese, listen_and_type))
        return;
    if (course == 1) {
        // Course 1 is practice type 5 on screen 1, and course 2 (listen-and-type) is type 3 on
        // screen 1. Courses 3 to 11 are type 4, normally on screen 10.
        Enter_Activity(5, 1, course);
        return;
    }
    if (course == 2) {
        Navigation.No_Drum_Flag = true;
        Enter_Activity(3, 1, course);
        return;
    }
    // Every Wubi course but the roots (typed as letters) needs the Wubi input method.
    if (course != 4 && Input_Methods.Wubi_Layout_Id.isEmpty()) {
        Show_WubiPin_Notice(QStringLiteral("bgwubi"));
        return;
    }
    int screen = 10;
    if (course == 3) {
        // The mixed course runs on the article screen unless its layout is the Wubi one.
        qint16 method = 2;
        const Setting_Key &key = Setting_Keys::Wubi_Type_Method;
        // Starts at 2; Read_Setting replaces it with the stored value or with the key's default.
        Read_Setting(
            QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), method);
        if (method != 2)
            screen = 1;
    }
    Enter_Activity(4, screen, course);
}

void Enter_Game(int n)
{
    if (Busy() || n < 0 || n > 3)
        return;
    if (!Menu_Item_Prologue(Menu_Index::Game, false))
        return;
    // Game n is practice type 6 + n on screen 3 + n; e.g. n = 2 is type 8 on screen 5.
    Enter_Activity(6 + n, 3 + n, n);
}

void Enter_Speed_Test(int i)
{
    if (Busy() || i < 0 || i > 1)
        return;
    if (!Menu_Item_Prologue(Menu_Index::Speed_Test, false))
        return;
    // Both speed tests are practice type 10, on screen 7 or screen 8.
    Enter_Activity(10, 7 + i, i);
}

namespace {
// The learner tools of the drop-down run as their right-click commands do, once the
// drop-down is closed.
void Learner_Tool(int i)
{
    // The drop-down closes before the tool opens.
    Hide_Menus();
    Show_Group_Button();
    switch (i) {
    case 5: Open_Key_Heatmap(); break;
    case 6: Open_Weak_Key_Practice(); break;
    case 7: Open_Progress(); break;
    case 8:
        Play_Click_Sound();
        Show_Mistake_Notebook();
        break;
    case 9: Start_Word_Review(); break;
    case 10:
        // By Pinyin or by Wubi: the right-click menu's choice, beside the item.
        if (Form_PopupMenu *menu = Form_PopupMenu::Instance(); menu && Main_Window()) {
            Play_Click_Sound();
            Image_Control *item = Main_Window()->Image_Other_Function[Captions::Other_Character_Review];
            // The choice menu pops up at the bottom centre of the item that was clicked.
            menu->Menu_Character_Review_Choice->popup(item->mapToGlobal(QPoint(item->width() / 2, item->height())));
        }
        break;
    case 11:
        Play_Click_Sound();
        Show_Own_Material();
        break;
    default: break;
    }
}
} // namespace

void Other_Function(int i)
{
    // Accepts any index below the Other menu's item count; indices from Other_Tools_First on go to
    // Learner_Tool, which plays its own click where needed.
    if (Busy() || i < 0 || i >= Menu_Item_Count[Menu_Index::Other])
        return;
    if (i >= Captions::Other_Tools_First) {
        Learner_Tool(i);
        return;
    }
    Play_Click_Sound();
    Hide_Menus();
    if (i == 1) {
        // Item 1 becomes an activity of group 5, which is practice type 10 on screen 11.
        Navigation.Current_Group = 5;
        Show_Group_Button();
        Leave_Current_Mode();
        Enter_Activity(10, 11, 1);
        return;
    }
    // The other items open a window or a document over the running activity.
    Show_Group_Button();
    switch (i) {
    case 0: Show_System_Settings(); break;
    case 2: Open_Tutorial(); break;
    case 3: Open_Web_Site(); break;
    case 4: Open_Support_Mail(); break;
    default: break;
    }
}

void Open_Over_Activity(const std::function<void()> &open)
{
    // The same steps as the window items of Other_Function, for any caller that opens something
    // over the running activity.
    if (Busy())
        return;
    Play_Click_Sound();
    Hide_Menus();
    Show_Group_Button();
    open();
}

void Enter_Free_Type()
{
    // Only a screen slide blocks this; no click is played here because Function_Button_Click has
    // already played it.
    if (Navigation.Screen_Busy)
        return;
    Hide_Menus();
    Navigation.Current_Group = 2;
    Show_Group_Button();
    Leave_Current_Mode();
    // Free typing is practice type 11 on screen 2, in group 2.
    Enter_Activity(11, 2, 0);
}

void Popup_Main_Menu(const QPoint &global_position)
{
    if (Busy() || !Main_Window())
        return;
    // The drop-down closes first, so it cannot stay open under the right-click menu.
    Close_Pop_Menu();
    if (Form_PopupMenu *menu = Form_PopupMenu::Instance()) {
        // The Wubi entries are refreshed before the menu shows, so they match the installed input
        // methods.
        menu->Refresh_Wubi_Menu();
        menu->myPopupMenu->popup(global_position);
    }
}

// Reuses the input-method notice box with the no-sound background and waits until it is closed.
void Show_No_Sound_Card_Message()
{
    // The program's own notice box: what is missing and what to do.
    Show_WubiPin_Notice(QStringLiteral("bgnosound"));
}
