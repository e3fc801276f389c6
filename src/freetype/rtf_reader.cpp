#include "freetype/rtf_reader.h"

#include "freetype/code_pages.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Groups nested deeper than this are skipped whole (word processors stay far below it).
constexpr std::size_t Max_Depth = 200;
constexpr int Max_Unicode_Skip = 16;
constexpr int Default_Size = 24; // half-points: 12 pt

// Where the plain text of a group goes; set by table words in Word_Of and inherited by child
// groups.
enum class Dest {
    Text, // shown text
    Font_Table,
    Color_Table,
    Upr, // the ANSI half of \upr: hidden; its \*\ud child is read
};

// Compared with == in Emit to tell whether the run's format must be rebuilt.
struct Char_State {
    int Font = -1; // -1: the document's default font
    int Size = Default_Size;
    bool Bold = false, Italic = false, Underline = false, Strike = false, Hidden = false;
    int Fore = 0, Back = 0; // colour-table indexes, 0 = automatic
    int Vertical = 0; // 1 superscript, 2 subscript
    // The associated properties (\ab, \ai, \af, \afs) of double-byte text (\dbch), which
    // some writers give Chinese text apart from Latin text; -1: not given.
    bool Double_Byte = false;
    int A_Bold = -1, A_Italic = -1, A_Font = -1, A_Size = -1;
    bool operator==(const Char_State &) const = default;
};

struct Para_State {
    int Align = 0; // 0 left, 1 centre, 2 right, 3 justified
    int Left = 0, Right = 0, First = 0, Before = 0, After = 0; // twips
};

struct Group {
    Char_State Chr;
    Para_State Para;
    int Uc = 1;
    Dest Where = Dest::Text;
    bool Star = false;
    bool Font_Entry = false; // a {\fN …;} entry of the font table
};

struct Font_Info {
    QString Name;
    int Code_Page = 0; // 0: the document's
};

// Several control words share one value, such as sect and page, which both break the paragraph
// like par.
enum class Word {
    Unknown,
    Skip_Dest,
    Fonttbl,
    Colortbl,
    Upr,
    Ud,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Pard,
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    Ulnone,
    Strike,
    Striked,
    Cf,
    Cb,
    Super,
    Sub,
    Nosupersub,
    V,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Uc,
    U,
    Ansicpg,
    Deff,
    Mac,
    Pc,
    Pca,
    Fcharset,
    Cpg,
    Red,
    Green,
    Blue,
    Bin,
    Emdash,
    Endash,
    Bullet,
    Lquote,
    Rquote,
    Ldblquote,
    Rdblquote,
    Emspace,
    Enspace,
    Qmspace,
    Loch,
    Dbch,
    Ab,
    Ai,
    Af,
    Afs,
};

