// The main window in the test process: start-up state, page switching and
// the leave question, closing and Exit, the fixed size, the timer and the
// keep-alive (with a scripted tick counter), the loop's key order, the menu
// and the about box, the title.
#include <cstdio>

#include "model/dictload.h"
#include "server/services.h"
#include "shared/transferfile.h"
#include "shell/aboutbox.h"
#include "testing/mainwnd_fixture.h"
#include "ui/help.h"
#include "ui/waitcursor.h"

using namespace shelltest;

namespace {

// Drives the real main window through clicks and sent messages and checks what its pages, the help
// calls and the scripted server recorded. Page events read as command and page number: 900 is
// activation, 901 a tick, 902 the question before leaving, 903 a reset, and "key:" a key offered
// to a page. Tests that need pages beyond the first call MainEnablePages(2) first, and most clear
// the records just before the step they examine. Refusing() holds the pages that object to being
// left, and ConsumeKeys() decides whether a page keeps its keys.
class MainWindow : public MainWindowTest {
protected:
    static void ClickPage(u32 n) { gui::Click(gMainWindow, int(PageButtonBase + n)); }
    static bool PageChecked(u32 n) { return gui::Checked(gMainWindow, int(PageButtonBase + n)); }
    static u32 Current() { return SubdlgGetCurrentIndex(gPageContainer); }
};

// The time that ScriptedTick reports; tests move it by hand so that idle periods of 30 seconds
// take no real time.
DWORD gNow;
DWORD WINAPI ScriptedTick() { return gNow; }

}  // namespace

// The state before any connection: only page 1 and the menu items that need no server can be used.
TEST_F(MainWindow, StartsWithOnlyTheServersPageAndSettings) {
    EXPECT_EQ(Title(), "Corvane Zerado Viviredavurir");
    EXPECT_TRUE(Enabled(IDC_PAGE_SERVERS));
    EXPECT_TRUE(PageChecked(1));
    EXPECT_EQ(Current(), 1u);
    EXPECT_TRUE(IsWindowVisible(Servers()));
    EXPECT_EQ(OtherPagesEnabled(), 0);
    EXPECT_FALSE(MenuEnabled(IDM_IMPORT));
    EXPECT_FALSE(MenuEnabled(IDM_EXPORT));
    EXPECT_FALSE(MenuEnabled(IDM_REPORT));
    EXPECT_TRUE(MenuEnabled(IDM_SETTINGS));
    EXPECT_TRUE(MenuEnabled(IDM_EXIT));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(gMainWindow, IDC_MENU_LINE)));
    char className[32];
    GetClassNameA(gMainWindow, className, sizeof className);
    EXPECT_STREQ(className, "MERXCON");
    // All eleven pages exist from the start, although only the first can be reached.
    for (u32 i = 1; i <= MainPageCount; ++i) EXPECT_NE(SubdlgGetPage(gPageContainer, i), nullptr) << i;
    // HelpSetContext returns the context it replaces, so 1024 shows that the Servers page had set
    // its own.
    EXPECT_EQ(HelpSetContext(0), 1024) << "page 1 was activated";
    EXPECT_EQ(std::string(HelpGetFile()).substr(std::string(HelpGetFile()).size() - 4), ".HLP");
    gui::SaveScreenshot(gMainWindow, "main_window_start");
}

TEST_F(MainWindow, SwitchingAsksTheCurrentPage) {
    // Without level 2 the buttons of pages 2 to 11 are disabled and the clicks below would do
    // nothing.
    MainEnablePages(2);
    ClickPage(3);
    // The list holds only the activation of page 3; the question put to page 1 does not appear in
    // it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"900:3"}));
    EXPECT_EQ(Current(), 3u);
    EXPECT_TRUE(PageChecked(3));
    EXPECT_FALSE(PageChecked(1));
    EXPECT_TRUE(IsWindowVisible(SubdlgGetPage(gPageContainer, 3)));
    EXPECT_FALSE(IsWindowVisible(Servers()));
    gui::SaveScreenshot(gMainWindow, "main_window_page_3");

    // A page that refuses keeps both itself and its button.
    Events().clear();
    Refusing().insert(3);
    ClickPage(5);
    // Page 3 is asked and page 5 hears nothing, so a refusal comes before any activation.
    EXPECT_EQ(Events(), (std::vector<std::string>{"902:3"}));
    EXPECT_EQ(Current(), 3u);
    EXPECT_TRUE(PageChecked(3));
    EXPECT_FALSE(PageChecked(5));

    // The page already shown: nothing at all.
    Events().clear();
    ClickPage(3);
    EXPECT_TRUE(Events().empty());

    Refusing().clear();
    ClickPage(11);
    // The order matters: the old page consents before the new one is activated.
    EXPECT_EQ(Events(), (std::vector<std::string>{"902:3", "900:11"}));
    EXPECT_EQ(Current(), 11u);
    EXPECT_TRUE(PageChecked(11));
    EXPECT_FALSE(PageChecked(3));
}

