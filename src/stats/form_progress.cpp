/*
 * Builds the progress dialog: it reads each day's figures per activity from the statistics store,
 * groups them into Monday-to-Sunday weeks for a three-panel chart, and lists them in a
 * newest-first table under a one-line summary. Refresh is the single path from the span and
 * activity choices to the chart, table and summary. The date source, the save-file question and
 * the yes-or-no question are replaceable function members, so exporting and clearing can run
 * without dialogs. Clearing statistics calls Refresh afterwards so the window matches the emptied
 * store.
 */
#include "stats/form_progress.h"

#include "app/activity_pause.h"
#include "app/form_clavora.h"
#include "stats/form_key_heatmap.h"
#include "stats/progress_csv.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Qt numbers weekdays 1 (Monday) to 7 (Sunday), so a Sunday moves back 6 days and a Monday stays
// put.
QDate Monday_Of(QDate day)
{
    return day.addDays(1 - day.dayOfWeek());
}

// A round upper end for an axis holding values up to `top`.
double Nice_Top(double top)
{
    if (top <= 0)
        return 1;
    const double step = std::pow(10.0, std::floor(std::log10(top)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * step >= top)
            return m * step;
    return 10 * step;
}

// Whole values print without decimals and others with one, so 25 shows as "25" and 12.5 as "12.5".
QString Axis_Number(double v)
{
    return std::fabs(v - std::round(v)) < 1e-9 ? QString::number(qint64(std::round(v))) : QString::number(v, 'f', 1);
}

const QColor Ink(0x2b, 0x3a, 0x42);
const QColor Grid(0xe3, 0xee, 0xf2);
const QColor Teal(0x26, 0xa6, 0x9a);
const QColor Orange(0xef, 0x8a, 0x2c);
const QColor Violet(0x7e, 0x57, 0xc2);
} // namespace

// Every week from the Monday on or before `from` through `to` gets a slot, even when empty. Each
// day then adds to the slot at (days since that Monday) / 7. For example, with `from` on a
// Wednesday the first Monday is two days earlier, and a day nine days after it lands in slot 1.
// Invalid or reversed dates give an empty list.
QList<Week_Figures> Weekly_Figures(const QList<Day_Figures> &days, int activity, QDate from, QDate to)
{
    QList<Week_Figures> weeks;
    if (!from.isValid() || !to.isValid() || from > to)
        return weeks;
    const QDate first = Monday_Of(from);
    for (QDate m = first; m <= to; m = m.addDays(7)) {
        Week_Figures week;
        week.Monday = m;
        weeks.append(week);
    }
    for (const Day_Figures &d : days) {
        // Days outside the range are skipped. An activity of -1 lets every activity through.
        if (d.Day < from || d.Day > to || (activity >= 0 && d.Activity != activity))
            continue;
        const qint64 index = first.daysTo(d.Day) / 7;
        if (index >= 0 && index < weeks.size())
            weeks[index].Add(d);
    }
    return weeks;
}

Progress_Chart::Progress_Chart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Progress_Chart"));
    setMinimumSize(520, 300);
}

// Keeps its own copy of the weeks and schedules a repaint. Render only reads this list.
void Progress_Chart::Set_Weeks(const QList<Week_Figures> &w)
{
    weeks = w;
    update();
}

void Progress_Chart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Render(painter, size());
}

