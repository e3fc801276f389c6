// The small system services: file-name pieces, key and modifier names, the date text, random
// numbers, font files and lists, waits that keep events flowing, and rescaling of windows.
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class Test_Services : public QObject {
    Q_OBJECT

private slots:
    // The extension is everything after the first dot of the last path part, so "a.b.txt" gives
    // "b.txt". Dots in folder names do not count, and both slash and backslash separate folders. A
    // name with no dot, or one ending in a dot, gives an empty extension.
    void file_extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << "lesson.txt"
                               << "txt";
        QTest::newRow("two dots: all after the first") << "a.b.txt"
                                                       << "b.txt";
        QTest::newRow("no dot") << "README"
                                << "";
        QTest::newRow("dot at the end") << "name."
                                        << "";
        QTest::newRow("rich text in a path") << "/home/li/doc/free.rtf"
                                             << "rtf";
        QTest::newRow("dot in a folder does not count") << "/home/li/my.docs/notes"
                                                        << "";
        QTest::newRow("dot in a folder, file with one") << "/home/li/.config/x.rtf"
                                                        << "rtf";
        QTest::newRow("backslash folders") << "C:\\my.dir\\file.txt"
                                           << "txt";
    }
    void file_extension()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(Get_File_Extension(name), extension);
    }

    // The folder is everything before the last separator, whichever kind it is. A trailing
    // separator is dropped, a file in the root keeps "/", and a bare name or an empty path gives
    // an empty folder.
    void file_path_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("backslashes") << "C:\\dir\\file.txt"
                                     << "C:\\dir";
        QTest::newRow("slashes") << "/home/li/file.txt"
                                 << "/home/li";
        QTest::newRow("mixed: the last separator wins") << "/home/li\\sub/file.txt"
                                                        << "/home/li\\sub";
        QTest::newRow("folder with a trailing separator") << "/home/li/"
                                                          << "/home/li";
        QTest::newRow("file in the root") << "/file.txt"
                                          << "/";
        QTest::newRow("bare name") << "file.txt"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void file_path()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(Get_File_Path(path), folder);
    }

    // The mask bits are 1 for Shift, 2 for Ctrl and 4 for Alt. Names always come out in the order
    // Ctrl, Shift, Alt, each followed by "+". For example, 3 sets Shift and Ctrl and gives
    // "Ctrl+Shift+".
    void shift_string_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("shift") << 1 << "Shift+";
        QTest::newRow("ctrl") << 2 << "Ctrl+";
        QTest::newRow("alt") << 4 << "Alt+";
        QTest::newRow("ctrl shift") << 3 << "Ctrl+Shift+";
        QTest::newRow("shift alt") << 5 << "Shift+Alt+";
        QTest::newRow("all three in order") << 7 << "Ctrl+Shift+Alt+";
    }
    void shift_string()
    {
        QFETCH(int, mask);
        QFETCH(QString, text);
        QCOMPARE(Get_Shift_String(qint16(mask)), text);
    }

    // Named codes are 48–57 for digits, 65–90 for letters, 112–123 for F1 to F12, and 186–192 and
    // 219–222 for punctuation. Every other code, including 124, space, Enter, 97, 96 and
    // negatives, gives an empty string.
    void key_code_string_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << 65 << "A";
        QTest::newRow("Z") << 90 << "Z";
        QTest::newRow("0") << 48 << "0";
        QTest::newRow("9") << 57 << "9";
        QTest::newRow("F1") << 112 << "F1";
        QTest::newRow("F9") << 120 << "F9";
        QTest::newRow("F12") << 123 << "F12";
        QTest::newRow("F13 has no name") << 124 << "";
        QTest::newRow("semicolon") << 186 << ";";
        QTest::newRow("equals") << 187 << "=";
        QTest::newRow("comma") << 188 << ",";
        QTest::newRow("minus") << 189 << "-";
        QTest::newRow("period") << 190 << ".";
        QTest::newRow("slash") << 191 << "/";
        QTest::newRow("grave") << 192 << "`";
        QTest::newRow("left bracket") << 219 << "[";
        QTest::newRow("backslash") << 220 << "\\";
        QTest::newRow("right bracket") << 221 << "]";
        QTest::newRow("quote") << 222 << "'";
        QTest::newRow("space has none") << 32 << "";
        QTest::newRow("Enter has none") << 13 << "";
        QTest::newRow("lower-case letter code has none") << 97 << "";
        QTest::newRow("keypad 0 has none") << 96 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void key_code_string()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(Get_KeyCode_String(qint16(code)), text);
    }

    // The expected form is year-month-day with a zero-padded month and day, the Chinese weekday
    // name, then a 24-hour time with zero-padded hours, minutes and seconds. The seven rows are
    // consecutive days, so each weekday name is checked once.
    void date_time_string_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QTime t(8, 5, 9);
        QTest::newRow("Sunday") << QDateTime(QDate(2024, 3, 10), t) << "2024-03-10 星期天 08:05:09";
        QTest::newRow("Monday") << QDateTime(QDate(2024, 3, 11), t) << "2024-03-11 星期一 08:05:09";
        QTest::newRow("Tuesday") << QDateTime(QDate(2024, 3, 12), t) << "2024-03-12 星期二 08:05:09";
        QTest::newRow("Wednesday") << QDateTime(QDate(2024, 3, 13), t) << "2024-03-13 星期三 08:05:09";
        QTest::newRow("Thursday") << QDateTime(QDate(2024, 3, 14), t) << "2024-03-14 星期四 08:05:09";
        QTest::newRow("Friday") << QDateTime(QDate(2024, 3, 15), t) << "2024-03-15 星期五 08:05:09";
        QTest::newRow("Saturday, evening")
            << QDateTime(QDate(2024, 3, 16), QTime(23, 59, 59)) << "2024-03-16 星期六 23:59:59";
    }
    void date_time_string()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(Get_Date_Time_String(when), text);
    }

    // 2000 draws from 0..9 must all lie in range, and all ten values must appear. With uniform
    // draws about one pair in ten repeats, roughly 200 of the 1999 pairs, so 600 leaves ample room
    // while still failing a generator that keeps returning one value.
    void random_numbers_cover_the_range()
    {
        QSet<int> seen;
        int repeats = 0;
        qint16 previous = -1;
        for (int i = 0; i < 2000; ++i) {
            const qint16 n = Get_Random_Number(0, 9);
            QVERIFY2(n >= 0 && n <= 9, qPrintable(QString::number(n)));
            seen.insert(n);
            repeats += n == previous;
            previous = n;
        }
        QCOMPARE(seen.size(), 10);
        // Calls made in one clock tick must not all give the same number.
        QVERIFY2(repeats < 600, qPrintable(QString::number(repeats)));
        // Equal bounds give that single value, and a range below zero is kept within both bounds.
        QCOMPARE(Get_Random_Number(5, 5), qint16(5));
        for (int i = 0; i < 200; ++i) {
            const qint16 n = Get_Random_Number(-3, 3);
            QVERIFY(n >= -3 && n <= 3);
        }
    }

    // The font file is put two folders deep under the second search folder and holds no real font
    // data. So the lookup must search below each folder, match the name case-insensitively in
    // either direction, and never read the contents. A missing search folder is simply skipped. A
    // name without its extension, or an empty name, is not found.
    void font_file_installed()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("truetype/song")));
        QFile font(dir.filePath(QStringLiteral("truetype/song/SIMSUN.TTF")));
        QVERIFY(font.open(QIODevice::WriteOnly));
        font.write("not really a font");
        font.close();
        const QStringList folders{QStringLiteral("/nonexistent/fonts"), dir.path()};
        QVERIFY(Font_File_Installed(QStringLiteral("Simsun.ttf"), folders));
        QVERIFY(Font_File_Installed(QStringLiteral("simsun.TTF"), folders));
        QVERIFY(!Font_File_Installed(QStringLiteral("Cour.ttf"), folders));
        QVERIFY(!Font_File_Installed(QStringLiteral("Simsun"), folders));
        QVERIFY(!Font_File_Installed(QString(), folders));
        QVERIFY(!Font_File_Installed(QStringLiteral("Simsun.ttf"), {QStringLiteral("/nonexistent/fonts")}));
        QVERIFY(Font_Folders().contains(QStringLiteral("/usr/share/fonts")));
    }

    // The Chinese box starts with a stray item, and filling twice must leave neither that item nor
    // doubled entries. Each list must be sorted case-insensitively, no family may appear in both
    // lists, and every Chinese-list family must support Simplified or Traditional Chinese.
    void font_lists()
    {
        QComboBox chinese, english;
        chinese.addItem(QStringLiteral("left over"));
        Fill_Font_Combo(&chinese, &english);
        Fill_Font_Combo(&chinese, &english); // filling again does not double the lists
        auto items = [](const QComboBox &box) {
            QStringList list;
            for (int i = 0; i < box.count(); ++i)
                list << box.itemText(i);
            return list;
        };
        const QStringList c = items(chinese), e = items(english);
        QVERIFY(!c.contains(QStringLiteral("left over")));
        QCOMPARE(QSet<QString>(c.begin(), c.end()).size(), c.size());
        QVERIFY(!QSet<QString>(c.begin(), c.end()).intersects(QSet<QString>(e.begin(), e.end())));
        for (const QStringList &list : {c, e}) {
            for (int i = 1; i < list.size(); ++i)
                QVERIFY2(list.at(i - 1).compare(list.at(i), Qt::CaseInsensitive) <= 0, qPrintable(list.at(i)));
        }
        for (const QString &family : c) {
            const auto systems = QFontDatabase::writingSystems(family);
            QVERIFY2(systems.contains(QFontDatabase::SimplifiedChinese)
                    || systems.contains(QFontDatabase::TraditionalChinese),
                qPrintable(family));
        }
        // The machine's own fonts: a CJK face and a Latin monospace.
        bool have_cjk = false;
        // The non-empty check only applies when the machine has at least one Simplified Chinese
        // face, so a machine without CJK fonts still passes.
        for (const QString &family : QFontDatabase::families())
            have_cjk = have_cjk || QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
        if (have_cjk)
            QVERIFY(!c.isEmpty());
        if (QFontDatabase::families().contains(QStringLiteral("Liberation Mono")))
            QVERIFY(e.contains(QStringLiteral("Liberation Mono")));
    }

    // Without X11, registering the hot key fails, clearing it and setting Num Lock do nothing,
    // Num_Lock_State reports -1, and Move_Form returns false even for a null window.
    void desktop_services_are_quiet_without_x11()
    {
        // These tests run on the offscreen platform: no X server, nothing to grab or switch.
        QWidget window;
        window.show();
        QVERIFY(!Set_Active_Hot_Key(&window));
        Clear_Active_Hot_Key(&window);
        Set_Num_Lock_On();
        QCOMPARE(Num_Lock_State(), -1);
        QVERIFY(!Move_Form(&window));
        QVERIFY(!Move_Form(nullptr));
    }

    // A 20 ms timer and a queued call must both run during a 150 ms Delay_Time, which shows that
    // events are processed during the wait. The wait must also last the full time; 149 allows for
    // one millisecond of timer rounding.
    void delay_keeps_events_flowing()
    {
        bool timer_fired = false, queued_ran = false;
        QTimer::singleShot(20, this, [&] { timer_fired = true; });
        QMetaObject::invokeMethod(
            this, [&] { queued_ran = true; }, Qt::QueuedConnection);
        QElapsedTimer watch;
        watch.start();
        Delay_Time(150);
        QVERIFY(timer_fired);
        QVERIFY(queued_ran);
        QVERIFY2(watch.elapsed() >= 149, qPrintable(QString::number(watch.elapsed())));
    }

    // Under a Manual_Clock, Delay_Time moves the clock forward by the wait instead of spending
    // real time: 5000 + 250 = 5250. Get_Tick_Count reads the same clock. Queued events still run
    // during the wait.
    void delay_under_a_manual_clock()
    {
        Manual_Clock clock(5000);
        bool queued_ran = false;
        QMetaObject::invokeMethod(
            this, [&] { queued_ran = true; }, Qt::QueuedConnection);
        Delay_Time(250);
        QVERIFY(queued_ran);
        QCOMPARE(clock.Now(), qint64(5250));
        QCOMPARE(Get_Tick_Count(), qint64(5250));
        // A handler that moves time further during the wait is not undone.
        QMetaObject::invokeMethod(
            this, [&] { clock.Advance(1000); }, Qt::QueuedConnection);
        // The queued handler advances the clock by 1000 during this wait, which already passes the
        // wait's end of 5350. The wait adds nothing more and does not move time back, so the clock
        // reads 5250 + 1000 = 6250.
        Delay_Time(100);
        QCOMPARE(clock.Now(), qint64(6250));
        Delay_Time(0);
        QCOMPARE(clock.Now(), qint64(6250));
    }

    // r is the ratio passed to Resize_Form_Controls. scaled says whether places are expected to
    // change, and font_step is the change in point size every text control must show. 1.0, 0 and a
    // negative ratio leave everything as it was.
    void resize_form_controls_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<int>("font_step");
        QTest::newRow("1.25: places scale, fonts stay") << 1.25f << true << 0;
        QTest::newRow("120 dpi: 0.8, fonts lose 2") << Get_Scale_Ratio_Of(120) << true << -2;
        QTest::newRow("72 dpi: fonts gain 6") << Get_Scale_Ratio_Of(72) << true << 6;
        QTest::newRow("144 dpi: fonts lose 4") << Get_Scale_Ratio_Of(144) << true << -4;
        QTest::newRow("192 dpi: half, fonts lose 6") << Get_Scale_Ratio_Of(192) << true << -6;
        QTest::newRow("96 dpi: nothing") << 1.0f << false << 0;
        QTest::newRow("zero: nothing") << 0.0f << false << 0;
        QTest::newRow("negative: nothing") << -0.8f << false << 0;
    }
    // Builds a window of named controls and records how each must end up. Every geometry is scaled
    // by r and rounded, except the combo box, which keeps its height. Any control whose Tag is
    // "not" stays put, whether Tag is the Picture_Box field or a dynamic property. The X1, Y1, X2
    // and Y2 properties of Line_Custom are scaled like positions. Fonts change by font_step for
    // the text controls, but not for the check box.
    void resize_form_controls()
    {
        QFETCH(float, r);
        QFETCH(bool, scaled);
        QFETCH(int, font_step);

        QWidget window;
        window.setGeometry(100, 80, 640, 479);
        auto place = [](QWidget *w, const char *name, QRect g, int points = 0) {
            w->setObjectName(QString::fromLatin1(name));
            w->setGeometry(g);
            if (points) {
                QFont f = w->font();
                f.setPointSize(points);
                // A Rich_Text_Box gets its font through Set_Box_Font, and the document's default
                // font is checked separately below.
                if (auto *box = qobject_cast<Rich_Text_Box *>(w))
                    box->Set_Box_Font(f);
                else
                    w->setFont(f);
            }
            return w;
        };
        auto *label = place(new QLabel(QStringLiteral("速度"), &window), "Label_Speed", {10, 20, 100, 30}, 12);
        auto *combo = place(new QComboBox(&window), "Combo_Font", {20, 40, 200, 24}, 10);
        auto *rich = place(new Rich_Text_Box(&window), "RichText_User", {30, 60, 300, 40}, 11);
        auto *text = place(new QLineEdit(&window), "Text_Value", {40, 110, 80, 20}, 9);
        auto *check = place(new QCheckBox(&window), "Check_Sound", {50, 140, 120, 20}, 9);
        auto *frame = place(new QWidget(&window), "Frame_Group", {200, 200, 200, 100});
        auto *inner = place(new QLabel(frame), "Label_Inner", {10, 10, 50, 20}, 9);
        auto *divider = place(new QWidget(&window), "Line_Divider", {0, 100, 640, 2});
        auto *kept_picture = new Picture_Box(&window);
        place(kept_picture, "Picture_Keep", {5, 5, 50, 50});
        kept_picture->Tag = QStringLiteral("not");
        auto *kept_other = place(new QWidget(&window), "Frame_Hidden", {300, 300, 10, 10});
        kept_other->setProperty("Tag", QStringLiteral("not"));
        auto *line = place(new QWidget(&window), "Line_Custom", {0, 0, 1, 1});
        const int ends[] = {10, 20, 300, 21};
        const char *end_names[] = {"X1", "Y1", "X2", "Y2"};
        for (int i = 0; i < 4; ++i)
            line->setProperty(end_names[i], ends[i]);
        // Recorded before resizing because the combo box must keep this height.
        const int combo_height = combo->height();

        Resize_Form_Controls(&window, r);

        const float k = scaled ? r : 1.0f;
        // Scales and rounds each value. At 1.25 the window height 479 becomes 598.75, which rounds
        // to 599; at 0.8 it becomes 383.2, which rounds to 383. When nothing should scale, k is 1
        // and the original values are expected.
        auto s = [k](int v) { return qRound(double(v) * double(k)); };
        auto scaled_rect = [&](QRect g) { return QRect(s(g.x()), s(g.y()), s(g.width()), s(g.height())); };
        QCOMPARE(window.geometry(), scaled_rect({100, 80, 640, 479}));
        QCOMPARE(label->geometry(), scaled_rect({10, 20, 100, 30}));
        QCOMPARE(combo->geometry(), QRect(s(20), s(40), s(200), combo_height));
        QCOMPARE(rich->geometry(), scaled_rect({30, 60, 300, 40}));
        QCOMPARE(text->geometry(), scaled_rect({40, 110, 80, 20}));
        QCOMPARE(check->geometry(), scaled_rect({50, 140, 120, 20}));
        QCOMPARE(frame->geometry(), scaled_rect({200, 200, 200, 100}));
        QCOMPARE(inner->geometry(), scaled_rect({10, 10, 50, 20}));
        QCOMPARE(divider->geometry(), scaled_rect({0, 100, 640, 2}));
        QCOMPARE(kept_picture->geometry(), QRect(5, 5, 50, 50));
        QCOMPARE(kept_other->geometry(), QRect(300, 300, 10, 10));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(line->property(end_names[i]).toInt(), s(ends[i]));

        QCOMPARE(label->font().pointSize(), 12 + font_step);
        QCOMPARE(combo->font().pointSize(), 10 + font_step);
        QCOMPARE(rich->font().pointSize(), 11 + font_step);
        QCOMPARE(static_cast<Rich_Text_Box *>(rich)->document()->defaultFont().pointSize(), 11 + font_step);
        QCOMPARE(text->font().pointSize(), 9 + font_step);
        QCOMPARE(inner->font().pointSize(), 9 + font_step);
        QCOMPARE(check->font().pointSize(), 9); // not a text control
    }

private:
    // Ratio for a display resolution relative to 96: 120 gives 0.8, 144 gives about 0.667, and 192
    // gives 0.5.
    static float Get_Scale_Ratio_Of(int dpi) { return 96.0f / float(dpi); }
};

QTEST_MAIN(Test_Services)
#include "test_services.moc"
