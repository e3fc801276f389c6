#pragma once
// The external speed test on screen 7: the learner copies a text from paper or any other
// source into one big box; only the characters are counted. The round button (or
// Ctrl+Enter) starts and ends it.
#include "app/activity.h"
#include "speedtest/speed_test_result.h"
#include "speedtest/speed_test_screen.h"

#include <QObject>

class External_Test : public QObject, public Activity {
public:
    explicit External_Test(Picture_Box *screen, Speed_Test_Windows windows = Speed_Test_Windows::Standard());

    void Prepare(int item) override;
    void Start() override;
    void Leave() override;
    void Timer_Check_Tick() override;

    void External_Test_Prepare();
    void External_Test_Start();
    void External_Test_Stop();
    void Button_Click();

    External_Test_Screen Controls;
    Speed_Test_Windows Windows;
    bool Test_Running = false;
    bool Hover_Armed = true;
    bool Test_Key_Filter = false;
    bool Ctrl_Down = false;
    double Test_Start_Time = 0;
    double Test_Elapsed = 0;
    // The result shown last (tests and the help read it).
    Speed_Test_Result Last_Result;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Box_KeyDown(int &key_code, int shift);
    void Box_KeyPress(int &key_ascii);
    void Box_KeyUp(int key_code, int shift);
    void Set_Button_Picture(const QString &name);
    QString button_picture;
    // The box text when Ctrl+Enter went down: a line break it added is taken out again.
    QString text_before_ctrl_enter;
    bool ctrl_enter_down = false;
};
