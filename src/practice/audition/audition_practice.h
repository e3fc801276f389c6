#pragma once
// Listen-and-type on the article screen: a recording plays and the learner types what it
// says, with the text shown above the box or hidden. The typed text is compared silently;
// the lesson ends when all of it is typed or ten seconds after the recording has ended.
#include "practice/core/compare_member.h"

#include <QObject>
#include <QString>
#include <functional>

class Article_Practice;
class QLabel;
class Rich_Text_Box;

// The get-ready banner before each recording (tests put in their own).
extern std::function<void()> Show_Begin_Type_Box;

inline constexpr int Audition_Random_Lessons = 30;
// Seconds the lesson stays open after the recording has ended.
inline constexpr double Audition_Grace_Seconds = 10.0;

class Audition_Member : public Compare_Member {
public:
    Audition_Member(class Audition_Practice &owner, Practice_State &state);
    void Connect(Rich_Text_Box *box);
    // Which of the two boxes is in use.
    void Use(Rich_Text_Box *source, Rich_Text_Box *user);
    void Set_Ignore_Case(bool on) { Ignore_Case = on; }

protected:
    void Count_Right() override;
    void Count_Wrong() override;
    void Count_Take_Back(bool was_right) override;
    void Refresh_Counter() override;

private:
    void Key_Down(int &key_code, int shift);
    void Changed();
    Audition_Practice &owner;
};

class Audition_Practice : public QObject {
    Q_OBJECT
public:
    explicit Audition_Practice(Article_Practice &screen);

    // language 0 English, 1 Chinese.
    void Prepare(int language);
    void Start();
    void Leave();
    void Timer_Tick();
    bool Running() const;
    QLabel *Time_Label() const;

    // A window opened over the running lesson: the recording and the lesson's clock stop
    // until Resume_Recording. Returns false when there was nothing to pause.
    bool Pause_Recording();
    void Resume_Recording();
    bool Recording_Paused() const { return Paused; }

    void Load_Audition_Lesson();
    void Finish_Audition_Lesson();

    // The text and the recording of lesson n.
    QString Text_File(int lesson_no) const;
    QString Wave_File(int lesson_no) const;
    QString Remember_Key() const;

    Article_Practice &Owner;
    Practice_State State;
    Audition_Member Member;
    qint16 Language_Flag = 0;
    QString Lesson_Folder;
    qint16 Lesson_No = 1;
    // "Show Source": 1 the text is shown, 0 hidden.
    qint16 Type_Method = 1;
    qint16 Remember_Flag = 0;
    QString Lesson_Text;
    bool Audio_Done = false;
    // When the recording ended (seconds).
    double Audio_Done_Time = 0;
    bool End_Locked = false;
    double End_Lock_Time = 0;

    Rich_Text_Box *User_Box() const;

private:
    friend class Audition_Member;
    void Setup_Boxes();
    void Show_Progress();
    void Give_Up();
    void Recording_Finished();
    bool Lesson_Pair_Exists(int lesson_no) const;
    bool Paused = false;
    bool Paused_Music = false;
    double Pause_Start = 0;
};
