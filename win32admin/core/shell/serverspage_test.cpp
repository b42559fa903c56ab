// The Servers page in the real main window against the stand-in server:
// connecting at each access level, the version checks, the logon branch
// with the Attach dialog, server down, Local and Remote, refused names,
// the status box and disconnecting.
#include <cstring>

#include "server/services.h"
#include "shell/serverspage.h"
#include "testing/mainwnd_fixture.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

using namespace shelltest;

namespace {

// Two line ends, well within the box, so this text brings up no scroll bar.
const char kStatusText[] = "Corvane Radius stand-in server\r\nConfiguration database loaded\r\n";

// The transport's CreateFile: records "open" and refuses the first
// gRefusals opens with access denied, as a server that wants a logon does.
int gRefusals;
int gOpens;
HANDLE WINAPI CountingCreateFile(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD how,
                                 DWORD flags, HANDLE templ) {
    // Counted and recorded before the refusal, so refused opens show up in the events as well.
    ++gOpens;
    Events().push_back("open");
    if (gRefusals > 0) {
        --gRefusals;
        // The caller learns the reason from GetLastError, so nothing may come between this and the
        // return that could change it.
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileA(name, access, share, sa, how, flags, templ);
}

// The logon call: records what it was given and answers by script.
struct Logon {
    std::string remote, provider, user, password;
    // A null pointer is stored as an empty string above, so these flags alone tell "use the
    // current credentials" from an empty text.
    bool userNull, passwordNull;
    DWORD type;
};
std::vector<Logon> gLogons;
// Used up from the front, one answer for each logon call.
std::vector<DWORD> gLogonAnswers;
DWORD WINAPI RecordingLogon(LPNETRESOURCEA r, LPCSTR password, LPCSTR user, DWORD) {
    gLogons.push_back(Logon{r->lpRemoteName ? r->lpRemoteName : "", r->lpProvider ? r->lpProvider : "",
                            user ? user : "", password ? password : "", user == nullptr, password == nullptr,
                            r->dwType});
    Events().push_back("logon");
    // With the script used up a logon fails, so a call the test did not plan for cannot pass as a
    // success.
    DWORD answer = ERROR_LOGON_FAILURE;
    if (!gLogonAnswers.empty()) {
        answer = gLogonAnswers.front();
        gLogonAnswers.erase(gLogonAnswers.begin());
    }
    return answer;
}

class ServersPage : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // These are globals and would otherwise carry counts and scripted answers over from the
        // test before.
        gRefusals = 0;
        gOpens = 0;
        gLogons.clear();
        gLogonAnswers.clear();
        PipeSystemCalls calls{CountingCreateFile, nullptr};
        PipeSetSystemCalls(&calls);
        ConnSetLogonCall(RecordingLogon);
    }
    static void ChooseRemote(const char* name) {
        // The click has to come first: switching to Remote clears the name field and disables
        // Connect, and typing the name then enables it again.
        gui::Click(Servers(), IDC_SERVER_REMOTE);
        gui::SetText(Servers(), IDC_REMOTE_NAME, name);
    }
    static void Connect() { gui::Click(Servers(), IDC_CONNECT); }
    static std::string StatusBox() { return gui::Text(Servers(), IDC_STATUS_BOX); }
    static bool PageEnabled(int id) { return IsWindowEnabled(GetDlgItem(Servers(), id)) != FALSE; }
    static bool StatusScrollBarShown() {
        // ShowScrollBar adds or removes the WS_VSCROLL style, so the style bit tells whether the
        // bar is shown.
        return (GetWindowLongA(GetDlgItem(Servers(), IDC_STATUS_BOX), GWL_STYLE) & WS_VSCROLL) != 0;
    }
};

}  // namespace

