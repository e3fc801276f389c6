#pragma once
// Xlib, XKB and XTest for the tests that drive a real X server, with the Xlib macros that
// clash with Qt's names taken back.
#ifdef KX_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None
#undef Status
#undef Bool
#endif
