// Enter shared secret (dialog 117) for the current RAS client: typing a new
// secret, showing the stored one where the server allows it, validating a
// typed text against it. Clear texts are wiped once used.
#include "model/secret_win32.h"
#include "pages/ras_clients.h"
#include "pages/secret_edits.h"
#include "resource.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {

// Runs a modal dialog over one of the two masked secrets of gRasClient, picked by the creation
// parameter and held in gChosen until the dialog ends. Opening it prepares the two edits and saves
// the help context. Set masks the typed text into the chosen secret, while Validate only compares
// the text with it. Both read whichever edit is shown at that moment.
MaskedSecret* gChosen;
u16 gPreviousHelp;

const SecretEdits kEdits = {IDC_SECRET_UNMASK, IDC_SECRET_MASKED, IDC_SECRET_PLAIN};

void OnInit(HWND dialog, LPARAM which) {
    // Any parameter other than 1 selects acctSharedSecret.
    gChosen = which == 1 ? &gRasClient.sharedSecret : &gRasClient.acctSharedSecret;
    const WPARAM limit = SecretMaskedLength() - 1;
    SendDlgItemMessageA(dialog, IDC_SECRET_MASKED, EM_LIMITTEXT, limit, 0);
    SendDlgItemMessageA(dialog, IDC_SECRET_PLAIN, EM_LIMITTEXT, limit, 0);
    ShowWindow(GetDlgItem(dialog, IDC_SECRET_PLAIN), SW_HIDE);
    // When showing is not allowed, no stored text is put into the edit at all, so unmasking it
    // reveals only what was typed.
    if (SecretMayShow(gChosen)) {
        char text[kSecretMaskedSize + 1];
        SecretUnmask(gChosen, SecretMaskedLength(), text, sizeof text);
        SetDlgItemTextA(dialog, IDC_SECRET_MASKED, text);
        SecretWipe(text, sizeof text);
    }
    EnableWindow(GetDlgItem(dialog, IDC_SECRET_VALIDATE), SecretIsStored(gChosen) ? TRUE : FALSE);
    gPreviousHelp = HelpSetContext(kSharedSecretHelp);
}

void OnSet(HWND dialog) {
    char text[kSecretMaskedSize];  // at most 127 characters
    GetDlgItemTextA(dialog, SecretEditShown(dialog, kEdits), text, sizeof text);
    SecretMask(text, gChosen);
    SecretWipe(text, sizeof text);
    RasSetModified(1);
    EndDialog(dialog, 1);
}

void OnValidate(HWND dialog) {
    char text[kSecretMaskedSize + 1];
    GetDlgItemTextA(dialog, SecretEditShown(dialog, kEdits), text, sizeof text);
    const bool correct = SecretMatches(gChosen, SecretMaskedLength(), text);
    SecretWipe(text, sizeof text);
    UiMessageBox(dialog, ResLoadString(SecretValidationTextId(false, correct)), ResLoadString(IDS_VALIDATION_RESULT),
                 MB_OK | (correct ? MB_ICONINFORMATION : MB_ICONERROR));
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK SharedSecretDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog, lParam);
        return TRUE;
    // Set, Validate and Cancel all destroy the window, so restoring the help context here covers
    // each way out.
    case WM_DESTROY:
        HelpSetContext(gPreviousHelp);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SECRET_UNMASK:
            // Only a real click swaps the edits; other notifications from this control are
            // consumed without effect.
            if (HIWORD(wParam) == BN_CLICKED) SecretEditSwap(dialog, kEdits);
            return TRUE;
        case IDOK:
            OnSet(dialog);
            return TRUE;
        case IDC_SECRET_VALIDATE:
            OnValidate(dialog);
            return TRUE;
        // Esc and the close box arrive here too; the secret and the modified state stay as they
        // were.
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case CmdHelp:
            HelpShowContext(kSharedSecretHelp);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
