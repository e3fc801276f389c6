/*
 * Turns a QTextDocument into rich-text bytes in one pass over its blocks and fragments. Run writes
 * each block's paragraph control words and each fragment's character words and escaped text into
 * body. Along the way, Font_Index and Color_Index grow the font and colour tables. Only after the
 * last block does Run write the header and both tables, then append body, because the tables are
 * complete only once the whole document has been seen. Rtf_Write builds a fresh Writer for each
 * call.
 */
#include "freetype/rtf_writer.h"

#include "freetype/code_pages.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace {

// Indexed by a 4-bit nibble (0–15) to spell each GBK byte as two lowercase hex digits after \'.
const char Hex_Digits[] = "0123456789abcdef";

class Writer {
public:
    // Registers the default family first so it gets font index 0, which the header's \deff0 names
    // as the default font.
    explicit Writer(const QTextDocument *document) : document(document)
    {
        const QFont f = document->defaultFont();
        default_family = f.family();
        // A document font given in pixels has no point size (it reports -1), so 12 pt stands in
        // for runs that have no size of their own.
        default_size = f.pointSizeF() > 0 ? f.pointSizeF() : 12.0;
        Font_Index(default_family);
        colors.append(QColor()); // entry 0: automatic
    }
    QByteArray Run();

private:
    int Font_Index(const QString &family);
    int Color_Index(const QColor &color);
    void Block_Header(const QTextBlockFormat &f);
    void Char_Header(const QTextCharFormat &f);
    void Text(QStringView text);
    void Escaped_Name(const QString &name, QByteArray &out) const;

    const QTextDocument *document;
    QString default_family;
    double default_size = 12;
    QStringList font_names;
    // Maps a family name to its position in font_names, so each name appears once in the table
    // however many runs use it.
    QHash<QString, int> font_index;
    QList<QColor> colors;
    // Keyed by RGB only, so two colours that differ only in alpha share one table entry; the
    // invalid colour in entry 0 is never inserted, so every real colour gets index 1 or higher.
    QHash<QRgb, int> color_index;
    QByteArray body;
};

int Writer::Font_Index(const QString &family)
{
    // An empty family falls back to the default family, so it shares index 0 instead of adding a
    // nameless table entry.
    const QString name = family.isEmpty() ? default_family : family;
    auto it = font_index.constFind(name);
    if (it != font_index.constEnd())
        return it.value();
    const int index = int(font_names.size());
    font_names.append(name);
    font_index.insert(name, index);
    return index;
}

int Writer::Color_Index(const QColor &color)
{
    const QRgb rgb = color.rgb();
    auto it = color_index.constFind(rgb);
    if (it != color_index.constEnd())
        return it.value();
    const int index = int(colors.size());
    colors.append(color);
    color_index.insert(rgb, index);
    return index;
}

void Writer::Block_Header(const QTextBlockFormat &f)
{
    // \pard resets all paragraph properties, so indents or alignment from the previous block never
    // carry over; only values that differ from the defaults are written.
    body += "\\pard";
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested first; left alignment writes nothing, because it is the reader's default
    // once \pard has reset the paragraph.
    if (a & Qt::AlignHCenter)
        body += "\\qc";
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
        body += "\\qr";
    else if (a & Qt::AlignJustify)
        body += "\\qj";
    // Margins are taken as pixels at 15 twips each, e.g. a 10 px left margin becomes \li150.
    auto twips = [](double px) { return QByteArray::number(qRound(px * 15)); };
    if (f.leftMargin() != 0)
        body += "\\li" + twips(f.leftMargin());
    if (f.rightMargin() != 0)
        body += "\\ri" + twips(f.rightMargin());
    if (f.textIndent() != 0)
        body += "\\fi" + twips(f.textIndent());
    if (f.topMargin() != 0)
        body += "\\sb" + twips(f.topMargin());
    if (f.bottomMargin() != 0)
        body += "\\sa" + twips(f.bottomMargin());
}

