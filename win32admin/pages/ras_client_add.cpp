// Add New RAS Client (dialog 8018) and the creation of a new client object
// with its default make/model.
#include <cstdio>
#include <cstring>

#include "pages/ras_clients.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "ui/ctlhelp.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/typedname.h"
#include "ui/waitcursor.h"

namespace {

// Adds a RAS client: AddClientDlgProc passes its messages with kAddClient to the shared name
// dialog, whose OK handler describes the client list and the current record to
// NameDialogAddListed. RasCreateClient then works on the name in gRasClient, creating the object
// first and storing its default product second. If the second step fails, the new object is
// deleted again.
u16 gPreviousHelp;

// "Standard-Radius" when the make/model list has an entry beginning with it
// (ignoring case), else the list's first entry, else "".
void ChooseDefaultProduct(HWND page, char* product, u32 size) {
    const char* preferred = ResLoadString(IDS_DEFAULT_PRODUCT);
    // Index -1 makes the search start at the first entry. Only the prefix has to match, and the
    // resource text itself is stored, not the longer entry that matched.
    if (SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_FINDSTRING, (WPARAM)-1, (LPARAM)preferred) != CB_ERR) {
        std::snprintf(product, size, "%s", preferred);
        return;
    }
    product[0] = '\0';
    // The length excludes the NUL, so with the 32-byte product field 31 characters fit and 32 are
    // refused, leaving "". An empty list gives CB_ERR and also ends with "".
    const LRESULT length = SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_GETLBTEXTLEN, 0, 0);
    if (length == CB_ERR || length < 0 || u32(length) >= size) return;
    if (SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_GETLBTEXT, 0, (LPARAM)product) == CB_ERR) product[0] = '\0';
}

void OnOk(HWND dialog) {
    char name[kClientNameMax + 1];
    char shown[sizeof name];
    if (!UiGetTypedName(dialog, IDC_ADD_CLIENT_NAME, name, shown, sizeof name)) return;

    HWND page = gRasPage;
    if (UiSelectComboText(page, IDC_CLIENT_LIST, name) != kUiNone) {
        std::snprintf(gText, sizeof gText, ResLoadString(IDS_CLIENT_EXISTS), shown);
        UiShowErrorText(dialog, gText);
    } else {
        std::memcpy(gRasClient.name, name, sizeof name);
        RasResetRecord(&gRasClient);
        const int index = UiAddComboText(page, IDC_CLIENT_LIST, name);
        SendDlgItemMessageA(page, IDC_CLIENT_LIST, CB_SETCURSEL, index, 0);
        RasCreateClient(page);
    }
    RasLoadSelectedClient(page);
    EndDialog(dialog, IDOK);
}

void OnAnyClicked(HWND dialog) {
    const bool any = IsDlgButtonChecked(dialog, IDC_ADD_CLIENT_ANY) == BST_CHECKED;
    SetDlgItemTextA(dialog, IDC_ADD_CLIENT_NAME, any ? kAnyClientName : "");
    EnableWindow(GetDlgItem(dialog, IDC_ADD_CLIENT_NAME), any ? FALSE : TRUE);
    EnableWindow(GetDlgItem(dialog, IDOK), any ? TRUE : FALSE);
}

}  // namespace

void RasCreateClient(HWND page) {
    if (gRasClient.name[0] == '\0') return;
    UiBeginWaitCursor();
    char name[sizeof gRasClient.name];
    // The local copy keeps the name fixed for the later calls, whatever happens to gRasClient
    // meanwhile.
    std::memcpy(name, gRasClient.name, sizeof name);
    u16 status = DbCreate(kClientClass, name, nullptr, nullptr);
    if (status) {
        RasResetRecord(&gRasClient);
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        RasUnlistClient(page, name);
    } else {
        ChooseDefaultProduct(page, gRasClient.product, sizeof gRasClient.product);
        RasDropMasterDictionary();
        status = DbSetString(kClientClass, name, "Product", gRasClient.product);
        if (status) {
            // Unlisted only once it is gone: a client that still exists
            // stays reachable.
            const u16 deleted = DbDelete(kClientClass, name, nullptr, nullptr);
            // Clears the default product chosen above, which the server did not store; the name
            // stays.
            RasResetRecord(&gRasClient);
            // Reports the failed write of the product, not the outcome of the delete.
            UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
            if (deleted == 0) RasUnlistClient(page, name);
        }
    }
    RasEnableEditing(page, true);
}

INT_PTR CALLBACK AddClientDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, IDC_ADD_CLIENT_NAME, EM_LIMITTEXT, kClientNameMax, 0);
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        gPreviousHelp = HelpSetContext(kAddClientHelp);
        return TRUE;
    case WM_DESTROY:
        HelpSetContext(gPreviousHelp);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ADD_CLIENT_ANY:
            if (HIWORD(wParam) == BN_CLICKED) OnAnyClicked(dialog);
            return TRUE;
        case IDC_ADD_CLIENT_NAME:
            if (HIWORD(wParam) == EN_CHANGE) UiEnableWhenText(dialog, IDC_ADD_CLIENT_NAME, IDOK);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case CmdHelp:
            HelpShowContext(kAddClientHelp);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
