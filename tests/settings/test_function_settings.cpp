// The function-settings dialogs: what every page shows and stores, the Default button, the
// number fields and their ranges, the Wubi hint boxes, and around the dialog: the question
// whether to start the activity again, a paused game and a paused recording handed back.
#include "app/shell_fixture.h"
#include "chinese/wubi_practice.h"
#include "freetype/free_type.h"
#include "games/apple/apple_game.h"
#include "platform/rich_text_box.h"
#include "practice/article/article_practice.h"
#include "practice/audition/audition_practice.h"
#include "practice/core/practice_state.h"
#include "settings/form_control.h"
#include "settings/keys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QGroupBox>
#include <QSlider>
#include <QToolButton>

namespace {
QString Stored(const Setting_Key &key)
{
    return Get_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QStringLiteral("<none>"));
}

// Every key the pages edit: a value other than its default, and what the Default button gives.
struct Key_Case {
    // Points at the key's entry in Setting_Keys, so the table can both write it and look up its
    // field with Field_Of.
    const Setting_Key *Key;
    // Written before the dialog opens and expected back unchanged after OK. Each one differs from
    // its Default, so a dialog that ignored the store would be caught.
    const char *Other;
    // What the key holds after Ctrl+D followed by closing the dialog with Ctrl+Y.
    const char *Default;
};
// Shared by several tests. ok_settles_every_number_field finds its key by matching Field_Of
// against this table, so a number field whose key is absent here fails there.
const Key_Case Page_Keys[] = {
    {&Setting_Keys::Char_Type_Method, "1", "0"},
    {&Setting_Keys::Char_Remember_Flag, "0", "1"},
    {&Setting_Keys::Char_Cursor_Prompt, "0", "1"},
    {&Setting_Keys::Stats_Record, "0", "1"},
    {&Setting_Keys::Word_Lesson, "5", "3"},
    {&Setting_Keys::Word_Remember_Flag, "0", "1"},
    {&Setting_Keys::Word_Words_Num, "2", "4"},
    {&Setting_Keys::Word_Lines_Num, "12", "4"},
    {&Setting_Keys::Word_Cursor_Prompt, "0", "1"},
    {&Setting_Keys::English_Article_Type_Method, "2", "0"},
    {&Setting_Keys::Article_Lesson, "1", "5"},
    {&Setting_Keys::English_Article_Remember_Flag, "1", "0"},
    {&Setting_Keys::Article_Cursor_Prompt, "0", "1"},
    {&Setting_Keys::Audition_Show_Source, "0", "1"},
    {&Setting_Keys::Audition_Remember_Flag, "1", "0"},
    {&Setting_Keys::Audition_Index, "0", "1"},
    {&Setting_Keys::Wubi_Type_Method, "0", "2"},
    {&Setting_Keys::Wubi_Remember_Flag, "1", "0"},
    {&Setting_Keys::Wubi_Cursor_Prompt, "0", "1"},
    {&Setting_Keys::Wubi_Info, "2", "1"},
    {&Setting_Keys::Wubi_Code_Index, "1", "0"},
    {&Setting_Keys::Wubi_Code_Value, "wubi-b", "wubi-a"},
    {&Setting_Keys::Wubi_Code_Name, "极点五笔", "五笔字型"},
    {&Setting_Keys::PinYin_Type_Method, "1", "0"},
    {&Setting_Keys::PinYin_Remember_Flag, "1", "0"},
    {&Setting_Keys::PinYin_Code_Index, "1", "0"},
    {&Setting_Keys::PinYin_Code_Value, "pinyin-b", "pinyin-a"},
    {&Setting_Keys::PinYin_Code_Name, "双拼", "拼音"},
    {&Setting_Keys::Police_Speed_Num, "70", "50"},
    {&Setting_Keys::Police_Wait_Time, "8", "5"},
    {&Setting_Keys::Police_Balk_Wait_Time, "7", "3"},
    {&Setting_Keys::Police_Remember_Flag, "0", "1"},
    {&Setting_Keys::Apple_Speed_Num, "20", "50"},
    {&Setting_Keys::Apple_Balloon_Num, "9", "6"},
    {&Setting_Keys::Apple_Game_Time, "3", "1"},
    {&Setting_Keys::Mouse_Speed_Num, "99", "50"},
    {&Setting_Keys::Mouse_Mouse_Num, "2", "4"},
    {&Setting_Keys::Mouse_Game_Time, "30", "1"},
    {&Setting_Keys::Mouse_Disappear_Time, "9", "6"},
    {&Setting_Keys::Frog_Lesson, "0", "3"},
    {&Setting_Keys::Frog_Speed_Num, "1", "50"},
    {&Setting_Keys::Frog_Remember_Flag, "0", "1"},
    {&Setting_Keys::Test_Remember_Flag, "0", "1"},
    {&Setting_Keys::Test_Max_Record, "500", "100"},
    {&Setting_Keys::Free_Type_Paste, "1", "0"},
    {&Setting_Keys::Free_Type_Open, "1", "0"},
    {&Setting_Keys::Free_Type_PaintPicture_Coefficient, "3", "1"},
};

