// Text rules of the RAS Clients page (see ras_rules.h).
#include "pools/ras_rules.h"

#include <cstdint>

bool RasParseTimeout(const char* text, u32* seconds) {
    std::uint64_t value = 0;
    u32 digits = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9' || ++digits > 10) return false;
        value = value * 10 + u32(*p - '0');
    }
    // Ten digits reach 9999999999: larger than the stored 32-bit field.
    if (value == 0 || value > 0xFFFFFFFFull) return false;
    *seconds = u32(value);
    return true;
}

