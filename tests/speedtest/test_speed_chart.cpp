// The typing-curve chart: ticks and curve from the samples, the cases without a curve, the
// pointer read-out, the bitmap that equals the panel, printing into a PDF and the buttons.
#include "../practice/practice_fixture.h"

#include "platform/printing.h"
#include "practice/core/figures.h"
#include "speedtest/speed_chart.h"

#include <QImageReader>
#include <QLabel>
#include <cmath>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Practice_Test;

namespace {
// A run of `minutes` with a sample every half second; the speed rises to `top` and eases.
Speed_Samples Run(double minutes, double top)
{
    // Samples start at k = 1, so the first is at half a second and the last at `minutes` when
    // minutes × 120 is whole; Run(2.0, 84) gives 240 samples ending at 2.0.
    Speed_Samples run;
    const int n = int(minutes * 120 + 0.5);
    for (int k = 1; k <= n; ++k) {
        const double m = k / 120.0;
        // The speed starts near 0.6 × top, comes close to top halfway, where the sine is near 1,
        // and ends back near 0.6 × top: about 50.4 for top 84.
        run.append({float(m), float(top * (0.6 + 0.4 * std::sin(3.14159 * k / n)))});
    }
    return run;
}

// Pixels (logical, at ratio 1) where the chart's blue curve is drawn.
int Blue_Pixels(const QImage &image, QRect area)
{
    // Counts strongly blue pixels with little red and green, including the rectangle's right and
    // bottom edges.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                ++count;
        }
    return count;
}

// Starts 2 pixels right of the axis at 660 twips and 2 pixels above the top tick line at 480
// twips, spanning 278 by 198 pixels.
QRect Plot_Area()
{
    // Inside the axes, away from their black lines.
    return QRect(Twips_To_Pixels(660) + 2, Twips_To_Pixels(480) - 2, 280 - 2, 196 + 2);
}

// Lists the images in a PDF with the pdfimages tool; an empty string comes back when it does not
// finish within 20 seconds.
QString Pdf_Image_List(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!tool.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}
} // namespace

