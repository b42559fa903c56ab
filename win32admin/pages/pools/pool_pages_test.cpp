// The IP and IPX Pools pages in real windows against the stand-in server
// over the real pipe, driven by control id: first show, the Add range
// cases, Del with the saved bytes, the leave question, Reset, Add pool,
// Remove, the page commands and keys. Boxes, help and modal dialogs go
// through the harness's seams.
#include "pools/pool_pages.h"

#include <string>
#include <vector>

#include "resource.h"
#include "server/dbrequests.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "ui/help.h"
#include "ui/subdlg.h"

namespace {

const char kPools[] =
    "object IP-Addr-Pool DIALUP\n"
    "    Addr-Pool-Desc = fixed 256 Dial-up users\n"
    "    Addr-Pool-Ranges = hex 01 01 00 0a 64 00 00 00 01 02 00 0a 32 00 00 00\n"
    "object IP-Addr-Pool EMPTY\n"
    "    Addr-Pool-Desc = fixed 256 No ranges\n"
    "    Addr-Pool-Ranges = hex\n"
    "object IPX-Addr-Pool NETS\n"
    "    Addr-Pool-Desc = fixed 256 Networks\n"
    "    Addr-Pool-Ranges = hex 00 10 00 00 10 00 00 00 cd ab 00 00 10 00 00 00\n";

const char kOverlaps[] = "Error processing Pool:\n (208)Pool range overlaps an existing pool range in this pool definition";

// The helpers find their controls through kind, so it must be set before Choose, Selected or Lines
// is used. Open does that; the tests that host the page themselves set it by hand.
struct PoolPagesTest : StandinTest {
    gui::Seams seams;
    gui::PageHost host{};
    HWND page = nullptr;
    const PoolPageKind* kind = nullptr;

    void TearDown() override {
        // Closing comes first, because the checks that follow depend on WM_DESTROY having run. The
        // pointers are global, and a store left over here would be picked up by the next test's
        // page.
        gui::ClosePageHost(&host);
        EXPECT_EQ(gIpPoolContext, nullptr) << "the page destroys its store with its window";
        EXPECT_EQ(gIpxPoolContext, nullptr);
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }

    // Loads the database, opens the page (first activation) and clears the log.
    void Open(bool ipx = false, const std::string& config = kPools) {
        // The data must be loaded before the page is hosted, because hosting activates the page
        // and the activation reads the pools at once.
        Load(config);
        kind = ipx ? &kIpxPoolPageKind : &kIpPoolPageKind;
        host = gui::HostPage(ipx ? IDD_IPX_POOLS : IDD_IP_POOLS, ipx ? IpxPoolsPageProc : IpPoolsPageProc,
                             ipx ? "IPX Pools" : "IP Pools");
        page = host.page;
        ASSERT_NE(page, nullptr);
        server->ClearLog();
    }

