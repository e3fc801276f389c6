// The input-method layer without a framework: sorting what a framework reports into the
// Wubi and Pinyin lists, choosing and storing, the Wubi edition, the notices, the engine
// name catalogues, and that traces of a framework that is gone cost nothing.
#include "chinese/input_method.h"
#include "chinese/input_method_backend.h"
#include "chinese/input_method_names.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <QtTest>

using Method_List = QList<Framework_Method>;
// Lets Input_Method_List serve as a QTest data column type.
Q_DECLARE_METATYPE(Input_Method_List)

namespace {

// An empty left_out means the framework offers the method; a non-empty reason keeps it out of both
// lists, as in the keyboard-us and Mozc rows.
Framework_Method Method(const char *id, const QString &name, bool wubi_mark = false, const char *left_out = "")
{
    return {QString::fromUtf8(id), name, wubi_mark, QString::fromUtf8(left_out)};
}

// Expected lists keep the order of their items, because classification is compared with order
// included.
Input_Method_List Entries(std::initializer_list<std::pair<const char *, QString>> items)
{
    Input_Method_List list;
    for (const auto &[id, name] : items)
        list.append({QString::fromUtf8(id), name});
    return list;
}

// A gettext catalogue as msgfmt writes it (little-endian, no hash table).
QByteArray Catalogue_Bytes(const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    // Layout: a 28-byte header, the originals table at 28, then the translations table, then the
    // strings. For 3 pairs: translations at 52 and strings at 76.
    const quint32 count = quint32(pairs.size());
    const quint32 originals = 28, translations = originals + 8 * count;
    quint32 offset = translations + 8 * count;
    // Each table entry is 8 bytes (a length, then an absolute offset), so the two tables together
    // take 16 bytes per pair.
    QByteArray tables(int(8 * 2 * count), '\0'), strings;
    auto put = [](QByteArray &into, int at, quint32 value) { qToLittleEndian(value, into.data() + at); };
    for (quint32 i = 0; i < count; ++i) {
        const QByteArray &from = pairs.at(int(i)).first;
        // The stored length leaves out the NUL that is appended after each string.
        put(tables, int(8 * i), quint32(from.size()));
        put(tables, int(8 * i + 4), offset + quint32(strings.size()));
        strings += from + '\0';
    }
    // All translations go after all originals in the string area, and their offsets continue from
    // there.
    for (quint32 i = 0; i < count; ++i) {
        const QByteArray &to = pairs.at(int(i)).second;
        put(tables, int(8 * count + 8 * i), quint32(to.size()));
        put(tables, int(8 * count + 8 * i + 4), offset + quint32(strings.size()));
        strings += to + '\0';
    }
    QByteArray header(28, '\0');
    // The revision at 4 and the hash-table size and offset at 20 and 24 stay zero, which is how
    // the header says there is no hash table.
    put(header, 0, 0x950412deu);
    put(header, 8, count);
    put(header, 12, originals);
    put(header, 16, translations);
    return header + tables + strings;
}

// A literal with its NULs kept.
template <std::size_t N> QByteArray Bytes(const char (&text)[N])
{
    // N - 1 drops only the literal's final terminator, so embedded NULs survive, as plural forms
    // and damaged files need.
    return QByteArray(text, int(N - 1));
}

QString Machine_Id()
{
    // Tries the D-Bus path first and then /etc; the fixed fallback still gives a name when neither
    // file can be read.
    for (const char *path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return QString::fromLatin1(file.readAll()).trimmed();
    }
    return QStringLiteral("0123456789abcdef");
}

} // namespace

class Test_Input_Method : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void classification_data();
    void classification();
    void choice_data();
    void choice();
    void edition_of_names_data();
    void edition_of_names();
    void without_a_framework_the_lists_are_empty_and_the_choice_stays();
    void missing_methods_show_the_notices();
    void listing_says_no_framework_runs();
    void stale_framework_traces_are_not_followed_data();
    void stale_framework_traces_are_not_followed();
    void engine_names_come_from_the_catalogues();
    void damaged_catalogues_give_nothing_data();
    void damaged_catalogues_give_nothing();

