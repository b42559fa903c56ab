// The Tunnels page in a real window against the stand-in server over the
// real pipe, driven by control id: the first show, the save's requests and
// bytes, the limit table, Reset and the leave question, Add New Tunnel,
// Remove, the called-station ids and their dialog, the keys forwarded to
// the tunnel panel, failed reads and the page commands. Screenshots of the
// page and both dialogs.
#include "tunnels/tunnels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "attributes/attr_panels.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "resource.h"
#include "server/products.h"
#include "testing/editorpage_fixture.h"
#include "ui/help.h"
#include "ui/subdlg.h"

namespace {

using S = std::vector<std::string>;

// BRANCH-L2TP has everything, with a check-list instance the page keeps
// out of sight; OPEN-TUNNEL has no limit, no ids and no attributes.
const char kTunnels[] =
    "object ++p-Tunnel BRANCH-L2TP\n"
    "    --Tunnel-Description = text Branch office tunnel\n"
    "    --Tunnel-Usage-Limit = i32 10\n"
    "    --Tunnel-DNIS-List = raw 5550199\\05550100\\0\\0\n"
    "    NAS-Port-Type = attr 1 0x11 u32 5\n"
    "    Tunnel-Type = attr 1 0x21 u32 3\n"
    "    Tunnel-Server-Endpoint = attr 0 0x21 text 192.0.2.10\n"
    "object ++p-Tunnel OPEN-TUNNEL\n"
    "    --Tunnel-Description = text No limit\n"
    "    --Tunnel-Usage-Limit = i32 -1\n";

const S kLoadBranch = {"10/1",
                       "1/4 BRANCH-L2TP --Tunnel-Description",
                       "1/4 BRANCH-L2TP --Tunnel-Usage-Limit",
                       "1/4 BRANCH-L2TP --Tunnel-DNIS-List",
                       "10/2",
                       "10/1",
                       "1/8 BRANCH-L2TP",
                       "1/4 BRANCH-L2TP NAS-Port-Type",
                       "1/4 BRANCH-L2TP Tunnel-Server-Endpoint",
                       "1/4 BRANCH-L2TP Tunnel-Type",
                       "10/2"};

// The same texts in the same order as a case-blind sorted list box shows
// them, whatever order equal-ignoring-case texts take among themselves.
S SortedAsListed(S texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    return texts;
}
bool SameTexts(S a, S b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

std::string I32(i32 v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF}); }

struct TunnelsTest : EditorPageTest {
    void TearDown() override {
        Close();
        EXPECT_EQ(gTunnelContext, nullptr) << "the page destroys its store with its window";
        EXPECT_EQ(gMasterDictAttrs, nullptr) << "and frees the master dictionary";
        EXPECT_EQ(gProductTable, nullptr) << "and the product table";
        for (EditedObject* o : {&gTunnelEdited, &gTunnelEditedSaved})
            for (AttributeList* l : {o->checkList, o->returnList, o->tunnelList})
                EXPECT_EQ(l, nullptr) << "and every edited list";
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EditorPageTest::TearDown();
    }
    void Open(const std::string& config = kTunnels) { OpenPage(config, IDD_TUNNELS, TunnelsPageProc, "Tunnels"); }

    HWND Panel() const { return gTunnelPanel; }
    HWND PanelItem(int id) const { return GetDlgItem(gTunnelPanel, id); }
    bool PanelEnabled(int id) const { return IsWindowEnabled(PanelItem(id)) != FALSE; }
    S PanelLines() const {
        S out;
        HWND list = PanelItem(IDC_ATTR_PANEL_LIST);
        const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
            text.resize(size_t(SendMessageA(list, LB_GETTEXT, i, LPARAM(text.data()))));
            out.push_back(text.substr(0, text.find(' ')));  // the attribute's name
        }
        return out;
    }
    bool Modified() const { return Enabled(IDC_ATTR_EDITOR_SAVE); }
    S Ids() const { return Items(IDC_DNIS_LIST, true); }
    void Save() {
        ASSERT_TRUE(Modified());
        gui::Click(page, IDC_ATTR_EDITOR_SAVE);
    }
    void AddIds(std::vector<std::string> ids) {
        std::vector<gui::DialogStep> steps;
        for (const std::string& id : ids) {
            steps.push_back([id](HWND d) { gui::SetText(d, IDC_NEW_DNIS, id); });
            steps.push_back([](HWND d) { gui::Click(d, IDOK); });
        }
        steps.push_back([](HWND d) { gui::Click(d, IDCANCEL); });
        seams.DriveModal(IDD_ADD_CALLED_STATION, steps);
        gui::Click(page, IDC_DNIS_INSERT);
    }
    void AddTunnel(const std::string& name) {
        seams.DriveModal(IDD_ADD_TUNNEL, {
                                             [name](HWND d) { gui::SetText(d, IDC_NEW_TUNNEL_NAME, name); },
                                             [](HWND d) { gui::Click(d, IDOK); },
                                         });
        gui::Click(page, IDC_ADD_TUNNEL);
    }
    static std::string StoredTunnel(const std::string& name, const char* property) {
        return Stored("++p-Tunnel", name, property);
    }
    void SelectPanelLine(int line) {
        SendMessageA(PanelItem(IDC_ATTR_PANEL_LIST), LB_SETCURSEL, line, 0);
        SendMessageA(Panel(), WM_COMMAND, MAKEWPARAM(IDC_ATTR_PANEL_LIST, LBN_SELCHANGE),
                     LPARAM(PanelItem(IDC_ATTR_PANEL_LIST)));
    }
};

}  // namespace

