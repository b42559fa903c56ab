// The RAS Clients page: the page as a record page (record_page.h), its
// make/model and pool lists, showing and reading the current client, the
// keep-alive time-out and Vendor Info.
#include <cstdio>
#include <cstring>

#include "common/record_page.h"
#include "pools/ras_clients.h"
#include "pools/ras_rules.h"
#include "resource.h"
#include "server/products.h"
#include "ui/ctlhelp.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

// Binds the one client record gRasClient to a dialog page through the table kPage, which goes into
// each call of the shared record functions. Messages enter at RasClientsPageProc; OnCommand takes
// the controls special to this page and passes the rest on. RasShowClient fills the controls from
// the record, and ReadClientControls goes the other way, checking the values for a save. The
// make/model list is filled from gProductTable, which is loaded when it is null and freed again on
// a page reset and at WM_DESTROY.
HWND gRasPage;

namespace {

RecordPageState gState;

// Declared ahead of kPage, which needs the addresses of FirstActivation and ReadClientControls,
// while their bodies use kPage in turn.
void FirstActivation(HWND page);
void ResetCurrent() { RasResetRecord(&gRasClient); }
bool ReadClientControls(HWND page);

// record, name and acctSecret all point into the one static gRasClient, so the record functions
// and this file work on the same bytes, and no pointer here has to change when another client is
// loaded.
const RecordPage kPage = {
    .list = IDC_CLIENT_LIST,
    .address = IDC_CLIENT_ADDRESS,
    .saveButton = IDC_SAVE_CLIENT,
    .resetButton = IDC_RESET_CLIENT,
    .addButton = IDC_ADD_CLIENT,
    .addDialog = IDD_ADD_CLIENT,
    .addProc = AddClientDlgProc,
    .secretProc = SharedSecretDlgProc,
    .help = kRasClientsHelp,
    .saveQuestion = IDS_SAVE_CLIENT,
    .className = kClientClass,
    .record = &gRasClient,
    .saved = &gRasSavedClient,
    .recordSize = sizeof gRasClient,
    .name = gRasClient.name,
    .nameSize = sizeof gRasClient.name,
    .acctSecret = &gRasClient.acctSharedSecret,
    .window = &gRasPage,
    .state = &gState,
    .firstActivation = FirstActivation,
    .resetRecord = ResetCurrent,
    .load = RasLoadClient,
    .readControls = ReadClientControls,
    .write = RasWriteClient,
    .remove = RasDeleteClient,
    .enableEditing = RasEnableEditing,
    .show = RasShowClient,
};

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

// An "ERROR" box owned by owner: string formatId filled with one text.
void ErrorBoxWith(HWND owner, u16 formatId, const char* text) {
    // snprintf ends the text inside gText however long the stored name is, so a long one is cut
    // short. The string behind formatId must have a single %s and no other conversion.
    std::snprintf(gText, sizeof gText, ResLoadString(formatId), text);
    UiShowErrorText(owner, gText);
}

// The selected text of a combo box into buffer, "" when nothing is
// selected or it does not fit, and "" when it is the "<none>" entry noneId.
void SelectedOrNone(HWND page, int id, u16 noneId, char* buffer, u16 size) {
    if (UiGetComboText(page, id, buffer, size) >= kUiNoText) buffer[0] = '\0';
    if (std::strcmp(buffer, ResLoadString(noneId)) == 0) buffer[0] = '\0';
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so selecting from code neither reaches OnCommand nor marks
// the page modified.
void SelectFirst(HWND page, int id) { SendDlgItemMessageA(page, id, CB_SETCURSEL, 0, 0); }

void FillMakeModelList(HWND page) {
    SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_RESETCONTENT, 0, 0);
    if (gProductTable == nullptr) ProductLoad(page);
    if (gProductTable) {
        for (u32 i = 0; i < gProductTable->count; ++i) {
            // A negative result ends the filling; names added so far stay in the list.
            if (UiAddComboText(page, IDC_MAKE_MODEL, gProductTable->entries[i].name) < 0) break;
        }
    }
    SelectFirst(page, IDC_MAKE_MODEL);
}

// Selects text in a list showing a stored name; a stored text that is not
// listed is reported with formatId and cleared, and the page is then left
// modified. true when the stored text was kept.
bool ShowStoredChoice(HWND page, int id, char* stored, u16 formatId, u16 noneId) {
    if (stored[0] == '\0') {
        SelectFirst(page, id);
        return true;
    }
    if (UiSelectComboText(page, id, stored) != kUiNone) return true;
    // Shown before the text is cleared, because the message quotes it.
    ErrorBoxWith(page, formatId, stored);
    stored[0] = '\0';
    UiSelectComboText(page, id, ResLoadString(noneId));
    RasSetModified(1);
    return false;
}

// Both lists must be filled before the first client is loaded and shown: ShowStoredChoice looks
// stored names up in them, and with empty lists it would report and clear valid ones.
void FirstActivation(HWND page) {
    RasFillPoolList(page);
    FillMakeModelList(page);
    RecordFirstLoad(kPage, page);
}

void ShowVendorInfo(HWND page) {
    const char* file = ResLoadString(IDS_VENDOR_HELP_FILE);
    const ProductEntry* entry = ProductFind(gRasClient.product);
    // A name not in the table and an entry with helpContext 0 both lead to the contents of the
    // help file.
    if (entry && entry->helpContext)
        HelpCall(page, file, HELP_CONTEXT, entry->helpContext);
    else
        HelpCall(page, file, HELP_CONTENTS, 0);
}

void KeepAliveClicked(HWND page) {
    const bool checked = IsDlgButtonChecked(page, IDC_KEEPALIVE) == BST_CHECKED;
    if (!checked) {
        SetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, "");
        // 0 stands for keep-alive off. ReadClientControls skips the time-out when the box is
        // unchecked, so it has to be zeroed here.
        gRasClient.inactivityTimeout = 0;
    }
    Enable(page, IDC_KEEPALIVE_SECONDS, checked);
    RasSetModified(1);
}

