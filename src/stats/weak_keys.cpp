/*
 * Finds the learner's weak keys and makes a drill lesson from them. Characters are folded into key
 * images (Counts_By_Key), the taught keys are gathered from the shipped lesson and past key
 * practice (Taught_Keys), each taught key is weighted (Weak_Key_Weight), and the heaviest few are
 * kept (Rank_Weak_Keys). Make_Weak_Key_Lesson then fills lines, drawing weak keys by weight and
 * other taught keys evenly.
 */
#include "stats/weak_keys.h"

#include "app/system_parameter.h"
#include "practice/core/key_table.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QRandomGenerator>

#include <algorithm>

QChar Key_Char(int key_image)
{
    if (key_image < 0 || key_image >= Main_Key_Image_Count)
        return QChar();
    const int c = Key_Table[key_image];
    // Table codes below 32 have no printable character and give a null QChar.
    return c >= 32 ? QChar(c) : QChar();
}

QString Key_Caption(int key_image)
{
    switch (key_image) {
    case Key_Image::Space: return QStringLiteral("空格");
    case Key_Image::Enter: return QStringLiteral("Enter");
    case Key_Image::Tab: return QStringLiteral("Tab");
    case Key_Image::Caps_Lock: return QStringLiteral("Caps");
    case Key_Image::Left_Shift:
    case Key_Image::Right_Shift: return QStringLiteral("Shift");
    case Key_Image::Left_Ctrl:
    case Key_Image::Right_Ctrl: return QStringLiteral("Ctrl");
    case Key_Image::Left_Alt:
    case Key_Image::Right_Alt: return QStringLiteral("Alt");
    case Key_Image::Backspace: return QStringLiteral("←");
    default: break;
    }
    const QChar c = Key_Char(key_image);
    return c.isNull() ? QString() : QString(c.toUpper());
}

QHash<int, Key_Count> Counts_By_Key(const QHash<int, Key_Count> &by_char)
{
    QHash<int, Key_Count> by_key;
    for (auto i = by_char.cbegin(); i != by_char.cend(); ++i) {
        const int key = Key_Index_Of(i.key());
        // Characters with no main-keyboard key are dropped; upper and lower case of one key add
        // into a single count.
        if (key != No_Key)
            by_key[key].Add(i.value());
    }
    return by_key;
}

QSet<int> Taught_Keys(const Key_Lesson &lesson, int line_reached, const QHash<int, Key_Count> &key_practice_by_char)
{
    QSet<int> taught;
    // The line reached is clamped into 1 … Line_Count, so 0 still teaches the first line, and a
    // value past the end teaches the whole lesson.
    const int lines = std::min(std::max(line_reached, 1), lesson.Line_Count());
    for (int i = 0; i < lines; ++i)
        for (QChar c : lesson.Lines.at(i)) {
            const int key = Key_Index_Of(c.unicode());
            if (key != No_Key)
                taught.insert(key);
        }
    for (auto i = key_practice_by_char.cbegin(); i != key_practice_by_char.cend(); ++i) {
        const int key = Key_Index_Of(i.key());
        // Keys that the key practice asked for count as taught only when they type a printable
        // character.
        if (key != No_Key && i.value().Asked > 0 && !Key_Char(key).isNull())
            taught.insert(key);
    }
    return taught;
}

double Mean_Key_Ms(const QHash<int, Key_Count> &by_key)
{
    Key_Count all;
    for (const Key_Count &c : by_key)
        all.Add(c);
    return all.Average_Ms();
}

double Weak_Key_Weight(const Key_Count &count, double mean_ms)
{
    // Under five presses the weight stays at 1, which Rank_Weak_Keys never counts as weak.
    if (count.Asked < Weak_Key_Min_Asked)
        return 1.0;
    // Example: an error rate of 0.1 and a mean time 1.5 times the overall mean give 1 + 1 + 3 ×
    // 0.5 = 3.5.
    double w = 1.0 + Weight_Per_Error_Rate * count.Error_Rate();
    if (mean_ms > 0 && count.Timed > 0)
        w += Weight_Per_Slowness * std::max(0.0, (count.Average_Ms() - mean_ms) / mean_ms);
    return w;
}

