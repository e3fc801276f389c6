#pragma once
// What a finished speed test hands to the result window: the four captions exactly as
// shown, and which table a saved record goes to.
#include <QString>
#include <functional>

class QWidget;

// Record tables: 0 the internal test, 1 the external test.
enum class Test_Kind { Internal = 0, External = 1 };

struct Speed_Test_Result {
    QString Rate; // "35.20字/分"
    QString Char_Num; // "176"
    QString RightWrong_Rate; // "96.50%"; empty for the external test
    QString Type_Time; // date-time text of the end of the test
    Test_Kind Kind = Test_Kind::External;
};

// Shows the result window modally over the main window.
void Show_Speed_Test_Result(const Speed_Test_Result &result, QWidget *owner);

// How a test shows its result and its get-ready banner; tests put in their own.
struct Speed_Test_Windows {
    std::function<void(const Speed_Test_Result &)> Show_Result;
    std::function<void()> Show_Begin_Banner;
    static Speed_Test_Windows Standard();
};
