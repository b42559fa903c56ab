// The Proxy page procedure: the target list, showing and saving the current
// target, the leave question, Remove and the page's messages.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/convert.h"
#include "pages/configuration.h"
#include "pages/pool_rangetext.h"
#include "pages/page_names.h"
#include "pages/proxy.h"
#include "pages/ras_rules.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resolve.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/typedname.h"
#include "ui/waitcursor.h"

HWND gProxyPage;

namespace {

// Set at first so that the clear at WM_INITDIALOG disables Save and Reset.
int gModified = 1;
// The list and the first target were loaded since creation or the last
// PageCmdReset.
bool gLoaded;
// The IP edit changed since it last lost the focus or was resolved.
bool gAddressEdited;

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

bool IsRoaming(const char* name) { return std::strcmp(name, kRoamingTarget) == 0; }

void SelectFirst(HWND page) { SendDlgItemMessageA(page, IDC_PROXY_LIST, CB_SETCURSEL, 0, 0); }

void ResolveEditedAddress(HWND page) {
    if (!gAddressEdited) return;
    gAddressEdited = false;
    UiResolveAddressEdit(page, IDC_PROXY_ADDRESS);
}

void FirstActivation(HWND page) {
    PageFillNameList(page, IDC_PROXY_LIST, kProxyClass);
    ProxyLoadSelected(page);
    gLoaded = true;
    gAddressEdited = false;
    gProxyListFlagChanged = false;
}

void ChangeOfTarget(HWND page) {
    char name[kProxyNameMax + 1];
    if (UiGetComboText(page, IDC_PROXY_LIST, name, sizeof name) >= kUiNoText) name[0] = '\0';
    if (std::strcmp(name, gProxyRecord.name) == 0) return;
    if (gModified && !ProxyCanLeave(page)) return;
    UiSelectComboText(page, IDC_PROXY_LIST, name);
    ProxyLoadSelected(page);
}

void RemoveTarget(HWND page) {
    char name[kProxyNameMax + 1];
    const u16 index = UiGetComboText(page, IDC_PROXY_LIST, name, sizeof name);
    if (index >= kUiNoText) name[0] = '\0';
    char shown[kProxyNameMax + 1];
    UiNameForDisplay(name, shown, sizeof shown);
    const u16 question = gProxyRecord.useAsAuthMethodFlag == 1 ? IDS_DELETE_LISTED_PROXY : IDS_DELETE_PROXY;
    std::snprintf(gText, sizeof gText, ResLoadString(question), shown);
    if (!UiConfirmWarning(page, gText)) return;
    // A target whose delete failed still exists: it stays listed.
    if (ProxyDelete() == 0 && index < kUiNoText) {
        SendDlgItemMessageA(page, IDC_PROXY_LIST, CB_DELETESTRING, index, 0);
        const LRESULT count = SendDlgItemMessageA(page, IDC_PROXY_LIST, CB_GETCOUNT, 0, 0);
        SendDlgItemMessageA(page, IDC_PROXY_LIST, CB_SETCURSEL, index < count ? index : 0, 0);
    }
    ProxyLoadSelected(page);
}

// The accounting radio buttons: "Record locally" keeps no separate
// accounting secret on show (the stored one stays in the record).
void AccountingClicked(HWND page) {
    ProxySetModified(1);
    if (IsDlgButtonChecked(page, IDC_PROXY_RECORD_LOCALLY) == BST_CHECKED) {
        Enable(page, IDC_EDIT_ACCT_SECRET, false);
        Enable(page, IDC_USE_ACCT_SECRET, false);
        // CheckDlgButton sends no BN_CLICKED, so this unchecking does not pass for the user's own,
        // which would drop the secret at the next save.
        CheckDlgButton(page, IDC_USE_ACCT_SECRET, BST_UNCHECKED);
        return;
    }
    Enable(page, IDC_USE_ACCT_SECRET, true);
    // Without a stored secret the box keeps its state: one the user has just checked, with the
    // secret still to be entered, survives a change between the two forwarding modes.
    if (SecretIsStored(&gProxyRecord.acctSharedSecret)) {
        Enable(page, IDC_EDIT_ACCT_SECRET, true);
        CheckDlgButton(page, IDC_USE_ACCT_SECRET, BST_CHECKED);
    }
}

void AcctSecretClicked(HWND page) {
    const bool checked = IsDlgButtonChecked(page, IDC_USE_ACCT_SECRET) == BST_CHECKED;
    Enable(page, IDC_EDIT_ACCT_SECRET, checked);
    // The next Save then writes no accounting secret, so the rename drops it.
    if (!checked) SecretWipe(&gProxyRecord.acctSharedSecret, sizeof gProxyRecord.acctSharedSecret);
    ProxySetModified(1);
}

void EditSecret(HWND page, LPARAM which) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiDialogBox(instance, IDD_SHARED_SECRET, page, ProxySecretDlgProc, which);
}

