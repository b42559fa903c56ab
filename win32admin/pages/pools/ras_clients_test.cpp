// The RAS Clients page in a real window against the stand-in server over
// the real pipe, driven by control id: lists and show, the save by rename
// byte for byte, validation, the secrets dialog, the leave question, Add,
// Remove, Reset, Vendor Info and the page commands. Boxes, help and modal
// dialogs go through the harness's seams.
#include "pools/ras_clients.h"

#include <cstdio>
#include <cstring>

#include "model/dictload.h"
#include "model/poolstore.h"
#include "model/secret.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/products.h"
#include "testing/byte_texts.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "wire/connection.h"

namespace {

// NAS-ONE has everything, NAS-TWO nothing but its make/model; a scratch
// object left by a failed save must never be listed. Two IP pools and an
// IPX pool, which the pool list never shows.
std::string Clients() {
    // The tests compare against these values: 600 as the time-out, 0a 00 00 01 as 10.0.0.1.
    // "<ANY>" stands after the other clients here but is expected first in the page's list, so the
    // list order is not the order of this text.
    return "object Client NAS-ONE\n"
           "    IPAddress = hex 0a 00 00 01\n"
           "    SharedSecret = hex " + SecretHex("alpha-secret", 0x1234abcd) + "\n"
           "    AcctSharedSecret = hex " + SecretHex("alpha-acct", 0x0badf00d) + "\n"
           "    Product = text Generic-NAS\n"
           "    IPPoolName = text DIALUP-POOL\n"
           "    InactivityTimeout = u32 600\n"
           "object Client NAS-TWO\n"
           "    Product = text Standard-Radius\n"
           "    IPPoolName = text\n"
           "object Client <ANY>\n"
           "    Product = text\n"
           "    IPPoolName = text\n"
           "object Client abcdefghijklmnopqrstuvwxyz\n"
           "    Product = text left-over\n"
           "object IP-Addr-Pool DIALUP-POOL\n"
           "    Addr-Pool-Desc = fixed 256 Dial-up\n"
           "object IP-Addr-Pool EMPTY-POOL\n"
           "object IPX-Addr-Pool IPX-NETS\n";
}

// Hosts the page in the test's own process, so a test can work its controls and look straight at
// globals such as gRasClient and gProductTable. A test usually calls Open, acts through Choose,
// SetSecret or Save, then compares the controls, the request log or the server's database. Boxes
// and modal dialogs need their answers or steps queued in seams before the action that raises
// them.
struct RasClientsTest : StandinTest {
    gui::Seams seams;
    gui::PageHost host{};
    HWND page = nullptr;

    void SetUp() override {
        StandinTest::SetUp();
        // These globals decide whether secrets are shown and how long they may be, so each test
        // starts and ends with both at 0 and sets what it needs itself.
        gServerCaps = 0;
        gCompatFlags = 0;
    }
    void TearDown() override {
        // The window must go first: its WM_DESTROY frees the product table, which is checked
        // below, and after it no page is left to use the pool store.
        gui::ClosePageHost(&host);
        // Only the pool pages destroy the store; here each test starts without one.
        PoolDestroyContext(gIpPoolContext);
        // The page keeps using a store it finds, so a stale pointer would carry over into the next
        // test; null makes that test's page create its own.
        gIpPoolContext = nullptr;
        DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
        EXPECT_EQ(gProductTable, nullptr) << "the page frees the product table when it is destroyed";
        seams.ExpectAllUsed();
        gServerCaps = 0;
        gCompatFlags = 0;
        StandinTest::TearDown();
    }

    // Loads the database, opens the page (first activation) and clears the log.
    void Open(const std::string& config = Clients()) {
        Load(config);
        host = gui::HostPage(IDD_RAS_CLIENTS, RasClientsPageProc, "RAS Clients");
        page = host.page;
        ASSERT_NE(page, nullptr);
        server->ClearLog();
    }

    // Loads the database with request 1/8 for className refused (006C, a
    // network failure), answers the box that follows and hosts the page.
    void OpenWithRefusedList(const char* className) {
        Load(Clients());
        // The page sends 1/8 twice on its first activation, for IP-Addr-Pool and for Client;
        // className below limits the refusal to one of them. Fault and answer have to be in place
        // before HostPage, which already sends both requests.
        radsrv::ReplyFault f = Refuse(1, 8, 0x6C);
        f.className = className;
        Fault(f);
        seams.AnswerBoxes({IDOK});
        host = gui::HostPage(IDD_RAS_CLIENTS, RasClientsPageProc, "RAS Clients");
        page = host.page;
    }

    // A choice in a drop-down list as the administrator makes it: the
    // selection, then the notification the list would send.
    void Choose(int id, const char* text) { ASSERT_TRUE(gui::ChooseComboText(page, id, text)) << text; }
    std::string Selected(int id) { return gui::ComboSelection(page, id); }
    std::vector<std::string> Items(int id) { return gui::ComboTexts(page, id); }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
    bool Modified() { return Enabled(IDC_SAVE_CLIENT); }
    void Save() {
        ASSERT_TRUE(Enabled(IDC_SAVE_CLIENT));
        gui::Click(page, IDC_SAVE_CLIENT);
    }

    // The one value of a stored property, or "(absent)".
    static std::string Stored(const char* object, const char* property) {
        const radsrv::ConfigDb::Values* v = server->Database().Find("Client", object, property);
        // No such property and a property without values read the same. A stored empty text is
        // different: it holds one zero byte.
        if (v == nullptr || v->empty()) return "(absent)";
        return *v->begin();
    }

