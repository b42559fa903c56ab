// Text rules of the Tunnels page that need no window: the usage limit typed
// beside "Maximum open tunnels:". Portable.
#pragma once
#include "base/types.h"

// The largest limit the store keeps: a signed 32-bit count.
constexpr u32 kTunnelLimitMax = 2147483647;

// The limit as typed: 1 to 10 decimal digits and nothing else, with a value
// of at most 2,147,483,647 (0 allowed). false, *limit untouched, for
// anything else: an empty text, a sign, a blank, an eleventh digit, or a
// value that would not stay a positive signed count.
bool TunnelParseLimit(const char* text, i32* limit);
