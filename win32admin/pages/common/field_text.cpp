// Text rules of shared fields (see field_text.h).
#include "common/field_text.h"

#include <cstdint>
#include <cstdio>

u32 SwapStoredAddress(u32 address) {
    return (address >> 24) | ((address >> 8) & 0xFF00) | ((address << 8) & 0xFF0000) | (address << 24);
}

void FormatStoredAddress(u32 stored, char* buffer, u32 size) {
    if (size == 0) return;
    std::snprintf(buffer, size, "%lu.%lu.%lu.%lu", (unsigned long)(stored & 0xFF),
                  (unsigned long)((stored >> 8) & 0xFF), (unsigned long)((stored >> 16) & 0xFF),
                  (unsigned long)(stored >> 24));
}

int ParseTypedCount(const char* text, u32* count) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    std::uint64_t value = 0;
    const char* digits = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        if (value > 0xFFFFFFFFull) return 0;
    }
    if (p == digits) return 0;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p) return 0;
    *count = static_cast<u32>(value);
    return 1;
}
