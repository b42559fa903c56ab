// Host names typed where an address is expected, resolved through the
// system directory's socket library.
#include "ui/resolve.h"

#include "testing/guiharness/guiharness.h"
#include "testing/uiservices_test_ids.h"
#include "ui/waitcursor.h"

namespace {
// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; FALSE for the rest leaves
// them to its default handling.
INT_PTR CALLBACK ControlsProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
}  // namespace

// Gives each test a fresh dialog whose edit IDC_T_ADDRESS serves as the address field. The dialog
// is destroyed before the base class tears down.
class Resolve : public gui::GuiTest {
protected:
    void SetUp() override {
        dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_T_CONTROLS), nullptr,
                                    ControlsProc, 0);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        gui::GuiTest::TearDown();
    }
    HWND dialog = nullptr;
};

TEST_F(Resolve, LocalhostInNetworkOrder) {
    u32 address = 0;
    // Clears any wait state and cursor left from earlier, so that the cursor found after the call
    // can only come from the lookup.
    UiEndWaitCursor();
    SetCursor(nullptr);
    ASSERT_EQ(ResolveHostName(dialog, "localhost", &address), 1);
    EXPECT_EQ(address, 0x0100007Fu);  // bytes 127, 0, 0, 1 in memory
    EXPECT_TRUE(seams.Boxes().empty());
    // The lookup ran under the wait cursor, which the main loop ends.
    HCURSOR shown = SetCursor(nullptr);
    // SetCursor returned the previous cursor. System cursors are shared, so loading IDC_WAIT again
    // gives the same handle to compare with.
    EXPECT_EQ(shown, LoadCursorA(nullptr, (LPCSTR)IDC_WAIT));
    UiEndWaitCursor();
}

// Only "localhost" reaches the resolver. The empty text and the two that parse as addresses return
// 1 at once and stay as typed, even "1.2.3." with its trailing dot.
TEST_F(Resolve, EditTable) {
    struct Case {
        const char* typed;
        int result;
        const char* after;
    } cases[] = {
        {"", 1, ""},
        {"10.1.2.3", 1, "10.1.2.3"},
        {"1.2.3.", 1, "1.2.3."},
        {"localhost", 1, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        gui::SetText(dialog, IDC_T_ADDRESS, c.typed);
        EXPECT_EQ(UiResolveAddressEdit(dialog, IDC_T_ADDRESS), c.result) << c.typed;
        EXPECT_EQ(gui::Text(dialog, IDC_T_ADDRESS), c.after) << c.typed;
    }
    EXPECT_TRUE(seams.Boxes().empty());
    DWORD start = 1, end = 1;
    SendDlgItemMessageA(dialog, IDC_T_ADDRESS, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, end);  // nothing selected after a resolution
}

// The top-level domain "invalid" is reserved and never resolves, so the failure does not depend on
// the network's names.
TEST_F(Resolve, UnknownHostShowsTheBoxAndSelectsTheText) {
    const char* name = "no-such-host.invalid";
    gui::SetText(dialog, IDC_T_ADDRESS, name);
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(UiResolveAddressEdit(dialog, IDC_T_ADDRESS), 0);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    const gui::BoxRecord& box = seams.Boxes()[0];
    EXPECT_EQ(box.text, std::string("Unable to resolve host name ") + name);
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.owner, dialog);
    // Masked, so that only the icon is pinned and not the buttons or modality.
    EXPECT_EQ(box.style & MB_ICONMASK, (UINT)MB_ICONERROR);
    EXPECT_EQ(gui::Text(dialog, IDC_T_ADDRESS), name);
    DWORD start = 0, end = 0;
    SendDlgItemMessageA(dialog, IDC_T_ADDRESS, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    // The end lies after the last character: 0 to 20 covers the whole name.
    EXPECT_EQ(end, (DWORD)strlen(name));
}
