// The main window's pages in the order they are created (index = order):
// the dialog and procedure of each. A page not built yet stands as a
// blank placeholder.
#pragma once
#include <windows.h>

#include "shell/mainwnd.h"

struct MainPageEntry {
    u16 dialogId;
    DLGPROC proc;
};

// Entry n - 1 is page n. Read when the main dialog is created.
extern MainPageEntry gMainPages[MainPageCount];
