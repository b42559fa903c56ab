// Masked secrets: golden stored bytes made once with python3 hashlib (key =
// MD5 of the little-endian salt, text + NUL zero-padded, first N bytes
// XORed), round trips, bounds of unmasking, validation and show rules.
#include "model/secret.h"

#include "model/md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the stored form by shifts, so the salt comes out lowest byte first on any host:
// 0x12345678 gives 78 56 34 12, followed by n masked bytes. n may be at most 128, the size of the
// masked area.
std::vector<u8> Stored(const MaskedSecret& s, u32 n) {
    std::vector<u8> v(4 + n);
    for (int i = 0; i < 4; ++i) v[i] = static_cast<u8>(s.salt >> (8 * i));
    std::memcpy(v.data() + 4, s.masked, n);
    return v;
}

// The buffer has one byte more than the masked area, so even a count of 128 leaves room for the
// terminator. The returned string ends at the first NUL, which drops the unmasked zero padding
// behind the text.
std::string Unmasked(const MaskedSecret& s, u32 count) {
    char text[kSecretMaskedSize + 1];
    SecretUnmask(&s, count, text, sizeof text);
    return text;
}

// "Sh4red-Secret!" with salt 0x12345678, N = 128: 132 bytes.
const u8 kGolden132[] = {
    0x78, 0x56, 0x34, 0x12, 0xa5, 0x3b, 0x12, 0x53, 0x0d, 0x33, 0x2d, 0xeb, 0xef, 0x8f, 0xcd, 0x45,
    0x59, 0xe9, 0xf9, 0xd2, 0xf6, 0x53, 0x26, 0x21, 0x68, 0x57, 0x00, 0xb8, 0x8a, 0xec, 0xbf, 0x20,
    0x2d, 0xc8, 0xf9, 0xd2, 0xf6, 0x53, 0x26, 0x21, 0x68, 0x57, 0x00, 0xb8, 0x8a, 0xec, 0xbf, 0x20,
    0x2d, 0xc8, 0xf9, 0xd2, 0xf6, 0x53, 0x26, 0x21, 0x68, 0x57, 0x00, 0xb8, 0x8a, 0xec, 0xbf, 0x20,
    0x2d, 0xc8, 0xf9, 0xd2, 0xf6, 0x53, 0x26, 0x21, 0x68, 0x57, 0x00, 0xb8, 0x8a, 0xec, 0xbf, 0x20,
    0x2d, 0xc8, 0xf9, 0xd2, 0xf6, 0x53, 0x26, 0x21, 0x68, 0x57, 0x00, 0xb8, 0x8a, 0xec, 0xbf, 0x20,
    0x2d, 0xc8, 0xf9, 0xd2, 0xf6, 0x53, 0x26, 0x21, 0x68, 0x57, 0x00, 0xb8, 0x8a, 0xec, 0xbf, 0x20,
    0x2d, 0xc8, 0xf9, 0xd2, 0xf6, 0x53, 0x26, 0x21, 0x68, 0x57, 0x00, 0xb8, 0x8a, 0xec, 0xbf, 0x20,
    0x2d, 0xc8, 0xf9, 0xd2,
};

// A 31-character text with salt 0x12345678, N = 32: 36 bytes, the last one
// the masked NUL.
const char kText31[] = "0123456789abcdefghijklmnopqrstu";
// The first masked byte is '0' (0x30) XOR key byte 0xf6 = 0xc6. The last is the text's NUL XOR key
// byte 15, so it shows that key byte itself, 0xd2, as every padding byte at the same key position
// does in the long form.
const u8 kGolden36[] = {
    0x78, 0x56, 0x34, 0x12, 0xc6, 0x62, 0x14, 0x12, 0x5c, 0x62, 0x36, 0x8f, 0xb2, 0xd5, 0xde, 0x42,
    0x4e, 0xac, 0x9c, 0xb4, 0x91, 0x3b, 0x4f, 0x4b, 0x03, 0x3b, 0x6d, 0xd6, 0xe5, 0x9c, 0xce, 0x52,
    0x5e, 0xbc, 0x8c, 0xd2,
};

// Only bit 0 chooses the short form: 0x3 still gives 32 because bit 0 is set, while 0x2 alone
// leaves the length at 128.
TEST(Secret, MaskedLengthFollowsCompatibilityBit) {
    EXPECT_EQ(SecretMaskedLengthFor(0), 128u);
    EXPECT_EQ(SecretMaskedLengthFor(1), 32u);
    EXPECT_EQ(SecretMaskedLengthFor(0x3), 32u);
    EXPECT_EQ(SecretMaskedLengthFor(0x2), 128u);
}

