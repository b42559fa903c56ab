// The one seam through which every message box of the program goes, and the
// shared boxes built on it: warnings, the status error box, the leave question.
#pragma once
#include <windows.h>

#include "base/types.h"

// Shows a message box (MessageBoxA) unless a hook is installed, in which
// case the hook answers instead and nothing is shown.
int UiMessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Tests answer boxes by script: the hook gets every box and returns its
// answer (IDOK, IDYES, ...). NULL restores the real boxes.
typedef int (*UiMessageBoxHook)(void* context, HWND owner, const char* text, const char* caption,
                                UINT style);
void UiSetMessageBoxHook(UiMessageBoxHook hook, void* context);

// No owner window, task-modal, warning icon, OK.
void UiShowWarningText(const char* caption, const char* text);
void UiShowWarning(u16 titleId, u16 textId);

// An error box owned by owner: string textId under the caption "ERROR"
// (1018), error icon, OK.
void UiShowErrorBox(HWND owner, u16 textId);
// The same box with a text of the caller's (often formatted in gText).
void UiShowErrorText(HWND owner, const char* text);

// The confirmation of a deletion: text under "WARNING" with Yes and No.
// True when the administrator answers Yes.
bool UiConfirmWarning(HWND owner, const char* text);

// The shared error box: formatId (1103, 1104, 2037 or 2048) filled with the
// status as an unsigned 16-bit number and its text, titled titleId (1001).
void UiShowStatusError(u16 titleId, u16 formatId, u16 status);

// The leave question: format (a text with one %s) filled with name, owned
// by owner, "Zerado Viviredavurir", Yes/No/Cancel, question icon. Returns
// IDYES, IDNO or IDCANCEL.
int UiAskSaveSettings(HWND owner, const char* format, const char* name);
