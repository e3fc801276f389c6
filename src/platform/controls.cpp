#include "platform/controls.h"

#include "platform/key_codes.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtMath>

void Move_Twips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips_To_Pixels(left), Twips_To_Pixels(top), Twips_To_Pixels(width), Twips_To_Pixels(height));
}

int Mouse_Button_Of(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

namespace {
void Call(const std::function<void(int, int, int, int)> &handler, QMouseEvent *event, Qt::MouseButtons buttons)
{
    if (!handler)
        return;
    const QPoint p = event->position().toPoint();
    handler(
        Mouse_Button_Of(buttons), Shift_Mask_Of(event->modifiers()), Pixels_To_Twips(p.x()), Pixels_To_Twips(p.y()));
}
// What assistive technology (a screen reader, UI automation over AT-SPI) sees of a picture
// control: a button when it can be clicked, otherwise a panel (picture box) or a graphic
// (image); named by its accessible name, else its tooltip, else (picture boxes) its tag.
// Pressing it by name goes through the same handlers as a click with the mouse.
class Picture_Control_Accessible : public QAccessibleWidget {
public:
    explicit Picture_Control_Accessible(QWidget *widget) : QAccessibleWidget(widget) { }

    QAccessible::Role role() const override
    {
        if (Is_Button(widget()))
            return QAccessible::Button;
        return qobject_cast<const Picture_Box *>(object()) ? QAccessible::Pane : QAccessible::Graphic;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty())
                name = widget()->toolTip();
            if (name.isEmpty())
                if (const auto *box = qobject_cast<const Picture_Box *>(object()))
                    name = box->Tag;
            return name;
        }
        if (kind == QAccessible::Description) {
            // the tooltip once, not as name and description both
            const QString description = widget()->accessibleDescription();
            if (description.isEmpty() && widget()->toolTip() == text(QAccessible::Name))
                return QString();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Is_Button(widget()))
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        // a disabled button (the state says so) ignores the press
        if (action == pressAction())
            Press_Control(widget());
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *Picture_Control_Factory(const QString &class_name, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (class_name == QLatin1String("Image_Control") || class_name == QLatin1String("Picture_Box"))
        return new Picture_Control_Accessible(widget);
    // A skinned window built on a plain widget (the main window) is a window, not a filler.
    const QMetaObject *meta = object->metaObject();
    if (widget->isWindow() && class_name == QLatin1String(meta->className())
        && meta->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void Install_Accessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Picture_Control_Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

Mouse_Handlers *Handlers_Of(QWidget *widget)
{
    if (auto *image = qobject_cast<Image_Control *>(widget))
        return image;
    if (auto *box = qobject_cast<Picture_Box *>(widget))
        return box;
    return nullptr;
}
} // namespace

bool Is_Button(const QWidget *widget)
{
    if (!widget)
        return false;
    if (const auto *image = qobject_cast<const Image_Control *>(widget))
        return image->On_Click || image->On_MouseDown || image->On_MouseUp;
    if (const auto *box = qobject_cast<const Picture_Box *>(widget))
        return bool(box->On_Click);
    return false;
}

bool Is_Pressable(const QWidget *widget)
{
    return widget && widget->isEnabled() && widget->isVisible() && Is_Button(widget);
}

void Press_Control(QWidget *widget)
{
    // Later, from the event loop: the request may come from the accessibility bus, whose
    // answer must not wait for a box the click opens.
    QPointer<QWidget> guard(widget);
    QTimer::singleShot(0, widget, [guard] {
        if (!guard || !Is_Pressable(guard))
            return;
        Mouse_Handlers *handlers = Handlers_Of(guard);
        const int x = Pixels_To_Twips(guard->width() / 2), y = Pixels_To_Twips(guard->height() / 2);
        // A pointer that moves onto the control, presses and releases the left button.
        if (handlers->On_MouseMove)
            handlers->On_MouseMove(0, 0, x, y);
        if (guard && handlers->On_MouseDown)
            handlers->On_MouseDown(1, 0, x, y);
        if (guard && handlers->On_MouseUp)
            handlers->On_MouseUp(1, 0, x, y);
        if (guard && handlers->On_Click)
            handlers->On_Click();
    });
}

Picture_Box::Picture_Box(QWidget *parent) : QWidget(parent)
{
    Install_Accessibility();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPixmap &Picture_Box::Surface()
{
    // The surface has the box's logical size at the screen's device pixel ratio, so what is
    // drawn into it (in logical coordinates) is as sharp as live text.
    const qreal ratio = devicePixelRatioF();
    const QSize logical = size().expandedTo(QSize(1, 1));
    if (surface.isNull() || surface.devicePixelRatio() != ratio || surface.deviceIndependentSize() != QSizeF(logical)) {
        QPixmap grown(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)));
        grown.setDevicePixelRatio(ratio);
        grown.fill(back_color);
        if (!surface.isNull()) {
            QPainter p(&grown);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(0, 0, surface);
        }
        surface = grown;
    }
    return surface;
}

void Picture_Box::Cls()
{
    Surface().fill(back_color);
    has_picture = false;
    update();
}

void Picture_Box::Set_BackColor(const QColor &color)
{
    back_color = color;
    update();
}

void Picture_Box::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, Surface());
}

void Picture_Box::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Surface();
}

void Picture_Box::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    Call(On_MouseDown, event, event->button());
}

void Picture_Box::mouseMoveEvent(QMouseEvent *event)
{
    Call(On_MouseMove, event, event->buttons());
}

void Picture_Box::mouseReleaseEvent(QMouseEvent *event)
{
    Call(On_MouseUp, event, event->button());
    if (pressed && rect().contains(event->position().toPoint()) && On_Click)
        On_Click();
    pressed = false;
}

void Picture_Box::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (On_DblClick)
        On_DblClick();
    else
        mousePressEvent(event);
}

Image_Control::Image_Control(QWidget *parent) : QWidget(parent)
{
    Install_Accessibility();
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Image_Control::Set_Picture(const QPixmap &p)
{
    picture = p;
    update();
}

void Image_Control::Clear_Picture()
{
    picture = QPixmap();
    update();
}

void Image_Control::paintEvent(QPaintEvent *)
{
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
}

void Image_Control::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    Call(On_MouseDown, event, event->button());
}

void Image_Control::mouseMoveEvent(QMouseEvent *event)
{
    Call(On_MouseMove, event, event->buttons());
}

void Image_Control::mouseReleaseEvent(QMouseEvent *event)
{
    Call(On_MouseUp, event, event->button());
    if (pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && On_Click)
        On_Click();
    pressed = false;
}

void Image_Control::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (On_DblClick)
        On_DblClick();
    else
        mousePressEvent(event);
}

QCursor Hand_Cursor()
{
    return QCursor(Qt::PointingHandCursor);
}
