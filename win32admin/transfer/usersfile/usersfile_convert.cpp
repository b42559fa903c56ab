// A users-file record into its check and reply items, converted to this
// server's names and stored forms (see usersfile.h): the password, the
// import and product dictionaries' names, the list checks.
#include <cstring>
#include <initializer_list>

#include "model/attrvalue.h"
#include "model/md5.h"
#include "model/secret.h"
#include "rif/rifbytes.h"
#include "shared/importcount.h"
#include "usersfile/usersfile.h"

namespace {

constexpr u32 kPasswordLimit = kSecretMaskedSize - 1;  // 127 characters

void ConvertPassword(const UsersFileParse* parse, ImportItem* item) {
    std::strncpy(item->name, kUsersFilePasswordProperty, sizeof item->name - 1);
    char text[sizeof item->value + 1];
    const u32 length = item->length < sizeof item->value ? item->length : sizeof item->value;
    std::memcpy(text, item->value, length);
    text[length] = '\0';
    const u32 characters = u32(std::strlen(text));
    if (parse->papOnly) {
        Md5Digest(item->value, text, characters);
        item->type = kPasswordDigest;
        item->length = kMd5DigestSize;
    } else if (characters > kPasswordLimit) {
        ImportLogError("Parse Error: Password exceeds the maximum supported length of %lu characters\n",
                       (unsigned long)kPasswordLimit);
        item->error = 1;
    } else {
        MaskedSecret secret;
        SecretMaskSalted(text, &secret, parse->salt ? parse->salt() : 1, kSecretMaskedSize);
        RifPutU32(item->value, secret.salt);
        std::memcpy(item->value + 4, secret.masked, kSecretMaskedSize);
        SecretWipe(&secret, sizeof secret);
        item->type = kPasswordMasked;
        item->length = kSecretMaskedSize;
    }
    SecretWipe(text, sizeof text);
}

void ConvertName(const UsersFileParse* parse, ImportItem* item) {
    const i32 imported = DictFindAttr(item->name, parse->importAttrs);
    if (imported < 0) {
        ImportLogError("DataBase Error: Could not find ID for attribute '%s' in Import Dictionary. \n", item->name);
        item->error = 1;
        return;
    }
    const u32 number = parse->importAttrs->entries[imported].number;
    char product[32];
    if (DictGetAttrName(number, product, parse->productAttrs) != 0) {
        ImportLogError("DataBase Error: Could not find attribute Id '%d' in Product Dictionary. \n", int(number));
        item->error = 1;
        return;
    }
    std::memcpy(item->name, product, sizeof item->name);
    item->name[sizeof item->name - 1] = '\0';
    const i32 master = DictFindAttr(item->name, parse->masterAttrs);
    if (master < 0) {
        ImportLogWarning("Warning: attribute '%s' is not defined in the master dictionary\r\n", item->name);
        return;
    }
    if (parse->masterAttrs->entries[master].type == kAttrAddressOrPool && item->type == kAttrAddress) {
        const u32 address = RifNumberOf(item->value, item->length);
        RifPutU32(item->value, 0);
        RifPutU32(item->value + 4, address);
        item->type = kAttrAddressOrPool;
        item->length = 8;
    }
}

// "--Password" is one instance: the first password item of the record is
// taken, the others are left out with a warning.
void KeepFirstPassword(const UsersFileRecord* record, ImportItem* check, ImportItem* reply) {
    bool seen = false;
    for (ImportItem* list : {check, reply})
        for (ImportItem* item = list; item; item = item->next) {
            if (item->number != kUsersFilePasswordNumber) continue;
            if (!seen) {
                seen = true;
                continue;
            }
            if (item->error) continue;
            item->error = 1;
            ImportLogWarning("Warning: Only the first password of user '%s' is stored\r\n", record->userName);
        }
}

}  // namespace

void UsersFileConvertItems(const UsersFileParse* parse, ImportItem* items) {
    for (ImportItem* item = items; item; item = item->next) {
        if (item->error) continue;
        if (item->number == kUsersFilePasswordNumber) ConvertPassword(parse, item);
        else ConvertName(parse, item);
    }
}

void UsersFileCheckLists(const UsersFileParse* parse, const ImportItem* items, u16 listFlag) {
    for (const ImportItem* item = items; item; item = item->next) {
        const i32 i = DictFindAttr(item->name, parse->masterAttrs);
        if (i < 0) continue;
        const u16 flags = parse->masterAttrs->entries[i].flags;
        if (listFlag == 0x10 && !(flags & kDictCheckList))
            ImportLogWarning("Warning: attribute '%s' is not a valid check list attribute\r\n", item->name);
        if (listFlag == 0x20 && !(flags & kDictReturnList))
            ImportLogWarning("Warning: attribute '%s' is not a valid reply list attribute\r\n", item->name);
    }
}

int UsersFileParseRecord(const UsersFileParse* parse, const UsersFileRecord* record, ImportItem** checkItems,
                         ImportItem** replyItems) {
    *checkItems = *replyItems = nullptr;
    if (record->refused) return -1;  // the reader logged why
    const char* cursor = record->text;
    if (UsersFileParseItems(parse, &cursor, checkItems) != 0) {
        ImportLogLine("Parse Error: Could not process check list attributes in user record: '%s' \n", record->userName);
    } else if (*cursor != '\n') {
        ImportLogLine("Parse Error: Missing new-line character for user record: '%s' \n", record->userName);
    } else {
        ++cursor;
        if (UsersFileParseItems(parse, &cursor, replyItems) == 0) {
            KeepFirstPassword(record, *checkItems, *replyItems);
            UsersFileConvertItems(parse, *checkItems);
            UsersFileConvertItems(parse, *replyItems);
            UsersFileCheckLists(parse, *checkItems, 0x10);
            UsersFileCheckLists(parse, *replyItems, 0x20);
            return 0;
        }
        ImportLogLine("Parse Error: Could not process reply list attributes in user record: '%s' \n", record->userName);
    }
    UsersFileFreeItems(parse, *checkItems);
    UsersFileFreeItems(parse, *replyItems);
    *checkItems = *replyItems = nullptr;
    return -1;
}
