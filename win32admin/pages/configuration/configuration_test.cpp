// The Configuration page in a real window against the stand-in server over
// the real pipe, driven by control id: where the method list comes from
// and how it is written back, the method buttons, the validation table,
// the reject messages, tunnel-name parsing, failed writes, Reset, the leave
// question, the Proxy page's notice and the drawing of the method lines.
#include "configuration/configuration.h"

#include <string>
#include <vector>

#include "resource.h"
#include "testing/editorpage_fixture.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "wire/connection.h"

namespace {

using S = std::vector<std::string>;

// Auth-Order is a little-endian 16-bit count followed by that many 16-bit method codes: 02 00 is
// two methods, 0a 00 is SecurID User and 00 00 is Native User. This order differs on purpose from
// the method service's own active list, so a test can tell from the list shown which source was
// used. The doubled backslashes reach the loader as a written-out \r\n, which it turns into a real
// line break.
const char kPolicy[] =
    "object Policy Auth-Info\n"
    "    Auth-Order = hex 02 00 0a 00 00 00\n"
    "object Policy Log-Info\n"
    "    Log-Max-Days = u32 30\n"
    "object Policy Tunnel-Info\n"
    "    Tunnel-Type = u32 2\n"
    "    Tunnel-Delimiter = text %\n"
    "object Messages Unknown-User-Msg\n"
    "    Message-Text = raw Unknown user.\n"
    "object Messages Lists-Mismatch-Msg\n"
    "    Message-Text = raw Mismatch.\n"
    "object Messages Invalid-List-Msg\n"
    "    Message-Text = raw Invalid.\\r\\nCall us.\n"
    "object Messages Default-Reject-Msg\n"
    "    Message-Text = raw Access denied.\n";

// The comparison is exact, so the order here is the order in which the page sends its reads.
// Auth-Order is absent because it is read only when the method service gives no active methods.
// The default reject message is read first although the unknown-user message is the one shown
// first.
const S kReads = {"1/4 Log-Info Log-Max-Days",
                  "1/4 Tunnel-Info Tunnel-Type",
                  "1/4 Tunnel-Info Tunnel-Delimiter",
                  "1/4 Default-Reject-Msg Message-Text",
                  "1/4 Unknown-User-Msg Message-Text",
                  "1/4 Lists-Mismatch-Msg Message-Text",
                  "1/4 Invalid-List-Msg Message-Text"};

// The four bytes as stored, lowest first: 999 is 0x3E7 and gives E7 03 00 00. The last byte needs
// no mask, as the shift by 24 leaves only eight bits.
std::string U32(u32 v) { return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }

// The page keeps its state in the global gConfig, not in its window, so a page left open or lists
// left behind would reach into the next test.
struct ConfigurationTest : EditorPageTest {
    void SetUp() override {
        EditorPageTest::SetUp();
        gPlatformMask = 4;
        // This value decides the method list when no Auth-Order is stored: 0 gives four methods
        // and 0x43 gives ten. It is put back to 0 in TearDown because one test changes it.
        gServerCaps = 0;
    }
    void TearDown() override {
        // The checks below hold only once the page is gone, so closing comes first. Tests that
        // close the page at the end of each table row get here with none open, so a repeated Close
        // must do no harm.
        Close();
        EXPECT_EQ(gConfig.methods.entries, nullptr) << "the page frees its lists";
        EXPECT_EQ(gConfig.methodNames, nullptr);
        gServerCaps = 0;
        EditorPageTest::TearDown();
    }
    void Open(const std::string& config = kPolicy) {
        OpenPage(config, IDD_CONFIGURATION, ConfigurationPageProc, "Configuration");
    }
    // The state of the Save button stands for the modified flag, so the tests check what a user
    // would see.
    bool Modified() const { return Enabled(IDC_CONFIG_SAVE); }
    // "+Name" active, "-Name" inactive, as the list shows them.
    S Methods() const {
        S out;
        const S lines = Items(IDC_METHOD_LIST, true);
        for (size_t i = 0; i < lines.size(); ++i) out.push_back((i < gConfig.methods.activeCount ? "+" : "-") + lines[i]);
        return out;
    }
    // LB_SETCURSEL sends no notification to the parent, so LBN_SELCHANGE is sent by hand. Without
    // it the page would not bring its method buttons up to date.
    void SelectMethod(int line) {
        SendDlgItemMessageA(page, IDC_METHOD_LIST, LB_SETCURSEL, line, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_METHOD_LIST, LBN_SELCHANGE), LPARAM(GetDlgItem(page, IDC_METHOD_LIST)));
    }
    // One digit per button in the order up, down, activate, deactivate: "0101" means that only
    // down and deactivate can be pressed.
    std::string Buttons() const {
        std::string s;
        for (int id : {IDC_METHOD_UP, IDC_METHOD_DOWN, IDC_METHOD_ACTIVATE, IDC_METHOD_DEACTIVATE})
            s += Enabled(id) ? "1" : "0";
        return s;
    }
    void Save() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after Save still run.
        ASSERT_TRUE(Modified());
        gui::Click(page, IDC_CONFIG_SAVE);
    }
    // Text typed into an edit: replaces its text as a person would (a
    // multi-line edit notifies no change for WM_SETTEXT).
    void Type(int id, const char* text) {
        // Selects the whole text, so the replacement takes its place; an empty string therefore
        // clears the edit.
        SendDlgItemMessageA(page, id, EM_SETSEL, 0, -1);
        SendDlgItemMessageA(page, id, EM_REPLACESEL, TRUE, LPARAM(text));
    }
    // Marks the page modified as typing would.
    void Touch() {
        // Ends on 30, the value the test configurations store, so the save that follows writes the
        // same days and only the modified flag has changed.
        gui::SetText(page, IDC_LOG_DAYS, "31");
        gui::SetText(page, IDC_LOG_DAYS, "30");
    }
    static std::string Message(const char* object) { return Stored("Messages", object, "Message-Text"); }
    // Leaves the page as the main window asks: 0 may leave, 1 stays.
    LONG_PTR QueryLeave() {
        // A dialog procedure's own return value only says whether it handled the message, so the
        // answer is read from DWLP_MSGRESULT. The page may show boxes and save before this
        // returns, so box answers must be queued beforehand.
        SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
        return GetWindowLongPtrA(page, DWLP_MSGRESULT);
    }
};

}  // namespace

