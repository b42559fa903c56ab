// The tab pages of the Add New User dialog on which an NT account is
// picked: the Domain page (8010) and the Host page (8011), one family told
// apart by a descriptor. The account browser fills the place list and the
// account list and tells the page what is chosen; on the Host page the
// listing of a host's accounts holds the server's lock on that host's name
// when the server runs on this computer (see add_user.h). The place the
// place list highlights is always the one whose accounts are listed.
#include <cstdio>
#include <cstring>

#include "base/textcase.h"
#include "resource.h"
#include "server/editlock.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/subdlg.h"
#include "ui/vosktral.h"
#include "ui/waitcursor.h"
#include "users/add_user.h"
#include "wire/connection.h"

namespace {

// A place or account name as the pages keep it, with its NUL.
constexpr size_t kBrowseNameSize = 260;

// What a page has chosen; kept while the dialog is closed.
struct BrowseChoice {
    char place[kBrowseNameSize];    // "" none
    char account[kBrowseNameSize];  // meaningful while accountChosen
    bool accountChosen;             // OK enabled
    bool isUser;                    // else a group
    bool accountTaken;              // an account was taken (WM_USER+1 or +3)
    bool placeTaken;                // a place was taken
};

struct BrowseFamily {
    AddUserPageKind kind;
    bool host;
    int placeListId;
    WPARAM placeKind;
    int scope;
    u16 help;
    u16 (WINAPI* state)();
    int (WINAPI* wait)(DWORD);
    void (WINAPI* reset)();
    int (WINAPI* start)();
    void (WINAPI* fill)(HWND);
    BrowseChoice* choice;
};

BrowseChoice gDomainChoice;
BrowseChoice gHostChoice;

const BrowseFamily kDomainFamily = {
    .kind = AddUserPageKind::kDomain, .host = false, .placeListId = IDC_ADD_USER_DOMAINS,
    .placeKind = VkKindDomain, .scope = VkScopeDomain, .help = kAddDomainUserHelp,
    .state = VkDomainEnumState, .wait = VkWaitDomainEnum, .reset = VkResetDomainEnum,
    .start = VkStartDomainEnum, .fill = VkFillDomains, .choice = &gDomainChoice};
const BrowseFamily kHostFamily = {
    .kind = AddUserPageKind::kHost, .host = true, .placeListId = IDC_ADD_USER_HOSTS,
    .placeKind = VkKindHost, .scope = VkScopeHost, .help = kAddHostUserHelp,
    .state = VkHostEnumState, .wait = VkWaitHostEnum, .reset = VkResetHostEnum,
    .start = VkStartHostEnum, .fill = VkFillHosts, .choice = &gHostChoice};

HWND Places(const BrowseFamily& f, HWND page) { return GetDlgItem(page, f.placeListId); }
HWND Accounts(HWND page) { return GetDlgItem(page, IDC_ADD_USER_ACCOUNTS); }
void EnableOk(HWND page, bool enable) { EnableWindow(GetDlgItem(page, IDOK), enable ? TRUE : FALSE); }

void CopyName(char* out, const char* name) { std::snprintf(out, kBrowseNameSize, "%s", name ? name : ""); }

// The host lock brackets the listing only when the server is this computer.
bool NeedsHostLock(const BrowseFamily& f) {
    return f.host && gComputerName[0] && TextCompareNoCase(gComputerName, gServerName) == 0;
}

void FillAccounts(const BrowseFamily& f, HWND page, const char* place) {
    char work[VkWorkAreaSize];
    VkFillAccounts(Accounts(page), f.scope, place, work);
}

// Lists place's accounts, under the host lock where one is needed; the
// lock is released only when it was acquired. When it cannot be had, the
// accounts are listed all the same with evenWithoutLock, else nothing is
// listed and false returned.
bool FillAccountsLocked(const BrowseFamily& f, HWND page, const char* place, bool evenWithoutLock) {
    if (!NeedsHostLock(f)) {
        FillAccounts(f, page, place);
        return true;
    }
    const bool locked = SrvAcquireHostLock(place) == 0;
    if (!locked && !evenWithoutLock) return false;
    FillAccounts(f, page, place);
    if (locked) SrvReleaseHostLock(place);
    return locked;
}

void ShowNetworkFailure(HWND page) { UiShowErrorBox(page, IDS_STATUS_NETWORK_FAILURE); }

void OnInit(const BrowseFamily& f, HWND page) {
    BrowseChoice* c = f.choice;
    if (!VkBindListView(Places(f, page), page) || !VkBindListView(Accounts(page), page)) {
        EndDialog(page, 1);
        return;
    }
    c->accountChosen = c->accountTaken = c->placeTaken = false;
    EnableOk(page, false);
}

void OnActivate(const BrowseFamily& f, HWND page) {
    BrowseChoice* c = f.choice;
    if (f.state() == VkStateRunning) {
        if (f.wait(kAddUserEnumWaitMs) != 0 || f.state() == VkStateFailed) {
            ShowNetworkFailure(page);
            return;
        }
        // The place chosen before this activation: the fill may announce
        // another one.
        char remembered[kBrowseNameSize];
        CopyName(remembered, c->place);
        f.fill(Places(f, page));
        if (remembered[0]) {
            CopyName(c->place, remembered);
            VkSelectItem(Places(f, page), c->place);
            // Listed also when the lock cannot be had.
            FillAccountsLocked(f, page, c->place, true);
        }
    } else {
        // A place listed before in this dialog keeps its accounts in the
        // account list; the fill highlights its first place, so the listed
        // one is highlighted again. Otherwise the fill announces the place
        // it starts on, which is listed.
        const bool listed = c->placeTaken && c->place[0];
        f.fill(Places(f, page));
        if (listed) VkSelectItem(Places(f, page), c->place);
        EnableOk(page, c->accountChosen);
    }
    HelpSetContext(f.help);
}

void OnRefresh(const BrowseFamily& f, HWND page) {
    BrowseChoice* c = f.choice;
    VkClearListView(Places(f, page));
    VkClearListView(Accounts(page));
    if (f.state() != VkStateRunning) {
        f.reset();
        if (!f.start()) {
            ShowNetworkFailure(page);
            return;
        }
    }
    f.wait(kAddUserEnumWaitMs);
    // Nothing is chosen now: the place the fill announces is taken and
    // listed, as at the first activation.
    c->accountChosen = c->placeTaken = false;
    c->place[0] = '\0';
    EnableOk(page, false);
    f.fill(Places(f, page));
}

void ChoosePlace(const BrowseFamily& f, HWND page, const char* name) {
    BrowseChoice* c = f.choice;
    if (f.state() == VkStateRunning) return;
    char place[kBrowseNameSize];
    CopyName(place, name);
    if (place[0]) {
        UiBeginWaitCursor();
        const bool listed = FillAccountsLocked(f, page, place, false);
        UiEndWaitCursor();
        if (!listed) {
            // The account list still shows the place chosen before, which
            // therefore stays the chosen place and is highlighted again.
            if (c->place[0]) VkSelectItem(Places(f, page), c->place);
            UiShowErrorBox(page, IDS_ADD_USER_HOST_LOCK_FAILED);
            return;
        }
    }
    CopyName(c->place, place);
    c->accountTaken = false;
    c->placeTaken = true;
    c->accountChosen = false;
    EnableOk(page, false);
}

void ChooseAccount(const BrowseFamily& f, HWND page, WPARAM kind, const char* name) {
    BrowseChoice* c = f.choice;
    CopyName(c->account, name);
    c->accountTaken = true;
    c->isUser = kind == VkKindUser;
    c->accountChosen = true;
    EnableOk(page, true);
}

void OnSelect(const BrowseFamily& f, HWND page, WPARAM kind, const char* name) {
    if (kind == f.placeKind) ChoosePlace(f, page, name);
    else if (AddUserIsAccountKind(u32(kind))) ChooseAccount(f, page, kind, name);
}

void OnInitial(const BrowseFamily& f, HWND page, WPARAM kind, const char* name) {
    BrowseChoice* c = f.choice;
    if (kind == f.placeKind) {
        if (c->placeTaken || f.state() == VkStateRunning) return;
        CopyName(c->place, name);
        VkItemTaken(Places(f, page));
        UiBeginWaitCursor();
        FillAccounts(f, page, c->place);
        UiEndWaitCursor();
        c->placeTaken = true;
        c->accountChosen = false;
        EnableOk(page, false);
    } else if (AddUserIsAccountKind(u32(kind))) {
        if (c->accountTaken) return;
        VkItemTaken(Accounts(page));
        ChooseAccount(f, page, kind, name);
    }
}

// Adds the account of kind called account under the chosen place: only
// an account kind with a place and a name adds anything.
void AddAccount(const BrowseFamily& f, HWND page, WPARAM kind, const char* account) {
    char place[kBrowseNameSize];
    char name[kBrowseNameSize];
    CopyName(place, f.choice->place);
    CopyName(name, account);
    AddUserToStoredForm(place, true);
    AddUserToStoredForm(name, true);
    AddUserEntry entry;
    if (AddUserNtEntry(f.host, u32(kind), place, name, &entry) != AddUserRefusal::kNone) return;
    AddUserAddEntry(f.kind, page, entry);
}

void OnOk(const BrowseFamily& f, HWND page) {
    BrowseChoice* c = f.choice;
    if (!c->accountChosen) return;
    char account[kBrowseNameSize];
    CopyName(account, c->account);
    AddAccount(f, page, c->isUser ? VkKindUser : VkKindGroup, account);
}

INT_PTR BrowsePageProc(const BrowseFamily& f, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    const char* name = reinterpret_cast<const char*>(lParam);
    switch (message) {
        case WM_INITDIALOG: OnInit(f, page); return TRUE;
        case WM_DESTROY:
            VkReleaseListView(Places(f, page));
            VkReleaseListView(Accounts(page));
            return FALSE;
        case VkNotifySelect: OnSelect(f, page, wParam, name); return TRUE;
        case VkNotifyActivate:
            // The name the notification carries, never an earlier choice.
            AddAccount(f, page, wParam, name);
            return TRUE;
        case VkNotifyInitial: OnInitial(f, page, wParam, name); return TRUE;
        case WM_COMMAND:
            if (wParam == PageCmdActivate) {
                OnActivate(f, page);
                return TRUE;
            }
            if (AddUserPageCommand(page, wParam, f.help)) return TRUE;
            if (LOWORD(wParam) == IDOK) OnOk(f, page);
            else if (LOWORD(wParam) == IDC_ADD_USER_REFRESH) OnRefresh(f, page);
            else return FALSE;
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK AddDomainUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return BrowsePageProc(kDomainFamily, page, message, wParam, lParam);
}

INT_PTR CALLBACK AddHostUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return BrowsePageProc(kHostFamily, page, message, wParam, lParam);
}
