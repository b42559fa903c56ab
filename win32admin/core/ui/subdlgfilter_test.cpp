// The keyboard filter under the dialog manager: Tab and Shift+Tab across
// nested pages, Alt+mnemonics, Enter, Esc, the default-button frame, F1 on
// a page, and the bounded walk.
#include "testing/subdlg_fixture.h"
#include "ui/help.h"
#include "ui/tabctl.h"

namespace {

// Names a control by the dialog it sits in, held as a pointer to a Nested member, plus its id.
// Both parts are needed because GetDlgItem looks an id up among the direct children of one dialog.
// The handle is resolved by Control when it is used.
struct Where {
    HWND Nested::*dialog;
    int id;
};

HWND Control(const Nested& n, Where w) { return GetDlgItem(n.*(w.dialog), w.id); }

// Masks the style down to the button type, so a test can compare it with BS_DEFPUSHBUTTON or
// BS_PUSHBUTTON whatever other style bits are set.
LONG ButtonStyle(HWND button) { return GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK; }

}  // namespace

// Builds a fresh nest of dialogs per test, with T on top, and a loop bound to T through which the
// tests send their keys. Destroying T also destroys its child windows, so the pages need no
// cleanup of their own.
class SubdlgFilter : public gui::GuiTest {
protected:
    void SetUp() override {
        n = BuildNested();
        loop = gui::SubdlgLoop(n.T);
    }
    void TearDown() override {
        DestroyWindow(n.T);
        gui::GuiTest::TearDown();
    }
    // Sets the focus directly, without going through the filter, and checks that it arrived, since
    // SetFocus can be refused. A failed assertion leaves this helper but does not end the calling
    // test.
    void FocusOn(Where w) {
        SetFocus(Control(n, w));
        ASSERT_EQ(GetFocus(), Control(n, w));
    }
    Nested n{};
    gui::LoopFilter loop;
};

TEST_F(SubdlgFilter, TabAcrossNestedPagesTable) {
    const Where T101{&Nested::T, IDC_T_EDIT}, T103{&Nested::T, IDC_T_NEXT}, T104{&Nested::T, IDC_T_GO};
    const Where P1e{&Nested::P1, IDC_P1_EDIT}, P1b{&Nested::P1, IDC_P1_APPLY};
    const Where P3e{&Nested::P3, IDC_P3_EDIT}, P3b{&Nested::P3, IDC_P3_SAVE};
    const Where P4e{&Nested::P4, IDC_P4_EDIT}, P4b{&Nested::P4, IDC_P4_FOUR};
    // The forward rows describe one ring: T101, P1e, P3e, P3b, P1b, T103, T104, P4e, P4b and back
    // to T101. The kShift rows walk parts of the same ring in reverse. A control added to one of
    // these dialogs changes its neighbours' rows.
    struct Case {
        Where from;
        int mods;
        Where to;
    } cases[] = {
        {P3e, gui::kNoMods, P3b},
        {P3b, gui::kNoMods, P1b},  // leaves the nested page
        {P1b, gui::kNoMods, T103},
        {T101, gui::kNoMods, P1e},  // into the page at its first control
        {P1e, gui::kNoMods, P3e},   // into the nested page
        {P3e, gui::kShift, P1e},
        {P1e, gui::kShift, T101},
        {T103, gui::kShift, P1b},  // enters at the last control, not the marker
        {P1b, gui::kShift, P3b},
        {T103, gui::kNoMods, T104},  // steps over the empty container
        {T104, gui::kShift, T103},
        {T104, gui::kNoMods, P4e},  // marker first: still the first control
        {P4e, gui::kShift, T104},
        {P4b, gui::kNoMods, T101},  // wraps round the top dialog
        {T101, gui::kShift, P4b},
    };
    // Each row sets its own starting focus and uses EXPECT, so one wrong step is reported without
    // spoiling the rows after it.
    for (const Case& c : cases) {
        FocusOn(c.from);
        gui::PressKey(VK_TAB, c.mods, loop);
        EXPECT_EQ(GetFocus(), Control(n, c.to))
            << "from " << c.from.id << (c.mods ? " Shift+Tab" : " Tab") << " expected " << c.to.id
            << " got " << gui::FocusId();
    }
}

