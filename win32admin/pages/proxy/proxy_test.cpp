// The Proxy page in a real window against the stand-in server over the
// real pipe, driven by control id: the first show, Add with its four
// defaults written without the lock, the accounting table, the save's
// requests and bytes, the notice to the Configuration page and its order,
// "<ROAMING>", Remove, the leave question, failed loads and writes, and the
// shared-secret dialog. Screenshots of the page and both dialogs.
#include "proxy/proxy.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "configuration/configuration.h"
#include "model/secret.h"
#include "resource.h"
#include "testing/editorpage_fixture.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "wire/connection.h"

namespace {

using S = std::vector<std::string>;

// Gives the four bytes of a u32, low byte first, in the form the stored and written properties are
// compared in: U32(1500) is DC 05 00 00, since 1500 is 0x05DC.
std::string U32(u32 v) { return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }

// UPSTREAM is in the authentication list; BRANCH records locally with its
// own accounting secret; "<ROAMING>" has no address.
std::string Targets() {
    // The gaps in this data matter as much as the values. UPSTREAM has no accounting secret and
    // BRANCH no ordinary one, so their saves send different numbers of property writes. The
    // objects are also out of alphabetical order, which lets a test see that the page's list is
    // sorted.
    return "object ++l-Proxy UPSTREAM\n"
           "    IPAddress = hex c0 a8 07 09\n"
           "    SharedSecret = hex " + SecretHex("proxy-secret", 0x70707070) + "\n"
           "    Retry-Count = u32 3\n"
           "    Retry-Milliseconds = u32 5000\n"
           "    Proxy-Acct-Flags = u32 1\n"
           "    UseAsAuthMethod-Flag = u32 1\n"
           "object ++l-Proxy BRANCH\n"
           "    IPAddress = hex 0a 01 02 03\n"
           "    AcctSharedSecret = hex " + SecretHex("branch-acct", 0x0badf00d) + "\n"
           "    Retry-Count = u32 1\n"
           "    Retry-Milliseconds = u32 250\n"
           "    Proxy-Acct-Flags = u32 2\n"
           "    UseAsAuthMethod-Flag = u32 0\n"
           "object ++l-Proxy <ROAMING>\n"
           "    Retry-Count = u32 2\n"
           "    Retry-Milliseconds = u32 3000\n"
           "    Proxy-Acct-Flags = u32 3\n"
           "    UseAsAuthMethod-Flag = u32 0\n";
}

// What choosing UPSTREAM costs: seven property reads between taking the lock (10/1) and releasing
// it (10/2). AcctSharedSecret is asked for although the target has none, so the list does not
// shrink with the data stored.
const S kLoadUpstream = {"10/1",
                         "1/4 UPSTREAM SharedSecret",
                         "1/4 UPSTREAM AcctSharedSecret",
                         "1/4 UPSTREAM IPAddress",
                         "1/4 UPSTREAM Retry-Count",
                         "1/4 UPSTREAM Retry-Milliseconds",
                         "1/4 UPSTREAM Proxy-Acct-Flags",
                         "1/4 UPSTREAM UseAsAuthMethod-Flag",
                         "10/2"};

// Tests look at a save from two sides: Requests() and Written() show what was sent since the log
// was last cleared, while StoredTarget() shows what the server's database holds afterwards. A
// failed save can differ between the two.
struct ProxyTest : EditorPageTest {
    // The real Configuration page beside the Proxy page, and the moments
    // (the number of requests the server had seen) at which its
    // PageCmdReset arrived.
    gui::PageHost config{};
    // Static because a window procedure has no object to reach them through. They therefore
    // outlive a test, and SetUp has to empty the list.
    static inline std::vector<size_t> notices;
    // The Configuration page's own procedure, to which WatchConfig passes every message on. It
    // must be set before the first message arrives there.
    static inline WNDPROC configProc = nullptr;

    // Notes the log size before the page handles the notice. With n requests logged, requests[n -
    // 1] is the last one sent before the notice and requests[n] the first one after it, which is
    // how a test places the notice within a save.
    static LRESULT CALLBACK WatchConfig(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && wParam == PageCmdReset) notices.push_back(Log().size());
        return CallWindowProcA(configProc, window, message, wParam, lParam);
    }