    // A choice in the pool list as the administrator makes it.
    void Choose(const char* name) {
        const int id = kind->poolListId;
        // A start index of -1 makes the search cover the whole list.
        const LRESULT index = SendDlgItemMessageA(page, id, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
        ASSERT_NE(index, CB_ERR) << name;
        // CB_SETCURSEL sends no CBN_SELCHANGE; Windows does that only for a choice made by the
        // user. The notification is therefore sent by hand, after the selection has moved, which
        // is the order the page sees in real use.
        SendDlgItemMessageA(page, id, CB_SETCURSEL, index, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(page, id));
    }
    std::string Selected() {
        char text[300] = "";
        const LRESULT index = SendDlgItemMessageA(page, kind->poolListId, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR) return "(none)";
        SendDlgItemMessageA(page, kind->poolListId, CB_GETLBTEXT, index, (LPARAM)text);
        return text;
    }
    // The texts of the pool list (combo box) or the range list (list box).
    std::vector<std::string> Lines(bool ranges) {
        const int id = ranges ? kind->rangeListId : kind->poolListId;
        std::vector<std::string> out;
        const LRESULT count = SendDlgItemMessageA(page, id, ranges ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[300] = "";
            SendDlgItemMessageA(page, id, ranges ? LB_GETTEXT : CB_GETLBTEXT, i, (LPARAM)text);
            out.push_back(text);
        }
        return out;
    }
    std::vector<std::string> Pools() { return Lines(false); }
    std::vector<std::string> RangeTexts() { return Lines(true); }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
    // PoolPageSetModified enables Save exactly while the flag is set, so the button stands for the
    // flag of whichever page is open.
    bool Modified() { return Enabled(IDC_SAVE_POOL); }
    std::string LastBox() { return seams.Boxes().empty() ? "(no box)" : seams.Boxes().back().text; }

    // The one stored value of a property, or "(absent)".
    static std::string Stored(const char* cls, const char* object, const char* property) {
        const radsrv::ConfigDb::Values* v = server->Database().Find(cls, object, property);
        if (v == nullptr || v->empty()) return "(absent)";
        return *v->begin();
    }
    // Requests that change the database.
    static int Writes() {
        int n = 0;
        // Reads are left out: the 1/4 and 1/8 requests of a first activation do not count, for
        // example.
        for (const auto& r : Log()) n += r.service == 1 && (r.operation == 3 || r.operation == 5 || r.operation == 6 || r.operation == 9);
        return n;
    }
};

// Built byte by byte because the values contain zeros, at which a string made from a literal would
// end.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(char(v));
    return s;
}

TEST_F(PoolPagesTest, TheFirstActivationListsThePoolsAndShowsTheFirst) {
    // Hosted by hand instead of through Open, which would clear the log that this test compares.
    Load(kPools);
    kind = &kIpPoolPageKind;
    host = gui::HostPage(IDD_IP_POOLS, IpPoolsPageProc, "IP Pools");
    page = host.page;
    ASSERT_NE(page, nullptr);
    // The first three calls belong to making the store and listing the names, the last four to
    // selecting DIALUP. AddPool's test sees the same four after its create.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/8", "10/2", "10/1", "1/4", "1/4", "10/2"}));
    EXPECT_EQ(Pools(), (std::vector<std::string>{"DIALUP", "EMPTY"}));
    EXPECT_EQ(Selected(), "DIALUP");
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "Dial-up users");
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"10.0.1.1 (100)", "10.0.2.1 (50)"}));
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Enabled(IDC_RESET_POOL));
    EXPECT_TRUE(Enabled(IDC_RANGE_INSERT));
    EXPECT_TRUE(Enabled(IDC_REMOVE_POOL));
    EXPECT_FALSE(Enabled(IDC_RANGE_DELETE)) << "until the range list has the focus";
    EXPECT_EQ(HelpSetContext(0), kIpPoolsHelp);
    EXPECT_NE(gIpPoolContext, nullptr);
    gui::SaveScreenshot(host.top, "pool_pages_ip");

    // A real change of focus makes the list box send LBN_SETFOCUS, and that notification is what
    // enables Del.
    SetFocus(gui::Item(page, IDC_IP_RANGE_LIST));
    EXPECT_TRUE(Enabled(IDC_RANGE_DELETE));

    // The second activation reads nothing again.
    server->ClearLog();
    // The loaded flag is already set, so the activation only sets the help context.
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(PoolPagesTest, TheIpxPageShowsNetworkNumbersInHex) {
    Open(true);
    EXPECT_EQ(Pools(), (std::vector<std::string>{"NETS"}));
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "Networks");
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"0x00001000 (16)", "0x0000ABCD (16)"}));
    EXPECT_EQ(HelpSetContext(0), kIpxPoolsHelp);
    EXPECT_NE(gIpxPoolContext, nullptr);
    // The two pages share their code but not their stores; opening one must leave the other's
    // pointer null.
    EXPECT_EQ(gIpPoolContext, nullptr);
    gui::SaveScreenshot(host.top, "pool_pages_ipx");
}

TEST_F(PoolPagesTest, WithoutPoolsInsDelAndRemoveAreDisabled) {
    // The database holds a pool, but of the other class, so the IP page must come up empty without
    // reporting an error.
    Open(false, "object IPX-Addr-Pool NETS\n");
    EXPECT_TRUE(Pools().empty());
    EXPECT_FALSE(Enabled(IDC_RANGE_INSERT));
    EXPECT_FALSE(Enabled(IDC_RANGE_DELETE));
    EXPECT_FALSE(Enabled(IDC_REMOVE_POOL));
    EXPECT_FALSE(Modified());
    // Add must not depend on a selected pool, or a first pool could never be made here.
    EXPECT_TRUE(Enabled(IDC_ADD_POOL));
    // Insert pressed on the page: Ins is disabled, so no dialog opens.
    SendMessageA(page, WM_KEYDOWN, VK_INSERT, 0);
    // PressForKey posts its command, so the queue has to be emptied before the check. Without
    // this, the check would pass even if the key had pressed Ins.
    gui::Pump();
    EXPECT_TRUE(seams.ModalsOpened().empty());
}