    // "svc/op" of each request, with the property (or object) it names.
    static std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const auto& r : Log()) {
            std::string c = std::to_string(r.service) + "/" + std::to_string(r.operation);
            if (r.service == 1) {
                // Field 3 names the object and field 2 the class, which is used when there is no
                // object: reading a property gives "1/4 NAS-ONE Product", a listing "1/8 Client",
                // and services other than 1 only their numbers, such as "10/1".
                const std::string object = r.Find(3) ? r.Text(3) : r.Text(2);
                c += " " + (object == kScratchObjectName ? std::string("scratch") : object);
                if (r.Find(4)) c += " " + r.Text(4);
            }
            out.push_back(c);
        }
        return out;
    }
    static const radsrv::LoggedRequest* Write(const std::string& property) {
        // Static because the returned pointer points into it. The next call replaces the log, so a
        // pointer from an earlier call must not be used after that.
        static std::vector<radsrv::LoggedRequest> log;
        log = Log();
        for (const auto& r : log)
            if (r.service == 1 && (r.operation == 1 || r.operation == 3) && r.Text(4) == property) return &r;
        return nullptr;
    }
    static std::string WrittenBytes(const std::string& property) {
        const radsrv::LoggedRequest* r = Write(property);
        if (r == nullptr || r->Find(5) == nullptr) return "(not written)";
        const auto& d = r->Find(5)->data;
        // Nothing is trimmed: a text keeps its terminating zero, so "EMPTY-POOL" comes back as 11
        // bytes.
        return std::string(d.begin(), d.end());
    }

    // Runs dialog 117 from button (1014 or 1018) with the given steps.
    void EditSecret(int button, std::vector<gui::DialogStep> steps) {
        // Queued before the click, because the click itself opens the dialog.
        seams.DriveModal(IDD_SHARED_SECRET, std::move(steps));
        gui::Click(page, button);
    }
    void SetSecret(int button, const char* text) {
        EditSecret(button, {
            [text](HWND d) { gui::SetText(d, IDC_SECRET_MASKED, text); },
            [](HWND d) { gui::Click(d, IDOK); },
        });
    }
    // Add with name typed, a box (answered OK) expected on the way.
    void AddNamedExpectingABox(const char* name) {
        seams.DriveModal(IDD_ADD_CLIENT, {
            [name](HWND d) { gui::SetText(d, IDC_ADD_CLIENT_NAME, name); },
            [this](HWND d) {
                seams.AnswerBoxes({IDOK});
                gui::Click(d, IDOK);
            },
        });
        gui::Click(page, IDC_ADD_CLIENT);
    }
    void ExpectBox(size_t index, const std::string& text, const char* caption = "ERROR",
                   UINT style = MB_OK | MB_ICONERROR) {
        // Stops before the lines below would index past the recorded boxes. The default caption
        // and style are those of the page's own error boxes; server errors and questions pass
        // theirs.
        ASSERT_GT(seams.Boxes().size(), index);
        EXPECT_EQ(seams.Boxes()[index].text, text);
        EXPECT_EQ(seams.Boxes()[index].caption, caption);
        EXPECT_EQ(seams.Boxes()[index].style, style);
    }
};

// The full request sequence for showing one client: six reads framed by 10/1 and 10/2, in the
// order the loader sends them. The test for Add reuses it with the name replaced.
const std::vector<std::string> kLoadNasOne = {
    "10/1", "1/4 NAS-ONE SharedSecret", "1/4 NAS-ONE AcctSharedSecret", "1/4 NAS-ONE Product",
    "1/4 NAS-ONE IPPoolName", "1/4 NAS-ONE IPAddress", "1/4 NAS-ONE InactivityTimeout", "10/2"};

TEST_F(RasClientsTest, FirstActivationFillsTheListsAndShowsTheFirstClient) {
    // Does not use Open, which would clear the log: here the requests of the first activation are
    // what is checked.
    Load(Clients());
    host = gui::HostPage(IDD_RAS_CLIENTS, RasClientsPageProc, "RAS Clients");
    page = host.page;
    ASSERT_NE(page, nullptr);
    // Pools, then products (8/2), then the client list, then the first client. The lists come
    // first because showing a client looks its make/model and pool up in them.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"10/1", "1/8 IP-Addr-Pool", "10/2", "8/2", "10/1",
                                                    "1/8 Client", "10/2", "10/1",
                                                    "1/4 <ANY> SharedSecret", "1/4 <ANY> AcctSharedSecret",
                                                    "1/4 <ANY> Product", "1/4 <ANY> IPPoolName",
                                                    "1/4 <ANY> IPAddress", "1/4 <ANY> InactivityTimeout", "10/2"}));
    EXPECT_EQ(Items(IDC_CLIENT_LIST), (std::vector<std::string>{"<ANY>", "NAS-ONE", "NAS-TWO"}));
    EXPECT_EQ(Items(IDC_MAKE_MODEL), (std::vector<std::string>{"Dialup-Rack-16", "Generic-NAS", "Standard-Radius"}));
    EXPECT_EQ(Items(IDC_CLIENT_POOL), (std::vector<std::string>{"<none>", "DIALUP-POOL", "EMPTY-POOL"}));
    EXPECT_EQ(Selected(IDC_CLIENT_POOL), "<none>");
    // HelpSetContext returns the context it replaces, so a call also reads the one in force.
    EXPECT_EQ(HelpSetContext(0), kRasClientsHelp);

    // "<ANY>" has no address of its own.
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "<ANY>");
    EXPECT_FALSE(Enabled(IDC_CLIENT_ADDRESS));
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "");
    EXPECT_EQ(Selected(IDC_MAKE_MODEL), "Dialup-Rack-16") << "an empty make/model shows the first entry";
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Enabled(IDC_RESET_CLIENT));

    server->ClearLog();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    EXPECT_EQ(Requests(), kLoadNasOne);
    EXPECT_TRUE(Enabled(IDC_CLIENT_ADDRESS));
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "10.0.0.1");
    EXPECT_EQ(Selected(IDC_MAKE_MODEL), "Generic-NAS");
    EXPECT_TRUE(gui::Checked(page, IDC_USE_ACCT_SECRET));
    EXPECT_TRUE(Enabled(IDC_EDIT_ACCT_SECRET));
    EXPECT_TRUE(gui::Checked(page, IDC_KEEPALIVE));
    EXPECT_TRUE(Enabled(IDC_KEEPALIVE_SECONDS));
    EXPECT_EQ(gui::Text(page, IDC_KEEPALIVE_SECONDS), "600");
    EXPECT_EQ(Selected(IDC_CLIENT_POOL), "DIALUP-POOL");
    EXPECT_FALSE(Modified()) << "showing a client clears the flag its texts set";
    gui::SaveScreenshot(host.top, "ras_clients_page");

    // The same client again is no change.
    server->ClearLog();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    EXPECT_TRUE(Log().empty());
}

