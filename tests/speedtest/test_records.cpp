// The result window, saving records (renaming, a full table, the transaction) and the
// records screen: newest first, the top-eight lists, sorting by a column.
#include "../practice/practice_fixture.h"

#include "speedtest/form_speed_test_result.h"
#include "speedtest/records.h"
#include "speedtest/records_store.h"

#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <sqlite3.h>

using namespace Practice_Test;

namespace {
// Each kind keeps its own table: the tests show the section ending in 0 for Test_Kind::Internal
// and in 1 for Test_Kind::External, with each record in a numbered subsection below it.
const QString Internal_Table = QStringLiteral("Setting\\Test\\Remember\\Record\\0");
const QString External_Table = QStringLiteral("Setting\\Test\\Remember\\Record\\1");

// Every built result has 120 characters; only the internal kind gets an accuracy text, the
// external one an empty string.
Speed_Test_Result Result(const QString &rate, const QString &time, Test_Kind kind = Test_Kind::Internal)
{
    Speed_Test_Result r;
    r.Rate = rate;
    r.Char_Num = QStringLiteral("120");
    r.RightWrong_Rate = kind == Test_Kind::Internal ? QStringLiteral("95.00%") : QString();
    r.Type_Time = time;
    r.Kind = kind;
    return r;
}

// A distinct time for each i: the day is 1 + i / 60 and the minute i % 60, both two digits, so
// Time_Of(61) gives day 02 and minute 01.
QString Time_Of(int i)
{
    return QStringLiteral("2024-03-%1 星期天 08:%2:00")
        .arg(1 + i / 60, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

// Returns "(none)" for an absent key, so a table never written is told apart from one with a
// Total.
QString Stored(const QString &section, const QString &key)
{
    return Get_Setting(section, key, QStringLiteral("(none)"));
}

// Only data rows are collected; Data_Row_Count leaves out the single empty row an empty list
// shows.
QStringList Column(const Record_Grid_Model *model, int column)
{
    QStringList cells;
    for (int r = 0; r < model->Data_Row_Count(); ++r)
        cells << model->Cell(r, column);
    return cells;
}
} // namespace

class Test_Records : public QObject {
    Q_OBJECT

private slots:
    // A fresh Environment per test gives every test an empty settings store; cleanup destroys it.
    void init() { env = std::make_unique<Environment>(); }
    void cleanup() { env.reset(); }

    void saving_stores_a_record_in_key_order()
    {
        // Save_To_Record reports success as a bool.
        QVERIFY(Save_To_Record(Result(QStringLiteral("35.20字/分"), Time_Of(1)), QStringLiteral("小明")));
        // Total counts the saved records, and the record's subsection is named by that number,
        // here 1.
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Total")), QStringLiteral("1"));
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Last Time")), Time_Of(1));
        // The name is also remembered outside the table, for the next result window.
        QCOMPARE(
            Stored(QStringLiteral("Setting\\Test\\Remember"), QStringLiteral("Result Name")), QStringLiteral("小明"));
        const Setting_Pairs keys = Get_All_Settings(Internal_Table + QStringLiteral("\\1"));
        // Get_All_Settings returns the keys in the order written: Name, Speed, Number, Rate, Time.
        QCOMPARE(keys.size(), 5);
        const QStringList names = {"Name", "Speed", "Number", "Rate", "Time"};
        const QStringList values = {"小明", "35.20字/分", "120", "95.00%", Time_Of(1)};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(keys.at(i).first, names.at(i));
            QCOMPARE(keys.at(i).second, values.at(i));
        }
        // The external table is apart.
        QCOMPARE(Stored(External_Table, QStringLiteral("Total")), QStringLiteral("(none)"));
    }

    // Saving the same result again is a rename: the existing record's Name changes and no second
    // record is added.
    void saving_twice_renames()
    {
        const Speed_Test_Result r = Result(QStringLiteral("50.00字/分"), Time_Of(2), Test_Kind::External);
        QVERIFY(Save_To_Record(r, QStringLiteral("Anna")));
        QVERIFY(Save_To_Record(r, QStringLiteral("Anne")));
        QCOMPARE(Stored(External_Table, QStringLiteral("Total")), QStringLiteral("1"));
        QCOMPARE(Stored(External_Table + QStringLiteral("\\1"), QStringLiteral("Name")), QStringLiteral("Anne"));
        QCOMPARE(Get_All_Settings(External_Table + QStringLiteral("\\1")).size(), 5);
        QCOMPARE(Read_Records(Test_Kind::External).size(), 1);
    }

    // Max Record caps the records kept while Total keeps counting saves; the oldest subsections
    // are removed to stay within the cap.
    void a_full_table_keeps_its_newest_records()
    {
        Save_Setting(QStringLiteral("Setting\\Test"), QStringLiteral("Max Record"), QStringLiteral("5"));
        for (int i = 1; i <= 5; ++i)
            QVERIFY(
                Save_To_Record(Result(QStringLiteral("%1.00字/分").arg(i), Time_Of(i)), QStringLiteral("p%1").arg(i)));
        QVERIFY(Save_To_Record(Result(QStringLiteral("6.00字/分"), Time_Of(6)), QStringLiteral("p6")));
        // The sixth save lifts Total to 6 over a limit of 5, so subsection 1 goes and records 2 to
        // 6 remain.
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Total")), QStringLiteral("6"));
        QVERIFY(Get_All_Settings(Internal_Table + QStringLiteral("\\1")).isEmpty());
        const QList<QStringList> kept = Read_Records(Test_Kind::Internal);
        QCOMPARE(kept.size(), 5);
        // Read_Records lists the kept records oldest first, with the name as first field.
        QCOMPARE(kept.first().first(), QStringLiteral("p2"));
        QCOMPARE(kept.last().first(), QStringLiteral("p6"));
        // Lowering the limit drops the older ones at the next save.
        Save_Setting(QStringLiteral("Setting\\Test"), QStringLiteral("Max Record"), QStringLiteral("2"));
        // With Total becoming 7 and a limit of 2, only subsections 6 and 7 remain, so 2 to 5 are
        // removed at once.
        QVERIFY(Save_To_Record(Result(QStringLiteral("7.00字/分"), Time_Of(7)), QStringLiteral("p7")));
        for (int n = 2; n <= 5; ++n)
            QVERIFY(Get_All_Settings(Internal_Table + QStringLiteral("\\%1").arg(n)).isEmpty());
        QCOMPARE(Read_Records(Test_Kind::Internal).size(), 2);
    }

    // A save that cannot write must leave Total and the subsections as before, and a later save
    // must work normally.
    void a_failed_save_leaves_the_table_as_it_was()
    {
        QVERIFY(Save_To_Record(Result(QStringLiteral("10.00字/分"), Time_Of(1)), QStringLiteral("a")));
        // Another connection holds the write lock: nothing of the record may land half-way.
        sqlite3 *other = nullptr;
        // A second connection straight to the SQLite file that backs the settings store.
        QCOMPARE(sqlite3_open(env->settings_file.toUtf8().constData(), &other), SQLITE_OK);
        // A zero timeout makes this connection fail at once instead of waiting on a busy lock.
        sqlite3_busy_timeout(other, 0);
        // BEGIN IMMEDIATE takes the write lock and holds it until the rollback below, so the save
        // has to fail meanwhile.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(!Save_To_Record(Result(QStringLiteral("20.00字/分"), Time_Of(2)), QStringLiteral("b")));
        // The lock is released before the store is read again.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Total")), QStringLiteral("1"));
        // No subsection 2 exists, so nothing of the failed record was written.
        QVERIFY(Get_All_Settings(Internal_Table + QStringLiteral("\\2")).isEmpty());
        // With the lock gone, the same save succeeds and Total becomes 2.
        QVERIFY(Save_To_Record(Result(QStringLiteral("20.00字/分"), Time_Of(2)), QStringLiteral("b")));
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Total")), QStringLiteral("2"));
    }

    void result_window_buttons_and_keys()
    {
        // An empty remembered name makes the window open with no name.
        Save_Setting(QStringLiteral("Setting\\Test\\Remember"), QStringLiteral("Result Name"), QString());
        // Earlier sounds are dropped, so the check for win.wav below sees only this window's.
        Clear_Sounds();
        Form_Speed_Test_Result window(Result(QStringLiteral("35.20字/分"), Time_Of(3)));
        int printed = 0;
        // Each print adds 1 when the picture has the window's size and 100 otherwise, so a total
        // of 1 means exactly one print of a window-sized picture.
        window.Print_Job = [&](const QImage &picture) {
            printed += picture.size() == window.size() ? 1 : 100;
            return true;
        };
        window.show();
        // Waits until the window is really shown before keys are sent.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Label_Speed_Test_Rate->text(), QStringLiteral("35.20字/分"));
        QCOMPARE(window.Label_Speed_Test_RightWrong_Rate->text(), QStringLiteral("95.00%"));
        // Without a name: no saving, by button or Enter; printing works.
        QVERIFY(!window.Image_Speed_Test_Result[0]->isEnabled());
        // Without a name neither the save button nor Return stores anything; Ctrl+P still prints.
        window.Button_Click(0);
        QTest::keyClick(window.Text_Speed_Test_User_Name, Qt::Key_Return);
        QTest::keyClick(window.Text_Speed_Test_User_Name, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed, 1);
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Total")), QStringLiteral("(none)"));
        QTest::keyClicks(window.Text_Speed_Test_User_Name, QStringLiteral("Lee"));
        QVERIFY(window.Image_Speed_Test_Result[0]->isEnabled());
        // Ctrl+S saves and shows the saved note.
        QTest::keyClick(window.Text_Speed_Test_User_Name, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Total")), QStringLiteral("1"));
        QVERIFY(window.Label_Saved->isVisible());
        // Enter saves again (a rename) and closes.
        window.Text_Speed_Test_User_Name->selectAll();
        // The typed text replaces the selected name, so the field holds "Li".
        QTest::keyClicks(window.Text_Speed_Test_User_Name, QStringLiteral("Li"));
        QTest::keyClick(window.Text_Speed_Test_User_Name, Qt::Key_Return);
        QVERIFY(!window.isVisible());
        // Return saves again; for the same result that renames record 1, so Total stays 1, and the
        // window closes.
        QCOMPARE(Stored(Internal_Table, QStringLiteral("Total")), QStringLiteral("1"));
        QCOMPARE(Stored(Internal_Table + QStringLiteral("\\1"), QStringLiteral("Name")), QStringLiteral("Li"));
        QVERIFY(Sounds().contains(QStringLiteral("win.wav")));

        // The next window offers the last name, selected.
        Form_Speed_Test_Result next(Result(QStringLiteral("40.00字/分"), Time_Of(4)));
        // The name from the last save is offered fully selected, so typing replaces it.
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.Text_Speed_Test_User_Name->text(), QStringLiteral("Li"));
        QCOMPARE(next.Text_Speed_Test_User_Name->selectedText(), QStringLiteral("Li"));
        // Ctrl+N closes the window.
        QTest::keyClick(next.Text_Speed_Test_User_Name, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!next.isVisible());
    }

    // Three internal records saved as bob, Alice, carl, and twelve external ones at speeds 10 to
    // 21.
    void records_screen_lists_ranks_and_sorts()
    {
        const QStringList speeds = {"9.50字/分", "120.00字/分", "35.20字/分"};
        const QStringList names = {"bob", "Alice", "carl"};
        for (int i = 0; i < 3; ++i)
            Save_To_Record(Result(speeds.at(i), Time_Of(i)), names.at(i));
        for (int i = 0; i < 12; ++i)
            Save_To_Record(Result(QStringLiteral("%1.00字/分").arg(10 + i), Time_Of(10 + i), Test_Kind::External),
                QStringLiteral("e%1").arg(i));
        Screen_Host host;
        Records records(host.screen);
        host.Show();
        // Prepare(1) opens the first tab, which shows only list 0, the internal records.
        records.Prepare(1);
        Record_Grid_Model *internal = records.Models[0];
        // Newest first, numbered by row: n for the newest.
        QCOMPARE(Column(internal, 0), QStringList({"3", "2", "1"}));
        // Newest first: carl was saved last.
        QCOMPARE(Column(internal, 1), QStringList({"carl", "Alice", "bob"}));
        QVERIFY(records.MSFlexGrid_Record[0]->isVisible());
        QVERIFY(!records.MSFlexGrid_Record[1]->isVisible());
        // On tab 1, button 0 is disabled and has a picture; after switching to tab 2 this is
        // reversed for button 0, and button 2 is the disabled one.
        QVERIFY(!records.Image_myRecord[0]->isEnabled());
        QVERIFY(records.Image_myRecord[0]->Has_Picture());
        QCOMPARE(internal->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("序列"));

        // Speed by value: 120.00 > 35.20 > 9.50, then reversed.
        QTest::mouseClick(records.MSFlexGrid_Record[0]->horizontalHeader()->viewport(), Qt::LeftButton, {},
            QPoint(records.MSFlexGrid_Record[0]->columnViewportPosition(2) + 10, 8));
        // A click on the speed header sorts by value, largest first; as text, "9.50" would come
        // before "35.20" and "120.00".
        QCOMPARE(Column(internal, 2), QStringList({"120.00字/分", "35.20字/分", "9.50字/分"}));
        // Sorting the same column again reverses the order.
        records.Column_Sort(0, 2);
        QCOMPARE(Column(internal, 2), QStringList({"9.50字/分", "35.20字/分", "120.00字/分"}));
        // Names ignore case: descending first.
        records.Column_Sort(0, 1);
        QCOMPARE(Column(internal, 1), QStringList({"carl", "bob", "Alice"}));
        records.Column_Sort(0, 1);
        QCOMPARE(Column(internal, 1), QStringList({"Alice", "bob", "carl"}));
        records.Column_Sort(0, 0); // the sequence column does not sort
        QCOMPARE(Column(internal, 1), QStringList({"Alice", "bob", "carl"}));

        // Tab 2: the top lists, three rows and eight of twelve.
        records.Tab_Click(2);
        QVERIFY(records.MSFlexGrid_Record[2]->isVisible());
        QVERIFY(records.MSFlexGrid_Record[3]->isVisible());
        QVERIFY(!records.MSFlexGrid_Record[0]->isVisible());
        // Tab 2 shows both top lists at once, list 2 internal and list 3 external, numbered by
        // rank.
        QCOMPARE(Column(records.Models[2], 0), QStringList({"第1名", "第2名", "第3名"}));
        // Ranked by speed: Alice 120.00, carl 35.20, bob 9.50.
        QCOMPARE(Column(records.Models[2], 1), QStringList({"Alice", "carl", "bob"}));
        // Only the eight fastest of the twelve are listed.
        QCOMPARE(records.Models[3]->Data_Row_Count(), 8);
        // The top external speed is 21.00, the twelfth save at 10 + 11.
        QCOMPARE(records.Models[3]->Cell(0, 2), QStringLiteral("21.00字/分"));
        QCOMPARE(records.Models[3]->Cell(7, 0), QStringLiteral("第8名"));
        QCOMPARE(records.Models[2]->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("名次"));
        QVERIFY(!records.Image_myRecord[2]->isEnabled());
        QVERIFY(records.Image_myRecord[0]->isEnabled());
        QVERIFY(!records.Image_myRecord[0]->Has_Picture());
    }

    // An empty table still shows one empty row, which Data_Row_Count does not count, plus its
    // note.
    void empty_tables_show_one_empty_row_and_a_note()
    {
        Screen_Host host;
        Records records(host.screen);
        host.Show();
        records.Prepare(1);
        QCOMPARE(records.Models[0]->rowCount(), 1);
        QCOMPARE(records.Models[0]->Data_Row_Count(), 0);
        QVERIFY(records.Empty_Notes[0]->isVisible());
        records.Tab_Click(2);
        QCOMPARE(records.Models[2]->Data_Row_Count(), 0);
        // Column widths: W / 11 parts of 0.96 of the list's width.
        const int w = records.MSFlexGrid_Record[0]->width();
        // Column 5 gets 4 of 11 parts: for a list 550 pixels wide, 0.96 × 550 × 4 / 11 = 192.
        QCOMPARE(records.MSFlexGrid_Record[0]->columnWidth(5), int(0.96 * w * 4 / 11));
    }

private:
    // Owns the store for one test; reset in cleanup.
    std::unique_ptr<Environment> env;
};

QTEST_MAIN(Test_Records)
#include "test_records.moc"
