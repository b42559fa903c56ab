// The tunnel store (see tunnelstore.h): the context on the global heap, the
// records and the tunnels' server requests.
#include "model/tunnelstore.h"

#include <cstring>

#include "base/globalblock.h"
#include "model/attrlistio.h"
#include "model/nameset.h"
#include "model/poolrange.h"
#include "model/storestatus.h"
#include "model/storetext.h"
#include "server/dbrequests.h"
#include "server/dbsave.h"
#include "server/editlock.h"

namespace {

// The three reads of TunnelLoadRecord, the lock held by the caller.
u16 ReadFixedProperties(TunnelRecord* record) {
    u16 status = DbGetPropertyZeroed(kTunnelClass, record->name, kTunnelDescriptionProperty, record->description,
                                     kTunnelTextSize);
    // A stored description may fill the field without its NUL.
    record->description[kTunnelTextSize - 1] = '\0';
    // The status is looked at only after the field has been terminated, so the description is a
    // proper string after a failed read too.
    if (status) return status;

    // Starts as zeros, so bytes that a shorter value leaves unwritten count as zero.
    u8 limit[4] = {};
    u16 length = sizeof limit;
    status = DbGetProperty(kTunnelClass, record->name, kTunnelUsageLimitProperty, limit, &length);
    if (status) return status;
    // Low byte first: 0A 00 00 00 gives 10 and FE FF FF FF gives -2. Each byte is widened to u32
    // before the shift so that a high byte of 0x80 or more does not shift into the sign of an int.
    record->usageLimit =
        length == 0 ? kTunnelNoLimit
                    : static_cast<i32>(u32(limit[0]) | u32(limit[1]) << 8 | u32(limit[2]) << 16 | u32(limit[3]) << 24);

    length = static_cast<u16>(kTunnelDnisSize);
    status = DbGetProperty(kTunnelClass, record->name, kTunnelDnisProperty, record->dnisList, &length);
    // Runs after a failed read as well: 0 received bytes zero whatever arrived and leave the empty
    // list, length 1, so the record's list is well formed on either path.
    record->dnisLength = TunnelDnisNormalize(record->dnisList, status ? 0 : length);
    return status;
}

// The fixed properties written into the scratch object (a DbSaveWriter).
u16 WriteFixedProperties(const char* className, const char* scratch, void* context) {
    const TunnelRecord& record = *static_cast<const TunnelRecord*>(context);
    const u16 descriptionLength = static_cast<u16>(strnlen(record.description, kTunnelTextSize - 1) + 1);
    u16 status = DbSetProperty(className, scratch, kTunnelDescriptionProperty, record.description, descriptionLength);
    if (status) return status;
    const u32 v = static_cast<u32>(record.usageLimit);
    const u8 limit[4] = {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)};
    status = DbSetProperty(className, scratch, kTunnelUsageLimitProperty, limit, sizeof limit);
    if (status) return status;
    if (record.dnisLength > 1)
        status = DbSetProperty(className, scratch, kTunnelDnisProperty, record.dnisList, record.dnisLength);
    return status;
}

}  // namespace

int TunnelCompareNames(const void* key, const void* node, u32 length) { return PoolCompareNames(key, node, length); }

TunnelContext* TunnelCreateContext() {
    // The zeroed block matters: a dnisLength of 0 is how TunnelAddDnis and TunnelRemoveDnis
    // recognize that no tunnel has been made current yet.
    auto* ctx = static_cast<TunnelContext*>(GlobalBlockAlloc(sizeof(TunnelContext)));
    if (!ctx) return nullptr;
    if (DbLoadClassNamesLocked(&ctx->names, kTunnelClass)) {
        TunnelDestroyContext(ctx);
        return nullptr;
    }
    return ctx;
}

void TunnelDestroyContext(TunnelContext* ctx) {
    if (!ctx) return;
    SetFree(ctx->names);
    GlobalBlockFree(ctx);
}

// *set is written before the status is chosen, so with 205 the caller finds a null pointer in it.
u16 TunnelGetNameSet(TunnelContext* ctx, OrderedSet** set) {
    if (!ctx || !set) return kStoreMissingArgument;
    *set = ctx->names;
    return ctx->names ? 0 : kStoreNoSet;
}

