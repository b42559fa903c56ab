// The attribute dictionary as the program holds it: attributes and named
// values in counted tables, in the order the server sent them, and the
// lookups every other module uses. Portable.
#pragma once
#include "base/types.h"

// DictAttr flags: which lists an attribute may appear in, and how often.
constexpr u16 kDictCheckList = 0x01;
constexpr u16 kDictCheckListMulti = 0x02;
constexpr u16 kDictReturnList = 0x04;
constexpr u16 kDictReturnListMulti = 0x08;
constexpr u16 kDictOrdered = 0x10;  // instances in an order of the administrator's choosing
constexpr u16 kDictTunnelList = 0x40;
constexpr u16 kDictTunnelListMulti = 0x80;

// Longest name the tables hold (the arrays keep one byte for the NUL).
constexpr u32 kDictNameMax = 31;

struct DictAttr {
    char name[32];
    u32 number;     // the RADIUS attribute number
    u32 type;       // AttrValueType
    u16 flags;      // kDict* above
    u32 hasValues;  // 1 when the dictionary names values of this attribute
};

struct DictValue {
    char attrName[32];
    char valueName[32];
    u32 number;
    u16 flags;  // kept as received, not interpreted
};

// count entries, with room for one more (where an entry is built).
struct DictAttrTable {
    u32 count;
    DictAttr entries[1];
};

struct DictValueTable {
    u32 count;
    DictValue entries[1];
};

// Bytes of a table with room for count + 1 entries; 0 when that size
// would not fit in 31 bits.
u32 DictAttrTableSize(u32 count);
u32 DictValueTableSize(u32 count);

// Lookups. Names compare case-sensitively; a NULL table finds nothing.

// Index of the attribute named name, or -1.
i32 DictFindAttr(const char* name, const DictAttrTable* attrs);
// Copies the name of the first attribute numbered number into nameOut
// (32 bytes) and returns 0; -1 when there is none (nameOut untouched).
i32 DictGetAttrName(u32 number, char* nameOut, const DictAttrTable* attrs);
// Index of the first named value of attrName, or -1.
i32 DictFindFirstValue(const char* attrName, const DictValueTable* values);
// nameOut (32 bytes) receives the name of attrName's value numbered number,
// searched from attrName's first value while the entries that follow keep
// that attribute name; an empty text when not found. 0 found, -1 not.
i32 DictGetValueName(const char* attrName, u32 number, char* nameOut, const DictValueTable* values);
// The number of attrName's value named valueName, or -1.
i32 DictGetValueNumber(const char* attrName, const char* valueName, const DictValueTable* values);

// Sets each attribute's hasValues: 1 when some value's attribute name
// equals the attribute's name ignoring the case of ASCII letters, else 0.
void DictMarkValuedAttrs(DictAttrTable* attrs, const DictValueTable* values);