TEST_F(TunnelsTest, TheFirstActivationListsTheTunnelsAndShowsTheFirst) {
    Load(kTunnels);
    host = gui::HostPage(IDD_TUNNELS, TunnelsPageProc, "Tunnels");
    page = host.page;
    ASSERT_NE(page, nullptr);
    S expected = {"10/1", "1/8", "10/2", "8/2"};
    expected.insert(expected.end(), kLoadBranch.begin(), kLoadBranch.end());
    EXPECT_EQ(Requests(), expected);
    EXPECT_NE(gMasterDictAttrs, nullptr) << "the dictionary is loaded first";
    EXPECT_NE(gProductTable, nullptr);
    EXPECT_EQ(HelpSetContext(0), kTunnelsHelp);

    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME), (S{"BRANCH-L2TP", "OPEN-TUNNEL"}));
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), "BRANCH-L2TP");
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "Branch office tunnel");
    EXPECT_TRUE(gui::Checked(page, IDC_TUNNEL_LIMITED));
    EXPECT_TRUE(Enabled(IDC_TUNNEL_LIMIT));
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_LIMIT), "10");
    EXPECT_EQ(Ids(), (S{"5550100", "5550199"})) << "sorted in the list";
    EXPECT_EQ(PanelLines(), (S{"Tunnel-Server-Endpoint", "Tunnel-Type"})) << "the tunnel list only";
    EXPECT_EQ(AttrListCount(gTunnelEdited.checkList), 1u) << "the check-list instance is kept, unseen";
    EXPECT_TRUE(PanelEnabled(IDC_ATTR_PANEL_INS));
    EXPECT_FALSE(Enabled(IDC_DNIS_DELETE)) << "until the id list has the focus";
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Enabled(IDC_ATTR_EDITOR_RESET));
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_TUNNEL_DESCRIPTION, EM_GETLIMITTEXT, 0, 0), 255)
        << "what the store keeps";
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_TUNNEL_LIMIT, EM_GETLIMITTEXT, 0, 0), 10);
    EXPECT_NE(gTunnelEditedSaved.tunnelList, gTunnelEdited.tunnelList) << "the saved copy has its own list";
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DNIS_LIST, LBN_SETFOCUS), LPARAM(GetDlgItem(page, IDC_DNIS_LIST)));
    EXPECT_TRUE(Enabled(IDC_DNIS_DELETE));
    gui::SaveScreenshot(host.top, "tunnels_page");

    server->ClearLog();
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "OPEN-TUNNEL");
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "No limit");
    EXPECT_FALSE(gui::Checked(page, IDC_TUNNEL_LIMITED));
    EXPECT_FALSE(Enabled(IDC_TUNNEL_LIMIT));
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_LIMIT), "");
    EXPECT_TRUE(Ids().empty());
    EXPECT_TRUE(PanelLines().empty());
    EXPECT_FALSE(PanelEnabled(IDC_ATTR_PANEL_DEL));
    EXPECT_FALSE(Modified());
}

