/*
 * Fills and shows the records screen: three picture tabs switch between the internal-test list,
 * the external-test list and a page holding the two top-eight lists. Each of the four grids reads
 * from its own Record_Grid_Model, a read-only table of string rows. Prepare must run first:
 * Records_Prepare empties every model and selects tab 0, then Load_Record_List fills the two lists
 * from the store. The top lists are built from the list models on the first visit to tab 2. Header
 * clicks on the two lists call Column_Sort, and every change of rows refreshes the empty-grid
 * notes.
 */
#include "speedtest/records.h"

#include "app/layout.h"
#include "app/navigation.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/sound.h"
#include "practice/core/screen_controls.h"
#include "speedtest/records_store.h"
#include "platform/controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace {
constexpr const char *Screen = "Picture_BG(11)";
// Column titles for the list grids; a top-list model shows its own title over column 0 instead
// (see headerData).
const char *const Headers[6] = {"序列", "用户姓名", "打字速度", "录入字数", "正确率", "当时时间"};
// Parts of W (0.96 × the list's width) per column, in elevenths.
const int Width_Parts[6] = {1, 2, 2, 1, 1, 4};
} // namespace

// Reads an optional sign, then digits with at most one point, and converts only that prefix. For
// example, "35.20字/分" stops at "字" and gives 35.2, and "1.2.3" stops at the second point and gives
// 1.2. Text with no digits ("abc", "-" or ".") fails the conversion and gives 0.
double Leading_Number(const QString &text)
{
    int end = 0;
    const QString t = text.trimmed();
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == QLatin1Char('.') && !point))) {
        if (t.at(end) == QLatin1Char('.'))
            point = true;
        ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

Record_Grid_Model::Record_Grid_Model(bool top_list, QObject *parent) : QAbstractTableModel(parent), top_list(top_list)
{
}

// A table model has no child rows, so a valid parent always gets 0.
int Record_Grid_Model::rowCount(const QModelIndex &parent) const
{
    // An empty grid shows one empty row under its header.
    return parent.isValid() ? 0 : qMax(1, int(rows.size()));
}

int Record_Grid_Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

// Out-of-range rows, including the one padding row of an empty grid, and short rows read as empty
// text.
QString Record_Grid_Model::Cell(int row, int column) const
{
    if (row < 0 || row >= rows.size())
        return QString();
    const QStringList &r = rows.at(row);
    return column < r.size() ? r.at(column) : QString();
}

QVariant Record_Grid_Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Speed (2) and accuracy (4) are right-aligned so their numbers line up; all other cells
        // are centred.
        if (index.column() == 2 || index.column() == 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // Only top-list models colour column 0, the rank, and only in the first three rows.
        if (top_list && index.column() == 0 && index.row() < 3)
            return QColor(0xB0, 0x5A, 0x00);
        return QVariant();
    default: return QVariant();
    }
}

QVariant Record_Grid_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section > 5)
        return QVariant();
    if (role == Qt::DisplayRole)
        return section == 0 && top_list ? QStringLiteral("名次") : QString::fromUtf8(Headers[section]);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

// A full reset, because the row count can change in any way and views must drop their selection.
void Record_Grid_Model::Set_Rows(QList<QStringList> new_rows)
{
    beginResetModel();
    rows = std::move(new_rows);
    endResetModel();
}

// Sorts a permutation of row indices over keys computed once per row, instead of re-parsing cells
// in each comparison. Because the sort is stable, ties keep their current order in both
// directions. For example, speeds "40", "55", "40" sorted descending give rows 1, 0, 2.
void Record_Grid_Model::Sort_Rows(int column, bool by_number, bool descending)
{
    // Zero or one row is already in order; this also skips the model reset.
    if (rows.size() < 2)
        return;
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (by_number) {
        std::vector<double> keys(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            keys[i] = Leading_Number(Cell(i, column));
        std::stable_sort(order.begin(), order.end(),
            [&](int a, int b) { return descending ? keys[a] > keys[b] : keys[a] < keys[b]; });
    } else {
        std::vector<QString> keys(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            keys[i] = Cell(i, column).toCaseFolded();
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = keys[a].compare(keys[b]);
            return descending ? c > 0 : c < 0;
        });
    }
    QList<QStringList> sorted;
    sorted.reserve(rows.size());
    // Each row is moved, not copied, and exactly once, because order is a permutation.
    for (int i : order)
        sorted.append(std::move(rows[i]));
    beginResetModel();
    rows = std::move(sorted);
    endResetModel();
}

