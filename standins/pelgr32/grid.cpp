// The stand-in for the grid library PELGR32: the window class "DEVIZ3220",
// the entries by ordinal of the program's pelgr32.def, the messages a grid
// takes, and two named entries through which tests turn on and read a log
// of calls (kept only while a test asks for it). One procedure serves the
// body and its header, also when it is reached through a superclass: a
// header is told by its ordinal-3 link.
#include <windows.h>

#include <algorithm>
#include <string>

#include "gridwindow.h"

namespace pelgr32 {

namespace {

// Serves grid and header windows from one GridWindow per window: WM_CREATE allocates it and hangs
// it on the window as a property, later messages and the exported entries fetch it through
// StateOf, and WM_DESTROY frees it. GridProc offers a message to the grid's own set first, then
// sorts the Windows messages by IsHeader. PgRegisterClass has to come before the windows are
// created and PgSetup after both exist, since it links the two and gives the body its columns.
// Reports go to the parent synchronously through a record in the body that the header borrows.
const char kStateProp[] = "PELGR32.grid";

// GUI thread only, as every grid call. Nothing is logged unless a test
// turned the log on: the running program would keep every call.
bool gLogging = false;
std::string gCalls;

// Clears both ends of the link, whichever side is going away, so the survivor keeps no pointer to
// freed state. A header that outlives its body counts as a body from then on, because IsHeader
// looks at the link alone.
void Unlink(GridWindow* g) {
    if (g->header) g->header->body = nullptr;
    if (g->body) g->body->header = nullptr;
    g->header = g->body = nullptr;
}

LRESULT OnCreate(HWND window) {
    auto* g = new (std::nothrow) GridWindow;
    if (g == nullptr) return -1;
    g->hwnd = window;
    g->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    g->layout.rowHeight = RowHeightOf(window, g->font);
    g->notify.text = g->text;
    // Attached before UpdateView, because setting scroll bars can send WM_SIZE back into GridProc,
    // which needs to find the state.
    SetPropA(window, kStateProp, g);
    UpdateView(g);
    return 0;
}

void OnDestroy(HWND window) {
    GridWindow* g = StateOf(window);
    if (g == nullptr) return;
    // ReleaseCapture sends WM_CAPTURECHANGED at once. Here the link and the property still stand,
    // so a header destroyed in mid-press can still report its release, column -1, through the
    // body's record.
    if (GetCapture() == window) ReleaseCapture();
    Unlink(g);
    // Messages after this one, such as WM_NCDESTROY, find no property and go to DefWindowProcA
    // instead of reaching the deleted state.
    RemovePropA(window, kStateProp);
    delete g;
}

void OnSetFont(GridWindow* g, HFONT font, BOOL redraw) {
    g->font = font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    g->layout.rowHeight = RowHeightOf(g->hwnd, g->font);
    UpdateView(g);
    if (redraw) InvalidateRect(g->hwnd, nullptr, TRUE);
}

void OnEraseBackground(GridWindow* g, HDC dc) {
    RECT r;
    GetClientRect(g->hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(IsHeader(g) ? COLOR_BTNFACE : COLOR_WINDOW));
}

void OnPaint(GridWindow* g) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(g->hwnd, &ps);
    if (IsHeader(g)) PaintHeader(g, dc);
    else PaintBody(g, dc);
    EndPaint(g->hwnd, &ps);
}

// The grid's own messages; true when message is one of them.
bool OnGridMessage(GridWindow* g, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    GridLayout& layout = g->layout;
    const int column = static_cast<int>(wParam);
    switch (message) {
    case GridMsgGetNotify:
        LogCall("1165");
        *result = reinterpret_cast<LRESULT>(&g->notify);
        return true;
    case GridMsgGetMinRows:
        LogCall("1169");
        UpdateView(g);
        *result = FillRows(layout);
        return true;
    case GridMsgSetRows:
        LogCall("1134 " + std::to_string(lParam));
        layout.rows = std::max<LPARAM>(0, lParam);
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow. With current row 29, a cut to 5 rows gives 4; with no rows it gives 0.
        g->currentRow = std::clamp(g->currentRow, 0, std::max(0, layout.rows - 1));
        UpdateView(g);
        InvalidateGrid(g);
        return true;
    case GridMsgGetColumnWidth:
        LogCall("1152 " + std::to_string(column));
        *result = (column >= 0 && column < layout.columns) ? layout.widths[column] : 0;
        return true;
    case GridMsgSetColumnWidth:
        LogCall("1136 " + std::to_string(column) + " " + std::to_string(lParam));
        // A column outside those set up is ignored, though the message still counts as taken; a
        // width of 1 is stored as 4.
        if (column >= 0 && column < layout.columns) {
            layout.widths[column] = std::max<int>(kMinColumnWidth, static_cast<int>(lParam));
            UpdateView(g);
            InvalidateGrid(g);
        }
        return true;
    case GridMsgResetView:
        LogCall("1137");
        g->currentRow = 0;
        layout.topRow = 0;
        UpdateView(g);
        InvalidateGrid(g);
        return true;
    case GridMsgUpdateLayout:
        LogCall("1197");
        UpdateView(g);
        InvalidateGrid(g);
        return true;
    case GridMsgSetRowFocus:
        LogCall("1195 " + std::to_string(wParam));
        g->rowFocus = wParam != 0;
        return true;
    case GridMsgSetGridLines:
        LogCall("1180 " + std::to_string(wParam));
        g->gridLines = wParam != 0;
        InvalidateRect(g->hwnd, nullptr, TRUE);
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return OnCreate(window);
    GridWindow* g = StateOf(window);
    // Messages that come before WM_CREATE, such as WM_NCCREATE, have no state yet.
    if (g == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    if (OnGridMessage(g, message, wParam, lParam, &result)) return result;
    const bool header = IsHeader(g);
    switch (message) {
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_SETFONT: OnSetFont(g, reinterpret_cast<HFONT>(wParam), LOWORD(lParam)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(g->font);
    case WM_ERASEBKGND: OnEraseBackground(g, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_PAINT: OnPaint(g); return 0;
    case WM_SIZE:
        if (!header) UpdateView(g);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return header ? DLGC_STATIC : (DLGC_WANTARROWS | DLGC_WANTCHARS);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (!header) BodyFocus(g, message == WM_SETFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        return header ? HeaderMouseDown(g, lParam) : BodyMouseDown(g, wParam, lParam, false);
    // With CS_DBLCLKS the second press of a quick pair arrives as this message in place of
    // WM_LBUTTONDOWN, so the header takes it as a further press.
    case WM_LBUTTONDBLCLK:
        return header ? HeaderMouseDown(g, lParam) : BodyMouseDown(g, wParam, lParam, true);
    case WM_MOUSEMOVE:
        if (header) return HeaderMouseMove(g, lParam);
        break;
    case WM_LBUTTONUP:
        if (header) return HeaderMouseUp(g, lParam);
        break;
    case WM_CAPTURECHANGED:
        // Also arrives when the header releases the capture itself; it then finds pressedColumn
        // and resizeColumn already at -1 and reports nothing.
        if (header) HeaderCaptureLost(g);
        return 0;
    case WM_SETCURSOR:
        if (header && HeaderSetCursor(g)) return TRUE;
        break;
    case WM_KEYDOWN:
        if (!header) return BodyKeyDown(g, wParam);
        break;
    case WM_CHAR:
        if (!header) return BodyChar(g, wParam);
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (!header) return BodyScroll(g, message == WM_VSCROLL, wParam);
        break;
    case WM_MOUSEWHEEL:
        if (!header) return BodyWheel(g, wParam);
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

GridWindow* StateOf(HWND window) {
    return window ? static_cast<GridWindow*>(GetPropA(window, kStateProp)) : nullptr;
}

// The class name plays no part: a window meant as a header is handled as a body until PgSetup
// links it.
bool IsHeader(const GridWindow* g) { return g->body != nullptr; }

GridNotify* RecordOf(GridWindow* g) { return g->body ? &g->body->notify : &g->notify; }

// Overwrites the shared record and returns after the parent has handled the message, so answers
// the parent wrote into the record can be read at once. The pressed field is left alone:
// ReportButton and EndResize set it beforehand.
void SendNotify(GridWindow* from, GridNotify* record, u32 code, i32 value, i32 column, i32 row) {
    record->code = code;
    record->value = value;
    record->column = column;
    record->row = row;
    HWND parent = GetParent(from->hwnd);
    if (parent) SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(from->hwnd)),
                             reinterpret_cast<LPARAM>(from->hwnd));
}

void LogCall(const std::string& line) {
    if (gLogging) gCalls += line + "\n";
}

}  // namespace pelgr32

using namespace pelgr32;

extern "C" {

int WINAPI PgRegisterClass(HINSTANCE instance) {
    LogCall("2");
    WNDCLASSA wc;
    if (GetClassInfoA(instance, kGridClassName, &wc)) return 1;
    wc = WNDCLASSA{};
    // Global, so that the program's dialogs and its busy copy find it
    // whatever instance they name.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = GridProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kGridClassName;
    return RegisterClassA(&wc) ? 1 : 0;
}

int WINAPI PgSetup(HWND grid, HWND header, int firstRow, int rows, int columns, const u32* widths, int styleA,
                   int styleB) {
    LogCall("3 first=" + std::to_string(firstRow) + " rows=" + std::to_string(rows) +
            " columns=" + std::to_string(columns) + " style=" + std::to_string(styleA) + "," +
            std::to_string(styleB) + (StateOf(header) ? " header" : " no-header"));
    GridWindow* g = StateOf(grid);
    // All checks come before the first write, so a refused call leaves the grid as it was.
    if (g == nullptr || IsHeader(g) || columns < 1 || columns > kMaxColumns || widths == nullptr || rows < 0)
        return 0;
    GridLayout& layout = g->layout;
    layout.columns = columns;
    for (int c = 0; c < columns; ++c) layout.widths[c] = std::max<int>(kMinColumnWidth, int(widths[c]));
    layout.rows = rows;
    // Taken as given; UpdateView below brings it into range.
    layout.topRow = firstRow;
    g->currentRow = 0;
    g->setUp = true;
    GridWindow* h = StateOf(header);
    // A window that already has a link on either side is passed over and the call still succeeds,
    // so a repeated setup with the same header keeps the link it has.
    if (h && h != g && h->header == nullptr && h->body == nullptr) {
        // The replaced header must lose its pointer to this body, or its destruction would clear
        // the new link through Unlink.
        if (g->header) g->header->body = nullptr;
        g->header = h;
        h->body = g;
        InvalidateRect(header, nullptr, TRUE);
    }
    UpdateView(g);
    InvalidateGrid(g);
    return 1;
}

int WINAPI PgSetSizableColumns(HWND grid, int count) {
    LogCall("5 " + std::to_string(count));
    GridWindow* g = StateOf(grid);
    if (g == nullptr || IsHeader(g)) return 0;
    g->sizableColumns = std::clamp(count, 0, kMaxColumns);
    return 1;
}

int WINAPI PgRepaint(HWND grid) {
    LogCall("7");
    GridWindow* g = StateOf(grid);
    if (g == nullptr || IsHeader(g)) return 0;
    InvalidateGrid(g);
    return 1;
}

// Taken and logged; it changes nothing in this grid.
int WINAPI PgSetScrollStyle(HWND grid, int horizontal, int vertical) {
    LogCall("10 " + std::to_string(horizontal) + " " + std::to_string(vertical));
    return StateOf(grid) ? 1 : 0;
}

// The calls logged so far, one per line; the length of the whole log.
int WINAPI Pelgr32StandinCalls(char* buffer, int size) {
    // Copies at most size - 1 characters and ends them with a zero. A caller can pass NULL first
    // to learn the length: a log of one digit and its newline returns 2 and needs 3 bytes.
    if (buffer && size > 0) lstrcpynA(buffer, gCalls.c_str(), size);
    return static_cast<int>(gCalls.size());
}

// Empties the log; non-zero on logs every call from now on, 0 logs none
// (and frees what the log held).
void WINAPI Pelgr32StandinLogCalls(int on) {
    std::string().swap(gCalls);
    gLogging = on != 0;
}

}  // extern "C"