TEST_F(SubdlgFilter, TabSelectsAnEditsText) {
    gui::SetText(n.P1, IDC_P1_EDIT, "hello");
    FocusOn({&Nested::T, IDC_T_EDIT});
    gui::PressKey(VK_TAB, gui::kNoMods, loop);
    // The starting values differ from the expected 0 and 5, so the test fails if EM_GETSEL fills
    // in nothing. "hello" has five characters, hence a full selection runs from 0 to 5.
    DWORD start = 1, end = 0;
    SendDlgItemMessageA(n.P1, IDC_P1_EDIT, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
}

// With page 2 shown in the box, the first Tab from T's edit enters P2 instead of P1. The second
// Tab leaves P2 again and lands on the control that follows the box in T.
TEST_F(SubdlgFilter, TabEntersTheShownPageOnly) {
    SubdlgShowPage(GetDlgItem(n.T, IDC_T_BOX), 2);
    FocusOn({&Nested::T, IDC_T_EDIT});
    gui::PressKey(VK_TAB, gui::kNoMods, loop);
    EXPECT_EQ(GetFocus(), GetDlgItem(n.P2, IDC_P2_HIDDEN));
    gui::PressKey(VK_TAB, gui::kNoMods, loop);
    EXPECT_EQ(GetFocus(), GetDlgItem(n.T, IDC_T_NEXT));
}

// Checks that the search for a mnemonic covers T and the shown pages at any depth tried here,
// wherever the focus is. Buttons are seen through the WM_COMMAND entries in gCommands, which is
// cleared between keys because it accumulates.
TEST_F(SubdlgFilter, MnemonicsReachOnlyTheShownPages) {
    FocusOn({&Nested::T, IDC_T_EDIT});
    gui::PressAlt('h', loop);  // P2 is hidden
    EXPECT_TRUE(gCommands.empty());
    gui::PressAlt('s', loop);  // nested P3
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.P3);
    // The low word of a WM_COMMAND wParam is the control id; the high word is the notification
    // code, which this test leaves unchecked.
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDC_P3_SAVE);
    gCommands.clear();
    // The other keys of this test are lower case; a capital letter has to find its button as well.
    gui::PressAlt('G', loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.T);
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDC_T_GO);
    gCommands.clear();
    gui::PressAlt('n', loop);  // a static: the focus moves to the control after it
    EXPECT_TRUE(gCommands.empty());
    EXPECT_EQ(GetFocus(), GetDlgItem(n.P1, IDC_P1_EDIT));

    SubdlgShowPage(GetDlgItem(n.T, IDC_T_BOX), 2);
    // Alt+n left the focus in P1, which the page switch has just hidden, so the focus is put back
    // on a control that is still shown.
    FocusOn({&Nested::T, IDC_T_EDIT});
    gui::PressAlt('h', loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.P2);
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDC_P2_HIDDEN);
}

TEST_F(SubdlgFilter, TypedTextIsNoMnemonic) {
    // Edit 101 comes first in z-order; its text must not take Alt+X.
    gui::SetText(n.T, IDC_T_EDIT, "&x");
    FocusOn({&Nested::T, IDC_T_EDIT});
    gui::PressAlt('x', loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDC_T_EXTRA);
    // A hand-made message as Alt+X would produce it: repeat count 1 in the low bits and bit 29,
    // the context code, set because Alt is down.
    MSG msg{GetFocus(), WM_SYSCHAR, 'x', 1 | (1 << 29), 0, {0, 0}};
    // SubdlgFindMnemonic redirects the message it is given: the call returns the dialog that owns
    // the match, here T, and hwnd changes from the edit to the matching button.
    MSG copy = msg;
    EXPECT_EQ(SubdlgFindMnemonic(n.T, &copy), n.T);
    EXPECT_EQ(copy.hwnd, GetDlgItem(n.T, IDC_T_EXTRA));
}

// Two cases of Enter inside the nested page P3: on a focused button the command carries that
// button's id, and on an edit the command goes to the dialog that holds the edit.
TEST_F(SubdlgFilter, EnterGoesToTheButtonsOrTheFocusPage) {
    FocusOn({&Nested::P3, IDC_P3_EDIT});
    // The button is reached by Tab instead of SetFocus so that the key passes through the filter,
    // which is what moves the default frame.
    gui::PressKey(VK_TAB, gui::kNoMods, loop);  // 402 gets the default frame
    ASSERT_EQ(GetFocus(), GetDlgItem(n.P3, IDC_P3_SAVE));
    gui::PressKey(VK_RETURN, gui::kNoMods, loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.P3);
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDC_P3_SAVE);

    gCommands.clear();
    FocusOn({&Nested::P3, IDC_P3_EDIT});
    gui::PressKey(VK_RETURN, gui::kNoMods, loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.P3);  // the page of the focus, not T
}

