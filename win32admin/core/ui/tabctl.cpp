// The tab strip window class: texts, selection, keys, mouse and painting.
#include "ui/tabctl.h"

#include <cstring>

#include "ui/ctlclass.h"

#include "ui/tabgeom.h"

namespace {

// The state pointer is kept at window long 0. It is null before WM_CREATE has stored it and again
// once WM_DESTROY has cleared it.
TabState* StateOf(HWND window) { return reinterpret_cast<TabState*>(GetWindowLongPtrA(window, 0)); }

// Cell i runs from edge i to edge i + 1, so neighbouring cells share an edge and i may go up to
// count.
i32 EdgeX(const TabState* s, i32 i) { return TabEdgeX(s->area.left, s->area.right, s->count, i); }

// The range test comes first, so an index of -1 or one past the count is answered without touching
// the text array.
bool HasText(const TabState* s, i32 i) { return i >= 0 && i < s->count && s->text[i]; }

// The selection to paint: one below the count with a text, else none. A
// count reduction or SetCurSel may leave others behind.
i32 PaintedSelection(const TabState* s) { return HasText(s, s->selection) ? s->selection : -1; }

RECT CellRect(const TabState* s, i32 i) {
    return RECT{EdgeX(s, i), s->area.top, EdgeX(s, i + 1), s->area.top + s->rowHeight};
}

// Measures the text in the font currently selected into dc, so the caller must select the right
// one first. The result is centred in the cell: edges 0 and 100 with a text 30 wide give left 35,
// and a row 24 high with a text 16 high gives an offset of 4.
RECT TextRect(const TabState* s, HDC dc, i32 i) {
    RECT extent{0, 0, 0, 0};
    DrawTextA(dc, s->text[i], -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    i32 w = extent.right - extent.left, h = extent.bottom - extent.top;
    i32 left = (EdgeX(s, i) + EdgeX(s, i + 1) - w) / 2;
    i32 top = (2 * s->area.top + s->rowHeight - h) / 2;
    return RECT{left, top, left + w, top + h};
}

// The selected tab is drawn beyond its cell, by one pixel at each side and two below, so its
// rectangle grows to match DrawSelectedTab. The shape is judged by the current selection, which
// makes the moment of the call matter when the selection changes.
void InvalidateTab(HWND window, const TabState* s, i32 i) {
    if (i < 0 || i >= s->count) return;
    RECT r = CellRect(s, i);
    if (i == s->selection) {
        r.left -= 1;
        r.right += 1;
        r.bottom += 2;
    }
    InvalidateRect(window, &r, FALSE);
}

// Right and bottom are exclusive, as for FillRect. Empty or reversed spans draw nothing, so a line
// on a very narrow tab simply disappears.
void FillSpan(HDC dc, i32 left, i32 top, i32 right, i32 bottom, HBRUSH brush) {
    if (right <= left || bottom <= top) return;
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush);
}
void HLine(HDC dc, i32 x1, i32 x2, i32 y, HBRUSH b) { FillSpan(dc, x1, y, x2, y + 1, b); }
void VLine(HDC dc, i32 x, i32 y1, i32 y2, HBRUSH b) { FillSpan(dc, x, y1, x + 1, y2, b); }
void Dot(HDC dc, i32 x, i32 y, HBRUSH b) { FillSpan(dc, x, y, x + 1, y + 1, b); }

// The light and dark edges of a tab on rectangle r (r is the tab's cell
// moved one pixel down; for the selected tab, inside its black outline).
void DrawTabEdges(HDC dc, const TabState* s, RECT r) {
    HLine(dc, r.left + 2, r.right - 2, r.top, s->highlight);
    VLine(dc, r.left, r.top + 2, r.bottom, s->highlight);
    Dot(dc, r.left + 1, r.top + 1, s->highlight);
    VLine(dc, r.right - 1, r.top + 2, r.bottom, s->shadow);
    Dot(dc, r.right - 2, r.top + 1, s->shadow);
}

void DrawTabText(HDC dc, const TabState* s, i32 i) {
    RECT text = TextRect(s, dc, i);
    DrawTextA(dc, s->text[i], -1, &text, DT_SINGLELINE);
}

void DrawUnselectedTab(HDC dc, const TabState* s, i32 i) {
    if (!s->text[i]) return;
    RECT cell = CellRect(s, i);
    FillRect(dc, &cell, s->face);
    DrawTabText(dc, s, i);
    // Moving down one pixel leaves the cell's top row in the face colour, where the selected tab
    // has its black outline.
    OffsetRect(&cell, 0, 1);
    DrawTabEdges(dc, s, cell);
}

// Must run after the body frame and the other tabs, because it paints over parts of both. For a
// cell from 40 to 80 and a row from 0 to 24, the face fill covers x 41 to 78 and y 0 to 25, which
// includes the frame's black line at 24 and its light line at 25.
void DrawSelectedTab(HDC dc, const TabState* s, i32 i) {
    RECT cell = CellRect(s, i);
    // Reaching two pixels into the body covers its top frame under the tab.
    FillSpan(dc, cell.left + 1, cell.top, cell.right - 1, cell.bottom + 2, s->face);
    DrawTabText(dc, s, i);
    // The outline lies one pixel outside the cell at the left and right and has no bottom line, so
    // the tab runs open into the body. Shrinking it by one pixel again gives the rectangle for the
    // light and dark edges.
    RECT o{cell.left - 1, cell.top, cell.right + 1, cell.bottom + 1};
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    HLine(dc, o.left + 3, o.right - 3, o.top, black);
    VLine(dc, o.right - 1, o.top + 3, o.bottom, black);
    VLine(dc, o.left, o.top + 3, o.bottom, black);
    Dot(dc, o.left + 1, o.top + 2, black);
    Dot(dc, o.left + 2, o.top + 1, black);
    Dot(dc, o.right - 2, o.top + 2, black);
    Dot(dc, o.right - 3, o.top + 1, black);
    DrawTabEdges(dc, s, RECT{o.left + 1, o.top + 1, o.right - 1, o.bottom});
}

// Drawn by inversion, so a second call removes it.
void DrawFocus(HDC dc, const TabState* s) {
    i32 selected = PaintedSelection(s);
    if (selected < 0) return;
    HGDIOBJ oldFont = SelectObject(dc, s->font);
    COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    RECT r = TextRect(s, dc, selected);
    InflateRect(&r, 1, 1);
    DrawFocusRect(dc, &r);
    SetBkColor(dc, oldBk);
    SelectObject(dc, oldFont);
}

void ToggleFocusRect(HWND window, const TabState* s) {
    HDC dc = GetDC(window);
    DrawFocus(dc, s);
    ReleaseDC(window, dc);
}

void Paint(HWND window, TabState* s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // The brushes are made anew for each paint, so a change of the system colours shows at the
    // next one. They are valid until the end of this function, and the drawing helpers rely on
    // them.
    s->highlight = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    s->shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    s->face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, s->font);