void TunnelResetRecord(TunnelRecord* record, const char* name) {
    // The new name is built outside the record, so name may point into the very field that is
    // cleared below. StoreUpperName zeroes the bytes behind the name, which lets the whole array
    // be copied.
    char upper[kTunnelTextSize];
    StoreUpperName(upper, name ? name : "", kTunnelTextSize - 1);
    std::memset(record->name, 0, sizeof record->name);
    std::memcpy(record->name, upper, sizeof upper);
    std::memset(record->description, 0, sizeof record->description);
    record->usageLimit = kTunnelNoLimit;
    TunnelDnisClear(record->dnisList, &record->dnisLength);
}

void TunnelCopyRecord(TunnelRecord* dst, const TunnelRecord* src) {
    // Copying a record onto itself would otherwise lose its data, because the reset clears dst
    // before src is read.
    if (dst == src) return;
    // Clears the whole list first, so after a longer list no old bytes remain behind the copied
    // part.
    TunnelResetRecord(dst, src->name);
    std::memcpy(dst->description, src->description, kTunnelTextSize);
    dst->description[kTunnelTextSize - 1] = '\0';
    dst->usageLimit = src->usageLimit;
    // A length outside 1 to 32,768, such as the 0 of a record never filled, is taken as the empty
    // list. At least one byte is thus copied, and length - 1 is a valid place for the closing NUL.
    const u16 length = src->dnisLength >= 1 && src->dnisLength <= kTunnelDnisSize ? src->dnisLength : 1;
    std::memcpy(dst->dnisList, src->dnisList, length);
    dst->dnisList[length - 1] = '\0';
    dst->dnisLength = length;
}

u16 TunnelCreate(TunnelContext* ctx, const char* name) {
    // A missing name set is refused before the request, so no object is created whose name could
    // not be listed.
    if (!ctx || !name || !ctx->names) return kStoreMissingArgument;
    char upper[kTunnelNewNameLength + 1];
    const u32 n = StoreUpperName(upper, name, kTunnelNewNameLength);
    u16 status = DbCreate(kTunnelClass, upper, nullptr, nullptr);
    if (status) return status;
    TunnelResetRecord(&ctx->current, upper);
    // The insert is the last step: when it returns 204, the object already exists on the server
    // and is the current tunnel, but its name is not in the set.
    return NameSetInsert(ctx->names, upper, n) ? kStoreOutOfMemory : 0;
}

u16 TunnelDelete(TunnelContext* ctx, const char* name) {
    if (!ctx || !name) return kStoreMissingArgument;
    char upper[kTunnelTextSize];
    // The name is cut at 255 characters here and not at 238, so tunnels with longer names than
    // TunnelCreate gives can be deleted too.
    const u32 n = StoreUpperName(upper, name, kTunnelTextSize - 1);
    const u16 status = DbDelete(kTunnelClass, upper, nullptr, nullptr);
    if (status) return status;
    if (std::strcmp(upper, ctx->current.name) == 0) {
        // The saved record is emptied too; otherwise TunnelReset would bring the deleted tunnel
        // back as the current one.
        TunnelResetRecord(&ctx->current, nullptr);
        TunnelResetRecord(&ctx->saved, nullptr);
    }
    if (ctx->names) {
        if (void* node = StoreFindName(ctx->names, upper, n)) {
            // The node leaves the set before it is freed, so the set does not go on using freed
            // memory.
            SetRemoveNode(ctx->names, node);
            SetFreeNode(ctx->names, node);
        }
    }
    return 0;
}

u16 TunnelSelect(TunnelContext* ctx, const char* name) {
    if (!ctx || !name) return kStoreMissingArgument;
    char upper[kTunnelTextSize];
    const u32 n = StoreUpperName(upper, name, kTunnelTextSize - 1);
    // Checked before the record or the server is touched, so an unknown name costs no request and
    // keeps the current tunnel.
    if (!ctx->names || !StoreFindName(ctx->names, upper, n)) return kStoreNameUnknown;
    // TunnelLoadRecord takes the name from the record, so it must be set first. The reset also
    // supplies the defaults that stay when a read fails before the later fields.
    TunnelResetRecord(&ctx->current, upper);
    const u16 status = TunnelLoadRecord(&ctx->current);
    if (status) return status;
    // Copied only after a complete load; after a failed one TunnelReset still returns to the
    // tunnel selected before.
    TunnelCopyRecord(&ctx->saved, &ctx->current);
    return 0;
}

