// The learner's own tools in the main window: the mistake notebook's window, reached by its
// hot key and the right-click menu, and the review course it starts.
#include "shell_fixture.h"

#include "app/popup_menu.h"
#include "notebook/form_mistake_notebook.h"
#include "notebook/mistake_notebook.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {
Form_Mistake_Notebook *Open_Notebook()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<Form_Mistake_Notebook *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

QStringList Column(QTableWidget *table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        cells.append(table->item(row, column)->text());
    return cells;
}

QStringList Other_Menu_Captions()
{
    for (QAction *a : Form_PopupMenu::Instance()->myPopupMenu->actions())
        if (a->menu() && a->text() == QStringLiteral("其它功能")) {
            QStringList captions;
            for (QAction *item : a->menu()->actions())
                if (!item->isSeparator())
                    captions.append(item->text());
            return captions;
        }
    return {};
}
} // namespace

class Test_Learner_Tools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shell.Set_Up(); }
    void init()
    {
        shell.Open();
        Clear_Mistakes();
    }
    void cleanup()
    {
        if (Form_Mistake_Notebook *box = Open_Notebook())
            box->close();
        shell.Close();
    }

    void notebook_window_lists_removes_and_clears()
    {
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"), QStringLiteral("n. 苹果"));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("book"), QStringLiteral("n. 书"));
        Note_Mistake(Mistake_Kind::Character, QStringLiteral("明"), QStringLiteral("床前明月光"));
        shell.Key(Qt::Key_B, Qt::ControlModifier);
        Form_Mistake_Notebook *box = Open_Notebook();
        QVERIFY(box);
        QVERIFY(box->isModal() || box->windowModality() != Qt::NonModal);
        QCOMPARE(box->Tabs->tabText(0), QStringLiteral("单词 (2)"));
        QCOMPARE(box->Tabs->tabText(1), QStringLiteral("汉字 (1)"));
        QCOMPARE(Column(box->Table_Words, 0), QStringList({"apple", "book"}));
        QCOMPARE(Column(box->Table_Words, 1), QStringList({"n. 苹果", "n. 书"}));
        QCOMPARE(Column(box->Table_Words, 2), QStringList({"2 次", "1 次"}));
        QCOMPARE(Column(box->Table_Words, 3), QStringList({"0 / 3", "0 / 3"}));
        QCOMPARE(Column(box->Table_Characters, 1), QStringList({"床前明月光"}));
        // A second Ctrl+B keeps one window.
        shell.Key(Qt::Key_B, Qt::ControlModifier);
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += qobject_cast<Form_Mistake_Notebook *>(w) && w->isVisible() ? 1 : 0;
        QCOMPARE(windows, 1);

        box->Table_Words->selectRow(0);
        QTest::mouseClick(box->Button_Remove, Qt::LeftButton);
        QCOMPARE(Column(box->Table_Words, 0), QStringList({"book"}));
        // Emptying asks first; "no" keeps everything.
        QStringList asked;
        bool answer = false;
        box->Confirm = [&](const QString &q) {
            asked.append(q);
            return answer;
        };
        QTest::mouseClick(box->Button_Clear, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(Mistake_Entries(Mistake_Kind::Word).size(), 1);
        answer = true;
        QTest::mouseClick(box->Button_Clear, Qt::LeftButton);
        QVERIFY(Mistake_Entries(Mistake_Kind::Word).isEmpty());
        QVERIFY(!box->Button_Review->isEnabled());
        QVERIFY(!box->Button_Clear->isEnabled());
        // The characters' tab has its own entries and buttons.
        box->Tabs->setCurrentIndex(1);
        QVERIFY(box->Button_Clear->isEnabled());
        QCOMPARE(Mistake_Entries(Mistake_Kind::Character).size(), 1);
    }

    void review_starts_word_practice_from_the_window_and_the_menu()
    {
        QVERIFY(Other_Menu_Captions().contains(QStringLiteral("错词本")));
        QVERIFY(Other_Menu_Captions().contains(QStringLiteral("复习错词")));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"), QStringLiteral("n. 苹果"));
        Form_PopupMenu::Instance()->Menu_Mistake_Notebook->trigger();
        Form_Mistake_Notebook *box = Open_Notebook();
        QVERIFY(box);
        QTest::mouseClick(box->Button_Review, Qt::LeftButton);
        QTRY_COMPARE(Navigation.Current_Screen, qint16(9));
        QCOMPARE(shell.Calls(QStringLiteral("Prepare")).last().Screen, 9);
        QVERIFY(!Open_Notebook());
        // The review course is for that start only; the stored course stays the learner's.
        QCOMPARE(Word_Course_For_Next_Start, -1);
        QCOMPARE(
            Get_Setting(QStringLiteral("Setting\\English\\Word"), QStringLiteral("Lesson"), QStringLiteral("(none)")),
            QStringLiteral("(none)"));
        shell.Open();
        Form_PopupMenu::Instance()->Menu_Word_Review->trigger();
        QCOMPARE(Navigation.Current_Screen, qint16(9));
    }

private:
    Shell_Fixture shell;
};

QTEST_MAIN(Test_Learner_Tools)
#include "test_learner_tools.moc"