TEST_F(RasClientsTest, AnEmptyClientListLeavesOnlyAddEnabled) {
    Open("");
    EXPECT_TRUE(Items(IDC_CLIENT_LIST).empty());
    for (int id : {IDC_CLIENT_ADDRESS, IDC_MAKE_MODEL, IDC_VENDOR_INFO, IDC_EDIT_SECRET, IDC_USE_ACCT_SECRET,
                   IDC_EDIT_ACCT_SECRET, IDC_KEEPALIVE, IDC_KEEPALIVE_LABEL, IDC_KEEPALIVE_SECONDS, IDC_CLIENT_POOL,
                   IDC_REMOVE_CLIENT, IDC_SAVE_CLIENT, IDC_RESET_CLIENT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(IDC_ADD_CLIENT));
}

TEST_F(RasClientsTest, SaveWritesEveryPropertyByRenameInOrderWithExactBytes) {
    Open();
    // NAS-TWO starts without secrets, address and time-out, so those values in the log can only
    // come from the edits below.
    Choose(IDC_CLIENT_LIST, "NAS-TWO");
    ASSERT_EQ(DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
    gui::SetText(page, IDC_CLIENT_ADDRESS, "10.1.2.3");
    SetSecret(IDC_EDIT_SECRET, "s3cret");
    gui::Click(page, IDC_KEEPALIVE);
    EXPECT_TRUE(Enabled(IDC_KEEPALIVE_SECONDS));
    gui::SetText(page, IDC_KEEPALIVE_SECONDS, "900");
    Choose(IDC_MAKE_MODEL, "Dialup-Rack-16");
    Choose(IDC_CLIENT_POOL, "EMPTY-POOL");
    EXPECT_TRUE(Modified());
    // Cleared after the edits, so that the log holds the save alone and Log()[8] below is its
    // ninth request.
    server->ClearLog();

    SetFocus(gui::Item(page, IDC_SAVE_CLIENT));
    Save();
    EXPECT_EQ(gui::FocusId(), IDC_CLIENT_LIST) << "the focus leaves the button that is disabled";
    EXPECT_TRUE(seams.Boxes().empty());
    // The values go into a scratch object: 1/6 deletes a leftover, 1/5 creates it, the properties
    // follow, and 1/9 renames it to the client's name, checked below in field 5. The client itself
    // is not touched before that last step, so a failure on the way leaves it as it was.
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              "10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch SharedSecret", "1/1 scratch Product",
                              "1/1 scratch IPPoolName", "1/3 scratch IPAddress", "1/3 scratch InactivityTimeout",
                              "1/9 scratch", "10/2"}));
    EXPECT_EQ(Log()[8].Text(5), "NAS-TWO");
    EXPECT_EQ(WrittenBytes("SharedSecret").size(), 132u);
    EXPECT_EQ(Unmasked(WrittenBytes("SharedSecret")), "s3cret");
    // The address bytes stand in the order they are typed, while the time-out goes low byte first:
    // 900 is 0x0384, sent as 84 03 00 00.
    EXPECT_EQ(WrittenBytes("IPAddress"), Bytes({0x0A, 0x01, 0x02, 0x03}));
    EXPECT_EQ(WrittenBytes("InactivityTimeout"), Bytes({0x84, 0x03, 0, 0}));
    EXPECT_EQ(WrittenBytes("Product"), std::string("Dialup-Rack-16", 15));
    EXPECT_EQ(WrittenBytes("IPPoolName"), std::string("EMPTY-POOL", 11));
    EXPECT_EQ(Write("AcctSharedSecret"), nullptr) << "no separate accounting secret";

    // "<none>" is stored as an empty text.
    Choose(IDC_CLIENT_POOL, "<none>");
    server->ClearLog();
    Save();
    // The length is given because "\0" alone would make an empty string; one zero byte is
    // expected, not nothing.
    EXPECT_EQ(WrittenBytes("IPPoolName"), std::string("\0", 1));

    EXPECT_EQ(Stored("NAS-TWO", "IPAddress"), Bytes({0x0A, 0x01, 0x02, 0x03}));
    EXPECT_EQ(Stored("NAS-TWO", "AcctSharedSecret"), "(absent)");
    EXPECT_FALSE(server->Database().HasObject("Client", kScratchObjectName));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(gMasterDictAttrs, nullptr) << "a saved client drops the master dictionary";
    EXPECT_EQ(gMasterDictValues, nullptr);
}

TEST_F(RasClientsTest, AnOlderServerGetsShortSecretsAndThirtyOneCharacterEdits) {
    gCompatFlags = kCompatShortSecrets;
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-TWO");
    EditSecret(IDC_EDIT_SECRET, {
        [](HWND d) {
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_SECRET_MASKED, EM_GETLIMITTEXT, 0, 0), 31);
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_SECRET_PLAIN, EM_GETLIMITTEXT, 0, 0), 31);
            gui::SetText(d, IDC_SECRET_MASKED, "short-one");
        },
        [](HWND d) { gui::Click(d, IDOK); },
    });
    // NAS-TWO has no accounting secret, so the button for editing one stays disabled until the box
    // is checked.
    gui::Click(page, IDC_USE_ACCT_SECRET);
    SetSecret(IDC_EDIT_ACCT_SECRET, "acct-two");
    server->ClearLog();
    Save();
    // 36 bytes here and 132 without the flag; each is five more than the edit limit of its dialog,
    // 31 and 127.
    EXPECT_EQ(WrittenBytes("SharedSecret").size(), 36u);
    EXPECT_EQ(Unmasked(WrittenBytes("SharedSecret")), "short-one");
    EXPECT_EQ(WrittenBytes("AcctSharedSecret").size(), 36u);
    EXPECT_EQ(Unmasked(Stored("NAS-TWO", "AcctSharedSecret")), "acct-two");
}