// Esc differs from Enter: with the focus two pages down in P3, IDCANCEL still goes to T and the
// pages get no command.
TEST_F(SubdlgFilter, EscapeGoesToTheTopDialog) {
    FocusOn({&Nested::P3, IDC_P3_EDIT});
    gui::PressKey(VK_ESCAPE, gui::kNoMods, loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.T);
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDCANCEL);
}

// Follows the default frame as the focus moves between buttons of different dialogs. The button
// left behind has to return to BS_PUSHBUTTON, whether the focus leaves by a mnemonic to an edit or
// by Tab to a button in the parent dialog.
TEST_F(SubdlgFilter, DefaultFrameFollowsTheFocusedButton) {
    HWND apply = GetDlgItem(n.P1, IDC_P1_APPLY), next = GetDlgItem(n.T, IDC_T_NEXT);
    FocusOn({&Nested::T, IDC_T_NEXT});
    gui::PressKey(VK_TAB, gui::kShift, loop);  // 103 -> 203
    ASSERT_EQ(GetFocus(), apply);
    EXPECT_EQ(ButtonStyle(apply), BS_DEFPUSHBUTTON);
    gui::SaveScreenshot(n.T, "subdlg_default_frame");
    gui::PressAlt('n', loop);  // 203 -> 201
    ASSERT_EQ(GetFocus(), GetDlgItem(n.P1, IDC_P1_EDIT));
    EXPECT_EQ(ButtonStyle(apply), BS_PUSHBUTTON);

    FocusOn({&Nested::P3, IDC_P3_SAVE});
    gui::PressKey(VK_TAB, gui::kNoMods, loop);  // 402 -> 203
    ASSERT_EQ(GetFocus(), apply);
    EXPECT_EQ(ButtonStyle(apply), BS_DEFPUSHBUTTON);
    gui::PressKey(VK_TAB, gui::kNoMods, loop);  // 203 -> 103
    ASSERT_EQ(GetFocus(), next);
    EXPECT_EQ(ButtonStyle(next), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonStyle(apply), BS_PUSHBUTTON);
}

TEST_F(SubdlgFilter, TheChosenDefaultButtonIsTheFirstDefaultStyledOneInTheShownPages) {
    HWND go = GetDlgItem(n.T, IDC_T_GO), save = GetDlgItem(n.P3, IDC_P3_SAVE);
    HWND hidden = GetDlgItem(n.P2, IDC_P2_HIDDEN), four = GetDlgItem(n.P4, IDC_P4_FOUR);
    // Each row gives the buttons that carry the default style and the one that must be chosen. In
    // the third row both go and save are styled, and save wins because the page holding it comes
    // before go in the walk, although it lies deeper.
    struct Case {
        const char* what;
        std::vector<HWND> defaultStyled;
        HWND chosen;
    } cases[] = {
        {"none: the property is removed", {}, nullptr},
        {"on the top dialog", {go}, go},
        {"two pages deep comes before a later top control", {go, save}, save},
        {"a hidden page is not searched", {hidden, four}, four},
    };
    for (const Case& c : cases) {
        // Styles set by the previous row would otherwise still be on the buttons, so all four are
        // reset before the row's own are applied.
        for (HWND b : {go, save, hidden, four}) SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
        for (HWND b : c.defaultStyled) SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
        // Planting the hidden page's button first makes the first row prove that the property is
        // removed, and the others that it is overwritten.
        SetPropA(n.T, "SubdlgDefPushbutton", hidden);  // a stale choice is replaced
        EXPECT_EQ(SubdlgSetDefPushbutton(n.T), c.chosen) << c.what;
        EXPECT_EQ(GetPropA(n.T, "SubdlgDefPushbutton"), c.chosen) << c.what;
    }

    // Enter on a plain control goes to the page of the chosen button (whose
    // dialog manager answers it as its own Enter), until the choice is
    // removed.
    for (HWND b : {go, save, hidden, four}) SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    // Here the chosen button is in P4 while the focus is on T's edit, so the dialog that receives
    // the command shows whether the stored choice or the focus decided.
    SendMessageA(four, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    ASSERT_EQ(SubdlgSetDefPushbutton(n.T), four);
    FocusOn({&Nested::T, IDC_T_EDIT});
    gui::PressKey(VK_RETURN, gui::kNoMods, loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.P4);
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDOK);

    // Removing the choice clears the property on T, and the same key press from the same edit is
    // then answered by T itself.
    SubdlgRemoveDefPushbutton(n.T);
    EXPECT_EQ(GetPropA(n.T, "SubdlgDefPushbutton"), nullptr);
    gCommands.clear();
    FocusOn({&Nested::T, IDC_T_EDIT});
    gui::PressKey(VK_RETURN, gui::kNoMods, loop);
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0].dialog, n.T) << "without a choice Enter goes to the focus's own dialog";
    EXPECT_EQ(LOWORD(gCommands[0].wParam), IDOK);
}

