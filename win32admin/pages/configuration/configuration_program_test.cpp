// The Configuration page inside MRXCON32.exe itself: the program started as
// its own process, connected to the stand-in server holding the sample
// configuration, the page chosen by its button and read back by control
// id, with a screenshot.
#include <gtest/gtest.h>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/page_program_fixture.h"

namespace {

class ConfigurationProgram : public SamplePageProgramTest {};

}  // namespace

TEST_F(ConfigurationProgram, TheConfigurationPageShowsTheSamplePolicy) {
    HWND page = OpenPage(IDC_PAGE_CONFIGURATION, IDC_METHOD_ACTIVATE);
    ASSERT_NE(page, nullptr);
    HWND days = GetDlgItem(page, IDC_LOG_DAYS);
    ASSERT_TRUE(WaitText(days, "365", 10000)) << DriverText(days);
    EXPECT_EQ(Send(GetDlgItem(page, IDC_METHOD_LIST), LB_GETCOUNT), 4) << "the method service's two lists";
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_TUNNEL_SUFFIX)));
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_TUNNEL_DELIMITER)), "@");
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_MSG_UNKNOWN_USER)));
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_REJECT_TEXT)), "Unknown user.");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_CONFIG_SAVE)));
    for (const auto& r : server->Log()) EXPECT_NE(r.service, 10) << "no edit lock on this page";
    gui::SaveScreenshot(main, "mrxcon32_configuration");
    Exit();
}
