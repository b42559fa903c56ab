// Loading and saving attribute lists without the server (see attrlistio.h).
#include "model/attrlistio.h"

#include <cstring>

#include "base/status.h"
#include "model/attrproperty.h"
#include "model/storestatus.h"

namespace {

// Loading walks the instances of one stored property, checks each against the dictionary and
// inserts it into the list its flags select. Saving goes the other way: it visits the check,
// return and tunnel lists in turn and gathers same-named items into one property. The two
// directions share the item's state word, where a temporary written mark keeps an item from being
// saved twice; the marks must be gone when a save ends.
u32 FirstWord(const AttributeItem& item) {
    // Assembled low byte first whatever the machine's byte order; 02 00 00 00 gives 2. A value
    // shorter than four bytes is completed by the zeros behind it.
    return u32(item.data[0]) | u32(item.data[1]) << 8 | u32(item.data[2]) << 16 | u32(item.data[3]) << 24;
}

bool ListAllowed(u16 storedFlags, u16 dictFlags) {
    if (storedFlags & kAttrFlagCheckList) return (dictFlags & kDictCheckList) != 0;
    // Return and tunnel instances carry the same stored flag, so either dictionary permission is
    // enough.
    if (storedFlags & kAttrFlagReturnList) return (dictFlags & (kDictReturnList | kDictTunnelList)) != 0;
    return true;
}

// The lists of one object in pass order, with the flag each adds on saving.
struct PassList {
    AttributeList* list;
    u16 flag;
};

void ClearMarks(AttributeList* list) {
    // Only the written bit goes; the validation and inheritance bits stay.
    for (u32 i = 0; i < AttrListCount(list); ++i) list->items[i].state &= ~kAttrStateWritten;
}

// Gathers every unmarked item named like the starter from lists[from..2]
// into builder, marking each; false when an own item does not fit.
bool Gather(const PassList* lists, u32 from, const char* name, AttrPropertyBuilder* builder) {
    // Lists before from need no visit: their own items were written in earlier passes, together
    // with their namesakes in later lists.
    for (u32 l = from; l < 3; ++l) {
        AttributeList* list = lists[l].list;
        for (u32 i = 0; i < AttrListCount(list); ++i) {
            AttributeItem& item = list->items[i];
            if ((item.state & kAttrStateWritten) || std::strncmp(item.name, name, sizeof item.name) != 0) continue;
            // Marked before the inherited test, so inherited items are marked too although they
            // are never appended.
            item.state |= kAttrStateWritten;
            if (item.state & kAttrStateInherited) continue;
            if (!AttrBuildAppend(builder, &item, lists[l].flag)) return false;
        }
    }
    return true;
}

u16 WritePasses(const PassList* lists, u8* buffer, AttrPropertyWriter write, void* context) {
    for (u32 pass = 0; pass < 3; ++pass) {
        AttributeList* list = lists[pass].list;
        for (u32 i = 0; i < AttrListCount(list); ++i) {
            const AttributeItem& starter = list->items[i];
            if (starter.state & (kAttrStateInherited | kAttrStateWritten)) continue;
            char name[sizeof starter.name];
            std::memcpy(name, starter.name, sizeof name);
            // The copy is terminated by force because the writer takes a plain string.
            name[sizeof name - 1] = '\0';
            AttrPropertyBuilder builder;
            // Every property starts over in the same buffer, so the writer must be done with the
            // bytes when it returns.
            AttrBuildBegin(&builder, buffer);
            if (!Gather(lists, pass, name, &builder)) return kStoreOutOfMemory;
            if (builder.count == 0) continue;
            const u16 status = write(context, name, builder.buffer, static_cast<u16>(builder.size));
            if (status) return status;
        }
    }
    return 0;
}

}  // namespace

// State bits are added, never cleared, so an item checked twice keeps the bits of the first check.
void AttrValidateItem(AttributeItem* item, const DictAttrTable* attrs, const DictValueTable* values) {
    const i32 at = DictFindAttr(item->name, attrs);
    if (at < 0) {
        item->number = 0;
        item->type = item->header.type;
        item->state |= kAttrStateNotInDictionary;
        return;
    }
    const DictAttr& attr = attrs->entries[at];
    item->number = attr.number;
    item->type = attr.type;
    if (!ListAllowed(item->header.flags, attr.flags)) item->state |= kAttrStateWrongList;
    AttrCheckTypeAndValue(item, attr, values);
}

void AttrCheckTypeAndValue(AttributeItem* item, const DictAttr& attr, const DictValueTable* values) {
    // The stored type has 16 bits, so only the low half of the dictionary's type is compared,
    // while item->type keeps all of it.
    if ((attr.type & 0xFFFF) != item->header.type) {
        item->state |= kAttrStateTypeDiffers;
        return;
    }
    if (!attr.hasValues) return;
    // The lookup runs for Echo instances as well, since it also fills valueName; Echo only
    // suppresses the state bit.
    if (DictGetValueName(item->name, FirstWord(*item), item->valueName, values) != 0 &&
        !(item->header.flags & kAttrFlagEcho))
        item->state |= kAttrStateNotNamedValue;
}

AttributeList** AttrListForFlags(EditedObject* object, u16 storedFlags) {
    if (storedFlags & kAttrFlagCheckList) return &object->checkList;
    if (!(storedFlags & kAttrFlagReturnList)) return nullptr;
    const bool tunnel = std::strncmp(object->className, kTunnelClass, sizeof object->className) == 0;
    return tunnel ? &object->tunnelList : &object->returnList;
}

u16 AttrLoadProperty(EditedObject* object, const char* name, const u8* value, u32 received, const DictAttrTable* attrs,
                     const DictValueTable* values, const AttrLoadHooks* hooks) {
    AttrInstanceWalk walk;
    // A value too short to walk counts as having no instances, not as an error.
    if (!AttrWalkBegin(&walk, value, received)) return 0;
    AttrInstanceHeader header;
    const u8* data = nullptr;
    while (AttrWalkNext(&walk, &header, &data)) {
        AttributeItem item;
        AttrItemFromInstance(&item, name, walk.w1, header, data);
        AttrValidateItem(&item, attrs, values);
        // Called before the list is chosen, so the hook also sees instances that are then dropped.
        if (hooks->made) hooks->made(hooks->context, &item);
        AttributeList** list = AttrListForFlags(object, header.flags);
        if (!list) continue;
        // Inserting without byValue puts each instance behind its namesakes and so keeps the
        // stored order. Items inserted before a failure stay in their lists.
        if (hooks->insert(&item, AttrGetInsertIndex(&item, *list, 0), list) != 1) return kStatusOutOfMemory;
    }
    return 0;
}

u16 AttrWriteLists(EditedObject* object, u8* buffer, AttrPropertyWriter write, void* context) {
    // The block pointers are copied here, so the writer must not insert into or remove from these
    // lists during the save.
    const PassList lists[3] = {{object->checkList, kAttrFlagCheckList},
                               {object->returnList, kAttrFlagReturnList},
                               {object->tunnelList, kAttrFlagReturnList}};
    const u16 status = WritePasses(lists, buffer, write, context);
    // Done after failures too; a mark left behind would make the next save skip that item.
    for (const PassList& l : lists) ClearMarks(l.list);
    return status;
}
