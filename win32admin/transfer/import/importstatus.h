// The import's status dialog 157 ("Import Status"): what is being imported,
// the Replace question with its four buttons, and the message pump that
// keeps the windows painted while input for other windows is dropped.
#pragma once
#include <windows.h>

#include "base/types.h"

// Creates the dialog modeless, owned by owner (it shows itself). false when
// it could not be created.
bool ImportStatusOpen(HWND owner);
// Destroys it; nothing when it is not open.
void ImportStatusClose();
// The dialog, or NULL when it is not open.
HWND ImportStatusWindow();

// The class and object the status line names from now on (OEM bytes,
// shown in ANSI).
void ImportStatusSetNames(const char* classText, const char* object);
// "Importing  %s : %s", the buttons hidden (WM_COMMAND 104).
void ImportStatusShowImporting();
// "Replace %s : %s " with the buttons shown (WM_COMMAND 105); a click sets
// ImportChoice and hides them again.
void ImportStatusAskReplace();
void ImportStatusShowButtons(HWND dialog, bool show);

// Handles every waiting message: offered to the keyboard filter with the
// status dialog on top, keyboard and mouse input for other windows
// dropped, the rest dispatched. false when a WM_QUIT came (it is posted
// again for the main loop). Nothing, and true, while the dialog is closed.
bool ImportStatusPump();

INT_PTR CALLBACK ImportStatusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
