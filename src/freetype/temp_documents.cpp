/*
 * Keeps the private temporary copies: Folder finds or makes a folder that only the current user
 * can use and caches it, Write creates each copy there under a name not yet taken, and Remove_All
 * deletes the copies. Write and Remove_All call Folder first, so the folder is checked again on
 * every use.
 */
#include "freetype/temp_documents.h"

#include "platform/services.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Parts are not zero-padded, so the text varies in length: month 3 gives "3", not "03".
QString Time_Stamp_Text(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    QString text;
    for (int part : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()})
        text += QString::number(part);
    return text;
}

namespace {
// The folder last found private; empty until Folder first succeeds.
QString folder_in_use;

// A folder that is a real directory (not a link), ours, and closed to everyone else.
bool Is_Private_Folder(const QByteArray &path)
{
    struct stat st;
    // lstat examines a link itself rather than its target, so a link at this path is not a
    // directory and is rejected. A folder owned by another user is rejected too.
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    // Any group or other permission bit is removed by setting 0700; if chmod fails, the folder is
    // not used.
    if ((st.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}
} // namespace

QString Temp_Documents::Folder()
{
    // The cached folder is checked again, since it may have been removed or changed since it was
    // chosen.
    if (!folder_in_use.isEmpty() && Is_Private_Folder(QFile::encodeName(folder_in_use)))
        return folder_in_use;
    const QString base = Get_Temp_Path();
    // The user id is part of the name, so users who share the temporary folder each get their own
    // folder.
    const QString named = base + QStringLiteral("KX-") + QString::number(getuid());
    const QByteArray path = QFile::encodeName(named);
    // EEXIST lets a folder left from an earlier run be reused, but only if it passes the same
    // checks as a new one.
    if (mkdir(path.constData(), 0700) == 0 || errno == EEXIST) {
        if (Is_Private_Folder(path)) {
            folder_in_use = named;
            return folder_in_use;
        }
    }
    // The usual name is taken by something that is not ours: a fresh folder of our own.
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("KX-XXXXXX"));
    // mkdtemp replaces the X's in place and creates the folder with mode 0700. That name is then
    // cached for later calls.
    if (mkdtemp(pattern.data())) {
        folder_in_use = QFile::decodeName(pattern);
        return folder_in_use;
    }
    return QString();
}

QString Temp_Documents::Write(const QString &suffix, const QByteArray &bytes)
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return QString();
    const QString stem = folder + QStringLiteral("/KX") + Time_Stamp_Text();
    // The first try has no counter; later tries add "-1" to "-999" before the suffix, for example
    // stem + "-1.rtf".
    for (int n = 0; n < 1000; ++n) {
        const QString path = stem + (n == 0 ? QString() : QStringLiteral("-%1").arg(n)) + suffix;
        const QByteArray name = QFile::encodeName(path);
        // O_EXCL fails when the name exists, so an existing file is never reused, and O_NOFOLLOW
        // refuses a link at that name.
        const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            // Only a taken name moves on to the next counter; any other error gives up at once.
            if (errno == EEXIST)
                continue;
            return QString();
        }
        qsizetype written = 0;
        // write may store fewer bytes than asked, so the loop continues from the offset written so
        // far. It retries after an interrupted call and stops on an error or on zero bytes.
        while (written < bytes.size()) {
            const ssize_t n_written = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
            if (n_written < 0 && errno == EINTR)
                continue;
            if (n_written <= 0)
                break;
            written += n_written;
        }
        // The copy counts as written only if every byte went out and fsync succeeded.
        const bool ok = written == bytes.size() && fsync(fd) == 0;
        close(fd);
        if (!ok) {
            // A failed copy is deleted, so no partial file is left behind.
            unlink(name.constData());
            return QString();
        }
        return path;
    }
    // All 1000 names were taken.
    return QString();
}

void Temp_Documents::Remove_All()
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    // Only files named "KX*" are removed, including hidden and system entries; other contents of
    // the folder are kept.
    const QStringList names = dir.entryList({QStringLiteral("KX*")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &name : names)
        QFile::remove(dir.filePath(name));
}
