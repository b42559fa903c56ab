// The entry of a secret in the secret and password dialogs: a masked and a
// plain edit on one spot, of which an "Unmask" check box shows one. Win32
// only.
#pragma once
#include <windows.h>

struct SecretEdits {
    int unmask;  // the check box
    int masked;  // the edit with asterisks
    int plain;   // the edit in clear
};

// The edit now shown: plain while the check box is checked.
int SecretEditShown(HWND dialog, const SecretEdits& edits);

// After a click on the check box: the text moves into the edit now chosen,
// which is shown instead of the other; the copy in between is wiped.
void SecretEditSwap(HWND dialog, const SecretEdits& edits);
