// The Add New User dialog in real windows, opened by the Users page's Add
// against the stand-in server over the real pipe and the account-browser
// stand-in, driven by control id from inside the dialog's own loop: the
// tabs by capability and the last tab, the names each page makes and the
// objects created, entries already listed, the refusals, the Domain and
// Host pages with the host lock, and the ways of closing.
#include "users/add_user.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/listview_driver.h"
#include "testing/users_host.h"
#include "testing/vosktral_standin.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"
#include "ui/vosktral.h"
#include "users/users.h"
#include "wire/connection.h"

namespace {

using userstest::S;

// A native user, an NT domain user and a TACACS+ prefix already there.
const char kUsers[] =
    "object ++a-Profile PPP\n"
    "    Idle-Timeout = attr 1 0x21 u32 120\n"
    "object ++b-Native-User ALICE\n"
    "object ++h-NT-Domain-User \\\\\\\\CORVANE\\\\BOB\n"
    "object ++t-TACACS+-Prefix tac-\n";

// The account browser's domains and hosts.
const char kBrowser[] =
    "domain CORVANE\n"
    "    user ALICE\n"
    "    user BOB\n"
    "    group Domain Admins\n"
    "domain DIALUP\n"
    "    user carol\n"
    "    group Dialup Users\n"
    "host RADIUS-PC\n"
    "    user Operator\n"
    "    group Administrators\n"
    "host NAS-GATE\n"
    "    user Guest\n";

// The bits 0x1, 0x2 and 0x400 together: Domain, Host and TACACS+ beside the two pages that need no
// bit.
constexpr u32 kAllPages = 0x403;

// One scripted run of the dialog: a thread timer takes one step per tick
// inside the dialog's loop, once the dialog is shown.
struct DialogRun {
    std::vector<gui::DialogStep> steps;
    // Index of the step to run next. It moves on before the step is called, so a step that closes
    // the dialog still counts as run.
    size_t next = 0;
    // Ticks on which no step could run, either because the dialog was not visible or because the
    // steps were used up. A step does not reset it, so it adds up over the whole run.
    int idleTicks = 0;
    // Set while a step runs. A step may itself pump messages, for example in a message box or a
    // nested wait, and a tick arriving then must not start the next step inside it.
    bool busy = false;
};
// The run in progress, or null between runs. A timer callback gets no pointer of the caller's, so
// RunDialog hands its local record over here.
DialogRun* gRun;

// Called from whichever message loop dispatches the thread's timer messages, which is how the
// steps get to run while the dialog's modal loop holds the test's own code.
void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD) {
    DialogRun* run = gRun;
    if (!run || run->busy) return;
    HWND dialog = gAddUser.window;
    // The window handle can be set before the dialog is on the screen; steps wait for visibility
    // so that the tabs and pages are in place.
    const bool shown = dialog && IsWindowVisible(dialog);
    if (shown && run->next < run->steps.size()) {
        gui::HoldModifiers(gui::kNoMods);
        run->busy = true;
        gui::DialogStep step = run->steps[run->next++];
        step(dialog);
        run->busy = false;
    } else if (++run->idleTicks > 200) {
        // At 10 ms a tick this point comes after about two seconds of idling. Starting the count
        // again gives the cancel time to work before a second failure is reported.
        run->idleTicks = 0;
        ADD_FAILURE() << "the Add New User dialog is still open after its last step: cancelled";
        // Posted, not sent, so that this callback returns to the dialog's loop before the dialog
        // is taken down.
        if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

HWND Tabs(HWND dialog) { return GetDlgItem(dialog, IDC_ADD_USER_TABS); }
// The dialog argument is ignored: the current page comes from the global container. The result
// goes stale with the next ChooseTab, so steps fetch the page again after changing tabs.
HWND Page(HWND) { return SubdlgGetCurrentPage(gAddUser.container); }

// The tab strip's texts ("" for an empty tab) and its count.
S TabTexts(HWND dialog) {
    // The strip keeps a pointer to its state in its window's extra bytes at offset 0. It is read
    // directly, and a null pointer gives an empty list.
    const auto* state = reinterpret_cast<const TabState*>(GetWindowLongPtrA(Tabs(dialog), 0));
    S out;
    if (!state) return out;
    for (i32 i = 0; i < state->count; ++i) out.push_back(state->text[i] ? state->text[i] : "");
    return out;
}

// Another tab chosen, as the strip tells its parent.
void ChooseTab(HWND dialog, int tab) {
    HWND tabs = Tabs(dialog);
    // Two messages are needed: the first moves the strip's selection, the second is the notice to
    // the dialog that makes it switch pages. The notice carries the low word of the strip's handle
    // and a 1 in the high word.
    SendMessageA(tabs, TabMsgSetCurSel, tab, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ADD_USER_TABS, 0), MAKELPARAM(LOWORD((UINT_PTR)tabs), 1));
}

u16 CurrentHelp() {
    // Setting a context returns the one before it, so the current one is read by swapping in 0 and
    // putting the old value straight back.
    const u16 context = HelpSetContext(0);
    HelpSetContext(context);
    return context;
}

using listviewtest::DoubleClick;
using listviewtest::Items;
using listviewtest::Select;

// A missing control counts as disabled, because IsWindowEnabled returns FALSE for a null handle.
bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

// The host lock's state while the browser lists a host's accounts: it
// announces the first account to the page during the fill.
std::vector<std::string> gHeldDuringFill;
// The server WatchFill asks about the lock. It has to be set before the subclass is installed,
// since the callback dereferences it without a check.
radsrv::Server* gLockServer;
// Sits in front of the page's own procedure and notes, for the first user announced, whether
// host:RADIUS-PC is held at that very moment, as in "Operator:held". The message is then passed
// on, so the page behaves as usual.
LRESULT CALLBACK WatchFill(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == VkNotifyInitial && wParam == VkKindUser)
        gHeldDuringFill.push_back(std::string(reinterpret_cast<const char*>(lParam)) + ":" +
                                  (gLockServer->Locks().Holder("host:RADIUS-PC") ? "held" : "free"));
    return DefSubclassProc(window, message, wParam, lParam);
}

struct AddUserTest : userstest::UsersPageTest {
    size_t browserMark = 0;

