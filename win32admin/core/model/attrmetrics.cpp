// The attribute lists' drawing metrics (see attrmetrics.h).
#include "model/attrmetrics.h"

HFONT gAttrListFont;
u32 gAttrNameWidth;
u32 gStarColumnWidth;