    // The capability, compatibility and platform values are globals that the pages read, so a
    // value set by one test would otherwise carry over to the next.
    void SetUp() override {
        EditorPageTest::SetUp();
        gServerCaps = 0;
        gCompatFlags = 0;
        gPlatformMask = 4;
        notices.clear();
    }
    // The Proxy page goes first, as it is the one that sends notices to the Configuration page.
    // config is still empty in tests that did not call OpenWithConfiguration, and is passed to
    // ClosePageHost all the same.
    void TearDown() override {
        Close();
        gui::ClosePageHost(&config);
        gServerCaps = 0;
        gCompatFlags = 0;
        EditorPageTest::TearDown();
    }
    // Leaves the request log empty, so the requests of the first load are not seen by a test that
    // starts here.
    void Open(const std::string& db = Targets()) { OpenPage(db, IDD_PROXY, ProxyPageProc, "Proxy"); }
    // The Configuration page has to exist, and be watched, before the Proxy page does anything
    // that could send it a notice. A failed assertion returns from this helper alone; the calling
    // test goes on.
    void OpenWithConfiguration() {
        config = gui::HostPage(IDD_CONFIGURATION, ConfigurationPageProc, "Configuration");
        ASSERT_EQ(gConfigPage, config.page);
        // SetWindowLongPtrA returns the procedure it replaces, which is the one WatchConfig needs
        // for forwarding.
        configProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(config.page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchConfig)));
        Open();
    }
    // The enabled state of the Save button is taken as the page's modified state.
    bool Modified() const { return Enabled(IDC_PROXY_SAVE); }
    // Needs a modified page. The assertion makes a test fail where the button is disabled, instead
    // of letting it compare the results of a save that did not run.
    void Save() {
        ASSERT_TRUE(Modified());
        gui::Click(page, IDC_PROXY_SAVE);
    }
    // One digit per button in the order Forward, Record locally, both: "010" is Record locally.
    // Reading all three also shows when none or more than one is checked.
    std::string Radio() const {
        std::string s;
        for (int id : {IDC_PROXY_FORWARD, IDC_PROXY_RECORD_LOCALLY, IDC_PROXY_FORWARD_AND_RECORD})
            s += gui::Checked(page, id) ? "1" : "0";
        return s;
    }
    // Reads the server's database, not the log. A property the target does not have comes back as
    // "(absent)".
    static std::string StoredTarget(const std::string& name, const char* property) {
        return Stored("++l-Proxy", name, property);
    }
    // The steps are queued before the click because the click opens a modal dialog and does not
    // return until that dialog has ended.
    void SetSecret(int button, const char* text) {
        seams.DriveModal(IDD_SHARED_SECRET, {
                                                [text](HWND d) { gui::SetText(d, IDC_SECRET_MASKED, text); },
                                                [](HWND d) { gui::Click(d, IDOK); },
                                            });
        gui::Click(page, button);
    }
    void AddTarget(const std::string& name) {
        seams.DriveModal(IDD_ADD_TARGET, {
                                             [name](HWND d) { gui::SetText(d, IDC_NEW_TARGET_NAME, name); },
                                             [](HWND d) { gui::Click(d, IDOK); },
                                         });
        gui::Click(page, IDC_PROXY_ADD);
    }
};

}  // namespace

TEST_F(ProxyTest, TheFirstActivationListsTheTargetsAndShowsTheFirst) {
    // Loads and hosts by hand instead of calling Open, so that the requests of the first
    // activation are still in the log.
    Load(Targets());
    host = gui::HostPage(IDD_PROXY, ProxyPageProc, "Proxy");
    page = host.page;
    ASSERT_NE(page, nullptr);
    // Two locked runs: the first lists the targets (1/8), the second loads the first one listed.
    // All seven properties are read even for "<ROAMING>", which stores four of them.
    EXPECT_EQ(Requests(), (S{"10/1", "1/8", "10/2", "10/1", "1/4 <ROAMING> SharedSecret",
                             "1/4 <ROAMING> AcctSharedSecret", "1/4 <ROAMING> IPAddress", "1/4 <ROAMING> Retry-Count",
                             "1/4 <ROAMING> Retry-Milliseconds", "1/4 <ROAMING> Proxy-Acct-Flags",
                             "1/4 <ROAMING> UseAsAuthMethod-Flag", "10/2"}));
    // "<" comes before the letters in ASCII, so "<ROAMING>" heads the sorted list and is the
    // target shown first.
    EXPECT_EQ(Items(IDC_PROXY_LIST), (S{"<ROAMING>", "BRANCH", "UPSTREAM"}));
    // HelpSetContext returns the context it replaces, so this call reads the page's context and
    // clears it at the same time.
    EXPECT_EQ(HelpSetContext(0), kProxyHelp);
    // "<ROAMING>": no address, never an authentication method.
    EXPECT_FALSE(Enabled(IDC_PROXY_ADDRESS));
    EXPECT_EQ(gui::Text(page, IDC_PROXY_ADDRESS), "");
    EXPECT_FALSE(Enabled(IDC_PROXY_IN_AUTH_LIST));
    EXPECT_FALSE(Enabled(IDC_PROXY_AUTH_GROUP));
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRIES), "2");
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRY_MS), "3000");
    EXPECT_EQ(Radio(), "001") << "forward and record locally";
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Enabled(IDC_PROXY_RESET));

    // Clears the first activation's requests, leaving the cost of one change of target.
    server->ClearLog();
    Choose(IDC_PROXY_LIST, "UPSTREAM");
    EXPECT_EQ(Requests(), kLoadUpstream);
    EXPECT_TRUE(Enabled(IDC_PROXY_ADDRESS));
    EXPECT_EQ(gui::Text(page, IDC_PROXY_ADDRESS), "192.168.7.9");
    EXPECT_TRUE(Enabled(IDC_PROXY_IN_AUTH_LIST));
    EXPECT_TRUE(Enabled(IDC_PROXY_AUTH_GROUP));
    EXPECT_TRUE(gui::Checked(page, IDC_PROXY_IN_AUTH_LIST));
    // UPSTREAM has no stored accounting secret, so the box starts unchecked and its edit button
    // disabled.
    EXPECT_FALSE(gui::Checked(page, IDC_USE_ACCT_SECRET));
    EXPECT_FALSE(Enabled(IDC_EDIT_ACCT_SECRET));
    EXPECT_EQ(Radio(), "100");
    EXPECT_FALSE(Modified());
    gui::SaveScreenshot(host.top, "proxy_page");

    // BRANCH has flags 2 and its own accounting secret. After a load the box is checked and the
    // edit button enabled even under Record locally; it is a click on that radio button that
    // disables and clears them, as a later test shows.
    Choose(IDC_PROXY_LIST, "BRANCH");
    EXPECT_EQ(Radio(), "010") << "record locally";
    EXPECT_TRUE(gui::Checked(page, IDC_USE_ACCT_SECRET)) << "a stored accounting secret shows checked";
    EXPECT_TRUE(Enabled(IDC_EDIT_ACCT_SECRET));
    EXPECT_FALSE(gui::Checked(page, IDC_PROXY_IN_AUTH_LIST));
}