    void SetUp() override {
        UsersPageTest::SetUp();
        // These globals are set before the page opens. The server's name differs from this
        // computer's, so by default the server counts as remote; the tests of the host lock change
        // gServerName to match.
        gServerCaps = kAllPages;
        lstrcpynA(gServerName, "RADIUS-SRV", sizeof gServerName);
        lstrcpynA(gComputerName, "RADIUS-PC", sizeof gComputerName);
        gAddUserLastTab = 0;
        std::string error;
        ASSERT_TRUE(vosktraltest::Configure(kBrowser, &error)) << error;
        // Both enumerations are started and waited for here, so a dialog normally finds them
        // finished. Tests that want one still running configure the browser again with a delay and
        // start it themselves, without waiting.
        ASSERT_NE(VkStartDomainEnum(), 0);
        ASSERT_NE(VkStartHostEnum(), 0);
        ASSERT_EQ(VkWaitDomainEnum(20000), 0);
        ASSERT_EQ(VkWaitHostEnum(20000), 0);
        // Three of the four objects are users and appear in the name list; the profile does not.
        // Hence the counts of 3 in the tests below.
        Open(kUsers);
        // The page's first load set the last tab to 0.
    }
    void TearDown() override {
        // The names are process-wide, so they are blanked for whatever test runs next.
        gServerName[0] = gComputerName[0] = '\0';
        UsersPageTest::TearDown();
    }

    // Mark after Configure, not before it: Configure starts the call log afresh, and an old mark
    // beyond the new end would make substr throw.
    void MarkBrowser() { browserMark = vosktraltest::Calls().size(); }
    std::string BrowserCalls() { return vosktraltest::Calls().substr(browserMark); }

    // Presses Add on the Users page and runs the steps inside the dialog.
    void RunDialog(std::vector<gui::DialogStep> steps, bool pump = true) {
        DialogRun run;
        run.steps = std::move(steps);
        // run lives on this stack frame, so the pointer is valid only until gRun is cleared below.
        gRun = &run;
        // The timer must exist before Add is clicked, because the click does not return until the
        // dialog has ended. With no window given it belongs to the thread, and its ticks arrive in
        // the dialog's loop.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, StepTimer);
        gui::Click(host.page, IDC_USER_ADD);
        // Handles what the dialog left in the queue. The quit test passes false, because pumping
        // here would swallow the WM_QUIT it wants to look at.
        if (pump) gui::Pump(gui::SubdlgLoop(host.top));
        KillTimer(nullptr, timer);
        // KillTimer does not remove a tick already in the queue. A late one finds null here and
        // returns without touching the record that has gone out of scope.
        gRun = nullptr;
        // Steps left over mean that the dialog closed too early, for instance when a refusal that
        // should keep it open did not.
        EXPECT_EQ(run.next, run.steps.size()) << "the dialog ended before step " << run.next + 1;
        EXPECT_EQ(gAddUser.window, nullptr) << "the dialog is destroyed";
        EXPECT_TRUE(IsWindowEnabled(host.top)) << "the owner is enabled again";
    }

    // "class object" of every create request (op 5).
    static S Creates() {
        S out;
        // Fields 2 and 3 of the request hold the class and the object name. The order of the log
        // is kept, so a second or unexpected create shows up as an extra element.
        for (const auto& r : Log())
            if (r.service == 1 && r.operation == 5) out.push_back(r.Text(2) + " " + r.Text(3));
        return out;
    }
    // "acquire NAME" / "release NAME" of the named lock requests.
    static S HostLocks() {
        // Field 2 may be absent, so it is looked up before its value is read; 1 marks the named
        // locks, whose name is in field 5. Keeping acquires and releases in one list lets a test
        // check their order.
        S out;
        for (const auto& r : Log())
            if (r.service == 10 && r.Find(2) && r.Find(2)->AsU16() == 1)
                out.push_back((r.operation == 1 ? "acquire " : "release ") + r.Text(5));
        return out;
    }
};

// Types text on the current typed page, with the form's radio button.
void Type(HWND dialog, int editId, const char* text, int radio = 0) {
    HWND page = Page(dialog);
    // The form is chosen before the text is set: while Any is selected the edit is disabled, and
    // leaving Any empties it, which would lose a name typed earlier. A radio of 0 keeps the
    // current form.
    if (radio) gui::Click(page, radio);
    gui::SetText(page, editId, text);
}

}  // namespace

