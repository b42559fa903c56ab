// The VOSKTRAL stand-in as the program reaches it, through the import
// library by ordinal: enumerations and their switches, list views filled
// with places and accounts, and the notifications a person's choices send.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/vosktral.h"
#include "testing/guiharness/guiharness.h"
#include "testing/listview_driver.h"

namespace {

// Drives the library through its entries against real list views and compares what the lists show,
// which messages arrive and which calls were logged. Before each test the fixture class creates a
// window with two lists and loads the text below through Configure, which also clears the state
// kept inside the DLL. Messages sent to the window land in gNotices by way of NoticeProc, and the
// tests clear that vector before a step to see that step's messages alone. A list has to be bound
// before a fill or a choice in it has any effect on these records.
const char kFixture[] =
    "domain CORVANE\n"
    "    user ALICE\n"
    "    user BOB\n"
    "    group Domain Admins\n"
    "domain DIALUP\n"
    "    user CAROL\n"
    "host RADIUS-PC\n"
    "    user Administrator\n"
    "    group Administrators\n";

// Equality and the stream operator below let gtest compare whole vectors of notices and print them
// readably when they differ.
struct Notice {
    UINT message;
    WPARAM kind;
    std::string name;
    bool operator==(const Notice& o) const { return message == o.message && kind == o.kind && name == o.name; }
};
std::ostream& operator<<(std::ostream& out, const Notice& n) {
    return out << "{WM_USER+" << (n.message - WM_USER) << ", " << n.kind << ", " << n.name << "}";
}
std::vector<Notice> gNotices;

// The name behind lParam is good just for the length of the call, so it is copied into a
// std::string here. Messages outside WM_USER+1 to WM_USER+3 get the default handling.
LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER + 1 && message <= WM_USER + 3) {
        gNotices.push_back(Notice{message, wParam, reinterpret_cast<const char*>(lParam)});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The stand-in's own named entries.
FARPROC StandinEntry(const char* name) { return GetProcAddress(GetModuleHandleA("VOSKTRAL.dll"), name); }

int Configure(const char* text) {
    using Fn = int(WINAPI*)(const char*, char*, int);
    // The entry is looked up at run time by name; the step through void* avoids a compiler warning
    // about casting between unlike function types.
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(StandinEntry("VosktralStandinConfigure")));
    char error[128] = "";
    int ok = fn ? fn(text, error, sizeof error) : 0;
    // A refused text fails the test on the spot unless it contains the word "bad". A test that
    // wants a refusal must therefore have that word in its text, as "bad line" does.
    EXPECT_TRUE(ok || std::string(text).find("bad") != std::string::npos) << error;
    return ok;
}
std::string CallLog() {
    using Fn = int(WINAPI*)(char*, int);
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(StandinEntry("VosktralStandinCalls")));
    // Holds at most 4095 characters of the log; a longer one would arrive cut short.
    char text[4096] = "";
    if (fn) fn(text, sizeof text);
    return text;
}

class Vosktral : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        // The window class lasts for the whole process while SetUp runs for each test, and
        // registering the same name twice fails, so success is remembered in a static.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = NoticeProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
            wc.lpszClassName = "VosktralTestWindow";
            registered = RegisterClassA(&wc) != 0;
        }
        top = CreateWindowA("VosktralTestWindow", "VOSKTRAL stand-in", WS_POPUP | WS_CAPTION | WS_VISIBLE, 30, 30,
                            420, 240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // The lists stand side by side: the first covers x from 8 to 204, the second from 212 to
        // 408, which leaves a gap of 8.
        places = MakeList(8);
        accounts = MakeList(212);
        // The fixture, the enumerations and the call log live in the DLL and outlast a test, so
        // they are set afresh here. If this assertion fails, gtest skips the test body.
        ASSERT_TRUE(Configure(kFixture));
        gNotices.clear();
    }
    // Destroying the top window destroys both lists too, since they are its children.
    void TearDown() override { DestroyWindow(top); }

    HWND MakeList(int x) {
        // The lists are report views made without a column, so their items can be seen only
        // because binding adds one. Single selection means that choosing an item drops the one
        // before it.
        return CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                                                   LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                             x, 8, 196, 200, top, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    static std::vector<std::string> Names(HWND list) {
        std::vector<std::string> names;
        int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[64] = "";
            LVITEMA item{};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, i, (LPARAM)&item);
            names.push_back(text);
        }
        return names;
    }
    static int Selected(HWND list) { return (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); }
    // Changes the state from outside the library, without its quiet mark, so on a bound list it
    // counts as a person's choice.
    static void Select(HWND list, int index) {
        LVITEMA state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, index, (LPARAM)&state);
    }

    HWND top = nullptr;
    HWND places = nullptr;
    HWND accounts = nullptr;
};

}  // namespace