void AddTarget(HWND page) {
    if (!ProxyCanLeave(page)) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiDialogBox(instance, IDD_ADD_TARGET, page, AddTargetDlgProc, 0);
}

void SaveCommand(HWND page) {
    if (GetFocus() == GetDlgItem(page, IDC_PROXY_ADDRESS)) ResolveEditedAddress(page);
    char name[kProxyNameMax + 1];
    if (UiGetComboText(page, IDC_PROXY_LIST, name, sizeof name) >= kUiNoText) name[0] = '\0';
    std::memcpy(gProxyRecord.name, name, sizeof name);
    ProxySave(page);
}

// Reads the page's controls into gProxyRecord; the first refusal shows its
// box and gives false, and nothing is written.
bool ReadControls(HWND page) {
    char text[20];
    GetDlgItemTextA(page, IDC_PROXY_ADDRESS, text, sizeof text);
    if (text[0] == '\0') {
        gProxyRecord.ipAddress = 0;
    } else {
        u32 address = 0;
        if (!ParseDottedQuad(text, &address)) {
            UiShowErrorBox(page, IDS_INVALID_IP_ADDRESS);
            return false;
        }
        gProxyRecord.ipAddress = RasSwapAddress(address);
    }
    if (IsDlgButtonChecked(page, IDC_USE_ACCT_SECRET) == BST_CHECKED &&
        !SecretIsStored(&gProxyRecord.acctSharedSecret)) {
        UiShowErrorBox(page, IDS_ACCT_SECRET_REQUIRED);
        return false;
    }
    // Texts that are not unsigned numbers give the defaults, as Windows'
    // unsigned GetDlgItemInt reads them.
    GetDlgItemTextA(page, IDC_PROXY_RETRIES, text, sizeof text);
    if (!PoolParseCount(text, &gProxyRecord.retryCount)) gProxyRecord.retryCount = kProxyDefaultRetries;
    GetDlgItemTextA(page, IDC_PROXY_RETRY_MS, text, sizeof text);
    if (!PoolParseCount(text, &gProxyRecord.retryMilliseconds)) gProxyRecord.retryMilliseconds = kProxyDefaultRetryMs;
    gProxyRecord.proxyAcctFlags = IsDlgButtonChecked(page, IDC_PROXY_FORWARD) == BST_CHECKED          ? kProxyForward
                                  : IsDlgButtonChecked(page, IDC_PROXY_RECORD_LOCALLY) == BST_CHECKED ? kProxyRecordLocally
                                                                                                      : kProxyForwardAndRecord;
    gProxyRecord.useAsAuthMethodFlag = IsDlgButtonChecked(page, IDC_PROXY_IN_AUTH_LIST) == BST_CHECKED ? 1 : 0;
    return true;
}

void EnableEditing(HWND page, bool enable, bool roaming) {
    for (int id : {IDC_PROXY_ADDRESS, IDC_EDIT_SECRET, IDC_PROXY_REMOVE, IDC_PROXY_RETRIES, IDC_PROXY_RETRY_MS,
                   IDC_PROXY_FORWARD, IDC_PROXY_RECORD_LOCALLY, IDC_PROXY_FORWARD_AND_RECORD})
        Enable(page, id, enable);
    Enable(page, IDC_USE_ACCT_SECRET, enable);
    // Unchecked for a new target as well, so that the check of the one shown before does not carry
    // over; a target with a stored accounting secret gets it back when it is shown.
    CheckDlgButton(page, IDC_USE_ACCT_SECRET, BST_UNCHECKED);
    if (enable) {
        // The roaming target has no address and is never an authentication method.
        Enable(page, IDC_PROXY_IN_AUTH_LIST, !roaming);
        Enable(page, IDC_PROXY_AUTH_GROUP, !roaming);
    } else {
        Enable(page, IDC_EDIT_ACCT_SECRET, false);
        Enable(page, IDC_PROXY_IN_AUTH_LIST, false);
    }
}