TEST_F(PoolPagesTest, AddRangeRefusesOrAddsEachCaseAndStaysOpen) {
    Open();
    Choose("EMPTY");
    const char* kCount = "Invalid number of addresses specified";
    const char* kAddress = "Invalid IP address specified";
    struct Case {
        const char* start;
        const char* count;
        std::vector<std::string> boxes;  // none: accepted
    } cases[] = {
        {"10.0.0.1", "10", {}},
        {"10.0.0.10", "1", {kOverlaps}},
        {"10.0.0.1", "1", {kOverlaps}},  // the same first address: one status, 208
        {"10.0.0.11", "5", {}},
        {"10.0.0.3", "0", {kCount}},
        {"10.0.0.3", "-1", {kCount}},
        {"10.0.0.3", "1a", {kCount}},
        {"10.0.0.3", "4294967296", {kCount}},
        {"255.255.255.0", "257", {kCount}},  // would wrap past the top
        {"255.255.255.0", "256", {}},
        {"255.255.255.255", "1", {kAddress}},
        // Not a quad, so a host name for the resolver, which knows none.
        {"10.0.0.256", "1", {"Unable to resolve host name 10.0.0.256", kAddress}},
    };
    std::vector<gui::DialogStep> steps;
    steps.push_back([this](HWND d) {
        RECT list, me;
        GetWindowRect(gui::Item(page, IDC_IP_RANGE_LIST), &list);
        GetWindowRect(d, &me);
        // The dialog places itself beside the range list, so that the list stays visible while
        // ranges are added.
        EXPECT_EQ(me.left, list.right + 9);
        EXPECT_EQ(me.top, list.top);
        // Reading the context replaces it, so the expected value is passed in and the dialog's
        // context is left as it was.
        EXPECT_EQ(HelpSetContext(kAddRangeHelp), kAddRangeHelp);
        EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDOK)));
        gui::SetText(d, IDC_IP_RANGE_START, "10.0.0.1");
        EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDOK))) << "both texts are needed";
    });
    for (const Case& c : cases) {
        // The steps run later, during the click on Ins, so each one takes its own copy of the
        // case.
        steps.push_back([this, c](HWND d) {
            gui::SetText(d, IDC_IP_RANGE_START, c.start);
            gui::SetText(d, IDC_IP_RANGE_COUNT, c.count);
            // Old records are dropped here, so that the comparison below sees only the boxes of
            // this case.
            seams.ClearBoxes();
            const std::vector<std::string> listed = RangeTexts();
            // One answer for each expected box. The host name case needs two, as the failed lookup
            // and the bad address each show their own.
            for (size_t i = 0; i < c.boxes.size(); ++i) seams.AnswerBoxes({IDOK});
            gui::Click(d, IDOK);
            std::vector<std::string> shown;
            for (const gui::BoxRecord& b : seams.Boxes()) shown.push_back(b.text);
            EXPECT_EQ(shown, c.boxes) << c.start << " / " << c.count;
            if (!c.boxes.empty()) {
                EXPECT_EQ(RangeTexts(), listed) << "nothing changes";
            }
            EXPECT_EQ(gui::Text(d, IDC_IP_RANGE_START), c.start) << "the texts stay";
            EXPECT_EQ(gui::Text(d, IDC_IP_RANGE_COUNT), c.count);
        });
    }
    steps.push_back([](HWND d) { gui::SaveScreenshot(d, "pool_pages_add_ip_range"); });
    steps.push_back([](HWND d) { gui::Click(d, IDCANCEL); });
    seams.DriveModal(IDD_ADD_IP_RANGE, steps);
    // Returns only after the last step has cancelled the dialog; Cancel does not take back the
    // ranges already added.
    gui::Click(page, IDC_RANGE_INSERT);
    ASSERT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_ADD_IP_RANGE}));
    EXPECT_EQ(HelpSetContext(0), kIpPoolsHelp) << "the page's context is back";

    // The order is by address, which here is also the order in which they were accepted.
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"10.0.0.1 (10)", "10.0.0.11 (5)", "255.255.255.0 (256)"}));
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Writes(), 0) << "ranges change the page only until Save";

    server->ClearLog();
    gui::Click(page, IDC_SAVE_POOL);
    EXPECT_FALSE(Modified());
    // The ranges are written one after another in list order and compared as raw bytes, zeros
    // included.
    EXPECT_EQ(Stored("IP-Addr-Pool", "EMPTY", "Addr-Pool-Ranges"),
              Bytes({0x01, 0, 0, 10, 10, 0, 0, 0, 0x0B, 0, 0, 10, 5, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 1, 0, 0}));
    // The request 1/6 is the delete of the scratch object, which AFailedSaveOnLeavingStays makes
    // fail.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/6", "1/5", "1/3", "1/3", "1/9", "10/2"}));
}

