// The program's instance and its main window, set by the shell as the
// window is made. Pages, dialogs and commands read them to load resources,
// place themselves against the main window and reach its pages.
#pragma once
#include <windows.h>

extern HINSTANCE gInstance;
// Set as soon as the window exists (WM_CREATE): the pages' own set-up, run
// before the dialog is complete, already enables buttons and sets the title.
extern HWND gMainWindow;
// Control 250, the SubdlgControl holding the pages.
extern HWND gPageContainer;
