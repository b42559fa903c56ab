// The Profiles page in a real window against the stand-in server over the
// real pipe, driven by control id: the listing and the load with their
// requests, the choice of another profile and the leave question, Add New
// Profile (an existing name, a new one, the reserved name), Remove with the
// in-use check over the user classes, Save and Reset, the notices to the
// Users page, and the failures of the delete, the save and the load.
#include <cstdio>
#include <string>
#include <vector>

#include "attributes/attr_panels.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "profiles/profiles.h"
#include "resource.h"
#include "server/products.h"
#include "testing/editorpage_fixture.h"
#include "testing/users_host.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"
#include "users/users.h"

namespace {

using S = std::vector<std::string>;

// Three profiles (and a leftover scratch object); users of several classes.
// PPP is named by BUSER (Bindery, later in the class table) and CTX (NDS
// context, earlier in it, after AAA who names none); SHORT by nobody.
const char kProfiles[] =
    "object ++a-Profile PPP\n"
    "    Service-Type = attr 1 0x21 u32 2\n"
    "    Framed-Protocol = attr 1 0x11 u32 1\n"
    "    Filter-Id = attr 0 0x21 text std.ppp\n"
    "object ++a-Profile SHORT\n"
    "    Idle-Timeout = attr 1 0x21 u32 120\n"
    "object ++a-Profile VPN\n"
    "    Session-Timeout = attr 1 0x21 u32 600\n"
    "object ++a-Profile abcdefghijklmnopqrstuvwxyz\n"
    "object ++b-Native-User ALICE\n"
    "object ++b-Native-User BOB\n"
    "    --User-Profile = attr 0 0x01 text SHORTER\n"
    "object ++c-Bindery-User BUSER\n"
    "    --User-Profile = attr 0 0x01 text PPP\n"
    "object ++g-NDS-Context AAA\n"
    "object ++g-NDS-Context CTX\n"
    "    --User-Profile = attr 0 0x01 text PPP\n"
    "object ++s-TACACS+ frank\n"
    "    --User-Profile = attr 0 0x01 text ppp\n";

const S kLoadPpp = {"1/7 PPP", "10/1", "1/8 PPP", "1/4 PPP Filter-Id", "1/4 PPP Framed-Protocol",
                    "1/4 PPP Service-Type", "10/2"};

struct ProfilesTest : EditorPageTest {
    gui::RecordingWindow usersPage{"Users page"};

    void SetUp() override {
        EditorPageTest::SetUp();
        // The notices go to the Users page's window.
        gUsers.page = usersPage.Hwnd();
    }
    void TearDown() override {
        Close();
        EXPECT_EQ(gMasterDictAttrs, nullptr) << "the page frees the dictionary when it is destroyed";
        EXPECT_EQ(gProductTable, nullptr) << "and the product table";
        EXPECT_EQ(gProfileEdited.checkList, nullptr) << "and the lists";
        EXPECT_EQ(gProfileSaved.returnList, nullptr);
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        gUsers.page = nullptr;
        EditorPageTest::TearDown();
    }
    void Open(const std::string& config = kProfiles) {
        server->Database().Clear();
        OpenPage(config, IDD_PROFILES, ProfilesPageProc, "Profiles");
        usersPage.Clear();
    }
    void Pump() { gui::Pump(gui::SubdlgLoop(host.top)); }
    void ChooseProfile(const char* name) {
        Choose(IDC_ATTR_EDITOR_NAME, name);
        Pump();
    }
    void Click(int id) {
        gui::Click(page, id);
        Pump();
    }
    // Add New Profile with text typed and OK pressed.
    void Add(const std::string& text) {
        seams.DriveModal(IDD_ADD_PROFILE, {
                                              [text](HWND d) { gui::SetText(d, IDC_NEW_PROFILE_NAME, text); },
                                              [](HWND d) { gui::Click(d, IDOK); },
                                          });
        Click(IDC_PROFILE_ADD);
    }
    // The Del key on line of the return list (an own instance goes).
    void DeleteReturnLine(int line) {
        HWND panel = gProfiles.returnPanel;
        SendDlgItemMessageA(panel, IDC_ATTR_PANEL_LIST, LB_SETCURSEL, line, 0);
        SendMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_ATTR_PANEL_LIST, LBN_SELCHANGE),
                     LPARAM(GetDlgItem(panel, IDC_ATTR_PANEL_LIST)));
        SendMessageA(page, WM_KEYDOWN, VK_DELETE, 0);
        Pump();
    }

    bool Modified() const { return Enabled(IDC_ATTR_EDITOR_SAVE) && Enabled(IDC_ATTR_EDITOR_RESET); }
    // The panel lines, "name = value", read as on the Users page.
    static S Lines(HWND panel) { return userstest::UsersHost::Lines(panel); }
    static S CheckLines() { return Lines(gProfiles.checkPanel); }
    static S ReturnLines() { return Lines(gProfiles.returnPanel); }
    // "903/lParam" of each command the Users page received.
    S Notices() const {
        S out;
        for (const gui::CommandRecord& c : usersPage.Commands())
            out.push_back(std::to_string(c.wParam) + "/" + std::to_string(c.lParam));
        return out;
    }
    static bool HasProfile(const char* name) { return server->Database().HasObject("++a-Profile", name); }
};

