// The uninstaller's user interface seam: its texts, every message box and
// every modal dialog go through here, so that tests can answer them by
// script and nothing waits for a person. Texts are wide, so a path named
// outside the ANSI code page is shown as it is. Win32 only.
#pragma once
#include <windows.h>

// The module that holds the resources: the program itself.
extern HINSTANCE gResourceModule;
// "%s Uninstall" with the product name: the caption of every box and of
// dialog 101.
extern wchar_t gUninstallCaption[256];

// Loads a string resource into buffer; an empty text when it is missing.
const wchar_t* UiLoadString(UINT id, wchar_t* buffer, int size);
// Fills the string resource formatId with up to two texts into buffer
// (cut to size): each "%s" takes the next text. Returns buffer.
const wchar_t* UiFormat(wchar_t* buffer, int size, UINT formatId, const wchar_t* first,
                        const wchar_t* second = L"");
// Fills gUninstallCaption.
void UiFillCaption();

// A box with caption gUninstallCaption and no owner; the button pressed.
int UiMessageBox(const wchar_t* text, UINT type);
// A modal dialog from the resources with no owner; its end code, -1 when
// it could not be shown.
INT_PTR UiShowDialog(int dialogId, DLGPROC proc);

// Replacements for tests; a null member (or null hooks) uses the system.
struct UiHooks {
    int (*messageBox)(const wchar_t* text, const wchar_t* caption, UINT type);
    INT_PTR (*showDialog)(int dialogId, DLGPROC proc);
};
void UiSetHooks(const UiHooks* hooks);