TEST_F(ServersPage, StartsNotConnectedWithLocalChosen) {
    EXPECT_TRUE(gui::Checked(Servers(), IDC_SERVER_LOCAL));
    EXPECT_FALSE(PageEnabled(IDC_REMOTE_NAME));
    EXPECT_FALSE(PageEnabled(IDC_DISCONNECT));
    EXPECT_TRUE(PageEnabled(IDC_CONNECT));
    EXPECT_EQ(StatusBox(), "Not connected");
    EXPECT_FALSE(StatusScrollBarShown());
    DWORD size = sizeof(char[256]);
    char name[256];
    ASSERT_TRUE(GetComputerNameA(name, &size));
    EXPECT_STREQ(gComputerName, name);
    // Catches a line count that fell back to 0, with which any text holding a line end would get a
    // scroll bar.
    EXPECT_GT(gStatusLines, 5u);
    gui::SaveScreenshot(gMainWindow, "servers_not_connected");
}

TEST_F(ServersPage, LocalConnectAtFullRightsEnablesEverything) {
    Connect();
    EXPECT_EQ(Title(), std::string("Corvane Zerado Viviredavurir (") + gComputerName + ")");
    EXPECT_STREQ(gServerName, gComputerName);
    EXPECT_EQ(StatusBox(), kStatusText);
    EXPECT_EQ(gAccessLevel, 2);
    EXPECT_EQ(gServerCaps, 0x44Fu);
    EXPECT_EQ(gCompatFlags, 0u);
    EXPECT_EQ(gPlatformMask, 4);
    EXPECT_EQ(OtherPagesEnabled(), 1);
    for (UINT id : {IDM_IMPORT, IDM_EXPORT, IDM_REPORT, IDM_SETTINGS}) EXPECT_TRUE(MenuEnabled(id)) << id;
    EXPECT_TRUE(PageEnabled(IDC_DISCONNECT));
    // Each entry is service/operation, in the order of the connect: server version, admin version
    // check, access level, capabilities, and last the status text.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"11/2", "11/3", "4/5", "11/1", "6/1"}));
    EXPECT_TRUE(seams.Boxes().empty());
    gui::SaveScreenshot(gMainWindow, "servers_connected");
}

TEST_F(ServersPage, RemoteDotReachesTheStandIn) {
    // In a pipe path "." means this computer, so the Remote branch can be run to a full connect
    // without a second machine. The title shows the name as typed.
    ChooseRemote(".");
    Connect();
    EXPECT_EQ(Title(), "Corvane Zerado Viviredavurir (.)");
    EXPECT_STREQ(gServerName, ".");
    EXPECT_EQ(OtherPagesEnabled(), 1);
}

