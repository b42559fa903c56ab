// MD5 message digest (RFC 1321), used for the masking keys of secrets and
// for passwords stored as their digest. Portable.
#pragma once
#include "base/types.h"

constexpr u32 kMd5DigestSize = 16;
constexpr u32 kMd5BlockSize = 64;

// The digest of length bytes in one call. The bit count in the padding is
// the low 32 bits of length * 8 (every input here is far below 512 MB).
void Md5Digest(u8 digestOut[kMd5DigestSize], const void* data, u32 length);

// One compression of a 64-byte block into the four-word state.
void Md5Transform(u32 state[4], const u8 block[kMd5BlockSize]);
