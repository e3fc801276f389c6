// Geometry of screen 6, frog crosses the river (twips). Boats 1-6 lie inside the river box;
// each boat holds its word box and its frog.
#include "app/layout.h"

namespace {
// Boats are 2040 × 555 twips. Only their x changes during play, so the y values below fix the
// rows: 2925 for boats 1 and 2 at the bottom, 1650 for 3 and 4 in the middle, and 480 for 5 and 6
// at the top. The x values are overwritten by Place_Boat.
constexpr int Boat_Width = 2040, Boat_Height = 555;
// The frog sits at 0,0 of its boat and is 480 wide, so the word box at Word_Left 540 starts 60
// twips to its right. The box ends at 1980, inside the 2040-wide boat.
constexpr int Frog_Width = 480, Frog_Height = 525;
// Word box of a boat, right of the frog's place on the deck.
constexpr int Word_Left = 540, Word_Top = 128, Word_Width = 1440, Word_Height = 300;

// Each row gives the parent form, the control name, its index, then left, top, width and height in
// twips, and a picture name or nullptr. Index −1 marks the single bank control, which
// Place_Control receives without an index. Boat 0 uses the screen as its parent at top 180, above
// the river box that starts at 840.
const Control_Rect Rects[] = {
    {"Picture_BG(6)", "Picture_Game_Frog_BG", 0, 960, 840, 8265, 3975, "qw3"},
    // The far bank's landing place, above the river.
    {"Picture_BG(6)", "Picture_Boat", 0, 5070, 180, 3870, 630, "frog2"},
    {"Picture_Game_Frog_BG(0)", "Picture_Boat", 1, 5070, 2925, Boat_Width, Boat_Height, "frog1"},
    {"Picture_Game_Frog_BG(0)", "Picture_Boat", 2, 600, 2925, Boat_Width, Boat_Height, "frog1"},
    {"Picture_Game_Frog_BG(0)", "Picture_Boat", 3, 600, 1650, Boat_Width, Boat_Height, "frog1"},
    {"Picture_Game_Frog_BG(0)", "Picture_Boat", 4, 5070, 1650, Boat_Width, Boat_Height, "frog1"},
    {"Picture_Game_Frog_BG(0)", "Picture_Boat", 5, 5070, 480, Boat_Width, Boat_Height, "frog1"},
    {"Picture_Game_Frog_BG(0)", "Picture_Boat", 6, 600, 480, Boat_Width, Boat_Height, "frog1"},
    {"Picture_Boat(0)", "RichText_Frog", 0, 1110, 172, 1485, 285, nullptr},
    {"Picture_Boat(1)", "RichText_Frog", 1, Word_Left, Word_Top, Word_Width, Word_Height, nullptr},
    {"Picture_Boat(2)", "RichText_Frog", 2, Word_Left, Word_Top, Word_Width, Word_Height, nullptr},
    {"Picture_Boat(3)", "RichText_Frog", 3, Word_Left, Word_Top, Word_Width, Word_Height, nullptr},
    {"Picture_Boat(4)", "RichText_Frog", 4, Word_Left, Word_Top, Word_Width, Word_Height, nullptr},
    {"Picture_Boat(5)", "RichText_Frog", 5, Word_Left, Word_Top, Word_Width, Word_Height, nullptr},
    {"Picture_Boat(6)", "RichText_Frog", 6, Word_Left, Word_Top, Word_Width, Word_Height, nullptr},
    {"Picture_Boat(0)", "Image_Frog", 0, 0, 0, Frog_Width, Frog_Height, nullptr},
    {"Picture_Boat(1)", "Image_Frog", 1, 0, 0, Frog_Width, Frog_Height, nullptr},
    {"Picture_Boat(2)", "Image_Frog", 2, 0, 0, Frog_Width, Frog_Height, nullptr},
    {"Picture_Boat(3)", "Image_Frog", 3, 0, 0, Frog_Width, Frog_Height, nullptr},
    {"Picture_Boat(4)", "Image_Frog", 4, 0, 0, Frog_Width, Frog_Height, nullptr},
    {"Picture_Boat(5)", "Image_Frog", 5, 0, 0, Frog_Width, Frog_Height, nullptr},
    {"Picture_Boat(6)", "Image_Frog", 6, 0, 0, Frog_Width, Frog_Height, nullptr},
    // The near bank ("frog4", or image-list frames 18/19 with the frog waiting on it).
    {"Picture_BG(6)", "Image_Game_Frog_Down", -1, 2865, 4785, 2385, 675, "frog4"},
    {"Picture_BG(6)", "Image_RightDown_Frog", 0, 5760, 4860, 525, 570, "frog3"},
    {"Picture_BG(6)", "Image_RightDown_Frog", 1, 6465, 4860, 525, 570, "frog3"},
    {"Picture_BG(6)", "Image_RightDown_Frog", 2, 7185, 4860, 525, 570, "frog3"},
    {"Picture_BG(6)", "Image_RightDown_Frog", 3, 7845, 4860, 525, 570, "frog3"},
    {"Picture_BG(6)", "Image_RightDown_Frog", 4, 8535, 4860, 525, 570, "frog3"},
    {"Picture_BG(6)", "Image_LeftUp_Frog", 0, 1155, 195, Frog_Width, Frog_Height, nullptr},
    {"Picture_BG(6)", "Image_LeftUp_Frog", 1, 1815, 195, Frog_Width, Frog_Height, nullptr},
    {"Picture_BG(6)", "Image_LeftUp_Frog", 2, 2505, 195, Frog_Width, Frog_Height, nullptr},
    {"Picture_BG(6)", "Image_LeftUp_Frog", 3, 3180, 195, Frog_Width, Frog_Height, nullptr},
    {"Picture_BG(6)", "Image_LeftUp_Frog", 4, 3855, 195, Frog_Width, Frog_Height, nullptr},
};
} // namespace

// The row count is taken from the size of the array, so adding a row to Rects needs no other
// change.
extern const Layout_Table Frog_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
