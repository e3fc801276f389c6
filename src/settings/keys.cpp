/*
 * Reads and writes one stored setting by turning the key's UTF-8 section, key and default into
 * QStrings for the settings store.
 */
#include "settings/keys.h"

#include "settings/store.h"

QString Setting_Key::Read() const
{
    // The key's default goes with every read, so a store without this key still yields a value.
    return Get_Setting(QString::fromUtf8(Section), QString::fromUtf8(Key), QString::fromUtf8(Default));
}

bool Setting_Key::Write(const QString &value) const
{
    return Save_Setting(QString::fromUtf8(Section), QString::fromUtf8(Key), value);
}
