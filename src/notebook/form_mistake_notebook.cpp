/*
 * Builds the notebook window with one table per kind of entry, a tab for each, and buttons that
 * follow the shown tab. Refresh rereads the notebook into both tables and sets the tab counts, the
 * hint and which buttons show or are enabled; removing and clearing call it again. Choosing a
 * review only records the choice and closes the window. Show_Mistake_Notebook's finished handler
 * then starts the practice on a later event loop turn through the Start_ functions. These set a
 * one-shot flag for the next practice start and reset it afterwards.
 */
#include "notebook/form_mistake_notebook.h"

#include "app/activity_pause.h"
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "notebook/learner_style.h"
#include "notebook/mistake_notebook.h"
#include "practice/word/word_course.h"
#include "practice/word/word_practice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Five columns: the two given captions, then misses, right days and last miss; column 1 stretches
// over the width left, the others fit their contents.
QTableWidget *Make_Table(QWidget *parent, const QString &first, const QString &second)
{
    auto *table = new QTableWidget(0, 5, parent);
    table->setHorizontalHeaderLabels(
        {first, second, QStringLiteral("打错"), QStringLiteral("打对天数"), QStringLiteral("最近打错")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(false);
    table->setShowGrid(false);
    table->setWordWrap(false);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setHighlightSections(false);
    return table;
}
} // namespace

Form_Mistake_Notebook::Form_Mistake_Notebook(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_Mistake_Notebook"));
    Label_Hint = Style_Learner_Window(this, QStringLiteral("错词本"));
    // Style_Learner_Window gave the window a QVBoxLayout already holding the title band and hint,
    // so the cast holds and these rows go below them.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());

    Tabs = new QTabWidget(this);
    Table_Words = Make_Table(Tabs, QStringLiteral("单词"), QStringLiteral("释义"));
    Table_Characters = Make_Table(Tabs, QStringLiteral("汉字"), QStringLiteral("出处"));
    Tabs->addTab(Table_Words, QString());
    Tabs->addTab(Table_Characters, QString());
    auto *body = new QVBoxLayout;
    body->setContentsMargins(14, 0, 14, 0);
    body->addWidget(Tabs);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 4, 14, 0);
    Button_Review = Learner_Button(this, QStringLiteral("复习错词"), true);
    Button_Review_Characters = Learner_Button(this, Character_Review_Caption, true);
    Menu_Review_Characters = new QMenu(Button_Review_Characters);
    const std::pair<const char *, Character_Review_Method> methods[]
        = {{"用拼音复习", Character_Review_Method::Pinyin}, {"用五笔复习", Character_Review_Method::Wubi}};
    // Each menu item only records its method and accepts; the review starts from the finished
    // handler once the window has closed.
    for (const auto &[caption, method] : methods)
        connect(Menu_Review_Characters->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
            [this, method = method] {
                Character_Review_Chosen = method;
                accept();
            });
    Button_Review_Characters->setMenu(Menu_Review_Characters);
    // The has_menu property matches a style rule that leaves room for the menu arrow.
    Button_Review_Characters->setProperty("has_menu", true);
    Button_Remove = Learner_Button(this, QStringLiteral("删除所选"));
    Button_Clear = Learner_Button(this, QStringLiteral("清空"));
    Button_Close = Learner_Button(this, QStringLiteral("关闭"));
    buttons->addWidget(Button_Review);
    buttons->addWidget(Button_Review_Characters);
    buttons->addStretch(1);
    buttons->addWidget(Button_Remove);
    buttons->addWidget(Button_Clear);
    buttons->addWidget(Button_Close);
    layout->addLayout(buttons);

    // The default answer is No, so dismissing the question does not empty the notebook.
    Confirm = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    };
    connect(Button_Review, &QPushButton::clicked, this, [this] {
        Review_Chosen = true;
        accept();
    });
    connect(Button_Remove, &QPushButton::clicked, this, &Form_Mistake_Notebook::Remove_Selected);
    connect(Button_Clear, &QPushButton::clicked, this, &Form_Mistake_Notebook::Clear_Shown);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
    // Refreshing on tab change is what swaps the review buttons and points Remove and Clear at the
    // shown table.
    connect(Tabs, &QTabWidget::currentChanged, this, &Form_Mistake_Notebook::Refresh);
    resize(620, 440);
    Refresh();
}

int Form_Mistake_Notebook::Shown_Kind() const
{
    // Any tab other than the characters' one counts as the words' tab.
    return Tabs->currentWidget() == Table_Characters ? Mistake_Kind::Character : Mistake_Kind::Word;
}

void Form_Mistake_Notebook::Fill(QTableWidget *table, int kind)
{
    const QList<Mistake_Entry> entries = Mistake_Entries(kind);
    table->clearContents();
    table->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const Mistake_Entry &e = entries.at(row);
        // Last_Wrong is invalid when the stored date is empty or unreadable, which leaves that
        // cell blank.
        const QString cells[5] = {e.Text, e.Explanation, QStringLiteral("%1 次").arg(e.Wrong_Count),
            QStringLiteral("%1 / %2").arg(e.Right_Days).arg(Mistake_Right_Days_To_Learn),
            e.Last_Wrong.isValid() ? e.Last_Wrong.toString(QStringLiteral("yyyy-MM-dd")) : QString()};
        for (int column = 0; column < 5; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Every cell holds the entry's text, so a selected row yields the notebook key
            // whatever its display text.
            item->setData(Qt::UserRole, e.Text);
            if (column >= 2)
                item->setTextAlignment(Qt::AlignCenter);
            if (column == 0 && kind == Mistake_Kind::Character) {
                QFont font = item->font();
                font.setPointSizeF(14);
                item->setFont(font);
            }
            table->setItem(row, column, item);
        }
    }
}

