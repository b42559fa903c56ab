// Conversions between texts and values: strict dotted quads, fixed-width
// hexadecimal, single hex digits and dates in local time.
#include "base/convert.h"

#include <cstdio>
#include <cstring>
#include <ctime>

int ParseDottedQuad(const char* text, u32* address) {
    // Scan first: the shape alone decides, before any number is read.
    int dots = 0, digits = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '.') {
            if (digits == 0) return 0;
            ++dots;
            digits = 0;
        } else if (*p >= '0' && *p <= '9') {
            if (++digits > 3) return 0;
        } else {
            return 0;
        }
    }
    if (dots != 3) return 0;

    u32 parts[4] = {0, 0, 0, 0};
    int part = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '.') {
            ++part;
        } else {
            parts[part] = parts[part] * 10 + (u32)(*p - '0');
        }
    }
    for (u32 value : parts)
        if (value > 255) return 0;
    *address = (parts[0] << 24) + (parts[1] << 16) + (parts[2] << 8) + parts[3];
    return 1;
}

u32 FormatDottedQuad(u32 address, char* buffer, u32 size) {
    if (size == 0) return 0;
    std::memset(buffer, 0, size);
    std::snprintf(buffer, size, "%u.%u.%u.%u", (unsigned)(address >> 24),
                  (unsigned)((address >> 16) & 0xFF), (unsigned)((address >> 8) & 0xFF),
                  (unsigned)(address & 0xFF));
    return (u32)std::strlen(buffer);
}

u32 FormatHex32(u32 value, char* buffer, u32 size) {
    if (size == 0) return 0;
    std::memset(buffer, 0, size);
    std::snprintf(buffer, size, "0x%08X", (unsigned)value);
    return (u32)std::strlen(buffer);
}

u16 ParseHexDigit(char character) {
    unsigned char c = (unsigned char)character;
    if (c >= '0' && c <= '9') return (u16)(c - '0');
    c |= 0x20;  // fold upper case letters onto lower case
    if (c >= 'a' && c <= 'f') return (u16)(c - 'a' + 10);
    return 0xFFFF;
}

namespace {

// strtok without its hidden state: skips leading separators, ends the token
// at the next one (which it consumes), NULL when nothing is left.
char* NextToken(char** cursor, const char* separators) {
    char* p = *cursor + std::strspn(*cursor, separators);
    if (*p == '\0') {
        *cursor = p;
        return nullptr;
    }
    char* end = p + std::strcspn(p, separators);
    if (*end != '\0') *end++ = '\0';
    *cursor = end;
    return p;
}

// A token read as a decimal number from its start, like atoi: an optional
// sign, then digits; trailing non-digits are ignored, no digits read as 0.
// Saturates instead of overflowing.
long TokenValue(const char* token) {
    bool negative = false;
    if (*token == '-' || *token == '+') negative = *token++ == '-';
    long value = 0;
    while (*token >= '0' && *token <= '9') {
        if (value < 100000000) value = value * 10 + (*token - '0');
        ++token;
    }
    return negative ? -value : value;
}

}  // namespace

int ParseDateTime(const char* text, u32* time) {
    char copy[32];
    std::size_t length = std::strlen(text);
    if (length >= sizeof copy) return -1;
    std::memcpy(copy, text, length + 1);

    char* cursor = copy;
    long date[3];
    for (long& field : date) {
        char* token = NextToken(&cursor, " /\\");
        if (token == nullptr) return -1;
        field = TokenValue(token);
    }
    long clock[3] = {0, 0, 0};
    for (long& field : clock) {
        char* token = NextToken(&cursor, " :");
        if (token == nullptr) break;
        field = TokenValue(token);
    }
    if (NextToken(&cursor, " :") != nullptr) return -1;

    if (date[0] < 1970 || date[0] > 2036) return -1;
    if (date[1] < 1 || date[1] > 12) return -1;
    if (date[2] < 1 || date[2] > 31) return -1;
    if (clock[0] < 0 || clock[0] > 23) return -1;
    if (clock[1] < 0 || clock[1] > 59) return -1;
    if (clock[2] < 0 || clock[2] > 59) return -1;

    std::tm local{};
    local.tm_year = (int)date[0] - 1900;
    local.tm_mon = (int)date[1] - 1;
    local.tm_mday = (int)date[2];
    local.tm_hour = (int)clock[0];
    local.tm_min = (int)clock[1];
    local.tm_sec = (int)clock[2];
    // Daylight saving time as the C library decides it for that date, so a
    // local time shown by localtime reads back to the same seconds.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    // The C library of the target refuses times before 1970; refuse them
    // here too so that every build gives the same answer.
    if (seconds == (std::time_t)-1 || seconds < 0) return -1;
    *time = (u32)seconds;
    return 0;
}
