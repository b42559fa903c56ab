// The two administrator browse dialogs of the Access page, one
// implementation told apart by a descriptor: "Add Remote Administrator"
// (145: the NT domains in list 1092, the accounts of the chosen domain in
// 1093, grants of "DOMAIN\account") and "Add Local Administrator" (8017:
// the accounts of the server's computer in 1093, grants of the bare name).
// The account browser fills the lists and tells the dialog what is chosen.
#include "access/access.h"
#include "access/access_rules.h"
#include "resource.h"
#include "server/accesswalk.h"
#include "server/services.h"
#include "ui/appwindow.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/vosktral.h"
#include "ui/waitcursor.h"
#include "wire/connection.h"

namespace {

// What one dialog has chosen.
struct BrowseState {
    char domain[kAccessNameSize];   // remote only; "" none chosen
    char account[kAccessNameSize];  // meaningful while chosen
    bool isUser;                    // else a group
    bool chosen;                    // an account is chosen
    u16 previousHelp;
};

struct BrowseKind {
    bool remote;       // domains and their accounts; else the server's computer
    u16 templateId;    // 145 / 8017
    u16 helpContext;   // 1038 / 1026
    BrowseState* state;
};

BrowseState gRemoteState;
BrowseState gLocalState;
const BrowseKind kRemoteBrowse = {
    .remote = true, .templateId = IDD_ADD_REMOTE_ADMIN, .helpContext = kAddRemoteAdminHelp, .state = &gRemoteState};
const BrowseKind kLocalBrowse = {
    .remote = false, .templateId = IDD_ADD_LOCAL_ADMIN, .helpContext = kAddLocalAdminHelp, .state = &gLocalState};

HWND Domains(HWND dialog) { return GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST); }
HWND Accounts(HWND dialog) { return GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST); }

void EnableAdd(HWND dialog, bool enable) { EnableWindow(GetDlgItem(dialog, IDOK), enable ? TRUE : FALSE); }

