// Test helper of the attribute panels and dialogs: one small dictionary with
// an attribute of every kind the rules tell apart (single- and multi-valued,
// orderable, named values, constant, single list), instances made from it
// (own, inherited, subtracted, overriding), a short text of an instance's
// value and marks, and list operations on a counting heap whose lines are
// mirrored as a panel would show them. Portable.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attributes/attr_edit_rules.h"
#include "model/attrlist.h"
#include "model/attrvalue.h"
#include "model/dict.h"
#include "testing/testheap.h"

namespace attrtest {

struct AttrDef {
    const char* name;
    u32 number;
    u32 type;
    u16 flags;
};

constexpr u16 C = kDictCheckList, CM = kDictCheckListMulti, R = kDictReturnList, RM = kDictReturnListMulti;
constexpr u16 O = kDictOrdered, T = kDictTunnelList, TM = kDictTunnelListMulti;

// Names in the case-blind order the lists keep.
inline const std::vector<AttrDef>& Attrs() {
    static const std::vector<AttrDef> attrs = {
        {"Callback-Number", 19, kAttrText, C | R},                // single-valued in both lists
        {"Class", 25, kAttrOctets, R | RM},                       // multi-valued byte strings
        {"Constant", 200, kAttrNoValue, C | R | T},               // code 17
        {"Filter-Id", 11, kAttrText, C | CM | R | RM},            // multi-valued in both lists
        {"Framed-IP-Address", 8, kAttrAddressOrPool, R},          // address or pool
        {"Framed-Route", 22, kAttrText, R | RM | O},              // orderable
        {"Reply-Message", 18, kAttrText, R | RM | O},             // orderable
        {"Service-Type", 6, kAttrInteger, C | R},                 // named values
        {"Session-Timeout", 27, kAttrInteger, R},                 // return list only
        {"Tunnel-Preference", 83, kAttrInteger, T | TM},          // multi-valued in the tunnel list
        {"Tunnel-Type", 64, kAttrInteger, T},                     // single-valued tunnel attribute
        {"User-Name", 1, kAttrText, C | R},                       // never offered by Add
    };
    return attrs;
}

struct ValueDef {
    const char* attr;
    const char* name;
    u32 number;
};

inline const std::vector<ValueDef>& Values() {
    static const std::vector<ValueDef> values = {
        {"Service-Type", "Login", 1}, {"Service-Type", "Framed", 2}, {"Service-Type", "Outbound", 5},
        {"Tunnel-Type", "PPTP", 1},   {"Tunnel-Type", "L2TP", 3},
    };
    return values;
}

// The tables, owned by the caller (a static in each test file).
struct Dict {
    std::vector<u8> attrBlock, valueBlock;
    DictAttrTable* attrs() { return reinterpret_cast<DictAttrTable*>(attrBlock.data()); }
    DictValueTable* values() { return reinterpret_cast<DictValueTable*>(valueBlock.data()); }

