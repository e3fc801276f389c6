/*
 * Gathers every window's geometry table into one list and looks up controls by form, name and
 * array index. The rectangle is returned in twips or in logical pixels. Each lookup scans all
 * tables linearly, and the first match wins.
 */
#include "app/layout.h"

#include <cstring>

// The tables of the subsystems; a new window adds its table here.
extern const Layout_Table Main_Window_Layout;
extern const Layout_Table Dialog_Layout;
extern const Layout_Table Key_Practice_Layout;
extern const Layout_Table Key_Practice_Main_Keys_Layout;
extern const Layout_Table Key_Practice_Keypad_Layout;
extern const Layout_Table Word_Practice_Layout;
extern const Layout_Table Word_Practice_Keys_Layout;
extern const Layout_Table Article_Layout;
extern const Layout_Table Article_Keys_Layout;
extern const Layout_Table Wubi_Practice_Layout;
extern const Layout_Table Game_Frame_Layout;
extern const Layout_Table Police_Layout;
extern const Layout_Table Apple_Layout;
extern const Layout_Table Mouse_Layout;
extern const Layout_Table Frog_Layout;
extern const Layout_Table Speed_Test_Layout;
extern const Layout_Table Records_Layout;
extern const Layout_Table Chart_Layout;
extern const Layout_Table Free_Type_Layout;
extern const Layout_Table Settings_Dialog_Layout;

// The order of this list decides which row Find_Control_Rect returns when two tables hold the same
// form, name and index.
QList<Layout_Table> All_Layout_Tables()
{
    return {Main_Window_Layout, Dialog_Layout, Key_Practice_Layout, Key_Practice_Main_Keys_Layout,
        Key_Practice_Keypad_Layout, Word_Practice_Layout, Word_Practice_Keys_Layout, Article_Layout,
        Article_Keys_Layout, Wubi_Practice_Layout, Game_Frame_Layout, Police_Layout, Apple_Layout, Mouse_Layout,
        Frog_Layout, Speed_Test_Layout, Records_Layout, Chart_Layout, Free_Type_Layout, Settings_Dialog_Layout};
}

// All three keys must match, and the index is compared first. Returns nullptr when no table has
// the row.
const Control_Rect *Find_Control_Rect(const char *form, const char *name, int index)
{
    for (const Layout_Table &table : All_Layout_Tables())
        for (int i = 0; i < table.Count; ++i) {
            const Control_Rect &r = table.Rects[i];
            if (r.Index == index && std::strcmp(r.Name, name) == 0 && std::strcmp(r.Form, form) == 0)
                return &r;
        }
    return nullptr;
}

QRect Layout_Rect(const char *form, const char *name, int index)
{
    const Control_Rect *r = Find_Control_Rect(form, name, index);
    // A missing control gives a default QRect, which converts to 0,0,0,0 in pixels.
    return r ? QRect(r->Left, r->Top, r->Width, r->Height) : QRect();
}

QRect Layout_Pixel_Rect(const char *form, const char *name, int index)
{
    const QRect t = Layout_Rect(form, name, index);
    // Rounds to the nearest pixel, with halves rounding up. For example, 7188 twips gives 14391/30
    // = 479, and 8 twips gives 31/30 = 1. Each of the four values is converted on its own.
    auto px = [](int twips) { return (twips * 2 + 15) / 30; };
    return QRect(px(t.left()), px(t.top()), px(t.width()), px(t.height()));
}
