// The document driver: the exact bytes of a small report, the section
// order with its page breaks, and where a failed write stops it.
#include "report/report_document.h"

#include <gtest/gtest.h>

#include <string>

#include "report/report_format.h"
#include "testing/report_sink.h"

namespace {

using MemorySink = ReportMemorySink;
ReportWriter WriterFor(MemorySink* sink) { return sink->Writer(); }

ReportSelection Only(ReportSectionIndex section) {
    ReportSelection s{};
    s.sections[section] = true;
    return s;
}

// A body that writes one client line, as the RAS clients section would.
void OneClient(ReportWriter* writer) { ReportWriteTemplate(writer, IDS_RPT_CLIENT, "C1"); }

// Each body writes its section's key name, so the order can be read back.
template <ReportSectionIndex S>
void Marker(ReportWriter* writer) {
    ReportWriteParagraph(writer, (std::string("<") + writer->text(kReportSectionKeyIds[S]) + ">").c_str(), 0, 0);
}

const ReportSectionBody kNoBodies[kReportSectionCount] = {};

int BraceBalance(const std::string& rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;  // an escaped character or the first letter of a control word
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth < 0) return -1;
    }
    return depth;
}

TEST(ReportDocument, GoldenReportWithOnlyRasClients) {
    MemorySink sink;
    ReportWriter writer = WriterFor(&sink);
    ReportSectionBody bodies[kReportSectionCount] = {};
    bodies[kReportRasClients] = OneClient;
    ASSERT_EQ(ReportWriteDocument(&writer, Only(kReportRasClients), "S{1}", "12/31/99", "23:59:58", bodies), 1);
    const std::string expected =
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern Courier New;}}\n"
        "{\\colortbl\\red0\\green0\\blue0;}\n"
        "\\deflang1033\\pard\\qc\\plain\\f0\\fs28\\b\\ul "
        "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs28 Report for server S\\{1\\}"
        "\\par Created at 12/31/99 23:59:58 "
        "\\par \\par \\par "
        "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 RASClients"
        "\\par "
        "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   C1"
        "\\par \\par "
        "\\par \\par }\n";
    EXPECT_EQ(sink.bytes, expected);
    EXPECT_EQ(BraceBalance(sink.bytes), 0);
}

TEST(ReportDocument, SectionsInReportOrderWithPageBreaks) {
    MemorySink sink;
    ReportWriter writer = WriterFor(&sink);
    const ReportSectionBody bodies[kReportSectionCount] = {
        Marker<kReportRasClients>,    Marker<kReportUsers>,      Marker<kReportProfiles>,
        Marker<kReportAccess>,        Marker<kReportConfiguration>, Marker<kReportStatistics>,
        Marker<kReportCurrentUsers>,  Marker<kReportProxies>,    Marker<kReportAddressPools>,
        Marker<kReportTunnels>};
    ReportSelection all{};
    ReportSelectAll(&all);
    ASSERT_EQ(ReportWriteDocument(&writer, all, "S", "01/02/03", "04:05:06", bodies), 1);
    // What stands between the closing marks of one section and its body.
    std::string seen;
    size_t pos = 0;
    while ((pos = sink.bytes.find('<', pos)) != std::string::npos) {
        const size_t end = sink.bytes.find('>', pos);
        seen += sink.bytes.substr(pos + 1, end - pos - 1) + " ";
        pos = end;
    }
    EXPECT_EQ(seen,
              "RASClients Proxies Tunnels Users Profiles AddressPools Access Configuration Statistics CurrentUsers ");
    EXPECT_EQ(sink.bytes.find("\\page\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 RASClients"), std::string::npos);
    EXPECT_NE(sink.bytes.find("\\par \\par \\page\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 Proxies"), std::string::npos);
    EXPECT_NE(sink.bytes.find("<Statistics>\\par \\par \\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 CurrentUsers"),
              std::string::npos)
        << "no page break before the current users";
    size_t breaks = 0;
    for (pos = 0; (pos = sink.bytes.find("\\page", pos)) != std::string::npos; ++pos) ++breaks;
    EXPECT_EQ(breaks, 8u);
    EXPECT_EQ(BraceBalance(sink.bytes), 0);
}

TEST(ReportDocument, OnlyCurrentUsersFollowsTheTitlesWithoutPageBreak) {
    MemorySink sink;
    ReportWriter writer = WriterFor(&sink);
    ASSERT_EQ(ReportWriteDocument(&writer, Only(kReportCurrentUsers), "S", "01/02/03", "04:05:06", kNoBodies), 1);
    EXPECT_NE(sink.bytes.find("04:05:06 \\par \\par \\par \\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 CurrentUsers\\par "
                              "\\par \\par \\par \\par }\n"),
              std::string::npos)
        << sink.bytes;
}

TEST(ReportDocument, StateIsResetAtTheStart) {
    MemorySink sink;
    ReportWriter writer = WriterFor(&sink);
    writer.lastSize = 14;
    writer.lastStyle = 11;
    ReportWriteDocument(&writer, Only(kReportCurrentUsers), "S", "d", "t", kNoBodies);
    EXPECT_NE(sink.bytes.find("\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs28 Report for server S"), std::string::npos);
}

// The driver stops at its first failed write: nothing after it is tried,
// and the end is not written.
TEST(ReportDocument, FailedDriverWriteStopsWithoutTheEnd) {
    for (int failAt = 0; failAt < 8; ++failAt) {
        MemorySink sink;
        sink.failFrom = failAt;
        ReportWriter writer = WriterFor(&sink);
        EXPECT_EQ(ReportWriteDocument(&writer, Only(kReportProxies), "S", "d", "t", kNoBodies), 0) << failAt;
        EXPECT_EQ(sink.writes, failAt + 1) << "no write after the failed one, at " << failAt;
        EXPECT_EQ(sink.bytes.find("\\par \\par }\n"), std::string::npos) << failAt;
    }
}

TEST(ReportDocument, EndWriteFailureStillCountsAsWritten) {
    // Header, 2 titles, the marks, page, heading, mark, closing marks: 8
    // writes; the ninth is the end.
    MemorySink sink;
    sink.failFrom = 8;
    ReportWriter writer = WriterFor(&sink);
    EXPECT_EQ(ReportWriteDocument(&writer, Only(kReportProxies), "S", "d", "t", kNoBodies), 1);
    EXPECT_EQ(sink.writes, 9);
}

}  // namespace
