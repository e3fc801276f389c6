#include "practice/word/word_course.h"

#include "platform/text_file.h"

#include <QFile>
#include <algorithm>

const QStringList Word_Course_Names = {
    QStringLiteral("新版小学英语"),
    QStringLiteral("新版初中英语"),
    QStringLiteral("新版高中英语"),
    QStringLiteral("大学英语1~4级常用词汇"),
    QStringLiteral("大学英语5~6级常用词汇"),
    QStringLiteral("GRE词汇进阶"),
    QStringLiteral("新编GMAT词汇"),
    QStringLiteral("托福600分单词"),
};

QString Word_Course_Name(int lesson)
{
    if (lesson == Word_Review_Lesson)
        return QStringLiteral("复习错词");
    return lesson >= 0 && lesson < Word_Course_Names.size() ? Word_Course_Names.at(lesson) : QString();
}

bool Word_Course::Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Load_Bytes(QByteArray());
        return false;
    }
    return Load_Bytes(file.readAll());
}

bool Word_Course::Load_Bytes(const QByteArray &data)
{
    bytes = data;
    entries.clear();
    const Text_Encoding encoding = Detect_Encoding(bytes);
    utf8 = encoding != Text_Encoding::Gbk;
    // Offsets are kept in 32 bits like the stored position.
    const qint64 size = qMin<qint64>(bytes.size(), 0x7fffffff);
    const char *d = bytes.constData();
    qint64 start = encoding == Text_Encoding::Utf8_Bom ? 3 : 0;
    while (start < size) {
        const char *end_p = static_cast<const char *>(memchr(d + start, '\n', size_t(size - start)));
        qint64 end = end_p ? end_p - d : size;
        // A lone CR also ends a line.
        if (const void *cr = memchr(d + start, '\r', size_t(end - start)))
            end = static_cast<const char *>(cr) - d;
        // An entry needs a word: blank lines and lines starting with "#" give none ("#" is
        // never the second byte of a GBK character).
        qint64 first = start;
        while (first < end && (d[first] == ' ' || d[first] == '\t'))
            ++first;
        if (first < end && d[first] != '#')
            entries.append({qint32(start), qint32(end - start)});
        qint64 next = end;
        if (next < size && d[next] == '\r')
            ++next;
        if (next < size && d[next] == '\n')
            ++next;
        start = next;
    }
    return true;
}

int Word_Course::Entry_Index_At(qint32 begin_pos) const
{
    const qint32 offset = begin_pos - 1;
    // The last entry starting at or before the offset, if the offset lies within it or in
    // the line end / blank lines after it; else the first entry after the offset.
    auto it = std::upper_bound(entries.begin(), entries.end(), offset,
        [](qint32 value, const Line_Place &line) { return value < line.Offset; });
    if (it != entries.begin()) {
        const Line_Place &before = *(it - 1);
        if (offset < before.Offset + before.Length)
            return int(it - entries.begin()) - 1;
    }
    const int index = int(it - entries.begin());
    return index < entries.size() ? index : 0;
}

bool Word_Course::Read_Entry(qint32 &begin_pos, Word_Entry &entry, bool &last_word) const
{
    entry = Word_Entry();
    last_word = false;
    if (entries.isEmpty()) {
        begin_pos = 1;
        last_word = true;
        return false;
    }
    const int index = begin_pos >= 1 ? Entry_Index_At(begin_pos) : 0;
    const Line_Place &place = entries.at(index);
    const QByteArray raw = QByteArray::fromRawData(bytes.constData() + place.Offset, place.Length);
    const QString line = Decode_Text(raw, utf8 ? Text_Encoding::Utf8 : Text_Encoding::Gbk).toLower();
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    entry.Word = (hash < 0 ? line : line.left(hash)).trimmed();
    entry.Explanation = hash < 0 ? QString() : line.mid(hash + 1).trimmed();
    if (index + 1 < entries.size()) {
        begin_pos = entries.at(index + 1).Offset + 1;
    } else {
        begin_pos = 1;
        last_word = true;
    }
    return true;
}
