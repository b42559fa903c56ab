// The Proxy page procedure: the page as a record page (record_page.h),
// showing and reading the current target, the accounting buttons, the
// authentication-list box and Remove's question.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/field_text.h"
#include "common/record_page.h"
#include "proxy/proxy.h"
#include "resource.h"

HWND gProxyPage;

namespace {

RecordPageState gState;

void FirstActivation(HWND page);
void ResetCurrent() { ProxyResetRecord(&gProxyRecord); }
bool ReadControls(HWND page);
void EnableFor(HWND page, bool enable);

const RecordPage kPage = {
    .list = IDC_PROXY_LIST,
    .address = IDC_PROXY_ADDRESS,
    .saveButton = IDC_PROXY_SAVE,
    .resetButton = IDC_PROXY_RESET,
    .addButton = IDC_PROXY_ADD,
    .addDialog = IDD_ADD_TARGET,
    .addProc = AddTargetDlgProc,
    .secretProc = ProxySecretDlgProc,
    .help = kProxyHelp,
    .saveQuestion = IDS_SAVE_PROXY,
    .className = kProxyClass,
    .record = &gProxyRecord,
    .saved = &gProxySavedRecord,
    .recordSize = sizeof gProxyRecord,
    .name = gProxyRecord.name,
    .nameSize = sizeof gProxyRecord.name,
    .acctSecret = &gProxyRecord.acctSharedSecret,
    .window = &gProxyPage,
    .state = &gState,
    .firstActivation = FirstActivation,
    .resetRecord = ResetCurrent,
    .load = ProxyLoad,
    .readControls = ReadControls,
    .write = ProxyWrite,
    .remove = ProxyDelete,
    .enableEditing = EnableFor,
    .show = ProxyShow,
};

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

bool IsRoaming(const char* name) { return std::strcmp(name, kRoamingTarget) == 0; }

void FirstActivation(HWND page) {
    RecordFirstLoad(kPage, page);
    gProxyListFlagChanged = false;
}

// The accounting radio buttons: "Record locally" keeps no separate
// accounting secret on show (the stored one stays in the record).
void AccountingClicked(HWND page) {
    ProxySetModified(1);
    if (IsDlgButtonChecked(page, IDC_PROXY_RECORD_LOCALLY) == BST_CHECKED) {
        Enable(page, IDC_EDIT_ACCT_SECRET, false);
        Enable(page, IDC_USE_ACCT_SECRET, false);
        CheckDlgButton(page, IDC_USE_ACCT_SECRET, BST_UNCHECKED);
        return;
    }
    Enable(page, IDC_USE_ACCT_SECRET, true);
    if (SecretIsStored(&gProxyRecord.acctSharedSecret)) {
        Enable(page, IDC_EDIT_ACCT_SECRET, true);
        CheckDlgButton(page, IDC_USE_ACCT_SECRET, BST_CHECKED);
    }
}

// Reads the page's controls into gProxyRecord; the first refusal shows its
// box and gives false, and nothing is written.
bool ReadControls(HWND page) {
    if (!RecordReadAddressAndSecret(kPage, page, &gProxyRecord.ipAddress)) return false;
    // Texts that are not unsigned numbers give the defaults, as Windows'
    // unsigned GetDlgItemInt reads them.
    char text[20];
    GetDlgItemTextA(page, IDC_PROXY_RETRIES, text, sizeof text);
    if (!ParseTypedCount(text, &gProxyRecord.retryCount)) gProxyRecord.retryCount = kProxyDefaultRetries;
    GetDlgItemTextA(page, IDC_PROXY_RETRY_MS, text, sizeof text);
    if (!ParseTypedCount(text, &gProxyRecord.retryMilliseconds)) gProxyRecord.retryMilliseconds = kProxyDefaultRetryMs;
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

void EnableFor(HWND page, bool enable) { EnableEditing(page, enable, enable && IsRoaming(gProxyRecord.name)); }

BOOL OnCommand(HWND page, WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_PROXY_RETRIES:
    case IDC_PROXY_RETRY_MS:
        if (code == EN_CHANGE) ProxySetModified(1);
        return TRUE;
    case IDC_PROXY_FORWARD:
    case IDC_PROXY_RECORD_LOCALLY:
    case IDC_PROXY_FORWARD_AND_RECORD:
        if (code == BN_CLICKED) AccountingClicked(page);
        return TRUE;
    case IDC_PROXY_IN_AUTH_LIST:
        if (code == BN_CLICKED) {
            gProxyListFlagChanged = true;
            ProxySetModified(1);
        }
        return TRUE;
    case IDC_PROXY_REMOVE:
        if (code == BN_CLICKED)
            RecordRemove(kPage, page, gProxyRecord.useAsAuthMethodFlag == 1 ? IDS_DELETE_LISTED_PROXY : IDS_DELETE_PROXY);
        return TRUE;
    }
    return RecordOnCommand(kPage, page, wParam);
}

}  // namespace

void ProxySetModified(int modified) { RecordSetModified(kPage, modified); }

void ProxyUnlist(HWND page, const char* name) { RecordUnlist(kPage, page, name); }

void ProxyLoadSelected(HWND page) { RecordLoadSelected(kPage, page); }

void ProxyShow(HWND page) {
    RecordShowAddress(kPage, page, kRoamingTarget, gProxyRecord.ipAddress);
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

    RecordShowAcctSecret(kPage, page);
    CheckDlgButton(page, IDC_PROXY_IN_AUTH_LIST, gProxyRecord.useAsAuthMethodFlag == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Last: the edits' change notifications have set the flag.
    ProxySetModified(0);
}

int ProxySave(HWND page) { return RecordSave(kPage, page); }

int ProxyCanLeave(HWND page) { return RecordCanLeave(kPage, page); }

INT_PTR CALLBACK ProxyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) return OnCommand(page, wParam);
    return RecordPageMessage(kPage, page, message, wParam);
}
