#pragma once
// The areas of the skin; each adds its pictures to the picture set of the kit.
#include <QImage>

namespace Skin {
void Draw_Shell(); // main window, buttons, menus, splash, banner, About, hand pointer
void Draw_Boxes(); // message boxes, input-method notices, end-of-game boxes
void Draw_Keyboards(); // key practice, word practice, article layouts, Wubi keyboards
void Draw_Games(); // the four game screens, covers, sprites and image-list frames
void Draw_Tests(); // speed-test screens, result window, records screen
void Draw_Free_Typing(); // free-typing screen, command panel, chart buttons
void Draw_Settings(); // system settings and function settings

QImage Draw_Program_Icon(); // 256 × 256 icon of the desktop entry
QImage Draw_Chart_Backdrop(); // Lib/zylr2.jpg, the backdrop of the typing-curve chart
} // namespace Skin