TEST_F(RasClientsTest, UncheckingTheAccountingSecretDropsItAtTheNextSave) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    gui::Click(page, IDC_USE_ACCT_SECRET);
    EXPECT_FALSE(gui::Checked(page, IDC_USE_ACCT_SECRET));
    EXPECT_FALSE(Enabled(IDC_EDIT_ACCT_SECRET));
    EXPECT_TRUE(Modified());
    gui::Click(page, IDC_KEEPALIVE);
    EXPECT_EQ(gui::Text(page, IDC_KEEPALIVE_SECONDS), "");
    EXPECT_FALSE(Enabled(IDC_KEEPALIVE_SECONDS));
    server->ClearLog();
    Save();
    // A dropped property is simply left out: the save builds a new object and renames it to the
    // client's name, so what is not written is gone afterwards, as the two absent values show.
    EXPECT_EQ(Write("AcctSharedSecret"), nullptr);
    EXPECT_EQ(Write("InactivityTimeout"), nullptr);
    EXPECT_EQ(Stored("NAS-ONE", "AcctSharedSecret"), "(absent)");
    EXPECT_EQ(Stored("NAS-ONE", "InactivityTimeout"), "(absent)");
    EXPECT_EQ(Unmasked(Stored("NAS-ONE", "SharedSecret")), "alpha-secret") << "the other secret is kept";
}

TEST_F(RasClientsTest, EveryRefusalShowsItsTextAndWritesNothing) {
    // Each row is one save on NAS-TWO. The time-outs cover the limits of a u32: 4294967295 is the
    // largest and is stored, 4294967296 is one too many, 9999999999 has as many digits but is too
    // large, and 12345678901 has one digit more. An empty address is accepted and writes no
    // IPAddress.
    struct Case {
        const char* address;
        bool acctChecked;  // with no accounting secret set
        const char* timeout;  // nullptr: keep-alive unchecked
        const char* box;      // nullptr: saved
    } cases[] = {
        {"10.0.0.9", false, "", "Invalid number of seconds specified for activity timeout"},
        {"10.0.0.9", false, "0", "Invalid number of seconds specified for activity timeout"},
        {"10.0.0.9", false, "12a", "Invalid number of seconds specified for activity timeout"},
        {"10.0.0.9", false, "12345678901", "Invalid number of seconds specified for activity timeout"},
        {"10.0.0.9", false, "9999999999", "Invalid number of seconds specified for activity timeout"},
        {"10.0.0.9", false, "4294967296", "Invalid number of seconds specified for activity timeout"},
        {"10.0.0.9", false, "4294967295", nullptr},
        {"10.1.2", false, nullptr, "Invalid IP address specified"},
        {"10.1.2.256", false, nullptr, "Invalid IP address specified"},
        {"10.1.2.3.4", false, nullptr, "Invalid IP address specified"},
        {"10.0.0.9", true, nullptr,
         "A valid accounting shared secret is required when the 'Use a different shared secret for accounting' is "
         "checked."},
        {"", false, nullptr, nullptr},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + (c.timeout ? c.timeout : "-"));
        // Puts the sample data back, since an accepted row has changed NAS-TWO; the page stays
        // open and reads it again at the next choice.
        Load(Clients());
        Choose(IDC_CLIENT_LIST, "NAS-TWO");
        // Setting "1" first makes a change even in the last row, whose address is empty like the
        // stored one; without a change Save would stay disabled.
        gui::SetText(page, IDC_CLIENT_ADDRESS, "1");
        gui::SetText(page, IDC_CLIENT_ADDRESS, c.address);
        if (c.acctChecked) gui::Click(page, IDC_USE_ACCT_SECRET);
        if (c.timeout) {
            gui::Click(page, IDC_KEEPALIVE);
            gui::SetText(page, IDC_KEEPALIVE_SECONDS, c.timeout);
        }
        server->ClearLog();
        if (c.box) seams.AnswerBoxes({IDOK});
        Save();
        if (c.box) {
            ExpectBox(0, c.box);
            EXPECT_EQ(seams.Boxes()[0].owner, page);
            // Controls are read and checked before the first request, so a refusal does not even
            // take the lock.
            EXPECT_TRUE(Log().empty()) << "nothing sent";
            EXPECT_TRUE(Modified());
            // The refused edits are still pending, so the choice of NAS-ONE below asks whether to
            // save; No drops them and lets the next row start unmodified.
            seams.AnswerBoxes({IDNO});  // the leave question at the next choice
        } else {
            EXPECT_TRUE(seams.Boxes().empty());
            EXPECT_FALSE(Modified());
            EXPECT_EQ(WrittenBytes("IPAddress"), c.address[0] ? Bytes({10, 0, 0, 9}) : "(not written)");
            if (c.timeout) {
                EXPECT_EQ(WrittenBytes("InactivityTimeout"), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
                EXPECT_EQ(gui::Text(page, IDC_KEEPALIVE_SECONDS), "4294967295");
            }
        }
        seams.ClearBoxes();
        // Choosing the client already shown loads nothing, so the page has to move away for the
        // next row's choice of NAS-TWO to count.
        Choose(IDC_CLIENT_LIST, "NAS-ONE");
        seams.ClearBoxes();
    }
}

TEST_F(RasClientsTest, HostNamesAreResolvedOnEnterFocusLossAndSave) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-TWO");
    SetFocus(gui::Item(page, IDC_CLIENT_ADDRESS));
    gui::SetText(page, IDC_CLIENT_ADDRESS, "localhost");
    SendMessageA(page, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "127.0.0.1");

    gui::SetText(page, IDC_CLIENT_ADDRESS, "localhost");
    SetFocus(gui::Item(page, IDC_KEEPALIVE));
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "127.0.0.1");

    // An unknown name is reported, stays as typed and is refused by Save.
    SetFocus(gui::Item(page, IDC_CLIENT_ADDRESS));
    // Names ending in .invalid are reserved and do not resolve, so the result does not hang on the
    // network of the test machine.
    gui::SetText(page, IDC_CLIENT_ADDRESS, "no-such-host.invalid");
    server->ClearLog();
    // Two boxes for one Save: the first reports the name, the second refuses the text, which is
    // still not an address.
    seams.AnswerBoxes({IDOK, IDOK});
    Save();
    ASSERT_EQ(seams.Boxes().size(), 2u);
    ExpectBox(0, "Unable to resolve host name no-such-host.invalid");
    ExpectBox(1, "Invalid IP address specified");
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "no-such-host.invalid");
    EXPECT_TRUE(Log().empty());
    seams.ClearBoxes();

    SetFocus(gui::Item(page, IDC_CLIENT_ADDRESS));
    gui::SetText(page, IDC_CLIENT_ADDRESS, "localhost");
    Save();
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_EQ(Stored("NAS-TWO", "IPAddress"), Bytes({127, 0, 0, 1}));
}

