#pragma once
// The system settings: the fonts of English and Chinese text, the window-activation hot
// key, the close-program key and the three sound switches. Also the two operations that
// give the practices' text boxes the stored fonts.
#include "app/message_boxes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class Rich_Text_Box;

class Form_System_Set : public Skinned_Box {
    Q_OBJECT
public:
    explicit Form_System_Set(QWidget *owner = nullptr);

    // 0 OK, 1 cancel, 2 defaults.
    void Button_Click(int i);

    QComboBox *Combo_Chinese_Font_Name = nullptr;
    QComboBox *Combo_English_Font_Name = nullptr;
    Rich_Text_Box *RichText_System_Set_Active_System = nullptr;
    Rich_Text_Box *RichText_System_Set_Close_System = nullptr;
    QCheckBox *Check_BG_Music = nullptr;
    QCheckBox *Check_Sound = nullptr;
    QCheckBox *Check_Music_KB = nullptr;
    Image_Control *Image_System_Set_Yes_Or_No[3] = {};

protected:
    void Box_Key_Up(int key_code, int shift) override;
    void System_Close() override { Button_Click(1); }
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Load_Controls();
    void Hot_Key_Down(bool active_field, int key_code, int shift);
    void Show_Hot_Key(bool active_field);
    void Update_Sound_Boxes();
    QLabel *Add_Label(const char *name, const QString &caption);

    Box_Buttons pictures;
    bool acting = false;
};

// Opens the dialog over the main window.
void Show_System_Settings();

// Empties the box and makes the stored English (which = 0) or Chinese (1) font its font
// and the font of newly typed text.
void Set_Text_Font(Rich_Text_Box *box, int which);
// The stored English font for the box and for newly typed text; the text stays.
void Set_English_Font(Rich_Text_Box *box);
// Selects the entry whose text is exactly name; entry 0 when there is none.
void Ini_Font_Combo(QComboBox *list, const QString &name);
