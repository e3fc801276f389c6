// Geometry of screen 5, whack-a-mole (twips, relative to the screen).
#include "app/layout.h"

namespace {
// Size of every mole image in twips; Mole_Height also fixes where that mole's countdown sits
// vertically.
constexpr int Mole_Width = 915, Mole_Height = 1095;
// KX_MOLE puts a countdown's left edge Count_Width left of its mole and its top Count_Height above
// the mole's bottom, so mole 0 at (1335, 2010) gets its countdown at (1335 - 300, 2010 + 1095 -
// 240) = (1035, 2865).
constexpr int Count_Width = 300, Count_Height = 240;
// A countdown sits at its mole's lower left.
#define KX_MOLE(i, left, top)                                                                                          \
    {"Picture_BG(5)", "Image_Mouse", i, left, top, Mole_Width, Mole_Height, nullptr},                                  \
    {                                                                                                                  \
        "Picture_BG(5)", "Label_Mouse_Time_Info", i, (left)-Count_Width, (top) + Mole_Height - Count_Height,           \
            Count_Width, Count_Height, nullptr                                                                         \
    }

// Each KX_MOLE expands to two entries, so the fifteen moles make thirty rows before the eight
// flowers and four figure controls. Index -1 marks the controls that the header keeps as single
// pointers rather than arrays, and the last field is a picture name only the flowers use.
const Control_Rect Rects[] = {
    KX_MOLE(0, 1335, 2010),
    KX_MOLE(1, 2955, 1875),
    KX_MOLE(2, 4590, 1905),
    KX_MOLE(3, 6285, 2055),
    KX_MOLE(4, 8145, 2355),
    KX_MOLE(5, 1350, 3135),
    KX_MOLE(6, 2880, 3075),
    KX_MOLE(7, 4380, 3150),
    KX_MOLE(8, 6030, 3180),
    KX_MOLE(9, 7200, 3570),
    KX_MOLE(10, 1305, 4275),
    KX_MOLE(11, 2835, 4305),
    KX_MOLE(12, 4365, 4290),
    KX_MOLE(13, 5910, 4275),
    KX_MOLE(14, 8145, 4245),
    // The eight flowers along the top, one per mole that got away.
    {"Picture_BG(5)", "Image_Mouse_Miss", 0, 1035, 225, 900, 1600, "mymousehua0"},
    {"Picture_BG(5)", "Image_Mouse_Miss", 1, 2100, 315, 900, 1600, "mymousehua1"},
    {"Picture_BG(5)", "Image_Mouse_Miss", 2, 3000, 225, 900, 1600, "mymousehua2"},
    {"Picture_BG(5)", "Image_Mouse_Miss", 3, 3975, 285, 900, 1600, "mymousehua3"},
    {"Picture_BG(5)", "Image_Mouse_Miss", 4, 5010, 255, 900, 1600, "mymousehua4"},
    {"Picture_BG(5)", "Image_Mouse_Miss", 5, 6090, 300, 900, 1600, "mymousehua5"},
    {"Picture_BG(5)", "Image_Mouse_Miss", 6, 7050, 300, 900, 1600, "mymousehua6"},
    {"Picture_BG(5)", "Image_Mouse_Miss", 7, 8112, 300, 900, 1600, "mymousehua7"},
    {"Picture_BG(5)", "RichText_Game_Mouse_Time", -1, 230, 2340, 405, 285, nullptr},
    // The figure labels span the button column so "100.00%" fits at a readable size.
    {"Picture_BG(5)", "Label_Game_Mouse_Info_4", -1, 80, 3090, 735, 270, nullptr},
    {"Picture_BG(5)", "Label_Game_Mouse_Right", -1, 80, 3840, 735, 270, nullptr},
    {"Picture_BG(5)", "Label_Game_Mouse_Click_Num", -1, 80, 4590, 735, 270, nullptr},
};
#undef KX_MOLE
} // namespace

// The count comes from the array itself (here 15 * 2 + 8 + 4 = 42), so adding or removing entries
// keeps the table length right.
extern const Layout_Table Mouse_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
