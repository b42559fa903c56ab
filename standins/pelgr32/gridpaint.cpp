// Painting of the grid stand-in: the body asks its parent for every visible
// cell's text and colours (1144) as it paints, the header for every title;
// the texts come back in the record's buffer of kGridTextSize bytes, which
// is terminated before it is read.
#include <algorithm>

#include "gridwindow.h"

namespace pelgr32 {

namespace {

// Draws a body's visible cells and a header's titles, asking the parent for the content of each
// just before drawing it. AskCell puts defaults into the record, sends the request and returns
// once the parent has answered. Body and header share the body's record, so an answer has to be
// used before the next request overwrites it. Both painters walk the columns from the same widths
// and scrollX, which keeps titles above their cells.
UINT AlignmentFormat(u32 alignment) {
    if (alignment == GridAlignRight) return DT_RIGHT;
    if (alignment == 1) return DT_CENTER;
    return DT_LEFT;
}

// Asks the parent for one cell's text and looks; row -1 is a title.
void AskCell(GridWindow* from, GridNotify* record, int column, int row) {
    // The defaults stop a parent that leaves a field alone from passing on the previous cell's
    // colours or text.
    record->textColor = GetSysColor(COLOR_WINDOWTEXT);
    record->background = GetSysColor(COLOR_WINDOW);
    record->alignment = GridAlignLeft;
    record->cellKind = 0;
    record->pressed = 0;
    record->text[0] = '\0';
    SendNotify(from, record, GridNotifyCellText, 0, column, row);
    record->text[kGridTextSize - 1] = '\0';
}

void DrawCellText(HDC dc, RECT cell, const char* text, UINT format) {
    constexpr int kInset = 3;
    cell.left += kInset;
    cell.right -= kInset;
    // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX draws an ampersand as itself
    // instead of underlining the next letter.
    DrawTextA(dc, text, -1, &cell, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    // LineTo leaves out its end point, so a line to cell.right stops at the last pixel inside the
    // cell.
    LineTo(dc, x2, y2);
}

}  // namespace

void PaintBody(GridWindow* g, HDC dc) {
    const GridLayout& layout = g->layout;
    if (!g->setUp) return;
    HGDIOBJ oldFont = SelectObject(dc, g->font);
    SetBkMode(dc, TRANSPARENT);
    HPEN linePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(dc, linePen);
    // The extra row is the one cut off at the bottom: a view of 55 with rows of 10 has 5 whole
    // rows and draws 6.
    const int lastRow = std::min(layout.rows, layout.topRow + PageRows(layout) + 1);
    for (int row = layout.topRow; row < lastRow; ++row) {
        const int top = (row - layout.topRow) * layout.rowHeight;
        int left = -layout.scrollX;
        for (int column = 0; column < layout.columns && left < layout.viewWidth; ++column) {
            const int width = layout.widths[column];
            // Columns scrolled out on the left are passed over without asking the parent.
            if (left + width > 0) {
                AskCell(g, &g->notify, column, row);
                RECT cell{left, top, left + width, top + layout.rowHeight};
                SetBkColor(dc, g->notify.background);
                // With no characters to draw, ETO_OPAQUE just fills the rectangle in the
                // background colour, even though the text mode is transparent.
                ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &cell, "", 0, nullptr);
                SetTextColor(dc, g->notify.textColor);
                DrawCellText(dc, cell, g->text, AlignmentFormat(g->notify.alignment));
                if (g->gridLines) {
                    Line(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1);
                    Line(dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom);
                }
            }
            left += width;
        }
    }
    if (g->hasFocus && g->currentRow >= layout.topRow && g->currentRow < lastRow) {
        const int top = (g->currentRow - layout.topRow) * layout.rowHeight;
        RECT frame{-layout.scrollX, top, TotalWidth(layout) - layout.scrollX, top + layout.rowHeight};
        if (!g->rowFocus) {
            // The inner max keeps the upper bound at 0 without columns, since clamp needs bounds
            // in order.
            const int column = std::clamp(g->currentColumn, 0, std::max(0, layout.columns - 1));
            frame.left = ColumnLeft(layout, column) - layout.scrollX;
            frame.right = frame.left + layout.widths[column];
        }
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &frame);
    }
    // The pen has to leave the DC before it can be deleted. The font is merely deselected, as the
    // window does not own it.
    SelectObject(dc, oldPen);
    DeleteObject(linePen);
    SelectObject(dc, oldFont);
}

void PaintHeader(GridWindow* g, HDC dc) {
    GridWindow* body = g->body;
    if (body == nullptr || !body->setUp) return;
    const GridLayout& layout = body->layout;
    RECT client;
    GetClientRect(g->hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, g->font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // With the body's origin at 1 and scrollX 40, the first title starts at -39, straight above
    // its column.
    int left = HeaderOrigin(g) - layout.scrollX;
    for (int column = 0; column < layout.columns && left < client.right; ++column) {
        const int width = layout.widths[column];
        RECT cell{left, client.top, left + width, client.bottom};
        if (cell.right > client.left) {
            const bool pressed = column == g->pressedColumn;
            DrawFrameControl(dc, &cell, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
            AskCell(g, RecordOf(g), column, -1);
            // Shifted after the frame is drawn, so just the title moves with the pressed look.
            if (pressed) OffsetRect(&cell, 1, 1);
            DrawCellText(dc, cell, RecordOf(g)->text, DT_CENTER);
        }
        left += width;
    }
    SelectObject(dc, oldFont);
}

}  // namespace pelgr32
