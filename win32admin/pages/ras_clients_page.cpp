// The RAS Clients page: its lists, showing and saving the current client,
// the leave question, Remove, Vendor Info and the page's messages.
#include <cstdio>
#include <cstring>

#include "base/convert.h"
#include "pages/page_names.h"
#include "pages/ras_clients.h"
#include "pages/ras_rules.h"
#include "resource.h"
#include "server/products.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resolve.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/typedname.h"
#include "ui/waitcursor.h"

// Binds one dialog page to the shared record-page code. The table kPage hands that code the
// control ids, the record gRasClient, its saved copy and the callbacks, and the Record functions
// then do the loading, saving, removing and leave questions. Commands for the client's own
// controls are handled here first, and what is left over is passed on. Picking a make/model or
// pool changes gRasClient at once, while the address and time-out are read from their controls
// only by ReadClientControls. Setting texts while showing a client marks the page modified, so
// RasShowClient clears that flag as its last step.
HWND gRasPage;

namespace {

// Set at first so that the clear at WM_INITDIALOG disables Save and Reset.
int gModified = 1;
// The lists and the first client were loaded since creation or the last
// PageCmdReset.
bool gLoaded;
// The IP edit changed since it last lost the focus or was resolved.
bool gAddressEdited;

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

// An "ERROR" box owned by owner: string formatId filled with one text.
void ErrorBoxWith(HWND owner, u16 formatId, const char* text) {
    // The resource text serves as the format, so it must hold exactly one %s; a longer result is
    // cut to gText.
    std::snprintf(gText, sizeof gText, ResLoadString(formatId), text);
    UiShowErrorText(owner, gText);
}

// The selected text of a combo box into buffer, "" when nothing is
// selected or it does not fit, and "" when it is the "<none>" entry noneId.
void SelectedOrNone(HWND page, int id, u16 noneId, char* buffer, u16 size) {
    // Clearing comes first so that the comparison below reads a terminated text.
    if (UiGetComboText(page, id, buffer, size) >= kUiNoText) buffer[0] = '\0';
    if (std::strcmp(buffer, ResLoadString(noneId)) == 0) buffer[0] = '\0';
}

void SelectFirst(HWND page, int id) { SendDlgItemMessageA(page, id, CB_SETCURSEL, 0, 0); }

void FillMakeModelList(HWND page) {
    SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_RESETCONTENT, 0, 0);
    // A table already held is used again; PageCmdReset frees it, which makes the next fill load a
    // new one.
    if (gProductTable == nullptr) ProductLoad(page);
    if (gProductTable) {
        for (u32 i = 0; i < gProductTable->count; ++i) {
            if (UiAddComboText(page, IDC_MAKE_MODEL, gProductTable->entries[i].name) < 0) break;
        }
    }
    SelectFirst(page, IDC_MAKE_MODEL);
}

// Selects text in a list showing a stored name; a stored text that is not
// listed is reported with formatId and cleared, and the page is then left
// modified. true when the stored text was kept.
bool ShowStoredChoice(HWND page, int id, char* stored, u16 formatId, u16 noneId) {
    // An empty name is no error: the record stays as it is and the page is not marked modified.
    if (stored[0] == '\0') {
        SelectFirst(page, id);
        return true;
    }
    if (UiSelectComboText(page, id, stored) != kUiNone) return true;
    // The box quotes stored, so it has to come before the text is cleared.
    ErrorBoxWith(page, formatId, stored);
    stored[0] = '\0';
    UiSelectComboText(page, id, ResLoadString(noneId));
    RasSetModified(1);
    return false;
}

// The IP edit holds an address, an empty text or a host name; a host name
// is resolved, when it was edited since the last resolution.
void ResolveEditedAddress(HWND page) {
    if (!gAddressEdited) return;
    gAddressEdited = false;
    UiResolveAddressEdit(page, IDC_CLIENT_ADDRESS);
}