    Dict(const std::vector<AttrDef>& a = Attrs(), const std::vector<ValueDef>& v = Values())
        : attrBlock(DictAttrTableSize(u32(a.size()))), valueBlock(DictValueTableSize(u32(v.size()))) {
        attrs()->count = u32(a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            DictAttr& e = attrs()->entries[i];
            std::snprintf(e.name, sizeof e.name, "%s", a[i].name);
            e.number = a[i].number, e.type = a[i].type, e.flags = a[i].flags;
        }
        values()->count = u32(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            DictValue& e = values()->entries[i];
            std::snprintf(e.attrName, sizeof e.attrName, "%s", v[i].attr);
            std::snprintf(e.valueName, sizeof e.valueName, "%s", v[i].name);
            e.number = v[i].number;
        }
        DictMarkValuedAttrs(attrs(), values());
    }
    const DictAttr& Entry(const char* name) {
        const i32 i = DictFindAttr(name, attrs());
        if (i < 0) std::abort();
        return attrs()->entries[i];
    }
};

// A new own instance of name with value: a text, a decimal number, hex
// bytes ("50 50"), or "a.b.c.d" for an address code 18 value.
inline AttributeItem Item(Dict& dict, const char* name, const std::string& value) {
    AttributeItem item = AttrNewInstance(dict.Entry(name));
    const u32 type = item.type;
    if (type == kAttrText || type == kAttrTextToo) {
        std::snprintf(reinterpret_cast<char*>(item.data), kAttrValueHeld, "%s", value.c_str());
        item.header.length = u16(std::strlen(reinterpret_cast<char*>(item.data)) + 1);
    } else if (type == kAttrOctets) {
        u32 n = 0;
        AttrParseHexString(item.data, kAttrValueHeld, &n, value.c_str());
        item.header.length = u16(n);
    } else if (type == kAttrAddressOrPool) {
        unsigned a, b, c, d;
        std::sscanf(value.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
        const u32 x = (a << 24) | (b << 16) | (c << 8) | d;
        std::memcpy(item.data + 4, &x, 4);
        item.header.length = 8;
    } else if (type != kAttrNoValue) {
        const u32 x = u32(std::strtoul(value.c_str(), nullptr, 10));
        std::memcpy(item.data, &x, 4);
        item.header.length = 4;
    }
    return item;
}

// The dictionary of the rule tables, shared by a test program's files.
inline Dict& SharedDict() {
    static Dict dict;
    return dict;
}
inline AttributeItem I(const char* name, const std::string& value) { return Item(SharedDict(), name, value); }

inline AttributeItem Inherited(AttributeItem item) {
    item.state |= kAttrStateInherited;
    return item;
}
inline AttributeItem Subtracted(AttributeItem item) {
    item.header.flags = u16((item.header.flags & ~kAttrFlagInEffect) | kAttrFlagSubtract);
    return item;
}
inline AttributeItem Overriding(AttributeItem item) {
    item.state |= kAttrStateOverrides;
    return item;
}
inline AttributeItem WithFlags(AttributeItem item, u16 flags) {
    item.header.flags |= flags;
    return item;
}
inline AttributeItem WithState(AttributeItem item, u32 state) {
    item.state |= state;
    return item;
}

inline const AttrFixedTexts& Texts() {
    static const AttrFixedTexts texts = {"N/A", "<Echo>", "---------"};
    return texts;
}

// "Name=value" with " s<state>" when the state is not 0 and " f<flags>"
// when the stored flags are not exactly 0x01, both in hex.
inline std::string Describe(const AttributeItem& item) {
    char value[kAttrValueTextSize];
    AttrFormatValue(item.header.type, AttrItemValue(&item), &Texts(), value, sizeof value);
    std::string s = std::string(item.name) + "=" + value;
    char mark[32];
    if (item.state) std::snprintf(mark, sizeof mark, " s%x", unsigned(item.state)), s += mark;
    if (item.header.flags != kAttrFlagInEffect) std::snprintf(mark, sizeof mark, " f%x", unsigned(item.header.flags)), s += mark;
    return s;
}

inline std::vector<std::string> Describe(const AttributeList* list) {
    std::vector<std::string> out;
    for (u32 i = 0; i < AttrListCount(list); ++i) out.push_back(Describe(list->items[i]));
    return out;
}

inline std::string Line(const AttributeItem& item) {
    char text[700];
    AttrFormatItemWith(&item, &Texts(), text, sizeof text);
    return text;
}

inline int HeapInsert(const AttributeItem* item, u16 index, AttributeList** list) {
    return AttrInsertItemWith(&TestHeap::kAllocator, item, index, list) == kAttrListDone ? 1 : 0;
}
inline int HeapRemove(u16 index, AttributeList** list) {
    return AttrRemoveItemWith(&TestHeap::kAllocator, index, list) == kAttrListDone ? 1 : 0;
}

inline AttributeList* ListOf(const std::vector<AttributeItem>& items) {
    AttributeList* list = nullptr;
    for (const AttributeItem& item : items) HeapInsert(&item, u16(AttrListCount(list)), &list);
    return list;
}

// A panel's list box as the rules report it, line by line.
struct MirroredLines {
    std::vector<std::string> lines;
    AttrEditOps ops;
    MirroredLines() {
        ops.insert = HeapInsert;
        ops.remove = HeapRemove;
        ops.lineInserted = [](void* c, u16 i, const AttributeItem* item) {
            auto& l = static_cast<MirroredLines*>(c)->lines;
            l.insert(l.begin() + (i <= l.size() ? i : l.size()), Line(*item));
        };
        ops.lineRemoved = [](void* c, u16 i) {
            auto& l = static_cast<MirroredLines*>(c)->lines;
            if (i < l.size()) l.erase(l.begin() + i);
        };
        ops.lineChanged = [](void* c, u16 i, const AttributeItem* item) {
            auto& l = static_cast<MirroredLines*>(c)->lines;
            if (i < l.size()) l[i] = Line(*item);
        };
        ops.context = this;
    }
    void Fill(const AttributeList* list) {
        lines.clear();
        for (u32 i = 0; i < AttrListCount(list); ++i) lines.push_back(Line(list->items[i]));
    }
    // Empty when line i is the formatted instance i for every i.
    std::string Mismatch(const AttributeList* list) const {
        if (lines.size() != AttrListCount(list))
            return std::to_string(lines.size()) + " lines for " + std::to_string(AttrListCount(list)) + " instances";
        for (u32 i = 0; i < lines.size(); ++i)
            if (lines[i] != Line(list->items[i])) return "line " + std::to_string(i) + " is '" + lines[i] + "'";
        return "";
    }
};

}  // namespace attrtest
