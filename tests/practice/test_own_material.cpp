// The learner's own material: text files in UTF-8 or GBK with odd, empty and very long
// lines, added to the learner's data folder and practised in article and word practice
// like the shipped lessons.
#include "practice_fixture.h"

#include "app/navigation.h"
#include "own/own_material.h"
#include "platform/rich_text_box.h"
#include "platform/text_file.h"
#include "practice/article/article_lesson.h"
#include "practice/article/article_practice.h"
#include "practice/word/word_practice.h"
#include "settings/keys.h"

#include <QLabel>

using namespace Practice_Test;

namespace {
// A lesson with a BOM-less first line, an empty line, a line of spaces, a tab, a lone CR
// line end and a line of 600 characters.
QString Odd_Lesson(bool chinese)
{
    // Six hundred copies of one character, so the single-line layout has to split this line into
    // two rows, as the row check in the article test expects.
    const QString long_line = chinese ? QString(600, QChar(0x6c34)) : QString(600, QLatin1Char('x'));
    // The line ends differ on purpose: CRLF after the first line, an empty CRLF line, three spaces
    // ended by a bare LF, "a\tb" ended by a lone CR, the long line, the last line, then a trailing
    // empty CRLF line.
    return (chinese ? QStringLiteral("春眠不觉晓") : QStringLiteral("First line")) + QStringLiteral("\r\n\r\n   \n")
        + QStringLiteral("a\tb\r") + long_line + QStringLiteral("\r\n")
        + (chinese ? QStringLiteral("完") : QStringLiteral("end")) + QStringLiteral("\r\n\r\n");
}

struct Encoded {
    const char *Name;
    QByteArray Bytes;
};
} // namespace

