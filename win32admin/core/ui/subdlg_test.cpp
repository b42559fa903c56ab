// The page container: page table, showing, broadcasting, focus and hit
// testing, and the limits of the table.
#include "testing/subdlg_fixture.h"

// Every test starts from the nested dialogs that BuildNested creates, with T on top and page P1
// showing in the container IDC_T_BOX, and the fixture destroys T afterwards. The tests drive the
// containers through the Subdlg functions and real window messages. They then check visibility,
// focus, the page table and the commands the pages logged in gCommands.
class Subdlg : public gui::GuiTest {
protected:
    void SetUp() override { n = BuildNested(); }
    void TearDown() override {
        DestroyWindow(n.T);
        gui::GuiTest::TearDown();
    }
    Nested n{};
};

// The box holds two pages, so 3 equals nextIndex and is the first index refused, just like 255.
TEST_F(Subdlg, PagesAreHiddenChildrenWithIndicesFromOne) {
    HWND box = GetDlgItem(n.T, IDC_T_BOX);
    EXPECT_TRUE(SubdlgIsContainer(box));
    EXPECT_FALSE(SubdlgIsContainer(n.T));
    EXPECT_FALSE(SubdlgIsContainer(nullptr));
    EXPECT_EQ(GetParent(n.P1), box);
    EXPECT_EQ(SubdlgGetPage(box, 0), nullptr);
    EXPECT_EQ(SubdlgGetPage(box, 3), nullptr);  // nextIndex
    EXPECT_EQ(SubdlgGetPage(box, 255), nullptr);
    EXPECT_EQ(SubdlgGetCurrentIndex(box), 1u);
    EXPECT_EQ(SubdlgGetCurrentPage(box), n.P1);
    EXPECT_TRUE(IsWindowVisible(n.P1));
    EXPECT_FALSE(IsWindowVisible(n.P2));
    gui::SaveScreenshot(n.T, "subdlg_nested_pages");
}

// The steps build on each other: page 1, then 2, then none. The refused calls at the end must
// leave index 0 in place.
TEST_F(Subdlg, ShowPageTable) {
    HWND box = GetDlgItem(n.T, IDC_T_BOX);
    HWND focus = GetDlgItem(n.P1, IDC_P1_EDIT);
    SetFocus(focus);
    EXPECT_EQ(SubdlgShowPage(box, 1), 1);  // already current: nothing changes
    EXPECT_TRUE(IsWindowVisible(n.P1));
    EXPECT_EQ(SubdlgShowPage(box, 2), 1);
    EXPECT_FALSE(IsWindowVisible(n.P1));
    EXPECT_TRUE(IsWindowVisible(n.P2));
    EXPECT_EQ(SubdlgShowPage(box, 0), 1);  // none
    EXPECT_FALSE(IsWindowVisible(n.P2));
    EXPECT_EQ(SubdlgGetCurrentPage(box), nullptr);
    EXPECT_EQ(SubdlgShowPage(box, 3), 0);  // at nextIndex: no page, no change
    EXPECT_EQ(SubdlgShowPage(box, 200), 0);
    EXPECT_EQ(SubdlgGetCurrentIndex(box), 0u);
    EXPECT_EQ(SubdlgShowPage(n.T, 1), 0);  // not a container
    EXPECT_TRUE(gCommands.empty());  // showing sends no command
    EXPECT_EQ(GetFocus(), focus);   // and moves no focus
}

// The hidden page P2 gets the message as well as the visible P1. An empty container and a window
// that is no container are both silently ignored.
TEST_F(Subdlg, BroadcastGoesToEveryPageInOrder) {
    HWND box = GetDlgItem(n.T, IDC_T_BOX);
    SubdlgBroadcast(box, WM_COMMAND, PageCmdReset, 0);
    ASSERT_EQ(gCommands.size(), 2u);
    EXPECT_EQ(gCommands[0].dialog, n.P1);
    EXPECT_EQ(gCommands[1].dialog, n.P2);
    EXPECT_EQ(gCommands[0].wParam, PageCmdReset);
    // Emptied so that the last check sees only what the next two broadcasts send.
    gCommands.clear();
    SubdlgBroadcast(GetDlgItem(n.T, IDC_T_EMPTY), WM_COMMAND, PageCmdReset, 0);
    SubdlgBroadcast(n.T, WM_COMMAND, PageCmdReset, 0);
    EXPECT_TRUE(gCommands.empty());
}

// The container hands the focus on in its WM_SETFOCUS handler, so it has already moved when
// SetFocus returns. With no page to pass it to, the container keeps it.
TEST_F(Subdlg, FocusOnContainerGoesToThePagesFirstControl) {
    SetFocus(GetDlgItem(n.T, IDC_T_BOX));
    EXPECT_EQ(GetFocus(), GetDlgItem(n.P1, IDC_P1_EDIT));
    SetFocus(GetDlgItem(n.T, IDC_T_BOX4));  // marker first: still the first control
    EXPECT_EQ(GetFocus(), GetDlgItem(n.P4, IDC_P4_EDIT));
    HWND empty = GetDlgItem(n.T, IDC_T_EMPTY);
    SetFocus(empty);
    EXPECT_EQ(GetFocus(), empty);
}

TEST_F(Subdlg, ContainersAreTransparentToTheMouse) {
    RECT r;
    HWND box = GetDlgItem(n.T, IDC_T_BOX);
    GetWindowRect(box, &r);
    // Asks the window procedure directly, one pixel inside the corner, in the screen coordinates
    // WM_NCHITTEST expects.
    EXPECT_EQ(SendMessageA(box, WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)), HTTRANSPARENT);
    // A click over a page's control still finds the control.
    HWND edit = GetDlgItem(n.P1, IDC_P1_EDIT);
    GetWindowRect(edit, &r);
    // The centre of the edit, clear of its borders.
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(WindowFromPoint(p), edit);
}

// Uses the empty container so that indices start at 1 and the loop fills every usable entry, 1 to
// 255. One more page is then refused with 0, while the last one stored can still be fetched and
// shown.
TEST_F(Subdlg, TableRefusesThe256thPage) {
    HWND box = GetDlgItem(n.T, IDC_T_EMPTY);
    for (u32 i = 1; i <= 255; ++i)
        ASSERT_EQ(SubdlgAddPage(box, Instance(), MAKEINTRESOURCEA(IDD_TINY), LoggingDialogProc), i);
    EXPECT_EQ(SubdlgAddPage(box, Instance(), MAKEINTRESOURCEA(IDD_TINY), LoggingDialogProc), 0u);
    EXPECT_NE(SubdlgGetPage(box, 255), nullptr);
    EXPECT_EQ(SubdlgShowPage(box, 255), 1);
    // A dialog that is no container has no state, so it is refused before any page is created.
    EXPECT_EQ(SubdlgAddPage(n.T, Instance(), MAKEINTRESOURCEA(IDD_TINY), LoggingDialogProc), 0u);
    EXPECT_EQ(SubdlgAddPage(box, Instance(), MAKEINTRESOURCEA(9999), LoggingDialogProc), 0u);
}