TEST_F(RasClientsTest, StoredValuesThatAreNotListedAreReportedAndLeaveThePageModified) {
    Load("object Client NAS-X\n"
         "    Product = text Gone-Model\n"
         "    IPPoolName = text NO-SUCH-POOL\n");
    // Both answers must be queued before HostPage, as the boxes come up while the page shows its
    // first client. ShowStoredChoice runs for both lists before the result is judged, so the first
    // bad name does not hide the second.
    seams.AnswerBoxes({IDOK, IDOK});
    host = gui::HostPage(IDD_RAS_CLIENTS, RasClientsPageProc, "RAS Clients");
    page = host.page;
    ASSERT_EQ(seams.Boxes().size(), 2u);
    ExpectBox(0, "Invalid product name Gone-Model stored in client record");
    ExpectBox(1, "Invalid IP pool name NO-SUCH-POOL stored in client record");
    EXPECT_EQ(seams.Boxes()[0].owner, page);
    EXPECT_EQ(Selected(IDC_MAKE_MODEL), "(none)") << "the list has no \"<none>\" entry";
    EXPECT_EQ(Selected(IDC_CLIENT_POOL), "<none>");
    EXPECT_TRUE(Modified());
    EXPECT_STREQ(gRasClient.product, "");
    EXPECT_STREQ(gRasClient.ipPoolName, "");
}

TEST_F(RasClientsTest, StoredTextsThatFillTheirFieldsAreCutToEndInsideThem) {
    // 32 and 256 bytes fill the record's two fields and leave no room for a terminator; the load
    // gives up the last byte, so 31 and 255 characters are expected in the messages.
    const std::string product(32, 'P'), pool(256, 'Q');
    Load("object Client NAS-X\n"
         "    Product = raw " + product + "\n"
         "    IPPoolName = raw " + pool + "\n");
    seams.AnswerBoxes({IDOK, IDOK});
    host = gui::HostPage(IDD_RAS_CLIENTS, RasClientsPageProc, "RAS Clients");
    page = host.page;
    ASSERT_EQ(seams.Boxes().size(), 2u);
    ExpectBox(0, "Invalid product name " + product.substr(0, 31) + " stored in client record");
    ExpectBox(1, "Invalid IP pool name " + pool.substr(0, 255) + " stored in client record");
}

TEST_F(RasClientsTest, SecretsAreShownOnlyWhenTheServerAllowsAndValidateAlwaysWorks) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    // Without capability 0x4 nothing is shown, but Validate compares.
    EditSecret(IDC_EDIT_SECRET, {
        [](HWND d) {
            EXPECT_EQ(gui::Text(d, IDC_SECRET_MASKED), "");
            EXPECT_TRUE(IsWindowVisible(gui::Item(d, IDC_SECRET_MASKED)));
            EXPECT_FALSE(IsWindowVisible(gui::Item(d, IDC_SECRET_PLAIN)));
            EXPECT_TRUE(IsWindowEnabled(gui::Item(d, IDC_SECRET_VALIDATE)));
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_SECRET_MASKED, EM_GETLIMITTEXT, 0, 0), 127);
            EXPECT_EQ(HelpSetContext(kSharedSecretHelp), kSharedSecretHelp);
            gui::SetText(d, IDC_SECRET_MASKED, "alpha-secret");
        },
        [this](HWND d) {
            seams.AnswerBoxes({IDOK});
            gui::Click(d, IDC_SECRET_VALIDATE);
        },
    });
    ExpectBox(0, "Correct shared secret specified", "Validation Result", MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(HelpSetContext(kRasClientsHelp), kRasClientsHelp) << "the page's context is back";
    seams.ClearBoxes();

    // Checked with the text of the other secret: it must be refused, which shows that each button
    // works on its own secret.
    EditSecret(IDC_EDIT_ACCT_SECRET, {
        [](HWND d) { gui::SetText(d, IDC_SECRET_MASKED, "alpha-secret"); },
        [this](HWND d) {
            seams.AnswerBoxes({IDOK});
            gui::Click(d, IDC_SECRET_VALIDATE);
        },
    });
    ExpectBox(0, "Incorrect shared secret specified", "Validation Result", MB_OK | MB_ICONERROR);
    seams.ClearBoxes();
    EXPECT_FALSE(Modified()) << "validating changes nothing";

    // With capability 0x4 the stored secret is shown, and can be unmasked.
    gServerCaps = kCapShowSecret;
    EditSecret(IDC_EDIT_ACCT_SECRET, {
        [](HWND d) {
            EXPECT_EQ(gui::Text(d, IDC_SECRET_MASKED), "alpha-acct");
            gui::Click(d, IDC_SECRET_UNMASK);
            EXPECT_FALSE(IsWindowVisible(gui::Item(d, IDC_SECRET_MASKED)));
            EXPECT_TRUE(IsWindowVisible(gui::Item(d, IDC_SECRET_PLAIN)));
            EXPECT_EQ(gui::Text(d, IDC_SECRET_PLAIN), "alpha-acct");
        },
        [](HWND d) { gui::SaveScreenshot(d, "ras_shared_secret_dialog"); },
        [](HWND d) { gui::Click(d, IDCANCEL); },
    });
    EXPECT_FALSE(Modified());

    // No secret stored: nothing to show, nothing to validate.
    Choose(IDC_CLIENT_LIST, "NAS-TWO");
    EditSecret(IDC_EDIT_SECRET, {
        [](HWND d) {
            EXPECT_EQ(gui::Text(d, IDC_SECRET_MASKED), "");
            EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDC_SECRET_VALIDATE)));
        },
        [](HWND d) { gui::Click(d, IDCANCEL); },
    });

    // Set from the plain edit masks that text and marks the page modified.
    EditSecret(IDC_EDIT_SECRET, {
        [](HWND d) {
            gui::Click(d, IDC_SECRET_UNMASK);
            gui::SetText(d, IDC_SECRET_PLAIN, "typed-in-clear");
        },
        [](HWND d) { gui::Click(d, IDOK); },
    });
    EXPECT_TRUE(Modified());
    // The record holds the secret masked, so it is compared through SecretMatches and not as text;
    // the server has nothing yet.
    EXPECT_TRUE(SecretMatches(&gRasClient.sharedSecret, kSecretMaskedSize, "typed-in-clear"));
    EXPECT_EQ(Stored("NAS-TWO", "SharedSecret"), "(absent)") << "nothing is written before Save";
}

