// The heatmap and progress windows over stored statistics: key colours and figures, the
// ten weakest keys, the periods, the weekly chart with its gaps, and the CSV files, which
// LibreOffice Calc reads with the Chinese names intact.
#include "practice/practice_fixture.h"

#include "practice/core/key_table.h"
#include "speedtest/records_store.h"
#include "stats/form_key_heatmap.h"
#include "stats/form_progress.h"
#include "stats/progress_csv.h"

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>

using namespace Practice_Test;

namespace {
// A Wednesday.
const QDate Today(2026, 3, 4);

// Builds a count in which every press was timed at ms_each. Count(50, 10, 200) gives 50 asked and
// 10 wrong, with 10000 ms over 50 timed presses, an average of 200 ms.
Key_Count Count(qint64 asked, qint64 wrong, qint64 ms_each)
{
    return {asked, wrong, ms_each * asked, asked};
}

// Reads the texts of one column from top to bottom; every row must hold an item in that column.
QStringList Column(QTableWidget *table, int column)
{
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
        cells.append(table->item(r, column)->text());
    return cells;
}

// Splits CSV text written by LibreOffice (comma, double quotes) into rows.
QList<QStringList> Parse_Csv(const QString &text)
{
    // Reads the text one character at a time, with one flag for being inside quotes, where commas
    // and line breaks belong to the field. For example, the line a,"b,""c""" gives the two fields
    // a and b,"c".
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character, and the second one is
            // skipped.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            // A quote outside quotes opens a quoted part and is not kept itself.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field), field.clear();
        } else if (c == QLatin1Char('\n')) {
            // LF ends both the field and the row. CR is dropped in the last branch, so CRLF rows
            // and LF rows read alike.
            row.append(field), field.clear();
            rows.append(row), row.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    // Keeps a last row that has no line break after it; text that ends in a line break adds no
    // empty row.
    if (!field.isEmpty() || !row.isEmpty())
        rows.append(row << field);
    return rows;
}
} // namespace