TEST_F(ConfigurationTest, TheFirstActivationReadsEverySettingWithoutTheLock) {
    // Open does not serve here, because the log after it no longer holds the page's first reads:
    // in the table test below, the first request found after Open is already the save's.
    Load(kPolicy);
    host = gui::HostPage(IDD_CONFIGURATION, ConfigurationPageProc, "Configuration");
    page = host.page;
    ASSERT_NE(page, nullptr);
    // 12/3 asks for the active methods and 12/4 for the inactive ones.
    S expected = {"12/3", "12/4"};
    expected.insert(expected.end(), kReads.begin(), kReads.end());
    EXPECT_EQ(Requests(), expected) << "no lock, no scratch object";
    // The active lines are the service's and not the SecurID User, Native User order stored in
    // kPolicy.
    EXPECT_EQ(Methods(), (S{"+Native User", "+NT Domain User", "-NT Domain Group", "-SecurID User"}));
    EXPECT_TRUE(gConfig.methodsFromServer);
    EXPECT_EQ(gui::Text(page, IDC_LOG_DAYS), "30");
    EXPECT_TRUE(gui::Checked(page, IDC_TUNNEL_SUFFIX));
    EXPECT_FALSE(gui::Checked(page, IDC_TUNNEL_PREFIX));
    EXPECT_FALSE(gui::Checked(page, IDC_TUNNEL_PARSE_NONE));
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DELIMITER), "%");
    EXPECT_TRUE(Enabled(IDC_TUNNEL_DELIMITER));
    EXPECT_TRUE(gui::Checked(page, IDC_MSG_UNKNOWN_USER)) << "the first message shown";
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Unknown user.");
    EXPECT_EQ(Buttons(), "0000") << "nothing selected";
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Enabled(IDC_CONFIG_RESET));
    // HelpSetContext returns the context it replaces, so this reads the current one at the cost of
    // setting it to 0.
    EXPECT_EQ(HelpSetContext(0), kConfigurationHelp);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_LOG_DAYS, EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_TUNNEL_DELIMITER, EM_GETLIMITTEXT, 0, 0), 63);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_REJECT_TEXT, EM_GETLIMITTEXT, 0, 0), 1024);
    SelectMethod(1);
    gui::SaveScreenshot(host.top, "configuration_page");

    server->ClearLog();
    // Activating again is not enough to cause a read; that takes a reset, a discard or a notice
    // from the Proxy page first.
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_TRUE(Log().empty()) << "read once";
}

