// The RAS Clients page inside MRXCON32.exe itself: the program started as
// its own process, connected from the Servers page to the stand-in server
// holding the sample configuration, page 2 chosen and a client shown, all
// driven from here by control id.
#include <gtest/gtest.h>

#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"

namespace {

// Starts the console as a process of its own against a server loaded with the sample
// configuration, then reads and drives its controls from outside. The configuration is loaded
// before the program starts, and the log is cleared after that. The test connects, opens page 2,
// picks two clients, compares the controls with the sample data and has the program exit.
class RasClientsProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        server->ClearLog();
    }
    void Start() { StartProgram(MRXCON32_PATH); }
};

}  // namespace

TEST_F(RasClientsProgram, ShowsTheSampleClientsOnPageTwo) {
    Start();
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    ASSERT_TRUE(DriverClick(main, IDC_PAGE_RAS_CLIENTS));
    HWND list = DriverFindControl(main, IDC_CLIENT_LIST);
    ASSERT_NE(list, nullptr);
    // The list is filled by another process, so the test waits up to 10 seconds for the first
    // client instead of reading at once.
    ASSERT_TRUE(WaitText(list, "<ANY>", 10000)) << DriverText(list);
    HWND address = DriverFindControl(main, IDC_CLIENT_ADDRESS);
    EXPECT_FALSE(IsWindowEnabled(address)) << "the catch-all client has no address";

    // Choices count from 0 and "<ANY>" comes first, so 2 is NAS-TWO and 1 is NAS-ONE.
    Choose(list, 2);
    EXPECT_EQ(DriverText(list), "NAS-TWO");
    EXPECT_EQ(DriverText(address), "10.0.0.2");
    EXPECT_EQ(DriverText(DriverFindControl(main, IDC_MAKE_MODEL)), "Generic-NAS");
    EXPECT_EQ(DriverText(DriverFindControl(main, IDC_CLIENT_POOL)), "<none>");
    EXPECT_TRUE(IsChecked(DriverFindControl(main, IDC_USE_ACCT_SECRET)));

    Choose(list, 1);
    EXPECT_EQ(DriverText(list), "NAS-ONE");
    EXPECT_EQ(DriverText(address), "10.0.0.1");
    EXPECT_EQ(DriverText(DriverFindControl(main, IDC_MAKE_MODEL)), "Standard-Radius");
    EXPECT_EQ(DriverText(DriverFindControl(main, IDC_CLIENT_POOL)), "DIALUP-POOL");
    EXPECT_FALSE(IsChecked(DriverFindControl(main, IDC_USE_ACCT_SECRET)));
    EXPECT_TRUE(IsChecked(DriverFindControl(main, IDC_KEEPALIVE)));
    EXPECT_EQ(DriverText(DriverFindControl(main, IDC_KEEPALIVE_SECONDS)), "600");
    EXPECT_FALSE(IsWindowEnabled(DriverFindControl(main, IDC_SAVE_CLIENT)));
    gui::SaveScreenshot(main, "mrxcon32_ras_clients");

    // Posted and not sent, so the test does not block in the call; the wait below is what sees the
    // process end.
    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}