// Each method works on the counts stored by init, seen from a fixed Wednesday.
class Test_Stats_Screens : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        Key_Stats().Flush();
        // Today: f 20% wrong, j 5%, space right; yesterday a slow d and the character 字.
        Store_Key_Counts(Today, Stats_Activity::Key,
            {{'f', Count(50, 10, 200)}, {'F', Count(50, 10, 200)}, {'j', Count(100, 5, 200)}, {' ', Count(100, 0, 150)},
                {'x', Count(2, 2, 900)}});
        // Yesterday falls in today's week, so these counts show from the Week period on but not in
        // the Today period.
        Store_Key_Counts(Today.addDays(-1), Stats_Activity::Pinyin,
            {{'d', Count(40, 0, 600)}, {QChar(u'字').unicode(), Count(10, 4, 500)},
                {QChar(u'中').unicode(), Count(10, 1, 500)}});
        // Two weeks before today's week, word practice; the week between stays empty.
        Store_Key_Counts(Today.addDays(-16), Stats_Activity::Word, {{'e', Count(600, 30, 250)}});
    }
    void cleanup() { env.reset(); }

    void heatmap_window()
    {
        Form_Key_Heatmap form;
        form.Today = [] { return Today; };
        form.Set_Period(Stats_Period::Today);
        form.show();
        Keyboard_Heatmap *map = form.Heatmap;
        const int f = Key_Index_Of('f'), j = Key_Index_Of('j'), d = Key_Index_Of('d');
        // f and F are one key: 20 of 100 wrong is fully red.
        QCOMPARE(map->Key_Figure(f), QStringLiteral("20%"));
        QCOMPARE(map->Key_Color(f), QColor(0xe0, 0x4b, 0x3c));
        QCOMPARE(map->Key_Figure(j), QStringLiteral("5%"));
        QVERIFY(map->Key_Color(j).red() > map->Key_Color(Key_Image::Space).red());
        // With no presses today, d has no figure and the colour of a key never pressed.
        QCOMPARE(map->Key_Figure(d), QString());
        QCOMPARE(map->Key_Color(d), map->Key_Color(Key_Index_Of('q')));
        // The ten weakest: only keys pressed often enough, worst first.
        QCOMPARE(Column(form.Table_Weak_Keys, 0), QStringList({"F", "J", "空格"}));
        // The figures are percent wrong, worst first; x, with only 2 presses, stays out of the
        // table.
        QCOMPARE(Column(form.Table_Weak_Keys, 3), QStringList({"20.0%", "5.0%", "0.0%"}));
        QCOMPARE(form.Table_Weak_Chars->rowCount(), 0);

        form.Set_Period(Stats_Period::Week);
        QCOMPARE(map->Key_Figure(d), QStringLiteral("0%"));
        // 字 had 4 of 10 wrong and 中 had 1 of 10, which gives 40.0% and 10.0%.
        QCOMPARE(Column(form.Table_Weak_Chars, 0), QStringList({"字", "中"}));
        QCOMPARE(Column(form.Table_Weak_Chars, 3), QStringList({"40.0%", "10.0%"}));
        // By time: d (600 ms) is the slowest and reddest; the figures turn to milliseconds.
        form.Button_Measure[1]->click();
        QCOMPARE(map->Measure(), Heatmap_Measure::Average_Time);
        QCOMPARE(Column(form.Table_Weak_Keys, 0).first(), QStringLiteral("D"));
        QCOMPARE(map->Key_Figure(d), QStringLiteral("600ms"));
        QVERIFY(map->Key_Color(d).red() > map->Key_Color(Key_Image::Space).red());
        QVERIFY(map->Key_Color(d).green() < map->Key_Color(Key_Image::Space).green());

        form.Set_Period(Stats_Period::All);
        QVERIFY(Column(form.Table_Weak_Keys, 0).contains(QStringLiteral("E")));
        // All counts together: 302 key presses today, 60 yesterday and 600 word-practice presses
        // give 962.
        QVERIFY(form.Label_Summary->text().contains(QStringLiteral("962")));
        // The pointer over a key finds that key.
        const QRect r = form.Heatmap->rect();
        // Scans the map in 2-pixel steps until a point reports f; found stays -1 if none does.
        int found = -1;
        for (int x = 0; x < r.width() && found < 0; x += 2)
            for (int y = 0; y < r.height() && found < 0; y += 2)
                if (map->Key_At(QPoint(x, y)) == f)
                    found = f;
        QCOMPARE(found, f);
    }

    // A 1280x1024 screen at scale factor 2 leaves 640x512 points: each window fits it, its
    // body scrolls and its buttons stay in sight.
    void windows_fit_a_small_screen()
    {
        // The room each window must fit is 94% of 640x512, which is 601x481.
        const QSize room(640 * 94 / 100, 512 * 94 / 100);
        Form_Key_Heatmap heatmap;
        Form_Progress progress;
        for (QDialog *window : {static_cast<QDialog *>(&heatmap), static_cast<QDialog *>(&progress)}) {
            // The minimum size hint must fit the room, or no resize can make the window fit.
            const QSize least = window->minimumSizeHint();
            QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                qPrintable(
                    QStringLiteral("%1 needs %2x%3").arg(window->objectName()).arg(least.width()).arg(least.height())));
            window->resize(room);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            const auto buttons = window->findChildren<QPushButton *>();
            QVERIFY(!buttons.isEmpty());
            for (QPushButton *button : buttons) {
                // Only the close button is checked for staying inside the window.
                if (button->text() != QStringLiteral("关闭"))
                    continue;
                const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
                QVERIFY2(window->rect().contains(place), qPrintable(window->objectName()));
            }
            window->hide();
        }
    }

    void weekly_figures_and_progress_window()
    {
        // Starting the range in 2000 reads every stored day.
        const QList<Day_Figures> days = Read_Daily_Figures(QDate(2000, 1, 1), Today);
        // -1 takes all activities. The range starts on the Monday of the word practice, so three
        // weeks come back: 600 presses, an empty week, and 302 + 60.
        const QList<Week_Figures> weeks = Weekly_Figures(days, -1, Today.addDays(-16), Today);
        QCOMPARE(weeks.size(), 3);
        QCOMPARE(weeks.at(0).Monday, QDate(2026, 2, 16));
        QCOMPARE(weeks.at(0).Count.Asked, 600);
        QCOMPARE(weeks.at(1).Count.Asked, 0);
        QCOMPARE(weeks.at(2).Count.Asked, 302 + 60);
        // 600 characters in 150 s: 240 a minute, 95% right.
        QCOMPARE(weeks.at(0).Speed(), 240.0);
        QCOMPARE(weeks.at(0).Accuracy(), 0.95);
        // With Pinyin alone, the current week holds only yesterday's 60.
        QCOMPARE(Weekly_Figures(days, Stats_Activity::Pinyin, Today.addDays(-16), Today).at(2).Count.Asked, 60);

        Form_Progress form;
        form.Today = [] { return Today; };
        // Span 0 gives an 8-week chart ending with this week's Monday, and a table that holds all
        // three stored days, newest first.
        form.Set_Span(0);
        form.show();
        QCOMPARE(form.Chart->Weeks().size(), 8);
        QCOMPARE(form.Chart->Weeks().last().Monday, QDate(2026, 3, 2));
        QCOMPARE(form.Table_Days->rowCount(), 3);
        QCOMPARE(form.Table_Days->item(0, 0)->text(), QStringLiteral("2026-03-04"));
        QCOMPARE(form.Table_Days->item(0, 1)->text(), QStringLiteral("键位练习"));
        QCOMPARE(form.Table_Days->item(2, 1)->text(), QStringLiteral("单词练习"));
        QCOMPARE(form.Table_Days->item(2, 5)->text(), QStringLiteral("240.0"));
        // Word practice had 570 of 600 right, which shows as 95.0%.
        QCOMPARE(form.Table_Days->item(2, 6)->text(), QStringLiteral("95.0%"));
        form.Set_Activity(Stats_Activity::Pinyin);
        QCOMPARE(form.Table_Days->rowCount(), 1);
        QVERIFY(form.Label_Summary->text().contains(QStringLiteral("60 个字符")));
        // The chart draws without a fault at any size, and with no weeks at all.
        QImage image(300, 200, QImage::Format_ARGB32);
        QPainter painter(&image);
        // Render draws into any painter at the size it is given.
        form.Chart->Render(painter, image.size());
        form.Chart->Set_Weeks({});
        form.Chart->Render(painter, QSize(10, 10));
    }

    // The daily figures and the records, exported through the window's buttons, and read
    // back by LibreOffice Calc.
    void csv_files_open_in_calc()
    {
        // Three records are stored: a plain name, a name with a comma and quotes, and a name that
        // starts with "=".
        Speed_Test_Result result;
        result.Kind = Test_Kind::Internal;
        result.Rate = QStringLiteral("35.20字/分");
        result.Char_Num = QStringLiteral("176");
        result.RightWrong_Rate = QStringLiteral("96.50%");
        result.Type_Time = QStringLiteral("2026-03-04 10:00:00");
        QVERIFY(Save_To_Record(result, QStringLiteral("小明")));
        result.Type_Time = QStringLiteral("2026-03-04 11:00:00");
        QVERIFY(Save_To_Record(result, QStringLiteral("王, \"小红\"")));
        result.Kind = Test_Kind::External;
        result.Type_Time = QStringLiteral("2026-03-04 12:00:00");
        QVERIFY(Save_To_Record(result, QStringLiteral("=1+2")));

        Form_Progress form;
        form.Today = [] { return Today; };
        const QString daily = env->Path(QStringLiteral("每日.csv"));
        const QString records = env->Path(QStringLiteral("记录.csv"));
        QStringList asked;
        // The stub records each suggested file name, which carries today's date. It returns the
        // daily path on the first call and the records path on the second.
        form.Choose_File = [&](const QString &, const QString &suggested) {
            asked.append(QFileInfo(suggested).fileName());
            return asked.size() == 1 ? daily : records;
        };
        form.Button_Export_Daily->click();
        form.Button_Export_Records->click();
        QCOMPARE(asked, QStringList({"KX-每日练习-20260304.csv", "KX-测试记录-20260304.csv"}));
        QVERIFY(form.Label_Export->text().contains(QStringLiteral("已导出")));

        QFile file(records);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF\xE6\xB5\x8B\xE8\xAF\x95,")); // BOM, "测试,"
        // Rows end in CRLF.
        QVERIFY(bytes.contains("\r\n"));

        // A folder that cannot be written says so and leaves nothing behind.
        QVERIFY(!form.Export_Daily(env->Path(QStringLiteral("missing/folder/x.csv"))));
        QVERIFY(form.Label_Export->text().startsWith(QStringLiteral("无法写入")));

        // Reading in Calc is checked only when soffice is on the path; otherwise the test skips
        // after the file checks above.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        const QString out = env->Path(QStringLiteral("calc"));
        QProcess calc;
        calc.setProcessChannelMode(QProcess::MergedChannels);
        // A profile under the test folder keeps this run apart from any user profile, and both
        // files are converted to CSV in out in one run.
        calc.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + env->Path(QStringLiteral("lo-profile")),
                QStringLiteral("--headless"), QStringLiteral("--infilter=Text - txt - csv (StarCalc):44,34,76,1"),
                QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                QStringLiteral("--outdir"), out, daily, records});
        // The conversion may take up to 240 seconds.
        QVERIFY(calc.waitForFinished(240000));
        QCOMPARE(calc.exitCode(), 0);
        // Reads a converted file by its name in out; a missing file gives no rows, which fails the
        // size checks.
        const auto read_back = [&](const QString &path) {
            QFile f(out + QLatin1Char('/') + QFileInfo(path).fileName());
            return f.open(QIODevice::ReadOnly) ? Parse_Csv(QString::fromUtf8(f.readAll())) : QList<QStringList>();
        };
        const QList<QStringList> record_rows = read_back(records);
        // The file holds a heading row and the three records.
        QCOMPARE(record_rows.size(), 4);
        // The mark is read as the mark, not as part of the first name.
        QCOMPARE(record_rows.at(0).first(), QStringLiteral("测试"));
        QCOMPARE(record_rows.at(1).mid(0, 3), QStringList({"内部测试", "小明", "35.20字/分"}));
        QCOMPARE(record_rows.at(2).at(1), QStringLiteral("王, \"小红\""));
        QCOMPARE(record_rows.at(3).at(0), QStringLiteral("外部测试"));
        // The exported name no longer starts with "=" yet keeps 1+2, so Calc reads it as text
        // rather than a formula.
        QVERIFY(!record_rows.at(3).at(1).startsWith(QLatin1Char('=')));
        QVERIFY(record_rows.at(3).at(1).contains(QStringLiteral("1+2")));
        const QList<QStringList> daily_rows = read_back(daily);
        // The file holds a heading row and the three days, oldest first, unlike the progress
        // table.
        QCOMPARE(daily_rows.size(), 4);
        QCOMPARE(daily_rows.at(0).mid(0, 2), QStringList({"日期", "练习"}));
        QCOMPARE(daily_rows.at(1).at(1), QStringLiteral("单词练习"));
        QCOMPARE(daily_rows.at(2).at(1), QStringLiteral("拼音练习"));
    }

private:
    std::unique_ptr<Environment> env;
};

// QTEST_MAIN builds the application object and runs each private slot, with init and cleanup
// around it.
QTEST_MAIN(Test_Stats_Screens)
#include "test_stats_screens.moc"