TEST_F(ProfilesTest, OpensOnTheReturnListWithTheFirstProfileLoaded) {
    Load(kProfiles);
    host = gui::HostPage(IDD_PROFILES, ProfilesPageProc, "Profiles");
    page = host.page;
    ASSERT_NE(page, nullptr);
    S expected = {"8/2", "10/1", "1/8", "10/2"};
    expected.insert(expected.end(), kLoadPpp.begin(), kLoadPpp.end());
    EXPECT_EQ(Requests(), expected) << "the names and the lists each under the lock, the count outside it";
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"PPP", "SHORT", "VPN"})) << "the scratch object is never listed";
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "PPP");
    EXPECT_EQ(ReturnLines(), (S{"Filter-Id = std.ppp", "Service-Type = Framed"}));
    EXPECT_EQ(CheckLines(), (S{"Framed-Protocol = PPP"}));
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_PROFILE_TABS, TabMsgGetCurSel, 0, 0), 1);
    EXPECT_EQ(SubdlgGetCurrentIndex(gProfiles.panels), 2u) << "the return-list panel is shown";
    EXPECT_TRUE(Enabled(IDC_PROFILE_REMOVE));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(gProfiles.returnPanel, IDC_ATTR_PANEL_INS)));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(HelpSetContext(0), kProfilesHelp);
    gui::SaveScreenshot(host.top, "profiles_page");

    SendDlgItemMessageA(page, IDC_PROFILE_TABS, TabMsgSetCurSel, 0, 0);
    SendMessageA(page, WM_COMMAND, IDC_PROFILE_TABS, MAKELPARAM(0, 1));
    Pump();
    EXPECT_EQ(SubdlgGetCurrentIndex(gProfiles.panels), 1u) << "the check-list panel after the tab change";
    gui::SaveScreenshot(host.top, "profiles_page_check_list");
}

TEST_F(ProfilesTest, ChoosingAnotherProfileLoadsItAndAnActivationReadsNothing) {
    Open();
    ChooseProfile("SHORT");
    EXPECT_EQ(Requests(), (S{"1/7 SHORT", "10/1", "1/8 SHORT", "1/4 SHORT Idle-Timeout", "10/2"}));
    EXPECT_EQ(ReturnLines(), (S{"Idle-Timeout = 120"}));
    EXPECT_EQ(CheckLines(), S{});
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Requests(), S{}) << "a loaded page only binds";
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    EXPECT_EQ(gMasterDictAttrs, nullptr) << "a reset frees the dictionary";
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Requests().front(), "8/2") << "and the next activation loads everything again";
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "PPP");
}

// A modified profile left for another one: Yes saves, No drops the edit,
// Cancel stays (the list shows the modified profile again).
TEST_F(ProfilesTest, TheLeaveQuestionSavesDropsOrStays) {
    struct Case {
        int answer;
        const char* selected;
        bool modified;
        bool filterStored;  // PPP's Filter-Id afterwards
    } cases[] = {
        {IDYES, "VPN", false, false},
        {IDNO, "VPN", false, true},
        {IDCANCEL, "PPP", true, true},
    };
    for (const Case& c : cases) {
        Open();
        DeleteReturnLine(0);  // Filter-Id std.ppp
        ASSERT_TRUE(Modified());
        seams.AnswerBoxes({c.answer});
        ChooseProfile("VPN");
        ASSERT_EQ(seams.Boxes().size(), 1u);
        EXPECT_EQ(Box(0), "Zerado Viviredavurir: Save settings for profile PPP?");
        EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), c.selected) << c.answer;
        EXPECT_EQ(Modified(), c.modified) << c.answer;
        EXPECT_TRUE(HasProfile("PPP"));
        EXPECT_EQ(server->Database().Find("++a-Profile", "PPP", "Filter-Id") != nullptr, c.filterStored) << c.answer;
            seams.ClearBoxes();
        Close();
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
}

