// The Statistics page hosted as the main dialog hosts it, against the
// stand-in server over the real pipe: every counter read back through its
// own tab page's window, the tab strip, "N/A" until a refresh succeeds,
// the tick gate on an injected clock, no requests while the Current Users
// window is open, unchanged fields left alone, replies without counters,
// the totals, help and leaving.
#include "statistics/statistics.h"

#include <string>
#include <vector>

#include "base/tick.h"
#include "resource.h"
#include "statistics/curusers.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "testing/statrecords.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"

namespace {

// Drives the page with the messages the main dialog sends and checks both ends: the text in the
// fields and the requests in the server's log. The page reads its time from gNow through FakeTick,
// so a tick leads to a refresh only when a test has moved the clock far enough. Open activates the
// page and thereby spends the first request, which the later counts include unless the log is
// cleared. CountingProc can be put in front of one field to count how often its text is written.
DWORD gNow = 100000;
DWORD WINAPI FakeTick() { return gNow; }

// WM_SETTEXT messages a watched field received.
int gSetTexts;
// The watched field's own procedure. It must be stored before CountingProc is installed, since
// every message is passed on to it.
WNDPROC gFieldProc;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) ++gSetTexts;
    return CallWindowProcA(gFieldProc, window, message, wParam, lParam);
}

struct Expected {
    int tabPage;  // 0: the Statistics page itself
    int control;
    const char* text;
};

// Counters 1-29 worth 100 + id, the up time 90061 s.
const Expected kAll[] = {
    {0, IDC_STATS_UPTIME, "1 Days\n01:01:01"},
    {1, IDC_AUTH_TOTAL, "101"},          {1, IDC_AUTH_ACCEPTS, "102"},
    {1, IDC_AUTH_REJECTS, "103"},        {1, IDC_AUTH_INVALID_REQUEST, "104"},
    {1, IDC_AUTH_SILENT_DISCARDS, "105"}, {1, IDC_AUTH_FAILED_AUTHENTICATION, "106"},
    {1, IDC_AUTH_FAILED_CHECK_LIST, "107"}, {1, IDC_AUTH_NO_RESOURCES, "108"},
    {1, IDC_AUTH_RETRIED, "109"},        {1, IDC_AUTH_RETRY_PACKETS, "110"},
    {1, IDC_AUTH_REJECTED_BY_PROXY, "127"}, {1, IDC_AUTH_PROXY_FAILURE, "129"},
    {2, IDC_ACCT_TOTAL, "223"},          {2, IDC_ACCT_STARTS, "111"},
    {2, IDC_ACCT_STOPS, "112"},          {2, IDC_ACCT_INVALID_REQUEST, "113"},
    {2, IDC_ACCT_INVALID_CLIENT, "114"}, {2, IDC_ACCT_INVALID_SECRET, "115"},
    {2, IDC_ACCT_NO_RESOURCES, "116"},   {2, IDC_ACCT_RETRIED, "117"},
    {2, IDC_ACCT_RETRY_PACKETS, "118"},  {2, IDC_ACCT_PROXY_FAILURE, "128"},
    {3, IDC_PROXY_TOTAL, "239"},         {3, IDC_PROXY_AUTHENTICATION, "119"},
    {3, IDC_PROXY_ACCOUNTING, "120"},    {3, IDC_PROXY_TIMED_OUT, "121"},
    {3, IDC_PROXY_INVALID_RESPONSE, "122"}, {3, IDC_PROXY_INVALID_SECRET, "123"},
    {3, IDC_PROXY_NO_RESOURCES, "124"},  {3, IDC_PROXY_RETRIED, "125"},
    {3, IDC_PROXY_RETRY_PACKETS, "126"},
};


struct StatisticsTest : StandinTest {
    gui::Seams seams;
    gui::PageHost host{};
    HWND page = nullptr;

    void SetUp() override {
        StandinTest::SetUp();
        gNow = 100000;
        // Done before a test opens the page, so that the first refresh is stamped 100000 and the
        // later tick differences are exact.
        TickSetSource(FakeTick);
        auto& s = server->Settings();
        s.upTimeSeconds = 90061;
        // Emptied first so that id n ends up at index n - 1; a test below changes id 11 through
        // index 10.
        s.statistics.clear();
        // Each grows by its id a step, when a test sets one.
        for (u16 id = 1; id <= 29; ++id) s.statistics.push_back({id, 100u + id, id});
        // One past the last id that has a field: the ordinary replies thus carry a counter the
        // page has to skip.
        s.statistics.push_back({30, 999});
    }
    void TearDown() override {
        // The page goes first, while the clock and the server it uses are still in place.
        gui::ClosePageHost(&host);
        TickSetSource(nullptr);
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }
    void Open() {
        host = gui::HostPage(IDD_STATISTICS, StatisticsPageProc, "Statistics");
        page = host.page;
        ASSERT_NE(page, nullptr);
    }
    HWND Container() { return GetDlgItem(page, IDC_STATS_PAGES); }
    HWND Window(int tabPage) { return tabPage == 0 ? page : SubdlgGetPage(Container(), tabPage); }
    std::string Field(int tabPage, int control) { return gui::Text(Window(tabPage), control); }
    // SendMessageA returns after the page has handled the tick, so a test can read the fields and
    // the log at once.
    void Tick(DWORD now) {
        gNow = now;
        SendMessageA(page, WM_COMMAND, PageCmdTick, 0);
    }
    // Counts what the log has held since it was last cleared, not since the test began.
    int StatisticsRequests() {
        int n = 0;
        for (const auto& r : Log()) n += r.service == 2 && r.operation == 1;
        return n;
    }
    // A click on tab i of the strip, as the administrator makes it.
    void ClickTab(int i) {
        HWND tabs = GetDlgItem(page, IDC_STATS_TABS);
        RECT r;
        GetClientRect(tabs, &r);
        // The strip is taken as three tabs of equal width, whose middles lie at the odd sixths:
        // tab 1 is clicked at 3/6 of the width.
        SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((2 * i + 1) * r.right / 6, 4));
        gui::Pump(gui::SubdlgLoop(host.top));
    }
    static radsrv::ReplyFault HeaderStatus(u16 status) {
        radsrv::ReplyFault f;
        f.service = 2;
        f.setHeaderStatus = true;
        f.headerStatus = status;
        return f;
    }
};

