// The Add New User dialog inside MRXCON32.exe itself: the program started
// as its own process against the stand-in server holding the sample
// configuration and the account-browser stand-in with its sample fixture;
// Add on the Users page opens the dialog, a native user typed there is
// created and shown, and the Domain tab lists the sample's domains, all
// driven from here by control id.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"
#include "ui/tabctl.h"

namespace {

class AddUserProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        SetEnvironmentVariableA("VOSKTRAL_FIXTURE", SAMPLE_FIXTURE);
        server->ClearLog();
    }
    void TearDown() override {
        ConfiguredProgramTest::TearDown();
        SetEnvironmentVariableA("VOSKTRAL_FIXTURE", nullptr);
    }
    // Add pressed: posted, since the dialog's loop runs inside the click.
    // The dialog once it is set up, its owner disabled.
    HWND OpenDialog(HWND main, HWND usersPage) {
        PostMessageA(usersPage, WM_COMMAND, MAKEWPARAM(IDC_USER_ADD, BN_CLICKED),
                     (LPARAM)GetDlgItem(usersPage, IDC_USER_ADD));
        HWND dialog = DriverFindDialog(process.dwProcessId, "Add New User", 10000);
        for (DWORD start = GetTickCount(); dialog && IsWindowEnabled(main) && GetTickCount() - start < 10000;)
            Sleep(20);
        return dialog;
    }
};

}  // namespace

TEST_F(AddUserProgram, AddsANativeUserAndListsTheSampleDomains) {
    StartProgram(MRXCON32_PATH);
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));
    ASSERT_TRUE(DriverClick(main, IDC_PAGE_USERS));
    HWND type = DriverFindControl(main, IDC_USER_TYPE);
    ASSERT_NE(type, nullptr);
    HWND page = GetParent(type);
    HWND list = GetDlgItem(page, IDC_ATTR_EDITOR_NAME);
    ASSERT_TRUE(WaitText(type, "NT Domain User", 10000)) << DriverText(type);
    const LRESULT before = Send(list, CB_GETCOUNT);

    HWND dialog = OpenDialog(main, page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main window is disabled while the dialog runs";
    HWND edit = DriverFindControl(dialog, IDC_ADD_NATIVE_NAME);
    ASSERT_NE(edit, nullptr);
    HWND native = GetParent(edit);
    ASSERT_TRUE(IsWindowVisible(native)) << "opens on Native";
    Send(edit, WM_SETTEXT, 0, (LPARAM) "newcomer");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(native, IDOK)));
    gui::SaveScreenshot(dialog, "mrxcon32_add_user");
    Send(GetDlgItem(native, IDOK), BM_CLICK);
    ASSERT_TRUE(WaitClosed(dialog, 10000));
    EXPECT_TRUE(WaitText(list, "NEWCOMER", 10000)) << DriverText(list);
    EXPECT_TRUE(WaitText(type, "Native User", 10000)) << DriverText(type);
    EXPECT_EQ(Send(list, CB_GETCOUNT), before + 1);
    EXPECT_TRUE(server->Database().HasObject("++b-Native-User", "NEWCOMER"));
    EXPECT_TRUE(IsWindowEnabled(main));

    // Again, on the Domain tab: the sample fixture's two domains.
    dialog = OpenDialog(main, page);
    ASSERT_NE(dialog, nullptr);
    HWND tabs = DriverFindControl(dialog, IDC_ADD_USER_TABS);
    ASSERT_NE(tabs, nullptr);
    Send(tabs, TabMsgSetCurSel, 1);
    Send(dialog, WM_COMMAND, MAKEWPARAM(IDC_ADD_USER_TABS, 0), MAKELPARAM(LOWORD((UINT_PTR)tabs), 1));
    HWND domains = DriverFindControl(dialog, IDC_ADD_USER_DOMAINS);
    ASSERT_NE(domains, nullptr);
    EXPECT_TRUE(IsWindowVisible(domains));
    EXPECT_EQ(Send(domains, LVM_GETITEMCOUNT), 2) << "CORVANE and DIALUP";
    EXPECT_EQ(Send(DriverFindControl(dialog, IDC_ADD_USER_ACCOUNTS), LVM_GETITEMCOUNT), 5)
        << "the accounts of the first domain, taken as the browser announced it";
    gui::SaveScreenshot(dialog, "mrxcon32_add_user_domain");
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitClosed(dialog, 10000));
    EXPECT_EQ(Send(list, CB_GETCOUNT), before + 1) << "closing added nothing";

    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}
