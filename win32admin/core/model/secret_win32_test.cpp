// Masked secrets on the connection state: the salt is a tick count, the
// masked length follows gCompatFlags and the show rules gServerCaps.
#include "model/secret_win32.h"

#include "wire/connection.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// gCompatFlags is read on each call, so setting it switches the length at once. Masking and
// unmasking must therefore happen under the same flag value.
TEST(SecretWin32, MaskFollowsCompatibilityBit) {
    gCompatFlags = 0;
    EXPECT_EQ(SecretMaskedLength(), 128u);
    MaskedSecret full;
    // Ticks taken just before and after the call bracket the salt, which cannot be predicted
    // exactly.
    DWORD before = GetTickCount();
    SecretMask("radius-secret", &full);
    DWORD after = GetTickCount();
    EXPECT_NE(full.salt, 0u);
    EXPECT_TRUE(full.salt >= before && full.salt <= after) << "salt is the tick count";
    char text[kSecretMaskedSize + 1];
    SecretUnmask(&full, SecretMaskedLength(), text, sizeof text);
    EXPECT_STREQ(text, "radius-secret");

    gCompatFlags = kCompatShortSecrets;
    EXPECT_EQ(SecretMaskedLength(), 32u);
    MaskedSecret shortForm;
    SecretMask("0123456789abcdefghijklmnopqrstu", &shortForm);
    for (u32 i = 32; i < kSecretMaskedSize; ++i) ASSERT_EQ(shortForm.masked[i], 0) << i;
    // The count is asked for while the short flag is still set, so it matches the 32 bytes that
    // were masked.
    EXPECT_TRUE(SecretMatches(&shortForm, SecretMaskedLength(), "0123456789abcdefghijklmnopqrstu"));
    // The flags are global state, so they are put back for whatever test runs next.
    gCompatFlags = 0;
}

TEST(SecretWin32, ShowRulesFollowCapabilities) {
    MaskedSecret none = {};
    MaskedSecret some;
    // Masking never leaves a salt of 0, so this secret counts as stored whatever the tick count
    // is.
    SecretMask("s", &some);
    struct Row {
        u32 caps;
        bool secret, noSecret, password6, password6Empty, password5;
    } rows[] = {
        {0, false, false, false, false, false},
        {kCapShowSecret, true, false, false, false, false},
        {kCapShowPassword, false, false, true, false, false},
        {kCapShowSecret | kCapShowPassword, true, false, true, false, false},
    };
    // Each capability opens its own kind only, and neither overrides the stored state: with both
    // set, the missing secret, the empty password and the digest stay hidden.
    for (const Row& r : rows) {
        gServerCaps = r.caps;
        EXPECT_EQ(SecretMayShow(&some), r.secret) << r.caps;
        EXPECT_EQ(SecretMayShow(&none), r.noSecret) << r.caps;
        EXPECT_EQ(PasswordMayShow(kPasswordMasked, 128), r.password6) << r.caps;
        EXPECT_EQ(PasswordMayShow(kPasswordMasked, 0), r.password6Empty) << r.caps;
        EXPECT_EQ(PasswordMayShow(kPasswordDigest, 16), r.password5) << r.caps;
    }
    gServerCaps = 0;
}

}  // namespace
