// Both pool pages inside the program's main window, against the stand-in
// serving the sample configuration: what each page shows, and the notice
// to the RAS Clients page (a recording page in its place) when an IP pool is added
// or removed, which the IPX page never sends.
#include "pools/pool_pages.h"

#include <string>
#include <vector>

#include "resource.h"
#include "shell/mainwnd.h"
#include "testing/mainwnd_fixture.h"
#include "ui/help.h"
#include "wire/connection.h"

namespace {

using shelltest::Events;
using shelltest::EventsStarting;
using shelltest::Server;

// Page numbers are distances from the button base: the button of page n has the id PageButtonBase
// + n, while its entry in gMainPages is at n - 1.
constexpr u32 kRasClientsPage = IDC_PAGE_RAS_CLIENTS - IDC_PAGE_BUTTON_BASE;
constexpr u32 kIpPoolsPage = IDC_PAGE_IP_POOLS - IDC_PAGE_BUTTON_BASE;
constexpr u32 kIpxPoolsPage = IDC_PAGE_IPX_POOLS - IDC_PAGE_BUTTON_BASE;

// SetUp works from the outside in: server data, page table, main window, connection, enabled
// pages. The server and the page table are shared by all tests in the process, so the first is
// reset at the start and the second restored at the end.
class PoolPagesInMainWindow : public gui::GuiTest {
protected:
    void SetUp() override {
        Server().ClearFaults();
        Server().Settings() = radsrv::ServerSettings();
        std::string error;
        ASSERT_TRUE(Server().Database().LoadFile(SAMPLE_CONFIG, &error)) << error;
        Events().clear();
        gInstance = GetModuleHandleA(nullptr);
        // Static because a window class can be registered only once in a process; later tests
        // reuse the first result.
        static bool registered = MainRegisterClasses();
        ASSERT_TRUE(registered);
        // Saved before the swap, and the swap is made before the main window exists, so the window
        // never runs with the other entry.
        rasClients = gMainPages[kRasClientsPage - 1];
        if (recordRasClients)
            gMainPages[kRasClientsPage - 1] = MainPageEntry{IDD_BLANK_PAGE, shelltest::RecordingPageProc};
        ASSERT_EQ(gMainPages[kIpPoolsPage - 1].proc, IpPoolsPageProc);
        ASSERT_EQ(gMainPages[kIpxPoolsPage - 1].proc, IpxPoolsPageProc);
        ASSERT_TRUE(MainCreateWindow(SW_SHOW));
        // Without the timer, no timer work falls between the steps of a test.
        KillTimer(gMainWindow, MainTimerId);
        ASSERT_EQ(ConnOpen("."), 0);
        MainEnablePages(2);  // as after the handshake of an administrator with full rights
        // Startup messages are drained first, and only then are the events and the server log
        // cleared, so a test sees just what it causes itself.
        Pump();
        Events().clear();
        Server().ClearLog();
    }
    void TearDown() override {
        // The window must be closed before the contexts are checked, since it is WM_DESTROY on
        // each pool page that destroys its store.
        shelltest::CloseTestMainWindow();
        gMainPages[kRasClientsPage - 1] = rasClients;
        EXPECT_EQ(gIpPoolContext, nullptr);
        EXPECT_EQ(gIpxPoolContext, nullptr);
        gui::GuiTest::TearDown();
    }

    // The limit ends the loop even if messages keep producing messages. They go through
    // MainLoopMessage so that they are treated as in the running program.
    static void Pump() {
        MSG msg;
        for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) MainLoopMessage(&msg);
    }
    MainPageEntry rasClients{};  // the table's own entry, put back afterwards
    // SetUp reads this, so a derived fixture has to change it in its constructor, which runs
    // earlier.
    bool recordRasClients = true;