private:
    // Holds the settings file for the whole test case.
    QTemporaryDir dir;
};

void Test_Input_Method::initTestCase()
{
    QVERIFY(dir.isValid());
    // Points the settings store at the temporary file, so the user's real settings are never
    // touched.
    QVERIFY(Use_Settings_File(dir.filePath(QStringLiteral("settings.db"))));
}

void Test_Input_Method::init()
{
    // Clears the Setting group and the in-memory record, so no row sees values written by an
    // earlier row or slot.
    Delete_Setting(QStringLiteral("Setting"));
    Input_Methods = Input_Method_Record();
}

void Test_Input_Method::classification_data()
{
    QTest::addColumn<Method_List>("reported");
    QTest::addColumn<Input_Method_List>("wubi");
    QTest::addColumn<Input_Method_List>("pinyin");

    // keyboard-us carries a left-out reason and is dropped, while wbx goes to Wubi because the
    // framework marks it.
    QTest::newRow("fcitx5 group") << Method_List{Method("keyboard-us", "键盘 - 英语", false, "keyboard layout"),
        Method("wbx", "五笔字型", true), Method("pinyin", "拼音")}
                                  << Entries({{"wbx", "五笔字型"}}) << Entries({{"pinyin", "拼音"}});
    QTest::newRow("only a Wubi method") << Method_List{Method("table:wubi-jidian86", "极点五笔 86", true)}
                                        << Entries({{"table:wubi-jidian86", "极点五笔 86"}}) << Input_Method_List();
    // Wubi is recognised either from the traditional name 五筆 or from the framework's mark alone
    // (Wubi 86); 倉頡 lands in Pinyin.
    QTest::newRow("traditional characters and the framework's mark")
        << Method_List{Method("a", "五筆"), Method("b", "Wubi 86", true), Method("c", "倉頡")}
        << Entries({{"a", "五筆"}, {"b", "Wubi 86"}}) << Entries({{"c", "倉頡"}});
    // A name that has both 五笔 and 拼音 is sorted as Wubi, because Wubi is checked first.
    QTest::newRow("Wubi is tested first") << Method_List{Method("wbpy", "五笔拼音"), Method("pinyin", "拼音")}
                                          << Entries({{"wbpy", "五笔拼音"}}) << Entries({{"pinyin", "拼音"}});
    // The 王码 entry at index 2 trades places with index 0, so c moves to the front, a moves to the
    // back, and b stays in the middle.
    QTest::newRow("second Wubi with 王码 swaps with the first")
        << Method_List{Method("a", "极点五笔"), Method("b", "海峰五笔"), Method("c", "王码五笔型输入法86版")}
        << Entries({{"c", "王码五笔型输入法86版"}, {"b", "海峰五笔"}, {"a", "极点五笔"}}) << Input_Method_List();
    // The same swap holds for 智能 ABC, whether or not the name has a space.
    QTest::newRow("智能ABC swaps with the first, with or without a blank")
        << Method_List{Method("a", "拼音"), Method("b", "双拼"), Method("c", "智能 ABC")} << Input_Method_List()
        << Entries({{"c", "智能 ABC"}, {"b", "双拼"}, {"a", "拼音"}});
    QTest::newRow("a first entry with 王码 stays first")
        << Method_List{Method("a", "王码五笔型输入法98版"), Method("b", "五笔字型")}
        << Entries({{"a", "王码五笔型输入法98版"}, {"b", "五笔字型"}}) << Input_Method_List();
    QTest::newRow("left-out methods are not offered")
        << Method_List{Method("mozc", "Mozc", false, "not a Chinese input method"), Method("pinyin", "拼音")}
        << Input_Method_List() << Entries({{"pinyin", "拼音"}});
}