// With no target there is no record to edit, so everything that edits, saves or removes one is
// disabled and Add is the way on.
TEST_F(ProxyTest, AnEmptyTargetListLeavesOnlyAdd) {
    Open("");
    EXPECT_TRUE(Items(IDC_PROXY_LIST).empty());
    for (int id : {IDC_PROXY_ADDRESS, IDC_EDIT_SECRET, IDC_USE_ACCT_SECRET, IDC_EDIT_ACCT_SECRET, IDC_PROXY_RETRIES,
                   IDC_PROXY_RETRY_MS, IDC_PROXY_FORWARD, IDC_PROXY_RECORD_LOCALLY, IDC_PROXY_FORWARD_AND_RECORD,
                   IDC_PROXY_IN_AUTH_LIST, IDC_PROXY_REMOVE, IDC_PROXY_SAVE, IDC_PROXY_RESET})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(IDC_PROXY_ADD));
    // Calls the save directly, since the disabled button cannot be clicked. It returns 0 and sends
    // nothing, not even the lock request.
    EXPECT_EQ(ProxySave(page), 0) << "nothing to save";
    EXPECT_TRUE(Log().empty());
}

TEST_F(ProxyTest, AddCreatesTheTargetWithItsFourDefaultsWithoutTheLock) {
    Open();
    seams.DriveModal(IDD_ADD_TARGET, {
                                         [](HWND d) {
                                             // The limit is the kProxyNameMax that the dialog sets
                                             // when it opens.
                                             EXPECT_EQ(SendDlgItemMessageA(d, IDC_NEW_TARGET_NAME, EM_GETLIMITTEXT, 0, 0), 80);
                                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                                             // Setting the context to the value it should already
                                             // have checks it without changing it, so the dialog
                                             // can still restore the page's context when it
                                             // closes.
                                             EXPECT_EQ(HelpSetContext(kAddTargetHelp), kAddTargetHelp);
                                             // Checking the box fills in and locks the name and
                                             // enables OK. The second click below must undo all
                                             // three, which leaves an empty name and OK disabled
                                             // again.
                                             gui::Click(d, IDC_NEW_TARGET_ROAMING);
                                             EXPECT_EQ(gui::Text(d, IDC_NEW_TARGET_NAME), "<ROAMING>");
                                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_NEW_TARGET_NAME)));
                                             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                                             gui::SaveScreenshot(d, "proxy_add_target_dialog");
                                             gui::Click(d, IDC_NEW_TARGET_ROAMING);
                                             EXPECT_EQ(gui::Text(d, IDC_NEW_TARGET_NAME), "");
                                             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_NEW_TARGET_NAME)));
                                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                                             // Typed in lower case on purpose: the requests and
                                             // the list below expect "BACKUP".
                                             gui::SetText(d, IDC_NEW_TARGET_NAME, "backup");
                                             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                                         },
                                         [](HWND d) { gui::Click(d, IDOK); },
                                     });
    gui::Click(page, IDC_PROXY_ADD);
    EXPECT_EQ(HelpSetContext(0), kProxyHelp) << "the page's context is back";
    const S requests = Requests();
    ASSERT_GE(requests.size(), 5u);
    // Compares the first five requests because the dialog goes on to load the new target, which
    // adds more to the log.
    EXPECT_EQ(S(requests.begin(), requests.begin() + 5),
              (S{"1/5 BACKUP", "1/3 BACKUP Retry-Count", "1/3 BACKUP Retry-Milliseconds", "1/3 BACKUP Proxy-Acct-Flags",
                 "1/3 BACKUP UseAsAuthMethod-Flag"}))
        << "created and written without the lock";
    // The defaults of a new target: 3 retries, 5000 milliseconds, flags 1 (Forward), and not in
    // the authentication list.
    EXPECT_EQ(StoredTarget("BACKUP", "Retry-Count"), U32(3));
    EXPECT_EQ(StoredTarget("BACKUP", "Retry-Milliseconds"), U32(5000));
    EXPECT_EQ(StoredTarget("BACKUP", "Proxy-Acct-Flags"), U32(1));
    EXPECT_EQ(StoredTarget("BACKUP", "UseAsAuthMethod-Flag"), U32(0));
    EXPECT_EQ(Items(IDC_PROXY_LIST), (S{"<ROAMING>", "BACKUP", "BRANCH", "UPSTREAM"}));
    EXPECT_EQ(Selected(IDC_PROXY_LIST), "BACKUP");
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRIES), "3");
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRY_MS), "5000");
    EXPECT_EQ(Radio(), "100");
    EXPECT_FALSE(gui::Checked(page, IDC_PROXY_IN_AUTH_LIST));

    // A name that differs only in case selects the target listed.
    seams.DriveModal(IDD_ADD_TARGET, {
                                         [](HWND d) { gui::SetText(d, IDC_NEW_TARGET_NAME, "upstream"); },
                                         [this](HWND d) {
                                             // The answer has to be waiting before OK is clicked,
                                             // since the error box opens inside that click.
                                             seams.AnswerBoxes({IDOK});
                                             gui::Click(d, IDOK);
                                         },
                                     });
    gui::Click(page, IDC_PROXY_ADD);
    EXPECT_EQ(Box(0), "ERROR: Proxy UPSTREAM already exists");
    EXPECT_EQ(Selected(IDC_PROXY_LIST), "UPSTREAM");
    // The duplicate is loaded as well as selected, so the page shows UPSTREAM's values and not
    // those of BACKUP, which was shown before.
    EXPECT_EQ(gui::Text(page, IDC_PROXY_ADDRESS), "192.168.7.9");
    EXPECT_EQ(Items(IDC_PROXY_LIST).size(), 4u);
    seams.ClearBoxes();

    // A default the server refuses: the object deleted again, the name unlisted.
    radsrv::ReplyFault fault = Refuse(1, 3, 3);
    // Refuse takes the two numbers of the request and the error code to answer with: here 1/3
    // fails with 3. Naming the property lets the two writes before it through; otherwise
    // Retry-Count would be the one refused.
    fault.property = "Proxy-Acct-Flags";
    Fault(fault);
    server->ClearLog();
    seams.DriveModal(IDD_ADD_TARGET, {
                                         [](HWND d) { gui::SetText(d, IDC_NEW_TARGET_NAME, "refused"); },
                                         [this](HWND d) {
                                             seams.AnswerBoxes({IDOK});
                                             gui::Click(d, IDOK);
                                         },
                                     });
    gui::Click(page, IDC_PROXY_ADD);
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while saving settings.\n(0003: i/o error)");
    const S refused = Requests();
    ASSERT_GE(refused.size(), 5u);
    // The third write fails, so UseAsAuthMethod-Flag is not sent and 1/6 deletes the half-made
    // object.
    EXPECT_EQ(S(refused.begin(), refused.begin() + 5),
              (S{"1/5 REFUSED", "1/3 REFUSED Retry-Count", "1/3 REFUSED Retry-Milliseconds",
                 "1/3 REFUSED Proxy-Acct-Flags", "1/6 REFUSED"}));
    EXPECT_FALSE(server->Database().HasObject("++l-Proxy", "REFUSED"));
    EXPECT_EQ(Items(IDC_PROXY_LIST), (S{"<ROAMING>", "BACKUP", "BRANCH", "UPSTREAM"}));
}

