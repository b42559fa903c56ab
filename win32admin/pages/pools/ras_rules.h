// Text rules of the RAS Clients page that need no window: the keep-alive
// time-out. Portable. (The stored address's byte order: common/field_text.h.)
#pragma once
#include "base/types.h"

// The time-out typed in the keep-alive edit: 1 to 10 decimal digits and
// nothing else, with a value from 1 to 4294967295. false (and *seconds
// untouched) for anything else, an empty text included.
bool RasParseTimeout(const char* text, u32* seconds);
