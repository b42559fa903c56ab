// Enter shared secret (dialog 117) for the RAS Clients page: the shared
// handling (common/secret_dialog.h) over the current client's secrets.
#include "pools/ras_clients.h"

#include "common/secret_dialog.h"

INT_PTR CALLBACK SharedSecretDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SecretDialogTarget target = {nullptr, kSharedSecretHelp, RasSetModified};
    if (message == WM_INITDIALOG)
        target.secret = lParam == 1 ? &gRasClient.sharedSecret : &gRasClient.acctSharedSecret;
    return SecretDialogHandle(dialog, message, wParam, &target);
}
