// Test helper: malloc-backed allocators that count what they hand out and
// can be told to fail, as block allocator and as ordered-set callbacks.
#pragma once
#include <cstdlib>

#include "base/blockalloc.h"
#include "model/orderedset.h"

struct TestHeap {
    static inline int live = 0;
    static inline int failAfter = -1;  // allocations left before one fails; -1 never

    static void Reset() { live = 0, failAfter = -1; }
    static bool Take() {
        if (failAfter == 0) return false;
        if (failAfter > 0) --failAfter;
        ++live;
        return true;
    }
    static void* Alloc(u32 size) { return Take() ? std::calloc(1, size) : nullptr; }
    static void Free(void* p) {
        if (p) --live;
        std::free(p);
    }
    static void* SetAlloc(u32, u32 size) { return Alloc(size); }
    static void SetFreeBlock(u32, void* p) { Free(p); }
    static void* SetRealloc(u32, void* p, u32 size) { return std::realloc(p, size); }

    static constexpr BlockAllocator kAllocator = {Alloc, Free};
    static OrderedSet* NewSet() { return SetCreate(SetAlloc, SetFreeBlock, SetRealloc, 0); }
};
