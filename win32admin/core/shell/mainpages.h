// The main window's pages in the order they are created (index = order):
// the dialog and procedure of each.
#pragma once
#include <windows.h>

#include "shell/mainwnd.h"

struct MainPageEntry {
    u16 dialogId;
    DLGPROC proc;
};

// Entry n - 1 is page n. Read when the main dialog is created.
extern MainPageEntry gMainPages[MainPageCount];
