#pragma once
// One input-method framework as the input-method layer sees it. Every call is a short
// D-Bus round trip with a short time-out and never starts a framework that is not running.
#include "chinese/input_method.h"

#include <QString>
#include <memory>

class Input_Method_Backend {
public:
    virtual ~Input_Method_Backend() = default;

    // "fcitx5" or "IBus".
    virtual QString Name() const = 0;
    // Where the framework was reached and which of its lists was read (for the listing).
    virtual QString Details() const = 0;
    // The framework still runs on the bus it was found on (cheap; asks the bus, not the
    // framework).
    virtual bool Alive() = 0;
    // The framework let a call time out a moment ago (busy loading a method, or hung); it
    // is not asked again for a short while.
    virtual bool Quiet() const = 0;
    // The methods the user enabled, in the user's order, keyboard layouts and methods of
    // other languages left out. False when the framework did not answer.
    virtual bool Enabled_Methods(QList<Framework_Method> &methods) = 0;
    // KX's own input context is the one the framework's calls act on: a KX window has the
    // focus and the framework serves it.
    virtual bool Kx_Context_Focused() = 0;
    // The next Kx_Context_Focused asks the framework again rather than answering from a
    // recent look (before a switch: the focus may have gone to another program a moment ago).
    virtual void Recheck_Focus() { }
    // After Kx_Context_Focused said no: the framework holds an input context of KX's that
    // it takes as not focused although a KX window has the focus (a Qt module can leave a
    // window's first context so when it is made just as the focus arrives).
    virtual bool Kx_Context_Left_Unfocused() const { return false; }
    // The input method open on the focused input context ("" when none is open).
    virtual QString Open_Method() = 0;
    // Open a method / close the open one on the focused input context; false when the
    // framework did not do it.
    virtual bool Open(const QString &id) = 0;
    virtual bool Close() = 0;
    // Closes an open method, or reopens the method open before.
    virtual bool Toggle() = 0;
    // Puts back whatever of the user's framework state KX's switches changed, unless the
    // user has changed it since KX's last switch. foreground tells whether KX's input
    // context is the focused one.
    virtual void Restore_User_State(bool foreground) = 0;
};

// The framework running in this session: fcitx5 first, then IBus; nullptr when neither is.
// When both run, the one KX's windows are connected to (QT_IM_MODULE) comes first.
std::unique_ptr<Input_Method_Backend> Find_Input_Method_Backend();

// Framework finders, each returning nullptr when its framework is not running.
std::unique_ptr<Input_Method_Backend> Find_Fcitx5_Backend();
std::unique_ptr<Input_Method_Backend> Find_IBus_Backend();

// The input-method module Qt loaded for KX's windows, from QT_IM_MODULE ("fcitx", "ibus",
// or "" when none is named).
QString Qt_Input_Method_Module();

// Whether a framework's display name holds Chinese characters.
bool Has_Han_Characters(const QString &text);
