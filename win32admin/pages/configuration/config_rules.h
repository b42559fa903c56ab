// Text rules of the Configuration page that need no window: the days to
// keep log files, the tunnel delimiter, and the stored forms of the reject
// messages and the delimiter. Portable.
#pragma once
#include "base/types.h"

constexpr u32 kConfigDefaultLogDays = 365;
constexpr u32 kConfigMessageMax = 1024;     // characters of a reject message
constexpr u32 kConfigDelimiterMax = 63;     // characters of a tunnel delimiter
constexpr char kConfigDefaultDelimiter[] = "@";

// Tunnel-Type: how a tunnel name is taken from a user name.
constexpr u32 kTunnelParseNone = 0;
constexpr u32 kTunnelParsePrefix = 1;
constexpr u32 kTunnelParseSuffix = 2;

// The days typed: decimal digits only, at most 3 of them; an empty text is
// 0. false (and *days untouched) for anything else.
bool ConfigParseDays(const char* text, u32* days);

// Cuts the delimiter's trailing blanks in place; true when what is left is
// not empty and holds no blank.
bool ConfigCleanDelimiter(char* text);

// A stored Message-Text (received bytes, no NUL of its own needed) as the
// page's text: up to the first NUL or the bytes received, at most 1,024
// characters, always terminated inside size bytes. Its length.
u32 ConfigMessageFromStored(const char* stored, u32 received, char* text, u32 size);

// A stored Tunnel-Delimiter (received bytes) as the page's delimiter: the
// text up to its NUL or the bytes received, at most 63 characters; "@" when
// that is empty (absent, a single NUL, or one byte).
void ConfigDelimiterFromStored(const char* stored, u32 received, char* text, u32 size);

// A stored Tunnel-Type: 1 and 2 as they are, anything else (another value,
// or not 4 bytes) none.
u32 ConfigTunnelTypeFromStored(const u8* stored, u32 received);
// A stored Log-Max-Days: its value when 4 bytes were read, else 365.
u32 ConfigLogDaysFromStored(const u8* stored, u32 received);
