// The Access page inside MRXCON32.exe itself: the program started as its
// own process, connected to the stand-in server holding the sample
// configuration and more administrators than one batch holds, with the
// account browser's sample fixture, page 9 chosen, its list read and both
// browse dialogs opened, all driven from here by control id.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"

namespace {

class AccessProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        // Users and groups of the sample domain and host, three a batch.
        server->Settings().admins = {
            {"ADMINISTRATOR", 0, 2},         {"OPERATOR", 0, 2},           {"CORVANE\\ALICE", 0, 2},
            {"CORVANE\\BOB", 0, 2},          {"DIALUP\\CAROL", 0, 2},      {"Operator", 0, 2},
            {"CORVANE\\Domain Admins", 1, 2}, {"DIALUP\\Dialup Users", 1, 2}, {"Administrators", 1, 2},
            {"OPERATOR", 1, 2},              {"GUEST", 0, 0},
        };
        server->Settings().adminBatch = 3;
        SetEnvironmentVariableA("VOSKTRAL_FIXTURE", SAMPLE_FIXTURE);
        server->ClearLog();
    }
    void TearDown() override {
        ConfiguredProgramTest::TearDown();
        SetEnvironmentVariableA("VOSKTRAL_FIXTURE", nullptr);
        server->Settings() = radsrv::ServerSettings();
    }
    // The browse dialog captioned caption, opened by button (posted: the
    // dialog is modal).
    HWND OpenBrowse(HWND main, int button, const char* caption) {
        PostMessageA(DriverFindControl(main, button), BM_CLICK, 0, 0);
        return DriverFindDialog(process.dwProcessId, caption, 10000);
    }
    static int Count(HWND list) { return int(Send(list, LVM_GETITEMCOUNT)); }
    static int Selected(HWND list) { return int(Send(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }
};

}  // namespace

TEST_F(AccessProgram, ShowsEveryAdministratorOfSeveralBatches) {
    StartProgram(MRXCON32_PATH);
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    server->ClearLog();
    ASSERT_TRUE(DriverClick(main, IDC_PAGE_ACCESS));
    HWND list = DriverFindControl(main, IDC_ACCESS_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 10) << "six users and four groups, GUEST holds none";
    int lists = 0;
    for (const auto& r : server->Log()) lists += r.service == 3 && r.operation == 1;
    EXPECT_EQ(lists, 4) << "the users and the groups in two batches each";
    EXPECT_TRUE(IsWindowEnabled(DriverFindControl(main, IDC_ACCESS_ADD_REMOTE)));
    EXPECT_TRUE(IsWindowEnabled(DriverFindControl(main, IDC_ACCESS_ADD_LOCAL)));
    EXPECT_FALSE(IsWindowEnabled(DriverFindControl(main, IDC_ACCESS_REMOVE)));
    gui::SaveScreenshot(main, "mrxcon32_access");

    // Connected Local: the sample's accounts of this computer, whatever its
    // name.
    HWND local = OpenBrowse(main, IDC_ACCESS_ADD_LOCAL, "Add Local Administrator");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(Count(DriverFindControl(local, IDC_ADMIN_ACCOUNT_LIST)), 5);
    gui::SaveScreenshot(local, "mrxcon32_add_local_admin");
    PostMessageA(local, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitClosed(local, 10000));

    // The first domain highlighted, and its accounts listed.
    HWND remote = OpenBrowse(main, IDC_ACCESS_ADD_REMOTE, "Add Remote Administrator");
    ASSERT_NE(remote, nullptr);
    HWND domains = DriverFindControl(remote, IDC_ADMIN_DOMAIN_LIST);
    EXPECT_EQ(Count(domains), 2) << "CORVANE and DIALUP";
    EXPECT_EQ(Selected(domains), 0);
    EXPECT_EQ(Count(DriverFindControl(remote, IDC_ADMIN_ACCOUNT_LIST)), 5) << "CORVANE's accounts";
    gui::SaveScreenshot(remote, "mrxcon32_add_remote_admin");
    PostMessageA(remote, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitClosed(remote, 10000));

    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}
