// The name-set loader over the configuration database (see nameset.h).
#include "model/nameset.h"

#include "base/globalblock.h"
#include "server/dbrequests.h"
#include "server/editlock.h"

u16 DbLoadNameSet(OrderedSet** set, const char* className, const char* object, const char* property) {
    *set = nullptr;
    // One byte more than a chunk for the forced NUL; the resume name is
    // kept apart, since the next chunk is received over the work buffer.
    const u32 workSize = u32(kNameListChunkSize) + 1;
    u8* work = static_cast<u8*>(GlobalBlockAlloc(workSize * 2));
    if (work == nullptr) return kStatusOutOfMemory;
    char* resume = reinterpret_cast<char*>(work + workSize);
    OrderedSet* names = SetCreateGlobal();
    if (names == nullptr) {
        GlobalBlockFree(work);
        return kStatusOutOfMemory;
    }
    u16 more = 1;
    bool resuming = false;
    while (more) {
        u16 received = kNameListChunkSize;
        u16 status = DbEnumerate(className, object, property, resuming ? resume : nullptr, work, &received, &more);
        if (status == 0) {
            u16 seen = 0;
            status = NameSetAddChunk(names, work, received, resume, static_cast<u16>(workSize), &seen);
            if (status == 0 && seen == 0) break;
            resuming = true;
        }
        if (status) {
            SetFree(names);
            GlobalBlockFree(work);
            return status;
        }
    }
    GlobalBlockFree(work);
    *set = names;
    return 0;
}

u16 DbLoadClassNamesLocked(OrderedSet** set, const char* className) {
    *set = nullptr;
    const u16 status = SrvAcquireEditLock();
    if (status) return status;
    const u16 loaded = DbLoadNameSet(set, className, nullptr, nullptr);
    SrvReleaseEditLock();
    return loaded;
}