TEST_F(PoolPagesTest, AHostNameIsResolvedWhenTheCountGetsTheFocusOrEnterIsPressed) {
    Open();
    Choose("EMPTY");
    seams.DriveModal(IDD_ADD_IP_RANGE, {
        [](HWND d) {
            gui::SetText(d, IDC_IP_RANGE_START, "localhost");
            // Moving the focus to the count is enough to have the name replaced by its address,
            // before OK is pressed.
            SetFocus(gui::Item(d, IDC_IP_RANGE_COUNT));
            EXPECT_EQ(gui::Text(d, IDC_IP_RANGE_START), "127.0.0.1");
            // The name is put back so that Enter has something to resolve as well; otherwise the
            // address from the first lookup would still be there.
            gui::SetText(d, IDC_IP_RANGE_START, "localhost");
            gui::SetText(d, IDC_IP_RANGE_COUNT, "4");
            // Posted so that the key is taken by the dialog's message loop, which turns Enter into
            // OK. The next step then sees the result.
            gui::PostKey(VK_RETURN, gui::kNoMods);  // handled by the dialog's own loop
        },
        [this](HWND d) {
            EXPECT_EQ(gui::Text(d, IDC_IP_RANGE_START), "127.0.0.1");
            EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"127.0.0.1 (4)"}));
            gui::Click(d, IDCANCEL);
        },
    });
    gui::Click(page, IDC_RANGE_INSERT);
    EXPECT_TRUE(Modified());
}

TEST_F(PoolPagesTest, IpxStartAddressesAreOneToEightHexDigits) {
    Open(true);
    // The 0x prefix is refused in input although the list shows it. ABCD is refused because a
    // stored range starts there, while 2000 lies clear of the range at 0x00001000, whose 16
    // numbers end at 0x0000100F. FFFFFFFF is accepted, unlike the IP broadcast address.
    struct Case {
        const char* start;
        const char* box;
    } cases[] = {
        {"0xAB", "Invalid IPX address specified"},
        {"123456789", "Invalid IPX address specified"},
        {"12G4", "Invalid IPX address specified"},
        {"ABCD", kOverlaps},
        {"FFFFFFFF", nullptr},
        {"2000", nullptr},
    };
    std::vector<gui::DialogStep> steps;
    for (const Case& c : cases) {
        steps.push_back([this, c](HWND d) {
            gui::SetText(d, IDC_IPX_RANGE_START, c.start);
            gui::SetText(d, IDC_IPX_RANGE_COUNT, "1");
            // Boxes are counted against the number before the click, because the records of
            // earlier cases are kept.
            const size_t before = seams.Boxes().size();
            if (c.box) seams.AnswerBoxes({IDOK});
            gui::Click(d, IDOK);
            EXPECT_EQ(seams.Boxes().size(), before + (c.box ? 1 : 0)) << c.start;
            if (c.box) {
                EXPECT_EQ(LastBox(), c.box) << c.start;
            }
        });
    }
    steps.push_back([](HWND d) { gui::SaveScreenshot(d, "pool_pages_add_ipx_range"); });
    steps.push_back([](HWND d) { gui::Click(d, IDCANCEL); });
    seams.DriveModal(IDD_ADD_IPX_RANGE, steps);
    gui::Click(page, IDC_RANGE_INSERT);
    // The new lines are sorted in among the stored ones by number, not appended in the order of
    // entry.
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"0x00001000 (16)", "0x00002000 (1)", "0x0000ABCD (16)",
                                                      "0xFFFFFFFF (1)"}));
}

