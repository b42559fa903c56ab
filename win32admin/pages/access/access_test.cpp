// The Access page and its two browse dialogs in real windows, against the
// stand-in server over the real pipe and the account-browser stand-in,
// driven by control id: the list in batches with its icons, Remove, the
// capability buttons, remote and local grants with their exact names, the
// notifications that must grant nothing, the domain enumeration's failures,
// Refresh, help and the image list. Boxes, help and modal dialogs go
// through the harness's seams.
#include "access/access.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "access/access_rules.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/listview_driver.h"
#include "testing/standin_fixture.h"
#include "testing/vosktral_standin.h"
#include "ui/appwindow.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "ui/vosktral.h"
#include "wire/connection.h"

namespace {

// The domains and the server's computer (RADIUS-PC) as the browser knows them.
const char kBrowser[] =
    "domain CORVANE\n"
    "    user ALICE\n"
    "    user BOB\n"
    "    group Domain Admins\n"
    "domain DIALUP\n"
    "    user CAROL\n"
    "    group Dialup Users\n"
    "host RADIUS-PC\n"
    "    user Administrator\n"
    "    user Operator\n"
    "    group Administrators\n";

// One listed item: "name" for a user (image 0), "name [group]" for a group
// (image 1), "name [image n]" otherwise.
std::string ItemText(HWND list, int index) {
    // Room for the longest name listed here, the 520 characters of the Remove test, so the text
    // compared is not cut.
    char text[600] = "";
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&item)) return "(no item)";
    // The image index is the account type that InsertName stored, so the suffix shows which of the
    // two listings an item came from.
    if (item.iImage == 0) return text;
    if (item.iImage == 1) return std::string(text) + " [group]";
    return std::string(text) + " [image " + std::to_string(item.iImage) + "]";
}

// The items in the control's own order, so comparing the whole vector checks sorting and repeats
// as well as the names.
std::vector<std::string> Items(HWND list) {
    std::vector<std::string> out;
    const int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) out.push_back(ItemText(list, i));
    return out;
}

// Matches the text with its suffix, which keeps a user OPS apart from a group OPS. -1 when nothing
// matches.
int IndexOf(HWND list, const std::string& shown) {
    const std::vector<std::string> items = Items(list);
    auto it = std::find(items.begin(), items.end(), shown);
    return it == items.end() ? -1 : int(it - items.begin());
}

// A selection as a click makes it, and a double click by mouse messages.
using listviewtest::DoubleClick;
using listviewtest::Select;
using listviewtest::Selected;

// A control that is missing from the dialog also reads as disabled, because IsWindowEnabled
// answers FALSE for a NULL window.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// HelpSetContext hands back the context it replaces, so the current one is read by swapping in 0
// and then putting the old value back.
u16 CurrentHelp() {
    const u16 context = HelpSetContext(0);
    HelpSetContext(context);
    return context;
}

// Every test starts with a configured account browser whose domain enumeration has already ended,
// and with capabilities that enable both browse buttons. Tests that need another state configure
// the browser again or change gServerCaps themselves.
struct AccessTest : StandinTest {
    gui::Seams seams;
    gui::PageHost host{};
    HWND page = nullptr;
    HWND list = nullptr;
    // An offset into the text of vosktraltest::Calls(), not a count of calls. Configure starts
    // that text anew, so a test that configures again after Open must mark again or read Calls()
    // whole: substr throws for an offset beyond the end.
    size_t browserMark = 0;

    void SetUp() override {
        StandinTest::SetUp();
        // Bit 0x1 enables Add Remote, and the clear bit 0x10 leaves Add Local enabled.
        gServerCaps = 0x1;
        // Must equal the host line of kBrowser: the local dialog asks the browser for the accounts
        // of gServerName.
        lstrcpynA(gServerName, "RADIUS-PC", sizeof gServerName);
        std::string error;
        ASSERT_TRUE(vosktraltest::Configure(kBrowser, &error)) << error;
        ASSERT_NE(VkStartDomainEnum(), 0);
        // Waiting here means that a remote dialog finds the enumeration no longer running and
        // fills its domain list at once, without the wait in OnInit.
        ASSERT_EQ(VkWaitDomainEnum(20000), 0);
    }
    void TearDown() override {
        // The page is closed before the globals it uses are cleared; its WM_DESTROY gives the
        // image list back and resets gAccessPage for the next test.
        gui::ClosePageHost(&host);
        gMainWindow = nullptr;
        // Fails the test when a prepared box answer or modal script was left over, so an expected
        // box that did not appear is noticed.
        seams.ExpectAllUsed();
        gServerCaps = 0;
        gServerName[0] = '\0';
        StandinTest::TearDown();
    }

