// The learner's own tools in the main window: the mistake notebook's window and the own
// material window, reached by their hot keys and the right-click menu, and the practices
// they start.
#include "shell_fixture.h"

#include "app/captions.h"
#include "app/popup_menu.h"
#include "app/message_boxes.h"
#include "notebook/form_mistake_notebook.h"
#include "notebook/mistake_notebook.h"
#include "own/form_own_material.h"
#include "own/own_material.h"
#include "practice/article/article_practice.h"
#include "settings/keys.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {
// Returns the first visible top-level window of type Box, or null. A window that is only hidden
// counts as closed.
template <typename Box> Box *Open_Box()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<Box *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

Form_Mistake_Notebook *Open_Notebook()
{
    return Open_Box<Form_Mistake_Notebook>();
}

// Collects the texts of one column, row by row. It expects an item in every row of that column.
QStringList Column(QTableWidget *table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        cells.append(table->item(row, column)->text());
    return cells;
}

// Finds the "其它功能" submenu of the right-click menu and returns its item captions, leaving out
// separators. If that submenu is not found the list is empty, and every contains check on it
// fails.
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
    void initTestCase()
    {
        // Builds the installation folder and the settings store once for the whole test program.
        shell.Set_Up();
        // Sends the XDG data folder into the temporary folder, so material and notebook files
        // written under it stay inside the test's own folder.
        qputenv("XDG_DATA_HOME", shell.dir.filePath(QStringLiteral("data")).toUtf8());
    }
    void init()
    {
        // Every test starts from a fresh window with probes and an empty mistake notebook.
        shell.Open();
        Clear_Mistakes();
    }
    void cleanup()
    {
        // Closes any learner window a failed test left open before the main window is deleted.
        if (Form_Mistake_Notebook *box = Open_Notebook())
            box->close();
        if (auto *box = Open_Box<Form_Own_Material>())
            box->close();
        shell.Close();
    }

    void notebook_window_lists_removes_and_clears()
    {
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"), QStringLiteral("n. 苹果"));
        // A repeat of "apple" without a meaning keeps the stored meaning and raises its count. The
        // table therefore shows "2 次" for apple and "1 次" for book, with apple listed once.
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("book"), QStringLiteral("n. 书"));
        Note_Mistake(Mistake_Kind::Character, QStringLiteral("明"), QStringLiteral("床前明月光"));
        // Ctrl+B reaches the window through the focused control, just as a real key press would.
        shell.Key(Qt::Key_B, Qt::ControlModifier);
        Form_Mistake_Notebook *box = Open_Notebook();
        QVERIFY(box);
        // Either form of modality is accepted: the window only has to block the main window.
        QVERIFY(box->isModal() || box->windowModality() != Qt::NonModal);
        // The tab titles carry entry counts: two words (apple is counted once) and one character.
        QCOMPARE(box->Tabs->tabText(0), QStringLiteral("单词 (2)"));
        QCOMPARE(box->Tabs->tabText(1), QStringLiteral("汉字 (1)"));
        QCOMPARE(Column(box->Table_Words, 0), QStringList({"apple", "book"}));
        QCOMPARE(Column(box->Table_Words, 1), QStringList({"n. 苹果", "n. 书"}));
        QCOMPARE(Column(box->Table_Words, 2), QStringList({"2 次", "1 次"}));
        QCOMPARE(Column(box->Table_Words, 3), QStringList({"0 / 3", "0 / 3"}));
        QCOMPARE(Column(box->Table_Characters, 1), QStringList({"床前明月光"}));
        // A second Ctrl+B keeps one window.
        shell.Key(Qt::Key_B, Qt::ControlModifier);
        // Every visible notebook window is counted, rather than using Open_Notebook, which only
        // finds the first.
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += qobject_cast<Form_Mistake_Notebook *>(w) && w->isVisible() ? 1 : 0;
        QCOMPARE(windows, 1);

        // Remove acts on the selected row. Removing row 0 (apple) leaves only book.
        box->Table_Words->selectRow(0);
        QTest::mouseClick(box->Button_Remove, Qt::LeftButton);
        QCOMPARE(Column(box->Table_Words, 0), QStringList({"book"}));
        // Emptying asks first; "no" keeps everything.
        QStringList asked;
        bool answer = false;
        // Confirm stands in for the question box. It records each question and returns the current
        // value of answer, so the same hook first says "no" and then "yes".
        box->Confirm = [&](const QString &q) {
            asked.append(q);
            return answer;
        };
        QTest::mouseClick(box->Button_Clear, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        // After "no" the one remaining word entry, book, is still stored.
        QCOMPARE(Mistake_Entries(Mistake_Kind::Word).size(), 1);
        answer = true;
        QTest::mouseClick(box->Button_Clear, Qt::LeftButton);
        QVERIFY(Mistake_Entries(Mistake_Kind::Word).isEmpty());
        // With no words left, Review and Clear are both off on the words tab.
        QVERIFY(!box->Button_Review->isEnabled());
        QVERIFY(!box->Button_Clear->isEnabled());
        // The characters' tab has its own entries and buttons.
        box->Tabs->setCurrentIndex(1);
        // On the characters' tab, Clear is on again because the character noted at the start is
        // still stored.
        QVERIFY(box->Button_Clear->isEnabled());
        QCOMPARE(Mistake_Entries(Mistake_Kind::Character).size(), 1);
    }

    void review_starts_word_practice_from_the_window_and_the_menu()
    {
        QVERIFY(Other_Menu_Captions().contains(QStringLiteral("错词本")));
        QVERIFY(Other_Menu_Captions().contains(QStringLiteral("复习错词")));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"), QStringLiteral("n. 苹果"));
        // The right-click menu's notebook item opens the same window as Ctrl+B.
        Form_PopupMenu::Instance()->Menu_Mistake_Notebook->trigger();
        Form_Mistake_Notebook *box = Open_Notebook();
        QVERIFY(box);
        QTest::mouseClick(box->Button_Review, Qt::LeftButton);
        // QTRY waits for the screen to change. Screen 9 is word practice, and the probe log's last
        // Prepare confirms it was screen 9 that got prepared.
        QTRY_COMPARE(Navigation.Current_Screen, qint16(9));
        QCOMPARE(shell.Calls(QStringLiteral("Prepare")).last().Screen, 9);
        QVERIFY(!Open_Notebook());
        // The review course is for that start only; the stored course stays the learner's.
        QCOMPARE(Word_Course_For_Next_Start, -1);
        // The "(none)" fallback comes back only when no Lesson is stored, which shows the review
        // did not write the learner's course.
        QCOMPARE(
            Get_Setting(QStringLiteral("Setting\\English\\Word"), QStringLiteral("Lesson"), QStringLiteral("(none)")),
            QStringLiteral("(none)"));
        // A fresh window shows that the menu's word review goes straight to screen 9 without the
        // notebook window.
        shell.Open();
        Form_PopupMenu::Instance()->Menu_Word_Review->trigger();
        QCOMPARE(Navigation.Current_Screen, qint16(9));
    }

    // The characters' review: from the 汉字 tab's button (by Pinyin or Wubi) and from the
    // right-click menu's "复习错字" entries; Pinyin leads to the article screen, Wubi to the
    // Wubi screen (or to the notice that the Wubi input method is missing), each taking the
    // review for that start only.
    void character_review_starts_from_the_window_and_the_menu()
    {
        QVERIFY(Other_Menu_Captions().contains(Character_Review_Caption));
        Form_PopupMenu *menu = Form_PopupMenu::Instance();
        QCOMPARE(menu->Menu_Character_Review[0]->text(), QStringLiteral("用拼音复习"));
        QCOMPARE(menu->Menu_Character_Review[1]->text(), QStringLiteral("用五笔复习"));
        Note_Mistake(Mistake_Kind::Character, QStringLiteral("明"), QStringLiteral("床前明月光"));
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"));
        // The hooks on screens 1 and 10 record which screen was prepared and the value of its
        // review flag at that moment.
        QList<QPair<int, bool>> reviews;
        for (int screen : {1, 10})
            shell.probes[screen]->On_Prepare = [&reviews, screen] {
                reviews.append({screen, screen == 1 ? Pinyin_Review_For_Next_Start : Wubi_Review_For_Next_Start});
            };

        shell.Key(Qt::Key_B, Qt::ControlModifier);
        Form_Mistake_Notebook *box = Open_Notebook();
        QVERIFY(box);
        // Each tab shows the review of what it lists.
        QVERIFY(box->Button_Review->isVisible() && !box->Button_Review_Characters->isVisible());
        box->Tabs->setCurrentIndex(1);
        QVERIFY(!box->Button_Review->isVisible() && box->Button_Review_Characters->isVisible());
        QVERIFY(box->Button_Review_Characters->isEnabled());
        // The button menu's first action is the Pinyin review. It leads to screen 1 with practice
        // type 5.
        box->Menu_Review_Characters->actions().at(0)->trigger();
        QTRY_COMPARE(Navigation.Current_Screen, qint16(1));
        QCOMPARE(Navigation.Practice_Type, qint16(5));
        QVERIFY(!Open_Notebook());
        // The Pinyin flag was set while screen 1 was prepared and is cleared again afterwards.
        QCOMPARE(reviews, (QList<QPair<int, bool>>{{1, true}}));
        QVERIFY(!Pinyin_Review_For_Next_Start);

        // Wubi: its screen, or without a Wubi input method the notice; nothing is left waiting.
        Detect_Input_Methods();
        QString notice;
        if (Input_Methods.Wubi_Layout_Id.isEmpty())
            When_Modal([&notice](QWidget *modal) {
                if (auto *box = qobject_cast<Form_WubiPin *>(modal)) {
                    notice = box->Background();
                    QTest::keyClick(box, Qt::Key_Space);
                }
            });
        menu->Menu_Character_Review[1]->trigger();
        if (Input_Methods.Wubi_Layout_Id.isEmpty()) {
            QCOMPARE(notice, QStringLiteral("bgwubi"));
            // No screen was prepared, so reviews still holds only the Pinyin entry.
            QCOMPARE(reviews.size(), 1);
        } else {
            QCOMPARE(Navigation.Current_Screen, qint16(10));
            QCOMPARE(reviews.last(), (QPair<int, bool>{10, true}));
        }
        // Whichever way it went, the Wubi flag is not left set for a later start.
        QVERIFY(!Wubi_Review_For_Next_Start);

        // No character left: the window's button says why it is off.
        Clear_Mistakes(Mistake_Kind::Character);
        shell.Key(Qt::Key_B, Qt::ControlModifier);
        box = Open_Notebook();
        QVERIFY(box);
        box->Tabs->setCurrentIndex(1);
        // With no characters left, the character review button is off, and its tooltip gives the
        // reason.
        QVERIFY(!box->Button_Review_Characters->isEnabled());
        QCOMPARE(box->Button_Review_Characters->toolTip(), QStringLiteral("错词本里还没有汉字"));
    }

    // Own material: a file added through the window lands in the learner's data folder and
    // is practised on its screen; a refused file says why.
    void own_material_window_adds_and_starts_material()
    {
        QVERIFY(Other_Menu_Captions().contains(QStringLiteral("我的材料")));
        // Three inputs: an article ending in CRLF, a word list with "#" between word and meaning,
        // and a file holding only a line break.
        const QString article = shell.dir.filePath(QStringLiteral("晨读.txt"));
        const QString words = shell.dir.filePath(QStringLiteral("unit 2.txt"));
        const QString empty = shell.dir.filePath(QStringLiteral("empty.txt"));
        for (const auto &[path, bytes] : {std::pair{article, QByteArray("The quick brown fox.\r\n")},
                 std::pair{words, QByteArray("pear#n. \xE6\xA2\xA8\n")}, std::pair{empty, QByteArray("\r\n")}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        shell.Key(Qt::Key_L, Qt::ControlModifier);
        auto *box = Open_Box<Form_Own_Material>();
        QVERIFY(box);
        QString next_file;
        // Choose_File stands in for the file dialog. Each Add takes whatever path next_file holds
        // at that moment.
        box->Choose_File = [&](const QString &) { return next_file; };
        next_file = empty;
        QTest::mouseClick(box->Button_Add, Qt::LeftButton);
        // The line-break-only file is refused with a message containing "没有文字", and no row is
        // added.
        QVERIFY(box->Label_Result->text().contains(QStringLiteral("没有文字")));
        QCOMPARE(box->Table_Articles->rowCount(), 0);
        next_file = article;
        QTest::mouseClick(box->Button_Add, Qt::LeftButton);
        QCOMPARE(box->Table_Articles->rowCount(), 1);
        // The title is the file name without ".txt", and column 0 shows the language.
        QCOMPARE(box->Table_Articles->item(0, 2)->text(), QStringLiteral("晨读"));
        QCOMPARE(box->Table_Articles->item(0, 0)->text(), QStringLiteral("英文"));
        // The first article added is stored as "1.txt" in the folder for category 0.
        QVERIFY(QFile::exists(Own_Article_Folder(0) + QStringLiteral("1.txt")));
        box->Tabs->setCurrentIndex(1);
        next_file = words;
        QTest::mouseClick(box->Button_Add, Qt::LeftButton);
        // The list is named after its file, and the result line counts its one word, pear.
        QCOMPARE(box->Table_Words->item(0, 0)->text(), QStringLiteral("unit 2"));
        QVERIFY(box->Label_Result->text().contains(QStringLiteral("1 个单词")));
        // Practising the selected list starts word practice with it.
        QVERIFY(box->Button_Practise->isEnabled());
        QTest::mouseClick(box->Button_Practise, Qt::LeftButton);
        QTRY_COMPARE(Navigation.Current_Screen, qint16(9));
        // Practising stores the list's name as the own course that word practice reads.
        QCOMPARE(Setting_Keys::Word_Own_Course.Read(), QStringLiteral("unit 2"));
        QVERIFY(!Open_Box<Form_Own_Material>());
        // The article from the menu item: English article practice on screen 1.
        Form_PopupMenu::Instance()->Menu_Own_Material->trigger();
        box = Open_Box<Form_Own_Material>();
        QVERIFY(box);
        box->Table_Articles->selectRow(0);
        QTest::mouseClick(box->Button_Practise, Qt::LeftButton);
        QTRY_COMPARE(Navigation.Current_Screen, qint16(1));
        QCOMPARE(Navigation.Practice_Type, qint16(2));
        // The article category is used for that start only and is reset to -1 afterwards.
        QCOMPARE(Article_Category_For_Next_Start, -1);
    }

    // The "其它功能" drop-down lists the learner tools after its own items, as the right-click
    // menu does, and each item runs its command when clicked like a learner clicks it.
    void drop_down_runs_the_learner_tools()
    {
        Form_Clavora *w = Main_Window();
        QStringList dropped;
        // The learner tools fill the drop-down from Other_Tools_First up to the menu's item count.
        // Each image's accessible name must equal its caption.
        for (int i = Captions::Other_Tools_First; i < Menu_Item_Count[Menu_Index::Other]; ++i) {
            dropped.append(QString::fromUtf8(Captions::Other_Menu[i]));
            QCOMPARE(w->Image_Other_Function[i]->accessibleName(), dropped.last());
        }
        const QStringList right_click = Other_Menu_Captions();
        // The drop-down captions must equal the tail of the right-click submenu that starts at
        // "键盘热图", in the same order.
        QCOMPARE(dropped, right_click.mid(right_click.indexOf(QStringLiteral("键盘热图"))));
        // The panel and its items lie inside the window.
        const QRect panel = w->Picture_BG_PopMenu_BG[Menu_Index::Other]->geometry();
        // The panel is checked in window coordinates. Each item's geometry is compared with the
        // panel's own rectangle, taken from (0,0).
        QVERIFY(w->rect().contains(panel));
        for (Image_Control *item : w->Image_Other_Function)
            QVERIFY(QRect(QPoint(), panel.size()).contains(item->geometry()));

        // One word in the notebook lets the word review (item 9) actually reach screen 9.
        Note_Mistake(Mistake_Kind::Word, QStringLiteral("apple"), QStringLiteral("n. 苹果"));
        // A row either checks that a window or screen is open (Opened), or names the modal window
        // it expects to see (Modal).
        struct Row {
            int Item;
            std::function<bool()> Opened;
            QString Modal; // "class:title" of a modal window the command runs
        };
        const Row rows[] = {
            {5, nullptr, QStringLiteral("Form_Key_Heatmap:键盘热图")},
            // no statistics yet: the command says how to get a weak-key lesson
            {6, nullptr, QStringLiteral("QMessageBox:弱键练习")},
            {7, nullptr, QStringLiteral("Form_Progress:学习进度")},
            {8, [] { return Open_Notebook() != nullptr; }, QString()},
            {9, [] { return Navigation.Current_Screen == 9; }, QString()},
            {10,
                [] {
                    // Item 10 must pop up the choice menu holding exactly the two review actions,
                    // Pinyin first and then Wubi.
                    QMenu *choice = Form_PopupMenu::Instance()->Menu_Character_Review_Choice;
                    return choice->isVisible()
                        && choice->actions()
                        == QList<QAction *>({Form_PopupMenu::Instance()->Menu_Character_Review[0],
                            Form_PopupMenu::Instance()->Menu_Character_Review[1]});
                },
                QString()},
            {11, [] { return Open_Box<Form_Own_Material>() != nullptr; }, QString()},
        };
        // Each row starts from a new window, so the screen one command opened cannot change what
        // the next one sees.
        for (const Row &row : rows) {
            shell.Open();
            w = Main_Window();
            QString modal;
            QTimer watch;
            watch.setInterval(5);
            // Every 5 ms the watcher records the class and title of any modal window and then
            // closes it, so the command returns and the test goes on.
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (QWidget *m = QApplication::activeModalWidget()) {
                    modal = QString::fromLatin1(m->metaObject()->className()) + QLatin1Char(':') + m->windowTitle();
                    m->close();
                }
            });
            watch.start();
            // Function button 5 drops down the "其它功能" panel, which must then be visible.
            QTest::mouseClick(w->Image_Function_Module[5], Qt::LeftButton);
            QVERIFY(w->Picture_BG_PopMenu_BG[Menu_Index::Other]->isVisible());
            QTest::mouseClick(w->Image_Other_Function[row.Item], Qt::LeftButton);
            const QString caption = QString::fromUtf8(Captions::Other_Menu[row.Item]);
            if (row.Opened)
                QTRY_VERIFY2(row.Opened(), qPrintable(caption));
            else
                QTRY_COMPARE(modal, row.Modal);
            watch.stop();
            // Clicking an item must fold the panel away again.
            QVERIFY2(!w->Picture_BG_PopMenu_BG[Menu_Index::Other]->isVisible(), qPrintable(caption));
            // Hides the choice menu and closes any learner windows, so the next row's window opens
            // with nothing left over.
            Form_PopupMenu::Instance()->Menu_Character_Review_Choice->hide();
            if (Form_Mistake_Notebook *box = Open_Notebook())
                box->close();
            if (auto *box = Open_Box<Form_Own_Material>())
                box->close();
        }
    }

private:
    // A single fixture serves every test: Set_Up runs once in initTestCase, and Open runs before
    // each test.
    Shell_Fixture shell;
};

QTEST_MAIN(Test_Learner_Tools)
#include "test_learner_tools.moc"
