// The generated sounds, music, keyboard notes and fonts of the installation folder:
// every wave file the program plays is plain PCM that the player can open, has
// sound in it without clipping and a sensible length; both font files load and
// cover the characters the practices show.
#include <QtTest>
#include <QFontDatabase>
#include <QRawFont>

namespace {

// Filled in by Read_Wave, which stops at the first failed check and sets error. The other fields
// may then be partly set, so seconds and peak count only when error is empty.
struct Wave_Info {
    QString error; // empty when the file is a usable PCM wave
    int channels = 0;
    int rate = 0;
    double seconds = 0;
    int peak = 0; // largest absolute 16-bit sample
};

// Reads four bytes at p as a little-endian unsigned number, as RIFF stores them; for example,
// bytes 44 AC 00 00 give 44100. The caller must make sure four bytes are there.
quint32 Le_32(const char *p)
{
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16
        | quint32(quint8(p[3])) << 24;
}

// Two-byte little-endian read; for example, bytes 01 00 give 1. Callers cast the result to qint16
// when it is a sample.
quint16 Le_16(const char *p)
{
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

Wave_Info Read_Wave(const QString &path)
{
    Wave_Info info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        info.error = "cannot be opened";
        return info;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        info.error = "is not a RIFF WAVE file";
        return info;
    }
    int format = 0, bits = 0, block = 0;
    qint64 data_offset = -1, data_size = 0;
    // Walks the chunks that follow the 12-byte RIFF header. Each chunk is a 4-byte id and a 4-byte
    // size, then its body; a later fmt or data chunk overwrites what an earlier one set.
    for (qint64 pos = 12; pos + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(pos, 4);
        const qint64 size = Le_32(bytes.constData() + pos + 4);
        const qint64 body = pos + 8;
        // Checks the body before any field in it is read, so a truncated or lying size ends the
        // walk with an error instead of reading past the buffer.
        if (body + size > bytes.size()) {
            info.error = "has a " + QString::fromLatin1(id) + " chunk running past the end of the file";
            return info;
        }
        // A size of at least 16 guarantees the fields at offsets 0, 2, 4, 12 and 14 exist. A
        // shorter fmt chunk is skipped and leaves format 0, which the PCM check then rejects.
        if (id == "fmt " && size >= 16) {
            const char *p = bytes.constData() + body;
            format = Le_16(p);
            info.channels = Le_16(p + 2);
            info.rate = int(Le_32(p + 4));
            block = Le_16(p + 12);
            bits = Le_16(p + 14);
        } else if (id == "data") {
            data_offset = body;
            data_size = size;
        }
        // RIFF pads odd-sized bodies to an even length; for example, size 7 puts the next chunk at
        // body + 8.
        pos = body + size + (size & 1);
    }
    // For 16-bit PCM, one frame of samples is 2 bytes per channel, so block must be 2 for mono and
    // 4 for stereo; anything else means the header contradicts itself.
    if (format != 1 || bits != 16 || info.channels < 1 || info.channels > 2 || block != 2 * info.channels
        || info.rate < 8000 || info.rate > 48000) {
        info.error = QString("is not 16-bit PCM (format %1, %2 bits, %3 channels, %4 Hz)")
                         .arg(format)
                         .arg(bits)
                         .arg(info.channels)
                         .arg(info.rate);
        return info;
    }
    if (data_offset < 0 || data_size == 0 || data_size % block != 0) {
        info.error = "has no whole sample frames";
        return info;
    }
    // Seconds are whole frames over the rate; for example, 176400 data bytes with block 4 at 44100
    // Hz give 44100 frames, which is 1 s.
    info.seconds = double(data_size / block) / info.rate;
    const char *samples = bytes.constData() + data_offset;
    // Takes the peak over every channel's samples together. qAbs of -32768 is 32768, so a
    // full-scale negative sample also fails the clipping check.
    for (qint64 i = 0; i + 1 < data_size; i += 2)
        info.peak = qMax(info.peak, qAbs(int(qint16(Le_16(samples + i)))));
    return info;
}

QString Kx_Dir()
{
    return qEnvironmentVariable("KX_DIR");
}

} // namespace

class Test_Media_Files : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skips the whole test rather than failing each row when no folder is given; every path
        // below is relative to it.
        if (Kx_Dir().isEmpty())
            QSKIP("KX_DIR names no installation folder");
    }

    void Waves_Are_Playable_Pcm_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("min_seconds");
        QTest::addColumn<double>("max_seconds");
        for (const char *tune : {"bg1", "bg2", "bgpolice", "bgapple", "bgmouse", "bgfrog"})
            QTest::newRow(tune) << QString("Music/%1.wav").arg(tune) << 40.0 << 120.0;
        // the key click follows every key press, so it must be over at once
        QTest::newRow("type") << QString("Music/Sound/type.wav") << 0.005 << 0.06;
        for (const char *effect : {"enter", "cw", "click", "win", "drum", "glide", "police", "apple1", "apple2",
                 "mouse1", "mouse2", "mouse3", "frog"})
            QTest::newRow(effect) << QString("Music/Sound/%1.wav").arg(effect) << 0.03 << 3.0;
        // One row per keyboard note file, named 0 to 57.
        for (int key = 0; key < 58; ++key)
            QTest::newRow(qPrintable(QString("note %1").arg(key)))
                << QString("Music/Sound/MusicKB/%1.wav").arg(key) << 0.1 << 1.0;
    }

    void Waves_Are_Playable_Pcm()
    {
        QFETCH(QString, file);
        QFETCH(double, min_seconds);
        QFETCH(double, max_seconds);
        const Wave_Info info = Read_Wave(Kx_Dir() + "/" + file);
        QVERIFY2(info.error.isEmpty(), qPrintable(file + " " + info.error));
        QVERIFY2(info.seconds >= min_seconds && info.seconds <= max_seconds,
            qPrintable(QString("%1 lasts %2 s").arg(file).arg(info.seconds)));
        // audible (above -26 dBFS) and never at full scale, where clipping starts
        QVERIFY2(info.peak > 1600, qPrintable(QString("%1 is almost silent").arg(file)));
        QVERIFY2(info.peak < 32767, qPrintable(QString("%1 clips").arg(file)));
    }

    void Fonts_Load_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "Cour.ttf"
                                 << "Liberation Mono"
                                 << "Wq;[}~";
        QTest::newRow("Chinese") << "Simsun.ttf"
                                 << "Noto Serif CJK SC" << QString::fromUtf8("妙指键苑五笔汉字，。");
    }

    void Fonts_Load()
    {
        QFETCH(QString, file);
        QFETCH(QString, family);
        QFETCH(QString, text);
        const QString path = Kx_Dir() + "/Fonts/" + file;
        // addApplicationFont returns a negative id when the file is unreadable or is not a font.
        const int id = QFontDatabase::addApplicationFont(path);
        QVERIFY2(id >= 0, qPrintable(path + " does not load as a font"));
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(family));
        // QRawFont reads the file itself at 16 px, so the glyph check tests this file and not
        // whatever font the family name would resolve to on the system.
        const QRawFont raw(path, 16);
        QVERIFY(raw.isValid());
        for (const QChar c : text)
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QString("%1 lacks %2").arg(file, c)));
        // Unregisters the font so each data row starts with only its own file added.
        QFontDatabase::removeApplicationFont(id);
    }
};

QTEST_MAIN(Test_Media_Files)
#include "test_media_files.moc"
