// The eighteen user classes the server knows, each a configuration-database
// class of its own: the code under which the authentication order names it,
// the platforms and server capabilities it needs and its display name; and
// the rule that offers a class as an authentication method. Portable.
#pragma once
#include "base/types.h"

struct UserClassEntry {
    u16 code;
    u16 platformMask;
    u32 capabilityMask;  // 0: no capability needed
    char className[32];
    u16 textId;  // the display name's string id, 0 for none
};

constexpr u32 UserClassCount = 18;
// In code order; "++r-Unix_Group" has an underscore before Group.
extern const UserClassEntry UserClassTable[UserClassCount];

// true when the class is offered as an authentication method: its platform
// mask shares a bit with platformMask (gPlatformMask) and its capability
// mask is 0 or shares a bit with serverCaps (gServerCaps). The TACACS+
// classes (platform 0) never are.
bool UserClassOffered(const UserClassEntry& entry, u16 platformMask, u32 serverCaps);
