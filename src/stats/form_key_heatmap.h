#pragma once
// The keyboard heatmap window "键盘热图": the keyboard coloured by error rate or mean time
// over today, the last 7 days or all days, the ten weakest keys and the Chinese characters
// most often typed wrong, and the button that starts a weak-key lesson.
#include "stats/keyboard_heatmap.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

enum class Stats_Period { Today = 0, Week = 1, All = 2 };
// The first and last day of a period ending today.
std::pair<QDate, QDate> Period_Days(Stats_Period period, QDate today);

class Form_Key_Heatmap : public QDialog {
    Q_OBJECT
public:
    explicit Form_Key_Heatmap(QWidget *owner = nullptr);

    void Set_Period(Stats_Period period);
    void Set_Measure(Heatmap_Measure measure);
    // Reads the counts of the period again and redraws everything.
    void Refresh();

    Keyboard_Heatmap *Heatmap = nullptr;
    QTableWidget *Table_Weak_Keys = nullptr;
    QTableWidget *Table_Weak_Chars = nullptr;
    QLabel *Label_Summary = nullptr;
    QLabel *Label_Legend = nullptr;
    QPushButton *Button_Period[3] = {};
    QPushButton *Button_Measure[2] = {};
    QPushButton *Button_Practice = nullptr;
    QPushButton *Button_Close = nullptr;
    // Today's date (tests put in their own).
    std::function<QDate()> Today;

private:
    void Fill_Weak_Keys(const QHash<int, Key_Count> &by_key);
    void Fill_Weak_Chars(const QHash<int, Key_Count> &by_char);
    Stats_Period period = Stats_Period::Week;
};

// The size wanted, made smaller where the screen has less room.
QSize Fitting_Size(QWidget *window, QSize wanted);
// Puts a scrolling body into a tool window's outer layout and returns the body's layout. On a
// screen shorter or narrower than the window's content (a small screen at a large scale
// factor) all of the body stays reachable, and the row of buttons added to the outer layout
// after it stays in sight.
QVBoxLayout *Scrolling_Body(QVBoxLayout *outer);
// The style every statistics window shares: the skin's white card and teal accents.
QString Stats_Window_Style();

// Opens the window over the main window.
void Show_Key_Heatmap();
