// The attribute lists' drawing metrics (see attrmetrics.h).
#include "attrmetrics.h"

HFONT gAttrListFont;
u32 gAttrNameWidth;
