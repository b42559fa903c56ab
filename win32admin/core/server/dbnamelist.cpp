// The name-list loader (see DbLoadNameList in dbrequests.h).
#include "base/globalblock.h"
#include "server/dbrequests.h"
#include "server/namechunk.h"

u16 DbLoadNameList(char** list, const char* className, const char* object, const char* property) {
    *list = nullptr;
    u8* block = static_cast<u8*>(GlobalBlockAlloc(kNameListBlockSize));
    if (block == nullptr) return kStatusOutOfMemory;

    // Names may fill the block up to its last byte but one, which is kept
    // for the closing NUL.
    const u16 keep = static_cast<u16>(kNameListBlockSize - 1);
    u16 pos = 0, more = 1;
    const char* after = nullptr;
    while (more) {
        u16 chunk = static_cast<u16>(keep - pos);
        if (chunk > kNameListChunkSize) chunk = kNameListChunkSize;
        if (chunk < 2) break;
        u16 status = DbEnumerate(className, object, property, after, block + pos, &chunk, &more);
        if (status) {
            GlobalBlockFree(block);
            return status;
        }
        if (chunk == 0 || block[pos] == 0) break;
        const u16 taken = NameChunkTake(block + pos, chunk, &after);
        // A chunk without one whole name leaves "after" as it was: asking
        // again would bring the same chunk back for ever.
        if (taken == 0) break;
        pos = static_cast<u16>(pos + taken);
    }
    block[pos] = 0;
    block = static_cast<u8*>(GlobalBlockResize(block, u32(pos) + 1));
    if (block == nullptr) return kStatusOutOfMemory;
    *list = reinterpret_cast<char*>(block);
    return 0;
}
