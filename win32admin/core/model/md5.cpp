// MD5 (RFC 1321): four rounds of sixteen steps over each 64-byte block,
// words read and written little-endian.
#include "model/md5.h"

#include <cstring>

namespace {

// Computes the digest of a whole buffer in one call. Md5Digest runs Md5Transform over the full
// 64-byte blocks of the input, then builds the padded end in a local buffer and runs it over one
// or two blocks more. The four state words carry the result from block to block, so the blocks
// must go through in order. Words are put together and taken apart by shifts, so neither the
// host's byte order nor the alignment of the input matters.
u32 Rotl(u32 x, int n) { return (x << n) | (x >> (32 - n)); }

u32 LoadLe(const u8* p) {
    return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
           (static_cast<u32>(p[3]) << 24);
}

void StoreLe(u8* p, u32 v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
    p[2] = static_cast<u8>(v >> 16);
    p[3] = static_cast<u8>(v >> 24);
}

// T[i] = floor(2^32 * |sin(i + 1)|), the RFC's table.
constexpr u32 kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Per round, the shift amounts of its four repeating steps.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

}  // namespace

void Md5Transform(u32 state[4], const u8 block[kMd5BlockSize]) {
    u32 x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadLe(block + 4 * i);
    u32 a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        int round = i / 16;
        u32 f;
        int k;
        switch (round) {
        case 0: f = (b & c) | (~b & d); k = i; break;                // F, words in order
        // i is not reset per round, which does no harm because 5 * 16 is a multiple of 16: i = 16
        // picks word 1, i = 17 word 6.
        case 1: f = (b & d) | (c & ~d); k = (1 + 5 * i) % 16; break;  // G
        case 2: f = b ^ c ^ d; k = (5 + 3 * i) % 16; break;           // H
        default: f = c ^ (b | ~d); k = (7 * i) % 16; break;           // I
        }
        u32 t = d;
        d = c;
        c = b;
        // a and b still hold their old values here, and t keeps the old d for a. The shifts run
        // from 4 to 23, so Rotl never shifts by 32, which would be undefined.
        b = b + Rotl(a + f + x[k] + kSine[i], kShift[round][i % 4]);
        a = t;
    }
    // The result is added to the incoming words, so state must stay unchanged until here.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Md5Digest(u8 digestOut[kMd5DigestSize], const void* data, u32 length) {
    u32 state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const u8* in = static_cast<const u8*>(data);
    u32 left = length;
    while (left >= kMd5BlockSize) {
        Md5Transform(state, in);
        in += kMd5BlockSize;
        left -= kMd5BlockSize;
    }
    // Padding: 0x80, zeros up to 56 bytes mod 64, then the 64-bit bit count.
    u8 tail[2 * kMd5BlockSize] = {};
    // The test also keeps a null data pointer of an empty input away from memcpy.
    if (left) std::memcpy(tail, in, left);
    tail[left] = 0x80;
    // The 0x80 and the count take 9 bytes: 55 left over make exactly 64, while 56 would make 65
    // and so need a second block.
    u32 tailSize = left < 56 ? kMd5BlockSize : 2 * kMd5BlockSize;
    StoreLe(tail + tailSize - 8, length * 8u);  // the high word stays 0
    Md5Transform(state, tail);
    if (tailSize > kMd5BlockSize) Md5Transform(state, tail + kMd5BlockSize);
    for (int i = 0; i < 4; ++i) StoreLe(digestOut + 4 * i, state[i]);
}