TEST_F(AddUserTest, TheTabsFollowTheCapabilitiesAndEachPageHasItsHelp) {
    struct Case {
        u32 caps;
        S tabs;
    } const cases[] = {
        {0x0, {"Native", "SecurID", "", "", ""}},
        {0x1, {"Native", "Domain", "SecurID", "", ""}},
        {0x402, {"Native", "Host", "SecurID", "TACACS+", ""}},
        {kAllPages, {"Native", "Domain", "Host", "SecurID", "TACACS+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caps);
        gServerCaps = c.caps;
        RunDialog({[&](HWND dialog) {
            EXPECT_EQ(TabTexts(dialog), c.tabs) << "always five tabs, each a fifth of the strip";
            // The filled labels give the number of pages. Pages in the container count from 1 and
            // tabs in the strip from 0, so with 0x402 page 4 exists and page 5 is null although
            // the strip still has five tabs.
            const size_t pages = size_t(std::count_if(c.tabs.begin(), c.tabs.end(), [](auto& t) { return !t.empty(); }));
            EXPECT_EQ(SubdlgGetPage(gAddUser.container, u32(pages) + 1), nullptr);
            EXPECT_NE(SubdlgGetPage(gAddUser.container, u32(pages)), nullptr);
            EXPECT_EQ(SendMessageA(Tabs(dialog), TabMsgGetCurSel, 0, 0), 0);
            // Page 1 is the same place as tab 0 above.
            EXPECT_EQ(SubdlgGetCurrentIndex(gAddUser.container), 1u);
            EXPECT_EQ(CurrentHelp(), kAddUserHelp);
            // This has to be checked from inside a step; once RunDialog returns, the owner is
            // enabled again.
            EXPECT_FALSE(IsWindowEnabled(host.top)) << "the owner is disabled meanwhile";
            if (c.caps == 0) gui::SaveScreenshot(dialog, "add_user_two_tabs");
            gui::Click(Page(dialog), IDCANCEL);
        }});
    }
    EXPECT_EQ(CurrentHelp(), kUsersHelp) << "the context before the dialog is back";

    // Every page's own context, with all five present.
    gServerCaps = kAllPages;
    // Indexed by tab, which works only with five pages present, since a missing page moves the
    // ones after it to the left.
    const u16 helps[] = {kAddUserHelp, kAddDomainUserHelp, kAddHostUserHelp, kAddSecurIdUserHelp, kAddTacacsUserHelp};
    RunDialog({[&](HWND dialog) {
        // Counting down makes the first choice a real change, as the dialog opens on tab 0.
        for (int tab = 4; tab >= 0; --tab) {
            ChooseTab(dialog, tab);
            EXPECT_EQ(SubdlgGetCurrentIndex(gAddUser.container), u32(tab) + 1);
            EXPECT_EQ(CurrentHelp(), helps[tab]) << tab;
        }
        gui::Click(Page(dialog), IDCANCEL);
    }});
    EXPECT_TRUE(Creates().empty());

    // A help command sent to a page shows that page's own context.
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    RunDialog({[&](HWND dialog) {
        for (int tab = 0; tab < 5; ++tab) {
            ChooseTab(dialog, tab);
            // Sent to the page itself, so it is the page, not the dialog, that must pass the
            // command on with the context of its tab.
            SendMessageA(Page(dialog), WM_COMMAND, CmdHelp, 0);
        }
        gui::Click(Page(dialog), IDCANCEL);
    }});
    HelpQuit();
    std::vector<ULONG_PTR> shown;
    // Other help calls are left out, and what remains must match the tabs in number and order.
    for (const auto& call : seams.HelpCalls())
        if (call.command == HELP_CONTEXT) shown.push_back(call.data);
    EXPECT_EQ(shown, (std::vector<ULONG_PTR>(std::begin(helps), std::end(helps))));
}

TEST_F(AddUserTest, TheNextDialogOpensOnTheTabOfTheLastAddedUserOrOnNative) {
    RunDialog({[&](HWND dialog) {
        ChooseTab(dialog, 4);
        // No form is chosen, so this relies on a specific name being the default. Adding the user
        // is what leaves tab 4 behind for the next dialog.
        Type(dialog, IDC_ADD_TYPED_NAME, "zoe");
        gui::Click(Page(dialog), IDOK);
    }});
    EXPECT_EQ(gAddUserLastTab, 4u);
    // The tab remembered, or Native once the server's pages do not reach it.
    struct Case {
        const char* what;
        u32 caps;
        u32 last;
        int opened;
        u16 help;
    } const cases[] = {
        {"the tab of the user just added", kAllPages, 4, 4, kAddTacacsUserHelp},
        {"four pages: the last of them", 0x3, 3, 3, kAddSecurIdUserHelp},
        {"four pages: tab 4, exactly their number, is gone", 0x3, 4, 0, kAddUserHelp},
        {"three pages: tab 4 is gone", 0x1, 4, 0, kAddUserHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gServerCaps = c.caps;
        // Stands for what an earlier dialog left behind. With 0x3 there are four pages, tabs 0 to
        // 3: a remembered 3 is used, while 4 falls back to 0.
        gAddUserLastTab = c.last;
        RunDialog({[&](HWND dialog) {
            EXPECT_EQ(SendMessageA(Tabs(dialog), TabMsgGetCurSel, 0, 0), c.opened);
            EXPECT_EQ(SubdlgGetCurrentIndex(gAddUser.container), u32(c.opened) + 1);
            EXPECT_EQ(CurrentHelp(), c.help) << "the page opened on was activated";
            gui::Click(Page(dialog), IDCANCEL);
        }});
        // The fallback is stored as well: after a cancelled dialog that opened on Native, the
        // remembered tab is 0 and no longer the 4 it was given.
        EXPECT_EQ(gAddUserLastTab, u32(c.opened));
    }
}

TEST_F(AddUserTest, EachTypedPageMakesItsEntryAndCreatesItsObject) {
    struct Case {
        int tab;
        int radio;
        const char* typed;
        const char* className;
        const char* object;
        const char* listed;
        const char* type;
    } const cases[] = {
        {0, 0, "abc", "++b-Native-User", "ABC", "ABC", "Native User"},
        {3, IDC_ADD_TYPED_SPECIFIC, "def", "++m-SecurID", "DEF", "DEF", "SecurID User"},
        {4, IDC_ADD_TYPED_SPECIFIC, "ghi", "++s-TACACS+", "ghi", "ghi", "TACACS+ User"},
        {3, IDC_ADD_TYPED_PREFIX, "x", "++n-SecurID-Prefix", "X", "X<USERNAME>", "SecurID Prefix"},
        {3, IDC_ADD_TYPED_SUFFIX, "@tok", "++o-SecurID-Suffix", "@TOK", "<USERNAME>@TOK", "SecurID Suffix"},
        {4, IDC_ADD_TYPED_SUFFIX, ".Dial", "++u-TACACS+-Suffix", ".Dial", "<USERNAME>.Dial", "TACACS+ Suffix"},
        {4, IDC_ADD_TYPED_ANY, "", "++s-TACACS+", "<ANY>", "<ANY>", "TACACS+ User"},
        // Typed in the ANSI code page, kept in the OEM one (u-umlaut 0xFC,
        // U-umlaut 0xDC; OEM 0x81 and 0x9A).
        {0, 0, "gr\xfcn", "++b-Native-User", "GR\x9aN", "GR\x9aN", "Native User"},
        {3, IDC_ADD_TYPED_PREFIX, "m\xfc", "++n-SecurID-Prefix", "M\x9a", "M\x9a<USERNAME>", "SecurID Prefix"},
        {4, IDC_ADD_TYPED_SPECIFIC, "J\xfcrg", "++s-TACACS+", "J\x81rg", "J\x81rg", "TACACS+ User"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        // Cleared for each row so that the one create expected below belongs to this row.
        server->ClearLog();
        RunDialog({[&](HWND dialog) {
            ChooseTab(dialog, c.tab);
            const int edit = c.tab == 0 ? IDC_ADD_NATIVE_NAME : IDC_ADD_TYPED_NAME;
            // Any is just clicked, because the page fills in <ANY> itself and disables the edit.
            // The other rows type their name.
            if (c.radio == IDC_ADD_TYPED_ANY) gui::Click(Page(dialog), c.radio);
            else Type(dialog, edit, c.typed, c.radio);
            EXPECT_TRUE(Enabled(Page(dialog), IDOK));
            gui::Click(Page(dialog), IDOK);
        }});
        // Native and SecurID names arrive in upper case ("abc" becomes ABC), while TACACS+ names
        // keep theirs (".Dial" stays as typed).
        EXPECT_EQ(Creates(), (S{std::string(c.className) + " " + c.object}));
        EXPECT_TRUE(server->Database().HasObject(c.className, c.object));
        // The list shows the display name, so a prefix X is selected as X<USERNAME>, while the
        // record below holds the bare X.
        EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), c.listed);
        EXPECT_EQ(std::string(gUserRecord.object.className), c.className);
        EXPECT_EQ(std::string(gUserRecord.object.objectName), c.object);
        EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), c.type);
        EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "<no profile>");
        EXPECT_FALSE(host.Modified()) << "nothing to save yet";
        // Among these rows the password button is enabled just for the native users, the ones
        // added from tab 0.
        EXPECT_EQ(host.Enabled(IDC_USER_SET_PASSWORD), c.tab == 0);
    }
    // The database starts with 3 names and the 10 rows add one each, which makes 13.
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME).size(), 3u + std::size(cases)) << "each listed once";
}