TEST_F(PoolPagesTest, DelRemovesExactlyTheSelectedRangeAndSaveWritesTheRest) {
    Open(true);
    SetFocus(gui::Item(page, IDC_IPX_RANGE_LIST));
    const LRESULT index = SendDlgItemMessageA(page, IDC_IPX_RANGE_LIST, LB_FINDSTRINGEXACT, (WPARAM)-1,
                                              (LPARAM) "0x0000ABCD (16)");
    // The position is asserted first, so that the deletion below is known to hit the second line
    // and not the default one.
    ASSERT_EQ(index, 1);
    SendDlgItemMessageA(page, IDC_IPX_RANGE_LIST, LB_SETCURSEL, index, 0);
    gui::Click(page, IDC_RANGE_DELETE);
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"0x00001000 (16)"}));
    EXPECT_TRUE(Modified());
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_IPX_RANGE_LIST, LB_GETCURSEL, 0, 0), 0) << "the last entry is selected";

    gui::SetText(page, IDC_POOL_DESCRIPTION, "Fewer networks");
    gui::Click(page, IDC_SAVE_POOL);
    // Only the remaining range is written. The whole property is replaced, so nothing of the
    // deleted range may be left behind.
    EXPECT_EQ(Stored("IPX-Addr-Pool", "NETS", "Addr-Pool-Ranges"), Bytes({0x00, 0x10, 0, 0, 16, 0, 0, 0}));
    std::string desc = "Fewer networks";
    // The property is a fixed 256 bytes, so the stored text is expected with zeros up to that
    // length.
    desc.resize(256, '\0');
    EXPECT_EQ(Stored("IPX-Addr-Pool", "NETS", "Addr-Pool-Desc"), desc);

    // Del with nothing selected does nothing; Delete pressed presses Del.
    SendDlgItemMessageA(page, IDC_IPX_RANGE_LIST, LB_SETCURSEL, (WPARAM)-1, 0);
    // DeleteRange finds no list text and returns before it reaches the store.
    gui::Click(page, IDC_RANGE_DELETE);
    EXPECT_EQ(RangeTexts().size(), 1u);
    SendDlgItemMessageA(page, IDC_IPX_RANGE_LIST, LB_SETCURSEL, 0, 0);
    SendMessageA(page, WM_KEYDOWN, VK_DELETE, 0);
    // The Delete key only posts the command; the range is gone once the queue has been emptied.
    gui::Pump();
    EXPECT_TRUE(RangeTexts().empty());
}

TEST_F(PoolPagesTest, TheLeaveQuestionSavesDropsOrStays) {
    Open();
    // Setting the text raises EN_CHANGE, which marks the pool as modified just as typing would.
    gui::SetText(page, IDC_POOL_DESCRIPTION, "edited");
    ASSERT_TRUE(Modified());

    // Cancel: the list shows DIALUP again, the edits stay, nothing is sent.
    server->ClearLog();
    seams.AnswerBoxes({IDCANCEL});
    // Choose moves the selection to EMPTY before the page is told, so Cancel has to move it back
    // to DIALUP.
    Choose("EMPTY");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Save settings for address pool DIALUP?");
    EXPECT_EQ(seams.Boxes()[0].caption, "Zerado Viviredavurir");
    // The low four bits of the style hold the button set; the mask leaves out the icon and the
    // default button.
    EXPECT_EQ(seams.Boxes()[0].style & 0xF, (UINT)MB_YESNOCANCEL);
    EXPECT_EQ(Selected(), "DIALUP");
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "edited");
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Log().empty());

    // Cancel at the page's leave question: the page refuses to be left.
    seams.AnswerBoxes({IDCANCEL});
    SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
    // The answer 1 means that the page must stay; it is read from DWLP_MSGRESULT as the container
    // would.
    EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), 1);
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "edited");

    // No: nothing saved, EMPTY shown; going back shows DIALUP as stored.
    seams.AnswerBoxes({IDNO});
    // The edits survived both Cancels, so the same question comes once more here.
    Choose("EMPTY");
    EXPECT_EQ(Selected(), "EMPTY");
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "No ranges");
    EXPECT_EQ(Writes(), 0);
    EXPECT_FALSE(Modified());
    // EMPTY is unmodified, so this choice asks nothing, and DIALUP is read from the server again.
    Choose("DIALUP");
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "Dial-up users");

    // Yes: DIALUP is saved, then EMPTY shown.
    gui::SetText(page, IDC_POOL_DESCRIPTION, "saved on leaving");
    seams.AnswerBoxes({IDYES});
    Choose("EMPTY");
    EXPECT_EQ(Selected(), "EMPTY");
    // The stored value is padded with zeros to 256 bytes. Comparing through c_str stops at the
    // first zero, so only the text counts.
    EXPECT_EQ(Stored("IP-Addr-Pool", "DIALUP", "Addr-Pool-Desc").c_str(), std::string("saved on leaving"));
    EXPECT_FALSE(Modified());

    // Not modified: no question at all.
    SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
    EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), 0);
    // Two Cancels, one No and one Yes make four; the unmodified changes of pool added none.
    EXPECT_EQ(seams.Boxes().size(), 4u);
}

