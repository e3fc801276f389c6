#include "platform/picture_library.h"

#include "platform/controls.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QResource>

#include <cstring>

namespace {
const QString Root = QStringLiteral("/kx-pictures");
QString Registered_File;

QString Resource_Path(const QString &name, const char *extension = ".png")
{
    return QStringLiteral(":") + Root + QLatin1Char('/') + name + QLatin1String(extension);
}

quint32 Read_U32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// A large picture kept as raw pixels: an 8-byte mark, width, height, pixel format, spare.
QImage Read_Raw_Picture(const QString &path)
{
    QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression || resource.size() < 24)
        return QImage();
    const uchar *data = resource.data();
    if (std::memcmp(data, "KXIMG1", 6) != 0)
        return QImage();
    const quint32 width = Read_U32(data + 8), height = Read_U32(data + 12), format = Read_U32(data + 16);
    if (width == 0 || height == 0 || width > 8192 || height > 8192
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || resource.size() < 24 + qint64(width) * height * 4)
        return QImage();
    QImage image{int(width), int(height), QImage::Format(format)};
    const uchar *pixels = data + 24;
    for (quint32 y = 0; y < height; ++y)
        std::memcpy(image.scanLine(int(y)), pixels + qint64(y) * width * 4, size_t(width) * 4);
    return image;
}
} // namespace

bool Open_Picture_Library(const QString &path)
{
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

QPixmap Library_Picture(const QString &name)
{
    if (Registered_File.isEmpty() || name.isEmpty())
        return QPixmap();
    QImage image = Read_Raw_Picture(Resource_Path(name, ".kxi"));
    if (image.isNull()) {
        QImageReader reader(Resource_Path(name), "png");
        image = reader.read();
    }
    // Handing the decoded image over spares a copy of a whole window's pixels.
    return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

bool Library_Has_Picture(const QString &name)
{
    return !Registered_File.isEmpty() && !name.isEmpty()
        && (QFileInfo::exists(Resource_Path(name)) || QFileInfo::exists(Resource_Path(name, ".kxi")));
}

QStringList Library_Picture_Names()
{
    QStringList names;
    if (Registered_File.isEmpty())
        return names;
    QDirIterator it(QStringLiteral(":") + Root, {QStringLiteral("*.png"), QStringLiteral("*.kxi")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileInfo().completeBaseName());
    }
    names.sort();
    return names;
}

void Load_Picture_To_PictureBox(Picture_Box *box, const QString &name)
{
    if (!box)
        return;
    box->Cls();
    const QPixmap picture = Library_Picture(name);
    if (picture.isNull())
        return;
    QPainter p(&box->Surface());
    p.drawPixmap(0, 0, picture);
    p.end();
    box->Set_Has_Picture(true);
    box->update();
}

void Load_Picture_To_Image(Image_Control *image, const QString &name)
{
    if (!image)
        return;
    const QPixmap picture = Library_Picture(name);
    if (picture.isNull()) {
        image->Clear_Picture();
        return;
    }
    // The image shows the picture cut or padded to its own size, like the work box does.
    QPixmap sized(image->size().expandedTo(QSize(1, 1)));
    sized.fill(Qt::transparent);
    QPainter p(&sized);
    p.drawPixmap(0, 0, picture);
    p.end();
    image->Set_Picture(sized);
}

void Load_Picture_To_Form(QWidget *window, const QString &name)
{
    if (!window)
        return;
    if (auto *box = qobject_cast<Picture_Box *>(window)) {
        Load_Picture_To_PictureBox(box, name);
        return;
    }
    const QPixmap picture = Library_Picture(name);
    QPalette palette = window->palette();
    if (picture.isNull()) {
        palette.setBrush(QPalette::Window, QBrush(palette.color(QPalette::Window)));
    } else {
        QPixmap sized(window->size().expandedTo(QSize(1, 1)));
        sized.fill(palette.color(QPalette::Window));
        QPainter p(&sized);
        p.drawPixmap(0, 0, picture);
        p.end();
        palette.setBrush(QPalette::Window, QBrush(sized));
    }
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QPixmap ImageList_Switch_Picture(int number)
{
    return Library_Picture(QStringLiteral("imagelist") + QString::number(number));
}
