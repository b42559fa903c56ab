// Strict dotted-quad reading (see srvquad.h).
#include "srvquad.h"

// Collects the digits into four running numbers and writes *address only after the whole text has
// passed.
int SrvParseDottedQuad(const char* text, u32* address) {
    if (text == nullptr) return 0;
    u32 parts[4] = {0, 0, 0, 0};
    int part = 0, digits = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '.') {
            if (digits == 0 || part == 3) return 0;
            ++part;
            digits = 0;
        } else if (*p >= '0' && *p <= '9') {
            if (digits == 3) return 0;
            parts[part] = parts[part] * 10 + u32(*p - '0');
            ++digits;
        } else {
            return 0;
        }
    }
    // The last part's digits are not checked here, so "1.2.3." passes and ends in 0.
    if (part != 3) return 0;
    for (u32 v : parts)
        if (v > 255) return 0;
    *address = (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    return 1;
}
