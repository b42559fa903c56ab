// The IP Pools page (dialog 8022) and the IPX Pools page (dialog 8030): one
// implementation, told apart by a descriptor of everything in which the two
// differ. The pages hold no pool data: the pool being edited and its saved
// copy live in the address-pool store (poolstore.h); a page has only its
// window, its flags and its last store status.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/poolstore.h"

// WM_USER+2: sent by the Add range dialog to its page after each range it
// added; the page lists its ranges again.
constexpr UINT PoolPageRefresh = WM_USER + 2;

// Help contexts.
constexpr u16 kIpPoolsHelp = 1029;
constexpr u16 kIpxPoolsHelp = 1039;
constexpr u16 kAddIpPoolHelp = 1045;
constexpr u16 kAddIpxPoolHelp = 1053;
constexpr u16 kAddRangeHelp = 1031;

// The status shown when a store cannot be created: the store gives none.
constexpr u16 kPoolStoreNotCreated = 1113;

// What tells the two pages apart.
struct PoolPageKind {
    bool ipx;                        // IPX: hex network numbers; IP: dotted quads and host names
    PoolContext** store;             // gIpPoolContext or gIpxPoolContext
    PoolContext* (*createStore)();   // PoolCreateIpContext or PoolCreateIpxContext
    int poolListId;                  // 1137 / 1174
    int rangeListId;                 // 1142 / 1175
    u16 pageHelp;                    // 1029 / 1039
    u16 addPoolDialog;               // 153 / 8031
    u16 addPoolHelp;                 // 1045 / 1053
    u16 addRangeDialog;              // 8023 / 8032
    int startEditId;                 // 1149 / 1176
    int countEditId;                 // 1150 / 1177
    u16 badAddressText;              // 1110 / 1208
    bool tellsRasClients;            // adding or deleting a pool resets the RAS Clients page
};

extern const PoolPageKind kIpPoolPageKind;
extern const PoolPageKind kIpxPoolPageKind;

// One page's state.
struct PoolPage {
    const PoolPageKind* kind;
    HWND window;         // NULL before WM_INITDIALOG
    int modified;        // set at first, so the clear at WM_INITDIALOG disables Save and Reset
    bool loaded;         // the pool list was filled since creation or the last PageCmdReset
    u16 lastStatus;      // the last store status shown, 0 after each show
    bool addressEdited;  // IP range dialog: the start address changed since it was last resolved
};

extern PoolPage gIpPoolPage;
extern PoolPage gIpxPoolPage;

// When the flag changes: Save and Reset are enabled exactly while it is
// set; clearing it while either has the focus moves the focus to the pool
// list.
void PoolPageSetModified(PoolPage* page, int modified);

// Shows the pool selected in the pool list, after reading it from the
// server when reload is non-zero. Store failures are shown in the pool
// error box. 0, or -1 when the pool or its ranges could not be shown.
int PoolPageShow(PoolPage* page, int reload);

// Lists the current pool's ranges again. 0 or -1.
int PoolPageFillRanges(PoolPage* page);

// The Save command: the description into the store, then the save by
// rename. 0, or -1 after the pool error box.
int PoolPageSave(PoolPage* page);

// 1 when the page may leave its pool: not modified, saved (Yes) or reset
// to the saved copy (No); 0 to stay (Cancel, which keeps the edits, or a
// failed save).
int PoolPageCanLeave(PoolPage* page);

// The pool error box "Error processing Pool:\n (%d)%s" with status.
void PoolPageShowError(PoolPage* page, u16 status);

INT_PTR CALLBACK IpPoolsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IpxPoolsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The two modal dialogs of a page, opened with the page as owner and its
// PoolPage as the dialog parameter.
INT_PTR CALLBACK AddPoolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddRangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// After a pool was added or deleted on the IP page: PageCmdReset (lParam 0)
// to the RAS Clients page, which lists the IP pools.
void PoolPageTellRasClients(PoolPage* page);