TEST_F(TunnelsTest, SaveWritesTheListsThenTheFixedPropertiesByRenameWithExactBytes) {
    Open();
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "Branch office, second line");
    gui::SetText(page, IDC_TUNNEL_LIMIT, "0");
    AddIds({"5550150"});
    SelectPanelLine(0);
    SendMessageA(Panel(), WM_COMMAND, IDC_ATTR_PANEL_DEL, 0);  // Tunnel-Server-Endpoint goes
    EXPECT_EQ(PanelLines(), (S{"Tunnel-Type"}));
    const std::string tunnelType = StoredTunnel("BRANCH-L2TP", "Tunnel-Type");
    const std::string portType = StoredTunnel("BRANCH-L2TP", "NAS-Port-Type");
    server->ClearLog();

    SetFocus(gui::Item(page, IDC_ATTR_EDITOR_SAVE));
    Save();
    EXPECT_TRUE(seams.Boxes().empty()) << Box(0);
    EXPECT_EQ(Requests(), (S{"10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch NAS-Port-Type",
                             "1/3 scratch Tunnel-Type", "1/3 scratch --Tunnel-Description",
                             "1/3 scratch --Tunnel-Usage-Limit", "1/3 scratch --Tunnel-DNIS-List", "1/9 scratch",
                             "10/2"}));
    EXPECT_EQ(Log()[8].Text(5), "BRANCH-L2TP") << "renamed onto the tunnel";
    EXPECT_EQ(Written("--Tunnel-Description"), std::string("Branch office, second line\0", 27));
    EXPECT_EQ(Written("--Tunnel-Usage-Limit"), I32(0)) << "a limit of 0 is saved as 0";
    EXPECT_EQ(Written("--Tunnel-DNIS-List"), std::string("5550199\0" "5550100\0" "5550150\0\0", 25))
        << "the store keeps the order of entry";
    EXPECT_EQ(Written("Tunnel-Type"), tunnelType);
    EXPECT_EQ(Written("NAS-Port-Type"), portType) << "the unseen check-list instance is saved back";
    EXPECT_EQ(StoredTunnel("BRANCH-L2TP", "Tunnel-Server-Endpoint"), "(absent)");
    EXPECT_FALSE(server->Database().HasObject("++p-Tunnel", kScratchObjectName));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(gui::FocusId(), IDC_ATTR_EDITOR_TUNNEL_NAME) << "the focus leaves the disabled button";

    // The saved state is what Reset brings back now.
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "changed again");
    SendMessageA(Panel(), WM_COMMAND, IDC_ATTR_PANEL_DEL, 0);
    EXPECT_TRUE(PanelLines().empty());
    server->ClearLog();
    gui::Click(page, IDC_ATTR_EDITOR_RESET);
    EXPECT_TRUE(Log().empty()) << "Reset reads nothing";
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "Branch office, second line");
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_LIMIT), "0");
    EXPECT_EQ(Ids(), (S{"5550100", "5550150", "5550199"}));
    EXPECT_EQ(PanelLines(), (S{"Tunnel-Type"}));
    EXPECT_FALSE(Modified());
}

TEST_F(TunnelsTest, AnEmptyIdListWritesNoDnisPropertyAndNoLimitIsMinusOne) {
    Open();
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "OPEN-TUNNEL");
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "Still open");
    server->ClearLog();
    Save();
    EXPECT_EQ(Requests(), (S{"10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch --Tunnel-Description",
                             "1/3 scratch --Tunnel-Usage-Limit", "1/9 scratch", "10/2"}));
    EXPECT_EQ(Written("--Tunnel-Usage-Limit"), I32(-1));
    EXPECT_EQ(StoredTunnel("OPEN-TUNNEL", "--Tunnel-DNIS-List"), "(absent)");

    // Unchecking the limit of a limited tunnel saves "no limit".
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "BRANCH-L2TP");
    gui::Click(page, IDC_TUNNEL_LIMITED);
    EXPECT_FALSE(Enabled(IDC_TUNNEL_LIMIT));
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_LIMIT), "");
    EXPECT_TRUE(Modified());
    server->ClearLog();
    Save();
    EXPECT_EQ(StoredTunnel("BRANCH-L2TP", "--Tunnel-Usage-Limit"), I32(-1));
    gui::Click(page, IDC_TUNNEL_LIMITED);
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_LIMIT), "1") << "checking puts 1 into the limit";
    EXPECT_TRUE(Enabled(IDC_TUNNEL_LIMIT));
}

TEST_F(TunnelsTest, TheLimitTableRefusesWith1141AndSendsNothing) {
    struct Case {
        const char* text;
        const char* saved;  // nullptr: refused
    } const cases[] = {
        {"0", "0"},          {"2147483647", "2147483647"}, {"", nullptr},          {"-1", nullptr},
        {" 1", nullptr},     {"12345678901", nullptr},     {"2147483648", nullptr}, {"3000000000", nullptr},
        {"4294967295", nullptr},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gui::SetText(page, IDC_TUNNEL_LIMIT, "5");
        SendDlgItemMessageA(page, IDC_TUNNEL_LIMIT, EM_LIMITTEXT, 20, 0);  // room for the eleventh digit
        gui::SetText(page, IDC_TUNNEL_LIMIT, c.text);
        server->ClearLog();
        if (!c.saved) seams.AnswerBoxes({IDOK});
        Save();
        if (c.saved) {
            EXPECT_TRUE(seams.Boxes().empty()) << Box(0);
            EXPECT_EQ(StoredTunnel("BRANCH-L2TP", "--Tunnel-Usage-Limit"), I32(std::stol(c.saved)));
            EXPECT_FALSE(Modified());
        } else {
            EXPECT_EQ(Box(0), "ERROR: Maximum open tunnels must be a number");
            EXPECT_EQ(seams.Boxes()[0].owner, page);
            EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONERROR));
            EXPECT_TRUE(Log().empty()) << "nothing sent";
            EXPECT_TRUE(Modified());
        }
        seams.ClearBoxes();
    }
}

