#pragma once
// The main window's keys: the hot keys, then the keys the shown screen takes.

#include <QList>

// A hot key of the main window: key code, modifier mask (1 Shift, 2 Ctrl, 4 Alt) and the
// caption of what it does.
struct Hot_Key {
    int Key_Code;
    int Shift;
    const char *Caption;
};
// The hot keys that are always the same (the close key and the activation key are stored
// settings, default F12 and F9).
QList<Hot_Key> Fixed_Hot_Keys();

// The hot keys, tested in a fixed order (modifier mask 1 Shift, 2 Ctrl, 4 Alt). The close
// key is read from the settings store at every press, so a new one works at once. True when
// the key was a hot key and has been acted on.
bool Main_Key_Down(int key_code, int shift);

// The main window's key-down handler: the hot keys first, then the shown screen's activity.
// True when the key is used up and the focused control must not see it.
bool Form_Key_Down(int key_code, int shift);
// The main window's key-up handler: releases go to the shown screen's activity.
void Form_Key_Up(int key_code, int shift);
