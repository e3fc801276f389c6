/*
 * Loads named pictures from a Qt resource file registered under one fixed root. The packed format
 * comes first, with a PNG fallback for 1× pictures. Registered_File is the shared state: Open sets
 * it after closing any earlier library, and every lookup checks it. Library_Picture tries the 2×
 * entry for ratios above 1 and falls back to 1×. The Load_ functions draw the result into a
 * picture box surface, an image sized to its control, or a window's background brush.
 */
#include "platform/picture_library.h"

#include "platform/controls.h"
#include "platform/picture_format.h"

#include <QGuiApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QResource>
#include <QtMath>

#include <cstring>
#include <lz4.h>

namespace {
const QString Root = QStringLiteral("/kx-pictures");
// Path of the registered resource file; empty means no library is open.
QString Registered_File;

QString Resource_Path(const QString &name, const char *extension)
{
    return QStringLiteral(":") + Root + QLatin1Char('/') + name + QLatin1String(extension);
}

QString Stored_Path(const QString &name, bool twice)
{
    return Resource_Path(twice ? name + QLatin1String(Picture_Format::Double_Suffix) : name, Picture_Format::Extension);
}

quint32 Read_U32(const uchar *p)
{
    // Little endian: the bytes 01 02 00 00 give 513.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// A picture kept as LZ4-compressed pixels (see platform/picture_format.h); a damaged entry
// gives a null image.
QImage Read_Stored_Picture(const QString &path)
{
    QResource resource(path);
    // data() is read as raw bytes, which holds only for entries stored uncompressed; the size
    // check keeps the header reads inside the entry.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < qint64(Picture_Format::Header_Size))
        return QImage();
    const uchar *data = resource.data();
    // Only the first six bytes of the mark are compared.
    if (std::memcmp(data, Picture_Format::Mark, sizeof Picture_Format::Mark - 1) != 0)
        return QImage();
    const quint32 width = Read_U32(data + 8), height = Read_U32(data + 12), format = Read_U32(data + 16),
                  packed = Read_U32(data + 20);
    // Sides are capped at 8192, so width × height × 4 is at most 268,435,456 and fits in int. The
    // packed length must fit in what follows the header.
    if (width == 0 || height == 0 || width > quint32(Picture_Format::Max_Side)
        || height > quint32(Picture_Format::Max_Side)
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        || qint64(packed) > resource.size() - qint64(Picture_Format::Header_Size))
        return QImage();
    QImage image{int(width), int(height), QImage::Format(format)};
    // A null image here means the pixel buffer could not be allocated.
    if (image.isNull())
        return QImage();
    // 32-bit rows are never padded, so the pixels go straight into the image.
    const int expected = int(width * height * 4);
    const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char *>(data + Picture_Format::Header_Size),
        reinterpret_cast<char *>(image.bits()), int(packed), expected);
    // Anything but exactly the expected count rejects the picture, including a negative result
    // from LZ4; for example, a 100 × 50 picture must decode to 20000 bytes.
    return unpacked == expected ? image : QImage();
}

QImage Read_Picture(const QString &name, bool twice)
{
    QImage image = Read_Stored_Picture(Stored_Path(name, twice));
    // The PNG fallback is tried only for 1× pictures.
    if (image.isNull() && !twice) {
        // a hand-made library may hold plain PNG files
        QImageReader reader(Resource_Path(name, ".png"), "png");
        image = reader.read();
    }
    // Ratio 2 makes a 200 × 100 pixel picture draw as 100 × 50 logical pixels.
    if (!image.isNull() && twice)
        image.setDevicePixelRatio(2);
    return image;
}
} // namespace

bool Open_Picture_Library(const QString &path)
{
    // Closing first means a failed open leaves no library open at all.
    Close_Picture_Library();
    if (!QFileInfo(path).isFile())
        return false;
    if (!QResource::registerResource(path, Root))
        return false;
    Registered_File = path;
    return true;
}

void Close_Picture_Library()
{
    if (!Registered_File.isEmpty())
        QResource::unregisterResource(Registered_File, Root);
    Registered_File.clear();
}

bool Picture_Library_Open()
{
    return !Registered_File.isEmpty();
}

