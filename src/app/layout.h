#pragma once
// Control geometry of every skinned window, in twips. The screens place their controls
// from this table and the picture generator draws each picture at its control's size, so
// pictures and controls always line up.
#include <QList>
#include <QRect>
#include <QString>

struct Control_Rect {
    const char *Form; // "Form_Clavora", "Form_YesNo", …; screens use "Picture_BG(3)"
    const char *Name; // "Image_Function_Module"
    int Index; // element of a control array, -1 for a single control
    int Left, Top, Width, Height;
    const char *Picture; // picture drawn for it, or nullptr
};

struct Layout_Table {
    const Control_Rect *Rects;
    int Count;
};

// Every table; each subsystem contributes one (see layout.cpp).
QList<Layout_Table> All_Layout_Tables();

// The rectangle of a control (twips); an empty rectangle when the table lacks it.
QRect Layout_Rect(const char *form, const char *name, int index = -1);
// The same in logical pixels (15 twips each).
QRect Layout_Pixel_Rect(const char *form, const char *name, int index = -1);
// Item `item` of pop-up menu `menu` (0-4 the panels under the tiles, 5 the Wubi submenu), in
// logical pixels relative to its panel: the items follow "Menu_Item" one under the other,
// and a "Menu_Divider" of that menu pushes the items from its place on down by its height.
QRect Menu_Item_Pixel_Rect(int menu, int item);
const Control_Rect *Find_Control_Rect(const char *form, const char *name, int index = -1);