// Each case is one server: what it reports and what the page then shows.
TEST_F(ServersPage, VersionAndRightsHandshake) {
    // The calls show where the handshake stopped. For 0x11E00 with requiredAdmin 0x13301, the
    // version passes the minimum, the admin check refuses, and the box names 1.51.1 as required;
    // neither the level nor the capabilities are asked for.
    struct Case {
        const char* name;
        u32 version;
        u32 requiredAdmin;
        u16 level;
        const char* status;  // NULL: the server's status text
        bool pagesOn;
        u32 compat;
        std::vector<std::string> calls;
    } cases[] = {
        {"below the minimum", 0x11DFF, 0, 2,
         "Radius service v01.29.255 out of date (service required to be v01.30.00 or later)", false, 0, {"11/2"}},
        {"admin refused", 0x11E00, 0x13301, 2,
         "Radius service v01.30.00 requires v01.51.01 admin (this is v01.50.00)", false, 0, {"11/2", "11/3"}},
        {"the minimum passes, older than this program", 0x11E00, 0, 2, nullptr, true, 1,
         {"11/2", "11/3", "4/5", "11/1", "6/1"}},
        {"just below this program", 0x131FF, 0, 2, nullptr, true, 1, {"11/2", "11/3", "4/5", "11/1", "6/1"}},
        {"this program's version", 0x13200, 0, 2, nullptr, true, 0, {"11/2", "11/3", "4/5", "11/1", "6/1"}},
        {"no rights", 0x13200, 0, 0, "Connected to Radius service v01.50.00 (insufficient rights)", false, 0,
         {"11/2", "11/3", "4/5"}},
        {"less than full rights", 0x13200, 0, 1, nullptr, false, 0, {"11/2", "11/3", "4/5", "11/1", "6/1"}},
    };
    // Nothing disconnects between cases, so from the second on each connect replaces an open one.
    // That also proves the clearing: the compat flag goes from 1 back to 0 at this program's
    // version, and the capabilities drop to 0 for the case without rights.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server().Settings().version = c.version;
        Server().Settings().requiredAdminVersion = c.requiredAdmin;
        Server().Settings().accessLevel = c.level;
        // Emptied just before the click, so Calls() holds this case's requests alone.
        Server().ClearLog();
        Connect();
        EXPECT_EQ(StatusBox(), c.status ? c.status : kStatusText);
        EXPECT_EQ(OtherPagesEnabled(), c.pagesOn ? 1 : 0);
        EXPECT_EQ(MenuEnabled(IDM_IMPORT), c.pagesOn);
        EXPECT_TRUE(MenuEnabled(IDM_SETTINGS));
        EXPECT_EQ(gCompatFlags, c.compat);
        EXPECT_EQ(Calls(), c.calls);
        // A refused handshake is not a failed connect: the connection remains and Disconnect has
        // to be usable.
        EXPECT_NE(gConnection, nullptr) << "the pipe stays open";
        EXPECT_TRUE(PageEnabled(IDC_DISCONNECT));
        // The capabilities request is the fourth call, so a list of three or fewer means it was
        // never sent and the value is still the 0 set on connecting.
        EXPECT_EQ(gServerCaps, c.calls.size() > 3 ? 0x44Fu : 0u);
        if (std::strcmp(c.name, "no rights") == 0) gui::SaveScreenshot(gMainWindow, "servers_no_rights");
    }
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ServersPage, FailedRightsAndCapabilityReadsCountAsNone) {
    // Refuses the access level request, whose service is 4. The second connect below reads level 2
    // again, so the fault is spent after one use.
    radsrv::ReplyFault level;
    level.service = 4;
    level.refuse = true;
    level.refuseStatus = 0x68;
    Server().QueueFault(level);
    Connect();
    EXPECT_EQ(gAccessLevel, 0);
    EXPECT_EQ(StatusBox(), "Connected to Radius service v01.50.00 (insufficient rights)");

    // Refuses the capabilities request, 11/1. The level was read before it, so the connect still
    // ends with full rights and the server's status text.
    radsrv::ReplyFault caps;
    caps.service = 11;
    caps.operation = 1;
    caps.refuse = true;
    caps.refuseStatus = 0x68;
    Server().QueueFault(caps);
    Connect();
    EXPECT_EQ(gAccessLevel, 2);
    EXPECT_EQ(gServerCaps, 0u);
    EXPECT_EQ(StatusBox(), kStatusText);
}

TEST_F(ServersPage, ConnectWhileConnectedResetsThePagesBeforeTheNewAttempt) {
    Connect();
    ASSERT_EQ(gAccessLevel, 2);
    Events().clear();
    // With the server stopped the second connect must fail, which leaves the state after the reset
    // visible instead of a new connection's.
    Server().Stop();
    seams.AnswerBoxes({IDOK});
    Connect();
    // Started again before the checks, so a failing ASSERT cannot leave the test with the server
    // still stopped.
    Server().Start();

    // Every page got 903 before the pipe was opened again.
    std::vector<std::string> expected;
    // The ten pages numbered 2 to 11; the Servers page itself, page 1, is not among them.
    // Comparing the whole list also shows that the pipe was tried just once.
    for (int i = 2; i <= 11; ++i) expected.push_back("903:" + std::to_string(i));
    expected.push_back("open");
    EXPECT_EQ(Events(), expected);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Unable to connect to Doduri DU Virirav.\nService may be down.");
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONERROR));
    EXPECT_EQ(seams.Boxes()[0].owner, Servers());
    // The earlier text stays; pages, Disconnect and the title are reset.
    EXPECT_EQ(StatusBox(), kStatusText);
    EXPECT_EQ(OtherPagesEnabled(), 0);
    EXPECT_FALSE(PageEnabled(IDC_DISCONNECT));
    EXPECT_EQ(Title(), "Corvane Zerado Viviredavurir");
    EXPECT_EQ(gConnection, nullptr);
}