    // The page with these administrators, first activation done, log cleared.
    void Open(const std::vector<radsrv::AdminEntry>& admins, uint16_t batch = 0) {
        // Set before the page is hosted, because hosting activates it and the first activation
        // reads the list.
        server->Settings().admins = admins;
        // With the default 0 a type's names arrive in one answer; a larger value cuts them into
        // batches of that many names.
        server->Settings().adminBatch = batch;
        host = gui::HostPage(IDD_ACCESS, AccessPageProc, "Access");
        page = host.page;
        ASSERT_NE(page, nullptr);
        list = GetDlgItem(page, IDC_ACCESS_LIST);
        // PlaceBesideList returns without moving the dialog while gMainWindow is NULL, so the
        // placement checks depend on this.
        gMainWindow = host.top;
        // Cleared after hosting, so that the requests of the first listing do not count in a
        // test's expectations.
        server->ClearLog();
        MarkBrowser();
    }

    void MarkBrowser() { browserMark = vosktraltest::Calls().size(); }
    // The account browser's calls since the last mark.
    std::string BrowserCalls() { return vosktraltest::Calls().substr(browserMark); }

    // Service 3 requests: "list after=<after> type=<t> level=<l> size=<s>"
    // and "set <name> type=<t> level=<l>".
    static std::vector<std::string> AccessRequests() {
        std::vector<std::string> out;
        for (const auto& r : Log()) {
            // The list shares the log with other services; 3 is SvcAccessRights.
            if (r.service != 3) continue;
            // An absent field becomes "-" and not 0, so a request that leaves out its type cannot
            // pass for one about a user.
            auto u16At = [&](uint16_t tag) { return r.Find(tag) ? std::to_string(r.Find(tag)->AsU16()) : "-"; };
            if (r.operation == 1)
                out.push_back("list after=" + r.Text(4) + " type=" + u16At(2) + " level=" + u16At(3) +
                              " size=" + u16At(6));
            else
                out.push_back("set " + r.Text(4) + " type=" + u16At(2) + " level=" + u16At(3) +
                              (r.Find(6) ? " size=" + u16At(6) : ""));
        }
        return out;
    }
    // The requests that change rights, removals (level=0) included. Leaves out the two listings
    // that the page's refresh sends after a change.
    static std::vector<std::string> Grants() {
        std::vector<std::string> out;
        for (const std::string& r : AccessRequests())
            if (r.compare(0, 4, "set ") == 0) out.push_back(r);
        return out;
    }

    // 9 pixels right of the page's list, 9 below the main window's top.
    void ExpectBesideTheList(HWND dialog) {
        // With the list's right edge at 310 and the main window's top at 40, the dialog must stand
        // at 319, 49. The size is not checked, since the placement keeps it.
        RECT d, l, m;
        GetWindowRect(dialog, &d);
        GetWindowRect(list, &l);
        GetWindowRect(host.top, &m);
        EXPECT_EQ(d.left, l.right + 9);
        EXPECT_EQ(d.top, m.top + 9);
    }

    // Runs a browse dialog for real through the page's button.
    void Browse(u16 dialog, std::vector<gui::DialogStep> steps) {
        // The steps are registered before the click because the click opens a modal dialog and
        // returns when that has closed. The last step therefore has to close the dialog.
        seams.DriveModal(dialog, std::move(steps));
        gui::Click(page, dialog == IDD_ADD_REMOTE_ADMIN ? IDC_ACCESS_ADD_REMOTE : IDC_ACCESS_ADD_LOCAL);
        // Shows that the button pressed really opened this template and not the other one.
        EXPECT_EQ(seams.ModalsOpened().back(), dialog);
    }
};

// Ten entries of name, type and level; nine have level 2. Type 0 gives six users and type 1 three
// groups, with OPS in both.
const std::vector<radsrv::AdminEntry> kNine = {
    {"ANN", 0, 2}, {"BEN", 0, 2}, {"CID", 0, 2}, {"DAN", 0, 2},  {"EVE", 0, 2},
    {"OPS", 0, 2}, {"OPS", 1, 2}, {"ADMINS", 1, 2}, {"STAFF", 1, 2}, {"LOW", 0, 1},
};

}  // namespace

