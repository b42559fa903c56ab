// Enter shared secret (dialog 117), shared by the RAS Clients and Proxy
// pages: what one opening of it edits, and the procedure both pages'
// dialog procedures hand their messages to.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/secret.h"

struct SecretDialogTarget {
    MaskedSecret* secret;           // the secret Set replaces and Validate checks
    u16 helpContext;                // set while the dialog is open
    void (*setModified)(int);       // marks the page modified after Set
};

// Handles one message of dialog 117; target is read at WM_INITDIALOG only
// (one dialog is open at a time). Set masks the typed text into the
// secret, marks the page modified and ends the dialog with 1; Validate
// checks the typed text against it; clear texts are wiped once used.
INT_PTR SecretDialogHandle(HWND dialog, UINT message, WPARAM wParam, const SecretDialogTarget* target);