TEST_F(ServersPage, RemoteServerDownHasItsOwnBox) {
    // The box's text depends on the chosen side, not on the kind of failure, so an unreachable
    // name under Remote is enough to get the longer wording.
    ChooseRemote("NOSUCHHOST");
    seams.AnswerBoxes({IDOK});
    Connect();
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text,
              "Unable to connect to Doduri DU Virirav.\nService may be down or user may not be authenticated to "
              "target host.");
    EXPECT_EQ(gConnection, nullptr);
    EXPECT_EQ(StatusBox(), "Not connected");
}

// The pipe refuses the current user (0x71): the silent logon, then the
// Attach dialog. Wine cannot refuse pipe credentials, so the transport's
// open and the logon call are scripted.
TEST_F(ServersPage, LogonBranch) {
    enum Attach { kNone, kCancel, kOk };
    // Refusals and answers together pick the path. With two refusals and a logon that works, the
    // first open is refused, the logon succeeds, the second open is refused too, and the error box
    // follows with no further logon and no dialog.
    struct Case {
        const char* name;
        int refusals;                 // opens refused with access denied
        std::vector<DWORD> logons;    // answers of the logon calls, in order
        Attach attach;
        bool connected;
        bool box;
        std::vector<std::string> events;
    } cases[] = {
        {"the silent logon works", 1, {NO_ERROR}, kNone, true, false, {"open", "logon", "open"}},
        {"the silent logon works but the pipe still refuses", 2, {NO_ERROR}, kNone, false, true,
         {"open", "logon", "open"}},
        {"attached", 1, {ERROR_LOGON_FAILURE, NO_ERROR}, kOk, true, false, {"open", "logon", "logon", "open"}},
        {"attach logon fails", 1, {ERROR_LOGON_FAILURE, ERROR_LOGON_FAILURE}, kOk, false, true,
         {"open", "logon", "logon"}},
        {"attach cancelled", 1, {ERROR_LOGON_FAILURE}, kCancel, false, false, {"open", "logon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end connected. Closing here directly makes the next Connect start without a
        // connection, so it skips its own reset.
        ConnClose();
        Events().clear();
        gLogons.clear();
        gRefusals = c.refusals;
        gLogonAnswers = c.logons;
        if (c.attach == kOk) {
            // The steps run in turn on the open dialog: user name, password, then OK.
            seams.DriveModal(IDD_ATTACH_TO_HOST, {
                [](HWND d) { gui::SetText(d, IDC_ATTACH_USER_NAME, "CORVANE\\ADMIN"); },
                [](HWND d) { gui::SetText(d, IDC_ATTACH_PASSWORD, "s3cret"); },
                [](HWND d) { gui::Click(d, IDOK); },
            });
        } else if (c.attach == kCancel) {
            seams.DriveModal(IDD_ATTACH_TO_HOST, {[](HWND d) { gui::Click(d, IDCANCEL); }});
        }
        if (c.box) seams.AnswerBoxes({IDOK});
        seams.ClearBoxes();
        Connect();

        std::vector<std::string> events;
        // Events also collects other entries, such as the 903 ones, so the order of opens and
        // logons is picked out first.
        for (const std::string& e : Events())
            if (e == "open" || e == "logon") events.push_back(e);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(gConnection != nullptr, c.connected);
        EXPECT_EQ(seams.Boxes().size(), c.box ? 1u : 0u);
        if (c.box && !seams.Boxes().empty()) {
            EXPECT_EQ(seams.Boxes()[0].text, "Unable to connect to Doduri DU Virirav.\nService may be down.");
        }
        // Stops the test before the list is indexed, should no logon have been made.
        ASSERT_GE(gLogons.size(), 1u);
        const std::string remote = std::string("\\\\") + gComputerName;
        EXPECT_EQ(gLogons[0].remote, remote);
        EXPECT_EQ(gLogons[0].provider, "Microsoft Windows Network");
        EXPECT_EQ(gLogons[0].type, DWORD(RESOURCETYPE_ANY));
        EXPECT_TRUE(gLogons[0].userNull && gLogons[0].passwordNull) << "the current user's credentials";
        if (c.attach == kOk) {
            // The silent logon comes first and the one with the typed texts second, both for the
            // same computer.
            ASSERT_EQ(gLogons.size(), 2u);
            EXPECT_EQ(gLogons[1].remote, remote);
            EXPECT_EQ(gLogons[1].user, "CORVANE\\ADMIN");
            EXPECT_EQ(gLogons[1].password, "s3cret");
            EXPECT_STREQ(gAttachUserName, "CORVANE\\ADMIN");
        }
        // The password does not outlive the logon call.
        for (char ch : gAttachPassword) ASSERT_EQ(ch, '\0');
    }
}

TEST_F(ServersPage, AttachDialogWantsAUserName) {
    gRefusals = 1;
    gLogonAnswers = {ERROR_LOGON_FAILURE};
    seams.DriveModal(IDD_ATTACH_TO_HOST, {
        [](HWND d) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_ATTACH_USER_NAME, EM_GETLIMITTEXT, 0, 0), 254);
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_ATTACH_PASSWORD, EM_GETLIMITTEXT, 0, 0), 254);
            EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_ATTACH_PASSWORD), GWL_STYLE) & ES_PASSWORD, ES_PASSWORD);
            // HelpSetContext returns the context it replaces, so setting the expected value both
            // reads the current one and leaves it unchanged.
            EXPECT_EQ(HelpSetContext(ServersHelpContext), ServersHelpContext);
            gui::SetText(d, IDC_ATTACH_USER_NAME, "ADMIN");
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
            gui::SetText(d, IDC_ATTACH_PASSWORD, "hidden");
        },
        [](HWND d) { gui::SaveScreenshot(d, "attach_to_host"); },
        [](HWND d) {
            // The password is still filled in here, so it is the user name alone that decides
            // whether OK is enabled.
            gui::SetText(d, IDC_ATTACH_USER_NAME, "");
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
            gui::Click(d, IDCANCEL);
        },
    });
    Connect();
    EXPECT_EQ(gConnection, nullptr);
}

