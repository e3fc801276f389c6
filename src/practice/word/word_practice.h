#pragma once
// Word practice on screen 9: each word of a course is shown with its explanation and typed
// on its own; after "Words Num" words they are typed again as one line; after "Lines Num"
// lines the learner chooses to go on, repeat the group or stop. The place in each course
// is remembered as a byte offset into its file.
#include "app/activity.h"
#include "practice/core/compare_member.h"
#include "practice/core/key_highlight.h"
#include "practice/core/speed_bar.h"
#include "practice/core/typing_warning.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice_screen.h"

#include <QSet>

class Word_Practice;

// A course taken by the next start only (the review course opened from the notebook), or -1.
inline int Word_Course_For_Next_Start = -1;

// The single-word box: Enter takes the word only when it equals the source word, and goes
// straight on to the next word.
class Word_Box_Member : public Compare_Member {
public:
    Word_Box_Member(Word_Practice &owner, Practice_State &state);

protected:
    void Member_KeyDown(int &key_code, int shift) override;
    void End_Of_Line() override;
    void Count_Right() override;
    void Count_Wrong() override;

private:
    Word_Practice &owner;
};

// The line of words: Enter takes the line only when it equals the source line; the line is
// finished when Enter is released.
class Word_Line_Member : public Compare_Member {
public:
    Word_Line_Member(Word_Practice &owner, Practice_State &state);

protected:
    void Member_KeyDown(int &key_code, int shift) override;
    void End_Of_Line() override;
    void Count_Right() override;
    void Count_Wrong() override;

private:
    Word_Practice &owner;
};

class Word_Practice : public Activity {
public:
    explicit Word_Practice(Picture_Box *screen);
    ~Word_Practice() override;

    void Prepare(int item) override;
    void Start() override;
    void Leave() override;
    void Timer_Check_Tick() override;
    void Key_Down(int &key_code, int shift) override;
    void Key_Up(int key_code, int shift) override;

    void Word_Practice_Prepare();
    void Word_Practice_Start();
    void Load_Next_Word();
    void Show_Word();
    void Word_Done();
    void Open_Word_Line();
    void Word_Line_Done();
    void Next_Group();
    void Repeat_Group();
    void Word_Practice_End();

    Word_Practice_Screen Controls;
    Practice_State State;
    // The speed bar and figure of the screen, on this practice's scale.
    Speed_Gauge Speed() const { return {Controls.Label_Word_Speed, Controls.Label_Word_Speed_Info, Word_Speed_Scale}; }
    Word_Course Course;
    QString Course_Path;
    qint16 Lesson = 3;
    qint16 Words_Num = 4;
    qint16 Lines_Num = 4;
    qint16 Remember_Flag = 1;
    int Words_In_Line = 0;
    int Lines_Done = 0;
    qint32 Begin_Pos = 1;
    qint32 Group_Begin_Pos = 1;
    qint32 Studied_Count = 0;
    qint32 Group_Studied_Count = 0;
    int Group_No = 1;
    // Characters typed right and wrong in the group, for the summary at its end.
    qint32 Group_Right = 0;
    qint32 Group_Wrong = 0;
    bool Last_Word = false;
    // The current word and its explanation, and the words of the pending line.
    Word_Entry Current;
    QStringList Line_Words;
    // A character of the shown word was typed wrong; the words of the line typed wrong.
    bool Word_Wrong = false;
    QSet<int> Line_Wrong_Words;
    QStringList Line_Explanations;
    // Each shown word is said aloud.
    bool Speak = false;
    // The learner's own list practised as the course (Lesson is Own_Word_Lesson).
    QString Own_Course;
    // The course is the mistake notebook's words.
    bool Reviewing() const { return Lesson == Word_Review_Lesson; }

    Key_Highlight Keyboard;
    // Caps Lock and an open input method explained (owned by the screen).
    Typing_Warning *Warning = nullptr;
    Word_Box_Member Word_Member;
    Word_Line_Member Line_Member;

private:
    void Load_Pictures();
    void Show_Course_Label();
    void Show_Studied();
    void Store_Begin_Pos(qint32 value);
    void Store_Studied(qint32 value);
    void Restart_Group(bool next);
    QString Course_Key() const;
    void Note_Word_Typed();
    // The speaker switch from the stored wish, the sound device and the engine.
    void Refresh_Speak_Switch();
    void Note_Line_Typed();
};
