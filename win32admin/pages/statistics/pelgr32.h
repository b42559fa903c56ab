// The outside grid library PELGR32, imported by ordinal (the import library
// comes from pelgr32.def): the grid window class "DEVIZ3220", its set-up
// entries, the messages a grid takes and the notification record through
// which a grid and its header report to their parent. Every entry is WINAPI
// (stdcall) and returns int.
#pragma once
#include <windows.h>

#include <cstddef>

#include "base/types.h"

constexpr const char kGridClassName[] = "DEVIZ3220";

// Messages to a grid window (wParam, lParam).
constexpr UINT GridMsgGetNotify = 1165;       // 0, 0: the GridNotify* of the grid and its header
constexpr UINT GridMsgGetMinRows = 1169;      // 0, 0: the fewest rows the grid is given
constexpr UINT GridMsgSetRows = 1134;         // 0, rows
constexpr UINT GridMsgGetColumnWidth = 1152;  // column, 0: its width in pixels
constexpr UINT GridMsgSetColumnWidth = 1136;  // column, width
constexpr UINT GridMsgResetView = 1137;       // 0, 0: back to the first row, scrolled to the top
constexpr UINT GridMsgUpdateLayout = 1197;    // 0, 0: scroll ranges measured again
constexpr UINT GridMsgSetRowFocus = 1195;     // 1, 0: the focus frame spans the whole row
constexpr UINT GridMsgSetGridLines = 1180;    // 1, 0: lines between the cells

// Notification codes (GridNotify::code). The grid fills the record, then
// sends its parent WM_COMMAND (control id, grid window).
constexpr u32 GridNotifyCellText = 1144;     // body: text of (column, row); header: title of column
constexpr u32 GridNotifyRowChanged = 1145;   // body: row is now the current row; value = modifiers
constexpr u32 GridNotifyKey = 1148;          // body: value = key on the current row
constexpr u32 GridNotifyClick = 1150;        // body: click on the current row; header: button
constexpr u32 GridNotifyDoubleClick = 1154;  // body: double click on the current row
constexpr u32 GridNotifyWidthChanged = 1163; // header: value = the new width of column

// GridNotify::value of row and click notifications.
constexpr i32 GridModToggle = 0x1;  // Ctrl
constexpr i32 GridModExtend = 0x2;  // Shift
// GridNotify::value of key notifications: a key without a character as
// minus its virtual-key code, a character as itself.
constexpr i32 GridKeyDelete = -VK_DELETE;
constexpr i32 GridKeySpace = ' ';

// GridNotify::alignment of a cell.
constexpr u32 GridAlignLeft = 0;
constexpr u32 GridAlignRight = 2;

// The size of the buffer GridNotify::text points to, its NUL included.
constexpr u32 kGridTextSize = 256;

// One per grid, shared with its header, valid for the grid's life.
struct GridNotify {
    u32 code;
    i32 value;        // modifiers, key or width (see above)
    u32 pressed;      // header button: non-zero pressed, 0 released
    i32 column;       // display position
    i32 row;          // negative: not a row
    u32 textColor;    // COLORREF, written by the parent for a cell text
    u32 background;   // COLORREF, likewise
    u32 alignment;    // likewise
    char* text;       // kGridTextSize bytes
    u32 cellKind;     // 0: a text cell; set by the parent
};
static_assert(offsetof(GridNotify, column) == 12, "GridNotify layout");
static_assert(offsetof(GridNotify, text) == 32 && offsetof(GridNotify, cellKind) == 36,
              "GridNotify is the library's 32-bit record");

extern "C" {
// 2: registers the grid class for instance (nothing when it exists); 1 when
// the class is there afterwards.
int WINAPI PgRegisterClass(HINSTANCE instance);
// 3: gives grid its columns (count widths) and rows, scrolled to firstRow,
// with header as its column header. styleA and styleB are passed 2 and 1.
int WINAPI PgSetup(HWND grid, HWND header, int firstRow, int rows, int columns, const u32* widths,
                   int styleA, int styleB);
// 5: the first count columns may be resized from the header.
int WINAPI PgSetSizableColumns(HWND grid, int count);
// 7: paints the grid and its header again, asking for every visible text anew.
int WINAPI PgRepaint(HWND grid);
// 10: scroll style; passed 0 and 2.
int WINAPI PgSetScrollStyle(HWND grid, int horizontal, int vertical);
}