TEST_F(RasClientsTest, TheLeaveQuestionOnAChangeOfClient) {
    // Cancel keeps the client and the edit, No drops the edit, Yes saves it; both No and Yes go on
    // to the chosen client. NAS-ONE's stored time-out tells No from Yes.
    struct Case {
        int answer;
        const char* shownAfter;
        const char* storedTimeout;  // NAS-ONE's after the answer
        bool modifiedAfter;
    } cases[] = {
        {IDCANCEL, "NAS-ONE", "600", true},
        {IDNO, "NAS-TWO", "600", false},
        {IDYES, "NAS-TWO", "700", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new page and fresh data for each answer, since Yes changes NAS-ONE in the database.
        Open();
        Choose(IDC_CLIENT_LIST, "NAS-ONE");
        gui::SetText(page, IDC_KEEPALIVE_SECONDS, "700");
        ASSERT_TRUE(Modified());
        server->ClearLog();
        seams.AnswerBoxes({c.answer});
        Choose(IDC_CLIENT_LIST, "NAS-TWO");
        ASSERT_EQ(seams.Boxes().size(), 1u);
        ExpectBox(0, "Save settings for client NAS-ONE?", "Zerado Viviredavurir", MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(Selected(IDC_CLIENT_LIST), c.shownAfter);
        EXPECT_STREQ(gRasClient.name, c.shownAfter);
        EXPECT_EQ(Modified(), c.modifiedAfter);
        u32 timeout = 0;
        const std::string stored = Stored("NAS-ONE", "InactivityTimeout");
        // The value is stored as four bytes, low byte first, which is also the memory order of a
        // u32 here. "(absent)" is longer than four characters, so the copy stays inside the string
        // in that case as well.
        std::memcpy(&timeout, stored.data(), 4);
        EXPECT_EQ(std::to_string(timeout), c.storedTimeout);
        seams.ClearBoxes();
        if (c.answer == IDCANCEL) {
            EXPECT_EQ(gui::Text(page, IDC_KEEPALIVE_SECONDS), "700") << "edits kept";
            // After Cancel the edit is still pending, so leaving the page asks once more; a second
            // Cancel makes the page answer 1 in DWLP_MSGRESULT, against 0 when it may be left.
            seams.AnswerBoxes({IDCANCEL});
            SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
            EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), 1) << "the page refuses to be left";
            seams.ClearBoxes();
        }
        gui::ClosePageHost(&host);
    }
}

TEST_F(RasClientsTest, ResetAfterSaveReturnsToTheSavedValues) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    gui::SetText(page, IDC_KEEPALIVE_SECONDS, "700");
    // The save also renews the copy Reset goes back to, so 700 is expected afterwards and not the
    // 600 first loaded. The address, not edited before the save, returns to its loaded value.
    Save();
    gui::SetText(page, IDC_KEEPALIVE_SECONDS, "800");
    gui::SetText(page, IDC_CLIENT_ADDRESS, "10.9.9.9");
    ASSERT_TRUE(Enabled(IDC_RESET_CLIENT));
    gui::Click(page, IDC_RESET_CLIENT);
    EXPECT_EQ(gui::Text(page, IDC_KEEPALIVE_SECONDS), "700");
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "10.0.0.1");
    EXPECT_FALSE(Modified());
}

TEST_F(RasClientsTest, AFailedLoadLeavesNoValuesOfTheClientBefore) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    // IPPoolName is the fourth of the six reads, so the load breaks off with some fields read and
    // others not. objectName and property keep NAS-ONE's reads out of the fault.
    radsrv::ReplyFault f = Refuse(1, 4, 3);
    f.objectName = "NAS-TWO";
    f.property = "IPPoolName";
    Fault(f);
    seams.AnswerBoxes({IDOK});
    Choose(IDC_CLIENT_LIST, "NAS-TWO");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    ExpectBox(0, "Error while loading settings.\n(0003: i/o error)", "MERIXCON Error",
              MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "NAS-TWO");
    EXPECT_TRUE(Enabled(IDC_CLIENT_ADDRESS)) << "the controls stay usable";

    // Reset and Save carry nothing of NAS-ONE.
    gui::SetText(page, IDC_KEEPALIVE_SECONDS, "");
    gui::Click(page, IDC_KEEPALIVE);
    gui::SetText(page, IDC_KEEPALIVE_SECONDS, "5");
    // The typed 5 gives Reset something to undo; it must bring back the empty values of NAS-TWO,
    // not the address or check box of NAS-ONE.
    gui::Click(page, IDC_RESET_CLIENT);
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "");
    EXPECT_FALSE(gui::Checked(page, IDC_USE_ACCT_SECRET));
    gui::SetText(page, IDC_KEEPALIVE_SECONDS, "");
    server->ClearLog();
    gui::SetText(page, IDC_CLIENT_ADDRESS, "10.2.2.2");
    Save();
    // NAS-ONE has both secrets and NAS-TWO neither, so a secret written here could only have
    // stayed behind from the client before.
    EXPECT_EQ(Write("SharedSecret"), nullptr);
    EXPECT_EQ(Write("AcctSharedSecret"), nullptr);
    EXPECT_EQ(Stored("NAS-TWO", "SharedSecret"), "(absent)");
}

