// The Current Users window: opening, reading the sessions into the set,
// the grid's set-up, Refresh, the Delete pass and closing (see curusers.h).
#include <algorithm>

#include "base/globalblock.h"
#include "resource.h"
#include "server/sessions.h"
#include "statistics/curusers_delete.h"
#include "statistics/curusers_internal.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"

CurUsersState gCurUsers;

static_assert(GridAlignLeft == kCellAlignLeft && GridAlignRight == kCellAlignRight,
              "the columns' alignments are the grid's");
static_assert(GridKeyDelete == kSelKeyDelete && GridKeySpace == kSelKeySpace &&
                  GridModToggle == kSelToggle && GridModExtend == kSelExtend,
              "the selection takes the grid's key and modifier values");

namespace {

constexpr int kSetupStyleA = 2;  // ordinal 3's last two arguments
constexpr int kSetupStyleB = 1;

u16 ListBatch(void*, const SessionRecord* last, SessionRecord** records, u16* count) {
    return SrvListSessions(last, records, count);
}

void FreeBatch(void*, SessionRecord* records) { SrvFreeSessions(records); }

HINSTANCE InstanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)); }

// Every record of the set, read again from the server.
void ReadSessions() {
    CurUsersReaderStart(&gCurUsers.reader, ListBatch, FreeBatch, nullptr);
    bool outOfMemory = false;
    gCurUsers.count = CurUsersReadSessions(gCurUsers.set, gCurUsers.columns, &gCurUsers.reader, &outOfMemory);
}

// The row table and the selection flags for count records. false when
// either block cannot be had.
bool AllocateRows() {
    gCurUsers.selection.count = 0;
    gCurUsers.selection.selected = 0;
    if (gCurUsers.count == 0) return true;
    gCurUsers.rows = static_cast<SessionRecord**>(GlobalBlockAlloc(gCurUsers.count * sizeof(SessionRecord*)));
    gCurUsers.selection.flags = static_cast<u8*>(GlobalBlockAlloc(gCurUsers.count));
    if (gCurUsers.rows == nullptr || gCurUsers.selection.flags == nullptr) return false;
    CurUsersBuildRows(gCurUsers.set, gCurUsers.rows, gCurUsers.count);
    gCurUsers.selection.count = gCurUsers.count;
    return true;
}

void FreeRows() {
    GlobalBlockFree(gCurUsers.rows);
    GlobalBlockFree(gCurUsers.selection.flags);
    gCurUsers.rows = nullptr;
    gCurUsers.selection.flags = nullptr;
    gCurUsers.selection.count = 0;
    gCurUsers.selection.selected = 0;
}

void EmptySet() {
    if (gCurUsers.set == nullptr) return;
    while (void* node = SetGetNext(gCurUsers.set, nullptr)) {
        SetRemoveNode(gCurUsers.set, node);
        SetFreeNode(gCurUsers.set, node);
    }
    gCurUsers.count = 0;
}

// No memory for the rows: "out of memory", everything freed, the window ends.
void FailOutOfMemory(HWND dialog) {
    UiShowErrorBox(dialog, IDS_STATUS_OUT_OF_MEMORY);
    CurUsersFree();
    EndDialog(dialog, 0);
}

i32 RowsFor(u32 count) { return std::max<i32>(static_cast<i32>(count), gCurUsers.minRows); }

void SetUpGrid() {
    HWND grid = gCurUsers.grid;
    gCurUsers.notify = reinterpret_cast<GridNotify*>(SendMessageA(grid, GridMsgGetNotify, 0, 0));
    gCurUsers.minRows = static_cast<i32>(SendMessageA(grid, GridMsgGetMinRows, 0, 0));
    PgSetup(grid, gCurUsers.header, 0, RowsFor(gCurUsers.count), kSessionColumnCount, kDefaultSessionWidths,
            kSetupStyleA, kSetupStyleB);
    SendMessageA(grid, GridMsgSetRowFocus, 1, 0);
    SendMessageA(grid, GridMsgSetGridLines, 1, 0);
    PgSetScrollStyle(grid, 0, 2);
    PgSetSizableColumns(grid, kSessionColumnCount);
    for (int c = 0; c < kSessionColumnCount; ++c)
        gCurUsers.widths[c] = static_cast<u32>(SendMessageA(grid, GridMsgGetColumnWidth, c, 0));
}

