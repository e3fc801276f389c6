// Lesson files: lines and their byte offsets in GBK and UTF-8, every kind of line end, huge
// lines and bytes that decode to nothing.
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Line_Spec = QList<QPair<QString, qint64>>; // text and byte offset of each line

class Test_Text_File : public QObject {
    Q_OBJECT

private slots:
    // Offsets count bytes, not characters. In "GBK CR LF" the two characters take 4 bytes and CR
    // LF takes 2, so "ab" starts at 6.
    void lines_and_offsets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<Line_Spec>("lines");
        const int gbk = int(Text_Encoding::Gbk), utf8 = int(Text_Encoding::Utf8), bom = int(Text_Encoding::Utf8_Bom);
        // 你 = C4 E3, 好 = BA C3 in GBK; E4 BD A0, E5 A5 BD in UTF-8.
        QTest::newRow("GBK CR LF") << QByteArray("\xC4\xE3\xBA\xC3\r\nab\r\n") << gbk
                                   << Line_Spec{{"你好", 0}, {"ab", 6}};
        // The last line still counts without a line end. "ab\n" is 3 bytes, so 你x starts at 3. 你x
        // is 3 bytes plus LF, so y starts at 7.
        QTest::newRow("GBK LF, no end at the last line")
            << QByteArray("ab\n\xC4\xE3x\ny") << gbk << Line_Spec{{"ab", 0}, {"你x", 3}, {"y", 7}};
        // UTF-8 is detected without a BOM. 你好 is 6 bytes plus LF, so "ab" starts at 7.
        QTest::newRow("UTF-8 LF") << QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD\nab") << utf8
                                  << Line_Spec{{"你好", 0}, {"ab", 7}};
        // The BOM belongs to no line: 你 starts at 3, and 3 + 3 + 2 = 8 for "b".
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE4\xBD\xA0\r\nb\r\n") << bom
                                        << Line_Spec{{"你", 3}, {"b", 8}};
        // A lone CR ends a line too: "a" at 0, "bc" at 2, "d" at 5.
        QTest::newRow("lone CR") << QByteArray("a\rbc\rd") << gbk << Line_Spec{{"a", 0}, {"bc", 2}, {"d", 5}};
        QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\nb") << gbk
                                     << Line_Spec{{"a", 0}, {"", 3}, {"", 5}, {"b", 6}};
        // CR followed by CR LF counts as two line ends, giving an empty line at 2 and "b" at 4.
        QTest::newRow("CR then CR LF") << QByteArray("a\r\r\nb") << gbk << Line_Spec{{"a", 0}, {"", 2}, {"b", 4}};
        QTest::newRow("empty file") << QByteArray() << gbk << Line_Spec{};
        // A line end closes a line but never opens an empty one after it, so CR LF alone is one
        // empty line and the empty file has none.
        QTest::newRow("only a line end") << QByteArray("\r\n") << gbk << Line_Spec{{"", 0}};
        // A GBK second byte can look like ASCII ("@" 0x40, "\\" 0x5C) but never like a line end.
        QTest::newRow("GBK trail bytes like ASCII")
            << QByteArray("\x81\x40\x95\x5C\r\nz") << gbk << Line_Spec{{"丂昞", 0}, {"z", 6}};
    }
    void lines_and_offsets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(Line_Spec, lines);
        // Each row gets its own directory, so no file is left over from an earlier row.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("1.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        Text_File file;
        QVERIFY(file.Load(path));
        QCOMPARE(int(file.Encoding()), encoding);
        QCOMPARE(file.Lines().size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const Text_Line &line = file.Lines().at(i);
            QCOMPARE(line.Text, lines.at(i).first);
            QCOMPARE(line.Byte_Offset, lines.at(i).second);
            // The offset and length cut exactly this line out of the file's bytes.
            const QByteArray own = bytes.mid(line.Byte_Offset, line.Byte_Length);
            // Only Gbk or Utf8 is passed, because after the BOM a marked file's line bytes are
            // plain UTF-8.
            QCOMPARE(Decode_Text(own, encoding == int(Text_Encoding::Gbk) ? Text_Encoding::Gbk : Text_Encoding::Utf8),
                line.Text);
            // A line's own offset maps back to that line's index.
            QCOMPARE(file.Line_At_Or_After(line.Byte_Offset), i);
        }
        // An offset past the end gives the line count, one past the last index. With three lines
        // it gives 3.
        QCOMPARE(file.Line_At_Or_After(bytes.size() + 1), int(lines.size()));
    }

    void huge_line()
    {
        // 8 MB on one line, Chinese in the middle, then one short line.
        QByteArray bytes(4 * 1024 * 1024, 'x');
        // 4 Mi "x" bytes and 2 Mi two-byte 你 make 8 MiB of bytes but only 4 Mi + 2 Mi = 6 Mi
        // characters. CR LF then pushes "end" to 8 MiB + 2.
        bytes += QByteArray("\xC4\xE3").repeated(2 * 1024 * 1024);
        bytes += "\r\nend";
        Text_File file;
        QVERIFY(file.Load_Bytes(bytes));
        QCOMPARE(file.Lines().size(), 2);
        QCOMPARE(file.Lines().at(0).Text.size(), qsizetype(6 * 1024 * 1024));
        QCOMPARE(file.Lines().at(0).Text.back(), QChar(0x4f60));
        QCOMPARE(file.Lines().at(1).Byte_Offset, qint64(8 * 1024 * 1024 + 2));
        QCOMPARE(file.Lines().at(1).Text, QStringLiteral("end"));
    }

    void invalid_bytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");
        // Each undecodable byte, or lead byte left without its pair, becomes one U+FFFD.
        const QString bad(QChar(0xfffd));
        QTest::newRow("byte no GBK character starts with") << QByteArray("a\xFF"
                                                                         "b\r\nc")
                                                           << QStringList{"a" + bad + "b", "c"};
        QTest::newRow("GBK lead byte cut off at the end") << QByteArray("\xC4\xE3\r\n\xC4") << QStringList{"你", bad};
        // A lead byte before CR is not paired with it, and the CR still ends the line.
        QTest::newRow("lead byte before a line end") << QByteArray("\xC4\r\nok") << QStringList{bad, "ok"};
        // Cut-off UTF-8 is not taken as UTF-8. The five bytes read as two GBK pairs and one
        // unpaired lead byte.
        QTest::newRow("broken UTF-8 reads as GBK")
            << QByteArray("\xE4\xBD\xA0\xE5\xA5\r\n") << QStringList{QStringLiteral("浣犲") + bad};
        // 0x80 and 0xFF start no GBK character, while the two bytes between them form one pair.
        QTest::newRow("bytes outside GBK around a character")
            << QByteArray("\x80\x81\xFE\xFF") << QStringList{bad + QStringLiteral("侢") + bad};
        // The explicit length of 6 keeps the NUL inside the literal. The NUL stays in the text and
        // does not end the line.
        QTest::newRow("NUL bytes") << QByteArray("a\0b\r\nc", 6) << QStringList{QString::fromLatin1("a\0b", 3), "c"};
    }
    void invalid_bytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        Text_File file;
        QVERIFY(file.Load_Bytes(bytes));
        QStringList got;
        for (const Text_Line &line : file.Lines())
            got << line.Text;
        QCOMPARE(got, texts);
    }

    void write_and_read_back_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("GBK") << QStringLiteral("你好\r\nab") << int(Text_Encoding::Gbk)
                             << QByteArray("\xC4\xE3\xBA\xC3\r\nab");
        QTest::newRow("UTF-8") << QStringLiteral("你\n") << int(Text_Encoding::Utf8) << QByteArray("\xE4\xBD\xA0\n");
        // For Utf8_Bom the three BOM bytes are written before the text.
        QTest::newRow("UTF-8 with BOM") << QStringLiteral("b") << int(Text_Encoding::Utf8_Bom)
                                        << QByteArray("\xEF\xBB\xBF"
                                                      "b");
    }
    // Both directions are checked: the written bytes must match exactly, and reading them must
    // give back the same text.
    void write_and_read_back()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        QVERIFY(Write_Text_File(path, text, Text_Encoding(encoding)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        QString back;
        Text_Encoding found;
        QVERIFY(Read_Text_File(path, back, &found));
        QCOMPARE(back, text);
    }

    void gbk_encoding_reports_what_it_cannot_hold()
    {
        bool lossless = true;
        QCOMPARE(Encode_Gbk(QStringLiteral("中文 abc"), &lossless), QByteArray("\xD6\xD0\xCE\xC4 abc"));
        QVERIFY(lossless);
        // The flag goes false when some character has no GBK form. The emoji becomes "?", while €
        // still maps to a single byte.
        QCOMPARE(Encode_Gbk(QStringLiteral("a😀b€"), &lossless), QByteArray("a?b\x80"));
        QVERIFY(!lossless);
    }

    void missing_or_unwritable_files()
    {
        Text_File file;
        QVERIFY(!file.Load(QStringLiteral("/nonexistent/kx/1.txt")));
        QString text = QStringLiteral("kept");
        // A failed read leaves the output string as it was.
        QVERIFY(!Read_Text_File(QStringLiteral("/nonexistent/kx/1.txt"), text));
        QCOMPARE(text, QStringLiteral("kept"));
        QVERIFY(!Write_Text_File(QStringLiteral("/nonexistent/kx/out.txt"), QStringLiteral("x"), Text_Encoding::Gbk));
    }
};

QTEST_GUILESS_MAIN(Test_Text_File)
#include "test_text_file.moc"
