/*
 * Runs the system settings dialog, which covers the three sound switches, the activation and close
 * hot keys, and the Chinese and English font names. The constructor builds every widget at its
 * layout rectangle, loads the stored values through Load_Controls and then calls
 * Clear_Active_Hot_Key on the main window. While the dialog is open, the hot keys are edited
 * directly in System_Parameter. OK writes everything to the store, Cancel writes nothing and
 * reloads the stored hot keys, and Defaults only changes what is on screen. Both OK and Cancel
 * call Set_Active_Hot_Key before closing, and the acting flag stops a second button from running
 * while one is still busy.
 */
#include "settings/form_system_set.h"

#include "app/form_clavora.h"
#include "app/layout.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/key_codes.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>

namespace {
const char *const Form = "Form_System_Set";
const QString Default_Chinese_Font = QStringLiteral("宋体");
const QString Default_English_Font = QStringLiteral("Courier New");

QString Read(const Setting_Key &key)
{
    return key.Read();
}

// value first gets the key's default text parsed as a number. Read_Setting then receives the
// section, the key and that default text to fill value from the store.
qint16 Read_Number(const Setting_Key &key)
{
    qint16 value = 0;
    Text_To_Int16(QString::fromUtf8(key.Default), value);
    Read_Setting(QString::fromUtf8(key.Section), QString::fromUtf8(key.Key), QString::fromUtf8(key.Default), value);
    return value;
}

// The stored hot keys into System_Parameter (the dialog edits them there).
void Read_Hot_Keys()
{
    using namespace Setting_Keys;
    // Called at load and again after OK and Cancel, so System_Parameter ends up matching the
    // store. After Cancel, this throws away any keys pressed into the fields.
    System_Parameter.Active_KeyCode = Read_Number(Active_KeyCode);
    System_Parameter.Active_Shift = Read_Number(Active_Shift);
    System_Parameter.Active_KeyCode_String = Read(Active_KeyCode_String);
    System_Parameter.Active_Shift_String = Read(Active_Shift_String);
    System_Parameter.Close_KeyCode = Read_Number(Close_KeyCode);
    System_Parameter.Close_Shift = Read_Number(Close_Shift);
    System_Parameter.Close_KeyCode_String = Read(Close_KeyCode_String);
    System_Parameter.Close_Shift_String = Read(Close_Shift_String);
}

// The two default font names stand for the fonts the program ships (by substitution), so
// they are always choices even though no installed family carries those names.
void Offer_Default_Font(QComboBox *list, const QString &name)
{
    // An exact match leaves the list as it is. Otherwise the name goes before the first item that
    // does not sort lower case-insensitively, which keeps a sorted list sorted. For example,
    // "Courier New" in {"Arial", "Times"} passes "Arial", stops at "Times" and lands at index 1.
    if (list->findText(name, Qt::MatchExactly) >= 0)
        return;
    int at = 0;
    while (at < list->count() && list->itemText(at).compare(name, Qt::CaseInsensitive) < 0)
        ++at;
    list->insertItem(at, name);
}
} // namespace

void Ini_Font_Combo(QComboBox *list, const QString &name)
{
    if (!list)
        return;
    // The match is exact and case-sensitive. A name that is not found selects the first item, or
    // leaves no selection (-1) when the list is empty.
    const int index = list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(index >= 0 ? index : (list->count() > 0 ? 0 : -1));
}

// which 0 picks the stored English font and any other value picks the Chinese one. The box is
// emptied first, and the family is set both as the box font and as the selection font, so text put
// in later uses it.
void Set_Text_Font(Rich_Text_Box *box, int which)
{
    if (!box)
        return;
    box->clear();
    box->Set_SelStart(0);
    const QString name = which == 0 ? Setting_Keys::English_Font.Read() : Setting_Keys::Chinese_Font.Read();
    QFont font = box->Box_Font();
    font.setFamily(name);
    box->Set_Box_Font(font);
    box->Set_SelFontName(name);
}

