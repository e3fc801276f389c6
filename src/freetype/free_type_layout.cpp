// Geometry of screen 2, the free-typing editor (twips, relative to the screen), and of the
// mail window.
#include "app/layout.h"

namespace {
// Buttons show "free" + (2i+1) while pointed at and "free" + (2i+2) when pressed.
const Control_Rect Rects[] = {
    {"Picture_BG(2)", "RichText_Free_Type", -1, 1560, 0, 7935, 5580, nullptr},
    {"Picture_BG(2)", "Image_Free_Type", 0, 145, 145, 360, 375, "free1"},
    {"Picture_BG(2)", "Image_Free_Type", 1, 600, 145, 360, 375, "free3"},
    {"Picture_BG(2)", "Image_Free_Type", 2, 1050, 145, 360, 375, "free5"},
    {"Picture_BG(2)", "Image_Free_Type", 3, 175, 2925, 1200, 315, "free7"},
    {"Picture_BG(2)", "Image_Free_Type", 4, 175, 3375, 1200, 315, "free9"},
    {"Picture_BG(2)", "Image_Free_Type", 5, 175, 3825, 1200, 315, "free11"},
    {"Picture_BG(2)", "Image_Free_Type", 6, 175, 4275, 1200, 315, "free13"},
    {"Picture_BG(2)", "Image_Free_Type", 7, 175, 4725, 1200, 315, "free15"},
    {"Picture_BG(2)", "Image_Free_Type", 8, 175, 5175, 1200, 315, "free17"},
    {"Picture_BG(2)", "Label_Type_Time", -1, 240, 900, 1140, 240, nullptr},
    {"Picture_BG(2)", "Label_Type_Num", -1, 240, 1620, 1140, 240, nullptr},
    {"Picture_BG(2)", "Label_Type_Speed", -1, 240, 2340, 1140, 240, nullptr},
    // the panel of further commands
    {"Picture_BG(2)", "Picture_BG_Send", -1, 4500, 1200, 1995, 3255, "fs"},
    {"Picture_BG_Send", "Image_Free_Type", 9, 1700, 110, 165, 150, "free19"},
    {"Picture_BG_Send", "Image_Free_Type", 10, 390, 240, 1230, 360, "free21"},
    {"Picture_BG_Send", "Image_Free_Type", 11, 390, 655, 1230, 360, "free23"},
    {"Picture_BG_Send", "Image_Free_Type", 12, 390, 1075, 1230, 360, "free25"},
    {"Picture_BG_Send", "Image_Free_Type", 13, 390, 1495, 1230, 360, "free27"},
    {"Picture_BG_Send", "Image_Free_Type", 14, 390, 1925, 1230, 360, "free29"},
    {"Picture_BG_Send", "Image_Free_Type", 15, 390, 2355, 1230, 360, "free31"},
    {"Picture_BG_Send", "Image_Free_Type", 16, 390, 2770, 1230, 360, "free33"},
    // the typing-curve chart (its inner geometry is the chart's own table); its picture is
    // the file Lib/zylr2.jpg
    {"Picture_BG(2)", "Picture_Draw", -1, 1710, 180, 7695, 5595, nullptr},

    // the mail window (a normal window without skin pictures); the address boxes end
    // where the buttons do, inside the window
    {"Form_SendMail", "Form_SendMail", -1, 0, 0, 9456, 6660, nullptr},
    {"Form_SendMail", "RichText_Name", 0, 1740, 285, 7680, 375, nullptr},
    {"Form_SendMail", "RichText_Name", 1, 1740, 1020, 7680, 375, nullptr},
    {"Form_SendMail", "RichText_Name", 5, 1740, 1755, 7680, 375, nullptr},
    {"Form_SendMail", "RichText_Name", 2, 1740, 2490, 7680, 375, nullptr},
    {"Form_SendMail", "RichText_Name", 3, 1740, 3225, 7680, 375, nullptr},
    {"Form_SendMail", "RichText_Name", 4, 30, 3705, 7560, 2910, nullptr},
    {"Form_SendMail", "Image_Subject", -1, 1092, 3300, 600, 255, nullptr},
    {"Form_SendMail", "Option_Click", 0, 90, 225, 1410, 510, nullptr},
    {"Form_SendMail", "Option_Click", 1, 90, 960, 1410, 510, nullptr},
    {"Form_SendMail", "Option_Click", 2, 90, 1695, 1410, 510, nullptr},
    {"Form_SendMail", "Option_Click", 3, 90, 2430, 1410, 510, nullptr},
    {"Form_SendMail", "Option_Click", 4, 7755, 4365, 1665, 585, nullptr},
    {"Form_SendMail", "Option_Click", 5, 7755, 5340, 1665, 585, nullptr},
    // the mail account button and the sending progress
    {"Form_SendMail", "Option_Click", 6, 7755, 3705, 1665, 585, nullptr},
    {"Form_SendMail", "Label_Status", -1, 7755, 5985, 1665, 630, nullptr},
};
} // namespace

extern const Layout_Table Free_Type_Layout = {Rects, int(sizeof Rects / sizeof Rects[0])};
