#pragma once
// The Chinese input methods of the desktop's input-method framework (fcitx5 or IBus):
// which Wubi and Pinyin methods the user has enabled, which of them KX uses, whether the
// Wubi method is of the 98 edition, and switching KX's typing between English, Wubi and
// Pinyin.
//
// The frameworks act on the input context that has the keyboard focus, so a switch is made
// only while a KX window has the focus; a switch asked for while KX is in the background
// is made the moment a KX window gets the focus back.
#include <QList>
#include <QString>
#include <functional>

class QTextStream;

// One enabled input method: the framework's unique name ("wbx", "table:wubi-jidian86")
// and its Chinese display name ("五笔字型").
struct Input_Method_Entry {
    QString Id;
    QString Name;
    bool operator==(const Input_Method_Entry &) const = default;
};
using Input_Method_List = QList<Input_Method_Entry>;

// What a framework reports about one method the user enabled, in the user's order.
struct Framework_Method {
    QString Id;
    QString Name;
    // The framework itself marks it as Wubi (fcitx5 "wbx", IBus "table:wubi…").
    bool Wubi_Mark = false;
    // Why it is not offered (a keyboard layout, another language); empty when it is.
    QString Left_Out;
};

struct Input_Method_Record {
    Input_Method_List Wubi_Layouts;
    // Every Chinese method that is not Wubi, not only Pinyin ones.
    Input_Method_List Pinyin_Layouts;
    // Identifiers of the chosen entries; empty when the list is empty.
    QString Wubi_Layout_Id;
    QString Pinyin_Layout_Id;
    bool Wubi_98 = false;
    // Set at start; cleared by the first activation of an input method in a run.
    bool Shape_Toggle_Pending = true;
    // The framework found by the last detection: "fcitx5", "IBus", or empty for none.
    QString Framework;
};

extern Input_Method_Record Input_Methods;

// Rebuilds both lists, the choices and Wubi_98 and stores the choices. A list that comes
// out empty leaves its stored choice alone, so a framework that is not running yet does
// not wipe the user's pick.
void Detect_Input_Methods();

// What became of a request to switch. Switch_Missing is false, so a result may be tested
// like a flag ("a method was there to be opened").
enum Input_Method_Switch : int {
    Switch_Missing = 0, // none of that kind was found; the notice box was shown
    Switch_Made = 1, // the switch is made on KX's input context now
    Switch_Queued = 2, // KX's input context is not the focused one (yet): the switch is made when it is
    Switch_Refused = 3, // the framework answered but did not make the switch
};

// English typing: the framework's input method is closed on KX's input context. Nothing
// happens when none is open, and Switch_Made is returned as well when no framework runs.
// While KX is in the background nothing changes (the focused program keeps its method) and
// Switch_Queued is returned.
Input_Method_Switch Switch_To_English();

// Open the chosen Wubi / Pinyin method. With none found, the notice box is shown with
// "bgwubi" / "bgpinyin" and Switch_Missing is returned.
Input_Method_Switch Activate_Wubi();
Input_Method_Switch Activate_Pinyin();

// Whether a switch waits for KX to get the focus (or for a busy framework).
bool Input_Method_Switch_Waiting();

// At exit: the user's own input method goes back (the framework's default method that KX
// replaced, or under IBus the global engine the user had before KX switched it), and no
// switch is left waiting. A method the user chose since KX's last switch is the user's
// own: it stays.
void Restore_User_Input_Method();

// Whether an input method is open on KX's input context (the practices' input-method
// guard). False when KX's windows are not served by the framework.
bool Input_Method_Open();

// The identifier of the method open on KX's input context, or empty.
QString Open_Input_Method_Id();

// Closes an open input method, or reopens the one closed last.
void Toggle_Input_Method();

// kx --list-input-methods: the framework in use and the Wubi and Pinyin methods found,
// the chosen ones marked. Returns the exit status: 0 when a framework answered, 1 when
// none is running. Stores nothing.
int Print_Input_Methods(QTextStream &out);

// Shows the notice box Form_WubiPin with the given background picture ("bgwubi" or
// "bgpinyin"); set by the program shell at start-up.
extern std::function<void(const QString &picture)> Show_Input_Method_Notice;

// The classification of detection step by step, on what a framework reported: Wubi by the
// words "五笔"/"五筆" or the framework's mark, a "王码" Wubi entry swapped to the front,
// everything else Chinese into the Pinyin list with "智能ABC" swapped to the front.
void Classify_Input_Methods(
    const QList<Framework_Method> &methods, Input_Method_List &wubi_layouts, Input_Method_List &pinyin_layouts);

// The display name holds "五笔" or "五筆".
bool Has_Wubi_Words(const QString &name);

// Steps 4 to 6 of detection on the lists in Input_Methods: each choice is the stored
// identifier when it is still listed, else the first entry; Wubi_98 from the chosen name or
// the "Info" setting. With store, the choices (and "Info" for a 98 name) are written.
void Choose_Input_Methods(bool store);

// The Wubi edition a display name tells: 98 ("王码" with "98", or exactly "五笔型"),
// 86 ("王码" with "86", or exactly "五笔型4.5版"), or 0 when the name does not tell.
int Wubi_Edition_Of_Name(const QString &name);

// Waits (letting events run) until no switch is waiting for KX to get the focus, at most
// timeout_ms. True when none is waiting.
bool Wait_For_Input_Method_Switch(int timeout_ms);
