// Geometry of the typing-curve chart panel `Picture_Draw` (twips, relative to the panel;
// the panel itself lies on the free-typing screen). Its design elements are invisible and
// give the chart its geometry. Lines: Left,Top = X1,Y1 and Width,Height = X2 - X1, Y2 - Y1.
#include "app/layout.h"

namespace {
// This is a vertical tick, 120 twips long, hanging below the time axis at y 3420. The ten ticks
// sit 420 apart, from x 1080 for i = 0 to 4860 for i = 9, all before the axis end at 660 + 4380 =
// 5040.
#define KX_TICK_X(i)                                                                                                   \
    {                                                                                                                  \
        "Picture_Draw", "Line_X", i, 1080 + 420 * (i), 3420, 0, 120, nullptr                                           \
    }
// This is a horizontal tick from x 540 to 660, ending on the speed axis. The ticks climb 420 twips
// each, from y 3000 for i = 0 to 480 for i = 6.
#define KX_TICK_Y(i)                                                                                                   \
    {                                                                                                                  \
        "Picture_Draw", "Line_Y", i, 540, 3000 - 420 * (i), 120, 0, nullptr                                            \
    }
// The label is 420 wide and starts 210 left of its tick, so it is centered on it. For i = 0 it
// spans 870 to 1290 around 1080, at y 3570, just under the tick's end at 3540.
#define KX_LABEL_X(i)                                                                                                  \
    {                                                                                                                  \
        "Picture_Draw", "Label_X", i, 1080 + 420 * (i)-210, 3570, 420, 210, nullptr                                    \
    }
// The label is 210 high and its top sits 105 above its tick, which centers it on the tick's y; its
// width of 510 ends before the tick starts at 540.
#define KX_LABEL_Y(i)                                                                                                  \
    {                                                                                                                  \
        "Picture_Draw", "Label_Y", i, 0, 3000 - 420 * (i)-105, 510, 210, nullptr                                       \
    }

// The arrowheads are line pairs, with negative widths where X2 lies left of X1. Line_Arrow_X_Up
// runs from (4980, 3360) to (5100, 3420), and Line_Arrow_X_Down from (5100, 3420) to (4980, 3480),
// meeting at a tip 60 beyond the axis end. The Y pair meets at (660, 240), 60 above the axis top
// at 300.
const Control_Rect Rects[] = {
    {"Picture_Draw", "Line_X_Time", -1, 660, 3420, 4380, 0, nullptr},
    {"Picture_Draw", "Line_Y_Speed", -1, 660, 300, 0, 3120, nullptr},
    {"Picture_Draw", "Line_Arrow_X_Up", -1, 4980, 3360, 120, 60, nullptr},
    {"Picture_Draw", "Line_Arrow_X_Down", -1, 5100, 3420, -120, 60, nullptr},
    {"Picture_Draw", "Line_Arrow_Y_Left", -1, 660, 240, -60, 120, nullptr},
    {"Picture_Draw", "Line_Arrow_Y_Right", -1, 660, 240, 60, 120, nullptr},
    KX_TICK_X(0),
    KX_TICK_X(1),
    KX_TICK_X(2),
    KX_TICK_X(3),
    KX_TICK_X(4),
    KX_TICK_X(5),
    KX_TICK_X(6),
    KX_TICK_X(7),
    KX_TICK_X(8),
    KX_TICK_X(9),
    KX_TICK_Y(0),
    KX_TICK_Y(1),
    KX_TICK_Y(2),
    KX_TICK_Y(3),
    KX_TICK_Y(4),
    KX_TICK_Y(5),
    KX_TICK_Y(6),
    KX_LABEL_X(0),
    KX_LABEL_X(1),
    KX_LABEL_X(2),
    KX_LABEL_X(3),
    KX_LABEL_X(4),
    KX_LABEL_X(5),
    KX_LABEL_X(6),
    KX_LABEL_X(7),
    KX_LABEL_X(8),
    KX_LABEL_X(9),
    KX_LABEL_Y(0),
    KX_LABEL_Y(1),
    KX_LABEL_Y(2),
    KX_LABEL_Y(3),
    KX_LABEL_Y(4),
    KX_LABEL_Y(5),
    KX_LABEL_Y(6),
    {"Picture_Draw", "Label_00", -1, 330, 3480, 450, 210, nullptr},
    {"Picture_Draw", "Label_X_Time", -1, 5175, 3300, 540, 240, nullptr},
    {"Picture_Draw", "Label_Minute_Unit", -1, 5175, 3555, 540, 240, nullptr},
    {"Picture_Draw", "Label_Y_Speed", -1, 810, 60, 2400, 240, nullptr},
    {"Picture_Draw", "Label_Time_Info", -1, 780, 4440, 4500, 270, nullptr},
    {"Picture_Draw", "Label_Average_Speed", -1, 780, 4020, 4500, 330, nullptr},
    {"Picture_Draw", "Label_Mouse_Move", -1, 780, 4860, 6600, 270, nullptr},
    // save, print, close; hover image-list picture 2i + 20, pressed 2i + 21
    {"Picture_Draw", "Image_PictureDraw_SPC", 0, 5895, 585, 1500, 420, nullptr},
    {"Picture_Draw", "Image_PictureDraw_SPC", 1, 5895, 1125, 1500, 420, nullptr},
    {"Picture_Draw", "Image_PictureDraw_SPC", 2, 5895, 1665, 1500, 420, nullptr},
};
#undef KX_TICK_X
#undef KX_TICK_Y
#undef KX_LABEL_X
#undef KX_LABEL_Y
} // namespace

// extern gives this namespace-scope const table the external linkage it would otherwise lack. The
// count comes from sizeof, 50 entries here, so it follows any added row.
extern const Layout_Table Chart_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
