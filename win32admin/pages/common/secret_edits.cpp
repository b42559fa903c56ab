// The masked and plain edits of a secret (see secret_edits.h).
#include "common/secret_edits.h"

#include "model/secret.h"

// Keeps one text across two edits, with the check box's state as the sole record of which edit is
// current.
int SecretEditShown(HWND dialog, const SecretEdits& edits) {
    return IsDlgButtonChecked(dialog, edits.unmask) == BST_CHECKED ? edits.plain : edits.masked;
}

void SecretEditSwap(HWND dialog, const SecretEdits& edits) {
    // The box already has its new state here, so the edit it names is the destination.
    const int to = SecretEditShown(dialog, edits);
    const int from = to == edits.plain ? edits.masked : edits.plain;
    char text[kSecretMaskedSize];
    GetDlgItemTextA(dialog, from, text, sizeof text);
    SetDlgItemTextA(dialog, to, text);
    SecretWipe(text, sizeof text);
    ShowWindow(GetDlgItem(dialog, from), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, to), SW_SHOW);
}
