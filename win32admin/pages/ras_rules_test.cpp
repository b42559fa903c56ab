// The RAS Clients page's text rules: the keep-alive time-out and the stored
// byte order of a client's address.
#include "pages/ras_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/convert.h"

namespace {

TEST(RasRules, TimeoutTextsAsOneTable) {
    struct Case {
        const char* text;
        bool accepted;
        u32 seconds;
    } cases[] = {
        {"", false, 0},
        {"0", false, 0},
        {"0000000000", false, 0},
        {"12a", false, 0},
        {" 12", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"12345678901", false, 0},   // eleven digits
        {"9999999999", false, 0},    // ten digits above the 32-bit field
        {"4294967296", false, 0},    // its low 32 bits would be 0
        {"4294967297", false, 0},    // its low 32 bits would be 1
        {"4294967295", true, 4294967295u},
        {"1", true, 1},
        {"600", true, 600},
        {"0000000042", true, 42},
    };
    for (const Case& c : cases) {
        u32 seconds = 7;
        EXPECT_EQ(RasParseTimeout(c.text, &seconds), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(seconds, c.accepted ? c.seconds : 7u) << '"' << c.text << '"';
    }
}

TEST(RasRules, TheStoredAddressHoldsTheOctetsInTextOrder) {
    u32 parsed = 0;
    ASSERT_EQ(ParseDottedQuad("10.1.2.3", &parsed), 1);
    const u32 stored = RasSwapAddress(parsed);
    u8 bytes[4];
    std::memcpy(bytes, &stored, 4);  // as DbSetProperty sends it
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 0x02);
    EXPECT_EQ(bytes[3], 0x03);
    EXPECT_EQ(RasSwapAddress(stored), parsed);

    char text[20];
    RasFormatStoredAddress(stored, text, sizeof text);
    EXPECT_STREQ(text, "10.1.2.3");
    RasFormatStoredAddress(0xFFFFFFFFu, text, sizeof text);
    EXPECT_STREQ(text, "255.255.255.255");
    RasFormatStoredAddress(stored, text, 5);
    EXPECT_STREQ(text, "10.1");
}

}  // namespace