// Built once on first use; the keys view string literals, so a lookup by a string_view of the
// input needs no copy. A name not in the table gives Word::Unknown in Word_Of.
const std::unordered_map<std::string_view, Word> &Words()
{
    static const std::unordered_map<std::string_view, Word> words = [] {
        std::unordered_map<std::string_view, Word> w = {
            {"fonttbl", Word::Fonttbl},
            {"colortbl", Word::Colortbl},
            {"upr", Word::Upr},
            {"ud", Word::Ud},
            {"par", Word::Par},
            {"sect", Word::Par},
            {"page", Word::Par},
            {"line", Word::Line},
            {"tab", Word::Tab},
            {"cell", Word::Cell},
            {"nestcell", Word::Cell},
            {"row", Word::Row},
            {"nestrow", Word::Row},
            {"pard", Word::Pard},
            {"plain", Word::Plain},
            {"f", Word::F},
            {"fs", Word::Fs},
            {"b", Word::B},
            {"i", Word::I},
            {"ulnone", Word::Ulnone},
            {"strike", Word::Strike},
            {"striked", Word::Striked},
            {"cf", Word::Cf},
            {"cb", Word::Cb},
            {"chcbpat", Word::Cb},
            {"highlight", Word::Cb},
            {"super", Word::Super},
            {"sub", Word::Sub},
            {"nosupersub", Word::Nosupersub},
            {"v", Word::V},
            {"ql", Word::Ql},
            {"qc", Word::Qc},
            {"qr", Word::Qr},
            {"qj", Word::Qj},
            {"qd", Word::Qj},
            {"li", Word::Li},
            {"lin", Word::Li},
            {"ri", Word::Ri},
            {"rin", Word::Ri},
            {"fi", Word::Fi},
            {"sb", Word::Sb},
            {"sa", Word::Sa},
            {"uc", Word::Uc},
            {"u", Word::U},
            {"ansicpg", Word::Ansicpg},
            {"deff", Word::Deff},
            {"mac", Word::Mac},
            {"pc", Word::Pc},
            {"pca", Word::Pca},
            {"fcharset", Word::Fcharset},
            {"cpg", Word::Cpg},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
            {"bin", Word::Bin},
            {"emdash", Word::Emdash},
            {"endash", Word::Endash},
            {"bullet", Word::Bullet},
            {"lquote", Word::Lquote},
            {"rquote", Word::Rquote},
            {"ldblquote", Word::Ldblquote},
            {"rdblquote", Word::Rdblquote},
            {"emspace", Word::Emspace},
            {"enspace", Word::Enspace},
            {"qmspace", Word::Qmspace},
            {"loch", Word::Loch},
            {"hich", Word::Loch},
            {"dbch", Word::Dbch},
            {"ab", Word::Ab},
            {"ai", Word::Ai},
            {"af", Word::Af},
            {"afs", Word::Afs},
        };
        // Underline in any of its line styles.
        for (const char *ul : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                 "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            w.emplace(ul, Word::Ul);
        // Destinations whose content is never shown (pictures, objects, headers and
        // footers, notes, document information, style and list definitions …).
        for (const char *d : {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
                 "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "xe", "tc",
                 "txe", "rxe", "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
                 "nonshppict", "shp", "shpinst", "shptxt", "sp", "sn", "sv", "datastore", "themedata",
                 "colorschememapping", "latentstyles", "pgdsctbl", "mmathPr", "xmlnstbl", "fchars", "lchars",
                 "pnseclvl", "template", "filetbl", "bkmkstart", "bkmkend", "protusertbl", "docvar", "userprops",
                 "wgrffmtfilter", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "comment", "author",
                 "operator", "title", "subject", "keywords", "doccomm", "hlinkbase", "objdata", "objclass", "result",
                 "do", "pn", "falt", "panose", "fontemb", "fontfile", "listpicture", "background", "pgptbl", "defchp",
                 "defpap", "passwordhash", "ts", "tsrowd", "formfield", "datafield"})
            w.emplace(d, Word::Skip_Dest);
        return w;
    }();
    return words;
}

bool Is_Letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Returns -1 for a non-hex character, which makes Control drop a malformed \' escape.
int Hex_Value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    // p and end point into bytes, which must outlive Run; the cursor starts at the document's
    // beginning.
    Reader(QTextDocument *document, const QByteArray &bytes)
        : p(bytes.constData()), end(bytes.constData() + bytes.size()), cursor(document)
    {
    }
    void Run();

private:
    Group &Top() { return stack.back(); }
    void Open_Group();
    void Close_Group();
    void Skip_Group();
    void Control();
    void Word_Of(std::string_view word, bool has_param, int param);
    void Text_Bytes(const char *from, const char *to);
    void Text_Byte(char c);
    void Flush_Bytes();
    void Emit(const QString &text);
    void Emit(QChar c) { Emit(QString(c)); }
    void Flush_Run();
    void Paragraph_Break();
    int Code_Page() const;
    QTextCharFormat Char_Format(const Char_State &s) const;
    QTextBlockFormat Block_Format(const Para_State &s) const;
    void Finish_Font_Entry();
    void Skip_Fallback();

    const char *p;
    const char *end;
    QTextCursor cursor;
    // Becomes empty only after the outermost group closes, which also sets finished.
    std::vector<Group> stack;
    bool finished = false;

    QHash<int, Font_Info> fonts;
    // One entry per ';' of the colour table, in order; Char_Format never applies index 0, as \cf0
    // means automatic.
    QList<QColor> colors;
    int default_font = 0;
    // Stays 1252 unless \ansicpg, \mac, \pc or \pca sets it; used for text and font names whose
    // font gives no code page.
    int document_code_page = 1252;
    Code_Page_Decoder decoder;

    // The font-table entry being read.
    int entry_index = -1;
    int entry_code_page = 0;
    QByteArray entry_bytes;
    QString entry_name;
    // The colour being read.
    int red = 0, green = 0, blue = 0;
    // Tells an empty entry (';' alone, the automatic colour) apart from black.
    bool color_given = false;

    // Raw bytes, \'hh escapes included, decoded together so a double-byte character written as two
    // escapes decodes as one character.
    QByteArray pending_bytes;
    int unicode_skip = 0;
    // run_text, run_state and run_format describe text of one format not yet inserted.
    QString run_text;
    Char_State run_state;
    QTextCharFormat run_format;
    bool run_format_made = false;
    // A \par was seen; the new block is made only when more text comes.
    bool pending_break = false;
    // A \cell was seen; a tab goes before the next text of the row.
    bool pending_cell = false;
};

