/*
 * The heatmap and progress windows open over the current activity; weak-key practice does nothing
 * while a screen or menu is busy.
 */
#include "stats/stats_commands.h"

#include "app/navigation.h"
#include "stats/form_key_heatmap.h"
#include "stats/form_progress.h"
#include "stats/weak_key_practice.h"

void Open_Key_Heatmap()
{
    Open_Over_Activity(&Show_Key_Heatmap);
}

void Open_Weak_Key_Practice()
{
    if (Navigation.Screen_Busy || Navigation.Menu_Busy)
        return;
    Start_Weak_Key_Practice();
}

void Open_Progress()
{
    Open_Over_Activity(&Show_Progress);
}