TEST_F(AddUserTest, AnEntryAlreadyListedIsLoadedWhateverItsClass) {
    struct Case {
        int tab;
        int radio;
        const char* typed;
        const char* className;
    } const cases[] = {
        {0, 0, "alice", "++b-Native-User"},
        {3, IDC_ADD_TYPED_SPECIFIC, "Alice", "++b-Native-User"},
        {3, IDC_ADD_TYPED_PREFIX, "TAC-", "++t-TACACS+-Prefix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Another user is loaded first. Otherwise the record could still show the right class from
        // the row before, and the check would pass without anything being loaded.
        host.Choose(IDC_ATTR_EDITOR_NAME, "\\\\CORVANE\\BOB");
        server->ClearLog();
        RunDialog({[&](HWND dialog) {
            ChooseTab(dialog, c.tab);
            Type(dialog, c.tab == 0 ? IDC_ADD_NATIVE_NAME : IDC_ADD_TYPED_NAME, c.typed, c.radio);
            gui::Click(Page(dialog), IDOK);
        }});
        EXPECT_TRUE(Creates().empty()) << "no object created";
        // The match is on the display name without regard to case or class: "Alice" typed as a
        // SecurID user finds the native ALICE, and the SecurID prefix "TAC-" finds the TACACS+
        // prefix tac-.
        EXPECT_EQ(std::string(gUserRecord.object.className), c.className) << "the listed entry loaded";
        EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME).size(), 3u);
    }
}

TEST_F(AddUserTest, AMarkerInAnAffixAndTheScratchNameAreRefusedAndTheDialogStaysOpen) {
    // One answer for each of the five refusals. They are queued beforehand because the boxes come
    // up inside the clicks, when the step cannot answer them.
    seams.AnswerBoxes({IDOK, IDOK, IDOK, IDOK, IDOK});
    RunDialog({
        [&](HWND dialog) {
            ChooseTab(dialog, 3);
            Type(dialog, IDC_ADD_TYPED_NAME, "<username>", IDC_ADD_TYPED_PREFIX);
            gui::Click(Page(dialog), IDOK);
            // A failed ASSERT leaves just this lambda. The timer goes on with the next step, and
            // the last step cancels the dialog, so the run still ends.
            ASSERT_EQ(seams.Boxes().size(), 1u) << "upper-cased first, so the marker is found";
            EXPECT_EQ(seams.Boxes()[0].text, "'<USERNAME>' cannot be used as part of a SecurID prefix or suffix");
            EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
            EXPECT_EQ(seams.Boxes()[0].style & MB_ICONMASK, (UINT)MB_ICONHAND);
            gui::SaveScreenshot(dialog, "add_user_securid");
        },
        [&](HWND dialog) {
            // That this second step runs at all shows that the refusal left the dialog open.
            ASSERT_TRUE(IsWindowVisible(dialog)) << "still open";
            ChooseTab(dialog, 4);
            Type(dialog, IDC_ADD_TYPED_NAME, "x<USERNAME>", IDC_ADD_TYPED_SUFFIX);
            gui::Click(Page(dialog), IDOK);
            ASSERT_EQ(seams.Boxes().size(), 2u);
            EXPECT_EQ(seams.Boxes()[1].text, seams.Boxes()[0].text);
            // The scratch object's name, as a TACACS+ name that keeps its case
            // and as a native name.
            Type(dialog, IDC_ADD_TYPED_NAME, "abcdefghijklmnopqrstuvwxyz", IDC_ADD_TYPED_SPECIFIC);
            gui::Click(Page(dialog), IDOK);
            Type(dialog, IDC_ADD_TYPED_NAME, "abcdefghijklmnopqrstuvwxyz", IDC_ADD_TYPED_PREFIX);
            gui::Click(Page(dialog), IDOK);
            ChooseTab(dialog, 0);
            Type(dialog, IDC_ADD_NATIVE_NAME, "abcdefghijklmnopqrstuvwxyz");
            gui::Click(Page(dialog), IDOK);
        },
        [&](HWND dialog) {
            ASSERT_EQ(seams.Boxes().size(), 5u);
            // The native page upper-cases the names it stores, yet its box shows the same
            // lower-case spelling as the two from the TACACS+ page.
            for (size_t i = 2; i < 5; ++i)
                EXPECT_EQ(seams.Boxes()[i].text, "abcdefghijklmnopqrstuvwxyz is a name the server database keeps "
                                                 "for itself and cannot be added.");
            gui::SaveScreenshot(dialog, "add_user_native");
            gui::Click(Page(dialog), IDCANCEL);
        },
    });
    EXPECT_TRUE(Creates().empty());
}