TEST_F(RasClientsTest, AddCreatesTheClientWithTheDefaultMakeModel) {
    Open();
    ASSERT_EQ(DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
    server->ClearLog();
    seams.DriveModal(IDD_ADD_CLIENT, {
        [](HWND d) {
            EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDOK)));
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_ADD_CLIENT_NAME, EM_GETLIMITTEXT, 0, 0), 80);
            EXPECT_EQ(HelpSetContext(kAddClientHelp), kAddClientHelp);
            // Typed in lower case; the client is created as NEW-NAS.
            gui::SetText(d, IDC_ADD_CLIENT_NAME, "new-nas");
            EXPECT_TRUE(IsWindowEnabled(gui::Item(d, IDOK)));
        },
        [](HWND d) { gui::SaveScreenshot(d, "ras_add_client_dialog"); },
        [](HWND d) { gui::Click(d, IDOK); },
    });
    gui::Click(page, IDC_ADD_CLIENT);
    EXPECT_TRUE(seams.Boxes().empty());
    std::vector<std::string> expected = {"1/5 NEW-NAS", "1/1 NEW-NAS Product"};
    // A new client is loaded just as NAS-ONE is, so the known sequence is reused with the name
    // swapped; entries such as "10/1" hold no name and pass unchanged.
    for (const std::string& r : kLoadNasOne) {
        std::string s = r;
        const size_t at = s.find("NAS-ONE");
        if (at != std::string::npos) s.replace(at, 7, "NEW-NAS");
        expected.push_back(s);
    }
    EXPECT_EQ(Requests(), expected) << "create and default without the lock, then the load";
    EXPECT_EQ(Stored("NEW-NAS", "Product"), std::string("Standard-Radius", 16));
    EXPECT_EQ(Items(IDC_CLIENT_LIST), (std::vector<std::string>{"<ANY>", "NAS-ONE", "NAS-TWO", "NEW-NAS"}));
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "NEW-NAS");
    EXPECT_EQ(Selected(IDC_MAKE_MODEL), "Standard-Radius");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(gMasterDictAttrs, nullptr) << "an added client drops the master dictionary";
}

TEST_F(RasClientsTest, AddOfAListedNameInLowerCaseSelectsIt) {
    Open();
    AddNamedExpectingABox("nas-two");
    ExpectBox(0, "Client NAS-TWO already exists");
    // The log may hold the load of NAS-TWO, so only creates, operation 5, are ruled out.
    for (const auto& r : Log()) EXPECT_NE(r.operation, 5) << "nothing created";
    EXPECT_EQ(Items(IDC_CLIENT_LIST).size(), 3u);
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "NAS-TWO");
    EXPECT_STREQ(gRasClient.name, "NAS-TWO");
    EXPECT_EQ(Selected(IDC_MAKE_MODEL), "Standard-Radius");
}

TEST_F(RasClientsTest, AddWithoutStandardRadiusTakesTheFirstListedMakeModel) {
    // Set before Open, where the products are fetched. Alpha-NAS is given second here but comes
    // out as the default, so the choice follows the sorted names and not the order in which the
    // server holds them.
    server->Settings().products = {{"Zeta-NAS", 0}, {"Alpha-NAS", 0}};
    Open("");
    seams.DriveModal(IDD_ADD_CLIENT, {
        [](HWND d) {
            gui::Click(d, IDC_ADD_CLIENT_ANY);
            EXPECT_EQ(gui::Text(d, IDC_ADD_CLIENT_NAME), "<ANY>");
            EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDC_ADD_CLIENT_NAME)));
            EXPECT_TRUE(IsWindowEnabled(gui::Item(d, IDOK)));
            // The second click undoes the first: name emptied, edit usable, OK disabled again. The
            // third leaves "<ANY>" in place for OK.
            gui::Click(d, IDC_ADD_CLIENT_ANY);
            EXPECT_EQ(gui::Text(d, IDC_ADD_CLIENT_NAME), "");
            EXPECT_TRUE(IsWindowEnabled(gui::Item(d, IDC_ADD_CLIENT_NAME)));
            EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDOK)));
            gui::Click(d, IDC_ADD_CLIENT_ANY);
        },
        [](HWND d) { gui::Click(d, IDOK); },
    });
    gui::Click(page, IDC_ADD_CLIENT);
    EXPECT_EQ(Stored("<ANY>", "Product"), std::string("Alpha-NAS", 10));
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "<ANY>");
    EXPECT_FALSE(Enabled(IDC_CLIENT_ADDRESS));
    EXPECT_TRUE(Enabled(IDC_REMOVE_CLIENT));
}

TEST_F(RasClientsTest, AFailedCreateTakesTheNameOutOfTheListAgain) {
    Open();
    // Refuses the create itself, so there is nothing on the server to undo and only the list entry
    // has to go.
    Fault(Refuse(1, 5, 0x69));
    AddNamedExpectingABox("NAS-NEW");
    ExpectBox(0, "Error while saving settings.\n(0069: unanticipated error)", "MERIXCON Error",
              MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_EQ(Items(IDC_CLIENT_LIST), (std::vector<std::string>{"<ANY>", "NAS-ONE", "NAS-TWO"}));
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "<ANY>");
    seams.ClearBoxes();

    // The default make/model cannot be written: the object is deleted again.
    server->ClearLog();
    // Here the create succeeds and the write of Product fails. The delete is therefore the third
    // request, Requests()[2], after the create and the failed write.
    radsrv::ReplyFault f = Refuse(1, 1, 3);
    f.property = "Product";
    Fault(f);
    AddNamedExpectingABox("NAS-NEW");
    ExpectBox(0, "Error while saving settings.\n(0003: i/o error)", "MERIXCON Error",
              MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_EQ(Requests()[2], "1/6 NAS-NEW");
    EXPECT_FALSE(server->Database().HasObject("Client", "NAS-NEW"));
    EXPECT_EQ(Items(IDC_CLIENT_LIST).size(), 3u);
}

TEST_F(RasClientsTest, AddAsksAboutUnsavedEditsFirst) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    gui::SetText(page, IDC_KEEPALIVE_SECONDS, "700");
    seams.AnswerBoxes({IDCANCEL});
    gui::Click(page, IDC_ADD_CLIENT);
    ExpectBox(0, "Save settings for client NAS-ONE?", "Zerado Viviredavurir", MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(seams.ModalsOpened().empty()) << "Cancel opens no dialog";
}

TEST_F(RasClientsTest, RemoveDeletesAfterTheQuestionAndKeepsAClientWhoseDeleteFailed) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");
    server->ClearLog();

    seams.AnswerBoxes({IDNO});
    gui::Click(page, IDC_REMOVE_CLIENT);
    ExpectBox(0, "Are you sure that you want to delete client NAS-ONE ?", "WARNING", MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(Log().empty());
    seams.ClearBoxes();

    Fault(Refuse(1, 6, 2));
    // Yes answers the question, OK closes the error box that the refused delete raises.
    seams.AnswerBoxes({IDYES, IDOK});
    gui::Click(page, IDC_REMOVE_CLIENT);
    ExpectBox(1, "Error while saving settings.\n(0002: access denied)", "MERIXCON Error",
              MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_EQ(Items(IDC_CLIENT_LIST).size(), 3u) << "it still exists, so it stays listed";
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "NAS-ONE");
    EXPECT_EQ(gui::Text(page, IDC_CLIENT_ADDRESS), "10.0.0.1") << "and is shown again";
    seams.ClearBoxes();

    ASSERT_EQ(DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
    server->ClearLog();
    seams.AnswerBoxes({IDYES});
    gui::Click(page, IDC_REMOVE_CLIENT);
    EXPECT_EQ(Requests()[0], "1/6 NAS-ONE") << "no lock around a delete";
    EXPECT_FALSE(server->Database().HasObject("Client", "NAS-ONE"));
    EXPECT_EQ(Items(IDC_CLIENT_LIST), (std::vector<std::string>{"<ANY>", "NAS-TWO"}));
    // NAS-ONE was at index 1; with it gone NAS-TWO moves up to index 1 and is selected. Removing
    // that too leaves only "<ANY>" at index 0, so index 1 no longer exists and the selection falls
    // back to 0.
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "NAS-TWO") << "the entry now at the same index";
    EXPECT_EQ(gMasterDictAttrs, nullptr) << "a removed client drops the master dictionary";
    seams.ClearBoxes();

    seams.AnswerBoxes({IDYES});
    gui::Click(page, IDC_REMOVE_CLIENT);
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "<ANY>") << "past the end: the first entry";
}

