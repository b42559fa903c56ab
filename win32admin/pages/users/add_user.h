// The Add New User dialog (123): a modeless dialog with a loop of its own,
// owned by the main window, whose tab strip chooses one of up to five tab
// pages (native 126, NT domain 8010, NT host 8011, SecurID and TACACS+
// 8029). Whatever the page, adding ends on the Users page: an entry it
// lists already is loaded, a new one is made, listed and created.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "users/add_user_rules.h"

// Help contexts: the dialog, then each page's own.
constexpr u16 kAddUserHelp = 1014;
constexpr u16 kAddDomainUserHelp = 1022;
constexpr u16 kAddHostUserHelp = 1023;
constexpr u16 kAddSecurIdUserHelp = 1035;
constexpr u16 kAddTacacsUserHelp = 1050;

// How long a page waits for the account browser's enumeration.
constexpr DWORD kAddUserEnumWaitMs = 20000;

// The dialog while it runs.
struct AddUserDialog {
    HWND window;       // NULL while no dialog exists
    HWND container;    // 5000
    bool done;         // read by the dialog's loop
    u16 previousHelp;  // restored at WM_DESTROY
};
extern AddUserDialog gAddUser;

// The tab index each page got in the running dialog (the page index in the
// container is one more).
extern u32 gAddUserTabOf[kAddUserPageKinds];

INT_PTR CALLBACK AddUserDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddNativeUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddSecurIdUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddTacacsUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddDomainUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddHostUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The commands every tab page answers alike: PageCmdClose ending the page,
// CmdHelp with its context help, Cancel closing the dialog. True when
// wParam was one of them.
bool AddUserPageCommand(HWND page, WPARAM wParam, u16 help);

// The common end of every page: the entry loaded on the Users page when
// listed there (any class, ignoring case), else made, listed, shown and
// created; then the page's tab is remembered and the dialog closed. A
// reserved name is refused with a box instead and the dialog stays open.
void AddUserAddEntry(AddUserPageKind kind, HWND page, const AddUserEntry& entry);

// The ANSI text of a name made the stored way: upper-cased when upper,
// then in the OEM code page; in place.
void AddUserToStoredForm(char* text, bool upper);
