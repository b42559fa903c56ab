// Geometry of the grid stand-in (see gridlayout.h).
#include "gridlayout.h"

#include <algorithm>

namespace pelgr32 {

// Works out the grid's geometry by integer arithmetic on a GridLayout, without window calls.
// Column edges are summed afresh from the widths, so a resize leaves no stored edge to update.
// PageRows sets the limit of topRow, the scroll distance and the page moves, which keeps them
// consistent. After rows, widths or the view size change, ClampView has to run before the offsets
// can be relied on.
int TotalWidth(const GridLayout& g) {
    int total = 0;
    for (int c = 0; c < g.columns; ++c) total += g.widths[c];
    return total;
}

int ColumnLeft(const GridLayout& g, int column) {
    int x = 0;
    for (int c = 0; c < column && c < g.columns; ++c) x += g.widths[c];
    return x;
}

int PageRows(const GridLayout& g) { return std::max(1, g.viewHeight / std::max(1, g.rowHeight)); }

int FillRows(const GridLayout& g) { return std::max(0, g.viewHeight / std::max(1, g.rowHeight)); }

int MaxTopRow(const GridLayout& g) { return std::max(0, g.rows - PageRows(g)); }

int MaxScrollX(const GridLayout& g) { return std::max(0, TotalWidth(g) - g.viewWidth); }

void ClampView(GridLayout* g) {
    g->topRow = std::clamp(g->topRow, 0, MaxTopRow(*g));
    g->scrollX = std::clamp(g->scrollX, 0, MaxScrollX(*g));
}

void ScrollToRow(GridLayout* g, int row) {
    // With 5 rows a page and topRow 3, row 9 gives 9 - 5 + 1 = 5, while rows 3 to 7 leave the view
    // alone.
    if (row < g->topRow) g->topRow = row;
    else if (row >= g->topRow + PageRows(*g)) g->topRow = row - PageRows(*g) + 1;
    ClampView(g);
}

int RowAt(const GridLayout& g, int y) {
    if (y < 0) return -1;
    const int row = g.topRow + y / std::max(1, g.rowHeight);
    return row < g.rows ? row : -1;
}

int ColumnAt(const GridLayout& g, int x) {
    int left = -g.scrollX;
    for (int c = 0; c < g.columns; ++c) {
        // The right edge is excluded, so a shared edge belongs to the next column.
        if (x >= left && x < left + g.widths[c]) return c;
        left += g.widths[c];
    }
    return -1;
}

int BorderAt(const GridLayout& g, int x, int sizable) {
    int right = -g.scrollX;
    for (int c = 0; c < g.columns && c < sizable; ++c) {
        right += g.widths[c];
        // Where the ranges of two narrow columns overlap, the left one wins.
        if (x >= right - kBorderSlop && x <= right + kBorderSlop) return c;
    }
    return -1;
}

int MoveRow(const GridLayout& g, int current, Move move) {
    if (g.rows <= 0) return 0;
    int row = current;
    switch (move) {
    case Move::Up: row = current - 1; break;
    case Move::Down: row = current + 1; break;
    case Move::PageUp: row = current - PageRows(g); break;
    case Move::PageDown: row = current + PageRows(g); break;
    case Move::Home: row = 0; break;
    case Move::End: row = g.rows - 1; break;
    }
    return std::clamp(row, 0, g.rows - 1);
}

}  // namespace pelgr32