// Does the same as Set_Text_Font with which 0, except that the box keeps its contents and caret.
void Set_English_Font(Rich_Text_Box *box)
{
    if (!box)
        return;
    const QString name = Setting_Keys::English_Font.Read();
    QFont font = box->Box_Font();
    font.setFamily(name);
    box->Set_Box_Font(font);
    box->Set_SelFontName(name);
}

Form_System_Set::Form_System_Set(QWidget *owner) : Skinned_Box(owner, Form, QStringLiteral("xtsz"))
{
    setWindowTitle(QStringLiteral("系统设置"));
    setMouseTracking(true);
    Add_Label("Label_Chinese_Font", QStringLiteral("中文字体："));
    Add_Label("Label_English_Font", QStringLiteral("英文字体："));
    Add_Label("Label_Active_System", QStringLiteral("激活热键："));
    Add_Label("Label_Close_System", QStringLiteral("关闭热键："));

    auto make_combo = [this](const char *name) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setGeometry(Layout_Pixel_Rect(Form, name));
        combo->setMaxVisibleItems(14);
        return combo;
    };
    Combo_Chinese_Font_Name = make_combo("Combo_Chinese_Font_Name");
    Combo_English_Font_Name = make_combo("Combo_English_Font_Name");

    auto make_field = [this](const char *name, bool active_field) {
        auto *field = new Rich_Text_Box(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setGeometry(Layout_Pixel_Rect(Form, name));
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setLineWrapMode(QTextEdit::NoWrap);
        field->setTabChangesFocus(true);
        field->setAcceptDrops(false);
        // The picture's well is the frame; the key text sits in its middle.
        field->setFrameShape(QFrame::NoFrame);
        field->document()->setDocumentMargin(3);
        // Never typed into, pasted into or deleted from: the keys pressed are named instead.
        field->Set_Locked(true);
        field->Set_AutoVerbMenu(false);
        field->setToolTip(QStringLiteral("按下要使用的按键（可加 Ctrl、Shift、Alt）"));
        // Each press goes to Hot_Key_Down with the codes as received. The code passed by reference
        // is then zeroed, as the key-press handler also does for the character.
        field->On_KeyDown = [this, active_field](int &key_code, int shift) {
            Hot_Key_Down(active_field, key_code, shift);
            key_code = 0;
        };
        field->On_KeyPress = [](int &key_ascii) { key_ascii = 0; };
        return field;
    };
    RichText_System_Set_Active_System = make_field("RichText_System_Set_Active_System", true);
    RichText_System_Set_Close_System = make_field("RichText_System_Set_Close_System", false);

    auto make_check = [this](const char *name, const QString &caption) {
        auto *check = new QCheckBox(caption, this);
        check->setObjectName(QString::fromLatin1(name));
        check->setGeometry(Layout_Pixel_Rect(Form, name));
        return check;
    };
    Check_BG_Music = make_check("Check_BG_Music", QStringLiteral("背景音乐"));
    Check_Sound = make_check("Check_Sound", QStringLiteral("按键音效"));
    Check_Music_KB = make_check("Check_Music_KB", QStringLiteral("键盘音乐"));
    Check_BG_Music->setToolTip(QStringLiteral("启动音乐、换屏鼓声、游戏音乐和“关于”音乐"));
    Check_Sound->setToolTip(QStringLiteral("按键、出错、回车和按钮的声音"));
    Check_Music_KB->setToolTip(QStringLiteral("每个键弹奏自己的音符（需打开按键音效）"));
    // clicked fires only on user clicks, not on setChecked. That is why Load_Controls and the
    // Defaults branch call Update_Sound_Boxes themselves.
    connect(Check_Sound, &QCheckBox::clicked, this, [this] { Update_Sound_Boxes(); });

    static const char *const button_tips[3] = {"确定（回车）", "取消（Esc）", "恢复默认设置"};
    for (int i = 0; i < 3; ++i) {
        // The index given to each button is the one Button_Click switches on: 0 OK, 1 cancel, 2
        // defaults.
        Image_System_Set_Yes_Or_No[i] = Add_Button("Image_System_Set_Yes_Or_No", i);
        Image_System_Set_Yes_Or_No[i]->Set_ToolTipText(QString::fromUtf8(button_tips[i]));
        Image_System_Set_Yes_Or_No[i]->On_Click = [this, i] { Button_Click(i); };
    }
    // Text boxes and lists keep their own look over the picture.
    for (QWidget *w :
        {static_cast<QWidget *>(Combo_Chinese_Font_Name), static_cast<QWidget *>(Combo_English_Font_Name)})
        w->setFocusPolicy(Qt::StrongFocus);

    Finish_Loading();
    Load_Controls();
    Clear_Active_Hot_Key(Main_Window());
}

