// The Wubi material: the root lists against the code tables, the shipped dictionaries
// against the tables, codes of sample characters and words of both editions, the lesson
// reader and the word-group generator.
#include "app/system_parameter.h"
#include "chinese/wubi_material.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Records a test failure and returns from this helper alone when the file can't be opened, so the
// calling test goes on to fail at the later load or read. On success the file is truncated and
// refilled with the GBK-encoded text.
void Write(const QString &path, const QString &text)
{
    // QFile::open creates no folders, and paths such as Chinese/Wubi/wbx.dic under a fresh
    // temporary folder need them first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Encode_Gbk(text));
}

// A dictionary of n words of the given length, each "word code" on its own line.
QString Word_List(int n, int length)
{
    // Word i uses code points 0x4E00 + i*length up to length-1 further, so no two words share a
    // character. For example, n=2 and length=2 give 一丁 and then U+4E02 U+4E03, each followed by "
    // abcd" and CRLF.
    QString text;
    for (int i = 0; i < n; ++i) {
        QString word;
        for (int c = 0; c < length; ++c)
            word += QChar(0x4E00 + i * length + c);
        text += word + QStringLiteral(" abcd\r\n");
    }
    return text;
}

// Random numbers that walk through [0, 1) in fixed steps.
std::function<double()> Stepping_Random()
{
    // The lambda holds the counter through a shared_ptr, so every copy of the returned function
    // advances one sequence. From 0 it gives 11/97, about 0.113; then (11*37+11)%97 = 30, about
    // 0.309; then 54, about 0.557. The state stays in 0..96, so results lie in [0, 96/97].
    auto state = std::make_shared<int>(0);
    return [state] {
        *state = (*state * 37 + 11) % 97;
        return *state / 97.0;
    };
}
} // namespace

class Test_Wubi_Material : public QObject {
    Q_OBJECT

private slots:
    void roots_agree_with_the_tables_and_files_with_the_generator();
    void codes_of_the_shipped_dictionaries_data();
    void codes_of_the_shipped_dictionaries();
    void lookups_find_whole_entries_only();
    void the_reader_keeps_titles_out_of_the_typed_text();
    void generated_line_counts_data();
    void generated_line_counts();
    void generated_lines_hold_whole_words();
    void file_names_match_without_regard_to_case();
    void missing_and_empty_material_gives_no_lesson();
};

// The generator reads the system's 86 table, so without that table the comparison can't be made
// and the test is skipped.
void Test_Wubi_Material::roots_agree_with_the_tables_and_files_with_the_generator()
{
    // The generator checks every root of both editions against the full codes of the
    // characters listed with it, then derives the files again: they must equal the shipped
    // ones byte for byte.
    const QString source = qEnvironmentVariable("KX_SOURCE_DIR");
    if (!QFileInfo::exists(QStringLiteral("/usr/share/ibus-table/tables/wubi-jidian86.db")))
        QSKIP("the 86 table (ibus-table-wubi) is not installed");
    QTemporaryDir out;
    QProcess generator;
    generator.start(QStringLiteral("python3"),
        {source + QStringLiteral("/tools/wubi/make_wubi.py"), QStringLiteral("--out"), out.path()});
    // Allows two minutes for the generator. A non-zero exit reports its standard error as the
    // failure text.
    QVERIFY(generator.waitForFinished(120000));
    QVERIFY2(generator.exitCode() == 0, generator.readAllStandardError().constData());
    const QString shipped = source + QStringLiteral("/data/kx/Chinese/Wubi/");
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    // The generator must write exactly 22 files. Only names it writes are compared, and a name
    // absent from the shipped folder fails at the open with that name.
    QCOMPARE(files.size(), 22);
    for (const QString &name : files) {
        QFile a(out.filePath(name)), b(shipped + name);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY2(b.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(name + QStringLiteral(" differs from what the tables give")));
    }
}

