#pragma once
// The question at the end of a line, text or group: the three-button box (next, repeat,
// stop) or the two-button box (yes = repeat, no = stop), and which one each member asks.
#include <QString>
#include <QtGlobal>
#include <functional>

enum class End_Box { Yes_Retry_No, Yes_No };
enum class Unit_Choice { Next, Repeat, Stop };

// Key practice, per line: points gained above 0.9 of the most the keystrokes could earn
// (20 each) give the three-button box.
End_Box Key_Line_End_Box(qint32 points_gained, qint32 typed_count);
// Multi-line article: only a text typed without a single wrong character goes on.
End_Box Full_Accuracy_End_Box(qint32 right_count, qint32 compared_count);
// Overwrite article and listen-and-type: right / total above 0.9 goes on.
End_Box Ratio_End_Box(qint32 right_count, qint32 total);

// Shows the box modally and turns its answer into a choice. The summary (what happened in
// the part just finished) is shown under the box's question.
Unit_Choice Ask_End_Of_Unit(End_Box box, const QString &summary = QString());
// The summary the box being shown (or shown last) tells.
extern QString End_Of_Unit_Summary;
// "这一行：正确率 95.00%，错了 2 次。" and the like: what of the part (named by what) was
// right and how many mistakes it held.
QString Unit_Summary(const QString &what, qint32 right, qint32 wrong);

// The modal boxes over the main window; each returns its answer (YesNo: 0 yes, 1 no;
// YesRetryNo: 0 yes, 1 retry, 2 no). Tests put in their own answers.
extern std::function<int()> Show_YesNo_Box;
extern std::function<int()> Show_YesRetryNo_Box;
// The one-button box at the end of a whole lesson.
extern std::function<void()> Show_Yes_Box;
