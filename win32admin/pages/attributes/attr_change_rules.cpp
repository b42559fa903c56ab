// The Change Attribute Value dialog's rules: a changed value replaces, joins
// or subtracts what the list holds (see attr_edit_rules.h). A duplicate is
// always found before anything leaves the list.
#include <cstring>

#include "attributes/attr_edit_steps.h"
#include "model/attrvalue.h"

using namespace attredit;

namespace {

bool TakesNotOwn(const AttributeItem& item) { return !AttrIsOwn(item); }

bool Overrides(const AttributeItem& item) { return (item.state & kAttrStateOverrides) != 0; }

bool DefaultSet(const AttributeItem& item) { return (item.header.flags & kAttrFlagDefault) != 0; }

bool EqualValues(const AttributeItem& existing, const AttributeItem& searched) {
    return AttrValuesEqual(existing.header.type, AttrItemValue(&existing), AttrItemValue(&searched));
}

void MakeSubtracted(AttributeItem* item) {
    item->state &= ~kAttrStateInherited;
    item->header.flags = static_cast<u16>((item->header.flags & ~kAttrFlagInEffect) | kAttrFlagSubtract);
}

// A single-valued return-list instance whose value stays: only its Echo
// flag, and the override of an inherited one, may change. Applied or
// unchanged when an equal instance exists; *handled false otherwise.
AttrEditResult ChangeReturnEcho(const AttrEditTarget& t, u16 current, AttributeItem* changed, bool echoWanted,
                                bool* handled) {
    AttributeList** list = List(t);
    AttributeItem& cur = (*list)->items[current];
    *handled = true;
    const i32 equal = AttrFindEqualItem(changed, *list);
    if (equal >= 0) {
        const AttributeItem& found = (*list)->items[equal];
        if (AttrIsInherited(found)) {
            cur.state = (cur.state & ~kAttrStateInherited) | kAttrStateOverrides;
        } else if (((found.header.flags & kAttrFlagEcho) != 0) == echoWanted) {
            return Unchanged();
        }
    } else if (!echoWanted) {
        changed->header.flags &= static_cast<u16>(~kAttrFlagEcho);
        *handled = false;
        return Unchanged();
    }
    if (echoWanted) cur.header.flags |= kAttrFlagEcho;
    else cur.header.flags &= static_cast<u16>(~kAttrFlagEcho);
    Changed(t, current);
    return Applied(current);
}

// An orderable attribute: inherited and subtracted members before the
// first own overriding one leave, and the changed value overrides them.
AttrEditResult ChangeOrdered(const AttrEditTarget& t, u16 current, AttributeItem changed, bool boxChecked) {
    AttributeList** list = List(t);
    const i32 first = AttrFindItem(changed.name, *list);
    const u16 groupEnd = GroupEnd(*list, static_cast<u16>(first < 0 ? 0 : first));
    // The walk's decisions first, so that a refusal leaves the list whole.
    u16 stop = groupEnd;
    u32 leaving = 0;
    bool valueKept = false;
    for (i32 k = first; k >= 0 && k < groupEnd; ++k) {
        const AttributeItem& member = (*list)->items[k];
        if (!AttrIsOwn(member)) {
            ++leaving;
            continue;
        }
        if (Overrides(member)) {
            stop = static_cast<u16>(k);
            break;
        }
        if (!EqualValues(member, changed)) continue;
        if (k != current) return Refused(kAttrRefuseDuplicate);
        valueKept = true;
        stop = static_cast<u16>(k);
        break;
    }

    if (valueKept) {
        // Only the members before cur leave; cur keeps its value.
        u16 at = current;
        const u32 removed = RemoveGroupMembers(t, changed.name, &at, TakesNotOwn);
        const AttributeItem& cur = (*List(t))->items[at];
        if (removed == 0 && DefaultSet(cur) == boxChecked) return Unchanged();
        AttrEditResult result = Applied(at);
        FollowDefaultBox(t, at, boxChecked, &result);
        Changed(t, at);
        return result;
    }

    changed.state &= ~kAttrStateInherited;
    if (leaving == 0) {
        (*list)->items[current] = changed;
        AttrEditResult result = Applied(current);
        FollowDefaultBox(t, current, boxChecked, &result);
        Changed(t, current);
        return result;
    }
    changed.header.flags &= static_cast<u16>(~kAttrFlagSubtract);
    changed.state |= kAttrStateOverrides;
    // Inserted first, so that a block that cannot be had changes nothing.
    u16 at = AttrGetInsertIndex(&changed, *list, 0);
    if (!Insert(t, changed, at)) return Failed();
    at = static_cast<u16>(at - RemoveGroupMembers(t, changed.name, &stop, TakesNotOwn));
    AttrEditResult result = Applied(at);
    FollowDefaultBox(t, at, boxChecked, &result);
    return result;
}

// Not orderable, and the list holds an instance equal to the changed value.
AttrEditResult ChangeToEqual(const AttrEditTarget& t, u16 current, u16 equal, bool boxChecked) {
    AttributeList** list = List(t);
    AttrEditResult result = Applied(equal);
    {
        AttributeItem& found = (*list)->items[equal];
        if (!AttrIsOwn(found)) {
            found.state = AttrIsInherited(found) ? kAttrStateOverrides : 0;
            found.header.flags = kAttrFlagInEffect;
            FollowDefaultBox(t, equal, boxChecked, &result);
        } else if (equal != current) {
            return Refused(kAttrRefuseDuplicate);
        } else {
            if (DefaultSet(found) == boxChecked) return Unchanged();
            FollowDefaultBox(t, equal, boxChecked, &result);
        }
    }
    Changed(t, equal);
    if (equal == current) return result;
    AttributeItem& cur = (*list)->items[current];
    if (AttrIsInherited(cur)) {
        MakeSubtracted(&cur);
        Changed(t, current);
    } else if (Remove(t, current) && current < equal) {
        result.position = static_cast<u16>(equal - 1);
    }
    return result;
}

// Not orderable, no equal instance, multi-valued: the changed value joins
// the group by value; cur is subtracted, restored or removed.
AttrEditResult ChangeMultiValued(const AttrEditTarget& t, u16 current, AttributeItem changed, bool boxChecked) {
    AttributeList** list = List(t);
    if (!AttrCheckPropertySize(t.object, changed.name, changed.header.length)) return Refused(kAttrRefuseNoSpace);
    const AttributeItem before = (*list)->items[current];
    const bool overriding = AttrIsOwn(before) && Overrides(before);
    if (AttrIsInherited(before)) {
        changed.state &= ~kAttrStateInherited;
    } else if (overriding) {
        changed.state = 0;
        changed.header.flags = kAttrFlagInEffect;
    }
    // Inserted first, so that a block that cannot be had changes nothing.
    u16 at = AttrGetInsertIndex(&changed, *list, 1);
    if (!Insert(t, changed, at)) return Failed();
    const u16 cur = current >= at ? static_cast<u16>(current + 1) : current;
    AttributeItem& old = (*list)->items[cur];
    if (AttrIsInherited(before)) {
        MakeSubtracted(&old);
        Changed(t, cur);
    } else if (overriding) {
        old.state = (old.state & ~kAttrStateOverrides) | kAttrStateInherited;
        Changed(t, cur);
    } else if (Remove(t, cur) && cur < at) {
        --at;
    }
    AttrEditResult result = Applied(at);
    FollowDefaultBox(t, at, boxChecked, &result);
    return result;
}

}  // namespace

