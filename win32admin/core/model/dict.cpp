// The dictionary's tables and lookups (see dict.h).
#include "model/dict.h"

#include <cstddef>
#include <cstring>

#include "base/textcase.h"

namespace {

// The count is widened to 64 bits before 1 is added, so 0xFFFFFFFF cannot wrap to 0 and yield a
// tiny size. Callers must treat a result of 0 as a refusal.
u32 TableSize(u32 count, size_t header, size_t entry) {
    const unsigned long long size = header + (static_cast<unsigned long long>(count) + 1) * entry;
    return size > 0x7FFFFFFFull ? 0 : static_cast<u32>(size);
}

}  // namespace

// The offset of entries is used rather than sizeof the table, which already contains one entry and
// would count it twice.
u32 DictAttrTableSize(u32 count) { return TableSize(count, offsetof(DictAttrTable, entries), sizeof(DictAttr)); }

u32 DictValueTableSize(u32 count) {
    return TableSize(count, offsetof(DictValueTable, entries), sizeof(DictValue));
}

i32 DictFindAttr(const char* name, const DictAttrTable* attrs) {
    if (attrs == nullptr || name == nullptr) return -1;
    for (u32 i = 0; i < attrs->count; ++i)
        if (std::strcmp(attrs->entries[i].name, name) == 0) return static_cast<i32>(i);
    return -1;
}

// Where several attributes share a number, the first in the server's order wins. The whole 32-byte
// array is copied, so nameOut must have room for all of it.
i32 DictGetAttrName(u32 number, char* nameOut, const DictAttrTable* attrs) {
    if (attrs == nullptr) return -1;
    for (u32 i = 0; i < attrs->count; ++i) {
        if (attrs->entries[i].number == number) {
            std::memcpy(nameOut, attrs->entries[i].name, sizeof attrs->entries[i].name);
            return 0;
        }
    }
    return -1;
}

i32 DictFindFirstValue(const char* attrName, const DictValueTable* values) {
    if (values == nullptr || attrName == nullptr) return -1;
    for (u32 i = 0; i < values->count; ++i)
        if (std::strcmp(values->entries[i].attrName, attrName) == 0) return static_cast<i32>(i);
    return -1;
}

i32 DictGetValueName(const char* attrName, u32 number, char* nameOut, const DictValueTable* values) {
    // Cleared before the other arguments are checked, so the caller gets an empty text even with a
    // NULL table. For the same reason nameOut must not be the buffer that holds attrName.
    nameOut[0] = '\0';
    const i32 first = DictFindFirstValue(attrName, values);
    if (first < 0) return -1;
    for (u32 i = static_cast<u32>(first); i < values->count; ++i) {
        const DictValue& v = values->entries[i];
        // Ends at the first entry of another attribute. A later run of the same name is not
        // reached, unlike in DictGetValueNumber, which scans the whole table.
        if (std::strcmp(v.attrName, attrName) != 0) break;
        if (v.number == number) {
            std::memcpy(nameOut, v.valueName, sizeof v.valueName);
            return 0;
        }
    }
    return -1;
}

i32 DictGetValueNumber(const char* attrName, const char* valueName, const DictValueTable* values) {
    if (values == nullptr || attrName == nullptr || valueName == nullptr) return -1;
    for (u32 i = 0; i < values->count; ++i) {
        const DictValue& v = values->entries[i];
        if (std::strcmp(v.attrName, attrName) == 0 && std::strcmp(v.valueName, valueName) == 0)
            return static_cast<i32>(v.number);
    }
    return -1;
}

void DictMarkValuedAttrs(DictAttrTable* attrs, const DictValueTable* values) {
    if (attrs == nullptr) return;
    for (u32 i = 0; i < attrs->count; ++i) {
        DictAttr& a = attrs->entries[i];
        // Reset first, so the marking can be repeated with another value table; with a NULL one
        // every attribute ends at 0.
        a.hasValues = 0;
        for (u32 j = 0; values && j < values->count; ++j) {
            // Because case is ignored here, an attribute "B" is marked by values of "b", although
            // DictFindFirstValue("B") does not find them.
            if (TextCompareNoCase(a.name, values->entries[j].attrName) == 0) {
                a.hasValues = 1;
                break;
            }
        }
    }
}