void Reader::Run()
{
    // Up to the opening brace of the document group.
    while (p < end && *p != '{')
        ++p;
    // No '{' at all: nothing is inserted.
    if (p == end)
        return;
    ++p;
    stack.push_back(Group());
    // One edit block, so the whole import is a single undo step.
    cursor.beginEditBlock();
    while (p < end && !finished) {
        const char c = *p;
        if (c == '{') {
            ++p;
            Open_Group();
        } else if (c == '}') {
            ++p;
            Close_Group();
        } else if (c == '\\') {
            ++p;
            Control();
        } else if (c == '\r' || c == '\n') {
            // Line ends in the source are not text; only a backslash before one breaks the
            // paragraph.
            ++p;
        } else {
            // A stretch of plain text up to the next special character.
            const char *from = p;
            while (p < end && *p != '{' && *p != '}' && *p != '\\' && *p != '\r' && *p != '\n')
                ++p;
            Text_Bytes(from, p);
        }
    }
    // Also reached when the file ends before its closing brace, so the last text is not lost.
    Flush_Bytes();
    Flush_Run();
    if (!pending_break && !stack.empty())
        cursor.setBlockFormat(Block_Format(Top().Para));
    cursor.endEditBlock();
}

void Reader::Open_Group()
{
    // Flushed before the state changes, so the bytes decode with the code page in force when they
    // were read.
    Flush_Bytes();
    unicode_skip = 0;
    // Too deep: a copy is pushed so the pop in Skip_Group balances, and the group is skipped with
    // all its children.
    if (stack.size() >= Max_Depth) {
        stack.push_back(Top());
        Skip_Group();
        return;
    }
    Group g = Top();
    g.Star = false;
    g.Font_Entry = false;
    // Each child group of the font table starts a new entry, finishing one left open; groups
    // deeper inside an entry have Font_Entry set on their parent and start none.
    if (g.Where == Dest::Font_Table && !Top().Font_Entry) {
        // A {\fN …;} entry of the table (groups inside an entry belong to it).
        g.Font_Entry = true;
        Finish_Font_Entry();
    }
    const Dest parent = g.Where;
    stack.push_back(g);
    if (parent == Dest::Upr) {
        // Only the Unicode half (\*\ud) of \upr is read.
        static constexpr std::string_view ud = "\\*\\ud";
        if (end - p >= qsizetype(ud.size()) && std::string_view(p, ud.size()) == ud
            && (end - p == qsizetype(ud.size()) || !Is_Letter(p[ud.size()]))) {
            p += ud.size();
            if (p < end && *p == ' ')
                ++p;
            Top().Where = Dest::Text;
        } else {
            Skip_Group();
        }
    }
}

