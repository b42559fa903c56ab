// The rules of the Add New Attribute and Change Attribute Value dialogs
// without their windows: where a new instance goes, when a second one is
// refused, how an own instance overrides or subtracts one inherited from
// the user's profile, the Default and Echo flags and the size limit of one
// attribute. Every change of the list is reported line by line, so the
// panel's list box stays instance for instance in step with the list.
// Portable: the block operations and the line reports come from the caller.
#pragma once
#include "attributes/attr_kinds.h"
#include "model/attrlist.h"
#include "model/dict.h"

// The largest stored attribute property: 4 header bytes and per instance a
// 6-byte header and its data.
constexpr u32 kAttrPropertyLimit = 35840;

// String ids of the rules' refusals.
constexpr u16 kAttrRefuseSecondInstance = 1108;  // "Only a single instance of this attribute is permitted"
constexpr u16 kAttrRefuseDuplicate = 1126;       // "An attribute with this name and value\n already exists in the list"
constexpr u16 kAttrRefuseNoSpace = 1127;         // "There is insufficient space for all values of this attribute"

// How the rules change a list and tell the panel.
struct AttrEditOps {
    // Block operations: 1 done; anything else leaves the list unchanged.
    int (*insert)(const AttributeItem* item, u16 index, AttributeList** list);
    int (*remove)(u16 index, AttributeList** list);
    // The panel line at index: a new line, a line gone, a line redrawn
    // (its instance changed in place). Any may be NULL.
    void (*lineInserted)(void* context, u16 index, const AttributeItem* item);
    void (*lineRemoved)(void* context, u16 index);
    void (*lineChanged)(void* context, u16 index, const AttributeItem* item);
    void* context;
};

// The list being edited and what the rules consult.
struct AttrEditTarget {
    EditedObject* object;       // its three lists count for the size limit
    u16 kind;                   // whose list is edited: 1, 4 or 64
    const DictAttrTable* attrs; // the master dictionary
    const AttrEditOps* ops;
};

enum AttrEditOutcome {
    kAttrEditApplied,    // the list changed: show, select and mark modified
    kAttrEditUnchanged,  // nothing to do (the Change dialog ends)
    kAttrEditRefused,    // message names the box; nothing changed
    kAttrEditFailed,     // a block could not be had; nothing changed, no message of the rules'
};

struct AttrEditResult {
    AttrEditOutcome outcome;
    u16 message;       // kAttrEditRefused: the string id
    u16 position;      // kAttrEditApplied: the instance to show and select
    bool marksChanged; // the Default marks of other lines changed: redraw the whole list
};

// A new instance of attr as the dialogs build it: name, number, value type
// and dictionary flags from the entry, stored type the low 16 bits of the
// value type, stored flags 0x01, state 0, no value.
AttributeItem AttrNewInstance(const DictAttr& attr);

// True when the instances of name in the check, return and tunnel lists of
// object with one more of newLength bytes fit one stored property:
// 4 + the sum of (length + 6) over them all, the new one included, is at
// most kAttrPropertyLimit.
bool AttrCheckPropertySize(const EditedObject* object, const char* name, u32 newLength);

// The Default flag of the instance at position of the check list:
// checked, it is set there after it was cleared on every instance of the
// same name when attrs holds the attribute as multi-valued in the check
// list; not checked, it is cleared there. True when an instance other
// than position lost its flag. Nothing for a position past the end.
bool AttrSetDefaultFlag(AttributeList* list, u16 position, bool checked, const DictAttrTable* attrs);

// Add: puts item (a new instance of attr; its value already read unless
// echo) into the target's list by the Add rules, the Default flag following
// boxChecked in the check list. echo (return list only): the instance is an
// Echo without a value.
AttrEditResult AttrApplyAdd(const AttrEditTarget& target, const DictAttr& attr, AttributeItem item, bool echo,
                            bool boxChecked);

// Change: the instance at current becomes changed (a copy of it with the
// value read anew, unless echoWanted) by the Change rules; boxChecked is
// the state of the Default (check list) or Echo (return list) box. A
// duplicate is refused before anything is removed. kAttrEditRefused with
// 1126 keeps the dialog open; with 1127 it ends without a change.
AttrEditResult AttrApplyChange(const AttrEditTarget& target, const DictAttr& attr, u16 current,
                               AttributeItem changed, bool echoWanted, bool boxChecked);
