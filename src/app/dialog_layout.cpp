// Geometry of the message boxes, the About window and the settings dialogs (twips).
#include "app/layout.h"

namespace {
const Control_Rect Rects[] = {
    {"Form_Yes", "Form_Yes", -1, 0, 0, 4236, 1716, "yes"},
    {"Form_Yes", "Image_Yes", -1, 1658, 1050, 920, 450, "yes1"},
    {"Form_YesNo", "Form_YesNo", -1, 0, 0, 4212, 1716, "yn"},
    {"Form_YesNo", "Image_YesNo", 0, 930, 1050, 920, 450, "yn0"},
    {"Form_YesNo", "Image_YesNo", 1, 2362, 1050, 920, 450, "yn1"},
    {"Form_YesRetryNo", "Form_YesRetryNo", -1, 0, 0, 4236, 1716, "yrn"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 0, 398, 1050, 1020, 450, "yrn0"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 1, 1608, 1050, 1020, 450, "yrn1"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 2, 2818, 1050, 1020, 450, "yrn2"},
    {"Form_Control_Set_Change", "Form_Control_Set_Change", -1, 0, 0, 4200, 1692, "bgcontrol_set"},
    {"Form_Control_Set_Change", "Image_YesNo", 0, 924, 1035, 920, 450, "bgcontrol_set0"},
    {"Form_Control_Set_Change", "Image_YesNo", 1, 2356, 1035, 920, 450, "bgcontrol_set1"},
    {"Form_WubiPin", "Form_WubiPin", -1, 0, 0, 4188, 1692, "bgwubi"},
    {"Form_WubiPin", "Image_Yes", -1, 1634, 1035, 920, 450, "bgwubi_pinyin_yes"},
    {"Form_About", "Form_About", -1, 0, 0, 7212, 4812, "about"},
    {"Form_About", "ImageMail", -1, 1650, 3870, 1740, 225, nullptr},
    {"Form_System_Set", "Form_System_Set", -1, 0, 0, 5568, 2712, "xtsz"},
    {"Form_Control", "Form_Control", -1, 0, 0, 6816, 4680, "gnsz_"},
};
} // namespace

extern const Layout_Table Dialog_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