void Test_Input_Method::classification()
{
    QFETCH(Method_List, reported);
    QFETCH(Input_Method_List, wubi);
    QFETCH(Input_Method_List, pinyin);
    // The Wubi list starts with a stale entry, so the expected lists prove that classification
    // replaces the lists' contents rather than appending to them.
    Input_Method_List wubi_layouts{{QStringLiteral("old"), QStringLiteral("left over")}}, pinyin_layouts;
    Classify_Input_Methods(reported, wubi_layouts, pinyin_layouts);
    QCOMPARE(wubi_layouts, wubi);
    QCOMPARE(pinyin_layouts, pinyin);
}

void Test_Input_Method::choice_data()
{
    QTest::addColumn<Input_Method_List>("wubi");
    QTest::addColumn<QString>("stored_value");
    QTest::addColumn<QString>("stored_info");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("index");
    QTest::addColumn<bool>("wubi_98");
    QTest::addColumn<QString>("info_after");

    const Input_Method_List two = Entries({{"wbx", "五笔字型"}, {"table:wubi-jidian86", "极点五笔 86"}});
    // Rows: stored value, stored Info, expected chosen id, stored index, 98 flag and Info
    // afterwards; an empty stored string means the key is never written.
    QTest::newRow("nothing stored: the first") << two << ""
                                               << ""
                                               << "wbx"
                                               << "0" << false << "";
    QTest::newRow("stored choice still there") << two << "table:wubi-jidian86"
                                               << ""
                                               << "table:wubi-jidian86"
                                               << "1" << false << "";
    QTest::newRow("stored choice gone: the first replaces it") << two << "table:gone"
                                                               << ""
                                                               << "wbx"
                                                               << "0" << false << "";
    // A stored Info of 2 alone sets the 98 edition and is left as 2.
    QTest::newRow("Info 2 means the 98 edition") << two << ""
                                                 << "2"
                                                 << "wbx"
                                                 << "0" << true << "2";
    QTest::newRow("王码 98 sets the edition and Info") << Entries({{"w", "王码五笔型输入法98版"}}) << ""
                                                       << "1"
                                                       << "w"
                                                       << "0" << true << "2";
    // A name taken as 98 rewrites Info to 2 even when Info was 0.
    QTest::newRow("五笔型 sets 98 even with hints off") << Entries({{"w", "五笔型"}}) << ""
                                                        << "0"
                                                        << "w"
                                                        << "0" << true << "2";
    QTest::newRow("王码 86 leaves Info alone") << Entries({{"w", "王码五笔型输入法86版"}}) << ""
                                               << "0"
                                               << "w"
                                               << "0" << false << "0";
}

void Test_Input_Method::choice()
{
    QFETCH(Input_Method_List, wubi);
    QFETCH(QString, stored_value);
    QFETCH(QString, stored_info);
    QFETCH(QString, chosen);
    QFETCH(QString, index);
    QFETCH(bool, wubi_98);
    QFETCH(QString, info_after);

    // Keys are written only for non-empty row values, so the nothing-stored rows start with the
    // keys unset.
    if (!stored_value.isEmpty())
        Setting_Keys::Wubi_Code_Value.Write(stored_value);
    if (!stored_info.isEmpty())
        Setting_Keys::Wubi_Info.Write(stored_info);
    Input_Methods.Wubi_Layouts = wubi;
    // Pinyin is the same in every row: the stored shuangpin sits at index 1 and must be kept.
    Input_Methods.Pinyin_Layouts = Entries({{"pinyin", "拼音"}, {"shuangpin", "双拼"}});
    Setting_Keys::PinYin_Code_Value.Write(QStringLiteral("shuangpin"));

    Choose_Input_Methods(true);
    QCOMPARE(Input_Methods.Wubi_Layout_Id, chosen);
    QCOMPARE(Input_Methods.Wubi_98, wubi_98);
    // The index is stored as a string, and it is the chosen id's position in the Wubi list.
    QCOMPARE(Setting_Keys::Wubi_Code_Index.Read(), index);
    QCOMPARE(Setting_Keys::Wubi_Code_Value.Read(), chosen);
    for (const Input_Method_Entry &entry : wubi)
        if (entry.Id == chosen)
            QCOMPARE(Setting_Keys::Wubi_Code_Name.Read(), entry.Name);
    // Reads Info through the raw key path; the empty default stands for a key that was never
    // written.
    QCOMPARE(Get_Setting(QStringLiteral("Setting\\Chinese\\Wubi"), QStringLiteral("Info"), QString()), info_after);
    QCOMPARE(Input_Methods.Pinyin_Layout_Id, QStringLiteral("shuangpin"));
    QCOMPARE(Setting_Keys::PinYin_Code_Index.Read(), QStringLiteral("1"));
    QCOMPARE(Setting_Keys::PinYin_Code_Name.Read(), QStringLiteral("双拼"));
}