// Flags of 0 and missing flags both show as Forward and are saved as 1, so a save can change the
// property without a click on the buttons. Retry texts that are not a whole u32 are replaced by
// the defaults, without a message.
TEST_F(ProxyTest, TheAccountingFlagsAndRetriesAsOneTable) {
    struct Case {
        const char* stored;  // the Proxy-Acct-Flags line, "" for none
        const char* radio;   // Forward, Record locally, both
        u32 saved;
        // The texts typed and the numbers saved for them. Blank, "12a" and "-5" give the defaults
        // 3 and 5000, "0" is kept, and " 7 " is read without its spaces. 4294967295 is the largest
        // u32 and is kept; 4294967296 is one too many and gives 3.
        const char* retries;
        const char* milliseconds;
        u32 savedRetries;
        u32 savedMilliseconds;
    } const cases[] = {
        {"    Proxy-Acct-Flags = u32 0\n", "100", 1, "", "", 3, 5000},
        {"", "100", 1, "0", "0", 0, 0},
        {"    Proxy-Acct-Flags = u32 2\n", "010", 2, "12a", "-5", 3, 5000},
        {"    Proxy-Acct-Flags = u32 3\n", "001", 3, " 7 ", "4294967295", 7, 4294967295u},
        {"    Proxy-Acct-Flags = u32 1\n", "100", 1, "4294967296", "250", 3, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The stored retry count is 9 so that a fallback can be told apart: a saved 3 is the
        // default and not the value loaded. The target has no address or secret, and its save is
        // still expected to go through.
        Open(std::string("object ++l-Proxy TARGET\n    Retry-Count = u32 9\n") + c.stored);
        EXPECT_EQ(Radio(), c.radio);
        gui::SetText(page, IDC_PROXY_RETRIES, c.retries);
        gui::SetText(page, IDC_PROXY_RETRY_MS, c.milliseconds);
        server->ClearLog();
        Save();
        EXPECT_EQ(StoredTarget("TARGET", "Proxy-Acct-Flags"), U32(c.saved));
        EXPECT_EQ(StoredTarget("TARGET", "Retry-Count"), U32(c.savedRetries));
        EXPECT_EQ(StoredTarget("TARGET", "Retry-Milliseconds"), U32(c.savedMilliseconds));
        EXPECT_FALSE(Modified());
        // Each case needs a page that loads its own database, so the window is closed before the
        // next one opens.
        Close();
    }
}

TEST_F(ProxyTest, SaveWritesEveryPropertyByRenameInOrderWithExactBytes) {
    Open();
    Choose(IDC_PROXY_LIST, "UPSTREAM");
    gui::SetText(page, IDC_PROXY_ADDRESS, "10.9.8.7");
    SetSecret(IDC_EDIT_SECRET, "n3w-secret");
    // UPSTREAM has no accounting secret, so the box is unchecked and this click checks it, which
    // enables the button SetSecret is about to use.
    gui::Click(page, IDC_USE_ACCT_SECRET);
    EXPECT_TRUE(Enabled(IDC_EDIT_ACCT_SECRET));
    SetSecret(IDC_EDIT_ACCT_SECRET, "acct-too");
    gui::Click(page, IDC_PROXY_FORWARD_AND_RECORD);
    gui::SetText(page, IDC_PROXY_RETRIES, "4");
    gui::SetText(page, IDC_PROXY_RETRY_MS, "1500");
    server->ClearLog();
    // A successful save disables the Save button. Giving it the focus first makes the check below
    // meaningful: the page has to move the focus itself, here to the list.
    SetFocus(gui::Item(page, IDC_PROXY_SAVE));
    Save();
    EXPECT_TRUE(seams.Boxes().empty()) << Box(0);
    // The new values are built up in a scratch object that takes the target's name as the last
    // step, so the target is not changed in part. The 1/6 at the start clears away any scratch
    // object left from before, and the lock covers the whole run.
    EXPECT_EQ(Requests(), (S{"10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch SharedSecret",
                             "1/3 scratch AcctSharedSecret", "1/3 scratch IPAddress", "1/3 scratch Retry-Count",
                             "1/3 scratch Retry-Milliseconds", "1/3 scratch Proxy-Acct-Flags",
                             "1/3 scratch UseAsAuthMethod-Flag", "1/9 scratch", "10/2"}));
    // Entry 10, counting from 0, is the rename: lock, delete and create are 0 to 2 and the seven
    // writes 3 to 9. Its text is the name the scratch object takes.
    EXPECT_EQ(Log()[10].Text(5), "UPSTREAM");
    // The secrets are checked by size and by their unmasked text, the other properties byte for
    // byte.
    EXPECT_EQ(Written("SharedSecret").size(), 132u);
    EXPECT_EQ(Unmasked(StoredTarget("UPSTREAM", "SharedSecret")), "n3w-secret");
    EXPECT_EQ(Unmasked(StoredTarget("UPSTREAM", "AcctSharedSecret")), "acct-too");
    EXPECT_EQ(Written("IPAddress"), Bytes({10, 9, 8, 7}));
    EXPECT_EQ(Written("Retry-Count"), U32(4));
    EXPECT_EQ(Written("Retry-Milliseconds"), U32(1500));
    EXPECT_EQ(Written("Proxy-Acct-Flags"), U32(3));
    EXPECT_EQ(Written("UseAsAuthMethod-Flag"), U32(1));
    EXPECT_FALSE(server->Database().HasObject("++l-Proxy", kScratchObjectName));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(gui::FocusId(), IDC_PROXY_LIST) << "the focus leaves the button that is disabled";

    // Reset now returns to what was saved.
    gui::SetText(page, IDC_PROXY_RETRIES, "9");
    // The copy that Reset returns to was renewed by the save, so the count is 4 and not the 3
    // loaded at first.
    gui::Click(page, IDC_PROXY_RESET);
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRIES), "4");
    EXPECT_EQ(gui::Text(page, IDC_PROXY_ADDRESS), "10.9.8.7");
    EXPECT_FALSE(Modified());

    // An older server takes 36-byte secrets.
    gCompatFlags = kCompatShortSecrets;
    // The same button and dialog as before; the compatibility flag changes the size written, from
    // 132 bytes to 36.
    SetSecret(IDC_EDIT_SECRET, "short");
    server->ClearLog();
    Save();
    EXPECT_EQ(Written("SharedSecret").size(), 36u);
    EXPECT_EQ(Unmasked(Written("SharedSecret")), "short");
}

