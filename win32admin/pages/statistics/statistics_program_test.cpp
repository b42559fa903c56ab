// The Statistics page inside MRXCON32.exe itself: the program started as
// its own process, connected to the stand-in server holding the sample
// configuration, the sample sessions and counters that grow, page 11
// chosen, its counters read and refreshed, and the Current Users window
// opened from it, all driven from here by control id.
#include <gtest/gtest.h>

#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"

namespace {

class StatisticsProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        server->Settings().sessions = radsrv::SampleSessions(150);
        server->Settings().statisticsStep = 1;
        server->ClearLog();
    }
    void TearDown() override {
        ConfiguredProgramTest::TearDown();
        server->Settings() = radsrv::ServerSettings();
    }
};

}  // namespace

TEST_F(StatisticsProgram, ShowsGrowingCountersAndOpensCurrentUsers) {
    StartProgram(MRXCON32_PATH);
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    ASSERT_TRUE(DriverClick(main, IDC_PAGE_STATISTICS));
    HWND tabs = DriverFindControl(main, IDC_STATS_TABS);
    ASSERT_NE(tabs, nullptr);
    HWND page = GetParent(tabs);
    HWND upTime = GetDlgItem(page, IDC_STATS_UPTIME);
    const std::string shown = WaitChange(upTime, "N/A", 10000);
    EXPECT_NE(shown.find(" Days\n00:00:"), std::string::npos) << shown;
    HWND total = DriverFindControl(main, IDC_AUTH_TOTAL);
    ASSERT_NE(total, nullptr);
    const std::string first = WaitChange(total, "N/A", 10000);
    EXPECT_EQ(first.find_first_not_of("0123456789"), std::string::npos) << first;
    const std::string later = WaitChange(total, first, 5000);
    EXPECT_GT(std::stoul(later), std::stoul(first)) << "the counters grow between the page's refreshes";
    gui::SaveScreenshot(main, "mrxcon32_statistics");

    // The button's handler runs the modal window: post the click.
    PostMessageA(DriverFindControl(main, IDC_CURRENT_USERS), BM_CLICK, 0, 0);
    HWND users = DriverFindDialog(process.dwProcessId, "Current Users", 10000);
    ASSERT_NE(users, nullptr);
    Sleep(300);
    gui::SaveScreenshot(users, "mrxcon32_current_users");
    server->ClearLog();
    Sleep(2500);
    int statistics = 0, sessions = 0;
    for (const auto& r : server->Log()) {
        statistics += r.service == 2;
        sessions += r.service == 7;
    }
    EXPECT_EQ(statistics, 0) << "no statistics requests while the window is open";
    EXPECT_EQ(sessions, 0);
    PostMessageA(users, WM_COMMAND, IDC_SESSION_CLOSE, 0);
    const std::string afterClose = DriverText(total);
    EXPECT_NE(WaitChange(total, afterClose, 5000), afterClose) << "refreshing again after the window closed";

    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}
