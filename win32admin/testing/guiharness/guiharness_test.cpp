// The harness on an example page: a page hosted like a main page, keys
// through the filter, a scripted leave question, a modal dialog opened by
// the page and driven by script, F1 help, and screenshots. This is the
// recipe page tests follow.
#include "testing/guiharness/guiharness.h"

#include <gtest/gtest-spi.h>

#include "resource.h"
#include "testing/guiharness/guiharness_test_ids.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

namespace {

// Tries the harness on a small page and on the modal dialog that page opens. The fixture hosts the
// page and builds the key filter for its top window; a test then clicks, presses keys or sends a
// command and reads the result control or the seams' records. Scripted answers must be queued
// before the action, because the box or dialog is answered while that action is still running.
// gTyped brings the dialog's text back to the page, as the dialog call itself returns just a
// number.
char gTyped[64];

// The text is copied before EndDialog, while the edit control still exists, and is cut to 63
// characters plus the terminator. Comparing the whole wParam accepts the two ids with notification
// code 0 only, as a button click sends them.
INT_PTR CALLBACK ExampleModalProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        GetDlgItemTextA(dialog, IDC_EX_TYPED, gTyped, sizeof gTyped);
        EndDialog(dialog, (INT_PTR)wParam);
        return TRUE;
    }
    return FALSE;
}

// A page as the program writes them: 900 sets its help context, Save asks
// the leave question, More opens a modal dialog through the seam.
INT_PTR CALLBACK ExamplePageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case PageCmdActivate:
        HelpSetContext(77);
        return TRUE;
    case CmdHelp:
        HelpShowContext(77);
        return TRUE;
    case IDC_EX_SAVE: {
        char name[32];
        GetDlgItemTextA(page, IDC_EX_NAME, name, sizeof name);
        int answer = UiAskSaveSettings(page, ResLoadString(IDS_SAVE_USER), name);
        SetDlgItemTextA(page, IDC_EX_RESULT, answer == IDYES ? "yes" : answer == IDNO ? "no" : "cancel");
        return TRUE;
    }
    case IDC_EX_MORE:
        // Emptied first so that text from an earlier run cannot show up again. A result other than
        // IDOK leaves the result control as it was.
        gTyped[0] = '\0';
        if (UiDialogBox(GetModuleHandleA(nullptr), IDD_EXAMPLE_MODAL, page, ExampleModalProc, 0) == IDOK)
            SetDlgItemTextA(page, IDC_EX_RESULT, gTyped);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

class ExamplePage : public gui::GuiTest {
protected:
    void SetUp() override {
        host = gui::HostPage(IDD_EXAMPLE_PAGE, ExamplePageProc, "Example page");
        ASSERT_NE(host.page, nullptr);
        loop = gui::SubdlgLoop(host.top);
    }
    // The page is destroyed while the seams are still hooked, so a box it raised on closing would
    // be recorded and count against the script check that follows.
    void TearDown() override {
        gui::ClosePageHost(&host);
        gui::GuiTest::TearDown();
    }
    gui::PageHost host{};
    gui::LoopFilter loop;
};

TEST_F(ExamplePage, LeaveQuestionIsAnsweredByScript) {
    gui::SetText(host.page, IDC_EX_NAME, "ALICE");
    seams.AnswerBoxes({IDNO});
    gui::Click(host.page, IDC_EX_SAVE);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Save settings for user ALICE?");
    EXPECT_EQ(seams.Boxes()[0].caption, "Zerado Viviredavurir");
    EXPECT_EQ(gui::Text(host.page, IDC_EX_RESULT), "no");
    gui::SaveScreenshot(host.top, "guiharness_example_page");
}

TEST_F(ExamplePage, KeysGoThroughTheFilter) {
    SetFocus(gui::Item(host.page, IDC_EX_NAME));
    gui::PressKey(VK_TAB, gui::kNoMods, loop);
    EXPECT_EQ(gui::FocusId(), IDC_EX_SAVE);
    gui::PressKey(VK_TAB, gui::kShift, loop);
    EXPECT_EQ(gui::FocusId(), IDC_EX_NAME);
    // Queued before the key, since the question is asked while PressAlt pumps. The "yes" below
    // proves that Alt+S reached the Save button.
    seams.AnswerBoxes({IDYES});
    gui::PressAlt('s', loop);
    EXPECT_EQ(gui::Text(host.page, IDC_EX_RESULT), "yes");
}

TEST_F(ExamplePage, ModalDialogOpenedByThePageIsDriven) {
    seams.DriveModal(IDD_EXAMPLE_MODAL, {
        [](HWND d) { gui::SetText(d, IDC_EX_TYPED, "typed text"); },
        [](HWND d) { gui::SaveScreenshot(d, "guiharness_example_modal"); },
        [](HWND d) { gui::Click(d, IDOK); },
    });
    gui::Click(host.page, IDC_EX_MORE);
    EXPECT_EQ(gui::Text(host.page, IDC_EX_RESULT), "typed text");
    ASSERT_EQ(seams.ModalsOpened().size(), 1u);

    seams.AnswerModal(IDD_EXAMPLE_MODAL, IDCANCEL);  // answered, never shown
    gui::Click(host.page, IDC_EX_MORE);
    // IDCANCEL makes the page skip its write, so the text of the first run is still there even
    // though gTyped was emptied.
    EXPECT_EQ(gui::Text(host.page, IDC_EX_RESULT), "typed text");
}

TEST_F(ExamplePage, KeysInsideADrivenModalUseItsOwnLoop) {
    // A posted key is handled between two steps, which is why Tab and the focus check are separate
    // steps.
    seams.DriveModal(IDD_EXAMPLE_MODAL, {
        [](HWND d) { SetFocus(gui::Item(d, IDC_EX_TYPED)); },
        [](HWND) { gui::PostKey(VK_TAB, gui::kNoMods); },
        [](HWND d) { EXPECT_EQ(GetFocus(), gui::Item(d, IDOK)); },
        [](HWND) { gui::PostKey(VK_ESCAPE, gui::kNoMods); },  // the dialog's loop cancels it
    });
    gui::Click(host.page, IDC_EX_MORE);
    EXPECT_EQ(gui::Text(host.page, IDC_EX_RESULT), "");
}

TEST_F(ExamplePage, HelpCallsAreRecorded) {
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    SendMessageA(host.page, WM_COMMAND, CmdHelp, 0);
    HelpQuit();
    // One call comes from the CmdHelp command and one from HelpQuit; setting the context on
    // activation adds none.
    ASSERT_EQ(seams.HelpCalls().size(), 2u);
    EXPECT_EQ(seams.HelpCalls()[0].command, (UINT)HELP_CONTEXT);
    EXPECT_EQ(seams.HelpCalls()[0].data, 77u);
    EXPECT_EQ(seams.HelpCalls()[1].command, (UINT)HELP_QUIT);
}

TEST_F(ExamplePage, AnUnscriptedBoxFailsInsteadOfWaiting) {
    // The macro catches the expected failure and passes only if its message contains the given
    // text.
    EXPECT_NONFATAL_FAILURE(UiShowWarningText("Caption", "nobody answers this"), "unexpected message box");
    EXPECT_NONFATAL_FAILURE(UiDialogBox(GetModuleHandleA(nullptr), IDD_EXAMPLE_MODAL, nullptr,
                                        ExampleModalProc, 0),
                            "unexpected modal dialog");
    seams.ClearBoxes();
}