// The input is checked before the lock is taken, so a refused save leaves no trace on the server.
TEST_F(ProxyTest, RefusedInputWritesNothing) {
    struct Case {
        const char* address;
        // The click toggles the box and the page stays open across the cases, so just one case may
        // set this.
        bool acctChecked;
        const char* box;
    } const cases[] = {
        {"10.1.2", false, "ERROR: Invalid IP address specified"},
        {"10.1.2.256", false, "ERROR: Invalid IP address specified"},
        {"10.1.2.3", true,
         "ERROR: A valid accounting shared secret is required when the 'Use a different shared secret for accounting' "
         "is checked."},
    };
    Open();
    Choose(IDC_PROXY_LIST, "UPSTREAM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The first two addresses fail for different reasons: three parts instead of four, and a
        // part above 255. The third is valid, so the save gets as far as the accounting check,
        // which fails because UPSTREAM has no such secret and none was typed.
        gui::SetText(page, IDC_PROXY_ADDRESS, c.address);
        if (c.acctChecked) gui::Click(page, IDC_USE_ACCT_SECRET);
        server->ClearLog();
        seams.AnswerBoxes({IDOK});
        Save();
        EXPECT_EQ(Box(0), c.box);
        EXPECT_EQ(seams.Boxes()[0].owner, page);
        EXPECT_TRUE(Log().empty());
        // The edits stay on the page to be corrected, and Save remains enabled.
        EXPECT_TRUE(Modified());
        seams.ClearBoxes();
    }
}