TEST_F(AddUserTest, AnyUserFillsTheEditAndAnotherFormEmptiesItOnlyThen) {
    RunDialog({[&](HWND dialog) {
        ChooseTab(dialog, 3);
        HWND page = Page(dialog);
        // A newly opened page starts on the specific form with an empty edit, which is why OK is
        // disabled.
        EXPECT_TRUE(gui::Checked(page, IDC_ADD_TYPED_SPECIFIC));
        EXPECT_FALSE(Enabled(page, IDOK)) << "nothing typed";
        gui::Click(page, IDC_ADD_TYPED_ANY);
        EXPECT_EQ(gui::Text(page, IDC_ADD_TYPED_NAME), "<ANY>");
        EXPECT_FALSE(Enabled(page, IDC_ADD_TYPED_NAME));
        EXPECT_TRUE(Enabled(page, IDOK));
        // Leaving Any takes out the <ANY> the page put there, and with the edit empty OK is
        // disabled again. Left in place, the text would be taken for a prefix.
        gui::Click(page, IDC_ADD_TYPED_PREFIX);
        EXPECT_EQ(gui::Text(page, IDC_ADD_TYPED_NAME), "");
        EXPECT_TRUE(Enabled(page, IDC_ADD_TYPED_NAME));
        EXPECT_FALSE(Enabled(page, IDOK));
        gui::SetText(page, IDC_ADD_TYPED_NAME, "pre");
        gui::Click(page, IDC_ADD_TYPED_SUFFIX);
        EXPECT_EQ(gui::Text(page, IDC_ADD_TYPED_NAME), "pre") << "a typed name stays";
        // The same 239 at which the rules cut a name, so what fits in the edit is not shortened
        // afterwards.
        EXPECT_EQ(SendDlgItemMessageA(page, IDC_ADD_TYPED_NAME, EM_GETLIMITTEXT, 0, 0), 239);
        ChooseTab(dialog, 4);
        gui::SaveScreenshot(dialog, "add_user_tacacs");
        gui::Click(Page(dialog), IDCANCEL);
    }});
    EXPECT_TRUE(Creates().empty());
}

TEST_F(AddUserTest, TheDomainPageAddsOnlyAChosenAccountUnderItsDomain) {
    MarkBrowser();
    RunDialog({
        [&](HWND dialog) {
            ChooseTab(dialog, 1);
            HWND page = Page(dialog);
            HWND domains = GetDlgItem(page, IDC_ADD_USER_DOMAINS);
            HWND accounts = GetDlgItem(page, IDC_ADD_USER_ACCOUNTS);
            EXPECT_EQ(Items(domains), (S{"CORVANE", "DIALUP"}));
            // The call log is compared as a whole, so an extra, missing or reordered browser call
            // fails the test, even when the lists end up looking right.
            EXPECT_EQ(BrowserCalls(), "1\n1\n1\n1\n13\n11\n13\n8\n3 4 CORVANE\n8\n")
                << "both pages bound, the enumeration done, the first domain and account taken as announced";
            EXPECT_EQ(Items(accounts), (S{"ALICE", "BOB", "Domain Admins"}));
            // Listing a domain announces its first account too, but the page does not treat that
            // as the user's choice; otherwise OK would add ALICE unasked.
            EXPECT_FALSE(Enabled(page, IDOK)) << "taking the domain left no account chosen";
            Select(domains, "DIALUP");
            EXPECT_EQ(Items(accounts), (S{"carol", "Dialup Users"}));
            EXPECT_FALSE(Enabled(page, IDOK));
            // A domain or host activated, or an unknown kind, adds nothing.
            SendMessageA(page, VkNotifyActivate, VkKindDomain, (LPARAM) "DIALUP");
            SendMessageA(page, VkNotifyActivate, VkKindHost, (LPARAM) "RADIUS-PC");
            // These are sent by hand because the lists do not produce such notices here: 7 is no
            // known kind, and the user after it has an empty name.
            SendMessageA(page, VkNotifyActivate, 7, (LPARAM) "carol");
            SendMessageA(page, VkNotifyActivate, VkKindUser, (LPARAM) "");
            EXPECT_TRUE(Creates().empty());
            Select(accounts, "Dialup Users");
            // The second choice replaces the first, so OK must add carol as a user and not the
            // group chosen before.
            Select(accounts, "carol");
            EXPECT_TRUE(Enabled(page, IDOK));
            gui::SaveScreenshot(dialog, "add_user_domain");
        },
        [&](HWND dialog) { gui::Click(Page(dialog), IDOK); },
    });
    EXPECT_EQ(Creates(), (S{"++h-NT-Domain-User \\\\DIALUP\\CAROL"})) << "upper-cased";
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), "\\\\DIALUP\\CAROL");
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "NT Domain User");

    // A double click adds the account it names at once, a group here.
    server->ClearLog();
    RunDialog({[&](HWND dialog) {
        // The dialog opens on tab 1, which is page 2, because the last user was added there; the
        // page fills its lists without a ChooseTab.
        EXPECT_EQ(SubdlgGetCurrentIndex(gAddUser.container), 2u) << "on the Domain tab again";
        HWND page = Page(dialog);
        HWND domains = GetDlgItem(page, IDC_ADD_USER_DOMAINS);
        HWND accounts = GetDlgItem(page, IDC_ADD_USER_ACCOUNTS);
        EXPECT_EQ(Items(domains), (S{"CORVANE", "DIALUP"}));
        EXPECT_EQ(Items(accounts), (S{"ALICE", "BOB", "Domain Admins"})) << "the first domain taken as announced";
        // No click on OK follows: the double click has to add the account and close the dialog, or
        // StepTimer would report it as still open.
        DoubleClick(accounts, "Domain Admins");
    }});
    EXPECT_EQ(Creates(), (S{"++i-NT-Domain-Group \\\\CORVANE\\DOMAIN ADMINS"}));
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "NT Domain Group");
}

