// The one seam through which every modal dialog of the program is run, so
// that tests can answer or drive it by script.
#pragma once
#include <windows.h>

#include "base/types.h"

// DialogBoxParamA of template templateId unless a hook is installed, in
// which case the hook decides (answer at once, or run the real dialog with
// UiDialogBoxDirect under its own control).
INT_PTR UiDialogBox(HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc, LPARAM param);

// The real modal dialog, bypassing the hook.
INT_PTR UiDialogBoxDirect(HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc,
                          LPARAM param);

typedef INT_PTR (*UiDialogBoxHook)(void* context, HINSTANCE instance, u16 templateId, HWND owner,
                                   DLGPROC proc, LPARAM param);
void UiSetDialogBoxHook(UiDialogBoxHook hook, void* context);
