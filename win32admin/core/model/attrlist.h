// Attribute lists as the editors, the list load and save, the export, the
// import and the report hold them: one counted block of AttributeItems per
// list, grouped by attribute name, and the object being edited with its
// three lists. Portable: the blocks come from the caller's allocator (the
// program's global-heap forms and the boxes are in attrbind.h).
#pragma once
#include "base/blockalloc.h"
#include "model/attritem.h"

// One list. An empty list is a NULL pointer, never a block of count 0;
// every insertion or removal replaces the whole block by a new one.
struct AttributeList {
    u16 count;
    u16 reserved;            // 0
    AttributeItem items[1];  // count items
};

// Bytes of a block holding count items.
constexpr u32 AttrListBlockSize(u32 count) {
    return static_cast<u32>(sizeof(AttributeList) - sizeof(AttributeItem)) + count * sizeof(AttributeItem);
}

// The user, profile or tunnel being edited. Editors may keep further fields
// behind these; a user's or profile's tunnelList is NULL.
struct EditedObject {
    char className[32];  // "++p-Tunnel", "++a-Profile" or a user class
    char objectName[240];
    AttributeList* checkList;
    AttributeList* returnList;
    AttributeList* tunnelList;
};

// Items in a list (0 for NULL).
u32 AttrListCount(const AttributeList* list);

// Index of the first item named exactly name (case-sensitive), or -1; a
// NULL list gives -1.
i32 AttrFindItem(const char* name, const AttributeList* list);

// Index of an item of item's name with an equal value, or -1. The search
// runs from the first item of that name while the items keep it; the value
// equality is decided by the stored type of the item already in the list.
i32 AttrFindEqualItem(const AttributeItem* item, const AttributeList* list);

// The index at which an insertion keeps the list's order: items of one name
// together (exact names), the groups ordered by name ignoring case. A new
// name goes before the first item whose name sorts after it (the end when
// none does). A present name goes after its group (the group that begins at
// the first item of that name) or, with byValue, before the first item of
// the group that it is less than by the value order of its stored type.
u16 AttrGetInsertIndex(const AttributeItem* item, const AttributeList* list, int byValue);

// Results of the list operations that replace the block.
constexpr int kAttrListDone = 1;
constexpr int kAttrListRefused = 0;    // an index the list does not have; nothing changed
constexpr int kAttrListNoMemory = -1;  // no new block could be had; nothing changed

// Replaces *list by a block one item larger with a copy of item at index.
// index must be at most the count (0 for a NULL list).
int AttrInsertItemWith(const BlockAllocator* heap, const AttributeItem* item, u32 index, AttributeList** list);
// Replaces *list by a block without the item at index (below the count);
// removing the only item frees the block and leaves *list NULL.
int AttrRemoveItemWith(const BlockAllocator* heap, u32 index, AttributeList** list);
// A new block with the same items, or NULL for a NULL list or when no
// block can be had (*failed tells the two apart when given).
AttributeList* AttrCopyListWith(const BlockAllocator* heap, const AttributeList* list, bool* failed);
// Frees *list and sets it to NULL; a NULL list is left alone.
void AttrFreeListWith(const BlockAllocator* heap, AttributeList** list);
