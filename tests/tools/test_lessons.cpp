// The shipped article lessons and listen-and-type pairs of the installation folder:
// every category numbered from 1 without gaps and large enough for the random start,
// GBK with CR LF, no empty line, lines that fit the lesson array and (English) a row of the
// one-line and the multi-line source box, and recordings that speak long enough to be typed.
// The installation check finds a gap, a blank last line and a lost recording.
#include "app/installation_check.h"
#include "app/layout.h"
#include "practice/core/practice_fonts.h"
#include "platform/text_file.h"

#include <QtTest>
#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QFontMetricsF>
#include <QTemporaryDir>

namespace {

QString Kx_Dir()
{
    return qEnvironmentVariable("KX_DIR");
}

// Numbered files prefix + 1, 2, … + suffix up to the first missing one.
QStringList Numbered_Files(const QString &folder, const QString &prefix, const QString &suffix)
{
    QStringList files;
    for (int n = 1; QFileInfo::exists(QStringLiteral("%1/%2%3%4").arg(folder, prefix).arg(n).arg(suffix)); ++n)
        files << QStringLiteral("%1/%2%3%4").arg(folder, prefix).arg(n).arg(suffix);
    return files;
}

// Seconds of sound in a 16-bit PCM wave file, and its loudest sample; -1 when it is not one.
double Wave_Seconds(const QString &path, int *peak)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return -1;
    auto le = [&](qint64 at, int size) {
        quint32 v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = v << 8 | quint8(bytes[at + i]);
        return v;
    };
    int rate = 0, channels = 0, bits = 0;
    for (qint64 pos = 12; pos + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(pos, 4);
        const qint64 size = le(pos + 4, 4);
        if (id == "fmt ") {
            channels = int(le(pos + 10, 2));
            rate = int(le(pos + 12, 4));
            bits = int(le(pos + 22, 2));
        } else if (id == "data" && rate > 0 && bits == 16 && channels > 0) {
            *peak = 0;
            for (qint64 i = pos + 8; i + 1 < qMin(bytes.size(), pos + 8 + size); i += 2)
                *peak = qMax(*peak, qAbs(int(qint16(le(i, 2)))));
            return double(size) / (rate * channels * 2);
        }
        pos += 8 + size + (size & 1);
    }
    return -1;
}

// Copies of installation folders, linked file by file so that one file can be changed.
void Link_Tree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            Link_Tree(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
        else
            QFile::link(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
    }
}

} // namespace

