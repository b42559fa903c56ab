// The items of a users-file record (see usersfile.h): tokens, the
// "name = value" states, and each value read by its import type.
#include <cstring>

#include "base/convert.h"
#include "model/attrvalue.h"
#include "rif/numberlength.h"
#include "rif/rifbytes.h"
#include "shared/importcount.h"
#include "usersfile/usersfile.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool AtEnd(const char* p) { return *p == '\n' || *p == '\0'; }

// A decimal number from its leading digits (what follows them is left, so
// "0x10" is 0). false when it does not fit 32 bits.
bool LeadingDecimal(const char* text, u32* value) {
    unsigned long long v = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        v = v * 10 + u32(*text - '0');
        if (v > 0xFFFFFFFFull) return false;
    }
    *value = u32(v);
    return true;
}

// A number type's value: a decimal when the token begins with a digit,
// else one of the attribute's named values in the import dictionary.
void NumberValue(const UsersFileParse* parse, ImportItem* item, const char* token) {
    u32 number = 0;
    if (*token >= '0' && *token <= '9') {
        if (!LeadingDecimal(token, &number)) {
            ImportLogError("Parse Error: Number '%s' out of range for attribute '%s'\n", token, item->name);
            item->error = 1;
            return;
        }
    } else {
        const i32 found = DictGetValueNumber(item->name, token, parse->importValues);
        if (found == -1) {
            ImportLogError("DataBase Error: Could not find attribute value '%s' for attribute '%s' in Import "
                           "dictionary\n",
                           token, item->name);
            item->error = 1;
            return;
        }
        number = u32(found);
        item->valueNumber = number;
    }
    RifPutU32(item->value, number);
    item->length = ImportNumberLength(item->type);
}

// An address, or the u32 0 and an address for type 18.
void AddressValue(ImportItem* item, const char* token, bool withForm) {
    u32 address = 0;
    if (!ParseDottedQuad(token, &address)) {
        ImportLogError("Parse Error: Invalid IP address '%s' for attribute '%s'\n", token, item->name);
        item->error = 1;
        return;
    }
    u8* at = item->value;
    if (withForm) {
        RifPutU32(at, 0);
        at += 4;
    }
    RifPutU32(at, address);
    item->length = withForm ? 8 : 4;
}

// Fills the item from the token by its import type. false for a type no
// value of a users file can have (logged and counted).
bool FillValue(const UsersFileParse* parse, ImportItem* item, const char* token) {
    const u32 n = u32(std::strlen(token));
    switch (item->type) {
        case kAttrText:
        case kAttrTextToo:
            if (n > kUsersFileTextValueMax) {
                ImportLogError("Parse Error: Value of attribute '%s' longer than %lu characters\n", item->name,
                               (unsigned long)kUsersFileTextValueMax);
                item->error = 1;
                return true;
            }
            std::memcpy(item->value, token, n + 1);
            item->length = u16(n + 1);
            return true;
        case kAttrInteger:
        case kAttrHex32:
        case kAttrHex8:
        case kAttrDecimal8:
        case kAttrHex16:
        case kAttrDecimal16: NumberValue(parse, item, token); return true;
        case kAttrAddress: AddressValue(item, token, false); return true;
        case kAttrAddressOrPool: AddressValue(item, token, true); return true;
        case kAttrOctets: {
            u32 count = 0;
            if (AttrParseHexString(item->value, sizeof item->value, &count, token) != 0) {
                ImportLogError("DataBase Error: Invalid hexadecimal string '%s'\n", token);
                item->error = 1;
                return true;
            }
            item->length = u16(count);
            return true;
        }
        case kAttrDate: {
            u32 seconds = 0;
            if (UsersFileParseDate(token, &seconds) != 0) {
                ImportLogError("Parse Error: Invalid date '%s' for attribute '%s'\n", token, item->name);
                item->error = 1;
                return true;
            }
            RifPutU32(item->value, seconds);
            item->length = 4;
            return true;
        }
        case kAttrIpxOrPool: {
            u32 network = 0;
            if (AttrParseHexNumber(&network, token) != 0) {
                ImportLogError("Parse Error: Invalid IPX network '%s' for attribute '%s'\n", token, item->name);
                item->error = 1;
                return true;
            }
            RifPutU32(item->value, 0);
            RifPutU32(item->value + 4, network);
            item->length = 8;
            return true;
        }
        default:
            ImportLogError("Parse Error: Unable to determine attribute type for attribute '%s'\n", item->name);
            return false;
    }
}

