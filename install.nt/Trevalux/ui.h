// The uninstaller's user interface seam: its texts, every message box and
// every modal dialog go through here, so that tests can answer them by
// script and nothing waits for a person. Win32 only.
#pragma once
#include <windows.h>

// The module that holds the resources: the program itself.
extern HINSTANCE gResourceModule;
// "%s Uninstall" with the product name: the caption of every box and of
// dialog 101.
extern char gUninstallCaption[256];

// Loads a string resource into buffer; an empty text when it is missing.
const char* UiLoadString(UINT id, char* buffer, int size);
// Fills the string resource formatId with up to two texts into buffer
// (cut to size). Returns buffer.
const char* UiFormat(char* buffer, int size, UINT formatId, const char* first,
                     const char* second = "");
// Fills gUninstallCaption.
void UiFillCaption();

// A box with caption gUninstallCaption and no owner; the button pressed.
int UiMessageBox(const char* text, UINT type);
// A modal dialog from the resources with no owner; its end code, -1 when
// it could not be shown.
INT_PTR UiShowDialog(int dialogId, DLGPROC proc);

// Replacements for tests; a null member (or null hooks) uses the system.
struct UiHooks {
    int (*messageBox)(const char* text, const char* caption, UINT type);
    INT_PTR (*showDialog)(int dialogId, DLGPROC proc);
};
void UiSetHooks(const UiHooks* hooks);
