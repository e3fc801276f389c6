// The mail window against a real mail server on loopback (aiosmtpd, started here, with
// STARTTLS on a certificate made for the run): one message per recipient with the
// attachment intact, a refused recipient shown with the server's reason, no password ever
// sent to a server without encryption, a refused password forgotten.
#include "freetype/form_send_mail.h"
#include "freetype/mail_password.h"
#include "freetype/smtp_mail.h"
#include "platform/rich_text_box.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns an empty array for a missing file, which is how an absent auth log compares equal to an
// empty string.
QByteArray File_Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A mail server of the test's own; its received messages land in Out.
struct Mail_Server {
    // Starts the Python SMTP script from the source tree, writing into Out, with STARTTLS only
    // when a certificate and key are passed. The first line the script prints is taken as its
    // port. Port stays 0 if nothing arrives within 20 s, and the tests check for that.
    Mail_Server(const QString &folder, bool tls) : Out(folder)
    {
        QDir().mkpath(Out);
        QStringList arguments
            = {QString::fromUtf8(qgetenv("KX_SOURCE_DIR")) + QStringLiteral("/tests/freetype/smtp_server.py"),
                QStringLiteral("--out"), Out};
        if (tls)
            arguments << QStringLiteral("--cert") << Certificate << QStringLiteral("--key") << Key;
        // The distribution's Python, which has the aiosmtpd package.
        process.start(QStringLiteral("/usr/bin/python3"), arguments);
        if (process.waitForReadyRead(20000))
            Port = process.readLine().trimmed().toInt();
    }
    // Closes the server's input and waits up to five seconds, then kills it and waits briefly for
    // it to end.
    ~Mail_Server()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    // Full paths of the received .eml files, sorted by name.
    QStringList Messages() const
    {
        QStringList names = QDir(Out).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
        for (QString &n : names)
            n = QDir(Out).filePath(n);
        return names;
    }
    QString Auth_Log() const { return QString::fromUtf8(File_Bytes(Out + QStringLiteral("/auth.log"))); }

    // Shared by every server in the run and set once in initTestCase.
    static QString Certificate, Key;
    QString Out;
    int Port = 0;
    QProcess process;
};
QString Mail_Server::Certificate;
QString Mail_Server::Key;

// The attachment of a received message, decoded.
QByteArray Attachment_Of(const QByteArray &message)
{
    // Finds the first filename= parameter, then the blank line that ends that part's headers, then
    // the next line starting with the boundary's "--". The base64 text between them is decoded.
    // With no filename= there is no attachment and the result is empty.
    const qsizetype at = message.indexOf("filename=");
    if (at < 0)
        return QByteArray();
    const qsizetype body = message.indexOf("\r\n\r\n", at);
    const qsizetype end = message.indexOf("\r\n--", body);
    // Data starts 4 bytes past the blank line and runs up to the boundary, so its length is end -
    // body - 4.
    return QByteArray::fromBase64(message.mid(body + 4, end - body - 4));
}

// Stores the account in settings so a window created afterwards uses the loopback server. The test
// certificate serves as its CA file.
void Use_Account(int port, const QString &user = QStringLiteral("learner"))
{
    Mail_Account a;
    a.Server = QStringLiteral("127.0.0.1");
    a.Port = port;
    a.Security = 0;
    a.User = user;
    a.Sender = QStringLiteral("kx@example.org");
    a.Ca_File = Mail_Server::Certificate;
    Save_Mail_Account(a);
}

struct Window {
    Window()
    {
        // Answers every password request with Password, never asks to remember it, and counts how
        // many times it was asked.
        w.Ask_Password = [this](QWidget *, const Mail_Account &, QString &password, bool &remember) {
            ++Passwords_Asked;
            password = Password;
            remember = false;
            return true;
        };
        w.Message = [this](QWidget *, const QString &text, const QString &title) {
            Messages.append(title + QLatin1Char('|') + text);
        };
        // Declines any account editing, so the saved account is used as is.
        w.Edit_Account = [](QWidget *, Mail_Account &) { return false; };
        // Shown so that hiding the window after sending or on Ctrl+N can be observed.
        w.show();
    }
    Form_SendMail w;
    QString Password = QStringLiteral("secret");
    int Passwords_Asked = 0;
    QStringList Messages;
};
} // namespace

