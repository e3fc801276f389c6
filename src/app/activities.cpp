#include "app/activity.h"

// Each screen's activity is created here; a screen without one slides in with its
// background picture only.
Activity *Create_Activity(int screen, Picture_Box *screen_box)
{
    (void)screen_box;
    switch (screen) {
    default:
        return nullptr;
    }
}