TEST(Secret, GoldenFullLengthForm) {
    MaskedSecret s;
    SecretMaskSalted("Sh4red-Secret!", &s, 0x12345678, 128);
    EXPECT_EQ(Stored(s, 128), std::vector<u8>(kGolden132, kGolden132 + sizeof kGolden132));
    // The stored form is the structure's own first 132 bytes.
    EXPECT_EQ(std::memcmp(&s, kGolden132, kSecretStoredSize), 0);
    EXPECT_EQ(Unmasked(s, 128), "Sh4red-Secret!");
}

TEST(Secret, GoldenShortForm) {
    MaskedSecret s;
    SecretMaskSalted(kText31, &s, 0x12345678, 32);
    EXPECT_EQ(Stored(s, 32), std::vector<u8>(kGolden36, kGolden36 + sizeof kGolden36));
    // The short form is a plain prefix of the structure, so the first 36 bytes in memory can be
    // stored as they are.
    EXPECT_EQ(std::memcmp(&s, kGolden36, kSecretShortStoredSize), 0);
    for (u32 i = 32; i < kSecretMaskedSize; ++i) ASSERT_EQ(s.masked[i], 0) << "byte " << i;
    EXPECT_EQ(Unmasked(s, 32), kText31);
}

TEST(Secret, RoundTrips) {
    // 127 characters is the longest text that still leaves its NUL inside the 128 masked bytes.
    const std::string t127(127, 'z');
    struct Row {
        std::string text;
        u32 salt;
        u32 n;
    } rows[] = {
        {"", 5, 128},         {"a", 0xFFFFFFFF, 128},  {"secret", 0x80000000, 32},
        {kText31, 77, 32},    {kText31, 77, 128},      {t127, 123456, 128},
        {"\xE4\xF6\xFC", 9, 128},
    };
    // The rows cover the empty text, salts with the top bit set, the longest text for each masked
    // length and characters above 0x7F, which must survive the conversions between char and u8.
    for (const Row& r : rows) {
        MaskedSecret s;
        SecretMaskSalted(r.text.c_str(), &s, r.salt, r.n);
        // A non-zero salt must be kept unchanged, since unmasking derives the key from the stored
        // salt alone.
        EXPECT_EQ(s.salt, r.salt);
        EXPECT_EQ(Unmasked(s, r.n), r.text) << r.text << " over " << r.n;
    }
}

// The key depends on nothing but the salt, so neighbouring salts already give unrelated digests.
// Each structure carries its own salt, and both therefore unmask without further input.
TEST(Secret, NewSaltGivesNewBytesForTheSameText) {
    MaskedSecret a, b;
    SecretMaskSalted("same", &a, 1000, 128);
    SecretMaskSalted("same", &b, 1001, 128);
    EXPECT_NE(std::memcmp(a.masked, b.masked, 128), 0);
    EXPECT_EQ(Unmasked(a, 128), "same");
    EXPECT_EQ(Unmasked(b, 128), "same");
}

// 0 would read back as "no secret stored", so the secret would be lost.
TEST(Secret, SaltZeroBecomesOne) {
    MaskedSecret s;
    SecretMaskSalted("x", &s, 0, 128);
    EXPECT_EQ(s.salt, 1u);
    EXPECT_TRUE(SecretIsStored(&s));
    // 'x' is 0x78, so the stored byte is 0x3b. The next byte masks the text's NUL and so equals
    // the second key byte.
    EXPECT_EQ(s.masked[0], 'x' ^ 0x43);  // MD5(01 00 00 00) starts 43 52 d8 8a
    EXPECT_EQ(s.masked[1], 0x52);
    EXPECT_EQ(Unmasked(s, 128), "x");
}

TEST(Secret, OverlongTextIsCutAndNothingStaysInClear) {
    const std::string t200(200, 'q');
    // The guard bytes lie directly behind the structure, so a copy that ran on past the masked
    // area would change them.
    struct Guarded {
        MaskedSecret s;
        u8 after[16];
    } g;
    std::memset(g.after, 0xA5, sizeof g.after);
    SecretMaskSalted(t200.c_str(), &g.s, 42, 128);
    for (u8 b : g.after) ASSERT_EQ(b, 0xA5) << "nothing written past the secret";
    // The copy stops at 127 of the 200 characters; byte 127 stays zero from the initial clearing
    // and becomes the masked NUL.
    EXPECT_EQ(Unmasked(g.s, 128), std::string(127, 'q'));

    // Short form: only 32 bytes are masked and stored, the rest is zeroed.
    SecretMaskSalted(t200.c_str(), &g.s, 42, 32);
    // Masking copies up to 127 characters before it XORs the first 32 bytes. Without the final
    // wipe, bytes 32 to 126 would still hold a readable 'q' here.
    for (u32 i = 32; i < kSecretMaskedSize; ++i) ASSERT_EQ(g.s.masked[i], 0) << "byte " << i;
}

