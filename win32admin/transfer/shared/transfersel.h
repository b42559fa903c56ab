// The selection dialog 1150 that the export and the import share: a tab
// strip over a page container with seven pages, each an owner-drawn,
// sorted, multiple-selection list of names with its "&All" and "&None"
// buttons. The command's own dialog procedure adds its set-up and OK and
// passes everything else to TransferSelDefaultMessage.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "ui/dialoghelp.h"

constexpr u32 kTransferSelPageCount = 7;

// Page indexes (tab index + 1) in tab order.
constexpr u16 kSelPageClients = 1;
constexpr u16 kSelPageUsers = 2;
constexpr u16 kSelPageProfiles = 3;
constexpr u16 kSelPageProxies = 4;
constexpr u16 kSelPageTunnels = 5;
constexpr u16 kSelPagePools = 6;
constexpr u16 kSelPageOtherData = 7;

// One page: its tab's text, its template, its list and buttons.
struct TransferSelPageInfo {
    u16 tabText;
    u16 dialog;
    int list;
    int all;
    int none;
};
// By page index - 1.
extern const TransferSelPageInfo TransferSelPages[kTransferSelPageCount];

// The container (control 1154) and the page windows by page index (entry 0
// unused), set at each set-up and kept after the dialog ends.
extern HWND gTransferSelContainer;
extern HWND gTransferSelPageWindows[kTransferSelPageCount + 1];

// Which page is shown first: RAS Clients for the export and the import of
// a ".rif" file, Users for the import of a users file.
enum TransferSelMode { kTransferSelExport, kTransferSelImportRif, kTransferSelImportUsers };

// At the command dialog's WM_INITDIALOG: the seven tabs, the seven pages
// in the container, the first page shown and sent PageCmdActivate.
void TransferSelInit(HWND dialog, TransferSelMode mode);

// The page window of a page index, NULL outside 1-7 or before set-up.
HWND TransferSelPage(u16 pageIndex);

// The behaviour the commands share: Cancel (EndDialog 0), Select All on
// the seven lists, a tab chosen, F1 (help context helpContext), drawing
// and measuring the lists. true when handled, with the procedure's
// answer in *answer.
bool TransferSelHandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, u16 helpContext,
                              INT_PTR* answer);

// What the command's procedure answers for every message it leaves: at
// WM_DESTROY the help topic before the dialog's own back (DialogHelpRestore)
// and FALSE; otherwise TransferSelHandleMessage's answer, FALSE when it
// leaves the message too.
INT_PTR TransferSelDefaultMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, u16 helpContext,
                                  DialogHelpTopic* help);