TEST_F(ConfigurationTest, TheMethodListSourceAndWhatSaveWritesBackAsOneTable) {
    // Each row fixes where the list comes from and follows it through to the save. Active names
    // from the service are used as they are and saved through 12/5. If the service refuses or
    // names none, the stored Auth-Order is used, and without one a default list made from the
    // capabilities; both of these are saved as Auth-Order.
    struct Case {
        const char* what;
        bool service;        // the method service names active methods
        bool refuseService;  // operation 3 is refused
        // Codes the page cannot offer are dropped and the count is made to fit. "03 00 63 00 0f 00
        // 0c 00" holds 99, 15 and 12, of which only 12 is kept, so the save writes 01 00 0c 00. A
        // count of 9 with only two codes behind it reads those two and is saved as 2.
        const char* order;   // the stored Auth-Order, nullptr: none
        // With no stored order, every method the capabilities allow is active. For 0x43 the codes
        // are 0 and 6 to 14, ten in all, so the written value starts with 0a 00.
        u32 caps;
        // When the list comes from Auth-Order, the methods on offer that it does not name follow
        // as inactive lines.
        S shown;
        // The names are each ended by a NUL, with one more NUL after the last: 11 + 1 + 14 + 1 + 1
        // makes 28 bytes. The explicit length is needed because a string built from the literal
        // alone would stop at the first NUL.
        std::string written;  // operation 5's names, or Auth-Order's bytes
    } const cases[] = {
        {"the method service", true, false, "02 00 0a 00 00 00", 0,
         {"+Native User", "+NT Domain User", "-NT Domain Group", "-SecurID User"},
         std::string("Native User\0NT Domain User\0\0", 28)},
        {"an empty active list: Auth-Order", false, false, "02 00 0a 00 00 00", 0,
         {"+SecurID User", "+Native User", "-SecurID Prefix", "-SecurID Suffix"}, Bytes({2, 0, 10, 0, 0, 0})},
        {"a refused service: Auth-Order", true, true, "01 00 0b 00", 0,
         {"+SecurID Prefix", "-Native User", "-SecurID User", "-SecurID Suffix"}, Bytes({1, 0, 11, 0})},
        {"no Auth-Order, caps 0", false, false, nullptr, 0,
         {"+Native User", "+SecurID User", "+SecurID Prefix", "+SecurID Suffix"},
         Bytes({4, 0, 0, 0, 10, 0, 11, 0, 12, 0})},
        {"no Auth-Order, caps 0x43", false, false, nullptr, 0x43,
         {"+Native User", "+NT Domain User", "+NT Domain Group", "+NT Host User", "+NT Host Group", "+SecurID User",
          "+SecurID Prefix", "+SecurID Suffix", "+Unix User", "+Unix Group"},
         Bytes({10, 0, 0, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0})},
        {"an unknown code and a TACACS+ code are skipped", false, false, "03 00 63 00 0f 00 0c 00", 0,
         {"+SecurID Suffix", "-Native User", "-SecurID User", "-SecurID Prefix"}, Bytes({1, 0, 12, 0})},
        {"a count beyond the bytes received", false, false, "09 00 0b 00 00 00", 0,
         {"+SecurID Prefix", "+Native User", "-SecurID User", "-SecurID Suffix"}, Bytes({2, 0, 11, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same server serves all rows, so its settings go back to their defaults before this
        // row changes them. Settings, faults and capabilities must be in place before Open, which
        // does the reading.
        server->Settings() = radsrv::ServerSettings();
        if (!c.service) server->Settings().activeMethods.clear();
        // A refusal of the active list is not an error to the user: the page falls back to
        // Auth-Order, and the check after Open expects no box.
        if (c.refuseService) Fault(Refuse(12, 3, 0x6A));
        gServerCaps = c.caps;
        std::string config = "object Policy Log-Info\n    Log-Max-Days = u32 30\n";
        if (c.order) config += std::string("object Policy Auth-Info\n    Auth-Order = hex ") + c.order + "\n";
        Open(config);
        EXPECT_EQ(Methods(), c.shown);
        EXPECT_TRUE(seams.Boxes().empty()) << Box(0);
        // Nothing has been edited yet and Save is disabled on an unmodified page, so the page has
        // to be touched first.
        Touch();
        Save();
        const S requests = Requests();
        if (c.service && !c.refuseService) {
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests[0], "12/5");
            // The log is held in a local because Find returns a pointer that is used in the lines
            // after it.
            const auto log = Log();
            const radsrv::WireField* names = log[0].Find(5);
            ASSERT_NE(names, nullptr);
            EXPECT_EQ(std::string(names->data.begin(), names->data.end()), c.written);
        } else {
            ASSERT_GE(requests.size(), 2u);
            EXPECT_EQ(requests[0], "1/6 Auth-Info") << "deleted first, its result unchecked";
            EXPECT_EQ(requests[1], "1/3 Auth-Info Auth-Order");
            EXPECT_EQ(Written("Auth-Order"), c.written);
            EXPECT_EQ(Stored("Policy", "Auth-Info", "Auth-Order"), c.written) << "the object made again";
        }
        EXPECT_FALSE(Modified());
        // Closes the page so that the next row opens a new one that reads its own settings.
        Close();
    }
}

TEST_F(ConfigurationTest, AFailedReadOfTheInactiveMethodsLeavesTheListEmptyWithItsBox) {
    // Here the active names have already arrived when the second request fails. The page shows
    // neither half a list nor the Auth-Order fallback, unlike when 12/3 itself is refused.
    Fault(Refuse(12, 4, 3));
    seams.AnswerBoxes({IDOK});
    Open();
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while loading settings.\n(0003: i/o error)");
    EXPECT_TRUE(Methods().empty());
    EXPECT_EQ(gui::Text(page, IDC_LOG_DAYS), "30") << "the other settings are read";
    seams.ClearBoxes();

    // Read again after a notice: the same failure keeps the list read before.
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // A fault is used up by one request: this read succeeds without anything having been cleared,
    // and the fault has to be set again for the next failure.
    ASSERT_EQ(Methods().size(), 4u);
    Fault(Refuse(12, 4, 3));
    seams.AnswerBoxes({IDOK});
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // A failed read must not cost the list already on show, so the old entries may be given up
    // only after both requests have succeeded.
    EXPECT_EQ(Methods(), (S{"+Native User", "+NT Domain User", "-NT Domain Group", "-SecurID User"}));
}

TEST_F(ConfigurationTest, TheMethodButtonsMoveActivateAndDeactivate) {
    server->Settings().activeMethods = {"A", "B", "C"};
    server->Settings().inactiveMethods = {"X", "Y"};
    Open();
    const struct {
        int line;
        const char* buttons;  // up, down, activate, deactivate
    } states[] = {{0, "0101"}, {1, "1101"}, {2, "1001"}, {3, "0010"}, {4, "0010"}};
    for (const auto& s : states) {
        SelectMethod(s.line);
        EXPECT_EQ(Buttons(), s.buttons) << "line " << s.line << ": the last active one never moves down";
    }
    EXPECT_FALSE(Modified()) << "a selection is no change";

    SelectMethod(2);
    gui::Click(page, IDC_METHOD_UP);
    EXPECT_EQ(Methods(), (S{"+A", "+C", "+B", "-X", "-Y"}));
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_METHOD_LIST, LB_GETCURSEL, 0, 0), 1) << "the moved line selected";
    EXPECT_TRUE(Modified());
    SelectMethod(4);
    gui::Click(page, IDC_METHOD_ACTIVATE);
    EXPECT_EQ(Methods(), (S{"+Y", "+A", "+C", "+B", "-X"})) << "to the top";
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_METHOD_LIST, LB_GETCURSEL, 0, 0), 0);
    SelectMethod(1);
    // The focus is set by hand so that the check below means something. Windows leaves the focus
    // on a window that gets disabled, where the keyboard would do nothing, so the page has to move
    // it.
    SetFocus(gui::Item(page, IDC_METHOD_DEACTIVATE));
    gui::Click(page, IDC_METHOD_DEACTIVATE);
    EXPECT_EQ(Methods(), (S{"+Y", "+C", "+B", "-X", "-A"})) << "to the very end";
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_METHOD_LIST, LB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(Buttons(), "0010");
    EXPECT_EQ(gui::FocusId(), IDC_METHOD_LIST) << "the focus leaves the button that is disabled";
    SelectMethod(2);
    gui::Click(page, IDC_METHOD_DOWN);
    EXPECT_EQ(Methods(), (S{"+Y", "+C", "+B", "-X", "-A"})) << "disabled: nothing moves";

    server->ClearLog();
    Save();
    const auto log = Log();
    EXPECT_EQ(log[0].service, 12);
    // Only the active names are sent; X and A appear nowhere in the data.
    const radsrv::WireField* names = log[0].Find(5);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(std::string(names->data.begin(), names->data.end()), std::string("Y\0C\0B\0\0", 7));
    EXPECT_EQ(server->Settings().activeMethods, (S{"Y", "C", "B"}));
}

