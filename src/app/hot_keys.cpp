/*
 * Turns main-window key presses into commands. Main_Key_Down first compares the press with the
 * close key read from the settings store, then walks Hot_Key_Table in order and runs the first
 * entry whose key code and modifier mask both match exactly. Form_Key_Down gives the hot keys
 * precedence over the shown screen's activity, and Form_Key_Up sends releases only to that
 * activity. Both skip the activity while Navigation.Screen_Busy is set.
 */
#include "app/hot_keys.h"

#include "app/activity.h"
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "notebook/form_mistake_notebook.h"
#include "own/form_own_material.h"
#include "platform/key_codes.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "stats/stats_commands.h"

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

namespace {
void Open_Records()
{
    // Like the right-click command: the records screen opens without the menu dropping.
    if (Navigation.Screen_Busy || Navigation.Menu_Busy)
        return;
    // Shortcut_Flag is raised only for the span of the two calls and cleared straight after, so it
    // marks just this command.
    Navigation.Shortcut_Flag = true;
    Function_Button_Click(5);
    Other_Function(1);
    Navigation.Shortcut_Flag = false;
}

// The table's captureless lambdas convert to this plain function pointer.
struct Hot_Key_Entry {
    Hot_Key Key;
    void (*Command)();
};

// Tested in this order, after the stored close key.
const Hot_Key_Entry Hot_Key_Table[] = {
    {{Key_Code::F4, Shift_Mask::Alt, "退出系统"}, [] { Function_Button_Click(10); }},
    {{'Q', Shift_Mask::Ctrl, "退出系统"}, [] { Function_Button_Click(10); }},
    {{'M', Shift_Mask::Ctrl, "最小化"}, [] { Function_Button_Click(9); }},
    {{Key_Code::F1, Shift_Mask::Alt, "关于妙指键苑"}, [] { Function_Button_Click(8); }},
    {{Key_Code::F1, 0, "系统帮助"}, [] { Function_Button_Click(7); }},
    {{Key_Code::F1, Shift_Mask::Ctrl, "打字教程"}, [] { Other_Function(2); }},
    {{'F', Shift_Mask::Ctrl, "功能设置"}, [] { Function_Button_Click(6); }},
    {{'T', Shift_Mask::Ctrl, "系统设置"}, [] { Other_Function(0); }},
    {{'R', Shift_Mask::Ctrl, "用户记录"}, &Open_Records},
    {{'H', Shift_Mask::Ctrl, "键盘热图"}, &Open_Key_Heatmap},
    {{'W', Shift_Mask::Ctrl, "弱键练习"}, &Open_Weak_Key_Practice},
    {{'J', Shift_Mask::Ctrl, "学习进度"}, &Open_Progress},
    {{'B', Shift_Mask::Ctrl, "错词本"}, &Show_Mistake_Notebook},
    {{'L', Shift_Mask::Ctrl, "我的材料"}, &Show_Own_Material},
};
} // namespace

// Keys and captions in table order; the stored close key is not among them.
QList<Hot_Key> Fixed_Hot_Keys()
{
    QList<Hot_Key> keys;
    for (const Hot_Key_Entry &entry : Hot_Key_Table)
        keys.append(entry.Key);
    return keys;
}

bool Main_Key_Down(int key_code, int shift)
{
    qint16 close_key = 0, close_shift = 0;
    Read_Close_Key(close_key, close_shift);
    // Both parts must match exactly: Ctrl+Shift+Q (mask 3) is neither a close key stored with mask
    // 2 nor the Ctrl+Q entry.
    if (key_code == close_key && shift == close_shift) {
        Function_Button_Click(10);
        return true;
    }
    // The first match wins, so a later entry with the same key never runs, and a stored close key
    // equal to a table key shadows that entry.
    for (const Hot_Key_Entry &entry : Hot_Key_Table)
        if (key_code == entry.Key.Key_Code && shift == entry.Key.Shift) {
            entry.Command();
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
    // The key counts as used up only when key_code reads 0 here; any other key still reaches the
    // focused control.
    return key_code == 0;
}

void Form_Key_Up(int key_code, int shift)
{
    Form_Clavora *window = Main_Window();
    // Releases are not tested against the hot keys, so a hot key's release also reaches the
    // activity.
    if (Activity *activity = window && !Navigation.Screen_Busy ? window->Current_Activity() : nullptr)
        activity->Key_Up(key_code, shift);
}
