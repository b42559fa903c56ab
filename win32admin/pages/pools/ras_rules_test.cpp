// The RAS Clients page's text rules: the keep-alive time-out.
#include "pools/ras_rules.h"

#include <gtest/gtest.h>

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

}  // namespace
