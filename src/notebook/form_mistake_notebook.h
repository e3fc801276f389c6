#pragma once
// The mistake notebook's window: the words and the characters in it, how often each was
// missed and on how many days it has been typed right since, and the way to practise them.
#include "notebook/character_review.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class Form_Mistake_Notebook : public QDialog {
    Q_OBJECT
public:
    explicit Form_Mistake_Notebook(QWidget *owner = nullptr);

    // Reads the notebook again into both tables.
    void Refresh();
    // Removes the selected rows of the shown table from the notebook.
    void Remove_Selected();
    // Empties the shown table's kind after asking.
    void Clear_Shown();

    QTabWidget *Tabs = nullptr;
    QTableWidget *Table_Words = nullptr;
    QTableWidget *Table_Characters = nullptr;
    QLabel *Label_Hint = nullptr;
    QPushButton *Button_Review = nullptr;
    // The characters' review (on the 汉字 tab), by Pinyin or by Wubi from its menu.
    QPushButton *Button_Review_Characters = nullptr;
    class QMenu *Menu_Review_Characters = nullptr;
    QPushButton *Button_Remove = nullptr;
    QPushButton *Button_Clear = nullptr;
    QPushButton *Button_Close = nullptr;
    // Asked before the notebook is emptied (tests answer it).
    std::function<bool(const QString &question)> Confirm;
    // The review course is to start once the window has closed.
    bool Review_Chosen = false;
    std::optional<Character_Review_Method> Character_Review_Chosen;

private:
    void Fill(QTableWidget *table, int kind);
    int Shown_Kind() const;
};

// Opens the window (window-modal) over the main window; "复习错词" closes it and starts the
// review course.
void Show_Mistake_Notebook();
// Word practice with the review course, from the menus and the notebook's window.
void Start_Word_Review();
// The characters' review course: Pinyin on the article screen, Wubi on the Wubi screen.
void Start_Character_Review(Character_Review_Method method);