class Test_Mail : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Settings go to a file in the test's temporary folder, and every test shares it.
        QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
        Mail_Server::Certificate = dir.filePath(QStringLiteral("cert.pem"));
        Mail_Server::Key = dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), Mail_Server::Key, QStringLiteral("-out"), Mail_Server::Certificate,
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);
        attachment = dir.filePath(QStringLiteral("KX2026121395007.rtf"));
        QFile f(attachment);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The attachment holds zero, high and CR LF bytes, so it must arrive byte for byte.
        f.write("{\\rtf1\\ansi \\u20320\\'c4\\'e3 binary\\'00\\'ff\r\n}");
    }

    void one_message_per_recipient_and_the_refused_one_stays()
    {
        Mail_Server server(dir.filePath(QStringLiteral("out1")), true);
        QVERIFY(server.Port > 0);
        Use_Account(server.Port);
        Window win;
        Form_SendMail &w = win.w;
        // Recipients go in boxes 0, 1 and 5, box 2 holds the attachment path, box 3 the subject,
        // and box 4 the body. The subject carries a line break followed by a header-like line.
        w.RichText_Name[0]->Set_Text(QStringLiteral("a@example.org; Bee <b@example.org>,"));
        w.RichText_Name[1]->Set_Text(QStringLiteral("c@example.org"));
        w.RichText_Name[5]->Set_Text(QStringLiteral("refuse@example.org"));
        w.RichText_Name[2]->Set_Text(attachment);
        w.RichText_Name[3]->Set_Text(QStringLiteral("作业\r\nBcc: evil@example.org"));
        w.RichText_Name[4]->Set_Text(QStringLiteral("自由录入文档已作该邮件的附件。"));
        // The refused recipient makes the send report failure. A single password request covered
        // every recipient.
        QVERIFY(!w.Send_Mail());
        QCOMPARE(win.Passwords_Asked, 1);
        QCOMPARE(win.Messages.size(), 1);
        QVERIFY2(win.Messages[0].contains(QStringLiteral("refuse@example.org")), qPrintable(win.Messages[0]));
        QVERIFY2(win.Messages[0].contains(QStringLiteral("550")), qPrintable(win.Messages[0]));
        QVERIFY(w.isVisible());
        // What went out left its box; the refused one is still there to correct.
        QCOMPARE(w.RichText_Name[0]->Text(), QString());
        QCOMPARE(w.RichText_Name[1]->Text(), QString());
        QCOMPARE(w.RichText_Name[5]->Text(), QStringLiteral("refuse@example.org"));

        const QStringList messages = server.Messages();
        QCOMPARE(messages.size(), 3);
        QStringList recipients;
        for (const QString &m : messages) {
            const QByteArray bytes = File_Bytes(m);
            // Each .eml has a matching .rcpt file naming its single recipient.
            recipients.append(
                QString::fromUtf8(File_Bytes(QString(m).replace(QStringLiteral(".eml"), QStringLiteral(".rcpt")))));
            QCOMPARE(Attachment_Of(bytes), File_Bytes(attachment));
            QVERIFY(bytes.contains("Subject: =?UTF-8?B?"));
            // The subject's line break carried no header of its own.
            QVERIFY(!QRegularExpression(QStringLiteral("^Bcc:"), QRegularExpression::MultilineOption)
                         .match(QString::fromLatin1(bytes))
                         .hasMatch());
            QVERIFY(bytes.contains("From: kx@example.org"));
        }
        recipients.sort();
        QCOMPARE(recipients, (QStringList{"a@example.org", "b@example.org", "c@example.org"}));
        // Signed in only over the encrypted connection.
        QVERIFY(server.Auth_Log().contains(QStringLiteral("ok tls=True")));

        // Corrected, the rest goes and the window closes; the password was kept meanwhile.
        w.RichText_Name[5]->Set_Text(QStringLiteral("d@example.org"));
        // Ctrl+Y in a box sends. The password from the first send is reused, so it is not asked
        // again.
        QTest::keyClick(w.RichText_Name[5], Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(w.Sent_Flag);
        QVERIFY(!w.isVisible());
        QCOMPARE(win.Passwords_Asked, 1);
        QCOMPARE(server.Messages().size(), 4);
        QStringList book = Address_Book();
        book.sort();
        // Every delivered address ends up in the address book.
        QCOMPARE(book, (QStringList{"a@example.org", "b@example.org", "c@example.org", "d@example.org"}));
    }

    void no_recipient_no_mail()
    {
        Window win;
        // Separators and spaces alone give no recipient.
        win.w.RichText_Name[0]->Set_Text(QStringLiteral(" ; , "));
        QVERIFY(!win.w.Send_Mail());
        QCOMPARE(win.Messages, QStringList{QStringLiteral("No Address|没有收件人邮件地址！")});
        QVERIFY(win.w.isVisible());
        // Ctrl+N closes without sending.
        QTest::keyClick(win.w.RichText_Name[0], Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!win.w.isVisible());
    }

    void no_password_without_encryption()
    {
        Mail_Server server(dir.filePath(QStringLiteral("out2")), false);
        QVERIFY(server.Port > 0);
        Use_Account(server.Port);
        Window win;
        win.w.RichText_Name[0]->Set_Text(QStringLiteral("a@example.org"));
        win.w.RichText_Name[2]->Set_Text(attachment);
        // The server offers no STARTTLS, so nothing is sent and the password never goes out. The
        // auth log file is never written.
        QVERIFY(!win.w.Send_Mail());
        QCOMPARE(win.Messages.size(), 1);
        QVERIFY2(win.Messages[0].contains(QStringLiteral("STARTTLS")), qPrintable(win.Messages[0]));
        QVERIFY(server.Messages().isEmpty());
        QCOMPARE(server.Auth_Log(), QString());
    }

    void refused_password_is_forgotten()
    {
        Mail_Server server(dir.filePath(QStringLiteral("out3")), true);
        QVERIFY(server.Port > 0);
        Use_Account(server.Port, QStringLiteral("learner"));
        Window win;
        win.Password = QStringLiteral("wrong");
        win.w.RichText_Name[0]->Set_Text(QStringLiteral("a@example.org;b@example.org"));
        QVERIFY(!win.w.Send_Mail());
        QVERIFY2(win.Messages.value(0).contains(QStringLiteral("535")), qPrintable(win.Messages.value(0)));
        // A refused password is not kept for the account.
        QCOMPARE(Mail_Password::Remembered(Load_Mail_Account()), QString());
        // One refusal is enough: the second recipient was not tried with the same password.
        QCOMPARE(server.Auth_Log().count(QStringLiteral("refused")), 1);
        QCOMPARE(win.w.RichText_Name[0]->Text(), QStringLiteral("a@example.org;b@example.org"));
        win.Password = QStringLiteral("secret");
        QVERIFY(win.w.Send_Mail());
        // The retry asks for the password again and delivers to both recipients.
        QCOMPARE(win.Passwords_Asked, 2);
        QCOMPARE(server.Messages().size(), 2);
    }

    void recipient_lists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("names");
        // Semicolons and commas both separate names, surrounding spaces are trimmed, and empty
        // names are skipped. A line break inside a name is removed rather than splitting it.
        QTest::newRow("semicolons and commas")
            << QStringLiteral(" a@x.org ;b@x.org,c@x.org ") << QStringList{"a@x.org", "b@x.org", "c@x.org"};
        QTest::newRow("trailing comma") << QStringLiteral("a@x.org,") << QStringList{"a@x.org"};
        QTest::newRow("empty names are skipped")
            << QStringLiteral("a@x.org,,b@x.org;;") << QStringList{"a@x.org", "b@x.org"};
        QTest::newRow("line breaks are no separators") << QStringLiteral("a@x.\r\norg") << QStringList{"a@x.org"};
    }
    void recipient_lists()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, names);
        QCOMPARE(Get_Receiver_Name(list), names);
        // The address in angle brackets is returned. Text with no address, or with a line break,
        // gives an empty result.
        QCOMPARE(Mail_Address_Of(QStringLiteral("Bee <b@x.org>")), QStringLiteral("b@x.org"));
        QCOMPARE(Mail_Address_Of(QStringLiteral("no address")), QString());
        QCOMPARE(Mail_Address_Of(QStringLiteral("a@x.org>\r\nRCPT TO:<evil@x.org")), QString());
    }

    void address_book_fills_the_boxes()
    {
        Window win;
        win.w.RichText_Name[0]->Set_Text(QStringLiteral("first@x.org"));
        win.w.Pick_Addresses = [](QWidget *) {
            // Each pair names a box and an address. Pairs marked 1 are appended to box 0 with ";",
            // 2 go to box 1 and 3 go to box 5.
            return QList<QPair<int, QString>>{{1, "p@x.org"}, {1, "q@x.org"}, {2, "r@x.org"}, {3, "s@x.org"}};
        };
        win.w.Option_Click[0]->click();
        QCOMPARE(win.w.RichText_Name[0]->Text(), QStringLiteral("first@x.org;p@x.org;q@x.org"));
        QCOMPARE(win.w.RichText_Name[1]->Text(), QStringLiteral("r@x.org"));
        QCOMPARE(win.w.RichText_Name[5]->Text(), QStringLiteral("s@x.org"));
        // Box 0 gets the focus back, unless the window is not the active one.
        QVERIFY(win.w.RichText_Name[0]->hasFocus() || !win.w.isActiveWindow());
    }

private:
    QTemporaryDir dir;
    QString attachment;
};

QTEST_MAIN(Test_Mail)
#include "test_mail.moc"
