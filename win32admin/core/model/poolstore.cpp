// The address-pool store (see poolstore.h): contexts on the global heap,
// records with their range sets, and the pool's server requests.
#include "model/poolstore.h"

#include <cstring>

#include "base/globalblock.h"
#include "model/nameset.h"
#include "model/storetext.h"
#include "server/dbrequests.h"
#include "server/dbsave.h"
#include "server/editlock.h"

// The functions below work on the context they are given and neither read nor set these two
// pointers, so whoever creates or destroys a context must keep them up to date.
PoolContext* gIpPoolContext = nullptr;
PoolContext* gIpxPoolContext = nullptr;

namespace {

PoolContext* CreateContext(const char* className) {
    auto* ctx = static_cast<PoolContext*>(GlobalBlockAlloc(sizeof(PoolContext)));
    if (!ctx) return nullptr;
    // At most 31 characters are written; the last byte keeps the zero the new block came with. The
    // records' NULL range sets rest on those zeros too.
    std::strncpy(ctx->className, className, sizeof ctx->className - 1);
    if (DbLoadClassNamesLocked(&ctx->names, ctx->className)) {
        // The sets in a half-made context may still be NULL, which the destroy step accepts.
        PoolDestroyContext(ctx);
        return nullptr;
    }
    return ctx;
}

// The save's properties, written into the scratch object.
u16 WritePool(const char* className, const char* scratchName, void* context) {
    // DbSaveByRename calls this back with the context PoolSave gave it. Everything goes to
    // scratchName and not to the record's own name, so a failure here leaves the stored pool as it
    // was.
    const PoolRecord& record = static_cast<PoolContext*>(context)->current;
    u16 status = DbSetProperty(className, scratchName, kPoolDescProperty, record.description, kPoolTextSize);
    if (status) return status;
    PoolRange* array = nullptr;
    u32 count = 0;
    status = PoolBuildRangeArray(&array, &count, record.ranges);
    if (status) return status;
    // At most 4,096 ranges of 8 bytes make 32,768, which fits the u16 length. Without ranges the
    // length is 0 and the property is still written.
    status = DbSetProperty(className, scratchName, kPoolRangesProperty, array,
                           static_cast<u16>(count * sizeof(PoolRange)));
    // The block is freed before the status is looked at, so a failed write does not leak it.
    GlobalBlockFree(array);
    return status;
}

}  // namespace

PoolContext* PoolCreateIpContext() { return CreateContext(kIpPoolClass); }
PoolContext* PoolCreateIpxContext() { return CreateContext(kIpxPoolClass); }

void PoolDestroyContext(PoolContext* ctx) {
    if (!ctx) return;
    // The sets go first, since their pointers live in the context block. A global that points to
    // this context still holds the old address afterwards.
    SetFree(ctx->names);
    SetFree(ctx->current.ranges);
    SetFree(ctx->saved.ranges);
    GlobalBlockFree(ctx);
}

u16 PoolGetNameSet(PoolContext* ctx, OrderedSet** set) {
    if (!ctx || !set) return kStoreMissingArgument;
    *set = ctx->names;
    return ctx->names ? 0 : kStoreNoSet;
}

u16 PoolResetRecord(PoolRecord* record, const char* name) {
    char upper[kPoolTextSize];
    // The name is copied out before the record is freed and zeroed, so it may point into the
    // record itself.
    StoreUpperName(upper, name ? name : "", kPoolTextSize - 1);
    SetFree(record->ranges);
    std::memset(record, 0, sizeof *record);
    std::memcpy(record->name, upper, sizeof upper);
    // If this fails the record keeps its name but has no range set, and the range functions then
    // treat it as having no pool.
    record->ranges = SetCreateGlobal();
    return record->ranges ? 0 : kStoreOutOfMemory;
}

