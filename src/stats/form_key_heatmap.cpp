/*
 * Builds and fills the keyboard heatmap dialog, plus helpers the statistics windows share:
 * screen-fitting size, a scrolling body and the common style sheet. Refresh is the single path
 * that reads the key counts for the chosen period, hands the per-key totals to the heatmap and
 * fills the weak-key table, the weak-character table and the summary line. Set_Period and
 * Set_Measure update the checked button and then call Refresh. Set_Measure must set the heatmap's
 * measure first, because Fill_Weak_Keys sorts by whatever measure the heatmap holds.
 */
#include "stats/form_key_heatmap.h"

#include "app/activity_pause.h"
#include "app/form_clavora.h"
#include "stats/weak_key_practice.h"
#include "stats/weak_keys.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A share of 0.0345 becomes "3.5%": the value is scaled by 100 and shown with one decimal.
QString Percent(double share)
{
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

// Keys with no timed presses show a dash, since they have no average to round.
QString Ms(const Key_Count &c)
{
    return c.Timed > 0 ? QString::number(qRound(c.Average_Ms())) + QStringLiteral(" 毫秒") : QStringLiteral("—");
}

QTableWidget *Make_Table(QWidget *parent, const QStringList &headers)
{
    auto *table = new QTableWidget(0, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // A column never gets narrower than its caption: a narrow window scrolls the table instead.
    header->ensurePolished();
    int widest = 0;
    for (const QString &caption : headers)
        widest = qMax(widest, header->fontMetrics().horizontalAdvance(caption));
    // The extra 16 px leaves room for the section's padding around the widest caption.
    header->setMinimumSectionSize(widest + 16);
    table->verticalHeader()->setDefaultSectionSize(24);
    return table;
}

void Set_Row(QTableWidget *table, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, c, item);
    }
}

// The colour scale under the map, with its two ends named.
class Legend : public QWidget {
public:
    explicit Legend(QWidget *parent) : QWidget(parent) { setFixedHeight(14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x5c, 0xb8, 0x5c));
        g.setColorAt(0.5, QColor(0xf5, 0xd0, 0x42));
        g.setColorAt(1, QColor(0xe0, 0x4b, 0x3c));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 6, 6);
    }
};
} // namespace

// Both ends are inclusive, so Week covers seven days: today minus six through today. All, and any
// value outside the enum, starts on 1 January 2000.
std::pair<QDate, QDate> Period_Days(Stats_Period period, QDate today)
{
    switch (period) {
    case Stats_Period::Today: return {today, today};
    case Stats_Period::Week: return {today.addDays(-6), today};
    case Stats_Period::All: break;
    }
    return {QDate(2000, 1, 1), today};
}

// Each side is capped separately at 94% of the screen's free area. An 880×780 request on a
// 1366×728 free area gives 880×684. A window not yet on a screen keeps the size asked for.
QSize Fitting_Size(QWidget *window, QSize wanted)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return wanted;
    const QSize room = screen->availableGeometry().size() * 0.94;
    return wanted.boundedTo(room);
}

QVBoxLayout *Scrolling_Body(QVBoxLayout *outer)
{
    // The object names match the style sheet's selectors, which make the scroll area and body
    // transparent so the dialog background shows through.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("Scrolling_Body"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("Body"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(outer->spacing());
    scroll->setWidget(body);
    // The viewport must not paint its own background either, or it would hide the dialog colour
    // behind the body.
    scroll->viewport()->setAutoFillBackground(false);
    // Stretch factor 1 lets the scrolling body take all spare height, keeping rows added to the
    // outer layout afterwards at their natural size.
    outer->addWidget(scroll, 1);
    return layout;
}