// Keeps the dialog's size: its left edge 9 pixels right of the page's
// list, its top 9 pixels below the main window's top.
void PlaceBesideList(HWND dialog) {
    RECT list, main;
    if (!gAccessPage.list || !GetWindowRect(gAccessPage.list, &list)) return;
    if (!gMainWindow || !GetWindowRect(gMainWindow, &main)) return;
    SetWindowPos(dialog, nullptr, list.right + 9, main.top + 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Full rights for name as type; the outcome is not shown (the page's list,
// read again, shows what the server holds). The browser is told account.
void GrantRights(HWND accountList, const char* name, u16 type, const char* account) {
    SrvSetAccessRights(name, type, kAccessFullRights);
    if (gAccessPage.window) SendMessageA(gAccessPage.window, AccessPageRefresh, 0, 0);
    VkAccountGranted(accountList, account);
}

void ForgetAccount(BrowseState* state) {
    state->chosen = false;
    state->account[0] = '\0';
}

// Grants account as the kind says, under the chosen domain when remote;
// nothing for a kind that is no account, without a name, for a name too
// long to keep whole or (remote) without a domain. The browser is told the
// account's own name.
void Grant(const BrowseKind& kind, HWND dialog, u32 itemKind, const char* account) {
    BrowseState* state = kind.state;
    char told[kAccessNameSize];
    if (!AccessCopyName(account, told, sizeof told)) return;
    char name[kAccessGrantNameSize];
    u16 type = kAccessTypeUser;
    if (!AccessGrantName(itemKind, kind.remote ? state->domain : nullptr, told, name, sizeof name, &type)) return;
    GrantRights(Accounts(dialog), name, type, told);
    ForgetAccount(state);
}

void OnAdd(const BrowseKind& kind, HWND dialog) {
    BrowseState* state = kind.state;
    if (!state->chosen) return;
    char account[kAccessNameSize];
    AccessCopyName(state->account, account, sizeof account);
    Grant(kind, dialog, state->isUser ? kBrowseKindUser : kBrowseKindGroup, account);
}

// A domain whose name does not fit is not chosen: its accounts would be
// granted under a cut name.
void ChooseDomain(const BrowseKind& kind, HWND dialog, const char* domain) {
    BrowseState* state = kind.state;
    if (AccessCopyName(domain, state->domain, sizeof state->domain)) {
        UiBeginWaitCursor();
        char work[VkWorkAreaSize];
        VkFillAccounts(Accounts(dialog), VkScopeDomain, state->domain, work);
        UiEndWaitCursor();
    } else {
        VkClearListView(Accounts(dialog));
    }
    ForgetAccount(state);
    EnableAdd(dialog, false);
}

void OnSelect(const BrowseKind& kind, HWND dialog, u32 itemKind, const char* name) {
    BrowseState* state = kind.state;
    if (kind.remote && itemKind == kBrowseKindDomain) {
        ChooseDomain(kind, dialog, name);
    } else if (AccessIsAccountKind(itemKind)) {
        state->chosen = AccessCopyName(name, state->account, sizeof state->account);
        state->isUser = itemKind == kBrowseKindUser;
        EnableAdd(dialog, state->chosen);
    }
}

// The domain a fill of the domain list starts on, as the browser announces
// it: chosen and listed, so that the domain highlighted is the one whose
// accounts are shown. The account a fill starts on is not chosen: Add
// waits for a choice.
void OnInitial(const BrowseKind& kind, HWND dialog, u32 itemKind, const char* name) {
    if (!kind.remote || itemKind != kBrowseKindDomain) return;
    VkItemTaken(Domains(dialog));
    ChooseDomain(kind, dialog, name);
}

// The first list: the enumerated domains (the browser announces the one it
// starts on, which is then listed), or the server computer's accounts.
void FillFirstList(const BrowseKind& kind, HWND dialog) {
    BrowseState* state = kind.state;
    state->domain[0] = '\0';
    ForgetAccount(state);
    EnableAdd(dialog, false);
    if (kind.remote) {
        VkFillDomains(Domains(dialog));
    } else {
        char work[VkWorkAreaSize];
        VkFillAccounts(Accounts(dialog), VkScopeHost, gServerName, work);
    }
}

void OnRefresh(const BrowseKind& kind, HWND dialog) {
    if (!kind.remote) {
        VkClearListView(Accounts(dialog));
        FillFirstList(kind, dialog);
        return;
    }
    VkClearListView(Domains(dialog));
    VkClearListView(Accounts(dialog));
    if (VkDomainEnumState() != VkStateRunning) {
        VkResetDomainEnum();
        if (!VkStartDomainEnum()) {
            UiShowErrorBox(dialog, IDS_STATUS_NETWORK_FAILURE);
            return;
        }
    }
    VkWaitDomainEnum(kDomainEnumWaitMs);
    FillFirstList(kind, dialog);
}

void OnInit(const BrowseKind& kind, HWND dialog) {
    PlaceBesideList(dialog);
    *kind.state = BrowseState{};
    kind.state->previousHelp = HelpSetContext(kind.helpContext);
    const bool bound = (!kind.remote || VkBindListView(Domains(dialog), dialog)) &&
                       VkBindListView(Accounts(dialog), dialog);
    if (!bound) {
        EndDialog(dialog, 1);
        return;
    }
    if (kind.remote && VkDomainEnumState() == VkStateRunning) {
        VkWaitDomainEnum(kDomainEnumWaitMs);
        if (VkDomainEnumState() == VkStateFailed) {
            UiShowErrorBox(dialog, IDS_STATUS_NETWORK_FAILURE);
            return;
        }
    }
    FillFirstList(kind, dialog);
}

INT_PTR BrowseDlgProc(const BrowseKind& kind, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInit(kind, dialog);
        return TRUE;
    case VkNotifySelect:
        OnSelect(kind, dialog, u32(wParam), reinterpret_cast<const char*>(lParam));
        return TRUE;
    case VkNotifyActivate:
        // The name the notification carries, never an earlier choice.
        Grant(kind, dialog, u32(wParam), reinterpret_cast<const char*>(lParam));
        return TRUE;
    case VkNotifyInitial:
        OnInitial(kind, dialog, u32(wParam), reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnAdd(kind, dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_ADMIN_REFRESH:
            OnRefresh(kind, dialog);
            return TRUE;
        case CmdHelp:
            HelpShowContext(kAdminBrowseHelpAnswer);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (kind.remote) VkReleaseListView(Domains(dialog));
        VkReleaseListView(Accounts(dialog));
        HelpSetContext(kind.state->previousHelp);
        return FALSE;
    }
    return FALSE;
}

BOOL RunBrowseDialog(const BrowseKind& kind, DLGPROC proc, HWND owner) {
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrA(owner, GWLP_HINSTANCE);
    return UiDialogBox(instance, kind.templateId, owner, proc, 0) == 1 ? TRUE : FALSE;
}

}  // namespace

INT_PTR CALLBACK AddRemoteAdminDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return BrowseDlgProc(kRemoteBrowse, dialog, message, wParam, lParam);
}

INT_PTR CALLBACK AddLocalAdminDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return BrowseDlgProc(kLocalBrowse, dialog, message, wParam, lParam);
}

BOOL RunAddRemoteAdminDialog(HWND owner) { return RunBrowseDialog(kRemoteBrowse, AddRemoteAdminDlgProc, owner); }
BOOL RunAddLocalAdminDialog(HWND owner) { return RunBrowseDialog(kLocalBrowse, AddLocalAdminDlgProc, owner); }