TEST_F(ConfigurationTest, AnEmptyActiveListIsNeverSavedAndLeavingAsksToDiscard) {
    Open();
    for (int i = 0; i < 2; ++i) {
        SelectMethod(0);
        gui::Click(page, IDC_METHOD_DEACTIVATE);
    }
    EXPECT_EQ(gConfig.methods.activeCount, 0);
    server->ClearLog();
    seams.AnswerBoxes({IDOK});
    // Save stays enabled with an empty list; the refusal comes on the click, before any request is
    // sent.
    Save();
    EXPECT_EQ(Box(0), "MERIXCON Error: Cannot save configuration with empty authentication list!");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Modified());
    seams.ClearBoxes();

    // The usual question offers to save, which is impossible here, so this one offers only to
    // discard or to stay.
    seams.AnswerBoxes({IDNO});
    EXPECT_EQ(QueryLeave(), 1) << "No stays";
    EXPECT_EQ(Box(0), "MERIXCON Warning: Authentication list is empty.\nDiscard all configuration changes?");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_YESNO | MB_ICONERROR));
    seams.ClearBoxes();
    seams.AnswerBoxes({IDYES});
    EXPECT_EQ(QueryLeave(), 0) << "Yes leaves";
    EXPECT_TRUE(Log().empty()) << "nothing written";
    // Discarding does not restore the old values at once; it makes the next activation read them
    // from the server.
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Methods(), (S{"+Native User", "+NT Domain User", "-NT Domain Group", "-SecurID User"}))
        << "everything read again";
    EXPECT_FALSE(Modified());
}

