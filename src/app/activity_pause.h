#pragma once
// A window opened over the running activity (the function-settings dialog, the keyboard
// heatmap, the progress window, the mistake notebook, the own material window …) stops what
// would run on under it: the practices' clock stands still, so the time the window stood
// open is left out of every time, speed and count-down, as the practices' own pause leaves
// it out; a running game takes its own pause (its music with it); a listen-and-type
// recording stops playing. Closing the window continues exactly what was stopped.
class Game_Frame;
class Audition_Practice;
class QDialog;

struct Activity_Pause {
    Game_Frame *Game = nullptr;
    Audition_Practice *Recording = nullptr;
    bool Clock = false;
};

// Stops what runs on the shown screen.
Activity_Pause Pause_Running_Activity();
// Continues what was stopped: a game through its own pause toggle.
void Resume_Running_Activity(const Activity_Pause &paused);

// The pause for the lifetime of a window shown with exec().
class Activity_Pause_Scope {
public:
    Activity_Pause_Scope();
    ~Activity_Pause_Scope();
    Activity_Pause_Scope(const Activity_Pause_Scope &) = delete;
    Activity_Pause_Scope &operator=(const Activity_Pause_Scope &) = delete;
    Activity_Pause Paused;
};

// The pause for a window shown with open() or show(): it ends when the window is finished or
// destroyed, whichever comes first.
void Pause_While_Open(QDialog *window);
