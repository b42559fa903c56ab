// The shared field texts: the stored byte order of an address and its text,
// and a typed count at its limits.
#include "common/field_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/convert.h"

namespace {

TEST(FieldText, TheStoredAddressHoldsTheOctetsInTextOrder) {
    u32 parsed = 0;
    ASSERT_EQ(ParseDottedQuad("10.1.2.3", &parsed), 1);
    const u32 stored = SwapStoredAddress(parsed);
    u8 bytes[4];
    std::memcpy(bytes, &stored, 4);  // as DbSetProperty sends it
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 0x02);
    EXPECT_EQ(bytes[3], 0x03);
    EXPECT_EQ(SwapStoredAddress(stored), parsed);

    char text[20];
    FormatStoredAddress(stored, text, sizeof text);
    EXPECT_STREQ(text, "10.1.2.3");
    FormatStoredAddress(0xFFFFFFFFu, text, sizeof text);
    EXPECT_STREQ(text, "255.255.255.255");
    FormatStoredAddress(stored, text, 5);
    EXPECT_STREQ(text, "10.1");
}

TEST(FieldText, CountsAreDigitsOnlyWithinThirtyTwoBits) {
    struct Case {
        const char* text;
        int ok;
        u32 count;
    } cases[] = {
        {"16", 1, 16},       {" 16 ", 1, 16},  {"0", 1, 0},     {"4294967295", 1, 4294967295u},
        {"4294967296", 0, 7}, {"-1", 0, 7},     {"1a", 0, 7},    {"+1", 0, 7},
        {"", 0, 7},           {" ", 0, 7},      {"1 2", 0, 7},   {"99999999999999999999", 0, 7},
    };
    for (const Case& c : cases) {
        u32 n = 7;
        EXPECT_EQ(ParseTypedCount(c.text, &n), c.ok) << c.text;
        EXPECT_EQ(n, c.count) << c.text;
    }
}

}  // namespace