// The main window's question before it switches pages or closes.
TEST_F(ProfilesTest, MayTheModifiedPageBeLeft) {
    struct Case {
        int answer;
        LONG_PTR refused;
        bool saved;
    } cases[] = {{IDYES, 0, true}, {IDNO, 0, false}, {IDCANCEL, 1, false}};
    for (const Case& c : cases) {
        Open();
        SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
        EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), 0) << "not modified: no question";
        EXPECT_EQ(seams.Boxes().size(), 0u);
        DeleteReturnLine(0);
        seams.AnswerBoxes({c.answer});
        SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
        EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), c.refused) << c.answer;
        EXPECT_EQ(server->Database().Find("++a-Profile", "PPP", "Filter-Id") == nullptr, c.saved) << c.answer;
        EXPECT_EQ(Modified(), c.answer == IDCANCEL) << c.answer;
        seams.ClearBoxes();
        Close();
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
}

TEST_F(ProfilesTest, SaveRenamesTheScratchObjectAndTellsTheUsersPage) {
    Open();
    DeleteReturnLine(0);
    EXPECT_EQ(ReturnLines(), (S{"Service-Type = Framed"}));
    ASSERT_TRUE(Modified());
    server->ClearLog();
    Click(IDC_ATTR_EDITOR_SAVE);
    EXPECT_EQ(Requests(), (S{"10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch Framed-Protocol",
                             "1/3 scratch Service-Type", "1/9 scratch", "10/2"}));
    EXPECT_EQ(server->Database().Find("++a-Profile", "PPP", "Filter-Id"), nullptr);
    EXPECT_EQ(Stored("++a-Profile", "PPP", "Service-Type"), Bytes({1, 0, 0, 0, 1, 0, 4, 0, 0x21, 0, 2, 0, 0, 0}));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Notices(), (S{"903/2"}));
    // The saved copy is what was saved: Reset after a new edit brings it back.
    DeleteReturnLine(0);
    EXPECT_EQ(ReturnLines(), S{});
    Click(IDC_ATTR_EDITOR_RESET);
    EXPECT_EQ(ReturnLines(), (S{"Service-Type = Framed"}));
    EXPECT_FALSE(Modified());
}

TEST_F(ProfilesTest, AFailedSaveKeepsTheEditTheSavedCopyAndTheUsersPageAsTheyWere) {
    Open();
    DeleteReturnLine(0);
    server->ClearLog();
    Fault(Refuse(1, 3, 3));
    seams.AnswerBoxes({IDOK});
    Click(IDC_ATTR_EDITOR_SAVE);
    ASSERT_EQ(seams.Boxes().size(), 1u) << "one box";
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while saving settings.\n(0003: i/o error)");
    EXPECT_EQ(Stored("++a-Profile", "PPP", "Filter-Id"), Bytes({1, 0, 0, 0, 0, 0, 8, 0, 0x21, 0, 's', 't', 'd', '.',
                                                               'p', 'p', 'p', 0}))
        << "the profile is unchanged";
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Notices(), S{});
    Click(IDC_ATTR_EDITOR_RESET);
    EXPECT_EQ(ReturnLines(), (S{"Filter-Id = std.ppp", "Service-Type = Framed"})) << "the saved copy as loaded";
}

