// Text rules of the RAS Clients page that need no window: the keep-alive
// time-out and the byte order of a client's stored IP address. Portable.
#pragma once
#include "base/types.h"

// The time-out typed in the keep-alive edit: 1 to 10 decimal digits and
// nothing else, with a value from 1 to 4294967295. false (and *seconds
// untouched) for anything else, an empty text included.
bool RasParseTimeout(const char* text, u32* seconds);

// A client's "IPAddress" keeps the first octet in its lowest byte (the four
// bytes in text order in memory); ParseDottedQuad gives the first octet in
// the highest byte. The conversion is its own inverse.
u32 RasSwapAddress(u32 address);

// "%lu.%lu.%lu.%lu" of a stored address, lowest byte first, cut to size.
void RasFormatStoredAddress(u32 stored, char* buffer, u32 size);