void Reader::Close_Group()
{
    Flush_Bytes();
    unicode_skip = 0;
    // An entry ends when its own group closes, or when the font-table group itself closes under a
    // non-table parent, which ends a last entry written without ';'.
    if (Top().Font_Entry
        || (Top().Where == Dest::Font_Table && stack.size() >= 2 && stack[stack.size() - 2].Where != Dest::Font_Table))
        Finish_Font_Entry();
    stack.pop_back();
    // The outermost group has closed; Run ignores any bytes after it.
    if (stack.empty())
        finished = true;
}

// Skips the rest of the group just opened, up to and including its closing brace.
void Reader::Skip_Group()
{
    Flush_Bytes();
    int depth = 1;
    while (p < end) {
        const char c = *p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                break;
        } else if (c == '\\' && p < end) {
            if (!Is_Letter(*p)) {
                ++p;
                continue;
            }
            const char *word = p;
            while (p < end && Is_Letter(*p) && p - word < 32)
                ++p;
            const std::string_view name(word, std::size_t(p - word));
            bool negative = false;
            if (p < end && *p == '-') {
                negative = true;
                ++p;
            }
            qint64 value = 0;
            int digits = 0;
            // Digits past the tenth are consumed but not counted, which keeps value within qint64.
            while (p < end && *p >= '0' && *p <= '9') {
                if (digits++ < 10)
                    value = value * 10 + (*p - '0');
                ++p;
            }
            if (p < end && *p == ' ')
                ++p;
            if (name == "bin" && !negative && value > 0)
                p += qMin<qint64>(value, end - p);
        }
    }
    // Pops the group being skipped, whose '{' was already pushed, and ends the run if it was the
    // outermost.
    stack.pop_back();
    if (stack.empty())
        finished = true;
}

void Reader::Control()
{
    if (p == end)
        return;
    const char c = *p;
    if (Is_Letter(c)) {
        const char *word = p;
        while (p < end && Is_Letter(*p))
            ++p;
        // Control words are at most 32 letters; a longer one is no word we know.
        const std::string_view name(word, std::size_t(qMin<qsizetype>(p - word, 33)));
        bool negative = false;
        bool has_param = false;
        // A '-' is a sign only when a digit follows; otherwise it stays in the input as text.
        if (p < end && *p == '-' && p + 1 < end && p[1] >= '0' && p[1] <= '9') {
            negative = true;
            ++p;
        }
        qint64 value = 0;
        int digits = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            has_param = true;
            if (digits++ < 10)
                value = value * 10 + (*p - '0');
            ++p;
        }
        if (p < end && *p == ' ')
            ++p;
        if (negative)
            value = -value;
        value = qBound<qint64>(-2147483647LL, value, 2147483647LL);
        // Example: \fs28 followed by a space gives name fs, has_param true and param 28, and the
        // space is consumed as the delimiter.
        Word_Of(name, has_param, int(value));
        return;
    }
    ++p;
    switch (c) {
    case '\'': {
        int byte = -1;
        if (end - p >= 2 && Hex_Value(p[0]) >= 0 && Hex_Value(p[1]) >= 0) {
            byte = Hex_Value(p[0]) * 16 + Hex_Value(p[1]);
            p += 2;
        }
        if (byte < 0)
            return;
        if (unicode_skip > 0) {
            --unicode_skip;
            return;
        }
        // In the font table the byte belongs to the entry's name; elsewhere it waits in
        // pending_bytes for decoding.
        if (Top().Where == Dest::Font_Table)
            entry_bytes.append(char(byte));
        else
            pending_bytes.append(char(byte));
        return;
    }
    // Marks the next control word's destination as optional; checked in Word_Of.
    case '*': Top().Star = true; return;
    case '\\':
    case '{':
    // Escaped braces and backslashes are text, subject to fallback skipping and to the destination
    // like any byte.
    case '}': Text_Byte(c); return;
    case '~':
        // Flushed first so earlier bytes stay before the inserted character.
        Flush_Bytes();
        Emit(QChar(0x00a0));
        return;
    case '_':
        Flush_Bytes();
        Emit(QChar(0x2011));
        return;
    case '\r':
    // A backslash before a line end is a paragraph break.
    case '\n': Word_Of("par", false, 0); return;
    default: return; // \- (optional hyphen), \: and the like show nothing
    }
}