// Creates three tab images and four grids; grids 0 and 1 are the lists, and grids 2 and 3 are top
// lists (g >= 2 sets top_list). Each grid gets a note label over its viewport that
// Show_Empty_Notes shows when the grid has no data.
Records::Records(Picture_Box *screen) : Picture_BG(screen)
{
    const char *tips[3] = {"内部测试记录", "外部测试记录", "排行榜：两种测试各自最快的八次"};
    for (int i = 0; i < 3; ++i) {
        auto *tab = new Image_Control(screen);
        tab->setObjectName(QStringLiteral("Image_myRecord(%1)").arg(i));
        Place_Control(tab, Screen, "Image_myRecord", i);
        tab->setCursor(Hand_Cursor());
        tab->Set_ToolTipText(QString::fromUtf8(tips[i]));
        tab->setAccessibleName(QString::fromUtf8(tips[i]));
        tab->On_Click = [this, i] { Tab_Click(i); };
        Image_myRecord[i] = tab;
    }
    for (int g = 0; g < 4; ++g) {
        auto *grid = new QTableView(screen);
        grid->setObjectName(QStringLiteral("MSFlexGrid_Record(%1)").arg(g));
        Place_Control(grid, Screen, "MSFlexGrid_Record", g);
        Models[g] = new Record_Grid_Model(g >= 2, grid);
        grid->setModel(Models[g]);
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(22);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->horizontalHeader()->setHighlightSections(false);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setAlternatingRowColors(true);
        grid->setWordWrap(false);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont font = grid->font();
        font.setPixelSize(13);
        grid->setFont(font);
        QFont header_font = font;
        header_font.setPixelSize(12);
        header_font.setBold(true);
        grid->horizontalHeader()->setFont(header_font);
        // The narrow columns hold four characters of their header.
        grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 2px 1px; }"));
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, grid,
            [grid](const QPoint &at) { Popup_Main_Menu(grid->viewport()->mapToGlobal(at)); });
        // Only the two lists sort by header click. The top lists keep their rank order.
        if (g < 2) {
            grid->horizontalHeader()->setSectionsClickable(true);
            grid->horizontalHeader()->setSortIndicatorShown(false);
            grid->horizontalHeader()->setToolTip(QStringLiteral("点击列标题排序，再点一次反向排序"));
            connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid,
                [this, g](int column) { Column_Sort(g, column); });
        } else {
            grid->horizontalHeader()->setSectionsClickable(false);
        }
        Set_Column_Widths(grid);
        MSFlexGrid_Record[g] = grid;

        auto *note = new QLabel(grid->viewport());
        note->setObjectName(QStringLiteral("Empty_Note(%1)").arg(g));
        note->setText(g >= 2
                ? QStringLiteral("还没有成绩")
                : QStringLiteral(
                    "还没有保存的成绩。\n做完速度测试后，在结果窗口里输入姓名并保存，成绩就会出现在这里。"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        QFont note_font = font;
        note_font.setPixelSize(14);
        note->setFont(note_font);
        QPalette p = note->palette();
        p.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x80));
        note->setPalette(p);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The note is placed inside the grid, under the header, so the grid's geometry must
        // already be set by Place_Control.
        note->setGeometry(10, 30, grid->width() - 20, qMin(90, grid->height() - 40));
        note->hide();
        Empty_Notes[g] = note;
    }
}

// The parts add up to 11, so the six columns fill 0.96 of the width of list grid 0, leaving room
// for a scroll bar. For a 600-pixel grid, w is 576 and the columns get 52, 104, 104, 52, 52 and
// 209 pixels. All four grids use grid 0's width.
void Records::Set_Column_Widths(QTableView *grid)
{
    const double w = 0.96 * Layout_Pixel_Rect(Screen, "MSFlexGrid_Record", 0).width();
    for (int c = 0; c < 6; ++c)
        grid->setColumnWidth(c, int(w * Width_Parts[c] / 11));
}

// The order matters: Records_Prepare empties all models before the two lists are loaded again.
void Records::Prepare(int)
{
    Records_Prepare();
    Load_Record_List(0);
    Load_Record_List(1);
}

// Puts the screen back to its first state: tab 0 selected (its picture shown, itself disabled),
// all grids empty with only grid 0 visible, sort states cleared, and the top lists marked to be
// rebuilt.
void Records::Records_Prepare()
{
    if (!Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(Picture_BG, QStringLiteral("bgrecord"));
    Selected_Tab = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == 0)
            Load_Picture_To_Image(Image_myRecord[i], QStringLiteral("bgrecord0"));
        else
            Image_myRecord[i]->Clear_Picture();
        Image_myRecord[i]->setEnabled(i != 0);
    }
    Top_Lists_Built = false;
    Sort_Toggles.fill(0);
    for (int g = 0; g < 4; ++g) {
        Models[g]->Set_Rows({});
        Set_Column_Widths(MSFlexGrid_Record[g]);
        MSFlexGrid_Record[g]->setVisible(g == 0);
        MSFlexGrid_Record[g]->horizontalHeader()->setSortIndicatorShown(false);
    }
    Show_Empty_Notes();
}

