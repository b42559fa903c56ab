// The fixed properties of a user: the exact bytes of both password forms
// (golden values made once with python3 hashlib, the same as the sample
// configuration's ALICE and BOB), the clamps on a stored length, the
// profile value ended at the bytes received, and the usage limit as typed.
#include "users/user_fixed.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/secret.h"

namespace {

std::vector<u8> FromHex(const char* hex) {
    std::vector<u8> out;
    unsigned byte = 0;
    int digits = 0;
    for (const char* p = hex; *p; ++p) {
        int v = *p >= '0' && *p <= '9' ? *p - '0' : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10 : -1;
        if (v < 0) continue;
        byte = byte * 16 + unsigned(v);
        if (++digits == 2) out.push_back(u8(byte)), byte = 0, digits = 0;
    }
    return out;
}

// "alice-pw" masked with the salt 0x5EED0001 over 128 bytes.
const std::vector<u8> kAlice = FromHex(
    "01 00 00 00 06 00 80 00 11 00 01 00 ed 5e 8f f6 ad db 0e 5d ed 80 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 "
    "9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 "
    "77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be "
    "ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82");
// The MD5 digest of "bob-pw" and four zero bytes.
const std::vector<u8> kBob =
    FromHex("01 00 00 00 05 00 10 00 11 00 21 3d 93 90 06 63 f8 ed 32 ff 14 74 b2 9e a7 38 00 00 00 00");

struct Value {
    u8 bytes[kUserFixedSize];
    Value() { std::memset(bytes, 0xEE, sizeof bytes); }
    std::vector<u8> First(u32 n) const { return std::vector<u8>(bytes, bytes + n); }
};

TEST(UserPassword, MaskedFormIsTheStoredLayout) {
    Value v;
    EXPECT_EQ(UserPasswordSetMasked(v.bytes, "alice-pw", 0x5EED0001, kSecretMaskedSize), 142u);
    EXPECT_EQ(v.First(142), kAlice);
    EXPECT_EQ(UserPasswordWriteSize(v.bytes), 142);
    EXPECT_TRUE(UserPasswordMatches(v.bytes, 142, "alice-pw"));
    char text[129];
    UserPasswordText(v.bytes, 142, text, sizeof text);
    EXPECT_STREQ(text, "alice-pw");
}

TEST(UserPassword, ShortFormMasksThirtyTwoBytes) {
    Value v;
    EXPECT_EQ(UserPasswordSetMasked(v.bytes, "alice-pw", 0x5EED0001, kSecretShortMaskedSize), 46u);
    const UserFixedHeader h = UserFixedGetHeader(v.bytes);
    EXPECT_EQ(h.type, kPasswordMasked);
    EXPECT_EQ(h.length, 32);
    EXPECT_EQ(UserPasswordWriteSize(v.bytes), 46);
    EXPECT_EQ(std::vector<u8>(v.bytes + 10, v.bytes + 46), std::vector<u8>(kAlice.begin() + 10, kAlice.begin() + 46))
        << "the same salt, key and text";
    for (u32 i = 46; i < 142; ++i) ASSERT_EQ(v.bytes[i], 0) << "nothing past the masked bytes, at " << i;
    EXPECT_TRUE(UserPasswordMatches(v.bytes, 46, "alice-pw"));
}

TEST(UserPassword, DigestFormIsThirtyBytes) {
    Value v;
    EXPECT_EQ(UserPasswordSetDigest(v.bytes, "bob-pw"), 30u);
    EXPECT_EQ(v.First(30), kBob);
    EXPECT_EQ(UserPasswordWriteSize(v.bytes), 30);
    EXPECT_TRUE(UserPasswordMatches(v.bytes, 30, "bob-pw"));
    EXPECT_FALSE(UserPasswordMatches(v.bytes, 30, "bob-pW"));
    EXPECT_FALSE(UserPasswordMatches(v.bytes, 25, "bob-pw")) << "a digest that did not all come never matches";
}

TEST(UserPassword, TwoSetsDifferAndBothValidate) {
    Value a, b;
    UserPasswordSetMasked(a.bytes, "same text", 1000, kSecretMaskedSize);
    UserPasswordSetMasked(b.bytes, "same text", 1001, kSecretMaskedSize);
    EXPECT_NE(a.First(142), b.First(142));
    for (const Value* v : {&a, &b}) {
        EXPECT_TRUE(UserPasswordMatches(v->bytes, 142, "same text"));
        EXPECT_FALSE(UserPasswordMatches(v->bytes, 142, "same tex"));
        EXPECT_FALSE(UserPasswordMatches(v->bytes, 142, "same text!"));
    }
    Value empty;
    UserPasswordSetMasked(empty.bytes, "", 7, kSecretMaskedSize);
    EXPECT_TRUE(UserPasswordMatches(empty.bytes, 142, "")) << "an empty password is a password";
    EXPECT_FALSE(UserPasswordMatches(empty.bytes, 142, "x"));
}

TEST(UserPassword, TheUnmaskCountNeverPassesWhatCame) {
    struct Case {
        u16 length;
        u32 received;
        u32 count;
    } cases[] = {
        {128, 142, 128}, {32, 46, 32}, {200, 395, 128}, {128, 40, 26}, {128, 14, 0}, {128, 9, 0}, {0, 142, 0},
    };
    for (const Case& c : cases) {
        Value v;
        UserPasswordSetMasked(v.bytes, "alice-pw", 0x5EED0001, kSecretMaskedSize);
        UserFixedSetHeader(v.bytes, kPasswordMasked, c.length, kUserPasswordFlags);
        EXPECT_EQ(UserPasswordUnmaskCount(v.bytes, c.received), c.count) << c.length << " " << c.received;
    }
    Value v;
    UserPasswordSetMasked(v.bytes, "alice-pw", 0x5EED0001, kSecretMaskedSize);
    char text[129];
    UserPasswordText(v.bytes, 18, text, sizeof text);
    EXPECT_STREQ(text, "alic") << "four masked bytes came";
    UserFixedSetHeader(v.bytes, kPasswordMasked, 60000, kUserPasswordFlags);
    EXPECT_EQ(UserPasswordWriteSize(v.bytes), kUserFixedSize) << "the write never passes the buffer";
}

TEST(UserPassword, NoPasswordHeader) {
    Value v;
    UserPasswordSetNone(v.bytes);
    EXPECT_EQ(v.First(10), FromHex("01 00 00 00 06 00 00 00 11 00"));
    EXPECT_EQ(v.bytes[kUserFixedSize - 1], 0);
}

TEST(UserProfileValue, SetAndWriteSize) {
    Value v;
    UserProfileSet(v.bytes, "DEFAULT-PPP");
    std::vector<u8> expected = FromHex("01 00 00 00 00 00 0c 00 01 00");
    for (char c : std::string("DEFAULT-PPP")) expected.push_back(u8(c));
    expected.push_back(0);
    EXPECT_EQ(v.First(22), expected);
    EXPECT_EQ(UserProfileWriteSize(v.bytes), 22);
    UserProfileSet(v.bytes, "");
    EXPECT_EQ(v.First(11), FromHex("01 00 00 00 00 00 01 00 01 00 00"));
    EXPECT_STREQ(UserProfileName(v.bytes), "");
}

TEST(UserProfileValue, TheNameEndsAtTheBytesReceived) {
    struct Case {
        const char* what;
        u32 received;
        std::string name;
    } cases[] = {
        {"a name without its NUL", 15, "ABCDE"},
        {"a name with its NUL", 19, "ABCDEFGH"},
        {"only the header", 10, ""},
        {"part of the header", 4, ""},
        {"the whole buffer, never a NUL", kUserFixedSize, std::string(kUserFixedSize - 11, 'X')},
    };
    for (const Case& c : cases) {
        Value v;
        std::memset(v.bytes, 'X', sizeof v.bytes);
        UserFixedSetHeader(v.bytes, 0, 200, kUserProfileFlags);
        if (c.received < kUserFixedSize) std::memcpy(v.bytes + 10, "ABCDEFGH", 9);
        UserProfileTakeReceived(v.bytes, c.received);
        EXPECT_EQ(std::string(UserProfileName(v.bytes)), c.name) << c.what;
        const UserFixedHeader h = UserFixedGetHeader(v.bytes);
        EXPECT_EQ(h.length, c.name.size() + 1) << c.what;
        EXPECT_EQ(h.count, 1) << c.what;
        EXPECT_EQ(h.flags, kUserProfileFlags) << c.what;
        EXPECT_EQ(UserProfileWriteSize(v.bytes), 10 + c.name.size() + 1) << c.what;
    }
}

TEST(UserUsageLimit, TypedTexts) {
    struct Case {
        const char* text;
        bool accepted;
        i32 limit;
    } cases[] = {
        {"0", true, 0},
        {"1", true, 1},
        {"0007", true, 7},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"4294967295", false, 0},  // would be -1, "no limit"
        {"9999999999", false, 0},
        {"12345678901", false, 0},  // 11 digits
        {"", false, 0},
        {"12a", false, 0},
        {"-1", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
    };
    for (const Case& c : cases) {
        i32 limit = -77;
        EXPECT_EQ(UserParseUsageLimit(c.text, &limit), c.accepted) << c.text;
        EXPECT_EQ(limit, c.accepted ? c.limit : -77) << c.text;
    }
}

}  // namespace
