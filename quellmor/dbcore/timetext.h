// Breaking a 32-bit count of seconds since 1970 down into calendar fields,
// as UTC or local time, through a 64-bit time_t and the thread-safe
// functions; and its fixed English text "Sat Jan 01 00:00:00 2000".
#pragma once
#include <cstdint>
#include <ctime>

// False when the platform cannot break the time down.
bool BreakDownTime(uint32_t seconds, bool utc, struct tm* out);

// Writes the 24-character text and a terminator into text (25 bytes).
void FormatTimeText(const struct tm& t, char text[25]);
