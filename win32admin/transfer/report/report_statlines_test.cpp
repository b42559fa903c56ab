// The statistics lines: order, up time, the three groups and their totals.
#include "report/report_statlines.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/report_sink.h"

namespace {

// The lines written, through a writer at the start of a report.
struct Lines {
    ReportMemorySink sink;
    ReportWriter writer = sink.Writer();
    const std::string& bytes = sink.bytes;
};

std::string Ids(const std::vector<StatCounter>& counters) {
    std::string out;
    for (const StatCounter& c : counters) out += std::to_string(c.id) + " ";
    return out;
}

TEST(ReportStatLines, OrderMovesFirstOfEachIdAndKeepsTheRestBehind) {
    const std::vector<StatCounter> in = {{12, 0}, {40, 0}, {29, 0}, {1, 0}, {0, 0}, {1, 5}, {28, 0}, {9, 0}};
    EXPECT_EQ(Ids(ReportStatOrder(in)), "0 1 29 9 12 28 40 1 ");
    EXPECT_EQ(ReportStatOrder(in)[6].value, 0u);
    EXPECT_EQ(ReportStatOrder(in)[7].value, 5u) << "the second id 1 stays behind";
}

TEST(ReportStatLines, UpTimeGroupsAndTotals) {
    Lines l;
    // 1 day 02:03:04; started 7 and stopped 5 give 12; proxy 100 + 23.
    const std::vector<StatCounter> in = {{20, 23}, {12, 5}, {0, 93784}, {11, 7}, {2, 3}, {19, 100}, {21, 9}};
    ReportStatisticsLines(&l.writer, in);
    const std::string expected =
        "\\par\\pard\\plain\\fs20\\b Server up time: \\plain \\fs20 \t1 Days\t02:03:04"
        "\\par \\plain\\f0\\b\\fs20 Authentication"
        "\\par\\pard\\plain\\fs20\\b \tAccepted transactions: \\plain \\fs20 \t\t3"
        "\\par \\plain\\f0\\b\\fs20 Accounting"
        "\\par\\pard\\plain\\fs20\\b \tStarted transactions: \\plain \\fs20 \t\t7"
        "\\par\\pard\\plain\\fs20\\b \tStopped transactions: \\plain \\fs20 \t\t5"
        "\\par\\pard\\plain\\fs20\\b \tTotal transactions: \\plain \\fs20 \t\t12"
        "\\par \\plain\\f0\\b\\fs20 Proxy"
        "\\par\\pard\\plain\\fs20\\b \tAuthentication transactions: \\plain \\fs20 \t100"
        "\\par\\pard\\plain\\fs20\\b \tAccounting transactions: \\plain \\fs20 \t23"
        "\\par\\pard\\plain\\fs20\\b \tTotal transactions: \\plain \\fs20 \t\t123"
        "\\par\\pard\\plain\\fs20\\b \tTimed out: \\plain \\fs20 \t\t\t\t9";
    EXPECT_EQ(l.bytes, expected);
}

TEST(ReportStatLines, NoUpTimeWithoutIdZeroAndUnknownIdsPassedOver) {
    Lines l;
    const std::vector<StatCounter> in = {{1, 4}, {31, 8}, {22, 2}};
    ReportStatisticsLines(&l.writer, in);
    EXPECT_EQ(l.bytes.find("up time"), std::string::npos);
    EXPECT_EQ(l.bytes,
              "\\par \\plain\\f0\\b\\fs20 Authentication"
              "\\par\\pard\\plain\\fs20\\b \tTotal transactions: \\plain \\fs20 \t\t4"
              "\\par \\plain\\f0\\b\\fs20 Accounting"
              "\\par Proxy"
              "\\par\\pard\\plain\\fs20\\b \tInvalid response: \\plain \\fs20 \t\t2");
}

TEST(ReportStatLines, StoppedWithoutStartedAndTotalsBeyond32Bits) {
    Lines l;
    ReportStatisticsLines(&l.writer, {{12, 6}, {19, 0xFFFFFFFFu}, {20, 2}});
    EXPECT_NE(l.bytes.find("Stopped transactions: \\plain \\fs20 \t\t6"
                           "\\par\\pard\\plain\\fs20\\b \tTotal transactions: \\plain \\fs20 \t\t6"),
              std::string::npos);
    EXPECT_NE(l.bytes.find("\tTotal transactions: \\plain \\fs20 \t\t4294967297"), std::string::npos);
}

TEST(ReportStatLines, AnAccountingIdInsideTheAuthenticationGroupEndsIt) {
    Lines l;
    // 1 then 11: the authentication group ends at 11; 3 after 11 comes
    // only in the proxy group, where it is passed over.
    ReportStatisticsLines(&l.writer, {{1, 1}, {11, 2}});
    EXPECT_NE(l.bytes.find("Authentication\\par\\pard\\plain\\fs20\\b \tTotal transactions"), std::string::npos);
    EXPECT_NE(l.bytes.find("Accounting\\par\\pard\\plain\\fs20\\b \tStarted transactions"), std::string::npos);
}

TEST(ReportStatLines, FailedWriteStopsTheSection) {
    ReportMemorySink sink;
    sink.failFrom = 0;
    ReportWriter writer = sink.Writer();
    ReportStatisticsLines(&writer, {{0, 1}, {1, 1}, {19, 1}});
    EXPECT_EQ(sink.writes, 1);
}

}  // namespace