TEST_F(ConfigurationTest, TheValidationTable) {
    struct Case {
        // An empty text counts as 0 and is shown as "0" after the save. A letter or a sign is
        // refused.
        const char* days;
        int type;  // radio id
        // Trailing blanks are cut off before the check: "@  " is stored as "@", while three blanks
        // become empty and are refused. A blank in front or in the middle is refused. With the
        // type None the text is not checked, and a lone NUL is stored in its place.
        const char* delimiter;
        const char* box;  // nullptr: saved
        std::string storedDays;
        // The delimiter is stored with its ending NUL, unlike the reject messages, which are
        // stored without one.
        std::string storedDelimiter;
    } const cases[] = {
        {"999", IDC_TUNNEL_SUFFIX, "%", nullptr, U32(999), std::string("%\0", 2)},
        {"", IDC_TUNNEL_SUFFIX, "%", nullptr, U32(0), std::string("%\0", 2)},
        {"1a", IDC_TUNNEL_SUFFIX, "%", "Number of days for which to keep log files must be between 0 and 999", "", ""},
        {"-1", IDC_TUNNEL_SUFFIX, "%", "Number of days for which to keep log files must be between 0 and 999", "", ""},
        {"7", IDC_TUNNEL_PREFIX, " @",
         "Tunnel delimiter must consist of one or more characters and cannot include blanks", "", ""},
        {"7", IDC_TUNNEL_PREFIX, "a b",
         "Tunnel delimiter must consist of one or more characters and cannot include blanks", "", ""},
        {"7", IDC_TUNNEL_PREFIX, "   ",
         "Tunnel delimiter must consist of one or more characters and cannot include blanks", "", ""},
        {"7", IDC_TUNNEL_PREFIX, "@  ", nullptr, U32(7), std::string("@\0", 2)},
        {"7", IDC_TUNNEL_PARSE_NONE, "a b", nullptr, U32(7), std::string("\0", 1)},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.days) + " / '" + c.delimiter + "'");
        // Puts the original policy back on the server and makes the page read it, so no row sees
        // what an earlier one saved or left typed.
        Load(kPolicy);
        SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
        SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
        // Choosing the type already set is no change, so another type is clicked first and the
        // click on the wanted one is a real switch in every row.
        gui::Click(page, c.type == IDC_TUNNEL_PARSE_NONE ? IDC_TUNNEL_PREFIX : IDC_TUNNEL_PARSE_NONE);
        gui::Click(page, c.type);
        gui::SetText(page, IDC_TUNNEL_DELIMITER, c.delimiter);
        SendDlgItemMessageA(page, IDC_LOG_DAYS, EM_LIMITTEXT, 8, 0);
        gui::SetText(page, IDC_LOG_DAYS, c.days);
        server->ClearLog();
        if (c.box) seams.AnswerBoxes({IDOK});
        Save();
        if (c.box) {
            EXPECT_EQ(Box(0), std::string("ERROR: ") + c.box);
            // The box must belong to the page so that it blocks the right window.
            EXPECT_EQ(seams.Boxes()[0].owner, page);
            EXPECT_TRUE(Log().empty()) << "nothing written";
            EXPECT_TRUE(Modified());
        } else {
            EXPECT_TRUE(seams.Boxes().empty()) << Box(0);
            EXPECT_EQ(Stored("Policy", "Log-Info", "Log-Max-Days"), c.storedDays);
            EXPECT_EQ(Stored("Policy", "Tunnel-Info", "Tunnel-Delimiter"), c.storedDelimiter);
            EXPECT_EQ(gui::Text(page, IDC_LOG_DAYS), c.days[0] ? c.days : "0") << "the value written back";
            EXPECT_FALSE(Modified());
        }
        seams.ClearBoxes();
    }
    // "None" stored a single NUL: read again it shows "@", disabled.
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // This relies on the last row of the table being the one with None; a row added after it would
    // change what is read here.
    EXPECT_TRUE(gui::Checked(page, IDC_TUNNEL_PARSE_NONE));
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DELIMITER), "@");
    EXPECT_FALSE(Enabled(IDC_TUNNEL_DELIMITER));
    EXPECT_EQ(Stored("Policy", "Tunnel-Info", "Tunnel-Type"), U32(0));
}

