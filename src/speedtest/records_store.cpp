#include "speedtest/records_store.h"

#include "settings/keys.h"
#include "settings/store.h"

namespace {
QString Total_Key()
{
    return QString::fromUtf8(Setting_Keys::Record_Total_Key);
}

QString Last_Time_Key()
{
    return QString::fromUtf8(Setting_Keys::Record_Last_Time_Key);
}

// "Total" as a record number; 0 for an empty table or a value that is no number.
qint64 Stored_Total(Test_Kind kind, bool *present = nullptr)
{
    const QString text = Get_Setting(Record_Table_Section(kind), Total_Key(), QString()).trimmed();
    if (present)
        *present = !text.isEmpty();
    bool ok = false;
    const qint64 total = text.toLongLong(&ok);
    return ok && total > 0 ? total : 0;
}
} // namespace

QString Record_Table_Section(Test_Kind kind)
{
    return QString::fromUtf8(Setting_Section::Test_Record_Prefix) + QString::number(int(kind));
}

QString Record_Section(Test_Kind kind, qint64 number)
{
    return Record_Table_Section(kind) + QLatin1Char('\\') + QString::number(number);
}

qint32 Max_Record()
{
    qint32 max = 100;
    const Setting_Key &key = Setting_Keys::Test_Max_Record;
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), max);
    return max >= 1 ? max : 100;
}

bool Save_To_Record(const Speed_Test_Result &result, const QString &name)
{
    const Test_Kind kind = result.Kind;
    const QString table = Record_Table_Section(kind);
    bool present = false;
    const qint64 total = Stored_Total(kind, &present);
    const QString last = Get_Setting(table, Last_Time_Key(), QString()).trimmed();

    Settings_Transaction transaction;
    if (!transaction.Is_Open())
        return false; // the store is busy or unusable: nothing is half-written
    // The same result saved again: its record takes the new name, nothing more.
    if (present && total > 0 && !result.Type_Time.trimmed().isEmpty() && result.Type_Time.trimmed() == last) {
        bool ok = Save_Setting(Record_Section(kind, total), QStringLiteral("Name"), name);
        ok = Setting_Keys::Test_Result_Name.Write(name) && ok;
        return transaction.Commit() && ok;
    }

    const qint64 n = total + 1;
    const QString section = Record_Section(kind, n);
    // A record left half-written by an earlier failure is replaced, not merged.
    Delete_Setting(section);
    bool ok = Save_Setting(section, QStringLiteral("Name"), name);
    ok = Save_Setting(section, QStringLiteral("Speed"), result.Rate) && ok;
    ok = Save_Setting(section, QStringLiteral("Number"), result.Char_Num) && ok;
    ok = Save_Setting(section, QStringLiteral("Rate"), result.RightWrong_Rate) && ok;
    ok = Save_Setting(section, QStringLiteral("Time"), result.Type_Time) && ok;
    ok = Save_Setting(table, Total_Key(), QString::number(n)) && ok;
    ok = Save_Setting(table, Last_Time_Key(), result.Type_Time) && ok;
    ok = Setting_Keys::Test_Result_Name.Write(name) && ok;
    // A full table drops its oldest records, never the whole table.
    for (qint64 old = n - Max_Record(); old >= 1; --old) {
        if (Get_All_Settings(Record_Section(kind, old)).isEmpty())
            break;
        ok = Delete_Setting(Record_Section(kind, old)) && ok;
    }
    if (!ok)
        return false; // the transaction is rolled back: the table stays as it was
    return transaction.Commit();
}

QList<QStringList> Read_Records(Test_Kind kind)
{
    QList<QStringList> rows;
    const qint64 total = Stored_Total(kind);
    if (total <= 0)
        return rows;
    const qint64 n = qMin<qint64>(total, Max_Record());
    rows.reserve(int(n));
    // The whole table in one pass: many records read as fast as a few.
    const QHash<QString, Setting_Pairs> table = Get_All_Settings_Below(Record_Table_Section(kind));
    for (qint64 r = 1; r <= n; ++r) {
        QStringList values;
        const auto record = table.constFind(QString::number(total - n + r));
        if (record != table.constEnd())
            for (const auto &pair : *record)
                values.append(pair.second);
        rows.append(values);
    }
    return rows;
}