TEST_F(ProxyTest, TheListNoticeReachesTheConfigurationPageOnceBeforeTheRename) {
    OpenWithConfiguration();
    Choose(IDC_PROXY_LIST, "BRANCH");
    // BRANCH is stored with the flag 0, so this click puts it into the authentication list, a
    // change the Configuration page has to hear of.
    gui::Click(page, IDC_PROXY_IN_AUTH_LIST);
    EXPECT_TRUE(Modified());
    server->ClearLog();
    Save();
    const S requests = Requests();
    ASSERT_EQ(notices.size(), 1u) << "one notice";
    // One fewer than for a target with both secrets: BRANCH has no SharedSecret, and an empty one
    // is not written. That makes lock, delete, create, six writes, rename and unlock. The
    // assertions also guard the indexing below.
    ASSERT_EQ(requests.size(), 11u);
    // The notice came with nine requests logged, so entry 8 is the last property written and entry
    // 9 the rename.
    EXPECT_EQ(requests[notices[0] - 1], "1/3 scratch UseAsAuthMethod-Flag") << "after the last property";
    EXPECT_EQ(requests[notices[0]], "1/9 scratch") << "before the rename";
    EXPECT_EQ(StoredTarget("BRANCH", "UseAsAuthMethod-Flag"), U32(1));
    server->ClearLog();
    // The notice by itself reads nothing the test relies on; it is the next activation that
    // fetches the list, starting with 12/3.
    SendMessageA(config.page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Requests()[0], "12/3") << "the Configuration page reads its list again";

    // A save without a click since the notice sends none.
    gui::SetText(page, IDC_PROXY_RETRIES, "5");
    Save();
    EXPECT_EQ(notices.size(), 1u);

    // A failed rename keeps the flag: the next save tells again.
    gui::Click(page, IDC_PROXY_IN_AUTH_LIST);
    // Refuses the rename with error 6. The fault acts once: the second save below gets through
    // without it being lifted.
    Fault(Refuse(1, 9, 6));
    seams.AnswerBoxes({IDOK});
    Save();
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while saving settings.\n(0006: i/o error)");
    // The notice goes out ahead of the rename, so it was sent although the save then failed. The
    // next save has to repeat it, as the server's list changes only then.
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_TRUE(Modified());
    seams.ClearBoxes();
    Save();
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_EQ(StoredTarget("BRANCH", "UseAsAuthMethod-Flag"), U32(0));
}

TEST_F(ProxyTest, RoamingWritesNoAddressAndRecordLocallyKeepsTheStoredAccountingSecret) {
    Open();
    // No target is chosen first, because "<ROAMING>" heads the list and is already shown.
    gui::SetText(page, IDC_PROXY_RETRIES, "6");
    server->ClearLog();
    Save();
    EXPECT_EQ(Written("IPAddress"), "(not written)");
    EXPECT_EQ(Written("UseAsAuthMethod-Flag"), U32(0));
    EXPECT_EQ(StoredTarget("<ROAMING>", "Retry-Count"), U32(6));

    Choose(IDC_PROXY_LIST, "BRANCH");
    // BRANCH is loaded as Record locally. Going to Forward makes the accounting secret apply, and
    // the box is set from whether the record has one.
    gui::Click(page, IDC_PROXY_FORWARD);
    EXPECT_TRUE(Enabled(IDC_USE_ACCT_SECRET));
    EXPECT_TRUE(gui::Checked(page, IDC_USE_ACCT_SECRET)) << "a stored accounting secret checks it again";
    EXPECT_TRUE(Enabled(IDC_EDIT_ACCT_SECRET));
    // The box is cleared but the secret stays in the record, so the save below writes it and a
    // later return to Forward can bring it back.
    gui::Click(page, IDC_PROXY_RECORD_LOCALLY);
    EXPECT_FALSE(Enabled(IDC_USE_ACCT_SECRET));
    EXPECT_FALSE(gui::Checked(page, IDC_USE_ACCT_SECRET));
    EXPECT_FALSE(Enabled(IDC_EDIT_ACCT_SECRET));
    server->ClearLog();
    Save();
    EXPECT_EQ(Unmasked(Written("AcctSharedSecret")), "branch-acct") << "the stored secret is still written";
    EXPECT_EQ(Written("Proxy-Acct-Flags"), U32(2));

    // Unchecking the separate secret drops it at the next save.
    gui::Click(page, IDC_PROXY_FORWARD);
    // The click on Forward has checked the box again, so this one unchecks it.
    gui::Click(page, IDC_USE_ACCT_SECRET);
    EXPECT_FALSE(Enabled(IDC_EDIT_ACCT_SECRET));
    server->ClearLog();
    Save();
    EXPECT_EQ(Written("AcctSharedSecret"), "(not written)");
    // Leaving a property out is enough to delete it, because the object written afresh replaces
    // the target as a whole.
    EXPECT_EQ(StoredTarget("BRANCH", "AcctSharedSecret"), "(absent)");
}

