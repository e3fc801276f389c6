// Free-typing editor speed: one keystroke in a 100,000-character document with the run's
// labels updating (the change handler and a clock tick), and opening and saving a 1 MB
// rich-text document (Chinese and English in many formatted runs) through the text box.
#include "app/system_parameter.h"
#include "freetype/free_type.h"
#include "freetype/rtf_reader.h"
#include "freetype/rtf_writer.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "settings/store.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
// Sorts a copy and returns the upper middle sample: index 200 of 400 and index 3 of 7.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms_Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A document of about the given size in rich text: paragraphs of mixed text whose words
// change font, size, weight and colour.
void Fill_Formatted(QTextDocument &d, qsizetype rtf_bytes)
{
    // Each run of text takes the next of six strings, with formats that follow i modulo 3, 8, 4, 5
    // and 7, so neighbouring runs rarely share a format.
    QTextCursor c(&d);
    const QString words[] = {QStringLiteral("自由录入"), QStringLiteral("typing "), QStringLiteral("练习，"),
        QStringLiteral("speed "), QStringLiteral("中文与English混排。"), QStringLiteral("the quick brown fox ")};
    int i = 0;
    while (true) {
        QTextCharFormat f;
        // Two runs in three use the CJK serif font and every third uses the monospace font.
        f.setFontFamilies({i % 3 ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Liberation Mono")});
        f.setFontPointSize(10 + i % 8);
        f.setFontWeight(i % 4 == 0 ? QFont::Bold : QFont::Normal);
        f.setFontItalic(i % 5 == 0);
        if (i % 7 == 0)
            f.setForeground(QColor((i * 37) % 256, (i * 91) % 256, (i * 13) % 256));
        c.insertText(words[i % 6], f);
        // Forty runs make one paragraph.
        if (++i % 40 == 0) {
            c.insertBlock();
            // Measuring the size means serializing the whole document, so it is done only every
            // ten paragraphs. That is the only way out of the loop, so the document reaches at
            // least rtf_bytes of rich text.
            if (i % 400 == 0 && Rtf_Write(&d).size() >= rtf_bytes)
                break;
        }
    }
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    // Unlike the article bench, the app path is the KX_DIR installation itself.
    Set_App_Path(qEnvironmentVariable("KX_DIR"));

    // A keystroke in a 100,000-character document during a run.
    {
        QWidget window;
        window.resize(640, 479);
        auto *screen = new Picture_Box(&window);
        Move_Twips(screen, 0, 1590, 9600, 5598);
        Free_Type editor(screen);
        window.show();
        QApplication::setActiveWindow(&window);
        editor.Prepare(0);
        editor.Free_Type_Start();
        Rich_Text_Box *box = editor.Controls.RichText_Free_Type;
        QString text;
        const QString line = QStringLiteral("这是自由录入的一段文字，The quick brown fox jumps over the lazy dog. ");
        // Whole lines are appended until at least 100,000 characters exist, then cut to exactly
        // 100,000.
        while (text.size() < 100000)
            text += line + QStringLiteral("\r\n");
        box->Set_Text(text.left(100000));
        // The caret is placed at the end, so every key appends instead of inserting into the text.
        QTextCursor end = box->textCursor();
        end.movePosition(QTextCursor::End);
        box->setTextCursor(end);
        box->setFocus();
        QCoreApplication::processEvents();
        std::vector<double> times;
        for (int k = 0; k < 400; ++k) {
            const auto start = std::chrono::steady_clock::now();
            // Letters A to Z in turn. Typed keys are never removed, so the document grows by one
            // character per round.
            QTest::keyClick(box, Qt::Key(Qt::Key_A + k % 26));
            // The clock tick runs inside the timed span, so each sample is a keystroke plus one
            // label refresh.
            editor.Free_Type_Tick();
            QCoreApplication::processEvents();
            times.push_back(Ms_Since(start));
        }
        std::printf("free typing: keystroke with the labels updating in a %d-character document: %.3f ms "
                    "(median of 400; target 0.5 ms)\n",
            box->Text_Length(), Median(times));
    }

    // Opening and saving a 1 MB rich-text document through the text box.
    {
        QTextDocument source;
        Fill_Formatted(source, 1024 * 1024);
        // The same bytes are written to the file and later handed to Rtf_Read, so the box and the
        // reader parse identical input.
        const QByteArray rtf = Rtf_Write(&source);
        const QString path = dir.filePath(QStringLiteral("big.rtf"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(rtf);
        f.close();
        Rich_Text_Box box;
        box.resize(530, 372);
        box.show();
        std::vector<double> open_times, save_times, read_times;
        // Each of seven rounds opens and saves through the box, then parses into a fresh document.
        // Keeping the reader on its own separates its cost from the box's.
        for (int k = 0; k < 7; ++k) {
            auto start = std::chrono::steady_clock::now();
            box.LoadFile(path, Rich_Text_Box::Rtf);
            open_times.push_back(Ms_Since(start));
            start = std::chrono::steady_clock::now();
            // The same output file is overwritten every round.
            box.SaveFile(dir.filePath(QStringLiteral("saved.rtf")), Rich_Text_Box::Rtf);
            save_times.push_back(Ms_Since(start));
            QTextDocument d;
            start = std::chrono::steady_clock::now();
            Rtf_Read(&d, rtf);
            read_times.push_back(Ms_Since(start));
        }
        std::printf("free typing: open a %.2f MB rich-text document (%d characters, %d paragraphs): %.1f ms "
                    "(median of 7; target 300 ms; the reader alone %.1f ms)\n",
            rtf.size() / 1048576.0, box.Text_Length(), box.document()->blockCount(), Median(open_times),
            Median(read_times));
        std::printf("free typing: save it as rich text: %.1f ms (median of 7; target 150 ms)\n", Median(save_times));
    }
    // Only reports; the exit status does not depend on the targets.
    return 0;
}
