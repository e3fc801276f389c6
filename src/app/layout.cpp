#include "app/layout.h"

#include <cstring>

// The tables of the subsystems; a new window adds its table here.
extern const Layout_Table Main_Window_Layout;
extern const Layout_Table Dialog_Layout;

QList<Layout_Table> All_Layout_Tables()
{
    return {Main_Window_Layout, Dialog_Layout};
}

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
    return r ? QRect(r->Left, r->Top, r->Width, r->Height) : QRect();
}

QRect Layout_Pixel_Rect(const char *form, const char *name, int index)
{
    const QRect t = Layout_Rect(form, name, index);
    auto px = [](int twips) { return (twips * 2 + 15) / 30; };
    return QRect(px(t.left()), px(t.top()), px(t.width()), px(t.height()));
}