TEST_F(StatisticsTest, EveryCounterShowsOnItsOwnTabPage) {
    Open();
    EXPECT_EQ(StatisticsRequests(), 1);
    // The totals have no counter of their own in the reply: 223 is 111 + 112, and 239 is 119 +
    // 120.
    for (const Expected& e : kAll) EXPECT_EQ(Field(e.tabPage, e.control), e.text) << e.tabPage << "/" << e.control;
    EXPECT_EQ(SubdlgGetCurrentIndex(Container()), 1u);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_STATS_TABS, TabMsgGetCurSel, 0, 0), 0);
    gui::SaveScreenshot(host.top, "statistics_authentication");
    const char* shots[] = {"", "statistics_authentication", "statistics_accounting", "statistics_proxy"};
    // Tab 0 comes last because it is the one showing at the start; clicking it first would change
    // nothing and prove nothing.
    for (int i : {1, 2, 0}) {
        ClickTab(i);
        EXPECT_EQ(SubdlgGetCurrentIndex(Container()), u32(i + 1));
        EXPECT_TRUE(IsWindowVisible(Window(i + 1)));
        for (int other = 1; other <= 3; ++other) {
            if (other != i + 1) {
                EXPECT_FALSE(IsWindowVisible(Window(other))) << other;
            }
        }
        if (i) {
            gui::SaveScreenshot(host.top, shots[i + 1]);
        }
    }
    EXPECT_EQ(StatisticsRequests(), 1) << "changing tabs asks nothing";
}

TEST_F(StatisticsTest, NotAvailableAfterAResetUntilARefreshSucceeds) {
    Open();
    // The reset itself writes no field. It makes the next activation count as a first one, which
    // replaces the numbers with "N/A" and sends a request.
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    Fault(HeaderStatus(0x68));
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    for (const Expected& e : kAll) EXPECT_EQ(Field(e.tabPage, e.control), "N/A") << e.tabPage << "/" << e.control;
    EXPECT_TRUE(seams.Boxes().empty()) << "a failed refresh is silent";
    // A fault is used up by one request, so the tick needs its own; the tick after it has none and
    // succeeds.
    Fault(HeaderStatus(0x68));
    Tick(gNow + 1001);
    EXPECT_EQ(Field(1, IDC_AUTH_TOTAL), "N/A");
    Tick(gNow + 1001);
    for (const Expected& e : kAll) EXPECT_EQ(Field(e.tabPage, e.control), e.text) << e.tabPage << "/" << e.control;
    // One from opening the page, one from the activation after the reset and two from the ticks,
    // the failed ones included.
    EXPECT_EQ(StatisticsRequests(), 4);
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(StatisticsRequests(), 0) << "a later activation refreshes only on the tick";
}

TEST_F(StatisticsTest, TheTickRefreshesAfterMoreThanASecondInSixteenBits) {
    Open();  // refreshed at 100000
    struct Step {
        DWORD now;
        int requests;  // in all, after the tick
    } steps[] = {
        {100500, 1}, {101000, 1}, {101001, 2},
        {101001 + 65536 + 1000, 2},  // 16-bit difference 1000
        {101001 + 65536 + 1001, 3},
        {0xFFFFFFFFu - 10, 4},       // far on
        {500, 4},                    // wrapped: 511 ms later
        {1500, 5},
    };
    // All steps run on one page, so each difference is taken from the last tick that refreshed.
    // The refresh at 101001 + 65536 + 1001 = 167538 makes the far-on step 29059 ms in 16 bits,
    // which is due. From there the wrapped 500 is 511 ms later and 1500 is 1511 ms later, so only
    // the second asks.
    for (const Step& s : steps) {
        Tick(s.now);
        EXPECT_EQ(StatisticsRequests(), s.requests) << s.now;
    }
}

