#include "app/activity.h"

#include "app/form_clavora.h"
#include "freetype/free_type.h"
#include "practice/article/article_practice.h"
#include "practice/key/key_practice.h"
#include "practice/word/word_practice.h"

// Each screen's activity is created here; a screen without one slides in with its
// background picture only.
Activity *Create_Activity(int screen, Picture_Box *screen_box)
{
    switch (screen) {
    case 0: return new Key_Practice(screen_box);
    case 1: return new Article_Practice(screen_box);
    case 2: return new Free_Type(screen_box, Main_Window() ? Main_Window()->Timer_Free_Type : nullptr);
    case 9: return new Word_Practice(screen_box);
    default: return nullptr;
    }
}
