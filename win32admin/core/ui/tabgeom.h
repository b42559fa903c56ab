// Integer geometry of the tab strip's row: tab edges and the tab under a
// point. Portable: no Win32 here; the strip itself is in tabctl.h.
#pragma once
#include "base/types.h"

// Left edge of tab i of count tabs in an area from left to right (both
// inclusive, right = client width - 1): left when count is 0, else
// left + 1 + (right - left - 2) * i / count, truncating.
i32 TabEdgeX(i32 left, i32 right, i32 count, i32 i);

// The tab under x for a click that passed the bounds test: the first i with
// x < TabEdgeX(i + 1); -1 when x lies at or right of the last cell's end.
i32 TabIndexAtX(i32 left, i32 right, i32 count, i32 x);
