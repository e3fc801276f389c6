#pragma once
// Article practice on screen 1: English, Pinyin and the Wubi "综合练习" course typed from
// numbered lessons of six categories, in one of three layouts: the multi-line layout (the
// text above, the learner's box below), the overwrite layout (typing over the text itself)
// and the single-line layout with its keyboard (English only). The same screen also runs
// listen-and-type.
#include "app/activity.h"
#include "practice/article/article_screen.h"
#include "practice/core/compare_member.h"
#include "notebook/mistake_notebook.h"
#include "practice/core/key_highlight.h"

#include <QObject>
#include <QStringList>
#include <memory>

class Article_Practice;
class Audition_Practice;

// A category and lesson taken by the next start only (an own lesson chosen in the own
// material window), or -1 and 0.
inline int Article_Category_For_Next_Start = -1;
inline int Article_Lesson_For_Next_Start = 0;

// The learner's box of the multi-line layout: the whole lesson at once, a line break typed
// with Enter and counted as two characters (CR and LF).
class Multi_Line_Member : public Compare_Member {
public:
    Multi_Line_Member(Article_Practice &owner, Practice_State &state);
    void Connect();

protected:
    void Count_Right() override;
    void Count_Wrong() override;
    void Count_Take_Back(bool was_right) override;
    void Refresh_Counter() override;

private:
    void Key_Down(int &key_code, int shift);
    void Changed();
    Article_Practice &owner;
};

// The overwrite box: the lesson text never changes; each typed character recolours the
// character under the caret, blue when right and red when wrong, and moves the caret on.
class Overwrite_Member : public QObject, public Compare_Member {
public:
    Overwrite_Member(Article_Practice &owner, Practice_State &state);
    void Connect();
    // Characters passed (the caret of the next character to type, 0-based).
    int Caret() const { return caret; }
    void Set_Caret(int position);
    // A character typed (KeyPress) or delivered by an input method.
    void Type_Char(QChar c);
    void Type_Backspace();
    void Type_Enter();
    // A whole input-method commit, checked character by character.
    void Commit(const QString &text);
    // Shows the lesson in the box with the characters before position coloured by their
    // marks, and the caret there. A long lesson is shown in a window of lines around the
    // caret, moved on as the caret goes, so a keystroke costs the same in any lesson.
    void Show_Text(const QString &text, int position);
    // Lesson position of the box's first character.
    int Window_Start() const { return window_start; }

protected:
    void Count_Right() override;
    void Count_Wrong() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Key_Down(int &key_code, int shift);
    void Key_Press(int &key_ascii);
    bool At_Line_Break() const;
    // Ready for a key: false (and the end lock taken) when the text is all typed.
    bool Ready_For_Key();
    void Refresh(bool may_finish);
    void Check_At_Caret(QChar typed);
    void Paint(int position, const QColor &color, const QColor &blank_ground = QColor());
    // Rebuilds the window around the position when it is near the window's edges.
    void Keep_In_Window(int position);
    void Build_Window(int position);
    Article_Practice &owner;
    int caret = 0;
    QString text;
    int window_start = 0;
    int window_end = 0;
};

// The line pair of the single-line layout, one row of the lesson at a time.
class Single_Line_Member : public Compare_Member {
public:
    Single_Line_Member(Article_Practice &owner, Practice_State &state);

protected:
    void Count_Right() override;
    void Count_Wrong() override;
    void Count_Take_Back(bool was_right) override;
    void Refresh_Counter() override;
    void Accept_Line_End() override;
    void End_Of_Line() override;
    void Member_KeyDown(int &key_code, int shift) override;

private:
    Article_Practice &owner;
};

class Article_Practice : public QObject, public Activity {
    Q_OBJECT
public:
    enum Layout { Multi_Line = 0, Overwrite = 1, Single_Line = 2 };

    explicit Article_Practice(Picture_Box *screen);
    ~Article_Practice() override;

    void Prepare(int item) override;
    void Start() override;
    void Leave() override;
    void Timer_Check_Tick() override;

    // The entries: English (Practice_Type 2), Pinyin (5) and the Wubi "综合练习" course (4).
    void Prepare_Article(int practice_type);
    void Setup_Multi_Line_Layout();
    void Setup_Overwrite_Layout();
    void Setup_Single_Line_Layout();
    void Load_Multi_Line_Lesson();
    void Load_Overwrite_Lesson();
    void Load_Single_Line_Lesson();
    void Finish_Multi_Line_Lesson();
    void Finish_Overwrite_Lesson();
    void Finish_Single_Line_Lesson();
    void Next_Single_Line();
    bool Is_Last_Lesson() const;
    // "L C T": language, category and layout.
    QString Remember_Key() const;

    Article_Screen Controls;
    Key_Highlight Keyboard;
    Practice_State Multi_State;
    Practice_State Overwrite_State;
    Practice_State Single_State;
    Multi_Line_Member Multi_Member;
    Overwrite_Member Over_Member;
    Single_Line_Member Single_Member;
    std::unique_ptr<Audition_Practice> Audition;

    qint16 Language_Flag = 0;
    qint16 Article_Category = 5;
    QString Lesson_Folder;
    qint16 Lesson_No = 1;
    QString Lesson_File;
    qint16 Type_Method = 0;
    qint16 Remember_Flag = 0;
    // The lesson text of the multi-line and overwrite layouts (line breaks CR LF).
    QString Lesson_Text;
    // The rows of the single-line layout.
    QStringList Source_Lines;
    qint32 Total_Chars = 0;
    qint32 Last_Lines_Chars = 0;
    bool End_Locked = false;
    double End_Lock_Time = 0;
    // Bar widths (twips) of the multi-line and overwrite layouts.
    double Bar_Full_Width = 0;
    // Listen-and-type is running on the screen.
    bool Audition_Active = false;
    // Nothing to type: the lesson could not be read.
    bool Lesson_Missing = false;
    // Chinese characters typed wrong (and notebook characters typed right) for the notebook.
    Mistake_Recorder Notebook;
    // The run is the Pinyin "复习错字" course: its text is made from the notebook, it is the
    // only lesson and keeps no place.
    bool Reviewing = false;
    QStringList Review_Chars;
    QString Review_Text;
    // A character of a Chinese lesson compared (position 1-based in the member's line).
    void Note_Char(const Compare_Member &member, int position, bool right);

private:
    friend class Multi_Line_Member;
    friend class Overwrite_Member;
    friend class Single_Line_Member;
    void Read_Layout_Settings(int practice_type);
    // Lesson_No from the store or at random, checked against the folder; false when there
    // is no lesson to load. position gets the stored position when remembering.
    bool Choose_Lesson(int &position, const char *position_default);
    void Load_Multi_Line_Text();
    void Load_Overwrite_Text(int position);
    void Load_Single_Line_Text();
    void Show_Single_Line();
    void Show_Missing_Lesson(Rich_Text_Box *box, Rich_Text_Box *user);
    void Show_Course(QLabel *label);
    void Show_Progress(QLabel *bar, QLabel *text, double fraction);
    void Store_Position(const QString &text_len);
    void Store_Lesson(int lesson_no);
    void Give_Up(Rich_Text_Box *box);
    // The lesson's text: the file's, or the review's.
    void Read_Lesson_Text();
    // The end of the review: what is left in the notebook, and whether to go again.
    bool Review_Again(qint32 right, qint32 compared);
    void Reset_Panels();
    QLabel *Time_Label() const;
};

// Every box shows the practice font of its language.
QFont Article_Font(int language_flag);
