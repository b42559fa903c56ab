// Enter shared secret (dialog 117): typing a new secret, showing the stored
// one where the server allows it, validating a typed text against it; the
// handling under the RAS Clients and Proxy pages' own procedures. Clear
// texts are wiped once used.
#include "common/secret_dialog.h"
#include "common/secret_edits.h"
#include "model/secret_win32.h"
#include "resource.h"
#include "ui/dialoghelp.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {

// Turns the messages of an open dialog into work on one masked secret. The initialisation copies
// the caller's target into gTarget, and the set, validate and help commands work from that copy,
// so it has to run first. The text is read through SecretEditShown, from whichever edit the check
// box has chosen.
SecretDialogTarget gTarget;
u16 gPreviousHelp;

const SecretEdits kEdits = {IDC_SECRET_UNMASK, IDC_SECRET_MASKED, IDC_SECRET_PLAIN};

void OnInit(HWND dialog, const SecretDialogTarget& target) {
    gTarget = target;
    // EM_LIMITTEXT counts characters without the terminating NUL, so one less than the masked
    // length leaves room for it.
    const WPARAM limit = SecretMaskedLength() - 1;
    SendDlgItemMessageA(dialog, IDC_SECRET_MASKED, EM_LIMITTEXT, limit, 0);
    SendDlgItemMessageA(dialog, IDC_SECRET_PLAIN, EM_LIMITTEXT, limit, 0);
    ShowWindow(GetDlgItem(dialog, IDC_SECRET_PLAIN), SW_HIDE);
    // A stored text is put into the masked edit alone; SecretEditSwap carries it into the plain
    // one on a click.
    if (SecretMayShow(gTarget.secret)) {
        char text[kSecretMaskedSize + 1];
        SecretUnmask(gTarget.secret, SecretMaskedLength(), text, sizeof text);
        SetDlgItemTextA(dialog, IDC_SECRET_MASKED, text);
        SecretWipe(text, sizeof text);
    }
    EnableWindow(GetDlgItem(dialog, IDC_SECRET_VALIDATE), SecretIsStored(gTarget.secret) ? TRUE : FALSE);
}

void OnSet(HWND dialog) {
    char text[kSecretMaskedSize];  // at most 127 characters
    GetDlgItemTextA(dialog, SecretEditShown(dialog, kEdits), text, sizeof text);
    SecretMask(text, gTarget.secret);
    SecretWipe(text, sizeof text);
    gTarget.setModified(1);
    EndDialog(dialog, 1);
}

void OnValidate(HWND dialog) {
    char text[kSecretMaskedSize + 1];
    GetDlgItemTextA(dialog, SecretEditShown(dialog, kEdits), text, sizeof text);
    // The verdict is taken first so that the clear text can be wiped before the message box waits
    // for the user.
    const bool correct = SecretMatches(gTarget.secret, SecretMaskedLength(), text);
    SecretWipe(text, sizeof text);
    UiMessageBox(dialog, ResLoadString(SecretValidationTextId(false, correct)), ResLoadString(IDS_VALIDATION_RESULT),
                 MB_OK | (correct ? MB_ICONINFORMATION : MB_ICONERROR));
    // Ends with 1 just as OnSet does, so the result does not tell a caller whether the secret
    // changed; setModified does.
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR SecretDialogHandle(HWND dialog, UINT message, WPARAM wParam, const SecretDialogTarget* target) {
    INT_PTR answer = FALSE;
    const auto init = [target](HWND d) { OnInit(d, *target); };
    // target is dereferenced here for each message, not just the first, so it must be valid
    // throughout.
    if (DialogHelpMessage(dialog, message, target->helpContext, &gPreviousHelp, init, &answer)) return answer;
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_SECRET_UNMASK:
        if (HIWORD(wParam) == BN_CLICKED) SecretEditSwap(dialog, kEdits);
        return TRUE;
    case IDOK:
        OnSet(dialog);
        return TRUE;
    case IDC_SECRET_VALIDATE:
        OnValidate(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    case CmdHelp:
        HelpShowContext(gTarget.helpContext);
        return TRUE;
    }
    return FALSE;
}