QList<Weak_Key> Rank_Weak_Keys(const QSet<int> &taught, const QHash<int, Key_Count> &by_key, int max_keys)
{
    QHash<int, Key_Count> taught_counts;
    for (int key : taught)
        if (by_key.contains(key))
            taught_counts.insert(key, by_key.value(key));
    // Slowness is measured against taught keys only.
    const double mean_ms = Mean_Key_Ms(taught_counts);
    QList<Weak_Key> weak;
    for (auto i = taught_counts.cbegin(); i != taught_counts.cend(); ++i) {
        const double w = Weak_Key_Weight(i.value(), mean_ms);
        if (w > 1.0 + 1e-9 && !Key_Char(i.key()).isNull())
            weak.append({i.key(), Key_Char(i.key()), i.value(), w});
    }
    // Ties are broken by key image, so equal weights always rank in the same order.
    std::sort(weak.begin(), weak.end(), [](const Weak_Key &a, const Weak_Key &b) {
        return a.Weight != b.Weight ? a.Weight > b.Weight : a.Key_Image < b.Key_Image;
    });
    if (weak.size() > max_keys)
        weak.resize(max_keys);
    return weak;
}

Key_Lesson Make_Weak_Key_Lesson(const QList<Weak_Key> &weak, const QSet<int> &taught, quint32 seed, int line_count)
{
    Key_Lesson lesson;
    if (weak.isEmpty())
        return lesson;
    QList<QChar> strong;
    // The taught set is sorted because QSet iteration order is not fixed; without sorting, the
    // same seed could give a different strong list.
    QList<int> sorted_taught(taught.cbegin(), taught.cend());
    std::sort(sorted_taught.begin(), sorted_taught.end());
    const bool spaces = taught.contains(Key_Image::Space);
    for (int key : sorted_taught) {
        const QChar c = Key_Char(key);
        if (c.isNull() || key == Key_Image::Space)
            continue;
        if (std::none_of(weak.cbegin(), weak.cend(), [key](const Weak_Key &w) { return w.Key_Image == key; }))
            strong.append(c);
    }
    double total = 0;
    for (const Weak_Key &w : weak)
        total += w.Weight;
    QRandomGenerator random(seed);
    const auto pick_weak = [&]() -> QChar {
        // Roulette pick: with weights 3 and 1, total is 4, and r below 3 picks the first key,
        // otherwise the second. The fallback after the loop catches rounding at the top end.
        double r = random.generateDouble() * total;
        for (const Weak_Key &w : weak) {
            if (r < w.Weight)
                return w.Char;
            r -= w.Weight;
        }
        return weak.last().Char;
    };
    const auto pick_strong = [&]() -> QChar {
        // With no strong keys, strong slots also take weak keys.
        return strong.isEmpty() ? pick_weak() : strong.at(int(random.bounded(quint32(strong.size()))));
    };
    // Group patterns: W a weak key, S a strong one; together a little over half weak.
    static const char *const Patterns[] = {"WSWS", "WWS", "SWW", "WSSW", "SWSW", "WSW", "WWSS"};
    QString hint = QStringLiteral("弱键练习：");
    for (const Weak_Key &w : weak)
        hint += Key_Caption(w.Key_Image) + QLatin1Char(' ');
    hint = hint.trimmed();
    for (int n = 0; n < line_count; ++n) {
        QString line;
        // Whole groups are added until the line reaches 40 characters, so a line can run a few
        // past 40.
        while (line.size() < 40) {
            const char *pattern = Patterns[random.bounded(quint32(std::size(Patterns)))];
            if (!line.isEmpty() && spaces)
                line += QLatin1Char(' ');
            for (const char *p = pattern; *p; ++p)
                line += *p == 'W' ? pick_weak() : pick_strong();
        }
        lesson.Headers.append(QStringLiteral("wk%1").arg(n + 1, 2, 10, QLatin1Char('0')));
        lesson.Lines.append(line);
        lesson.Hints.append(hint);
    }
    return lesson;
}

Key_Lesson Build_Weak_Key_Lesson(QDate today, quint32 seed, QList<Weak_Key> *weak_keys)
{
    Key_Lesson shipped;
    Load_Key_Lesson(App_Path + QStringLiteral("/English/Character/0.txt"), shipped);
    qint32 line_reached = 1;
    Read_Setting(QString::fromUtf8(Setting_Section::English_Char_Line_Num), QStringLiteral("0"),
        QString::fromUtf8(Setting_Keys::Char_Line_Num_Default), line_reached);
    const QDate from = today.addDays(-29);
    const QSet<int> taught
        = Taught_Keys(shipped, line_reached, Read_Key_Counts(QDate(2000, 1, 1), today, Stats_Activity::Key));
    const QList<Weak_Key> weak = Rank_Weak_Keys(taught, Counts_By_Key(Read_Key_Counts(from, today)));
    if (weak_keys)
        *weak_keys = weak;
    return Make_Weak_Key_Lesson(weak, taught, seed);
}
