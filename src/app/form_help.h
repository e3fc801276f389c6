#pragma once
// The help window: the bundled help documents read inside KX, so help works on a computer
// without a web browser. Links inside the documents are followed in the window; links to
// the web go to the desktop's browser when there is one.
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

class Form_Help : public QWidget {
    Q_OBJECT
public:
    explicit Form_Help(QWidget *owner = nullptr);
    // Shows the document (a path below the installation folder) at the section, if given.
    bool Show_Document(const QString &path, const QString &section = QString());
    QTextBrowser *Browser() const { return browser; }
    QLabel *Status() const { return status; }

private:
    void Open_In_Browser();
    void Link_Clicked(const QUrl &url);
    QTextBrowser *browser = nullptr;
    QPushButton *back = nullptr;
    QPushButton *home = nullptr;
    QPushButton *outside = nullptr;
    QLabel *status = nullptr;
    QString document;
};

// The one help window of the program (created on first use).
Form_Help *Help_Window();