TEST(Secret, UnmaskIsClampedAndTerminated) {
    MaskedSecret s;
    SecretMaskSalted("abcdefgh", &s, 7, 128);
    struct Row {
        u32 count;
        u32 size;
        const char* expected;
        u32 terminatorAt;
    } rows[] = {
        {3, 200, "abc", 3},          // fewer bytes than the text: cut, terminated
        {1000, 200, "abcdefgh", 128},  // count past the masked area: 128
        {128, 5, "abcd", 4},         // destination smaller than count
        {0, 10, "", 0},
        {8, 1, "", 0},
    };
    // The count is limited first by the masked area and then by the destination less its
    // terminator: count 1000 with size 200 becomes 128, count 128 with size 5 becomes 4, and size
    // 1 leaves room for the terminator only.
    for (const Row& r : rows) {
        char out[256];
        // The filler is non-zero, so both a missing terminator and a write behind it show up. The
        // real buffer is larger than any size in the rows, which keeps the check one byte past the
        // terminator in bounds.
        std::memset(out, 0x7E, sizeof out);
        SecretUnmask(&s, r.count, out, r.size);
        EXPECT_STREQ(out, r.expected) << r.count << "/" << r.size;
        EXPECT_EQ(out[r.terminatorAt], '\0') << r.count << "/" << r.size;
        EXPECT_EQ(static_cast<u8>(out[r.terminatorAt + 1]), 0x7E) << "nothing past the terminator";
    }

    // Stored bytes without any masked NUL still give a terminated text.
    MaskedSecret noNul;
    noNul.salt = 3;
    std::memset(noNul.masked, 0x55, sizeof noNul.masked);
    char out[kSecretMaskedSize + 1];
    // The terminator goes to index 128, the extra byte of the buffer, and does not depend on
    // finding a NUL among the unmasked bytes.
    SecretUnmask(&noNul, 128, out, sizeof out);
    EXPECT_EQ(out[128], '\0');
}

TEST(Secret, ValidationComparesTheUnmaskedText) {
    MaskedSecret s;
    SecretMaskSalted("letmein", &s, 99, 128);
    struct Row {
        const char* typed;
        bool match;
    } rows[] = {{"letmein", true}, {"letmei", false}, {"letmein!", false}, {"LETMEIN", false}, {"", false}};
    // A prefix such as "letmei" fails because its NUL is compared with the stored 'n'; "letmein!"
    // fails the other way round, at the stored NUL.
    for (const Row& r : rows) EXPECT_EQ(SecretMatches(&s, 128, r.typed), r.match) << r.typed;

    MaskedSecret shortForm;
    SecretMaskSalted(kText31, &shortForm, 5, 32);
    EXPECT_TRUE(SecretMatches(&shortForm, 32, kText31));

    // Only the first 128 bytes take part.
    const std::string t127(127, 'k');
    SecretMaskSalted(t127.c_str(), &s, 11, 128);
    EXPECT_TRUE(SecretMatches(&s, 128, t127.c_str()));
    // The 128th typed character is still compared, and it meets the stored NUL at index 127, so
    // one character too many is refused.
    EXPECT_FALSE(SecretMatches(&s, 128, (t127 + "k").c_str()));
}

TEST(Secret, DigestPasswordValidates) {
    // MD5("Pap-Only-Pw"), from hashlib.
    const u8 stored[16] = {0xb4, 0x69, 0x3e, 0x7a, 0xec, 0xc4, 0xbe, 0xce,
                           0x09, 0xd3, 0xcc, 0x19, 0x56, 0x98, 0x1b, 0x08};
    EXPECT_TRUE(PasswordDigestMatches(stored, "Pap-Only-Pw"));
    EXPECT_FALSE(PasswordDigestMatches(stored, "pap-only-pw"));
    // An empty entry gets no special treatment: it is hashed like any other text and its digest
    // simply differs.
    EXPECT_FALSE(PasswordDigestMatches(stored, ""));
}

