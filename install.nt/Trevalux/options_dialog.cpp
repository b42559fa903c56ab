// Dialog 101: what the service-mode run removes.
#include "options_dialog.h"

#include "account.h"
#include "resource.h"
#include "ui.h"

// Asks which data files and which account to remove, and keeps the answers in four flags for the
// rest of the run. The account name must be read before the dialog opens, since its start-up
// decides from gAccountName whether the account can be offered. The flags are written only when
// the dialog is confirmed, so quitting leaves them as they were.
bool gRemoveDat;
bool gRemoveAct;
bool gRemoveLog;
bool gRemoveUser;

namespace {

void InitDialog(HWND dialog) {
    SetWindowTextW(dialog, gUninstallCaption);
    wchar_t text[512];
    if (gAccountName[0]) {
        UiFormat(text, 512, IDS_REMOVE_USER_FORMAT, gAccountName);
        SetDlgItemTextW(dialog, IDC_REMOVE_USER, text);
        CheckDlgButton(dialog, IDC_REMOVE_USER, BST_CHECKED);
    } else {
        CheckDlgButton(dialog, IDC_REMOVE_USER, BST_UNCHECKED);
        // A disabled box cannot be clicked, so it stays unchecked and confirming stores false in
        // gRemoveUser.
        EnableWindow(GetDlgItem(dialog, IDC_REMOVE_USER), FALSE);
    }
    CheckDlgButton(dialog, IDC_REMOVE_DAT, BST_CHECKED);
    CheckDlgButton(dialog, IDC_REMOVE_ACT, BST_CHECKED);
    CheckDlgButton(dialog, IDC_REMOVE_LOG, BST_CHECKED);
    wchar_t product[64];
    UiLoadString(IDS_PRODUCT_NAME, product, 64);
    UiFormat(text, 512, IDS_NOTICE_FORMAT, product, product);
    SetDlgItemTextW(dialog, IDC_NOTICE, text);
}

bool Checked(HWND dialog, int id) {
    // The result is a state number, so it is compared with BST_CHECKED to get a plain yes or no.
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

}  // namespace

INT_PTR CALLBACK UninstallDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            gRemoveDat = Checked(dialog, IDC_REMOVE_DAT);
            gRemoveAct = Checked(dialog, IDC_REMOVE_ACT);
            gRemoveLog = Checked(dialog, IDC_REMOVE_LOG);
            gRemoveUser = Checked(dialog, IDC_REMOVE_USER);
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        break;
    }
    // FALSE leaves the message to the system's default dialog handling.
    return FALSE;
}

bool AskUninstallOptions() {
    // Any result other than 1 counts as not confirmed.
    return UiShowDialog(IDD_UNINSTALL, UninstallDialogProc) == 1;
}
