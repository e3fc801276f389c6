/*
 * Maps a screen index to a newly allocated activity built on that screen's box, and the caller
 * owns the returned object. The four games share the main window's game timers, and free typing
 * receives the main window's own timer. Indexes outside 0-11 give no activity.
 */
#include "app/activity.h"

#include "app/form_clavora.h"
#include "freetype/free_type.h"
#include "chinese/wubi_practice.h"
#include "games/apple/apple_game.h"
#include "games/frog/frog_game.h"
#include "games/mouse/mouse_game.h"
#include "games/police/police_game.h"
#include "practice/article/article_practice.h"
#include "practice/key/key_practice.h"
#include "practice/word/word_practice.h"
#include "speedtest/external_test.h"
#include "speedtest/internal_test.h"
#include "speedtest/records.h"

// Each screen's activity is created here; a screen without one slides in with its
// background picture only.
Activity *Create_Activity(int screen, Picture_Box *screen_box)
{
    switch (screen) {
    case 0: return new Key_Practice(screen_box);
    case 1: return new Article_Practice(screen_box);
    // Without a main window, free typing is built with a null timer instead of failing.
    case 2: return new Free_Type(screen_box, Main_Window() ? Main_Window()->Timer_Free_Type : nullptr);
    // Screens 3-6 are the games that Pause_Running_Activity reaches as practice types 6-9.
    case 3: return new Police_Game(screen_box, Game_Timers::Of_Main_Window());
    case 4: return new Apple_Game(screen_box, Game_Timers::Of_Main_Window());
    case 5: return new Mouse_Game(screen_box, Game_Timers::Of_Main_Window());
    case 6: return new Frog_Game(screen_box, Game_Timers::Of_Main_Window());
    case 7: return new External_Test(screen_box);
    case 8: return new Internal_Test(screen_box);
    case 9: return new Word_Practice(screen_box);
    case 10: return new Wubi_Practice(screen_box);
    case 11: return new Records(screen_box);
    // Any other index, negative ones included, gives nullptr, so that screen shows only its
    // background picture.
    default: return nullptr;
    }
}