u16 PoolCopyRecord(PoolRecord* dst, const PoolRecord* src) {
    // This frees and zeroes dst before src's ranges are read, so the two must be different
    // records. A failure later on leaves dst partly filled.
    u16 status = PoolResetRecord(dst, src->name);
    if (status) return status;
    std::memcpy(dst->description, src->description, kPoolTextSize);
    // A source without a set leaves dst with a new empty set, not with NULL.
    if (!src->ranges) return 0;
    // Each range is appended at the end, without the scan of the whole set that PoolInsertRange
    // makes for every node.
    for (void* r = SetGetNext(src->ranges, nullptr); r; r = SetGetNext(src->ranges, r)) {
        auto* node = static_cast<PoolRange*>(SetAllocNode(dst->ranges, sizeof(PoolRange)));
        if (!node) return kStoreOutOfMemory;
        *node = *static_cast<PoolRange*>(r);
        SetInsertBefore(dst->ranges, node, nullptr);  // src is in order already
    }
    return 0;
}

u16 PoolCreate(PoolContext* ctx, const char* name) {
    if (!ctx || !name || !ctx->names) return kStoreMissingArgument;
    char upper[kPoolNewNameLength + 1];
    const u32 n = StoreUpperName(upper, name, kPoolNewNameLength);
    // The server comes first: if it refuses the name, neither the record nor the name set has
    // changed.
    u16 status = DbCreate(ctx->className, upper, nullptr, nullptr);
    if (status) return status;
    status = PoolResetRecord(&ctx->current, upper);
    if (status) return status;
    // A 204 from here comes after the object was created and made current, so only its name is
    // absent from the set.
    return NameSetInsert(ctx->names, upper, n) ? kStoreOutOfMemory : 0;
}

u16 PoolDelete(PoolContext* ctx, const char* name) {
    if (!ctx || !name) return kStoreMissingArgument;
    char upper[kPoolTextSize];
    const u32 n = StoreUpperName(upper, name, kPoolTextSize - 1);
    u16 status = DbDelete(ctx->className, upper, nullptr, nullptr);
    if (status) return status;
    if (std::strcmp(upper, ctx->current.name) == 0) {
        // Both records are reset even if the first reset fails, and the name is still taken out
        // below, because the object is already gone from the server.
        status = PoolResetRecord(&ctx->current, nullptr);
        if (u16 s = PoolResetRecord(&ctx->saved, nullptr)) status = s;
    }
    if (ctx->names) {
        if (void* node = StoreFindName(ctx->names, upper, n)) {
            // The node is unlinked before it is freed, so the set never points to freed memory.
            SetRemoveNode(ctx->names, node);
            SetFreeNode(ctx->names, node);
        }
    }
    return status;
}

u16 PoolSelect(PoolContext* ctx, const char* name) {
    if (!ctx || !name) return kStoreMissingArgument;
    char upper[kPoolTextSize];
    const u32 n = StoreUpperName(upper, name, kPoolTextSize - 1);
    // The name is checked before the current record is reset, so an unknown name costs neither the
    // pool being edited nor a request.
    if (!ctx->names || !StoreFindName(ctx->names, upper, n)) return kStoreNameUnknown;
    u16 status = PoolResetRecord(&ctx->current, upper);
    if (status) return status;
    status = PoolLoadRecord(ctx);
    if (status) return status;
    return PoolCopyRecord(&ctx->saved, &ctx->current);
}

// Expects a record fresh from PoolResetRecord: ranges still in the set would overlap the loaded
// ones and end the load with 208.
u16 PoolLoadRecord(PoolContext* ctx) {
    PoolRecord& record = ctx->current;
    if (!record.ranges) return kStoreNoSet;
    // One lock spans both reads. Every return below has to release it first.
    u16 status = SrvAcquireEditLock();
    if (status) return status;
    status = DbGetPropertyZeroed(ctx->className, record.name, kPoolDescProperty, record.description,
                                 kPoolTextSize);
    // A stored description may fill all 256 bytes without its NUL.
    record.description[kPoolTextSize - 1] = '\0';
    if (status) {
        SrvReleaseEditLock();
        return status;
    }
    u8* buffer = static_cast<u8*>(GlobalBlockAlloc(kPoolRangeArraySize));
    if (!buffer) {
        SrvReleaseEditLock();
        return kStoreOutOfMemory;
    }
    // Goes in as the room in the buffer and comes back as the size of the value; 32,768 still fits
    // a u16.
    u16 length = kPoolRangeArraySize;
    status = DbGetProperty(ctx->className, record.name, kPoolRangesProperty, buffer, &length);
    // A value shorter than 8 bytes holds no range and leaves an empty set with status 0. A refused
    // range ends the load, with the ones before it kept in the current record.
    if (status == 0 && length >= sizeof(PoolRange)) status = PoolLoadRangeArray(record.ranges, buffer, length);
    GlobalBlockFree(buffer);
    SrvReleaseEditLock();
    return status;
}

