#pragma once
// The function settings: one page per activity (key, word, article, listen-and-type, Wubi,
// Pinyin, the four games, the speed test and free typing). Form_Control is opened on the
// home screen and offers every page under its name in the strip at the left;
// Form_ControlSimple is opened over a running activity and offers only that activity's page.
// OK stores the pages; over a running activity a change asks whether to start it again.
#include "app/message_boxes.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QSlider;
class QStackedWidget;
class QToolButton;
class Rich_Text_Box;
struct Setting_Key;

inline constexpr int Control_Page_Count = 12;

// A number field with its up-down spinner: digits only, kept within its range.
struct Number_Field {
    int Page = 0;
    Rich_Text_Box *Box = nullptr;
    QToolButton *Up = nullptr;
    QToolButton *Down = nullptr;
    const Setting_Key *Key = nullptr;
    int Low = 1, High = 9, Fallback = 1;
    bool Click_Sound = false;
};

class Function_Settings_Box : public Skinned_Box {
    Q_OBJECT
public:
    // 0 OK, 1 cancel, 2 defaults.
    void Button_Click(int i);
    // The page shown (a Practice_Type number).
    int Page() const { return page; }
    void Show_Page(int i);
    bool Simple() const { return simple; }
    // OK found a page value that differs from the stored one (over a running activity).
    bool Changed() const { return changed; }
    // Whether the box was closed with OK.
    bool Accepted() const { return accepted; }
    // The texts of the number field of a key (tests and the accessibility probe read it).
    Rich_Text_Box *Field_Of(const Setting_Key &key) const;

    QListWidget *Tab_Strip = nullptr;
    QStackedWidget *SSTab_Control_Set = nullptr;
    QWidget *FrameContainer[Control_Page_Count] = {};
    Image_Control *Image_Control_Set_Yes_Or_No[3] = {};

    // 0 key practice
    QButtonGroup *Option_Char_Type_Method = nullptr;
    QCheckBox *Check_Char_Remember = nullptr;
    QCheckBox *Check_Char_Cursor_Prompt = nullptr;
    // Whether practice statistics are recorded at all (every activity; no restart needed).
    QCheckBox *Check_Stats_Record = nullptr;
    // 1 word practice
    QComboBox *Combo_Word = nullptr;
    QCheckBox *Check_Word_Remember = nullptr;
    Rich_Text_Box *RichText_Word_One_Line_Words_Num = nullptr;
    Rich_Text_Box *RichText_Word_Lines_Num = nullptr;
    QCheckBox *Check_Word_Cursor_Prompt = nullptr;
    // 2 article practice
    QButtonGroup *Option_Article_Type_Method = nullptr;
    QComboBox *Combo_Article = nullptr;
    QCheckBox *Check_Article_Remember = nullptr;
    QCheckBox *Check_Article_Cursor_Prompt = nullptr;
    // 3 listen-and-type
    QCheckBox *Check_Audition_Show_Source = nullptr;
    QCheckBox *Check_Audition_Remember = nullptr;
    QGroupBox *Frame_Audition_Input = nullptr;
    QButtonGroup *Option_Wubi_PinYin = nullptr;
    // 4 Wubi
    QButtonGroup *Option_Wubi_Type_Method = nullptr;
    QCheckBox *Check_Wubi_Remember = nullptr;
    QCheckBox *Check_Wubi_Cursor_Prompt = nullptr;
    QCheckBox *Check_Show_Wubi_Info = nullptr;
    QCheckBox *Check_Show_Wubi_Info98 = nullptr;
    QComboBox *Combo_Wubi = nullptr;
    // 5 Pinyin
    QButtonGroup *Option_PinYin_Type_Method = nullptr;
    QCheckBox *Check_PinYin_Remember = nullptr;
    QComboBox *Combo_PinYin = nullptr;
    // The foot lines of the two input-method pages (what to do when none is found).
    QLabel *Label_Wubi_Note = nullptr;
    QLabel *Label_PinYin_Note = nullptr;
    // 6 police
    QSlider *Slider_Game_Police_Speed_Num = nullptr;
    Rich_Text_Box *RichText_Game_Police_Wait_Time = nullptr;
    Rich_Text_Box *RichText_Balk_Wait_Time = nullptr;
    QCheckBox *Check_Game_Police_Remember = nullptr;
    // 7 apple
    QSlider *Slider_Apple_Speed_Num = nullptr;
    Rich_Text_Box *RichText_Apple_Balloon_Num = nullptr;
    Rich_Text_Box *RichText_Apple_Game_Time = nullptr;
    // 8 mole
    QSlider *Slider_Mouse_Speed_Num = nullptr;
    Rich_Text_Box *RichText_Mouse_Num = nullptr;
    Rich_Text_Box *RichText_Mouse_Game_Time = nullptr;
    Rich_Text_Box *RichText_Mouse_Disappear_Time = nullptr;
    // 9 frog
    QComboBox *Combo_Frog = nullptr;
    QSlider *Slider_Game_Frog_Boat_Speed_Num = nullptr;
    QCheckBox *Check_Game_Frog_Remember = nullptr;
    // 10 speed test
    QCheckBox *Check_Test_Remember = nullptr;
    Rich_Text_Box *RichText_Test_Record = nullptr;
    // 11 free typing
    QCheckBox *Check_Free_Type_Not_Paste = nullptr;
    QCheckBox *Check_Free_Type_Not_Open_File = nullptr;
    Rich_Text_Box *RichText_Free_Type_Coefficient = nullptr;

protected:
    Function_Settings_Box(QWidget *owner, const char *form, bool simple);