QString Stats_Window_Style()
{
    return QStringLiteral(
        "QDialog { background: #f4f9fb; }"
        "QScrollArea#Scrolling_Body, QWidget#Body { background: transparent; }"
        "QLabel { color: #2b3a42; font-size: 14px; }"
        "QLabel#Title { color: #1f8a80; font-size: 20px; font-weight: bold; }"
        "QLabel#Section { color: #1f8a80; font-size: 15px; font-weight: bold; }"
        "QPushButton { background: #ffffff; color: #2b3a42; border: 1px solid #b9d3dc; border-radius: 6px;"
        " padding: 5px 14px; font-size: 14px; }"
        "QPushButton:hover { border-color: #26a69a; }"
        "QPushButton:checked { background: #26a69a; color: white; border-color: #26a69a; }"
        "QPushButton:disabled { color: #9aa8b0; }"
        "QPushButton#Primary { background: #26a69a; color: white; border-color: #26a69a; font-weight: bold; }"
        "QPushButton#Primary:disabled { background: #b5d8d4; border-color: #b5d8d4; }"
        "QTableWidget { background: #ffffff; border: 1px solid #d3e4ea; gridline-color: #e3eef2; font-size: 13px;"
        " color: #2b3a42; }"
        "QHeaderView::section { background: #e6f3f1; color: #1f6d66; border: none; border-bottom: 1px solid "
        "#b9d3dc; padding: 4px; font-size: 13px; }"
        "QComboBox { background: #ffffff; border: 1px solid #b9d3dc; border-radius: 6px; padding: 4px 10px;"
        " font-size: 14px; min-width: 90px; }"
        "QComboBox QAbstractItemView { background: #ffffff; selection-background-color: #26a69a; }");
}

