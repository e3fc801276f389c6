/*
 * Detects and converts text-file encodings: a UTF-8 BOM, valid non-ASCII UTF-8, or GBK as the
 * fallback. GBK is decoded through iconv as GB18030 with bad bytes replaced, and encoded one
 * character at a time so an unmappable character becomes a single "?". Text_File keeps the raw
 * bytes and splits them into lines that remember their byte offset and length, decoding each line
 * with the file's encoding. Whole-file reads decode the bytes as they are; writes go through
 * QSaveFile.
 */
#include "platform/text_file.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

// Each lead byte fixes the sequence length: 110xxxxx takes one continuation byte, 1110xxxx two,
// 11110xxx three; any other high byte, such as a stray continuation byte, fails. Overlong forms,
// values above 0x10FFFF and surrogates are rejected. E.g. C3 A9 gives 0xE9, at least 0x80, and
// passes; C0 80 gives 0, below 0x80, and fails.
bool Is_Valid_Utf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if ((c & 0xe0) == 0xc0) {
            extra = 1;
            code = c & 0x1f;
            min = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            code = c & 0x0f;
            min = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            code = c & 0x07;
            min = 0x10000;
        } else
            return false;
        // With the lead at p, fewer than extra+1 bytes left means the sequence is cut off at the
        // end.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3f);
        }
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        p += extra + 1;
    }
    return true;
}

Text_Encoding Detect_Encoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Text_Encoding::Utf8_Bom;
    // Pure ASCII, including an empty array, is reported as GBK, which decodes it the same as
    // UTF-8.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (!ascii && Is_Valid_Utf8(bytes))
        return Text_Encoding::Utf8;
    return Text_Encoding::Gbk;
}

namespace {
QString Decode_Gbk(const QByteArray &bytes)
{
    // GB18030 is a superset of GBK; invalid bytes become U+FFFD instead of stopping the read.
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    // Without a converter the bytes are read as Latin-1, one character per byte.
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QString out;
    out.reserve(bytes.size());
    // Output is converted in 4096-byte chunks; E2BIG only means the chunk is full, so the loop
    // appends it and continues.
    QByteArray buffer(4096, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t in_left = size_t(bytes.size());
    while (in_left > 0) {
        char *o = buffer.data();
        size_t out_left = size_t(buffer.size());
        const size_t rc = iconv(cd, &in, &in_left, &o, &out_left);
        // Appends the UTF-16 units produced, half the bytes written.
        out.append(reinterpret_cast<const QChar *>(buffer.constData()), (buffer.size() - qsizetype(out_left)) / 2);
        if (rc == size_t(-1) && errno != E2BIG) {
            // EILSEQ or a truncated sequence at the end: skip one byte.
            out.append(QChar(0xfffd));
            ++in;
            --in_left;
        }
    }
    iconv_close(cd);
    return out;
}
} // namespace

QString Decode_Text(const QByteArray &bytes, Text_Encoding encoding)
{
    switch (encoding) {
    // The BOM is stripped only when present, so BOM-less bytes passed as Utf8_Bom still decode
    // whole.
    case Text_Encoding::Utf8_Bom: return QString::fromUtf8(bytes.mid(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0));
    case Text_Encoding::Utf8: return QString::fromUtf8(bytes);
    case Text_Encoding::Gbk: break;
    }
    return Decode_Gbk(bytes);
}

QString Decode_Text(const QByteArray &bytes)
{
    return Decode_Text(bytes, Detect_Encoding(bytes));
}

QByteArray Encode_Gbk(const QString &text, bool *lossless)
{
    if (lossless)
        *lossless = true;
    QByteArray out;
    iconv_t cd = iconv_open("GBK", "UTF-16LE");
    if (cd == iconv_t(-1))
        return text.toLatin1();
    out.reserve(text.size() * 2);
    char buffer[8];
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate with a following unit is converted together with it; a lone final one
        // goes alone, fails and becomes "?".
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData() + i));
        size_t in_left = size_t(n) * 2;
        char *o = buffer;
        size_t out_left = sizeof buffer;
        if (iconv(cd, &in, &in_left, &o, &out_left) == size_t(-1)) {
            // Resets the converter's state after a failure before the next character.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            out.append('?');
            if (lossless)
                *lossless = false;
        } else {
            out.append(buffer, qsizetype(sizeof buffer - out_left));
        }
        // Skips the low surrogate consumed with its pair.
        i += n - 1;
    }
    iconv_close(cd);
    return out;
}

bool Text_File::Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return Load_Bytes(file.readAll());
}

bool Text_File::Load_Bytes(const QByteArray &data)
{
    bytes = data;
    lines.clear();
    encoding = Detect_Encoding(bytes);
    // Offsets count from the start of the byte array, so with a BOM the first line starts at
    // offset 3.
    qint64 start = encoding == Text_Encoding::Utf8_Bom ? 3 : 0;
    const qint64 size = bytes.size();
    const char *d = bytes.constData();
    while (start < size) {
        qint64 end = start;
        while (end < size && d[end] != '\n' && d[end] != '\r')
            ++end;
        Text_Line line;
        line.Byte_Offset = start;
        line.Byte_Length = end - start;
        // A BOM file is decoded as plain UTF-8 because the BOM is not in any line's bytes;
        // fromRawData wraps the slice without copying it.
        line.Text = Decode_Text(QByteArray::fromRawData(d + start, end - start),
            encoding == Text_Encoding::Gbk ? Text_Encoding::Gbk : Text_Encoding::Utf8);
        lines.append(line);
        // CR, LF or CR LF is consumed as one line end; e.g. "a\r\nb" gives lines at offsets 0 and
        // 3, "a\n\nb" an empty line at offset 2, and a final line end adds no empty line.
        if (end < size && d[end] == '\r')
            ++end;
        if (end < size && d[end] == '\n')
            ++end;
        start = end;
    }
    return true;
}

int Text_File::Line_At_Or_After(qint64 byte_offset) const
{
    // The binary search relies on ascending offsets, which Load_Bytes produces; e.g. offsets 0, 3,
    // 7 and a query of 4 give index 2.
    auto it = std::lower_bound(lines.begin(), lines.end(), byte_offset,
        [](const Text_Line &line, qint64 offset) { return line.Byte_Offset < offset; });
    return int(it - lines.begin());
}

bool Read_Text_File(const QString &path, QString &text, Text_Encoding *encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const Text_Encoding e = Detect_Encoding(bytes);
    if (encoding)
        *encoding = e;
    text = Decode_Text(bytes, e);
    return true;
}

bool Write_Text_File(const QString &path, const QString &text, Text_Encoding encoding)
{
    QByteArray bytes;
    switch (encoding) {
    // Called without the lossless pointer, so unmappable characters become "?" silently.
    case Text_Encoding::Gbk: bytes = Encode_Gbk(text); break;
    case Text_Encoding::Utf8: bytes = text.toUtf8(); break;
    case Text_Encoding::Utf8_Bom: bytes = "\xEF\xBB\xBF" + text.toUtf8(); break;
    }
    // Written whole or not at all: a full disk never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write returns before commit, so QSaveFile discards its temporary file and the target
    // keeps its old contents.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
