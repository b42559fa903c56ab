// libFuzzer target of the users-file reader: any bytes read as a users
// file, every record read and parsed into its items through a small import,
// product and master dictionary (Ignore attributes and PAP only taking
// turns), the reader's and the record's bounds checked after every record
// and every item freed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "testing/fuzz_input.h"
#include "usersfile/usersfile.h"

namespace {

int gLive;
void* Alloc(u32 size) {
    ++gLive;
    return std::calloc(1, size);
}
void Free(void* p) {
    if (p) --gLive;
    std::free(p);
}
const BlockAllocator kAllocator = {Alloc, Free};

u32 Salt() { return 0x12345678; }

struct Attr {
    const char* name;
    u32 number;
    u32 type;
    u16 flags;
};

DictAttrTable* Attrs(const Attr* rows, u32 n) {
    auto* t = static_cast<DictAttrTable*>(std::calloc(1, DictAttrTableSize(n)));
    for (u32 i = 0; i < n; ++i) {
        DictAttr& a = t->entries[t->count++];
        std::strncpy(a.name, rows[i].name, sizeof a.name - 1);
        a.number = rows[i].number;
        a.type = rows[i].type;
        a.flags = rows[i].flags;
    }
    return t;
}

// Every value type the import dictionary can give, and one it cannot.
const Attr kImport[] = {{"Password", 2, 0, 1},  {"Service-Type", 6, 1, 5}, {"Address", 8, 2, 4},  {"Octets", 25, 10, 4},
                        {"Byte", 28, 14, 4},    {"Word", 62, 12, 4},       {"Hex", 63, 13, 4},    {"Date", 21, 19, 1},
                        {"Ipx", 23, 20, 4},     {"Text", 11, 16, 4},       {"Pool", 88, 18, 4},   {"Odd", 99, 7, 4},
                        {"Orphan", 200, 0, 4}};
const Attr kProduct[] = {{"User-Password", 2, 0, 1}, {"Service-Type", 6, 1, 5}, {"Framed-IP-Address", 8, 2, 4},
                         {"Class", 25, 10, 4},       {"Idle", 28, 14, 4},       {"Port", 62, 12, 4},
                         {"Hex", 63, 13, 4},         {"Expiration", 21, 19, 1}, {"Ipx", 23, 20, 4},
                         {"Filter-Id", 11, 16, 4},   {"Pool", 88, 18, 4},       {"Odd", 99, 7, 4}};
const Attr kMaster[] = {{"Service-Type", 6, 1, 5}, {"Framed-IP-Address", 8, 18, 4}, {"Class", 25, 10, 4},
                        {"Filter-Id", 11, 0, 4}};

const DictValueTable* Values() {
    static DictValueTable* t = [] {
        auto* v = static_cast<DictValueTable*>(std::calloc(1, DictValueTableSize(2)));
        std::strcpy(v->entries[0].attrName, "Service-Type");
        std::strcpy(v->entries[0].valueName, "Framed-User");
        v->entries[0].number = 2;
        v->count = 1;
        return v;
    }();
    return t;
}

void CheckItems(const ImportItem* items) {
    for (const ImportItem* i = items; i; i = i->next) {
        FuzzCheck(std::memchr(i->name, '\0', sizeof i->name) != nullptr);
        FuzzCheck(i->length <= sizeof i->value);
        if (i->type == 6 && !i->error) FuzzCheck(i->length == 128);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DictAttrTable* importAttrs = Attrs(kImport, sizeof kImport / sizeof kImport[0]);
    static DictAttrTable* productAttrs = Attrs(kProduct, sizeof kProduct / sizeof kProduct[0]);
    static DictAttrTable* masterAttrs = Attrs(kMaster, sizeof kMaster / sizeof kMaster[0]);
    static UsersFileReader reader;
    static UsersFileRecord record;
    FuzzInput input{data, size, 0, 61};  // blocks that end inside lines and CR LF pairs
    reader = UsersFileReader{};
    reader.input = {&input, FuzzRead, FuzzRewind};
    for (int pass = 0; pass < 2; ++pass) {
        const UsersFileParse parse = {importAttrs, Values(), productAttrs, masterAttrs, &kAllocator, Salt,
                                      pass == 1 && size % 2 == 1, pass == 1};
        UsersFileRewind(&reader);
        while (UsersFileReadRecord(&reader, &record) == 0) {
            FuzzCheck(std::strlen(record.userName) <= kUsersFileNameMax);
            FuzzCheck(record.length <= kUsersFileRecordMax && record.text[record.length] == '\0');
            FuzzCheck(!record.refused || record.length == 0);
            FuzzCheck(reader.line.length <= kUsersFileLineMax && reader.line.text[reader.line.length] == '\0');
            ImportItem* check = nullptr;
            ImportItem* reply = nullptr;
            const int parsed = UsersFileParseRecord(&parse, &record, &check, &reply);
            if (parsed != 0) FuzzCheck(!check && !reply);
            CheckItems(check);
            CheckItems(reply);
            UsersFileFreeItems(&parse, check);
            UsersFileFreeItems(&parse, reply);
            FuzzCheck(gLive == 0);
        }
    }
    return 0;
}
