// Attribute lists (see attrlist.h): lookups, the insertion index and the
// operations that replace a list's block.
#include "model/attrlist.h"

#include <cstring>

#include "base/textcase.h"
#include "model/attrvalue.h"

namespace {

// Lists are immutable-size blocks: a lookup walks the items, and an insertion or removal builds a
// new block, copies the items around the index, frees the old one and swaps the caller's pointer.
// AttrGetInsertIndex supplies the position that keeps groups together and sorted;
// AttrInsertItemWith takes whatever index it is given, so the order holds only when callers ask
// for it first.
bool SameName(const AttributeItem& item, const char* name) {
    return std::strncmp(item.name, name, sizeof item.name) == 0;
}

// Names are held in 32-byte fields that are always terminated, but a caller's
// item may come from anywhere: compare within the field.
int CompareNoCase(const char* a, const char* b) {
    return TextCompareNoCaseN(a, sizeof(AttributeItem::name), b, sizeof(AttributeItem::name));
}

// One past the last item of the group that begins at first.
u32 GroupEnd(const AttributeList* list, u32 first) {
    // The item at first equals itself, so the result is at least first + 1.
    u32 i = first;
    while (i < list->count && SameName(list->items[i], list->items[first].name)) ++i;
    return i;
}

// Zeroing keeps reserved at 0. The count is cut to 16 bits here, so callers must stay within
// 0xFFFF.
AttributeList* NewBlock(const BlockAllocator* heap, u32 count) {
    auto* block = static_cast<AttributeList*>(heap->alloc(AttrListBlockSize(count)));
    if (block) {
        std::memset(block, 0, AttrListBlockSize(count));
        block->count = static_cast<u16>(count);
    }
    return block;
}

}  // namespace

u32 AttrListCount(const AttributeList* list) { return list ? list->count : 0; }

i32 AttrFindItem(const char* name, const AttributeList* list) {
    if (!list || !name) return -1;
    for (u32 i = 0; i < list->count; ++i)
        if (SameName(list->items[i], name)) return static_cast<i32>(i);
    return -1;
}

i32 AttrFindEqualItem(const AttributeItem* item, const AttributeList* list) {
    const i32 first = AttrFindItem(item->name, list);
    if (first < 0) return -1;
    const AttrValue searched = AttrItemValue(item);
    // The search ends at the first item of another name; a second run of the same name further on
    // is not looked at.
    for (u32 i = static_cast<u32>(first); i < list->count && SameName(list->items[i], item->name); ++i) {
        const AttributeItem& existing = list->items[i];
        if (AttrValuesEqual(existing.header.type, AttrItemValue(&existing), searched)) return static_cast<i32>(i);
    }
    return -1;
}

u16 AttrGetInsertIndex(const AttributeItem* item, const AttributeList* list, int byValue) {
    if (!list) return 0;
    const i32 first = AttrFindItem(item->name, list);
    if (first < 0) {
        // Strictly greater, so a name that differs only in case lands after the group it equals:
        // "service-type" into Class, Service-Type, Service-Type gives 3.
        for (u32 i = 0; i < list->count; ++i)
            if (CompareNoCase(list->items[i].name, item->name) > 0) return static_cast<u16>(i);
        return list->count;
    }
    const u32 end = GroupEnd(list, static_cast<u32>(first));
    if (!byValue) return static_cast<u16>(end);
    const AttrValue value = AttrItemValue(item);
    // An equal value does not stop the loop, so duplicates go behind each other. With values 1 and
    // 5, a new 3 gets index 1; a 9 falls through to the group's end.
    for (u32 i = static_cast<u32>(first); i < end; ++i)
        if (AttrValueLess(item->header.type, value, AttrItemValue(&list->items[i]))) return static_cast<u16>(i);
    return static_cast<u16>(end);
}

int AttrInsertItemWith(const BlockAllocator* heap, const AttributeItem* item, u32 index, AttributeList** list) {
    const u32 count = AttrListCount(*list);
    // A count field of 16 bits holds no more.
    if (index > count || count >= 0xFFFF) return kAttrListRefused;
    // The new block is obtained before the old one is touched, which is what leaves the list
    // unchanged on failure.
    AttributeList* block = NewBlock(heap, count + 1);
    if (!block) return kAttrListNoMemory;
    if (*list) {
        std::memcpy(block->items, (*list)->items, index * sizeof(AttributeItem));
        // With three items and index 1, one item stays in front and two move up to slot 2; at
        // index == count this copies nothing.
        std::memcpy(block->items + index + 1, (*list)->items + index, (count - index) * sizeof(AttributeItem));
        heap->free(*list);
    }
    block->items[index] = *item;
    *list = block;
    return kAttrListDone;
}

int AttrRemoveItemWith(const BlockAllocator* heap, u32 index, AttributeList** list) {
    const u32 count = AttrListCount(*list);
    if (index >= count) return kAttrListRefused;
    // This path needs no allocation, so removing the only item cannot fail for lack of memory.
    if (count == 1) {
        AttrFreeListWith(heap, list);
        return kAttrListDone;
    }
    AttributeList* block = NewBlock(heap, count - 1);
    if (!block) return kAttrListNoMemory;
    std::memcpy(block->items, (*list)->items, index * sizeof(AttributeItem));
    std::memcpy(block->items + index, (*list)->items + index + 1, (count - index - 1) * sizeof(AttributeItem));
    heap->free(*list);
    *list = block;
    return kAttrListDone;
}

AttributeList* AttrCopyListWith(const BlockAllocator* heap, const AttributeList* list, bool* failed) {
    // Cleared first, so a NULL result with *failed still false means there was nothing to copy.
    if (failed) *failed = false;
    if (!list) return nullptr;
    AttributeList* block = NewBlock(heap, list->count);
    if (!block) {
        if (failed) *failed = true;
        return nullptr;
    }
    std::memcpy(block->items, list->items, list->count * sizeof(AttributeItem));
    return block;
}

void AttrFreeListWith(const BlockAllocator* heap, AttributeList** list) {
    if (!*list) return;
    heap->free(*list);
    *list = nullptr;
}
