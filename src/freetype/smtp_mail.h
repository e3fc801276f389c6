#pragma once
// Mail submission over SMTP (libcurl). A connection is always encrypted, by TLS from the
// start or by STARTTLS, before the password is sent: a server that offers neither is
// refused. Each message goes to one recipient, with one attachment.
#include <QString>
#include <QStringList>

struct Mail_Account {
    QString Server;
    int Port = 587;
    // 0 STARTTLS (submission, usually port 587), 1 TLS from the start (usually 465).
    int Security = 0;
    QString User; // empty: the server takes mail without signing in
    QString Sender; // the From address
    QString Ca_File; // certificates to trust besides the system's ("" = the system's)
    bool Complete() const { return !Server.trimmed().isEmpty() && !Sender.trimmed().isEmpty() && Port > 0; }
};

// The account in the settings store (the password is never stored there).
Mail_Account Load_Mail_Account();
void Save_Mail_Account(const Mail_Account &account);

struct Mail_Message {
    QString To;
    QString Subject;
    QString Text;
    QString Attachment; // path of the file attached ("" = none)
};

struct Mail_Result {
    bool Accepted = false;
    bool Authentication_Failed = false;
    // Why the message was not accepted: the server's own words when it gave a reason.
    QString Reason;
};

// Sends one message and waits for the server's answer (the caller keeps its window alive;
// see Send_Mail_Message_Async for that). Never reports success for a failure.
Mail_Result Send_Mail_Message(const Mail_Account &account, const QString &password, const Mail_Message &message);
// The same on a worker thread, with the caller's events processed meanwhile.
Mail_Result Send_Mail_Message_Waiting(
    const Mail_Account &account, const QString &password, const Mail_Message &message);

// Header text without line breaks (no header can be injected through a subject or address).
QString Single_Line(const QString &text);
// The address in "Name <address>" or a bare address, without blanks; "" when it is no
// address (no "@", or characters an address cannot hold).
QString Mail_Address_Of(const QString &recipient);
// Splits a recipient list at ";" and ",", trimmed, empty names left out.
QStringList Get_Receiver_Name(const QString &list);
