#pragma once
// The speed-test records in the settings store: one table per test kind under
// "Setting\Test\Remember\Record\<kind>", record n in its subsection n with the keys "Name",
// "Speed", "Number", "Rate", "Time" (in that order), the number of the last record in
// "Total" and the date-time text of the last saved result in "Last Time".
#include "speedtest/speed_test_result.h"

#include <QStringList>

QString Record_Table_Section(Test_Kind kind);
QString Record_Section(Test_Kind kind, qint64 number);
// "Max Record" of "Setting\Test" (default 100; a value below 1 counts as the default).
qint32 Max_Record();

// Stores a result under the learner's name. A result already stored (its date-time equals
// "Last Time") only takes the new name. A table at "Max Record" records drops its oldest
// record(s) to make room; the others stay. The record and the table's counters are written
// in one transaction. "Result Name" keeps the name for the next result. Returns whether it
// was stored.
bool Save_To_Record(const Speed_Test_Result &result, const QString &name);

// The records of a table that the lists show, oldest first: at most "Max Record" of the
// newest, each the values of its keys in stored order (Name, Speed, Number, Rate, Time).
QList<QStringList> Read_Records(Test_Kind kind);
