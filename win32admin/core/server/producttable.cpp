// The make/model list (see producttable.h).
#include "server/producttable.h"

#include <cstring>

#include "base/textcase.h"
#include "wire/replycopy.h"

// Room for count entries and one spare. The sum is done in 64 bits, so a count of 0xFFFFFFFF
// cannot wrap to a small size; it gives 0, which ProductParseReply reports as kProductNoMemory.
u32 ProductTableSize(u32 count) {
    unsigned long long size = offsetof(ProductTable, entries) + (static_cast<unsigned long long>(count) + 1) *
                                                                     sizeof(ProductEntry);
    return size > 0x7FFFFFFFull ? 0 : static_cast<u32>(size);
}

ProductParseResult ProductParseReply(MsgBuffer* reply, const BlockAllocator* allocator, ProductTable** table) {
    *table = nullptr;
    ProductTable* t = nullptr;
    u32 announced = 0, ended = 0;
    bool named = false;
    for (;;) {
        u16 tag = 0, length = 0;
        const u8* data = nullptr;
        MsgNextField(reply, &tag, &data, &length);
        if (tag == 0) break;
        if (t == nullptr) {
            // Everything before a four-byte count is skipped, since there is no table yet to put
            // it in.
            if (tag != 1 || length != 4) continue;
            announced = MsgGetU32(data);
            u32 size = ProductTableSize(announced);
            t = size ? static_cast<ProductTable*>(allocator->alloc(size)) : nullptr;
            if (t == nullptr) return kProductNoMemory;
            continue;
        }
        // ended is the index of the entry being filled. With 2 announced there are entries 0 to 2;
        // a third finished entry makes ended 3 and leaves the loop before entries[3] is touched.
        ProductEntry* e = &t->entries[ended];
        if (tag == 5) {
            ReplyCopyText(e->name, sizeof e->name, data, length);
            named = true;
        } else if (tag == 10) {
            if (length >= 4) e->helpContext = MsgGetU32(data);
        } else if (tag == 9) {
            if (named) {
                ++ended;
                named = false;
                if (ended > announced) break;  // the one spare entry is used
            } else {
                // An end without a name is not counted and its slot is used again, so a
                // helpContext already stored there must not pass to the next entry.
                std::memset(e, 0, sizeof *e);
            }
        }
    }
    if (t == nullptr) return kProductNoCount;
    // The finished entries, not the announced number: a last entry without its tag 9 is left out,
    // and the spare can make the count one more than announced.
    t->count = ended;
    *table = t;
    return kProductParsed;
}

const ProductEntry* ProductTableFind(const ProductTable* table, const char* name) {
    if (table == nullptr || name == nullptr) return nullptr;
    for (u32 i = 0; i < table->count; ++i)
        if (TextCompareNoCase(table->entries[i].name, name) == 0) return &table->entries[i];
    return nullptr;
}