TEST_F(Vosktral, EnumerationsStartAndEnd) {
    EXPECT_EQ(VkDomainEnumState(), VkStateFailed) << "not started";
    EXPECT_NE(VkStartDomainEnum(), 0);
    EXPECT_NE(VkStartHostEnum(), 0);
    EXPECT_EQ(VkWaitDomainEnum(20000), 0);
    EXPECT_EQ(VkWaitHostEnum(20000), 0);
    EXPECT_NE(VkDomainEnumState(), VkStateRunning);
    EXPECT_NE(VkDomainEnumState(), VkStateFailed);
    EXPECT_NE(VkHostEnumState(), VkStateFailed);
    VkResetDomainEnum();
    EXPECT_EQ(VkDomainEnumState(), VkStateFailed);
    EXPECT_NE(VkHostEnumState(), VkStateFailed) << "the hosts are not reset with the domains";
    // The log follows the calls above one by one: the first state query is 13, the two starts 9
    // and 10, the waits 15 and 17 with their milliseconds, and the reset 16. Configure leaves no
    // line because its entry does not log itself.
    EXPECT_EQ(CallLog(), "13\n9\n10\n15 20000\n17 20000\n13\n13\n14\n16\n13\n14\n");
}

TEST_F(Vosktral, SwitchesMakeStartsFailAndEnumerationsHangOrFail) {
    ASSERT_TRUE(Configure("set domain-start fail\nset host-delay never\n"));
    EXPECT_EQ(VkStartDomainEnum(), 0);
    EXPECT_NE(VkStartHostEnum(), 0);
    EXPECT_EQ(VkHostEnumState(), VkStateRunning);
    EXPECT_NE(VkWaitHostEnum(50), 0) << "still running after the wait";
    // This resets an enumeration that is still running; the reset in the test before came after
    // its wait had ended.
    VkResetHostEnum();

    // The delay of 50 ms leaves time to see the running state before the wait. The wait returns 0
    // because the enumeration ended, even though it ended as failed.
    ASSERT_TRUE(Configure("set host-start fail\nset domain-result failed\nset domain-delay 50\n"));
    EXPECT_EQ(VkStartHostEnum(), 0);
    EXPECT_NE(VkStartDomainEnum(), 0);
    EXPECT_EQ(VkDomainEnumState(), VkStateRunning);
    EXPECT_EQ(VkWaitDomainEnum(20000), 0);
    EXPECT_EQ(VkDomainEnumState(), VkStateFailed);
    VkFillDomains(places);
    EXPECT_TRUE(Names(places).empty()) << "nothing from a failed enumeration";

    EXPECT_FALSE(Configure("bad line\n"));
}

TEST_F(Vosktral, BindingFailsForOtherWindowsAndWhenSwitchedOff) {
    // The top window is not a list view, so the check of its window class refuses it. With the
    // switch set, further down, even a real list is refused.
    EXPECT_FALSE(VkBindListView(top, top));
    ASSERT_TRUE(Configure("set bind fail\n"));
    EXPECT_FALSE(VkBindListView(places, top));
    ASSERT_TRUE(Configure(kFixture));
    EXPECT_TRUE(VkBindListView(places, top));
    VkReleaseListView(places);
}

