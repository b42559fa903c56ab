// The Add New User dialog itself: its loop, its tab strip and pages by
// the server's capabilities, closing, and the common end of every page on
// the Users page (see add_user.h).
#include <cstring>

#include "resource.h"
#include "server/dbrequests.h"
#include "ui/ctlhelp.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"
#include "users/add_user.h"
#include "users/users.h"
#include "wire/connection.h"

// Window state shared by the dialog procedure, the loop and the pages. OnInitDialog fills in the
// handles and WM_DESTROY clears them, while done stays set until RunAddNewUserDialog clears it for
// the next run.
AddUserDialog gAddUser;
// Written in OnInitDialog only for pages the server offers, so the slot of an absent page keeps
// whatever it held before.
u32 gAddUserTabOf[kAddUserPageKinds];

namespace {

// The tab strip's notification code, in the high word of lParam.
constexpr WORD kTabChanged = 1;

struct PageInfo {
    AddUserPageKind kind;
    u16 tabTextId;
    u16 templateId;
    DLGPROC proc;
};
// InfoOf indexes this table by the kind's value, so the rows must stay in enum order. SecurID and
// TACACS+ share one template and differ only in their procedure.
constexpr PageInfo kPageInfo[kAddUserPageKinds] = {
    {.kind = AddUserPageKind::kNative, .tabTextId = IDS_ADD_USER_TAB_NATIVE, .templateId = IDD_ADD_NATIVE_USER,
     .proc = AddNativeUserPageProc},
    {.kind = AddUserPageKind::kDomain, .tabTextId = IDS_ADD_USER_TAB_DOMAIN, .templateId = IDD_ADD_DOMAIN_USER,
     .proc = AddDomainUserPageProc},
    {.kind = AddUserPageKind::kHost, .tabTextId = IDS_ADD_USER_TAB_HOST, .templateId = IDD_ADD_HOST_USER,
     .proc = AddHostUserPageProc},
    {.kind = AddUserPageKind::kSecurId, .tabTextId = IDS_ADD_USER_TAB_SECURID, .templateId = IDD_ADD_TYPED_USER,
     .proc = AddSecurIdUserPageProc},
    {.kind = AddUserPageKind::kTacacs, .tabTextId = IDS_ADD_USER_TAB_TACACS, .templateId = IDD_ADD_TYPED_USER,
     .proc = AddTacacsUserPageProc},
};

const PageInfo& InfoOf(AddUserPageKind kind) { return kPageInfo[u32(kind)]; }

// Sets the done flag and wakes the loop. A window being destroyed loses
// what is posted to it, so that wake goes to the thread.
void Wake(HWND dialog) {
    // The loop tests the flag only after GetMessageA returns, so without a posted message it could
    // sleep on with the flag already set.
    gAddUser.done = true;
    PostMessageA(dialog, WM_NULL, 0, 0);
}

void ActivatePage(u32 index) {
    if (HWND page = SubdlgGetPage(gAddUser.container, index)) SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
}

// Builds the tabs and pages in step, packed without gaps. With caps 0x2 the pages are Native, Host
// and SecurID: Host gets tab 1 and container page 2.
void OnInitDialog(HWND dialog) {
    gAddUser.window = dialog;
    gAddUser.container = GetDlgItem(dialog, IDC_ADD_USER_PAGES);
    HWND tabs = GetDlgItem(dialog, IDC_ADD_USER_TABS);
    SendMessageA(tabs, TabMsgSetCount, kAddUserTabCount, 0);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    AddUserPageKind present[kAddUserPageKinds];
    const u32 count = AddUserPresentPages(gServerCaps, present);
    for (u32 tab = 0; tab < count; ++tab) {
        const PageInfo& info = InfoOf(present[tab]);
        // The page knows its tab from its first message on.
        gAddUserTabOf[u32(info.kind)] = tab;
        SendMessageA(tabs, TabMsgSetText, tab, reinterpret_cast<LPARAM>(ResLoadString(info.tabTextId)));
        SubdlgAddPage(gAddUser.container, instance, MAKEINTRESOURCEA(info.templateId), info.proc);
    }
    gAddUser.previousHelp = HelpSetContext(kAddUserHelp);
    // The remembered tab may come from a run with more pages, so one past the present pages falls
    // back to the first.
    if (gAddUserLastTab >= count) gAddUserLastTab = 0;
    SendMessageA(tabs, TabMsgSetCurSel, gAddUserLastTab, 0);
    SubdlgShowPage(gAddUser.container, gAddUserLastTab + 1);
    ActivatePage(gAddUserLastTab + 1);
}

void OnTabChanged(HWND dialog) {
    const LRESULT selection = SendDlgItemMessageA(dialog, IDC_ADD_USER_TABS, TabMsgGetCurSel, 0, 0);
    if (selection < 0) return;
    const u32 index = u32(selection) + 1;
    // Choosing the tab already shown must not activate its page again, since activation refills
    // the lists of the browser pages.
    if (index == SubdlgGetCurrentIndex(gAddUser.container)) return;
    ActivatePage(index);
    SubdlgShowPage(gAddUser.container, index);
}

// EndDialog only hides a modeless dialog. The window is destroyed by RunAddNewUserDialog once its
// loop has seen the flag.
void Close(HWND dialog) {
    SubdlgBroadcast(gAddUser.container, WM_COMMAND, PageCmdClose, 0);
    EndDialog(dialog, 1);
    Wake(dialog);
}

void CreateNew(HWND usersPage, const AddUserEntry& entry) {
    // The record is reset before the class is filled in, and both come before UserShowRecord and
    // UserCreateObject, which take no entry and so rely on gUserRecord.
    UserResetRecord(entry.objectName);
    std::memset(gUserRecord.object.className, 0, sizeof gUserRecord.object.className);
    // Copying one byte less than the zeroed field holds keeps the class name terminated even when
    // it is cut.
    std::strncpy(gUserRecord.object.className, entry.className, sizeof gUserRecord.object.className - 1);
    const int index = UiAddComboText(usersPage, IDC_ATTR_EDITOR_NAME, entry.displayName);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so selecting the new name does not by
    // itself load an entry over the record being made.
    if (index >= 0) SendDlgItemMessageA(usersPage, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, WPARAM(index), 0);
    UserShowRecord(usersPage);
    UserCreateObject();
    SendDlgItemMessageA(usersPage, IDC_USER_PROFILE, CB_SETCURSEL, 0, 0);
}

}  // namespace

