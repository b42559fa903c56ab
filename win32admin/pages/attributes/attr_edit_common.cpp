// What the Add and Change rules share: a new instance, the size limit of
// one attribute, the Default flag, and list steps that report their lines
// (see attr_edit_rules.h and attr_edit_steps.h).
#include <cstring>
#include <initializer_list>

#include "attributes/attr_edit_steps.h"

namespace attredit {

bool Insert(const AttrEditTarget& t, const AttributeItem& item, u16 index) {
    AttributeList** list = List(t);
    if (list == nullptr || t.ops->insert(&item, index, list) != 1) return false;
    if (t.ops->lineInserted) t.ops->lineInserted(t.ops->context, index, &(*list)->items[index]);
    return true;
}

bool Remove(const AttrEditTarget& t, u16 index) {
    AttributeList** list = List(t);
    if (list == nullptr || t.ops->remove(index, list) != 1) return false;
    if (t.ops->lineRemoved) t.ops->lineRemoved(t.ops->context, index);
    return true;
}

void Changed(const AttrEditTarget& t, u16 index) {
    AttributeList** list = List(t);
    if (list == nullptr || index >= AttrListCount(*list)) return;
    if (t.ops->lineChanged) t.ops->lineChanged(t.ops->context, index, &(*list)->items[index]);
}

void FollowDefaultBox(const AttrEditTarget& t, u16 position, bool boxChecked, AttrEditResult* result) {
    if (t.kind != kAttrListCheck) return;
    if (AttrSetDefaultFlag(*List(t), position, boxChecked, t.attrs)) result->marksChanged = true;
}

u16 GroupEnd(const AttributeList* list, u16 from) {
    const u32 count = AttrListCount(list);
    if (from >= count) return static_cast<u16>(count);
    u32 k = from;
    while (k < count && std::strcmp(list->items[k].name, list->items[from].name) == 0) ++k;
    return static_cast<u16>(k);
}

u32 RemoveGroupMembers(const AttrEditTarget& t, const char* name, u16* limit, bool (*takes)(const AttributeItem&)) {
    AttributeList** list = List(t);
    const i32 first = AttrFindItem(name, *list);
    if (first < 0) return 0;
    u32 removed = 0;
    u16 k = static_cast<u16>(first);
    while (k < *limit && k < AttrListCount(*list) && std::strcmp((*list)->items[k].name, name) == 0) {
        if (takes((*list)->items[k]) && Remove(t, k)) {
            --*limit;
            ++removed;
        } else {
            ++k;
        }
    }
    return removed;
}

}  // namespace attredit

AttributeItem AttrNewInstance(const DictAttr& attr) {
    AttributeItem item = {};
    std::memcpy(item.name, attr.name, sizeof item.name);
    item.name[sizeof item.name - 1] = '\0';
    item.number = attr.number;
    item.type = attr.type;
    item.dictFlags = attr.flags;
    item.header.type = static_cast<u16>(attr.type & 0xFFFF);
    item.header.flags = kAttrFlagInEffect;
    return item;
}

bool AttrCheckPropertySize(const EditedObject* object, const char* name, u32 newLength) {
    u32 total = 4 + newLength + sizeof(AttrInstanceHeader);
    for (const AttributeList* list : {object->checkList, object->returnList, object->tunnelList})
        for (u32 i = 0; i < AttrListCount(list); ++i)
            if (std::strcmp(list->items[i].name, name) == 0)
                total += list->items[i].header.length + sizeof(AttrInstanceHeader);
    return total <= kAttrPropertyLimit;
}

bool AttrSetDefaultFlag(AttributeList* list, u16 position, bool checked, const DictAttrTable* attrs) {
    if (position >= AttrListCount(list)) return false;
    AttributeItem& item = list->items[position];
    if (!checked) {
        item.header.flags &= static_cast<u16>(~kAttrFlagDefault);
        return false;
    }
    bool others = false;
    const i32 entry = DictFindAttr(item.name, attrs);
    if (entry >= 0 && (attrs->entries[entry].flags & kDictCheckListMulti)) {
        for (u32 k = 0; k < list->count; ++k) {
            AttributeItem& other = list->items[k];
            if (k == position || std::strcmp(other.name, item.name) != 0) continue;
            if (other.header.flags & kAttrFlagDefault) others = true;
            other.header.flags &= static_cast<u16>(~kAttrFlagDefault);
        }
    }
    item.header.flags |= kAttrFlagDefault;
    return others;
}