TEST_F(PoolPagesTest, AFailedSaveOnLeavingStays) {
    Open();
    gui::SetText(page, IDC_POOL_DESCRIPTION, "edited");
    Fault(Refuse(1, 6, 3));  // the scratch delete fails: the pool save stops
    // The first answer is for the leave question, the second for the error box that the failed
    // save brings up.
    seams.AnswerBoxes({IDYES, IDOK});
    Choose("EMPTY");
    ASSERT_EQ(seams.Boxes().size(), 2u);
    EXPECT_EQ(seams.Boxes()[1].text, "Error processing Pool:\n (3)i/o error");
    EXPECT_EQ(seams.Boxes()[1].caption, "MERIXCON Error");
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "edited");
    // The flag is cleared only after the store has accepted the save, so the edits can still be
    // saved or reset.
    EXPECT_TRUE(Modified());
    EXPECT_EQ(server->Locks().Holder(""), 0u);
    // The refused request came before anything was written over the pool, so the old description
    // is intact.
    EXPECT_EQ(Stored("IP-Addr-Pool", "DIALUP", "Addr-Pool-Desc").c_str(), std::string("Dial-up users"));
}

TEST_F(PoolPagesTest, ResetBringsBackTheLastSelectOrSave) {
    Open();
    gui::SetText(page, IDC_POOL_DESCRIPTION, "changed");
    SendDlgItemMessageA(page, IDC_IP_RANGE_LIST, LB_SETCURSEL, 0, 0);
    // The range and the description are both changed, so that Reset has to restore both.
    gui::Click(page, IDC_RANGE_DELETE);
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"10.0.2.1 (50)"}));
    ASSERT_TRUE(Enabled(IDC_RESET_POOL));
    // Reset gets the focus on purpose: it becomes disabled by its own command, which is the case
    // in which the focus must be moved.
    SetFocus(gui::Item(page, IDC_RESET_POOL));
    server->ClearLog();
    gui::Click(page, IDC_RESET_POOL);
    // The saved copy lives in the store, so Reset sends no request.
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "Dial-up users");
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"10.0.1.1 (100)", "10.0.2.1 (50)"}));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(gui::FocusId(), IDC_IP_POOL_LIST) << "the focus leaves the disabled button";
}