void FirstActivation(HWND page) {
    RasFillPoolList(page);
    FillMakeModelList(page);
    PageFillNameList(page, IDC_CLIENT_LIST, kClientClass);
    RasLoadSelectedClient(page);
    gLoaded = true;
    gAddressEdited = false;
}

void ChangeOfClient(HWND page) {
    char name[kClientNameMax + 1];
    if (UiGetComboText(page, IDC_CLIENT_LIST, name, sizeof name) >= kUiNoText) name[0] = '\0';
    if (std::strcmp(name, gRasClient.name) == 0) return;
    if (gModified && !RasCanLeave(page)) return;
    UiSelectComboText(page, IDC_CLIENT_LIST, name);
    RasLoadSelectedClient(page);
}

void RemoveClient(HWND page) {
    char name[kClientNameMax + 1];
    const u16 index = UiGetComboText(page, IDC_CLIENT_LIST, name, sizeof name);
    if (index >= kUiNoText) name[0] = '\0';
    char shown[kClientNameMax + 1];
    UiNameForDisplay(name, shown, sizeof shown);
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_DELETE_CLIENT), shown);
    if (!UiConfirmWarning(page, gText)) return;
    // A client whose delete failed still exists: it stays listed.
    if (RasDeleteClient() == 0 && index < kUiNoText) {
        SendDlgItemMessageA(page, IDC_CLIENT_LIST, CB_DELETESTRING, index, 0);
        const LRESULT count = SendDlgItemMessageA(page, IDC_CLIENT_LIST, CB_GETCOUNT, 0, 0);
        SendDlgItemMessageA(page, IDC_CLIENT_LIST, CB_SETCURSEL, index < count ? index : 0, 0);
    }
    RasLoadSelectedClient(page);
}

void ShowVendorInfo(HWND page) {
    const char* file = ResLoadString(IDS_VENDOR_HELP_FILE);
    const ProductEntry* entry = ProductFind(gRasClient.product);
    // A context of 0 means no topic of its own; like an unlisted product, it opens the contents.
    if (entry && entry->helpContext)
        HelpCall(page, file, HELP_CONTEXT, entry->helpContext);
    else
        HelpCall(page, file, HELP_CONTENTS, 0);
}

void AcctSecretClicked(HWND page) {
    const bool checked = IsDlgButtonChecked(page, IDC_USE_ACCT_SECRET) == BST_CHECKED;
    Enable(page, IDC_EDIT_ACCT_SECRET, checked);
    // The next Save then writes no accounting secret, so the rename drops it.
    if (!checked) SecretWipe(&gRasClient.acctSharedSecret, sizeof gRasClient.acctSharedSecret);
    RasSetModified(1);
}

void KeepAliveClicked(HWND page) {
    const bool checked = IsDlgButtonChecked(page, IDC_KEEPALIVE) == BST_CHECKED;
    if (!checked) {
        SetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, "");
        // ReadClientControls leaves the time-out alone while the box is unchecked, so without this
        // an earlier 600 would be saved again.
        gRasClient.inactivityTimeout = 0;
    }
    Enable(page, IDC_KEEPALIVE_SECONDS, checked);
    RasSetModified(1);
}

void EditSecret(HWND page, LPARAM which) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiDialogBox(instance, IDD_SHARED_SECRET, page, SharedSecretDlgProc, which);
}

void AddClient(HWND page) {
    if (!RasCanLeave(page)) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiDialogBox(instance, IDD_ADD_CLIENT, page, AddClientDlgProc, 0);
}

void SaveCommand(HWND page) {
    if (GetFocus() == GetDlgItem(page, IDC_CLIENT_ADDRESS)) ResolveEditedAddress(page);
    char name[kClientNameMax + 1];
    if (UiGetComboText(page, IDC_CLIENT_LIST, name, sizeof name) >= kUiNoText) name[0] = '\0';
    std::memcpy(gRasClient.name, name, sizeof name);
    RasSaveClient(page);
}

