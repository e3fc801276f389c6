// The system-settings dialog: what it shows, the rules of the two hot-key fields, what OK,
// cancel and the defaults store, and the font operations the practices call.
#include "app/shell_fixture.h"
#include "platform/rich_text_box.h"
#include "settings/form_system_set.h"
#include "settings/keys.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
// A key pressed and released in a field.
void Press(QWidget *field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The field gets focus first so the key reaches it as a typed key would; each call sends one
    // press and one release with the given modifiers.
    field->setFocus();
    QTest::keyClick(field, key, modifiers);
}

QString Stored(const Setting_Key &key)
{
    // Section and Key are taken as UTF-8 bytes and turned into the QString names Get_Setting
    // expects.
    return Get_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QStringLiteral("<none>"));
}
} // namespace

// Qt Test runs initTestCase once, then init, one slot and cleanup for each slot in turn, so every
// test sees a freshly opened shell while Set_Up happens only once.
class Test_System_Settings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell.Set_Up(); }
    void init() { shell.Open(); }
    void cleanup() { shell.Close(); }

    void shows_the_stored_settings();
    void sound_boxes_are_greyed_data();
    void sound_boxes_are_greyed();
    void hot_key_field_names_the_keys_pressed();
    void hot_key_fields_never_take_the_same_key();
    void empty_key_text_stores_nothing();
    void ok_stores_everything_and_cancel_nothing();
    void defaults_are_shown_not_stored();
    void font_not_installed_falls_back_to_the_first_entry();
    void text_fonts_follow_the_store();

private:
    // One fixture serves every slot; only its Open and Close bracket each test.
    Shell_Fixture shell;
};

// The store is written before the dialog is built, and the checks show the dialog takes these
// values from the store at construction.
void Test_System_Settings::shows_the_stored_settings()
{
    Setting_Keys::Sound.Write(QStringLiteral("0"));
    Setting_Keys::Close_KeyCode.Write(QStringLiteral("81"));
    Setting_Keys::Close_Shift.Write(QStringLiteral("6"));
    Setting_Keys::Close_KeyCode_String.Write(QStringLiteral("Q"));
    Setting_Keys::Close_Shift_String.Write(QStringLiteral("Ctrl+Alt+"));
    Form_System_Set dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("系统设置"));
    QCOMPARE(dialog.size(), QSize(371, 181));
    // BG_Music is not written here, so the checked box is what the store holds after the shell
    // opens.
    QVERIFY(dialog.Check_BG_Music->isChecked());
    QVERIFY(!dialog.Check_Sound->isChecked());
    QVERIFY(!dialog.Check_Music_KB->isChecked());
    // Nothing for the activation key is written in this test, so F9 is what the opened shell
    // holds.
    QCOMPARE(dialog.RichText_System_Set_Active_System->Text(), QStringLiteral("F9"));
    // The field joins the modifier text and the key text: "Ctrl+Alt+" followed by "Q" gives
    // "Ctrl+Alt+Q"; the numbers 81 and 6 written above do not appear in it.
    QCOMPARE(dialog.RichText_System_Set_Close_System->Text(), QStringLiteral("Ctrl+Alt+Q"));
    // The program's own default fonts are choices even where no installed family has their name.
    QCOMPARE(dialog.Combo_Chinese_Font_Name->currentText(), QStringLiteral("宋体"));
    QCOMPARE(dialog.Combo_English_Font_Name->currentText(), QStringLiteral("Courier New"));
}

// The keyboard-music box is enabled only with a sound device and Sound stored as "1"; without a
// device all three boxes are expected greyed.
void Test_System_Settings::sound_boxes_are_greyed_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("music_kb_enabled");
    QTest::newRow("sound on") << true << "1" << true;
    QTest::newRow("sound off") << true << "0" << false;
    QTest::newRow("no sound device") << false << "1" << false;
}

void Test_System_Settings::sound_boxes_are_greyed()
{
    QFETCH(bool, device);
    QFETCH(QString, sound);
    QFETCH(bool, music_kb_enabled);
    // The device flag lives in the global System_Parameter and is set before the dialog is built.
    System_Parameter.Sound_Card_Exist = device;
    Setting_Keys::Sound.Write(sound);
    Form_System_Set dialog;
    dialog.show();
    QCOMPARE(dialog.Check_BG_Music->isEnabled(), device);
    QCOMPARE(dialog.Check_Sound->isEnabled(), device);
    QCOMPARE(dialog.Check_Music_KB->isEnabled(), music_kb_enabled);
    // The click is tried only with a device, since without one the boxes are disabled and a click
    // changes nothing.
    if (device) {
        // Re-evaluated whenever the sound box is clicked.
        QTest::mouseClick(dialog.Check_Sound, Qt::LeftButton);
        // Each click on the sound box flips the keyboard-music box: in the "sound on" row it goes
        // from enabled to disabled, in "sound off" from disabled to enabled.
        QCOMPARE(dialog.Check_Music_KB->isEnabled(), !music_kb_enabled);
    }
}

