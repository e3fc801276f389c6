/*
 * Backs the "我的材料" dialog, which lists the learner's own article lessons and word lists in two
 * read-only tables and adds, removes or starts them through the own_material functions. Each table
 * row carries its key in Qt::UserRole on every cell: a QPoint(language, lesson number) for
 * articles, the list name for word lists. Every change to the stored material is followed by
 * Refresh, which rebuilds both tables. Choosing to practise does not start anything while the
 * dialog is open: it stores a closure in Chosen_Practice and accepts, and Show_Own_Material runs
 * that closure after the dialog has finished.
 */
#include "own/form_own_material.h"

#include "app/activity_pause.h"
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "notebook/learner_style.h"
#include "own/own_material.h"
#include "practice/article/article_practice.h"
#include "practice/word/word_practice.h"
#include "settings/keys.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Builds a read-only table that selects one whole row at a time. Every column is sized to its
// contents except the last one, which stretches to fill the rest of the width.
QTableWidget *Make_Table(QWidget *parent, const QStringList &headers)
{
    auto *table = new QTableWidget(0, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(false);
    table->setWordWrap(false);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(int(headers.size()) - 1, QHeaderView::Stretch);
    header->setHighlightSections(false);
    return table;
}

// Each cell of the row gets the same key, so the key can be read from any cell; the rest of this
// file reads it from column 0. The row must already exist in the table.
void Set_Row(QTableWidget *table, int row, const QStringList &cells, const QVariant &key)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        item->setData(Qt::UserRole, key);
        table->setItem(row, column, item);
    }
}

// Does nothing while a screen or menu change is in progress. Shortcut_Flag is set only for the
// length of the enter() call and is reset to false afterwards.
void Enter_By_Shortcut(const std::function<void()> &enter)
{
    if (Navigation.Screen_Busy || Navigation.Menu_Busy)
        return;
    Navigation.Shortcut_Flag = true;
    enter();
    Navigation.Shortcut_Flag = false;
}
} // namespace

Form_Own_Material::Form_Own_Material(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_Own_Material"));
    Label_Hint = Style_Learner_Window(this, QStringLiteral("我的材料"));
    Label_Hint->setText(QStringLiteral("把自己的文章（.txt，UTF-8 或 GBK）加为“我的文章”课程，把自己的单词表"
                                       "（每行 单词#释义）加为单词课程。它们保存在 %1，不会改动安装文件夹。")
                            .arg(Own_Material_Folder()));
    // The static_cast assumes the layout installed by Style_Learner_Window is a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());

    Tabs = new QTabWidget(this);
    Table_Articles = Make_Table(Tabs, {QStringLiteral("语言"), QStringLiteral("课"), QStringLiteral("标题")});
    Table_Words = Make_Table(Tabs, {QStringLiteral("单词表")});
    Tabs->addTab(Table_Articles, QStringLiteral("我的文章"));
    Tabs->addTab(Table_Words, QStringLiteral("我的单词"));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(14, 0, 14, 0);
    body->addWidget(Tabs, 1);
    Label_Result = new QLabel(this);
    Label_Result->setObjectName(QStringLiteral("Label_Result"));
    Label_Result->setWordWrap(true);
    body->addWidget(Label_Result);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 4, 14, 0);
    Combo_Language = new QComboBox(this);
    Combo_Language->addItems({QStringLiteral("自动识别语言"), QStringLiteral("英文文章"), QStringLiteral("中文文章")});
    Combo_Language->setToolTip(QStringLiteral("中文文章用拼音练习和五笔综合练习的“我的文章”练习"));
    Button_Add = Learner_Button(this, QStringLiteral("添加文件…"));
    Button_Practise = Learner_Button(this, QStringLiteral("练习"), true);
    Button_Remove = Learner_Button(this, QStringLiteral("删除"));
    Button_Close = Learner_Button(this, QStringLiteral("关闭"));
    buttons->addWidget(Button_Practise);
    buttons->addStretch(1);
    buttons->addWidget(Combo_Language);
    buttons->addWidget(Button_Add);
    buttons->addWidget(Button_Remove);
    buttons->addWidget(Button_Close);
    layout->addLayout(buttons);

    // Choose_File and Confirm are replaceable members, so callers can answer them without showing
    // a dialog. Confirm's default button is No, so dismissing the question counts as a refusal.
    Choose_File = [this](const QString &title) {
        return QFileDialog::getOpenFileName(this, title,
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
    };
    Confirm = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    };
    connect(Button_Add, &QPushButton::clicked, this, &Form_Own_Material::Add_File);
    connect(Button_Practise, &QPushButton::clicked, this, &Form_Own_Material::Practise_Selected);
    connect(Button_Remove, &QPushButton::clicked, this, &Form_Own_Material::Remove_Selected);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
    // The language combo only matters when adding an article, so it is shown only on the articles
    // tab. The message from the previous tab is cleared.
    connect(Tabs, &QTabWidget::currentChanged, this, [this] {
        Combo_Language->setVisible(Articles_Shown());
        Label_Result->clear();
        Update_Buttons();
    });
    for (QTableWidget *table : {Table_Articles, Table_Words}) {
        connect(table, &QTableWidget::itemSelectionChanged, this, &Form_Own_Material::Update_Buttons);
        // A double click goes through the same path as the 练习 button.
        connect(table, &QTableWidget::itemDoubleClicked, this, &Form_Own_Material::Practise_Selected);
    }
    resize(640, 440);
    Refresh();
}

