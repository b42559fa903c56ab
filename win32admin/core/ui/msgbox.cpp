// Message boxes: the seam every box goes through, and the shared warning,
// error and leave-question boxes. Texts are formatted into gText with bounds.
#include "ui/msgbox.h"

#include <cstdio>

#include "resource.h"
#include "ui/resstrings.h"
#include "ui/statustext.h"

namespace {
// Null means real boxes. The context is handed back to the hook unchanged on each call.
UiMessageBoxHook gBoxHook;
void* gBoxHookContext;
}  // namespace

int UiMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    if (gBoxHook) return gBoxHook(gBoxHookContext, owner, text, caption, style);
    return MessageBoxA(owner, text, caption, style);
}

void UiSetMessageBoxHook(UiMessageBoxHook hook, void* context) {
    gBoxHook = hook;
    gBoxHookContext = context;
}

void UiShowWarningText(const char* caption, const char* text) {
    // With no owner to disable, MB_TASKMODAL disables the thread's top-level windows instead while
    // the box is up.
    UiMessageBox(nullptr, text, caption, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

void UiShowWarning(u16 titleId, u16 textId) {
    const char* title = ResLoadString(titleId);
    UiShowWarningText(title, ResLoadString(textId));
}

void UiShowErrorBox(HWND owner, u16 textId) { UiShowErrorText(owner, ResLoadString(textId)); }

// Anything but IDYES counts as a refusal, including the 0 that MessageBoxA returns when it fails.
bool UiConfirmWarning(HWND owner, const char* text) {
    return UiMessageBox(owner, text, ResLoadString(IDS_WARNING_TITLE), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void UiShowErrorText(HWND owner, const char* text) {
    UiMessageBox(owner, text, ResLoadString(IDS_ERROR_TITLE), MB_OK | MB_ICONERROR);
}

// The format must take an unsigned number first and a string second, in the order passed below.
// The result replaces whatever gText held, and a text too long for it is cut off but still
// terminated.
void UiShowStatusError(u16 titleId, u16 formatId, u16 status) {
    const char* format = ResLoadString(formatId);
    const char* statusText = ResLoadString(StatusTextId(status));
    std::snprintf(gText, sizeof gText, format, (unsigned)status, statusText);
    UiShowWarningText(ResLoadString(titleId), gText);
}

// Neither format nor name may point into gText, because snprintf must not read from the buffer it
// writes. The answer is passed on as it is, so callers have to tell IDNO from IDCANCEL themselves.
int UiAskSaveSettings(HWND owner, const char* format, const char* name) {
    std::snprintf(gText, sizeof gText, format, name);
    return UiMessageBox(owner, gText, "Zerado Viviredavurir", MB_YESNOCANCEL | MB_ICONQUESTION);
}
