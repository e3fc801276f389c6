/*
 * Finds Chinese display names for IBus engines in two places: the engine's gettext catalogue,
 * parsed straight from its .mo file, and the Chinese name stored in an ibus-table SQLite table.
 * Catalogue keeps each parsed .mo in a process-wide cache keyed by path and parses the file again
 * when its modification time changes. IBus_Table_Chinese_Name keeps its own per-table cache.
 * IBus_Display_Name tries these sources in turn and falls back to the long name or the engine id.
 */
#include "chinese/input_method_names.h"

#include "chinese/input_method_backend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <sqlite3.h>

namespace {

// A catalogue of an input method is a few kilobytes; anything near this is not one.
constexpr qint64 Largest_Catalogue = 16 * 1024 * 1024;

// Builds a word from four bytes at offset in the given byte order, without a bounds check, so
// callers first make sure offset + 4 lies within data; bytes 12 34 56 78 give 0x12345678
// big-endian and 0x78563412 little-endian.
quint32 Read_Word(const QByteArray &data, qint64 offset, bool big_endian)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + offset);
    return big_endian ? (quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]))
                      : (quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | quint32(p[0]));
}

// Catalogues read in this run, by path; the file's time tells when to read it again.
struct Cached_Catalogue {
    QDateTime Modified;
    QHash<QString, QString> Texts;
};

QHash<QString, Cached_Catalogue> &Catalogue_Cache()
{
    static QHash<QString, Cached_Catalogue> cache;
    return cache;
}

// A path that is not a regular file gets the shared empty map. A cached map is reused only while
// the file's modification time equals the recorded one; otherwise the file is parsed again and the
// entry replaced. When an original occurs twice, the later pair wins, because insert overwrites.
const QHash<QString, QString> &Catalogue(const QString &path)
{
    static const QHash<QString, QString> none;
    const QFileInfo info(path);
    if (!info.isFile())
        return none;
    auto cached = Catalogue_Cache().find(path);
    if (cached != Catalogue_Cache().end() && cached->Modified == info.lastModified())
        return cached->Texts;
    Cached_Catalogue fresh;
    fresh.Modified = info.lastModified();
    for (const auto &[original, translated] : Read_Gettext_Catalogue(path))
        fresh.Texts.insert(original, translated);
    return Catalogue_Cache().insert(path, fresh)->Texts;
}

} // namespace

QList<QPair<QString, QString>> Read_Gettext_Catalogue(const QString &path)
{
    QList<QPair<QString, QString>> pairs;
    QFile file(path);
    // A .mo header is seven 32-bit words, so a file under 28 bytes cannot hold one; oversized
    // files are refused before readAll loads them.
    if (!file.open(QIODevice::ReadOnly) || file.size() > Largest_Catalogue || file.size() < 28)
        return pairs;
    const QByteArray data = file.readAll();
    // The magic number is read little-endian, so the value found also fixes the byte order for
    // every later word.
    const quint32 magic = Read_Word(data, 0, false);
    bool big_endian;
    if (magic == 0x950412deu)
        big_endian = false;
    else if (magic == 0xde120495u)
        big_endian = true;
    else
        return pairs;
    const qint64 size = data.size();
    const quint32 count = Read_Word(data, 8, big_endian);
    const quint32 originals = Read_Word(data, 12, big_endian);
    const quint32 translations = Read_Word(data, 16, big_endian);
    // Each table holds count entries of 8 bytes (length, then offset), so both tables must end
    // inside the file; the sums are taken in qint64 so a huge count cannot wrap.
    if (qint64(count) * 8 > size || qint64(originals) + qint64(count) * 8 > size
        || qint64(translations) + qint64(count) * 8 > size)
        return pairs;
    // Entry i of a table sits at table + 8*i: entry 2 of a table at 28 has its length at 44 and
    // its offset at 48. The text itself must lie wholly inside the file, else false.
    auto text_at = [&](quint32 table, quint32 index, QString &text) {
        const quint32 length = Read_Word(data, qint64(table) + qint64(index) * 8, big_endian);
        const quint32 offset = Read_Word(data, qint64(table) + qint64(index) * 8 + 4, big_endian);
        if (qint64(offset) + qint64(length) > size)
            return false;
        // Plural forms are separated by NULs; the first form is the one a name uses.
        QByteArray bytes = data.mid(offset, length);
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        text = QString::fromUtf8(bytes);
        return true;
    };
    pairs.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QString original, translated;
        // One bad entry discards the whole catalogue rather than returning part of it.
        if (!text_at(originals, i, original) || !text_at(translations, i, translated))
            return {};
        // The entry with an empty original is the catalogue header, not a translation.
        if (!original.isEmpty())
            pairs.append({original, translated});
    }
    return pairs;
}

