// Tab strip row geometry: edges and hit table.
#include "ui/tabgeom.h"

#include <gtest/gtest.h>

// Checks the edge formula and its inverse lookup on one strip where truncation shows: 1 + 399 * 1
// / 4 is 100, so the first cell is 99 pixels wide and the others 100.
TEST(TabGeom, FourTabsOn402Pixels) {
    const i32 expected[] = {1, 100, 200, 300, 400};
    for (i32 i = 0; i <= 4; ++i) EXPECT_EQ(TabEdgeX(0, 401, 4, i), expected[i]) << i;
    EXPECT_EQ(TabEdgeX(7, 401, 0, 3), 7);
}

TEST(TabGeom, ClickTable) {
    struct Case {
        i32 x, tab;
    } cases[] = {{0, 0}, {1, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {399, 3}, {400, -1}, {401, -1}};
    for (const Case& c : cases) EXPECT_EQ(TabIndexAtX(0, 401, 4, c.x), c.tab) << c.x;
    EXPECT_EQ(TabIndexAtX(0, 401, 0, 5), -1);
}