// Three targets the filter must decline by returning FALSE, which leaves the message to the
// caller's own dispatch: a window unrelated to T, T itself, and a null handle as thread messages
// have.
TEST_F(SubdlgFilter, MessagesOutsideTheTopDialogAreNotHandled) {
    HWND other = CreateWindowA("STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MSG msg{other, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    EXPECT_FALSE(SubdlgFilterMessage(n.T, &msg));
    msg.hwnd = n.T;
    EXPECT_FALSE(SubdlgFilterMessage(n.T, &msg));
    msg.hwnd = nullptr;
    EXPECT_FALSE(SubdlgFilterMessage(n.T, &msg));
    DestroyWindow(other);
}

TEST_F(SubdlgFilter, F1OnAPageReachesTheHelpCommand) {
    // Takes the place of the main window, so the help command can be seen twice: once as it leaves
    // the queue and once when the window receives it.
    gui::RecordingWindow standIn{"main"};
    HWND main = standIn.Hwnd();
    HelpInit(Instance(), main, "unused", CmdHelp);
    FocusOn({&Nested::P3, IDC_P3_EDIT});
    gui::PostKey(VK_F1, gui::kNoMods);
    MSG msg;
    // PeekMessageA hands back posted messages, while sent ones are delivered inside the call.
    // Seeing the command in this loop therefore shows that it was posted.
    bool posted = false;
    // The filter runs the dialog message filter hook through IsDialogMessage.
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.hwnd == main && msg.message == WM_COMMAND && msg.wParam == CmdHelp) posted = true;
        if (!SubdlgFilterMessage(n.T, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    EXPECT_TRUE(posted);
    ASSERT_EQ(standIn.Commands().size(), 1u);
    EXPECT_EQ(standIn.Commands()[0].wParam, (WPARAM)CmdHelp);
    HelpQuit();
}

// In T3 the focus starts on an empty container and the walk finds no control to stop at. The
// search is first called directly, where it must give nullptr, and then run through the whole
// filter, where returning at all is part of the test.
TEST_F(SubdlgFilter, WalkOverOnlyEmptyContainersEnds) {
    HWND t3 = CreateDialogParamA(Instance(), MAKEINTRESOURCEA(IDD_T3), nullptr, LoggingDialogProc, 0);
    ASSERT_NE(t3, nullptr);
    HWND empty1 = GetDlgItem(t3, IDC_T3_EMPTY1);
    SetFocus(empty1);
    ASSERT_EQ(GetFocus(), empty1);
    // The search gets a copy, so the original message stays as built whatever the call writes into
    // it.
    MSG msg{empty1, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}}, copy = msg;
    HWND next = nullptr;
    EXPECT_EQ(SubdlgNextTabTarget(t3, &copy, &next), nullptr);
    gui::PressKey(VK_TAB, gui::kNoMods, gui::SubdlgLoop(t3));  // returns: no endless walk
    // The walk gives up; the dialog manager then moves on to the next tab stop.
    EXPECT_EQ(GetFocus(), GetDlgItem(t3, IDC_T3_EMPTY2));
    DestroyWindow(t3);
}

// ---- T2: a top dialog with its own marker and a tab strip, like the
// tabbed dialogs of the program.

namespace {

// Records one activation together with whether the page was visible at that moment, which is how
// the test tells activating before showing from the reverse order.
struct PageNotice {
    HWND page;
    bool visibleAtActivate;
};
// Global because a dialog procedure cannot reach the fixture. It outlives a test, so
// SubdlgTabbed::SetUp empties it.
std::vector<PageNotice> gActivations;

// Notes the activation while the message is being handled, then passes every message on, so page
// commands still reach gCommands.
INT_PTR CALLBACK TabbedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && wParam == PageCmdActivate)
        gActivations.push_back(PageNotice{page, IsWindowVisible(page) != 0});
    return LoggingDialogProc(page, message, wParam, lParam);
}

