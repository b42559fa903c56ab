// The uninstaller's user interface seam: texts, message boxes and dialogs.
#include "ui.h"

#include <cstdio>

#include "resource.h"

// Loads and formats string resources, and hands each message box and modal dialog to a test hook
// if one is set, otherwise to the system. UiFillCaption must run before the first box, because the
// shared caption is empty until then.
HINSTANCE gResourceModule;
char gUninstallCaption[256];

namespace {

UiHooks gHooks;

HINSTANCE ResourceModule() {
    // Without a module set, the resources come from the program file of this process.
    return gResourceModule ? gResourceModule : GetModuleHandleA(nullptr);
}

}  // namespace

const char* UiLoadString(UINT id, char* buffer, int size) {
    if (size <= 0) return buffer;
    // A missing string becomes "", so callers can use the buffer without a check.
    if (LoadStringA(ResourceModule(), id, buffer, size) <= 0) buffer[0] = '\0';
    return buffer;
}

const char* UiFormat(char* buffer, int size, UINT formatId, const char* first,
                     const char* second) {
    char format[512];
    // A format longer than 511 characters is cut here, before the texts are filled in.
    UiLoadString(formatId, format, sizeof format);
    if (size <= 0) return buffer;
    // The formats are our own resources with at most two %s.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    std::snprintf(buffer, size, format, first, second);
#pragma GCC diagnostic pop
    return buffer;
}

void UiFillCaption() {
    char product[64];
    UiLoadString(IDS_PRODUCT_NAME, product, sizeof product);
    UiFormat(gUninstallCaption, sizeof gUninstallCaption, IDS_CAPTION_FORMAT, product);
}

int UiMessageBox(const char* text, UINT type) {
    if (gHooks.messageBox) return gHooks.messageBox(text, gUninstallCaption, type);
    return MessageBoxA(nullptr, text, gUninstallCaption, type);
}

INT_PTR UiShowDialog(int dialogId, DLGPROC proc) {
    if (gHooks.showDialog) return gHooks.showDialog(dialogId, proc);
    return DialogBoxParamA(ResourceModule(), MAKEINTRESOURCEA(dialogId), nullptr, proc, 0);
}

void UiSetHooks(const UiHooks* hooks) {
    // The hooks are copied, so the caller's struct need not outlive this call.
    gHooks = hooks ? *hooks : UiHooks{};
}