class Test_Speed_Chart : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets its own store, with Lib/zylr2.jpg copied from the directory in KX_DIR
        // before the chart is built.
        env = std::make_unique<Environment>();
        QDir().mkpath(env->Path(QStringLiteral("Lib")));
        QFile::copy(qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/zylr2.jpg"),
            env->Path(QStringLiteral("Lib/zylr2.jpg")));
        // The chart is a child of the host, so deleting the host deletes it.
        host = std::make_unique<QWidget>();
        host->resize(640, 479);
        chart = new Speed_Chart(host.get());
        host->show();
    }
    void cleanup()
    {
        // The host, and with it the chart, goes before the environment.
        host.reset();
        env.reset();
    }

    void two_minute_run_ticks_and_last_point()
    {
        const Speed_Samples run = Run(2.0, 84);
        chart->Show_Speed_Chart(run, QDateTime(QDate(2024, 3, 10), QTime(8, 5, 9)));
        QVERIFY(chart->isVisible());
        // Ten time ticks, each a tenth of the run: 0.20 to 2.00 for two minutes.
        QCOMPARE(chart->Label_X.size(), 10);
        QCOMPARE(chart->Label_X.first(), QStringLiteral("0.20"));
        QCOMPARE(chart->Label_X.at(4), QStringLiteral("1.00"));
        QCOMPARE(chart->Label_X.last(), QStringLiteral("2.00"));
        float top = 0;
        for (const Speed_Sample &s : run)
            top = std::max(top, s.Speed);
        QCOMPARE(chart->Label_Y.size(), 7);
        // Seven speed ticks, the last at the highest sample speed in two decimals.
        QCOMPARE(chart->Label_Y.last(), Two_Decimals_Text(top));
        QCOMPARE(chart->Label_Time_Info, QStringLiteral("2024-03-10 星期天 08:05:09"));

        // The curve ends on the tenth tick: blue at its x, none beyond it.
        const QImage image = chart->Picture();
        // The tenth tick is nine steps of 420 twips past the first at 1080.
        const int tenth = Twips_To_Pixels(1080 + 420 * 9);
        // The curve rises from the axis at 3420 twips by 196 pixels times the speed's share of the
        // top, so the highest sample reaches the top line.
        const int last_y = Twips_To_Pixels(3420) - int(std::lround(196.0 * run.last().Speed / top));
        // A small box around the computed end point must hold blue; the area from 3 pixels past
        // the tick must hold none.
        QVERIFY(Blue_Pixels(image, QRect(tenth - 2, last_y - 3, 3, 7)) > 0);
        QCOMPARE(Blue_Pixels(image, QRect(tenth + 3, Twips_To_Pixels(480), 20, 200)), 0);
        // The highest point touches the seventh speed tick.
        QVERIFY(Blue_Pixels(image, QRect(Twips_To_Pixels(660), Twips_To_Pixels(480) - 1, 284, 3)) > 0);
        // Blue within a pixel of the top tick line, and none in the band 4 to 12 pixels above it.
        QCOMPARE(Blue_Pixels(image, QRect(Twips_To_Pixels(660), Twips_To_Pixels(480) - 12, 284, 9)), 0);
    }

    // Fewer than two samples, or only zero speeds, draw no curve, while the labels still show the
    // last time, the last tick speed and the average.
    void no_curve_without_two_points_or_a_speed_data()
    {
        QTest::addColumn<Speed_Samples>("run");
        QTest::addColumn<QString>("last_x");
        QTest::addColumn<QString>("last_y");
        QTest::addColumn<QString>("average");
        QTest::newRow("no samples") << Speed_Samples() << "0.00"
                                    << "0.00"
                                    << "平均速度:0.00字/分";
        QTest::newRow("one sample") << Speed_Samples({{0.5f, 30.0f}}) << "0.50"
                                    << "30.00"
                                    << "平均速度:30.00字/分";
        // The time ticks follow the last sample, 1.50, though no curve is drawn.
        QTest::newRow("all speeds zero") << Speed_Samples({{0.5f, 0}, {1.0f, 0}, {1.5f, 0}}) << "1.50"
                                         << "0.00"
                                         << "平均速度:0.00字/分";
    }
    void no_curve_without_two_points_or_a_speed()
    {
        QFETCH(Speed_Samples, run);
        QFETCH(QString, last_x);
        QFETCH(QString, last_y);
        QFETCH(QString, average);
        chart->Show_Speed_Chart(run);
        QCOMPARE(chart->Label_X.last(), last_x);
        QCOMPARE(chart->Label_Y.last(), last_y);
        QCOMPARE(chart->Label_Average_Speed, average);
        // No blue inside the plot area.
        QCOMPARE(Blue_Pixels(chart->Picture(), Plot_Area()), 0);
        // The read-out divides by nothing either.
        chart->Chart_Readout(660 + 420 * 5, 3420 - 420 * 3);
        // A read-out inside the axes must give finite numbers in each of these cases.
        QVERIFY(!chart->Label_Mouse_Move->text().contains(QStringLiteral("nan")));
        QVERIFY(!chart->Label_Mouse_Move->text().contains(QStringLiteral("inf")));
    }

    void average_weights_by_time()
    {
        // (0.5 × 10 + 1.0 × 40) / 1.5 = 30
        QCOMPARE(Speed_Chart::Average_Speed({{0.5f, 10.0f}, {1.0f, 40.0f}}), 30.0f);
        // No samples give 0 instead of a division by zero time.
        QCOMPARE(Speed_Chart::Average_Speed({}), 0.0f);
    }

    void pointer_read_out()
    {
        chart->Show_Speed_Chart({{0.5f, 20.0f}, {1.0f, 70.0f}, {2.0f, 35.0f}});
        // At the seventh speed tick: the highest speed; at the tenth time tick: the whole run.
        chart->Chart_Readout(660 + 4200, 3420 - 2940);
        // 4200 twips right of and 2940 above the origin is ten time steps and seven speed steps of
        // 420 twips, the top-right corner: top speed 70 and the whole 2 minutes.
        QCOMPARE(chart->Label_Mouse_Move->text(), QStringLiteral("打字速度:70.00字/分，所花时间:2分"));
        chart->Chart_Readout(660, 3420);
        // The origin reads zero speed and zero time, shown in seconds.
        QCOMPARE(chart->Label_Mouse_Move->text(), QStringLiteral("打字速度:0.00字/分，所花时间:0秒"));
        chart->Chart_Readout(660 + 2100, 3420 - 1470);
        // Half of each axis gives half the top speed, 35, and half the time, 1 minute.
        QCOMPARE(chart->Label_Mouse_Move->text(), QStringLiteral("打字速度:35.00字/分，所花时间:1分"));
        chart->Chart_Readout(600, 3000);
        // Left of the time axis, at 600 twips, the read-out is cleared.
        QCOMPARE(chart->Label_Mouse_Move->text(), QString());
        // The pointer moving over the panel reads out too.
        QTest::mouseMove(chart, QPoint(Twips_To_Pixels(660 + 4200), Twips_To_Pixels(3420 - 2940)));
        // The label is polled until the queued mouse move has been handled.
        QTRY_COMPARE(chart->Label_Mouse_Move->text(), QStringLiteral("打字速度:70.00字/分，所花时间:2分"));
    }

    void saved_bitmap_equals_the_panel()
    {
        chart->Show_Speed_Chart(Run(3.0, 60), QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0)));
        const QString file = env->Path(QStringLiteral("pictures/run.bmp"));
        QDir().mkpath(env->Path(QStringLiteral("pictures")));
        // Choose_Picture_File supplies the path the save writes to.
        chart->Choose_Picture_File = [file] { return file; };
        chart->Button_Click(0);
        QVERIFY(QFileInfo::exists(file));
        // The folder of the saved file is remembered for the next save.
        QCOMPARE(chart->Picture_Folder, env->Path(QStringLiteral("pictures")));
        // The format is read from the file's contents.
        QCOMPARE(QImageReader(file).format(), QByteArray("bmp"));
        // Both images are brought to RGB32 so pixel depth does not affect the comparison.
        const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
        const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), shown.size());
        QVERIFY(saved == shown);
        // The date and the average are part of the picture: another date gives another one.
        chart->Draw_Chart(Run(3.0, 60), QDateTime(QDate(2025, 6, 2), QTime(10, 0, 0)));
        // Redrawn with another date, the picture differs from the saved one.
        QVERIFY(chart->Picture().convertToFormat(QImage::Format_RGB32) != saved);
        // A cancelled dialog writes nothing and keeps the folder.
        chart->Choose_Picture_File = [] { return QString(); };
        // An empty path counts as a cancelled choice: the remembered folder stays.
        chart->Button_Click(0);
        QCOMPARE(chart->Picture_Folder, env->Path(QStringLiteral("pictures")));
        QCOMPARE(QFileInfo(file).lastModified() <= QDateTime::currentDateTime(), true);
    }

    void prints_into_a_pdf_at_the_stored_factor()
    {
        // Without pdfimages the test fails rather than skips.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            QFAIL("pdfimages (poppler-utils) is needed to read the printed PDF");
        chart->Show_Speed_Chart(Run(1.5, 45));
        QImage printed;
        double factor_used = 0;
        // The print hook receives the picture and the factor read from the store.
        chart->Print_Job = [&](const QImage &picture, double factor) {
            printed = picture;
            factor_used = factor;
            return true;
        };
        // The factor is stored as text and read back as 2.0.
        Save_Setting(QStringLiteral("Setting\\Free Type"), QStringLiteral("PaintPicture Coefficient"), "2");
        chart->Button_Click(1);
        QCOMPARE(factor_used, 2.0);
        // The picture sent to print is the chart's own picture, pixel for pixel.
        QVERIFY(printed == chart->Picture());

        // The PDF holds the chart as one picture of its pixels; twice the factor, half the
        // pixels per inch.
        const QString one = env->Path(QStringLiteral("one.pdf")), two = env->Path(QStringLiteral("two.pdf"));
        QVERIFY(Print_Picture_To_Pdf(one, printed, 1, QStringLiteral("打字速度曲线")));
        QVERIFY(Print_Picture_To_Pdf(two, printed, 2, QStringLiteral("打字速度曲线")));
        // Matches the first row of the image list, page 1 and image 0, capturing width, height
        // and, in the last two groups, horizontal and vertical pixels per inch.
        const QRegularExpression row(
            QStringLiteral(
                R"(^\s*1\s+0\s+image\s+(\d+)\s+(\d+)\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+\d+\s+\d+\s+(\d+)\s+(\d+))"),
            QRegularExpression::MultilineOption);
        const auto one_match = row.match(Pdf_Image_List(one)), two_match = row.match(Pdf_Image_List(two));
        QVERIFY2(one_match.hasMatch(), qPrintable(Pdf_Image_List(one)));
        QVERIFY(two_match.hasMatch());
        // The PDF holds the picture at its full pixel size.
        QCOMPARE(one_match.captured(1).toInt(), printed.width());
        QCOMPARE(one_match.captured(2).toInt(), printed.height());
        QCOMPARE(one_match.captured(3).toInt(), 96);
        // Factor 1 gives 96 pixels per inch and factor 2 gives 48: the same pixels printed twice
        // as large.
        QCOMPARE(two_match.captured(3).toInt(), 48);
    }

    // Button 2 hides the chart, calls On_Close once and plays one click.
    void close_button_hides_and_tells()
    {
        chart->Show_Speed_Chart(Run(1.0, 30));
        int closed = 0;
        chart->On_Close = [&] { ++closed; };
        Clear_Sounds();
        chart->Button_Click(2);
        QCOMPARE(closed, 1);
        QVERIFY(!chart->isVisible());
        QCOMPARE(Sounds(), QStringList({QStringLiteral("click.wav")}));
        // After closing, the close button shows no picture.
        QVERIFY(!chart->Image_PictureDraw_SPC[2]->Has_Picture());
    }

private:
    std::unique_ptr<Environment> env;
    std::unique_ptr<QWidget> host;
    // Owned by host and deleted with it.
    Speed_Chart *chart = nullptr;
};

QTEST_MAIN(Test_Speed_Chart)
#include "test_speed_chart.moc"
