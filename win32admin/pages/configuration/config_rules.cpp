// The Configuration page's text rules (see config_rules.h).
#include "configuration/config_rules.h"

#include <cstring>

namespace {

u32 U32Of(const u8* b) { return u32(b[0]) | u32(b[1]) << 8 | u32(b[2]) << 16 | u32(b[3]) << 24; }

// Copies at most max characters of stored, up to its NUL or received
// bytes, into text (size bytes, terminated); the length kept.
u32 CopyStoredText(const char* stored, u32 received, u32 max, char* text, u32 size) {
    if (size == 0) return 0;
    u32 n = 0;
    while (n < received && n < max && n + 1 < size && stored[n] != '\0') ++n;
    std::memcpy(text, stored, n);
    text[n] = '\0';
    return n;
}

}  // namespace

bool ConfigParseDays(const char* text, u32* days) {
    u32 value = 0;
    u32 digits = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9' || ++digits > 3) return false;
        value = value * 10 + u32(*p - '0');
    }
    *days = value;
    return true;
}

bool ConfigCleanDelimiter(char* text) {
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
    return n > 0 && std::strchr(text, ' ') == nullptr;
}

u32 ConfigMessageFromStored(const char* stored, u32 received, char* text, u32 size) {
    return CopyStoredText(stored, received, kConfigMessageMax, text, size);
}

void ConfigDelimiterFromStored(const char* stored, u32 received, char* text, u32 size) {
    if (size == 0) return;
    text[0] = '\0';
    // A single byte can only be the NUL of an empty delimiter.
    const u32 kept = received > 1 ? CopyStoredText(stored, received, kConfigDelimiterMax, text, size) : 0;
    if (kept == 0 && size > 1)
        std::memcpy(text, kConfigDefaultDelimiter, sizeof kConfigDefaultDelimiter);
}

u32 ConfigTunnelTypeFromStored(const u8* stored, u32 received) {
    if (received != 4) return kTunnelParseNone;
    const u32 type = U32Of(stored);
    return type == kTunnelParsePrefix || type == kTunnelParseSuffix ? type : kTunnelParseNone;
}

u32 ConfigLogDaysFromStored(const u8* stored, u32 received) {
    return received == 4 ? U32Of(stored) : kConfigDefaultLogDays;
}