TEST_F(TunnelsTest, AFailedRenameShowsTheTunnelBoxKeepsThePageModifiedAndReleasesTheLock) {
    Open();
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "not saved");
    Fault(Refuse(1, 9, 6));
    seams.AnswerBoxes({IDOK});
    server->ClearLog();
    Save();
    EXPECT_EQ(Box(0), "MERIXCON Error: Error processing Tunnel:\n (6)i/o error");
    EXPECT_EQ(Requests().back(), "10/2") << "the lock released";
    EXPECT_TRUE(Modified());
    EXPECT_EQ(StoredTunnel("BRANCH-L2TP", "--Tunnel-Description"), std::string("Branch office tunnel\0", 21));
    seams.ClearBoxes();

    // A failed attribute write: its one box, the store's properties not written.
    radsrv::ReplyFault write = Refuse(1, 3, 3);
    write.property = "Tunnel-Type";
    Fault(write);
    seams.AnswerBoxes({IDOK});
    server->ClearLog();
    Save();
    ASSERT_EQ(seams.Boxes().size(), 1u) << "one box, not a second";
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while saving settings.\n(0003: i/o error)");
    EXPECT_EQ(Written("--Tunnel-Description"), "(not written)");
    EXPECT_TRUE(Modified());
    seams.ClearBoxes();

    // A lock that cannot be had: one box for it.
    radsrv::ReplyFault lock;
    lock.service = 10;
    lock.operation = 1;
    lock.lockResult = 2;
    Fault(lock);
    seams.AnswerBoxes({IDOK});
    server->ClearLog();
    Save();
    EXPECT_EQ(Requests(), (S{"10/1"}));
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while saving settings.\n(006B: timeout)");
    EXPECT_TRUE(Modified());
    seams.ClearBoxes();

    server->ClearLog();
    Save();
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_EQ(StoredTunnel("BRANCH-L2TP", "--Tunnel-Description"), std::string("not saved\0", 10));
}

TEST_F(TunnelsTest, TheLeaveQuestionAsOneTable) {
    struct Case {
        int answer;
        bool mayLeave;
        bool fault;             // the save's rename fails
        const char* description;  // shown afterwards
        const char* stored;       // stored afterwards
        bool modified;
    } const cases[] = {
        {IDYES, true, false, "edited", "edited", false},
        {IDYES, false, true, "edited", "Branch office tunnel", true},
        {IDNO, true, false, "Branch office tunnel", "Branch office tunnel", false},
        {IDCANCEL, false, false, "edited", "Branch office tunnel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Open();
        gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "edited");
        SelectPanelLine(0);
        SendMessageA(Panel(), WM_COMMAND, IDC_ATTR_PANEL_DEL, 0);
        if (c.fault) {
            Fault(Refuse(1, 9, 6));
            seams.AnswerBoxes({c.answer, IDOK});
        } else {
            seams.AnswerBoxes({c.answer});
        }
        SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
        EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), c.mayLeave ? 0 : 1);
        EXPECT_EQ(Box(0), "Zerado Viviredavurir: Save settings for tunnel BRANCH-L2TP?");
        EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), c.description);
        EXPECT_EQ(StoredTunnel("BRANCH-L2TP", "--Tunnel-Description"), std::string(c.stored) + '\0');
        EXPECT_EQ(Modified(), c.modified);
        EXPECT_EQ(PanelLines().size(), c.answer == IDNO ? 2u : 1u) << "No brings back the saved list";
        EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), "BRANCH-L2TP");
        if (c.fault) {
            EXPECT_EQ(Box(1), "MERIXCON Error: Error processing Tunnel:\n (6)i/o error");
        }
        seams.ClearBoxes();
        Close();
    }
}

TEST_F(TunnelsTest, ChangingTunnelsAsksFirstAndCancelKeepsTheEdits) {
    Open();
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "kept");
    seams.AnswerBoxes({IDCANCEL});
    server->ClearLog();
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "OPEN-TUNNEL");
    EXPECT_TRUE(Log().empty()) << "nothing read";
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), "BRANCH-L2TP") << "the combo shows the tunnel again";
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "kept");
    EXPECT_TRUE(Modified());
    seams.ClearBoxes();

    // No: the edits go, the other tunnel is read; coming back shows the saved one.
    seams.AnswerBoxes({IDNO});
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "OPEN-TUNNEL");
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "No limit");
    seams.ClearBoxes();
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "BRANCH-L2TP");
    EXPECT_TRUE(seams.Boxes().empty()) << "nothing to ask";
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "Branch office tunnel");
    EXPECT_EQ(PanelLines().size(), 2u);
    EXPECT_FALSE(Modified());
}

