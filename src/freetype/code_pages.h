#pragma once
// The Windows code pages rich-text files name: \ansicpgN for the document, \fcharsetN or
// \cpgN for a font. Bytes written as \'hh are in the code page of the font in use.
#include <QByteArray>
#include <QHash>
#include <QString>

// The code page a font character set stands for (0 when the set names none, as the
// symbol set does: its bytes are read in the document's code page).
int Code_Page_Of_Charset(int charset);

// The two GBK bytes of a character (code page 936), 0 when GBK lacks it or it is ASCII.
quint16 Gbk_Code_Of(char16_t c);

// Decodes bytes of one code page; opened converters are kept for the converter's life.
// Bytes a code page cannot read become U+FFFD; an unknown code page reads as Windows-1252.
class Code_Page_Decoder {
public:
    Code_Page_Decoder() = default;
    ~Code_Page_Decoder();
    Code_Page_Decoder(const Code_Page_Decoder &) = delete;
    Code_Page_Decoder &operator=(const Code_Page_Decoder &) = delete;
    QString Decode(const QByteArray &bytes, int code_page);

private:
    void *Converter(int code_page);
    QHash<int, void *> converters;
};