void Append(ImportItem** items, ImportItem* item) {
    while (*items) items = &(*items)->next;
    *items = item;
}

}  // namespace

int UsersFileReadToken(char* buffer, const char** cursor) {
    const char* p = *cursor;
    u32 n = 0;
    bool tooLong = false;
    auto keep = [&](char c) {
        if (n < kUsersFileTokenMax) buffer[n++] = c;
        else tooLong = true;
    };
    if (*p == '"') {
        for (++p; *p && *p != '"' && *p != '\n'; ++p) keep(*p);
        if (*p == '"') ++p;
    } else {
        for (; *p && *p != ' ' && *p != '\t' && *p != '\n' && *p != ',' && *p != '='; ++p) keep(*p);
    }
    buffer[n] = '\0';
    *cursor = p;
    return tooLong ? -1 : 0;
}

ImportItem* UsersFileNewItem(const UsersFileParse* parse, const char* name, u32 number, u32 type) {
    auto* item = static_cast<ImportItem*>(parse->allocator->alloc(sizeof(ImportItem)));
    if (!item) return nullptr;
    std::memset(item, 0, sizeof *item);
    std::strncpy(item->name, name, sizeof item->name - 1);
    item->number = number;
    item->type = type;
    return item;
}

void UsersFileFreeItems(const UsersFileParse* parse, ImportItem* items) {
    while (items) {
        ImportItem* next = items->next;
        // A password may be in it, in clear or masked.
        std::memset(items->value, 0, sizeof items->value);
        parse->allocator->free(items);
        items = next;
    }
}

int UsersFileParseItems(const UsersFileParse* parse, const char** cursor, ImportItem** items) {
    enum class State { Name, Equals, Value } state = State::Name;
    const char* p = *cursor;
    char token[kUsersFileTokenMax + 1];
    char name[kUsersFileTokenMax + 1] = "";
    i32 attr = -1;
    bool skip = false;
    int result = 0;
    for (;;) {
        while (IsSeparator(*p)) ++p;
        if (AtEnd(p)) {
            if (state == State::Equals) {
                ImportLogError("Parse Error: Missing '=' after attribute '%s'\n", name);
                result = -1;
            } else if (state == State::Value) {
                ImportLogError("Parse Error: Missing value after attribute '%s'\n", name);
                result = -1;
            }
            break;
        }
        if (state == State::Equals) {
            if (*p != '=') {
                ImportLogError("Parse Error: Missing '=' after attribute '%s'\n", name);
                result = -1;
                break;
            }
            ++p;
            state = State::Value;
            continue;
        }
        if (UsersFileReadToken(token, &p) != 0) {
            ImportLogError("Parse Error: Token longer than %lu characters\n", (unsigned long)kUsersFileTokenMax);
            result = -1;
            break;
        }
        if (state == State::Name) {
            if (std::strlen(token) > kDictNameMax) {
                ImportLogError("Parse Error: Attribute name longer than %lu characters\n", (unsigned long)kDictNameMax);
                result = -1;
                break;
            }
            std::memcpy(name, token, sizeof name);
            attr = DictFindAttr(token, parse->importAttrs);
            skip = attr < 0;
            if (skip) ImportLogError("DataBase Error: Could not find attribute '%s' in Import dictionary\n", token);
            else if (parse->ignoreAttributes && parse->importAttrs->entries[attr].number != kUsersFilePasswordNumber)
                skip = true;
            state = State::Equals;
            continue;
        }
        state = State::Name;
        if (skip) continue;
        const DictAttr& a = parse->importAttrs->entries[attr];
        ImportItem* item = UsersFileNewItem(parse, a.name, a.number, a.type);
        if (!item) {
            ImportLogError("Error: Not enough memory for the items of a user record\n");
            result = -1;
            break;
        }
        if (!FillValue(parse, item, token)) {
            UsersFileFreeItems(parse, item);
            result = -1;
            break;
        }
        Append(items, item);
    }
    *cursor = p;
    return result;
}
