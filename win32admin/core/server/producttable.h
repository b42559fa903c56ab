// The make/model list of RAS clients: ProductEntry, ProductTable and the
// reading of the server's products reply into a table. Portable.
#pragma once
#include <cstddef>

#include "base/blockalloc.h"
#include "wire/msgcodec.h"

struct ProductEntry {
    char name[32];    // at most 31 characters
    u32 helpContext;  // topic in "RadUzed.hlp"; 0 when the server gave none
};

// count, then room for the count the server announced plus one entry.
struct ProductTable {
    u32 count;
    ProductEntry entries[1];
};

enum ProductParseResult : u16 {
    kProductParsed = 0,
    kProductNoCount = 1,   // the reply never gave the entry count
    kProductNoMemory = 2,  // the table could not be had (or its size would not fit)
};

// Bytes of a table with room for count + 1 entries; 0 when that size would
// not fit in 31 bits.
u32 ProductTableSize(u32 count);

// Reads the fields after the reply header. Until the count (a tag-1 field
// of 4 bytes) arrives every field is skipped; then tag 5 names the current
// entry (cut to 31 characters), tag 10 gives its help context and tag 9
// ends it: a named entry is kept, an unnamed one is cleared and reused.
// The walk ends at the end tag or once more entries were ended than the
// count announced. On kProductParsed *table is the new table.
ProductParseResult ProductParseReply(MsgBuffer* reply, const BlockAllocator* allocator, ProductTable** table);

// The first entry whose name equals name, ignoring the case of ASCII
// letters; NULL when none (or no table).
const ProductEntry* ProductTableFind(const ProductTable* table, const char* name);
