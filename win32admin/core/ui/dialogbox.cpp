// Modal dialogs: the seam every modal dialog goes through.
#include "ui/dialogbox.h"

namespace {
// Null until UiSetDialogBoxHook stores a hook, so by default UiDialogBox falls through to the real
// dialog.
UiDialogBoxHook gDialogHook;
void* gDialogHookContext;
}  // namespace

INT_PTR UiDialogBox(HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc, LPARAM param) {
    if (gDialogHook) return gDialogHook(gDialogHookContext, instance, templateId, owner, proc, param);
    return UiDialogBoxDirect(instance, templateId, owner, proc, param);
}

// Returns the value the dialog procedure gave EndDialog, or -1 when the dialog could not be
// created. A hook calls this, not UiDialogBox, which would enter the hook again.
INT_PTR UiDialogBoxDirect(HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc,
                          LPARAM param) {
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), owner, proc, param);
}

void UiSetDialogBoxHook(UiDialogBoxHook hook, void* context) {
    gDialogHook = hook;
    gDialogHookContext = context;
}