void Test_Input_Method::edition_of_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("edition");
    // Only exact names count: 王码五笔型输入法98版 and plain 五笔型 are 98, 王码 86 and 五笔型4.5版 are 86, and
    // longer or other names give 0.
    QTest::newRow("王码 98") << QStringLiteral("王码五笔型输入法98版") << 98;
    QTest::newRow("五笔型") << QStringLiteral("五笔型") << 98;
    QTest::newRow("王码 86") << QStringLiteral("王码五笔型输入法86版") << 86;
    QTest::newRow("五笔型4.5版") << QStringLiteral("五笔型4.5版") << 86;
    QTest::newRow("98 without 王码") << QStringLiteral("极点五笔98") << 0;
    QTest::newRow("五笔型 inside a longer name") << QStringLiteral("万能五笔型") << 0;
    QTest::newRow("fcitx5's Wubi") << QStringLiteral("五笔字型") << 0;
}

void Test_Input_Method::edition_of_names()
{
    QFETCH(QString, name);
    QFETCH(int, edition);
    QCOMPARE(Wubi_Edition_Of_Name(name), edition);
}

void Test_Input_Method::without_a_framework_the_lists_are_empty_and_the_choice_stays()
{
    // Detection here is real, so this slot can only run in a session with no framework.
    if (Find_Input_Method_Backend())
        QSKIP("an input-method framework runs in this session");
    Setting_Keys::Wubi_Code_Value.Write(QStringLiteral("wbx"));
    Setting_Keys::Wubi_Code_Name.Write(QStringLiteral("五笔字型"));
    Setting_Keys::PinYin_Code_Value.Write(QStringLiteral("shuangpin"));
    Setting_Keys::Wubi_Info.Write(QStringLiteral("2"));

    Detect_Input_Methods();
    QVERIFY(Input_Methods.Framework.isEmpty());
    QVERIFY(Input_Methods.Wubi_Layouts.isEmpty());
    QVERIFY(Input_Methods.Pinyin_Layouts.isEmpty());
    QVERIFY(Input_Methods.Wubi_Layout_Id.isEmpty());
    QVERIFY(Input_Methods.Pinyin_Layout_Id.isEmpty());
    // Wubi_98 comes from the Info of 2 written above, even though no Wubi method was found.
    QVERIFY(Input_Methods.Wubi_98);
    // The user's pick survives a session in which the framework is not up yet.
    QCOMPARE(Setting_Keys::Wubi_Code_Value.Read(), QStringLiteral("wbx"));
    QCOMPARE(Setting_Keys::Wubi_Code_Name.Read(), QStringLiteral("五笔字型"));
    QCOMPARE(Setting_Keys::PinYin_Code_Value.Read(), QStringLiteral("shuangpin"));

    QVERIFY(!Input_Method_Open());
    // English is what KX types with when no framework runs.
    QCOMPARE(Switch_To_English(), Switch_Made);
    Toggle_Input_Method();
    // A zero timeout still succeeds, which shows no switch was left pending by the toggle.
    QVERIFY(Wait_For_Input_Method_Switch(0));
}

