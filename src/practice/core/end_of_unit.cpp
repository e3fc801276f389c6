/*
 * Defines the question asked at the end of a unit. Three chooser functions pick the three-button
 * or two-button box from counts, and Unit_Summary builds the summary line. Ask_End_Of_Unit stores
 * the summary in End_Of_Unit_Summary before calling a replaceable box function, whose default
 * lambda reads it into the box, so the summary must be set before any box is shown.
 */
#include "practice/core/end_of_unit.h"

#include "app/form_clavora.h"
#include "app/message_boxes.h"

QString End_Of_Unit_Summary;

std::function<int()> Show_YesNo_Box = [] {
    Form_YesNo box(Main_Window());
    box.Set_Detail(End_Of_Unit_Summary);
    box.exec();
    return int(YesNo_Answer);
};

std::function<int()> Show_YesRetryNo_Box = [] {
    Form_YesRetryNo box(Main_Window());
    box.Set_Detail(End_Of_Unit_Summary);
    box.exec();
    return int(YesRetryNo_Answer);
};

std::function<void()> Show_Yes_Box = [] {
    Form_Yes box(Main_Window());
    box.exec();
};

namespace {
// numerator / denominator > 9 / 10, in whole numbers so 0.9 exactly is never "above".
bool Above_Nine_Tenths(qint64 numerator, qint64 denominator)
{
    // Example: 9 of 10 gives 90 > 90, which is false, so exactly 0.9 does not pass; 91 of 100
    // gives 910 > 900. A zero denominator always fails. The 64-bit arguments keep the products
    // from overflowing.
    return denominator > 0 && numerator * 10 > denominator * 9;
}
} // namespace

End_Box Key_Line_End_Box(qint32 points_gained, qint32 typed_count)
{
    // Example: 100 keystrokes can earn at most 2000 points, so more than 1800 are needed for the
    // three-button box.
    return Above_Nine_Tenths(points_gained, qint64(typed_count) * 20) ? End_Box::Yes_Retry_No : End_Box::Yes_No;
}

End_Box Full_Accuracy_End_Box(qint32 right_count, qint32 compared_count)
{
    return compared_count > 0 && right_count == compared_count ? End_Box::Yes_Retry_No : End_Box::Yes_No;
}

End_Box Ratio_End_Box(qint32 right_count, qint32 total)
{
    return Above_Nine_Tenths(right_count, total) ? End_Box::Yes_Retry_No : End_Box::Yes_No;
}

QString Unit_Summary(const QString &what, qint32 right, qint32 wrong)
{
    // A negative wrong count is treated as zero.
    const qint64 all = qint64(right) + qMax<qint32>(0, wrong);
    if (all <= 0)
        return what + QStringLiteral("：还没有输入。");
    if (wrong <= 0)
        return what + QStringLiteral("：全部正确，没有错误。");
    // Example: 38 right and 2 wrong give "95.00%".
    const QString accuracy = QString::number(100.0 * right / all, 'f', 2) + QLatin1Char('%');
    return what + QStringLiteral("：正确率 %1，错了 %2 次。").arg(accuracy).arg(wrong);
}

Unit_Choice Ask_End_Of_Unit(End_Box box, const QString &summary)
{
    End_Of_Unit_Summary = summary;
    if (box == End_Box::Yes_Retry_No) {
        // When no box function is set, the answer is "no" in either box, which means Stop.
        const int answer = Show_YesRetryNo_Box ? Show_YesRetryNo_Box() : 2;
        return answer == 0 ? Unit_Choice::Next : answer == 1 ? Unit_Choice::Repeat : Unit_Choice::Stop;
    }
    const int answer = Show_YesNo_Box ? Show_YesNo_Box() : 1;
    return answer == 0 ? Unit_Choice::Repeat : Unit_Choice::Stop;
}