    static HWND Page(u32 n) { return SubdlgGetPage(gPageContainer, n); }
    static void ClickPage(u32 n) {
        gui::Click(gMainWindow, int(PageButtonBase + n));
        Pump();
    }
    static std::vector<std::string> Lines(HWND page, int id, bool combo) {
        std::vector<std::string> out;
        const LRESULT count = SendDlgItemMessageA(page, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[300] = "";
            SendDlgItemMessageA(page, id, combo ? CB_GETLBTEXT : LB_GETTEXT, i, (LPARAM)text);
            out.push_back(text);
        }
        return out;
    }
    void AddPool(u16 dialog, const char* name) {
        // The steps are queued before the click, because the click on Add does not return until
        // the modal dialog has closed.
        seams.DriveModal(dialog, {
            [name](HWND d) { gui::SetText(d, IDC_NEW_POOL_NAME, name); },
            [](HWND d) { gui::Click(d, IDOK); },
        });
        // Goes to whichever page is current, so the same helper serves the IP and the IPX page.
        gui::Click(Page(SubdlgGetCurrentIndex(gPageContainer)), IDC_ADD_POOL);
    }
};

TEST_F(PoolPagesInMainWindow, BothPagesShowTheSampleConfiguration) {
    ClickPage(kIpPoolsPage);
    HWND ip = Page(kIpPoolsPage);
    EXPECT_EQ(Lines(ip, IDC_IP_POOL_LIST, true), (std::vector<std::string>{"DIALUP-POOL", "EMPTY-POOL", "VPN-POOL"}));
    EXPECT_EQ(gui::Text(ip, IDC_POOL_DESCRIPTION), "Addresses for dial-up users");
    EXPECT_EQ(Lines(ip, IDC_IP_RANGE_LIST, false), (std::vector<std::string>{"10.0.1.1 (100)", "10.0.2.1 (50)"}));
    // HelpSetContext returns the context it replaces, so passing 0 reads what the page had set.
    EXPECT_EQ(HelpSetContext(0), kIpPoolsHelp);
    gui::SaveScreenshot(gMainWindow, "pool_pages_main_ip");

    ClickPage(kIpxPoolsPage);
    HWND ipx = Page(kIpxPoolsPage);
    EXPECT_EQ(Lines(ipx, IDC_IPX_POOL_LIST, true), (std::vector<std::string>{"IPX-NETS"}));
    EXPECT_EQ(gui::Text(ipx, IDC_POOL_DESCRIPTION), "IPX network numbers");
    EXPECT_EQ(Lines(ipx, IDC_IPX_RANGE_LIST, false),
              (std::vector<std::string>{"0x00001000 (16)", "0x0000ABCD (16)"}));
    EXPECT_EQ(HelpSetContext(0), kIpxPoolsHelp);
    gui::SaveScreenshot(gMainWindow, "pool_pages_main_ipx");
}

TEST_F(PoolPagesInMainWindow, AddingOrRemovingAnIpPoolResetsTheRasClientsPage) {
    ClickPage(kIpPoolsPage);
    Events().clear();
    AddPool(IDD_ADD_IP_POOL, "lab-pool");
    // Exactly one entry: a single added pool sends a single reset.
    EXPECT_EQ(EventsStarting("903:"), (std::vector<std::string>{"903:2"}));
    // The name was typed in lower case and is stored in upper case.
    EXPECT_TRUE(Server().Database().HasObject("IP-Addr-Pool", "LAB-POOL"));

    Events().clear();
    seams.AnswerBoxes({IDYES});
    gui::Click(Page(kIpPoolsPage), IDC_REMOVE_POOL);
    EXPECT_FALSE(Server().Database().HasObject("IP-Addr-Pool", "LAB-POOL"));
    EXPECT_EQ(EventsStarting("903:"), (std::vector<std::string>{"903:2"}));

    // Saving a pool tells nobody; neither does anything on the IPX page.
    Events().clear();
    gui::SetText(Page(kIpPoolsPage), IDC_POOL_DESCRIPTION, "changed");
    gui::Click(Page(kIpPoolsPage), IDC_SAVE_POOL);
    ClickPage(kIpxPoolsPage);
    AddPool(IDD_ADD_IPX_POOL, "more-nets");
    seams.AnswerBoxes({IDYES});
    gui::Click(Page(kIpxPoolsPage), IDC_REMOVE_POOL);
    // The events were last cleared before the Save, so this one check covers the save, the change
    // of page and both IPX commands.
    EXPECT_TRUE(EventsStarting("903:").empty());
}

