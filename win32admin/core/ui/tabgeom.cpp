// Tab strip row geometry: the tabs share the width evenly, the last cell
// ending one pixel before the area's right edge.
#include "ui/tabgeom.h"

i32 TabEdgeX(i32 left, i32 right, i32 count, i32 i) {
    if (count == 0) return left;
    return left + 1 + (right - left - 2) * i / count;
}

i32 TabIndexAtX(i32 left, i32 right, i32 count, i32 x) {
    for (i32 i = 0; i < count; ++i)
        if (x < TabEdgeX(left, right, count, i + 1)) return i;
    return -1;
}
