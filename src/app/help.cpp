#include "app/help.h"

#include "app/system_parameter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#ifndef KX_WEB_ADDRESS
#define KX_WEB_ADDRESS ""
#endif
#ifndef KX_SUPPORT_MAIL
#define KX_SUPPORT_MAIL ""
#endif

namespace {
void Open_Document(const QString &file, const QString &section = QString())
{
    const QString path = App_Path + QLatin1Char('/') + file;
    if (!QFileInfo(path).isFile()) {
        qWarning("KX: the document %s is missing", qPrintable(path));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!section.isEmpty())
        url.setFragment(section);
    QDesktopServices::openUrl(url);
}
} // namespace

QString Web_Site_Address()
{
    return QString::fromUtf8(KX_WEB_ADDRESS).trimmed();
}

QString Support_Mail_Address()
{
    return QString::fromUtf8(KX_SUPPORT_MAIL).trimmed();
}

bool Support_Mail_Available()
{
    const QString address = Support_Mail_Address();
    // Something that at least looks like an address, so a stray option value opens no mail.
    const int at = address.indexOf(QLatin1Char('@'));
    return at > 0 && at < address.size() - 1 && !address.contains(QLatin1Char(' '));
}

void Open_Help()
{
    Open_Document(QStringLiteral("KXhelp.html"));
}

void Open_Tutorial()
{
    Open_Document(QStringLiteral("Clavora.html"));
}

void Open_Web_Site()
{
    const QString address = Web_Site_Address();
    if (address.isEmpty()) {
        Open_Document(QStringLiteral("KXhelp.html"), QStringLiteral("about"));
        return;
    }
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void Open_Support_Mail()
{
    if (!Support_Mail_Available())
        return;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(Support_Mail_Address());
    QDesktopServices::openUrl(url);
}
