// Fetching dictionaries from the server (see dictfetch.h).
#include "model/dictfetch.h"

#include <cstring>

#include "wire/replycopy.h"
#include "wire/serviceids.h"

namespace {

// Which of an entry's tags arrived since the last tag 14.
constexpr unsigned kSeenName = 0x1;
// The middle bits depend on the phase: kSeenSecond is tag 11 for attributes and tag 10 for values,
// kSeenThird is tag 12 for attributes and tag 11 for values.
constexpr unsigned kSeenSecond = 0x2;
constexpr unsigned kSeenThird = 0x4;
constexpr unsigned kSeenFlags = 0x8;
// All four bits make 0xF. An entry that got tags 9, 11 and 13 but not 12 stands at 0xB and is not
// counted.
constexpr unsigned kSeenAll = kSeenName | kSeenSecond | kSeenThird | kSeenFlags;

// A name field (cut to 31 characters) into the entry and the resume name.
unsigned TakeName(char (&dst)[32], char (&resume)[32], const u8* data, u16 length) {
    ReplyCopyText(dst, sizeof dst, data, length);
    // The cut name, not the full one from the wire, is what the next request resumes after. It is
    // stored as soon as the field is read, so even an entry that never completes moves the resume
    // point.
    std::memcpy(resume, dst, sizeof dst);
    return kSeenName;
}

// A 4-byte field into *out (flags keep the low 16 bits): bit, or 0 for a
// field of another length, which is ignored.
template <class T>
unsigned TakeU32(T* out, const u8* data, u16 length, unsigned bit) {
    // Returning 0 leaves the bit unset, so a field of the wrong length keeps its entry from
    // counting unless a good one follows before tag 14.
    if (length != 4) return 0;
    *out = static_cast<T>(MsgGetU32(data));
    return bit;
}

// Characters of a text field before its NUL or its end.
u32 FieldTextLength(const u8* data, u16 length) {
    // The search is bounded by length because a text field need not carry a NUL.
    const void* nul = std::memchr(data, 0, length);
    return nul ? static_cast<u32>(static_cast<const u8*>(nul) - data) : length;
}

// The batch walk shared by both phases; apply(entry, tag, data, length)
// fills the entry being built and returns the kSeen bit of the tag (0 for
// a tag the phase ignores).
template <class Table, class Apply>
DictBatchResult ReadBatch(MsgBuffer* reply, const BlockAllocator* allocator, Table** table, u32* slots,
                          u32 (*sizeOf)(u32), Apply apply) {
    constexpr size_t kEntrySize = sizeof((*table)->entries[0]);
    // Entries of earlier batches stay in front, so a new batch is appended after them.
    u32 done = *table ? (*table)->count : 0;
    u32 expected = 0;
    bool known = false, reachedExpected = false;
    // Not kept between calls: an entry left unfinished at the end of one reply has to arrive whole
    // in the next.
    unsigned seen = 0;
    for (;;) {
        u16 tag = 0, length = 0;
        const u8* data = nullptr;
        MsgNextField(reply, &tag, &data, &length);
        if (tag == 0) break;
        if (tag == 15) {
            if (length != 4) continue;
            const u32 batch = MsgGetU32(data);
            // An empty batch ends the phase. *table may still be null here, if no earlier batch
            // created it; DictFetch makes up an empty table later.
            if (batch == 0) {
                if (*table) (*table)->count = done;
                return kDictBatchLast;
            }
            // Grow to done + batch entries and the spare one; the entry
            // being built (in the spare slot) moves along.
            const unsigned long long total = static_cast<unsigned long long>(done) + batch;
            // The sum is taken in 64 bits so that it cannot wrap, and it must stay below
            // 0xFFFFFFFF because total + 1 is stored in a u32 further down. A size of 0 from
            // sizeOf counts as not fitting.
            const u32 size = total < 0xFFFFFFFFull ? sizeOf(static_cast<u32>(total)) : 0;
            Table* grown = size ? static_cast<Table*>(allocator->alloc(size)) : nullptr;
            // *table still holds the old block at this point, so the caller keeps ownership and
            // must free it.
            if (grown == nullptr) return kDictBatchNoMemory;
            if (*table) {
                // The smaller of the two rooms is copied, since a table can also shrink. If 5
                // entries were announced but 2 arrived, slots is 6; a next batch of 1 gives total
                // 3 and room for 4, so only 4 are copied.
                const u32 keep = *slots < total + 1 ? *slots : static_cast<u32>(total + 1);
                std::memcpy(grown->entries, (*table)->entries, keep * kEntrySize);
                allocator->free(*table);
            }
            *table = grown;
            *slots = static_cast<u32>(total + 1);
            // Counts from the start of the table, not of the batch: with 2 entries done and a
            // batch of 2, reading stops at 4.
            expected = static_cast<u32>(total);
            known = true;
            continue;
        }
        // Before the count there is no slot reserved for an entry, so earlier fields are dropped.
        if (!known) continue;
        auto& entry = (*table)->entries[done];
        if (tag == 14) {
            // Tag 14 closes an entry. Only a complete one advances done; otherwise the same slot
            // is cleared and filled again.
            if (seen == kSeenAll) ++done;
            seen = 0;
            // After the last announced entry done equals expected, so this clears the spare slot.
            // Without the extra entry in the allocation it would write past the block.
            std::memset(&(*table)->entries[done], 0, kEntrySize);
        } else {
            seen |= apply(entry, tag, data, length);
        }
        if (done == expected) {
            reachedExpected = true;
            break;
        }
    }
    if (!known) return kDictBatchNoCount;
    (*table)->count = done;
    // The limit covers all batches together and is tested after the batch is stored, so the table
    // may exceed it by part of a batch. Exactly kDictMaxEntries entries still ask for more.
    if (done > kDictMaxEntries) return kDictBatchLast;
    if (reachedExpected) {
        // Only the single field right behind the last counted entry is looked at. If the reply ran
        // out before the announced number, this is skipped and another batch is requested.
        u16 tag = 0;
        MsgNextField(reply, &tag, nullptr, nullptr);
        if (tag == 8) return kDictBatchLast;
    }
    return kDictBatchMore;
}

// One request of the dictionary service, sent again while the server
// answers a non-zero status, kDictSendAttempts times in all. true with the
// reply (after its header); false with the reason in *failed.
bool Request(const MsgExchange* x, u16 operation, const char* fileName, const char* name9, const char* name10,
             MsgBuffer* reply, DictFetchResult* failed) {
    // Both messages are set up anew for each attempt. They use the shared gRequestBuffer and
    // gReplyBuffer, so a reply has to be read completely before the next request is made.
    for (u32 attempt = 0; attempt < kDictSendAttempts; ++attempt) {
        MsgBuffer request;
        MsgInitRequest(&request, gRequestBuffer, kMsgBufferSize, nullptr);
        MsgInitReply(reply, gReplyBuffer, kMsgBufferSize, nullptr);
        MsgBegin(&request, 0, SvcDictionary, operation);
        MsgAddString(&request, 6, fileName);
        MsgAddString(&request, 9, name9);
        MsgAddString(&request, 10, name10);
        u16 status = 0;
        // A non-zero return is a failed exchange and gives up at once; only a status the server
        // answered leads to another attempt.
        if (x->exchange(x->context, &request, reply, &status)) {
            *failed = kDictNotSent;
            return false;
        }
        if (status == 0) return true;
    }
    *failed = kDictNoDefinition;
    return false;
}

// Whether a batch that did not end its phase fails the fetch: not when
// another batch follows; a reply without its count, with *failed
// kDictNoDefinition; a table that could not grow, with kDictNoMemory.
bool BatchFails(DictBatchResult r, DictFetchResult* failed) {
    // Callers must deal with kDictBatchLast first: here it would count as a failure and leave
    // *failed as it was.
    if (r == kDictBatchNoCount) *failed = kDictNoDefinition;
    if (r == kDictBatchNoMemory) *failed = kDictNoMemory;
    return r != kDictBatchMore;
}

template <class Table>
bool EnsureTable(const BlockAllocator* allocator, Table** table, u32 (*sizeOf)(u32)) {
    // A phase that ended on an empty first batch has created no table; sizeOf(0) gives a block
    // without entries, so callers get a table rather than null.
    if (*table == nullptr) *table = static_cast<Table*>(allocator->alloc(sizeOf(0)));
    return *table != nullptr;
}

}  // namespace

