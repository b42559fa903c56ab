// Whether a received "--User-Profile" value names a profile, and the names
// a new profile may not take (see profile_rules.h).
#include "profiles/profile_rules.h"

#include <cstring>

#include "server/dbrequests.h"
#include "users/user_fixed.h"

bool ProfileValueNames(const u8* value, u32 received, const char* profile) {
    if (value == nullptr || profile == nullptr || received <= kUserFixedHeadSize) return false;
    const char* name = reinterpret_cast<const char*>(value + kUserFixedHeadSize);
    const size_t held = strnlen(name, received - kUserFixedHeadSize);
    return held != 0 && held == std::strlen(profile) && std::memcmp(name, profile, held) == 0;
}

