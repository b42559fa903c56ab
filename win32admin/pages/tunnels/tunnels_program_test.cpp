// The Tunnels page inside MRXCON32.exe itself: the program started as its
// own process, connected to the stand-in server holding the sample
// configuration, the page chosen by its button and read back by control
// id, with a screenshot.
#include <gtest/gtest.h>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/page_program_fixture.h"

namespace {

class TunnelsProgram : public SamplePageProgramTest {};

}  // namespace

TEST_F(TunnelsProgram, TheTunnelsPageShowsTheSampleTunnel) {
    HWND page = OpenPage(IDC_PAGE_TUNNELS, IDC_TUNNEL_PANELS);
    ASSERT_NE(page, nullptr);
    HWND name = GetDlgItem(page, IDC_ATTR_EDITOR_TUNNEL_NAME);
    ASSERT_TRUE(WaitText(name, "BRANCH-L2TP", 10000)) << DriverText(name);
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_TUNNEL_DESCRIPTION)), "Branch office tunnel");
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_TUNNEL_LIMITED)));
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_TUNNEL_LIMIT)), "10");
    EXPECT_EQ(Send(GetDlgItem(page, IDC_DNIS_LIST), LB_GETCOUNT), 3);
    HWND panelList = DriverFindControl(page, IDC_ATTR_PANEL_LIST);
    ASSERT_NE(panelList, nullptr);
    EXPECT_EQ(Send(panelList, LB_GETCOUNT), 3) << "the three tunnel-list instances";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE)));
    gui::SaveScreenshot(main, "mrxcon32_tunnels");

    Choose(name, 1);
    EXPECT_EQ(DriverText(name), "OPEN-TUNNEL");
    EXPECT_FALSE(IsChecked(GetDlgItem(page, IDC_TUNNEL_LIMITED)));
    EXPECT_EQ(Send(GetDlgItem(page, IDC_DNIS_LIST), LB_GETCOUNT), 0);
    Exit();
}