TEST_F(AccessTest, AListLargerThanOneBatchArrivesWholeWithItsIcons) {
    Open(kNine, 2);
    // Groups are added after the users, yet the group OPS stands before the user OPS: the sorted
    // list places the later item of equal text first. Other tests look items up with IndexOf for
    // that reason.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ADMINS [group]", "ANN", "BEN", "CID", "DAN", "EVE",
                                                     "OPS [group]", "OPS", "STAFF [group]"}))
        << "sorted; a user and a group of one name are two items; LOW lacks full rights";
    EXPECT_TRUE(AccessRequests().empty()) << "the log was cleared after the first activation";

    // Read again through a reset: the batches and what each asked for.
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    // The reset clears the loaded flag; this activation is what sends the requests.
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // Six users at two a batch take three requests and three groups take two. Each following
    // request names the last account received: the first group batch is ADMINS and OPS, so the
    // next asks after OPS. The type starts again with an empty after.
    EXPECT_EQ(AccessRequests(), (std::vector<std::string>{
                                    "list after= type=0 level=2 size=32768",
                                    "list after=BEN type=0 level=2 size=32768",
                                    "list after=DAN type=0 level=2 size=32768",
                                    "list after= type=1 level=2 size=32768",
                                    "list after=OPS type=1 level=2 size=32768",
                                }));
    // AccessRefreshList empties the list before it adds, so a second reading replaces the first.
    EXPECT_EQ(Items(list).size(), 9u) << "without repeats";
    EXPECT_EQ(Selected(list), -1);
    EXPECT_FALSE(Enabled(page, IDC_ACCESS_REMOVE));

    HIMAGELIST images = (HIMAGELIST)SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 2);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSMICON));
    // The width metric is expected for the height too, because the image list is created square
    // from SM_CXSMICON.
    EXPECT_EQ(cy, GetSystemMetrics(SM_CXSMICON));
    // LVS_SHAREIMAGELISTS matters for ownership: without it the control would destroy the image
    // list along with itself, and the page destroys that list in WM_DESTROY.
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SHAREIMAGELISTS),
              LVS_SMALLICON | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SHAREIMAGELISTS);
    // Filled while shown, the list still shows its items in their order:
    // each one after the one before in reading order.
    for (int i = 1; i < 9; ++i) {
        // LVM_GETITEMRECT reads the wanted kind of rectangle from the left member and then
        // overwrites it, so both are set anew for each pair of items.
        RECT before{LVIR_BOUNDS, 0, 0, 0}, after{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(list, LVM_GETITEMRECT, i - 1, (LPARAM)&before);
        SendMessageA(list, LVM_GETITEMRECT, i, (LPARAM)&after);
        // Compared as top, then left: an item in a lower row comes later whatever its column, and
        // within a row the left edge decides.
        EXPECT_LT(std::make_pair(before.top, before.left), std::make_pair(after.top, after.left)) << i;
    }
    SetFocus(list);
    // The selection reaches the page as WM_NOTIFY, where UpdateSelection stores the index and
    // enables Remove.
    Select(list, IndexOf(list, "OPS [group]"));
    EXPECT_TRUE(Enabled(page, IDC_ACCESS_REMOVE));
    gui::SaveScreenshot(host.top, "access_page");
}

TEST_F(AccessTest, TheListIsReadOnceUntilAResetAndTheButtonsFollowTheCapabilities) {
    // Bit 0x1 allows the remote button and bit 0x10 forbids the local one, each on its own. 0x44F
    // has the first set and the second clear, so both are enabled and its other bits make no
    // difference.
    struct Case {
        u32 caps;
        bool remote, local;
    } const cases[] = {{0x0, false, true}, {0x1, true, true}, {0x10, false, false}, {0x11, true, false}, {0x44F, true, true}};
    Open(kNine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caps);
        gServerCaps = c.caps;
        // Put out of the way first, so the context read below must come from this activation and
        // not from an earlier one.
        HelpSetContext(0);
        SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
        EXPECT_EQ(Enabled(page, IDC_ACCESS_ADD_REMOTE), c.remote);
        EXPECT_EQ(Enabled(page, IDC_ACCESS_ADD_LOCAL), c.local);
        EXPECT_EQ(CurrentHelp(), kAccessHelp);
    }
    EXPECT_TRUE(AccessRequests().empty()) << "activations after the first do not read the list";
    SendMessageA(page, WM_COMMAND, PageCmdReset, 1);
    EXPECT_TRUE(AccessRequests().empty()) << "a reset only marks the list as not loaded";
    // Changed while the page is marked as not loaded; ZOE can appear only through a new reading.
    server->Settings().admins = {{"ZOE", 0, 2}};
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // One request for the users and one for the groups, although there is no group to return.
    EXPECT_EQ(AccessRequests().size(), 2u);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ZOE"}));
}

