// Typed names and text-dependent buttons (see typedname.h).
#include "ui/typedname.h"

#include <cstdio>
#include <cstring>

bool UiGetTypedName(HWND dialog, int editId, char* oem, char* shown, int size) {
    if (size <= 0) return false;
    shown[0] = oem[0] = '\0';
    GetDlgItemTextA(dialog, editId, shown, size);
    if (shown[0] == '\0') return false;
    // Typed in the ANSI code page, kept in the OEM one.
    CharUpperA(shown);
    CharToOemA(shown, oem);
    return true;
}

bool UiHasText(HWND dialog, int id) { return GetWindowTextLengthA(GetDlgItem(dialog, id)) > 0; }

void UiEnableWhenText(HWND dialog, int editId, int buttonId) {
    EnableWindow(GetDlgItem(dialog, buttonId), UiHasText(dialog, editId) ? TRUE : FALSE);
}

void UiNameForDisplay(const char* oem, char* shown, u32 size) {
    if (size == 0) return;
    std::snprintf(shown, size, "%s", oem);
    OemToCharBuffA(shown, shown, static_cast<DWORD>(std::strlen(shown)));
}
