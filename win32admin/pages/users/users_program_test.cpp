// The Users page inside MRXCON32.exe itself: the program started as its own
// process, connected to the stand-in server holding the sample
// configuration, page 3 chosen, users of several classes shown, the user
// whose profile was deleted reported, and the leave question on closing, all
// driven from here by control id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"

namespace {

class UsersProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        server->ClearLog();
    }
};

}  // namespace

TEST_F(UsersProgram, ShowsTheSampleUsersOnPageThree) {
    StartProgram(MRXCON32_PATH);
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    ASSERT_TRUE(DriverClick(main, IDC_PAGE_USERS));
    HWND type = DriverFindControl(main, IDC_USER_TYPE);
    ASSERT_NE(type, nullptr);
    HWND page = GetParent(type);
    HWND list = GetDlgItem(page, IDC_ATTR_EDITOR_NAME);
    HWND profile = GetDlgItem(page, IDC_USER_PROFILE);
    ASSERT_TRUE(WaitText(type, "NT Domain User", 10000)) << DriverText(type);
    EXPECT_EQ(DriverText(list), "\\\\CORP\\CAROL");
    EXPECT_EQ(DriverText(profile), "DEFAULT-PPP");
    EXPECT_EQ(Send(list, CB_GETCOUNT), 15) << "the sample's users of every class";
    EXPECT_EQ(Send(profile, CB_GETCOUNT), 4) << "\"<no profile>\" and the three profiles";

    ASSERT_TRUE(DriverChooseText(list, "<USERNAME>.dialin"));
    EXPECT_TRUE(WaitText(type, "TACACS+ Suffix", 10000)) << DriverText(type);
    ASSERT_TRUE(DriverChooseText(list, "ALICE"));
    EXPECT_TRUE(WaitText(type, "Native User", 10000)) << DriverText(type);
    EXPECT_EQ(DriverText(profile), "DEFAULT-PPP");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_USER_SET_PASSWORD)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE)));
    gui::SaveScreenshot(main, "mrxcon32_users");

    ASSERT_TRUE(DriverChooseText(list, "GRACE"));
    const std::vector<std::string> boxes = AnsweredBoxes(1, 10000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "ERROR: Profile OLD-DIALUP has been deleted from the server database.");
    EXPECT_TRUE(WaitText(profile, "<no profile>", 5000)) << DriverText(profile);
    for (DWORD start = GetTickCount(); !IsWindowEnabled(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE)) &&
                                       GetTickCount() - start < 5000;
         Sleep(20)) {
    }
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE))) << "the vanished profile is a change";
    gui::SaveScreenshot(main, "mrxcon32_users_vanished_profile");

    // The close box asks the page (File, Exit does not).
    PostMessageA(main, WM_CLOSE, 0, 0);
    const std::vector<std::string> question = AnsweredBoxes(1, 10000);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0], "Zerado Viviredavurir: Save settings for user GRACE?");
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(server->Database().Find("++b-Native-User", "GRACE", "--User-Profile") != nullptr)
        << "answered No: nothing saved";
}
