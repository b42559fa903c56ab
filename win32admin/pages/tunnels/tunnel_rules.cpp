// The Tunnels page's usage-limit text (see tunnel_rules.h).
#include "tunnels/tunnel_rules.h"

bool TunnelParseLimit(const char* text, i32* limit) {
    if (!text) return false;
    unsigned long long value = 0;
    u32 digits = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9' || ++digits > 10) return false;
        // value stays at most the bound, so the product never wraps.
        value = value * 10 + unsigned(*p - '0');
        if (value > kTunnelLimitMax) return false;
    }
    if (digits == 0) return false;
    *limit = i32(value);
    return true;
}
