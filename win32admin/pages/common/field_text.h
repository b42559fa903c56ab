// Text rules of fields that several pages share, without their windows: the
// stored byte order of a record's IP address (a RAS client's "IPAddress", a
// proxy target's address) and its text, and a count typed in an edit.
// Portable.
#pragma once
#include "base/types.h"

// A stored address keeps the first octet in its lowest byte (the four
// bytes in text order in memory); ParseDottedQuad gives the first octet in
// the highest byte. The conversion is its own inverse.
u32 SwapStoredAddress(u32 address);

// "%lu.%lu.%lu.%lu" of a stored address, lowest byte first, cut to size.
void FormatStoredAddress(u32 stored, char* buffer, u32 size);

// A number as typed: decimal digits only, blanks allowed around them, at
// most 4294967295, as GetDlgItemInt reads an unsigned number on Windows
// (Wine's also takes "1a" as 1). 1 and *count, or 0 (*count untouched).
int ParseTypedCount(const char* text, u32* count);
