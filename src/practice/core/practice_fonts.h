#pragma once
// The fonts of the practice boxes: the stored English font ("Setting\System\Font" "0") and
// Chinese font ("1"), at the size the practice screens are drawn for.
#include <QFont>

inline constexpr double Practice_Font_Points = 14;

QFont English_Box_Font(double points = Practice_Font_Points);
QFont Chinese_Box_Font(double points = Practice_Font_Points);