QPixmap Library_Picture(const QString &name, qreal device_pixel_ratio)
{
    if (Registered_File.isEmpty() || name.isEmpty())
        return QPixmap();
    QImage image;
    // Any ratio above 1, 1.25 included, asks for the 2× picture; when that is absent the 1× one is
    // used.
    if (device_pixel_ratio > 1.0)
        image = Read_Picture(name, true);
    if (image.isNull())
        image = Read_Picture(name, false);
    // Handing the decoded image over spares a copy of a whole window's pixels.
    return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

qreal Picture_Ratio_For(const QWidget *target)
{
    return target ? target->devicePixelRatioF() : qGuiApp->devicePixelRatio();
}

bool Library_Has_Picture(const QString &name)
{
    // Only the 1× entries are looked for, and only whether they exist, not whether they decode.
    return !Registered_File.isEmpty() && !name.isEmpty()
        && (QFileInfo::exists(Stored_Path(name, false)) || QFileInfo::exists(Resource_Path(name, ".png")));
}

QStringList Library_Picture_Names()
{
    QStringList names;
    if (Registered_File.isEmpty())
        return names;
    QDirIterator it(QStringLiteral(":") + Root,
        {QStringLiteral("*.png"), QStringLiteral("*") + QLatin1String(Picture_Format::Extension)}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileInfo().completeBaseName();
        if (!name.endsWith(QLatin1String(Picture_Format::Double_Suffix)))
            names.append(name);
    }
    names.sort();
    return names;
}

void Load_Picture_To_PictureBox(Picture_Box *box, const QString &name)
{
    if (!box)
        return;
    // Clearing first leaves the box empty, with Has_Picture false, when the name is missing.
    box->Cls();
    const QPixmap picture = Library_Picture(name, Picture_Ratio_For(box));
    if (picture.isNull())
        return;
    QPainter p(&box->Surface());
    p.drawPixmap(0, 0, picture);
    // The painter has to finish with the surface before the box paints it.
    p.end();
    box->Set_Has_Picture(true);
    box->update();
}

QPixmap Picture_For_Control(const QWidget *target, const QPixmap &picture)
{
    const qreal ratio = Picture_Ratio_For(target);
    // target must not be null here. A picture larger than the control is cropped, and a smaller
    // one leaves transparent margins.
    const QSize size = target->size().expandedTo(QSize(1, 1));
    QPixmap sized(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
    sized.setDevicePixelRatio(ratio);
    sized.fill(Qt::transparent);
    QPainter p(&sized);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(0, 0, picture);
    p.end();
    return sized;
}

void Load_Picture_To_Image(Image_Control *image, const QString &name)
{
    if (!image)
        return;
    const QPixmap picture = Library_Picture(name, Picture_Ratio_For(image));
    if (picture.isNull()) {
        image->Clear_Picture();
        return;
    }
    // The image shows the picture cut or padded to its own size, like the work box does.
    image->Set_Picture(Picture_For_Control(image, picture));
}

void Load_Picture_To_Form(QWidget *window, const QString &name)
{
    if (!window)
        return;
    // A picture box keeps its picture on its surface; other widgets get it as their Window brush.
    if (auto *box = qobject_cast<Picture_Box *>(window)) {
        Load_Picture_To_PictureBox(box, name);
        return;
    }
    const qreal ratio = Picture_Ratio_For(window);
    const QPixmap picture = Library_Picture(name, ratio);
    QPalette palette = window->palette();
    if (picture.isNull()) {
        // A missing picture replaces any earlier picture brush with the plain window colour.
        palette.setBrush(QPalette::Window, QBrush(palette.color(QPalette::Window)));
    } else {
        const QSize size = window->size().expandedTo(QSize(1, 1));
        QPixmap sized(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
        sized.setDevicePixelRatio(ratio);
        // Any area the picture does not cover shows the window colour.
        sized.fill(palette.color(QPalette::Window));
        QPainter p(&sized);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(0, 0, picture);
        p.end();
        palette.setBrush(QPalette::Window, QBrush(sized));
    }
    window->setPalette(palette);
    // Without auto-fill the Window brush would not be painted behind the widget.
    window->setAutoFillBackground(true);
}

QPixmap ImageList_Switch_Picture(int number, qreal device_pixel_ratio)
{
    // Number 3, for example, asks for the picture named imagelist3.
    return Library_Picture(QStringLiteral("imagelist") + QString::number(number), device_pixel_ratio);
}