bool Form_Own_Material::Articles_Shown() const
{
    return Tabs->currentWidget() == Table_Articles;
}

void Form_Own_Material::Refresh()
{
    // English lessons (language 0) are listed before Chinese ones, and each language's lessons
    // appear in number order.
    Table_Articles->setRowCount(0);
    for (int language = 0; language < 2; ++language)
        for (const Own_Article &lesson : Own_Articles(language)) {
            const int row = Table_Articles->rowCount();
            Table_Articles->insertRow(row);
            Set_Row(Table_Articles, row,
                {language == 1 ? QStringLiteral("中文") : QStringLiteral("英文"), QString::number(lesson.Number),
                    lesson.Title},
                QPoint(language, lesson.Number));
        }
    const QStringList lists = Own_Word_Lists();
    // Word-list rows are keyed by their name, which is also the only cell's text.
    Table_Words->setRowCount(int(lists.size()));
    for (int row = 0; row < lists.size(); ++row)
        Set_Row(Table_Words, row, {lists.at(row)}, lists.at(row));
    Tabs->setTabText(0, QStringLiteral("我的文章 (%1)").arg(Table_Articles->rowCount()));
    Tabs->setTabText(1, QStringLiteral("我的单词 (%1)").arg(Table_Words->rowCount()));
    Update_Buttons();
}

void Form_Own_Material::Update_Buttons()
{
    QTableWidget *table = Articles_Shown() ? Table_Articles : Table_Words;
    // currentRow alone is not enough, because it can stay set after the selection has been
    // cleared. Both the current row and a selection are required before 练习 and 删除 are enabled.
    const bool chosen = table->currentRow() >= 0 && table->selectionModel()->hasSelection();
    Button_Practise->setEnabled(chosen);
    Button_Remove->setEnabled(chosen);
    Button_Add->setText(Articles_Shown() ? QStringLiteral("添加文章…") : QStringLiteral("添加单词表…"));
}

void Form_Own_Material::Show_Result(bool ok, const QString &message)
{
    Label_Result->setStyleSheet(ok ? QStringLiteral("color: #167c72;") : QStringLiteral("color: #c62828;"));
    Label_Result->setText(message);
}

void Form_Own_Material::Add_File()
{
    const bool articles = Articles_Shown();
    const QString path = Choose_File
        ? Choose_File(articles ? QStringLiteral("选择文章（.txt）") : QStringLiteral("选择单词表（.txt）"))
        : QString();
    if (path.isEmpty())
        return;
    Own_Add_Result result;
    if (articles) {
        const int choice = Combo_Language->currentIndex();
        // Combo index 0 means guess the language from the file. Indexes 1 and 2 map to language 0
        // and 1; for example, choosing "中文文章" (index 2) gives language 1.
        const int language = choice == 0 ? Guess_Language(path) : choice - 1;
        result = Add_Own_Article(path, language);
        // Refresh runs even when the add fails. On success the new row is found again by its key
        // so that it ends up selected, for example QPoint(1, 5) for the fifth Chinese lesson.
        Refresh();
        if (result.Ok)
            for (int row = 0; row < Table_Articles->rowCount(); ++row)
                if (Table_Articles->item(row, 0)->data(Qt::UserRole).toPoint() == QPoint(language, result.Number))
                    Table_Articles->selectRow(row);
    } else {
        result = Add_Own_Word_List(path);
        Refresh();
        if (result.Ok)
            for (int row = 0; row < Table_Words->rowCount(); ++row)
                if (Table_Words->item(row, 0)->text() == result.Name)
                    Table_Words->selectRow(row);
    }
    Show_Result(result.Ok, result.Message);
}