// Closing and the end of the session put the same question to the current page, and its refusal
// stops both.
TEST_F(MainWindow, ClosingAsksThePage) {
    MainEnablePages(2);
    ClickPage(2);
    Refusing().insert(2);
    Events().clear();
    SendMessageA(gMainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(gMainWindow));
    EXPECT_EQ(Events(), (std::vector<std::string>{"902:2"}));
    // Here the refusal is the FALSE that Windows expects from an application that objects.
    EXPECT_EQ(SendMessageA(gMainWindow, WM_QUERYENDSESSION, 0, 0), FALSE);

    Refusing().clear();
    EXPECT_EQ(SendMessageA(gMainWindow, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(gMainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(gMainWindow));
    MSG quit;
    // PM_REMOVE also takes the WM_QUIT out of the thread's queue, where it would end a later
    // message loop.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(MainWindow, ExitDoesNotAsk) {
    MainEnablePages(2);
    ClickPage(2);
    // Page 2 would refuse if it were asked, so the closed window and the missing 902 event
    // together show that Exit skips the question.
    Refusing().insert(2);
    Events().clear();
    seams.ClearHelpCalls();
    SendMessageA(gMainWindow, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(gMainWindow));
    EXPECT_TRUE(EventsStarting("902:").empty());
    // The one help call comes from WM_DESTROY.
    ASSERT_EQ(seams.HelpCalls().size(), 1u);
    EXPECT_EQ(seams.HelpCalls()[0].command, UINT(HELP_QUIT));
}

TEST_F(MainWindow, EndOfSessionClosesHelpAndTheConnection) {
    // The connection has to be open first, or the null gConnection below would prove nothing.
    ASSERT_EQ(ConnOpen("."), 0);
    seams.ClearHelpCalls();
    SendMessageA(gMainWindow, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(gConnection, nullptr);
    // The window is not destroyed here, so WM_ENDSESSION itself must have closed help.
    ASSERT_EQ(seams.HelpCalls().size(), 1u);
    EXPECT_EQ(seams.HelpCalls()[0].command, UINT(HELP_QUIT));
}

TEST_F(MainWindow, KeepsItsSize) {
    RECT before, after;
    GetWindowRect(gMainWindow, &before);
    // The size asked for is brought back to the creation size by the limits given in
    // WM_GETMINMAXINFO.
    SetWindowPos(gMainWindow, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(gMainWindow, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    // Maximizing takes its size from the same message and so must change nothing either.
    ShowWindow(gMainWindow, SW_MAXIMIZE);
    GetWindowRect(gMainWindow, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    ShowWindow(gMainWindow, SW_RESTORE);
}

TEST_F(MainWindow, TitleIsCutAt127Characters) {
    // The whole title would have 28 + 2 + 127 + 1 = 158 characters; the cut leaves 97 of the name
    // and no closing bracket.
    std::string name(127, 'N');
    MainSetTitle(name.c_str());
    std::string title = Title();
    EXPECT_EQ(title.size(), 127u);
    EXPECT_EQ(title.substr(0, 30), "Corvane Zerado Viviredavurir (");
    MainSetTitle("");
    EXPECT_EQ(Title(), "Corvane Zerado Viviredavurir");
}

// Ticks go to the current page only, connected or not.
TEST_F(MainWindow, TimerTicksTheCurrentPageOnly) {
    MainEnablePages(2);
    ClickPage(6);
    Events().clear();
    // Setting a timer with the same window and id replaces the running one, so the measured time
    // starts with a full period.
    SetTimer(gMainWindow, MainTimerId, MainTimerMs, nullptr);
    DWORD start = GetTickCount();
    // Real timer messages are awaited here; the limit of 5 seconds keeps a missing timer from
    // hanging the test.
    while (EventsStarting("901:").size() < 2 && GetTickCount() - start < 5000) {
        Pump();
        Sleep(10);
    }
    DWORD elapsed = GetTickCount() - start;
    KillTimer(gMainWindow, MainTimerId);
    std::vector<std::string> ticks = EventsStarting("901:");
    ASSERT_GE(ticks.size(), 2u);
    // Two periods make 500 ms; 50 ms are allowed for the coarse tick counter.
    EXPECT_GE(elapsed, 2 * MainTimerMs - 50) << "a tick every 250 ms";
    // Equal counts mean that no tick went to a page other than 6.
    EXPECT_EQ(ticks.size(), EventsStarting("901:6").size());
    EXPECT_TRUE(Calls().empty()) << "no keep-alive without a connection";
}

TEST_F(MainWindow, KeepAliveAfterMoreThan30SecondsIdle) {
    TickSetSource(ScriptedTick);
    // Each case sets the last transaction and the present time. The difference is unsigned, so
    // 0x00006531 - 0xFFFFF000 gives 0x7531, which is 30,001 and just over the limit, although the
    // counter has wrapped between them.
    struct Case {
        DWORD last;
        DWORD now;
        size_t keepAlives;
    } cases[] = {
        {1000, 1000, 0},
        {1000, 31000, 0},          // exactly 30,000 ms: not yet
        {1000, 31001, 1},
        {0xFFFFF000, 0x00006000, 0},  // 28,672 ms across the wrap
        {0xFFFFF000, 0x00006531, 1},  // 30,001 ms across the wrap
    };
    ASSERT_EQ(ConnOpen("."), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        Server().ClearLog();
        gLastTransactionTick = c.last;
        gNow = c.now;
        // The timer message is sent directly, so each case gets exactly one check at the scripted
        // time.
        SendMessageA(gMainWindow, WM_TIMER, MainTimerId, 0);
        // The expected list is "9/1" repeated keepAlives times, so it is empty for 0.
        EXPECT_EQ(Calls(), std::vector<std::string>(c.keepAlives, "9/1"));
        if (c.keepAlives) {
            // The keep-alive starts a new idle period.
            EXPECT_EQ(gLastTransactionTick, c.now);
            Server().ClearLog();
            SendMessageA(gMainWindow, WM_TIMER, MainTimerId, 0);
            // Exactly 30,000 ms after the keep-alive is still within the limit, so neither of
            // these two ticks sends another.
            gNow = c.now + 30000;
            SendMessageA(gMainWindow, WM_TIMER, MainTimerId, 0);
            EXPECT_TRUE(Calls().empty());
        }
    }

    // A request every few seconds keeps it from ever being sent.
    Server().ClearLog();
    // The clock moves 5 seconds a round and a request is made in rounds 0, 4, 8, 12 and 16. The
    // idle time thus reaches 15 seconds at most, and the five calls counted below are those
    // requests alone.
    for (int i = 0; i < 20; ++i) {
        gNow += 5000;
        if (i % 4 == 0) SrvKeepAlive();  // stands for any page's request
        SendMessageA(gMainWindow, WM_TIMER, MainTimerId, 0);
    }
    EXPECT_EQ(Calls().size(), 5u) << "only the page's own requests";

    ConnClose();
    // The idle time is far over the limit now, so only the missing connection can hold the
    // keep-alive back.
    gNow += 100000;
    Server().ClearLog();
    SendMessageA(gMainWindow, WM_TIMER, MainTimerId, 0);
    EXPECT_TRUE(Calls().empty()) << "none without a connection";
}

// The loop's order: a key the current page consumes goes nowhere else, and
// a wait cursor begun before it is not ended by it.
TEST_F(MainWindow, KeysGoToTheCurrentPageFirst) {
    MainEnablePages(2);
    ClickPage(2);
    HWND button = GetDlgItem(gMainWindow, IDC_PAGE_USERS);
    SetFocus(button);
    // The messages are built by hand and given straight to MainLoopMessage. The space bar is used
    // because a button shows it as pressed, which tells whether the key was dispatched.
    MSG key{button, WM_KEYDOWN, VK_SPACE, LPARAM(0x00390001), 0, {}};
    MSG keyUp{button, WM_KEYUP, VK_SPACE, LPARAM(0xC0390001u), 0, {}};

    ConsumeKeys() = true;
    Events().clear();
    // Taken before the wait cursor begins, to compare with once it has ended.
    HCURSOR arrow = GetCursor();
    UiBeginWaitCursor();
    HCURSOR wait = GetCursor();
    MainLoopMessage(&key);
    EXPECT_EQ(Events(), (std::vector<std::string>{"key:2"}));
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) << "not dispatched to the button";
    EXPECT_EQ(GetCursor(), wait) << "the wait cursor is not ended for a consumed key";
    // The release is consumed like the press, so the button sees neither half of the key.
    MainLoopMessage(&keyUp);

    ConsumeKeys() = false;
    // The same key again, now declined by the page, takes the rest of the way: filter, dispatch,
    // then the end of the wait cursor.
    MainLoopMessage(&key);
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) << "dispatched to the button";
    EXPECT_EQ(GetCursor(), arrow) << "ended after a dispatched message";
    ConsumeKeys() = false;
    // Clears the pressed state without a key release, which the button would take as a click.
    SendMessageA(button, WM_KILLFOCUS, 0, 0);
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
}

TEST_F(MainWindow, HelpMenuAndF1) {
    seams.ClearHelpCalls();
    SendMessageA(gMainWindow, WM_COMMAND, IDM_HELP_CONTENTS, 0);
    SendMessageA(gMainWindow, WM_COMMAND, IDM_HELP_TOPIC, 0);
    // F1 arrives as CmdHelp and must do the same as the menu's topic item.
    SendMessageA(gMainWindow, WM_COMMAND, CmdHelp, 0);
    SendMessageA(gMainWindow, WM_COMMAND, IDM_VENDOR_INFO, 0);
    const auto& calls = seams.HelpCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].command, UINT(HELP_FINDER));
    EXPECT_EQ(calls[1].command, UINT(HELP_CONTEXT));
    // The menu passes context 0, and the call still carries the context that the current page has
    // set.
    EXPECT_EQ(calls[1].data, 1024u) << "the Servers page's context";
    EXPECT_EQ(calls[2].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(calls[3].file, "RadUzed.hlp");
    EXPECT_EQ(calls[3].command, UINT(HELP_CONTENTS));
    EXPECT_EQ(calls[3].owner, gMainWindow);
}

// The file choice of File > Import: cancelled, or a ".rif" file of the temp folder.
struct ImportChoiceSeen {
    static inline std::string path;
    // Stands in for the file dialog: it writes the path into the caller's buffer, within its size,
    // and returns 1 for a file chosen.
    static int Choose(void*, OPENFILENAMEA* request, int) {
        std::snprintf(request->lpstrFile, request->nMaxFile, "%s", path.c_str());
        return 1;
    }
    static inline HWND owner;
    static inline std::string title;
    // Notes what the dialog would have been opened with and returns 0, as when the user cancels.
    static int Cancel(void*, OPENFILENAMEA* request, int forImport) {
        owner = request->hwndOwner;
        title = request->lpstrTitle ? request->lpstrTitle : "";
        EXPECT_EQ(forImport, 1);
        return 0;
    }
};

TEST_F(MainWindow, ImportAsksForItsFileOverTheMainWindow) {
    MainEnablePages(2);
    // Messages still waiting are handled first, so that their events are cleared along with the
    // earlier ones.
    Pump();
    Events().clear();
    // The static members outlast a test, so an old owner must not pass for a new one.
    ImportChoiceSeen::owner = nullptr;
    TransferSetFileHook(&ImportChoiceSeen::Cancel, nullptr);
    EXPECT_EQ(SendMessageA(gMainWindow, WM_COMMAND, IDM_IMPORT, 0), 0);
    // The hook is global and is taken out again before the checks.
    TransferSetFileHook(nullptr, nullptr);
    EXPECT_EQ(ImportChoiceSeen::owner, gMainWindow);
    EXPECT_EQ(ImportChoiceSeen::title, "Import from file");
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_TRUE(seams.ModalsOpened().empty()) << "a cancelled choice opens nothing";
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Events().empty()) << "and resets no page";
}

TEST_F(MainWindow, AfterAnImportEveryPageIsResetAndTheCurrentOneActivated) {
    MainEnablePages(2);
    ClickPage(3);
    Pump();
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    ImportChoiceSeen::path = std::string(folder) + "mainwnd-import.rif";
    std::FILE* f = std::fopen(ImportChoiceSeen::path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // This one line is enough for the import to get as far as the selection dialog.
    std::fputs("Radius Import Export Version 1.0\r\n", f);
    std::fclose(f);
    Events().clear();
    seams.AnswerModal(IDD_TRANSFER_SELECT, 0);  // the selection dialog cancelled
    TransferSetFileHook(&ImportChoiceSeen::Choose, nullptr);
    SendMessageA(gMainWindow, WM_COMMAND, IDM_IMPORT, 0);
    TransferSetFileHook(nullptr, nullptr);
    std::remove(ImportChoiceSeen::path.c_str());
    std::remove("import.log");
    std::vector<std::string> expected;
    // Pages 2 to 11 are reset in order, and then the current page 3 is activated again, even
    // though the selection was cancelled. Page 1 is not among the recorded resets.
    for (int i = 2; i <= 11; ++i) expected.push_back("903:" + std::to_string(i));
    expected.push_back("900:3");
    EXPECT_EQ(Events(), expected);
}

TEST_F(MainWindow, SettingsAndReportOpenTheirDialogs) {
    MainEnablePages(2);
    // The answers are set beforehand, so neither menu command waits for a user.
    seams.AnswerModal(IDD_SETTINGS, 1);
    seams.AnswerModal(IDD_REPORT_SELECTIONS, 0);  // Cancel: no report
    EXPECT_EQ(SendMessageA(gMainWindow, WM_COMMAND, IDM_SETTINGS, 0), 0);
    EXPECT_EQ(SendMessageA(gMainWindow, WM_COMMAND, IDM_REPORT, 0), 0);
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_SETTINGS, IDD_REPORT_SELECTIONS}));
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MainWindow, ExportOpensTheSelectionDialogOverTheMainWindow) {
    MainEnablePages(2);
    HWND owner = nullptr;
    std::string caption;
    // The step runs while the dialog is open and ends it with Cancel, so owner and caption are
    // copied out for the checks afterwards.
    seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) {
                         owner = GetParent(d);
                         caption = gui::WindowText(d);
                         gui::Click(d, IDCANCEL);
                     }});
    EXPECT_EQ(SendMessageA(gMainWindow, WM_COMMAND, IDM_EXPORT, 0), 0);
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_TRANSFER_SELECT}));
    EXPECT_EQ(owner, gMainWindow);
    EXPECT_EQ(caption, "Export");
    // The master dictionary tables are global and would otherwise stay for the next test.
    DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
}

TEST_F(MainWindow, AboutBox) {
    // The steps run in this order: the texts are read and the picture taken before OK closes the
    // box.
    seams.DriveModal(IDD_ABOUT, {
        [](HWND d) {
            EXPECT_EQ(gui::WindowText(d), "About Corvane Zerado Viviredavurir");
            EXPECT_EQ(gui::Text(d, IDC_ABOUT_PRODUCT), "Corvane Zerado Viviredavurir");
            EXPECT_EQ(gui::Text(d, IDC_ABOUT_VERSION), "Version 2.10.05");
            // AboutDlgProc does not set this text, so it has to come from the dialog itself.
            EXPECT_FALSE(gui::Text(d, IDC_ABOUT_RIGHTS).empty());
            EXPECT_EQ(GetParent(d), gMainWindow);
        },
        [](HWND d) { gui::SaveScreenshot(d, "about_box"); },
        [](HWND d) { gui::Click(d, IDOK); },
    });
    // Returns only after the modal box has ended, so its steps are finished by the next line.
    SendMessageA(gMainWindow, WM_COMMAND, IDM_ABOUT, 0);
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_ABOUT}));
}