TEST_F(AccessTest, RemoveSendsLevelZeroWithTheTypeAndSelectsTheSameIndex) {
    Open({{"ANN", 0, 2}, {"OPS", 0, 2}, {"OPS", 1, 2}, {"STAFF", 1, 2}});
    EXPECT_FALSE(Enabled(page, IDC_ACCESS_REMOVE)) << "nothing selected yet";
    // The list reads ANN, OPS [group], OPS, STAFF [group], so this is index 1. Removing the group
    // moves the user OPS to that index.
    const int group = IndexOf(list, "OPS [group]");
    Select(list, group);
    EXPECT_TRUE(Enabled(page, IDC_ACCESS_REMOVE));
    gui::Click(page, IDC_ACCESS_REMOVE);
    // The removal goes out before the listings, so the list read back already shows its effect.
    EXPECT_EQ(AccessRequests(), (std::vector<std::string>{
                                    "set OPS type=1 level=0",
                                    "list after= type=0 level=2 size=32768",
                                    "list after= type=1 level=2 size=32768",
                                }))
        << "no question first";
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ANN", "OPS", "STAFF [group]"}));
    // Refreshing deletes the items and the selection with them; RemoveSelected selects the
    // remembered index again because 1 is below the new count of 3.
    EXPECT_EQ(Selected(list), group) << "the item now at the same index";
    EXPECT_TRUE(Enabled(page, IDC_ACCESS_REMOVE));

    // The last item: afterwards nothing stands at its index.
    server->ClearLog();
    // Index 2 of three items. After the removal the count is 2, so no item is selected and Remove
    // is disabled.
    Select(list, 2);
    gui::Click(page, IDC_ACCESS_REMOVE);
    EXPECT_EQ(Grants(), (std::vector<std::string>{"set STAFF type=1 level=0"}));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ANN", "OPS"}));
    EXPECT_EQ(Selected(list), -1);
    EXPECT_FALSE(Enabled(page, IDC_ACCESS_REMOVE));

    server->ClearLog();
    Select(list, 1);
    gui::Click(page, IDC_ACCESS_REMOVE);
    EXPECT_EQ(Grants(), (std::vector<std::string>{"set OPS type=0 level=0"}));
    // Level 0 took the entries off the server's own list; the page's display alone would not prove
    // that.
    ASSERT_EQ(server->Settings().admins.size(), 1u);
    EXPECT_EQ(server->Settings().admins[0].name, "ANN");
}

TEST_F(AccessTest, RemoveLeavesANameTooLongToReadWhole) {
    // 520 characters just fill RemoveSelected's 521-byte buffer with the NUL. It refuses any
    // length from 520 up, since a longer name cut to the buffer would look the same; 519 is the
    // longest it sends.
    const std::string longName(kAccessGrantNameSize, 'L');
    Open({{longName, 0, 2}});
    ASSERT_EQ(Items(list).size(), 1u);
    Select(list, 0);
    gui::Click(page, IDC_ACCESS_REMOVE);
    EXPECT_TRUE(AccessRequests().empty()) << "a cut name would be another account's";
}

TEST_F(AccessTest, AnEmptyListLeavesRemoveDisabledAndRemoveSendsNothing) {
    Open({});
    EXPECT_TRUE(Items(list).empty());
    EXPECT_FALSE(Enabled(page, IDC_ACCESS_REMOVE));
    // Sent to the page directly, because a disabled button takes no click. RemoveSelected must
    // stop by itself at selection -1.
    SendMessageA(page, WM_COMMAND, IDC_ACCESS_REMOVE, 0);
    EXPECT_TRUE(AccessRequests().empty());
}