TEST_F(StatisticsTest, NoStatisticsRequestWhileTheCurrentUsersWindowIsOpen) {
    Open();
    // Starts at -1 so that a step that never ran cannot pass for one that saw no requests.
    int requestsInside = -1;
    std::vector<std::string> callsInside;
    // Registered before the click, because the click does not return until the window closes. The
    // step clears the log, sends two ticks that would each be due, takes its counts and then
    // closes the window itself.
    seams.DriveModal(IDD_CURRENT_USERS, {[&](HWND d) {
                                             server->ClearLog();
                                             Tick(gNow + 5000);
                                             Tick(gNow + 5000);
                                             requestsInside = StatisticsRequests();
                                             callsInside = Calls();
                                             gui::Click(d, IDC_SESSION_CLOSE);
                                         }});
    gui::Click(page, IDC_CURRENT_USERS);
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_CURRENT_USERS}));
    EXPECT_EQ(requestsInside, 0);
    EXPECT_TRUE(callsInside.empty());
    Tick(gNow + 1001);
    // The log was last cleared inside the window, so this one request can come only from the tick
    // after it closed.
    EXPECT_EQ(StatisticsRequests(), 1) << "after the window closed the ticks refresh again";
}

TEST_F(StatisticsTest, OnlyChangedFieldsAreWritten) {
    // With no growth between replies, the one value changed by hand below is the only difference
    // the next tick can bring.
    server->Settings().statisticsStep = 0;
    Open();
    HWND changing = GetDlgItem(Window(2), IDC_ACCT_STARTS);
    HWND steady = GetDlgItem(Window(1), IDC_AUTH_TOTAL);
    gFieldProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(steady, GWLP_WNDPROC));
    SetWindowLongPtrA(steady, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc));
    gSetTexts = 0;
    server->Settings().statistics[10].value = 555;  // id 11, Starts
    Tick(gNow + 2000);
    EXPECT_EQ(gui::WindowText(changing), "555");
    // The new 555 and the unchanged Stops, 112.
    EXPECT_EQ(Field(2, IDC_ACCT_TOTAL), "667");
    EXPECT_EQ(gSetTexts, 0) << "Total did not change and was not written";
    server->Settings().statisticsStep = 3;
    Tick(gNow + 2000);
    Tick(gNow + 2000);
    EXPECT_EQ(gui::WindowText(steady), "104") << "counters that grow between ticks";
    // Two ticks but one write: the text went from 101 to 104, a growth of 3 steps of 1, and the
    // other tick brought the value already shown.
    EXPECT_EQ(gSetTexts, 1);
    SetWindowLongPtrA(steady, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gFieldProc));
}

TEST_F(StatisticsTest, RepliesWithoutCountersChangeNothingAndTotalsUseTheLatestValues) {
    Open();
    std::vector<u8> one = stattest::Records({{1, 5}});
    // The records sit under tag 4, so the 5 for counter 1 must not replace the 101 on the page.
    Fault(Canned(2, ReplyBytes().Field(4, std::string(one.begin(), one.end())).End()));
    Tick(gNow + 1001);
    EXPECT_EQ(Field(1, IDC_AUTH_TOTAL), "101") << "the first field is not tag 3";
    std::vector<u8> starts = stattest::Records({{11, 5}});
    Fault(Canned(2, ReplyBytes().Field(3, std::string(starts.begin(), starts.end())).End()));
    Tick(gNow + 1001);
    EXPECT_EQ(Field(2, IDC_ACCT_TOTAL), "117") << "5 and the last Stops, 112";
    std::vector<u8> stops = stattest::Records({{12, 3}, {0, 59}});
    stops.push_back(0x0B);  // a stray byte after the two counters
    Fault(Canned(2, ReplyBytes().Field(3, std::string(stops.begin(), stops.end())).End()));
    Tick(gNow + 1001);
    // The 3 from this reply and the 5 the previous one left in the page's totals. The Starts field
    // keeps its 5 because no record in this reply writes it.
    EXPECT_EQ(Field(2, IDC_ACCT_TOTAL), "8");
    EXPECT_EQ(Field(2, IDC_ACCT_STARTS), "5");
    EXPECT_EQ(Field(0, IDC_STATS_UPTIME), "0 Days\n00:00:59");
}

TEST_F(StatisticsTest, HelpAndLeaving) {
    // Cleared so that a context left by an earlier test cannot pass for the one the page sets on
    // activation.
    HelpSetContext(0);
    Open();
    // HelpSetContext returns the context it replaces, which is how the page's own is read back.
    const u16 help = HelpSetContext(0);
    EXPECT_EQ(help, kStatisticsHelp);
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    SendMessageA(page, WM_COMMAND, CmdHelp, 0);
    HelpQuit();
    ASSERT_EQ(seams.HelpCalls().size(), 2u) << "the context, then the quit";
    EXPECT_EQ(seams.HelpCalls()[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(seams.HelpCalls()[0].data, ULONG_PTR(kStatisticsHelp));
    // Any value but 0 will do: it shows that the 0 found afterwards was written by the page.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 77);
    SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
    EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), 0) << "the page never refuses to be left";
}

}  // namespace
