// Pictures on a high-density screen: with a device pixel ratio of 2 the loaders fill their
// targets from the pictures drawn at 2×, so the text in them is as sharp as live text; the
// 2× pictures show the same drawing as the 1× ones, not an enlargement of them.
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/picture_names.h"
#include "speedtest/speed_chart.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

namespace {

// Mean difference of the colour channels (0-255) of two pictures of one size.
double Mean_Difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return 255;
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                + qAbs(qBlue(p[col]) - qBlue(q[col]));
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

QImage Pixels(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage();
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

class Test_Picture_Scale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QString library = qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/bmpRes.dll");
        QVERIFY2(Open_Picture_Library(library), qPrintable(QStringLiteral("cannot open ") + library));
    }

    void cleanupTestCase() { Close_Picture_Library(); }

    // Every picture exists at 2×, twice as large, with the logical size of its 1× picture;
    // scaled down it shows the same drawing.
    void every_picture_is_drawn_at_twice_the_size()
    {
        QStringList wrong;
        for (const QString &name : Required_Picture_Names()) {
            const QPixmap single = Library_Picture(name, 1), twice = Library_Picture(name, 2);
            if (twice.devicePixelRatio() != 2 || twice.size() != single.size() * 2
                || twice.deviceIndependentSize() != QSizeF(single.size())) {
                wrong << QStringLiteral("%1: %2x%3 at 2x").arg(name).arg(twice.width()).arg(twice.height());
                continue;
            }
            const QImage reduced = Pixels(twice).scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Antialiased edges fall a little differently at each size; thin stripes on
            // the smallest sprites most of all. A picture drawn at the wrong place or size
            // differs far more.
            const double difference = Mean_Difference(reduced, Pixels(single));
            const bool tiny = single.width() * single.height() < 4000;
            if (difference > (tiny ? 24 : 12))
                wrong << QStringLiteral("%1: differs from its 1x picture by %2").arg(name).arg(difference);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // Text drawn at 2× has detail an enlarged 1× picture lacks (table: pictures with text).
    void text_is_drawn_sharp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("main window") << "myjm";
        QTest::newRow("notice box") << "bgwubi";
        QTest::newRow("key practice") << "jw";
        QTest::newRow("menu") << "cd0";
    }

    void text_is_drawn_sharp()
    {
        QFETCH(QString, name);
        const QImage single = Pixels(Library_Picture(name, 1)), twice = Pixels(Library_Picture(name, 2));
        QVERIFY(!single.isNull() && !twice.isNull());
        const QImage enlarged = single.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Edges drawn at full resolution are steeper than interpolated ones: the sum of the
        // steps between neighbouring pixels is clearly larger.
        auto steepness = [](const QImage &image) {
            const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
            qint64 sum = 0;
            for (int y = 0; y < grey.height(); ++y) {
                const uchar *line = grey.constScanLine(y);
                for (int x = 1; x < grey.width(); ++x)
                    sum += qAbs(int(line[x]) - int(line[x - 1]));
            }
            return double(sum);
        };
        QVERIFY2(steepness(twice) > 1.3 * steepness(enlarged),
            qPrintable(QStringLiteral("%1 vs %2").arg(steepness(twice)).arg(steepness(enlarged))));
    }

    // The typing-curve chart's backdrop is a file of its own: it is drawn at 2× as well and
    // the chart on a high-density screen is drawn over that one.
    void chart_backdrop_is_drawn_at_twice_the_size()
    {
        const QString lib = qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/");
        const QImage single(lib + QStringLiteral("zylr2.jpg")), twice(lib + QStringLiteral("zylr2@2x.jpg"));
        QVERIFY(!single.isNull() && !twice.isNull());
        QCOMPARE(twice.size(), single.size() * 2);
        const QImage reduced = twice.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(Mean_Difference(reduced, single) < 12);

        Set_App_Path(qEnvironmentVariable("KX_DIR"));
        QWidget window;
        window.resize(700, 520);
        auto *chart = new Speed_Chart(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chart->Draw_Chart(Speed_Samples());
        QImage drawn = chart->Picture();
        QCOMPARE(drawn.devicePixelRatio(), 2.0);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(drawn.size(), twice.size());
        const QImage enlarged = single.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double to_sharp = Mean_Difference(drawn, twice), to_enlarged = Mean_Difference(drawn, enlarged);
        QVERIFY2(to_sharp < to_enlarged, qPrintable(QStringLiteral("%1 vs %2").arg(to_sharp).arg(to_enlarged)));
    }

    // The three loaders fill their targets at the device pixel ratio, from the 2× picture.
    void loaders_use_the_pictures_drawn_at_twice_the_size()
    {
        QWidget window;
        window.resize(700, 520);
        const QPixmap twice = Library_Picture(QStringLiteral("yn"), 2);
        const QSize logical = twice.deviceIndependentSize().toSize();

        auto *box = new Picture_Box(&window);
        box->setGeometry(QRect(QPoint(0, 0), logical));
        Load_Picture_To_PictureBox(box, QStringLiteral("yn"));
        QCOMPARE(box->Surface().devicePixelRatio(), 2.0);
        QCOMPARE(box->Surface().size(), logical * 2);
        QVERIFY(box->Has_Picture());
        QCOMPARE(Mean_Difference(Pixels(box->Surface()), Pixels(twice)), 0.0);

        auto *image = new Image_Control(&window);
        image->setGeometry(QRect(QPoint(0, 0), logical + QSize(10, 0)));
        Load_Picture_To_Image(image, QStringLiteral("yn"));
        QCOMPARE(image->Picture().devicePixelRatio(), 2.0);
        QCOMPARE(image->Picture().size(), (logical + QSize(10, 0)) * 2);
        QCOMPARE(Mean_Difference(Pixels(image->Picture()).copy(QRect(QPoint(0, 0), twice.size())), Pixels(twice)), 0.0);

        // What is drawn on a picture box afterwards is drawn at the full resolution too.
        {
            QPainter p(&box->Surface());
            p.fillRect(QRectF(10, 10, 0.5, 0.5), Qt::red);
        }
        const QImage surface = Pixels(box->Surface());
        QCOMPARE(surface.pixelColor(20, 20), QColor(Qt::red));
        QVERIFY(surface.pixelColor(21, 21) != QColor(Qt::red));

        // A name the library lacks clears the targets at every ratio.
        Load_Picture_To_PictureBox(box, QStringLiteral("no such picture"));
        QVERIFY(!box->Has_Picture());
        Load_Picture_To_Image(image, QStringLiteral("no such picture"));
        QVERIFY(!image->Has_Picture());
    }
};

int main(int argc, char **argv)
{
    // A high-density screen, as QT_SCALE_FACTOR=2 gives one.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    Test_Picture_Scale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_picture_scale.moc"
