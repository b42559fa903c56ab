// Range texts: the list's form of a range and its reading back, with
// addresses and counts at their limits and texts that are not range texts.
#include "pools/pool_rangetext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PoolRangeText, FormatsBothForms) {
    struct Case {
        PoolRange range;
        bool ipx;
        const char* text;
    } cases[] = {
        {{0x0A000001, 16}, false, "10.0.0.1 (16)"},
        {{0xFFFFFFFE, 4294967295u}, false, "255.255.255.254 (4294967295)"},
        {{0, 1}, false, "0.0.0.0 (1)"},
        {{0xABCD, 16}, true, "0x0000ABCD (16)"},
        {{0xFFFFFFFF, 1}, true, "0xFFFFFFFF (1)"},
    };
    for (const Case& c : cases) {
        char text[kPoolRangeTextSize];
        EXPECT_EQ(PoolFormatRangeText(c.range, c.ipx, text, sizeof text), std::string(c.text).size());
        EXPECT_STREQ(text, c.text);
    }
    char small[6];
    EXPECT_EQ(PoolFormatRangeText({0x0A000001, 16}, false, small, sizeof small), 5u);
    EXPECT_STREQ(small, "10.0.");
}

TEST(PoolRangeText, ReadsBackWhatItWrote) {
    struct Case {
        const char* text;
        bool ipx;
        int ok;
        u32 first, count;
    } cases[] = {
        {"10.0.0.1 (16)", false, 1, 0x0A000001, 16},
        {"0x0000ABCD (16)", true, 1, 0xABCD, 16},
        {"0xFFFFFFFF (1)", true, 1, 0xFFFFFFFF, 1},
        {"not.a.quad (3)", false, 1, 0, 3},          // the address reads as 0
        {"0x123456789 (3)", true, 1, 0, 3},          // nine digits: 0
        {"10.0.0.1", false, 0, 7, 7},                // no count
        {"0000ABCD (16)", true, 0, 7, 7},            // no prefix
        {"", false, 0, 7, 7},
    };
    for (const Case& c : cases) {
        PoolRange r = {7, 7};
        EXPECT_EQ(PoolParseRangeText(c.text, c.ipx, &r), c.ok) << c.text;
        EXPECT_EQ(r.first, c.first) << c.text;
        EXPECT_EQ(r.count, c.count) << c.text;
    }
}

TEST(PoolRangeText, AnOverlongAddressIsReadInBoundedParts) {
    // 40 characters of address: only 31 are taken, the rest stops the split.
    const std::string text = std::string(40, '1') + " (5)";
    PoolRange r = {7, 7};
    EXPECT_EQ(PoolParseRangeText(text.c_str(), false, &r), 0);
    EXPECT_EQ(r.first, 7u);
}

}  // namespace
