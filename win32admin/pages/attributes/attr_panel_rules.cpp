// The attribute panel's rules without its window (see attr_panel_rules.h).
#include "attributes/attr_panel_rules.h"

#include <cstring>
#include <initializer_list>

#include "model/attrvalue.h"

namespace {

// Decides, without touching a window, what may be done to an instance and which instances of
// single-valued attributes may stay. The button, refusal and delete decisions only read state
// bits, flags and the dictionary, while AttrToggleSubtraction and AttrSwapItems change items in
// place. AttrCheckSingleValuedWith hands the object's three lists in turn to CheckOneList, which
// marks repeated instances or has the caller's remove function take one out. That function may
// replace the block behind the list pointer, so items are looked up afresh after a call to it.
bool SameName(const AttributeItem& a, const AttributeItem& b) { return std::strcmp(a.name, b.name) == 0; }

// The validation bits in the order Edit reports them, with their texts.
struct Refusal {
    u32 bit;
    u16 text;
};
// The table order is the priority, as the first match wins: an instance with both 0x08 and 0x10 is
// refused with 1117. The last two entries are not in the numeric order of their bits.
constexpr Refusal kRefusals[] = {
    {kAttrStateNotInDictionary, 1114}, {kAttrStateTypeDiffers, 1115},     {kAttrStateWrongList, 1116},
    {kAttrStateRepeated, 1117},        {kAttrStateNotNamedValue, 1118},   {kAttrStateLostSubtraction, 1119},
    {kAttrStateUnknownVendor, 7532},
};

// The single-valued rule over one list.
void CheckOneList(AttributeList** list, u16 kind, const DictAttrTable* attrs, AttrRemoveFn remove) {
    if (*list == nullptr) return;
    // Marks of an earlier run must go first, or an instance whose partner has since left would
    // stay marked.
    for (u32 k = 0; k < (*list)->count; ++k) (*list)->items[k].state &= ~kAttrStateRepeated;
    u32 i = 0;
    // Written as i + 1 < count because count - 1 would wrap on an empty list; the pointer is
    // tested again since a removal may change it.
    while (*list && i + 1 < (*list)->count) {
        const i32 entry = DictFindAttr((*list)->items[i].name, attrs);
        if (entry < 0 || AttrMultiValued(attrs->entries[entry], kind)) {
            ++i;
            continue;
        }
        u32 j = i + 1;
        while (*list && i < (*list)->count && j < (*list)->count) {
            AttributeItem& first = (*list)->items[i];
            AttributeItem& later = (*list)->items[j];
            if (!SameName(first, later)) {
                ++j;
                continue;
            }
            if (AttrIsInherited(first) != AttrIsInherited(later)) {
                // Whichever of the two is removed, the comparison goes on
                // with the instance that followed j, now at j.
                const u32 victim = AttrIsInherited(later) ? j : i;
                // After a removal neither index moves, as the later items slide down. Inherited 1,
                // own 2, own 3 with i 0 and j 1 becomes own 2, own 3, and that pair is compared
                // next. After a failure j must advance, or the loop would never end.
                if (remove(static_cast<u16>(victim), list) == 1) continue;
                ++j;
                continue;
            }
            first.state |= kAttrStateRepeated;
            later.state |= kAttrStateRepeated;
            ++j;
        }
        ++i;
    }
}

}  // namespace

AttrPanelButtons AttrPanelButtonStates(const AttributeList* list, i32 selected, const DictAttrTable* attrs) {
    AttrPanelButtons b = {false, false, false, false};
    const u32 count = AttrListCount(list);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (selected < 0 || static_cast<u32>(selected) >= count) return b;
    const u32 at = static_cast<u32>(selected);
    const AttributeItem& item = list->items[at];
    b.edit = AttrHasOnlyMarks(item) && !AttrIsSubtracted(item);
    b.del = true;
    const i32 entry = DictFindAttr(item.name, attrs);
    if (!AttrIsOwn(item) || entry < 0 || !AttrOrderable(attrs->entries[entry])) return b;
    // Only the name of the neighbour counts: an own instance may move past an inherited or
    // subtracted one of the same name.
    b.up = at > 0 && SameName(list->items[at - 1], item);
    b.down = at + 1 < count && SameName(list->items[at + 1], item);
    return b;
}

u16 AttrPanelEditRefusal(const AttributeItem& item) {
    for (const Refusal& r : kRefusals)
        if (item.state & r.bit) return r.text;
    if (AttrIsSubtracted(item)) return kAttrRefuseSubtracted;
    if (item.type == kAttrNoValue) return kAttrRefuseConstant;
    return 0;
}

// An override mark alone is not enough: such an instance is an own one and is removed.
bool AttrPanelDeleteToggles(const AttributeItem& item) {
    return AttrHasOnlyMarks(item) && (AttrIsInherited(item) || AttrIsSubtracted(item));
}

void AttrToggleSubtraction(AttributeItem* item) {
    item->state &= ~kAttrStateOverrides;
    if (AttrIsSubtracted(*item)) {
        item->state |= kAttrStateInherited;
        item->header.flags = static_cast<u16>((item->header.flags | kAttrFlagInEffect) & ~kAttrFlagSubtract);
    } else {
        // Flags 0x09 become 0x0A here and 0x09 again on the way back; bits other than 0x01 and
        // 0x02 are kept. The override mark cleared above is not restored by a second toggle.
        item->state &= ~kAttrStateInherited;
        item->header.flags = static_cast<u16>((item->header.flags ^ kAttrFlagInEffect) | kAttrFlagSubtract);
    }
}

bool AttrSwapItems(AttributeList* list, u32 a, u32 b) {
    const u32 count = AttrListCount(list);
    // A null list counts as 0, so it fails here before items is read; equal indexes are valid and
    // change nothing.
    if (a >= count || b >= count) return false;
    const AttributeItem held = list->items[a];
    list->items[a] = list->items[b];
    list->items[b] = held;
    return true;
}

void AttrCheckSingleValuedWith(EditedObject* object, const DictAttrTable* attrs, AttrRemoveFn remove) {
    if (object == nullptr) return;
    // The kind goes along with the list because the same attribute can be single-valued in one
    // list and multi-valued in another.
    for (u16 kind : {kAttrListCheck, kAttrListReturn, kAttrListTunnel})
        CheckOneList(AttrKindList(object, kind), kind, attrs, remove);
}
