// StatCounter: one statistics value as the server sends it, 6 packed bytes
// {u16 id, u32 value} in an array (id 0 is the up time in seconds).
#pragma once
#include "base/types.h"

#pragma pack(push, 1)
struct StatCounter {
    u16 id;
    u32 value;
};
#pragma pack(pop)
static_assert(sizeof(StatCounter) == 6, "StatCounter is 6 packed bytes");

// Whole counters in an array of length bytes (a short tail is ignored).
inline u16 StatCounterCount(u16 length) { return static_cast<u16>(length / sizeof(StatCounter)); }

// The counter at index; the array need not be aligned.
inline StatCounter StatCounterAt(const u8* records, u16 index) {
    const u8* p = records + u32(index) * sizeof(StatCounter);
    StatCounter c;
    c.id = static_cast<u16>(p[0] | (p[1] << 8));
    c.value = u32(p[2]) | (u32(p[3]) << 8) | (u32(p[4]) << 16) | (u32(p[5]) << 24);
    return c;
}
