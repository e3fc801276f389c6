#pragma once
// CSV export of the daily figures and of the speed-test records: UTF-8 with a byte-order
// mark (so spreadsheet programs read the Chinese names), CRLF line ends, fields quoted
// where they hold a comma, a quote or a line break.
#include "stats/key_stats.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The cell of a figure an activity does not have.
inline const QString No_Figure = QStringLiteral("—");

QByteArray Csv_Text(const QList<QStringList> &rows);
// Header and one row per day and activity, oldest first.
QList<QStringList> Daily_Figures_Rows(const QList<Day_Figures> &days);
// Header and the records of both speed tests, internal first, each table oldest first.
QList<QStringList> Records_Rows();
// Writes the file whole or not at all; the reason goes to error.
bool Write_Csv(const QString &path, const QList<QStringList> &rows, QString *error = nullptr);
