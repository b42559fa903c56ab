// Text rules of the RAS Clients page (see ras_rules.h).
#include "pages/ras_rules.h"

#include <cstdint>
#include <cstdio>

bool RasParseTimeout(const char* text, u32* seconds) {
    std::uint64_t value = 0;
    u32 digits = 0;
    for (const char* p = text; *p; ++p) {
        // Counting digits, leading zeros included, caps the value at 9999999999, so the 64-bit sum
        // cannot wrap before the range check below.
        if (*p < '0' || *p > '9' || ++digits > 10) return false;
        value = value * 10 + u32(*p - '0');
    }
    // Ten digits reach 9999999999: larger than the stored 32-bit field.
    if (value == 0 || value > 0xFFFFFFFFull) return false;
    *seconds = u32(value);
    return true;
}

u32 RasSwapAddress(u32 address) {
    return (address >> 24) | ((address >> 8) & 0xFF00) | ((address << 8) & 0xFF0000) | (address << 24);
}

void RasFormatStoredAddress(u32 stored, char* buffer, u32 size) {
    if (size == 0) return;
    std::snprintf(buffer, size, "%lu.%lu.%lu.%lu", (unsigned long)(stored & 0xFF),
                  (unsigned long)((stored >> 8) & 0xFF), (unsigned long)((stored >> 16) & 0xFF),
                  (unsigned long)(stored >> 24));
}