TEST_F(ProxyTest, RemoveAsksDeletesWithoutRenamingAndTellsTheConfigurationPage) {
    OpenWithConfiguration();
    Choose(IDC_PROXY_LIST, "BRANCH");
    seams.AnswerBoxes({IDYES});
    server->ClearLog();
    gui::Click(page, IDC_PROXY_REMOVE);
    EXPECT_EQ(Box(0), "WARNING: Are you sure that you want to delete proxy BRANCH ?");
    EXPECT_EQ(Requests()[0], "1/6 BRANCH") << "no lock around the delete";
    // BRANCH has the flag 0, so removing it does not alter the authentication list and the
    // Configuration page need not be told.
    EXPECT_TRUE(notices.empty()) << "BRANCH was not in the authentication list";
    EXPECT_EQ(Items(IDC_PROXY_LIST), (S{"<ROAMING>", "UPSTREAM"}));
    // BRANCH was entry 1 of three. With it gone UPSTREAM moves up to 1, and that entry is
    // selected.
    EXPECT_EQ(Selected(IDC_PROXY_LIST), "UPSTREAM") << "the entry now at the same place";
    seams.ClearBoxes();

    server->ClearLog();
    seams.AnswerBoxes({IDYES});
    gui::Click(page, IDC_PROXY_REMOVE);
    // The longer question is asked because UPSTREAM has the flag 1; for the same reason its
    // removal sends a notice.
    EXPECT_EQ(Box(0),
              "WARNING: Deleting this proxy will also remove the proxy from the\n authentication list.\nAre you sure you "
              "want to delete proxy UPSTREAM ?");
    EXPECT_EQ(notices.size(), 1u);
    // A removal must not save the record that was on the page: a rename onto UPSTREAM would bring
    // the target back.
    for (const std::string& r : Requests()) EXPECT_NE(r.substr(0, 3), "1/9") << "no rename onto the deleted name";
    EXPECT_EQ(Items(IDC_PROXY_LIST), (S{"<ROAMING>"}));
    // UPSTREAM was entry 1 of two. Nothing takes its place, so the selection goes to entry 0.
    EXPECT_EQ(Selected(IDC_PROXY_LIST), "<ROAMING>") << "the last one removed: the first";
    seams.ClearBoxes();

    // A delete the server refuses keeps the entry and tells nobody.
    Fault(Refuse(1, 6, 2));
    // Two answers, used in order: Yes to the question, then OK to the error box, which is why the
    // error is Box(1).
    seams.AnswerBoxes({IDYES, IDOK});
    gui::Click(page, IDC_PROXY_REMOVE);
    EXPECT_EQ(Box(1), "MERIXCON Error: Error while saving settings.\n(0002: access denied)");
    EXPECT_EQ(Items(IDC_PROXY_LIST), (S{"<ROAMING>"}));
    EXPECT_EQ(notices.size(), 1u);
    seams.ClearBoxes();
    seams.AnswerBoxes({IDNO});
    gui::Click(page, IDC_PROXY_REMOVE);
    // After No the object must still be there, as it was after the refused delete.
    EXPECT_TRUE(server->Database().HasObject("++l-Proxy", "<ROAMING>"));
}

// UPSTREAM is stored with 3 retries and edited to 8. Yes saves the 8, No puts the 3 back on the
// page, and Cancel leaves the 8 on the page and the 3 on the server.
TEST_F(ProxyTest, TheLeaveQuestionAsOneTable) {
    struct Case {
        int answer;
        // The page's answer to PageCmdQueryLeave: 1 keeps the user on the page, 0 lets them leave.
        LONG_PTR stays;
        const char* shown;
        const char* stored;
    } const cases[] = {
        {IDYES, 0, "8", "8"},
        {IDNO, 0, "3", "3"},
        {IDCANCEL, 1, "8", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Open();
        Choose(IDC_PROXY_LIST, "UPSTREAM");
        gui::SetText(page, IDC_PROXY_RETRIES, "8");
        seams.AnswerBoxes({c.answer});
        SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
        // A dialog procedure leaves the result of a message in DWLP_MSGRESULT, so the answer is
        // read from there.
        EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), c.stays);
        EXPECT_EQ(Box(0), "Zerado Viviredavurir: Save settings for proxy UPSTREAM?");
        EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRIES), c.shown);
        EXPECT_EQ(StoredTarget("UPSTREAM", "Retry-Count"), U32(std::stoul(c.stored)));
        seams.ClearBoxes();
        Close();
    }

    // Cancel on a change of target keeps the edits on the target shown.
    Open();
    Choose(IDC_PROXY_LIST, "UPSTREAM");
    gui::SetText(page, IDC_PROXY_RETRIES, "8");
    seams.AnswerBoxes({IDCANCEL});
    Choose(IDC_PROXY_LIST, "BRANCH");
    // The list has already moved to BRANCH when the page is told of the change, so on Cancel the
    // page has to select UPSTREAM again.
    EXPECT_EQ(Selected(IDC_PROXY_LIST), "UPSTREAM");
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRIES), "8");
    EXPECT_TRUE(Modified());
}

TEST_F(ProxyTest, AFailedLoadResetsTheSavedCopyToo) {
    Open();
    Choose(IDC_PROXY_LIST, "UPSTREAM");
    // Fails the fourth of BRANCH's seven reads, after its address has been received. That the
    // address is nevertheless empty below shows that a partly loaded record is dropped as a whole.
    radsrv::ReplyFault fault = Refuse(1, 4, 3);
    fault.property = "Retry-Count";
    Fault(fault);
    seams.AnswerBoxes({IDOK});
    Choose(IDC_PROXY_LIST, "BRANCH");
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while loading settings.\n(0003: i/o error)");
    EXPECT_EQ(gui::Text(page, IDC_PROXY_ADDRESS), "") << "the record reset to its defaults";
    // The default 3, not BRANCH's stored 1; likewise the radio buttons show Forward although
    // BRANCH records locally.
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRIES), "3");
    EXPECT_EQ(Radio(), "100");
    EXPECT_TRUE(Enabled(IDC_PROXY_ADDRESS)) << "the controls stay enabled";
    gui::SetText(page, IDC_PROXY_RETRIES, "7");
    gui::Click(page, IDC_PROXY_RESET);
    EXPECT_EQ(gui::Text(page, IDC_PROXY_RETRIES), "3") << "not UPSTREAM's values";
    EXPECT_EQ(gui::Text(page, IDC_PROXY_ADDRESS), "");
}