TEST_F(TunnelsTest, AddNewTunnelCreatesAndShowsItOrSelectsTheOneThatExists) {
    Open();
    seams.DriveModal(IDD_ADD_TUNNEL, {
                                         [](HWND d) {
                                             EXPECT_EQ(SendDlgItemMessageA(d, IDC_NEW_TUNNEL_NAME, EM_GETLIMITTEXT, 0, 0),
                                                       238)
                                                 << "what the store keeps";
                                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                                             EXPECT_EQ(HelpSetContext(kAddTunnelHelp), kAddTunnelHelp);
                                             gui::SetText(d, IDC_NEW_TUNNEL_NAME, "hq-pptp");
                                             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                                             gui::SaveScreenshot(d, "tunnels_add_tunnel_dialog");
                                         },
                                         [](HWND d) { gui::Click(d, IDOK); },
                                     });
    gui::Click(page, IDC_ADD_TUNNEL);
    EXPECT_EQ(HelpSetContext(0), kTunnelsHelp) << "the page's context is back";
    EXPECT_EQ(Requests(), (S{"1/5 HQ-PPTP", "10/1", "1/4 HQ-PPTP --Tunnel-Description",
                             "1/4 HQ-PPTP --Tunnel-Usage-Limit", "1/4 HQ-PPTP --Tunnel-DNIS-List", "10/2", "10/1",
                             "1/8 HQ-PPTP", "10/2"}))
        << "created without the lock, then read";
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME), (S{"BRANCH-L2TP", "HQ-PPTP", "OPEN-TUNNEL"}));
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), "HQ-PPTP");
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "");
    EXPECT_TRUE(server->Database().HasObject("++p-Tunnel", "HQ-PPTP"));

    // A name listed in another case: 7020, and that tunnel is shown.
    seams.DriveModal(IDD_ADD_TUNNEL, {
                                         [](HWND d) { gui::SetText(d, IDC_NEW_TUNNEL_NAME, "branch-l2tp"); },
                                         [this](HWND d) {
                                             seams.AnswerBoxes({IDOK});
                                             gui::Click(d, IDOK);
                                         },
                                     });
    gui::Click(page, IDC_ADD_TUNNEL);
    EXPECT_EQ(Box(0), "ERROR: Tunnel BRANCH-L2TP already exists");
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), "BRANCH-L2TP");
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "Branch office tunnel");
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME).size(), 3u);
    seams.ClearBoxes();

    // A modified tunnel is asked about first; Cancel opens no dialog.
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "edited");
    seams.AnswerBoxes({IDCANCEL});
    gui::Click(page, IDC_ADD_TUNNEL);
    EXPECT_EQ(Box(0), "Zerado Viviredavurir: Save settings for tunnel BRANCH-L2TP?");
    EXPECT_EQ(seams.ModalsOpened().size(), 2u) << "no third dialog";
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "edited");
    seams.ClearBoxes();

    // A create the server refuses: the box, the dialog stays open.
    seams.AnswerBoxes({IDNO});
    Fault(Refuse(1, 5, 3));
    seams.DriveModal(IDD_ADD_TUNNEL, {
                                         [](HWND d) { gui::SetText(d, IDC_NEW_TUNNEL_NAME, "refused"); },
                                         [this](HWND d) {
                                             seams.AnswerBoxes({IDOK});
                                             gui::Click(d, IDOK);
                                         },
                                         [](HWND d) {
                                             EXPECT_TRUE(IsWindowVisible(d)) << "still open";
                                             gui::Click(d, IDCANCEL);
                                         },
                                     });
    gui::Click(page, IDC_ADD_TUNNEL);
    EXPECT_EQ(Box(1), "MERIXCON Error: Error processing Tunnel:\n (3)i/o error");
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME).size(), 3u);
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), "BRANCH-L2TP");
}

TEST_F(TunnelsTest, RemoveAsksDeletesWithoutTheLockAndSelectsTheNext) {
    Open();
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "OPEN-TUNNEL");
    seams.AnswerBoxes({IDNO});
    gui::Click(page, IDC_REMOVE_TUNNEL);
    EXPECT_EQ(Box(0), "WARNING: Are you sure that you want to delete tunnel OPEN-TUNNEL ?");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(server->Database().HasObject("++p-Tunnel", "OPEN-TUNNEL"));
    seams.ClearBoxes();

    server->ClearLog();
    seams.AnswerBoxes({IDYES});
    gui::Click(page, IDC_REMOVE_TUNNEL);
    EXPECT_EQ(Requests()[0], "1/6 OPEN-TUNNEL") << "no lock around the delete";
    EXPECT_FALSE(server->Database().HasObject("++p-Tunnel", "OPEN-TUNNEL"));
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME), (S{"BRANCH-L2TP"}));
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), "BRANCH-L2TP") << "the last one removed: the first";
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "Branch office tunnel");
    seams.ClearBoxes();

    // A delete the server refuses keeps the tunnel.
    Fault(Refuse(1, 6, 2));
    seams.AnswerBoxes({IDYES, IDOK});
    gui::Click(page, IDC_REMOVE_TUNNEL);
    EXPECT_EQ(Box(1), "MERIXCON Error: Error processing Tunnel:\n (2)access denied");
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME), (S{"BRANCH-L2TP"}));
    seams.ClearBoxes();

    seams.AnswerBoxes({IDYES});
    gui::Click(page, IDC_REMOVE_TUNNEL);
    EXPECT_TRUE(Items(IDC_ATTR_EDITOR_TUNNEL_NAME).empty());
    for (int id : {IDC_TUNNEL_DESCRIPTION, IDC_TUNNEL_LIMITED, IDC_TUNNEL_LIMIT, IDC_REMOVE_TUNNEL, IDC_DNIS_INSERT,
                   IDC_DNIS_DELETE, IDC_DNIS_LIST, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_UP, IDC_ATTR_PANEL_DOWN})
        EXPECT_FALSE(PanelEnabled(id)) << id;
    EXPECT_TRUE(Enabled(IDC_ADD_TUNNEL));
}