TEST_F(ProfilesTest, AfterAFailedLoadNothingIsSavedUntilALoadSucceeds) {
    Open();
    Fault(Refuse(1, 4, 3));
    seams.AnswerBoxes({IDOK, IDOK});
    ChooseProfile("SHORT");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(Box(0), "MERIXCON Error: Error while loading settings.\n(0003: i/o error)");
    EXPECT_EQ(ReturnLines(), S{});
    // An edit of the empty lists, as the panels mark it.
    AttrSetModified(page, 1, &gProfiles.modified);
    server->ClearLog();
    Click(IDC_ATTR_EDITOR_SAVE);
    EXPECT_EQ(Requests(), S{}) << "the rename would replace SHORT with what was loaded";
    ASSERT_EQ(seams.Boxes().size(), 2u);
    EXPECT_EQ(Box(1), "MERIXCON Error: Error while loading settings.\n(0003: i/o error)");
    EXPECT_NE(server->Database().Find("++a-Profile", "SHORT", "Idle-Timeout"), nullptr);

    seams.AnswerBoxes({IDNO});
    ChooseProfile("VPN");
    ChooseProfile("SHORT");
    EXPECT_EQ(ReturnLines(), (S{"Idle-Timeout = 120"}));
    DeleteReturnLine(0);
    Click(IDC_ATTR_EDITOR_SAVE);
    EXPECT_EQ(server->Database().Find("++a-Profile", "SHORT", "Idle-Timeout"), nullptr) << "saved once loaded whole";
}

TEST_F(ProfilesTest, AddingAnExistingNameInAnyCaseSelectsIt) {
    Open();
    Add("short");
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "SHORT");
    EXPECT_EQ(ReturnLines(), (S{"Idle-Timeout = 120"}));
    for (const std::string& r : Requests()) EXPECT_NE(r.substr(0, 3), "1/5") << "nothing created";
    EXPECT_EQ(Notices(), S{});
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME).size(), 3u);
}

TEST_F(ProfilesTest, AddingANewNameCreatesItInUpperCase) {
    Open();
    seams.DriveModal(IDD_ADD_PROFILE,
                     {
                         [](HWND d) {
                             EXPECT_EQ(SendDlgItemMessageA(d, IDC_NEW_PROFILE_NAME, EM_GETLIMITTEXT, 0, 0), 239);
                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                             EXPECT_EQ(HelpSetContext(kAddProfileHelp), kAddProfileHelp);
                             gui::SetText(d, IDC_NEW_PROFILE_NAME, "Roaming");
                             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
                             gui::SaveScreenshot(d, "profiles_add_profile_dialog");
                             gui::SetText(d, IDC_NEW_PROFILE_NAME, "");
                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK))) << "no text, no OK";
                             gui::SetText(d, IDC_NEW_PROFILE_NAME, "Roaming");
                         },
                         [](HWND d) { gui::Click(d, IDOK); },
                     });
    Click(IDC_PROFILE_ADD);
    EXPECT_EQ(HelpSetContext(0), kProfilesHelp) << "the page's context is back";
    EXPECT_EQ(Requests(), (S{"1/5 ROAMING"})) << "created without the lock";
    EXPECT_TRUE(HasProfile("ROAMING"));
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"PPP", "ROAMING", "SHORT", "VPN"}));
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "ROAMING");
    EXPECT_EQ(ReturnLines(), S{});
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(gProfiles.returnPanel, IDC_ATTR_PANEL_INS)));
    EXPECT_TRUE(Enabled(IDC_PROFILE_REMOVE));
    EXPECT_EQ(Notices(), (S{"903/1"}));
}

TEST_F(ProfilesTest, TheScratchObjectsNameIsRefusedInAnyCase) {
    Open();
    seams.AnswerBoxes({IDOK});
    seams.DriveModal(IDD_ADD_PROFILE, {
                                          [](HWND d) {
                                              gui::SetText(d, IDC_NEW_PROFILE_NAME, "abcdefghijklmnopqrstuvwxyZ");
                                              gui::Click(d, IDOK);
                                          },
                                          [](HWND d) {
                                              EXPECT_TRUE(IsWindowVisible(d)) << "the dialog stays open";
                                              gui::Click(d, IDCANCEL);
                                          },
                                      });
    Click(IDC_PROFILE_ADD);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(Box(0), "ERROR: The name ABCDEFGHIJKLMNOPQRSTUVWXYZ is reserved and cannot be used for a profile.");
    EXPECT_EQ(Requests(), S{});
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"PPP", "SHORT", "VPN"}));
    EXPECT_EQ(Notices(), S{});
}

