// The ".rif" file's fixed tables: the class header names, which property
// is written in which form, the access types, and which typed-name letter
// belongs to which class. Shared by the writer, the reader and the export.
// Portable.
#pragma once
#include "base/types.h"

// The classes the export and import name.
constexpr const char kRifClientClass[] = "Client";
constexpr const char kRifProfileClass[] = "++a-Profile";
constexpr const char kRifProxyClass[] = "++l-Proxy";
constexpr const char kRifTunnelClass[] = "++p-Tunnel";
constexpr const char kRifMessagesClass[] = "Messages";
constexpr const char kRifPolicyClass[] = "Policy";
constexpr const char kRifAccessClass[] = "Access";  // the administrator rights, no database class
constexpr const char kRifIpPoolClass[] = "IP-Addr-Pool";
constexpr const char kRifIpxPoolClass[] = "IPX-Addr-Pool";

// The pools' two properties, both written from the pool store.
constexpr const char kRifPoolDescProperty[] = "Addr-Pool-Desc";
constexpr const char kRifPoolRangesProperty[] = "Addr-Pool-Ranges";

// The class as its class line names it: a name beginning with "++" without
// its first four characters, any other name as it is.
const char* RifClassHeaderName(const char* className);

// 1 when the property is written in text form ("Messages": every property;
// "Client": "Product"; the pool classes: "Addr-Pool-Desc"), else 0.
int RifIsTextProperty(const char* className, const char* object, const char* property);

// 1 when the property is written as attribute lines ("++a-Profile": every
// property; "++p-Tunnel": all but its three "--Tunnel-" properties; the 13
// user classes: all but "--User-Usage-Limit"), else 0.
int RifIsAttributeProperty(const char* className, const char* object, const char* property);

// True for one of the 13 user classes of the typed-name letter table.
bool RifIsUserClass(const char* className);

// True for the value types whose text form may be a named value
// ("#Name[[[0000000N]]]"): 1 and 11-15.
bool RifTypeTakesNamedValue(u32 type);

// The access types, in the order the Access section lists them.
struct AccessType {
    const char* name;
    u16 code;
};
extern const AccessType AccessTypeTable[2];  // "User" 0, "Group" 1

// The code of an access type's name (compared ignoring case), or 0xFFFF.
u16 RifAccessTypeCode(const char* name);

// True when letter is the typed-name letter of className.
bool RifLetterMatchesClass(const char* className, char letter);
