#pragma once
// The learner's weak keys and the key-practice lesson made of them. A key's weight grows
// with its error rate and with how much slower than the learner's mean it is typed; a
// lesson line is made of groups in which weak keys (chosen by weight) and strong keys
// (chosen evenly) alternate, so it reads like the shipped drills. Only keys the learner has
// already been taught are used.
#include "practice/key/key_lesson.h"
#include "stats/key_stats.h"

#include <QList>
#include <QSet>

// A key counts as weak only with this many presses behind it.
inline constexpr qint64 Weak_Key_Min_Asked = 5;
// The weight of a key: 1 + 10 × error rate + 3 × how far its mean time lies above the mean
// time of all keys (as a share of that mean, never below 0).
inline constexpr double Weight_Per_Error_Rate = 10.0;
inline constexpr double Weight_Per_Slowness = 3.0;

struct Weak_Key {
    int Key_Image = 0;
    QChar Char;
    Key_Count Count;
    double Weight = 1.0;
};

// Counts per main-keyboard key image, the characters of one key taken together ("a" and
// "A"); characters without a key (Chinese) are left out.
QHash<int, Key_Count> Counts_By_Key(const QHash<int, Key_Count> &by_char);

// Key images taught so far: those of the characters of the key lesson's lines up to the
// line reached, and every key the key practice has already asked for.
QSet<int> Taught_Keys(const Key_Lesson &lesson, int line_reached, const QHash<int, Key_Count> &key_practice_by_char);

// Mean time per key over the keys given (0 when none is timed).
double Mean_Key_Ms(const QHash<int, Key_Count> &by_key);
double Weak_Key_Weight(const Key_Count &count, double mean_ms);

// The taught keys heavier than 1, heaviest first, at most max_keys of them.
QList<Weak_Key> Rank_Weak_Keys(const QSet<int> &taught, const QHash<int, Key_Count> &by_key, int max_keys = 6);

// A lesson of `line_count` lines for the key practice: weak keys by weight mixed with the
// other taught keys, groups parted by spaces where the space is taught. The same seed gives
// the same lesson. Empty without weak keys.
Key_Lesson Make_Weak_Key_Lesson(const QList<Weak_Key> &weak, const QSet<int> &taught, quint32 seed, int line_count = 8);

// The plain character a key image types ("a" for key 0, " " for the space).
QChar Key_Char(int key_image);
// The caption of a key on the heatmap and in tables ("A", "空格", ";").
QString Key_Caption(int key_image);

// The weak-key lesson of the learner now: taught keys from the shipped key lesson and the
// remembered line, weights from all practice of the last 30 days up to today. Empty when no
// taught key is weak yet.
Key_Lesson Build_Weak_Key_Lesson(QDate today, quint32 seed, QList<Weak_Key> *weak_keys = nullptr);
