// Little-endian numbers in stored values and hex digits, as the ".rif"
// reader, writer and export read and write them. Portable.
#pragma once
#include "base/convert.h"
#include "base/types.h"

// The u32 of the first four bytes at data (little-endian), bytes past
// length counted 0.
inline u32 RifNumberOf(const u8* data, u32 length) {
    u32 value = 0;
    for (u32 i = 0; i < 4 && i < length; ++i) value |= u32(data[i]) << (8 * i);
    return value;
}

// A masked password (value type 6): its four salt bytes come before its
// data and are not counted in the instance's length.
constexpr u16 kRifMaskedType = 6;
constexpr u32 kRifSaltSize = 4;

inline u16 RifU16At(const u8* p) { return u16(p[0] | (p[1] << 8)); }

inline void RifPutU16(u8* p, u32 v) {
    p[0] = u8(v);
    p[1] = u8(v >> 8);
}

inline void RifPutU32(u8* p, u32 v) {
    for (int i = 0; i < 4; ++i) p[i] = u8(v >> (8 * i));
}

// 0-15 for a hex digit, -1 for anything else.
inline int RifHexValue(char c) {
    const u16 d = ParseHexDigit(c);
    return d == 0xFFFF ? -1 : int(d);
}