TEST_F(AccessTest, AFailedListingStopsSilentlyAndKeepsTheOtherType) {
    server->Settings().admins = kNine;
    // Refuses one listing request. The users are asked for first and so lose their listing, while
    // the request for the groups is answered normally.
    Fault(Refuse(3, 1, 0x68));
    host = gui::HostPage(IDD_ACCESS, AccessPageProc, "Access");
    list = GetDlgItem(host.page, IDC_ACCESS_LIST);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ADMINS [group]", "OPS [group]", "STAFF [group]"}));
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(AccessTest, PagingStopsWhenTheServerRepeatsABatch) {
    // Every answer the same two names and "more": the second batch does not
    // move on, so it is neither listed nor followed by a third request.
    ReplyBytes same;
    // The length 8 is given because the text contains NULs: three letters and a NUL, twice. Field
    // 6 repeats that length and field 7 says that more follows.
    same.U16(1, 0).Field(5, std::string("ANN\0BEN\0", 8)).U16(6, 8).U16(7, 1);
    // Two canned answers for the two user requests; the request for the groups then reaches the
    // server's real list with STAFF.
    Fault(Canned(3, same.End()));
    Fault(Canned(3, same.End()));
    server->Settings().admins = {{"STAFF", 1, 2}};
    // Hosted here and not through Open, which would clear the log this test reads.
    host = gui::HostPage(IDD_ACCESS, AccessPageProc, "Access");
    list = GetDlgItem(host.page, IDC_ACCESS_LIST);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ANN", "BEN", "STAFF [group]"}));
    // The second request asks after BEN and gets an answer ending in BEN again, so paging for
    // users stops there and the groups are still listed.
    EXPECT_EQ(AccessRequests(), (std::vector<std::string>{
                                    "list after= type=0 level=2 size=32768",
                                    "list after=BEN type=0 level=2 size=32768",
                                    "list after= type=1 level=2 size=32768",
                                }));
}

TEST_F(AccessTest, ARemoteGrantSendsDomainBackslashAccountAndThePageUpdatesWhileOpen) {
    Open({{"ANN", 0, 2}});
    Browse(IDD_ADD_REMOTE_ADMIN, {
        [&](HWND dialog) {
            ExpectBesideTheList(dialog);
            EXPECT_EQ(CurrentHelp(), kAddRemoteAdminHelp);
            HWND domains = GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST);
            EXPECT_EQ(Items(domains), (std::vector<std::string>{"CORVANE", "DIALUP"}));
            // OnInitial takes the domain the browser announces, which keeps the highlight and the
            // listed accounts on the same domain.
            EXPECT_EQ(Selected(domains), IndexOf(domains, "CORVANE"));
            EXPECT_EQ(Items(GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST)),
                      (std::vector<std::string>{"ALICE", "BOB", "Domain Admins"}))
                << "the domain highlighted is the one listed";
            EXPECT_FALSE(Enabled(dialog, IDOK)) << "no account chosen yet";
            // Follows OnInit: both lists bound, the enumeration's state asked once, the domains
            // filled, then the announced domain taken and its accounts filled. No wait appears, as
            // the enumeration had ended in SetUp.
            EXPECT_EQ(BrowserCalls(), "1\n1\n13\n11\n8\n3 4 CORVANE\n")
                << "the domain the fill starts on taken as the browser announced it";
        },
        [&](HWND dialog) {
            HWND domains = GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST);
            // Selecting another domain runs ChooseDomain, which fills the accounts, forgets a
            // chosen account and disables Add.
            Select(domains, IndexOf(domains, "DIALUP"));
            EXPECT_EQ(Items(GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST)),
                      (std::vector<std::string>{"CAROL", "Dialup Users"}));
            EXPECT_FALSE(Enabled(dialog, IDOK)) << "a domain is no account";
            // The fill selected CAROL without a notification: choose another first.
            HWND accounts = GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST);
            Select(accounts, IndexOf(accounts, "Dialup Users"));
            Select(accounts, IndexOf(accounts, "CAROL"));
            EXPECT_TRUE(Enabled(dialog, IDOK));
            gui::SaveScreenshot(dialog, "access_add_remote");
        },
        [&](HWND dialog) {
            gui::Click(dialog, IDOK);
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set DIALUP\\CAROL type=0 level=2"}));
            // GrantRights sends AccessPageRefresh to the page before it returns, so the list
            // behind the open dialog is already current.
            EXPECT_EQ(Items(list), (std::vector<std::string>{"ANN", "DIALUP\\CAROL"})) << "while the dialog is open";
            server->ClearLog();
            // Grant has cleared the chosen flag, so OnAdd returns before it sends a request.
            gui::Click(dialog, IDOK);
            EXPECT_TRUE(Grants().empty()) << "no account chosen since the grant";
        },
        [&](HWND dialog) {
            HWND accounts = GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST);
            DoubleClick(accounts, IndexOf(accounts, "Dialup Users"));
            // One request for the whole double click: its selection just chooses the account, and
            // the activation makes the grant.
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set DIALUP\\Dialup Users type=1 level=2"}));
            EXPECT_EQ(Items(list), (std::vector<std::string>{"ANN", "DIALUP\\CAROL", "DIALUP\\Dialup Users [group]"}));
        },
        [&](HWND dialog) {
            // A double click on a domain chooses it and grants nothing.
            server->ClearLog();
            HWND domains = GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST);
            // The activation reaches Grant with the domain kind, which AccessGrantName refuses;
            // the selection that comes with it still lists the domain's accounts.
            DoubleClick(domains, IndexOf(domains, "CORVANE"));
            EXPECT_EQ(Items(GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST)),
                      (std::vector<std::string>{"ALICE", "BOB", "Domain Admins"}));
            EXPECT_TRUE(Grants().empty());
            gui::Click(dialog, IDCANCEL);
        },
    });
    const std::string calls = BrowserCalls();
    EXPECT_NE(calls.find("3 4 DIALUP\n"), std::string::npos) << calls;
    // The browser is told the bare account, whereas the server was sent DIALUP\CAROL.
    EXPECT_NE(calls.find("5 CAROL\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("5 Dialup Users\n"), std::string::npos) << calls;
    // WM_DESTROY releases the domain list and the account list, so these are the last two calls.
    EXPECT_EQ(calls.substr(calls.size() - 4), "2\n2\n") << "both lists released";
    // The dialog put its own context in place on opening and restored the saved one on closing.
    EXPECT_EQ(CurrentHelp(), kAccessHelp) << "the page's context is back";
}

TEST_F(AccessTest, RemoteNotificationsGrantOnlyAccountsUnderADomainByTheirOwnName) {
    // No domains to list: none is chosen when the dialog opens.
    ASSERT_TRUE(vosktraltest::Configure("host RADIUS-PC\n"));
    // Run again for the new configuration and waited for, so the dialog opens on a finished
    // enumeration that found no domain.
    ASSERT_NE(VkStartDomainEnum(), 0);
    ASSERT_EQ(VkWaitDomainEnum(20000), 0);
    Open({});
    Browse(IDD_ADD_REMOTE_ADMIN, {
        [&](HWND dialog) {
            // Sent to a browse dialog, WM_USER + 2 is the activation that grants at once, and
            // WM_USER + 1 below is the selection that just chooses. The page uses the same number
            // for AccessPageRefresh, so the receiving window decides the meaning.
            SendMessageA(dialog, WM_USER + 2, kBrowseKindUser, (LPARAM) "ALICE");
            EXPECT_TRUE(Grants().empty()) << "no domain chosen yet";
            // The dialog keeps the name the notification carries without looking it up, so a
            // domain the browser does not list can be chosen.
            SendMessageA(dialog, WM_USER + 1, kBrowseKindDomain, (LPARAM) "CORVANE");
            SendMessageA(dialog, WM_USER + 1, kBrowseKindUser, (LPARAM) "ALICE");
            EXPECT_TRUE(Enabled(dialog, IDOK));
            struct Notice {
                u32 kind;
                const char* name;
            };
            // 260 characters need 261 bytes with the NUL, one more than the dialog keeps.
            const std::string tooLong(kAccessNameSize, 'x');
            const Notice ignored[] = {{kBrowseKindDomain, "CORVANE"}, {kBrowseKindHost, "RADIUS-PC"},
                                      {kBrowseKindUser, ""}, {7, "ALICE"}, {kBrowseKindUser, tooLong.c_str()}};
            // A refused grant returns before ForgetAccount, so ALICE is still the chosen account
            // after these.
            for (const Notice& n : ignored) SendMessageA(dialog, WM_USER + 2, n.kind, (LPARAM)n.name);
            EXPECT_TRUE(Grants().empty()) << "kinds 0, 1 and others, an empty name and one too long grant nothing";
            SendMessageA(dialog, WM_USER + 2, kBrowseKindGroup, (LPARAM) "Domain Admins");
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set CORVANE\\Domain Admins type=1 level=2"}))
                << "the notification's name, not the chosen ALICE";
            server->ClearLog();
            // Add would have granted ALICE here if the activation of Domain Admins had not cleared
            // the choice.
            gui::Click(dialog, IDOK);
            EXPECT_TRUE(Grants().empty()) << "the grant ended the choice";
            SendMessageA(dialog, WM_USER + 1, kBrowseKindDomain, (LPARAM) "DIALUP");
            SendMessageA(dialog, WM_USER + 1, kBrowseKindGroup, (LPARAM) "Dialup Users");
            gui::Click(dialog, IDOK);
            // The new domain replaced CORVANE in the state, and the grant is made under it.
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set DIALUP\\Dialup Users type=1 level=2"}));
            gui::Click(dialog, IDCANCEL);
        },
    });
}

TEST_F(AccessTest, ALocalGrantSendsTheBareAccountName) {
    Open({{"ANN", 0, 2}});
    Browse(IDD_ADD_LOCAL_ADMIN, {
        [&](HWND dialog) {
            ExpectBesideTheList(dialog);
            EXPECT_EQ(CurrentHelp(), kAddLocalAdminHelp);
            HWND accounts = GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST);
            // Unlike the page's list this one is not sorted: the group follows the users, as in
            // the configuration.
            EXPECT_EQ(Items(accounts), (std::vector<std::string>{"Administrator", "Operator", "Administrators"}))
                << "in the order filled";
            EXPECT_FALSE(Enabled(dialog, IDOK));
            // One binding and one fill for the server's computer; the local dialog makes no call
            // about domains.
            EXPECT_EQ(BrowserCalls(), "1\n3 5 RADIUS-PC\n");
            Select(accounts, IndexOf(accounts, "Operator"));
            EXPECT_TRUE(Enabled(dialog, IDOK));
            gui::SaveScreenshot(dialog, "access_add_local");
        },
        [&](HWND dialog) {
            gui::Click(dialog, IDOK);
            // The domain passed to AccessGrantName is NULL for this dialog, so the name goes out
            // without a prefix.
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set Operator type=0 level=2"}));
            EXPECT_EQ(Items(list), (std::vector<std::string>{"ANN", "Operator"})) << "while the dialog is open";
            server->ClearLog();
            // Neither a host nor a domain is an account, so both activations are refused here just
            // as in the remote dialog.
            SendMessageA(dialog, WM_USER + 2, kBrowseKindHost, (LPARAM) "RADIUS-PC");
            SendMessageA(dialog, WM_USER + 2, kBrowseKindDomain, (LPARAM) "CORVANE");
            EXPECT_TRUE(Grants().empty());
            HWND accounts = GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST);
            DoubleClick(accounts, IndexOf(accounts, "Administrators"));
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set Administrators type=1 level=2"}));
        },
        [&](HWND dialog) {
            MarkBrowser();
            gui::Click(dialog, IDC_ADMIN_REFRESH);
            // A local refresh clears the accounts and fills them again; there is no enumeration to
            // restart.
            EXPECT_EQ(BrowserCalls(), "6\n3 5 RADIUS-PC\n");
            EXPECT_FALSE(Enabled(dialog, IDOK));
            gui::Click(dialog, IDCANCEL);
        },
    });
    // Read whole, because the mark set before Refresh lies behind both grants.
    const std::string calls = vosktraltest::Calls();
    EXPECT_NE(calls.find("5 Operator\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("5 Administrators\n"), std::string::npos) << calls;
    // Administrators stands before ANN, so the list's sorting ignores case: by character code the
    // capital N would come before the small d.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Administrators [group]", "ANN", "Operator"}));
}

TEST_F(AccessTest, RefreshRestartsTheDomainEnumeration) {
    Open({});
    Browse(IDD_ADD_REMOTE_ADMIN, {
        [&](HWND dialog) {
            HWND domains = GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST);
            Select(domains, IndexOf(domains, "DIALUP"));
            // Index 1 is Dialup Users. Index 0 is already highlighted by the fill, which chooses
            // nothing.
            Select(GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST), 1);
            ASSERT_TRUE(Enabled(dialog, IDOK));
            MarkBrowser();
            gui::Click(dialog, IDC_ADMIN_REFRESH);
            // The order of OnRefresh: both lists cleared, the state asked, then reset, start and a
            // wait of up to kDomainEnumWaitMs. The rest is the same fill as on opening, which
            // starts on CORVANE again although DIALUP was chosen.
            EXPECT_EQ(BrowserCalls(), "6\n6\n13\n16\n9\n15 20000\n11\n8\n3 4 CORVANE\n");
            EXPECT_EQ(Items(domains), (std::vector<std::string>{"CORVANE", "DIALUP"}));
            EXPECT_EQ(Selected(domains), IndexOf(domains, "CORVANE"));
            EXPECT_EQ(Items(GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST)),
                      (std::vector<std::string>{"ALICE", "BOB", "Domain Admins"}))
                << "the first domain listed again, the choice forgotten";
            EXPECT_FALSE(Enabled(dialog, IDOK));
            gui::Click(dialog, IDOK);
            EXPECT_TRUE(Grants().empty()) << "no account chosen after Refresh";
        },
        [&](HWND dialog) {
            // The enumeration cannot be started again: the box, empty lists.
            ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set domain-start fail\n"));
            // The answer has to be ready before the click, as the box is shown inside it.
            seams.AnswerBoxes({IDOK});
            gui::Click(dialog, IDC_ADMIN_REFRESH);
            ASSERT_EQ(seams.Boxes().size(), 1u);
            EXPECT_EQ(seams.Boxes()[0].text, "network communications failure");
            EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
            // The calls end with the failed start: no wait and no fill follow it. Both lists were
            // cleared before the attempt, so they stay empty.
            EXPECT_EQ(vosktraltest::Calls(), "6\n6\n13\n16\n9\n");
            EXPECT_TRUE(Items(GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST)).empty());
            gui::Click(dialog, IDCANCEL);
        },
    });
}

