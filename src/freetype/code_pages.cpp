/*
 * Decodes rich-text byte runs from Windows code pages into QString through iconv, and maps
 * characters back to two-byte GBK codes. A font character set number is first turned into a code
 * page by Code_Page_Of_Charset; Code_Page_Decoder then opens one iconv converter per code page on
 * first use, caches it in its hash and closes them all when it is destroyed. The GBK reverse table
 * is built once, on the first call to Gbk_Code_Of.
 */
#include "freetype/code_pages.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <vector>

// A fixed lookup from character set number to code page; any set not listed gives 0.
int Code_Page_Of_Charset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

namespace {
// Any code page not listed falls back to CP1252, so every code page has a converter name to try.
const char *Iconv_Name(int code_page)
{
    switch (code_page) {
    case 936: return "GB18030";
    case 932: return "CP932";
    case 949: return "CP949";
    case 950: return "BIG5-HKSCS";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    case 437: return "CP437";
    case 850: return "CP850";
    case 874: return "CP874";
    case 65001: return "UTF-8";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    default: return "CP1252";
    }
}

// Every character GBK writes with two bytes, by UTF-16 unit.
std::unique_ptr<std::vector<quint16>> Build_Gbk_Table()
{
    // One slot per UTF-16 unit (65536 entries), all 0, so a unit GBK never produces reads as "no
    // code".
    auto table = std::make_unique<std::vector<quint16>>(0x10000, 0);
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    // If the converter cannot be opened the table stays all zero and Gbk_Code_Of answers 0 for
    // every character.
    if (cd == iconv_t(-1))
        return table;
    for (int lead = 0x81; lead <= 0xfe; ++lead) {
        for (int trail = 0x40; trail <= 0xfe; ++trail) {
            // Trail byte 0x7f is skipped; the loops cover lead bytes 0x81 to 0xfe and trail bytes
            // 0x40 to 0xfe apart from it.
            if (trail == 0x7f)
                continue;
            char in[2] = {char(lead), char(trail)};
            char out[8];
            char *ip = in, *op = out;
            size_t il = 2, ol = sizeof out;
            // Resets the converter state so a pair that failed before cannot affect the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // A pair is kept only when it converts and uses exactly 2 of the 8 output bytes, that
            // is a single UTF-16 unit; pairs that fail or give a surrogate pair are dropped.
            if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || ol != sizeof out - 2)
                continue;
            const char16_t c = char16_t(quint8(out[0]) | (quint8(out[1]) << 8));
            auto &slot = (*table)[c];
            // When two byte pairs decode to the same unit, the first one met in loop order keeps
            // the slot.
            if (slot == 0)
                slot = quint16((lead << 8) | trail);
        }
    }
    iconv_close(cd);
    return table;
}
} // namespace

quint16 Gbk_Code_Of(char16_t c)
{
    // A function-local static, so the table is built on the first call only and kept for the rest
    // of the program.
    static const std::unique_ptr<std::vector<quint16>> table = Build_Gbk_Table();
    // Units below 0x80 always answer 0, whatever the table holds.
    return c < 0x80 ? 0 : (*table)[c];
}

Code_Page_Decoder::~Code_Page_Decoder()
{
    for (void *cd : std::as_const(converters))
        if (cd)
            iconv_close(iconv_t(cd));
}

// Returns the cached converter for a code page, opening it on first use.
void *Code_Page_Decoder::Converter(int code_page)
{
    auto it = converters.constFind(code_page);
    if (it != converters.constEnd())
        return it.value();
    // Opened for conversion to UTF-16LE, the layout Decode copies straight into QChar units.
    iconv_t cd = iconv_open("UTF-16LE", Iconv_Name(code_page));
    if (cd == iconv_t(-1))
        cd = iconv_open("UTF-16LE", "CP1252");
    // A code page whose converter could not be opened, even through the CP1252 fallback, is cached
    // as null, so the open is not retried on every call.
    void *stored = cd == iconv_t(-1) ? nullptr : static_cast<void *>(cd);
    converters.insert(code_page, stored);
    return stored;
}

QString Code_Page_Decoder::Decode(const QByteArray &bytes, int code_page)
{
    // Pure ASCII, including an empty array, is returned without any converter.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    if (code_page == 65001)
        return QString::fromUtf8(bytes);
    auto cd = iconv_t(Converter(code_page));
    if (!cd)
        return QString::fromLatin1(bytes);
    // Clears any shift state left over from an earlier Decode on the same cached converter.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QString out;
    out.reserve(bytes.size());
    char buffer[4096];
    char *in = const_cast<char *>(bytes.constData());
    size_t in_left = size_t(bytes.size());
    while (in_left > 0) {
        char *o = buffer;
        size_t out_left = sizeof buffer;
        const size_t rc = iconv(cd, &in, &in_left, &o, &out_left);
        // Whatever was converted before a stop is appended: bytes written divided by 2 give the
        // UTF-16 units.
        out.append(reinterpret_cast<const QChar *>(buffer), qsizetype(sizeof buffer - out_left) / 2);
        // E2BIG only means the 4096-byte buffer filled up; the loop runs again with an empty
        // buffer and carries on from where iconv stopped.
        if (rc == size_t(-1) && errno != E2BIG) {
            // A byte the code page cannot read, or a lead byte cut off at the end.
            out.append(QChar(0xfffd));
            // Skips one byte past the bad one and resets the state. For example, with three bytes
            // whose last is a lone lead byte, the first two convert, and then U+FFFD stands for
            // the third.
            ++in;
            --in_left;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}
