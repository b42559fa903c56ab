// The Proxy, Tunnels and Configuration pages inside MRXCON32.exe itself:
// the program started as its own process, connected to the stand-in server
// holding the sample configuration, each page chosen by its button and
// read back by control id, with a screenshot of each.
#include <gtest/gtest.h>

#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"

namespace {

// Drives the real program from outside: each test starts it, connects, opens one page by its
// button and reads the controls through window messages. OpenPage must succeed first, because it
// sets the main window that the screenshot and Exit use. Pages fill after they open, so each test
// waits for one known text before it checks the rest. Exit comes last and confirms that the
// process really ends.
class EditorPagesProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        // Requests made while loading the configuration are dropped, so the log a test reads holds
        // just what the program sent.
        server->ClearLog();
    }
    // The program connected, page button chosen; the page that holds the
    // control unique, found by it.
    HWND OpenPage(int button, int unique) {
        StartProgram(MRXCON32_PATH);
        // Searched by process id, so a window of another running copy is not taken for this one.
        main = DriverFindMainWindow(15000, process.dwProcessId);
        // A " (" in the title is the sign that the connection is up. Any step that fails or times
        // out gives null, which the tests assert on.
        if (!main || !DriverClick(main, IDC_CONNECT) || !DriverWaitTitle(main, " (", 10000)) return nullptr;
        if (!DriverClick(main, button)) return nullptr;
        HWND control = DriverFindControl(main, unique);
        // The control sits directly on its page, so its parent is the page window, ready for
        // GetDlgItem.
        return control ? GetParent(control) : nullptr;
    }
    void Exit() {
        // Posted rather than sent, so the test does not block inside a program that is shutting
        // down; the wait below allows it ten seconds.
        PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    }
    // The time limit keeps a hung program from hanging the test. On a timeout the result stays 0.
    static LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, message, wParam, 0, SMTO_NORMAL, 10000, &result);
        return LRESULT(result);
    }
    HWND main = nullptr;
};

}  // namespace

TEST_F(EditorPagesProgram, TheTunnelsPageShowsTheSampleTunnel) {
    HWND page = OpenPage(IDC_PAGE_TUNNELS, IDC_TUNNEL_PANELS);
    ASSERT_NE(page, nullptr);
    HWND name = GetDlgItem(page, IDC_ATTR_EDITOR_TUNNEL_NAME);
    ASSERT_TRUE(WaitText(name, "BRANCH-L2TP", 10000)) << DriverText(name);
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_TUNNEL_DESCRIPTION)), "Branch office tunnel");
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_TUNNEL_LIMITED)));
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_TUNNEL_LIMIT)), "10");
    EXPECT_EQ(Ask(GetDlgItem(page, IDC_DNIS_LIST), LB_GETCOUNT), 3);
    // GetDlgItem sees direct children only; this list lies deeper, inside the panels, and needs
    // the driver's search.
    HWND panelList = DriverFindControl(page, IDC_ATTR_PANEL_LIST);
    ASSERT_NE(panelList, nullptr);
    EXPECT_EQ(Ask(panelList, LB_GETCOUNT), 3) << "the three tunnel-list instances";
    // Filling the controls must not count as an edit, so Save is still disabled after loading.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE)));
    gui::SaveScreenshot(main, "mrxcon32_tunnels");

    // The second name has no limit and no DNIS entries, which shows that values of the first
    // tunnel are cleared and not left standing.
    Choose(name, 1);
    EXPECT_EQ(DriverText(name), "OPEN-TUNNEL");
    EXPECT_FALSE(IsChecked(GetDlgItem(page, IDC_TUNNEL_LIMITED)));
    EXPECT_EQ(Ask(GetDlgItem(page, IDC_DNIS_LIST), LB_GETCOUNT), 0);
    Exit();
}

TEST_F(EditorPagesProgram, TheConfigurationPageShowsTheSamplePolicy) {
    HWND page = OpenPage(IDC_PAGE_CONFIGURATION, IDC_METHOD_ACTIVATE);
    ASSERT_NE(page, nullptr);
    HWND days = GetDlgItem(page, IDC_LOG_DAYS);
    ASSERT_TRUE(WaitText(days, "365", 10000)) << DriverText(days);
    EXPECT_EQ(Ask(GetDlgItem(page, IDC_METHOD_LIST), LB_GETCOUNT), 4) << "the method service's two lists";
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_TUNNEL_SUFFIX)));
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_TUNNEL_DELIMITER)), "@");
    EXPECT_TRUE(IsChecked(GetDlgItem(page, IDC_MSG_UNKNOWN_USER)));
    EXPECT_EQ(DriverText(GetDlgItem(page, IDC_REJECT_TEXT)), "Unknown user.");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_CONFIG_SAVE)));
    // Covers everything from program start to here, connecting included.
    for (const auto& r : server->Log()) EXPECT_NE(r.service, 10) << "no edit lock on this page";
    gui::SaveScreenshot(main, "mrxcon32_configuration");
    Exit();
}

TEST_F(EditorPagesProgram, TheProxyPageShowsTheSampleTargets) {
    HWND page = OpenPage(IDC_PAGE_PROXY, IDC_PROXY_IN_AUTH_LIST);
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, IDC_PROXY_LIST);
    ASSERT_TRUE(WaitText(list, "<ROAMING>", 10000)) << DriverText(list);
    // The first entry, <ROAMING>, has its address and this check box locked. The second, UPSTREAM,
    // is then chosen to read a real address.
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