u16 TunnelLoadRecord(TunnelRecord* record) {
    u16 status = SrvAcquireEditLock();
    if (status) return status;
    // The reads sit in a function of their own so that its early returns all come back here and
    // the lock is released once.
    status = ReadFixedProperties(record);
    SrvReleaseEditLock();
    return status;
}

u16 TunnelGetName(TunnelContext* ctx, char* buffer, u16* length) {
    if (!ctx || !buffer || !length) return kStoreMissingArgument;
    return StoreGetText(ctx->current.name, kTunnelTextSize, buffer, length);
}

u16 TunnelGetDescription(TunnelContext* ctx, char* buffer, u16* length) {
    if (!ctx || !buffer || !length) return kStoreMissingArgument;
    return StoreGetText(ctx->current.description, kTunnelTextSize, buffer, length);
}

// Like the other setters it changes only the current record: the server gets the text with
// TunnelSave, and TunnelReset drops it.
u16 TunnelSetDescription(TunnelContext* ctx, const char* text) {
    if (!ctx || !text) return kStoreMissingArgument;
    return StoreSetText(ctx->current.description, kTunnelTextSize, text);
}

u16 TunnelGetUsageLimit(TunnelContext* ctx, i32* limit) {
    if (!ctx || !limit) return kStoreMissingArgument;
    *limit = ctx->current.usageLimit;
    return 0;
}

u16 TunnelSetUsageLimit(TunnelContext* ctx, i32 limit) {
    if (!ctx) return kStoreMissingArgument;
    ctx->current.usageLimit = limit;
    return 0;
}

u16 TunnelGetDnis(TunnelContext* ctx, u32 index, char* buffer, u16* length) {
    if (!ctx || (buffer && !length)) return kStoreMissingArgument;
    const TunnelRecord& record = ctx->current;
    const char* id = nullptr;
    const u32 size = TunnelDnisAt(record.dnisList, record.dnisLength, index, &id);
    if (buffer && *length > 0) {
        // For "555" (size 4) and a buffer of 2, two bytes are copied and the second becomes the
        // NUL, giving "5". Past the end one byte, the NUL, is copied.
        const u32 copy = size == 0 ? 1 : (size < *length ? size : *length);
        std::memcpy(buffer, size ? id : "", copy);
        buffer[copy - 1] = '\0';
    }
    // The full size is reported even when the copy was cut, so a caller can ask with a null buffer
    // first and then provide enough room.
    if (length) *length = static_cast<u16>(size);
    return 0;
}

u16 TunnelAddDnis(TunnelContext* ctx, const char* id) {
    if (!ctx || !id) return kStoreMissingArgument;
    if (ctx->current.dnisLength == 0) return kStoreNoSet;  // no current tunnel
    return TunnelDnisAdd(ctx->current.dnisList, &ctx->current.dnisLength, id);
}

u16 TunnelRemoveDnis(TunnelContext* ctx, const char* id) {
    if (!ctx || !id) return kStoreMissingArgument;
    if (ctx->current.dnisLength == 0) return kStoreNoSet;
    return TunnelDnisRemove(ctx->current.dnisList, &ctx->current.dnisLength, id);
}

u16 TunnelSave(TunnelContext* ctx) {
    if (!ctx) {
        SrvReleaseEditLock();
        return kStoreMissingArgument;
    }
    const u16 status = DbFinishSaveByRename(kTunnelClass, ctx->current.name, WriteFixedProperties, &ctx->current);
    if (status == 0) TunnelCopyRecord(&ctx->saved, &ctx->current);
    return status;
}

u16 TunnelReset(TunnelContext* ctx) {
    if (!ctx) return kStoreMissingArgument;
    // The name is copied too: when a tunnel has been created since the last selection, the earlier
    // selected one becomes current again.
    TunnelCopyRecord(&ctx->current, &ctx->saved);
    return 0;
}
