// The grid stand-in's geometry: hit tests of rows, columns and column
// edges, the view's ranges and the moves of the current row.
#include "gridlayout.h"

#include <gtest/gtest.h>

namespace pelgr32 {
namespace {

// Three columns 50, 30, 20 wide; 40 rows of 10 pixels; a view 60 x 55.
GridLayout Small() {
    GridLayout g;
    g.columns = 3;
    g.widths[0] = 50;
    g.widths[1] = 30;
    g.widths[2] = 20;
    g.rows = 40;
    g.rowHeight = 10;
    g.viewWidth = 60;
    // The view holds 5 whole rows and half of a sixth. The columns add up to 100 pixels, so 40 of
    // them can be scrolled out.
    g.viewHeight = 55;
    return g;
}

TEST(GridLayout, RowsAndColumnsUnderThePointer) {
    GridLayout g = Small();
    struct Case {
        // In the case with topRow 5 and scrollX 40, x 10 is content pixel 50, the first of column
        // 1. In the case with y 54 the pointer is on row 5, which is partly in view and still
        // counts as a hit.
        int topRow, scrollX, x, y, row, column;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},      {0, 0, 49, 9, 0, 0},    {0, 0, 50, 10, 1, 1},
        {0, 0, 99, 54, 5, 2},    {0, 0, 100, 0, 0, -1},  {0, 0, -1, -1, -1, -1},
        {5, 0, 10, 0, 5, 0},     {5, 40, 10, 0, 5, 1},   {35, 0, 0, 49, 39, 0},
    };
    for (const Case& c : cases) {
        g.topRow = c.topRow;
        g.scrollX = c.scrollX;
        EXPECT_EQ(RowAt(g, c.y), c.row) << "y " << c.y << " top " << c.topRow;
        EXPECT_EQ(ColumnAt(g, c.x), c.column) << "x " << c.x << " scroll " << c.scrollX;
    }
    // Here y 50 gives 35 + 50 / 10 = 40, one more than the last row, 39.
    g.topRow = 35;
    EXPECT_EQ(RowAt(g, 50), -1) << "past the last row";
}

TEST(GridLayout, ColumnEdgesOnlyOfSizableColumns) {
    GridLayout g = Small();
    EXPECT_EQ(BorderAt(g, 50, 3), 0);
    // The range includes its ends: 47 is 50 - 3, and 46 is just outside.
    EXPECT_EQ(BorderAt(g, 47, 3), 0);
    EXPECT_EQ(BorderAt(g, 46, 3), -1);
    EXPECT_EQ(BorderAt(g, 82, 3), 1);
    EXPECT_EQ(BorderAt(g, 100, 3), 2);
    EXPECT_EQ(BorderAt(g, 100, 2), -1) << "the third column is not sizable";
    g.scrollX = 10;
    // Scrolling by 10 moves the first edge from 50 to 40 in view coordinates.
    EXPECT_EQ(BorderAt(g, 40, 3), 0);
}

TEST(GridLayout, TheViewStaysInItsRanges) {
    GridLayout g = Small();
    EXPECT_EQ(PageRows(g), 5);
    EXPECT_EQ(FillRows(g), 5);
    EXPECT_EQ(MaxTopRow(g), 35);
    EXPECT_EQ(MaxScrollX(g), 40);
    g.topRow = 99;
    g.scrollX = -5;
    ClampView(&g);
    EXPECT_EQ(g.topRow, 35);
    EXPECT_EQ(g.scrollX, 0);
    g.topRow = 10;
    ScrollToRow(&g, 3);
    EXPECT_EQ(g.topRow, 3);
    ScrollToRow(&g, 9);
    EXPECT_EQ(g.topRow, 5) << "row 9 becomes the last row in view";
    // Two rows are fewer than a page, so the highest topRow becomes 0 and the old 5 is pulled
    // back.
    g.rows = 2;
    ClampView(&g);
    EXPECT_EQ(g.topRow, 0);
}

TEST(GridLayout, MoveKeysKeepTheCurrentRowInsideTheRows) {
    GridLayout g = Small();
    struct Case {
        int current;
        Move move;
        int row;
    } cases[] = {
        {0, Move::Up, 0},        {0, Move::Down, 1},       {39, Move::Down, 39},    {10, Move::PageUp, 5},
        {2, Move::PageUp, 0},    {10, Move::PageDown, 15}, {38, Move::PageDown, 39}, {20, Move::Home, 0},
        {20, Move::End, 39},
    };
    for (const Case& c : cases) EXPECT_EQ(MoveRow(g, c.current, c.move), c.row) << c.current;
    g.rows = 0;
    // Without rows the clamp's upper bound would be -1, so MoveRow returns 0 before reaching it.
    EXPECT_EQ(MoveRow(g, 0, Move::End), 0);
}

}  // namespace
}  // namespace pelgr32
