#pragma once
// Screen 11, the user records: the internal-test list, the external-test list and the two
// top-eight lists, on three tabs. Lists show the newest record first; a click on a column
// header sorts by that column (names and times as text without regard to case, speed,
// count and accuracy by their number), a second click reverses.
#include "app/activity.h"
#include "speedtest/speed_test_result.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QStringList>
#include <array>

class Image_Control;
class Picture_Box;
class QLabel;
class QTableView;

// One grid's rows: column 0 the sequence number or the rank, then Name, Speed, Number,
// Rate and Time.
class Record_Grid_Model : public QAbstractTableModel {
public:
    explicit Record_Grid_Model(bool top_list, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Set_Rows(QList<QStringList> rows);
    const QList<QStringList> &Rows() const { return rows; }
    // Data rows, without the empty row an empty grid shows.
    int Data_Row_Count() const { return int(rows.size()); }
    QString Cell(int row, int column) const;
    // Orders the rows by a column: by text without regard to case, or by the number at
    // the start of the text. Equal keys keep their order.
    void Sort_Rows(int column, bool by_number, bool descending);

private:
    QList<QStringList> rows;
    bool top_list;
};

// The number at the start of a cell ("35.20字/分" gives 35.2); 0 when there is none.
double Leading_Number(const QString &text);

class Records : public QObject, public Activity {
public:
    explicit Records(Picture_Box *screen);

    void Prepare(int item) override;

    void Records_Prepare();
    void Load_Record_List(int k);
    void Build_Top_List(int k);
    void Tab_Click(int i);
    // A click on a list grid's column (1..5; 0 does not sort).
    void Column_Sort(int grid, int column);

    Picture_Box *Picture_BG;
    std::array<Image_Control *, 3> Image_myRecord{};
    std::array<QTableView *, 4> MSFlexGrid_Record{};
    std::array<Record_Grid_Model *, 4> Models{};
    // Shown over an empty list: how a record comes to be.
    std::array<QLabel *, 4> Empty_Notes{};
    // Columns 1..5 of the two lists: 0 the next click sorts descending, -1 ascending.
    std::array<qint16, 6> Sort_Toggles{};
    bool Top_Lists_Built = false;
    int Selected_Tab = 0;

private:
    void Set_Column_Widths(QTableView *grid);
    void Show_Empty_Notes();
};
