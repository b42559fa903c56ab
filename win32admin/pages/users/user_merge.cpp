// A user's lists and its profile's instances (see user_merge.h).
#include "users/user_merge.h"

#include <cstring>
#include <initializer_list>

#include "base/status.h"
#include "model/attrlistio.h"
#include "model/attrproperty.h"

namespace {

bool SameName(const AttributeItem& item, const char* name) {
    // The bound is the size of the name array, so the comparison ends there even when item.name
    // fills it without a terminator.
    return std::strncmp(item.name, name, sizeof item.name) == 0;
}

bool IsInherited(const AttributeItem& item) { return (item.state & kAttrStateInherited) != 0; }
bool IsSubtracted(const AttributeItem& item) { return (item.header.flags & kAttrFlagSubtract) != 0; }

// The bit of DictAttr.flags that makes an attribute multi-valued in the
// check list or in the return list.
u16 MultiBit(bool checkList) { return checkList ? kDictCheckListMulti : kDictReturnListMulti; }

const DictAttr* Find(const char* name, const DictAttrTable* attrs) {
    const i32 at = DictFindAttr(name, attrs);
    // The result points into the table, so it lives no longer than attrs.
    return at < 0 ? nullptr : &attrs->entries[at];
}

// Step 1 of the merge over one list.
void CheckSubtractions(AttributeList* list, bool checkList, const AttributeList* profile,
                       const DictAttrTable* attrs) {
    for (u32 i = 0; i < AttrListCount(list); ++i) {
        AttributeItem& s = list->items[i];
        if (!IsSubtracted(s)) continue;
        // Cleared before the tests below, since a mark left by an earlier merge must go once the
        // profile has a match again.
        s.state &= ~kAttrStateLostSubtraction;
        if (profile == nullptr) {
            s.state |= kAttrStateLostSubtraction;
            continue;
        }
        const DictAttr* attr = Find(s.name, attrs);
        if (attr == nullptr) continue;
        const bool multi = (attr->flags & MultiBit(checkList)) != 0;
        // With Filter-Id=x subtracted and only Filter-Id=y in the profile, the multi-valued lookup
        // fails and 0x40 is set. For the single-valued Session-Timeout a subtracted 1 is matched
        // by a profile 2, because the name is enough.
        const i32 match = multi ? AttrFindEqualItem(&s, profile) : AttrFindItem(s.name, profile);
        if (match < 0) s.state |= kAttrStateLostSubtraction;
    }
}

// Step 2 for one profile item; false when its insertion failed.
bool MergeOne(EditedObject* user, const AttributeItem& p, const DictAttrTable* attrs, const UserListOps* ops) {
    const bool checkList = (p.header.flags & kAttrFlagCheckList) != 0;
    AttributeList** target = checkList ? &user->checkList : &user->returnList;
    // The block as it is before the insertion. insert may replace it through target, so list must
    // not be read after that call.
    AttributeList* list = *target;
    const DictAttr* attr = Find(p.name, attrs);
    const i32 first = AttrFindItem(p.name, list);
    // The first item's state decides. An inherited one came from this merge, so further profile
    // values of the name still go in: with no own Reply-Message, b is inserted and a then follows.
    if (attr && (attr->flags & kDictOrdered) && first >= 0 && !IsInherited(list->items[first])) {
        for (u32 i = u32(first); i < list->count; ++i)
            if (SameName(list->items[i], p.name)) list->items[i].state |= kAttrStateOverrides;
        return true;
    }
    if (attr && !(attr->flags & MultiBit(checkList)) && first >= 0) {
        AttributeItem& e = list->items[first];
        if (IsSubtracted(e)) {
            // The user's subtraction now takes away the profile's current
            // value, and the next save writes that value.
            e = p;
            e.header.flags = static_cast<u16>(p.header.flags | kAttrFlagSubtract);
            // Without 0x100 the item still counts as the user's own. Taking P's state also
            // replaces the marks that belonged to the old value.
            e.state = p.state & ~kAttrStateInherited;
            if (e.header.length > kAttrValueHeld) e.header.length = kAttrValueHeld;
        } else {
            e.state |= kAttrStateOverrides;
        }
        return true;
    }
    const i32 equal = AttrFindEqualItem(&p, list);
    if (equal >= 0) {
        AttributeItem& e = list->items[equal];
        if (!IsInherited(e)) {
            e.state |= kAttrStateOverrides;
            return true;
        }
        // An equal inherited item that is not subtracted falls through to the insertion. A second
        // merge without UserDropInheritedWith in between would therefore add multi-valued items
        // twice.
        if (IsSubtracted(e)) return true;
    }
    return ops->insert(&p, AttrGetInsertIndex(&p, list, 1), target) == 1;
}

}  // namespace

void UserValidateProfileItem(AttributeItem* item, const DictAttrTable* attrs, const DictValueTable* values) {
    const DictAttr* attr = Find(item->name, attrs);
    if (attr == nullptr) {
        item->number = 0;
        item->type = item->header.type;
        item->state |= kAttrStateNotInDictionary;
        return;
    }
    item->number = attr->number;
    item->type = attr->type;
    const u16 listBit = (item->header.flags & kAttrFlagCheckList) ? kDictCheckList : kDictReturnList;
    // No return here: an item on the wrong list still has its type and value checked, so it can
    // get both 0x04 and a valueName.
    if (!(attr->flags & listBit)) item->state |= kAttrStateWrongList;
    AttrCheckTypeAndValue(item, *attr, values);
}

u16 UserAddProfileProperty(AttributeList** list, const char* name, const u8* value, u32 received,
                           const DictAttrTable* attrs, const DictValueTable* values, const UserListOps* ops,
                           UserItemMade made, void* context) {
    AttrInstanceWalk walk;
    if (!AttrWalkBegin(&walk, value, received)) return 0;
    AttrInstanceHeader header;
    const u8* data = nullptr;
    while (AttrWalkNext(&walk, &header, &data)) {
        AttributeItem item;
        AttrItemFromInstance(&item, name, walk.w1, header, data);
        UserValidateProfileItem(&item, attrs, values);
        // Called after the check but before the 0x100 mark, so the callback sees number, type and
        // valueName already set.
        if (made) made(context, &item);
        item.state |= kAttrStateInherited;
        // *list is read anew in each round because insert may replace the block. Items inserted
        // before a failure stay in the list.
        if (ops->insert(&item, AttrGetInsertIndex(&item, *list, 0), list) != 1) return kStatusOutOfMemory;
    }
    return 0;
}

void UserDropInheritedWith(EditedObject* user, const UserListOps* ops) {
    for (AttributeList** list : {&user->checkList, &user->returnList}) {
        u32 i = 0;
        while (i < AttrListCount(*list)) {
            AttributeItem& item = (*list)->items[i];
            item.state &= ~kAttrStateOverrides;
            // After a removal the next item has moved to index i, so i stays. A failed removal
            // reaches ++i, without which the loop would try the same item forever.
            if (IsInherited(item) && !IsSubtracted(item) && ops->remove(static_cast<u16>(i), list) == 1) continue;
            ++i;
        }
    }
}

void UserMergeProfileWith(EditedObject* user, const AttributeList* profile, const DictAttrTable* attrs,
                          const UserListOps* ops) {
    // Both checks run before the first insertion, so the 0x40 marks are up to date even when
    // MergeOne fails and ends the merge.
    CheckSubtractions(user->checkList, true, profile, attrs);
    CheckSubtractions(user->returnList, false, profile, attrs);
    for (u32 i = 0; i < AttrListCount(profile); ++i)
        if (!MergeOne(user, profile->items[i], attrs, ops)) return;
}