// Compares the whole wParam, so a control notification with a nonzero high word is not taken for a
// command.
bool AddUserPageCommand(HWND page, WPARAM wParam, u16 help) {
    switch (wParam) {
        case PageCmdClose: EndDialog(page, 1); return true;
        case CmdHelp: HelpShowContext(help); return true;
        case IDCANCEL:
            // The dialog answers by broadcasting PageCmdClose, which comes back to the pages as
            // the first case. That case only ends the page, so the two do not call each other
            // endlessly.
            if (gAddUser.window) SendMessageA(gAddUser.window, WM_COMMAND, PageCmdClose, 0);
            return true;
        default: return false;
    }
}

void AddUserToStoredForm(char* text, bool upper) {
    // Typed (or listed) in the ANSI code page, kept in the OEM one.
    if (upper) CharUpperBuffA(text, DWORD(std::strlen(text)));
    CharToOemBuffA(text, text, DWORD(std::strlen(text)));
}

// An empty object name or a reserved one returns early, leaving the dialog open and the remembered
// tab unchanged.
void AddUserAddEntry(AddUserPageKind kind, HWND page, const AddUserEntry& entry) {
    if (!entry.objectName[0]) return;
    if (DbIsScratchObjectName(entry.objectName)) {
        UiShowErrorBox(page, IDS_ADD_USER_RESERVED_NAME);
        return;
    }
    if (HWND usersPage = gUsers.page) {
        // Listed already (any class, ignoring case): now selected, so loaded.
        if (UiSelectComboText(usersPage, IDC_ATTR_EDITOR_NAME, entry.displayName) != kUiNone)
            UserSelectEntry(usersPage);
        else
            CreateNew(usersPage, entry);
    }
    gAddUserLastTab = gAddUserTabOf[u32(kind)];
    // Sent, not posted, so Close has run by the time this returns to the page's handler.
    if (gAddUser.window) SendMessageA(gAddUser.window, WM_COMMAND, PageCmdClose, 0);
}

void RunAddNewUserDialog(HWND owner) {
    // Cleared before creation, so that a wake raised while the dialog is being created is not
    // lost.
    gAddUser.done = false;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_ADD_USER), owner, AddUserDlgProc, 0);
    if (!dialog) return;
    EnableWindow(owner, FALSE);
    SendMessageA(dialog, WM_COMMAND, PageCmdActivate, 0);
    MSG msg;
    bool quit = false;
    for (;;) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        // WM_QUIT is tested before the done flag, so a quit arriving just as the dialog finishes
        // is still passed on.
        if (got == 0) {
            quit = true;
            break;
        }
        // Tested before the error case, so a failing GetMessageA cannot keep a finished dialog
        // running.
        if (gAddUser.done) break;
        if (got == -1) continue;
        if (!SubdlgFilterMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // The main loop must end too.
    if (quit) PostQuitMessage(int(msg.wParam));
    // The owner is enabled before the dialog is destroyed; otherwise Windows would activate some
    // other window, as a disabled one cannot take activation.
    EnableWindow(owner, TRUE);
    SetFocus(owner);
    if (IsWindow(dialog)) DestroyWindow(dialog);
}

INT_PTR CALLBACK AddUserDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: OnInitDialog(dialog); return TRUE;
        case WM_COMMAND:
            if (wParam == IDCANCEL || wParam == PageCmdClose) {
                Close(dialog);
                return TRUE;
            }
            // The strip's message differs from a standard WM_COMMAND: the notification code is in
            // the high word of lParam, not of wParam.
            if (LOWORD(wParam) == IDC_ADD_USER_TABS && HIWORD(lParam) == kTabChanged) {
                OnTabChanged(dialog);
                return TRUE;
            }
            return FALSE;
        // Only ends the loop, without the broadcast Close makes; the DestroyWindow after the loop
        // takes the window down.
        case WM_CLOSE: Wake(dialog); return TRUE;
        case WM_KEYDOWN:
            if (HWND page = SubdlgGetCurrentPage(gAddUser.container)) SendMessageA(page, message, wParam, lParam);
            return FALSE;
        case WM_DESTROY:
            HelpSetContext(gAddUser.previousHelp);
            gAddUser.window = nullptr;
            gAddUser.container = nullptr;
            // The null handle makes PostMessageA post to the thread's own queue, so the loop also
            // ends when the dialog is destroyed from elsewhere.
            Wake(nullptr);
            return FALSE;
        default: return FALSE;
    }
}