    bool Box_Key_Down(int key_code, int shift) override;
    void Box_Key_Up(int key_code, int shift) override;
    void System_Close() override { Button_Click(1); }
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Check_Field {
        int Page;
        QCheckBox *Box;
        const Setting_Key *Key;
        // A change asks whether to start the running activity again.
        bool Restarts = true;
    };
    struct Option_Field {
        int Page;
        QButtonGroup *Group;
        const Setting_Key *Key;
        int Count;
    };
    struct List_Field {
        int Page;
        QComboBox *List;
        const Setting_Key *Index;
        // The input-method lists also store the chosen method's identifier and name.
        const Setting_Key *Value;
        const Setting_Key *Name;
    };
    struct Slider_Field {
        int Page;
        QSlider *Slider;
        const Setting_Key *Key;
    };

    void Build_Pages();
    QWidget *Page_Widget(int i);
    QLabel *Add_Note(int page, const QString &text);
    QLabel *Add_Caption(int page, int row, const QString &text, const char *column = "Caption");
    QCheckBox *Add_Check(
        int page, int row, const char *name, const QString &caption, const Setting_Key &key, int half = -1);
    QButtonGroup *Add_Options(int page, int row, const char *name, const QString &title, const QStringList &captions,
        const Setting_Key &key, QGroupBox **frame = nullptr);
    QComboBox *Add_List(int page, int row, const char *name, const QString &caption, const Setting_Key &index,
        const Setting_Key *value = nullptr, const Setting_Key *name_key = nullptr);
    QSlider *Add_Slider(int page, int row, const char *name, const QString &caption, const Setting_Key &key);
    Rich_Text_Box *Add_Number(int page, int row, const char *name, const QString &caption, const QString &unit,
        const Setting_Key &key, int low, int high, int fallback, bool click_sound);

    void Load_Controls();
    void Fill_Input_Method_List(QComboBox *list, bool wubi);
    void Put_Defaults(int page);
    bool Page_Differs(int page) const;
    void Store_Page(int page);
    void Update_Enabled();
    void Update_Wubi_Edition();
    void Spin(Number_Field &field, int step);
    void Field_Key_Down(Number_Field &field, int &key_code, int shift);
    // Empty or "0" becomes "1"; then a value outside the field's range becomes its fallback.
    void Settle_Number(Number_Field &field, bool leaving_rule);
    bool Pages_Of(int page, int field_page) const { return page < 0 || page == field_page; }

    QList<Check_Field> checks;
    QList<Option_Field> options;
    QList<List_Field> lists;
    QList<Slider_Field> sliders;
    QList<Number_Field> numbers;
    Box_Buttons pictures;
    QString suffix;
    bool simple = false;
    bool acting = false;
    bool changed = false;
    bool accepted = false;
    int page = 0;
};

// Every page on tabs; shown on the home screen.
class Form_Control : public Function_Settings_Box {
    Q_OBJECT
public:
    explicit Form_Control(QWidget *owner = nullptr);
};

// The page of the activity on screen.
class Form_ControlSimple : public Function_Settings_Box {
    Q_OBJECT
public:
    explicit Form_ControlSimple(QWidget *owner = nullptr);
};

// The suffix of the dialogs' pictures for the screen scale: "_075", "_125", "_150", "_200"
// or "_".
QString Control_Set_Suffix(float scale_ratio);

// Starts the running activity again with the stored settings, through its menu entry.
void Restart_Current_Activity();

// Opens the dialog over the main window: the one page of the running activity (simple) or
// every page, and afterwards asks whether to start the activity again when it changed.
void Show_Function_Settings(bool simple);