void Reader::Skip_Fallback()
{
    // A control word counts as one character of a \uN fallback.
    if (unicode_skip > 0)
        --unicode_skip;
}

void Reader::Word_Of(std::string_view name, bool has_param, int param)
{
    // Decodes pending text before any state change, so it keeps the font and code page it was
    // written under.
    Flush_Bytes();
    const auto &words = Words();
    const auto found = words.find(name);
    const Word w = found == words.end() ? Word::Unknown : found->second;
    Group &g = Top();
    // A toggle is on with no parameter or a nonzero one: \b and \b1 turn bold on, \b0 turns it
    // off.
    const bool on = !has_param || param != 0;

    if (g.Star && w != Word::Ud && w != Word::Fonttbl && w != Word::Colortbl) {
        // An optional destination: skipped whole (a known one is skipped anyway).
        Skip_Group();
        return;
    }
    if (w == Word::Skip_Dest) {
        Skip_Group();
        return;
    }
    if (w != Word::U)
        Skip_Fallback();

    switch (w) {
    // Table words set the destination of the group that holds them, so it ends at that group's
    // brace.
    case Word::Fonttbl: g.Where = Dest::Font_Table; return;
    case Word::Colortbl:
        g.Where = Dest::Color_Table;
        red = green = blue = 0;
        color_given = false;
        return;
    case Word::Upr: g.Where = Dest::Upr; return;
    case Word::Ud: g.Where = Dest::Text; return;
    case Word::Ansicpg:
        if (param > 0)
            document_code_page = param;
        return;
    case Word::Mac: document_code_page = 10000; return;
    case Word::Pc: document_code_page = 437; return;
    case Word::Pca: document_code_page = 850; return;
    case Word::Deff: default_font = param; return;
    // Bounded to 0..16 and stored in the group, so it ends at the brace.
    case Word::Uc: g.Uc = qBound(0, param, Max_Unicode_Skip); return;
    case Word::Bin:
        // Binary data is passed over in any destination, bounded by the end of the input.
        if (param > 0)
            p += qMin<qint64>(param, end - p);
        return;
    default: break;
    }

    if (g.Where == Dest::Font_Table) {
        switch (w) {
        case Word::F:
            // For entries written one after another without groups, a new \f finishes the previous
            // one when it has collected a name.
            if (entry_index >= 0 && (!entry_bytes.isEmpty() || !entry_name.isEmpty()))
                Finish_Font_Entry();
            entry_index = param;
            entry_code_page = 0;
            entry_bytes.clear();
            entry_name.clear();
            return;
        case Word::Fcharset:
            // \cpg wins over \fcharset in either order, because \fcharset applies only while no
            // code page is set.
            if (entry_code_page == 0)
                entry_code_page = Code_Page_Of_Charset(param);
            return;
        case Word::Cpg:
            if (param > 0)
                entry_code_page = param;
            return;
        case Word::U:
            entry_name += decoder.Decode(entry_bytes, entry_code_page ? entry_code_page : document_code_page);
            entry_bytes.clear();
            entry_name += QChar(char16_t(param < 0 ? param + 65536 : param));
            unicode_skip = g.Uc;
            return;
        default: return;
        }
    }
    if (g.Where == Dest::Color_Table) {
        switch (w) {
        case Word::Red:
            // Each component is bounded to 0..255; the colour is stored at the next ';' in
            // Text_Bytes.
            red = qBound(0, param, 255);
            color_given = true;
            return;
        case Word::Green:
            green = qBound(0, param, 255);
            color_given = true;
            return;
        case Word::Blue:
            blue = qBound(0, param, 255);
            color_given = true;
            return;
        default: return;
        }
    }
    if (g.Where != Dest::Text)
        return;

    Char_State &s = g.Chr;
    Para_State &a = g.Para;
    switch (w) {
    case Word::Par:
    case Word::Row: Paragraph_Break(); return;
    case Word::Cell:
        Flush_Run();
        // The tab is added before the next text, so a row's last cell leaves none: \row clears
        // pending_cell in Paragraph_Break.
        pending_cell = true;
        return;
    case Word::Line: Emit(QChar(0x2028)); return;
    case Word::Tab: Emit(QChar('\t')); return;
    case Word::Emdash: Emit(QChar(0x2014)); return;
    case Word::Endash: Emit(QChar(0x2013)); return;
    case Word::Bullet: Emit(QChar(0x2022)); return;
    case Word::Lquote: Emit(QChar(0x2018)); return;
    case Word::Rquote: Emit(QChar(0x2019)); return;
    case Word::Ldblquote: Emit(QChar(0x201c)); return;
    case Word::Rdblquote: Emit(QChar(0x201d)); return;
    case Word::Emspace: Emit(QChar(0x2003)); return;
    case Word::Enspace: Emit(QChar(0x2002)); return;
    case Word::Qmspace: Emit(QChar(0x2005)); return;
    case Word::U:
        Emit(QChar(char16_t(param < 0 ? param + 65536 : param)));
        unicode_skip = g.Uc;
        return;
    case Word::Pard: a = Para_State(); return;
    case Word::Plain: s = Char_State(); return;
    case Word::F: s.Font = param; return;
    // Half-points bounded to 2..3276; \fs alone returns to 24, which is 12 pt.
    case Word::Fs: s.Size = has_param ? qBound(2, param, 3276) : Default_Size; return;
    case Word::B: s.Bold = on; return;
    case Word::I: s.Italic = on; return;
    case Word::Ul: s.Underline = on; return;
    case Word::Ulnone: s.Underline = false; return;
    case Word::Strike: s.Strike = on; return;
    case Word::Striked: s.Strike = on; return;
    // Negative indexes become 0, the automatic colour.
    case Word::Cf: s.Fore = qMax(0, param); return;
    case Word::Cb: s.Back = qMax(0, param); return;
    case Word::Super: s.Vertical = 1; return;
    case Word::Sub: s.Vertical = 2; return;
    case Word::Nosupersub: s.Vertical = 0; return;
    case Word::V: s.Hidden = on; return;
    case Word::Loch: s.Double_Byte = false; return;
    case Word::Dbch: s.Double_Byte = true; return;
    // Associated values stay -1 until given; Char_Format applies them only to \dbch text.
    case Word::Ab: s.A_Bold = on ? 1 : 0; return;
    case Word::Ai: s.A_Italic = on ? 1 : 0; return;
    case Word::Af: s.A_Font = param; return;
    case Word::Afs: s.A_Size = has_param ? qBound(2, param, 3276) : -1; return;
    case Word::Ql: a.Align = 0; return;
    case Word::Qc: a.Align = 1; return;
    case Word::Qr: a.Align = 2; return;
    case Word::Qj: a.Align = 3; return;
    case Word::Li: a.Left = param; return;
    case Word::Ri: a.Right = param; return;
    case Word::Fi: a.First = param; return;
    case Word::Sb: a.Before = param; return;
    case Word::Sa: a.After = param; return;
    default: return;
    }
}

