// The generated picture library of the installation folder: it holds every picture the
// program asks for, each picture covers the control the layout gives it (the highlighted
// keys exactly), and no picture is a blank placeholder.
#include "app/layout.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "platform/picture_names.h"
#include "practice/key/keyboard_layout.h"

#include <QSet>
#include <QtTest>

namespace {

// Number of distinct colours, counted up to `limit`.
int Colour_Count(const QImage &image, int limit)
{
    // Samples about 64 rows, taking every (height / 64)th row with a step of at least 1; a
    // 640-pixel-high image is read on every 10th row. Every pixel of a sampled row is read.
    QSet<QRgb> colours;
    // Converting makes each scan line readable as QRgb values, whatever format the picture was
    // stored in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); y += qMax(1, argb.height() / 64)) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            colours.insert(line[x]);
            // Returns as soon as the limit is reached, so a richly drawn picture costs only a few
            // pixels.
            if (colours.size() >= limit)
                return limit;
        }
    }
    return colours.size();
}

} // namespace

class Test_Picture_Library : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString library = qEnvironmentVariable("KX_DIR") + QStringLiteral("/Lib/bmpRes.dll");
        // Every later slot reads from this library, so a failure here fails the test case.
        QVERIFY2(Open_Picture_Library(library), qPrintable(QStringLiteral("cannot open ") + library));
    }

    void cleanupTestCase() { Close_Picture_Library(); }

    // A name the library lacks clears what the control showed before: no stale picture
    // stays on screen (an image, a picture box, a window's background).
    void missing_picture_clears_what_was_shown()
    {
        Image_Control image;
        image.resize(40, 40);
        // A picture is shown first, so the clearing by the unknown name can be observed.
        Load_Picture_To_Image(&image, QStringLiteral("mychar0"));
        QVERIFY(image.Has_Picture());
        Load_Picture_To_Image(&image, QStringLiteral("no such picture"));
        QVERIFY(!image.Has_Picture());
        QVERIFY(image.Picture().isNull());

        Picture_Box box;
        box.resize(60, 60);
        Load_Picture_To_PictureBox(&box, QStringLiteral("jw"));
        QVERIFY(box.Has_Picture());
        Load_Picture_To_PictureBox(&box, QStringLiteral("no such picture"));
        QVERIFY(!box.Has_Picture());
    }

    void every_listed_picture_is_present_and_drawn()
    {
        const QStringList names = Required_Picture_Names();
        // The set drops duplicate names, so a smaller count means the required list names a
        // picture twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QStringList missing, blank;
        for (const QString &name : names) {
            const QPixmap picture = Library_Picture(name);
            if (picture.isNull()) {
                missing << name;
                continue;
            }
            // a drawn picture has shading, edges and text: many colours, never one flat fill
            if (Colour_Count(picture.toImage(), 6) < 6)
                blank << name;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(QLatin1Char(' '))));
        QVERIFY2(blank.isEmpty(), qPrintable(QStringLiteral("flat: ") + blank.join(QLatin1Char(' '))));
        // and the library holds nothing else
        QStringList extra = Library_Picture_Names();
        for (const QString &name : names)
            extra.removeAll(name);
        QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("not listed: ") + extra.join(QLatin1Char(' '))));
    }

    void pictures_cover_their_controls()
    {
        QStringList wrong;
        for (const Layout_Table &table : All_Layout_Tables())
            for (int i = 0; i < table.Count; ++i) {
                const Control_Rect &r = table.Rects[i];
                // A layout entry with no picture name has nothing to check.
                if (!r.Picture)
                    continue;
                const QPixmap picture = Library_Picture(QString::fromLatin1(r.Picture));
                const QRect control = Layout_Pixel_Rect(r.Form, r.Name, r.Index);
                // The picture may be larger than its control but never smaller in either
                // direction; a null picture is reported the same way.
                if (picture.isNull() || picture.width() < control.width() || picture.height() < control.height())
                    wrong << QStringLiteral("%1 on %2/%3(%4): %5x%6 for %7x%8")
                                 .arg(QLatin1String(r.Picture), QLatin1String(r.Form), QLatin1String(r.Name))
                                 .arg(r.Index)
                                 .arg(picture.width())
                                 .arg(picture.height())
                                 .arg(control.width())
                                 .arg(control.height());
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // A highlighted key must sit exactly on its key image of every keyboard.
    void key_highlights_match_every_keyboard_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::newRow("key practice") << "Picture_BG(0)"
                                      << "Image_Character" << Main_Key_Count;
        QTest::newRow("keypad") << "Picture_Char_Num_Keyboard"
                                << "Image_Character" << All_Key_Count;
        QTest::newRow("word practice") << "Picture_BG(9)"
                                       << "Image_Word_Character" << Main_Key_Count;
        QTest::newRow("single-line article") << "Picture_Article_BG_2"
                                             << "Image_Article_Character" << Main_Key_Count;
    }

    void key_highlights_match_every_keyboard()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(int, count);
        const QByteArray f = form.toLatin1(), n = name.toLatin1();
        // On the keypad form, only keys from Main_Key_Count up to All_Key_Count are laid out, so
        // the main keys are skipped there. The other forms start at key 0.
        const int first = form == QLatin1String("Picture_Char_Num_Keyboard") ? Main_Key_Count : 0;
        for (int k = first; k < count; ++k) {
            const QRect key = Layout_Pixel_Rect(f.constData(), n.constData(), k);
            QVERIFY2(!key.isEmpty(), qPrintable(QStringLiteral("no layout for key %1").arg(k)));
            // Every keyboard uses the same picture mychar<k> for key k, so each form's rectangle
            // for that key must have exactly the picture's size.
            QCOMPARE(Library_Picture(QStringLiteral("mychar") + QString::number(k)).size(), key.size());
        }
    }
};

QTEST_MAIN(Test_Picture_Library)
#include "test_picture_library.moc"
