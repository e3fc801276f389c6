#pragma once
// The progress window "学习进度": practice time, speed and accuracy week by week as three
// charts over one time line, each day's figures per activity in a table, and the export of
// those figures and of the speed-test records as CSV files.
#include "stats/key_stats.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

struct Week_Figures : Span_Figures {
    QDate Monday;
};

// The weeks (Monday to Sunday) from the one holding `from` to the one holding `to`, every
// week present even without practice; activity -1 takes all activities.
QList<Week_Figures> Weekly_Figures(const QList<Day_Figures> &days, int activity, QDate from, QDate to);

class Progress_Chart : public QWidget {
    Q_OBJECT
public:
    explicit Progress_Chart(QWidget *parent = nullptr);
    void Set_Weeks(const QList<Week_Figures> &weeks);
    const QList<Week_Figures> &Weeks() const { return weeks; }
    void Render(QPainter &painter, const QSize &size) const;
    QSize sizeHint() const override { return {760, 330}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Week_Figures> weeks;
};

class Form_Progress : public QDialog {
    Q_OBJECT
public:
    explicit Form_Progress(QWidget *owner = nullptr);

    // Reads the figures again for the chosen span and activity.
    void Refresh();
    // 0 the last 8 weeks, 1 the last 26, 2 the last 52, 3 all weeks.
    void Set_Span(int span);
    // -1 all activities, else an activity number.
    void Set_Activity(int activity);
    bool Export_Daily(const QString &path);
    bool Export_Records(const QString &path);
    // Asks first, then deletes every count and daily figure (records, settings and the
    // mistake notebook stay); true when they were deleted.
    bool Clear_Statistics();

    Progress_Chart *Chart = nullptr;
    QTableWidget *Table_Days = nullptr;
    QComboBox *Combo_Span = nullptr;
    QComboBox *Combo_Activity = nullptr;
    QLabel *Label_Summary = nullptr;
    QLabel *Label_Export = nullptr;
    QPushButton *Button_Export_Daily = nullptr;
    QPushButton *Button_Export_Records = nullptr;
    QPushButton *Button_Clear = nullptr;
    QPushButton *Button_Close = nullptr;
    std::function<QDate()> Today;
    // Asks where to save (empty: cancelled); the save dialog by default.
    std::function<QString(const QString &title, const QString &suggested)> Choose_File;
    // Asks a yes-or-no question; the styled box with 清除 / 取消 by default.
    std::function<bool(const QString &question)> Confirm;

private:
    void Export(bool daily);
    QList<Day_Figures> days;
};

void Show_Progress();
