// Geometry of screen 11, the user records (twips, relative to the screen).
#include "app/layout.h"

namespace {
const Control_Rect Rects[] = {
    // Tabs: the selected one shows "bgrecord" + index; the others show the screen picture.
    {"Picture_BG(11)", "Image_myRecord", 0, 180, 165, 3000, 420, "bgrecord0"},
    {"Picture_BG(11)", "Image_myRecord", 1, 3240, 165, 3000, 420, "bgrecord1"},
    {"Picture_BG(11)", "Image_myRecord", 2, 6255, 165, 3000, 420, "bgrecord2"},
    // (0) internal and (1) external list; (2) and (3) the two top lists of tab 2, each under
    // a title the screen picture draws.
    {"Picture_BG(11)", "MSFlexGrid_Record", 0, 225, 600, 9000, 4800, nullptr},
    {"Picture_BG(11)", "MSFlexGrid_Record", 1, 225, 600, 9000, 4800, nullptr},
    {"Picture_BG(11)", "MSFlexGrid_Record", 2, 225, 825, 9000, 2055, nullptr},
    {"Picture_BG(11)", "MSFlexGrid_Record", 3, 225, 3105, 9000, 2265, nullptr},
};
} // namespace

extern const Layout_Table Records_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
