// The allocator that portable modules take for the blocks they hand to
// their callers (the program passes the global heap, tests their own).
#pragma once
#include "base/types.h"

struct BlockAllocator {
    void* (*alloc)(u32 size);  // zero-filled; NULL when it cannot be had
    void (*free)(void* block);
};