// Of three tunnels: the entry now at the removed one's place is shown, or
// the first when the last went (not the new last).
TEST_F(TunnelsTest, RemoveOfOneOfThreeShowsTheNextOrAfterTheLastTheFirst) {
    const std::string three = std::string(kTunnels) +
                              "object ++p-Tunnel WAN-LINK\n"
                              "    --Tunnel-Description = text Wide area\n"
                              "    --Tunnel-Usage-Limit = i32 2\n";
    struct Case {
        const char* removed;
        S left;
        const char* shown;
        const char* description;
    } cases[] = {
        {"WAN-LINK", {"BRANCH-L2TP", "OPEN-TUNNEL"}, "BRANCH-L2TP", "Branch office tunnel"},
        {"OPEN-TUNNEL", {"BRANCH-L2TP", "WAN-LINK"}, "WAN-LINK", "Wide area"},
        {"BRANCH-L2TP", {"OPEN-TUNNEL", "WAN-LINK"}, "OPEN-TUNNEL", "No limit"},
    };
    for (const Case& c : cases) {
        Open(three);
        Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, c.removed);
        seams.AnswerBoxes({IDYES});
        gui::Click(page, IDC_REMOVE_TUNNEL);
        EXPECT_FALSE(server->Database().HasObject("++p-Tunnel", c.removed)) << c.removed;
        EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME), c.left) << c.removed;
        EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), c.shown) << c.removed;
        EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), c.description) << c.removed;
        EXPECT_FALSE(Modified()) << c.removed;
        seams.ClearBoxes();
        Close();
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
}

TEST_F(TunnelsTest, AServerWithoutTunnelsLeavesOnlyAddAndNothingToSave) {
    Open("");
    EXPECT_TRUE(Items(IDC_ATTR_EDITOR_TUNNEL_NAME).empty());
    for (int id : {IDC_TUNNEL_DESCRIPTION, IDC_TUNNEL_LIMITED, IDC_TUNNEL_LIMIT, IDC_REMOVE_TUNNEL, IDC_DNIS_INSERT,
                   IDC_DNIS_DELETE, IDC_DNIS_LIST, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(PanelEnabled(IDC_ATTR_PANEL_INS));
    EXPECT_TRUE(Enabled(IDC_ADD_TUNNEL));
    // Insert finds the panel's Ins disabled and opens nothing; a Save
    // command reaching the page sends nothing.
    SetFocus(gui::Item(page, IDC_ATTR_EDITOR_TUNNEL_NAME));
    SendMessageA(page, WM_KEYDOWN, VK_INSERT, 0);
    gui::Pump();
    EXPECT_TRUE(seams.ModalsOpened().empty());
    EXPECT_EQ(TunnelPageSave(page), -1);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TunnelsTest, CalledStationIdsAreAddedRefusedAndDeletedByTheirPlace) {
    Open();
    const std::string longest(kTunnelDnisTypedMax, '7');
    seams.AnswerBoxes({IDOK});
    seams.DriveModal(IDD_ADD_CALLED_STATION,
                     {
                         [this](HWND d) {
                             RECT list, self;
                             GetWindowRect(GetDlgItem(page, IDC_DNIS_LIST), &list);
                             GetWindowRect(d, &self);
                             EXPECT_EQ(self.left, list.right + 9) << "9 pixels right of the list";
                             EXPECT_EQ(self.bottom, list.bottom) << "bottom edges level";
                             EXPECT_EQ(SendDlgItemMessageA(d, IDC_NEW_DNIS, EM_GETLIMITTEXT, 0, 0), 127);
                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                             EXPECT_EQ(HelpSetContext(kAddCalledStationHelp), kAddCalledStationHelp);
                             gui::SetText(d, IDC_NEW_DNIS, "5550100");
                             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                             gui::SaveScreenshot(d, "tunnels_add_called_station_dialog");
                         },
                         [](HWND d) { gui::Click(d, IDOK); },
                         [this, longest](HWND d) {
                             EXPECT_EQ(Box(0), "ERROR: Called station id overlaps an existing called station id in "
                                               "this tunnel definition");
                             EXPECT_EQ(seams.Boxes()[0].owner, d);
                             gui::SetText(d, IDC_NEW_DNIS, longest);
                         },
                         [](HWND d) { gui::Click(d, IDOK); },
                         [](HWND d) { gui::SetText(d, IDC_NEW_DNIS, "abc"); },
                         [](HWND d) { gui::Click(d, IDOK); },
                         [](HWND d) { gui::SetText(d, IDC_NEW_DNIS, "ABC"); },
                         [](HWND d) { gui::Click(d, IDOK); },
                         [](HWND d) { gui::Click(d, IDCANCEL); },
                     });
    gui::Click(page, IDC_DNIS_INSERT);
    EXPECT_EQ(seams.Boxes().size(), 1u) << "only the duplicate is refused";
    EXPECT_TRUE(SameTexts(Ids(), {"5550100", "5550199", longest, "abc", "ABC"}));
    EXPECT_EQ(SortedAsListed(Ids()), Ids()) << "the list is sorted";
    EXPECT_TRUE(Modified());
    seams.ClearBoxes();

    // Del takes the selected one, even beside an id that differs only in case.
    const S before = Ids();
    LRESULT upper = -1;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] == "ABC") upper = LRESULT(i);
    ASSERT_GE(upper, 0);
    SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_SETCURSEL, upper, 0);
    gui::Click(page, IDC_DNIS_DELETE);
    S after = before;
    after.erase(after.begin() + upper);
    EXPECT_EQ(Ids(), after);
    LRESULT longIndex = -1;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] == longest) longIndex = LRESULT(i);
    SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_SETCURSEL, longIndex, 0);
    gui::Click(page, IDC_DNIS_DELETE);
    EXPECT_EQ(Ids(), (S{"5550100", "5550199", "abc"}));
    server->ClearLog();
    Save();
    EXPECT_EQ(Written("--Tunnel-DNIS-List"), std::string("5550199\0" "5550100\0" "abc\0\0", 21));
}