void Reader::Text_Bytes(const char *from, const char *to)
{
    const Dest where = Top().Where;
    while (from < to && unicode_skip > 0) {
        ++from;
        --unicode_skip;
    }
    if (from == to)
        return;
    if (where == Dest::Font_Table) {
        // The name ends at ";".
        for (const char *q = from; q < to; ++q) {
            // Each ';' ends an entry; bytes between ';' and the next \f are collected but cleared
            // when that \f starts a new entry.
            if (*q == ';')
                Finish_Font_Entry();
            else
                entry_bytes.append(*q);
        }
        return;
    }
    if (where == Dest::Color_Table) {
        for (const char *q = from; q < to; ++q) {
            if (*q != ';')
                continue;
            // Example: {\colortbl;\red255\green0\blue0;} gives an invalid, automatic colour at 0
            // and red at 1, so \cf1 is red.
            colors.append(color_given ? QColor(red, green, blue) : QColor());
            red = green = blue = 0;
            color_given = false;
        }
        return;
    }
    if (where != Dest::Text)
        return;
    pending_bytes.append(from, to - from);
}

void Reader::Text_Byte(char c)
{
    Text_Bytes(&c, &c + 1);
}

// The font is the group's \f, else \deff; in \dbch text it is the \af font when the table has it.
// An unknown font falls back to the \deff font, and a font with no code page falls back to the
// document's.
int Reader::Code_Page() const
{
    const Char_State &s = stack.empty() ? Char_State() : stack.back().Chr;
    // Double-byte text is in the code page of its associated font when it names one.
    int font = s.Font < 0 ? default_font : s.Font;
    if (s.Double_Byte && s.A_Font >= 0 && fonts.contains(s.A_Font))
        font = s.A_Font;
    auto it = fonts.constFind(font);
    if (it == fonts.constEnd())
        it = fonts.constFind(default_font);
    if (it != fonts.constEnd() && it->Code_Page > 0)
        return it->Code_Page;
    return document_code_page;
}

