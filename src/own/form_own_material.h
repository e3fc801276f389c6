#pragma once
// The own material window (我的材料): the learner's own article lessons and word lists, with
// adding a text file, practising a chosen one and removing it.
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class Form_Own_Material : public QDialog {
    Q_OBJECT
public:
    explicit Form_Own_Material(QWidget *owner = nullptr);

    void Refresh();
    // Asks for a file and adds it to the shown tab's material.
    void Add_File();
    void Remove_Selected();
    // Closes the window and starts the chosen lesson or list.
    void Practise_Selected();

    QTabWidget *Tabs = nullptr;
    QTableWidget *Table_Articles = nullptr;
    QTableWidget *Table_Words = nullptr;
    QComboBox *Combo_Language = nullptr;
    QLabel *Label_Hint = nullptr;
    QLabel *Label_Result = nullptr;
    QPushButton *Button_Add = nullptr;
    QPushButton *Button_Practise = nullptr;
    QPushButton *Button_Remove = nullptr;
    QPushButton *Button_Close = nullptr;
    // The file chooser (tests answer it): the chosen path, or empty.
    std::function<QString(const QString &title)> Choose_File;
    std::function<bool(const QString &question)> Confirm;
    // What to start once the window has closed.
    std::function<void()> Chosen_Practice;

private:
    bool Articles_Shown() const;
    void Show_Result(bool ok, const QString &message);
    void Update_Buttons();
};

void Show_Own_Material();
// Starts an own lesson (English article practice or Pinyin practice) or an own word list.
void Start_Own_Article(int language_flag, int number);
void Start_Own_Word_List(const QString &name);
