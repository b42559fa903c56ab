// Dotted quads, hexadecimal and dates, natively and under Wine; dates in
// UTC and in a zone east of UTC.
#include "base/convert.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <ctime>
#include <string>

#include "testing/zoneguard.h"

// Fixed texts and values go through the parsers and formatters, and both the returned result and
// the stored value are checked. Output variables are preloaded with a marker, so a refused text
// that still wrote something is caught. The date tests set the time zone through a ZoneGuard
// before they parse, because ParseDateTime reads its text as local time and the expected seconds
// hold for that zone only.
TEST(Convert, DottedQuadTable) {
    struct Case {
        const char* text;
        int ok;
        u32 address;
    } cases[] = {
        {"10.1.2.3", 1, 0x0A010203},      {"010.001.002.003", 1, 0x0A010203},
        {"1.2.3.", 1, 0x01020300},        {"255.255.255.255", 1, 0xFFFFFFFF},
        {"0.0.0.0", 1, 0},                {"10.1.2", 0, 0},
        {"10.1.2.3.4", 0, 0},             {"10..2.3", 0, 0},
        {" 10.1.2.3", 0, 0},              {"256.1.1.1", 0, 0},
        {"1.2.3.256", 0, 0},              {"1.2.3.0001", 0, 0},
        {".1.2.3", 0, 0},                 {"1.2.3.4 ", 0, 0},
        {"", 0, 0},                       {"a.b.c.d", 0, 0},
        {"1.2..", 0, 0},                  {"-1.2.3.4", 0, 0},
    };
    for (const Case& c : cases) {
        // The marker is not among the table's addresses, so the second check proves that a refusal
        // leaves the output untouched.
        u32 address = 0xDEADBEEF;
        EXPECT_EQ(ParseDottedQuad(c.text, &address), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(address, c.ok ? c.address : 0xDEADBEEF) << "'" << c.text << "'";
    }
}

TEST(Convert, FormatDottedQuadAndHex) {
    char buffer[16];
    EXPECT_EQ(FormatDottedQuad(0x0A010203, buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "10.1.2.3");
    EXPECT_EQ(FormatDottedQuad(0xFFFFFFFF, buffer, sizeof buffer), 15u);
    EXPECT_STREQ(buffer, "255.255.255.255");
    char small[6];
    EXPECT_EQ(FormatDottedQuad(0xFFFFFFFF, small, sizeof small), 5u);
    EXPECT_STREQ(small, "255.2");

    // "0x", eight digits and the NUL take exactly 11 bytes.
    char hex[11];
    EXPECT_EQ(FormatHex32(255, hex, sizeof hex), 10u);
    EXPECT_STREQ(hex, "0x000000FF");
    FormatHex32(0xABCDEF01, hex, sizeof hex);
    EXPECT_STREQ(hex, "0xABCDEF01");
}

TEST(Convert, HexDigitRefusesControlCharacters) {
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(ParseHexDigit(digits[i]), i);
        EXPECT_EQ(ParseHexDigit((char)std::toupper(digits[i])), i);
    }
    // Folding sets bit 0x20, which would turn 0x10 into '0' and 0x19 into '9' if it came before
    // the digit test. '@' folds to '`', just below 'a', and 0xC1 folds to 0xE1, which must compare
    // as unsigned to land above 'f'.
    for (int c : std::initializer_list<int>{0x10, 0x15, 0x19, 0x01, 0x00, 'g', 'G', '/', ':', '@', '`', ' ', 0xC1, 0xE1})
        EXPECT_EQ(ParseHexDigit((char)c), 0xFFFF) << c;
}


TEST(Convert, DateTimeTableInUtc) {
    ZoneGuard zone("UTC");
    struct Case {
        const char* text;
        int result;
        u32 time;
    } cases[] = {
        {"2000/1/2", 0, 946771200},
        {"2000 01 02 3", 0, 946782000},
        {"2000\\1\\2 03:04:05", 0, 946782245},
        {"2000/1/2 03:04", 0, 946782240},
        {"1999/02/30", 0, 920332800},  // rolls over to 2 March
        {"1970/01/01", 0, 0},
        {"2036/12/31 23:59:59", 0, 2114380799},
        {"2000//1/2", 0, 946771200},  // a run of separators is one
        {"2000/1/2x", 0, 946771200},  // trailing non-digits ignored
        {"1969/12/31", -1, 0},
        {"2037/1/1", -1, 0},
        {"2000/13/1", -1, 0},
        {"2000/0/1", -1, 0},
        {"2000/1/32", -1, 0},
        {"2000/1/2 24", -1, 0},
        {"2000/1/2 1:60", -1, 0},
        {"2000/1/2 1:2:60", -1, 0},
        {"2000/1/2 1:2:3 x", -1, 0},
        {"2000/1", -1, 0},
        {"", -1, 0},
        {"2000/1/2        00:00:00:00", -1, 0},
    };
    for (const Case& c : cases) {
        // A refused date must leave this marker in place.
        u32 time = 12345;
        EXPECT_EQ(ParseDateTime(c.text, &time), c.result) << "'" << c.text << "'";
        EXPECT_EQ(time, c.result == 0 ? c.time : 12345u) << "'" << c.text << "'";
    }
    // Length limit: 31 characters pass, 32 are refused.
    std::string text31 = "2000/01/02" + std::string(13, ' ') + "00:00:01";
    // The parser copies the text with its NUL into 32 bytes: 10 + 13 + 8 = 31 characters just fit,
    // and one more blank makes 32, which is refused before the copy.
    std::string text32 = "2000/01/02" + std::string(14, ' ') + "00:00:01";
    ASSERT_EQ(text31.size(), 31u);
    u32 time = 0;
    EXPECT_EQ(ParseDateTime(text31.c_str(), &time), 0);
    EXPECT_EQ(time, 946771201u);
    EXPECT_EQ(ParseDateTime(text32.c_str(), &time), -1);
}

TEST(Convert, DateTimeIsLocalTimeEastOfUtc) {
    // POSIX zone strings count westwards, so -1 means one hour east of UTC; local midnight then
    // comes 3600 seconds before midnight UTC.
    ZoneGuard zone("XXX-1");
    u32 time = 0;
    EXPECT_EQ(ParseDateTime("2000/1/2", &time), 0);
    EXPECT_EQ(time, 946771200u - 3600u);
    // Midnight local time on 1 January 1970 is before the epoch here.
    EXPECT_EQ(ParseDateTime("1970/01/01", &time), -1);
    // One o'clock local time is second 0, the earliest time accepted here. Zero is a valid time,
    // so success shows only in the result.
    EXPECT_EQ(ParseDateTime("1970/01/01 01:00", &time), 0);
    EXPECT_EQ(time, 0u);
}

// A zone with daylight saving time: a summer date is read with it, a winter
// date without, as localtime shows them.
TEST(Convert, DateTimeFollowsDaylightSavingTime) {
    // Both dates name noon and differ only in the offset that mktime picks, since the parser
    // leaves tm_isdst at -1.
    ZoneGuard zone("EST5EDT");
    u32 time = 0;
    EXPECT_EQ(ParseDateTime("2000/7/1 12:00:00", &time), 0);
    EXPECT_EQ(time, 962467200u) << "16:00 UTC: EDT is 4 hours behind";
    EXPECT_EQ(ParseDateTime("2000/1/2 12:00:00", &time), 0);
    EXPECT_EQ(time, 946832400u) << "17:00 UTC: EST is 5 hours behind";
}