void Test_Input_Method::missing_methods_show_the_notices()
{
    QStringList shown;
    // Records which notice picture each failed activation asks for; the hook is cleared afterwards
    // so that no later call reaches this local list.
    Show_Input_Method_Notice = [&shown](const QString &picture) { shown << picture; };
    Input_Methods.Wubi_Layout_Id.clear();
    Input_Methods.Pinyin_Layout_Id.clear();
    QVERIFY(!Activate_Wubi());
    QVERIFY(!Activate_Pinyin());
    Show_Input_Method_Notice = nullptr;
    QCOMPARE(shown, QStringList({QStringLiteral("bgwubi"), QStringLiteral("bgpinyin")}));
    // Both activations fail because the ids were cleared, and the pending shape toggle is checked
    // as still set afterwards.
    QVERIFY(Input_Methods.Shape_Toggle_Pending);
}

void Test_Input_Method::listing_says_no_framework_runs()
{
    if (Find_Input_Method_Backend())
        QSKIP("an input-method framework runs in this session");
    Setting_Keys::Wubi_Code_Value.Write(QStringLiteral("wbx"));
    QString text;
    QTextStream out(&text);
    // Without a framework the listing returns 1, and its text names both frameworks it looked for.
    QCOMPARE(Print_Input_Methods(out), 1);
    QVERIFY2(text.contains(QLatin1String("framework: none")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("fcitx5")) && text.contains(QLatin1String("IBus")));
    // Listing stores nothing.
    QCOMPARE(Setting_Keys::Wubi_Code_Value.Read(), QStringLiteral("wbx"));
    // The index reads back as 0 while the Code group holds only the one key written above, so
    // listing wrote nothing.
    QCOMPARE(Setting_Keys::Wubi_Code_Index.Read(), QStringLiteral("0"));
    QVERIFY(Get_All_Settings(QStringLiteral("Setting\\Chinese\\Wubi\\Code")).size() == 1);
}

void Test_Input_Method::stale_framework_traces_are_not_followed_data()
{
    QTest::addColumn<QString>("ibus_address");
    QTest::addColumn<QByteArray>("address_file");
    QTest::newRow("IBUS_ADDRESS of a daemon that is gone")
        << QStringLiteral("unix:abstract=/tmp/kx-no-such-ibus-%1").arg(QCoreApplication::applicationPid())
        << QByteArray();
    QTest::newRow("address file of a dead daemon")
        << QString() << QByteArray("IBUS_ADDRESS=unix:path=/tmp/kx-no-such-socket\nIBUS_DAEMON_PID=999999999\n");
    // Starts with a NUL and has a PID that is not a number.
    QTest::newRow("damaged address file") << QString() << Bytes("\x00\xff garbage\nIBUS_DAEMON_PID=x\n");
}

void Test_Input_Method::stale_framework_traces_are_not_followed()
{
    QFETCH(QString, ibus_address);
    QFETCH(QByteArray, address_file);
    // The environment is saved here and restored before the verdict, so a failure does not leave
    // the temporary paths behind for later slots.
    const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    const QByteArray old_address = qgetenv("IBUS_ADDRESS");
    QTemporaryDir config;
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("ibus/bus"))));
    // Named as the daemon names it, so the search reads it.
    QFile file(config.filePath(QStringLiteral("ibus/bus/%1-unix-0").arg(Machine_Id())));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(address_file);
    file.close();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // An empty row value unsets IBUS_ADDRESS, so the address file is the only trace left.
    if (ibus_address.isEmpty())
        qunsetenv("IBUS_ADDRESS");
    else
        qputenv("IBUS_ADDRESS", ibus_address.toLocal8Bit());

    const bool found = Find_IBus_Backend() != nullptr;

    qputenv("XDG_CONFIG_HOME", old_config);
    if (old_address.isEmpty())
        qunsetenv("IBUS_ADDRESS");
    else
        qputenv("IBUS_ADDRESS", old_address);
    QVERIFY(!found);
}

