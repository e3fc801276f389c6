// Draws the picture library: every picture the program asks for, at the size of its control
// in the shared layout table, once at 1× and once at 2×. Writes DIR/<name>.kxi and
// DIR/<name>@2x.kxi, DIR/skin.qrc (for rcc), DIR/names.txt, the program icon and the
// free-typing chart backdrop. Fails when a listed picture is
// missing, when one is drawn twice or not listed, or when a needed font is not installed.
#include "app/layout.h"
#include "areas.h"
#include "kit.h"
#include "platform/picture_format.h"
#include "platform/picture_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <lz4.h>
#include <lz4hc.h>

namespace {
void Fail(const QString &message)
{
    // Fail only prints the message with the tool's prefix and does not exit, so each caller picks
    // its own exit code: 2 for a usage error, 1 for everything else.
    std::fprintf(stderr, "kx_skin: %s\n", qPrintable(message));
}

// A picture kept as its pixels, LZ4-compressed (see platform/picture_format.h).
bool Write_Picture(const QString &path, const QImage &source)
{
    // Converting to ARGB32 or RGB32 makes every pixel exactly four bytes, which the row copy and
    // the size reservation below depend on; the chosen format number goes into the header.
    const QImage image
        = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray pixels;
    pixels.reserve(qsizetype(image.width()) * image.height() * 4);
    // Rows are copied one at a time so the buffer holds exactly width × 4 bytes per row, whatever
    // bytes-per-line the image keeps; a 10×3 picture gives 120 bytes.
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    // LZ4_compressBound gives the worst-case compressed size, so the compressor always has room;
    // only the first packed_size bytes are appended later.
    QByteArray packed(LZ4_compressBound(int(pixels.size())), Qt::Uninitialized);
    const int packed_size = LZ4_compress_HC(
        pixels.constData(), packed.data(), int(pixels.size()), int(packed.size()), LZ4HC_CLEVEL_DEFAULT);
    // A result of zero or less from LZ4_compress_HC means the compression failed, and no file is
    // written.
    if (packed_size <= 0)
        return false;
    // The header is the mark followed by four little-endian 32-bit fields: width, height, QImage
    // format number and packed byte count, then the packed pixels; a width of 300 is stored as the
    // bytes 2C 01 00 00.
    QByteArray bytes(Picture_Format::Mark, int(Picture_Format::Mark_Size));
    auto put = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
    };
    put(quint32(image.width()));
    put(quint32(image.height()));
    put(quint32(image.format()));
    put(quint32(packed_size));
    bytes.append(packed.constData(), packed_size);
    // QSaveFile replaces the target only on commit, so a failed open or short write leaves no
    // partial file; the && chain stops at the first failure.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool Write_Text(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A write error makes QSaveFile's commit return false, so checking commit is enough here.
    file.write(text.toUtf8());
    return file.commit();
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QString out_dir, icon_path, extra_dir;
    bool keep_going = false; // write what was drawn even when the set is incomplete (still fails)
    const QStringList args = app.arguments();
    // An option that takes a value consumes the next argument through ++i; a missing or empty
    // value, like any unknown argument, ends the run with the usage message and exit code 2.
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--out") && !value.isEmpty())
            out_dir = value, ++i;
        else if (a == QLatin1String("--icon") && !value.isEmpty())
            icon_path = value, ++i;
        else if (a == QLatin1String("--extra") && !value.isEmpty())
            extra_dir = value, ++i;
        else if (a == QLatin1String("--keep-going"))
            keep_going = true;
        else {
            Fail(QStringLiteral("usage: kx_skin --out DIR [--icon ICON_PNG] [--extra LIB_DIR] [--keep-going]"));
            return 2;
        }
    }
    if (out_dir.isEmpty()) {
        Fail(QStringLiteral("usage: kx_skin --out DIR [--icon ICON_PNG] [--extra LIB_DIR] [--keep-going]"));
        return 2;
    }

    const QStringList families = QFontDatabase::families();
    // The fonts are checked before anything is drawn; the first missing family ends the run with
    // exit code 1.
    for (const char *family : {"Noto Sans CJK SC", "Noto Serif CJK SC", "Noto Color Emoji"})
        if (!families.contains(QLatin1String(family))) {
            Fail(QStringLiteral("the font \"%1\" is not installed (Debian packages fonts-noto-cjk and "
                                "fonts-noto-color-emoji)")
                     .arg(QLatin1String(family)));
            return 1;
        }

    QElapsedTimer clock;
    clock.start();
    QImage icon, backdrop, backdrop_2x;
    // Every area is drawn once per ratio, and Set_Drawing_Ratio must come before the draws so
    // their pictures land in that ratio's set; the program icon is drawn only in the 1× pass, the
    // chart backdrop in both.
    for (const int ratio : {1, 2}) {
        Skin::Set_Drawing_Ratio(ratio);
        Skin::Draw_Shell();
        Skin::Draw_Boxes();
        Skin::Draw_Keyboards();
        Skin::Draw_Games();
        Skin::Draw_Tests();
        Skin::Draw_Free_Typing();
        Skin::Draw_Settings();
        if (ratio == 1) {
            icon = Skin::Draw_Program_Icon();
            backdrop = Skin::Draw_Chart_Backdrop();
        } else {
            backdrop_2x = Skin::Draw_Chart_Backdrop();
        }
    }
    Skin::Set_Drawing_Ratio(1);

    QStringList errors = Skin::Drawing_Errors();
    // A control listed twice would be placed by whichever table comes first: refuse that.
    {
        QSet<QString> seen;
        for (const Layout_Table &table : All_Layout_Tables())
            for (int i = 0; i < table.Count; ++i) {
                const Control_Rect &r = table.Rects[i];
                // The key joins form, name and index, so one name at two different indexes is
                // allowed, while the same triple in two tables is reported.
                const QString key
                    = QStringLiteral("%1 / %2 (%3)").arg(QLatin1String(r.Form), QLatin1String(r.Name)).arg(r.Index);
                if (seen.contains(key))
                    errors << QStringLiteral("the layout tables hold a control twice: %1").arg(key);
                seen.insert(key);
            }
    }
    const QStringList required = Required_Picture_Names();
    const QSet<QString> required_set(required.begin(), required.end());
    // Building a QSet drops repeats, so a set smaller than the list means some name appears twice.
    if (required_set.size() != required.size())
        errors << QStringLiteral("the list of picture names holds a name twice");
    const auto &pictures = Skin::All_Pictures();
    for (const QString &name : required)
        if (!pictures.contains(name))
            errors << QStringLiteral("picture not drawn: %1").arg(name);
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (!required_set.contains(it.key()))
            errors << QStringLiteral("picture drawn but not in the list of names: %1").arg(it.key());
    // The 2× picture covers exactly the 1× one: a picture that measured its own pixels
    // instead of its logical size would come out wrong here.
    const auto &doubles = Skin::All_Pictures(2);
    for (auto it = pictures.begin(); it != pictures.end(); ++it) {
        // value() on a key missing from the 2× set gives a null 0×0 image, so a picture drawn only
        // at 1× is also reported, as 0x0 at 2×.
        const QImage twice = doubles.value(it.key());
        if (twice.size() != it.value().size() * 2)
            errors << QStringLiteral("picture %1 is %2x%3 at 1x but %4x%5 at 2x")
                          .arg(it.key())
                          .arg(it.value().width())
                          .arg(it.value().height())
                          .arg(twice.width())
                          .arg(twice.height());
    }
    for (const QString &e : errors)
        Fail(e);
    // With --keep-going the run reports the errors and carries on writing files, but the final
    // return still gives 1.
    if (!errors.isEmpty() && !keep_going)
        return 1;

    if (!QDir().mkpath(out_dir)) {
        Fail(QStringLiteral("cannot create %1").arg(out_dir));
        return 1;
    }
    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    // Files follow the order of the required list, so a picture drawn but not listed is never
    // written and a listed one that was not drawn is skipped.
    for (const QString &name : required) {
        if (!pictures.contains(name))
            continue;
        const QString ext = QLatin1String(Picture_Format::Extension);
        // For a name n this gives n plus the extension and n plus the double suffix plus the
        // extension.
        const QString files[2] = {name + ext, name + QLatin1String(Picture_Format::Double_Suffix) + ext};
        const QImage images[2] = {pictures.value(name), doubles.value(name)};
        for (int i = 0; i < 2; ++i) {
            if (images[i].isNull())
                continue;
            if (!Write_Picture(QDir(out_dir).filePath(files[i]), images[i])) {
                Fail(QStringLiteral("cannot write %1").arg(QDir(out_dir).filePath(files[i])));
                return 1;
            }
            // The alias equals the file name, so each picture is reachable under the "/" prefix by
            // its bare file name.
            qrc += QStringLiteral("  <file alias=\"%1\">%1</file>\n").arg(files[i]);
        }
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    // names.txt holds one required name per line with a final newline; because of ||, names.txt is
    // not attempted when skin.qrc fails.
    if (!Write_Text(QDir(out_dir).filePath(QStringLiteral("skin.qrc")), qrc)
        || !Write_Text(QDir(out_dir).filePath(QStringLiteral("names.txt")),
            required.join(QLatin1Char('\n')) + QLatin1Char('\n'))) {
        Fail(QStringLiteral("cannot write the resource list in %1").arg(out_dir));
        return 1;
    }
    // The icon comes from the 1× pass and is saved as PNG only when --icon was given.
    if (!icon_path.isEmpty() && !icon.save(icon_path, "png")) {
        Fail(QStringLiteral("cannot write %1").arg(icon_path));
        return 1;
    }
    if (!extra_dir.isEmpty()) {
        // If the directory cannot be made, the JPEG save below fails and reports the path.
        QDir().mkpath(extra_dir);
        // The chart's backdrop, at 1x and for high-density screens at 2x.
        const QImage backdrops[2] = {backdrop, backdrop_2x};
        const char *names[2] = {"zylr2.jpg", "zylr2@2x.jpg"};
        for (int i = 0; i < 2; ++i) {
            const QString jpg = QDir(extra_dir).filePath(QLatin1String(names[i]));
            // Converting to RGB32 drops any alpha, which a JPEG cannot hold.
            QImage plain = backdrops[i].convertToFormat(QImage::Format_RGB32);
            // The ratio is reset to 1 so the copy is handled as a plain image of its own pixel
            // size.
            plain.setDevicePixelRatio(1);
            if (!plain.save(jpg, "jpg", 92)) {
                Fail(QStringLiteral("cannot write %1").arg(jpg));
                return 1;
            }
        }
        // This size check runs after both JPEGs are already written, so a mismatch leaves the
        // files in place and still exits with 1.
        if (backdrop_2x.size() != backdrop.size() * 2) {
            Fail(QStringLiteral("the 2x chart backdrop is not twice the 1x one"));
            return 1;
        }
    }
    std::printf("kx_skin: %d pictures in %.1f s\n", int(pictures.size()), clock.elapsed() / 1000.0);
    // Reaching this point with errors is only possible under --keep-going, and such a run still
    // returns 1.
    return errors.isEmpty() ? 0 : 1;
}
