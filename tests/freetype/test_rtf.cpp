// The rich-text reader and writer: documents written and read back keep their text and
// formats; hand-made files with the constructs word processors write (nested and optional
// groups, unknown words, pictures, tables, code-page bytes) read cleanly; LibreOffice
// Writer reads what we write and writes what we read.
#include "freetype/rtf_reader.h"
#include "freetype/rtf_writer.h"
#include "platform/rich_text_box.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The text as stored: line breaks (\line) stay U+2028, no-break spaces stay themselves.
QString Plain(const QTextDocument &d)
{
    // Each U+2029 paragraph separator becomes one '\n', so the string keeps the document's length
    // and an index found in it is also a document position for Format_At; \line's U+2028 is left
    // alone and stays distinct from a paragraph break.
    return d.toRawText().replace(QChar(0x2029), QLatin1Char('\n'));
}

// A cursor reports the format of the character just before it, so placing it at position + 1
// yields the format of the character at position; position 0 gives the first character's format.
QTextCharFormat Format_At(const QTextDocument &d, int position)
{
    // QTextCursor needs a non-const document; this cursor only moves and reads.
    QTextCursor c(const_cast<QTextDocument *>(&d));
    c.setPosition(position + 1);
    return c.charFormat();
}

QTextBlockFormat Block_At(const QTextDocument &d, int block)
{
    return d.findBlockByNumber(block).blockFormat();
}

