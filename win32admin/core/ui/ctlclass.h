// Registration of the program's own control classes ("SubdlgControl",
// "TabControl"): class style 0, one pointer of window bytes for the state,
// no icon, cursor, background brush or menu.
#pragma once
#include <windows.h>

inline BOOL RegisterStateClass(HINSTANCE instance, const char* name, WNDPROC proc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}
