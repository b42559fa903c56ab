// Fetching dictionaries from the server's dictionary service (5): the
// attribute batches (operation 2), the named-value batches (operation 4),
// each resumed after the last name received, and the list of dictionary
// files (operation 6). Portable: the exchange and the allocator are given.
#pragma once
#include "base/blockalloc.h"
#include "model/dict.h"
#include "wire/msgexchange.h"

// Sends of one request while the server answers a non-zero status.
constexpr u32 kDictSendAttempts = 3;

// A phase ends once its table holds more entries than this.
constexpr u32 kDictMaxEntries = 32767;

enum DictFetchResult : u16 {
    kDictFetched = 0,
    kDictNoDefinition = 1,  // a reply without the count, or a server that kept refusing
    kDictNoMemory = 2,      // a table could not be had, or its size would not fit
    kDictNotSent = 3,       // the exchange failed (shown by nobody)
};

// The last names received, which the next request continues after.
struct DictResume {
    char attrName[32];
    char valueName[32];
    bool haveAttr;
    bool haveValue;
};

enum DictBatchResult : u16 {
    kDictBatchMore = 0,     // ask for the next batch
    kDictBatchLast = 1,     // the phase is complete
    kDictBatchNoCount = 2,  // the reply never gave the batch's count (tag 15)
    kDictBatchNoMemory = 3,
};

// Reads one batch reply (after its header) into *table, creating or growing
// it by the batch's count; *slots is the number of entries the block has
// room for. An entry counts when all its tags arrived since the last tag 14
// (attributes: 9 name, 11 number, 12 type, 13 flags; values: 9 attribute
// name, 10 value name, 11 number, 13 flags); one that does not is built
// again in the same slot. Names are cut to 31 characters. resume follows
// the last names read. Reading stops once the batch's entries are counted;
// a tag 8 right after them, a count of 0, or more than kDictMaxEntries
// entries in all make it the last batch. Never reads past the reply.
DictBatchResult DictReadAttrBatch(MsgBuffer* reply, const BlockAllocator* allocator, DictAttrTable** table,
                                  u32* slots, DictResume* resume);
DictBatchResult DictReadValueBatch(MsgBuffer* reply, const BlockAllocator* allocator, DictValueTable** table,
                                   u32* slots, DictResume* resume);

// Fetches the dictionary fileName (NULL: the master dictionary) through
// exchange: every attribute batch, then every named-value batch, then marks
// the attributes that have values. A request answered with a non-zero
// status is sent again, kDictSendAttempts times in all. On kDictFetched
// both tables are new blocks (count 0 for an empty part); on any other
// result both are NULL and nothing is left allocated.
DictFetchResult DictFetch(const char* fileName, const MsgExchange* exchange, const BlockAllocator* allocator,
                          DictAttrTable** attrs, DictValueTable** values);

// The dictionary files the server offers, as a new double-NUL-terminated
// list of the names (each tag-6 field, up to its NUL or its length; empty
// names are left out) and their count. 1 on success; 0 with *list NULL
// when the exchange fails, the status (header, replaced by a tag-8 u16)
// is not 0, or the list cannot be had.
int DictFetchFileList(const MsgExchange* exchange, const BlockAllocator* allocator, char** list, u32* count);

// Frees both tables (NULL is ignored) and sets the pointers to NULL.
void DictFreeTablesWith(const BlockAllocator* allocator, DictAttrTable** attrs, DictValueTable** values);
