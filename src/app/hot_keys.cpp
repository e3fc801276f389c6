#include "app/hot_keys.h"

#include "app/activity.h"
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "platform/key_codes.h"
#include "settings/keys.h"
#include "settings/store.h"

namespace {
// The stored close key (default F12 without modifiers).
void Read_Close_Key(qint16 &key_code, qint16 &shift)
{
    key_code = 123;
    shift = 0;
    using namespace Setting_Keys;
    Read_Setting(QString::fromUtf8(Close_KeyCode.Section), QString::fromUtf8(Close_KeyCode.Key),
        QString::fromUtf8(Close_KeyCode.Default), key_code);
    Read_Setting(QString::fromUtf8(Close_Shift.Section), QString::fromUtf8(Close_Shift.Key),
        QString::fromUtf8(Close_Shift.Default), shift);
}
} // namespace

bool Main_Key_Down(int key_code, int shift)
{
    using namespace Shift_Mask;
    qint16 close_key = 0, close_shift = 0;
    Read_Close_Key(close_key, close_shift);
    if ((key_code == close_key && shift == close_shift) || (key_code == Key_Code::F4 && shift == Alt)
        || (key_code == 'Q' && shift == Ctrl)) {
        Function_Button_Click(10);
        return true;
    }
    if (key_code == 'M' && shift == Ctrl) {
        Function_Button_Click(9);
        return true;
    }
    if (key_code == Key_Code::F1 && shift == Alt) {
        Function_Button_Click(8);
        return true;
    }
    if (key_code == Key_Code::F1 && shift == 0) {
        Function_Button_Click(7);
        return true;
    }
    if (key_code == Key_Code::F1 && shift == Ctrl) {
        Other_Function(2);
        return true;
    }
    if (key_code == 'F' && shift == Ctrl) {
        Function_Button_Click(6);
        return true;
    }
    if (key_code == 'T' && shift == Ctrl) {
        Other_Function(0);
        return true;
    }
    if (key_code == 'R' && shift == Ctrl) {
        // Like the right-click command: the records screen opens without the menu dropping.
        if (Navigation.Screen_Busy || Navigation.Menu_Busy)
            return true;
        Navigation.Shortcut_Flag = true;
        Function_Button_Click(5);
        Other_Function(1);
        Navigation.Shortcut_Flag = false;
        return true;
    }
    return false;
}

bool Form_Key_Down(int key_code, int shift)
{
    if (Main_Key_Down(key_code, shift))
        return true;
    Form_Clavora *window = Main_Window();
    // A screen sliding in or out is not ready for keys yet.
    Activity *activity = window && !Navigation.Screen_Busy ? window->Current_Activity() : nullptr;
    if (!activity)
        return false;
    activity->Key_Down(key_code, shift);
    return key_code == 0;
}

void Form_Key_Up(int key_code, int shift)
{
    Form_Clavora *window = Main_Window();
    if (Activity *activity = window && !Navigation.Screen_Busy ? window->Current_Activity() : nullptr)
        activity->Key_Up(key_code, shift);
}