TEST_F(PoolPagesInMainWindow, AModifiedPoolIsAskedAboutBeforeThePageIsLeft) {
    ClickPage(kIpPoolsPage);
    gui::SetText(Page(kIpPoolsPage), IDC_POOL_DESCRIPTION, "edited");
    seams.AnswerBoxes({IDCANCEL});
    ClickPage(kIpxPoolsPage);
    // One box only: the refused change of page must not ask a second time.
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Save settings for address pool DIALUP-POOL?");
    EXPECT_EQ(SubdlgGetCurrentIndex(gPageContainer), kIpPoolsPage) << "Cancel stays";
    EXPECT_EQ(gui::Text(Page(kIpPoolsPage), IDC_POOL_DESCRIPTION), "edited");

    seams.AnswerBoxes({IDNO});
    ClickPage(kIpxPoolsPage);
    EXPECT_EQ(SubdlgGetCurrentIndex(gPageContainer), kIpxPoolsPage);
    // The IP page's window still exists behind the IPX page, so its text shows that No filled it
    // again from the saved copy.
    EXPECT_EQ(gui::Text(Page(kIpPoolsPage), IDC_POOL_DESCRIPTION), "Addresses for dial-up users");

    // The connection's end resets every page: the stores go, and the next
    // activation reads the pools again.
    SubdlgBroadcast(gPageContainer, WM_COMMAND, PageCmdReset, 0);
    EXPECT_EQ(gIpPoolContext, nullptr);
    EXPECT_EQ(gIpxPoolContext, nullptr);
    Server().ClearLog();
    ClickPage(kIpPoolsPage);
    EXPECT_NE(gIpPoolContext, nullptr);
    // The same number as at a first activation: three calls up to the list of names and four to
    // read the pool that is shown.
    EXPECT_EQ(shelltest::Calls().size(), 7u);
}

// The real RAS Clients page in its place.
class PoolPagesBesideRasClients : public PoolPagesInMainWindow {
protected:
    PoolPagesBesideRasClients() { recordRasClients = false; }
};

TEST_F(PoolPagesBesideRasClients, TheRasClientsPoolListFollowsAddedAndRemovedIpPools) {
    ClickPage(kRasClientsPage);
    HWND ras = Page(kRasClientsPage);
    EXPECT_EQ(Lines(ras, IDC_CLIENT_POOL, true),
              (std::vector<std::string>{"<none>", "DIALUP-POOL", "EMPTY-POOL", "VPN-POOL"}));
    ClickPage(kIpPoolsPage);
    AddPool(IDD_ADD_IP_POOL, "lab-pool");
    // The list is read only after returning to the page, because a reset page fetches its data
    // again at its next activation.
    ClickPage(kRasClientsPage);
    EXPECT_EQ(Lines(ras, IDC_CLIENT_POOL, true),
              (std::vector<std::string>{"<none>", "DIALUP-POOL", "EMPTY-POOL", "LAB-POOL", "VPN-POOL"}));

    ClickPage(kIpPoolsPage);
    seams.AnswerBoxes({IDYES});
    gui::Click(Page(kIpPoolsPage), IDC_REMOVE_POOL);
    ClickPage(kIpxPoolsPage);
    AddPool(IDD_ADD_IPX_POOL, "ipx-only");
    ClickPage(kRasClientsPage);
    // LAB-POOL has gone and ipx-only never appears, as this list offers IP pools only.
    EXPECT_EQ(Lines(ras, IDC_CLIENT_POOL, true),
              (std::vector<std::string>{"<none>", "DIALUP-POOL", "EMPTY-POOL", "VPN-POOL"}));
}

}  // namespace
