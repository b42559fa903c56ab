// The three attribute lists an editor shows (check, return, tunnel) and the
// marks of an instance that the panels and the attribute dialogs test: the
// list kinds, their dictionary bits and the inherited / subtracted / own
// distinction. Portable.
#pragma once
#include "model/attrlist.h"
#include "model/dict.h"

// AttrListKind: the list bit of DictAttr.flags that admits an attribute.
constexpr u16 kAttrListCheck = kDictCheckList;    // 1
constexpr u16 kAttrListReturn = kDictReturnList;  // 4
constexpr u16 kAttrListTunnel = kDictTunnelList;  // 64

// The DictAttr.flags bit that makes an attribute multi-valued in the list
// of kind: 2, 8 or 128.
constexpr u16 AttrKindMultiBit(u16 kind) { return static_cast<u16>(kind << 1); }

// True for the three kinds above.
constexpr bool AttrKindValid(u16 kind) {
    return kind == kAttrListCheck || kind == kAttrListReturn || kind == kAttrListTunnel;
}

// The list of object that kind names; NULL for a NULL object or another kind.
inline AttributeList** AttrKindList(EditedObject* object, u16 kind) {
    if (object == nullptr) return nullptr;
    switch (kind) {
        case kAttrListCheck: return &object->checkList;
        case kAttrListReturn: return &object->returnList;
        case kAttrListTunnel: return &object->tunnelList;
    }
    return nullptr;
}

// Inherited from the user's profile: shown, never stored with the user.
inline bool AttrIsInherited(const AttributeItem& item) { return (item.state & kAttrStateInherited) != 0; }
// A user's instance that takes the profile's value away.
inline bool AttrIsSubtracted(const AttributeItem& item) { return (item.header.flags & kAttrFlagSubtract) != 0; }
// Neither inherited nor subtracted.
inline bool AttrIsOwn(const AttributeItem& item) { return !AttrIsInherited(item) && !AttrIsSubtracted(item); }
// No state bit but the inherited and override marks: no validation error.
inline bool AttrHasOnlyMarks(const AttributeItem& item) {
    return (item.state & ~(kAttrStateInherited | kAttrStateOverrides)) == 0;
}

// Multi-valued in the list of kind, or orderable, by the attribute's entry.
inline bool AttrMultiValued(const DictAttr& attr, u16 kind) { return (attr.flags & AttrKindMultiBit(kind)) != 0; }
inline bool AttrOrderable(const DictAttr& attr) { return (attr.flags & kDictOrdered) != 0; }
