#pragma once
// The mail window: To, Cc and Bcc, the attachment (the free-typing document), a subject
// and the message text. Each recipient gets a message of their own, sent over SMTP from
// the learner's mail account. The window closes only when every message was accepted; a
// refused one is shown with the server's reason and stays in its box to try again.
#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class Rich_Text_Box;
struct Mail_Account;

// Opens the mail window for the document at path (the main window is minimised until the
// mail window closes).
void Mail_Document(const QString &path);

// The address book: addresses mail was sent to before (newest first).
QStringList Address_Book();
void Add_To_Address_Book(const QString &address);
void Remove_From_Address_Book(const QString &address);

class Form_SendMail : public QWidget {
    Q_OBJECT
public:
    explicit Form_SendMail(QWidget *parent = nullptr);
    ~Form_SendMail() override;

    // 0 To, 1 Cc, 2 attachment, 3 subject, 4 message text, 5 Bcc.
    Rich_Text_Box *RichText_Name[6] = {};
    // 0-2 address book for To, Cc and Bcc, 3 attachment, 4 send, 5 close, 6 mail account.
    QPushButton *Option_Click[7] = {};
    QLabel *Image_Subject = nullptr;
    QLabel *Label_Status = nullptr;
    bool Sent_Flag = false;

    void Option_Click_Of(int i);
    void Get_Name_From_Message_Note(int button);
    static void Deal_With_Multiple_Name(Rich_Text_Box *box, const QString &address);
    // Sends to every recipient; true when every message was accepted (the window closes).
    bool Send_Mail();

    // What the window asks the learner; tests put in their own answers.
    // The address book: picks as (field 1 To, 2 Cc, 3 Bcc; address).
    std::function<QList<QPair<int, QString>>(QWidget *parent)> Pick_Addresses;
    // The account settings; false when cancelled.
    std::function<bool(QWidget *parent, Mail_Account &account)> Edit_Account;
    // The password; false when cancelled. remember: keep it in the keyring.
    std::function<bool(QWidget *parent, const Mail_Account &account, QString &password, bool &remember)> Ask_Password;
    std::function<void(QWidget *parent, const QString &text, const QString &title)> Message;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool Shortcut(int key, Qt::KeyboardModifiers modifiers);
    QList<QPair<QWidget *, QRect>> designed_layout;
    QSize designed_size;
    bool sending = false;
};