BOOL OnCommand(HWND page, WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case PageCmdActivate:
        if (!gLoaded) FirstActivation(page);
        HelpSetContext(kProxyHelp);
        return TRUE;
    case PageCmdQueryLeave:
        SetWindowLongPtrA(page, DWLP_MSGRESULT, ProxyCanLeave(page) ? 0 : 1);
        return TRUE;
    case PageCmdReset:
        gLoaded = false;
        return TRUE;
    case CmdHelp:
        HelpShowContext(kProxyHelp);
        return TRUE;
    case IDC_PROXY_LIST:
        if (code == CBN_SELCHANGE) ChangeOfTarget(page);
        return TRUE;
    case IDC_PROXY_ADDRESS:
        if (code == EN_CHANGE) {
            gAddressEdited = true;
            ProxySetModified(1);
        } else if (code == EN_KILLFOCUS) {
            ResolveEditedAddress(page);
        }
        return TRUE;
    case IDC_PROXY_RETRIES:
    case IDC_PROXY_RETRY_MS:
        if (code == EN_CHANGE) ProxySetModified(1);
        return TRUE;
    case IDC_PROXY_FORWARD:
    case IDC_PROXY_RECORD_LOCALLY:
    case IDC_PROXY_FORWARD_AND_RECORD:
        if (code == BN_CLICKED) AccountingClicked(page);
        return TRUE;
    case IDC_USE_ACCT_SECRET:
        if (code == BN_CLICKED) AcctSecretClicked(page);
        return TRUE;
    case IDC_PROXY_IN_AUTH_LIST:
        if (code == BN_CLICKED) {
            gProxyListFlagChanged = true;
            ProxySetModified(1);
        }
        return TRUE;
    case IDC_EDIT_SECRET:
        if (code == BN_CLICKED) EditSecret(page, 1);
        return TRUE;
    case IDC_EDIT_ACCT_SECRET:
        if (code == BN_CLICKED) EditSecret(page, 2);
        return TRUE;
    case IDC_PROXY_ADD:
        if (code == BN_CLICKED) AddTarget(page);
        return TRUE;
    case IDC_PROXY_REMOVE:
        if (code == BN_CLICKED) RemoveTarget(page);
        return TRUE;
    case IDC_PROXY_SAVE:
        if (code == BN_CLICKED) SaveCommand(page);
        return TRUE;
    case IDC_PROXY_RESET:
        if (code == BN_CLICKED) {
            gProxyRecord = gProxySavedRecord;
            ProxyShow(page);
        }
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void ProxySetModified(int modified) {
    modified = modified ? 1 : 0;
    if (modified == gModified) return;
    gModified = modified;
    if (gProxyPage == nullptr) return;
    HWND focus = GetFocus();
    const bool onButtons =
        focus == GetDlgItem(gProxyPage, IDC_PROXY_SAVE) || focus == GetDlgItem(gProxyPage, IDC_PROXY_RESET);
    Enable(gProxyPage, IDC_PROXY_SAVE, modified);
    Enable(gProxyPage, IDC_PROXY_RESET, modified);
    if (!modified && onButtons) SetFocus(GetDlgItem(gProxyPage, IDC_PROXY_LIST));
}

void ProxyUnlist(HWND page, const char* name) {
    const u16 index = UiSelectComboText(page, IDC_PROXY_LIST, name);
    if (index != kUiNone) SendDlgItemMessageA(page, IDC_PROXY_LIST, CB_DELETESTRING, index, 0);
    SelectFirst(page);
}

void ProxyLoadSelected(HWND page) {
    if (UiGetComboText(page, IDC_PROXY_LIST, gProxyRecord.name, sizeof gProxyRecord.name) >= kUiNoText)
        gProxyRecord.name[0] = '\0';
    ProxyResetRecord(&gProxyRecord);
    if (gProxyRecord.name[0]) {
        UiBeginWaitCursor();
        const u16 status = ProxyLoad();
        if (status) UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
        EnableEditing(page, true, IsRoaming(gProxyRecord.name));
    } else {
        gProxySavedRecord = gProxyRecord;
        EnableEditing(page, false, false);
    }
    ProxyShow(page);
}

void ProxyShow(HWND page) {
    SetDlgItemTextA(page, IDC_PROXY_ADDRESS, "");
    if (IsRoaming(gProxyRecord.name)) {
        Enable(page, IDC_PROXY_ADDRESS, false);
    } else if (gProxyRecord.name[0]) {
        Enable(page, IDC_PROXY_ADDRESS, true);
        if (gProxyRecord.ipAddress) {
            char text[20];
            RasFormatStoredAddress(gProxyRecord.ipAddress, text, sizeof text);
            SetDlgItemTextA(page, IDC_PROXY_ADDRESS, text);
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, "%lu", (unsigned long)gProxyRecord.retryCount);
    SetDlgItemTextA(page, IDC_PROXY_RETRIES, text);
    std::snprintf(text, sizeof text, "%lu", (unsigned long)gProxyRecord.retryMilliseconds);
    SetDlgItemTextA(page, IDC_PROXY_RETRY_MS, text);

    const u32 flags = gProxyRecord.proxyAcctFlags;
    const int radio = (flags & kProxyForward) == 0 ? IDC_PROXY_RECORD_LOCALLY
                      : (flags & kProxyRecordLocally) ? IDC_PROXY_FORWARD_AND_RECORD
                                                       : IDC_PROXY_FORWARD;
    for (int id : {IDC_PROXY_FORWARD, IDC_PROXY_RECORD_LOCALLY, IDC_PROXY_FORWARD_AND_RECORD})
        CheckDlgButton(page, id, id == radio ? BST_CHECKED : BST_UNCHECKED);

    const bool acct = SecretIsStored(&gProxyRecord.acctSharedSecret);
    CheckDlgButton(page, IDC_USE_ACCT_SECRET, acct ? BST_CHECKED : BST_UNCHECKED);
    Enable(page, IDC_EDIT_ACCT_SECRET, acct);
    CheckDlgButton(page, IDC_PROXY_IN_AUTH_LIST, gProxyRecord.useAsAuthMethodFlag == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Last: the edits' change notifications have set the flag.
    ProxySetModified(0);
}

int ProxySave(HWND page) {
    if (gProxyRecord.name[0] == '\0') return 0;
    UiBeginWaitCursor();
    if (!ReadControls(page)) return -1;
    const u16 status = ProxyWrite();
    if (status) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        return -1;
    }
    // Reset now returns to what was saved, not to what was loaded before.
    gProxySavedRecord = gProxyRecord;
    ProxySetModified(0);
    return 0;
}

int ProxyCanLeave(HWND page) {
    if (!gModified) return 1;
    UiSelectComboText(page, IDC_PROXY_LIST, gProxyRecord.name);
    char shown[kProxyNameMax + 1];
    UiNameForDisplay(gProxyRecord.name, shown, sizeof shown);
    switch (UiAskSaveSettings(page, ResLoadString(IDS_SAVE_PROXY), shown)) {
    case IDYES:
        return ProxySave(page) == 0 ? 1 : 0;
    case IDNO:
        gProxyRecord = gProxySavedRecord;
        ProxyShow(page);
        return 1;
    default:
        return 0;
    }
}

INT_PTR CALLBACK ProxyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // A new page: nothing loaded, no target, Save and Reset disabled.
        gProxyPage = page;
        gLoaded = false;
        gAddressEdited = false;
        SecretWipe(&gProxyRecord, sizeof gProxyRecord);
        SecretWipe(&gProxySavedRecord, sizeof gProxySavedRecord);
        gModified = 1;
        ProxySetModified(0);
        SendDlgItemMessageA(page, IDC_PROXY_ADDRESS, EM_LIMITTEXT, 127, 0);
        return TRUE;
    case WM_KEYDOWN:
        // Answered 0 like every key, so Enter also reaches the filter.
        if (wParam == VK_RETURN && GetFocus() == GetDlgItem(page, IDC_PROXY_ADDRESS)) {
            gAddressEdited = false;
            UiResolveAddressEdit(page, IDC_PROXY_ADDRESS);
        }
        return FALSE;
    case WM_COMMAND:
        return OnCommand(page, wParam);
    case WM_DESTROY:
        if (gProxyPage == page) gProxyPage = nullptr;
        return FALSE;
    }
    return FALSE;
}