TEST_F(AddUserTest, RefreshStartsTheEnumerationAgainAndForgetsTheChoice) {
    RunDialog({[&](HWND dialog) {
        ChooseTab(dialog, 1);
        HWND page = Page(dialog);
        Select(GetDlgItem(page, IDC_ADD_USER_DOMAINS), "DIALUP");
        Select(GetDlgItem(page, IDC_ADD_USER_ACCOUNTS), "Dialup Users");
        // This run has one step, so a failure here skips the closing click further down, and it is
        // StepTimer's cancel that ends the dialog.
        ASSERT_TRUE(Enabled(page, IDOK));
        MarkBrowser();
        gui::Click(page, IDC_ADD_USER_REFRESH);
        EXPECT_EQ(BrowserCalls(), "6\n6\n13\n16\n9\n15 20000\n11\n13\n8\n3 4 CORVANE\n")
            << "the domain the fill starts on taken and listed";
        HWND domains = GetDlgItem(page, IDC_ADD_USER_DOMAINS);
        EXPECT_EQ(Items(domains), (S{"CORVANE", "DIALUP"}));
        // Row 0 is CORVANE. DIALUP, chosen before Refresh, is not brought back.
        EXPECT_EQ(listviewtest::Selected(domains), 0);
        EXPECT_EQ(Items(GetDlgItem(page, IDC_ADD_USER_ACCOUNTS)), (S{"ALICE", "BOB", "Domain Admins"}));
        EXPECT_FALSE(Enabled(page, IDOK));
        // Clicked although it is disabled, to show that the page holds no account from before the
        // Refresh.
        gui::Click(page, IDOK);
        EXPECT_TRUE(Creates().empty()) << "no account chosen after Refresh";
        // No domain to list after Refresh: an account chosen now has no
        // domain, and still nothing is added.
        ASSERT_TRUE(vosktraltest::Configure("host RADIUS-PC\n"));
        gui::Click(page, IDC_ADD_USER_REFRESH);
        EXPECT_TRUE(Items(domains).empty());
        EXPECT_TRUE(Items(GetDlgItem(page, IDC_ADD_USER_ACCOUNTS)).empty());
        // With the list empty the choice has to be sent by hand. An account alone is enough to
        // enable OK, so the missing domain is noticed when adding, on both the OK path and the
        // activation below.
        SendMessageA(page, VkNotifySelect, VkKindUser, (LPARAM) "BOB");
        EXPECT_TRUE(Enabled(page, IDOK));
        gui::Click(page, IDOK);
        SendMessageA(page, VkNotifyActivate, VkKindUser, (LPARAM) "BOB");
        EXPECT_TRUE(Creates().empty()) << "never \"\\\\\\BOB\"";
        // The enumeration cannot start again: the box.
        ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set domain-start fail\n"));
        seams.AnswerBoxes({IDOK});
        gui::Click(page, IDC_ADD_USER_REFRESH);
        ASSERT_EQ(seams.Boxes().size(), 1u);
        EXPECT_EQ(seams.Boxes()[0].text, "network communications failure");
        EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
        // The whole log can be read without a mark, since Configure has just started it afresh. It
        // matches the first five entries of the successful Refresh above and ends before "15
        // 20000".
        EXPECT_EQ(vosktraltest::Calls(), "6\n6\n13\n16\n9\n");
        gui::Click(page, IDCANCEL);
    }});
}

TEST_F(AddUserTest, TheHostPageListsTheAccountsOfTheLocalServersHostUnderItsLock) {
    // The host lock is used when the server runs on this computer, and the two names are compared
    // without regard to case: radius-pc equals RADIUS-PC.
    lstrcpynA(gServerName, "radius-pc", sizeof gServerName);  // this computer, in another case
    gHeldDuringFill.clear();
    gLockServer = server;
    SUBCLASSPROC watch = WatchFill;
    RunDialog({
        [&](HWND dialog) {
            ChooseTab(dialog, 2);
            HWND page = Page(dialog);
            // Installed once the page is showing, so that just the fill caused by the Select below
            // is recorded.
            SetWindowSubclass(page, watch, 1, 0);
            HWND hosts = GetDlgItem(page, IDC_ADD_USER_HOSTS);
            HWND accounts = GetDlgItem(page, IDC_ADD_USER_ACCOUNTS);
            // The script names RADIUS-PC first but the list shows NAS-GATE first, so rows are
            // looked up by name and not by position.
            EXPECT_EQ(Items(hosts), (S{"NAS-GATE", "RADIUS-PC"}));
            server->ClearLog();
            Select(hosts, "RADIUS-PC");
            EXPECT_EQ(HostLocks(), (S{"acquire RADIUS-PC", "release RADIUS-PC"}));
            // The request log alone would also fit a lock taken and released before the listing;
            // this note was made during the fill.
            EXPECT_EQ(gHeldDuringFill, (S{"Operator:held"})) << "the listing inside the lock";
            EXPECT_EQ(Items(accounts), (S{"Operator", "Administrators"}));
            Select(accounts, "Administrators");
            gui::SaveScreenshot(dialog, "add_user_host");

            // A refused lock: the box, the list as it was, no release.
            server->ClearLog();
            // Makes the server's answer to an acquire (service 10, operation 1) carry result 2,
            // which the page takes as a refusal.
            radsrv::ReplyFault refused;
            refused.service = 10;
            refused.operation = 1;
            refused.lockResult = 2;
            Fault(refused);
            seams.AnswerBoxes({IDOK});
            Select(hosts, "NAS-GATE");
            ASSERT_EQ(seams.Boxes().size(), 1u);
            EXPECT_EQ(seams.Boxes()[0].text, "Failure to obtain lock for selected host");
            EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
            EXPECT_EQ(seams.Boxes()[0].style & MB_ICONMASK, (UINT)MB_ICONHAND);
            EXPECT_EQ(HostLocks(), (S{"acquire NAS-GATE"})) << "nothing to release";
            // The accounts of RADIUS-PC are still there, so its name must remain the chosen host
            // as well; otherwise OK would put Administrators under NAS-GATE.
            EXPECT_EQ(Items(accounts), (S{"Operator", "Administrators"}));
            EXPECT_EQ(listviewtest::Selected(hosts), listviewtest::IndexOf(hosts, "RADIUS-PC"))
                << "the host whose accounts are listed is highlighted again";
            // The procedure and the id must be the pair given to SetWindowSubclass, or nothing is
            // removed.
            RemoveWindowSubclass(page, watch, 1);
        },
        // The list still shows RADIUS-PC's accounts, which stays the host
        // chosen: the account chosen there is added under it.
        [&](HWND dialog) { gui::Click(Page(dialog), IDOK); },
    });
    EXPECT_EQ(Creates(), (S{"++k-NT-Host-Group \\\\RADIUS-PC\\ADMINISTRATORS"}));
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "NT Host Group");
}