u16 PoolGetName(PoolContext* ctx, char* buffer, u16* length) {
    if (!ctx || !buffer || !length) return kStoreMissingArgument;
    return StoreGetText(ctx->current.name, kPoolTextSize, buffer, length);
}

u16 PoolGetDescription(PoolContext* ctx, char* buffer, u16* length) {
    if (!ctx || !buffer || !length) return kStoreMissingArgument;
    return StoreGetText(ctx->current.description, kPoolTextSize, buffer, length);
}

u16 PoolSetDescription(PoolContext* ctx, const char* text) {
    if (!ctx || !text) return kStoreMissingArgument;
    // The whole field is stored: text, NUL, zeros.
    return StoreSetText(ctx->current.description, kPoolTextSize, text);
}

u16 PoolGetRangeSet(PoolContext* ctx, OrderedSet** set) {
    if (!ctx || !set) return kStoreMissingArgument;
    *set = ctx->current.ranges;
    return *set ? 0 : kStoreNoSet;
}

u16 PoolAddRange(PoolContext* ctx, const PoolRange* range) {
    // The wrap test reads the range, so it has to come after the NULL tests.
    if (!ctx || !range || PoolRangeWraps(*range)) return kStoreMissingArgument;
    OrderedSet* set = ctx->current.ranges;
    if (!set) return kStoreNoSet;
    auto* node = static_cast<PoolRange*>(SetAllocNode(set, sizeof(PoolRange)));
    if (!node) return kStoreOutOfMemory;
    *node = *range;
    // The node belongs to PoolInsertRange from here on, which frees it on refusal.
    return PoolInsertRange(set, node);
}

u16 PoolRemoveRange(PoolContext* ctx, const PoolRange* range) {
    if (!ctx || !range) return kStoreMissingArgument;
    OrderedSet* set = ctx->current.ranges;
    if (!set) return 0;
    int exact = 0;
    void* node = SetFindLowerBound(set, PoolCompareRanges, range, sizeof(PoolRange), &exact);
    if (exact) {
        SetRemoveNode(set, node);
        SetFreeNode(set, node);
    }
    return 0;
}

u16 PoolSave(PoolContext* ctx) {
    if (!ctx) return kStoreMissingArgument;
    u16 status = DbSaveByRename(ctx->className, ctx->current.name, WritePool, ctx, kDbSaveStopOnScratchDelete);
    if (status) return status;
    // The saved record follows only a successful save, so after a failed one PoolReset still
    // returns to the last good state.
    return PoolCopyRecord(&ctx->saved, &ctx->current);
}

u16 PoolReset(PoolContext* ctx) {
    if (!ctx) return kStoreMissingArgument;
    return PoolCopyRecord(&ctx->current, &ctx->saved);
}

u16 PoolBuildRangeArray(PoolRange** array, u32* count, OrderedSet* rangeSet) {
    if (!array || !count || !rangeSet) return kStoreMissingArgument;
    *array = nullptr;
    *count = 0;
    // The block has its full size whatever the set holds, which is why kPoolMaxRanges can be the
    // capacity below.
    auto* block = static_cast<PoolRange*>(GlobalBlockAlloc(kPoolRangeArraySize));
    if (!block) return kStoreOutOfMemory;
    u16 status = PoolFillRangeArray(rangeSet, block, kPoolMaxRanges, count);
    if (status) {
        GlobalBlockFree(block);
        return status;
    }
    *array = block;
    return 0;
}
