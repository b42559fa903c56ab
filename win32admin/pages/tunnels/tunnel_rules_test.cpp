// The usage limit typed on the Tunnels page, as one table: what is taken
// and what is refused with "Maximum open tunnels must be a number".
#include "tunnels/tunnel_rules.h"

#include <gtest/gtest.h>

TEST(TunnelRules, TheLimitTextAsOneTable) {
    struct Case {
        const char* text;
        bool taken;
        i32 limit;
    } const cases[] = {
        {"0", true, 0},
        {"1", true, 1},
        {"0000000010", true, 10},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"3000000000", false, 0},
        {"4294967295", false, 0},
        {"9999999999", false, 0},
        {"12345678901", false, 0},
        {"00000000001", false, 0},
        {"", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1a", false, 0},
    };
    for (const Case& c : cases) {
        i32 limit = -7;
        EXPECT_EQ(TunnelParseLimit(c.text, &limit), c.taken) << c.text;
        EXPECT_EQ(limit, c.taken ? c.limit : -7) << c.text << ": untouched when refused";
    }
}
