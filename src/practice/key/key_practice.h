#pragma once
// Key-position practice on screen 0: the on-screen keyboard shows the key of the next
// character of a lesson line and each key press is judged alone (the single-key phase);
// once the whole line has been pressed it is typed again as text in the line panel (the
// line phase), closed with Enter. Points, the line reached and the lesson are remembered.
#include "app/activity.h"
#include "practice/core/compare_member.h"
#include "practice/core/key_highlight.h"
#include "practice/core/speed_bar.h"
#include "practice/core/typing_warning.h"
#include "practice/key/key_lesson.h"
#include "practice/key/key_practice_screen.h"

#include <QObject>
#include <memory>

class Key_Practice;

// The figures beside the keyboard: the accuracy of the line so far ("95.00%", "—" before
// the first key) and the line reached ("第 3 行 / 共 98 行", empty without a lesson).
QString Key_Line_Accuracy_Text(qint32 right, qint32 wrong);
QString Key_Line_Info_Text(int line_no, int line_count);

// The line box's member of the comparison scheme: +20 per right character, -20 per wrong
// one and per right one taken back (never below 0), keypad keys in the keypad lesson.
class Key_Line_Member : public Compare_Member {
public:
    Key_Line_Member(Key_Practice &owner, Practice_State &state);

protected:
    void Count_Right() override;
    void Count_Wrong() override;
    void Count_Take_Back(bool was_right) override;
    int Key_Image_For(QChar c) const override;
    void Refresh_Counter() override;
    void Accept_Line_End() override;
    void End_Of_Line() override;

private:
    Key_Practice &owner;
};

class Key_Practice : public QObject, public Activity {
    Q_OBJECT
public:
    // Buttons Image_Key_Char(i).
    enum Button { Start_Button = 0, Pause_Button = 1, End_Button = 2 };
    static constexpr int Miss_Marks = 10;

    explicit Key_Practice(Picture_Box *screen);
    ~Key_Practice() override;

    // Activity: Prepare is the screen's preparation, Start its loading (the learner then
    // presses the Start button).
    // Item Generated_Lesson_Item practises the lesson handed over by Take_Generated_Lesson.
    static constexpr int Generated_Lesson_Item = 100;
    void Prepare(int item) override;
    void Start() override;
    void Leave() override;
    void Key_Down(int &key_code, int shift) override;
    void Key_Press(int &key_ascii) override;
    void Key_Up(int key_code, int shift) override;
    void Timer_Check_Tick() override;

    void Key_Practice_Prepare();
    void Key_Practice_Load();
    void Key_Practice_Start();
    void Key_Practice_Pause();
    void Key_Practice_Stop();
    void Single_Key_Press(int code);
    void Open_Line_Box();
    void Line_End();
    void Next_Line();
    void Restart_Line();
    // A click on button i: click sound, pressed picture, then its action.
    void Button_Click(int i);

    Key_Practice_Screen Controls;
    Practice_State State;
    // The speed bar and figure of the screen, on this practice's scale.
    Speed_Gauge Speed() const { return {Controls.Label_Key_Speed, Controls.Label_Key_Speed_Info, Key_Speed_Scale}; }
    Key_Lesson Lesson;
    // The expected character, its code and key image.
    QChar Expected_Char;
    int Expected_Code = 0;
    int Expected_Key = -88;
    int Miss_Count = 0;
    // Keys right and wrong since the line began (single keys and the typed line), for the
    // accuracy shown and the summary of the line.
    qint32 Line_Right = 0;
    qint32 Line_Wrong = 0;
    double Pause_Start = 0;
    double Pause_Total = 0;
    double Line_Pause_Total = 0;
    qint16 Type_Method = 0;
    // A lesson the program made (weak keys): main keyboard, no remembered place.
    bool Generated = false;
    Key_Lesson Generated_Lesson;
    qint16 Remember_Flag = 1;
    bool Paused = false;
    bool Miss_Full = false;
    bool Ctrl_Held = false;

    Key_Highlight Keyboard;
    Key_Line_Member Line_Member;
    // Intervals between single keys, for the per-key statistics.
    Keystroke_Timer Single_Key_Timer;
    // Caps Lock and an open input method explained (owned by the screen).
    Typing_Warning *Warning = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Key_Line_Member;
    void Load_Pictures();
    void Clear_Screen();
    void Clear_Miss_Marks();
    void Take_Expected();
    void Show_Points();
    void Show_Hint();
    void Set_Button_Picture(int i, int picture);
    void Clear_Hover_Pictures();
    void Store_Position(int line_no, qint32 score);
    QString Current_Line() const;
    int button_picture[3] = {0, 0, 0};
    QString screen_picture;
};