QLabel *Form_System_Set::Add_Label(const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(Layout_Pixel_Rect(Form, name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A sound switch is checked only when its stored text trims to exactly "1". Empty text or any
// other value leaves it unchecked.
void Form_System_Set::Load_Controls()
{
    using namespace Setting_Keys;
    // 1. Sound switches.
    Check_BG_Music->setChecked(Read(BG_Music).trimmed() == QLatin1String("1"));
    Check_Sound->setChecked(Read(Sound).trimmed() == QLatin1String("1"));
    Check_Music_KB->setChecked(Read(Music_KB).trimmed() == QLatin1String("1"));
    Update_Sound_Boxes();
    // 2. Hot keys.
    Read_Hot_Keys();
    Show_Hot_Key(true);
    Show_Hot_Key(false);
    // 3. Fonts.
    Fill_Font_Combo(Combo_Chinese_Font_Name, Combo_English_Font_Name);
    Offer_Default_Font(Combo_Chinese_Font_Name, Default_Chinese_Font);
    Offer_Default_Font(Combo_English_Font_Name, Default_English_Font);
    Ini_Font_Combo(Combo_Chinese_Font_Name, Read(Chinese_Font));
    Ini_Font_Combo(Combo_English_Font_Name, Read(English_Font));
}

void Form_System_Set::Update_Sound_Boxes()
{
    // Without a sound device all three boxes are disabled, and keyboard music also needs key
    // sounds to be checked. Checked states are never changed here, so OK still stores the state of
    // a disabled box.
    const bool device = System_Parameter.Sound_Card_Exist;
    Check_BG_Music->setEnabled(device);
    Check_Sound->setEnabled(device);
    Check_Music_KB->setEnabled(device && Check_Sound->isChecked());
}

namespace {
// A long key name ("Ctrl+Shift+Alt+PageDown") is set smaller until the whole name fits the
// field; a short one keeps the field's own size.
void Fit_Key_Name(Rich_Text_Box *field, const QString &text)
{
    // The field's first font size is kept in a dynamic property. Every later fit therefore starts
    // from that size rather than from a size an earlier long name shrank it to.
    QVariant base = field->property("kx_base_point_size");
    if (!base.isValid()) {
        base = field->Box_Font().pointSizeF();
        field->setProperty("kx_base_point_size", base);
    }
    QFont font = field->Box_Font();
    // pointSizeF is -1 for a font sized in pixels, so a size that is not positive falls back to 9
    // points.
    qreal size = base.toReal() > 0 ? base.toReal() : 9;
    // The room is the field width less both frame sides, both document margins and 4 pixels. For
    // example, a 120-pixel field with no frame and margin 3 leaves 120 - 0 - 6 - 4 = 110.
    const int room = field->width() - 2 * field->frameWidth() - 2 * int(field->document()->documentMargin()) - 4;
    font.setPointSizeF(size);
    // The size drops in half-point steps and stops at 6 points even if the name is still too wide.
    // A name 130 pixels wide at 9 points against 110 pixels of room tries 8.5, then 8, and so on.
    while (size > 6 && QFontMetrics(font).horizontalAdvance(text) > room) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    if (font.pointSizeF() != field->Box_Font().pointSizeF())
        field->Set_Box_Font(font);
}
} // namespace

void Form_System_Set::Show_Hot_Key(bool active_field)
{
    Rich_Text_Box *field = active_field ? RichText_System_Set_Active_System : RichText_System_Set_Close_System;
    // The modifier text comes first, followed by the key name, for the field being shown.
    const QString text = active_field ? System_Parameter.Active_Shift_String + System_Parameter.Active_KeyCode_String
                                      : System_Parameter.Close_Shift_String + System_Parameter.Close_KeyCode_String;
    Fit_Key_Name(field, text);
    field->Set_Text(text);
    // The caret is put at the end before the scroll is reset, so the view is not left scrolled to
    // the caret.
    field->Set_SelStart(field->Text_Length());
    // The whole name shows from its start.
    field->horizontalScrollBar()->setValue(0);
}

void Form_System_Set::Hot_Key_Down(bool active_field, int key_code, int shift)
{
    // Only System_Parameter changes here. Nothing reaches the store until OK.
    const QString shift_text = Get_Shift_String(qint16(shift));
    const QString key_text = Get_KeyCode_String(qint16(key_code));
    // A key without a name (a modifier alone, Space, Enter …) changes nothing.
    if (key_text.isEmpty())
        return;
    // The two keys can never be the same: the other key's combination is refused and the
    // field keeps the key it shows.
    const int other_code = active_field ? System_Parameter.Close_KeyCode : System_Parameter.Active_KeyCode;
    const int other_shift = active_field ? System_Parameter.Close_Shift : System_Parameter.Active_Shift;
    // Code and modifiers must both match to be refused. The same key with different modifiers is
    // accepted, so Ctrl with F12 is allowed while the close key is plain F12.
    if (key_code == other_code && shift == other_shift)
        return;
    if (active_field) {
        System_Parameter.Active_KeyCode = qint16(key_code);
        System_Parameter.Active_Shift = qint16(shift);
        System_Parameter.Active_KeyCode_String = key_text;
        System_Parameter.Active_Shift_String = shift_text;
    } else {
        System_Parameter.Close_KeyCode = qint16(key_code);
        System_Parameter.Close_Shift = qint16(shift);
        System_Parameter.Close_KeyCode_String = key_text;
        System_Parameter.Close_Shift_String = shift_text;
    }
    Show_Hot_Key(active_field);
}

void Form_System_Set::Button_Click(int i)
{
    // Indexes outside 0 to 2 are ignored. For OK and Cancel, acting is never cleared because the
    // dialog closes, and it blocks further clicks and the hover reset in mouseMoveEvent.
    if (acting || i < 0 || i > 2)
        return;
    acting = true;
    Play_Click_Sound();
    Image_Control *button = Image_System_Set_Yes_Or_No[i];
    // The button's picture, "xtsz" followed by the index, is shown only when the button shows
    // none. The 100 ms wait happens only in that case.
    if (pictures.Shown(button).isEmpty()) {
        pictures.Show(button, QStringLiteral("xtsz") + QString::number(i));
        Delay_Time(100);
    }
    using namespace Setting_Keys;
    QWidget *main_window = Main_Window();
    switch (i) {
    case 0: {
        const auto flag
            = [](QCheckBox *check) { return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
        // The "1" and "0" written here are the texts Load_Controls tests for.
        BG_Music.Write(flag(Check_BG_Music));
        Sound.Write(flag(Check_Sound));
        Music_KB.Write(flag(Check_Music_KB));
        System_Parameter.BG_Music_Flag = Check_BG_Music->isChecked() ? 1 : 0;
        System_Parameter.Sound_Flag = Check_Sound->isChecked() ? 1 : 0;
        System_Parameter.Music_KB_Flag = Check_Music_KB->isChecked() ? 1 : 0;
        // A hot key is written only when it has a name. An empty name leaves the stored key
        // unchanged.
        if (!System_Parameter.Active_KeyCode_String.isEmpty()) {
            Active_KeyCode.Write(QString::number(System_Parameter.Active_KeyCode));
            Active_Shift.Write(QString::number(System_Parameter.Active_Shift));
            Active_KeyCode_String.Write(System_Parameter.Active_KeyCode_String);
            Active_Shift_String.Write(System_Parameter.Active_Shift_String);
        }
        Clear_Active_Hot_Key(main_window);
        Set_Active_Hot_Key(main_window);
        if (!System_Parameter.Close_KeyCode_String.isEmpty()) {
            Close_KeyCode.Write(QString::number(System_Parameter.Close_KeyCode));
            Close_Shift.Write(QString::number(System_Parameter.Close_Shift));
            Close_KeyCode_String.Write(System_Parameter.Close_KeyCode_String);
            Close_Shift_String.Write(System_Parameter.Close_Shift_String);
        }
        English_Font.Write(Combo_English_Font_Name->currentText());
        Chinese_Font.Write(Combo_Chinese_Font_Name->currentText());
        Set_Active_Hot_Key(main_window);
        // What the program keeps in memory is what is stored.
        Read_Hot_Keys();
        done(0);
        break;
    }
    case 1:
        // Nothing is written. Reading the store back undoes any hot key pressed into the fields.
        Set_Active_Hot_Key(main_window);
        Read_Hot_Keys();
        done(0);
        break;
    case 2:
        // The defaults go only into the controls and into System_Parameter's hot keys (F9 to
        // activate, F12 to close). OK must still be pressed to store them, and Cancel reloads the
        // stored keys.
        Check_BG_Music->setChecked(true);
        Check_Sound->setChecked(true);
        Check_Music_KB->setChecked(false);
        Update_Sound_Boxes();
        System_Parameter.Active_KeyCode = Key_Code::F9;
        System_Parameter.Active_Shift = 0;
        System_Parameter.Active_KeyCode_String = QStringLiteral("F9");
        System_Parameter.Active_Shift_String.clear();
        System_Parameter.Close_KeyCode = Key_Code::F12;
        System_Parameter.Close_Shift = 0;
        System_Parameter.Close_KeyCode_String = QStringLiteral("F12");
        System_Parameter.Close_Shift_String.clear();
        Show_Hot_Key(true);
        Show_Hot_Key(false);
        // Offer_Default_Font already put both default names into the lists, so these selections
        // find them.
        if (Combo_Chinese_Font_Name->currentText() != Default_Chinese_Font)
            Ini_Font_Combo(Combo_Chinese_Font_Name, Default_Chinese_Font);
        if (Combo_English_Font_Name->currentText() != Default_English_Font)
            Ini_Font_Combo(Combo_English_Font_Name, Default_English_Font);
        // The dialog stays open after Defaults, so the buttons have to work again.
        acting = false;
        break;
    }
}

void Form_System_Set::Box_Key_Up(int key_code, int shift)
{
    // Only Return and Escape with no modifier act, and they act on key release.
    if (shift != 0)
        return;
    if (key_code == Key_Code::Return)
        Button_Click(0);
    else if (key_code == Key_Code::Escape)
        Button_Click(1);
}

void Form_System_Set::mouseMoveEvent(QMouseEvent *event)
{
    // Moving the mouse clears every button picture, except while a button is acting, so the
    // pressed picture stays up during the click's work.
    if (!acting)
        for (Image_Control *button : Image_System_Set_Yes_Or_No)
            pictures.Show(button, QString());
    Skinned_Box::mouseMoveEvent(event);
}

void Show_System_Settings()
{
    // The dialog is modal and lives on the stack, so this returns only after done closes it.
    Form_System_Set dialog(Main_Window());
    dialog.exec();
}
