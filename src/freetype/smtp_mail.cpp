/*
 * Stores the mail account in the settings, cleans up addresses and recipient lists, and sends one
 * plain-text message over SMTP through libcurl. Send_Mail_Message first checks the recipient, the
 * sender, the server and the attachment. It then builds the URL, requires TLS and sets the headers
 * and a MIME body with an optional attachment. It turns a failure into a readable Reason.
 * Send_Mail_Message_Waiting runs that call on a worker thread while a local event loop keeps the
 * window painting.
 */
#include "freetype/smtp_mail.h"

#include "settings/keys.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include <atomic>
#include <curl/curl.h>
#include <thread>

Mail_Account Load_Mail_Account()
{
    Mail_Account a;
    a.Server = Setting_Keys::Mail_Server.Read().trimmed();
    bool ok = false;
    const int port = Setting_Keys::Mail_Port.Read().toInt(&ok);
    // A missing, non-numeric or out-of-range port (outside 1–65535) becomes 587.
    a.Port = ok && port > 0 && port < 65536 ? port : 587;
    // Only the exact text "1" selects implicit TLS (smtps); any other value reads as 0.
    a.Security = Setting_Keys::Mail_Security.Read().trimmed() == QLatin1String("1") ? 1 : 0;
    a.User = Setting_Keys::Mail_User.Read().trimmed();
    a.Sender = Setting_Keys::Mail_Sender.Read().trimmed();
    a.Ca_File = Setting_Keys::Mail_Ca_File.Read().trimmed();
    return a;
}

void Save_Mail_Account(const Mail_Account &a)
{
    // Line breaks are stripped so that each stored value stays one line.
    Setting_Keys::Mail_Server.Write(Single_Line(a.Server).trimmed());
    Setting_Keys::Mail_Port.Write(QString::number(a.Port));
    Setting_Keys::Mail_Security.Write(QString::number(a.Security == 1 ? 1 : 0));
    Setting_Keys::Mail_User.Write(Single_Line(a.User).trimmed());
    Setting_Keys::Mail_Sender.Write(Single_Line(a.Sender).trimmed());
    Setting_Keys::Mail_Ca_File.Write(Single_Line(a.Ca_File).trimmed());
}

QString Single_Line(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QChar(0x2028));
    out.remove(QChar(0x2029));
    return out;
}

QString Mail_Address_Of(const QString &recipient)
{
    QString r = Single_Line(recipient).trimmed();
    const qsizetype open = r.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = r.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        r = r.mid(open + 1, close - open - 1).trimmed();
    // Exactly one '@' with no whitespace, brackets, quotes, commas, semicolons or colons on either
    // side; anything else returns an empty string.
    static const QRegularExpression address(QStringLiteral("^[^\\s<>()\\[\\],;:\"@]+@[^\\s<>()\\[\\],;:\"@]+$"));
    return address.match(r).hasMatch() ? r : QString();
}