QString Family(const QTextCharFormat &f)
{
    // Takes the first listed family; a format with no family set yields an empty string, so a
    // comparison fails plainly instead of reading from an empty list.
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// The document the writer tests use: three paragraphs of mixed formats.
void Fill_Sample(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextCharFormat plain;
    // One format with a family and a point size serves the first and last paragraphs, so the same
    // font is checked in two places.
    plain.setFontFamilies({QStringLiteral("Noto Serif CJK SC")});
    plain.setFontPointSize(12);
    c.insertText(QStringLiteral("你好，"), plain);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    // Braces and a backslash in the text must come back as text, so the writer has to escape all
    // three.
    c.insertText(QStringLiteral("World{\\}"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The second paragraph starts with the centred format; the first keeps the default block
    // format.
    c.insertBlock(centred);
    QTextCharFormat fancy;
    fancy.setFontFamilies({QStringLiteral("Liberation Mono")});
    fancy.setFontPointSize(20);
    fancy.setFontItalic(true);
    fancy.setFontUnderline(true);
    fancy.setFontStrikeOut(true);
    fancy.setBackground(QColor(255, 255, 0));
    // A tab, an accented letter, an emoji outside the BMP (a surrogate pair in a QString) and a
    // full-width currency sign are text the writer cannot put out as plain ASCII.
    c.insertText(QStringLiteral("Tab\there é 😀 ￥"), fancy);
    // The third paragraph gets a default block format, so only the second is centred.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("末行"), plain);
}
} // namespace

class Test_Rtf : public QObject {
    Q_OBJECT

private slots:
    void round_trip_keeps_text_and_formats()
    {
        QTextDocument original;
        Fill_Sample(original);
        const QByteArray rtf = Rtf_Write(&original);
        QVERIFY(rtf.startsWith("{\\rtf1"));
        // Chinese is written as \uN with its GBK bytes for older readers.
        QVERIFY(rtf.contains("\\u20320\\'c4\\'e3"));
        QTextDocument read;
        // A fresh document keeps formats from the original out of the comparison.
        QVERIFY(Rtf_Read(&read, rtf));
        QCOMPARE(Plain(read), Plain(original));
        // Three blocks, not four: the writer's closing paragraph mark must not become an extra
        // empty paragraph on reading.
        QCOMPARE(read.blockCount(), 3);
        // Alignment can also carry vertical bits, so only the horizontal part is compared.
        QCOMPARE(Block_At(read, 1).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        const QTextCharFormat ni = Format_At(read, 0);
        QCOMPARE(Family(ni), QStringLiteral("Noto Serif CJK SC"));
        QCOMPARE(ni.fontPointSize(), 12.0);
        // fontWeight returns QFont::Normal when no weight is set, so this accepts the reader
        // either leaving the weight out or setting a normal one.
        QVERIFY(ni.fontWeight() < QFont::Bold);
        // Position 3 is the 'W' of "World", after the three plain characters of the first
        // paragraph.
        const QTextCharFormat w = Format_At(read, 3);
        QCOMPARE(w.fontWeight(), int(QFont::Bold));
        QCOMPARE(w.foreground().color(), QColor(200, 0, 0));
        // indexOf on Plain is also a document position, since Plain keeps one character per
        // paragraph separator; "Tab" opens the second paragraph.
        const int tab = int(Plain(read).indexOf(QStringLiteral("Tab")));
        const QTextCharFormat f = Format_At(read, tab);
        QCOMPARE(Family(f), QStringLiteral("Liberation Mono"));
        QCOMPARE(f.fontPointSize(), 20.0);
        QVERIFY(f.fontItalic());
        QVERIFY(f.fontUnderline());
        QVERIFY(f.fontStrikeOut());
        QCOMPARE(f.background().color(), QColor(255, 255, 0));
        // A second pass writes the same bytes.
        QCOMPARE(Rtf_Write(&read), rtf);
    }

    void hand_made_files_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // The document code page is 1252, but font 0 declares charset 134, so the hex bytes under
        // \f0 must be read in that font's code page, not the document's; the font name in the
        // table is hex bytes as well.
        QTest::newRow("GBK bytes under a Chinese font") << QByteArray(
            "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
            "\\f0 \\'c4\\'e3\\'ba\\'c3\\par}") << QStringLiteral("你好");
        // With no font table, \ansicpg936 alone decides how the hex bytes are read.
        QTest::newRow("document code page 936")
            << QByteArray("{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}") << QStringLiteral("中文");
        QTest::newRow("Unicode with fallbacks and \\uc")
            << QByteArray("{\\rtf1 a\\u20320?b{\\uc2\\u22909\\'ba\\'c3}c\\u-10179?\\u-8704?d\\uc0\\u21834 e}")
            << QStringLiteral("a你b好c😀d啊e");
        // Unknown control words, with or without a number, are dropped; the space before \madeup
        // is text while the one after it only ends the word, so one space separates "three" and
        // "four".
        QTest::newRow("nested groups and unknown words")
            << QByteArray("{\\rtf1{\\b one {\\i two {\\frobnicate42 three}}} \\madeup four}")
            << QStringLiteral("one two three four");
        // No text from these destinations shows: \* marks an optional destination dropped with all
        // its nested groups when unknown, and info, stylesheet, header and footnote are skipped,
        // leaving only "shown".
        QTest::newRow("optional and skipped destinations")
            << QByteArray("{\\rtf1{\\*\\generator X;}{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
                          "{\\*\\unknowndest {nested} text}{\\header head}{\\footnote note}shown}")
            << QStringLiteral("shown");
        // Pictures go whether their data is hex or binary: after "\bin6 " the next six bytes,
        // }{{}\}, are raw data, so their braces must not change the group depth; the brace after
        // them ends the picture and C follows.
        QTest::newRow("picture with hex and binary data") << QByteArray(
            "{\\rtf1 A{\\pict\\pngblip\\picw10 89504e47{\\*\\blipuid 00}}B"
            "{\\pict\\bin6 }{{}\\}}C}") << QStringLiteral("ABC");
        // \cell separates cells with a tab and \row ends the row's paragraph, so two rows and the
        // text after them make three lines.
        QTest::newRow("table cells and rows")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000 \\intbl a1\\cell a2\\cell\\row"
                          "\\trowd\\cellx1000\\cellx2000 \\intbl b1\\cell b2\\cell\\row after\\par}")
            << QStringLiteral("a1\ta2\nb1\tb2\nafter");
        // Only the field result is kept, not its instruction; hidden \v text goes but the space
        // before it stays; \tab, \line, \~ and \emdash become a tab, U+2028, a no-break space and
        // an em dash, escaped braces and backslash come through as characters, and the hex byte
        // gives the final letter.
        QTest::newRow("field results, hidden text, specials") << QByteArray(
            "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} {\\v hidden}"
            "x\\tab y\\line z\\~\\emdash\\{\\}\\\\\\'41}") << QStringLiteral("link x\ty\u2028z\u00a0\u2014{}\\A");
        // \dbch with \af13 reads the double-byte bytes in font 13's charset-134 code page although
        // \f0 is a charset-0 font; \loch then reads "x" in the single-byte font.
        QTest::newRow("double-byte text in its associated font's code page") << QByteArray(
            "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f13\\fcharset134 SimSun;}}"
            "\\f0\\loch\\af13\\hich\\af13\\dbch\\af13 \\'c4\\'e3\\loch x}") << QStringLiteral("你x");
        QTest::newRow("upr takes the Unicode half")
            << QByteArray("{\\rtf1{\\upr{ansi}{\\*\\ud{\\u27721?}}}}") << QStringLiteral("汉");
        // The last \par closes the document without a new paragraph, while the one before it ends
        // "b" and leaves an empty third paragraph, hence the trailing newline.
        QTest::newRow("final paragraph mark adds no empty paragraph")
            << QByteArray("{\\rtf1 a\\par b\\par\\par}") << QStringLiteral("a\nb\n");
        // Two groups are never closed; the reader still returns true and keeps the text it got.
        QTest::newRow("truncated file") << QByteArray("{\\rtf1 {\\b cut") << QStringLiteral("cut");
        // The fonts are listed without their own groups; \f1 is a charset-0 font, so the hex byte
        // is read in the Latin code page.
        QTest::newRow("flat font table, Latin font")
            << QByteArray("{\\rtf1\\deff1{\\fonttbl\\f0\\fswiss Arial;\\f1\\fcharset0 Times;}\\f1 caf\\'e9}")
            << QStringLiteral("café");
    }
    void hand_made_files()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument d;
        // Only the plain text is compared here; formats are checked in the next test.
        QVERIFY(Rtf_Read(&d, rtf));
        QCOMPARE(Plain(d), text);
    }

    void formats_of_hand_made_file()
    {
        QTextDocument d;
        // The colour table starts with an empty entry (the ';' right after \colortbl), so \cf1 is
        // red and \cf2 blue; \pard resets paragraph properties before \qr and \li720.
        QVERIFY(Rtf_Read(&d,
            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}}{\\colortbl;\\red255\\green0\\blue0;"
            "\\red0\\green0\\blue255;}\\pard\\qr\\li720 \\f1\\fs36\\cf1 R{\\b\\cf2 B}\\b0 n\\ul u\\ulnone\\par}"));
        QCOMPARE(Plain(d), QStringLiteral("RBnu"));
        QCOMPARE(Block_At(d, 0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // \li is in twips: 720 × 96 / 1440 = 48, the margin at 96 per inch.
        QCOMPARE(Block_At(d, 0).leftMargin(), 48.0);
        QCOMPARE(Family(Format_At(d, 0)), QStringLiteral("SimSun"));
        // \fs counts half-points: 36 / 2 = 18.
        QCOMPARE(Format_At(d, 0).fontPointSize(), 18.0);
        QCOMPARE(Format_At(d, 0).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(Format_At(d, 1).foreground().color(), QColor(0, 0, 255));
        // The group's \b and \cf2 apply to "B" only.
        QCOMPARE(Format_At(d, 1).fontWeight(), int(QFont::Bold));
        // \b0 turns bold off explicitly for "n".
        QVERIFY(Format_At(d, 2).fontWeight() < QFont::Bold);
        QVERIFY(Format_At(d, 3).fontUnderline());
    }

    void hostile_input_stays_bounded()
    {
        QTextDocument d;
        // Deep nesting, a huge \bin, huge numbers and skip counts: no crash, linear work.
        QByteArray deep = "{\\rtf1 ";
        // 100,000 opening braces before x and as many closing after it, inside the outer group:
        // balanced input, so the read must succeed however deep it goes.
        deep += QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}";
        QVERIFY(Rtf_Read(&d, deep));
        // The \bin count goes far past the data and past 32 bits, so the rest of the input is
        // binary data and only "a" remains.
        QVERIFY(Rtf_Read(&d, "{\\rtf1 a\\bin999999999999 bc}"));
        QCOMPARE(Plain(d), QStringLiteral("a"));
        // A skip count, a font size and a font number far out of range; only the leading "a" is
        // checked, as what the huge skip count swallows is left open.
        QVERIFY(Rtf_Read(&d, "{\\rtf1\\uc2147483647 a\\u65 bcdef\\fs-99999999999 g\\f999999999999 h}"));
        QVERIFY(Plain(d).startsWith(QLatin1Char('a')));
        // Input that is not rich text, and empty input, make the reader return false.
        QVERIFY(!Rtf_Read(&d, "plain text, not rich"));
        QVERIFY(!Rtf_Read(&d, ""));
    }

    void box_loads_and_saves_rich_text()
    {
        QTemporaryDir dir;
        Rich_Text_Box box;
        // The box takes CR LF line breaks; the first line has three characters.
        box.Set_Text(QStringLiteral("第一行\r\nsecond"));
        box.Set_SelStart(0);
        // Positions 0 to 2, the first line's three characters, are made bold and green.
        box.Set_SelLength(3);
        box.Set_SelBold(true);
        box.Set_SelColor(QColor(0, 128, 0));
        const QString path = dir.filePath(QStringLiteral("doc.rtf"));
        QVERIFY(box.SaveFile(path, Rich_Text_Box::Rtf));
        Rich_Text_Box other;
        QVERIFY(other.LoadFile(path, Rich_Text_Box::Rtf));
        // The text comes back with its CR LF, so line breaks survive the file round trip.
        QCOMPARE(other.Text(), QStringLiteral("第一行\r\nsecond"));
        // Position 1 lies inside the bold green range.
        other.Set_SelStart(1);
        other.Set_SelLength(1);
        QVERIFY(other.SelBold());
        QCOMPARE(other.SelColor(), QColor(0, 128, 0));
    }

    // LibreOffice Writer, headless: it reads our files, and writes files we read.
    void libreoffice_reads_what_we_write_and_we_read_what_it_writes()
    {
        // soffice has to be on the PATH; without it the test is skipped rather than failed.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir dir;
        QTextDocument ours;
        Fill_Sample(ours);
        QFile out(dir.filePath(QStringLiteral("ours.rtf")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(Rtf_Write(&ours));
        out.close();
        // A document for LibreOffice to turn into rich text: formats, Chinese, a table.
        QFile html(dir.filePath(QStringLiteral("theirs.html")));
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write("<html><head><meta charset=\"utf-8\"></head><body>"
                   "<p>\xe6\x99\xae\xe9\x80\x9a <b>\xe7\xb2\x97\xe4\xbd\x93</b> <i>italic</i> "
                   "<span style=\"color:#ff0000\">red</span></p>"
                   "<table><tr><td>a1</td><td>a2</td></tr></table><p>end \xe2\x82\xac</p></body></html>");
        html.close();
        // A fresh user profile inside the temporary directory, given as a file URL, goes away with
        // the directory.
        const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
        // Runs one headless conversion; the output keeps the input's base name with the new
        // extension and lands in the temporary directory.
        auto convert = [&](const QString &filter, const QString &file, const QString &in_filter) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            QStringList arguments = {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                QStringLiteral("--norestore"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                dir.path(), file};
            // An input filter, when given, goes before the other arguments.
            if (!in_filter.isEmpty())
                arguments.prepend(QStringLiteral("--infilter=") + in_filter);
            p.start(soffice, arguments);
            // A conversion gets up to two minutes; a nonzero exit code reports soffice's error
            // output.
            QVERIFY2(p.waitForFinished(120000), "soffice did not finish");
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        };
        // Our file becomes ours.txt in UTF-8, to compare with the text we wrote.
        convert(QStringLiteral("txt:Text (encoded):UTF8"), dir.filePath(QStringLiteral("ours.rtf")), QString());
        // HTML opens in Writer itself (not the web editor), which can write rich text.
        convert(QStringLiteral("rtf:Rich Text Format"), dir.filePath(QStringLiteral("theirs.html")),
            QStringLiteral("HTML (StarWriter)"));

        QFile text(dir.filePath(QStringLiteral("ours.txt")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QString read_back = QString::fromUtf8(text.readAll());
        // A leading byte-order mark is dropped when there is one.
        if (read_back.startsWith(QChar(0xfeff)))
            read_back.remove(0, 1);
        // CR LF becomes '\n' to match Plain, which writes each paragraph break as one '\n'.
        read_back.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Both sides are trimmed, so a trailing line break on either side makes no difference.
        QCOMPARE(read_back.trimmed(), Plain(ours).trimmed());

        QFile rtf(dir.filePath(QStringLiteral("theirs.rtf")));
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        QTextDocument theirs;
        QVERIFY(Rtf_Read(&theirs, rtf.readAll()));
        const QString t = Plain(theirs);
        // qPrintable(t) puts the whole read text in the failure message.
        QVERIFY2(t.contains(QStringLiteral("普通 粗体 italic red")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("a1\ta2")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("end €")), qPrintable(t));
        // Checked at the bold word's first character; any weight from Bold up passes.
        QVERIFY(Format_At(theirs, int(t.indexOf(QStringLiteral("粗体")))).fontWeight() >= QFont::Bold);
        QVERIFY(Format_At(theirs, int(t.indexOf(QStringLiteral("italic")))).fontItalic());
        QCOMPARE(Format_At(theirs, int(t.indexOf(QStringLiteral("red")))).foreground().color(), QColor(255, 0, 0));
    }
};

QTEST_MAIN(Test_Rtf)
#include "test_rtf.moc"