TEST_F(AccessTest, AClickOnTheHighlightedDomainOrAccountChoosesItAgain) {
    Open({});
    Browse(IDD_ADD_REMOTE_ADMIN, {
        [&](HWND dialog) {
            HWND domains = GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST);
            HWND accounts = GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST);
            // Clicking the domain the dialog opened on lists it again.
            VkClearListView(accounts);
            MarkBrowser();
            listviewtest::Click(domains, "CORVANE");
            // One fill of the accounts and no new fill of the domains; a click on the item already
            // highlighted counts as a choice too.
            EXPECT_EQ(BrowserCalls(), "3 4 CORVANE\n");
            EXPECT_EQ(Items(accounts), (std::vector<std::string>{"ALICE", "BOB", "Domain Admins"}));
            EXPECT_FALSE(Enabled(dialog, IDOK));
            // Another domain by a click; its first account, highlighted by
            // the fill, is chosen by a click on it.
            listviewtest::Click(domains, "DIALUP");
            EXPECT_EQ(Selected(domains), IndexOf(domains, "DIALUP"));
            EXPECT_EQ(Items(accounts), (std::vector<std::string>{"CAROL", "Dialup Users"}));
            // Highlighted is not chosen: the fill selects the first account, but Add stays
            // disabled until a notification of a choice arrives.
            ASSERT_EQ(Selected(accounts), IndexOf(accounts, "CAROL"));
            EXPECT_FALSE(Enabled(dialog, IDOK));
            listviewtest::Click(accounts, "CAROL");
            EXPECT_TRUE(Enabled(dialog, IDOK));
            gui::SaveScreenshot(dialog, "access_add_remote_chosen");
        },
        [&](HWND dialog) {
            gui::Click(dialog, IDOK);
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set DIALUP\\CAROL type=0 level=2"}));
            // After the grant the account stays highlighted; a click on it
            // chooses it again.
            server->ClearLog();
            listviewtest::Click(GetDlgItem(dialog, IDC_ADMIN_ACCOUNT_LIST), "CAROL");
            // Sends a request again only because the click chose CAROL anew; straight after a
            // grant Add does nothing.
            gui::Click(dialog, IDOK);
            EXPECT_EQ(Grants(), (std::vector<std::string>{"set DIALUP\\CAROL type=0 level=2"}));
            gui::Click(dialog, IDCANCEL);
        },
    });
}

