// The Current Users window (modal dialog 8006): the server's sessions in
// the grid of the library PELGR32, sorted by the columns in their display
// order; a header drag swaps two columns, rows are selected through the
// grid's notifications, Delete removes the selected sessions with one
// confirmation (dialog 150) each, Refresh reads the list again.
#pragma once
#include <windows.h>

#include "statistics/curusers_order.h"
#include "statistics/curusers_reader.h"
#include "statistics/curusers_select.h"
#include "statistics/pelgr32.h"

constexpr u16 kCurUsersHelp = 1021;
constexpr u16 kDeleteSessionHelp = 1028;
constexpr const char kBusyGridClassName[] = "VelkStatGrid";

// Everything the window holds, from WM_INITDIALOG to its end.
struct CurUsersState {
    HWND dialog;
    HWND grid;
    HWND header;
    GridNotify* notify;         // the grid's record, NULL when it gave none
    OrderedSet* set;            // SessionRecord payloads, sorted by columns
    u32 count;                  // records in the set
    SessionRecord** rows;       // row i is the i-th record of the set
    CurUsersSelection selection;
    SessionReader reader;
    SessionColumn columns[kSessionColumnCount];  // in display order
    u32 widths[kSessionColumnCount];
    i32 minRows;                // the grid never gets fewer rows
    int draggedColumn;          // -1 none
    HCURSOR dragCursor;
    HCURSOR previousCursor;
    COLORREF textColor;         // taken when the window is opened
    COLORREF background;
    u16 previousHelp;
};
extern CurUsersState gCurUsers;

// Registers the grid classes and runs the window, owned by owner, until
// it closes.
void CurUsersOpen(HINSTANCE instance, HWND owner);
INT_PTR CALLBACK CurUsersDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The session set on the global heap, or NULL.
OrderedSet* CurUsersCreateSet();
// Frees the row table, the selection flags, every record and the set.
void CurUsersFree();

// Delete Current User Record (150); its parameter is the SessionRecord to
// show. Ends with kDeleteAll, kDeleteOne, kDeleteKeep or kDeleteCancel
// (also when it is closed).
INT_PTR CALLBACK DeleteSessionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
