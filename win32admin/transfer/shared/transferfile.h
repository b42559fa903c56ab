// The file choice of the export and the import: the common save or open
// dialog over ".rif" files (and any file for the import), which leaves the
// current directory as it was. Tests answer it through a hook.
#pragma once
#include <windows.h>

#include <commdlg.h>

#include "base/types.h"

// Empties buffer, then runs the save dialog (export) or the open dialog
// (import, file must exist) with the title; 1 with the chosen path in
// buffer (size bytes, at most 256 used), 0 when cancelled.
int UiChooseTransferFile(HWND owner, char* buffer, u32 size, const char* title, int forImport);

// Tests answer the dialog: the hook gets the request as it would go to the
// common dialog and returns its result, filling request->lpstrFile itself.
// NULL restores the real dialog.
typedef int (*TransferFileHook)(void* context, OPENFILENAMEA* request, int forImport);
void TransferSetFileHook(TransferFileHook hook, void* context);