BOOL OnCommand(HWND page, WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case PageCmdActivate:
        if (!gLoaded) FirstActivation(page);
        HelpSetContext(kRasClientsHelp);
        return TRUE;
    case PageCmdQueryLeave:
        SetWindowLongPtrA(page, DWLP_MSGRESULT, RasCanLeave(page) ? 0 : 1);
        return TRUE;
    case PageCmdReset:
        ProductFreeTable();
        gLoaded = false;
        return TRUE;
    case CmdHelp:
        HelpShowContext(kRasClientsHelp);
        return TRUE;
    case IDC_CLIENT_LIST:
        if (code == CBN_SELCHANGE) ChangeOfClient(page);
        return TRUE;
    case IDC_CLIENT_ADDRESS:
        if (code == EN_CHANGE) {
            gAddressEdited = true;
            RasSetModified(1);
        } else if (code == EN_KILLFOCUS) {
            ResolveEditedAddress(page);
        }
        return TRUE;
    case IDC_MAKE_MODEL:
        if (code == CBN_SELCHANGE) {
            SelectedOrNone(page, IDC_MAKE_MODEL, IDS_NO_MAKE_MODEL, gRasClient.product, sizeof gRasClient.product);
            RasSetModified(1);
        }
        return TRUE;
    case IDC_CLIENT_POOL:
        if (code == CBN_SELCHANGE) {
            SelectedOrNone(page, IDC_CLIENT_POOL, IDS_NO_IP_POOL, gRasClient.ipPoolName,
                           sizeof gRasClient.ipPoolName);
            RasSetModified(1);
        }
        return TRUE;
    case IDC_KEEPALIVE_SECONDS:
        if (code == EN_CHANGE) RasSetModified(1);
        return TRUE;
    case IDC_USE_ACCT_SECRET:
        if (code == BN_CLICKED) AcctSecretClicked(page);
        return TRUE;
    case IDC_KEEPALIVE:
        if (code == BN_CLICKED) KeepAliveClicked(page);
        return TRUE;
    case IDC_EDIT_SECRET:
        if (code == BN_CLICKED) EditSecret(page, 1);
        return TRUE;
    case IDC_EDIT_ACCT_SECRET:
        if (code == BN_CLICKED) EditSecret(page, 2);
        return TRUE;
    case IDC_ADD_CLIENT:
        if (code == BN_CLICKED) AddClient(page);
        return TRUE;
    case IDC_REMOVE_CLIENT:
        if (code == BN_CLICKED) RemoveClient(page);
        return TRUE;
    case IDC_SAVE_CLIENT:
        if (code == BN_CLICKED) SaveCommand(page);
        return TRUE;
    case IDC_RESET_CLIENT:
        if (code == BN_CLICKED) {
            gRasClient = gRasSavedClient;
            RasShowClient(page);
        }
        return TRUE;
    case IDC_VENDOR_INFO:
        if (code == BN_CLICKED) ShowVendorInfo(page);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void RasSetModified(int modified) {
    modified = modified ? 1 : 0;
    if (modified == gModified) return;
    gModified = modified;
    if (gRasPage == nullptr) return;
    HWND focus = GetFocus();
    const bool onButtons =
        focus == GetDlgItem(gRasPage, IDC_SAVE_CLIENT) || focus == GetDlgItem(gRasPage, IDC_RESET_CLIENT);
    Enable(gRasPage, IDC_SAVE_CLIENT, modified);
    Enable(gRasPage, IDC_RESET_CLIENT, modified);
    if (!modified && onButtons) SetFocus(GetDlgItem(gRasPage, IDC_CLIENT_LIST));
}

void RasEnableEditing(HWND page, bool enable) {
    static const int ids[] = {IDC_KEEPALIVE,     IDC_KEEPALIVE_LABEL, IDC_CLIENT_ADDRESS,  IDC_MAKE_MODEL,
                              IDC_CLIENT_POOL,   IDC_EDIT_SECRET,     IDC_REMOVE_CLIENT,   IDC_USE_ACCT_SECRET,
                              IDC_VENDOR_INFO};
    for (int id : ids) Enable(page, id, enable);
    // Both boxes start unchecked, matching the two dependent controls disabled below; showing a
    // client turns on what its record needs.
    if (enable) {
        CheckDlgButton(page, IDC_KEEPALIVE, BST_UNCHECKED);
        CheckDlgButton(page, IDC_USE_ACCT_SECRET, BST_UNCHECKED);
    }
    Enable(page, IDC_KEEPALIVE_SECONDS, false);
    Enable(page, IDC_EDIT_ACCT_SECRET, false);
}

void RasUnlistClient(HWND page, const char* name) {
    const u16 index = UiSelectComboText(page, IDC_CLIENT_LIST, name);
    if (index != kUiNone) SendDlgItemMessageA(page, IDC_CLIENT_LIST, CB_DELETESTRING, index, 0);
    SelectFirst(page, IDC_CLIENT_LIST);
}

void RasLoadSelectedClient(HWND page) {
    if (UiGetComboText(page, IDC_CLIENT_LIST, gRasClient.name, sizeof gRasClient.name) >= kUiNoText)
        gRasClient.name[0] = '\0';
    RasResetRecord(&gRasClient);
    if (gRasClient.name[0]) {
        UiBeginWaitCursor();
        const u16 status = RasLoadClient();
        if (status) UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
        RasEnableEditing(page, true);
    } else {
        gRasSavedClient = gRasClient;
        RasEnableEditing(page, false);
    }
    RasShowClient(page);
}

void RasShowClient(HWND page) {
    SetDlgItemTextA(page, IDC_CLIENT_ADDRESS, "");
    if (std::strcmp(gRasClient.name, kAnyClientName) == 0) {
        Enable(page, IDC_CLIENT_ADDRESS, false);
    } else if (gRasClient.name[0]) {
        Enable(page, IDC_CLIENT_ADDRESS, true);
        if (gRasClient.ipAddress) {
            char text[20];
            RasFormatStoredAddress(gRasClient.ipAddress, text, sizeof text);
            SetDlgItemTextA(page, IDC_CLIENT_ADDRESS, text);
        }
    }

    const bool acct = SecretIsStored(&gRasClient.acctSharedSecret);
    CheckDlgButton(page, IDC_USE_ACCT_SECRET, acct ? BST_CHECKED : BST_UNCHECKED);
    Enable(page, IDC_EDIT_ACCT_SECRET, acct);

    if (gRasClient.inactivityTimeout) {
        char text[16];
        std::snprintf(text, sizeof text, "%lu", (unsigned long)gRasClient.inactivityTimeout);
        CheckDlgButton(page, IDC_KEEPALIVE, BST_CHECKED);
        Enable(page, IDC_KEEPALIVE_SECONDS, true);
        SetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, text);
    } else {
        CheckDlgButton(page, IDC_KEEPALIVE, BST_UNCHECKED);
        SetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, "");
        Enable(page, IDC_KEEPALIVE_SECONDS, false);
    }

    // The list then shows its first entry; Save reads it into the record.
    const bool productKept =
        ShowStoredChoice(page, IDC_MAKE_MODEL, gRasClient.product, IDS_INVALID_PRODUCT, IDS_NO_MAKE_MODEL);
    const bool poolKept =
        ShowStoredChoice(page, IDC_CLIENT_POOL, gRasClient.ipPoolName, IDS_INVALID_IP_POOL, IDS_NO_IP_POOL);
    if (productKept && poolKept) RasSetModified(0);
}