// init gives each test function, and each data row of it, a fresh Environment with the learner's
// data folder inside it, so lessons and word lists added by one row are gone before the next.
class Test_Own_Material : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        // Pointing XDG_DATA_HOME at the environment's data folder puts added files under data/KX
        // there, which is the path the article test reads the copy from.
        qputenv("XDG_DATA_HOME", env->Path(QStringLiteral("data")).toUtf8());
        // Reset before every test, because the article test changes Navigation.Practice_Type to 2
        // or 5.
        Navigation.Practice_Type = 2;
    }
    void cleanup()
    {
        // Unset before the environment goes, so no later code finds the variable naming a removed
        // folder.
        qunsetenv("XDG_DATA_HOME");
        env.reset();
    }

    void odd_lessons_are_practised_like_shipped_ones_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // language is what Guess_Language must return and what Add_Own_Article gets; 0 stores
        // under English and 1 under Chinese, as the copy path shows.
        QTest::addColumn<int>("language");
        // layout is written to the typing-method setting: 0 is checked against Multi_State, 1
        // against Overwrite_State and 2 against the single-line rows.
        QTest::addColumn<int>("layout");
        // Only this row has a BOM; the stored copy must keep it, while the lesson text compared
        // later has none.
        QTest::newRow("English UTF-8 with BOM, multi-line")
            << QByteArray("\xEF\xBB\xBF" + Odd_Lesson(false).toUtf8()) << 0 << 0;
        QTest::newRow("English GBK, single-line") << Encode_Gbk(Odd_Lesson(false)) << 0 << 2;
        QTest::newRow("Chinese UTF-8, overwrite") << Odd_Lesson(true).toUtf8() << 1 << 1;
        QTest::newRow("Chinese GBK, multi-line") << Encode_Gbk(Odd_Lesson(true)) << 1 << 0;
    }

    void odd_lessons_are_practised_like_shipped_ones()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, language);
        QFETCH(int, layout);
        env->Write(QStringLiteral("my lesson.txt"), bytes);
        // The language is guessed from the bytes alone, so both encodings of both scripts have to
        // be recognised.
        QCOMPARE(Guess_Language(env->Path(QStringLiteral("my lesson.txt"))), language);
        const Own_Add_Result added = Add_Own_Article(env->Path(QStringLiteral("my lesson.txt")), language);
        QVERIFY2(added.Ok, qPrintable(added.Message));
        // The first own lesson of a language is numbered 1, since each row starts with an empty
        // data folder.
        QCOMPARE(added.Number, 1);
        // Kept in the learner's data folder, bytes unchanged; nothing in the installation.
        QFile copy(env->Path(QStringLiteral("data/KX/Article/") + (language ? "Chinese" : "English") + "/1.txt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
        QVERIFY(!QDir(env->Path(QStringLiteral("English"))).exists());
        // The title is the file name without its .txt extension, with the space kept.
        QCOMPARE(Own_Articles(language).value(0).Title, QStringLiteral("my lesson"));

        // The practice type follows the guessed language: 5 with the PinYin key for Chinese, 2
        // with the English article key otherwise. The layout is stored as its decimal text.
        const int practice_type = language ? 5 : 2;
        (practice_type == 5 ? Setting_Keys::PinYin_Type_Method : Setting_Keys::English_Article_Type_Method)
            .Write(QString::number(layout));
        Screen_Host host;
        // The practice is a raw child of the host's screen; after the checks it is left and then
        // deleted by hand.
        auto *practice = new Article_Practice(host.screen);
        Key_Preview preview(practice);
        host.Show();
        Navigation.Practice_Type = qint16(practice_type);
        // Set before Start, so Start opens own lesson 1 instead of a shipped lesson; the course
        // tool tip "my lesson" proves it.
        Article_Category_For_Next_Start = Own_Article_Category;
        Article_Lesson_For_Next_Start = 1;
        practice->Prepare(practice_type == 5 ? 1 : 2);
        practice->Start();
        const QString first = language ? QStringLiteral("春眠不觉晓") : QStringLiteral("First line");
        const QString long_line = language ? QString(600, QChar(0x6c34)) : QString(600, QLatin1Char('x'));
        Article_Screen &c = practice->Controls;
        if (layout == 2) {
            // Rows: empty lines skipped, the 600-character line split into two rows.
            QCOMPARE(practice->Source_Lines,
                QStringList({first, "   ", "a\tb", long_line.left(Single_Line_Max_Chars),
                    long_line.mid(Single_Line_Max_Chars), "end"}));
            // At first only the current row is on screen, and the lesson title is the tool tip of
            // the single-line course label.
            QCOMPARE(c.RichText_Article_Source_2->Text(), first);
            QVERIFY(c.Label_Article_Course_Name_2->toolTip() == QStringLiteral("my lesson"));
            // Enter ends the row. The next row is the three spaces, so a line of spaces survives
            // while empty lines are dropped.
            Type(&host.window, first + QLatin1Char('\r'));
            QCOMPARE(c.RichText_Article_Source_2->Text(), QStringLiteral("   "));
            // "First line" gives 10 right characters; the Enter adds none.
            QCOMPARE(practice->Single_State.Right_Count, first.size());
        } else {
            // Unlike the rows, the lesson text keeps the empty line. Every line end, the bare LF
            // and the lone CR included, becomes CRLF, the BOM is gone and the trailing empty line
            // is dropped.
            const QString text = first + QStringLiteral("\r\n\r\n   \r\na\tb\r\n") + long_line + QStringLiteral("\r\n")
                + (language ? QStringLiteral("完") : QStringLiteral("end"));
            QCOMPARE(practice->Lesson_Text, text);
            QLabel *course = layout == 0 ? c.Label_Article_Course_Name : c.Label_Article_Course_Name_1;
            QCOMPARE(course->toolTip(), QStringLiteral("my lesson"));
            // Chinese arrives as one input-method commit, English as single key presses.
            if (language)
                Commit(&host.window, first);
            else
                Type(&host.window, first);
            Practice_State &s = layout == 0 ? practice->Multi_State : practice->Overwrite_State;
            // With nothing typed wrong, the right and compared counts both equal the first line's
            // length: 10 for English, 5 for Chinese.
            QCOMPARE(s.Right_Count, first.size());
            QCOMPARE(s.Compared_Count, first.size());
        }
        practice->Leave();
        delete practice;
    }

    void word_lists_in_either_encoding_become_courses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The list mixes a leading empty line, a line starting with '#', spaces around a '#', a
        // line of spaces, a lone CR end, a word with no '#', and a 600-character explanation.
        const QString list = QStringLiteral("\r\n#a comment line\r\nApple # n. 苹果\r\n   \r\nbook#n. 书\rcat\n")
            + QStringLiteral("dog#") + QString(600, QChar(0x72d7)) + QStringLiteral("\r\n");
        QTest::newRow("UTF-8") << list.toUtf8();
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF" + list.toUtf8());
        QTest::newRow("GBK") << Encode_Gbk(list);
    }

    void word_lists_in_either_encoding_become_courses()
    {
        QFETCH(QByteArray, bytes);
        env->Write(QStringLiteral("unit 1.txt"), bytes);
        Own_Add_Result added = Add_Own_Word_List(env->Path(QStringLiteral("unit 1.txt")));
        QVERIFY2(added.Ok, qPrintable(added.Message));
        QCOMPARE(added.Name, QStringLiteral("unit 1"));
        // There are five non-blank lines but four words (apple, book, cat, dog), so the line that
        // starts with '#' is no word.
        QVERIFY(added.Message.contains(QStringLiteral("4 个单词")));
        // The same name again gets a name of its own.
        QCOMPARE(Add_Own_Word_List(env->Path(QStringLiteral("unit 1.txt"))).Name, QStringLiteral("unit 1 (2)"));
        // Both copies are listed in the order they were added.
        QCOMPARE(Own_Word_Lists(), QStringList({"unit 1", "unit 1 (2)"}));

        Setting_Keys::Word_Own_Course.Write(QStringLiteral("unit 1"));
        // Two words a line, so the line of words comes after apple and book.
        Setting_Keys::Word_Words_Num.Write(QStringLiteral("2"));
        Word_Course_For_Next_Start = Own_Word_Lesson;
        Screen_Host host;
        auto *practice = new Word_Practice(host.screen);
        Key_Preview preview(practice);
        host.Show();
        practice->Prepare(1);
        practice->Start();
        QVERIFY(practice->Controls.Label_Word_Course_Name->text().startsWith(QStringLiteral("unit 1")));
        QStringList words, explanations;
        for (int i = 0; i < 2; ++i) {
            words.append(practice->Controls.RichText_Source_Word->Text());
            explanations.append(practice->Controls.RichText_Source_Word_Explain->Text());
            // Each shown word is typed exactly, followed by Enter.
            Type(&host.window, words.last() + QLatin1Char('\r'));
        }
        // "Apple" is practised lower-cased, and the spaces around '#' are gone from both parts.
        QCOMPARE(words, QStringList({"apple", "book"}));
        QCOMPARE(explanations, QStringList({"n. 苹果", "n. 书"}));
        // This types the line of the two words, which leads on to the third word.
        Type(&host.window, practice->Controls.RichText_Input_Source->Text() + QLatin1Char('\r'));
        QCOMPARE(practice->Controls.RichText_Source_Word->Text(), QStringLiteral("cat"));
        Type(&host.window, QStringLiteral("cat\r"));
        QCOMPARE(practice->Controls.RichText_Source_Word->Text(), QStringLiteral("dog"));
        // The 600-character explanation is shown whole, not cut.
        QCOMPARE(practice->Controls.RichText_Source_Word_Explain->Text(), QString(600, QChar(0x72d7)));
        // The place in an own list is kept under its name.
        QVERIFY(Get_Setting(QStringLiteral("Setting\\English\\Word\\Remember\\Begin Pos"), QStringLiteral("Own unit 1"))
                    .toInt()
            > 1);
        practice->Leave();
        delete practice;
    }

    void files_that_are_no_material_are_refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("word_list");
        QTest::addColumn<QString>("reason");
        // Only line ends and spaces, so there is no text to practise.
        QTest::newRow("empty article") << QByteArray("\r\n  \r\n") << false << "没有文字";
        // The length 11 is given explicitly so that the zero bytes after the PNG signature stay in
        // the array.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << false << "不是文本文件";
        // One byte over the limit, to catch an off-by-one in the size check.
        QTest::newRow("too large") << QByteArray(Own_File_Max_Bytes + 1, 'a') << false << "太大";
        // Only a '#' line and a blank line, so the list holds no word.
        QTest::newRow("list without words") << QByteArray("#only\r\n\r\n") << true << "没有单词";
    }

    void files_that_are_no_material_are_refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, word_list);
        QFETCH(QString, reason);
        env->Write(QStringLiteral("f.txt"), bytes);
        const Own_Add_Result r = word_list ? Add_Own_Word_List(env->Path(QStringLiteral("f.txt")))
                                           : Add_Own_Article(env->Path(QStringLiteral("f.txt")), 0);
        QVERIFY(!r.Ok);
        QVERIFY2(r.Message.contains(reason), qPrintable(r.Message));
        // A refused file leaves neither store with an entry.
        QVERIFY(Own_Articles(0).isEmpty());
        QVERIFY(Own_Word_Lists().isEmpty());
        // A file that does not exist is refused as well.
        QVERIFY(!Add_Own_Article(env->Path(QStringLiteral("missing.txt")), 0).Ok);
    }

    void removing_a_lesson_renumbers_the_rest()
    {
        for (const char *name : {"one", "two", "three"}) {
            // Each file's text is its own name, so a lesson's content shows which file it came
            // from.
            env->Write(QString::fromLatin1(name) + QStringLiteral(".txt"), QByteArray(name));
            QVERIFY(Add_Own_Article(env->Path(QString::fromLatin1(name) + QStringLiteral(".txt")), 0).Ok);
        }
        // Removing lesson 2 of the English lessons leaves two, and "three" moves to number 2.
        QVERIFY(Remove_Own_Article(0, 2));
        const QList<Own_Article> lessons = Own_Articles(0);
        QCOMPARE(lessons.size(), 2);
        QCOMPARE(lessons.at(1).Number, 2);
        QCOMPARE(lessons.at(1).Title, QStringLiteral("three"));
        QString text;
        // The file itself is renamed to 2.txt, not only the list entry.
        QVERIFY(Read_Lesson_Chars(Own_Article_Folder(0) + QStringLiteral("2.txt"), text));
        QCOMPARE(text, QStringLiteral("three"));
        // Number 3 no longer exists after the renumbering, so removing it fails.
        QVERIFY(!Remove_Own_Article(0, 3));
    }

private:
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Own_Material)
#include "test_own_material.moc"