// "--Password" data: after the 10-byte header {1, 0, type, length, 0x11}
// comes the MaskedSecret's first 4 + N bytes (type 6) or the digest and four
// zero bytes (type 5); both are written with length + 14 bytes.
TEST(Secret, PasswordValueLayouts) {
    // The length field at offset 6 is 0x20 = 32, and the salt at offset 10 reads fe ca ad 0b. The
    // key starts fd dd, seen plainly at masked bytes 16 and 17, so 'p' (0x70) is stored as 0x8d
    // and 'w' (0x77) as 0xaa.
    const u8 type6[] = {0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x20, 0x00, 0x11, 0x00, 0xfe, 0xca,
                        0xad, 0x0b, 0x8d, 0xaa, 0x57, 0xbd, 0xce, 0xab, 0xc9, 0xf4, 0x72, 0x11,
                        0x23, 0x51, 0x91, 0xe0, 0xbb, 0xd9, 0xfd, 0xdd, 0x57, 0xbd, 0xce, 0xab,
                        0xc9, 0xf4, 0x72, 0x11, 0x23, 0x51, 0x91, 0xe0, 0xbb, 0xd9};
    // Here the length field is 16, the digest size, so the total is 16 + 14 = 30 bytes; the last
    // four stay zero.
    const u8 type5[] = {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x10, 0x00, 0x11, 0x00,
                        0x8f, 0xe4, 0xc1, 0x14, 0x51, 0x28, 0x1c, 0x09, 0x4a, 0x65,
                        0x78, 0xe6, 0xdd, 0xbf, 0x5e, 0xed, 0x00, 0x00, 0x00, 0x00};
    const u8 header6[] = {1, 0, 0, 0, kPasswordMasked, 0, 32, 0, 0x11, 0};
    const u8 header5[] = {1, 0, 0, 0, kPasswordDigest, 0, 16, 0, 0x11, 0};

    u8 value[395] = {};
    MaskedSecret s;
    SecretMaskSalted("pw", &s, 0x0badcafe, 32);
    std::memcpy(value, header6, sizeof header6);
    // Copying the structure directly relies on a little-endian host and on the salt being followed
    // by the masked bytes without padding.
    std::memcpy(value + 10, &s, 4 + 32);
    ASSERT_EQ(sizeof type6, 32u + 14);
    EXPECT_EQ(std::memcmp(value, type6, sizeof type6), 0);
    // Reading it back: the length field is the unmask count.
    MaskedSecret back;
    // Only the salt and 32 masked bytes are filled in; the rest of back is uninitialised. The
    // count passed to SecretMatches must therefore stay at 32.
    std::memcpy(&back, value + 10, 4 + 32);
    EXPECT_TRUE(SecretMatches(&back, 32, "pw"));

    // Clearing first matters: the four bytes behind the digest would otherwise keep masked bytes
    // of the type 6 value.
    std::memset(value, 0, sizeof value);
    std::memcpy(value, header5, sizeof header5);
    Md5Digest(value + 10, "pw", 2);
    ASSERT_EQ(sizeof type5, 16u + 14);
    EXPECT_EQ(std::memcmp(value, type5, sizeof type5), 0);
    EXPECT_TRUE(PasswordDigestMatches(value + 10, "pw"));
}

TEST(Secret, ShowRulesAndValidationTexts) {
    MaskedSecret none = {};
    MaskedSecret some;
    SecretMaskSalted("s", &some, 2, 128);
    EXPECT_FALSE(SecretIsStored(&none));
    EXPECT_TRUE(SecretIsStored(&some));

    struct Row {
        u16 type;
        u16 length;
        bool showable;
    } rows[] = {{kPasswordMasked, 128, true}, {kPasswordMasked, 32, true}, {kPasswordMasked, 0, false},
                {kPasswordDigest, 16, false}, {kPasswordDigest, 0, false}};
    // A digest is not showable whatever its length, and a masked password with length 0 counts as
    // having no text to show.
    for (const Row& r : rows)
        EXPECT_EQ(PasswordIsShowable(r.type, r.length), r.showable) << r.type << "/" << r.length;

    // The literal numbers pin the ids, so renumbering them in resource.h fails here. The first
    // argument picks password or shared secret, the second the outcome.
    EXPECT_EQ(SecretValidationTextId(true, true), 7630);
    EXPECT_EQ(SecretValidationTextId(true, false), 1111);
    EXPECT_EQ(SecretValidationTextId(false, true), 7631);
    EXPECT_EQ(SecretValidationTextId(false, false), 1109);
    EXPECT_EQ(IDS_VALIDATION_RESULT, 7629);
}

TEST(Secret, WipeClearsTheBuffer) {
    char buffer[32];
    std::memset(buffer, 'p', sizeof buffer);
    SecretWipe(buffer, sizeof buffer);
    for (char c : buffer) ASSERT_EQ(c, 0);
}

}  // namespace