void Form_Own_Material::Remove_Selected()
{
    QTableWidget *table = Articles_Shown() ? Table_Articles : Table_Words;
    const int row = table->currentRow();
    if (row < 0)
        return;
    // The last column holds the title for articles and the name for word lists, so the same text
    // works in the question for both tabs.
    const QString title = table->item(row, table->columnCount() - 1)->text();
    // If no Confirm function is set, nothing is removed.
    if (!Confirm || !Confirm(QStringLiteral("要删除“%1”吗？（只删除 KX 保存的副本，原文件不动。）").arg(title)))
        return;
    bool ok = false;
    if (Articles_Shown()) {
        const QPoint key = table->item(row, 0)->data(Qt::UserRole).toPoint();
        ok = Remove_Own_Article(key.x(), key.y());
    } else {
        ok = Remove_Own_Word_List(table->item(row, 0)->data(Qt::UserRole).toString());
    }
    Refresh();
    Show_Result(ok, ok ? QStringLiteral("已删除“%1”。").arg(title) : QStringLiteral("无法删除“%1”。").arg(title));
}

void Form_Own_Material::Practise_Selected()
{
    QTableWidget *table = Articles_Shown() ? Table_Articles : Table_Words;
    const int row = table->currentRow();
    if (row < 0)
        return;
    if (Articles_Shown()) {
        const QPoint key = table->item(row, 0)->data(Qt::UserRole).toPoint();
        // The key and the name are captured by value, because the closure runs after the dialog,
        // and so this table, has gone away.
        Chosen_Practice = [key] { Start_Own_Article(key.x(), key.y()); };
    } else {
        const QString name = table->item(row, 0)->data(Qt::UserRole).toString();
        Chosen_Practice = [name] { Start_Own_Word_List(name); };
    }
    accept();
}

// The lesson choice is passed through globals that are set before the practice is entered and
// reset to -1/0 afterwards, so it affects only this one start. Language 1 goes to Chinese practice
// mode 1; every other value goes to English practice mode 2.
void Start_Own_Article(int language_flag, int number)
{
    Article_Category_For_Next_Start = Own_Article_Category;
    Article_Lesson_For_Next_Start = number;
    Enter_By_Shortcut([language_flag] {
        if (language_flag == 1) {
            Function_Button_Click(1);
            Enter_Chinese_Type(1);
        } else {
            Function_Button_Click(0);
            Enter_English_Type(2);
        }
    });
    // Not taken when the practice could not start.
    Article_Category_For_Next_Start = -1;
    Article_Lesson_For_Next_Start = 0;
}

void Start_Own_Word_List(const QString &name)
{
    // The list name is saved as the word-course setting before the course is entered, and
    // Own_Word_Lesson selects the own-list course just for this start.
    Setting_Keys::Word_Own_Course.Write(name);
    Word_Course_For_Next_Start = Own_Word_Lesson;
    Enter_By_Shortcut([] {
        Function_Button_Click(0);
        Enter_English_Type(1);
    });
    Word_Course_For_Next_Start = -1;
}

void Show_Own_Material()
{
    // If a visible own-material window already exists, it is brought to the front instead of a
    // second one being opened.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<Form_Own_Material *>(w); open && open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    auto *box = new Form_Own_Material(Main_Window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    Pause_While_Open(box);
    // The chosen practice is started from a zero-delay timer, so it runs on a later event-loop
    // pass after the dialog has finished. Cancelling or closing the window leaves Chosen_Practice
    // empty, and then nothing starts.
    QObject::connect(box, &QDialog::finished, box, [box] {
        if (box->Chosen_Practice)
            QTimer::singleShot(0, box->Chosen_Practice);
    });
    box->open();
}
