// The Statistics page's counters: every id's field (read back by window
// and control, as the ids repeat across tab pages), the up-time text, the
// totals from the latest values, short arrays and the refresh gate.
#include "statistics/stats_counters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "resource.h"
#include "testing/statrecords.h"

namespace {

// Feeds hand-made records to the counter code with no window or server behind it. Apply plays one
// reply and collects the texts in a map keyed by page and control, so comparing whole maps finds a
// field too many as well as one missing. The totals belong to the test, and passing the same ones
// to two calls makes these act as two refreshes in a row.
const char kUpTimeFormat[] = "%lu Days\n%2.2lu:%2.2lu:%2.2lu";

using Fields = std::map<std::pair<int, int>, std::string>;

// The context is the map Apply passes in. A second text for the same field replaces the first, so
// of a total written twice only the final sum is seen.
void Record(void* context, u8 page, u16 control, const char* text) {
    (*static_cast<Fields*>(context))[{page, control}] = text;
}


// A length of 0xFFFF means all the bytes; a smaller one cuts the reply short while the vector
// stays whole.
Fields Apply(const std::vector<u8>& bytes, StatTotals* totals, u16 length = 0xFFFF) {
    Fields fields;
    StatsApplyRecords(bytes.data(), length == 0xFFFF ? u16(bytes.size()) : length, kUpTimeFormat, totals, Record,
                      &fields);
    return fields;
}

TEST(StatsCounters, EveryIdGoesToItsFieldOnItsPage) {
    std::vector<u8> bytes;
    // Runs one past the last known id on purpose, so the maps are equal only if id 30 leaves no
    // trace.
    for (u16 id = 0; id <= 30; ++id) {
        std::vector<u8> one = stattest::Records({{id, 1000u + id}});
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    StatTotals totals{};
    const Fields f = Apply(bytes, &totals);
    const int Own = kStatsOwnPage, Auth = kStatsAuthenticationPage, Acct = kStatsAccountingPage,
              Proxy = kStatsProxyPage;
    // Each counter is worth 1000 + id, so a swapped field shows at once. The up time of 1000 s is
    // 16 minutes 40 seconds, and the totals are 1011 + 1012 and 1019 + 1020. Control 2017 appears
    // under three windows with three different counters, which is why the key needs the page.
    const Fields expected = {
        {{Own, 2017}, "0 Days\n00:16:40"},
        {{Auth, 2000}, "1001"}, {{Auth, 2001}, "1002"}, {{Auth, 2002}, "1003"}, {{Auth, 2004}, "1004"},
        {{Auth, 2012}, "1005"}, {{Auth, 2013}, "1006"}, {{Auth, 2014}, "1007"}, {{Auth, 2015}, "1008"},
        {{Auth, 2005}, "1009"}, {{Auth, 2006}, "1010"},
        {{Acct, 2003}, "1011"}, {{Acct, 2008}, "1012"}, {{Acct, 2007}, "1013"}, {{Acct, 2016}, "1014"},
        {{Acct, 2018}, "1015"}, {{Acct, 2020}, "1016"}, {{Acct, 2010}, "1017"}, {{Acct, 2011}, "1018"},
        {{Proxy, 1122}, "1019"}, {{Proxy, 1123}, "1020"}, {{Proxy, 1119}, "1021"}, {{Proxy, 1120}, "1022"},
        {{Proxy, 1121}, "1023"}, {{Proxy, 1125}, "1024"}, {{Proxy, 1117}, "1025"}, {{Proxy, 1118}, "1026"},
        {{Auth, 2017}, "1027"}, {{Acct, 2017}, "1028"}, {{Auth, 2016}, "1029"},
        {{Acct, 2021}, "2023"}, {{Proxy, 1124}, "2039"},
    };
    EXPECT_EQ(f, expected) << "id 30 is ignored";
    EXPECT_EQ(kStatAllFieldCount, expected.size()) << "N/A covers exactly the fields a reply can fill";
    for (u32 i = 0; i < kStatAllFieldCount; ++i)
        EXPECT_EQ(expected.count(std::make_pair(int(kStatAllFields[i].page), int(kStatAllFields[i].control))), 1u) << i;
}

TEST(StatsCounters, UpTimeTexts) {
    struct Case {
        u32 seconds;
        const char* text;
    } cases[] = {
        {90061, "1 Days\n01:01:01"}, {0, "0 Days\n00:00:00"}, {86399, "0 Days\n23:59:59"},
        {86400 * 12 + 59, "12 Days\n00:00:59"}, {4294967295u, "49710 Days\n06:28:15"},
    };
    // The last case is the largest u32: 49710 days take 4294944000 s, and the remaining 23295 s
    // are 6 hours, 28 minutes and 15 seconds.
    for (const Case& c : cases) {
        char text[64];
        StatsFormatUpTime(kUpTimeFormat, c.seconds, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
    // Holds seven characters and the terminator, just enough for the day line with its line break.
    char small[8];
    StatsFormatUpTime(kUpTimeFormat, 90061, small, sizeof small);
    EXPECT_STREQ(small, "1 Days\n") << "cut to the buffer";
}

TEST(StatsCounters, TotalsUseTheLatestValueOfEachHalf) {
    StatTotals totals{};
    Apply(stattest::Records({{11, 5}, {19, 40}}), &totals);
    // The second reply has only the other halves, so 8 is 5 + 3 and 42 is 40 + 2, with the first
    // numbers coming from totals.
    Fields f = Apply(stattest::Records({{12, 3}, {20, 2}}), &totals);
    EXPECT_EQ(f[std::make_pair(int(kStatsAccountingPage), IDC_ACCT_TOTAL)], "8");
    EXPECT_EQ(f[std::make_pair(int(kStatsProxyPage), IDC_PROXY_TOTAL)], "42");
    EXPECT_EQ(f.count(std::make_pair(int(kStatsAccountingPage), IDC_ACCT_STARTS)), 0u) << "only what the reply holds is written";
}

TEST(StatsCounters, ShortPiecesAreIgnored) {
    StatTotals totals{};
    std::vector<u8> bytes = stattest::Records({{1, 7}, {2, 8}});
    bytes.push_back(0x03);  // 13 bytes: two counters and a stray byte
    Fields f = Apply(bytes, &totals);
    EXPECT_EQ(f.size(), 2u);
    EXPECT_EQ(f[std::make_pair(int(kStatsAuthenticationPage), IDC_AUTH_ACCEPTS)], "8");
    // Five bytes are less than one record, so even the first counter is not written.
    EXPECT_TRUE(Apply(stattest::Records({{1, 7}}), &totals, 5).empty());
    Fields none;
    // The length alone would promise two records; the null pointer has to stop the walk before one
    // is read.
    StatsApplyRecords(nullptr, 12, kUpTimeFormat, &totals, Record, &none);
    EXPECT_TRUE(none.empty());
}

TEST(StatsCounters, TheRefreshGateTakesTheTickDifferenceInSixteenBits) {
    struct Case {
        u32 now, last;
        bool due;
    } cases[] = {
        {1001, 0, true},          {1000, 0, false},          {5000, 4500, false},
        {65536 + 1000, 0, false}, {65536 + 1001, 0, true},   {66000, 0, false},
        {0x00000400, 0xFFFFFF00, true},  // the tick count wrapped
        {0x00000100, 0xFFFFFF00, false},
    };
    // The differences wrap at 65536: 66000 counts as 464 and is not due. Across the wrap of the
    // full tick count, 0x400 is 1280 ms after 0xFFFFFF00, but 0x100 only 512.
    for (const Case& c : cases) EXPECT_EQ(StatsRefreshDue(c.now, c.last), c.due) << c.now << " after " << c.last;
}

}  // namespace