TEST_F(AddUserTest, TheHighlightedPlaceIsTheListedOneAndAClickListsItAgain) {
    // The server is now this computer, so the Host page at the end of this test takes the lock.
    lstrcpynA(gServerName, "RADIUS-PC", sizeof gServerName);
    RunDialog({[&](HWND dialog) {
        ChooseTab(dialog, 1);
        HWND page = Page(dialog);
        HWND domains = GetDlgItem(page, IDC_ADD_USER_DOMAINS);
        HWND accounts = GetDlgItem(page, IDC_ADD_USER_ACCOUNTS);
        ASSERT_EQ(listviewtest::Selected(domains), listviewtest::IndexOf(domains, "CORVANE"));
        ASSERT_EQ(Items(accounts), (S{"ALICE", "BOB", "Domain Admins"}));
        // A click on the highlighted domain lists it again; on the account
        // the listing highlighted, it chooses that account.
        VkClearListView(accounts);
        MarkBrowser();
        listviewtest::Click(domains, "CORVANE");
        EXPECT_EQ(BrowserCalls(), "13\n3 4 CORVANE\n");
        EXPECT_EQ(Items(accounts), (S{"ALICE", "BOB", "Domain Admins"}));
        EXPECT_FALSE(Enabled(page, IDOK));
        // ALICE is already highlighted by the listing, so the click changes no selection; the page
        // has to react to the click itself, or OK would stay disabled.
        listviewtest::Click(accounts, "ALICE");
        EXPECT_TRUE(Enabled(page, IDOK)) << "the account highlighted is the one OK adds";

        // Another domain, then another tab and back: the domain listed is
        // the one highlighted.
        listviewtest::Click(domains, "DIALUP");
        ChooseTab(dialog, 0);
        // Marked after leaving the page, so that the log holds just what coming back to it does.
        MarkBrowser();
        ChooseTab(dialog, 1);
        EXPECT_EQ(BrowserCalls(), "13\n11\n4 DIALUP\n");
        EXPECT_EQ(listviewtest::Selected(domains), listviewtest::IndexOf(domains, "DIALUP"));
        // The accounts are listed for DIALUP again, and carol can be chosen at once.
        EXPECT_EQ(Items(accounts), (S{"carol", "Dialup Users"}));
        listviewtest::Click(accounts, "carol");
        EXPECT_TRUE(Enabled(page, IDOK));
        gui::SaveScreenshot(dialog, "add_user_domain_highlighted");

        // On the Host page of the local server a click on the highlighted
        // host lists it again under its lock.
        ChooseTab(dialog, 2);
        HWND hosts = GetDlgItem(Page(dialog), IDC_ADD_USER_HOSTS);
        // The host list starts on its first row, and that row's host is clicked again here.
        ASSERT_EQ(listviewtest::Selected(hosts), listviewtest::IndexOf(hosts, "NAS-GATE"));
        server->ClearLog();
        listviewtest::Click(hosts, "NAS-GATE");
        EXPECT_EQ(HostLocks(), (S{"acquire NAS-GATE", "release NAS-GATE"}));
        EXPECT_EQ(Items(GetDlgItem(Page(dialog), IDC_ADD_USER_ACCOUNTS)), (S{"Guest"}));
        gui::Click(Page(dialog), IDCANCEL);
    }});
    EXPECT_TRUE(Creates().empty());
}

// SetUp names the server RADIUS-SRV and this computer RADIUS-PC, so the host counts as remote and
// no lock request may appear in the log.
TEST_F(AddUserTest, ARemoteServersHostIsListedWithoutTheLock) {
    RunDialog({[&](HWND dialog) {
        ChooseTab(dialog, 2);
        HWND page = Page(dialog);
        server->ClearLog();
        MarkBrowser();
        Select(GetDlgItem(page, IDC_ADD_USER_HOSTS), "RADIUS-PC");
        EXPECT_EQ(BrowserCalls(), "14\n3 5 RADIUS-PC\n");
        EXPECT_TRUE(HostLocks().empty());
        DoubleClick(GetDlgItem(page, IDC_ADD_USER_ACCOUNTS), "Administrators");
    }});
    EXPECT_EQ(Creates(), (S{"++k-NT-Host-Group \\\\RADIUS-PC\\ADMINISTRATORS"}));
}

TEST_F(AddUserTest, CancelEscapeAndTheCloseBoxAddNothing) {
    const std::vector<std::pair<const char*, gui::DialogStep>> ways = {
        {"Cancel", [](HWND dialog) { gui::Click(Page(dialog), IDCANCEL); }},
        {"Esc", [](HWND dialog) {
             SetFocus(GetDlgItem(Page(dialog), IDC_ADD_NATIVE_NAME));
             // The key goes to the window with the focus, hence the SetFocus before it. It is
             // posted, so the dialog's loop handles it after the step has returned.
             gui::PostKey(VK_ESCAPE, gui::kNoMods);
         }},
        {"close box", [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        server->ClearLog();
        RunDialog({
            [](HWND dialog) { gui::SetText(Page(dialog), IDC_ADD_NATIVE_NAME, "nobody"); },
            close,
        });
        EXPECT_TRUE(Creates().empty());
        EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME).size(), 3u);
    }
}