void Writer::Char_Header(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    // Only the first family of the list is written, since the table holds a single name per index.
    const QString family = families.isEmpty() ? default_family : families.first();
    double size = f.fontPointSize();
    if (size <= 0)
        size = default_size;
    // \plain resets every character property, so each fragment only has to write the flags it has
    // on, and a bold run followed by a plain one needs no \b0.
    body += "\\plain\\f" + QByteArray::number(Font_Index(family));
    // \fs counts half points, e.g. 10.5 pt → 21; the result is clamped to 2..3276.
    body += "\\fs" + QByteArray::number(qBound(2, int(std::lround(size * 2)), 3276));
    if (f.fontWeight() >= QFont::DemiBold)
        body += "\\b";
    if (f.fontItalic())
        body += "\\i";
    if (f.fontUnderline())
        body += "\\ul";
    if (f.fontStrikeOut())
        body += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        body += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        body += "\\sub";
    const QBrush fore = f.foreground();
    if (fore.style() != Qt::NoBrush)
        body += "\\cf" + QByteArray::number(Color_Index(fore.color()));
    const QBrush back = f.background();
    if (back.style() != Qt::NoBrush)
        body += "\\highlight" + QByteArray::number(Color_Index(back.color()));
    // Ends the last control word, so text that starts with a letter or digit is not read as part
    // of it.
    body += ' ';
}

void Writer::Text(QStringView text)
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case '\\': body += "\\\\"; continue;
        case '{': body += "\\{"; continue;
        case '}': body += "\\}"; continue;
        case '\t': body += "\\tab "; continue;
        // QTextDocument keeps soft line breaks inside a block as U+2028; they and stray CR/LF
        // become \line rather than new paragraphs.
        case 0x2028:
        case '\n':
        case '\r': body += "\\line "; continue;
        case 0x00a0: body += "\\~"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7f || c == 0xfffc)
            continue; // control characters and object marks have no text
        if (c < 0x80) {
            body += char(c);
            continue;
        }
        body += "\\u" + QByteArray::number(c >= 0x8000 ? int(c) - 0x10000 : int(c));
        // The fallback for readers without Unicode: two bytes, as \uc2 announces.
        const quint16 gbk = Gbk_Code_Of(c);
        if (gbk) {
            body += "\\'";
            body += Hex_Digits[gbk >> 12];
            body += Hex_Digits[(gbk >> 8) & 15];
            body += "\\'";
            body += Hex_Digits[(gbk >> 4) & 15];
            body += Hex_Digits[gbk & 15];
        } else {
            body += "??";
        }
    }
}

// A font name in the table: GBK bytes under \fcharset134, \uN where GBK has no bytes.
void Writer::Escaped_Name(const QString &name, QByteArray &out) const
{
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        // These characters are dropped because ; ends a table entry and braces or a backslash
        // would break the font group.
        if (c == '\\' || c == '{' || c == '}' || c == ';' || c < 0x20)
            continue;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const quint16 gbk = Gbk_Code_Of(c);
        if (gbk) {
            out += "\\'";
            out += Hex_Digits[gbk >> 12];
            out += Hex_Digits[(gbk >> 8) & 15];
            out += "\\'";
            out += Hex_Digits[(gbk >> 4) & 15];
            out += Hex_Digits[gbk & 15];
        } else {
            out += "\\u" + QByteArray::number(c >= 0x8000 ? int(c) - 0x10000 : int(c)) + "??";
        }
    }
}

QByteArray Writer::Run()
{
    // Reserves about four output bytes per character plus room for control words, to avoid
    // repeated growth.
    body.reserve(document->characterCount() * 4 + 256);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        Block_Header(block.blockFormat());
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            Char_Header(fragment.charFormat());
            Text(fragment.text());
            any = true;
        }
        // An empty block still gets character words from the block's own format, so an empty line
        // keeps its font and size.
        if (!any)
            Char_Header(block.charFormat());
        body += "\\par\r\n";
    }

    QByteArray out;
    out.reserve(body.size() + 512);
    out += "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc2\\deflang2052\r\n{\\fonttbl";
    for (int i = 0; i < font_names.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 ";
        Escaped_Name(font_names.at(i), out);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    // The table opens with a bare ";" for entry 0 (automatic), so loop index i matches the \cfN
    // and \highlightN numbers used in body.
    for (int i = 1; i < colors.size(); ++i) {
        const QColor &c = colors.at(i);
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    }
    out += "}\r\n{\\*\\generator KX " KX_VERSION ";}\\viewkind4\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

} // namespace

QByteArray Rtf_Write(const QTextDocument *document)
{
    // A null document yields an empty byte array.
    if (!document)
        return QByteArray();
    return Writer(document).Run();
}