TEST_F(ConfigurationTest, RejectMessagesSwitchWithoutModifyingAndAClearedOneIsDeleted) {
    Open();
    Type(IDC_REJECT_TEXT, "Who are you?");
    EXPECT_TRUE(Modified());
    gui::Click(page, IDC_CONFIG_RESET);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Unknown user.");
    EXPECT_FALSE(Modified());

    // Switching fills the edit from the program, which raises the same change notification as
    // typing, so the page has to tell the two apart.
    gui::Click(page, IDC_MSG_DEFAULT_REJECT);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Access denied.");
    gui::Click(page, IDC_MSG_UNKNOWN_USER);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Unknown user.");
    EXPECT_FALSE(Modified()) << "switching alone is no change";

    Type(IDC_REJECT_TEXT, "Who are you?");
    // The text typed so far must be stored under the message being left before the next one is
    // shown, or the first edit would be lost.
    gui::Click(page, IDC_MSG_DEFAULT_REJECT);
    Type(IDC_REJECT_TEXT, "No.");
    gui::Click(page, IDC_MSG_UNKNOWN_USER);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Who are you?") << "both edits kept";
    gui::Click(page, IDC_MSG_LISTS_MISMATCH);
    Type(IDC_REJECT_TEXT, "");
    gui::Click(page, IDC_MSG_INVALID_LIST);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Invalid.\r\nCall us.");
    server->ClearLog();
    Save();
    // All four message objects are deleted before any is written, and then only those with a text
    // are written. Lists-Mismatch-Msg thus has a 1/6 but no 1/3, while Invalid-List-Msg is written
    // again although nobody changed it.
    EXPECT_EQ(Requests(), (S{"12/5", "1/3 Log-Info Log-Max-Days", "1/3 Tunnel-Info Tunnel-Type",
                             "1/3 Tunnel-Info Tunnel-Delimiter", "1/6 Default-Reject-Msg", "1/6 Unknown-User-Msg",
                             "1/6 Lists-Mismatch-Msg", "1/6 Invalid-List-Msg", "1/3 Default-Reject-Msg Message-Text",
                             "1/3 Unknown-User-Msg Message-Text", "1/3 Invalid-List-Msg Message-Text"}));
    EXPECT_EQ(Message("Default-Reject-Msg"), "No.") << "no NUL stored";
    EXPECT_EQ(Message("Unknown-User-Msg"), "Who are you?");
    EXPECT_EQ(Message("Invalid-List-Msg"), "Invalid.\r\nCall us.");
    EXPECT_FALSE(server->Database().HasObject("Messages", "Lists-Mismatch-Msg")) << "a cleared text is deleted";
    EXPECT_TRUE(gui::Checked(page, IDC_MSG_INVALID_LIST)) << "the message edited stays the one shown";
    EXPECT_FALSE(Modified());

    // Read again: the deleted message is an empty text, the rest are read.
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // A message object that does not exist is read as an empty text and not reported as an error.
    EXPECT_TRUE(seams.Boxes().empty()) << Box(0);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Invalid.\r\nCall us.");
    gui::Click(page, IDC_MSG_LISTS_MISMATCH);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "");
    gui::Click(page, IDC_MSG_DEFAULT_REJECT);
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "No.");
}

