#pragma once
// Wubi practice on screen 10: nine courses (roots, simple codes, word groups, common
// characters, identification codes, a mixed course) typed line by line with the Wubi input
// method, the roots course with letter keys. A line counts as passed only when it is typed
// without error; every fifth perfect line the learner is asked whether to go on. The hint
// label names the code of the character or word to type next.
#include "app/activity.h"
#include "chinese/wubi_material.h"
#include "chinese/wubi_practice_screen.h"
#include "notebook/mistake_notebook.h"
#include "practice/core/compare_member.h"

#include <functional>

class Wubi_Practice;

// The learner's line: compared character by character (a word the input method commits is
// compared character by character too); the roots course inserts the root itself when its
// key is pressed.
class Wubi_Line_Member : public Compare_Member {
public:
    Wubi_Line_Member(Wubi_Practice &owner, Practice_State &state);

protected:
    void Count_Keystroke(int added, int removed) override;
    void Count_Right() override;
    void Count_Wrong() override;
    void Refresh_Counter() override;
    void Accept_Line_End() override;
    void End_Of_Line() override;
    void Member_KeyDown(int &key_code, int shift) override;

private:
    Wubi_Practice &owner;
};

class Wubi_Practice : public Activity {
public:
    explicit Wubi_Practice(Picture_Box *screen);
    ~Wubi_Practice() override;

    void Prepare(int item) override;
    void Start() override;
    void Leave() override;
    void Timer_Check_Tick() override;

    void Setup_Wubi_Screen();
    void Start_Wubi_Lesson();
    void Start_Wubi_Line();
    void Show_Wubi_Hint();
    // The hint label and the progress after every change of the learner's line.
    void After_Change();
    // The roots course: the key pressed for the expected root.
    void Root_Key(int key_code);
    // Enter was released at the line end.
    void Wubi_Line_Done();
    void Stop_Practice();

    // The code text the hint label shows for a text ("经  X XC XCAG"); empty when unknown.
    QString Hint_Text(const QString &text, const Wubi_Dictionary &dictionary) const;
    // Where the course keeps its place: the 86 edition under key "2", the 98 edition
    // under its own key.
    QString Remember_Key() const;
    QString Line_Num_Section() const;
    QString Last_Chars_Section() const;

    Wubi_Practice_Screen Controls;
    Practice_State State;
    Wubi_Line_Member Member;
    Wubi_Lesson Lesson;
    // The running course's dictionary; the character dictionary for hints inside a word.
    Wubi_Dictionary Dictionary;
    Wubi_Dictionary Char_Dictionary;

    int Wubi_Course = 0;
    bool Wubi_98 = false;
    qint16 Remember_Flag = 0;
    qint16 Type_Method = 2;
    qint32 Last_Lines_Chars = 0;
    qint32 Done_Chars = 0;
    int Perfect_Line_Count = 0;
    // Set when "Info" is above 0; stays set for the rest of the run.
    static bool Wubi_Hints_On;
    // The lesson could not be made (missing or empty material): nothing can be typed.
    bool Lesson_Missing = false;
    // Random numbers in [0, 1) for the lesson generator; tests put in their own.
    std::function<double()> Random;
    // The run is the "复习错字" course: the notebook's characters, hints always shown, no
    // remembered place.
    bool Reviewing = false;
    QStringList Review_Chars;
    // Characters typed wrong (and notebook characters typed right) for the notebook.
    Mistake_Recorder Notebook;
    // A character of the line compared (position 1-based).
    void Note_Char(int position, bool right);
    bool Hints_Shown() const;

private:
    void Make_Review_Lesson();
    QString Current_Line() const;
    void Show_Progress();
    void Show_Missing_Material(const QString &file);
    void Store_Position();
};