TEST_F(RasClientsTest, VendorInfoOpensTheMakeModelsTopicOrTheContents) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-ONE");  // Generic-NAS, topic 2001
    gui::Click(page, IDC_VENDOR_INFO);
    Choose(IDC_CLIENT_LIST, "NAS-TWO");  // Standard-Radius, no topic
    gui::Click(page, IDC_VENDOR_INFO);
    // Generic-NAS has a help context, so its topic opens; Standard-Radius has none, and
    // ShowVendorInfo falls back to the contents of the same file.
    ASSERT_EQ(seams.HelpCalls().size(), 2u);
    EXPECT_EQ(seams.HelpCalls()[0].file, "RadUzed.hlp");
    EXPECT_EQ(seams.HelpCalls()[0].command, (UINT)HELP_CONTEXT);
    EXPECT_EQ(seams.HelpCalls()[0].data, 2001u);
    EXPECT_EQ(seams.HelpCalls()[0].owner, page);
    EXPECT_EQ(seams.HelpCalls()[1].file, "RadUzed.hlp");
    EXPECT_EQ(seams.HelpCalls()[1].command, (UINT)HELP_CONTENTS);
}

TEST_F(RasClientsTest, PageResetFreesTheProductsAndTheNextActivationReloadsAll) {
    Open();
    Choose(IDC_CLIENT_LIST, "NAS-TWO");
    ASSERT_NE(gProductTable, nullptr);
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    EXPECT_EQ(gProductTable, nullptr);
    // Put straight into the database, so the page can only learn of it by fetching the list again.
    server->Database().Create("Client", "NAS-THREE", nullptr, nullptr);
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    // No pool request comes first, unlike at the first activation, because the pool store outlives
    // the reset. After 8/2 and 10/1 the client list is the third request.
    EXPECT_EQ(Requests()[0], "8/2");
    EXPECT_EQ(Requests()[2], "1/8 Client");
    EXPECT_EQ(Items(IDC_CLIENT_LIST).size(), 4u);
    EXPECT_EQ(Selected(IDC_CLIENT_LIST), "<ANY>");

    // Activated while loaded: nothing is read again.
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_TRUE(Log().empty());
    SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0);
    EXPECT_EQ(GetWindowLongPtrA(page, DWLP_MSGRESULT), 0);
}

TEST_F(RasClientsTest, AClientListThatCannotBeFetchedIsReported) {
    OpenWithRefusedList("Client");
    ExpectBox(0, "Error while loading settings.\n(006C: network communications failure)", "MERIXCON Error",
              MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_TRUE(Items(IDC_CLIENT_LIST).empty());
    EXPECT_FALSE(Enabled(IDC_CLIENT_ADDRESS));
    // The lock taken for the listing must be given back even though the request was refused.
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

TEST_F(RasClientsTest, ThePoolListFollowsThePoolStoreAtTheNextActivationAfterAReset) {
    Open();
    ASSERT_NE(gIpPoolContext, nullptr) << "the page created the store";
    // The changes go to the store directly and not through the page, so the pool list is out of
    // date until a reset. "new-pool" becomes NEW-POOL.
    ASSERT_EQ(PoolCreate(gIpPoolContext, "new-pool"), 0);
    ASSERT_EQ(PoolDelete(gIpPoolContext, "EMPTY-POOL"), 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Items(IDC_CLIENT_POOL).size(), 3u) << "loaded: nothing rebuilt yet";

    // What the IP Pools page sends after adding or deleting a pool.
    server->ClearLog();
    SendMessageA(page, WM_COMMAND, PageCmdReset, 0);
    SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    EXPECT_EQ(Items(IDC_CLIENT_POOL), (std::vector<std::string>{"<none>", "DIALUP-POOL", "NEW-POOL"}));
    EXPECT_EQ(Requests()[0], "8/2") << "the existing store is used, not loaded again";
}

TEST_F(RasClientsTest, APoolStoreThatCannotBeCreatedLeavesOnlyNone) {
    // The pool list is refused first and the client list after it goes through, so a missing store
    // costs the page only its pool names.
    OpenWithRefusedList("IP-Addr-Pool");
    ExpectBox(0, "Error processing Pool:\n (1113)unknown error", "MERIXCON Error",
              MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_EQ(gIpPoolContext, nullptr);
    EXPECT_EQ(Items(IDC_CLIENT_POOL), (std::vector<std::string>{"<none>"}));
    EXPECT_EQ(Items(IDC_CLIENT_LIST).size(), 3u) << "the rest of the page is filled";
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

}  // namespace
