#pragma once
// The texts of elapsed times, accuracy, progress and test speeds.
#include <QString>

// [h:]mm:ss — 5 s gives "00:05", 3725 s gives "1:02:05".
QString Time_Text(double seconds);
// …小时…分…秒 — 0 gives "0秒", 3661 gives "1小时1分1秒".
QString Time_Text_HMS(double seconds);
// A fraction as "95.67%" (two decimals, halves rounded up); "0.00%" when the denominator is 0.
QString Percent_Text(double numerator, double denominator);
QString Percent_Text(double fraction);
// The fraction, or 0 when the denominator is 0.
double Safe_Ratio(double numerator, double denominator);
// A number with two decimals ("0.00"), halves away from zero.
QString Two_Decimals_Text(double value);
// Characters per minute of a speed test: "123.45字/分" ("0.00字/分" before a second has passed).
QString Test_Speed_Text(double characters, double seconds);
// Width in twips of a progress bar at this fraction of its full width.
int Progress_Bar_Width(double fraction, double full_width);
