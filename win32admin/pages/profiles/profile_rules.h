// Rules of the Profiles page that need no window: whether a user's
// "--User-Profile" value, as received, names a profile. Portable.
#pragma once
#include "base/types.h"

// The bytes of "--User-Profile" read in the in-use check.
constexpr u16 kProfileInUseReadMax = 250;

// True when the value (received bytes of it, read into a buffer of at
// least that many) holds a name after its 10-byte header that equals
// profile exactly (case-sensitive). The name ends at its NUL or at the
// bytes received, whichever comes first; an empty name names nothing.
bool ProfileValueNames(const u8* value, u32 received, const char* profile);