// The owner's side of a tab strip: page index = tab + 1, activated first.
INT_PTR CALLBACK TabbedOwnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The strip marks its notification with 1 in the high word of lParam; the low word holds part
    // of its handle. Other commands fall through to LoggingDialogProc.
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_T2_TABS && HIWORD(lParam) == 1) {
        HWND tabs = GetDlgItem(dialog, IDC_T2_TABS);
        HWND box = GetDlgItem(dialog, IDC_T2_BOX);
        u32 index = (u32)(SendMessageA(tabs, TabMsgGetCurSel, 0, 0) + 1);
        // Skips the work when the page is already current, so a repeated notification does not
        // activate it again. Tab 1 gives index 2, for example, and is acted on while page 1 is
        // shown.
        if (index != SubdlgGetCurrentIndex(box)) {
            SendMessageA(SubdlgGetPage(box, index), WM_COMMAND, PageCmdActivate, 0);
            SubdlgShowPage(box, index);
        }
        return TRUE;
    }
    return LoggingDialogProc(dialog, message, wParam, lParam);
}

}  // namespace

class SubdlgTabbed : public gui::GuiTest {
protected:
    void SetUp() override {
        // The control classes must exist before the dialog is created, because a dialog template
        // naming an unknown class fails to create.
        gui::RegisterControlClasses();
        t2 = CreateDialogParamA(Instance(), MAKEINTRESOURCEA(IDD_T2), nullptr, TabbedOwnerProc, 0);
        ASSERT_NE(t2, nullptr);
        box = GetDlgItem(t2, IDC_T2_BOX);
        tabs = GetDlgItem(t2, IDC_T2_TABS);
        ASSERT_EQ(SubdlgAddPage(box, Instance(), MAKEINTRESOURCEA(IDD_P5), TabbedPageProc), 1u);
        ASSERT_EQ(SubdlgAddPage(box, Instance(), MAKEINTRESOURCEA(IDD_P6), TabbedPageProc), 2u);
        // The count has to come before the texts: the strip rejects a text for an index at or
        // above its count, which starts at 0.
        SendMessageA(tabs, TabMsgSetCount, 2, 0);
        SendMessageA(tabs, TabMsgSetText, 0, (LPARAM) "Seven");
        SendMessageA(tabs, TabMsgSetText, 1, (LPARAM) "Eight");
        // Selecting by message does not notify the parent, so TabbedOwnerProc does nothing here
        // and the first page is activated and shown by hand below.
        SendMessageA(tabs, TabMsgSetCurSel, 0, 0);
        SendMessageA(SubdlgGetPage(box, 1), WM_COMMAND, PageCmdActivate, 0);
        SubdlgShowPage(box, 1);
        // Drops what the setup itself caused, so the tests count their own activations and
        // commands from zero.
        gActivations.clear();
        gCommands.clear();
        gui::Pump();
    }
    void TearDown() override {
        DestroyWindow(t2);
        gui::GuiTest::TearDown();
    }
    HWND t2 = nullptr, box = nullptr, tabs = nullptr;
};

// The arrow has to pass the dialog manager and reach the strip, move its selection from 0 to 1,
// and make the owner activate page 2 while it is still hidden. The focus stays on the strip, so
// further arrows would work.
TEST_F(SubdlgTabbed, ArrowOnTheStripSwitchesPagesActivatingFirst) {
    SetFocus(tabs);
    gui::PressKey(VK_RIGHT, gui::kNoMods, gui::SubdlgLoop(t2));  // through the filter
    EXPECT_EQ(SendMessageA(tabs, TabMsgGetCurSel, 0, 0), 1);
    ASSERT_EQ(gActivations.size(), 1u);
    EXPECT_EQ(gActivations[0].page, SubdlgGetPage(box, 2));
    EXPECT_FALSE(gActivations[0].visibleAtActivate);
    EXPECT_EQ(SubdlgGetCurrentIndex(box), 2u);
    EXPECT_EQ(GetFocus(), tabs);
    gui::SaveScreenshot(t2, "subdlg_tabbed_t2");
}

TEST_F(SubdlgTabbed, TabFromThePagesLastControlParksOnItsMarker) {
    // T2's container is its last tab stop before T2's own marker: the walk
    // then ends at T2's marker and the dialog manager moves within the
    // page, so the focus rests on the page's marker for one press.
    HWND page = SubdlgGetPage(box, 1);
    auto loop = gui::SubdlgLoop(t2);
    SetFocus(GetDlgItem(page, IDC_P5_SEVEN));
    gui::PressKey(VK_TAB, gui::kNoMods, loop);
    EXPECT_TRUE(SubdlgIsMarker(GetFocus()));
    EXPECT_EQ(GetParent(GetFocus()), page);
    gui::PressKey(VK_TAB, gui::kNoMods, loop);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_P5_EDIT));
    gui::PressKey(VK_TAB, gui::kShift, loop);  // backwards leaves the page
    EXPECT_EQ(GetFocus(), GetDlgItem(t2, IDOK));
}
