#pragma once
// Reading and writing the installation's text files. Lessons, word courses, dictionaries
// and game texts are GBK with CR LF line ends; learners' own files may be UTF-8 (with or
// without a byte-order mark). Offsets into a file are always byte offsets.
#include <QByteArray>
#include <QList>
#include <QString>

enum class Text_Encoding { Gbk, Utf8, Utf8_Bom };

// The encoding of a file's bytes: a BOM or valid UTF-8 holding non-ASCII means UTF-8,
// anything else is read as GBK (pure ASCII reads the same either way).
Text_Encoding Detect_Encoding(const QByteArray &bytes);
QString Decode_Text(const QByteArray &bytes, Text_Encoding encoding);
QString Decode_Text(const QByteArray &bytes);
// GBK bytes of a text; characters GBK lacks become "?" and set *lossless to false.
QByteArray Encode_Gbk(const QString &text, bool *lossless = nullptr);
bool Is_Valid_Utf8(const QByteArray &bytes);

// One line of a text file with the byte offset where it starts (0-based) and its length
// in bytes without the line end.
struct Text_Line {
    QString Text;
    qint64 Byte_Offset = 0;
    qint64 Byte_Length = 0;
};

// A whole text file, split into lines at CR LF, LF or a lone CR.
class Text_File {
public:
    bool Load(const QString &path);
    bool Load_Bytes(const QByteArray &bytes);
    const QList<Text_Line> &Lines() const { return lines; }
    Text_Encoding Encoding() const { return encoding; }
    const QByteArray &Bytes() const { return bytes; }
    // Index of the line starting at or after the byte offset (lines.size() when none).
    int Line_At_Or_After(qint64 byte_offset) const;

private:
    QByteArray bytes;
    QList<Text_Line> lines;
    Text_Encoding encoding = Text_Encoding::Gbk;
};

// Whole-file helpers: the text with line ends as they are.
bool Read_Text_File(const QString &path, QString &text, Text_Encoding *encoding = nullptr);
bool Write_Text_File(const QString &path, const QString &text, Text_Encoding encoding);
