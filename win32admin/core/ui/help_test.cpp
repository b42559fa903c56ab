// Help: the file beside the program, context rules, HelpQuit, and F1 in a
// modal dialog's loop reaching the main window as the help command.
#include "ui/help.h"

#include <string>
#include <vector>

#include "testing/guiharness/guiharness.h"
#include "testing/uiservices_test_ids.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Cuts the module path at its last dot and adds the extension, so a path ending in "x.exe" is
// expected to become "x.HLP".
std::string ExpectedHelpFile() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string file = path;
    return file.substr(0, file.rfind('.')) + ".HLP";
}

class Help : public gui::GuiTest {
protected:
    void SetUp() override {
        HelpInit(GetModuleHandleA(nullptr), main.Hwnd(), "unused", CmdHelp);
        // HelpInit does not touch the current context, which is a global, so it is cleared here to
        // keep one test's topic out of the next.
        HelpSetContext(0);
    }
    void TearDown() override {
        // Must come before the base class is torn down: HelpQuit may still make a HELP_QUIT call
        // through the seam, and it removes the F1 hook.
        HelpQuit();
        gui::GuiTest::TearDown();
    }
    // Stands in for the main window, to which F1 posts the help command.
    gui::RecordingWindow main{"main"};
};

}  // namespace

TEST_F(Help, FileIsTheProgramPathWithHlp) {
    EXPECT_EQ(std::string(HelpGetFile()), ExpectedHelpFile());
}

TEST_F(Help, ContextRules) {
    HelpShowContext(0);  // no context: the topics dialog
    EXPECT_EQ(HelpSetContext(55), 0);
    HelpShowContext(0);
    // An explicit topic is shown without becoming the current one, which is why the last
    // HelpSetContext still returns 55.
    HelpShowContext(7);
    HelpShowContents();
    EXPECT_EQ(HelpSetContext(0), 55);
    struct Call {
        UINT command;
        ULONG_PTR data;
    } expected[] = {{HELP_FINDER, 0}, {HELP_CONTEXT, 55}, {HELP_CONTEXT, 7}, {HELP_FINDER, 0}};
    // Stops the test on a wrong count, since the loop below indexes four entries.
    ASSERT_EQ(seams.HelpCalls().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seams.HelpCalls()[i].command, expected[i].command) << i;
        EXPECT_EQ(seams.HelpCalls()[i].data, expected[i].data) << i;
        EXPECT_EQ(seams.HelpCalls()[i].file, ExpectedHelpFile());
        EXPECT_EQ(seams.HelpCalls()[i].owner, main.Hwnd());
    }
}

TEST_F(Help, NothingAfterQuit) {
    // With a current context set, HelpShowContext(0) would have a topic to show, so its silence
    // after HelpQuit comes from the forgotten file alone.
    HelpSetContext(9);
    HelpQuit();
    ASSERT_EQ(seams.HelpCalls().size(), 1u);
    EXPECT_EQ(seams.HelpCalls()[0].command, (UINT)HELP_QUIT);
    HelpShowContext(0);
    HelpShowContext(3);
    HelpShowContents();
    // The second HelpQuit finds the file name already empty and sends no further HELP_QUIT, so the
    // count stays at 1.
    HelpQuit();
    EXPECT_EQ(seams.HelpCalls().size(), 1u);
    EXPECT_STREQ(HelpGetFile(), "");
    // The hook is gone too: F1 in a modal dialog posts nothing.
    gui::RunModal(GetModuleHandleA(nullptr), IDD_T_MODAL, main.Hwnd(), PlainDialogProc, 0,
                  {[](HWND) { gui::PostKey(VK_F1, gui::kNoMods); },
                   [](HWND d) { EndDialog(d, IDOK); }});
    // The hook would post its command rather than send it, so pending messages are handled before
    // the recording is checked.
    gui::Pump();
    EXPECT_TRUE(main.Commands().empty());
}

// The first step presses F1 and the second looks at the main window while the dialog is still
// open. The modal loop dispatches messages for the whole thread, so the posted WM_COMMAND arrives
// before the dialog ends.
TEST_F(Help, F1InModalDialogReachesTheMainWindow) {
    bool seenInside = false;
    INT_PTR result = gui::RunModal(
        GetModuleHandleA(nullptr), IDD_T_MODAL, main.Hwnd(), PlainDialogProc, 0,
        {[](HWND d) {
             // With the focus in the edit control the key is addressed to a child, yet the message
             // filter sees it in the dialog's loop before it is dispatched.
             SetFocus(GetDlgItem(d, IDC_T_EDIT));
             gui::PostKey(VK_F1, gui::kNoMods);
         },
         [&](HWND d) {
             // The size is tested first, so entry 0 is read only when it exists.
             seenInside = main.Commands().size() == 1 && main.Commands()[0].wParam == CmdHelp;
             gui::SaveScreenshot(d, "help_modal_fixture");
             EndDialog(d, 42);
         }});
    // 42 differs from IDOK and from the failure value -1, so it can only come from the second
    // step's EndDialog.
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(seenInside);
    ASSERT_EQ(main.Commands().size(), 1u);
    EXPECT_EQ(main.Commands()[0].wParam, (WPARAM)CmdHelp);
}
