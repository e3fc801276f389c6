#pragma once
// Chinese display names of IBus engines. IBus gives each engine's name in the language
// the daemon started in; a Chinese-speaking user wants the Chinese one whatever the
// desktop's language, so the engine's own translations are looked up.
#include <QString>
#include <QStringList>

// The Simplified Chinese translation of msgid in the gettext catalogue of domain
// (<locale dir>/zh_CN/LC_MESSAGES/<domain>.mo, then zh), or empty when there is none.
QString Chinese_Translation(const QString &domain, const QString &msgid,
    const QStringList &locale_dirs = {QStringLiteral("/usr/share/locale"), QStringLiteral("/usr/local/share/locale")});

// The Chinese name an ibus-table table carries ("name.zh_cn", then "name.zh"), looked up in
// the user's and the system's table folders; empty when none is found.
QString IBus_Table_Chinese_Name(const QString &table);

// The name to show for an IBus engine: its long name when that is Chinese already, else a
// Chinese translation or the table's Chinese name, else the long name (or the id).
QString IBus_Display_Name(const QString &engine, const QString &long_name, const QString &text_domain);

// Reads a gettext catalogue (.mo): pairs of original and translated text. Empty for a file
// that is missing, too large or damaged.
QList<QPair<QString, QString>> Read_Gettext_Catalogue(const QString &path);
