// kx-test-labels: x11;fcitx5
// A line of every Wubi course typed end to end through the real fcitx5 of
// tests/run_extra_fcitx5.sh: the 86 edition with fcitx5's own "wbx", the 98 edition with the
// table KX installs (kx --install-wubi98), which the detection then lists as the 98 edition.
#include "input_method_session.h"

#include "app/system_parameter.h"
#include "chinese/wubi98_install.h"
#include "chinese/wubi_practice.h"
#include "platform/controls.h"
#include "practice/core/end_of_unit.h"
#include "practice/core/timer_check.h"

#include <QDir>
#include <QLabel>

namespace {
// The installation's Wubi files, in a folder of the test's own (the test's settings and
// places stay out of the real one).
bool Copy_Installation(const QString &from, const QString &to)
{
    QDir().mkpath(to + QStringLiteral("/Chinese/Wubi"));
    const QStringList files = QDir(from + QStringLiteral("/Chinese/Wubi")).entryList(QDir::Files);
    for (const QString &f : files)
        if (!QFile::copy(from + QStringLiteral("/Chinese/Wubi/") + f, to + QStringLiteral("/Chinese/Wubi/") + f))
            return false;
    return !files.isEmpty();
}
} // namespace

class Test_Wubi_Fcitx5 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void a_line_of_each_course_86_data();
    void a_line_of_each_course_86();
    void the_installed_98_table_is_the_98_edition();
    void a_line_of_each_course_98_data();
    void a_line_of_each_course_98();

private:
    void Type_Course_Line(int course, bool wubi98);
    // Types one word: each code the dictionary gives for it is tried with the candidate keys
    // until the word arrives; false when none gives it.
    bool Type_Word(const QString &word, const Wubi_Dictionary &dictionary);

    QTemporaryDir dir;
    QWidget window;
    Picture_Box *screen = nullptr;
    Wubi_Practice *practice = nullptr;
    bool installed = false;
};