TEST_F(AddUserTest, AQuitWhileTheDialogRunsEndsItAndIsPostedAgain) {
    // The dialog's own loop takes the WM_QUIT off the queue and ends. It has to post it again with
    // the same code, 7, or the program's outer loop would go on running.
    RunDialog({[](HWND) { PostQuitMessage(7); }}, false);
    MSG msg;
    // Removing the message also keeps it from ending the loop of a later test.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(AddUserTest, AnActivationDuringTheEnumerationWaitsAndChoosesTheDomainAgain) {
    RunDialog({[&](HWND dialog) {
        ChooseTab(dialog, 1);
        // The choice of DIALUP outlives this dialog although it is cancelled; the second dialog
        // starts from it.
        Select(GetDlgItem(Page(dialog), IDC_ADD_USER_DOMAINS), "DIALUP");
        gui::Click(Page(dialog), IDCANCEL);
    }});
    ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set domain-delay 300\n"));
    // Started and not waited for: with the 300 ms delay the enumeration is still running when the
    // Domain tab is chosen.
    ASSERT_NE(VkStartDomainEnum(), 0);
    RunDialog({[&](HWND dialog) {
        MarkBrowser();
        ChooseTab(dialog, 1);
        HWND page = Page(dialog);
        EXPECT_EQ(BrowserCalls(), "13\n15 20000\n13\n11\n13\n8\n3 4 CORVANE\n8\n4 DIALUP\n3 4 DIALUP\n")
            << "the announced first domain taken, then the one chosen before selected and listed again";
        // Read straight after ChooseTab, which works because the activation waits for the
        // enumeration and fills the lists before it returns.
        EXPECT_EQ(Items(GetDlgItem(page, IDC_ADD_USER_ACCOUNTS)), (S{"carol", "Dialup Users"}));
        EXPECT_EQ(CurrentHelp(), kAddDomainUserHelp);
        Select(GetDlgItem(page, IDC_ADD_USER_ACCOUNTS), "Dialup Users");
        gui::Click(page, IDOK);
    }});
    // The group goes under DIALUP, so the automatic pass over CORVANE did not remain as the chosen
    // domain.
    EXPECT_EQ(Creates(), (S{"++i-NT-Domain-Group \\\\DIALUP\\DIALUP USERS"}));
}

TEST_F(AddUserTest, AnEnumerationThatEndsFailedShowsTheNetworkFailure) {
    ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set domain-delay 300\nset domain-result failed\n"));
    ASSERT_NE(VkStartDomainEnum(), 0);
    // Queued before the dialog opens, because the box comes up inside ChooseTab.
    seams.AnswerBoxes({IDOK});
    RunDialog({[&](HWND dialog) {
        MarkBrowser();
        ChooseTab(dialog, 1);
        ASSERT_EQ(seams.Boxes().size(), 1u);
        EXPECT_EQ(seams.Boxes()[0].text, "network communications failure");
        EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
        // The log ends soon after the wait, and the list stays empty: the domains found by SetUp's
        // earlier enumeration are not shown in place of the failed one.
        EXPECT_EQ(BrowserCalls(), "13\n15 20000\n13\n") << "nothing filled";
        EXPECT_TRUE(Items(GetDlgItem(Page(dialog), IDC_ADD_USER_DOMAINS)).empty());
        gui::Click(Page(dialog), IDCANCEL);
    }});
}

TEST_F(AddUserTest, TheHostChosenBeforeIsListedAgainUnderTheLock) {
    lstrcpynA(gServerName, "RADIUS-PC", sizeof gServerName);
    RunDialog({[&](HWND dialog) {
        ChooseTab(dialog, 2);
        // Leaves RADIUS-PC as the host chosen before; the cancel does not undo it.
        Select(GetDlgItem(Page(dialog), IDC_ADD_USER_HOSTS), "RADIUS-PC");
        gui::Click(Page(dialog), IDCANCEL);
    }});
    ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set host-delay 300\n"));
    ASSERT_NE(VkStartHostEnum(), 0);
    gHeldDuringFill.clear();
    gLockServer = server;
    RunDialog({[&](HWND dialog) {
        // With five pages present the Host page is number 3. It is fetched by number and
        // subclassed before its tab is chosen, because the fill to be watched takes place during
        // that first activation.
        HWND page = SubdlgGetPage(gAddUser.container, 3);
        SetWindowSubclass(page, WatchFill, 1, 0);
        server->ClearLog();
        MarkBrowser();
        ChooseTab(dialog, 2);
        EXPECT_EQ(BrowserCalls(), "14\n17 20000\n14\n12\n14\n8\n3 5 NAS-GATE\n8\n4 RADIUS-PC\n3 5 RADIUS-PC\n");
        // One pair, though two hosts are listed: NAS-GATE was merely announced by the fill and is
        // listed without a lock.
        EXPECT_EQ(HostLocks(), (S{"acquire RADIUS-PC", "release RADIUS-PC"}));
        EXPECT_EQ(gHeldDuringFill, (S{"Guest:free", "Operator:held"}))
            << "the announced first host is listed without the lock, the host chosen before inside it";
        RemoveWindowSubclass(page, WatchFill, 1);
        gui::Click(page, IDCANCEL);
    }});

    // A refused lock at the activation: listed all the same, without a
    // box, and nothing released.
    ASSERT_TRUE(vosktraltest::Configure(std::string(kBrowser) + "set host-delay 300\n"));
    ASSERT_NE(VkStartHostEnum(), 0);
    RunDialog({[&](HWND dialog) {
        server->ClearLog();
        radsrv::ReplyFault refused;
        refused.service = 10;
        refused.operation = 1;
        refused.lockResult = 2;
        Fault(refused);
        ChooseTab(dialog, 2);
        // An acquire without a release: a lock that was not granted must not be given back.
        EXPECT_EQ(HostLocks(), (S{"acquire RADIUS-PC"}));
        EXPECT_EQ(Items(GetDlgItem(Page(dialog), IDC_ADD_USER_ACCOUNTS)), (S{"Operator", "Administrators"}));
        // Unlike a host selected by hand, where the same refusal brings up a box and leaves the
        // list as it was.
        EXPECT_TRUE(seams.Boxes().empty());
        gui::Click(Page(dialog), IDCANCEL);
    }});
}

TEST_F(AddUserTest, EnterInTheNameAddsTheUser) {
    RunDialog({
        [](HWND dialog) {
            gui::SetText(Page(dialog), IDC_ADD_NATIVE_NAME, "enter");
            SetFocus(GetDlgItem(Page(dialog), IDC_ADD_NATIVE_NAME));
            // Nothing clicks OK here. Enter in the focused edit must act as the page's OK button,
            // or the dialog would stay open until StepTimer cancels it.
            gui::PostKey(VK_RETURN, gui::kNoMods);
        },
    });
    EXPECT_EQ(Creates(), (S{"++b-Native-User ENTER"}));
}