void Test_Input_Method::engine_names_come_from_the_catalogues()
{
    QTemporaryDir locale;
    const QString folder = locale.filePath(QStringLiteral("zh_CN/LC_MESSAGES"));
    QVERIFY(QDir().mkpath(folder));
    QFile mo(folder + QStringLiteral("/ibus-kxtest.mo"));
    QVERIFY(mo.open(QIODevice::WriteOnly));
    // The first entry, with an empty msgid, is the catalogue header that declares UTF-8; the last
    // entry holds singular and plural forms separated by NULs.
    mo.write(Catalogue_Bytes({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Intelligent Pinyin", "智能拼音"},
        {Bytes("%d engine\0%d engines"), Bytes("%d 个引擎\0%d 个引擎")}}));
    mo.close();
    const QStringList dirs{locale.path()};
    QCOMPARE(Chinese_Translation(QStringLiteral("ibus-kxtest"), QStringLiteral("Intelligent Pinyin"), dirs),
        QStringLiteral("智能拼音"));
    // Looking up the singular gives the first translated form.
    QCOMPARE(Chinese_Translation(QStringLiteral("ibus-kxtest"), QStringLiteral("%d engine"), dirs),
        QStringLiteral("%d 个引擎"));
    QVERIFY(Chinese_Translation(QStringLiteral("ibus-kxtest"), QStringLiteral("Bopomofo"), dirs).isEmpty());
    // A domain is a file name, never a path.
    QVERIFY(Chinese_Translation(
        QStringLiteral("../zh_CN/LC_MESSAGES/ibus-kxtest"), QStringLiteral("Intelligent Pinyin"), dirs)
                .isEmpty());

    // Long names that are Chinese already stay; others fall back to the long name or the id.
    QCOMPARE(IBus_Display_Name(QStringLiteral("x"), QStringLiteral("智能拼音"), QString()), QStringLiteral("智能拼音"));
    QCOMPARE(IBus_Display_Name(QStringLiteral("x"), QStringLiteral("Plain"), QString()), QStringLiteral("Plain"));
    // With neither a long name nor a translation, the engine id itself is shown.
    QCOMPARE(IBus_Display_Name(QStringLiteral("table:no-such-table"), QString(), QString()),
        QStringLiteral("table:no-such-table"));
}

void Test_Input_Method::damaged_catalogues_give_nothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // With one pair the originals table is at 28, the translations table at 36, and the strings
    // start at 44.
    const QByteArray good = Catalogue_Bytes({{"Intelligent Pinyin", "智能拼音"}});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a catalogue") << QByteArray(64, 'x');
    // Dropping 8 bytes cuts off the end of the translated string together with its NUL.
    QTest::newRow("cut short") << good.left(good.size() - 8);
    QByteArray huge_count = good;
    // Byte 8 is the pair count; the first translation's offset field is at 28 + 8 + 4 = 40.
    qToLittleEndian(quint32(0x7fffffff), huge_count.data() + 8);
    QTest::newRow("count beyond the file") << huge_count;
    QByteArray wild_offset = good;
    qToLittleEndian(quint32(0xfffffff0), wild_offset.data() + 28 + 8 + 4);
    QTest::newRow("string offset beyond the file") << wild_offset;
}

void Test_Input_Method::damaged_catalogues_give_nothing()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir locale;
    QVERIFY(QDir().mkpath(locale.filePath(QStringLiteral("zh_CN/LC_MESSAGES"))));
    const QString path = locale.filePath(QStringLiteral("zh_CN/LC_MESSAGES/ibus-damaged.mo"));
    QFile mo(path);
    QVERIFY(mo.open(QIODevice::WriteOnly));
    mo.write(bytes);
    mo.close();
    // Both the raw reader and the lookup through the locale folder must give nothing for every
    // damaged form.
    QVERIFY(Read_Gettext_Catalogue(path).isEmpty());
    QVERIFY(Chinese_Translation(QStringLiteral("ibus-damaged"), QStringLiteral("Intelligent Pinyin"), {locale.path()})
                .isEmpty());
}

QTEST_MAIN(Test_Input_Method)
#include "test_input_method.moc"
