#pragma once
// The internal speed test on screen 8: a text file the learner chooses is shown six lines
// at a time, each line above a box where it is typed; every character is compared and
// coloured as it is typed. A finished line opens the next box, a finished page the next
// six lines; Backspace in an empty box goes back to the end of the line above (never to
// the page before). Speed counts only the characters typed right.
#include "app/activity.h"
#include "practice/core/compare_member.h"
#include "speedtest/speed_test_result.h"
#include "speedtest/speed_test_screen.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <memory>

class Internal_Test;

// One line of the page: the shared comparison of its source box and its user box.
class Test_Line_Member : public Compare_Member {
public:
    Test_Line_Member(Internal_Test &owner, int box);
    Practice_State Line_State;
    // Characters of the learner's box that match the source.
    int Right_Count() const;

protected:
    void Refresh_Counter() override;

private:
    Internal_Test &owner;
    int box;
};

// Lines of a test file are practised up to this many characters.
inline constexpr int Test_Line_Limit = 499;

// The lines to type: empty lines skipped, each cut at Test_Line_Limit characters.
QStringList Load_Test_Lines(const QString &path, qint32 *source_total);

class Internal_Test : public QObject, public Activity {
public:
    explicit Internal_Test(Picture_Box *screen, Speed_Test_Windows windows = Speed_Test_Windows::Standard());
    ~Internal_Test() override;

    void Prepare(int item) override;
    void Leave() override;
    void Timer_Check_Tick() override;

    void Internal_Test_Prepare();
    void Internal_Test_Start();
    // Starts on a file without asking (the button asks for one first).
    bool Start_With_File(const QString &path);
    void Internal_Test_Compare(int p);
    void Internal_Test_Finish();
    void Fill_Test_Page();

    Internal_Test_Screen Controls;
    Speed_Test_Windows Windows;
    // Asks for the file to type (empty: cancelled). By default the file dialog
    // "选择对照的文本文件" in Test_Folder.
    std::function<QString()> Choose_Test_File;
    // Tells the learner that a file has nothing to type.
    std::function<void(const QString &path)> Show_Empty_File_Notice;

    qint32 Typed_Total = 0, Right_Total = 0;
    qint32 Pages_Typed = 0, Pages_Right = 0;
    qint32 Source_Total = 0;
    int Test_Line_No = 1;
    int Test_Line_Count = 0;
    int Box_Count = Test_Box_Count;
    int Current_Box = 0;
    int Cursor_Prompt = 1;
    double Test_Start_Time = 0, Test_Elapsed = 0;
    bool Test_Key_Filter = false;
    bool Hover_Armed = true;
    bool Test_Running = false;
    bool Ctrl_Down = false;
    // The focused user box was entered empty: Backspace goes to the line above.
    bool backFlag = false;
    QString File_Name;
    QString Test_Folder;
    QStringList Lines;
    Speed_Test_Result Last_Result;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Test_Line_Member;
    void Box_KeyDown(int i, int &key_code, int shift);
    void Box_KeyPress(int i, int &key_ascii);
    void Open_Box(int i);
    void Show_Figures();
    void Set_Button_Picture(const QString &name);
    QString Ask_Test_File();
    std::array<std::unique_ptr<Test_Line_Member>, Test_Box_Count> members;
    QString button_picture;
};