TEST_F(PoolPagesTest, AddPoolAsksFirstThenCreatesOrSelects) {
    Open();
    // Unsaved edits and Cancel: the dialog does not open.
    gui::SetText(page, IDC_POOL_DESCRIPTION, "edited");
    seams.AnswerBoxes({IDCANCEL});
    gui::Click(page, IDC_ADD_POOL);
    // PoolPageCanLeave answered 0, so the dialog call was not reached.
    EXPECT_TRUE(seams.ModalsOpened().empty());
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "edited");

    // No drops them; a lower-case name is created upper-cased and shown.
    seams.AnswerBoxes({IDNO});
    // The No above is given to the leave question, which comes before this dialog opens.
    seams.DriveModal(IDD_ADD_IP_POOL, {
        [](HWND d) {
            EXPECT_EQ(HelpSetContext(kAddIpPoolHelp), kAddIpPoolHelp);
            EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDOK)));
            gui::SetText(d, IDC_NEW_POOL_NAME, "lab");
            EXPECT_TRUE(IsWindowEnabled(gui::Item(d, IDOK)));
            gui::SaveScreenshot(d, "pool_pages_add_ip_pool");
        },
        [](HWND d) { gui::Click(d, IDOK); },
    });
    server->ClearLog();
    gui::Click(page, IDC_ADD_POOL);
    EXPECT_EQ(Pools(), (std::vector<std::string>{"DIALUP", "EMPTY", "LAB"}));
    EXPECT_EQ(Selected(), "LAB");
    EXPECT_TRUE(server->Database().HasObject("IP-Addr-Pool", "LAB"));
    // The create comes first, then the four calls that select the new pool. The list of names is
    // not read again; the new one is added to the list in place.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1/5", "10/1", "1/4", "1/4", "10/2"}));
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "");
    EXPECT_TRUE(RangeTexts().empty());
    EXPECT_FALSE(Modified());
    // The edits dropped with No must not have reached the server.
    EXPECT_EQ(Stored("IP-Addr-Pool", "DIALUP", "Addr-Pool-Desc").c_str(), std::string("Dial-up users"));

    // A name that is listed already: the box, then that pool is shown.
    seams.DriveModal(IDD_ADD_IP_POOL, {
        [](HWND d) { gui::SetText(d, IDC_NEW_POOL_NAME, "dialup"); },
        [this](HWND d) {
            seams.AnswerBoxes({IDOK});
            gui::Click(d, IDOK);
        },
    });
    // The lower-case name matches the listed DIALUP because it is put into upper case before the
    // comparison.
    gui::Click(page, IDC_ADD_POOL);
    EXPECT_EQ(LastBox(), "Pool DIALUP already exists");
    EXPECT_EQ(seams.Boxes().back().caption, "ERROR");
    EXPECT_EQ(Selected(), "DIALUP");
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "Dial-up users");
    // Still three: choosing an existing name adds no second line.
    EXPECT_EQ(Pools().size(), 3u);

    // A create the server refuses: the box, the dialog stays, the list too.
    Fault(Refuse(1, 5, 3));
    seams.DriveModal(IDD_ADD_IP_POOL, {
        [](HWND d) { gui::SetText(d, IDC_NEW_POOL_NAME, "other"); },
        [this](HWND d) {
            seams.AnswerBoxes({IDOK});
            gui::Click(d, IDOK);
            EXPECT_EQ(LastBox(), "Error processing Pool:\n (3)i/o error");
            EXPECT_TRUE(IsWindow(d));
            EXPECT_EQ(gui::Text(d, IDC_NEW_POOL_NAME), "other");
        },
        [](HWND d) { gui::Click(d, IDCANCEL); },
    });
    // The dialog is closed by its third step; after the failure it stays open and keeps the name
    // for another try.
    gui::Click(page, IDC_ADD_POOL);
    EXPECT_EQ(Pools().size(), 3u);
    EXPECT_EQ(Selected(), "DIALUP");
    EXPECT_EQ(HelpSetContext(0), kIpPoolsHelp);
}

TEST_F(PoolPagesTest, RemoveAsksAndDeletesThePoolOnShow) {
    Open();
    Choose("EMPTY");
    // With No, RemovePool returns before it calls the store.
    seams.AnswerBoxes({IDNO});
    gui::Click(page, IDC_REMOVE_POOL);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Are you sure that you want to delete pool EMPTY ?");
    EXPECT_EQ(seams.Boxes()[0].caption, "WARNING");
    EXPECT_EQ(seams.Boxes()[0].style & 0xF, (UINT)MB_YESNO);
    EXPECT_TRUE(server->Database().HasObject("IP-Addr-Pool", "EMPTY"));

    // A delete the server refuses changes nothing.
    Fault(Refuse(1, 6, 3));
    // Yes confirms the removal and OK closes the error box that follows the refusal.
    seams.AnswerBoxes({IDYES, IDOK});
    gui::Click(page, IDC_REMOVE_POOL);
    EXPECT_EQ(LastBox(), "Error processing Pool:\n (3)i/o error");
    EXPECT_EQ(Pools().size(), 2u);
    // The list is changed only after the store has succeeded, so the selection has not moved.
    EXPECT_EQ(Selected(), "EMPTY");

    seams.AnswerBoxes({IDYES});
    gui::Click(page, IDC_REMOVE_POOL);
    EXPECT_FALSE(server->Database().HasObject("IP-Addr-Pool", "EMPTY"));
    EXPECT_EQ(Pools(), (std::vector<std::string>{"DIALUP"}));
    EXPECT_EQ(Selected(), "DIALUP") << "the last entry went: the first is selected";
    EXPECT_EQ(gui::Text(page, IDC_POOL_DESCRIPTION), "Dial-up users");

    // Removing the only pool leaves nothing to select, and the page takes its path for an empty
    // list, which disables Remove and Ins.
    seams.AnswerBoxes({IDYES});
    gui::Click(page, IDC_REMOVE_POOL);
    EXPECT_TRUE(Pools().empty());
    EXPECT_FALSE(Enabled(IDC_REMOVE_POOL));
    EXPECT_FALSE(Enabled(IDC_RANGE_INSERT));
}

