// The user class table and the authentication-method rule (see userclass.h).
#include "model/userclass.h"

#include "resource.h"

// Lists the user classes with the conditions for offering each, which UserClassOffered checks
// against a platform mask and a server's capability bits. Rows stand in the order of their codes,
// so a row's index equals its code. A platformMask names every platform bit that admits the class:
// 7 accepts 1, 2 or 4, and 3 accepts 1 or 2. The three TACACS+ rows have mask 0 and text id 0, so
// they are not offered on any platform, though their class names still have letters in the
// typed-name tables.
const UserClassEntry UserClassTable[UserClassCount] = {
    {.code = 0, .platformMask = 7, .capabilityMask = 0,
     .className = "++b-Native-User", .textId = IDS_CLASS_NATIVE_USER},
    {.code = 1, .platformMask = 2, .capabilityMask = 0,
     .className = "++e-NDS-User", .textId = IDS_CLASS_NDS_USER},
    {.code = 2, .platformMask = 2, .capabilityMask = 0,
     .className = "++f-NDS-Group", .textId = IDS_CLASS_NDS_GROUP},
    {.code = 3, .platformMask = 2, .capabilityMask = 0,
     .className = "++g-NDS-Context", .textId = IDS_CLASS_NDS_CONTEXT},
    {.code = 4, .platformMask = 3, .capabilityMask = 0,
     .className = "++c-Bindery-User", .textId = IDS_CLASS_BINDERY_USER},
    {.code = 5, .platformMask = 3, .capabilityMask = 0,
     .className = "++d-Bindery-Group", .textId = IDS_CLASS_BINDERY_GROUP},
    {.code = 6, .platformMask = 4, .capabilityMask = 0x1,
     .className = "++h-NT-Domain-User", .textId = IDS_CLASS_DOMAIN_USER},
    {.code = 7, .platformMask = 4, .capabilityMask = 0x1,
     .className = "++i-NT-Domain-Group", .textId = IDS_CLASS_DOMAIN_GROUP},
    {.code = 8, .platformMask = 4, .capabilityMask = 0x2,
     .className = "++j-NT-Host-User", .textId = IDS_CLASS_HOST_USER},
    {.code = 9, .platformMask = 4, .capabilityMask = 0x2,
     .className = "++k-NT-Host-Group", .textId = IDS_CLASS_HOST_GROUP},
    {.code = 10, .platformMask = 7, .capabilityMask = 0,
     .className = "++m-SecurID", .textId = IDS_CLASS_SECURID_USER},
    {.code = 11, .platformMask = 7, .capabilityMask = 0,
     .className = "++n-SecurID-Prefix", .textId = IDS_CLASS_SECURID_PREFIX},
    {.code = 12, .platformMask = 7, .capabilityMask = 0,
     .className = "++o-SecurID-Suffix", .textId = IDS_CLASS_SECURID_SUFFIX},
    {.code = 13, .platformMask = 4, .capabilityMask = 0x40,
     .className = "++q-Unix-User", .textId = IDS_CLASS_UNIX_USER},
    {.code = 14, .platformMask = 4, .capabilityMask = 0x40,
     .className = "++r-Unix_Group", .textId = IDS_CLASS_UNIX_GROUP},
    {.code = 15, .platformMask = 0, .capabilityMask = 0,
     .className = "++s-TACACS+", .textId = 0},
    {.code = 16, .platformMask = 0, .capabilityMask = 0,
     .className = "++t-TACACS+-Prefix", .textId = 0},
    {.code = 17, .platformMask = 0, .capabilityMask = 0,
     .className = "++u-TACACS+-Suffix", .textId = 0},
};

// Both masks match on a single shared bit. A Unix user row (4, 0x40) with platform 4 and
// serverCaps 0x41 passes, since 0x40 is common; with serverCaps 0x3 it fails.
bool UserClassOffered(const UserClassEntry& entry, u16 platformMask, u32 serverCaps) {
    if ((entry.platformMask & platformMask) == 0) return false;
    // The zero test comes first because a row that needs no capability would otherwise fail the
    // bit test whatever the server reports.
    return entry.capabilityMask == 0 || (entry.capabilityMask & serverCaps) != 0;
}