    // The body's frame, then the row's face-coloured edges.
    const RECT& a = s->area;
    i32 bodyTop = a.top + s->rowHeight;
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    // The area's right and bottom are the last pixels inside the window, while spans exclude their
    // end, hence the + 1. In a client area 200 wide, right is 199 and the line ends before 200.
    HLine(dc, a.left, a.right + 1, bodyTop, black);
    HLine(dc, a.left, a.right + 1, a.bottom, black);
    VLine(dc, a.left, bodyTop, a.bottom + 1, black);
    VLine(dc, a.right, bodyTop, a.bottom + 1, black);
    HLine(dc, a.left + 1, a.right, bodyTop + 1, s->highlight);
    VLine(dc, a.left + 1, bodyTop + 1, a.bottom, s->highlight);
    VLine(dc, a.right - 1, bodyTop + 1, a.bottom, s->shadow);
    HLine(dc, a.left + 1, a.right, a.bottom - 1, s->shadow);
    // The selected tab's black top line lies in this row. Selection changes invalidate without
    // erasing, so the old line has to be painted over before the tabs are drawn.
    HLine(dc, a.left, a.right + 1, a.top, s->face);
    VLine(dc, a.left, a.top, bodyTop, s->face);
    VLine(dc, a.right, a.top, bodyTop, s->face);

    i32 selected = PaintedSelection(s);
    // Without a weight-400 copy the font selected above stays in use for the unselected tabs too.
    if (s->normalFont) SelectObject(dc, s->normalFont);
    for (i32 i = 0; i < s->count; ++i)
        if (i != selected) DrawUnselectedTab(dc, s, i);
    if (selected >= 0) {
        SelectObject(dc, s->font);
        DrawSelectedTab(dc, s, selected);
    }
    // Comes last because it inverts pixels: the tab beneath has just been redrawn, so the
    // inversion yields a visible rectangle and does not cancel an earlier one.
    if (s->hasFocus) DrawFocus(dc, s);

    SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
    DeleteObject(s->highlight);
    DeleteObject(s->shadow);
    DeleteObject(s->face);
    s->highlight = s->shadow = s->face = nullptr;
    EndPaint(window, &ps);
}

// Takes the focus; on a change repaints both tabs and, with notify, tells
// the parent.
void TabSelect(HWND window, TabState* s, i32 index, bool notify) {
    SetFocus(window);
    // SetFocus sends messages to other windows, whose handlers may destroy this strip and free its
    // state, so the pointer is fetched again before use.
    s = StateOf(window);
    if (!s || index == s->selection) return;
    // The old tab is invalidated while it still counts as selected, which gives the larger
    // rectangle needed to clear its outline.
    InvalidateTab(window, s, s->selection);
    s->selection = index;
    InvalidateTab(window, s, index);  // now in its selected, larger shape
    // The parent is told last and synchronously, with the new selection already stored for it to
    // read. The state is not touched after this call, since the parent may destroy the strip in
    // its handler.
    if (notify)
        SendMessageA(GetParent(window), WM_COMMAND, (WPARAM)GetDlgCtrlID(window),
                     MAKELONG(LOWORD((UINT_PTR)window), 1));
}

// The tab a key leads to, searching at most count steps (empty tabs
// skipped); the selection itself when nothing else has a text.
i32 KeyTarget(const TabState* s, WPARAM key) {
    i32 n = s->count;
    i32 current = (s->selection >= 0 && s->selection < n) ? s->selection : -1;
    switch (key) {
    case VK_RIGHT:
        for (i32 k = 1; k <= n; ++k) {
            // With no current tab, current is -1 and the first step gives 0. With three tabs and
            // current 2, the steps visit 0, 1 and then 2 itself.
            i32 i = (current + k) % n;
            if (s->text[i]) return i;
        }
        break;
    case VK_LEFT:
        for (i32 k = 1; k <= n; ++k) {
            // Adding n keeps the dividend from going negative: from tab 0 of three, the first step
            // gives (0 - 1 + 3) % 3 = 2. With no current tab the search starts from n and also
            // reaches 2 first.
            i32 i = ((current < 0 ? n : current) - k + n) % n;
            if (s->text[i]) return i;
        }
        break;
    case VK_HOME:
        for (i32 i = 0; i < n; ++i)
            if (s->text[i]) return i;
        break;
    case VK_END:
        for (i32 i = n - 1; i >= 0; --i)
            if (s->text[i]) return i;
        break;
    }
    return s->selection;
}

LRESULT SetCount(HWND window, TabState* s, WPARAM wParam) {
    i32 n = (i32)wParam;
    if (n < 0 || n > TabMaxCount) return -1;
    // Lowering the count frees the texts beyond it, so a later increase brings those tabs back
    // empty. The selection is left as it is, and PaintedSelection and KeyTarget allow for a value
    // past the count.
    for (i32 i = n; i < s->count; ++i) {
        if (s->text[i]) GlobalFree(s->text[i]);
        s->text[i] = nullptr;
    }
    s->count = n;
    InvalidateRect(window, nullptr, FALSE);
    return n;
}

LRESULT SetText(HWND window, TabState* s, WPARAM wParam, LPARAM lParam) {
    i32 index = (i32)wParam;
    const char* text = reinterpret_cast<const char*>(lParam);
    if (index < 0 || index >= s->count || !text) return -1;
    std::size_t size = std::strlen(text) + 1;
    // The new copy is complete before the old text is freed, so a failed allocation leaves the tab
    // as it was. GMEM_FIXED makes the returned handle usable directly as a pointer.
    char* copy = static_cast<char*>(GlobalAlloc(GMEM_FIXED, size));
    if (!copy) return -1;
    std::memcpy(copy, text, size);
    if (s->text[index]) GlobalFree(s->text[index]);
    s->text[index] = copy;
    InvalidateTab(window, s, index);
    return s->count;
}

i32 RowHeightOf(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm;
    // One and a half times the line height, rounded down: 16 gives 24 and 13 gives 19. If the
    // metrics cannot be read the row has no height.
    i32 height = GetTextMetricsA(dc, &tm) ? (tm.tmHeight + tm.tmExternalLeading) * 3 / 2 : 0;
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return height;
}