TEST_F(ProxyTest, AFailedWriteEndsTheSaveBeforeTheRename) {
    Open();
    Choose(IDC_PROXY_LIST, "UPSTREAM");
    gui::SetText(page, IDC_PROXY_RETRIES, "7");
    // Takes UPSTREAM out of the authentication list, so a notice is due when the save gets far
    // enough to send it.
    gui::Click(page, IDC_PROXY_IN_AUTH_LIST);
    radsrv::ReplyFault fault = Refuse(1, 3, 3);
    fault.property = "Retry-Milliseconds";
    Fault(fault);
    seams.AnswerBoxes({IDOK});
    server->ClearLog();
    Save();
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while saving settings.\n(0003: i/o error)");
    // Retry-Milliseconds is refused, so the two properties after it are not sent. AcctSharedSecret
    // is not in the list because UPSTREAM has none. The second 1/6 removes the scratch object
    // before the lock is released.
    EXPECT_EQ(Requests(), (S{"10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch SharedSecret",
                             "1/3 scratch IPAddress", "1/3 scratch Retry-Count", "1/3 scratch Retry-Milliseconds",
                             "1/6 scratch", "10/2"}))
        << "the scratch object deleted, the lock released, no rename";
    EXPECT_FALSE(server->Database().HasObject("++l-Proxy", kScratchObjectName));
    // The 7 had already been written, but to the scratch object.
    EXPECT_EQ(StoredTarget("UPSTREAM", "Retry-Count"), U32(3)) << "the target untouched";
    EXPECT_TRUE(Modified());
    // The flag stands for a notice still owed to the Configuration page. Clearing it here would
    // let the next successful save change the list without telling that page.
    EXPECT_TRUE(gProxyListFlagChanged) << "no notice was sent, none is forgotten";
}

TEST_F(ProxyTest, TheSecretDialogEditsTheTargetsSecretUnderItsOwnHelp) {
    gServerCaps = 0x4;
    Open();
    Choose(IDC_PROXY_LIST, "UPSTREAM");
    seams.DriveModal(IDD_SHARED_SECRET, {
                                            [](HWND d) {
                                                EXPECT_EQ(HelpSetContext(kProxySecretHelp), kProxySecretHelp);
                                                // The stored secret is unmasked into the edit field;
                                                // the text typed next replaces it.
                                                EXPECT_EQ(gui::Text(d, IDC_SECRET_MASKED), "proxy-secret")
                                                    << "shown where the server allows it";
                                                EXPECT_EQ(SendDlgItemMessageA(d, IDC_SECRET_MASKED, EM_GETLIMITTEXT, 0, 0), 127);
                                                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_SECRET_VALIDATE)));
                                                gui::SaveScreenshot(d, "proxy_shared_secret_dialog");
                                                gui::SetText(d, IDC_SECRET_MASKED, "replaced");
                                            },
                                            [](HWND d) { gui::Click(d, IDOK); },
                                        });
    gui::Click(page, IDC_EDIT_SECRET);
    EXPECT_EQ(HelpSetContext(0), kProxyHelp);
    EXPECT_TRUE(Modified()) << "Set marks the Proxy page modified";
    server->ClearLog();
    Save();
    EXPECT_EQ(Unmasked(StoredTarget("UPSTREAM", "SharedSecret")), "replaced");

    // No accounting secret stored: Validate is disabled.
    seams.DriveModal(IDD_SHARED_SECRET, {
                                            [](HWND d) {
                                                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_SECRET_VALIDATE)));
                                                gui::Click(d, IDCANCEL);
                                            },
                                        });
    // The button for the accounting secret is disabled until this box is checked.
    gui::Click(page, IDC_USE_ACCT_SECRET);
    gui::Click(page, IDC_EDIT_ACCT_SECRET);
    // Cancel must leave the record alone: UPSTREAM was loaded without an accounting secret, and
    // its salt is still 0.
    EXPECT_EQ(gProxyRecord.acctSharedSecret.salt, 0u);
}

TEST_F(ProxyTest, PageResetMakesTheNextActivationListAgain) {
    Open();
    // Put straight into the database, so the page has no way of knowing about the new target until
    // it lists again.
    server->Database().Create("++l-Proxy", "NEWER", nullptr, nullptr);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_TRUE(Log().empty()) << "loaded: an activation only sets the help context";
    // The reset alone does not have to refresh anything; the activation after it does the listing.
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Items(IDC_PROXY_LIST), (S{"<ROAMING>", "BRANCH", "NEWER", "UPSTREAM"}));
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    SendMessageA(page, WM_COMMAND, CmdHelp, 0);
    // Help is shut down before the assertion, which would leave the test early if it failed.
    HelpQuit();
    ASSERT_GE(seams.HelpCalls().size(), 1u);
    EXPECT_EQ(seams.HelpCalls()[0].command, UINT(HELP_CONTEXT));
    // The context is the one set by the activation above, so Help opens at the Proxy page's topic.
    EXPECT_EQ(seams.HelpCalls()[0].data, ULONG_PTR(kProxyHelp));
}
