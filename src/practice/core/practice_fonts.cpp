/*
 * Builds the fonts of the practice boxes from the stored English or Chinese family, read anew at
 * each call, at the given point size.
 */
#include "practice/core/practice_fonts.h"

#include "settings/keys.h"

namespace {
QFont Box_Font(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}
} // namespace

QFont English_Box_Font(double points)
{
    return Box_Font(Setting_Keys::English_Font.Read(), points);
}

QFont Chinese_Box_Font(double points)
{
    return Box_Font(Setting_Keys::Chinese_Font.Read(), points);
}
