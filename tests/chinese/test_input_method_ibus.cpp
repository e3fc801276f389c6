// kx-test-labels: x11;ibus
// The input-method layer against a real IBus (run by tests/run_extra_ibus.sh, whose
// preloaded engines are xkb:us::eng, table:wubi-jidian86 and libpinyin).
#include "input_method_session.h"

#include <QTemporaryDir>

namespace {

// The user's engine list as IBus's preferences hold it.
QString Preloaded_Engines()
{
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.freedesktop.ibus.general"), QStringLiteral("preload-engines")});
    gsettings.waitForFinished(10000);
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

} // namespace

class Test_Input_Method_IBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void detection_finds_the_preloaded_engines();
    void switching_acts_on_the_focused_context();
    void typing_through_wubi_and_pinyin();
    void the_users_engine_list_is_left_alone();

private:
    QTemporaryDir dir;
    std::unique_ptr<Practice_Window> practice;
    QString preloaded;
};

void Test_Input_Method_IBus::initTestCase()
{
    if (!In_Framework_Run("ibus") || !Find_IBus_Backend())
        QSKIP("needs the IBus session of tests/run_extra_ibus.sh");
    QVERIFY(dir.isValid());
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
    preloaded = Preloaded_Engines();
    QVERIFY(preloaded.contains(QLatin1String("table:wubi-jidian86")));
    practice = std::make_unique<Practice_Window>();
    QVERIFY(practice->Focus());
}

void Test_Input_Method_IBus::detection_finds_the_preloaded_engines()
{
    // The names are the engines' Chinese ones whatever the session's language.
    Check_Detection(QStringLiteral("IBus"),
        {{QStringLiteral("table:wubi-jidian86"), QStringLiteral("极点五笔 86（极爽词库 6.0）")}},
        {{QStringLiteral("libpinyin"), QStringLiteral("智能拼音")}});
}

void Test_Input_Method_IBus::switching_acts_on_the_focused_context()
{
    Check_Switching(*practice, QStringLiteral("table:wubi-jidian86"), QStringLiteral("libpinyin"));
}

void Test_Input_Method_IBus::typing_through_wubi_and_pinyin()
{
    Check_Typing(*practice, QStringLiteral("五"), QStringLiteral("nihao "), QStringLiteral("你好"));
}

void Test_Input_Method_IBus::the_users_engine_list_is_left_alone()
{
    QCOMPARE(Preloaded_Engines(), preloaded);
}

QTEST_MAIN(Test_Input_Method_IBus)
#include "test_input_method_ibus.moc"