TEST_F(AccessTest, ADomainEnumerationThatEndsFailedShowsTheNetworkFailure) {
    Open({});
    // The delay keeps the enumeration running while the dialog opens. That leads OnInit into its
    // wait, after which it finds the failed state.
    ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set domain-delay 300\nset domain-result failed\n"));
    ASSERT_NE(VkStartDomainEnum(), 0);
    MarkBrowser();
    seams.AnswerBoxes({IDOK});
    Browse(IDD_ADD_REMOTE_ADMIN, {
        [&](HWND dialog) {
            EXPECT_TRUE(Items(GetDlgItem(dialog, IDC_ADMIN_DOMAIN_LIST)).empty());
            gui::Click(dialog, IDCANCEL);
        },
    });
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "network communications failure");
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].style & MB_ICONMASK, (UINT)MB_ICONHAND);
    // The state is asked before and after the wait. OnInit then returns without filling, and
    // closing releases both lists.
    EXPECT_EQ(BrowserCalls(), "1\n1\n13\n15 20000\n13\n2\n2\n") << "no domains listed";
}

TEST_F(AccessTest, AFailedBindingEndsEitherDialogWithOne) {
    Open({});
    ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set bind fail\n"));
    // No steps are needed: the dialog ends itself with 1 during WM_INITDIALOG.
    seams.DriveModal(IDD_ADD_REMOTE_ADMIN, {});
    EXPECT_TRUE(RunAddRemoteAdminDialog(page));
    seams.DriveModal(IDD_ADD_LOCAL_ADMIN, {});
    EXPECT_TRUE(RunAddLocalAdminDialog(page));
    // The remote dialog tries one binding, since the failure of the domain list skips the account
    // list, but WM_DESTROY still releases both. The local dialog has one list to bind and release.
    EXPECT_EQ(vosktraltest::Calls(), "1\n2\n2\n1\n2\n") << "nothing filled";
    // OnInit saves the previous context before it binds, so the restore in WM_DESTROY is right
    // even when the binding fails.
    EXPECT_EQ(CurrentHelp(), kAccessHelp);

    ASSERT_TRUE(vosktraltest::Configure(kBrowser));
    seams.DriveModal(IDD_ADD_LOCAL_ADMIN, {[](HWND dialog) { gui::Click(dialog, IDCANCEL); }});
    EXPECT_FALSE(RunAddLocalAdminDialog(page)) << "Close ends with 0";
}