void Test_Wubi_Fcitx5::initTestCase()
{
    if (!In_Framework_Run("fcitx5") || !Find_Fcitx5_Backend())
        QSKIP("needs the fcitx5 session of tests/run_extra_fcitx5.sh");
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
    QVERIFY(Copy_Installation(qEnvironmentVariable("KX_DIR"), dir.filePath(QStringLiteral("kx"))));
    Set_App_Path(dir.filePath(QStringLiteral("kx")));
    Show_Yes_Box = [] {};
    Show_YesNo_Box = [] { return 1; };
    Show_YesRetryNo_Box = [] { return 0; };
    window.resize(640, 479);
    screen = new Picture_Box(&window);
    Move_Twips(screen, 0, 1590, 9600, 5598);
    practice = new Wubi_Practice(screen);
    // the same generated lines on every run
    practice->Random = [state = std::make_shared<int>(0)] {
        *state = (*state * 37 + 11) % 97;
        return *state / 97.0;
    };
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void Test_Wubi_Fcitx5::cleanupTestCase()
{
    Set_Timer_Check_Enabled(false);
    if (installed)
        Remove_Wubi98(User_Data_Home());
    // back to the profile the other tests of the session expect
    Setting_Keys::Wubi_Code_Value.Write(QString());
    Switch_To_English();
    Wait_For_Input_Method_Switch(Framework_Wait_Ms);
}

bool Test_Wubi_Fcitx5::Type_Word(const QString &word, const Wubi_Dictionary &dictionary)
{
    Rich_Text_Box *user = practice->Controls.RichText_Wubi_User;
    const QString before = user->Text();
    const QStringList codes = dictionary.Find_Wubi_Code(word).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // the full code first: it names few candidates; then the simple codes
    QStringList order = codes;
    std::reverse(order.begin(), order.end());
    for (const QString &code : order) {
        for (const QString &pick : {QStringLiteral("space"), QStringLiteral("2"), QStringLiteral("3"),
                 QStringLiteral("4"), QStringLiteral("5")}) {
            if (!Type_Keys(Letters(code)))
                return false;
            // a unique full code commits by itself
            QTest::qWait(60);
            if (user->Text() == before)
                Type_Keys({pick});
            QDeadlineTimer arrived(3000);
            while (user->Text() == before && !arrived.hasExpired())
                QTest::qWait(20);
            if (user->Text() == before + word)
                return true;
            // the wrong candidate: take it back
            while (user->Text().size() > before.size() && user->Text().startsWith(before))
                Type_Keys({QStringLiteral("BackSpace")});
            Type_Keys({QStringLiteral("Escape")});
        }
    }
    return false;
}

void Test_Wubi_Fcitx5::Type_Course_Line(int course, bool wubi98)
{
    Detect_Input_Methods();
    if (wubi98) {
        Setting_Keys::Wubi_Code_Value.Write(QString::fromUtf8(Wubi98_Method_Id));
        Detect_Input_Methods();
        QCOMPARE(Input_Methods.Wubi_Layout_Id, QString::fromUtf8(Wubi98_Method_Id));
    } else {
        Setting_Keys::Wubi_Code_Value.Write(QStringLiteral("wbx"));
        Detect_Input_Methods();
        QCOMPARE(Input_Methods.Wubi_Layout_Id, QStringLiteral("wbx"));
    }
    QCOMPARE(Input_Methods.Wubi_98, wubi98);
    Setting_Keys::Wubi_Info.Write(QStringLiteral("1"));
    Save_Setting(QStringLiteral("Setting\\Chinese\\Wubi\\Remember"), QStringLiteral("Flag"), QStringLiteral("0"));
    practice->Prepare(course + 3);
    practice->Start();
    Rich_Text_Box *user = practice->Controls.RichText_Wubi_User;
    QVERIFY(user->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(user->hasFocus(), 5000);
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    if (course == 1)
        QTRY_VERIFY_WITH_TIMEOUT(!Input_Method_Open(), Framework_Wait_Ms);
    else
        QTRY_VERIFY_WITH_TIMEOUT(Input_Method_Open(), Framework_Wait_Ms);

    const QString line = practice->Controls.RichText_Wubi_Source->Text();
    QVERIFY(!line.isEmpty());
    if (course == 1) {
        // roots are typed as letters: the program writes each root
        for (int i = 0; i < line.size(); ++i) {
            const QString code = practice->Dictionary.Find_Wubi_Code(line.mid(i, 1));
            QVERIFY(!code.isEmpty());
            QVERIFY(Type_Keys({code.toLower()}));
            QTRY_COMPARE_WITH_TIMEOUT(user->Text().size(), qsizetype(i + 1), 3000);
        }
    } else {
        // word by word as the course divides the line (generated lessons), else by character
        const QList<Wubi_Word_Span> spans = practice->Lesson.Words.value(practice->State.Line_No - 1);
        QStringList words;
        if (!spans.isEmpty())
            for (const Wubi_Word_Span &span : spans)
                words.append(line.mid(span.Start, span.Length));
        else
            for (const QChar c : line)
                words.append(QString(c));
        const Wubi_Dictionary &dictionary = spans.isEmpty() ? practice->Dictionary : practice->Dictionary;
        for (const QString &word : words)
            QVERIFY2(Type_Word(word, dictionary), qPrintable(QStringLiteral("%1 in \"%2\"").arg(word, line)));
    }
    QCOMPARE(user->Text(), line);
    QCOMPARE(practice->Controls.Label_Wubi_Code_Info->text(), QStringLiteral("请回车换行!"));
    // Enter ends the line: the next one is shown
    const int line_no = practice->State.Line_No;
    QVERIFY(Type_Keys({QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(practice->State.Line_No == line_no + 1 || !user->isEnabled(), 5000);
    practice->Leave();
}

void Test_Wubi_Fcitx5::a_line_of_each_course_86_data()
{
    QTest::addColumn<int>("course");
    for (int course = 0; course < Wubi_Course_Count; ++course)
        QTest::newRow(Wubi_Courses[course].Caption) << course;
}

void Test_Wubi_Fcitx5::a_line_of_each_course_86()
{
    QFETCH(int, course);
    Type_Course_Line(course, false);
}

void Test_Wubi_Fcitx5::the_installed_98_table_is_the_98_edition()
{
    // The learner's default method is pinyin, and KX has Wubi open while it installs.
    QVERIFY(Activate_Wubi());
    QVERIFY(Wait_For_Input_Method_Switch(Framework_Wait_Ms));
    const Wubi98_Install_Result result = Install_Wubi98(qEnvironmentVariable("KX_DIR"), User_Data_Home());
    installed = true;
    QVERIFY2(result.Ok, qPrintable(result.Messages.join(QLatin1Char('\n'))));
    // Setting the group's list anew must not make another method the learner's default.
    QCOMPARE(Fcitx5_Group_Default(), QStringLiteral("pinyin"));
    // kx --list-input-methods, as a learner runs it
    QProcess kx;
    kx.start(qEnvironmentVariable("KX_DIR") + QStringLiteral("/kx"), {QStringLiteral("--list-input-methods")});
    QVERIFY(kx.waitForFinished(30000));
    const QString listing = QString::fromUtf8(kx.readAllStandardOutput());
    QVERIFY2(listing.contains(QStringLiteral("kx-wubi98\t五笔 98 版")), qPrintable(listing));
    Setting_Keys::Wubi_Code_Value.Write(QString::fromUtf8(Wubi98_Method_Id));
    Detect_Input_Methods();
    QCOMPARE(Input_Methods.Wubi_Layout_Id, QString::fromUtf8(Wubi98_Method_Id));
    QVERIFY(Input_Methods.Wubi_98);
    QCOMPARE(Setting_Keys::Wubi_Info.Read(), QStringLiteral("2"));
}

void Test_Wubi_Fcitx5::a_line_of_each_course_98_data()
{
    a_line_of_each_course_86_data();
}

void Test_Wubi_Fcitx5::a_line_of_each_course_98()
{
    QFETCH(int, course);
    if (!installed)
        QSKIP("the 98 table is not installed");
    Type_Course_Line(course, true);
}

QTEST_MAIN(Test_Wubi_Fcitx5)
#include "test_wubi_fcitx5.moc"
