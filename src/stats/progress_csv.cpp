/*
 * Turns rows of strings into CSV bytes and writes them to disk. Daily_Figures_Rows and
 * Records_Rows each build a header row followed by data rows; Csv_Text quotes each field and joins
 * the rows; Write_Csv writes that text through QSaveFile.
 */
#include "stats/progress_csv.h"

#include "speedtest/records_store.h"

#include <QSaveFile>

namespace {
QString Csv_Field(const QString &text)
{
    // A field is quoted only when it holds one of these characters, and inner quotes are doubled:
    // a"b becomes "a""b".
    static const QString Special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar c : text)
        if (Special.contains(c)) {
            quote = true;
            break;
        }
    if (!quote)
        return text;
    QString q = text;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A name the learner typed is text, never a formula of the spreadsheet that opens the file.
QString Name_Field(const QString &name)
{
    // Example: a name =SUM(A1) is written as '=SUM(A1), with a leading apostrophe.
    if (!name.isEmpty() && QStringLiteral("=+-@").contains(name.at(0)))
        return QLatin1Char('\'') + name;
    return name;
}

QString Number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace

QByteArray Csv_Text(const QList<QStringList> &rows)
{
    // The UTF-8 byte-order mark comes first; every row, the last included, ends in CRLF, so no
    // rows give just the mark.
    QByteArray out("\xEF\xBB\xBF");
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &field : row)
            fields.append(Csv_Field(field));
        out += fields.join(QLatin1Char(',')).toUtf8();
        out += "\r\n";
    }
    return out;
}

QList<QStringList> Daily_Figures_Rows(const QList<Day_Figures> &days)
{
    QList<QStringList> rows;
    rows.append(
        {QStringLiteral("日期"), QStringLiteral("练习"), QStringLiteral("练习时间(分钟)"), QStringLiteral("字符数"),
            QStringLiteral("错误数"), QStringLiteral("速度(字/分)"), QStringLiteral("正确率(%)")});
    // A figure an activity does not have (free typing compares nothing, a game keeps no
    // speed) is shown as a dash, never as a made-up number.
    for (const Day_Figures &d : days)
        rows.append({d.Day.toString(Qt::ISODate), Activity_Name(d.Activity), Number(d.Minutes(), 1),
            QString::number(d.Characters()), d.Has_Accuracy() ? QString::number(d.Count.Wrong) : No_Figure,
            d.Has_Speed() ? Number(d.Speed(), 1) : No_Figure,
            d.Has_Accuracy() ? Number(d.Accuracy() * 100, 1) : No_Figure});
    return rows;
}

QList<QStringList> Records_Rows()
{
    QList<QStringList> rows;
    rows.append({QStringLiteral("测试"), QStringLiteral("姓名"), QStringLiteral("速度"), QStringLiteral("字数"),
        QStringLiteral("正确率"), QStringLiteral("时间")});
    const std::pair<Test_Kind, const char *> tables[]
        = {{Test_Kind::Internal, "内部测试"}, {Test_Kind::External, "外部测试"}};
    for (const auto &[kind, caption] : tables)
        for (const QStringList &record : Read_Records(kind)) {
            QStringList row{QString::fromUtf8(caption)};
            // Each record gives exactly five cells, short records padded with empty ones; only the
            // first cell, the name, is guarded against formulas.
            for (int i = 0; i < 5; ++i) {
                const QString value = i < record.size() ? record.at(i) : QString();
                row.append(i == 0 ? Name_Field(value) : value);
            }
            rows.append(row);
        }
    return rows;
}

bool Write_Csv(const QString &path, const QList<QStringList> &rows, QString *error)
{
    QSaveFile file(path);
    const QByteArray text = Csv_Text(rows);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, short write or commit leaves the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