TEST_F(Vosktral, PlacesAndAccountsFillBoundLists) {
    ASSERT_TRUE(VkBindListView(places, top));
    ASSERT_TRUE(VkBindListView(accounts, top));
    VkStartDomainEnum();
    VkStartHostEnum();
    // VkFillDomains yields names only in the done state. With no wait in between, the test relies
    // on a start with the default delay of 0 having ended by now.
    VkFillDomains(places);
    EXPECT_EQ(Names(places), (std::vector<std::string>{"CORVANE", "DIALUP"}));
    EXPECT_EQ(Selected(places), 0);
    EXPECT_EQ(gNotices, (std::vector<Notice>{{WM_USER + 3, VkKindDomain, "CORVANE"}})) << "no WM_USER+1 for the fill";

    gNotices.clear();
    char work[VkWorkAreaSize];
    VkFillAccounts(accounts, VkScopeDomain, "corvane", work);
    // The work area receives the place as the caller spelled it, although the lookup ignores case
    // and finds CORVANE.
    EXPECT_STREQ(work, "corvane");
    EXPECT_EQ(Names(accounts), (std::vector<std::string>{"ALICE", "BOB", "Domain Admins"}));
    EXPECT_EQ(gNotices, (std::vector<Notice>{{WM_USER + 3, VkKindUser, "ALICE"}}));
    gui::SaveScreenshot(top, "vosktral_lists");

    // A selection, however it is made, is a WM_USER+1 with the kind.
    gNotices.clear();
    // Users are listed before groups, so with two users index 2 is the group. The fill left item 0
    // selected in both lists, so both calls are real changes and send a message each.
    Select(accounts, 2);
    Select(places, 1);
    EXPECT_EQ(gNotices, (std::vector<Notice>{{WM_USER + 1, VkKindGroup, "Domain Admins"},
                                             {WM_USER + 1, VkKindDomain, "DIALUP"}}));

    // Selecting by name says nothing.
    gNotices.clear();
    VkSelectItem(accounts, "bob");
    EXPECT_EQ(Selected(accounts), 1);
    EXPECT_TRUE(gNotices.empty());

    VkFillHosts(places);
    EXPECT_EQ(Names(places), (std::vector<std::string>{"RADIUS-PC"}));
    gNotices.clear();
    VkFillAccounts(accounts, VkScopeHost, "RADIUS-PC", work);
    EXPECT_EQ(Names(accounts), (std::vector<std::string>{"Administrator", "Administrators"}));
    // The scope decides which set of places is searched: CORVANE exists as a domain but not among
    // the hosts, so the list is emptied.
    VkFillAccounts(accounts, VkScopeHost, "CORVANE", work);
    EXPECT_TRUE(Names(accounts).empty()) << "a domain is no host";
    VkClearListView(places);
    EXPECT_TRUE(Names(places).empty());

    VkItemTaken(accounts);
    VkAccountGranted(accounts, "ALICE");
    std::string log = CallLog();
    // The leading newline ties the match to a whole line "8"; without it the end of a line "18"
    // would match as well.
    EXPECT_NE(log.find("\n8\n5 ALICE\n"), std::string::npos) << log;
    VkReleaseListView(places);
    VkReleaseListView(accounts);
}

