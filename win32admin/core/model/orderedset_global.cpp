// Ordered sets on the Win32 global heap: movable blocks, locked for as long
// as the set holds them, and the set of a double-NUL-terminated string list.
#include "model/orderedset.h"

#include <windows.h>

#include <cstring>

#include "model/nameset.h"

namespace {

void* GlobalSetAlloc(u32, u32 size) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!handle) return nullptr;
    void* block = GlobalLock(handle);
    if (!block) GlobalFree(handle);
    return block;
}

// GlobalHandle is given the block start (the node header), never a payload.
void GlobalSetFree(u32, void* block) {
    HGLOBAL handle = GlobalHandle(block);
    GlobalUnlock(handle);
    GlobalFree(handle);
}

void* GlobalSetRealloc(u32, void* block, u32 size) {
    HGLOBAL handle = GlobalHandle(block);
    GlobalUnlock(handle);
    HGLOBAL resized = GlobalReAlloc(handle, size, GMEM_MOVEABLE);
    if (!resized) {
        GlobalLock(handle);  // the old block stays the caller's
        return nullptr;
    }
    return GlobalLock(resized);
}

}  // namespace

OrderedSet* SetCreateGlobal() {
    return SetCreate(GlobalSetAlloc, GlobalSetFree, GlobalSetRealloc, 0);
}

OrderedSet* SetFromMultiString(const char* list) {
    if (!list) return nullptr;
    OrderedSet* set = SetCreateGlobal();
    if (!set) return nullptr;
    for (const char* s = list; *s; s += std::strlen(s) + 1) {
        if (NameSetInsert(set, s, static_cast<u32>(std::strlen(s)))) {
            SetFree(set);
            return nullptr;
        }
    }
    return set;
}