TEST_F(PoolPagesTest, ResetCommandDropsTheStoreAndTheNextActivationReadsAgain) {
    Open();
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    EXPECT_EQ(gIpPoolContext, nullptr);
    // The database changes only after the store has been dropped, so ADDED can appear only if the
    // names are really read again.
    Load(std::string(kPools) + "object IP-Addr-Pool ADDED\n");
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Pools(), (std::vector<std::string>{"ADDED", "DIALUP", "EMPTY"}));
    // As many as at the very first activation, since nothing was kept.
    EXPECT_EQ(Calls().size(), 7u);
    EXPECT_NE(gIpPoolContext, nullptr);
}

TEST_F(PoolPagesTest, AStoreThatCannotBeMadeIsShownAndTriedAgain) {
    Load(kPools);
    // Starts from a known context, so the later check shows that the failed activation did not set
    // one.
    HelpSetContext(0);
    Fault(Refuse(1, 8, 3));
    seams.AnswerBoxes({IDOK});
    kind = &kIpPoolPageKind;
    host = gui::HostPage(IDD_IP_POOLS, IpPoolsPageProc, "IP Pools");
    page = host.page;
    // The number is kPoolStoreNotCreated and not the server's 3, because the creator returns only
    // a null pointer.
    EXPECT_EQ(LastBox(), "Error processing Pool:\n (1113)unknown error");
    EXPECT_EQ(gIpPoolContext, nullptr);
    EXPECT_EQ(HelpSetContext(0), 0) << "no help context after a failed activation";
    // The fault was used up by the first attempt. As loaded is still false, this activation makes
    // the store and fills the list.
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Pools().size(), 2u);
}

TEST_F(PoolPagesTest, AStoredRangeAtTheBroadcastAddressEndsTheListing) {
    // Queued before Open, because the box appears while the page is being hosted.
    seams.AnswerBoxes({IDOK});
    Open(false, "object IP-Addr-Pool ODD\n"
                "    Addr-Pool-Ranges = hex 00 00 00 0a 01 00 00 00 ff ff ff ff 01 00 00 00\n");
    EXPECT_EQ(LastBox(), "Error processing Pool:\n (201)unanticipated error");
    // The loop stops at the bad range without clearing the list, so the range before it remains.
    EXPECT_EQ(RangeTexts(), (std::vector<std::string>{"10.0.0.0 (1)"}));
    // PoolPageShow clears the flag whatever PoolPageFillRanges returned, so a broken listing does
    // not count as an edit.
    EXPECT_FALSE(Modified());
}

TEST_F(PoolPagesTest, HelpAndInsertKey) {
    Open();
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    SendMessageA(page, WM_COMMAND, CmdHelp, 0);
    HelpQuit();
    // At least one call, as HelpQuit may add its own; only the first, made by CmdHelp, is
    // examined.
    ASSERT_GE(seams.HelpCalls().size(), 1u);
    EXPECT_EQ(seams.HelpCalls()[0].command, (UINT)HELP_CONTEXT);
    EXPECT_EQ(seams.HelpCalls()[0].data, kIpPoolsHelp);

    // The answer is prepared first because the dialog opens inside the pump, when the posted Ins
    // command is dispatched.
    seams.AnswerModal(IDD_ADD_IP_RANGE, IDCANCEL);
    SendMessageA(page, WM_KEYDOWN, VK_INSERT, 0);
    gui::Pump();
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_ADD_IP_RANGE}));
}

}  // namespace