// Puts two known layouts into each list, because some tests replace Wubi_Layouts. The Code_Value
// and Code_Name pairs in Page_Keys name these same entries: index 1 is "wubi-b" with its name,
// index 0 is "wubi-a".
void Use_Input_Methods()
{
    Input_Methods.Wubi_Layouts = {
        {QStringLiteral("wubi-a"), QStringLiteral("五笔字型")}, {QStringLiteral("wubi-b"), QStringLiteral("极点五笔")}};
    Input_Methods.Pinyin_Layouts
        = {{QStringLiteral("pinyin-a"), QStringLiteral("拼音")}, {QStringLiteral("pinyin-b"), QStringLiteral("双拼")}};
}

// Watches that never saw their window end with the test.
QList<QPointer<QTimer>> Watches;

// Runs the action once a modal window of that name is the active one.
void When_Window(const QString &name, std::function<void(QWidget *)> action)
{
    // Has no parent: it is deleted by its own deleteLater once it fires, or by cleanup if its
    // window never showed. Watches holds it through a QPointer, which turns null after deleteLater
    // has run, so cleanup never deletes it twice.
    auto *timer = new QTimer;
    Watches.append(timer);
    // Polls every 5 ms. The dialog runs its own modal loop, and the timer fires inside that nested
    // loop while the caller is still blocked.
    timer->setInterval(5);
    // name and action are captured by value because the timer outlives this call.
    QObject::connect(timer, &QTimer::timeout, [timer, name, action] {
        QWidget *modal = QApplication::activeModalWidget();
        // Comparing the name lets a watch for a question window sit idle while the settings dialog
        // is still the active modal.
        if (!modal || !modal->isVisible() || modal->objectName() != name)
            return;
        // Stops before running the action. An action that opens another modal would otherwise see
        // this timer fire again inside that modal's loop.
        timer->stop();
        // deleteLater rather than delete, since this runs inside the timer's own timeout slot.
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

void Key_In(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to the focused control so they pass through the same handling as real typing. The
    // window itself takes them when nothing has focus.
    QWidget *focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

// Changes one setting of the page shown: its first check box that can be used, else its
// first slider.
void Change_Page(Function_Settings_Box *box)
{
    // The frame of the page now shown; FrameContainer is indexed by page number.
    QWidget *page = box->FrameContainer[box->Page()];
    // Only an enabled box is clicked, because a disabled one cannot change anything. A click flips
    // the stored value, so the page always differs from what was loaded.
    for (QCheckBox *check : page->findChildren<QCheckBox *>())
        if (check->isEnabled()) {
            check->click();
            return;
        }
    QSlider *slider = page->findChild<QSlider *>();
    QVERIFY(slider);
    // Steps down from 100 and up from anything else, so the value moves whether or not it sat at
    // 100.
    slider->setValue(slider->value() == 100 ? 99 : slider->value() + 1);
}

// Gives the page whose frame contains the control, or -1 if none does. Type_Into uses it to bring
// the field's page to the front before typing.
int Page_Of(Function_Settings_Box &box, QWidget *control)
{
    for (int i = 0; i < Control_Page_Count; ++i)
        if (box.FrameContainer[i]->isAncestorOf(control))
            return i;
    return -1;
}

// A dialog built and shown the way exec() shows it, without its event loop.
template <class Box> struct Shown_Box {
    // show, setActiveWindow and processEvents give the box focus and let key events reach it as
    // under exec(). The test then drives it step by step and reads its state directly.
    Shown_Box()
    {
        box.show();
        QApplication::setActiveWindow(&box);
        QCoreApplication::processEvents();
    }
    // Puts text into a field as typed by the learner.
    void Type_Into(Rich_Text_Box *field, const QString &text)
    {
        // The field must be on the visible page to take focus and key clicks.
        box.Show_Page(Page_Of(box, field));
        field->setFocus();
        // Clearing first makes the typed text replace the loaded value. Going through keyClicks
        // passes each character through the field's own key filter, which
        // number_fields_take_digits_within_their_range relies on.
        field->Set_Text(QString());
        QTest::keyClicks(field, text);
    }
    // Destroyed when the Shown_Box leaves scope, which is why tests check the store after the
    // closing brace.
    Box box;
};
} // namespace

class Test_Function_Settings : public QObject {
    Q_OBJECT
private slots:
    // The fixture is set up once for the whole run.
    void initTestCase() { shell.Set_Up(); }
    // Each test opens the shell afresh, restores the known layout lists, and starts from practice
    // type 0.
    void init()
    {
        shell.Open();
        Use_Input_Methods();
        Navigation.Practice_Type = 0;
    }
    // Closes the shell and clears the begin-type hook that some tests replace with a no-op, so
    // later tests get the default again.
    void cleanup()
    {
        shell.Close();
        Show_Begin_Type_Box = nullptr;
        // Deletes watches whose window never appeared, so a stray timer cannot act in the next
        // test.
        for (QTimer *timer : std::as_const(Watches))
            delete timer;
        Watches.clear();
    }

    void every_page_shows_its_keys_and_default_restores_them();
    void the_box_over_an_activity_keeps_to_its_page();
    // Qt Test feeds the rows of each _data slot to the slot of the same name without the suffix.
    void ok_settles_every_number_field_data();
    void ok_settles_every_number_field();
    void number_fields_take_digits_within_their_range();
    void wubi_hints_follow_the_method_data();
    void wubi_hints_follow_the_method();
    void home_screen_opens_every_page();
    void ok_without_a_change_asks_nothing();
    void a_change_asks_to_start_again_data();
    void a_change_asks_to_start_again();
    void a_paused_game_is_handed_back_data();
    void a_paused_game_is_handed_back();
    void a_paused_recording_goes_on_after_cancel();
    void free_typing_keeps_its_document_on_no();

private:
    // Gives access to the main window, the recorded shell calls and the controllable clock.
    Shell_Fixture shell;
};

void Test_Function_Settings::every_page_shows_its_keys_and_default_restores_them()
{
    // Every key gets its non-default value before the box is built, so each control must be loaded
    // from the store.
    for (const Key_Case &c : Page_Keys)
        c.Key->Write(QString::fromUtf8(c.Other));
    {
        // OK stores what the pages show: every stored value comes back as it was.
        Shown_Box<Form_Control> shown;
        QCOMPARE(shown.box.windowTitle(), QStringLiteral("功能设置"));
        // Index 1 of the Wubi list holds the name written for Wubi_Code_Name, so the combo shows
        // that name.
        QCOMPARE(shown.box.Combo_Wubi->currentText(), QStringLiteral("极点五笔"));
        QCOMPARE(shown.box.RichText_Mouse_Game_Time->Text(), QStringLiteral("30"));
        QVERIFY(shown.box.Check_Show_Wubi_Info98->isChecked());
        // Return with nothing else focused accepts the dialog: it hides and reports Accepted.
        Key_In(&shown.box, Qt::Key_Return);
        QVERIFY(!shown.box.isVisible());
        QVERIFY(shown.box.Accepted());
    }
    for (const Key_Case &c : Page_Keys)
        QVERIFY2(Stored(*c.Key) == QString::fromUtf8(c.Other), c.Key->Key);
    {
        // Ctrl+D puts every page's defaults in; nothing is stored before OK.
        Shown_Box<Form_Control> shown;
        // Ctrl+D fills every page with defaults but keeps the dialog open. The store still holds
        // "9", the Other value for Apple_Balloon_Num.
        Key_In(&shown.box, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(shown.box.isVisible());
        QCOMPARE(Stored(Setting_Keys::Apple_Balloon_Num), QStringLiteral("9"));
        // 4 is the Default of Word_Words_Num, whose field this is.
        QCOMPARE(shown.box.RichText_Word_One_Line_Words_Num->Text(), QStringLiteral("4"));
        QVERIFY(!shown.box.Check_Free_Type_Not_Paste->isChecked());
        // Ctrl+Y closes the dialog, and the next loop shows that it stored the defaults.
        Key_In(&shown.box, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(!shown.box.isVisible());
    }
    for (const Key_Case &c : Page_Keys)
        QVERIFY2(Stored(*c.Key) == QString::fromUtf8(c.Default), c.Key->Key);
    // The program's own choice of input method follows the list.
    QCOMPARE(Input_Methods.Wubi_Layout_Id, QStringLiteral("wubi-a"));
    {
        // Cancel stores nothing.
        Shown_Box<Form_Control> shown;
        // 80 differs from the stored default of 50; Escape must discard it.
        shown.box.Slider_Apple_Speed_Num->setValue(80);
        Key_In(&shown.box, Qt::Key_Escape);
        QVERIFY(!shown.box.isVisible());
        QVERIFY(!shown.box.Accepted());
    }
    QCOMPARE(Stored(Setting_Keys::Apple_Speed_Num), QStringLiteral("50"));
}

void Test_Function_Settings::the_box_over_an_activity_keeps_to_its_page()
{
    for (const Key_Case &c : Page_Keys)
        c.Key->Write(QString::fromUtf8(c.Other));
    // Practice type 7 makes the simple box open on page 7. The apple keys checked below are the
    // ones it stores.
    Navigation.Practice_Type = 7;
    {
        Shown_Box<Form_ControlSimple> shown;
        Function_Settings_Box &box = shown.box;
        QCOMPARE(box.Page(), 7);
        QVERIFY(box.FrameContainer[7]->isVisible());
        // Asking for another page has no effect: the simple box stays on the page of the activity.
        box.Show_Page(6);
        QCOMPARE(box.Page(), 7);
        for (int i = 0; i < Control_Page_Count; ++i)
            QCOMPARE(box.Tab_Strip->item(i)->isHidden(), i != 7);
        // As the checks below show, button 2 followed by button 0 leaves the three apple keys at
        // their defaults and stores them. Changed is true because the loaded Other values differ.
        box.Button_Click(2);
        box.Button_Click(0);
        QVERIFY(box.Changed());
    }
    QCOMPARE(Stored(Setting_Keys::Apple_Speed_Num), QStringLiteral("50"));
    QCOMPARE(Stored(Setting_Keys::Apple_Balloon_Num), QStringLiteral("6"));
    QCOMPARE(Stored(Setting_Keys::Apple_Game_Time), QStringLiteral("1"));
    // Other pages are neither reset nor stored.
    QCOMPARE(Stored(Setting_Keys::Police_Wait_Time), QStringLiteral("8"));
    QCOMPARE(Stored(Setting_Keys::Free_Type_Paste), QStringLiteral("1"));
}

void Test_Function_Settings::ok_settles_every_number_field_data()
{
    // Object name of the number field to type into.
    QTest::addColumn<QString>("field");
    // Text typed into it; it passes the field's key filter as typed.
    QTest::addColumn<QString>("typed");
    // What the field shows and the store holds after OK.
    QTest::addColumn<QString>("stored");
    // Worked rows: 12 balloons falls back to 6 and apple time 99 to 1, while mole time 12 stays. 0
    // words becomes 1 and 5 words becomes 4. An empty record count becomes 1, "07" loses its
    // leading zero, and police 9 s stays.
    QTest::newRow("12 balloons") << "RichText_Apple_Balloon_Num"
                                 << "12"
                                 << "6";
    QTest::newRow("apple time 99") << "RichText_Apple_Game_Time"
                                   << "99"
                                   << "1";
    QTest::newRow("mole time 12 is fine") << "RichText_Mouse_Game_Time"
                                          << "12"
                                          << "12";
    QTest::newRow("0 words") << "RichText_Word_One_Line_Words_Num"
                             << "0"
                             << "1";
    QTest::newRow("5 words") << "RichText_Word_One_Line_Words_Num"
                             << "5"
                             << "4";
    QTest::newRow("empty record count") << "RichText_Test_Record"
                                        << ""
                                        << "1";
    QTest::newRow("leading zero") << "RichText_Word_Lines_Num"
                                  << "07"
                                  << "7";
    QTest::newRow("police 9 s") << "RichText_Game_Police_Wait_Time"
                                << "9"
                                << "9";
}

void Test_Function_Settings::ok_settles_every_number_field()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const Setting_Key *key = nullptr;
    {
        Shown_Box<Form_Control> shown;
        // Found by object name, so the names in the data must match the widgets' objectName.
        auto *box = shown.box.findChild<Rich_Text_Box *>(field);
        QVERIFY(box);
        // The table entry whose Field_Of is this field gives the key to check afterwards. No match
        // fails the next check.
        for (const Key_Case &c : Page_Keys)
            if (shown.box.Field_Of(*c.Key) == box)
                key = c.Key;
        QVERIFY(key);
        shown.Type_Into(box, typed);
        // Typing alone settles nothing: out-of-range and leading-zero values stay visible until
        // OK.
        QCOMPARE(box->Text(), typed);
        // Enter from inside the field: the field is never left, OK checks it all the same.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!shown.box.isVisible());
        // The settled value is written back into the field as well as into the store.
        QCOMPARE(box->Text(), stored);
    }
    // Checked after the box is destroyed, against the key found above.
    QCOMPARE(Stored(*key), stored);
}

void Test_Function_Settings::number_fields_take_digits_within_their_range()
{
    Shown_Box<Form_Control> shown;
    Function_Settings_Box &box = shown.box;
    Rich_Text_Box *lines = box.RichText_Word_Lines_Num;
    // Letters, the minus sign and the space are dropped, leaving "12".
    shown.Type_Into(lines, QStringLiteral("a1-b2 "));
    QCOMPARE(lines->Text(), QStringLiteral("12"));
    // Nothing is pasted, by keys or otherwise.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    QTest::keyClick(lines, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(lines, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(lines->Text(), QStringLiteral("12"));
    // Two digits at most; Backspace takes one back.
    QTest::keyClick(lines, Qt::Key_3);
    QCOMPARE(lines->Text(), QStringLiteral("12"));
    QTest::keyClick(lines, Qt::Key_Backspace);
    QTest::keyClick(lines, Qt::Key_3);
    QCOMPARE(lines->Text(), QStringLiteral("13"));
    // The spinner and the arrow keys step within the range, and the word fields click.
    Sound_Service::Instance().Clear_Log();
    // From 98 the first Up gives 99 and the second stays at 99. Both presses still play click.wav,
    // hence 2.
    lines->Set_Text(QStringLiteral("98"));
    QTest::keyClick(lines, Qt::Key_Up);
    QTest::keyClick(lines, Qt::Key_Up);
    QCOMPARE(lines->Text(), QStringLiteral("99"));
    QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Effect).count(QStringLiteral("click.wav")), 2);
    Rich_Text_Box *balloons = box.RichText_Apple_Balloon_Num;
    box.Show_Page(7);
    Sound_Service::Instance().Clear_Log();
    // value(1) returns null when the page has fewer than two tool buttons. The second one is
    // expected to be the down arrow of the balloon spinner.
    auto *down = box.FrameContainer[7]->findChildren<QToolButton *>().value(1);
    QVERIFY(down);
    QCOMPARE(down->arrowType(), Qt::DownArrow);
    // The count stops at 1 and goes no lower. Unlike the word field above, this spinner plays no
    // effect sound.
    for (int i = 0; i < 8; ++i)
        down->click();
    QCOMPARE(balloons->Text(), QStringLiteral("1"));
    QVERIFY(Shell_Fixture::Sounds(Sound_Event::Effect).isEmpty());
    // Leaving a field puts a value outside its range back to the field's fallback.
    shown.Type_Into(box.RichText_Apple_Game_Time, QStringLiteral("12"));
    balloons->setFocus();
    QCOMPARE(box.RichText_Apple_Game_Time->Text(), QStringLiteral("1"));
    // The mole field's range takes 12, so it stays after focus moves.
    shown.Type_Into(box.RichText_Mouse_Game_Time, QStringLiteral("12"));
    box.RichText_Mouse_Num->setFocus();
    QCOMPARE(box.RichText_Mouse_Game_Time->Text(), QStringLiteral("12"));
}

void Test_Function_Settings::wubi_hints_follow_the_method_data()
{
    // Name given to the second Wubi layout, the one selected.
    QTest::addColumn<QString>("name");
    // Value written to Wubi_Type_Method; 2 is the layout where hints apply, 0 one where they do
    // not.
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("expect"); // "86", "98", "free" or "off"
    QTest::newRow("王码 98") << "王码五笔型输入法98版" << 2 << "98";
    QTest::newRow("五笔型") << "五笔型" << 2 << "98";
    QTest::newRow("王码 86") << "王码五笔型输入法86版" << 2 << "86";
    QTest::newRow("五笔型4.5版") << "五笔型4.5版" << 2 << "86";
    QTest::newRow("name says nothing") << "五笔字型" << 2 << "free";
    QTest::newRow("article layout") << "王码五笔型输入法98版" << 0 << "off";
}

void Test_Function_Settings::wubi_hints_follow_the_method()
{
    QFETCH(QString, name);
    QFETCH(int, layout);
    QFETCH(QString, expect);
    // The tested name sits at index 1 with id "m"; writing "m" to Wubi_Code_Value selects it, as
    // the combo check confirms.
    Input_Methods.Wubi_Layouts = {{QStringLiteral("other"), QStringLiteral("极点五笔")}, {QStringLiteral("m"), name}};
    Setting_Keys::Wubi_Code_Value.Write(QStringLiteral("m"));
    Setting_Keys::Wubi_Type_Method.Write(QString::number(layout));
    Shown_Box<Form_Control> shown;
    Function_Settings_Box &box = shown.box;
    QCheckBox *b86 = box.Check_Show_Wubi_Info, *b98 = box.Check_Show_Wubi_Info98;
    QCOMPARE(box.Combo_Wubi->currentIndex(), 1);
    if (expect == QLatin1String("off")) {
        QVERIFY(!b86->isEnabled() && !b98->isEnabled() && !box.Check_Wubi_Cursor_Prompt->isEnabled());
        // Choosing the Wubi-screen layout applies the method's edition.
        box.Option_Wubi_Type_Method->button(2)->click();
        QVERIFY(b98->isChecked() && !b86->isChecked());
        QVERIFY(box.Check_Wubi_Cursor_Prompt->isEnabled());
        return;
    }
    QVERIFY(box.Check_Wubi_Cursor_Prompt->isEnabled());
    if (expect == QLatin1String("free")) {
        QVERIFY(b86->isEnabled() && b98->isEnabled());
        // One edition's hints at a time.
        b98->click();
        QVERIFY(b98->isChecked() && !b86->isChecked());
        b86->click();
        QVERIFY(b86->isChecked() && !b98->isChecked());
        // Another method in the list applies its own edition.
        box.Combo_Wubi->setCurrentIndex(0);
        QVERIFY(b86->isEnabled());
        return;
    }
    // When the name settles the edition, both boxes are locked and show that edition.
    QVERIFY(!b86->isEnabled() && !b98->isEnabled());
    QCOMPARE(b98->isChecked(), expect == QLatin1String("98"));
    QCOMPARE(b86->isChecked(), expect == QLatin1String("86"));
    // Accepting stores Wubi_Info as "2" for the 98 edition and "1" for the 86 edition.
    box.Button_Click(0);
    QCOMPARE(
        Stored(Setting_Keys::Wubi_Info), expect == QLatin1String("98") ? QStringLiteral("2") : QStringLiteral("1"));
}

void Test_Function_Settings::home_screen_opens_every_page()
{
    Form_Clavora *w = shell.window;
    QString opened;
    bool button_enabled = true;
    int visible_pages = 0;
    // The full box is checked while open: module button 6 is disabled, and every tab is visible.
    When_Window(QStringLiteral("Form_Control"), [&](QWidget *modal) {
        auto *box = static_cast<Function_Settings_Box *>(modal);
        opened = modal->objectName();
        button_enabled = w->Image_Function_Module[6]->isEnabled();
        for (int i = 0; i < Control_Page_Count; ++i)
            visible_pages += box->Tab_Strip->item(i)->isHidden() ? 0 : 1;
        // Choosing tab row 10 must bring frame 10 into view.
        box->Tab_Strip->setCurrentRow(10);
        QVERIFY(box->FrameContainer[10]->isVisible());
        Key_In(modal, Qt::Key_Escape);
    });
    // Ctrl+F opens the full dialog. The call returns only after the Escape sent by the watch has
    // closed it.
    shell.Key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(opened, QStringLiteral("Form_Control"));
    QCOMPARE(visible_pages, Control_Page_Count);
    QVERIFY(!button_enabled);
    // Module button 6 is enabled again once the dialog has closed.
    QVERIFY(w->Image_Function_Module[6]->isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

void Test_Function_Settings::ok_without_a_change_asks_nothing()
{
    // English type 1 leads to screen 9, whose page the simple box will show.
    Enter_English_Type(1);
    QCOMPARE(Navigation.Current_Screen, qint16(9));
    // Clears the recorded calls so that only what follows the dialog is checked.
    shell.calls.clear();
    QString opened;
    QStringList windows;
    When_Window(QStringLiteral("Form_ControlSimple"), [&](QWidget *modal) {
        opened = modal->objectName();
        Key_In(modal, Qt::Key_Return);
        // Anything that opened after the dialog closed would be the question.
        QTimer::singleShot(50, [&] {
            if (QWidget *next = QApplication::activeModalWidget()) {
                windows << next->objectName();
                Key_In(next, Qt::Key_Escape);
            }
        });
    });
    Function_Button_Click(6);
    // 80 ms is past the 50 ms single shot, so it has run before the checks.
    QTest::qWait(80);
    QCOMPARE(opened, QStringLiteral("Form_ControlSimple"));
    QVERIFY2(windows.isEmpty(), qPrintable(windows.join(QLatin1Char(' '))));
    // No Prepare call means the activity was not started again.
    QVERIFY(shell.Calls(QStringLiteral("Prepare")).isEmpty());
    // The page's values are stored all the same.
    QCOMPARE(Stored(Setting_Keys::Word_Words_Num), QStringLiteral("4"));
    QCOMPARE(Stored(Setting_Keys::Word_Lesson), QStringLiteral("3"));
    // A key of another page was never written, so only the page shown is stored.
    QCOMPARE(Stored(Setting_Keys::Char_Type_Method), QStringLiteral("<none>"));
}

void Test_Function_Settings::a_change_asks_to_start_again_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asks");
    // Asks defaults to true; only the external speed test sets it to false.
    struct Row {
        const char *Name;
        const char *Entry;
        int Screen, Item;
        bool Asks = true;
    };
    const Row rows[] = {
        {"key practice", "english 0", 0, 0},
        {"English listen-and-type", "english 3", 1, 3},
        {"Chinese listen-and-type", "chinese 2", 1, 2},
        {"Wubi roots", "chinese 4", 10, 4},
        {"apple game", "game 1", 4, 1},
        {"internal speed test", "test 1", 8, 1},
        // nothing on the external test's screen is started again
        {"external speed test", "test 0", 7, 0, false},
        {"records", "other 1", 11, 1},
        {"free typing", "free 0", 2, 0},
    };
    // Each activity runs twice, answered yes and no: 9 activities give 18 rows.
    for (const Row &r : rows)
        for (bool yes : {true, false})
            QTest::addRow("%s, %s", r.Name, yes ? "yes" : "no") << r.Entry << r.Screen << r.Item << yes << r.Asks;
}

void Test_Function_Settings::a_change_asks_to_start_again()
{
    QFETCH(QString, entry);
    QFETCH(int, screen);
    QFETCH(int, item);
    QFETCH(bool, yes);
    QFETCH(bool, asks);
    Form_Clavora *w = shell.window;
    // The begin-type hook is replaced with a no-op; cleanup sets it back to null.
    Show_Begin_Type_Box = [] {};
    Wubi_Practice *wubi = nullptr;
    Apple_Game *apple = nullptr;
    // Screens 10 and 4 get real activities whose state can be inspected. The other screens are
    // judged by the Prepare calls the shell records.
    if (screen == 10)
        w->Replace_Activity(10, wubi = new Wubi_Practice(w->Picture_BG[10]));
    if (screen == 4)
        w->Replace_Activity(4, apple = new Apple_Game(w->Picture_BG[4], Game_Timers::Of_Main_Window()));
    // "english 3" splits into menu "english" and number 3.
    const QString menu = entry.section(QLatin1Char(' '), 0, 0);
    const int n = entry.section(QLatin1Char(' '), 1).toInt();
    if (menu == QLatin1String("english"))
        Enter_English_Type(n);
    else if (menu == QLatin1String("chinese"))
        Enter_Chinese_Type(n);
    else if (menu == QLatin1String("game"))
        Enter_Game(n);
    else if (menu == QLatin1String("test"))
        Enter_Speed_Test(n);
    else if (menu == QLatin1String("other"))
        Other_Function(n);
    else
        Function_Button_Click(2);
    QCOMPARE(Navigation.Current_Screen, qint16(screen));
    // The box must open on this practice type's page, and the type must be unchanged afterwards.
    const qint16 practice_type = Navigation.Practice_Type;
    if (apple) {
        // Return starts the apple game. Run() then identifies this run, so a restart shows as a
        // different value.
        shell.Key(Qt::Key_Return);
        QVERIFY(Practice_Flags.Practice_Started);
    }
    const quint64 run = apple ? apple->Run() : 0;
    // Progress of 5 tells a restart (back to 0) from a lesson left as it was.
    if (wubi)
        wubi->State.Typed_Count = 5;
    // Only calls made after the dialog is opened are kept.
    shell.calls.clear();

    QString asked;
    When_Window(QStringLiteral("Form_ControlSimple"), [&](QWidget *modal) {
        auto *box = static_cast<Function_Settings_Box *>(modal);
        QCOMPARE(box->Page(), int(practice_type));
        Change_Page(box);
        // The question's watch is set before Return, so it is already polling when the question
        // opens its own loop. Space answers yes and Escape answers no.
        When_Window(QStringLiteral("Form_Control_Set_Change"), [&](QWidget *question) {
            asked = question->objectName();
            Key_In(question, yes ? Qt::Key_Space : Qt::Key_Escape);
        });
        Key_In(modal, Qt::Key_Return);
    });
    Function_Button_Click(6);
    // An empty string means no question window appeared.
    QCOMPARE(asked, asks ? QStringLiteral("Form_Control_Set_Change") : QString());
    QCOMPARE(Navigation.Current_Screen, qint16(screen));
    QCOMPARE(Navigation.Practice_Type, practice_type);
    if (wubi) {
        // The same course again from its start, or the lesson left as it was.
        QCOMPARE(wubi->Wubi_Course, 1);
        QCOMPARE(wubi->State.Typed_Count, yes ? 0 : 5);
        return;
    }
    if (apple) {
        // Started again, or kept paused until its pause button continues it.
        QCOMPARE(apple->Run() != run, yes);
        QCOMPARE(apple->Is_Paused(), !yes);
        QVERIFY(Practice_Flags.Practice_Started);
        if (!yes) {
            // While paused, button 1 shows the picture "pps4", and clicking it continues the game.
            QCOMPARE(apple->Button_Picture(1), QStringLiteral("pps4"));
            apple->Game_Button_Click(1);
            QVERIFY(!apple->Is_Paused());
        }
        return;
    }
    const QList<Shell_Call> prepared = shell.Calls(QStringLiteral("Prepare"));
    // No restart when the answer was no, or when no question was asked.
    if (!yes || !asks) {
        QVERIFY(prepared.isEmpty());
        return;
    }
    // Exactly one restart, for this row's screen, menu item and practice type.
    QCOMPARE(prepared.size(), 1);
    QCOMPARE(prepared[0].Screen, screen);
    QCOMPARE(prepared[0].Item, item);
    QCOMPARE(prepared[0].Practice_Type, practice_type);
}

void Test_Function_Settings::a_paused_game_is_handed_back_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("OK unchanged") << "ok";
    QTest::newRow("Alt+F4") << "alt-f4";
}

void Test_Function_Settings::a_paused_game_is_handed_back()
{
    QFETCH(QString, how);
    Form_Clavora *w = shell.window;
    auto *apple = new Apple_Game(w->Picture_BG[4], Game_Timers::Of_Main_Window());
    w->Replace_Activity(4, apple);
    Enter_Game(1);
    shell.Key(Qt::Key_Return);
    QVERIFY(Practice_Flags.Practice_Started);
    const quint64 run = apple->Run();
    const Sound_Service &sound = Sound_Service::Instance();
    // Music is expected to pause only when a music file is set.
    const bool music = !sound.Music_File().isEmpty();
    bool paused_while_open = false, music_paused_while_open = false;
    When_Window(QStringLiteral("Form_ControlSimple"), [&](QWidget *modal) {
        paused_while_open = apple->Is_Paused();
        music_paused_while_open = sound.Music_Paused();
        if (how == QLatin1String("ok"))
            Key_In(modal, Qt::Key_Return);
        else if (how == QLatin1String("alt-f4"))
            Key_In(modal, Qt::Key_F4, Qt::AltModifier);
        else
            Key_In(modal, Qt::Key_Escape);
    });
    Function_Button_Click(6);
    // Whichever way the dialog closed, the game was paused while it was open and runs again
    // afterwards.
    QVERIFY(paused_while_open);
    QCOMPARE(music_paused_while_open, music);
    QVERIFY(!apple->Is_Paused());
    QVERIFY(!sound.Music_Paused());
    QVERIFY(Practice_Flags.Practice_Started);
    // The same run continues, and button 1 shows no pause picture.
    QCOMPARE(apple->Run(), run);
    QVERIFY(apple->Button_Picture(1).isEmpty());
}

void Test_Function_Settings::a_paused_recording_goes_on_after_cancel()
{
    Form_Clavora *w = shell.window;
    Show_Begin_Type_Box = [] {};
    auto *article = new Article_Practice(w->Picture_BG[1]);
    w->Replace_Activity(1, article);
    // English type 3 turns listen-and-type on for the article practice.
    Enter_English_Type(3);
    QVERIFY(article->Audition_Active);
    const Sound_Service &sound = Sound_Service::Instance();
    // The recording is playing as a .wav file and is not paused.
    QVERIFY(sound.Music_File().endsWith(QLatin1String(".wav")));
    QVERIFY(!sound.Music_Paused());
    bool recording_paused = false, music_paused = false, input_frame = true;
    When_Window(QStringLiteral("Form_ControlSimple"), [&](QWidget *modal) {
        auto *box = static_cast<Function_Settings_Box *>(modal);
        recording_paused = article->Audition->Recording_Paused();
        music_paused = sound.Music_Paused();
        // The English listen-and-type types no Chinese: its input method does not apply.
        input_frame = box->Frame_Audition_Input->isEnabled();
        // The lesson's clock stands still while the box is open.
        shell.clock->Advance(60000);
        Key_In(modal, Qt::Key_Escape);
    });
    Function_Button_Click(6);
    QVERIFY(recording_paused);
    QVERIFY(music_paused);
    // The input method frame was disabled for this English activity.
    QVERIFY(!input_frame);
    QVERIFY(!article->Audition->Recording_Paused());
    QVERIFY(!sound.Music_Paused());
    // Seconds counted since the lesson's start, after the 60 s jump.
    QVERIFY(Now_Seconds() - article->Audition->State.Start_Time < 30);
}

void Test_Function_Settings::free_typing_keeps_its_document_on_no()
{
    Form_Clavora *w = shell.window;
    auto *editor = new Free_Type(w->Picture_BG[2], w->Timer_Free_Type);
    w->Replace_Activity(2, editor);
    Function_Button_Click(2);
    QCOMPARE(Navigation.Current_Screen, qint16(2));
    // A document exists before the dialog, so losing it on restart would show.
    editor->Controls.RichText_Free_Type->Set_Text(QStringLiteral("我的文章"));
    QVERIFY(!editor->Paste_Forbidden);
    When_Window(QStringLiteral("Form_ControlSimple"), [&](QWidget *modal) {
        auto *box = static_cast<Function_Settings_Box *>(modal);
        // Toggling the not-paste box is a change, so closing with OK asks the question, and Escape
        // answers no.
        box->Check_Free_Type_Not_Paste->click();
        When_Window(
            QStringLiteral("Form_Control_Set_Change"), [&](QWidget *question) { Key_In(question, Qt::Key_Escape); });
        Key_In(modal, Qt::Key_Return);
    });
    Function_Button_Click(6);
    // Not started again: the document stays, and pasting is forbidden from now on.
    QCOMPARE(Stored(Setting_Keys::Free_Type_Paste), QStringLiteral("1"));
    QCOMPARE(editor->Controls.RichText_Free_Type->Text(), QStringLiteral("我的文章"));
    QVERIFY(editor->Paste_Forbidden);
    // The editor takes the new rule at once: paste is forbidden both in the practice and in its
    // field.
    QVERIFY(!editor->Controls.RichText_Free_Type->Paste_Allowed());
}

// Builds the application and runs every private slot as a test. The .moc include is needed because
// a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(Test_Function_Settings)
#include "test_function_settings.moc"
