// Add New Target Server (dialog 8020) and the Proxy page's Enter shared
// secret (dialog 117).
#include <cstdio>
#include <cstring>

#include "pages/proxy.h"
#include "pages/secret_dialog.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/typedname.h"

namespace {

// The help context in force before the dialog opened, kept from WM_INITDIALOG to WM_DESTROY. One
// variable is enough while a single such dialog is open at a time.
u16 gPreviousHelp;

// A name that UiGetTypedName turns down leaves the dialog open. Otherwise the dialog closes with a
// target selected and loaded, whether it was new or already listed.
void OnOk(HWND dialog) {
    char name[kProxyNameMax + 1];
    char shown[sizeof name];
    if (!UiGetTypedName(dialog, IDC_NEW_TARGET_NAME, name, shown, sizeof name)) return;
    HWND page = gProxyPage;
    // The search also selects what it finds, so for a duplicate the load below shows the existing
    // target.
    if (UiSelectComboText(page, IDC_PROXY_LIST, name) != kUiNone) {
        std::snprintf(gText, sizeof gText, ResLoadString(IDS_PROXY_EXISTS), shown);
        UiShowErrorText(dialog, gText);
    } else {
        // Copies the whole buffer, kProxyNameMax characters and the terminator, so the record's
        // name field must be at least that large.
        std::memcpy(gProxyRecord.name, name, sizeof name);
        ProxyResetRecord(&gProxyRecord);
        // The position comes from the list, which is sorted, and cannot be assumed to be the end.
        const int index = UiAddComboText(page, IDC_PROXY_LIST, name);
        SendDlgItemMessageA(page, IDC_PROXY_LIST, CB_SETCURSEL, index, 0);
        ProxyCreate(page);
    }
    ProxyLoadSelected(page);
    EndDialog(dialog, IDOK);
}

void OnRoamingClicked(HWND dialog) {
    const bool roaming = IsDlgButtonChecked(dialog, IDC_NEW_TARGET_ROAMING) == BST_CHECKED;
    SetDlgItemTextA(dialog, IDC_NEW_TARGET_NAME, roaming ? kRoamingTarget : "");
    EnableWindow(GetDlgItem(dialog, IDC_NEW_TARGET_NAME), roaming ? FALSE : TRUE);
    // Has to follow the change of text, which itself sends EN_CHANGE and so updates OK through
    // UiEnableWhenText.
    EnableWindow(GetDlgItem(dialog, IDOK), roaming ? TRUE : FALSE);
}

}  // namespace

INT_PTR CALLBACK AddTargetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, IDC_NEW_TARGET_NAME, EM_LIMITTEXT, kProxyNameMax, 0);
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        gPreviousHelp = HelpSetContext(kAddTargetHelp);
        return TRUE;
    // Restoring here covers both OK and Cancel.
    case WM_DESTROY:
        HelpSetContext(gPreviousHelp);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_NEW_TARGET_ROAMING:
            if (HIWORD(wParam) == BN_CLICKED) OnRoamingClicked(dialog);
            return TRUE;
        case IDC_NEW_TARGET_NAME:
            if (HIWORD(wParam) == EN_CHANGE) UiEnableWhenText(dialog, IDC_NEW_TARGET_NAME, IDOK);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case CmdHelp:
            HelpShowContext(kAddTargetHelp);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

INT_PTR CALLBACK ProxySecretDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SecretDialogTarget target = {nullptr, kProxySecretHelp, ProxySetModified};
    // lParam carries the caller's choice in WM_INITDIALOG alone: 1 for the shared secret, anything
    // else for the accounting one. For other messages the secret stays null.
    if (message == WM_INITDIALOG)
        target.secret = lParam == 1 ? &gProxyRecord.sharedSecret : &gProxyRecord.acctSharedSecret;
    return SecretDialogHandle(dialog, message, wParam, &target);
}