TEST_F(ProfilesTest, RemovingAProfileNoUserNamesAsksOnceAndDeletesIt) {
    Open();
    ChooseProfile("SHORT");
    server->ClearLog();
    seams.AnswerBoxes({IDYES});
    Click(IDC_PROFILE_REMOVE);
    ASSERT_EQ(seams.Boxes().size(), 1u) << "BOB's SHORTER is another profile";
    EXPECT_EQ(Box(0), "WARNING: Are you sure that you want to delete profile\nSHORT ?");
    EXPECT_FALSE(HasProfile("SHORT"));
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"PPP", "VPN"}));
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "VPN") << "the same index";
    EXPECT_EQ(ReturnLines(), (S{"Session-Timeout = 600"}));
    EXPECT_EQ(Notices(), (S{"903/1"}));
    // Every class listed under the lock, each value read outside it.
    S reads;
    int listings = 0;
    for (const std::string& r : Requests()) {
        if (r.rfind("1/8", 0) == 0 && r != "1/8 VPN") ++listings;
        if (r.rfind("1/4", 0) == 0 && r.find("--User-Profile") != std::string::npos) reads.push_back(r);
    }
    EXPECT_EQ(listings, 18);
    EXPECT_EQ(reads, (S{"1/4 ALICE --User-Profile", "1/4 BOB --User-Profile", "1/4 AAA --User-Profile",
                        "1/4 CTX --User-Profile", "1/4 BUSER --User-Profile", "1/4 frank --User-Profile"}))
        << "class-table order: NDS context before Bindery";
    const S requests = Requests();
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(S(requests.begin(), requests.begin() + 3), (S{"10/1", "1/8", "10/2"}));
}

// Two users name PPP: one question, for the first in class-table order.
TEST_F(ProfilesTest, ARemovedProfileInUseAsksForTheFirstUserOnly) {
    struct Case {
        const char* name;
        radsrv::ReplyFault fault;
        const char* question;
    } cases[] = {
        {"no fault", radsrv::ReplyFault{}, "Profile PPP is in use by user CTX.\nDelete anyway?"},
        {"the NDS context class unreadable", [] {
             radsrv::ReplyFault f = Refuse(1, 8, 3);
             f.className = "++g-NDS-Context";
             return f;
         }(), "Profile PPP is in use by user BUSER.\nDelete anyway?"},
        {"CTX's value unreadable", [] {
             radsrv::ReplyFault f = Refuse(1, 4, 3);
             f.objectName = "CTX";
             return f;
         }(), "Profile PPP is in use by user BUSER.\nDelete anyway?"},
    };
    for (const Case& c : cases) {
        for (int answer : {IDNO, IDYES}) {
            Open();
            if (c.fault.refuse) Fault(c.fault);
            seams.AnswerBoxes({IDYES, answer});
            Click(IDC_PROFILE_REMOVE);
            ASSERT_EQ(seams.Boxes().size(), 2u) << c.name;
            EXPECT_EQ(seams.Boxes()[1].text, c.question) << c.name;
            EXPECT_EQ(seams.Boxes()[1].owner, page) << "owned by the page, as the question before it";
            EXPECT_EQ(seams.Boxes()[0].owner, page);
            EXPECT_EQ(seams.Boxes()[1].caption, "WARNING");
            if (answer == IDNO) {
                EXPECT_TRUE(HasProfile("PPP")) << c.name;
                EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"PPP", "SHORT", "VPN"}));
                EXPECT_EQ(ReturnLines(), (S{"Filter-Id = std.ppp", "Service-Type = Framed"})) << "as it was";
                EXPECT_EQ(Notices(), S{});
            } else {
                EXPECT_FALSE(HasProfile("PPP")) << c.name;
                EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"SHORT", "VPN"}));
                EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "SHORT");
                EXPECT_EQ(Notices(), (S{"903/1"}));
            }
            seams.ClearBoxes();
            Close();
            AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            server->ClearFaults();
        }
    }
}

