// Locked global-heap blocks (see globalblock.h).
#include "base/globalblock.h"

#include <windows.h>

// Blocks are handed out as locked pointers rather than handles, so freeing and resizing first
// recover the handle with GlobalHandle.
void* GlobalBlockAlloc(u32 size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (h == nullptr) return nullptr;
    void* p = GlobalLock(h);
    if (p == nullptr) GlobalFree(h);
    return p;
}

void GlobalBlockFree(void* block) {
    if (block == nullptr) return;
    HGLOBAL h = GlobalHandle(block);
    GlobalUnlock(h);
    GlobalFree(h);
}

void* GlobalBlockResize(void* block, u32 size) {
    HGLOBAL h = GlobalHandle(block);
    GlobalUnlock(h);
    HGLOBAL resized = GlobalReAlloc(h, size, GMEM_MOVEABLE);
    void* p = resized ? GlobalLock(resized) : nullptr;
    // A failed GlobalReAlloc leaves the old block valid, so h must be freed; after a failed lock
    // it is the resized one.
    if (p == nullptr) GlobalFree(resized ? resized : h);
    return p;
}

const BlockAllocator kGlobalBlockAllocator = {GlobalBlockAlloc, GlobalBlockFree};
