// The yes test of the INI values and the all choice.
#include "report/report_selection.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportSelection, YesIsTheFirstThreeLettersIgnoringCase) {
    const struct {
        const char* value;
        bool yes;
    } cases[] = {
        {"Yes", true},  {"yes", true},  {"YES", true},   {"yEs", true}, {"Yesterday", true},
        {"Ye", false},  {"Y", false},   {"", false},     {"No", false}, {"no", false},
        {" Yes", false}, {"Yex", false}, {"True", false}, {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportIsYes(c.value), c.yes) << (c.value ? c.value : "NULL");
}

TEST(ReportSelection, SelectAllSetsEveryFlag) {
    ReportSelection s{};
    ReportSelectAll(&s);
    EXPECT_TRUE(s.all);
    for (int i = 0; i < kReportSectionCount; ++i) EXPECT_TRUE(s.sections[i]) << i;
}

}  // namespace