// Draws time, speed and accuracy as three stacked panels over the same week slots, with week
// labels along the bottom. It takes the target size as a parameter rather than reading the
// widget's own size. When the size leaves too little room for the plots, the white background is
// all that is drawn.
void Progress_Chart::Render(QPainter &painter, const QSize &size) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const int left = 64, right = 16, top = 10, bottom = 26, gap = 22;
    const int plot_width = size.width() - left - right;
    // The three panels share the height left after the margins and one title gap above each panel.
    // At the minimum height of 300 each panel is 66 pixels.
    const int panel_height = (size.height() - top - bottom - 3 * gap) / 3;
    if (plot_width < 40 || panel_height < 30)
        return;
    // An empty week list still counts as one slot, so `slot` is never a division by zero.
    const int n = std::max<int>(1, int(weeks.size()));
    const double slot = double(plot_width) / n;

    struct Panel {
        const char *Title;
        QColor Color;
        bool Bars;
        std::function<double(const Week_Figures &)> Value;
        bool Percent;
        // Whether a week has a figure to draw (games keep no speed, free typing no accuracy).
        std::function<bool(const Week_Figures &)> Has;
    };
    const Panel panels[3] = {
        {"练习时间（分钟）", Teal, true, [](const Week_Figures &w) { return w.Minutes(); }, false,
            [](const Week_Figures &w) { return w.Any(); }},
        {"速度（字/分）", Orange, false, [](const Week_Figures &w) { return w.Speed(); }, false,
            [](const Week_Figures &w) { return w.Has_Speed(); }},
        {"正确率", Violet, false, [](const Week_Figures &w) { return w.Accuracy() * 100; }, true,
            [](const Week_Figures &w) { return w.Has_Accuracy(); }},
    };
    for (int p = 0; p < 3; ++p) {
        const Panel &panel = panels[p];
        const QRectF area(left, top + gap + p * (panel_height + gap), plot_width, panel_height);
        // Starting `lowest` at 100 makes a panel with no figures behave like an all-perfect
        // accuracy panel. That gives a 90 to 100 range instead of a broken one.
        double highest = 0, lowest = 100;
        for (const Week_Figures &w : weeks)
            if (panel.Has(w)) {
                highest = std::max(highest, panel.Value(w));
                lowest = std::min(lowest, panel.Value(w));
            }
        // Accuracy moves within a few per cent: its axis starts at the ten below the lowest
        // week, so the changes show.
        const double bottom_value = panel.Percent ? std::clamp(std::floor((lowest - 2) / 10) * 10, 0.0, 90.0) : 0.0;
        // The 10% headroom keeps the highest point below the top line. An empty panel gets
        // Nice_Top(0) = 1.
        const double top_value = panel.Percent ? 100.0 : Nice_Top(highest * 1.1);
        // Grid, axis numbers and the panel's title.
        painter.setPen(QPen(Grid, 1));
        // Three grid lines sit at the bottom, the middle and the top of the panel. The loop below
        // labels them with the bottom value, the midpoint and the top value.
        for (int t = 0; t <= 2; ++t) {
            const double y = area.bottom() - area.height() * t / 2.0;
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        painter.setPen(Ink);
        for (int t = 0; t <= 2; ++t) {
            const double y = area.bottom() - area.height() * t / 2.0;
            QString label = Axis_Number(bottom_value + (top_value - bottom_value) * t / 2.0);
            if (panel.Percent)
                label += QLatin1Char('%');
            painter.drawText(QRectF(0, y - 8, left - 6, 16), Qt::AlignRight | Qt::AlignVCenter, label);
        }
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(panel.Color.darker(120));
        painter.drawText(QRectF(area.left(), area.top() - gap + 4, area.width(), gap - 4),
            Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(panel.Title));
        painter.setFont(font);
        // The weeks: bars, or a line through the weeks with practice.
        QPolygonF line;
        // Weeks are centred in their slots. A week without the panel's figure ends the current
        // line segment, so lines never bridge gaps; a lone week between gaps shows only its dot.
        for (int i = 0; i < weeks.size(); ++i) {
            const Week_Figures &w = weeks.at(i);
            const double x = area.left() + slot * (i + 0.5);
            if (!panel.Has(w)) {
                if (line.size() > 1) {
                    painter.setPen(QPen(panel.Color, 2));
                    painter.drawPolyline(line);
                }
                line.clear();
                continue;
            }
            // The share is clamped, so a value outside the axis range is drawn at the panel's
            // edge.
            const double share = (panel.Value(w) - bottom_value) / (top_value - bottom_value);
            const double y = area.bottom() - area.height() * std::clamp(share, 0.0, 1.0);
            if (panel.Bars) {
                // Bars take 60% of the slot but never less than 2 pixels, so they stay visible
                // with many weeks.
                const double bar = std::max(2.0, slot * 0.6);
                painter.setPen(Qt::NoPen);
                painter.setBrush(panel.Color);
                painter.drawRoundedRect(QRectF(x - bar / 2, y, bar, area.bottom() - y), 2, 2);
            } else {
                line.append(QPointF(x, y));
                painter.setPen(Qt::NoPen);
                painter.setBrush(panel.Color);
                painter.drawEllipse(QPointF(x, y), 3, 3);
            }
        }
        // Draws the last segment, which the gap handling in the loop never reaches.
        if (line.size() > 1) {
            painter.setPen(QPen(panel.Color, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(line);
        }
    }
    // Week labels along the bottom: as many as fit.
    painter.setPen(Ink);
    // Labels are spaced so that at least 64 pixels separate them. With 20-pixel slots, every 4th
    // week is labelled.
    const int every = std::max(1, int(std::ceil(64.0 / slot)));
    for (int i = 0; i < weeks.size(); i += every) {
        const double x = left + slot * (i + 0.5);
        painter.drawText(QRectF(x - 40, size.height() - bottom + 4, 80, 18), Qt::AlignHCenter | Qt::AlignTop,
            weeks.at(i).Monday.toString(QStringLiteral("M月d日")));
    }
}

// The date source defaults to the current date. Refresh and the suggested export file name both
// use it.
Form_Progress::Form_Progress(QWidget *owner) : QDialog(owner), Today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Form_Progress"));
    setWindowTitle(QStringLiteral("学习进度"));
    setStyleSheet(Stats_Window_Style());
    Choose_File = [this](const QString &title, const QString &suggested) {
        return QFileDialog::getSaveFileName(this, title, suggested, QStringLiteral("CSV 文件 (*.csv)"));
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("学习进度"), this);
    title->setObjectName(QStringLiteral("Title"));
    top->addWidget(title);
    top->addStretch();
    // Item data is -1 for all activities, else the activity number. Refresh and Set_Activity read
    // and look up this data.
    Combo_Activity = new QComboBox(this);
    Combo_Activity->addItem(QStringLiteral("全部练习"), -1);
    for (int a : Stats_Activities())
        Combo_Activity->addItem(Activity_Name(a), a);
    Combo_Span = new QComboBox(this);
    for (const char *span : {"最近 8 周", "最近半年", "最近一年", "全部"})
        Combo_Span->addItem(QString::fromUtf8(span));
    top->addWidget(Combo_Activity);
    top->addWidget(Combo_Span);
    layout->addLayout(top);
    // These connections are made only after the combos are filled. Filling them earlier selects
    // the first item, and Refresh then would run before Chart and the table exist.
    connect(Combo_Span, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(Combo_Activity, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });

    Chart = new Progress_Chart(this);
    layout->addWidget(Chart, 3);
    Label_Summary = new QLabel(this);
    Label_Summary->setWordWrap(true);
    layout->addWidget(Label_Summary);

    Table_Days = new QTableWidget(0, 7, this);
    Table_Days->setHorizontalHeaderLabels({QStringLiteral("日期"), QStringLiteral("练习"), QStringLiteral("时间(分钟)"),
        QStringLiteral("字符数"), QStringLiteral("错误数"), QStringLiteral("速度(字/分)"), QStringLiteral("正确率")});
    Table_Days->verticalHeader()->hide();
    Table_Days->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_Days->setSelectionMode(QAbstractItemView::NoSelection);
    Table_Days->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table_Days->verticalHeader()->setDefaultSectionSize(24);
    layout->addWidget(Table_Days, 2);

    auto *buttons = new QHBoxLayout;
    Label_Export = new QLabel(this);
    Label_Export->setWordWrap(true);
    buttons->addWidget(Label_Export, 1);
    Button_Export_Daily = new QPushButton(QStringLiteral("导出每日数据…"), this);
    Button_Export_Records = new QPushButton(QStringLiteral("导出测试记录…"), this);
    Button_Clear = new QPushButton(QStringLiteral("清除统计…"), this);
    Button_Clear->setToolTip(QStringLiteral("删除所有练习统计和每日数据（测试记录、设置和错词本不受影响）"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Export_Daily->setToolTip(QStringLiteral("每天每种练习的时间、字符数、速度和正确率，存为 CSV 文件"));
    Button_Export_Records->setToolTip(QStringLiteral("两种速度测试的用户记录，存为 CSV 文件"));
    buttons->addWidget(Button_Export_Daily);
    buttons->addWidget(Button_Export_Records);
    buttons->addWidget(Button_Clear);
    buttons->addWidget(Button_Close);
    layout->addLayout(buttons);
    connect(Button_Export_Daily, &QPushButton::clicked, this, [this] { Export(true); });
    connect(Button_Export_Records, &QPushButton::clicked, this, [this] { Export(false); });
    connect(Button_Clear, &QPushButton::clicked, this, [this] { Clear_Statistics(); });
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
    // Clear_Statistics asks this before deleting anything. Only a click on the 清除 button counts as
    // yes.
    Confirm = [this](const QString &question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("清除统计"), question, QMessageBox::NoButton, this);
        box.setStyleSheet(Stats_Window_Style());
        QPushButton *yes = box.addButton(QStringLiteral("清除"), QMessageBox::AcceptRole);
        QPushButton *no = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        // A stray Enter keeps the figures.
        box.setDefaultButton(no);
        // Escape or closing the box counts as 取消.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    };

    resize(Fitting_Size(this, {880, 740}));
    // Fills the window once, with the first span and all activities selected.
    Refresh();
}

// Out-of-range spans are clamped to 0..3. Refresh is called directly so the figures are read again
// even when the index did not change and no signal fires.
void Form_Progress::Set_Span(int span)
{
    Combo_Span->setCurrentIndex(std::clamp(span, 0, 3));
    Refresh();
}

// An activity number not in the list selects "all activities" (index 0).
void Form_Progress::Set_Activity(int activity)
{
    const int i = Combo_Activity->findData(activity);
    Combo_Activity->setCurrentIndex(i < 0 ? 0 : i);
    Refresh();
}

// Reads every activity's days over the span. The chart and the table filter the same list by the
// chosen activity, so the store is read once per refresh.
void Form_Progress::Refresh()
{
    const QDate today = Today();
    static constexpr int Span_Weeks[3] = {8, 26, 52};
    const int span = Combo_Span->currentIndex();
    QDate from;
    if (span >= 0 && span < 3) {
        // The span counts the current week as one of its weeks. For 8 weeks, this week's Monday
        // minus 49 days is the first Monday shown.
        from = Monday_Of(today).addDays(-7 * (Span_Weeks[span] - 1));
    } else {
        // "All" starts at the first stored day. With no statistics, or a first day in the future,
        // it falls back to this week.
        from = First_Stats_Day();
        if (!from.isValid() || from > today)
            from = Monday_Of(today);
    }
    days = Read_Daily_Figures(from, today);
    const int activity = Combo_Activity->currentData().toInt();
    Chart->Set_Weeks(Weekly_Figures(days, activity, from, today));

    QList<Day_Figures> shown;
    Span_Figures all;
    for (const Day_Figures &d : std::as_const(days))
        if (activity < 0 || d.Activity == activity) {
            shown.append(d);
            all.Add(d);
        }
    // The days come oldest first, so the table is reversed to show the newest at the top.
    std::reverse(shown.begin(), shown.end());
    Table_Days->setRowCount(int(shown.size()));
    const QList<QStringList> rows = Daily_Figures_Rows(shown);
    // The first row of Daily_Figures_Rows is left out of the table. Row r is written to table row
    // r-1, so it must hold one more row than `shown`.
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            QString text = rows.at(r).at(c);
            // Column 6 holds accuracy and gets a percent sign unless it holds the No_Figure
            // placeholder.
            if (c == 6 && text != No_Figure)
                text += QLatin1Char('%');
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            Table_Days->setItem(r - 1, c, item);
        }
    if (!all.Any()) {
        Label_Summary->setText(
            QStringLiteral("这段时间还没有练习记录。每次练习后，这里会按周画出练习时间、速度和正确率。"));
    } else {
        QString text = QStringLiteral("这段时间共练习 %1 分钟、%2 个字符")
                           .arg(QString::number(all.Minutes(), 'f', 1))
                           .arg(all.Characters());
        // Speed and accuracy are appended only when the span has them, so games alone show just
        // time and characters.
        if (all.Has_Speed())
            text += QStringLiteral("，平均速度 %1 字/分").arg(QString::number(all.Speed(), 'f', 1));
        if (all.Has_Accuracy())
            text += QStringLiteral("，正确率 %1%").arg(QString::number(all.Accuracy() * 100, 'f', 1));
        Label_Summary->setText(text + QStringLiteral("。"));
    }
}

bool Form_Progress::Export_Daily(const QString &path)
{
    // Exports every stored day from 2000-01-01 through today, whatever span and activity the
    // window shows. The result appears in Label_Export.
    const QList<Day_Figures> all_days = Read_Daily_Figures(QDate(2000, 1, 1), Today());
    QString error;
    const bool ok = Write_Csv(path, Daily_Figures_Rows(all_days), &error);
    Label_Export->setText(ok ? QStringLiteral("每日数据已导出到 %1").arg(QDir::toNativeSeparators(path))
                             : QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), error));
    return ok;
}

