// Geometry of the main window, the splash window and the pop-up menus (twips).
#include "app/layout.h"

namespace {
// Function buttons 0-5 (activities) are large tiles; 6-10 small round buttons top right.
constexpr int Tile_Left = 180, Tile_Top = 465, Tile_Width = 1140, Tile_Height = 990, Tile_Step = 1230;
// Tiles leave 90-twip gaps (step 1230, width 1140), and tile 5 ends at 7470, before the small
// buttons. The small buttons touch, since the step equals the size; button 10 spans 9180 to 9570,
// inside the 9600-wide window.
constexpr int Small_Left = 7620, Small_Top = 135, Small_Size = 390, Small_Step = 390;
// Menu panels drop down under their tile; items 420 high.
constexpr int Menu_Top = 1455, Menu_Width = 1830, Item_Height = 420, Menu_Pad = 90;

// Items plus padding above and below. For example, Menu_Height(4) = 4*420 + 2*90 = 1860 twips.
// Menu_Top 1455 is Tile_Top plus Tile_Height, so panels start right at the tiles' bottom edge.
constexpr int Menu_Height(int items)
{
    return items * Item_Height + 2 * Menu_Pad;
}
// The other-functions menu: the learner tools (from item 5 on) follow a divider.
constexpr int Other_Tools_First = 5, Divider_Height = 150;

// Panel indexes 0-4 sit under tiles 0, 1, 3, 4 and 5; tile 2 has no panel. Panel 4 is
// Menu_Height(12) + 150 = 5370 twips high, making room for its divider. The Wubi submenu starts at
// 180 + 1230 + 1830 - 30 = 3210, overlapping panel 1's right edge at 3240 by 30 twips. There is
// one shared Menu_Item row at index -1, and a Menu_Divider row only for menu 4, at 90 + 5*420 =
// 2190.
const Control_Rect Rects[] = {
    {"Form_Clavora", "Form_Clavora", -1, 0, 0, 9600, 7188, "myjm"},
    {"Form_Clavora", "Picture_Main_BG", -1, 0, 0, 9600, 7188, "myjm"},
    {"Form_Flash", "Form_Flash", -1, 0, 0, 6372, 3600, "qd"},
    {"Form_Begin_Type", "Form_Begin_Type", -1, 0, 0, 4236, 648, "zbcs"},

    {"Form_Clavora", "Image_Function_Module", 0, Tile_Left + 0 * Tile_Step, Tile_Top, Tile_Width, Tile_Height, "m1"},
    {"Form_Clavora", "Image_Function_Module", 1, Tile_Left + 1 * Tile_Step, Tile_Top, Tile_Width, Tile_Height, "m3"},
    {"Form_Clavora", "Image_Function_Module", 2, Tile_Left + 2 * Tile_Step, Tile_Top, Tile_Width, Tile_Height, "m5"},
    {"Form_Clavora", "Image_Function_Module", 3, Tile_Left + 3 * Tile_Step, Tile_Top, Tile_Width, Tile_Height, "m7"},
    {"Form_Clavora", "Image_Function_Module", 4, Tile_Left + 4 * Tile_Step, Tile_Top, Tile_Width, Tile_Height, "m9"},
    {"Form_Clavora", "Image_Function_Module", 5, Tile_Left + 5 * Tile_Step, Tile_Top, Tile_Width, Tile_Height, "m11"},
    {"Form_Clavora", "Image_Function_Module", 6, Small_Left + 0 * Small_Step, Small_Top, Small_Size, Small_Size, "m13"},
    {"Form_Clavora", "Image_Function_Module", 7, Small_Left + 1 * Small_Step, Small_Top, Small_Size, Small_Size, "m15"},
    {"Form_Clavora", "Image_Function_Module", 8, Small_Left + 2 * Small_Step, Small_Top, Small_Size, Small_Size, "m17"},
    {"Form_Clavora", "Image_Function_Module", 9, Small_Left + 3 * Small_Step, Small_Top, Small_Size, Small_Size, "m19"},
    {"Form_Clavora", "Image_Function_Module", 10, Small_Left + 4 * Small_Step, Small_Top, Small_Size, Small_Size,
        "m21"},

    // The twelve screens fill the window below the button band.
    {"Form_Clavora", "Picture_BG", 0, 0, 1590, 9600, 5598, "jw"},
    {"Form_Clavora", "Picture_BG", 1, 0, 1590, 9600, 5598, "wz"},
    {"Form_Clavora", "Picture_BG", 2, 0, 1590, 9600, 5598, "zylr"},
    {"Form_Clavora", "Picture_BG", 3, 0, 1590, 9600, 5598, "jc"},
    {"Form_Clavora", "Picture_BG", 4, 0, 1590, 9600, 5598, "pg"},
    {"Form_Clavora", "Picture_BG", 5, 0, 1590, 9600, 5598, "ds"},
    {"Form_Clavora", "Picture_BG", 6, 0, 1590, 9600, 5598, "qw"},
    {"Form_Clavora", "Picture_BG", 7, 0, 1590, 9600, 5598, "sd1"},
    {"Form_Clavora", "Picture_BG", 8, 0, 1590, 9600, 5598, "sd2"},
    {"Form_Clavora", "Picture_BG", 9, 0, 1590, 9600, 5598, "dc"},
    {"Form_Clavora", "Picture_BG", 10, 0, 1590, 9600, 5598, "wbkeyboard"}, // or "wbkeyboard98"
    {"Form_Clavora", "Picture_BG", 11, 0, 1590, 9600, 5598, "bgrecord"},

    // Pop-up menu panels (outer) under tiles 0, 1, 3, 4, 5; the inner picture is the same size.
    {"Form_Clavora", "Picture_BG_PopMenu_BG", 0, Tile_Left + 0 * Tile_Step, Menu_Top, Menu_Width, Menu_Height(4),
        "cd0"},
    {"Form_Clavora", "Picture_BG_PopMenu_BG", 1, Tile_Left + 1 * Tile_Step, Menu_Top, Menu_Width, Menu_Height(3),
        "cd1"},
    {"Form_Clavora", "Picture_BG_PopMenu_BG", 2, Tile_Left + 3 * Tile_Step, Menu_Top, Menu_Width, Menu_Height(4),
        "cd2"},
    {"Form_Clavora", "Picture_BG_PopMenu_BG", 3, Tile_Left + 4 * Tile_Step, Menu_Top, Menu_Width, Menu_Height(2),
        "cd3"},
    {"Form_Clavora", "Picture_BG_PopMenu_BG", 4, Tile_Left + 5 * Tile_Step, Menu_Top, Menu_Width,
        Menu_Height(12) + Divider_Height, "cd4"},
    {"Form_Clavora", "Picture_BG_PopMenu_Wubi", -1, Tile_Left + 1 * Tile_Step + Menu_Width - 30, Menu_Top, Menu_Width,
        Menu_Height(9), "cd1r"},
    // Items inside a panel: left Menu_Pad/2, top Menu_Pad + i * Item_Height (same for every menu).
    {"Form_Clavora", "Menu_Item", -1, 45, Menu_Pad, Menu_Width - 90, Item_Height, nullptr},
    {"Form_Clavora", "Menu_Divider", 4, 45, Menu_Pad + Other_Tools_First *Item_Height, Menu_Width - 90, Divider_Height,
        nullptr},
};
} // namespace

// Items are stacked from the shared Menu_Item row. The divider lookup finds a row only for menu 4,
// so other menus get no shift; neither argument is range-checked.
QRect Menu_Item_Pixel_Rect(int menu, int item)
{
    const QRect first = Layout_Rect("Form_Clavora", "Menu_Item");
    int top = first.top() + item * first.height();
    const QRect divider = Layout_Rect("Form_Clavora", "Menu_Divider", menu);
    // Example for menu 4, item 5: the top is 90 + 5*420 = 2190, which reaches the divider's top,
    // so it moves down by 150 to 2340. That gives (4680+15)/30 = 156 pixels; the left 45 gives 3,
    // the width 1740 gives 58 and the height 420 gives 28.
    if (!divider.isEmpty() && top >= divider.top())
        top += divider.height();
    auto px = [](int twips) { return (twips * 2 + 15) / 30; };
    return QRect(px(first.left()), px(top), px(first.width()), px(first.height()));
}

// The extern is needed because a namespace-scope const would otherwise have internal linkage and
// layout.cpp could not see it. The count follows the array, so added rows are included
// automatically.
extern const Layout_Table Main_Window_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
