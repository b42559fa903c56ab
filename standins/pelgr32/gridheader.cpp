// The header of the grid stand-in: a press on a title reports 1150
// (pressed) and captures the mouse; the release reports 1150 (released)
// with the column under the mouse, -1 outside the titles. A press near the
// right edge of one of the sizable columns drags that edge instead; the
// release reports 1163 with the new width. Losing the capture ends either
// as a release outside.
#include <algorithm>

#include "gridwindow.h"

namespace pelgr32 {

namespace {

// The column under x (header client coordinates), or -1.
int ColumnUnder(GridWindow* g, int x) {
    return g->body ? ColumnAt(g->body->layout, x - HeaderOrigin(g)) : -1;
}

int BorderUnder(GridWindow* g, int x) {
    return g->body ? BorderAt(g->body->layout, x - HeaderOrigin(g), g->body->sizableColumns) : -1;
}

bool InsideClient(GridWindow* g, int x, int y) {
    RECT client;
    GetClientRect(g->hwnd, &client);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void ReportButton(GridWindow* g, bool pressed, int column) {
    GridNotify* record = RecordOf(g);
    record->pressed = pressed ? 1 : 0;
    SendNotify(g, record, GridNotifyClick, 0, column, -1);
}

void EndResize(GridWindow* g) {
    const int column = g->resizeColumn;
    g->resizeColumn = -1;
    if (g->body == nullptr || column < 0) return;
    RecordOf(g)->pressed = 0;
    SendNotify(g, RecordOf(g), GridNotifyWidthChanged, g->body->layout.widths[column], column, -1);
}

// Clears the pressed state before the capture goes, so that the capture
// change it causes finds nothing to end.
void EndPress(GridWindow* g, int column) {
    g->pressedColumn = -1;
    InvalidateRect(g->hwnd, nullptr, TRUE);
    ReportButton(g, false, column);
}

}  // namespace

LRESULT HeaderMouseDown(GridWindow* g, LPARAM lParam) {
    if (g->body == nullptr || g->pressedColumn >= 0 || g->resizeColumn >= 0) return 0;
    const int x = static_cast<short>(LOWORD(lParam));
    const int border = BorderUnder(g, x);
    if (border >= 0) {
        g->resizeColumn = border;
        g->resizeStartX = x;
        g->resizeStartWidth = g->body->layout.widths[border];
        SetCapture(g->hwnd);
        return 0;
    }
    const int column = ColumnUnder(g, x);
    if (column < 0) return 0;
    g->pressedColumn = column;
    SetCapture(g->hwnd);
    InvalidateRect(g->hwnd, nullptr, TRUE);
    ReportButton(g, true, column);
    return 0;
}

LRESULT HeaderMouseMove(GridWindow* g, LPARAM lParam) {
    if (g->resizeColumn < 0 || g->body == nullptr) return 0;
    const int x = static_cast<short>(LOWORD(lParam));
    GridWindow* body = g->body;
    body->layout.widths[g->resizeColumn] = std::max(kMinColumnWidth, g->resizeStartWidth + x - g->resizeStartX);
    UpdateView(body);
    InvalidateGrid(body);
    return 0;
}

LRESULT HeaderMouseUp(GridWindow* g, LPARAM lParam) {
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    if (g->resizeColumn >= 0) {
        HeaderMouseMove(g, lParam);
        EndResize(g);
        if (GetCapture() == g->hwnd) ReleaseCapture();
        return 0;
    }
    if (g->pressedColumn < 0) return 0;
    const int column = InsideClient(g, x, y) ? ColumnUnder(g, x) : -1;
    if (GetCapture() == g->hwnd) {
        g->pressedColumn = -1;  // the capture change must not report a second release
        ReleaseCapture();
    }
    EndPress(g, column);
    return 0;
}

void HeaderCaptureLost(GridWindow* g) {
    if (g->resizeColumn >= 0) EndResize(g);
    if (g->pressedColumn >= 0) EndPress(g, -1);
}

bool HeaderSetCursor(GridWindow* g) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(g->hwnd, &p);
    if (g->resizeColumn < 0 && BorderUnder(g, p.x) < 0) return false;
    SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
    return true;
}

}  // namespace pelgr32
