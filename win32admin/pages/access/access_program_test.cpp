// The Access page inside MRXCON32.exe itself: the program started as its
// own process, connected to the stand-in server holding the sample
// configuration and more administrators than one batch holds, page 9
// chosen and its list read, all driven from here by control id.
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
        server->ClearLog();
    }
    void TearDown() override {
        ConfiguredProgramTest::TearDown();
        server->Settings() = radsrv::ServerSettings();
    }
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

    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}