// Each row gives a dictionary file, a character or word, and the expected answer: uppercase codes
// joined by single spaces, short codes before the full code.
void Test_Wubi_Material::codes_of_the_shipped_dictionaries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    // simple codes, full codes, identification codes, words of 2, 3 and 4+ characters
    QTest::newRow("86 level 1") << "wbx.dic"
                                << "的"
                                << "R RQY RQYY";
    QTest::newRow("86 level 1 off its full code") << "jianma1.dic"
                                                  << "有"
                                                  << "E";
    QTest::newRow("86 full") << "wbx.dic"
                             << "狗"
                             << "QTQ QTQK";
    QTest::newRow("86 虍 without 七") << "wbx.dic"
                                      << "虎"
                                      << "HA HAM HAMV";
    QTest::newRow("86 礻 without its dot") << "wbx.dic"
                                           << "社"
                                           << "PY PYF PYFG";
    QTest::newRow("86 identification") << "sbm.dic"
                                       << "字"
                                       << "PB PBF";
    QTest::newRow("86 two") << "cizu2.dic"
                            << "中国"
                            << "KHLG";
    QTest::newRow("86 three") << "cizu3.dic"
                              << "共和国"
                              << "ATLG";
    QTest::newRow("86 four") << "cizu4.dic"
                             << "有限公司"
                             << "DBWN";
    QTest::newRow("86 root") << "zigen.dic"
                             << "戋"
                             << "G";
    // From here the rows read the 98 edition's own files, where the same character can take other
    // roots than in the 86 rows above.
    QTest::newRow("98 虍 one root") << "wbx98.dic"
                                    << "虎"
                                    << "HWV";
    QTest::newRow("98 羊 on U") << "wbx98.dic"
                                << "着"
                                << "UH UHF";
    QTest::newRow("98 戋 no root") << "wbx98.dic"
                                   << "浅"
                                   << "IGA IGAY";
    QTest::newRow("98 乂 on R") << "wbx98.dic"
                                << "区"
                                << "AR ARI";
    QTest::newRow("98 level 1") << "jianma1.dic"
                                << "经"
                                << "X";
    QTest::newRow("98 identification") << "sbm98.dic"
                                       << "字"
                                       << "PB PBF";
    QTest::newRow("98 two") << "cizu298.dic"
                            << "商品"
                            << "YUKK";
    QTest::newRow("98 four") << "cizu498.dic"
                             << "版权所有"
                             << "TSRD";
    QTest::newRow("98 root") << "zigen98.dic"
                             << "羊"
                             << "U";
    QTest::newRow("98 common") << "cyz98.dic"
                               << "年"
                               << "TG TGJ";
}

void Test_Wubi_Material::codes_of_the_shipped_dictionaries()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, code);
    Wubi_Dictionary dictionary;
    // The path is built from KX_SOURCE_DIR, so the rows check the files in the source tree rather
    // than an installed copy.
    QVERIFY(dictionary.Load(qEnvironmentVariable("KX_SOURCE_DIR") + QStringLiteral("/data/kx/Chinese/Wubi/") + file));
    QCOMPARE(dictionary.Find_Wubi_Code(text), code);
}

void Test_Wubi_Material::lookups_find_whole_entries_only()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.dic"));
    // The codes are written in lowercase. The lookup below expects them back uppercase, so "国 l
    // lgyi" must give "L LGYI".
    Write(path, QStringLiteral("中国 khlg\r\n国 l lgyi\r\n人民 wwnn\r\n"));
    Wubi_Dictionary d;
    QVERIFY(d.Load(path));
    // "国" lies first inside "中国": its own entry counts, not the rest of that line.
    QCOMPARE(d.Find_Wubi_Code(QStringLiteral("国")), QStringLiteral("L LGYI"));
    // 人 occurs only inside the entry 人民, and a partial match gives an empty string rather than
    // that entry's code.
    QCOMPARE(d.Find_Wubi_Code(QStringLiteral("人")), QString());
    QCOMPARE(d.Find_Wubi_Code(QStringLiteral("人民")), QStringLiteral("WWNN"));
}

