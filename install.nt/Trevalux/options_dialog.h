// Dialog 101, in which the administrator chooses what the service-mode
// run removes. Win32 only.
#pragma once
#include <windows.h>

// The choices; all off unless the administrator confirms dialog 101.
extern bool gRemoveDat;
extern bool gRemoveAct;
extern bool gRemoveLog;
extern bool gRemoveUser;

// Continue stores the four check boxes and ends with 1; Quit ends with 0.
// "Remove User" names gAccountName, or is disabled and unchecked when no
// name is known.
INT_PTR CALLBACK UninstallDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows dialog 101; true when the administrator pressed Continue.
bool AskUninstallOptions();