class Test_Lessons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFileInfo(Kx_Dir() + QStringLiteral("/English/Article/0/1.txt")).isFile())
            QSKIP("KX_DIR holds no built lessons");
    }

    void Lesson_Files_Keep_The_Rules_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("english");
        for (const char *language : {"English", "Chinese"}) {
            for (int category = 0; category < 6; ++category)
                QTest::newRow(qPrintable(QStringLiteral("%1 article %2").arg(QLatin1String(language)).arg(category)))
                    << QStringLiteral("%1/Article/%2").arg(QLatin1String(language)).arg(category) << QString() << 20
                    << (language == QLatin1String("English"));
            QTest::newRow(qPrintable(QStringLiteral("%1 audition").arg(QLatin1String(language))))
                << QStringLiteral("%1/Audition").arg(QLatin1String(language)) << QStringLiteral("t") << 30
                << (language == QLatin1String("English"));
        }
    }

    void Lesson_Files_Keep_The_Rules()
    {
        QFETCH(QString, folder);
        QFETCH(QString, prefix);
        QFETCH(int, minimum);
        QFETCH(bool, english);
        const QString path = Kx_Dir() + QLatin1Char('/') + folder;
        const QStringList files = Numbered_Files(path, prefix, QStringLiteral(".txt"));
        QVERIFY2(files.size() >= minimum, qPrintable(QStringLiteral("%1 lessons in %2").arg(files.size()).arg(folder)));
        // nothing numbered beyond a gap: the last lesson is known by the missing next file
        const QStringList all = QDir(path).entryList({prefix + QStringLiteral("*.txt")}, QDir::Files);
        QCOMPARE(all.size(), files.size());

        // A whole English line fits one row of the one-line box and of the multi-line source
        // box (less its scroll bar) in the practice font; the boxes keep a margin of 4 px each
        // side and room for the caret.
        QFontDatabase::addApplicationFont(Kx_Dir() + QStringLiteral("/Fonts/Cour.ttf"));
        const QFontMetricsF metrics(English_Box_Font());
        const QRect one_line = Layout_Pixel_Rect("Picture_Article_BG_2", "RichText_Article_Source_2");
        const QRect multi_line = Layout_Pixel_Rect("Picture_BG(1)", "RichText_Article_Source");
        QVERIFY(one_line.width() > 0 && multi_line.width() > 0);
        const int scroll_bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const double room = qMin(one_line.width(), multi_line.width() - scroll_bar) - 2 * 4 - 4;

        for (const QString &file : files) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(!bytes.isEmpty(), qPrintable(file));
            // read as the program reads it: GBK, which must give back the same bytes
            QVERIFY2(Detect_Encoding(bytes) == Text_Encoding::Gbk, qPrintable(file + " does not read as GBK"));
            const QString text = Decode_Text(bytes, Text_Encoding::Gbk);
            bool lossless = false;
            QVERIFY2(Encode_Gbk(text, &lossless) == bytes && lossless, qPrintable(file + " is not clean GBK"));
            QVERIFY2(text.endsWith(QLatin1String("\r\n")), qPrintable(file + " lacks the last CR LF"));
            const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
            for (int n = 0; n < lines.size(); ++n) {
                const QString &line = lines[n];
                const QString where = QStringLiteral("%1:%2").arg(file).arg(n + 1);
                QVERIFY2(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                    qPrintable(where + " has a lone line end"));
                QVERIFY2(!line.trimmed().isEmpty(), qPrintable(where + " is empty"));
                QVERIFY2(line.size() <= 399, qPrintable(where + " is too long for the lesson array"));
                if (english) {
                    for (const QChar c : line)
                        QVERIFY2(c >= QLatin1Char(' ') && c <= QLatin1Char('~'),
                            qPrintable(where + " holds a character the keyboard lacks"));
                    QVERIFY2(metrics.horizontalAdvance(line) <= room,
                        qPrintable(QStringLiteral("%1 is %2 px wide, a row of the boxes shows %3 px")
                                       .arg(where)
                                       .arg(metrics.horizontalAdvance(line))
                                       .arg(room)));
                }
            }
        }
    }

    // Each recording holds sound and leaves time to type what it says: a pause of at
    // least 0.3 s for each English and 0.8 s for each Chinese character, plus speech.
    void Recordings_Speak_Their_Texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("seconds_per_char");
        QTest::newRow("English") << "English" << 0.3;
        QTest::newRow("Chinese") << "Chinese" << 0.8;
    }

    void Recordings_Speak_Their_Texts()
    {
        QFETCH(QString, language);
        QFETCH(double, seconds_per_char);
        const QString folder = Kx_Dir() + QLatin1Char('/') + language + QStringLiteral("/Audition");
        const QStringList texts = Numbered_Files(folder, QStringLiteral("t"), QStringLiteral(".txt"));
        QVERIFY(texts.size() >= 30);
        QCOMPARE(Numbered_Files(folder, QStringLiteral("s"), QStringLiteral(".wav")).size(), texts.size());
        for (int n = 1; n <= texts.size(); ++n) {
            QString text;
            QVERIFY(Read_Text_File(texts[n - 1], text));
            const int typed = int(text.remove(QStringLiteral("\r\n")).size());
            int peak = 0;
            const QString wave = QStringLiteral("%1/s%2.wav").arg(folder).arg(n);
            const double seconds = Wave_Seconds(wave, &peak);
            QVERIFY2(seconds > 0, qPrintable(wave + " is not 16-bit PCM"));
            QVERIFY2(peak > 8000 && peak < 32767, qPrintable(QStringLiteral("%1 peaks at %2").arg(wave).arg(peak)));
            QVERIFY2(seconds >= typed * seconds_per_char && seconds <= 240,
                qPrintable(QStringLiteral("%1 lasts %2 s for %3 characters").arg(wave).arg(seconds).arg(typed)));
        }
    }

    void Installation_Check_Finds_Broken_Lessons()
    {
        QVERIFY(Check_Installation(Kx_Dir()).filter(QRegularExpression(QStringLiteral("Article|Audition"))).isEmpty());

        QTemporaryDir copy;
        for (const char *folder : {"English", "Chinese"})
            Link_Tree(Kx_Dir() + QLatin1Char('/') + QLatin1String(folder), copy.filePath(QLatin1String(folder)));
        // a gap in a category, a blank line at the end of a lesson, a lost recording
        QVERIFY(QFile::remove(copy.filePath(QStringLiteral("Chinese/Article/1/23.txt"))));
        const QString blank_end = copy.filePath(QStringLiteral("Chinese/Article/2/1.txt"));
        QVERIFY(QFile::remove(blank_end));
        QFile lesson(blank_end);
        QVERIFY(lesson.open(QIODevice::WriteOnly));
        lesson.write(Encode_Gbk(QStringLiteral("床前明月光，疑是地上霜。\r\n\r\n")));
        lesson.close();
        QVERIFY(QFile::remove(copy.filePath(QStringLiteral("Chinese/Audition/s4.wav"))));

        const QStringList problems
            = Check_Installation(copy.path()).filter(QRegularExpression(QStringLiteral("Article|Audition")));
        QVERIFY2(problems.contains(QStringLiteral("lessons after a gap in Chinese/Article/1: 23.txt is missing")),
            qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(problems.contains(QStringLiteral("empty lines in Chinese/Article/2/1.txt: 1")));
        QVERIFY(problems.contains(QStringLiteral("missing recording: Chinese/Audition/s4.wav")));
        QCOMPARE(problems.size(), 3);
    }
};

QTEST_MAIN(Test_Lessons)
#include "test_lessons.moc"