BOOL OnCommand(HWND page, WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case PageCmdReset:
        // Breaks rather than returns, because RecordOnCommand has to get the reset too.
        ProductFreeTable();
        break;
    case IDC_MAKE_MODEL:
        if (code == CBN_SELCHANGE) {
            // Goes into the record at once, so Vendor Info follows a choice that is not saved yet.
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
    case IDC_KEEPALIVE:
        if (code == BN_CLICKED) KeepAliveClicked(page);
        return TRUE;
    case IDC_REMOVE_CLIENT:
        if (code == BN_CLICKED) RecordRemove(kPage, page, IDS_DELETE_CLIENT);
        return TRUE;
    case IDC_VENDOR_INFO:
        if (code == BN_CLICKED) ShowVendorInfo(page);
        return TRUE;
    }
    return RecordOnCommand(kPage, page, wParam);
}

}  // namespace

void RasSetModified(int modified) { RecordSetModified(kPage, modified); }

// Enabling also clears both check boxes and leaves the controls that depend on them disabled;
// showing a client then switches them on again if its record calls for it. Disabling leaves the
// check marks as they are.
void RasEnableEditing(HWND page, bool enable) {
    static const int ids[] = {IDC_KEEPALIVE,     IDC_KEEPALIVE_LABEL, IDC_CLIENT_ADDRESS,  IDC_MAKE_MODEL,
                              IDC_CLIENT_POOL,   IDC_EDIT_SECRET,     IDC_REMOVE_CLIENT,   IDC_USE_ACCT_SECRET,
                              IDC_VENDOR_INFO};
    for (int id : ids) Enable(page, id, enable);
    if (enable) {
        CheckDlgButton(page, IDC_KEEPALIVE, BST_UNCHECKED);
        CheckDlgButton(page, IDC_USE_ACCT_SECRET, BST_UNCHECKED);
    }
    Enable(page, IDC_KEEPALIVE_SECONDS, false);
    Enable(page, IDC_EDIT_ACCT_SECRET, false);
}

void RasUnlistClient(HWND page, const char* name) { RecordUnlist(kPage, page, name); }

void RasLoadSelectedClient(HWND page) { RecordLoadSelected(kPage, page); }

void RasShowClient(HWND page) {
    RecordShowAddress(kPage, page, kAnyClientName, gRasClient.ipAddress);
    RecordShowAcctSecret(kPage, page);

    if (gRasClient.inactivityTimeout) {
        // The largest u32, 4294967295, has ten digits and fits with its terminator.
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
    // Setting the edit texts above raises EN_CHANGE and with it the modified flag, which is why
    // the flag is cleared last. If a name was cleared it stays set, since record and server then
    // differ.
    if (productKept && poolKept) RasSetModified(0);
}

namespace {

// Reads the page's controls into gRasClient, checking each value; the
// first that is refused shows its box and gives false, and nothing is
// written to the server.
bool ReadClientControls(HWND page) {
    if (!RecordReadAddressAndSecret(kPage, page, &gRasClient.ipAddress)) return false;

    if (IsDlgButtonChecked(page, IDC_KEEPALIVE) == BST_CHECKED) {
        char text[20];
        GetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, text, sizeof text);
        u32 seconds = 0;
        if (!RasParseTimeout(text, &seconds)) {
            UiShowErrorBox(page, IDS_INVALID_TIMEOUT);
            return false;
        }
        gRasClient.inactivityTimeout = seconds;
        // Shows the number as it was parsed, so the edit and the record agree after a save.
        std::snprintf(text, sizeof text, "%lu", (unsigned long)seconds);
        SetDlgItemTextA(page, IDC_KEEPALIVE_SECONDS, text);
    }

    SelectedOrNone(page, IDC_MAKE_MODEL, IDS_NO_MAKE_MODEL, gRasClient.product, sizeof gRasClient.product);
    SelectedOrNone(page, IDC_CLIENT_POOL, IDS_NO_IP_POOL, gRasClient.ipPoolName, sizeof gRasClient.ipPoolName);
    return true;
}

}  // namespace

int RasSaveClient(HWND page) { return RecordSave(kPage, page); }

int RasCanLeave(HWND page) { return RecordCanLeave(kPage, page); }

// WM_DESTROY frees the product table and still goes on to RecordPageMessage.
INT_PTR CALLBACK RasClientsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) return OnCommand(page, wParam);
    if (message == WM_DESTROY) ProductFreeTable();
    return RecordPageMessage(kPage, page, message, wParam);
}
