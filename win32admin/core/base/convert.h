// Conversions between typed or shown texts and stored values: dotted quads,
// hexadecimal, dates. Portable: no Win32 here (host names: resolve.h).
//
// Host order: the dotted quad's first number is the most significant byte
// (10.1.2.3 is 0x0A010203).
#pragma once
#include "base/types.h"

// 1 and *address (host order) for a strict dotted quad: four parts of at
// most 3 digits, each 0-255, exactly three dots, only the last part may be
// empty (then 0). 0 and *address untouched otherwise.
int ParseDottedQuad(const char* text, u32* address);

// Zero-fills size bytes of buffer and writes "%u.%u.%u.%u" from the most
// significant byte down; returns the length written (cut to fit size).
u32 FormatDottedQuad(u32 address, char* buffer, u32 size);

// Zero-fills size bytes of buffer and writes "0x%08X"; returns the length.
u32 FormatHex32(u32 value, char* buffer, u32 size);

// 0-15 for '0'-'9', 'a'-'f', 'A'-'F'; 0xFFFF for anything else.
u16 ParseHexDigit(char character);

// "yyyy/mm/dd" ('/', '\' or blank between), optionally followed by hh,
// hh:mm or hh:mm:ss (blank or ':' between), under 32 characters, years
// 1970-2036, local time with daylight saving time as the C library decides
// it for the date (in the hour that a change to winter time repeats, the
// library picks one of the two). Separators work like
// strtok's: a run of them counts as one ("2000//1/2" is 2000/1/2). Days past
// the month's end roll over. 0 and *time (seconds since 1970), or -1.
int ParseDateTime(const char* text, u32* time);
