// The Configuration page's text rules as tables: days, delimiters and the
// stored forms of messages, delimiter, tunnel type and days.
#include "configuration/config_rules.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConfigRules, TheDaysTextAsOneTable) {
    struct Case {
        const char* text;
        bool taken;
        u32 days;
    } const cases[] = {
        {"999", true, 999}, {"0", true, 0},     {"", true, 0},       {"007", true, 7},   {"1a", false, 0},
        {"-1", false, 0},   {"1000", false, 0}, {" 12", false, 0},   {"12 ", false, 0},  {"+1", false, 0},
    };
    for (const Case& c : cases) {
        u32 days = 4242;
        EXPECT_EQ(ConfigParseDays(c.text, &days), c.taken) << c.text;
        EXPECT_EQ(days, c.taken ? c.days : 4242u) << c.text;
    }
}

TEST(ConfigRules, TheDelimiterLosesItsTrailingBlanksAndMayHoldNoOther) {
    struct Case {
        const char* text;
        bool taken;
        const char* kept;
    } const cases[] = {
        {"@", true, "@"},     {"@  ", true, "@"},   {"--", true, "--"},  {" @", false, " @"},
        {"a b", false, "a b"}, {"", false, ""},     {"   ", false, ""},  {"#!x ", true, "#!x"},
    };
    for (const Case& c : cases) {
        char text[64];
        std::snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(ConfigCleanDelimiter(text), c.taken) << "'" << c.text << "'";
        EXPECT_STREQ(text, c.kept) << "'" << c.text << "'";
    }
}

TEST(ConfigRules, StoredMessagesEndAtTheirNulOrTheBytesReceived) {
    char text[1025];
    EXPECT_EQ(ConfigMessageFromStored("Access denied.", 14, text, sizeof text), 14u);
    EXPECT_STREQ(text, "Access denied.");
    EXPECT_EQ(ConfigMessageFromStored("abc\0def", 7, text, sizeof text), 3u);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(ConfigMessageFromStored("abcdef", 2, text, sizeof text), 2u) << "only the bytes received";
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(ConfigMessageFromStored("", 0, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    const std::string longer(1025, 'm');
    EXPECT_EQ(ConfigMessageFromStored(longer.data(), 1025, text, sizeof text), 1024u) << "at most 1,024 characters";
    EXPECT_EQ(std::string(text), std::string(1024, 'm'));
    char small[4];
    EXPECT_EQ(ConfigMessageFromStored("abcdef", 6, small, sizeof small), 3u) << "cut to the buffer";
    EXPECT_STREQ(small, "abc");
}

TEST(ConfigRules, TheStoredDelimiterTypeAndDaysAsOneTable) {
    char text[64];
    struct Delimiter {
        const char* stored;
        u32 received;
        const char* shown;
    } const delimiters[] = {
        {"", 0, "@"}, {"\0", 1, "@"}, {"#", 1, "@"}, {"#\0", 2, "#"}, {"\0\0", 2, "@"}, {"-=-\0", 4, "-=-"},
    };
    for (const Delimiter& d : delimiters) {
        ConfigDelimiterFromStored(d.stored, d.received, text, sizeof text);
        EXPECT_STREQ(text, d.shown) << d.received;
    }
    const std::string sixtyThree(63, 'd');
    ConfigDelimiterFromStored(sixtyThree.data(), 63, text, sizeof text);
    EXPECT_EQ(std::string(text), sixtyThree) << "63 bytes without a NUL keep all 63";

    const u8 one[4] = {1, 0, 0, 0}, two[4] = {2, 0, 0, 0}, five[4] = {5, 0, 0, 0}, big[4] = {0xE7, 0x03, 0, 0};
    EXPECT_EQ(ConfigTunnelTypeFromStored(one, 4), kTunnelParsePrefix);
    EXPECT_EQ(ConfigTunnelTypeFromStored(two, 4), kTunnelParseSuffix);
    EXPECT_EQ(ConfigTunnelTypeFromStored(five, 4), kTunnelParseNone);
    EXPECT_EQ(ConfigTunnelTypeFromStored(two, 2), kTunnelParseNone) << "not 4 bytes";
    EXPECT_EQ(ConfigLogDaysFromStored(big, 4), 999u);
    EXPECT_EQ(ConfigLogDaysFromStored(big, 0), 365u);
    EXPECT_EQ(ConfigLogDaysFromStored(big, 3), 365u);
}
