// The Profiles page inside MRXCON32.exe itself: the program started as its
// own process, connected to the stand-in server holding the sample
// configuration, page 4 chosen, a profile in use asked about and kept, a
// new profile added through Add New Profile and then offered on the Users
// page, all driven from here by control id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"

namespace {

class ProfilesProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        server->ClearLog();
    }
    // The page shown that holds a control of id: the Users page has the
    // same ids, so the first match is not enough.
    struct PageSearch {
        int id;
        HWND page;
    };
    static BOOL CALLBACK MatchShown(HWND window, LPARAM context) {
        auto* s = reinterpret_cast<PageSearch*>(context);
        if (GetDlgCtrlID(window) != s->id || !IsWindowVisible(GetParent(window))) return TRUE;
        s->page = GetParent(window);
        return FALSE;
    }
    static HWND ShownPageWith(HWND main, int id) {
        PageSearch search{id, nullptr};
        EnumChildWindows(main, MatchShown, LPARAM(&search));
        return search.page;
    }
    // A button pressed without waiting: what it opens runs its own loop.
    static void Press(HWND top, int id) { PostMessageA(DriverFindControl(top, id), BM_CLICK, 0, 0); }
    // Answers Yes to the next box captioned caption.
    bool AnswerYes(const char* caption) {
        HWND box = DriverFindDialog(process.dwProcessId, caption, 10000);
        if (!box) return false;
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), LPARAM(GetDlgItem(box, IDYES)));
        // Gone before the next box is looked for.
        for (DWORD start = GetTickCount(); IsWindow(box) && GetTickCount() - start < 10000; Sleep(20)) {
        }
        return !IsWindow(box);
    }
};

}  // namespace

TEST_F(ProfilesProgram, ShowsTheSampleProfilesKeepsOneInUseAndAddsOne) {
    StartProgram(MRXCON32_PATH);
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    ASSERT_TRUE(DriverClick(main, IDC_PAGE_PROFILES));
    HWND page = ShownPageWith(main, IDC_PROFILE_TABS);
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, IDC_ATTR_EDITOR_NAME);
    ASSERT_TRUE(WaitText(list, "CALLBACK", 10000)) << DriverText(list);
    EXPECT_EQ(Send(list, CB_GETCOUNT), 3) << "the sample's three profiles";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_PROFILE_REMOVE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE)));
    gui::SaveScreenshot(main, "mrxcon32_profiles");

    ASSERT_TRUE(DriverChooseText(list, "DEFAULT-PPP"));
    ASSERT_TRUE(WaitText(list, "DEFAULT-PPP", 10000));
    gui::SaveScreenshot(main, "mrxcon32_profiles_default_ppp");

    // DEFAULT-PPP is ALICE's, the first native user: Yes to the delete, No
    // to the question about her keeps it.
    Press(page, IDC_PROFILE_REMOVE);
    ASSERT_TRUE(AnswerYes("WARNING"));
    const std::vector<std::string> inUse = AnsweredBoxes(1, 10000);
    ASSERT_EQ(inUse.size(), 1u);
    EXPECT_EQ(inUse[0], "WARNING: Profile DEFAULT-PPP is in use by user ALICE.\nDelete anyway?");
    EXPECT_TRUE(server->Database().HasObject("++a-Profile", "DEFAULT-PPP"));
    EXPECT_EQ(Send(list, CB_GETCOUNT), 3);

    // A new profile, typed in lower case.
    Press(page, IDC_PROFILE_ADD);
    HWND add = DriverFindDialog(process.dwProcessId, "Add New Profile", 10000);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(DriverSetText(add, IDC_NEW_PROFILE_NAME, "roaming"));
    for (DWORD start = GetTickCount(); !IsWindowEnabled(GetDlgItem(add, IDOK)) && GetTickCount() - start < 5000;
         Sleep(20)) {
    }
    gui::SaveScreenshot(add, "mrxcon32_add_profile");
    Press(add, IDOK);
    EXPECT_TRUE(WaitText(list, "ROAMING", 10000)) << DriverText(list);
    for (DWORD start = GetTickCount();
         !server->Database().HasObject("++a-Profile", "ROAMING") && GetTickCount() - start < 5000; Sleep(20)) {
    }
    EXPECT_TRUE(server->Database().HasObject("++a-Profile", "ROAMING"));

    // The Users page was told: it offers the new profile.
    ASSERT_TRUE(DriverClick(main, IDC_PAGE_USERS));
    HWND users = ShownPageWith(main, IDC_USER_PROFILE);
    ASSERT_NE(users, nullptr);
    HWND profile = GetDlgItem(users, IDC_USER_PROFILE);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(Send(profile, CB_GETCOUNT), 5) << "\"<no profile>\", the sample's three and ROAMING";
    EXPECT_NE(Send(profile, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("ROAMING")), CB_ERR);

    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}
