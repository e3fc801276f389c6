#pragma once
// The program's own modal boxes: small borderless windows whose question is part of their
// background picture and whose buttons are images. A box answers through a global result
// that the caller reads after the box has closed.
#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class Image_Control;

// 0 Yes, 1 No (Form_YesNo, Form_Control_Set_Change and the game's two-button box).
extern qint16 YesNo_Answer;
// 0 Yes / next, 1 Retry, 2 No / stop (Form_YesRetryNo and the game's three-button box).
extern qint16 YesRetryNo_Answer;

// A skinned modal window: borderless, centred on its owner (or on the screen), sized and
// laid out from the layout table, rescaled for screens that are not 96 dpi. It sees every
// key before its controls do.
class Skinned_Box : public QDialog {
    Q_OBJECT
public:
    Skinned_Box(QWidget *owner, const char *form_name, const QString &background);
    ~Skinned_Box() override;
    // Paints another background picture onto the box (callers that pick the notice).
    void Set_Background(const QString &name);
    QString Background() const { return background; }

protected:
    // An image button from the layout table, with the hand pointer.
    Image_Control *Add_Button(const char *name, int index = -1);
    // Rescales and paints the background; each box calls it once its controls exist.
    void Finish_Loading();
    // Keys, before any control sees them. A key-down handler returns true to use the key
    // up. Key-up handlers see only releases of keys that were pressed while the box was up,
    // so the release of the key that opened the box does not answer it.
    virtual bool Box_Key_Down(int key_code, int shift);
    virtual void Box_Key_Up(int key_code, int shift);
    // The window system asked the box to close (Alt+F4 taken by the window manager).
    virtual void System_Close() { done(0); }
    void Centre_On_Screen(bool on) { centre_on_screen = on; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QString form_name;

private:
    QString background;
    QWidget *owner_window = nullptr;
    bool centre_on_screen = false;
    bool placed = false;
    QSet<int> keys_down;
};

// Shows a picture in an image button only when it differs from the one it shows.
class Box_Buttons {
public:
    void Show(Image_Control *button, const QString &name);
    QString Shown(const Image_Control *button) const { return shown.value(button); }

private:
    QHash<const Image_Control *, QString> shown;
};

// One button that closes the box ("yes"; "yes1" pressed).
class Form_Yes : public Skinned_Box {
    Q_OBJECT
public:
    explicit Form_Yes(QWidget *owner = nullptr, const QString &background = QStringLiteral("yes"));
    void Choose();
    Image_Control *Image_Yes = nullptr;
    QString Button_Picture() const { return pictures.Shown(Image_Yes); }

protected:
    void Box_Key_Up(int key_code, int shift) override;
    void System_Close() override { Choose(); }
    Form_Yes(QWidget *owner, const char *form_name, const QString &background, const QString &pressed_picture);

private:
    QString pressed_picture;
    Box_Buttons pictures;
    bool choosing = false;
};

// The notice that an input method is missing: "bgwubi" (Wubi) or "bgpinyin" (Pinyin).
class Form_WubiPin : public Form_Yes {
    Q_OBJECT
public:
    explicit Form_WubiPin(QWidget *owner = nullptr, const QString &background = QStringLiteral("bgwubi"));

    // The Wubi notice's second button: installs the Wubi 98 input method KX ships.
    Image_Control *Image_Install = nullptr;
    void Install();
    // What the button does; returns the report shown to the learner (tests put in their own).
    static std::function<QStringList()> Install_Wubi98_Action;

protected:
    void Box_Key_Up(int key_code, int shift) override;
};

// Two or three buttons with a focused one (drawn with its picture) that Enter chooses.
class Choice_Box : public Skinned_Box {
    Q_OBJECT
public:
    int Focused() const { return focused; }
    void Set_Focus(int index);
    // Click sound, the short wait, the result, close.
    void Choose(int index);
    Image_Control *Button(int index) const { return buttons.value(index); }
    int Button_Count() const { return int(buttons.size()); }
    // The picture a button shows ("" for none).
    QString Button_Picture(int index) const { return pictures.Shown(buttons.value(index)); }
    // The line under the question: what happened in the part just finished; empty text
    // gives the box's own explanation of its buttons.
    void Set_Detail(const QString &text);
    QString Detail() const;

protected:
    Choice_Box(QWidget *owner, const char *form_name, const QString &background, const char *button_name,
        int button_count, const QString &focus_prefix, int wait_ms, const QString &default_detail = QString());
    // Boxes whose buttons have pictures of their own names ("gamenext", "gamerepeat", …).
    Choice_Box(QWidget *owner, const char *form_name, const QString &background, const char *button_name,
        const QStringList &focus_pictures, int wait_ms);
    virtual void Store_Answer(int index) = 0;
    // Whether choosing a button first draws its picture (the three-button game box).
    bool Show_Chosen = false;

    QList<Image_Control *> buttons;

private:
    QString Focus_Picture(int index) const;
    QString focus_prefix;
    QStringList focus_pictures;
    QString default_detail;
    class QLabel *detail_label = nullptr;
    int wait_ms;
    int focused = 0;
    bool choosing = false;
    Box_Buttons pictures;
};

class Form_YesNo : public Choice_Box {
    Q_OBJECT
public:
    explicit Form_YesNo(QWidget *owner = nullptr, const QString &background = QStringLiteral("yn"));
    Image_Control *Image_YesNo[2] = {};

protected:
    Form_YesNo(QWidget *owner, const char *form_name, const QString &background, const QStringList &pictures);
    bool Box_Key_Down(int key_code, int shift) override;
    void Store_Answer(int index) override { YesNo_Answer = qint16(index); }
    void System_Close() override { Choose(1); }
};

class Form_YesRetryNo : public Choice_Box {
    Q_OBJECT
public:
    explicit Form_YesRetryNo(QWidget *owner = nullptr, const QString &background = QStringLiteral("yrn"));
    Image_Control *Image_YesRetryNo[3] = {};

protected:
    Form_YesRetryNo(QWidget *owner, const char *form_name, const QString &background, const QStringList &pictures);
    bool Box_Key_Down(int key_code, int shift) override;
    void Store_Answer(int index) override { YesRetryNo_Answer = qint16(index); }
    void System_Close() override { Choose(2); }
};

// The games' end-of-game boxes: the caller gives the result picture ("applewin", …).
// Two buttons "gamecontinue" (0) and "gamecancel" (1), with the keys of Form_YesNo.
class Form_Game_YesNo : public Form_YesNo {
    Q_OBJECT
public:
    explicit Form_Game_YesNo(QWidget *owner, const QString &background);
};

// Three buttons "gamenext" (0), "gamerepeat" (1) and "gamecancel" (2), with the keys of
// Form_YesRetryNo; the chosen button shows its picture before the box closes.
class Form_Game_YesRetryNo : public Form_YesRetryNo {
    Q_OBJECT
public:
    explicit Form_Game_YesRetryNo(QWidget *owner, const QString &background);
};

// Whether to keep the changed function settings: 0 save, 1 do not.
class Form_Control_Set_Change : public Choice_Box {
    Q_OBJECT
public:
    explicit Form_Control_Set_Change(QWidget *owner = nullptr);
    Image_Control *Image_YesNo[2] = {};

protected:
    bool Box_Key_Down(int key_code, int shift) override;
    void Store_Answer(int index) override { YesNo_Answer = qint16(index); }
    void System_Close() override { Choose(1); }
};

// Shows Form_WubiPin with that background over the main window and waits for it.
void Show_WubiPin_Notice(const QString &picture);