TEST_F(Vosktral, AClickOnTheSelectedItemIsAChoiceAsWell) {
    ASSERT_TRUE(VkBindListView(accounts, top));
    char work[VkWorkAreaSize];
    VkFillAccounts(accounts, VkScopeDomain, "CORVANE", work);
    ASSERT_EQ(Selected(accounts), 0) << "the fill starts on ALICE";
    auto click = [&](int index) { listviewtest::Click(accounts, index); };
    gNotices.clear();
    click(0);
    click(1);
    click(1);
    EXPECT_EQ(gNotices, (std::vector<Notice>{{WM_USER + 1, VkKindUser, "ALICE"},
                                             {WM_USER + 1, VkKindUser, "BOB"},
                                             {WM_USER + 1, VkKindUser, "BOB"}}))
        << "one choice a click, whether the item was selected before or not";
    // Below the last item: no item, no choice.
    gNotices.clear();
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(accounts, LVM_GETITEMRECT, 2, (LPARAM)&r);
    SendMessageA(accounts, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 4, r.bottom + 40));
    SendMessageA(accounts, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 4, r.bottom + 40));
    EXPECT_TRUE(gNotices.empty());
    VkReleaseListView(accounts);
}

TEST_F(Vosktral, ThisComputerIsAHostUnderItsOwnName) {
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetComputerNameA(name, &size));
    ASSERT_TRUE(Configure("host NAS-GATE\nthis-computer\n    user Operator\n    group Administrators\n"));
    ASSERT_TRUE(VkBindListView(places, top));
    ASSERT_TRUE(VkBindListView(accounts, top));
    VkStartHostEnum();
    ASSERT_EQ(VkWaitHostEnum(20000), 0);
    VkFillHosts(places);
    EXPECT_EQ(Names(places), (std::vector<std::string>{"NAS-GATE", name}));
    char work[VkWorkAreaSize];
    VkFillAccounts(accounts, VkScopeHost, name, work);
    EXPECT_EQ(Names(accounts), (std::vector<std::string>{"Operator", "Administrators"}));
    VkReleaseListView(places);
    VkReleaseListView(accounts);
}

TEST_F(Vosktral, DoubleClickAndEnterActivateTheItem) {
    ASSERT_TRUE(VkBindListView(accounts, top));
    char work[VkWorkAreaSize];
    VkFillAccounts(accounts, VkScopeDomain, "CORVANE", work);
    gNotices.clear();

    // LVM_GETITEMRECT reads from the left field which rectangle is wanted and then overwrites it
    // with the result.
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(accounts, LVM_GETITEMRECT, 1, (LPARAM)&r);
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(accounts, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(accounts, WM_LBUTTONUP, 0, at);
    SendMessageA(accounts, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(accounts, WM_LBUTTONUP, 0, at);
    ASSERT_FALSE(gNotices.empty());
    // The last notice is checked, not the whole vector, because the first click also selects BOB
    // and sends its own WM_USER+1.
    EXPECT_EQ(gNotices.back(), (Notice{WM_USER + 2, VkKindUser, "BOB"}));

    gNotices.clear();
    Select(accounts, 2);
    SetFocus(accounts);
    // The list answers WM_GETDLGCODE by looking at the message passed in lParam, so the query
    // needs a complete MSG for the Enter key.
    MSG enter{accounts, WM_KEYDOWN, VK_RETURN, 0x001C0001, 0, {}};
    EXPECT_EQ(SendMessageA(accounts, WM_GETDLGCODE, VK_RETURN, (LPARAM)&enter) & DLGC_WANTMESSAGE,
              DLGC_WANTMESSAGE);
    SendMessageA(accounts, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    // The first notice comes from Select, the second from the Enter key; the WM_GETDLGCODE query
    // adds none.
    EXPECT_EQ(gNotices, (std::vector<Notice>{{WM_USER + 1, VkKindGroup, "Domain Admins"},
                                             {WM_USER + 2, VkKindGroup, "Domain Admins"}}));
    VkReleaseListView(accounts);

    // Released: no more notifications.
    gNotices.clear();
    // Item 2 was selected until now, so this is a real change that would send WM_USER+1 if the
    // list were still hooked.
    Select(accounts, 0);
    EXPECT_TRUE(gNotices.empty());
}
