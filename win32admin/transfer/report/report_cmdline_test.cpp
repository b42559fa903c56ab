// The viewer's command line: the file name quoted only when it needs it.
#include "report/report_cmdline.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportCmdline, QuotesAFileNameWithBlanksOnly) {
    const struct {
        const char* viewer;
        const char* file;
        const char* expected;
    } cases[] = {
        {"Write.exe", "Report.rtf", "Write.exe Report.rtf"},
        {"Write.exe", "C:\\My Reports\\r.rtf", "Write.exe \"C:\\My Reports\\r.rtf\""},
        {"Write.exe", "\"C:\\My Reports\\r.rtf\"", "Write.exe \"C:\\My Reports\\r.rtf\""},
        {"Write.exe", "a\tb.rtf", "Write.exe \"a\tb.rtf\""},
        {"C:\\Program Files\\viewer.exe /p", "r.rtf", "C:\\Program Files\\viewer.exe /p r.rtf"},
        {"", "", " "},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportViewerCommand(c.viewer, c.file), c.expected) << c.file;
}

TEST(ReportCmdline, LongNamesAreKeptWhole) {
    const std::string viewer(255, 'v'), file(250, 'f');
    const std::string name = file + " x";
    EXPECT_EQ(ReportViewerCommand(viewer.c_str(), name.c_str()), viewer + " \"" + name + "\"");
}

}  // namespace