namespace {

// Reads the page's controls into gRasClient, checking each value; the
// first that is refused shows its box and gives false, and nothing is
// written to the server.
bool ReadClientControls(HWND page) {
    char text[20];
    GetDlgItemTextA(page, IDC_CLIENT_ADDRESS, text, sizeof text);
    if (text[0] == '\0') {
        gRasClient.ipAddress = 0;
    } else {
        u32 address = 0;
        if (!ParseDottedQuad(text, &address)) {
            UiShowErrorBox(page, IDS_INVALID_IP_ADDRESS);
            return false;
        }
        gRasClient.ipAddress = RasSwapAddress(address);
    }

    if (IsDlgButtonChecked(page, IDC_USE_ACCT_SECRET) == BST_CHECKED &&
        !SecretIsStored(&gRasClient.acctSharedSecret)) {
        UiShowErrorBox(page, IDS_ACCT_SECRET_REQUIRED);
        return false;
    }

    if (IsDlgButtonChecked(page, IDC_KEEPALIVE) == BST_CHECKED) {
        GetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, text, sizeof text);
        u32 seconds = 0;
        if (!RasParseTimeout(text, &seconds)) {
            UiShowErrorBox(page, IDS_INVALID_TIMEOUT);
            return false;
        }
        gRasClient.inactivityTimeout = seconds;
        std::snprintf(text, sizeof text, "%lu", (unsigned long)seconds);
        SetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, text);
    }

    SelectedOrNone(page, IDC_MAKE_MODEL, IDS_NO_MAKE_MODEL, gRasClient.product, sizeof gRasClient.product);
    SelectedOrNone(page, IDC_CLIENT_POOL, IDS_NO_IP_POOL, gRasClient.ipPoolName, sizeof gRasClient.ipPoolName);
    return true;
}

}  // namespace

