#pragma once
// The main window's right-click menu: every activity and command of the window in one
// context menu. Its commands never drop a picture menu down.
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

class Form_PopupMenu : public QObject {
    Q_OBJECT
public:
    explicit Form_PopupMenu(QWidget *main_window);
    ~Form_PopupMenu() override;
    static Form_PopupMenu *Instance();

    // Runs the input-method detection and captions Wubi item 1 for the edition in use.
    void Refresh_Wubi_Menu();

    QMenu *myPopupMenu = nullptr;
    QAction *Menu_Min = nullptr;
    QAction *Menu_Function_Set = nullptr;
    QAction *Menu_System_Set = nullptr;
    QAction *Menu_English_Type[4] = {};
    QAction *Menu_Chinese_Wubi_Type[9] = {};
    QAction *Menu_PinYin = nullptr;
    QAction *Menu_Chinese_Audition = nullptr;
    QAction *Menu_Free_Type = nullptr;
    QAction *Menu_Game[4] = {};
    QAction *Menu_Speed_Test[2] = {};
    QAction *Menu_Record = nullptr;
    QAction *Menu_Tutorial = nullptr;
    QAction *Menu_Help = nullptr;
    QAction *Menu_Key_Heatmap = nullptr;
    QAction *Menu_Weak_Keys = nullptr;
    QAction *Menu_Progress = nullptr;
    QAction *Menu_Mistake_Notebook = nullptr;
    QAction *Menu_Word_Review = nullptr;
    // "复习错字": by Pinyin (0) or by Wubi (1).
    QAction *Menu_Character_Review[2] = {nullptr, nullptr};
    // The same choice on its own, for the main window's drop-down item "复习错字".
    QMenu *Menu_Character_Review_Choice = nullptr;
    QAction *Menu_Own_Material = nullptr;
    QAction *Menu_Exit = nullptr;

private:
    QAction *Add(QMenu *menu, const QString &caption, const QString &shortcut, std::function<void()> command,
        bool shortcut_command = true);
};