TEST_F(ServersPage, LocalAndRemoteChoice) {
    gui::Click(Servers(), IDC_SERVER_REMOTE);
    EXPECT_TRUE(PageEnabled(IDC_REMOTE_NAME));
    EXPECT_FALSE(PageEnabled(IDC_CONNECT)) << "until a name is typed";
    gui::SetText(Servers(), IDC_REMOTE_NAME, "R");
    EXPECT_TRUE(PageEnabled(IDC_CONNECT));
    gui::SetText(Servers(), IDC_REMOTE_NAME, "");
    // Emptying the field raises EN_CHANGE again, and with Remote chosen that disables Connect.
    EXPECT_FALSE(PageEnabled(IDC_CONNECT));
    EXPECT_EQ(SendDlgItemMessageA(Servers(), IDC_REMOTE_NAME, EM_GETLIMITTEXT, 0, 0), 127);

    // Back to Local while connected disconnects at once.
    gui::SetText(Servers(), IDC_REMOTE_NAME, ".");
    Connect();
    ASSERT_NE(gConnection, nullptr);
    // Drops the events of the connect, so the 903 entries counted below come from the change of
    // side.
    Events().clear();
    gui::Click(Servers(), IDC_SERVER_LOCAL);
    EXPECT_EQ(gConnection, nullptr);
    // One for each of the other pages, 2 to 11.
    EXPECT_EQ(EventsStarting("903:").size(), 10u);
    EXPECT_EQ(StatusBox(), "Not connected");
    EXPECT_EQ(Title(), "Corvane Zerado Viviredavurir");
    EXPECT_EQ(gui::Text(Servers(), IDC_REMOTE_NAME), "");
    EXPECT_FALSE(PageEnabled(IDC_REMOTE_NAME));
    EXPECT_TRUE(PageEnabled(IDC_CONNECT));
    EXPECT_STREQ(gServerName, ".") << "kept after a disconnect";

    // And to Remote while connected, too.
    Connect();
    ASSERT_NE(gConnection, nullptr);
    Events().clear();
    // This time the connection is a local one; the switch runs the same disconnect in the other
    // direction.
    gui::Click(Servers(), IDC_SERVER_REMOTE);
    EXPECT_EQ(gConnection, nullptr);
    EXPECT_EQ(EventsStarting("903:").size(), 10u);
}

