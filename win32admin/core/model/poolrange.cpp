// Pool ranges in their sorted set (see poolrange.h).
#include "model/poolrange.h"

#include <cstdint>
#include <cstring>

namespace {

// Ends in 64 bits: a count of 0 ends just before first (possibly at -1),
// and no end wraps past 0xFFFFFFFF.
std::int64_t FirstOf(const PoolRange& r) { return r.first; }
std::int64_t LastOf(const PoolRange& r) { return std::int64_t(r.first) + r.count - 1; }

// The set is read through a node header here, and its leftCount is taken as the number of ranges,
// so the limit tests need no walk.
u32 SizeOf(OrderedSet* set) { return SetNodeHeader(set)->leftCount; }

}  // namespace

// The length takes in the key's NUL, so a name sorts before its own extensions: "POOL" against
// "POOL1" over 5 bytes differs at index 4, 0 against '1', and gives -1.
int PoolCompareNames(const void* key, const void* node, u32 length) {
    const auto* a = static_cast<const unsigned char*>(key);
    const auto* b = static_cast<const unsigned char*>(node);
    for (u32 i = 0; i < length; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (a[i] == 0) break;
    }
    return 0;
}

// The values are compared, not subtracted: an unsigned difference cannot show which is lower.
int PoolCompareRanges(const void* key, const void* node, u32) {
    const u32 a = static_cast<const PoolRange*>(key)->first;
    const u32 b = static_cast<const PoolRange*>(node)->first;
    return a < b ? -1 : a > b ? 1 : 0;
}

bool PoolRangeWraps(const PoolRange& range) { return LastOf(range) > 0xFFFFFFFFll; }

bool PoolRangesOverlap(const PoolRange& a, const PoolRange& b) {
    const std::int64_t bFirst = FirstOf(b), bLast = LastOf(b);
    auto inside = [&](std::int64_t x) { return x >= bFirst && x <= bLast; };
    return inside(FirstOf(a)) || inside(LastOf(a)) || (FirstOf(a) <= bFirst && LastOf(a) >= bLast);
}

// Takes the node over in every case: it ends up linked or freed, so the caller must not touch it
// after a refusal.
u16 PoolInsertRange(OrderedSet* set, PoolRange* node) {
    if (SizeOf(set) >= kPoolMaxRanges) {
        SetFreeNode(set, node);
        return kStoreOutOfMemory;
    }
    // Each insert compares the node with the whole set, not just its neighbours in order.
    for (void* r = SetGetNext(set, nullptr); r; r = SetGetNext(set, r)) {
        if (PoolRangesOverlap(*node, *static_cast<PoolRange*>(r))) {
            SetFreeNode(set, node);
            return kStoreRangeOverlaps;
        }
    }
    int exact = 0;
    void* next = SetFindLowerBound(set, PoolCompareRanges, node, sizeof(PoolRange), &exact);
    if (exact) {
        SetFreeNode(set, node);
        return kStoreRangeExists;
    }
    SetInsertBefore(set, node, next);
    return 0;
}

u16 PoolLoadRangeArray(OrderedSet* set, const u8* bytes, u32 length) {
    // Only whole 8-byte ranges are read: with a length of 10 the second step would need 16 bytes,
    // so the loop ends after one.
    for (u32 at = 0; at + sizeof(PoolRange) <= length; at += sizeof(PoolRange)) {
        auto* node = static_cast<PoolRange*>(SetAllocNode(set, sizeof(PoolRange)));
        if (!node) return kStoreOutOfMemory;
        std::memcpy(node, bytes + at, sizeof(PoolRange));
        if (u16 status = PoolInsertRange(set, node)) return status;
    }
    return 0;
}

u16 PoolFillRangeArray(OrderedSet* set, PoolRange* array, u32 capacity, u32* count) {
    *count = 0;
    // A set that is too large is refused whole, with the count left at 0, and never copied in
    // part.
    if (SizeOf(set) > capacity) return kStoreMissingArgument;
    u32 n = 0;
    for (void* r = SetGetNext(set, nullptr); r && n < capacity; r = SetGetNext(set, r))
        array[n++] = *static_cast<PoolRange*>(r);
    *count = n;
    return 0;
}
