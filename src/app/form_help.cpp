/*
 * Builds the help window: a button bar for back, contents and an outside browser, a status label,
 * and a text browser whose link clicks are all routed through Link_Clicked. Show_Document loads a
 * bundled document, remembers its path for the contents button, and brings the window forward.
 * Help_Window keeps a single instance, created when first asked for.
 */
#include "app/form_help.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

Form_Help::Form_Help(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Form_Help"));
    setWindowTitle(QStringLiteral("妙指键苑 帮助"));
    // Closing hides the window instead of deleting it, so Help_Window keeps returning the same
    // instance.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    auto *bar = new QHBoxLayout;
    back = new QPushButton(QStringLiteral("← 返回"), this);
    home = new QPushButton(QStringLiteral("目录"), this);
    outside = new QPushButton(QStringLiteral("在浏览器中打开"), this);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("Label_Help_Status"));
    for (QWidget *w : {static_cast<QWidget *>(back), static_cast<QWidget *>(home), static_cast<QWidget *>(outside),
             static_cast<QWidget *>(status)}) {
        QFont f = w->font();
        f.setPixelSize(14);
        w->setFont(f);
    }
    bar->addWidget(back);
    bar->addWidget(home);
    bar->addWidget(status, 1);
    bar->addWidget(outside);
    column->addLayout(bar);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("TextBrowser_Help"));
    // With automatic link following off, every clicked link goes through Link_Clicked.
    browser->setOpenLinks(false);
    QFont f = browser->font();
    f.setPixelSize(15);
    browser->setFont(f);
    column->addWidget(browser, 1);
    back->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    // Reloads the last document shown and scrolls to its "top" anchor.
    connect(home, &QPushButton::clicked, browser, [this] {
        browser->setSource(QUrl::fromLocalFile(document));
        browser->scrollToAnchor(QStringLiteral("top"));
    });
    connect(outside, &QPushButton::clicked, this, &Form_Help::Open_In_Browser);
    connect(browser, &QTextBrowser::anchorClicked, this, &Form_Help::Link_Clicked);
    resize(900, 680);
    // On a screen with an 800×600 free area the window becomes 760×540; larger screens keep
    // 900×680.
    if (const QScreen *screen = owner ? owner->screen() : nullptr) {
        const QRect free = screen->availableGeometry();
        resize(qMin(900, free.width() - 40), qMin(680, free.height() - 60));
    }
}

bool Form_Help::Show_Document(const QString &path, const QString &section)
{
    status->clear();
    // A missing document still shows the window, with the reason in the status line, and returns
    // false.
    if (!QFileInfo(path).isFile()) {
        status->setText(QStringLiteral("帮助文件不见了：%1。请重新安装本程序。").arg(path));
        browser->clear();
        show();
        raise();
        activateWindow();
        return false;
    }
    document = path;
    QUrl url = QUrl::fromLocalFile(path);
    // The document's folder becomes the search path, so its relative pictures and links resolve.
    browser->setSearchPaths({QFileInfo(path).absolutePath()});
    browser->setSource(url);
    if (!section.isEmpty())
        browser->scrollToAnchor(section);
    show();
    raise();
    activateWindow();
    return true;
}

void Form_Help::Link_Clicked(const QUrl &url)
{
    if (url.isLocalFile() || url.scheme().isEmpty()) {
        // Within the bundled documents.
        const QUrl resolved = browser->source().resolved(url);
        // A link to the same document, for example with only a #section, just scrolls to that
        // anchor.
        if (resolved.adjusted(QUrl::RemoveFragment) == browser->source().adjusted(QUrl::RemoveFragment)) {
            browser->scrollToAnchor(url.fragment());
            return;
        }
        browser->setSource(resolved);
        return;
    }
    // Links with any other scheme go to the desktop; if nothing opens them, the status line says
    // so.
    if (!QDesktopServices::openUrl(url))
        status->setText(QStringLiteral("没有找到可以打开 %1 的程序。").arg(url.toString()));
}

void Form_Help::Open_In_Browser()
{
    QUrl url = browser->source();
    // Falls back to the remembered document when the browser has no source.
    if (url.isEmpty() && !document.isEmpty())
        url = QUrl::fromLocalFile(document);
    if (!QDesktopServices::openUrl(url))
        status->setText(QStringLiteral("这台电脑没有可用的网页浏览器，请就在这里阅读帮助。"));
}

Form_Help *Help_Window()
{
    // The QPointer turns null if the window is ever deleted, and a new window is then made.
    static QPointer<Form_Help> window;
    if (!window)
        window = new Form_Help;
    return window;
}