QStringList Get_Receiver_Name(const QString &list)
{
    QStringList names;
    QString name;
    const QString text = Single_Line(list);
    // Splits on ';' or ',' and drops empty pieces, e.g. "a; ,b" → ["a", "b"].
    for (QChar c : text) {
        if (c == QLatin1Char(';') || c == QLatin1Char(',')) {
            if (!name.trimmed().isEmpty())
                names.append(name.trimmed());
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.trimmed().isEmpty())
        names.append(name.trimmed());
    return names;
}

namespace {
// A header value in RFC 2047 words when it holds more than printable ASCII.
QByteArray Header_Text(const QString &text)
{
    const QString line = Single_Line(text);
    bool ascii = true;
    for (QChar c : line)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    // Printable ASCII, including an empty subject, is sent as it is.
    if (ascii)
        return line.toLatin1();
    // Encoded words of at most 45 bytes of UTF-8, never splitting a character.
    QByteArray out;
    QByteArray chunk;
    // Base64 of 45 bytes is 60 characters, so each encoded word stays at 72 characters with its
    // "=?UTF-8?B?" and "?=". Twenty three-byte characters give 15 in the first word and 5 in the
    // second.
    for (qsizetype i = 0; i < line.size(); ++i) {
        QString one(line.at(i));
        // A surrogate pair is taken together, so its four UTF-8 bytes never straddle two words.
        if (line.at(i).isHighSurrogate() && i + 1 < line.size())
            one += line.at(++i);
        const QByteArray bytes = one.toUtf8();
        if (chunk.size() + bytes.size() > 45) {
            out += (out.isEmpty() ? "" : "\r\n ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        out += (out.isEmpty() ? "" : "\r\n ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
    return out;
}

// Collects server reply lines for Send_Mail_Message's error message.
struct Transcript {
    QByteArray Last_Error_Line; // the last 4xx/5xx reply line of the server
    QByteArray Last_Line;
};

int Debug_Callback(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *t = static_cast<Transcript *>(user);
    // Reads at most 2000 bytes of each chunk and keeps only lines of three or more characters,
    // long enough for a reply code.
    const QByteArray text(data, qsizetype(qMin<size_t>(size, 2000)));
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() < 3)
            continue;
        t->Last_Line = line;
        if (line.at(0) == '4' || line.at(0) == '5')
            t->Last_Error_Line = line;
    }
    // libcurl requires the debug callback to return 0.
    return 0;
}

void Global_Init()
{
    // A function-local static runs curl_global_init once, even when several threads send at the
    // same time.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}
} // namespace

Mail_Result Send_Mail_Message(const Mail_Account &account, const QString &password, const Mail_Message &message)
{
    Mail_Result result;
    // Both addresses go through Mail_Address_Of, so the '@' search for the Message-ID domain
    // always finds one.
    const QString to = Mail_Address_Of(message.To);
    const QString from = Mail_Address_Of(account.Sender);
    if (to.isEmpty()) {
        result.Reason = QStringLiteral("“%1”不是有效的邮件地址").arg(Single_Line(message.To));
        return result;
    }
    if (from.isEmpty() || account.Server.trimmed().isEmpty()) {
        result.Reason = QStringLiteral("邮件帐户还没有设置好（服务器和发件人地址）");
        return result;
    }
    if (!message.Attachment.isEmpty() && !QFileInfo(message.Attachment).isReadable()) {
        result.Reason = QStringLiteral("附件“%1”无法读取").arg(message.Attachment);
        return result;
    }
    Global_Init();
    CURL *curl = curl_easy_init();
    if (!curl) {
        result.Reason = QStringLiteral("无法准备邮件连接");
        return result;
    }
    const QByteArray host = Single_Line(account.Server).trimmed().toUtf8();
    // libcurl uses the URL path as the name it gives in EHLO.
    const QByteArray url = (account.Security == 1 ? "smtps://" : "smtp://") + host + ':'
        + QByteArray::number(account.Port) + "/" + QByteArray("kx.localdomain");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Encrypted before anything else, the password included.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Peer and host-name checks are both on; CAINFO replaces libcurl's default CA bundle only when
    // a file is configured.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The QByteArrays handed to curl are declared at function scope, so their buffers live until
    // curl_easy_perform has finished.
    const QByteArray ca_file = QFile::encodeName(account.Ca_File);
    if (!account.Ca_File.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.constData());
    const QByteArray user = account.User.toUtf8();
    const QByteArray pass = password.toUtf8();
    if (!account.User.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    // The call runs on a worker thread in Send_Mail_Message_Waiting, where libcurl must not use
    // signals for timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // 20 s to connect and 120 s for the whole session, so a dead server cannot hold the worker
    // indefinitely.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    const QByteArray mail_from = '<' + from.toUtf8() + '>';
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mail_from.constData());
    const QByteArray rcpt = '<' + to.toUtf8() + '>';
    curl_slist *recipients = curl_slist_append(nullptr, rcpt.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);

    // Formats the local UTC offset as ±hhmm, e.g. +28800 s → "+0800" and -12600 s → "-0330".
    const QByteArray offset = [] {
        const int secs = QDateTime::currentDateTime().offsetFromUtc();
        const int m = qAbs(secs) / 60;
        return QByteArray(secs < 0 ? "-" : "+") + QByteArray::number(m / 60).rightJustified(2, '0')
            + QByteArray::number(m % 60).rightJustified(2, '0');
    }();
    // The C locale keeps day and month names in English, whatever the user's language.
    const QByteArray date_line = "Date: "
        + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
        + ' ' + offset;
    const QByteArray domain = from.toUtf8().mid(from.toUtf8().indexOf('@') + 1);
    // For SMTP with MIME, libcurl sends CURLOPT_HTTPHEADER entries as the mail's headers.
    const QByteArray headers_text[] = {
        date_line,
        "From: " + from.toUtf8(),
        "To: " + to.toUtf8(),
        "Subject: " + Header_Text(message.Subject),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + '>',
        "MIME-Version: 1.0",
        "X-Mailer: KX " KX_VERSION,
    };
    curl_slist *headers = nullptr;
    for (const QByteArray &h : headers_text)
        headers = curl_slist_append(headers, h.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_mime *mime = curl_mime_init(curl);
    curl_mimepart *text_part = curl_mime_addpart(mime);
    QByteArray body = message.Text.toUtf8();
    // Normalises line ends without doubling them, e.g. "a\r\nb\nc" → "a\r\nb\r\nc"; a lone CR
    // stays as it is.
    body.replace("\r\n", "\n");
    body.replace('\n', "\r\n");
    curl_mime_data(text_part, body.constData(), size_t(body.size()));
    curl_mime_type(text_part, "text/plain; charset=UTF-8");
    curl_mime_encoder(text_part, "base64");
    const QByteArray attachment = QFile::encodeName(message.Attachment);
    const QByteArray attachment_name = QFileInfo(message.Attachment).fileName().toUtf8();
    if (!message.Attachment.isEmpty()) {
        curl_mimepart *file_part = curl_mime_addpart(mime);
        curl_mime_filedata(file_part, attachment.constData());
        curl_mime_filename(file_part, attachment_name.constData());
        // The suffix is compared in lower case, so "RTF" and "rtf" both get application/rtf.
        const QString suffix = QFileInfo(message.Attachment).suffix().toLower();
        curl_mime_type(file_part,
            suffix == QLatin1String("rtf")       ? "application/rtf"
                : suffix == QLatin1String("txt") ? "text/plain; charset=UTF-8"
                                                 : "application/octet-stream");
        curl_mime_encoder(file_part, "base64");
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    // Must stay alive until curl_easy_perform returns, because the debug callback writes into it
    // through CURLOPT_DEBUGDATA.
    Transcript transcript;
    char error_buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Debug_Callback);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transcript);
    // libcurl calls the debug function only in verbose mode, so the transcript stays empty without
    // this.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

    const CURLcode rc = curl_easy_perform(curl);
    long response = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    if (rc == CURLE_OK) {
        result.Accepted = true;
    } else {
        // Reason is chosen in order: the server's last 4xx/5xx line, then a refused STARTTLS, then
        // curl's error buffer, then curl's generic text for the code.
        result.Authentication_Failed = rc == CURLE_LOGIN_DENIED;
        QString reason;
        if (!transcript.Last_Error_Line.isEmpty())
            reason = QString::fromUtf8(transcript.Last_Error_Line);
        else if (rc == CURLE_USE_SSL_FAILED)
            reason = QStringLiteral("服务器不支持加密连接（STARTTLS），为保护密码，邮件没有发送");
        else if (error_buffer[0])
            reason = QString::fromUtf8(error_buffer);
        else
            reason = QString::fromUtf8(curl_easy_strerror(rc));
        // Certificate failures get a prefix even when the reason came from the server or the error
        // buffer.
        if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE)
            reason = QStringLiteral("服务器的证书无法验证：") + reason;
        result.Reason = reason;
    }
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result;
}

// Blocks the caller until the send finishes, but keeps handling paint and timer events; the worker
// captures the arguments by reference, which this wait keeps valid.
Mail_Result Send_Mail_Message_Waiting(const Mail_Account &account, const QString &password, const Mail_Message &message)
{
    Mail_Result result;
    // Set only after result is assigned, so a true value means result is complete.
    std::atomic<bool> done = false;
    std::thread worker([&] {
        result = Send_Mail_Message(account, password, message);
        done = true;
    });
    // The window keeps painting while the server answers; the learner's input waits.
    QEventLoop loop;
    // Every 10 ms the timer checks done and ends the loop once the worker has finished.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start();
    // A send that finished before this point skips the loop, since no later timeout would be
    // needed to quit it.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joining is needed before returning, because destroying a joinable std::thread terminates the
    // program.
    worker.join();
    return result;
}