// Today defaults to the system date and can be swapped before Refresh, so a fixed day can be
// shown.
Form_Key_Heatmap::Form_Key_Heatmap(QWidget *owner) : QDialog(owner), Today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Form_Key_Heatmap"));
    setWindowTitle(QStringLiteral("键盘热图"));
    setStyleSheet(Stats_Window_Style());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 14);
    outer->setSpacing(10);
    QVBoxLayout *layout = Scrolling_Body(outer);

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("键盘热图"), this);
    title->setObjectName(QStringLiteral("Title"));
    top->addWidget(title);
    top->addStretch();
    // QButtonGroup is exclusive by default, so only one period button stays checked. Ids 0 to 2
    // equal the Stats_Period values, which lets the clicked id be cast straight to the period.
    auto *periods = new QButtonGroup(this);
    const char *const period_names[3] = {"今天", "最近 7 天", "全部"};
    for (int i = 0; i < 3; ++i) {
        Button_Period[i] = new QPushButton(QString::fromUtf8(period_names[i]), this);
        Button_Period[i]->setCheckable(true);
        periods->addButton(Button_Period[i], i);
        top->addWidget(Button_Period[i]);
    }
    top->addSpacing(16);
    auto *measures = new QButtonGroup(this);
    const char *const measure_names[2] = {"错误率", "平均用时"};
    for (int i = 0; i < 2; ++i) {
        Button_Measure[i] = new QPushButton(QString::fromUtf8(measure_names[i]), this);
        Button_Measure[i]->setCheckable(true);
        measures->addButton(Button_Measure[i], i);
        top->addWidget(Button_Measure[i]);
    }
    layout->addLayout(top);
    connect(periods, &QButtonGroup::idClicked, this, [this](int id) { Set_Period(Stats_Period(id)); });
    // Id 0 is the error-rate button and id 1 the average-time button, matching the order of
    // measure_names.
    connect(measures, &QButtonGroup::idClicked, this,
        [this](int id) { Set_Measure(id == 0 ? Heatmap_Measure::Error_Rate : Heatmap_Measure::Average_Time); });

    Heatmap = new Keyboard_Heatmap(this);
    layout->addWidget(Heatmap, 1);
    auto *legend_row = new QHBoxLayout;
    Label_Legend = new QLabel(this);
    legend_row->addWidget(new Legend(this), 1);
    legend_row->addWidget(Label_Legend);
    layout->addLayout(legend_row);

    auto *bottom = new QHBoxLayout;
    auto *keys_column = new QVBoxLayout;
    auto *keys_title = new QLabel(QStringLiteral("最弱的十个键"), this);
    keys_title->setObjectName(QStringLiteral("Section"));
    keys_column->addWidget(keys_title);
    Table_Weak_Keys = Make_Table(this,
        {QStringLiteral("键"), QStringLiteral("次数"), QStringLiteral("打错"), QStringLiteral("错误率"),
            QStringLiteral("平均用时")});
    keys_column->addWidget(Table_Weak_Keys);
    // Room for all ten rows.
    Table_Weak_Keys->setMinimumHeight(10 * 24 + 34);
    bottom->addLayout(keys_column, 3);
    auto *chars_column = new QVBoxLayout;
    auto *chars_title = new QLabel(QStringLiteral("最易错的汉字"), this);
    chars_title->setObjectName(QStringLiteral("Section"));
    chars_column->addWidget(chars_title);
    Table_Weak_Chars = Make_Table(
        this, {QStringLiteral("汉字"), QStringLiteral("次数"), QStringLiteral("打错"), QStringLiteral("错误率")});
    chars_column->addWidget(Table_Weak_Chars);
    bottom->addLayout(chars_column, 2);
    layout->addLayout(bottom, 1);

    auto *buttons = new QHBoxLayout;
    Label_Summary = new QLabel(this);
    Label_Summary->setWordWrap(true);
    buttons->addWidget(Label_Summary, 1);
    Button_Practice = new QPushButton(QStringLiteral("练习弱键"), this);
    Button_Practice->setObjectName(QStringLiteral("Primary"));
    Button_Practice->setToolTip(QStringLiteral("用最弱的键生成一课键位练习"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    buttons->addWidget(Button_Practice);
    buttons->addWidget(Button_Close);
    outer->addLayout(buttons);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog is accepted before the lesson starts, so the heatmap is closed by the time the
    // practice begins.
    connect(Button_Practice, &QPushButton::clicked, this, [this] {
        accept();
        Start_Weak_Key_Practice();
    });

    resize(Fitting_Size(this, {880, 780}));
    // The period member starts as Week, so "最近 7 天" is checked first. The heatmap's measure is not
    // set here; Refresh only fills the legend text when it is still empty.
    Button_Period[int(period)]->setChecked(true);
    Button_Measure[0]->setChecked(true);
    Refresh();
}

void Form_Key_Heatmap::Set_Period(Stats_Period p)
{
    period = p;
    Button_Period[int(p)]->setChecked(true);
    Refresh();
}

void Form_Key_Heatmap::Set_Measure(Heatmap_Measure m)
{
    Button_Measure[m == Heatmap_Measure::Error_Rate ? 0 : 1]->setChecked(true);
    Heatmap->Set_Measure(m);
    Label_Legend->setText(m == Heatmap_Measure::Error_Rate ? QStringLiteral("错误率 0% → 20% 以上")
                                                           : QStringLiteral("比你的平均用时快 → 慢"));
    Refresh();
}

void Form_Key_Heatmap::Refresh()
{
    // Counts are read per character; Counts_By_Key folds them into per-key totals for the map and
    // the weak-key table, while the character table uses the per-character counts directly.
    const auto [from, to] = Period_Days(period, Today());
    const QHash<int, Key_Count> by_char = Read_Key_Counts(from, to);
    const QHash<int, Key_Count> by_key = Counts_By_Key(by_char);
    Heatmap->Set_Counts(by_key);
    if (Label_Legend->text().isEmpty())
        Label_Legend->setText(QStringLiteral("错误率 0% → 20% 以上"));
    Fill_Weak_Keys(by_key);
    Fill_Weak_Chars(by_char);
    Key_Count all;
    for (const Key_Count &c : by_char)
        all.Add(c);
    // With no characters asked in the period, the summary explains how to get data instead of
    // showing zero figures.
    if (all.Asked == 0)
        Label_Summary->setText(
            QStringLiteral("这段时间还没有练习记录。做一次键位、单词或文章练习后，这里就会显示每个键的情况。"));
    else
        Label_Summary->setText(QStringLiteral("共练习 %1 个字符，错 %2 个，正确率 %3。")
                                   .arg(all.Asked)
                                   .arg(all.Wrong)
                                   .arg(Percent(1.0 - all.Error_Rate())));
}

void Form_Key_Heatmap::Fill_Weak_Keys(const QHash<int, Key_Count> &by_key)
{
    QList<int> keys;
    // Keys asked fewer than Weak_Key_Min_Asked times, and keys with no caption, are left out, so
    // rare keys cannot top the table on a single miss.
    for (auto i = by_key.cbegin(); i != by_key.cend(); ++i)
        if (i.value().Asked >= Weak_Key_Min_Asked && !Key_Caption(i.key()).isEmpty())
            keys.append(i.key());
    const bool by_time = Heatmap->Measure() == Heatmap_Measure::Average_Time;
    // Sorted from worst to best on the chosen measure. Ties go to the key asked more often, then
    // to the lower key code, so the order is the same on every refresh.
    std::sort(keys.begin(), keys.end(), [&](int a, int b) {
        const Key_Count &x = by_key[a], &y = by_key[b];
        const double vx = by_time ? x.Average_Ms() : x.Error_Rate(), vy = by_time ? y.Average_Ms() : y.Error_Rate();
        if (vx != vy)
            return vx > vy;
        return x.Asked != y.Asked ? x.Asked > y.Asked : a < b;
    });
    // Only the ten worst are kept, matching the table's height.
    if (keys.size() > 10)
        keys.resize(10);
    Table_Weak_Keys->setRowCount(int(keys.size()));
    for (int r = 0; r < keys.size(); ++r) {
        const Key_Count &c = by_key[keys.at(r)];
        Set_Row(Table_Weak_Keys, r,
            {Key_Caption(keys.at(r)), QString::number(c.Asked), QString::number(c.Wrong), Percent(c.Error_Rate()),
                Ms(c)});
    }
}

void Form_Key_Heatmap::Fill_Weak_Chars(const QHash<int, Key_Count> &by_char)
{
    QList<int> chars;
    // Only code points from U+2E80 up, where the CJK blocks begin, that were typed wrong at least
    // once are listed. Letters, digits and never-missed characters are left out.
    for (auto i = by_char.cbegin(); i != by_char.cend(); ++i)
        if (i.key() >= 0x2e80 && i.value().Wrong > 0)
            chars.append(i.key());
    // Ordered by error rate, then by times asked, then by code point, the same tie rules as the
    // key table.
    std::sort(chars.begin(), chars.end(), [&](int a, int b) {
        const Key_Count &x = by_char[a], &y = by_char[b];
        if (x.Error_Rate() != y.Error_Rate())
            return x.Error_Rate() > y.Error_Rate();
        return x.Asked != y.Asked ? x.Asked > y.Asked : a < b;
    });
    if (chars.size() > 10)
        chars.resize(10);
    Table_Weak_Chars->setRowCount(int(chars.size()));
    for (int r = 0; r < chars.size(); ++r) {
        const Key_Count &c = by_char[chars.at(r)];
        Set_Row(Table_Weak_Chars, r,
            {QString(QChar(chars.at(r))), QString::number(c.Asked), QString::number(c.Wrong), Percent(c.Error_Rate())});
    }
}

void Show_Key_Heatmap()
{
    // The pause scope is declared before the dialog, so it lasts until the modal dialog has closed
    // and been destroyed.
    Activity_Pause_Scope pause;
    Form_Key_Heatmap dialog(Main_Window());
    dialog.exec();
}
