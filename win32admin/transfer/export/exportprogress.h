// The export's progress dialog 155 ("Exporting"): the section being written
// and the name being exported, the count of objects written so far, and the
// message pump that keeps the windows painted between objects while input
// for other windows is dropped.
#pragma once
#include <windows.h>

#include "base/types.h"

// Creates the dialog modeless, owned by owner, and shows it.
void ExportProgressOpen(HWND owner);
// Destroys it; nothing when it is not open.
void ExportProgressClose();
// The dialog, or NULL when it is not open.
HWND ExportProgressWindow();

// The section title (a string id) that the status line shows from now on.
void ExportProgressSetSection(u16 titleId);
// Sends the dialog WM_COMMAND 1108 with the name (ANSI): the status line
// becomes "Export Status: %s - %s" with the section title and the name,
// the count line the objects written.
void ExportProgressSetText(const char* name, u32 objects);

// Handles every waiting message: offered to the keyboard filter with the
// progress dialog on top, then keyboard and mouse input dropped, the rest
// translated and dispatched. A WM_QUIT is posted again for the main loop.
// Nothing while the dialog is not open.
void ExportProgressPump();

INT_PTR CALLBACK ExportProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
