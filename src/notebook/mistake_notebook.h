#pragma once
// The mistake notebook (错词本): English words typed wrong in word practice and Chinese
// characters typed wrong in Chinese practice. It lives in the settings store, in a table of
// its own. An entry leaves the notebook once it has been typed right on three different days;
// typing it wrong again starts those days afresh.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

namespace Mistake_Kind {
enum : int { Word = 0, Character = 1 };
}

// Days with the entry typed right that take it out of the notebook.
inline constexpr int Mistake_Right_Days_To_Learn = 3;

struct Mistake_Entry {
    int Kind = Mistake_Kind::Word;
    QString Text;
    // The word's explanation, or for a character the words around it where it was missed.
    QString Explanation;
    int Wrong_Count = 0;
    int Right_Days = 0;
    QDate First_Wrong;
    QDate Last_Wrong;
    QDate Last_Right;
};

struct Mistake_Note {
    int Kind = Mistake_Kind::Word;
    QString Text;
    QString Explanation;
    bool Right = false;
};

enum class Right_Result { Not_In_Notebook, Counted, Already_Today, Learned };

// Typed wrong today: the entry is added (or its count raised, its explanation refreshed
// when one is given) and its right days start again from none.
bool Note_Mistake(int kind, const QString &text, const QString &explanation = QString());
// Typed right today: one more right day, at most one a day; the third takes it out.
Right_Result Note_Right(int kind, const QString &text);
// Several notes in one transaction, in order (the Chinese practices gather them per line).
bool Note_All(const QList<Mistake_Note> &notes);

// Entries of one kind (or every kind with -1), the most recently missed first.
QList<Mistake_Entry> Mistake_Entries(int kind = -1);
QSet<QString> Mistake_Texts(int kind);
bool Remove_Mistake(int kind, const QString &text);
bool Clear_Mistakes(int kind = -1);

// The "复习错词" course: the notebook's words as course lines ("word#explanation"), UTF-8.
QByteArray Review_Course_Bytes();
// Whether a character is one the notebook keeps for Chinese practice (a Han character).
bool Is_Notebook_Character(QChar c);
// The words around position (0-based) of a text, the character's context in the notebook.
QString Character_Context(const QString &text, int position);

// The notes of a Chinese practice, kept while keys are typed and written in one go at a
// line end, a lesson end or when the practice is left, so no key waits for the store.
class Mistake_Recorder {
public:
    // Reads which characters are in the notebook (right typing only matters for those).
    void Begin();
    void Wrong(QChar c, const QString &context);
    void Right(QChar c);
    void Flush();
    bool Is_Pending() const { return !pending.isEmpty(); }

private:
    QSet<QString> in_notebook;
    QSet<QString> right_noted;
    QList<Mistake_Note> pending;
};
