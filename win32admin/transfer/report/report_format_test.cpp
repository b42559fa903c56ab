// Template filling: results longer than any fixed buffer, numbers, and the
// raw write of a filled template.
#include "report/report_format.h"

#include <gtest/gtest.h>

#include "testing/report_sink.h"

namespace {

TEST(ReportFormat, GrowsToTheWholeText) {
    const std::string value(3000, 'v');
    const std::string out = ReportFormat("<%s>", value.c_str());
    EXPECT_EQ(out.size(), 3002u);
    EXPECT_EQ(out.front(), '<');
    EXPECT_EQ(out.back(), '>');
}

TEST(ReportFormat, NumbersAndNullFormat) {
    EXPECT_EQ(ReportFormat("%lu Days\t%2.2lu:%2.2lu:%2.2lu", 3ul, 4ul, 5ul, 6ul), "3 Days\t04:05:06");
    EXPECT_EQ(ReportFormat(nullptr), "");
}

TEST(ReportFormat, TemplateIsFilledAndWrittenRaw) {
    ReportMemorySink sink;
    ReportWriter writer = sink.Writer();
    EXPECT_EQ(ReportWriteTemplate(&writer, IDS_RPT_PROXY_RETRIES, 7ul), 1);
    EXPECT_EQ(sink.bytes, "\\par\\pard\\plain\\fs20\\b \tNumber of retries: \\plain \\fs20 \t\t\t7");
    EXPECT_TRUE(writer.lastRaw);
}

}  // namespace