void Reader::Flush_Bytes()
{
    if (pending_bytes.isEmpty())
        return;
    // Decoded with the code page of the state in force now; callers flush before changing that
    // state.
    const QString text = decoder.Decode(pending_bytes, Code_Page());
    pending_bytes.clear();
    Emit(text);
}

void Reader::Emit(const QString &text)
{
    // Nothing is shown for hidden text or outside Dest::Text; empty text changes no state.
    if (stack.empty() || Top().Where != Dest::Text || Top().Chr.Hidden || text.isEmpty())
        return;
    // A deferred \par becomes a new block only now, when text follows it.
    if (pending_break) {
        Flush_Run();
        cursor.insertBlock();
        pending_break = false;
    }
    const Char_State &s = Top().Chr;
    // The format is rebuilt only when the state changed, and the run is split only when the format
    // differs: a \dbch switch with no associated values keeps one run.
    if (!run_format_made || !(s == run_state)) {
        const QTextCharFormat format = Char_Format(s);
        if (!run_format_made || format != run_format) {
            Flush_Run();
            run_format = format;
            run_format_made = true;
        }
        run_state = s;
    }
    if (pending_cell) {
        run_text += QLatin1Char('\t');
        pending_cell = false;
    }
    run_text += text;
}

void Reader::Flush_Run()
{
    if (run_text.isEmpty())
        return;
    cursor.insertText(run_text, run_format);
    run_text.clear();
}

void Reader::Paragraph_Break()
{
    Flush_Run();
    pending_cell = false;
    // Trace: a\par\par b gives the blocks a, an empty one and b; the first \par only formats the
    // block holding a.
    if (pending_break)
        cursor.insertBlock();
    cursor.setBlockFormat(Block_Format(Top().Para));
    // The break is made when more text follows: the closing \par of a file adds no
    // empty paragraph.
    pending_break = true;
}

