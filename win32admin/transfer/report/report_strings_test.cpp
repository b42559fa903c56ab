// The report's texts in the program's string table are exactly the texts
// the native tests of the writer use.
#include <gtest/gtest.h>

#include "testing/report_texts.h"
#include "ui/resstrings.h"

namespace {

TEST(ReportStrings, StringTableHoldsTheReportTexts) {
    for (const ReportTextEntry& e : kReportTexts) EXPECT_STREQ(ResLoadString(e.id), e.text) << "string " << e.id;
}

TEST(ReportStrings, TabsAndLineFeedsAreSingleCharacters) {
    EXPECT_STREQ(ResLoadString(IDS_RTF_END), "\\par \\par }\n");
    EXPECT_EQ(std::string(ResLoadString(IDS_RPT_TUNNEL_DNIS)).find('\t'), 0u);
}

}  // namespace