// zh_CN is tried in every locale folder before zh is tried in any, so a zh_CN catalogue in a later
// folder beats a zh one in the first.
QString Chinese_Translation(const QString &domain, const QString &msgid, const QStringList &locale_dirs)
{
    // A domain is a plain file name; anything else is not looked up.
    static const QRegularExpression plain_name(QStringLiteral("^[A-Za-z0-9_.+-]+$"));
    // Only letters, digits and _.+- are allowed, with no leading dot, so the name can hold no
    // slash and cannot be . or .., and the path stays inside LC_MESSAGES.
    if (domain.isEmpty() || msgid.isEmpty() || !plain_name.match(domain).hasMatch()
        || domain.startsWith(QLatin1Char('.')))
        return {};
    for (const QString &locale : {QStringLiteral("zh_CN"), QStringLiteral("zh")}) {
        for (const QString &dir : locale_dirs) {
            const QString path = QStringLiteral("%1/%2/LC_MESSAGES/%3.mo").arg(dir, locale, domain);
            const QString translated = Catalogue(path).value(msgid);
            if (!translated.isEmpty())
                return translated;
        }
    }
    return {};
}

QString IBus_Table_Chinese_Name(const QString &table)
{
    static const QRegularExpression plain_name(QStringLiteral("^[A-Za-z0-9_.+-]+$"));
    if (!plain_name.match(table).hasMatch() || table.startsWith(QLatin1Char('.')))
        return {};
    // Names found and not found alike are remembered for the run, so each table is searched at
    // most once; a table installed later is not seen until the program restarts.
    static QHash<QString, QString> cache;
    const auto cached = cache.constFind(table);
    if (cached != cache.constEnd())
        return *cached;

    QStringList folders;
    folders << QDir::homePath() + QStringLiteral("/.local/share/ibus-table/tables");
    for (const QString &data_dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data_dir + QStringLiteral("/ibus-table/tables");
    folders << QStringLiteral("/usr/share/ibus-table/tables");

    QString name;
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + table + QStringLiteral(".db");
        if (!QFileInfo(path).isFile())
            continue;
        // The path is percent-encoded except for slashes, so spaces, ? or # in it cannot be taken
        // as URI syntax; immutable=1 tells SQLite the file will not change, so it takes no locks.
        sqlite3 *db = nullptr;
        // Read-only and without a journal: the table belongs to the input method.
        const QByteArray uri = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(path, "/")
            + QByteArrayLiteral("?mode=ro&immutable=1");
        if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT val FROM ime WHERE attr = ?1", -1, &statement, nullptr) == SQLITE_OK) {
                for (const char *attr : {"name.zh_cn", "name.zh"}) {
                    // Resetting before each binding lets the one statement run again for the
                    // second attribute; SQLITE_STATIC fits because the attributes are string
                    // literals.
                    sqlite3_reset(statement);
                    sqlite3_bind_text(statement, 1, attr, -1, SQLITE_STATIC);
                    if (sqlite3_step(statement) == SQLITE_ROW) {
                        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
                        name = QString::fromUtf8(text ? text : "").trimmed();
                        if (!name.isEmpty())
                            break;
                    }
                }
                sqlite3_finalize(statement);
            }
        }
        // Called whether or not the open succeeded, since a failed open can still hand back a
        // handle; closing a null handle does nothing.
        sqlite3_close(db);
        if (!name.isEmpty())
            break;
    }
    cache.insert(table, name);
    return name;
}

// Has_Han_Characters decides each step: a long name it accepts is shown as is; otherwise the
// catalogue of text_domain in the default locale folders is tried, then, for an id such as
// table:xyz, the stored name of table xyz.
QString IBus_Display_Name(const QString &engine, const QString &long_name, const QString &text_domain)
{
    if (Has_Han_Characters(long_name))
        return long_name;
    const QString translated = Chinese_Translation(text_domain, long_name);
    if (Has_Han_Characters(translated))
        return translated;
    if (engine.startsWith(QLatin1String("table:"))) {
        const QString table_name = IBus_Table_Chinese_Name(engine.mid(6));
        if (!table_name.isEmpty())
            return table_name;
    }
    return long_name.isEmpty() ? engine : long_name;
}
