// The grid stand-in's windows: the state of one grid window (a body, or the
// header linked to a body by ordinal 3), and the pieces of the window
// procedure, one file each: messages and entries (grid.cpp), painting
// (gridpaint.cpp), the body's mouse, keys and scrolling (gridbody.cpp) and
// the header's buttons and column resizing (gridheader.cpp).
#pragma once
#include <windows.h>

#include <string>

#include "gridlayout.h"
#include "statistics/pelgr32.h"

namespace pelgr32 {

struct GridWindow {
    HWND hwnd = nullptr;
    HFONT font = nullptr;  // not owned; the stock GUI font until WM_SETFONT

    // A body: columns, rows and view, the current row and the shared record.
    GridLayout layout;
    bool setUp = false;           // ordinal 3 gave it columns
    int currentRow = 0;
    int currentColumn = 0;
    bool initialRowSent = false;  // the current row was reported once, at the first focus
    bool hasFocus = false;
    bool updatingScrollBars = false;
    int sizableColumns = kMaxColumns;
    bool rowFocus = false;        // the focus frame spans the row, not one cell
    bool gridLines = false;
    GridNotify notify{};
    char text[kGridTextSize] = {};
    GridWindow* header = nullptr;

    // A header: its body (NULL until linked; then it is drawn and reports).
    GridWindow* body = nullptr;
    int pressedColumn = -1;       // a header button held down
    int resizeColumn = -1;        // a column border being dragged
    int resizeStartX = 0;
    int resizeStartWidth = 0;
};

// The state of one of our windows, or NULL for any other window.
GridWindow* StateOf(HWND window);
bool IsHeader(const GridWindow* g);

// Fills the fields every notification carries and sends the record to the
// window's parent: WM_COMMAND (control id, window).
void SendNotify(GridWindow* from, GridNotify* record, u32 code, i32 value, i32 column, i32 row);

// The record a header's notifications use: its body's.
GridNotify* RecordOf(GridWindow* g);

// The body's view size from its client area, ranges clamped, scroll bars set.
void UpdateView(GridWindow* body);
// Repaints a body and its header.
void InvalidateGrid(GridWindow* body);
// The font's row height (text plus room for the lines).
int RowHeightOf(HWND window, HFONT font);
// x of the body's client origin in the header's client coordinates.
int HeaderOrigin(const GridWindow* header);

// Painting.
void PaintBody(GridWindow* g, HDC dc);
void PaintHeader(GridWindow* g, HDC dc);

// The body's input; each answers the message (handled = true).
LRESULT BodyMouseDown(GridWindow* g, WPARAM wParam, LPARAM lParam, bool doubleClick);
LRESULT BodyKeyDown(GridWindow* g, WPARAM key);
LRESULT BodyChar(GridWindow* g, WPARAM character);
LRESULT BodyScroll(GridWindow* g, bool vertical, WPARAM wParam);
LRESULT BodyWheel(GridWindow* g, WPARAM wParam);
void BodyFocus(GridWindow* g, bool gained);

// The header's input.
LRESULT HeaderMouseDown(GridWindow* g, LPARAM lParam);
LRESULT HeaderMouseMove(GridWindow* g, LPARAM lParam);
LRESULT HeaderMouseUp(GridWindow* g, LPARAM lParam);
void HeaderCaptureLost(GridWindow* g);
bool HeaderSetCursor(GridWindow* g);

// The call log tests read: one line per entry or message taken.
void LogCall(const std::string& line);

}  // namespace pelgr32