bool Form_Progress::Export_Records(const QString &path)
{
    QString error;
    const bool ok = Write_Csv(path, Records_Rows(), &error);
    Label_Export->setText(ok ? QStringLiteral("测试记录已导出到 %1").arg(QDir::toNativeSeparators(path))
                             : QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), error));
    return ok;
}

bool Form_Progress::Clear_Statistics()
{
    // An unset Confirm counts as a "no", so nothing is deleted without a question.
    if (!Confirm
        || !Confirm(QStringLiteral("要删除所有练习统计吗？\n\n键盘热图、弱键练习和学习进度用到的每个键的次数、"
                                   "错误和用时，以及每天的练习时间、字符数、速度和正确率都会删除，不能恢复。\n"
                                   "测试记录、设置和错词本不受影响。")))
        return false;
    const bool ok = Clear_Key_Stats();
    // Runs whether or not the clearing worked, so the window always shows what the store holds.
    Refresh();
    Label_Export->setText(ok ? QStringLiteral("练习统计已清除。")
                             : QStringLiteral("无法清除练习统计：设置文件正忙或不能写入，请稍后再试。"));
    return ok;
}

void Form_Progress::Export(bool daily)
{
    // The default folder is the documents folder, or the home folder when the documents folder is
    // unknown or missing. The suggested name carries today's date as yyyyMMdd.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = daily ? QStringLiteral("KX-每日练习-%1.csv") : QStringLiteral("KX-测试记录-%1.csv");
    const QString path = Choose_File(daily ? QStringLiteral("导出每日数据") : QStringLiteral("导出测试记录"),
        QDir(folder).filePath(name.arg(Today().toString(QStringLiteral("yyyyMMdd")))));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    if (daily)
        Export_Daily(path);
    else
        Export_Records(path);
}

// Keeps an Activity_Pause_Scope for as long as the modal dialog runs.
void Show_Progress()
{
    Activity_Pause_Scope pause;
    Form_Progress dialog(Main_Window());
    dialog.exec();
}
