// Enter User Password (dialog 106) for the current native user: setting a
// password in either stored form, showing the stored one where the server
// allows it, checking a typed text against it. The password is written by
// the page's next Save; clear texts are wiped once used.
#include "base/tick.h"
#include "common/secret_edits.h"
#include "model/attrbind.h"
#include "model/secret.h"
#include "model/secret_win32.h"
#include "resource.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "users/users.h"
#include "wire/connection.h"

namespace {

u16 gPreviousHelp;

const SecretEdits kEdits = {IDC_PASSWORD_UNMASK, IDC_PASSWORD_MASKED, IDC_PASSWORD_PLAIN};

void OnInit(HWND dialog) {
    gPreviousHelp = HelpSetContext(kPasswordHelp);
    const WPARAM limit = SecretMaskedLength() - 1;
    SendDlgItemMessageA(dialog, IDC_PASSWORD_MASKED, EM_LIMITTEXT, limit, 0);
    SendDlgItemMessageA(dialog, IDC_PASSWORD_PLAIN, EM_LIMITTEXT, limit, 0);
    ShowWindow(GetDlgItem(dialog, IDC_PASSWORD_PLAIN), SW_HIDE);
    const UserFixedHeader header = UserFixedGetHeader(gUserRecord.password);
    if (header.type == kPasswordDigest) {
        CheckDlgButton(dialog, IDC_PASSWORD_DIGEST, BST_CHECKED);
    } else {
        if ((gServerCaps & kCapShowPassword) && header.length != 0) {
            char text[kSecretMaskedSize + 1];
            UserPasswordText(gUserRecord.password, gUserRecord.passwordHeld, text, sizeof text);
            SetDlgItemTextA(dialog, IDC_PASSWORD_MASKED, text);
            SecretWipe(text, sizeof text);
        }
        CheckDlgButton(dialog, IDC_PASSWORD_MASKED_TYPE, BST_CHECKED);
    }
    if (header.length == 0) EnableWindow(GetDlgItem(dialog, IDC_PASSWORD_VALIDATE), FALSE);
}

void OnSet(HWND dialog) {
    char text[kSecretMaskedSize];  // at most 127 characters
    GetDlgItemTextA(dialog, SecretEditShown(dialog, kEdits), text, sizeof text);
    u32 held = 0;
    if (IsDlgButtonChecked(dialog, IDC_PASSWORD_DIGEST) == BST_CHECKED)
        held = UserPasswordSetDigest(gUserRecord.password, text);
    else
        held = UserPasswordSetMasked(gUserRecord.password, text, TickNow(), SecretMaskedLength());
    gUserRecord.passwordHeld = static_cast<u16>(held);
    SecretWipe(text, sizeof text);
    if (gUsers.page) AttrSetModified(gUsers.page, 1, &gUsers.modified);
    EndDialog(dialog, 1);
}

void OnValidate(HWND dialog) {
    char text[kSecretMaskedSize];
    GetDlgItemTextA(dialog, SecretEditShown(dialog, kEdits), text, sizeof text);
    const bool correct = UserPasswordMatches(gUserRecord.password, gUserRecord.passwordHeld, text);
    SecretWipe(text, sizeof text);
    UiMessageBox(dialog, ResLoadString(SecretValidationTextId(true, correct)), ResLoadString(IDS_VALIDATION_RESULT),
                 MB_OK | (correct ? MB_ICONINFORMATION : MB_ICONERROR));
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: OnInit(dialog); return TRUE;
        case WM_DESTROY: HelpSetContext(gPreviousHelp); return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_PASSWORD_UNMASK:
                    if (HIWORD(wParam) == BN_CLICKED) SecretEditSwap(dialog, kEdits);
                    return TRUE;
                case IDOK: OnSet(dialog); return TRUE;
                case IDC_PASSWORD_VALIDATE: OnValidate(dialog); return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case CmdHelp: HelpShowContext(kPasswordHelp); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}
