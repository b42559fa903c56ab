// The rules of an attribute panel without its window: which of its buttons
// are enabled for a selection, why Edit refuses an instance, what Del does
// to it, the reordering swap, and the single-valued rule that marks or
// drops extra instances of single-valued attributes. Portable: the list
// operations that replace a block come from the caller.
#pragma once
#include "attributes/attr_kinds.h"
#include "model/attrlist.h"
#include "model/dict.h"

// What the panel's Edit, Del, up and down buttons show for a selection.
struct AttrPanelButtons {
    bool edit;
    bool del;
    bool up;
    bool down;
};

// The states for the instance at selected (-1 or past the end: nothing
// selected, every button off). Edit only for an instance without
// validation errors that is not subtracted; Del for any; the arrows only
// for an own instance of an orderable attribute of the dictionary attrs,
// and only towards a neighbour of the same name.
AttrPanelButtons AttrPanelButtonStates(const AttributeList* list, i32 selected, const DictAttrTable* attrs);

// The string id of the box with which Edit refuses item, or 0 when the
// Change dialog may open: the first validation bit in the order 0x01, 0x02,
// 0x04, 0x08, 0x10, 0x40, 0x20 (1114-1119, 7532), then 1005 for a
// subtracted instance, then 1016 for a constant (code 17).
u16 AttrPanelEditRefusal(const AttributeItem& item);

// String ids of the two refusals that are not validation bits.
constexpr u16 kAttrRefuseSubtracted = 1005;  // "Cannot change subtracted attribute"
constexpr u16 kAttrRefuseConstant = 1016;    // "Constant attributes cannot be changed."

// True when Del toggles item between inherited and subtracted (it keeps
// its place); false when Del removes it (own instances, and any with a
// validation error).
bool AttrPanelDeleteToggles(const AttributeItem& item);

// Del's toggle: the override mark goes; a subtracted instance becomes
// inherited again (0x100, stored 0x01, no 0x02), an inherited one
// subtracted (no 0x100, stored 0x01 inverted, 0x02).
void AttrToggleSubtraction(AttributeItem* item);

// Swaps the whole instances at a and b; false (nothing changed) when either
// is not below the count.
bool AttrSwapItems(AttributeList* list, u32 a, u32 b);

// Removes the item at index from *list: 1 removed, otherwise not (the list
// is unchanged).
typedef int (*AttrRemoveFn)(u16 index, AttributeList** list);

// The single-valued rule over the check, return and tunnel lists of object:
// in each list every 0x08 mark is cleared; then for each instance of an
// attribute that attrs holds as single-valued in that list, every later
// instance of the same name is compared with it: when exactly one of the
// two is inherited, that one is removed (with remove); otherwise both are
// marked 0x08. A removal that fails leaves the pair as it is and the walk
// goes on. Nothing is drawn.
void AttrCheckSingleValuedWith(EditedObject* object, const DictAttrTable* attrs, AttrRemoveFn remove);
