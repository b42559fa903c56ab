// Steps shared by the Add and Change rules (attr_edit_rules.h): list
// operations that report their panel lines, the Default flag that follows
// the dialog's box, and the results. Portable; for the rules' files only.
#pragma once
#include "attributes/attr_edit_rules.h"

namespace attredit {

inline AttributeList** List(const AttrEditTarget& t) { return AttrKindList(t.object, t.kind); }

// Inserts item at index and reports the new line; false (nothing changed)
// when the block could not be had.
bool Insert(const AttrEditTarget& t, const AttributeItem& item, u16 index);
// Removes the instance at index and reports the line; false when not removed.
bool Remove(const AttrEditTarget& t, u16 index);
// Reports that the instance at index changed in place.
void Changed(const AttrEditTarget& t, u16 index);

// In the check list the Default flag of the instance at position follows
// the box; other lists are left alone.
void FollowDefaultBox(const AttrEditTarget& t, u16 position, bool boxChecked, AttrEditResult* result);

// Removes every instance that takes(item) selects from the first instance
// of name up to (not including) *limit, which follows the removals (it
// stays the index of the instance it named). Returns the number removed.
u32 RemoveGroupMembers(const AttrEditTarget& t, const char* name, u16* limit, bool (*takes)(const AttributeItem&));

// The index of the first instance of name at or after from that is not of
// that name, or the count: the end of the name's group.
u16 GroupEnd(const AttributeList* list, u16 from);

inline AttrEditResult Applied(u16 position) { return {kAttrEditApplied, 0, position, false}; }
inline AttrEditResult Refused(u16 message) { return {kAttrEditRefused, message, 0, false}; }
inline AttrEditResult Unchanged() { return {kAttrEditUnchanged, 0, 0, false}; }
inline AttrEditResult Failed() { return {kAttrEditFailed, 0, 0, false}; }

}  // namespace attredit