TEST_F(ServersPage, NamesThatWouldChangeThePipePathAreRefused) {
    // Each name holds one of the three refused characters. Dots by themselves are not refused: "."
    // connects in another test, and "..\HOST" fails for its backslash.
    for (const char* name : {"HOST\\pipe", "..\\HOST", "HOST/x", "C:", "HOST:1"}) {
        SCOPED_TRACE(name);
        ChooseRemote(name);
        seams.ClearBoxes();
        seams.AnswerBoxes({IDOK});
        // Counted afresh for each name, to show that the check comes before any attempt to open
        // the pipe.
        gOpens = 0;
        Connect();
        EXPECT_EQ(gOpens, 0) << "no pipe is opened";
        ASSERT_EQ(seams.Boxes().size(), 1u);
        EXPECT_EQ(seams.Boxes()[0].text, "A server name cannot contain \\, / or :.\nType the computer's name alone.");
        EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
        // Back to Local, so that the next round's click on Remote is a real change and starts with
        // an emptied name field.
        gui::Click(Servers(), IDC_SERVER_LOCAL);
    }
}

TEST_F(ServersPage, DisconnectClosesAndResetsEverything) {
    Connect();
    Events().clear();
    gui::Click(Servers(), IDC_DISCONNECT);
    EXPECT_EQ(gConnection, nullptr);
    EXPECT_EQ(gAccessLevel, 0);
    EXPECT_EQ(EventsStarting("903:").size(), 10u);
    EXPECT_EQ(OtherPagesEnabled(), 0);
    EXPECT_FALSE(MenuEnabled(IDM_REPORT));
    EXPECT_FALSE(PageEnabled(IDC_DISCONNECT));
    EXPECT_EQ(StatusBox(), "Not connected");
    EXPECT_EQ(Title(), "Corvane Zerado Viviredavurir");
    EXPECT_STREQ(gServerName, gComputerName);
    // ServersDisconnect does not touch the capabilities; ServersConnect clears them after its next
    // successful open.
    EXPECT_EQ(gServerCaps, 0x44Fu) << "kept until the next connect";
}

TEST_F(ServersPage, LongStatusTextGetsAScrollBarThatStays) {
    std::string text;
    // 200 line ends are more than the box shows, while the text has 72 + 810 + 1010 = 1,892
    // characters, far below the 8,192 limit, so nothing is cut.
    for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    Server().Settings().statusText = text;
    Connect();
    EXPECT_EQ(StatusBox(), text);
    EXPECT_TRUE(StatusScrollBarShown());
    gui::SaveScreenshot(gMainWindow, "servers_long_status");

    Server().Settings().statusText = "short\r\n";
    // Connecting anew closes the old connection without showing "Not connected", the step that
    // hides the bar, so the bar outlives the long text until Disconnect is clicked.
    Connect();
    EXPECT_EQ(StatusBox(), "short\r\n");
    EXPECT_TRUE(StatusScrollBarShown()) << "not hidden again by a text that fits";
    gui::Click(Servers(), IDC_DISCONNECT);
    EXPECT_FALSE(StatusScrollBarShown());
}

TEST_F(ServersPage, StatusTextIsCutAtItsBuffer) {
    // No line ends and more characters than the buffer takes, so this tests the cut alone: the
    // terminator lands at index 8,192 and exactly that many characters are left.
    Server().Settings().statusText = std::string(9000, 'x');
    Connect();
    EXPECT_EQ(StatusBox(), std::string(8192, 'x'));
}

TEST_F(ServersPage, PageCommands) {
    // Starts from 0, so the value read back after PageCmdActivate can only have been set by that
    // command.
    HelpSetContext(0);
    SendMessageA(Servers(), WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(HelpSetContext(0), ServersHelpContext);
    // The 0 arrives through DWLP_MSGRESULT; the TRUE returned by the page procedure is not what
    // SendMessage gives back.
    EXPECT_EQ(SendMessageA(Servers(), WM_COMMAND, PageCmdQueryLeave, 0), 0);
    SendMessageA(Servers(), WM_COMMAND, CmdHelp, 0);
    ASSERT_FALSE(seams.HelpCalls().empty());
    EXPECT_EQ(seams.HelpCalls().back().command, UINT(HELP_CONTEXT));
    EXPECT_EQ(seams.HelpCalls().back().data, ULONG_PTR(ServersHelpContext));
}
