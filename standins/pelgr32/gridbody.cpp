// The body of the grid stand-in: its view and scroll bars, and its input.
// A click on another row makes it current and reports 1145; a click on
// the current row reports 1150 (a double click 1154), never both. Move
// keys report 1145 for the new row; Delete and Insert report 1148 with
// minus their key code, characters 1148 with the character. The first
// focus reports the initial row with 1145, once.
#include <algorithm>

#include "gridwindow.h"

namespace pelgr32 {

namespace {

// Turns a body window's mouse, key, wheel and scroll bar input into changes of its layout and into
// notifications sent through its own record. Row changes go through MakeCurrent and plain
// scrolling through ScrollTo. Both may leave offsets out of range for a moment, because UpdateView
// measures the client area and clamps them before the repaint is queued. State is stored before
// SendNotify runs, so the parent's handler finds the grid already on the new row. Rows, keys and
// characters are not reported until setUp is true.
i32 Modifiers(bool control, bool shift) { return (control ? GridModToggle : 0) | (shift ? GridModExtend : 0); }

// GetKeyState returns a negative value while the key is held. Key messages carry no MK_ flags as
// mouse messages do, so the state is asked for here.
i32 KeyModifiers() { return Modifiers(GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0); }

void SetScrollBar(HWND window, int bar, int max, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes nMax, so callers pass a count less one. For 40 rows and a page of 5 the
    // last thumb position is 39 - 5 + 1 = 35, which equals MaxTopRow. An empty grid passes -1,
    // raised here to 0.
    info.nMax = std::max(0, max);
    info.nPage = static_cast<UINT>(std::max(0, page));
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
}

// Makes row current (scrolled into view) and reports it.
void MakeCurrent(GridWindow* g, int row, int column, i32 modifiers) {
    g->currentRow = row;
    // The move keys pass -1 to keep the column.
    if (column >= 0) g->currentColumn = column;
    ScrollToRow(&g->layout, row);
    UpdateView(g);
    InvalidateGrid(g);
    SendNotify(g, &g->notify, GridNotifyRowChanged, modifiers, g->currentColumn, row);
}

void ScrollTo(GridWindow* g, int topRow, int scrollX) {
    g->layout.topRow = topRow;
    g->layout.scrollX = scrollX;
    UpdateView(g);
    InvalidateGrid(g);
}

}  // namespace

int RowHeightOf(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // The floor of 8 also covers metrics left at zero by a failed call, which would otherwise give
    // 3.
    return std::max<int>(8, metrics.tmHeight + metrics.tmExternalLeading + 3);
}

int HeaderOrigin(const GridWindow* header) {
    POINT origin{0, 0};
    if (header->body) MapWindowPoints(header->body->hwnd, header->hwnd, &origin, 1);
    return origin.x;
}

void UpdateView(GridWindow* g) {
    // Showing or hiding a bar can send WM_SIZE while SetScrollInfo is still running; a nested call
    // ends here instead of recursing.
    if (g->updatingScrollBars) return;
    g->updatingScrollBars = true;
    GridLayout& layout = g->layout;
    // Showing or hiding a bar changes the client area: measure until it stays.
    for (int pass = 0; pass < 3; ++pass) {
        RECT client;
        GetClientRect(g->hwnd, &client);
        layout.viewWidth = client.right;
        layout.viewHeight = client.bottom;
        ClampView(&layout);
        if (!g->setUp) break;
        SetScrollBar(g->hwnd, SB_VERT, layout.rows - 1, PageRows(layout), layout.topRow);
        SetScrollBar(g->hwnd, SB_HORZ, TotalWidth(layout) - 1, layout.viewWidth, layout.scrollX);
        RECT after;
        GetClientRect(g->hwnd, &after);
        // A vertical bar that appears narrows the view, which can bring up the horizontal bar,
        // which in turn lowers PageRows. Equal sizes end the loop, and three passes bound it.
        if (after.right == client.right && after.bottom == client.bottom) break;
    }
    g->updatingScrollBars = false;
}

void InvalidateGrid(GridWindow* g) {
    InvalidateRect(g->hwnd, nullptr, TRUE);
    if (g->header) InvalidateRect(g->header->hwnd, nullptr, TRUE);
}

void BodyFocus(GridWindow* g, bool gained) {
    g->hasFocus = gained;
    InvalidateRect(g->hwnd, nullptr, TRUE);
    if (gained && g->setUp && !g->initialRowSent && g->layout.rows > 0) {
        // Set before sending, so a focus change made by the parent's handler cannot report the row
        // twice.
        g->initialRowSent = true;
        SendNotify(g, &g->notify, GridNotifyRowChanged, 0, g->currentColumn, g->currentRow);
    }
}

LRESULT BodyMouseDown(GridWindow* g, WPARAM wParam, LPARAM lParam, bool doubleClick) {
    if (GetFocus() != g->hwnd) SetFocus(g->hwnd);
    if (!g->setUp) return 0;
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    const int row = RowAt(g->layout, y);
    const int column = ColumnAt(g->layout, x);
    if (row < 0 || column < 0) return 0;
    const i32 modifiers = Modifiers((wParam & MK_CONTROL) != 0, (wParam & MK_SHIFT) != 0);
    // A double click that lands on another row is reported as a row change too; doubleClick
    // matters only on the current row.
    if (row != g->currentRow) {
        MakeCurrent(g, row, column, modifiers);
        return 0;
    }
    g->currentColumn = column;
    InvalidateRect(g->hwnd, nullptr, TRUE);
    SendNotify(g, &g->notify, doubleClick ? GridNotifyDoubleClick : GridNotifyClick, modifiers, column, row);
    return 0;
}

LRESULT BodyKeyDown(GridWindow* g, WPARAM key) {
    if (!g->setUp) return 0;
    Move move;
    switch (key) {
    case VK_UP: move = Move::Up; break;
    case VK_DOWN: move = Move::Down; break;
    case VK_PRIOR: move = Move::PageUp; break;
    case VK_NEXT: move = Move::PageDown; break;
    case VK_HOME: move = Move::Home; break;
    case VK_END: move = Move::End; break;
    case VK_LEFT:
    case VK_RIGHT:
        ScrollTo(g, g->layout.topRow, g->layout.scrollX + (key == VK_LEFT ? -16 : 16));
        return 0;
    case VK_DELETE:
    case VK_INSERT:
        // The sign keeps key codes apart from characters: VK_DELETE is 46, which is also the code
        // of a full stop.
        SendNotify(g, &g->notify, GridNotifyKey, -static_cast<i32>(key), g->currentColumn, g->currentRow);
        return 0;
    default: return DefWindowProcA(g->hwnd, WM_KEYDOWN, key, 0);
    }
    const int row = MoveRow(g->layout, g->currentRow, move);
    // At either end the clamped row equals the current one and nothing is sent. MoveRow answers 0
    // for an empty grid, so rows is tested as well.
    if (row != g->currentRow && g->layout.rows > 0) MakeCurrent(g, row, -1, KeyModifiers());
    return 0;
}

LRESULT BodyChar(GridWindow* g, WPARAM character) {
    if (g->setUp && character >= ' ')
        SendNotify(g, &g->notify, GridNotifyKey, static_cast<i32>(character), g->currentColumn, g->currentRow);
    return 0;
}

LRESULT BodyScroll(GridWindow* g, bool vertical, WPARAM wParam) {
    const GridLayout& layout = g->layout;
    const int line = vertical ? 1 : 16;
    const int page = vertical ? PageRows(layout) : std::max(16, layout.viewWidth - 16);
    int position = vertical ? layout.topRow : layout.scrollX;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = vertical ? MaxTopRow(layout) : MaxScrollX(layout); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        // The message holds just 16 bits of the thumb position; nTrackPos has all 32.
        GetScrollInfo(g->hwnd, vertical ? SB_VERT : SB_HORZ, &info);
        position = info.nTrackPos;
        break;
    }
    default: return 0;
    }
    if (vertical) ScrollTo(g, position, layout.scrollX);
    else ScrollTo(g, layout.topRow, position);
    return 0;
}

LRESULT BodyWheel(GridWindow* g, WPARAM wParam) {
    // The cast keeps the sign of the delta. A delta of 240 is 2 notches, so topRow falls by 6 and
    // is clamped at 0.
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    ScrollTo(g, g->layout.topRow - 3 * notches, g->layout.scrollX);
    return 0;
}

}  // namespace pelgr32