void Test_Wubi_Material::the_reader_keeps_titles_out_of_the_typed_text()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.txt"));
    // Lines: a title before '#', an empty line, a plain line, and 450 copies of 中 to pass the
    // column limit. The empty line is expected to be skipped, hence a count of 3.
    Write(
        path, QStringLiteral("第一课#一地在\r\n\r\n要工上\r\n") + QString(450, QChar(0x4E2D)) + QStringLiteral("\r\n"));
    Wubi_Lesson lesson;
    QCOMPARE(Read_Wubi_Lesson(path, lesson), 3);
    QCOMPARE(lesson.Lines.at(0), QStringLiteral("一地在"));
    QCOMPARE(lesson.Titles.at(0), QStringLiteral("第一课"));
    QCOMPARE(lesson.Lines.at(1), QStringLiteral("要工上"));
    QCOMPARE(lesson.Titles.at(1), QString());
    // a line beyond the column limit is cut there
    QCOMPARE(lesson.Lines.at(2).size(), Wubi_Read_Columns);
    // Title characters are not counted, only the typed text: 3 + 3 + the cut line.
    QCOMPARE(lesson.Total_Chars, 3 + 3 + Wubi_Read_Columns);
}

void Test_Wubi_Material::generated_line_counts_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("per_line");
    // Rows give dictionary size, word length, expected lines and words per line. 40/15 = 2.67
    // gives 3, but 1600/15 = 106.67 is expected as 100, so the count stops there.
    QTest::newRow("1600 two-character words") << 1600 << 2 << 100 << 15;
    QTest::newRow("40 two-character words") << 40 << 2 << 3 << 15;
    QTest::newRow("halves to even: 45 / 30 = 1.5") << 45 << 1 << 2 << 30;
    QTest::newRow("halves to even: 75 / 30 = 2.5") << 75 << 1 << 2 << 30;
    QTest::newRow("three-character words") << 200 << 3 << 20 << 10;
    QTest::newRow("four-character first word") << 70 << 4 << 10 << 7;
    QTest::newRow("1495 / 15 = 99.67 gives 100") << 1495 << 2 << 100 << 15;
}

void Test_Wubi_Material::generated_line_counts()
{
    QFETCH(int, words);
    QFETCH(int, length);
    QFETCH(int, lines);
    QFETCH(int, per_line);
    // The per-line counts in the rows fall with word length: 30 for one character, 15 for two, 10
    // for three, 7 for four.
    QCOMPARE(Word_Group_Words_Per_Line(length), per_line);
    QCOMPARE(Word_Group_Line_Count(words, length), lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.dic"));
    Write(path, Word_List(words, length));
    Wubi_Lesson lesson;
    // Each length is written under the same title. The title only has to come back as the first
    // entry of Titles.
    QCOMPARE(Make_Word_Group_Lesson(path, QStringLiteral("二字词组"), lesson, Stepping_Random()), lines);
    qint32 total = 0;
    for (const QString &line : lesson.Lines) {
        // No line may hold more characters than per_line whole words of this length.
        QVERIFY(line.size() <= per_line * length);
        total += qint32(line.size());
    }
    QCOMPARE(lesson.Total_Chars, total);
    QCOMPARE(lesson.Titles.first(), QStringLiteral("二字词组"));
}

void Test_Wubi_Material::generated_lines_hold_whole_words()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.dic"));
    // Four characters first switch to words of varying length.
    Write(path, QStringLiteral("一二三四 aaaa\r\n五六七八九 bbbb\r\n十百千万亿兆京 cccc\r\n"));
    Wubi_Lesson lesson;
    // A constant 0.0 random source makes the outcome independent of the picks.
    const int lines = Make_Word_Group_Lesson(path, QStringLiteral("多字词组"), lesson, [] { return 0.0; });
    // 3 words / 7 per line rounds to 0 lines: a dictionary that small gives no lesson.
    QCOMPARE(lines, 0);
    // One four-character word, then 21 five-character words. Word_List starts both lists at
    // U+4E00, so characters repeat across the two, and only the span lengths are checked.
    Write(path, Word_List(1, 4) + QStringLiteral("五六七八九 bbbb\r\n").repeated(1) + Word_List(20, 5));
    QVERIFY(Make_Word_Group_Lesson(path, QStringLiteral("多字词组"), lesson, Stepping_Random()) > 0);
    for (int i = 0; i < lesson.Line_Count(); ++i) {
        int end = 0;
        // Spans must tile each line from position 0 with no gap or overlap, and each covers one
        // whole 4- or 5-character word.
        for (const Wubi_Word_Span &span : lesson.Words.at(i)) {
            QCOMPARE(span.Start, end);
            QVERIFY(span.Length == 4 || span.Length == 5);
            end += span.Length;
        }
        QCOMPARE(end, int(lesson.Lines.at(i).size()));
    }
}

