// The Profiles page's portable rules: a received "--User-Profile" value
// read within its bytes, and the reserved name in any case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "profiles/profile_rules.h"
#include "server/dbrequests.h"

namespace {

// The stored layout: {1, 0, 0, n + 1, 0x01} (u16 each), then the name.
std::vector<u8> Value(const std::string& name, bool withNul = true) {
    const u16 length = u16(name.size() + 1);
    std::vector<u8> v = {1, 0, 0, 0, 0, 0, u8(length), u8(length >> 8), 1, 0};
    for (char c : name) v.push_back(u8(c));
    if (withNul) v.push_back(0);
    return v;
}

TEST(ProfileRules, AValueNamesAProfileWithinTheBytesReceived) {
    struct Case {
        std::vector<u8> value;
        u32 received;  // of value's bytes
        const char* profile;
        bool names;
    } cases[] = {
        {Value("PPP"), 14, "PPP", true},
        {Value("PPP"), 14, "ppp", false},      // case-sensitive
        {Value("PPP"), 14, "PP", false},
        {Value("PPP"), 14, "PPPX", false},
        {Value("PPPX", false), 13, "PPP", true},  // no NUL: ends at the bytes received
        {Value("PPPX", false), 13, "PPPX", false},
        {Value("PPP"), 12, "PPP", false},      // cut inside the name
        {Value("PPP"), 12, "PP", true},
        {Value(""), 11, "", false},            // an empty name names nothing
        {Value("PPP"), 10, "PPP", false},      // the header only
        {Value("PPP"), 0, "PPP", false},
    };
    for (const Case& c : cases) {
        // Bytes behind the received ones are not the value's: a real read
        // leaves what the buffer held before.
        std::vector<u8> buffer = c.value;
        buffer.resize(c.received);
        buffer.resize(64, 'Z');
        EXPECT_EQ(ProfileValueNames(buffer.data(), c.received, c.profile), c.names)
            << c.profile << " in " << c.received << " bytes";
    }
}

TEST(ProfileRules, TheScratchNameIsReservedInAnyCase) {
    struct Case {
        const char* name;
        bool reserved;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
        {"AbCdEfGhIjKlMnOpQrStUvWxYz", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY@", false},
        {"PPP", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DbIsScratchObjectName(c.name), c.reserved) << c.name;
}

}  // namespace