TEST_F(ConfigurationTest, AFailedDaysWriteStopsThePolicyStepButTheMessagesAreStillWritten) {
    Open();
    gui::SetText(page, IDC_LOG_DAYS, "45");
    Type(IDC_REJECT_TEXT, "Go away.");
    radsrv::ReplyFault fault = Refuse(1, 3, 3);
    // Limits the fault to this one property; the other 1/3 writes, those of the messages among
    // them, must go through.
    fault.property = "Log-Max-Days";
    Fault(fault);
    seams.AnswerBoxes({IDOK});
    server->ClearLog();
    Save();
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while saving settings.\n(0003: i/o error)");
    EXPECT_EQ(seams.Boxes().size(), 1u);
    // The days are written before the tunnel settings, so a failure there leaves both tunnel
    // values unwritten.
    EXPECT_EQ(Written("Tunnel-Type"), "(not written)") << "the policy step stopped";
    EXPECT_EQ(Message("Unknown-User-Msg"), "Go away.") << "the messages step ran";
    EXPECT_TRUE(Modified()) << "the server lacks the days: still modified";
    seams.ClearBoxes();

    // Reset brings back the saved days, and the messages as they were saved.
    gui::Click(page, IDC_CONFIG_RESET);
    // Each step has its own saved state: the days failed and go back to 30, while the messages
    // were stored and their new text is now what Reset returns to.
    EXPECT_EQ(gui::Text(page, IDC_LOG_DAYS), "30");
    EXPECT_EQ(gui::Text(page, IDC_REJECT_TEXT), "Go away.");
}

TEST_F(ConfigurationTest, ResetShowsOnlyTheSavedTunnelTypeAndTheSavedOrder) {
    Open();
    gui::Click(page, IDC_TUNNEL_PREFIX);
    EXPECT_TRUE(Modified()) << "the type changed";
    SelectMethod(1);
    gui::Click(page, IDC_METHOD_UP);
    gui::Click(page, IDC_CONFIG_RESET);
    EXPECT_TRUE(gui::Checked(page, IDC_TUNNEL_SUFFIX));
    EXPECT_FALSE(gui::Checked(page, IDC_TUNNEL_PREFIX));
    EXPECT_FALSE(gui::Checked(page, IDC_TUNNEL_PARSE_NONE));
    EXPECT_EQ(Methods(), (S{"+Native User", "+NT Domain User", "-NT Domain Group", "-SecurID User"}));
    EXPECT_FALSE(Modified());

    // The same type again is no change; "None" disables the delimiter.
    gui::Click(page, IDC_TUNNEL_SUFFIX);
    EXPECT_FALSE(Modified());
    gui::Click(page, IDC_TUNNEL_PARSE_NONE);
    EXPECT_FALSE(Enabled(IDC_TUNNEL_DELIMITER));
    // Emptied while disabled, which is allowed because None ignores the delimiter. Choosing Prefix
    // needs one again, and the page fills it in.
    gui::SetText(page, IDC_TUNNEL_DELIMITER, "");
    gui::Click(page, IDC_TUNNEL_PREFIX);
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DELIMITER), "@") << "an empty delimiter becomes @";
    EXPECT_TRUE(Enabled(IDC_TUNNEL_DELIMITER));
}

TEST_F(ConfigurationTest, TheLeaveQuestionAsOneTable) {
    struct Case {
        int answer;
        bool fault;  // the days write fails
        // The same values as QueryLeave: 0 lets the page go and 1 keeps it.
        LONG_PTR stays;
        bool written;
        bool readAgain;  // the next activation reads everything
    } const cases[] = {
        {IDYES, false, 0, true, false},
        {IDYES, true, 1, false, false},
        {IDNO, false, 0, false, true},
        {IDCANCEL, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Open();
        gui::SetText(page, IDC_LOG_DAYS, "45");
        if (c.fault) {
            radsrv::ReplyFault fault = Refuse(1, 3, 3);
            fault.property = "Log-Max-Days";
            Fault(fault);
            // The answers are used in order: the first is for the question, the second for the
            // error box of the failed write.
            seams.AnswerBoxes({c.answer, IDOK});
        } else {
            seams.AnswerBoxes({c.answer});
        }
        EXPECT_EQ(QueryLeave(), c.stays);
        EXPECT_EQ(Box(0), "MERIXCON Warning: Save configuration settings?");
        EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
        // Open loads kPolicy again for each row, so the 45 saved by the first row does not show up
        // in the later ones.
        EXPECT_EQ(Stored("Policy", "Log-Info", "Log-Max-Days"), U32(c.written ? 45 : 30));
        seams.ClearBoxes();
        server->ClearLog();
        SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
        EXPECT_EQ(!Log().empty(), c.readAgain);
        // Yes leaves 45 both stored and shown. No reads the stored 30 again. After a failed save
        // or Cancel the page still shows the 45 typed but not stored.
        EXPECT_EQ(gui::Text(page, IDC_LOG_DAYS), c.readAgain || c.written ? (c.written ? "45" : "30") : "45");
        Close();
    }
}

TEST_F(ConfigurationTest, TheProxyPagesNoticeMakesTheNextActivationReadAgain) {
    Open();
    EXPECT_EQ(ConfigProxyMethodAdded("UPSTREAM"), 0);
    // The notice only marks the list as out of date. The new name appears because the test adds it
    // to the server, where the next activation finds it.
    server->Settings().activeMethods.push_back("UPSTREAM");
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Methods(), (S{"+Native User", "+NT Domain User", "+UPSTREAM", "-NT Domain Group", "-SecurID User"}));
    server->ClearLog();
    EXPECT_EQ(ConfigProxyMethodRemoved("UPSTREAM"), 0);
    EXPECT_TRUE(Log().empty()) << "the notice itself reads nothing";
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // A removal has the same effect: the activation starts again with the request for the active
    // methods.
    EXPECT_EQ(Requests()[0], "12/3");
}

