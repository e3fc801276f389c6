#pragma once
// The question at the end of a line, text or group: the three-button box (next, repeat,
// stop) or the two-button box (yes = repeat, no = stop), and which one each member asks.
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

// Shows the box modally and turns its answer into a choice.
Unit_Choice Ask_End_Of_Unit(End_Box box);

// The modal boxes over the main window; each returns its answer (YesNo: 0 yes, 1 no;
// YesRetryNo: 0 yes, 1 retry, 2 no). Tests put in their own answers.
extern std::function<int()> Show_YesNo_Box;
extern std::function<int()> Show_YesRetryNo_Box;
// The one-button box at the end of a whole lesson.
extern std::function<void()> Show_Yes_Box;