// The store returns records oldest first. The loop walks them backwards, so the newest row comes
// first and keeps its original position as its sequence number. For example, three records give
// rows numbered 3, 2, 1. With no records, the model stays as Records_Prepare left it and only the
// notes are refreshed.
void Records::Load_Record_List(int k)
{
    if (k < 0 || k > 1)
        return;
    QList<QStringList> records = Read_Records(Test_Kind(k));
    if (records.isEmpty()) {
        Show_Empty_Notes();
        return;
    }
    // Newest first: record r of n gets sequence number r.
    QList<QStringList> rows;
    rows.reserve(records.size());
    for (int r = int(records.size()); r >= 1; --r) {
        QStringList row = std::move(records[r - 1]);
        row.prepend(QString::number(r));
        rows.append(std::move(row));
    }
    Models[k]->Set_Rows(std::move(rows));
    Show_Empty_Notes();
}

// Sorts list model k itself by speed, column 2, numerically and descending. After a visit to tab
// 2, that list also stays in speed order. Up to eight of its first rows are copied to top-list
// model k + 2, with the sequence number replaced by the rank text, for example "第1名" for the
// fastest.
void Records::Build_Top_List(int k)
{
    if (k < 0 || k > 1)
        return;
    Record_Grid_Model *list = Models[k];
    if (list->Data_Row_Count() == 0)
        return;
    list->Sort_Rows(2, true, true);
    QList<QStringList> top;
    for (int r = 0; r < list->Data_Row_Count() && r < 8; ++r) {
        QStringList row = list->Rows().at(r);
        // A row with no cells still gets a column 0 to hold the rank.
        if (row.isEmpty())
            row.append(QString());
        row[0] = QStringLiteral("第%1名").arg(r + 1);
        top.append(row);
    }
    Models[k + 2]->Set_Rows(std::move(top));
    Show_Empty_Notes();
}

void Records::Tab_Click(int i)
{
    // Clicking the tab that is already selected does nothing and plays no sound.
    if (i < 0 || i > 2 || i == Selected_Tab)
        return;
    Play_Click_Sound();
    Selected_Tab = i;
    for (int t = 0; t < 3; ++t) {
        // The selected tab shows its picture, "bgrecord" plus its index, and is disabled so it
        // cannot be clicked again. The others lose their picture and become clickable.
        if (t == i)
            Load_Picture_To_Image(Image_myRecord[t], QStringLiteral("bgrecord") + QString::number(t));
        else
            Image_myRecord[t]->Clear_Picture();
        Image_myRecord[t]->setEnabled(t != i);
    }
    MSFlexGrid_Record[0]->setVisible(i == 0);
    MSFlexGrid_Record[1]->setVisible(i == 1);
    MSFlexGrid_Record[2]->setVisible(i == 2);
    MSFlexGrid_Record[3]->setVisible(i == 2);
    // The top lists are built only once until the next Records_Prepare, because building them
    // reorders the list models.
    if (i == 2 && !Top_Lists_Built) {
        Build_Top_List(0);
        Build_Top_List(1);
        Top_Lists_Built = true;
    }
}

// Column 0, the sequence number, and out-of-range values are ignored. Columns 2 to 4 sort by their
// leading number and the others as text. The toggle is kept per column and shared by both lists:
// the first click on a column sorts descending and stores -1, and the next click sorts ascending
// and stores 0 again.
void Records::Column_Sort(int grid, int column)
{
    if (grid < 0 || grid > 1 || column < 1 || column > 5)
        return;
    const bool by_number = column >= 2 && column <= 4;
    const bool descending = Sort_Toggles[column] == 0;
    Sort_Toggles[column] = descending ? -1 : 0;
    Models[grid]->Sort_Rows(column, by_number, descending);
    QHeaderView *header = MSFlexGrid_Record[grid]->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// A note shows exactly when its model holds no data row; the padding row of an empty grid does not
// count.
void Records::Show_Empty_Notes()
{
    for (int g = 0; g < 4; ++g)
        Empty_Notes[g]->setVisible(Models[g]->Data_Row_Count() == 0);
}
