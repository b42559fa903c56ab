// The Access page (dialog 8016): the accounts holding the server's full
// administrator rights, with Remove, and the two modal browse dialogs that
// grant them through the account browser: Add Remote Administrator (145)
// and Add Local Administrator (8017). Every grant and removal goes to the
// server at once; the page has nothing to save.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include "base/types.h"

// Help contexts: the page, each browse dialog, and what the dialogs answer
// to a help command sent to them.
constexpr u16 kAccessHelp = 1005;
constexpr u16 kAddRemoteAdminHelp = 1038;
constexpr u16 kAddLocalAdminHelp = 1026;
constexpr u16 kAdminBrowseHelpAnswer = 1022;

// WM_USER+2: sent by both browse dialogs to the page after each grant; the
// page reads its list again.
constexpr UINT AccessPageRefresh = WM_USER + 2;

// How long a browse dialog waits for the domain enumeration.
constexpr DWORD kDomainEnumWaitMs = 20000;

struct AccessPage {
    HWND window;         // NULL before WM_INITDIALOG
    HWND list;           // list view 1400
    int selection;       // index of the selected item, -1 none
    bool loaded;         // listed since creation or the last PageCmdReset
    HIMAGELIST images;   // images 0 user, 1 group; NULL when it could not be made
};

extern AccessPage gAccessPage;

INT_PTR CALLBACK AccessPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- The list (access_page.cpp) ----

// Empties the list and fills it with the users, then the groups, holding
// full rights, under the wait cursor. A failed request ends that type's
// listing without a message; the names already added stay.
void AccessRefreshList(AccessPage* page);

// The index of the first selected item of list, -1 for none.
int AccessGetSelection(HWND list);

// The small-icon image list with the user (102) and group (103) icons of
// instance. On a failure the box 1187, 1188 or 1189 ("ERROR", no owner);
// NULL then, and nothing is left behind.
HIMAGELIST AccessCreateImageList(HINSTANCE instance);

// ---- The browse dialogs (access_browse.cpp) ----

// The modal dialogs, owned by owner (the Access page). TRUE when the dialog
// ended with 1, which only a failed binding of its lists does.
BOOL RunAddRemoteAdminDialog(HWND owner);
BOOL RunAddLocalAdminDialog(HWND owner);

INT_PTR CALLBACK AddRemoteAdminDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddLocalAdminDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

