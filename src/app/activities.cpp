#include "app/activity.h"

#include "chinese/wubi_practice.h"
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
    case 9: return new Word_Practice(screen_box);
    case 10: return new Wubi_Practice(screen_box);
    default: return nullptr;
    }
}