DictBatchResult DictReadAttrBatch(MsgBuffer* reply, const BlockAllocator* allocator, DictAttrTable** table,
                                  u32* slots, DictResume* resume) {
    return ReadBatch(reply, allocator, table, slots, DictAttrTableSize,
                     [resume](DictAttr& e, u16 tag, const u8* data, u16 length) -> unsigned {
                         switch (tag) {
                             case 9:
                                 resume->haveAttr = true;
                                 return TakeName(e.name, resume->attrName, data, length);
                             case 11:
                                 return TakeU32(&e.number, data, length, kSeenSecond);
                             case 12:
                                 return TakeU32(&e.type, data, length, kSeenThird);
                             case 13:
                                 return TakeU32(&e.flags, data, length, kSeenFlags);
                         }
                         return 0;
                     });
}

DictBatchResult DictReadValueBatch(MsgBuffer* reply, const BlockAllocator* allocator, DictValueTable** table,
                                   u32* slots, DictResume* resume) {
    return ReadBatch(reply, allocator, table, slots, DictValueTableSize,
                     [resume](DictValue& e, u16 tag, const u8* data, u16 length) -> unsigned {
                         switch (tag) {
                             case 9:
                                 resume->haveAttr = true;
                                 // A new attribute name makes the old value name stale. Until its
                                 // own tag 10 arrives the pair is incomplete, which DictFetch
                                 // checks before it resumes.
                                 resume->haveValue = false;
                                 return TakeName(e.attrName, resume->attrName, data, length);
                             case 10:
                                 resume->haveValue = true;
                                 // The bit TakeName returns is dropped on purpose: it is
                                 // kSeenName, already used by tag 9, and with it a value entry
                                 // could never reach kSeenAll.
                                 TakeName(e.valueName, resume->valueName, data, length);
                                 return kSeenSecond;
                             case 11:
                                 return TakeU32(&e.number, data, length, kSeenThird);
                             case 13:
                                 return TakeU32(&e.flags, data, length, kSeenFlags);
                         }
                         return 0;
                     });
}

