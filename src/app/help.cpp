/*
 * Opens help, the tutorial, the project web page and the support mail. Bundled documents go to the
 * desktop browser when one is found, otherwise to the help window. The browser search runs once,
 * through Web_Browser_Available. The web and mail addresses come from build-time macros; when an
 * address is unusable, or no program opens it, the help's "about" section is shown with a message
 * in its status line.
 */
#include "app/help.h"

#include "app/form_help.h"
#include "app/system_parameter.h"

#include <QLabel>

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifndef KX_WEB_ADDRESS
#define KX_WEB_ADDRESS ""
#endif
#ifndef KX_SUPPORT_MAIL
#define KX_SUPPORT_MAIL ""
#endif

namespace {
// The bundled documents open in the desktop's browser; without one they are read in KX's
// own help window, which also says when a document is missing.
void Open_Document(const QString &file, const QString &section = QString())
{
    // A missing document only logs a warning here; the help window then shows the reason to the
    // user.
    const QString path = App_Path + QLatin1Char('/') + file;
    if (!QFileInfo(path).isFile())
        qWarning("KX: the document %s is missing", qPrintable(path));
    else if (Web_Browser_Available && Web_Browser_Available()) {
        QUrl url = QUrl::fromLocalFile(path);
        if (!section.isEmpty())
            url.setFragment(section);
        // Returns only when the desktop opened the document; otherwise the help window shows it.
        if (QDesktopServices::openUrl(url))
            return;
    }
    Help_Window()->Show_Document(path, section);
}

} // namespace

bool Find_Web_Browser()
{
    // A non-blank BROWSER environment variable counts as a browser.
    if (!qEnvironmentVariable("BROWSER").trimmed().isEmpty())
        return true;
    // The desktop's own answer: a handler for web pages.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        for (const char *type : {"x-scheme-handler/http", "text/html"}) {
            QProcess query;
            query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(type)});
            // Each query waits at most 2 seconds; any non-blank answer counts as a handler.
            if (query.waitForFinished(2000) && !query.readAllStandardOutput().trimmed().isEmpty())
                return true;
        }
    }
    // Otherwise, any of these program names found on the search path is enough.
    for (const char *name : {"firefox", "firefox-esr", "chromium", "chromium-browser", "google-chrome", "epiphany",
             "falkon", "konqueror", "microsoft-edge", "opera"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            return true;
    return false;
}

std::function<bool()> Web_Browser_Available = [] {
    // The search runs once, on the first call, and its answer is kept. Callers check that the
    // std::function is set before calling it.
    static const bool found = Find_Web_Browser();
    return found;
};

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
    // "a@b" passes (the @ is at 1, and 1 < 2); "@b" fails (the @ is at 0); "a@" fails (the @ is at
    // 1, which is not below 1).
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
    // With no web address configured, the help's "about" section opens instead.
    if (address.isEmpty()) {
        Open_Document(QStringLiteral("KXhelp.html"), QStringLiteral("about"));
        return;
    }
    const QUrl url = QUrl::fromUserInput(address);
    // Without a browser the help window says so, next to the address.
    if (!url.isValid() || !Web_Browser_Available || !Web_Browser_Available() || !QDesktopServices::openUrl(url)) {
        Open_Document(QStringLiteral("KXhelp.html"), QStringLiteral("about"));
        Help_Window()->Status()->setText(QStringLiteral("没有找到网页浏览器，无法打开 %1").arg(address));
    }
}

void Open_Support_Mail()
{
    // Without a usable address, nothing happens at all.
    if (!Support_Mail_Available())
        return;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(Support_Mail_Address());
    if (!QDesktopServices::openUrl(url)) {
        Open_Document(QStringLiteral("KXhelp.html"), QStringLiteral("about"));
        Help_Window()->Status()->setText(
            QStringLiteral("没有找到邮件程序。请用你的邮箱写信到 %1").arg(Support_Mail_Address()));
    }
}
