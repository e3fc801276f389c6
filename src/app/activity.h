#pragma once
// An activity shown on one of the main window's screens (key practice, word practice,
// a game, a test …). The main window owns the screens and the navigation; the activity
// fills its screen and runs there. Every hook is optional.
class Picture_Box;

class Activity {
public:
    virtual ~Activity() = default;
    // The owner's initialisation, while its screen is still hidden; item is the menu item.
    virtual void Prepare(int item) { (void)item; }
    // After the screen has slid in.
    virtual void Start() { }
    // Leaving the activity: timers off, sounds stopped by the caller, arrays released.
    virtual void Leave() { }
    // Keys the main window passes on to the shown screen; setting key_code to 0 swallows it.
    virtual void Key_Down(int &key_code, int shift)
    {
        (void)key_code;
        (void)shift;
    }
    virtual void Key_Up(int key_code, int shift)
    {
        (void)key_code;
        (void)shift;
    }
    // The character of a key press (after Key_Down, when the key gives one: 13 for Enter,
    // 8 for Backspace, control codes with Ctrl); setting it to 0 swallows the key.
    virtual void Key_Press(int &key_ascii) { (void)key_ascii; }
    // The 10 ms tick of Timer_Check while this screen is the current one.
    virtual void Timer_Check_Tick() { }
};

// Creates the activity of a screen (0-11) on its screen box, or nullptr while that screen
// has no activity yet. Defined in activities.cpp, which lists every activity.
Activity *Create_Activity(int screen, Picture_Box *screen_box);
