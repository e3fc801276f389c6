/*
 * Formats times, percentages, speeds and bar widths for display. Split_Time breaks a number of
 * seconds into whole hours, minutes and seconds for both time formats, and Fixed_2 gives the
 * two-decimal rounding that every decimal text uses.
 */
#include "practice/core/figures.h"

#include <cmath>

namespace {
struct Hms {
    long long h, m, s;
};

Hms Split_Time(double t)
{
    Hms r;
    // Example: 3725.9 splits into h 1, m 2 and s 5; the fraction of a second is dropped.
    r.h = (long long)std::floor(t / 60 / 60);
    r.m = (long long)std::floor((t - 3600.0 * r.h) / 60);
    r.s = (long long)std::floor(t - 3600.0 * r.h - 60.0 * r.m);
    // Rounding can leave a full minute or hour in the lower field.
    if (r.s == 60) {
        r.s = 0;
        r.m += 1;
    }
    if (r.m == 60) {
        r.m = 0;
        r.h += 1;
    }
    return r;
}

QString Two_Digits(long long v)
{
    QString text = QString::number(v);
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

// Two decimals, halves away from zero (the fraction's binary value decides, then the
// hundredths are rounded like a person would).
QString Fixed_2(double value)
{
    // The tiny nudge lifts halves stored slightly low. For example, 1.005 times 100 is just under
    // 100.5, and the nudge makes it round to 1.01.
    const double rounded = std::round(value * 100.0 + (value >= 0 ? 1e-9 : -1e-9)) / 100.0;
    return QString::number(rounded, 'f', 2);
}
} // namespace

QString Two_Decimals_Text(double value)
{
    return Fixed_2(value);
}

QString Time_Text(double seconds)
{
    const Hms t = Split_Time(seconds);
    QString text;
    if (t.h != 0)
        text = QString::number(t.h) + QLatin1Char(':');
    return text + Two_Digits(t.m) + QLatin1Char(':') + Two_Digits(t.s);
}

QString Time_Text_HMS(double seconds)
{
    const Hms t = Split_Time(seconds);
    QString text;
    if (t.h != 0)
        text += QString::number(t.h) + QStringLiteral("小时");
    if (t.m != 0)
        text += QString::number(t.m) + QStringLiteral("分");
    // Seconds are written when non-zero or when they are the only field, so 0 gives "0秒" while
    // 3600 gives just "1小时".
    if (t.s != 0 || (t.h == 0 && t.m == 0))
        text += QString::number(t.s) + QStringLiteral("秒");
    return text;
}

double Safe_Ratio(double numerator, double denominator)
{
    // A zero denominator gives 0 instead of an infinity or NaN.
    return denominator == 0 ? 0.0 : numerator / denominator;
}

QString Percent_Text(double fraction)
{
    return Fixed_2(fraction * 100.0) + QLatin1Char('%');
}

QString Percent_Text(double numerator, double denominator)
{
    return Percent_Text(Safe_Ratio(numerator, denominator));
}

QString Test_Speed_Text(double characters, double seconds)
{
    // Seconds are turned into minutes: 300 characters in 120 seconds give "150.00字/分".
    return Fixed_2(Safe_Ratio(characters, seconds / 60.0)) + QStringLiteral("字/分");
}

int Progress_Bar_Width(double fraction, double full_width)
{
    // The fraction is clamped to 0..1, so 1.2 of a 200 width gives 200 and a negative fraction
    // gives 0.
    return int(std::lround(qBound(0.0, fraction, 1.0) * full_width));
}