AttrEditResult AttrApplyChange(const AttrEditTarget& t, const DictAttr& attr, u16 current, AttributeItem changed,
                               bool echoWanted, bool boxChecked) {
    AttributeList** list = List(t);
    if (list == nullptr || current >= AttrListCount(*list)) return Failed();
    const bool multi = AttrMultiValued(attr, t.kind);

    if (t.kind == kAttrListReturn && !multi) {
        bool handled = false;
        const AttrEditResult result = ChangeReturnEcho(t, current, &changed, echoWanted, &handled);
        if (handled) return result;
    }
    if (AttrOrderable(attr)) return ChangeOrdered(t, current, changed, boxChecked);

    const i32 equal = AttrFindEqualItem(&changed, *list);
    if (equal >= 0) return ChangeToEqual(t, current, static_cast<u16>(equal), boxChecked);
    if (multi) return ChangeMultiValued(t, current, changed, boxChecked);

    // Single-valued: the changed value takes cur's place; an inherited cur
    // becomes the user's own, overriding the profile.
    if (AttrIsInherited((*list)->items[current]))
        changed.state = (changed.state & ~kAttrStateInherited) | kAttrStateOverrides;
    (*list)->items[current] = changed;
    AttrEditResult result = Applied(current);
    FollowDefaultBox(t, current, boxChecked, &result);
    Changed(t, current);
    return result;
}
