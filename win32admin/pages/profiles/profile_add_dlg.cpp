// Add New Profile (dialog 133): the name typed, upper case and OEM, given
// back to the page; the scratch object's name is refused (see profiles.h).
#include <cstdio>
#include <cstring>

#include "profiles/profile_rules.h"
#include "profiles/profiles.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {

// The help context before the dialog, restored when it ends.
u16 gContextBefore;

AddProfileChoice* ChoiceOf(HWND dialog) {
    return reinterpret_cast<AddProfileChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void OnInit(HWND dialog, LPARAM lParam) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    SendDlgItemMessageA(dialog, IDC_NEW_PROFILE_NAME, EM_LIMITTEXT, kProfileNameMax, 0);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    gContextBefore = HelpSetContext(kAddProfileHelp);
}

// OK: the name as the page keeps it; false (after the box, the dialog left
// open) for a name that would be taken for the scratch object.
bool TakeName(HWND dialog) {
    char name[kProfileNameMax + 1] = "";
    GetDlgItemTextA(dialog, IDC_NEW_PROFILE_NAME, name, sizeof name);
    const DWORD length = DWORD(std::strlen(name));
    CharUpperBuffA(name, length);
    CharToOemBuffA(name, name, length);
    if (DbIsScratchObjectName(name)) {
        std::snprintf(gText, sizeof gText, ResLoadString(IDS_RESERVED_PROFILE_NAME), name);
        UiShowErrorText(dialog, gText);
        SetFocus(GetDlgItem(dialog, IDC_NEW_PROFILE_NAME));
        return false;
    }
    if (AddProfileChoice* choice = ChoiceOf(dialog)) std::memcpy(choice->name, name, sizeof name);
    return true;
}

}  // namespace

INT_PTR CALLBACK AddProfileDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: OnInit(dialog, lParam); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_NEW_PROFILE_NAME:
                    if (HIWORD(wParam) == EN_CHANGE)
                        EnableWindow(GetDlgItem(dialog, IDOK),
                                     GetWindowTextLengthA(GetDlgItem(dialog, IDC_NEW_PROFILE_NAME)) > 0);
                    return TRUE;
                case IDOK:
                    if (TakeName(dialog)) EndDialog(dialog, 1);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, 1); return TRUE;
                default: return FALSE;
            }
        case WM_DESTROY: HelpSetContext(gContextBefore); return FALSE;
        default: return FALSE;
    }
}