TEST_F(TunnelsTest, KeysReachThePanelsEnabledButtonsOnly) {
    Open();
    // Enter on the panel's list opens Change Attribute Value for its line.
    seams.AnswerModal(IDD_CHANGE_ATTRIBUTE, IDCANCEL);
    SetFocus(PanelItem(IDC_ATTR_PANEL_LIST));
    EXPECT_EQ(SendMessageA(page, WM_KEYDOWN, VK_RETURN, 0), 0) << "the page answers 0";
    gui::Pump();
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_CHANGE_ATTRIBUTE}));

    // Enter on a button, on the description or on the limit goes nowhere.
    for (HWND focus : {gui::Item(page, IDC_ADD_TUNNEL), PanelItem(IDC_ATTR_PANEL_INS),
                       gui::Item(page, IDC_TUNNEL_DESCRIPTION), gui::Item(page, IDC_TUNNEL_LIMIT)}) {
        SetFocus(focus);
        SendMessageA(page, WM_KEYDOWN, VK_RETURN, 0);
        gui::Pump();
    }
    EXPECT_EQ(seams.ModalsOpened().size(), 1u);

    // Insert opens Add New Attribute from the name combo, not from the id list.
    seams.AnswerModal(IDD_ADD_ATTRIBUTE, IDCANCEL);
    SetFocus(gui::Item(page, IDC_ATTR_EDITOR_TUNNEL_NAME));
    SendMessageA(page, WM_KEYDOWN, VK_INSERT, 0);
    gui::Pump();
    EXPECT_EQ(seams.ModalsOpened().size(), 2u);
    EXPECT_EQ(seams.ModalsOpened()[1], IDD_ADD_ATTRIBUTE);
    SetFocus(gui::Item(page, IDC_DNIS_LIST));
    SendMessageA(page, WM_KEYDOWN, VK_INSERT, 0);
    gui::Pump();
    EXPECT_EQ(seams.ModalsOpened().size(), 2u);

    // Delete from the id list or the description keeps the tunnel's attributes.
    SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_SETCURSEL, 0, 0);
    for (int id : {IDC_DNIS_LIST, IDC_TUNNEL_DESCRIPTION}) {
        SetFocus(gui::Item(page, id));
        SendMessageA(page, WM_KEYDOWN, VK_DELETE, 0);
        gui::Pump();
    }
    EXPECT_EQ(PanelLines().size(), 2u);
    EXPECT_FALSE(Modified());
    // From the combo it presses the panel's Del.
    SetFocus(gui::Item(page, IDC_ATTR_EDITOR_TUNNEL_NAME));
    SendMessageA(page, WM_KEYDOWN, VK_DELETE, 0);
    gui::Pump();
    EXPECT_EQ(PanelLines().size(), 1u);
    EXPECT_TRUE(Modified());
}