void Reader::Finish_Font_Entry()
{
    // Without an open \fN the collected bytes are discarded; either way the entry state is reset.
    if (entry_index >= 0) {
        const int code_page = entry_code_page ? entry_code_page : document_code_page;
        entry_name += decoder.Decode(entry_bytes, code_page);
        Font_Info info;
        info.Name = entry_name.trimmed();
        // 0 is kept when none was given, so Code_Page falls back to the document's code page at
        // the time of use.
        info.Code_Page = entry_code_page;
        fonts.insert(entry_index, info);
    }
    entry_index = -1;
    entry_code_page = 0;
    entry_bytes.clear();
    entry_name.clear();
}

QTextCharFormat Reader::Char_Format(const Char_State &given) const
{
    Char_State s = given;
    // Associated values apply to \dbch text only, and bold and italic can only be added: \b0 with
    // \ab still gives bold.
    if (s.Double_Byte) {
        if (s.A_Bold >= 0)
            s.Bold = s.Bold || s.A_Bold == 1;
        if (s.A_Italic >= 0)
            s.Italic = s.Italic || s.A_Italic == 1;
        if (s.A_Font >= 0 && fonts.contains(s.A_Font))
            s.Font = s.A_Font;
        if (s.A_Size > 0)
            s.Size = s.A_Size;
    }
    QTextCharFormat f;
    auto it = fonts.constFind(s.Font < 0 ? default_font : s.Font);
    if (it == fonts.constEnd())
        it = fonts.constFind(default_font);
    if (it != fonts.constEnd() && !it->Name.isEmpty())
        f.setFontFamilies(QStringList{it->Name});
    // Half-points to points: \fs24 is 12 pt.
    f.setFontPointSize(s.Size / 2.0);
    f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.Italic);
    f.setFontUnderline(s.Underline);
    f.setFontStrikeOut(s.Strike);
    // A colour index past the table, or one naming an empty entry, leaves the colour automatic.
    if (s.Fore > 0 && s.Fore < colors.size() && colors.at(s.Fore).isValid())
        f.setForeground(colors.at(s.Fore));
    if (s.Back > 0 && s.Back < colors.size() && colors.at(s.Back).isValid())
        f.setBackground(colors.at(s.Back));
    if (s.Vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.Vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

QTextBlockFormat Reader::Block_Format(const Para_State &s) const
{
    QTextBlockFormat f;
    static constexpr Qt::Alignment aligns[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // Out-of-range alignments are bounded, so a value of 7 reads as justified.
    f.setAlignment(aligns[qBound(0, s.Align, 3)]);
    // Twips to the document's pixels (15 to a pixel); absurd values are bounded.
    auto px = [](int twips) { return qBound(-2000.0, twips / 15.0, 2000.0); };
    // Example: \li720 gives a 48 px margin. Margins are never negative, but the first-line indent
    // may be, for hanging indents.
    f.setLeftMargin(qMax(0.0, px(s.Left)));
    f.setRightMargin(qMax(0.0, px(s.Right)));
    f.setTextIndent(px(s.First));
    f.setTopMargin(qMax(0.0, px(s.Before)));
    f.setBottomMargin(qMax(0.0, px(s.After)));
    return f;
}

} // namespace

bool Looks_Like_Rtf(const QByteArray &bytes)
{
    // A UTF-8 byte-order mark and leading whitespace are allowed before {\rtf.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

bool Rtf_Read(QTextDocument *document, const QByteArray &bytes)
{
    // A null document or non-RTF bytes give false with the document untouched. Otherwise the
    // document is cleared and true is returned, however malformed the rest of the bytes are.
    if (!document || !Looks_Like_Rtf(bytes))
        return false;
    document->clear();
    Reader reader(document, bytes);
    reader.Run();
    return true;
}
