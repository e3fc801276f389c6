#include "platform/picture_library.h"

#include "platform/controls.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QResource>

namespace {
const QString Root = QStringLiteral("/kx-pictures");
QString Registered_File;

QString Resource_Path(const QString &name)
{
    return QStringLiteral(":") + Root + QLatin1Char('/') + name + QStringLiteral(".png");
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
    QImageReader reader(Resource_Path(name), "png");
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

bool Library_Has_Picture(const QString &name)
{
    return !Registered_File.isEmpty() && !name.isEmpty() && QFileInfo::exists(Resource_Path(name));
}

QStringList Library_Picture_Names()
{
    QStringList names;
    if (Registered_File.isEmpty())
        return names;
    QDirIterator it(QStringLiteral(":") + Root, {QStringLiteral("*.png")}, QDir::Files);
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