BOOL OnInitDialog(HWND dialog) {
    gCurUsers.dialog = dialog;
    gCurUsers.grid = GetDlgItem(dialog, IDC_SESSION_GRID);
    gCurUsers.header = GetDlgItem(dialog, IDC_SESSION_HEADER);
    std::copy(kDefaultSessionColumns, kDefaultSessionColumns + kSessionColumnCount, gCurUsers.columns);
    std::copy(kDefaultSessionWidths, kDefaultSessionWidths + kSessionColumnCount, gCurUsers.widths);
    gCurUsers.selection = CurUsersSelection{};
    gCurUsers.selection.firstPending = true;
    gCurUsers.draggedColumn = -1;
    gCurUsers.previousHelp = HelpSetContext(kCurUsersHelp);
    if (gCurUsers.set == nullptr) gCurUsers.set = CurUsersCreateSet();
    if (gCurUsers.set == nullptr) {
        FailOutOfMemory(dialog);
        return TRUE;
    }
    ReadSessions();
    if (!AllocateRows()) {
        FailOutOfMemory(dialog);
        return TRUE;
    }
    SetUpGrid();
    SetFocus(gCurUsers.grid);
    EnableWindow(GetDlgItem(dialog, IDC_SESSION_DELETE), FALSE);
    return FALSE;
}

void Refresh(HWND dialog) {
    EmptySet();
    FreeRows();
    ReadSessions();
    if (!AllocateRows()) {
        FailOutOfMemory(dialog);
        return;
    }
    // The rows may be fewer now: a Shift selection from an old anchor would
    // reach past the flags. The grid goes back to its first row too.
    gCurUsers.selection.anchor = 0;
    SendMessageA(gCurUsers.grid, GridMsgSetRows, 0, RowsFor(gCurUsers.count));
    SendMessageA(gCurUsers.grid, GridMsgResetView, 0, 0);
    SendMessageA(gCurUsers.grid, GridMsgUpdateLayout, 0, 0);
    CurUsersClearSelection(&gCurUsers.selection);
    PgRepaint(gCurUsers.grid);
    CurUsersUpdateDelete(dialog);
}

int AskDelete(void* context, const SessionRecord* record) {
    HWND dialog = static_cast<HWND>(context);
    return static_cast<int>(UiDialogBox(InstanceOf(dialog), IDD_DELETE_SESSION, dialog, DeleteSessionDlgProc,
                                        reinterpret_cast<LPARAM>(record)));
}

u16 RequestDelete(void*, const SessionRecord* record) { return SrvDeleteSession(record); }

void DeleteSelected(HWND dialog) {
    if (gCurUsers.selection.flags == nullptr) return;
    const u32 sent = CurUsersDeletePass(gCurUsers.rows, gCurUsers.selection.flags, gCurUsers.count, AskDelete,
                                        RequestDelete, dialog);
    if (sent) Refresh(dialog);
}

void Close(HWND dialog) {
    CurUsersEndDrag();
    CurUsersFree();
    EndDialog(dialog, 0);
}

BOOL OnCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDC_SESSION_GRID: CurUsersOnGridNotify(dialog); return TRUE;
    case IDC_SESSION_HEADER: CurUsersOnHeaderNotify(dialog); return TRUE;
    case IDC_SESSION_CLOSE:
    case IDCANCEL: Close(dialog); return TRUE;
    case IDC_SESSION_REFRESH:
        if (HIWORD(wParam) == BN_CLICKED) Refresh(dialog);
        return TRUE;
    case IDC_SESSION_DELETE:
        if (HIWORD(wParam) == BN_CLICKED) DeleteSelected(dialog);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

OrderedSet* CurUsersCreateSet() { return SetCreateGlobal(); }

void CurUsersFree() {
    FreeRows();
    CurUsersReaderEnd(&gCurUsers.reader);
    SetFree(gCurUsers.set);
    gCurUsers.set = nullptr;
    gCurUsers.count = 0;
}

void CurUsersUpdateDelete(HWND dialog) {
    HWND deleteButton = GetDlgItem(dialog, IDC_SESSION_DELETE);
    if (gCurUsers.selection.selected > 0) {
        EnableWindow(deleteButton, TRUE);
        return;
    }
    if (GetFocus() == deleteButton) SetFocus(GetDlgItem(dialog, IDC_SESSION_REFRESH));
    EnableWindow(deleteButton, FALSE);
}

void CurUsersOpen(HINSTANCE instance, HWND owner) {
    PgRegisterClass(instance);
    gCurUsers.textColor = GetSysColor(COLOR_WINDOWTEXT);
    gCurUsers.background = GetSysColor(COLOR_WINDOW);
    UiRegisterBusyClass(instance, kGridClassName, kBusyGridClassName);
    UiDialogBox(instance, IDD_CURRENT_USERS, owner, CurUsersDlgProc, 0);
}

INT_PTR CALLBACK CurUsersDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: return OnCommand(dialog, wParam);
    case WM_CLOSE: Close(dialog); return TRUE;
    case WM_DESTROY:
        // Ended some other way than Close: nothing may outlive the window.
        CurUsersEndDrag();
        CurUsersFree();
        HelpSetContext(gCurUsers.previousHelp);
        gCurUsers.dialog = gCurUsers.grid = gCurUsers.header = nullptr;
        gCurUsers.notify = nullptr;
        return TRUE;
    default: return FALSE;
    }
}