TEST_F(ConfigurationTest, ActiveLinesAreBlackInactiveOnesGreyAndASelectionInverts) {
    // Wide letters give enough coloured pixels to count.
    server->Settings().activeMethods = {"WWWWWWWW"};
    server->Settings().inactiveMethods = {"MMMMMMMM"};
    Open();
    HWND list = GetDlgItem(page, IDC_METHOD_LIST);
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, 0, LPARAM(&item));
    const int width = item.right - item.left, height = item.bottom - item.top;
    BITMAPINFO info{};
    // The negative height puts the top row first, and at 32 bits a pixel the rows have no padding,
    // so the bitmap can be read as one array of width times height.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    SelectObject(dc, HGDIOBJ(SendMessageA(list, WM_GETFONT, 0, 0)));
    // Sends the page the message the list box would send, but with a memory bitmap as the target,
    // so the result does not depend on what is visible on screen.
    auto draw = [&](UINT id, UINT action, UINT state) {
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_LISTBOX;
        d.CtlID = IDC_METHOD_LIST;
        d.itemID = id;
        d.itemAction = action;
        d.itemState = state;
        d.hwndItem = list;
        d.hDC = dc;
        d.rcItem = {0, 0, width, height};
        SendMessageA(page, WM_DRAWITEM, IDC_METHOD_LIST, LPARAM(&d));
        // GDI may hold drawing calls back in a batch; the pixels may be read directly only after a
        // flush.
        GdiFlush();
    };
    auto count = [&](COLORREF colour) {
        // A COLORREF has red in its lowest byte, while a pixel of the bitmap has blue there:
        // RGB(1, 2, 3) is 0x030201 as a COLORREF and 0x010203 in the bitmap. The mask below drops
        // the unused top byte.
        const u32 want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        int n = 0;
        for (int i = 0; i < width * height; ++i) n += (static_cast<u32*>(bits)[i] & 0xFFFFFF) == want;
        return n;
    };
    const COLORREF black = RGB(0, 0, 0), grey = GetSysColor(COLOR_GRAYTEXT), window = GetSysColor(COLOR_WINDOW);
    // The colours come from the system, and if the two were equal the counts could not tell active
    // from inactive.
    ASSERT_NE(grey, black);
    draw(0, ODA_DRAWENTIRE, 0);
    EXPECT_GT(count(black), 20) << "the active line in black";
    EXPECT_EQ(count(grey), 0);
    EXPECT_GT(count(window), width * height / 2) << "opaque on the window colour";
    draw(1, ODA_DRAWENTIRE, 0);
    EXPECT_GT(count(grey), 8) << "the inactive line in grey";
    EXPECT_EQ(count(black), 0);
    const int background = count(window);
    draw(1, ODA_SELECT, ODS_SELECTED);
    EXPECT_EQ(count(window), 0) << "the selection inverts the line";
    // Each pixel of the window colour must turn into its complement: on a white window, exactly as
    // many black pixels as there were white ones before.
    EXPECT_EQ(count(RGB(255 - GetRValue(window), 255 - GetGValue(window), 255 - GetBValue(window))), background);
    // The bitmap has to leave the device context before it is deleted, as a selected one cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}
