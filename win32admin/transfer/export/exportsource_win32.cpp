// The server as the export reads it: the configuration-database requests,
// the administrators' list and the pool stores (see export.h).
#include <cstring>

#include "base/globalblock.h"
#include "base/status.h"
#include "export/export.h"
#include "model/poolstore.h"
#include "rif/rifforms.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "server/services.h"

namespace {

u16 Count(void*, const char* className, const char* object, u16* count) {
    return DbCount(className, object, nullptr, nullptr, count);
}

u16 LoadNames(void*, const char* className, const char* object, char** list) {
    *list = nullptr;
    if (object) return DbLoadNameList(list, className, object, nullptr);
    const u16 lock = SrvAcquireEditLock();
    if (lock) return lock;
    const u16 status = DbLoadNameList(list, className, nullptr, nullptr);
    SrvReleaseEditLock();
    return status;
}

void FreeNames(void*, char* list) { GlobalBlockFree(list); }

u16 GetProperty(void*, const char* className, const char* object, const char* property, void* buffer, u16* length) {
    return DbGetProperty(className, object, property, buffer, length);
}

u16 ListAccess(void*, u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more) {
    return SrvListAccessRights(type, level, buffer, length, after, more);
}

// The pool's description and ranges through a pool store of its own.
u16 ReadPool(void*, const char* className, const char* pool, ExportPoolData* data, u16* failedStep) {
    PoolContext* context =
        std::strcmp(className, kRifIpxPoolClass) == 0 ? PoolCreateIpxContext() : PoolCreateIpContext();
    if (!context) {
        *failedStep = kExportPoolContext;
        return kStatusOutOfMemory;
    }
    u16 status = PoolSelect(context, pool);
    *failedStep = kExportPoolSelect;
    if (status == 0) {
        u16 length = sizeof data->description;
        status = PoolGetDescription(context, data->description, &length);
        *failedStep = kExportPoolDescription;
    }
    if (status == 0) {
        *failedStep = kExportPoolRanges;
        OrderedSet* ranges = nullptr;
        PoolRange* array = nullptr;
        u32 count = 0;
        status = PoolGetRangeSet(context, &ranges);
        if (status == 0) status = PoolBuildRangeArray(&array, &count, ranges);
        if (status == 0) {
            const u32 bytes = count * sizeof(PoolRange);
            data->rangeBytes = bytes < data->rangesCapacity ? bytes : data->rangesCapacity;
            std::memcpy(data->ranges, array, data->rangeBytes);
            GlobalBlockFree(array);
        }
    }
    PoolDestroyContext(context);
    if (status == 0) *failedStep = 0;
    return status;
}

const ExportSource kServerSource = {nullptr, Count, LoadNames, FreeNames, GetProperty, ListAccess, ReadPool};

}  // namespace

const ExportSource* ExportServerSource() { return &kServerSource; }
