// The logic of loading and saving an object's attribute lists, without the
// server: checking a loaded instance against the dictionary, filing it into
// its list, turning one stored property into items, and the three passes of
// a save that gather every instance of a name into one property. Portable;
// AttrLoadLists and AttrSaveLists (attrdb.h) do the requests around it.
#pragma once
#include "model/attrlist.h"
#include "model/dict.h"

// The tunnel class: its 0x20 instances form the tunnel list.
constexpr const char kTunnelClass[] = "++p-Tunnel";

// Checks a loaded item against the dictionary (NULL tables find nothing)
// and sets its number, type, valueName and state bits: 0x01 for a name the
// dictionary lacks (number 0, the stored type; nothing else checked); else
// 0x04 for a list the attribute may not be in, 0x02 for a type other than
// the dictionary's (then no value check), 0x10 for a value none of the
// attribute's named values unless the instance is Echo.
void AttrValidateItem(AttributeItem* item, const DictAttrTable* attrs, const DictValueTable* values);

// The last two checks of an item against its dictionary entry, shared with
// the profile instances of a user: 0x02 for a stored type other than the
// entry's (then nothing more); else, for an attribute with named values,
// valueName is the value's name, and 0x10 is set when it has none and the
// instance is not Echo.
void AttrCheckTypeAndValue(AttributeItem* item, const DictAttr& attr, const DictValueTable* values);

// The list of object that an instance with these stored flags belongs in:
// 0x10 the check list; else 0x20 the tunnel list of a tunnel, the return
// list otherwise; NULL (the instance is dropped) for neither.
AttributeList** AttrListForFlags(EditedObject* object, u16 storedFlags);

// How one property's items are put into the lists: insert as AttrInsertItem
// does (1 inserted, else failed), and, when given, called for each item
// made (the editing load measures its name).
struct AttrLoadHooks {
    int (*insert)(const AttributeItem* item, u16 index, AttributeList** list);
    void (*made)(void* context, const AttributeItem* item);
    void* context;
};

// Turns the instances of the stored value (received bytes) of property name
// into validated items and inserts each after the items of its name already
// in its list. 0, or 0x65 when an insertion failed: the rest of the
// property's instances are then skipped.
u16 AttrLoadProperty(EditedObject* object, const char* name, const u8* value, u32 received, const DictAttrTable* attrs,
                     const DictValueTable* values, const AttrLoadHooks* hooks);

// Writes one property value (size bytes); returns 0 or a status.
typedef u16 (*AttrPropertyWriter)(void* context, const char* name, const u8* value, u16 size);

// The three passes of a save over check, return and tunnel list. Every own
// item not yet written starts one property that gathers every item of
// exactly its name, from its own list on (check, return, tunnel), each
// marked 0x400; inherited items (0x100) are only marked; the others are
// appended with 0x10 (check) or 0x20 (return, tunnel) added to their
// flags. A property is written only when it holds an instance. buffer holds
// kAttrPropertyMax bytes. Returns 0, the first failed write's status, or
// 204 when an item does not fit into its property (nothing of that
// property is written). The 0x400 marks are cleared on every item before
// it returns.
u16 AttrWriteLists(EditedObject* object, u8* buffer, AttrPropertyWriter write, void* context);