// A press replaces the field's whole text with the name of the combination, and OK stores the
// key's code and name and the modifiers' code and text as four settings.
void Test_System_Settings::hot_key_field_names_the_keys_pressed()
{
    Form_System_Set dialog;
    dialog.show();
    Rich_Text_Box *field = dialog.RichText_System_Set_Active_System;
    // Modifier names come first, Ctrl before Shift, then the key name.
    Press(field, Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field->Text(), QStringLiteral("Ctrl+Shift+F9"));
    // After a combination is named, the caret sits at the end of the text.
    QCOMPARE(field->SelStart(), field->Text_Length());
    // A modifier alone, or a key without a name, changes nothing.
    Press(field, Qt::Key_Shift, Qt::ShiftModifier);
    Press(field, Qt::Key_Control, Qt::ControlModifier);
    Press(field, Qt::Key_Space);
    Press(field, Qt::Key_Backspace);
    Press(field, Qt::Key_Delete);
    // Modifiers alone, Space, Backspace and Delete all leave the earlier name; Backspace and
    // Delete do not erase it.
    QCOMPARE(field->Text(), QStringLiteral("Ctrl+Shift+F9"));
    Press(field, Qt::Key_Semicolon, Qt::AltModifier);
    // The new combination replaces the old text rather than being appended.
    QCOMPARE(field->Text(), QStringLiteral("Alt+;"));
    Press(field, Qt::Key_A);
    // A key without modifiers is named with no prefix.
    QCOMPARE(field->Text(), QStringLiteral("A"));
    // Nothing is typed or pasted into it.
    field->insertPlainText(QString());
    // Ctrl+V does not paste but becomes the combination, and the empty insert just before leaves
    // no trace.
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->Text(), QStringLiteral("Ctrl+V"));

    // Button_Click(0) stores the fields, as OK does.
    dialog.Button_Click(0);
    // The last combination is stored: code 86 with name "V", modifier code 2 with text "Ctrl+".
    QCOMPARE(Stored(Setting_Keys::Active_KeyCode), QStringLiteral("86"));
    QCOMPARE(Stored(Setting_Keys::Active_Shift), QStringLiteral("2"));
    QCOMPARE(Stored(Setting_Keys::Active_KeyCode_String), QStringLiteral("V"));
    QCOMPARE(Stored(Setting_Keys::Active_Shift_String), QStringLiteral("Ctrl+"));
}