TEST_F(AccessTest, HelpGoesToEachContext) {
    Open({});
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    SendMessageA(page, WM_COMMAND, CmdHelp, 0);
    for (u16 dialogId : {IDD_ADD_LOCAL_ADMIN, IDD_ADD_REMOTE_ADMIN})
        Browse(dialogId, {
            [](HWND dialog) {
                // Goes to the dialog itself, which answers with kAdminBrowseHelpAnswer and not
                // with the context it set on opening.
                SendMessageA(dialog, WM_COMMAND, CmdHelp, 0);
                gui::Click(dialog, IDCANCEL);
            },
        });
    HelpQuit();
    // One call from the page and one from each dialog, in that order; later calls are not looked
    // at.
    ASSERT_GE(seams.HelpCalls().size(), 3u);
    EXPECT_EQ(seams.HelpCalls()[0].command, (UINT)HELP_CONTEXT);
    EXPECT_EQ(seams.HelpCalls()[0].data, kAccessHelp);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(seams.HelpCalls()[i].command, (UINT)HELP_CONTEXT) << i;
        EXPECT_EQ(seams.HelpCalls()[i].data, kAdminBrowseHelpAnswer) << i;
    }
}

TEST_F(AccessTest, AnImageListWithoutItsIconsIsRefusedWithTheBox) {
    seams.AnswerBoxes({IDOK});
    // This module has no icons under the two ids, so the first load fails. AccessCreateImageList
    // then shows its box, destroys the list it had begun and returns NULL.
    EXPECT_EQ(AccessCreateImageList(GetModuleHandleA("kernel32.dll")), nullptr);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Failure to initialize image list for listview control");
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].owner, nullptr);
    // The test program carries the icons itself, and the same function succeeds with its instance.
    HIMAGELIST images = AccessCreateImageList(GetModuleHandleA(nullptr));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 2);
    // The list returned belongs to the caller; no page exists in this test to destroy it.
    ImageList_Destroy(images);
}
