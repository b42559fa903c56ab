// Address ranges of a pool and the sorted set that holds them: order,
// overlap, insertion and the stored array form. Portable: the set's memory
// comes from its own callbacks.
//
// A range covers first .. first + count - 1, computed in 64 bits; a range
// whose end would pass 0xFFFFFFFF wraps and is never accepted from a caller.
#pragma once
#include "model/orderedset.h"
#include "model/storestatus.h"

// One range, also its stored form (8 bytes, little-endian on this machine).
struct PoolRange {
    u32 first;  // IP: first octet in the most significant byte; IPX: network number
    u32 count;  // number of addresses
};
static_assert(sizeof(PoolRange) == 8, "PoolRange is the stored 8-byte form");

// A pool's ranges fill at most one 32,768-byte array: 4,096 ranges.
constexpr u32 kPoolRangeArraySize = 32768;
constexpr u32 kPoolMaxRanges = kPoolRangeArraySize / sizeof(PoolRange);

// Names by their bytes as unsigned values, over length bytes (the key's
// length + 1) or up to the first NUL.
int PoolCompareNames(const void* key, const void* node, u32 length);
// First addresses as unsigned numbers; the counts are not looked at.
int PoolCompareRanges(const void* key, const void* node, u32 length);

// true when first + count - 1 would pass 0xFFFFFFFF.
bool PoolRangeWraps(const PoolRange& range);
// a.first or a.last inside [b.first, b.last], or a covering b.
bool PoolRangesOverlap(const PoolRange& a, const PoolRange& b);

// Links the unlinked node (a PoolRange payload of set) in first-address
// order. On refusal the node is freed: 204 when the set already holds
// kPoolMaxRanges ranges, 208 when it overlaps a range of the set, 207 when
// a range with its first address exists. The overlap is tested first, and
// two ranges with one first address always overlap (even of 0 addresses),
// so an equal first address gives 208; 207 only guards the set's order.
u16 PoolInsertRange(OrderedSet* set, PoolRange* node);

// Inserts the length / 8 ranges of a stored array one by one; the first
// refusal stops and is returned, the ranges inserted before it stay.
// 204 when a node cannot be had.
u16 PoolLoadRangeArray(OrderedSet* set, const u8* bytes, u32 length);

// Copies the set's ranges in order into array (room for capacity ranges)
// and sets *count; 201 when the set holds more than capacity.
u16 PoolFillRangeArray(OrderedSet* set, PoolRange* array, u32 capacity, u32* count);
