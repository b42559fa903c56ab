// The tick counter seam (see tick.h).
#include "base/tick.h"

namespace {
TickSource gTickSource = GetTickCount;
}

u32 TickNow() { return gTickSource(); }

void TickSetSource(TickSource source) { gTickSource = source ? source : GetTickCount; }