// Each field refuses the combination the other holds, comparing modifiers as well as the key; a
// refused press leaves the text as it was.
void Test_System_Settings::hot_key_fields_never_take_the_same_key()
{
    Form_System_Set dialog;
    dialog.show();
    Rich_Text_Box *active = dialog.RichText_System_Set_Active_System;
    Rich_Text_Box *close = dialog.RichText_System_Set_Close_System;
    // The close key F12 is refused in the activation field, which keeps what it shows.
    Press(active, Qt::Key_F12);
    // F12 is the close field's value here, as its check below shows.
    QCOMPARE(active->Text(), QStringLiteral("F9"));
    Press(active, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(active->Text(), QStringLiteral("Ctrl+K"));
    Press(close, Qt::Key_K, Qt::ControlModifier);
    // Ctrl+K is now held by the activation field, so the close field keeps F12.
    QCOMPARE(close->Text(), QStringLiteral("F12"));
    Press(close, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    // The same key with other modifiers is accepted: Ctrl+Alt+K differs from Ctrl+K.
    QCOMPARE(close->Text(), QStringLiteral("Ctrl+Alt+K"));
    // With the close key moved, F12 is free for the activation field.
    Press(active, Qt::Key_F12);
    QCOMPARE(active->Text(), QStringLiteral("F12"));

    dialog.Button_Click(0);
    // F12 without modifiers is stored as code 123 with modifier code 0; the close field's
    // Ctrl+Alt+K as 75 with 6.
    QCOMPARE(Stored(Setting_Keys::Active_KeyCode), QStringLiteral("123"));
    QCOMPARE(Stored(Setting_Keys::Active_Shift), QStringLiteral("0"));
    QCOMPARE(Stored(Setting_Keys::Close_KeyCode), QStringLiteral("75"));
    QCOMPARE(Stored(Setting_Keys::Close_Shift), QStringLiteral("6"));
    QCOMPARE(Stored(Setting_Keys::Close_Shift_String), QStringLiteral("Ctrl+Alt+"));
}

// A key stored with an empty name shows as an empty field, and OK then writes nothing for that
// field.
void Test_System_Settings::empty_key_text_stores_nothing()
{
    // A store whose key texts are empty (written by hand or by an older copy).
    Setting_Keys::Active_KeyCode.Write(QStringLiteral("999"));
    Setting_Keys::Active_KeyCode_String.Write(QString());
    Setting_Keys::Close_KeyCode.Write(QStringLiteral("998"));
    Setting_Keys::Close_KeyCode_String.Write(QString());
    Form_System_Set dialog;
    dialog.show();
    // The empty key text is shown as it is, not replaced by the default F9.
    QCOMPARE(dialog.RichText_System_Set_Active_System->Text(), QString());
    dialog.Button_Click(0);
    // The codes 999 and 998 survive OK unchanged, so the fields with empty text were skipped, not
    // written.
    QCOMPARE(Stored(Setting_Keys::Active_KeyCode), QStringLiteral("999"));
    QCOMPARE(Stored(Setting_Keys::Close_KeyCode), QStringLiteral("998"));
    QCOMPARE(Stored(Setting_Keys::Active_Shift), QStringLiteral("<none>"));
}

// OK writes every setting, also those left untouched, and updates System_Parameter; cancel writes
// none of the changes.
void Test_System_Settings::ok_stores_everything_and_cancel_nothing()
{
    {
        // Each dialog lives in its own block, so it is gone before the store is read.
        Form_System_Set dialog;
        dialog.show();
        // The music box starts checked, so this click unchecks it and OK stores "0".
        QTest::mouseClick(dialog.Check_BG_Music, Qt::LeftButton);
        Press(dialog.RichText_System_Set_Close_System, Qt::Key_F11);
        // Enter released anywhere in the dialog is OK; the fields take no Enter themselves.
        dialog.RichText_System_Set_Close_System->setFocus();
        // Return in the hot-key field is not named as a key but closes the dialog as OK.
        QTest::keyClick(dialog.RichText_System_Set_Close_System, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(Stored(Setting_Keys::BG_Music), QStringLiteral("0"));
    // Sound, Music_KB and both fonts are stored too, though unchanged in the dialog.
    QCOMPARE(Stored(Setting_Keys::Sound), QStringLiteral("1"));
    QCOMPARE(Stored(Setting_Keys::Music_KB), QStringLiteral("0"));
    // OK also updates the in-memory flag, not just the store.
    QCOMPARE(System_Parameter.BG_Music_Flag, qint16(0));
    QCOMPARE(Stored(Setting_Keys::Close_KeyCode), QStringLiteral("122"));
    QCOMPARE(Stored(Setting_Keys::Close_KeyCode_String), QStringLiteral("F11"));
    QCOMPARE(Stored(Setting_Keys::Chinese_Font), QStringLiteral("宋体"));
    QCOMPARE(Stored(Setting_Keys::English_Font), QStringLiteral("Courier New"));
    // Exactly one click sound is played on the OK path.
    QCOMPARE(Shell_Fixture::Sounds(Sound_Event::Effect).count(QStringLiteral("click.wav")), 1);

    {
        // The second dialog reads what the first stored: the music box is unchecked.
        Form_System_Set dialog;
        dialog.show();
        QVERIFY(!dialog.Check_BG_Music->isChecked());
        QTest::mouseClick(dialog.Check_BG_Music, Qt::LeftButton);
        Press(dialog.RichText_System_Set_Close_System, Qt::Key_F10);
        // Escape in the hot-key field cancels: it hides the dialog instead of being named, and
        // neither the music click nor F10 is stored.
        Press(dialog.RichText_System_Set_Close_System, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(Stored(Setting_Keys::BG_Music), QStringLiteral("0"));
    QCOMPARE(Stored(Setting_Keys::Close_KeyCode), QStringLiteral("122"));
    // What the program holds in memory is what is stored.
    QCOMPARE(System_Parameter.Close_KeyCode, qint16(122));
    QCOMPARE(System_Parameter.Close_KeyCode_String, QStringLiteral("F11"));
}

// Button_Click(2) puts the default values into the controls only; the store changes when OK
// follows.
void Test_System_Settings::defaults_are_shown_not_stored()
{
    Setting_Keys::Music_KB.Write(QStringLiteral("1"));
    Setting_Keys::Sound.Write(QStringLiteral("0"));
    Setting_Keys::Active_KeyCode.Write(QStringLiteral("65"));
    Setting_Keys::Active_Shift.Write(QStringLiteral("2"));
    Setting_Keys::Active_KeyCode_String.Write(QStringLiteral("A"));
    Setting_Keys::Active_Shift_String.Write(QStringLiteral("Ctrl+"));
    Form_System_Set dialog;
    dialog.show();
    // The last font in the list is picked so the default, Courier New, differs from the current
    // choice.
    const QString english = dialog.Combo_English_Font_Name->itemText(dialog.Combo_English_Font_Name->count() - 1);
    dialog.Combo_English_Font_Name->setCurrentText(english);
    dialog.Button_Click(2);
    // The dialog stays open after the defaults button.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.Check_BG_Music->isChecked());
    QVERIFY(dialog.Check_Sound->isChecked());
    QVERIFY(!dialog.Check_Music_KB->isChecked());
    // With Sound back at its checked default, the keyboard-music box is enabled again although it
    // was greyed for the stored "0".
    QVERIFY(dialog.Check_Music_KB->isEnabled());
    QCOMPARE(dialog.RichText_System_Set_Active_System->Text(), QStringLiteral("F9"));
    QCOMPARE(dialog.RichText_System_Set_Close_System->Text(), QStringLiteral("F12"));
    QCOMPARE(dialog.Combo_English_Font_Name->currentText(), QStringLiteral("Courier New"));
    QCOMPARE(Stored(Setting_Keys::Sound), QStringLiteral("0"));
    QCOMPARE(Stored(Setting_Keys::Active_KeyCode), QStringLiteral("65"));
    dialog.Button_Click(0);
    QCOMPARE(Stored(Setting_Keys::Sound), QStringLiteral("1"));
    // OK after the defaults stores F9 as code 120 and, since F9 has no modifiers, an empty
    // modifier text.
    QCOMPARE(Stored(Setting_Keys::Active_KeyCode), QStringLiteral("120"));
    QCOMPARE(Stored(Setting_Keys::Active_Shift_String), QString());
}

// A stored font name matching no entry selects entry 0, and OK then stores that entry's text in
// place of the name.
void Test_System_Settings::font_not_installed_falls_back_to_the_first_entry()
{
    Setting_Keys::Chinese_Font.Write(QStringLiteral("没有这个字体"));
    Form_System_Set dialog;
    dialog.show();
    QVERIFY(dialog.Combo_Chinese_Font_Name->count() > 0);
    QCOMPARE(dialog.Combo_Chinese_Font_Name->currentIndex(), 0);
    const QString first = dialog.Combo_Chinese_Font_Name->itemText(0);
    dialog.Button_Click(0);
    QCOMPARE(Stored(Setting_Keys::Chinese_Font), first);

    QComboBox list;
    list.addItems({"Alpha", "Beta", "beta"});
    // Ini_Font_Combo picks index 2, the entry written exactly as "beta", not "Beta" at index 1.
    Ini_Font_Combo(&list, QStringLiteral("beta"));
    QCOMPARE(list.currentIndex(), 2);
    Ini_Font_Combo(&list, QStringLiteral("Gamma"));
    // A name with no entry falls back to index 0.
    QCOMPARE(list.currentIndex(), 0);
}

// Set_Text_Font and Set_English_Font take their font names from the store written just before.
void Test_System_Settings::text_fonts_follow_the_store()
{
    Setting_Keys::English_Font.Write(QStringLiteral("DejaVu Sans Mono"));
    Setting_Keys::Chinese_Font.Write(QStringLiteral("Noto Sans CJK SC"));
    Rich_Text_Box box;
    box.Set_Text(QStringLiteral("old text"));
    // Set_Text_Font with 1 clears the box, moves the caret to 0 and sets the Chinese font stored
    // above.
    Set_Text_Font(&box, 1);
    QCOMPARE(box.Text(), QString());
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.Box_Font().family(), QStringLiteral("Noto Sans CJK SC"));
    QTest::keyClicks(&box, QStringLiteral("ab"));
    // Text typed after the call carries that font.
    QCOMPARE(box.SelFontName(), QStringLiteral("Noto Sans CJK SC"));

    Set_English_Font(&box);
    // Set_English_Font keeps the text and changes only the box font.
    QCOMPARE(box.Text(), QStringLiteral("ab"));
    QCOMPARE(box.Box_Font().family(), QStringLiteral("DejaVu Sans Mono"));
    QTest::keyClicks(&box, QStringLiteral("c"));
    box.Set_SelStart(2);
    box.Set_SelLength(1);
    // Selecting the third character, the "c" typed after the change, shows that new text takes the
    // English font.
    QCOMPARE(box.SelFontName(), QStringLiteral("DejaVu Sans Mono"));
    Set_Text_Font(&box, 0);
    // Set_Text_Font with 0 gives the English font stored above.
    QCOMPARE(box.Box_Font().family(), QStringLiteral("DejaVu Sans Mono"));
}

QTEST_MAIN(Test_System_Settings)
#include "test_system_settings.moc"