void Form_Mistake_Notebook::Refresh()
{
    Fill(Table_Words, Mistake_Kind::Word);
    Fill(Table_Characters, Mistake_Kind::Character);
    const int words = Table_Words->rowCount(), characters = Table_Characters->rowCount();
    Tabs->setTabText(0, QStringLiteral("单词 (%1)").arg(words));
    Tabs->setTabText(1, QStringLiteral("汉字 (%1)").arg(characters));
    // The hint explains the notebook when both kinds are empty, otherwise the rule for leaving it.
    if (words + characters == 0)
        Label_Hint->setText(
            QStringLiteral("错词本是空的。单词练习中打错的单词、拼音和五笔文章练习中打错的汉字会记在这里。"));
    else
        Label_Hint->setText(QStringLiteral("在 %1 个不同的日子里打对（当天没有再打错），就会从错词本里移走。")
                                .arg(Mistake_Right_Days_To_Learn));
    Button_Review->setEnabled(words > 0);
    Button_Review->setToolTip(
        words > 0 ? QStringLiteral("在单词练习中练习错词本里的单词") : QStringLiteral("错词本里还没有单词"));
    Button_Review_Characters->setEnabled(characters > 0);
    Button_Review_Characters->setToolTip(characters > 0
            ? QStringLiteral("用拼音（文章练习）或五笔（五笔练习）练习错词本里的汉字")
            : QStringLiteral("错词本里还没有汉字"));
    // Each tab offers the review of what it lists.
    const bool words_shown = Shown_Kind() == Mistake_Kind::Word;
    Button_Review->setVisible(words_shown);
    Button_Review_Characters->setVisible(!words_shown);
    // Remove and Clear follow the shown tab's count only, so entries on the other tab do not
    // enable them.
    const int shown = words_shown ? words : characters;
    Button_Remove->setEnabled(shown > 0);
    Button_Clear->setEnabled(shown > 0);
}

void Form_Mistake_Notebook::Remove_Selected()
{
    QTableWidget *table = Shown_Kind() == Mistake_Kind::Word ? Table_Words : Table_Characters;
    QStringList texts;
    // Texts are gathered first and removed afterwards; Refresh then rebuilds both tables from the
    // notebook.
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        texts.append(index.data(Qt::UserRole).toString());
    for (const QString &text : std::as_const(texts))
        Remove_Mistake(Shown_Kind(), text);
    Refresh();
}

void Form_Mistake_Notebook::Clear_Shown()
{
    const int kind = Shown_Kind();
    const QString what = kind == Mistake_Kind::Word ? QStringLiteral("单词") : QStringLiteral("汉字");
    // Without a Confirm function nothing is cleared; answering No also leaves the notebook as it
    // was.
    if (!Confirm || !Confirm(QStringLiteral("要把错词本里的所有%1都删除吗？").arg(what)))
        return;
    Clear_Mistakes(kind);
    Refresh();
}

void Start_Word_Review()
{
    // Nothing starts while a screen change or a menu is under way.
    if (Navigation.Screen_Busy || Navigation.Menu_Busy)
        return;
    // Set for the next start only, and put back to -1 after the calls whether or not the practice
    // took it.
    Word_Course_For_Next_Start = Word_Review_Lesson;
    Navigation.Shortcut_Flag = true;
    Function_Button_Click(0);
    Enter_English_Type(1);
    Navigation.Shortcut_Flag = false;
    // Not taken when the practice could not start.
    Word_Course_For_Next_Start = -1;
}

void Start_Character_Review(Character_Review_Method method)
{
    if (Navigation.Screen_Busy || Navigation.Menu_Busy)
        return;
    const bool wubi = method == Character_Review_Method::Wubi;
    (wubi ? Wubi_Review_For_Next_Start : Pinyin_Review_For_Next_Start) = true;
    // Shortcut_Flag is raised only around the two calls that lead to the practice screen.
    Navigation.Shortcut_Flag = true;
    Function_Button_Click(1);
    // Pinyin on the article screen; Wubi on the Wubi screen (the common characters' entry
    // always leads there, and asks for the Wubi input method when it is missing).
    Enter_Chinese_Type(wubi ? 10 : 1);
    Navigation.Shortcut_Flag = false;
    // Not taken when the practice could not start.
    Wubi_Review_For_Next_Start = Pinyin_Review_For_Next_Start = false;
}

void Show_Mistake_Notebook()
{
    QWidget *owner = Main_Window();
    // One window at a time: a second command brings the open one forward.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<Form_Mistake_Notebook *>(w); open && open->isVisible()) {
            open->Refresh();
            open->raise();
            open->activateWindow();
            return;
        }
    // Deleted on close, so each opening builds a fresh window and reads the notebook anew.
    auto *box = new Form_Mistake_Notebook(owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    Pause_While_Open(box);
    // The method is copied into the timer's lambda because the box, deleted on close, may no
    // longer exist when the timer fires.
    QObject::connect(box, &QDialog::finished, box, [box] {
        // Started once the window is gone, so the practice gets the keys.
        if (box->Review_Chosen)
            QTimer::singleShot(0, &Start_Word_Review);
        else if (const auto method = box->Character_Review_Chosen)
            QTimer::singleShot(0, [method = *method] { Start_Character_Review(method); });
    });
    // open() shows the window modally and returns at once; the handler above takes over when it
    // finishes.
    box->open();
}