void DictFreeTablesWith(const BlockAllocator* allocator, DictAttrTable** attrs, DictValueTable** values) {
    if (*attrs) allocator->free(*attrs);
    if (*values) allocator->free(*values);
    *attrs = nullptr;
    *values = nullptr;
}

DictFetchResult DictFetch(const char* fileName, const MsgExchange* exchange, const BlockAllocator* allocator,
                          DictAttrTable** attrs, DictValueTable** values) {
    *attrs = nullptr;
    *values = nullptr;
    // Overwritten by Request or BatchFails on their failure paths, so the value returned at fail
    // names the step that went wrong.
    DictFetchResult failed = kDictNotSent;
    DictResume resume = {};
    u32 slots = 0;
    for (;;) {
        MsgBuffer reply;
        // The first pass has no name yet and asks from the beginning; later ones pass the last
        // attribute name received.
        if (!Request(exchange, 2, fileName, resume.haveAttr ? resume.attrName : nullptr, nullptr, &reply, &failed))
            goto fail;
        const DictBatchResult r = DictReadAttrBatch(&reply, allocator, attrs, &slots, &resume);
        if (r == kDictBatchLast) break;
        if (BatchFails(r, &failed)) goto fail;
    }

    // The value phase builds its own table and must not inherit the last attribute name, which has
    // no value name to go with it.
    resume = {};
    slots = 0;
    for (bool first = true;; first = false) {
        // The two resume names travel together; with only one known there
        // is nothing to continue after.
        if (!first && resume.haveAttr != resume.haveValue) break;
        const bool both = resume.haveAttr && resume.haveValue;
        MsgBuffer reply;
        if (!Request(exchange, 4, fileName, both ? resume.attrName : nullptr, both ? resume.valueName : nullptr,
                     &reply, &failed))
            goto fail;
        const DictBatchResult r = DictReadValueBatch(&reply, allocator, values, &slots, &resume);
        if (r == kDictBatchLast) break;
        if (BatchFails(r, &failed)) goto fail;
    }

    if (!EnsureTable(allocator, attrs, DictAttrTableSize) || !EnsureTable(allocator, values, DictValueTableSize)) {
        failed = kDictNoMemory;
        goto fail;
    }
    // Needs both tables complete, as a value may arrive in a later batch than others of its
    // attribute.
    DictMarkValuedAttrs(*attrs, *values);
    return kDictFetched;

// Shared exit for both phases: a failure among the values also drops the attribute table that was
// already complete.
fail:
    DictFreeTablesWith(allocator, attrs, values);
    return failed;
}

// Walks the reply twice, first to add up the size and then to copy, so one allocation of the exact
// size is enough. Unlike the dictionary batches, this request is sent once and not repeated on a
// refusal.
int DictFetchFileList(const MsgExchange* exchange, const BlockAllocator* allocator, char** list, u32* count) {
    *list = nullptr;
    *count = 0;
    MsgBuffer request, reply;
    MsgInitRequest(&request, gRequestBuffer, kMsgBufferSize, nullptr);
    MsgInitReply(&reply, gReplyBuffer, kMsgBufferSize, nullptr);
    MsgBegin(&request, 0, SvcDictionary, 6);
    u16 status = 0;
    if (exchange->exchange(exchange->context, &request, &reply, &status)) return 0;

    const u16 fieldsStart = reply.position;
    u32 names = 0, bytes = 0;
    for (;;) {
        u16 tag = 0, length = 0;
        const u8* data = nullptr;
        MsgNextField(&reply, &tag, &data, &length);
        if (tag == 0) break;
        // May stand anywhere in the reply and overrides the header's status, so status is tested
        // only after the whole walk.
        if (tag == 8 && length >= 2) status = MsgGetU16(data);
        if (tag == 6) {
            const u32 n = FieldTextLength(data, length);
            // Each name takes its characters and a NUL: two names of 10 characters give 22 bytes.
            if (n) ++names, bytes += n + 1;
        }
    }
    if (status) return 0;
    // The extra byte is the second NUL that ends the list; a list without names is a block of just
    // that byte.
    char* block = static_cast<char*>(allocator->alloc(bytes + 1));
    if (block == nullptr) return 0;

    // Back to the first field after the header for the copying pass.
    reply.position = fieldsStart;
    u32 at = 0;
    for (;;) {
        u16 tag = 0, length = 0;
        const u8* data = nullptr;
        MsgNextField(&reply, &tag, &data, &length);
        if (tag == 0) break;
        if (tag != 6) continue;
        // This pass must pick the same fields and lengths as the first one, or the copy would not
        // match the block's size.
        const u32 n = FieldTextLength(data, length);
        if (n == 0) continue;
        std::memcpy(block + at, data, n);
        block[at + n] = '\0';
        at += n + 1;
    }
    block[at] = '\0';
    *list = block;
    *count = names;
    return 1;
}
