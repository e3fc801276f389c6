/*
 * A splash window sized and fixed by the layout's Form_Flash rectangle, centred on the primary
 * screen's free area when a primary screen exists.
 */
#include "app/form_flash.h"

#include "app/layout.h"
#include "platform/picture_library.h"

#include <QGuiApplication>
#include <QScreen>

Form_Flash::Form_Flash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("Form_Flash"));
    setWindowTitle(QStringLiteral("妙指键苑"));
    const QRect r = Layout_Pixel_Rect("Form_Flash", "Form_Flash");
    setFixedSize(r.size());
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