int RasSaveClient(HWND page) {
    if (gRasClient.name[0] == '\0') return 0;
    UiBeginWaitCursor();
    if (!ReadClientControls(page)) return -1;

    const u16 status = RasWriteClient();
    if (status) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        return -1;
    }
    // Reset now returns to what was saved, not to what was loaded before.
    gRasSavedClient = gRasClient;
    RasSetModified(0);
    return 0;
}

int RasCanLeave(HWND page) {
    if (!gModified) return 1;
    UiSelectComboText(page, IDC_CLIENT_LIST, gRasClient.name);
    char shown[kClientNameMax + 1];
    UiNameForDisplay(gRasClient.name, shown, sizeof shown);
    switch (UiAskSaveSettings(page, ResLoadString(IDS_SAVE_CLIENT), shown)) {
    case IDYES:
        return RasSaveClient(page) == 0 ? 1 : 0;
    case IDNO:
        gRasClient = gRasSavedClient;
        RasShowClient(page);
        return 1;
    default:
        return 0;
    }
}

INT_PTR CALLBACK RasClientsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // A new page: nothing loaded, no client, Save and Reset disabled.
        gRasPage = page;
        gLoaded = false;
        gAddressEdited = false;
        SecretWipe(&gRasClient, sizeof gRasClient);
        SecretWipe(&gRasSavedClient, sizeof gRasSavedClient);
        gModified = 1;
        RasSetModified(0);
        SendDlgItemMessageA(page, IDC_CLIENT_ADDRESS, EM_LIMITTEXT, 127, 0);
        return TRUE;
    case WM_KEYDOWN:
        // Answered 0 like every key, so Enter also reaches the filter.
        if (wParam == VK_RETURN && GetFocus() == GetDlgItem(page, IDC_CLIENT_ADDRESS)) {
            gAddressEdited = false;
            UiResolveAddressEdit(page, IDC_CLIENT_ADDRESS);
        }
        return FALSE;
    case WM_COMMAND:
        return OnCommand(page, wParam);
    case WM_DESTROY:
        ProductFreeTable();
        if (gRasPage == page) gRasPage = nullptr;
        return FALSE;
    }
    return FALSE;
}
