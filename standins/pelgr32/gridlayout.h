// The geometry of the grid stand-in: columns and their widths, rows of one
// height, the part of them in view (first row shown, horizontal offset),
// hit tests for the body and the header, and the current row's moves by
// key. Portable; the window code keeps one per grid.
#pragma once
#include <cstdint>

namespace pelgr32 {

constexpr int kMaxColumns = 32;
constexpr int kMinColumnWidth = 4;
// How near a header cell's right edge a press starts a resize.
constexpr int kBorderSlop = 3;

struct GridLayout {
    int columns = 0;
    int widths[kMaxColumns] = {};
    int rows = 0;
    int rowHeight = 16;
    int viewWidth = 0;   // the body's client area
    int viewHeight = 0;
    int topRow = 0;      // first row in view
    int scrollX = 0;     // pixels of the columns scrolled out on the left
};

// Sum of the column widths.
int TotalWidth(const GridLayout& g);
// Left edge of column in content coordinates (before scrolling).
int ColumnLeft(const GridLayout& g, int column);
// Rows wholly in view (at least 1).
int PageRows(const GridLayout& g);
// The fewest rows that fill the view: every whole row it can show.
int FillRows(const GridLayout& g);
int MaxTopRow(const GridLayout& g);
int MaxScrollX(const GridLayout& g);
// Brings topRow and scrollX into their ranges.
void ClampView(GridLayout* g);
// Scrolls the least so that row is wholly in view.
void ScrollToRow(GridLayout* g, int row);

// The row under client y, or -1 (above, or past the last row).
int RowAt(const GridLayout& g, int y);
// The column under x in view coordinates (origin = the body's left edge,
// scrolled), or -1 past the last column.
int ColumnAt(const GridLayout& g, int x);
// The column of the first `sizable` whose right edge lies within
// kBorderSlop of x (view coordinates), or -1.
int BorderAt(const GridLayout& g, int x, int sizable);

enum class Move { Up, Down, PageUp, PageDown, Home, End };
// The current row after a move key, kept within 0 .. rows-1 (0 without rows).
int MoveRow(const GridLayout& g, int current, Move move);

}  // namespace pelgr32
