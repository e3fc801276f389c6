#pragma once
// The main window: one borderless skinned window with eleven function buttons, twelve
// screens (one per activity), the picture pop-up menus and the main window's timers. Its
// key handler sees every key first, whatever control has the focus.
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class Activity;
class Image_Control;
class Picture_Box;
class QKeyEvent;
class QMouseEvent;
class QTimer;

class Form_Clavora : public QWidget {
    Q_OBJECT
public:
    Form_Clavora();
    ~Form_Clavora() override;

    // Set by the start-up before show(): the command line asked for the help document.
    void Open_Help_After_Load(bool on) { open_help_after_load = on; }

    // The activity of a screen (nullptr when none or out of range) and of the shown screen.
    Activity *Activity_Of(int screen) const;
    Activity *Current_Activity() const;
    // Puts another activity on a screen (the window owns it from then on).
    void Replace_Activity(int screen, Activity *activity);

    // The picture a function button or a menu item shows now ("" for none).
    QString Button_Picture(int i) const;
    void Set_Button_Picture(int i, const QString &name);
    QString Menu_Item_Picture(int menu, int item) const;
    void Set_Menu_Item_Picture(int menu, int item, const QString &name);
    Image_Control *Menu_Item(int menu, int item) const;
    // The outer panel of menu 0-4, or the Wubi submenu for menu 5.
    Picture_Box *Menu_Panel(int menu) const;
    // Where a widget of this window lies, for the pointer rules.
    bool Is_Function_Button(const QWidget *widget) const;
    bool Is_In_Menu(const QWidget *widget) const;

    Picture_Box *Picture_Main_BG = nullptr;
    Image_Control *Image_Function_Module[11] = {};
    Picture_Box *Picture_BG[12] = {};
    Picture_Box *Picture_BG_PopMenu_BG[5] = {};
    Picture_Box *Picture_BG_PopMenu[5] = {};
    Picture_Box *Picture_BG_PopMenu_Wubi = nullptr;
    Image_Control *Image_English_Type[4] = {};
    Image_Control *Image_Chinese_Type[3] = {};
    Image_Control *Image_Wubi_MenuItem[9] = {};
    Image_Control *Image_Game[4] = {};
    Image_Control *Image_Speed_Test[2] = {};
    Image_Control *Image_Other_Function[12] = {};
    // The hidden work box pictures are composed in.
    Picture_Box *Picture_Temp = nullptr;

    // Drives every timed practice and test: each tick goes to the shown screen's activity.
    QTimer *Timer_Check = nullptr;
    QTimer *Timer_Free_Type = nullptr;
    QTimer *Timer_Move_Picture = nullptr;
    QTimer *Timer_Game_Police = nullptr;
    QTimer *Timer_Game_Pig_Control = nullptr;
    QTimer *Timer_Game_Pig_Move = nullptr;
    QTimer *Timer_Game_Mouse_Control = nullptr;
    QTimer *Timer_Game_Mouse_Show = nullptr;
    QList<QTimer *> All_Timers() const;

signals:
    // Each time the window becomes the active window (first right after it is shown, then
    // after every modal dialog closes).
    void Main_Window_Activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Build_Buttons();
    void Build_Screens();
    void Build_Menus();
    void Build_Timers();
    void Load_Main_Form_Picture_and_Mouse_Icon();
    bool Key_Event(QWidget *receiver, QKeyEvent *event);
    void Drag_Window(QMouseEvent *event);

    Activity *activities[12] = {};
    QString button_pictures[11];
    QString item_pictures[6][12];
    bool open_help_after_load = false;
    bool loaded = false;
    // Window moving by hand when the window system cannot move it.
    bool dragging = false;
    QPoint drag_offset;
};

// The main window (nullptr before it is created and after it is gone).
Form_Clavora *Main_Window();
