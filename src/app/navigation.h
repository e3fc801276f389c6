#pragma once
// The main window's navigation: which screen is shown, which pop-up menu is open, which
// function button is drawn pressed, and the fixed sequence every activity entry runs:
// leave the running activity, slide its screen out, let the new activity fill its hidden
// screen, slide that screen in, start the activity.
#include <QtGlobal>
#include <functional>

class QPoint;

// "No screen / menu / button / item".
inline constexpr qint16 Nav_None = 88;

// Pop-up menus by index; the Wubi submenu beside the Chinese menu is menu 5.
namespace Menu_Index {
enum : int { English = 0, Chinese = 1, Game = 2, Speed_Test = 3, Other = 4, Wubi = 5 };
}
inline constexpr int Menu_Count = 6;
// Items of each menu, in menu index order.
inline constexpr int Menu_Item_Count[Menu_Count] = {4, 3, 4, 2, 12, 9};

struct Navigation_Record {
    // Shown screen 0-11: 0 key practice, 1 article practice, 2 free typing, 3 police game,
    // 4 apple game, 5 mole game, 6 frog game, 7 external speed test, 8 internal speed test,
    // 9 word practice, 10 Wubi practice, 11 user records.
    qint16 Current_Screen = Nav_None;
    // Open pop-up menu 0-4.
    qint16 Current_Menu = Nav_None;
    // Function button 0-5 of the activity in progress.
    qint16 Current_Group = Nav_None;
    // Function button drawn with its hover picture, and the one drawn pressed.
    qint16 Hover_Button = Nav_None;
    qint16 Selected_Button = Nav_None;
    // Highlighted item of each pop-up menu (Menu_Index order).
    qint16 Hover_Item[Menu_Count] = {Nav_None, Nav_None, Nav_None, Nav_None, Nav_None, Nav_None};
    // Kind of the running activity: 0 key, 1 word, 2 English article, 3 listen-and-type,
    // 4 Wubi, 5 Pinyin, 6 police, 7 apple, 8 mole, 9 frog, 10 speed test or records,
    // 11 free typing. It is also the page the function-settings dialog opens on.
    qint16 Practice_Type = 0;
    bool Screen_Busy = false;
    bool Menu_Busy = false;
    // The command running came from the right-click menu or a hot key: no menu drops down.
    bool Shortcut_Flag = false;
    // The next screen change plays no drum.
    bool No_Drum_Flag = false;
    // The pointer has been over a menu item since the menu opened.
    bool Menu_Close_Flag = false;
    // Hover pictures stay off on this button from its click until the pointer moves elsewhere.
    qint16 Hover_Off_Button = Nav_None;
};
extern Navigation_Record Navigation;

// Puts the navigation back to its state at start (home screen, nothing open).
void Reset_Navigation();

// Steps of a screen slide-out and of a menu drop; a slide-in takes 1.5 times as many.
inline constexpr int Slide_Steps = 16;
// Wait after each step (ms).
inline constexpr int Screen_Slide_Delay = 10;
inline constexpr int Menu_Drop_Delay = 3;
inline constexpr int Slide_In_Steps = Slide_Steps * 3 / 2;

// Function buttons.
void Function_Button_Click(int i);
// Menu-item dispatchers. Chinese: course 1 Pinyin, 2 listen-and-type, 3 + i Wubi item i.
void Enter_English_Type(int i);
// The key practice with a lesson of its own (item as the activity's Prepare takes it).
void Enter_Key_Practice_Item(int item);
void Enter_Chinese_Type(int course);
void Enter_Game(int n);
void Enter_Speed_Test(int i);
// Other functions: 0 system settings, 1 records, 2 tutorial, 3 home page, 4 mail; 5 on the
// learner tools in the order of Captions::Other_Menu.
void Other_Function(int i);
// Opens a window over the running activity the way the other-function items do (not while
// a screen or menu moves).
void Open_Over_Activity(const std::function<void()> &open);
void Enter_Free_Type();
// Clears button i's own picture and draws the current group's button pressed again.
void Restore_Button(int i);

// The screen transition. Every activity entry calls Hide_Screen, the owner's
// initialisation, Show_Screen, the owner's start.
void Hide_Screen(int new_screen);
void Show_Screen(int new_screen);
// Ends the running activity: timers off, activities told to let go, sounds stopped,
// English keyboard.
void Leave_Current_Mode();

// The pop-up menu Navigation.Current_Menu drops down (not for shortcut commands).
void Show_Pop_Menu();
// Closes the open pop-up menu (a no-op during a drop or with none open).
void Close_Pop_Menu();

// Pointer events the main window routes here.
void Function_Button_Hover(int i);
void Menu_Item_Hover(int menu, int item);
void Menu_Item_Click(int menu, int item);
// The pointer is over some part of the main window that is neither a function button nor
// a menu: hover pictures go, and a menu the pointer has been in closes.
void Pointer_Over_Other_Area();
// Right-click on the background or a screen: the open menu closes and the right-click
// menu pops up at the global position. Screens' own controls may call it too.
void Popup_Main_Menu(const QPoint &global_position);

// The function-settings dialog (on the home screen the one with every page, else the one
// with the running activity's page). Installed by the dialog's module; until then button 6
// opens nothing.
extern std::function<void(bool simple)> Open_Function_Settings;

// The message shown instead of listen-and-type when there is no sound device.
void Show_No_Sound_Card_Message();
