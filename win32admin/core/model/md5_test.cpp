// MD5 against values made once with md5sum and python3 hashlib: the RFC 1321
// suite, and inputs around the one-or-two final block boundary.
#include "model/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Hex(const u8* bytes, size_t n) {
    std::string s;
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        s += two;
    }
    return s;
}

std::string DigestHex(const void* data, u32 length) {
    u8 digest[kMd5DigestSize];
    Md5Digest(digest, data, length);
    return Hex(digest, sizeof digest);
}

TEST(Md5, Rfc1321Suite) {
    struct Row {
        const char* text;
        const char* md5;
    } rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DigestHex(r.text, static_cast<u32>(std::strlen(r.text))), r.md5) << '"' << r.text << '"';
}

// Input byte i is (i * 7 + 1) mod 256; 55 bytes still fit one final block
// with the padding, 56 to 63 need two, 64 and 65 start a new block.
TEST(Md5, PaddingAroundBlockBoundaries) {
    struct Row {
        u32 length;
        const char* md5;
    } rows[] = {
        {55, "8c3eb046bcdb1f0ffe75fdbaf890cf13"},   {56, "d5e0fa3122448ddd3d843a9c5ed9e839"},
        {63, "1dd0d6ddeb881b118518c2881555f34b"},   {64, "7b412e00d38c31b0845a4f502d39d5e3"},
        {65, "ba03b626aceb7b09c86c2d544afe1dce"},   {119, "dac58560b386c3d5b29ebbdec5197e10"},
        {120, "6818845a0494b5fade3155f6a8e47b15"},  {128, "912f49566518d1b4c883f811d86ddecc"},
        {1000, "7874d3c13d4ed33f057def947e0621ef"},
    };
    for (const Row& r : rows) {
        std::vector<u8> data(r.length);
        for (u32 i = 0; i < r.length; ++i) data[i] = static_cast<u8>(i * 7 + 1);
        EXPECT_EQ(DigestHex(data.data(), r.length), r.md5) << r.length << " bytes";
    }
}

// The compression alone, over "abc" padded by hand into one block.
TEST(Md5, TransformOfOnePaddedBlock) {
    u8 block[kMd5BlockSize] = {'a', 'b', 'c', 0x80};
    block[56] = 24;  // bit count, little-endian
    u32 state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    Md5Transform(state, block);
    EXPECT_EQ(state[0], 0x98500190u);
    EXPECT_EQ(state[1], 0xb04fd23cu);
    EXPECT_EQ(state[2], 0x7d3f96d6u);
    EXPECT_EQ(state[3], 0x727fe128u);
}

TEST(Md5, EmptyInputMayBeNull) {
    EXPECT_EQ(DigestHex(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