void Test_Wubi_Material::file_names_match_without_regard_to_case()
{
    QTemporaryDir dir;
    // Points the path lookups at the temporary folder, so they see only the two files written
    // below.
    Set_App_Path(dir.path());
    Write(dir.filePath(QStringLiteral("Chinese/Wubi/wbx.dic")), QStringLiteral("工 a aaaa\r\n"));
    Write(dir.filePath(QStringLiteral("Chinese/Wubi/WBX98.DIC")), QStringLiteral("工 a aaaa\r\n"));
    // Each path function must return the name as it is on disk: lowercase wbx.dic and uppercase
    // WBX98.DIC. Courses 0 and 3 of the 98 edition both resolve to the 98 file.
    QCOMPARE(QFileInfo(Wubi_Dictionary_Path(0, false)).fileName(), QStringLiteral("wbx.dic"));
    QCOMPARE(QFileInfo(Wubi_Dictionary_Path(0, true)).fileName(), QStringLiteral("WBX98.DIC"));
    QCOMPARE(QFileInfo(Wubi_Dictionary_Path(3, true)).fileName(), QStringLiteral("WBX98.DIC"));
    // the level-1 course and the common characters read one lesson in both editions
    QCOMPARE(Wubi_Lesson_Path(2, true), Wubi_Lesson_Path(2, false));
    QCOMPARE(Wubi_Lesson_Path(7, true), Wubi_Lesson_Path(7, false));
    // Course 7 shares its lesson text across editions but must still read a dictionary of its own
    // edition.
    QVERIFY(Wubi_Dictionary_Path(7, true) != Wubi_Dictionary_Path(7, false));
}

void Test_Wubi_Material::missing_and_empty_material_gives_no_lesson()
{
    QTemporaryDir dir;
    Wubi_Lesson lesson;
    Wubi_Dictionary d;
    QCOMPARE(Read_Wubi_Lesson(dir.filePath(QStringLiteral("none.txt")), lesson), 0);
    QCOMPARE(
        Make_Word_Group_Lesson(dir.filePath(QStringLiteral("none.dic")), QString(), lesson, [] { return 0.5; }), 0);
    // A missing file gives 0 from both builders and a failed load, without an error.
    QVERIFY(!d.Load(dir.filePath(QStringLiteral("none.dic"))));
    const QString empty = dir.filePath(QStringLiteral("empty.dic"));
    Write(empty, QStringLiteral("\r\n\r\n"));
    QCOMPARE(Make_Word_Group_Lesson(empty, QString(), lesson, [] { return 0.5; }), 0);
    QCOMPARE(Read_Wubi_Lesson(empty, lesson), 0);
    // A file of blank lines is treated like a missing one by all three: no lesson lines, no words
    // and a failed load.
    QVERIFY(!d.Load(empty));
    // a line of single-byte text only has no word
    Write(empty, QStringLiteral("abc\r\n"));
    // The same path is truncated and rewritten, so only the ASCII line remains to be read.
    QCOMPARE(Make_Word_Group_Lesson(empty, QString(), lesson, [] { return 0.5; }), 0);
}

// The tests show no widgets, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(Test_Wubi_Material)
#include "test_wubi_material.moc"