TEST_F(TunnelsTest, AFailedReadStopsTheShowAndNothingIsSavedUntilALoadSucceeds) {
    Open();
    radsrv::ReplyFault fault = Refuse(1, 4, 3);
    fault.property = "--Tunnel-Usage-Limit";
    Fault(fault);
    seams.AnswerBoxes({IDOK});
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "OPEN-TUNNEL");
    EXPECT_EQ(Box(0), "MERIXCON Error: Error processing Tunnel:\n (3)i/o error");
    EXPECT_EQ(Requests().back(), "10/2") << "the show stopped after the store's read";
    EXPECT_EQ(gui::Text(page, IDC_TUNNEL_DESCRIPTION), "") << "a failed select shows nothing of the tunnel";
    EXPECT_FALSE(Modified());
    seams.ClearBoxes();
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "edited after the failure");
    server->ClearLog();
    Save();
    EXPECT_TRUE(Log().empty()) << "a tunnel read in part is never saved";
    EXPECT_TRUE(Modified());

    // A failed list load: its box; still nothing saved.
    seams.AnswerBoxes({IDNO});
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "BRANCH-L2TP");
    seams.ClearBoxes();
    radsrv::ReplyFault lists = Refuse(1, 4, 3);
    lists.property = "Tunnel-Type";
    Fault(lists);
    seams.AnswerBoxes({IDOK});
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while loading settings.\n(0003: i/o error)");
    EXPECT_EQ(PanelLines(), (S{"Tunnel-Server-Endpoint"})) << "what was read is shown";
    seams.ClearBoxes();
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "edited");
    server->ClearLog();
    Save();
    EXPECT_TRUE(Log().empty());

    // Reading it again whole makes it savable.
    seams.AnswerBoxes({IDNO});
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "OPEN-TUNNEL");
    Choose(IDC_ATTR_EDITOR_TUNNEL_NAME, "BRANCH-L2TP");
    seams.ClearBoxes();
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "edited");
    server->ClearLog();
    Save();
    EXPECT_EQ(Written("--Tunnel-Description"), std::string("edited\0", 7));
    EXPECT_EQ(Requests().back(), "10/2");
    EXPECT_FALSE(Modified());
}

TEST_F(TunnelsTest, ANameLongerThanTheEditedObjectKeepsIsRefusedAndNeverSaved) {
    const std::string name(245, 'L');
    seams.AnswerBoxes({IDOK});
    Open("object ++p-Tunnel " + name + "\n    --Tunnel-Description = text long\n");
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_TUNNEL_NAME), name);
    EXPECT_EQ(Box(0), "MERIXCON Error: Error processing Tunnel:\n (200)String was too long for buffer and was truncated");
    EXPECT_FALSE(Modified());
    seams.ClearBoxes();
    gui::SetText(page, IDC_TUNNEL_DESCRIPTION, "edited");
    server->ClearLog();
    Save();
    EXPECT_TRUE(Log().empty()) << "no save under a cut name";
    EXPECT_EQ(Stored("++p-Tunnel", name, "--Tunnel-Description"), std::string("long\0", 5));
}

TEST_F(TunnelsTest, PageResetDropsEverythingAndTheNextActivationReadsAgain) {
    Open();
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    EXPECT_EQ(gTunnelContext, nullptr);
    EXPECT_EQ(gMasterDictAttrs, nullptr);
    EXPECT_EQ(gProductTable, nullptr);
    EXPECT_EQ(gTunnelEdited.tunnelList, nullptr);
    EXPECT_EQ(gTunnelEditedSaved.tunnelList, nullptr);
    server->Database().Create("++p-Tunnel", "ZULU", nullptr, nullptr);
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Requests()[0], "10/1");
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME), (S{"BRANCH-L2TP", "OPEN-TUNNEL", "ZULU"}));
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_TRUE(Log().empty()) << "loaded: an activation only binds";
    EXPECT_EQ(gEditedObject, &gTunnelEdited);
    EXPECT_EQ(gAttrTunnelPanel, Panel());
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    SendMessageA(page, WM_COMMAND, CmdHelp, 0);
    HelpQuit();
    ASSERT_GE(seams.HelpCalls().size(), 1u);
    EXPECT_EQ(seams.HelpCalls()[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(seams.HelpCalls()[0].data, ULONG_PTR(kTunnelsHelp));
}

TEST_F(TunnelsTest, ADictionaryThatWillNotLoadLeavesThePageUnloadedUntilTheNextActivation) {
    server->Settings().dictionary.refuseStatus = 3;
    server->Settings().dictionary.refuseTimes = 3;
    seams.AnswerBoxes({IDOK});
    Open();
    EXPECT_EQ(Box(0), "ERROR: Failed to obtain dictionary definition from server");
    seams.ClearBoxes();
    EXPECT_TRUE(Items(IDC_ATTR_EDITOR_TUNNEL_NAME).empty());
    for (int id : {IDC_TUNNEL_DESCRIPTION, IDC_TUNNEL_LIMITED, IDC_TUNNEL_LIMIT, IDC_ATTR_EDITOR_SAVE,
                   IDC_ATTR_EDITOR_RESET})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(PanelEnabled(IDC_ATTR_PANEL_INS));
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_TUNNEL_NAME), (S{"BRANCH-L2TP", "OPEN-TUNNEL"}));
    EXPECT_EQ(PanelLines().size(), 2u);
    EXPECT_TRUE(Enabled(IDC_TUNNEL_DESCRIPTION));
}
