// Drawing metrics of the attribute lists, shared by the dictionary load,
// the loading of attribute lists and the attribute panels.
#pragma once
#include <windows.h>

#include "base/types.h"

// The font the attribute lists draw in; created by the attribute panels
// (NULL before, when names are measured in the device context's font).
extern HFONT gAttrListFont;

// Width in pixels, in gAttrListFont, of the widest attribute name of the
// last dictionary loaded (raised further by the loading of lists).
extern u32 gAttrNameWidth;

// Width of the attribute panels' "*" column (Default instances): the width
// of "*" in gAttrListFont + 3, set by every load of lists for editing.
extern u32 gStarColumnWidth;
