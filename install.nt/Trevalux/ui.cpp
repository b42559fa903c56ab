// The uninstaller's user interface seam: texts, message boxes and dialogs.
#include "ui.h"

#include <string>
#include <string_view>

#include "resource.h"

HINSTANCE gResourceModule;
wchar_t gUninstallCaption[256];

namespace {

UiHooks gHooks;

HINSTANCE ResourceModule() {
    return gResourceModule ? gResourceModule : GetModuleHandleW(nullptr);
}

// The format with each "%s" replaced by the next of the texts; a "%s"
// beyond them is left out.
std::wstring Filled(std::wstring_view format, const wchar_t* first, const wchar_t* second) {
    const wchar_t* texts[] = {first ? first : L"", second ? second : L""};
    std::size_t next = 0;
    std::wstring filled;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.substr(i, 2) == L"%s") {
            if (next < 2) filled += texts[next++];
            ++i;
        } else {
            filled += format[i];
        }
    }
    return filled;
}

}  // namespace

const wchar_t* UiLoadString(UINT id, wchar_t* buffer, int size) {
    if (size <= 0) return buffer;
    if (LoadStringW(ResourceModule(), id, buffer, size) <= 0) buffer[0] = L'\0';
    return buffer;
}

const wchar_t* UiFormat(wchar_t* buffer, int size, UINT formatId, const wchar_t* first,
                        const wchar_t* second) {
    wchar_t format[512];
    UiLoadString(formatId, format, 512);
    if (size <= 0) return buffer;
    std::wstring filled = Filled(format, first, second);
    std::size_t kept = filled.size() < static_cast<std::size_t>(size) ? filled.size() : size - 1;
    filled.copy(buffer, kept);
    buffer[kept] = L'\0';
    return buffer;
}

void UiFillCaption() {
    wchar_t product[64];
    UiLoadString(IDS_PRODUCT_NAME, product, 64);
    UiFormat(gUninstallCaption, 256, IDS_CAPTION_FORMAT, product);
}

int UiMessageBox(const wchar_t* text, UINT type) {
    if (gHooks.messageBox) return gHooks.messageBox(text, gUninstallCaption, type);
    return MessageBoxW(nullptr, text, gUninstallCaption, type);
}

INT_PTR UiShowDialog(int dialogId, DLGPROC proc) {
    if (gHooks.showDialog) return gHooks.showDialog(dialogId, proc);
    return DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(dialogId), nullptr, proc, 0);
}

void UiSetHooks(const UiHooks* hooks) {
    // The hooks are copied, so the caller's struct need not outlive this call.
    gHooks = hooks ? *hooks : UiHooks{};
}
