// Locked blocks of the Win32 global heap, the program's allocator for the
// data blocks it hands between modules (name lists, session batches, the
// product table).
#pragma once
#include "base/blockalloc.h"

// A moveable, zero-filled block, locked; NULL when the heap is exhausted.
void* GlobalBlockAlloc(u32 size);
// Unlocks and frees a block from GlobalBlockAlloc; NULL is ignored.
void GlobalBlockFree(void* block);
// Unlocks the block, resizes it and locks it again. On failure the block
// is freed and NULL returned.
void* GlobalBlockResize(void* block, u32 size);

extern const BlockAllocator kGlobalBlockAllocator;