LRESULT CALLBACK TabWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Zeroed memory gives a count of 0, empty texts, no focus and no normal font, so just the
        // fields with other starting values are set below. Returning -1 makes the window creation
        // fail.
        auto* s = static_cast<TabState*>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(TabState)));
        if (!s) return -1;
        s->font = (HFONT)GetStockObject(SYSTEM_FONT);
        s->selection = -1;
        s->rowHeight = 2 * HIWORD(GetDialogBaseUnits());
        GetClientRect(window, &s->area);
        s->area.right -= 1;
        s->area.bottom -= 1;
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(s));
        return 0;
    }
    TabState* s = StateOf(window);
    // Messages arrive before WM_CREATE and after WM_DESTROY. The strip's own messages then answer
    // -1, the same value they use for failure, and the rest get default handling, apart from hit
    // tests.
    if (!s) {
        if (message >= TabMsgSetCount && message <= TabMsgSetCurSel) return -1;
        if (message == WM_NCHITTEST) return -1;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        // The slot is cleared before anything is freed, so messages that follow, such as
        // WM_NCDESTROY, take the branch for a window without state. The font given by WM_SETFONT
        // belongs to its sender and is not deleted.
        SetWindowLongPtrA(window, 0, 0);
        if (s->normalFont) DeleteObject(s->normalFont);
        for (char* text : s->text)
            if (text) GlobalFree(text);
        GlobalFree(s);
        return 0;
    case WM_SETFONT: {
        s->font = wParam ? (HFONT)wParam : (HFONT)GetStockObject(SYSTEM_FONT);
        s->rowHeight = RowHeightOf(window, s->font);
        LOGFONTA lf;
        HFONT normal = nullptr;
        // If the font cannot be read, normal stays null and Paint uses the given font for every
        // tab. The previous copy is deleted in either case, because the strip owns it.
        if (GetObjectA(s->font, sizeof lf, &lf)) {
            lf.lfWeight = FW_NORMAL;
            normal = CreateFontIndirectA(&lf);
        }
        if (s->normalFont) DeleteObject(s->normalFont);
        s->normalFont = normal;
        return 0;
    }
    case WM_SETFOCUS:
        // The rectangle is toggled by inversion, so hasFocus must match what is on the screen. The
        // test keeps a repeated message from wiping out the rectangle.
        if (!s->hasFocus) {
            ToggleFocusRect(window, s);
            s->hasFocus = 1;
        }
        return 0;
    case WM_KILLFOCUS:
        if (s->hasFocus) {
            ToggleFocusRect(window, s);
            s->hasFocus = 0;
        }
        return 0;
    case WM_GETDLGCODE:
        // Asks the dialog manager to pass the arrow keys on to the strip instead of moving the
        // focus with them; Tab stays with the dialog manager.
        return DLGC_WANTARROWS;
    case WM_NCHITTEST: {
        // Screen coordinates can be negative on a monitor left of or above the primary one, so
        // both words are widened with their sign. Below the row the hit test is transparent, which
        // lets the mouse reach windows of the same thread lying under the body.
        POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ScreenToClient(window, &p);
        return p.y < s->area.top + s->rowHeight ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_LBUTTONDOWN: {
        i32 x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
        if (y < s->area.top || y >= s->area.top + s->rowHeight) return 0;
        if (x < s->area.left || x > s->area.right) return 0;
        i32 i = TabIndexAtX(s->area.left, s->area.right, s->count, x);
        // Clicks that hit no tab or an empty one end here, before TabSelect, so they do not take
        // the focus either.
        if (i < 0 || !s->text[i]) return 0;
        TabSelect(window, s, i, true);
        return 0;
    }
    case WM_KEYDOWN:
        if (s->count == 0) return 0;
        if (wParam == VK_RIGHT || wParam == VK_LEFT || wParam == VK_HOME || wParam == VK_END)
            TabSelect(window, s, KeyTarget(s, wParam), true);
        return 0;
    case WM_PAINT:
        Paint(window, s);
        return 0;
    case TabMsgSetCount:
        return SetCount(window, s, wParam);
    case TabMsgSetText:
        return SetText(window, s, wParam, lParam);
    case TabMsgGetCurSel:
        return s->selection;
    case TabMsgSetCurSel: {
        i32 index = (i32)wParam;
        if (index < -1 || index >= s->count) return -1;
        TabSelect(window, s, index, false);
        // Taking the focus may have destroyed the strip, as in TabSelect, so the state is read
        // again. The answer is the selection now stored, or -1 if the state is gone.
        s = StateOf(window);
        return s ? s->selection : -1;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The class needs extra window bytes for one pointer, because the procedure stores its TabState at
// window long 0.
BOOL TabRegisterClass(HINSTANCE instance) { return RegisterStateClass(instance, "TabControl", TabWndProc); }
