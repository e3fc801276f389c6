// Geometry of the message boxes, the About window and the settings dialogs (twips).
#include "app/layout.h"

namespace {
const Control_Rect Rects[] = {
    {"Form_Yes", "Form_Yes", -1, 0, 0, 4236, 1716, "yes"},
    {"Form_Yes", "Image_Yes", -1, 1658, 1050, 920, 450, "yes1"},
    {"Form_YesNo", "Form_YesNo", -1, 0, 0, 4212, 1716, "yn"},
    {"Form_YesNo", "Image_YesNo", 0, 930, 1050, 920, 450, "yn0"},
    {"Form_YesNo", "Image_YesNo", 1, 2362, 1050, 920, 450, "yn1"},
    // What happened in the part just finished (live text under the question).
    {"Form_YesNo", "Label_Detail", -1, 840, 510, 3240, 525, nullptr},
    {"Form_YesRetryNo", "Form_YesRetryNo", -1, 0, 0, 4236, 1716, "yrn"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 0, 398, 1050, 1020, 450, "yrn0"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 1, 1608, 1050, 1020, 450, "yrn1"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 2, 2818, 1050, 1020, 450, "yrn2"},
    {"Form_YesRetryNo", "Label_Detail", -1, 840, 510, 3270, 525, nullptr},
    {"Form_Control_Set_Change", "Form_Control_Set_Change", -1, 0, 0, 4200, 1692, "bgcontrol_set"},
    {"Form_Control_Set_Change", "Image_YesNo", 0, 924, 1035, 920, 450, "bgcontrol_set0"},
    {"Form_Control_Set_Change", "Image_YesNo", 1, 2356, 1035, 920, 450, "bgcontrol_set1"},
    {"Form_WubiPin", "Form_WubiPin", -1, 0, 0, 4188, 1692, "bgwubi"},
    {"Form_WubiPin", "Image_Yes", -1, 1634, 1035, 920, 450, "bgwubi_pinyin_yes"},
    // only on the Wubi notice: installs the Wubi 98 input method KX ships
    {"Form_WubiPin", "Image_Install", -1, 2714, 1035, 1260, 450, "bgwubi_install"},
    {"Form_About", "Form_About", -1, 0, 0, 7212, 4812, "about"},
    // The two links carry their own text (the addresses are build options).
    {"Form_About", "ImageMail", -1, 1650, 3870, 1740, 225, nullptr},
    {"Form_About", "ImageWebSite", -1, 1605, 4110, 1995, 210, nullptr},
    // The program's version, under the subtitle.
    {"Form_About", "Label_Version", -1, 1800, 1485, 3600, 270, nullptr},
    {"Form_System_Set", "Form_System_Set", -1, 0, 0, 5568, 2712, "xtsz"},
    // Captions are labels of the dialog itself; the picture gives the card, the wells and
    // the buttons' normal state.
    {"Form_System_Set", "Label_Chinese_Font", -1, 180, 600, 1020, 300, nullptr},
    {"Form_System_Set", "Combo_Chinese_Font_Name", -1, 1200, 570, 1590, 345, nullptr},
    {"Form_System_Set", "Label_English_Font", -1, 180, 1050, 1020, 300, nullptr},
    {"Form_System_Set", "Combo_English_Font_Name", -1, 1200, 1020, 1590, 345, nullptr},
    {"Form_System_Set", "Label_Active_System", -1, 2955, 600, 1020, 300, nullptr},
    {"Form_System_Set", "RichText_System_Set_Active_System", -1, 3975, 570, 1410, 345, nullptr},
    {"Form_System_Set", "Label_Close_System", -1, 2955, 1050, 1020, 300, nullptr},
    {"Form_System_Set", "RichText_System_Set_Close_System", -1, 3975, 1020, 1410, 345, nullptr},
    {"Form_System_Set", "Check_BG_Music", -1, 360, 1530, 1500, 330, nullptr},
    {"Form_System_Set", "Check_Sound", -1, 2100, 1530, 1500, 330, nullptr},
    {"Form_System_Set", "Check_Music_KB", -1, 3840, 1530, 1500, 330, nullptr},
    {"Form_System_Set", "Image_System_Set_Yes_Or_No", 0, 984, 2070, 1080, 420, "xtsz0"},
    {"Form_System_Set", "Image_System_Set_Yes_Or_No", 1, 2244, 2070, 1080, 420, "xtsz1"},
    {"Form_System_Set", "Image_System_Set_Yes_Or_No", 2, 3504, 2070, 1080, 420, "xtsz2"},
    {"Form_Control", "Form_Control", -1, 0, 0, 6816, 4680, "gnsz_"},
};
} // namespace

extern const Layout_Table Dialog_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
