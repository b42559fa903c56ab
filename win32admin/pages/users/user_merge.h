// A user's lists and the instances of the user's profile: the profile's
// stored properties turned into inherited items, their check against the
// dictionary, the merge of those items into the user's check and return
// lists, and the drop that takes the merge back out. Portable: the list
// operations that replace a block come from the caller.
#pragma once
#include "model/attrlist.h"
#include "model/dict.h"

// Insert and remove as AttrInsertItem and AttrRemoveItem do: 1 done, else
// failed with the list unchanged.
struct UserListOps {
    int (*insert)(const AttributeItem* item, u16 index, AttributeList** list);
    int (*remove)(u16 index, AttributeList** list);
};

// The check of one profile instance against the dictionary (NULL tables
// find nothing). A name the dictionary lacks: number 0, the stored type,
// state 0x01. Otherwise number and type from the dictionary; 0x04 when a
// check-list instance (stored 0x10) is of an attribute without the check
// bit 0x01 or any other instance of one without the return bit 0x04; 0x02
// when the stored type differs (nothing more checked); else, for an
// attribute with named values, valueName is its value's name, and 0x10 is
// set when the value has none and the instance is not Echo.
void UserValidateProfileItem(AttributeItem* item, const DictAttrTable* attrs, const DictValueTable* values);

// Called for every profile item made (the page measures its name).
typedef void (*UserItemMade)(void* context, const AttributeItem* item);

// The instances of one stored property (received bytes) of the profile,
// each a validated item marked inherited (0x100) and inserted into *list
// after the items of its name. 0, or 0x65 when an insertion failed: the
// rest of that property is skipped. Fewer than 4 bytes add nothing.
u16 UserAddProfileProperty(AttributeList** list, const char* name, const u8* value, u32 received,
                           const DictAttrTable* attrs, const DictValueTable* values, const UserListOps* ops,
                           UserItemMade made, void* context);

// In the check list, then in the return list: every item loses 0x200, and
// every inherited item (0x100) that is not subtracted (stored 0x02) is
// removed. A removal that fails leaves that item and goes on.
void UserDropInheritedWith(EditedObject* user, const UserListOps* ops);

// Merges profile (the profile instance list, NULL for none) into the check
// and return lists of user (which hold the user's own and subtracted items
// only, as after a load or UserDropInheritedWith):
// 1. Each subtracted item S loses 0x40 and gets it again when there is no
//    profile list, or when S's attribute is in attrs and profile has no
//    match (an equal item where the attribute is multi-valued in S's list,
//    any item of the name otherwise).
// 2. Each profile item P, in order, goes to the check list (stored 0x10)
//    or the return list L: for an orderable attribute whose first item in
//    L is own (not 0x100), every item of that name in L gets 0x200; else
//    for an attribute single-valued in L with an item E of the name in L, a
//    subtracted E takes P's value (P's stored flags with 0x02, P's state
//    without 0x100, the length clamped to the bytes held) and any other E
//    gets 0x200; else an own item equal to P gets 0x200, an inherited
//    subtracted one keeps P out, and otherwise P is inserted in value
//    order. A failed insertion ends the merge. profile is not changed.
void UserMergeProfileWith(EditedObject* user, const AttributeList* profile, const DictAttrTable* attrs,
                          const UserListOps* ops);
