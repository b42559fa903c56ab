// The Add New Attribute dialog's rules: where a new instance goes and how it
// overrides what the user's profile gives (see attr_edit_rules.h).
#include <cstring>

#include "attributes/attr_edit_steps.h"

using namespace attredit;

namespace {

bool TakesInherited(const AttributeItem& item) { return AttrIsInherited(item); }

// An Echo instance replaces the first instance of its name, else joins the
// end of its group.
AttrEditResult AddEcho(const AttrEditTarget& t, AttributeItem item) {
    AttributeList** list = List(t);
    item.header.flags |= kAttrFlagEcho;
    item.header.length = 0;
    std::memset(item.data, 0, sizeof item.data);
    item.valueName[0] = '\0';
    const i32 first = AttrFindItem(item.name, *list);
    if (first >= 0) {
        AttributeItem& replaced = (*list)->items[first];
        if (!AttrIsOwn(replaced)) item.state |= kAttrStateOverrides;
        replaced = item;
        Changed(t, static_cast<u16>(first));
        return Applied(static_cast<u16>(first));
    }
    const u16 at = AttrGetInsertIndex(&item, *list, 0);
    return Insert(t, item, at) ? Applied(at) : Failed();
}

// An instance equal to the new one stays; it becomes the user's own.
AttrEditResult TakeEqual(const AttrEditTarget& t, u16 at, bool boxChecked) {
    AttributeItem& equal = (*List(t))->items[at];
    if (!AttrIsOwn(equal)) equal.state |= kAttrStateOverrides;
    if (AttrIsInherited(equal)) equal.state &= ~kAttrStateInherited;
    else equal.header.flags |= kAttrFlagInEffect;
    equal.header.flags &= static_cast<u16>(~kAttrFlagSubtract);
    if (t.kind == kAttrListReturn) equal.header.flags &= static_cast<u16>(~kAttrFlagEcho);
    AttrEditResult result = Applied(at);
    FollowDefaultBox(t, at, boxChecked, &result);
    Changed(t, at);
    return result;
}

// An own ordered group replaces the profile's: the inherited instances met
// before the first own overriding one leave, and the new one overrides.
AttrEditResult AddOrdered(const AttrEditTarget& t, AttributeItem item, bool boxChecked) {
    AttributeList** list = List(t);
    const i32 first = AttrFindItem(item.name, *list);
    u16 stop = first < 0 ? 0 : GroupEnd(*list, static_cast<u16>(first));
    for (i32 k = first; k >= 0 && k < stop; ++k) {
        const AttributeItem& member = (*list)->items[k];
        if (AttrIsInherited(member)) item.state |= kAttrStateOverrides;
        if (AttrIsOwn(member) && (member.state & kAttrStateOverrides)) {
            item.state |= kAttrStateOverrides;
            stop = static_cast<u16>(k);
        }
    }
    // Inserted first, so that a block that cannot be had changes nothing.
    u16 at = AttrGetInsertIndex(&item, *list, 0);
    if (!Insert(t, item, at)) return Failed();
    at = static_cast<u16>(at - RemoveGroupMembers(t, item.name, &stop, TakesInherited));
    AttrEditResult result = Applied(at);
    FollowDefaultBox(t, at, boxChecked, &result);
    return result;
}

}  // namespace

AttrEditResult AttrApplyAdd(const AttrEditTarget& t, const DictAttr& attr, AttributeItem item, bool echo,
                            bool boxChecked) {
    AttributeList** list = List(t);
    if (list == nullptr) return Failed();
    if (echo) return AddEcho(t, item);

    const bool multi = AttrMultiValued(attr, t.kind);
    if (!multi) {
        const i32 first = AttrFindItem(item.name, *list);
        if (first >= 0) {
            AttributeItem& existing = (*list)->items[first];
            if (AttrIsOwn(existing)) return Refused(kAttrRefuseSecondInstance);
            item.state |= kAttrStateOverrides;
            existing = item;
            AttrEditResult result = Applied(static_cast<u16>(first));
            FollowDefaultBox(t, static_cast<u16>(first), boxChecked, &result);
            Changed(t, static_cast<u16>(first));
            return result;
        }
    }
    const i32 equal = AttrFindEqualItem(&item, *list);
    if (equal >= 0) return TakeEqual(t, static_cast<u16>(equal), boxChecked);

    if (multi && !AttrCheckPropertySize(t.object, item.name, item.header.length)) return Refused(kAttrRefuseNoSpace);
    if (AttrOrderable(attr)) return AddOrdered(t, item, boxChecked);
    const u16 at = AttrGetInsertIndex(&item, *list, 1);
    if (!Insert(t, item, at)) return Failed();
    AttrEditResult result = Applied(at);
    FollowDefaultBox(t, at, boxChecked, &result);
    return result;
}