// The "in use" question shown for real: modal to the window that holds the
// page, which stays disabled while it is open, so Remove cannot be pressed
// again under it.
TEST_F(ProfilesTest, TheInUseQuestionIsModalToTheMainWindow) {
    Open();
    bool topEnabled = true;
    HWND boxOwner = nullptr;
    seams.AnswerBoxes({IDYES});
    seams.ShowBox([&](HWND box) {
        topEnabled = IsWindowEnabled(host.top) != FALSE;
        boxOwner = GetWindow(box, GW_OWNER);
        gui::SaveScreenshot(box, "profiles_in_use_question");
        PostMessageA(box, WM_COMMAND, IDNO, 0);
    });
    Click(IDC_PROFILE_REMOVE);
    ASSERT_EQ(seams.Boxes().size(), 2u);
    EXPECT_EQ(seams.Boxes()[1].text, "Profile PPP is in use by user CTX.\nDelete anyway?");
    EXPECT_EQ(seams.Boxes()[1].answer, IDNO);
    EXPECT_EQ(boxOwner, host.top) << "the box belongs to the main window";
    EXPECT_FALSE(topEnabled) << "which is disabled while the box is open";
    EXPECT_TRUE(IsWindowEnabled(host.top)) << "and enabled again after it";
    EXPECT_TRUE(HasProfile("PPP"));
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"PPP", "SHORT", "VPN"}));
}

TEST_F(ProfilesTest, AFailedDeleteKeepsTheEntryTellsNobodyAndLoadsTheProfileAgain) {
    Open();
    seams.AnswerBoxes({IDYES, IDYES, IDOK});
    Fault(Refuse(1, 6, 3));
    server->ClearLog();
    Click(IDC_PROFILE_REMOVE);
    ASSERT_EQ(seams.Boxes().size(), 3u);
    EXPECT_EQ(Box(2), "MERIXCON Error: Error while saving settings.\n(0003: i/o error)");
    EXPECT_TRUE(HasProfile("PPP"));
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), (S{"PPP", "SHORT", "VPN"}));
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "PPP");
    EXPECT_EQ(Notices(), S{});
    const S requests = Requests();
    ASSERT_GE(requests.size(), kLoadPpp.size());
    EXPECT_EQ(S(requests.end() - long(kLoadPpp.size()), requests.end()), kLoadPpp) << "loaded again";
    EXPECT_EQ(ReturnLines(), (S{"Filter-Id = std.ppp", "Service-Type = Framed"}));
    EXPECT_FALSE(Modified());
}

TEST_F(ProfilesTest, WithoutTheDictionaryNothingCanBeEdited) {
    server->Settings().dictionary.refuseStatus = 3;
    server->Settings().dictionary.refuseTimes = -1;
    seams.AnswerBoxes({IDOK});
    HelpSetContext(0);
    Open();
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Failed to obtain dictionary definition from server");
    for (int id : {IDC_PROFILE_ADD, IDC_PROFILE_REMOVE, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET})
        EXPECT_FALSE(Enabled(id)) << id;
    for (HWND panel : {gProfiles.checkPanel, gProfiles.returnPanel})
        for (int id : {IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_EDIT})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, id))) << id;
    EXPECT_EQ(Items(IDC_ATTR_EDITOR_NAME), S{}) << "nothing listed";
    EXPECT_EQ(HelpSetContext(0), 0) << "the activation ended at the failure";

    server->Settings().dictionary.refuseTimes = 0;
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    Pump();
    EXPECT_TRUE(Enabled(IDC_PROFILE_ADD)) << "the next activation that loads it";
    EXPECT_EQ(Selected(IDC_ATTR_EDITOR_NAME), "PPP");
}

TEST_F(ProfilesTest, KeysActOnThePanelShownAndHelpShowsTheContext) {
    Open();
    SetFocus(GetDlgItem(page, IDC_ATTR_EDITOR_NAME));
    SendMessageA(gProfiles.returnPanel, WM_COMMAND, MAKEWPARAM(IDC_ATTR_PANEL_LIST, LBN_SELCHANGE),
                 LPARAM(GetDlgItem(gProfiles.returnPanel, IDC_ATTR_PANEL_LIST)));
    EXPECT_EQ(SendMessageA(page, WM_KEYDOWN, VK_DELETE, 0), 0) << "the key goes on";
    Pump();
    EXPECT_EQ(ReturnLines(), (S{"Service-Type = Framed"}));
    EXPECT_TRUE(Modified());
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    SendMessageA(page, WM_COMMAND, CmdHelp, 0);
    HelpQuit();
    ASSERT_GE(seams.HelpCalls().size(), 1u);
    EXPECT_EQ(seams.HelpCalls()[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(seams.HelpCalls()[0].data, ULONG_PTR(kProfilesHelp));
}

}  // namespace
