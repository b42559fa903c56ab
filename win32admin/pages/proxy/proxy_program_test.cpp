// The Proxy page inside MRXCON32.exe itself: the program started as its own
// process, connected to the stand-in server holding the sample
// configuration, the page chosen by its button and read back by control
// id, with a screenshot.
#include <gtest/gtest.h>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/page_program_fixture.h"

namespace {

class ProxyProgram : public SamplePageProgramTest {};

}  // namespace

TEST_F(ProxyProgram, TheProxyPageShowsTheSampleTargets) {
    HWND page = OpenPage(IDC_PAGE_PROXY, IDC_PROXY_IN_AUTH_LIST);
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, IDC_PROXY_LIST);
    ASSERT_TRUE(WaitText(list, "<ROAMING>", 10000)) << DriverText(list);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PROXY_ADDRESS)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PROXY_IN_AUTH_LIST)));
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_PROXY_FORWARD_AND_RECORD)));
    Choose(list, 1);
    EXPECT_EQ(DriverText(list), "UPSTREAM");
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_PROXY_ADDRESS)), "192.168.7.9");
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_PROXY_IN_AUTH_LIST)));
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_PROXY_FORWARD)));
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_PROXY_RETRY_MS)), "5000");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PROXY_SAVE)));
    gui::SaveScreenshot(main, "mrxcon32_proxy");
    Exit();
}
