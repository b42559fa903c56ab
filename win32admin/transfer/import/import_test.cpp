// File > Import in real windows under Wine against the stand-in server over
// the real pipe, driven by control id: the round trip of the export's golden
// file into an empty store, the Replace question answered in the Import
// Status dialog by a helper that clicks its buttons, the users-file fixture
// through Import Options with the server's named dictionaries, the refusals
// before anything is read, nothing selected, names and values that no
// stored object may keep, an Import Status dialog that cannot be created,
// and the notices every page gets afterwards. Boxes and modal dialogs go
// through the harness's seams, the file choice through its own hook.
#include "import/import.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "dictfile.h"
#include "import/importstatus.h"
#include "model/dictload.h"
#include "model/secret.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "shared/filecommands.h"
#include "shared/transferfile.h"
#include "shared/transferlog.h"
#include "testing/guiharness/guiharness.h"
#include "testing/selection_fixture.h"
#include "testing/standin_fixture.h"
#include "testing/transfer_fixture.h"
#include "testing/zoneguard.h"
#include "ui/appwindow.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"

namespace {

// Takes a copy and keeps duplicates, so a comparison ignores the order of a list but still notices
// an entry that is there twice or missing.
std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Clicks the Import Status dialog's buttons by id, one per question, from
// a thread timer that the import's own pump dispatches; keeps the status
// line of each question and a screenshot of the first.
struct StatusClicker {
    // Static because a timer procedure gets no context pointer. The constructor empties them, so a
    // test must create the clicker first and fill in its buttons afterwards.
    static inline std::deque<int> buttons;
    static inline std::vector<std::string> questions;
    static inline std::string shot;  // the screenshot's name, taken once
    static inline bool sawImporting = false;
    // A timer without a window belongs to the thread that set it, and Tick runs when that thread
    // dispatches messages. It therefore needs no locking and cannot run before the constructor's
    // body has cleared the lists.
    UINT_PTR timer = SetTimer(nullptr, 0, 15, Tick);
    StatusClicker() {
        buttons.clear();
        questions.clear();
        shot.clear();
        sawImporting = false;
    }
    ~StatusClicker() { KillTimer(nullptr, timer); }
    // A visible Replace button is the sign that a question is open; while it is hidden the line
    // shows progress. When the buttons have run out, an open question is neither recorded nor
    // answered, so a script must hold one button for each question it expects.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND status = ImportStatusWindow();
        if (!status) return;
        if (!IsWindowVisible(GetDlgItem(status, IDC_IMPORT_REPLACE))) {
            if (!sawImporting && gui::Text(status, IDC_IMPORT_STATUS_TEXT).rfind("Importing  ", 0) == 0) {
                sawImporting = true;
                gui::SaveScreenshot(status, "import_progress");
            }
            return;
        }
        if (buttons.empty()) return;
        questions.push_back(gui::Text(status, IDC_IMPORT_STATUS_TEXT));
        if (!shot.empty()) {
            gui::SaveScreenshot(status, shot);
            shot.clear();
        }
        // The button leaves the queue before it is clicked, so a tick dispatched while the click
        // is still being handled cannot use the same answer again.
        const int id = buttons.front();
        buttons.pop_front();
        gui::Click(status, id);
    }
};

const char kFixtureUsers[] =
    "# test file\n"
    "alice\tPassword = \"secret\", Expiration = \"Jan 12 1999\"\n"
    "\tService-Type = Framed-User,\n"
    "\tFramed-IP-Address = 10.0.0.5\n"
    "\tFilter-Id = \"std filter\"\n"
    "\n"
    "bob Password = \"pw\"\n"
    "    Framed-Protocol = PPP\n"
    "carol\n"
    "    Service-Type = Framed-User\n"
    "dave Password = \"x\", Nonexistent = 1\n";

// The fixture's dictionaries: the import dictionary's extension in upper
// case, the product dictionary's in lower case.
void AddFixtureDictionaries(radsrv::DictionarySettings* d) {
    radsrv::DictionaryDef& dci = d->files["Fixture.DCI"];
    // Attribute 2 is called Password here and User-Password in the product dictionary, so for this
    // one the two agree by number and not by name.
    dci.attrs = {{"Password", 2, 0, 1},        {"Service-Type", 6, 1, 5}, {"Framed-Protocol", 7, 1, 5},
                 {"Framed-IP-Address", 8, 2, 4}, {"Filter-Id", 11, 0, 4},  {"Expiration", 21, 19, 1}};
    dci.values = {{"Service-Type", "Framed-User", 2, 0}, {"Framed-Protocol", "PPP", 1, 0}};
    radsrv::DictionaryDef& dct = d->files["Fixture.dct"];
    dct.attrs = {{"User-Password", 2, 0, 1},        {"Service-Type", 6, 1, 5}, {"Framed-Protocol", 7, 1, 5},
                 {"Framed-IP-Address", 8, 2, 4}, {"Filter-Id", 11, 0, 4},  {"Expiration", 21, 19, 1}};
    // An import dictionary with no product dictionary of the same base name; the Import Options
    // test expects it to be missing from the list.
    d->files["Alone.dci"] = dci;
}

// A test queues its file choices, box answers and dialog steps first and then calls Import(),
// which runs the whole command on the test's own thread and takes them in turn. TearDown fails the
// test when an answer was left unused, so a dialog that did not appear is noticed even where the
// test does not look for it.
class ImportTest : public StandinTest {
protected:
    gui::Seams seams;
    gui::RecordingWindow owner{"owner", 200, 100};
    ScratchDirectory dir{"import"};
    std::deque<std::string> answers;  // "" cancels
    std::vector<std::string> titles;

    void SetUp() override {
        StandinTest::SetUp();
        gui::RegisterControlClasses();
        // OnChoose is static, so the fixture travels as the hook's context. TearDown takes the
        // hook out again, since the pointer would outlive the fixture.
        TransferSetFileHook(&ImportTest::OnChoose, this);
        gPageContainer = nullptr;
    }
    void TearDown() override {
        TransferSetFileHook(nullptr, nullptr);
        // The import leaves its dictionaries in globals. They are freed here so that the next test
        // cannot find names that an earlier one loaded.
        DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
        DictFreeTables(&gImportDictAttrs, &gImportDictValues);
        DictFreeTables(&gProductDictAttrs, &gProductDictValues);
        EXPECT_EQ(ImportStatusWindow(), nullptr) << "the status dialog is closed after every pass";
        EXPECT_EQ(TransferLogStream(kTransferLogImport, 1), nullptr) << "import.log is closed";
        seams.ExpectAllUsed();
        EXPECT_TRUE(answers.empty()) << "file choices left unused";
        StandinTest::TearDown();
    }
    static int OnChoose(void* context, OPENFILENAMEA* request, int forImport) {
        auto* self = static_cast<ImportTest*>(context);
        EXPECT_EQ(forImport, 1);
        self->titles.push_back(request->lpstrTitle ? request->lpstrTitle : "");
        return TakeFileAnswer(&self->answers, request->lpstrFile, request->nMaxFile);
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = dir.File(name);
        // Binary mode keeps \n from turning into \r\n, so the import reads exactly the bytes the
        // test spelled out.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    // Returns when the import is over: the steps given to DriveModal run inside this call, while
    // the dialog they drive is open. What they capture by reference must therefore live until it
    // returns.
    void Import() { RunImport(owner.Hwnd(), GetModuleHandleA(nullptr)); }
    std::string ImportLog() { return ReadWholeFile(dir.File("import.log")); }
    std::string Stored(const std::string& cls, const std::string& obj, const std::string& prop) {
        const radsrv::ConfigDb::Values* v = server->Database().Find(cls, obj, prop);
        return v && !v->empty() ? HexOf(*v->begin()) : "<none>";
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (const gui::BoxRecord& b : seams.Boxes()) out.push_back(b.caption);
        return out;
    }
};

// ---- The round trip ----

TEST_F(ImportTest, TheGoldenExportImportedIntoAnEmptyStoreGivesTheStoreBack) {
    // The administrators are emptied so that the three found at the end can have come from the
    // file alone.
    server->Settings().admins.clear();
    answers = {TESTDATA_DIR "/golden-export.rif"};
    seams.AnswerBoxes({IDOK});
    seams.DriveModal(IDD_TRANSFER_SELECT,
                     {[&](HWND d) {
                          EXPECT_EQ(gui::WindowText(d), "Import");
                          EXPECT_EQ(gui::Text(d, IDC_SEL_INSTRUCTION),
                                    "Select items, then press OK to import into data base.");
                          EXPECT_EQ(SubdlgGetCurrentIndex(gTransferSelContainer), u32(kSelPageClients));
                          // A user's list text is the name, a tab and a type letter. ALICE appears
                          // twice, with E and with K: the same name under two types makes two
                          // entries, and both must come back.
                          EXPECT_EQ(Sorted(ListTexts(kSelPageUsers)),
                                    (std::vector<std::string>{"ALICE\tE", "ALICE\tK", "CORP\\CAROL\tK", "ERIN\tT",
                                                              "ZED\tE"}));
                          EXPECT_EQ(Sorted(ListTexts(kSelPageOtherData)),
                                    (std::vector<std::string>{"Access", "Configuration", "Messages"}));
                          EXPECT_EQ(Sorted(ListTexts(kSelPagePools)),
                                    (std::vector<std::string>{"DIALUP-POOL\tR", "NETS\tS"}));
                          ClickTab(d, 1);
                          gui::Click(TransferSelPage(kSelPageUsers), IDC_SEL_USER_ALL);
                          gui::SaveScreenshot(d, "import_select_users");
                          gui::Click(d, IDC_SEL_SELECT_ALL);
                          // Cleared right before OK, so the lock check further down sees the
                          // requests of the import pass and not those made while the dialog was
                          // being set up.
                          server->ClearLog();
                          gui::Click(d, IDOK);
                      }});
    Import();
    EXPECT_EQ(titles, (std::vector<std::string>{"Import from file"}));
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].caption, "Import Warning") << "Unix-Shell is not in the master dictionary";
    EXPECT_EQ(seams.Boxes()[0].text, "File Import Warnings occurred.\r\nWarning information is logged in 'import.log'.");

    radsrv::ConfigDb expected;
    std::string error;
    ASSERT_TRUE(expected.LoadFile(TESTDATA_DIR "/export-store.txt", &error)) << error;
    // What the file does not carry: the scratch objects; the pools'
    // descriptions come back as texts, not as the pool store's 256 bytes.
    expected.Delete("Client", kScratchObjectName, nullptr, nullptr);
    expected.Delete("Messages", kScratchObjectName, nullptr, nullptr);
    // The explicit lengths matter: "Dial-up" is seven characters and the eighth byte is its NUL.
    // Built from a plain literal the text would lose that byte, and the empty description below
    // would have no byte at all.
    expected.Set("IP-Addr-Pool", "DIALUP-POOL", "Addr-Pool-Desc", std::string("Dial-up\0", 8));
    expected.Set("IPX-Addr-Pool", "NETS", "Addr-Pool-Desc", std::string("\0", 1));
    // The two stores are compared as whole texts, so an object or property too many fails the test
    // just as a missing one does.
    EXPECT_EQ(server->Database().SaveText(), expected.SaveText());
    std::vector<std::string> admins;
    for (const radsrv::AdminEntry& a : server->Settings().admins)
        admins.push_back(a.name + ":" + std::to_string(a.type) + ":" + std::to_string(a.level));
    EXPECT_EQ(admins, (std::vector<std::string>{"ADMINISTRATOR:0:2", "OPERATOR:0:2", "Domain Admins:1:2"}));

    // Every write of an object inside the lock that its save took.
    bool locked = false;
    // The flag follows the requests to service 10: operation 1 sets it and any other operation
    // clears it. Operations 3, 5 and 9 of service 1 are the ones held to be writes, and one that
    // comes while the flag is down is reported with its class and object.
    for (const radsrv::LoggedRequest& r : Log()) {
        if (r.service == 10) locked = r.operation == 1;
        if (r.service == 1 && (r.operation == 3 || r.operation == 5 || r.operation == 9)) {
            EXPECT_TRUE(locked) << "op " << r.operation << " " << r.Text(2) << "/" << r.Text(3);
        }
    }
    const std::string log = ImportLog();
    EXPECT_NE(log.find("\r\r\n>>> Scanning input file <<<\r\r\n0 Import Errors logged\r\r\n\r\r\n\r\r\n"
                       ">>> Importing selected objects into database <<<\r\r\n*** Note : Warnings were generated"),
              std::string::npos)
        << log;
}

// ---- The Replace question ----

const char kThreeProfiles[] = "Radius Import Export Version 1.0\n"
                              "Profile\n"
                              "  A\n    Session-Timeout [[[0000 0021 0001]]]=1\n"
                              "  b\n    Session-Timeout [[[0000 0021 0001]]]=2\n"
                              "  C\n    Session-Timeout [[[0000 0021 0001]]]=3\n";

// A is new, b is already stored and C exists only where cExists says so. The second collision
// tells Replace All from Replace: C is then overwritten without another question.
struct QuestionCase {
    const char* what;
    std::vector<int> buttons;
    bool cExists;
    std::vector<std::string> questions;
    std::vector<std::string> timeouts;  // the stored Session-Timeout of A, b, C ("" none)
};

TEST_F(ImportTest, TheReplaceQuestionIsAnsweredInTheImportStatusDialog) {
    // The bracketed words in the file give the flags second and the type third, so [[[0000 0021
    // 0001]]]=2 becomes type 1, length 4, flags 0x21 and the number 2, low byte first. The old
    // value is the raw text "old", which no import of this file can produce.
    const std::string one = "01 00 00 00 01 00 04 00 21 00 01 00 00 00", two = "01 00 00 00 01 00 04 00 21 00 02 00 00 00",
                      three = "01 00 00 00 01 00 04 00 21 00 03 00 00 00", old = "6f 6c 64";
    // Cancel does not roll back: A was written before the question and stays, b keeps its old
    // value, and C is not reached and so is not stored.
    const QuestionCase cases[] = {
        {"Replace", {IDC_IMPORT_REPLACE}, false, {"Replace Profile : b "}, {one, two, three}},
        {"Skip", {IDC_IMPORT_SKIP}, false, {"Replace Profile : b "}, {one, old, three}},
        {"Replace All", {IDOK}, true, {"Replace Profile : b "}, {one, two, three}},
        {"Cancel", {IDCANCEL}, false, {"Replace Profile : b "}, {one, old, ""}},
    };
    const std::string path = WriteFile("three.RIF", kThreeProfiles);
    bool first = true;
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one server, so the store is emptied and b put back; otherwise the A and
        // C of the previous case would raise questions of their own.
        server->Database().Clear();
        Load(std::string("object ++a-Profile b\n    Session-Timeout = raw old\n") +
             (c.cExists ? "object ++a-Profile C\n    Session-Timeout = raw old\n" : ""));
        StatusClicker clicker;
        StatusClicker::buttons.assign(c.buttons.begin(), c.buttons.end());
        if (first) {
            // The count of C takes a while, so that the helper sees C being imported.
            StatusClicker::shot = "import_status_replace";
            radsrv::ReplyFault slow;
            slow.service = 1;
            slow.operation = 7;
            slow.objectName = "C";
            // 60 ms spans about four of the helper's 15 ms ticks, enough for one of them to find
            // the line "Importing  " while no question is open.
            slow.delayMs = 60;
            Fault(slow);
        }
        first = false;
        answers = {path};
        seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) {
                             // The list shows the names in upper case although the file has "b".
                             // The last check of the loop makes sure that this spelling is for
                             // display and does not reach the store.
                             EXPECT_EQ(Sorted(ListTexts(kSelPageProfiles)), (std::vector<std::string>{"A", "B", "C"}));
                             gui::Click(d, IDC_SEL_SELECT_ALL);
                             gui::Click(d, IDOK);
                         }});
        Import();
        EXPECT_EQ(StatusClicker::questions, c.questions);
        EXPECT_TRUE(StatusClicker::buttons.empty()) << "every scripted answer was asked for";
        if (std::string(c.what) == "Replace") {
            EXPECT_TRUE(StatusClicker::sawImporting) << "the status line moved on";
        }
        const char* names[] = {"A", "b", "C"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Stored("++a-Profile", names[i], "Session-Timeout"), c.timeouts[i].empty() ? "<none>" : c.timeouts[i])
                << names[i];
        }
        EXPECT_FALSE(server->Database().HasObject("++a-Profile", "B")) << "the file's spelling is stored";
    }
    EXPECT_TRUE(seams.Boxes().empty());
}

// ---- Names and values no stored object may keep ----

TEST_F(ImportTest, ReservedAndOverlongNamesAndValuesOfARifFileLandNowhere) {
    // One character more than the 253 a name may have. The text of 253 't' below is over its own
    // limit in the same way, because its NUL counts: 253 + 1 = 254 bytes. The "f" after it takes
    // two bytes and fits.
    const std::string longName(254, 'N');
    const std::string file = "Radius Import Export Version 1.0\n"
                             "Profile\n"
                             "  abcdefghijklmnopqrstuvwxyz\n    Session-Timeout [[[0000 0021 0001]]]=1\n"
                             "  ABCDEFGHIJKLMNOPQRSTUVWXYZ\n    Session-Timeout [[[0000 0021 0001]]]=2\n"
                             "  " + longName + "\n    Session-Timeout [[[0000 0021 0001]]]=3\n"
                             "  KEPT\n    Filter-Id [[[0000 0021 0000]]]=" + std::string(253, 't') + "\n"
                             "    Filter-Id [[[0000 0021 0000]]]=f\n"
                             "Native-User\n  bob\n    --Password [[[0000 0011 0006]]]^=01020304\n"
                             "    Service-Type [[[0000 0021 0001]]]=2\n";
    answers = {WriteFile("names.rif", file)};
    seams.AnswerBoxes({IDOK, IDOK});
    seams.DriveModal(IDD_TRANSFER_SELECT,
                     {[&](HWND d) {
                          // The reserved name is recognised in either case, and as the list is in
                          // upper case it shows up twice. KEPT and BOB are marked too, although a
                          // good value of each is imported: the mark says that something in the
                          // object was refused, not that the whole object was.
                          EXPECT_EQ(Sorted(ListTexts(kSelPageProfiles)),
                                    (std::vector<std::string>{"** ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                                              "** ABCDEFGHIJKLMNOPQRSTUVWXYZ", "** KEPT",
                                                              "** " + longName}));
                          EXPECT_EQ(ListTexts(kSelPageUsers), (std::vector<std::string>{"** BOB\tE"}));
                          gui::Click(d, IDC_SEL_SELECT_ALL);
                          gui::Click(d, IDOK);
                      }});
    Import();
    EXPECT_EQ(server->Database().ObjectNames("++a-Profile"), (std::vector<std::string>{"KEPT"}));
    EXPECT_EQ(Stored("++a-Profile", "KEPT", "Filter-Id"), "01 00 00 00 00 00 02 00 21 00 66 00")
        << "the one instance that fits";
    EXPECT_EQ(server->Database().ObjectNames("++b-Native-User"), (std::vector<std::string>{"bob"}));
    EXPECT_EQ(Stored("++b-Native-User", "bob", "--Password"), "<none>") << "no instance without its salt";
    EXPECT_EQ(Stored("++b-Native-User", "bob", "Service-Type"), "01 00 00 00 01 00 04 00 21 00 02 00 00 00");
    // Each of the five lines counted in both passes (the object lines are
    // read in the import pass whether selected or not).
    ASSERT_EQ(Captions(), (std::vector<std::string>{"Import Error", "Import Error"}));
    EXPECT_EQ(seams.Boxes()[0].text.substr(0, 2), "5 ");
    EXPECT_EQ(seams.Boxes()[1].text.substr(0, 2), "5 ");
    const std::string log = ImportLog();
    // The names are logged in the file's spelling, but the overlong one is cut to its first 64
    // characters. The elements are all made std::string explicitly because a braced list in a
    // range-for needs a single type.
    for (const std::string& line : {
             std::string("Error: Reserved object name not imported - Line No. 3  Class = 'Profile' Object = "
                         "'abcdefghijklmnopqrstuvwxyz'\r\r\n"),
             std::string("Error: Reserved object name not imported - Line No. 5  Class = 'Profile' Object = "
                         "'ABCDEFGHIJKLMNOPQRSTUVWXYZ'\r\r\n"),
             "Error: Object name over 253 characters not imported - Line No. 7  Class = 'Profile' Object = '" +
                 std::string(64, 'N') + "'\r\r\n",
             std::string("Error: Attribute value over 253 bytes not imported - Line No. 10  Class = 'Profile' Object = "
                         "'KEPT' Property = 'Filter-Id'\r\r\n"),
             std::string("Syntax Error: Line No. 14  Property = '--Password' \r\r\n"),
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    }
}

TEST_F(ImportTest, AUsersFileRecordNamedLikeTheScratchObjectLandsNowhere) {
    AddFixtureDictionaries(&server->Settings().dictionary);
    // Lower case but for the last letter, so neither of the two plain spellings matches: the
    // record is refused by a comparison that ignores case. Bob follows to show that the refusal
    // does not end the reading.
    answers = {WriteFile("scratch.txt", "abcdefghijklmnopqrstuvwxyZ Password = \"x\"\n\nbob Password = \"pw\"\n\n")};
    seams.DriveModal(IDD_IMPORT_OPTIONS, {[&](HWND d) { gui::Click(d, IDOK); }});
    seams.AnswerBoxes({IDOK, IDOK});
    seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) {
                         EXPECT_EQ(Sorted(ListTexts(kSelPageUsers)),
                                   (std::vector<std::string>{"** ABCDEFGHIJKLMNOPQRSTUVWXYZ\tE", "BOB\tE"}));
                         gui::Click(TransferSelPage(kSelPageUsers), IDC_SEL_USER_ALL);
                         gui::Click(d, IDOK);
                     }});
    Import();
    EXPECT_EQ(server->Database().ObjectNames("++b-Native-User"), (std::vector<std::string>{"BOB"}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Import Error", "Import Error"}));
    EXPECT_EQ(seams.Boxes()[1].text.substr(0, 2), "2 ") << "the refused record, then the record not imported";
    const std::string log = ImportLog();
    EXPECT_NE(log.find("Error: Reserved user name 'abcdefghijklmnopqrstuvwxyZ' not imported at line 1 \r\n"),
              std::string::npos)
        << log;
}

// ---- Without the Import Status dialog ----

TEST_F(ImportTest, AnImportStatusDialogThatCannotBeCreatedEndsTheImportWithTheOutOfMemoryBox) {
    // With b stored already, an import that went on would have to ask about it. An unchanged value
    // and a single box show that it stopped before that.
    Load("object ++a-Profile b\n    Session-Timeout = raw old\n");
    answers = {WriteFile("three.rif", kThreeProfiles)};
    seams.AnswerBoxes({IDOK});
    HWND selection = nullptr;
    seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) {
                         selection = d;
                         gui::Click(d, IDC_SEL_SELECT_ALL);
                         // The status dialog comes from the module of its owner, the
                         // selection dialog: a module without dialogs cannot make it.
                         const LONG_PTR own = SetWindowLongPtrA(
                             d, GWLP_HINSTANCE, reinterpret_cast<LONG_PTR>(GetModuleHandleA("ntdll.dll")));
                         server->ClearLog();
                         gui::Click(d, IDOK);
                         // The dialog's own module is put back once the click has returned, so the
                         // failure is limited to the creation of the status dialog and the
                         // selection dialog closes as usual.
                         SetWindowLongPtrA(d, GWLP_HINSTANCE, own);
                     }});
    Import();
    ASSERT_EQ(seams.Boxes().size(), 1u) << "no question, no other box";
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].text, "out of memory");
    EXPECT_EQ(seams.Boxes()[0].owner, selection);
    EXPECT_TRUE(Log().empty()) << "nothing asked of the server";
    EXPECT_EQ(Stored("++a-Profile", "b", "Session-Timeout"), "6f 6c 64");
    EXPECT_EQ(server->Database().ObjectNames("++a-Profile"), (std::vector<std::string>{"b"}));
}

// ---- Users files ----

TEST_F(ImportTest, TheUsersFileFixtureThroughImportOptions) {
    // "Jan 12 1999" carries no time zone and is taken as local midnight. Five hours west of
    // Greenwich that is 916099200 + 18000 = 916117200, or 0x369AD6D0, stored as d0 d6 9a 36; under
    // another zone the expected bytes would not hold.
    ZoneGuard zone("EST5EDT");
    AddFixtureDictionaries(&server->Settings().dictionary);
    std::string error;
    ASSERT_TRUE(radsrv::LoadDictionaryFile(SAMPLE_CONFIG, &server->Settings().dictionary.files, &error)) << error;
    // DIALUP is there to be chosen, the scratch object must not be offered, and BOB's Old shows
    // later whether he was replaced or merged.
    Load("object ++a-Profile DIALUP\n    Session-Timeout = attr 1 0x21 u32 60\n"
         "object ++a-Profile abcdefghijklmnopqrstuvwxyz\n"
         "object ++a-Profile 1ST\n"
         "object ++b-Native-User BOB\n    Old = raw x\n");
    const std::string path = WriteFile("users.txt", kFixtureUsers);
    answers = {path};
    std::vector<std::string> dictionaries, profiles;
    seams.DriveModal(IDD_IMPORT_OPTIONS, {[&](HWND d) {
                         EXPECT_EQ(gui::WindowText(d), "Import Options");
                         for (int id : {IDC_IMPORT_DICTIONARY, IDC_IMPORT_PROFILE}) {
                             std::vector<std::string>& out = id == IDC_IMPORT_DICTIONARY ? dictionaries : profiles;
                             const LRESULT n = SendDlgItemMessageA(d, id, CB_GETCOUNT, 0, 0);
                             for (LRESULT i = 0; i < n; ++i) {
                                 char text[256] = "";
                                 SendDlgItemMessageA(d, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                                 out.push_back(text);
                             }
                         }
                         EXPECT_EQ(gui::Text(d, IDC_IMPORT_DICTIONARY), "Fixture");
                         EXPECT_EQ(gui::Text(d, IDC_IMPORT_PROFILE), "<no profile>");
                         EXPECT_TRUE(gui::Checked(d, IDC_IMPORT_PAP_OR_CHAP));
                         EXPECT_FALSE(gui::Checked(d, IDC_IMPORT_PAP_ONLY));
                         EXPECT_FALSE(gui::Checked(d, IDC_IMPORT_IGNORE_ATTRIBUTES));
                         // The current help context can be learned only as the return value of
                         // setting another, so it is set to 0 and put back at once.
                         const u16 help = HelpSetContext(0);
                         HelpSetContext(help);
                         EXPECT_EQ(help, kImportOptionsHelp);
                         // The -1 makes the search start at the first item. CB_SELECTSTRING
                         // matches the beginning of an item, so this relies on no other profile
                         // starting with "DIALUP".
                         SendDlgItemMessageA(d, IDC_IMPORT_PROFILE, CB_SELECTSTRING, WPARAM(-1),
                                             reinterpret_cast<LPARAM>("DIALUP"));
                         gui::SaveScreenshot(d, "import_options");
                         server->ClearLog();
                         gui::Click(d, IDOK);
                     }});
    StatusClicker clicker;
    StatusClicker::buttons = {IDC_IMPORT_REPLACE};
    seams.AnswerBoxes({IDOK, IDOK, IDOK, IDOK});
    size_t boxesAfterScan = 0;
    seams.DriveModal(IDD_TRANSFER_SELECT,
                     {[&](HWND d) {
                          // Records how many boxes had been shown before the selection dialog
                          // opened. That splits the four boxes into two of the scan and two of the
                          // import pass, which their captions alone could not do.
                          boxesAfterScan = seams.Boxes().size();
                          EXPECT_EQ(SubdlgGetCurrentIndex(gTransferSelContainer), u32(kSelPageUsers));
                          EXPECT_EQ(Sorted(ListTexts(kSelPageUsers)),
                                    (std::vector<std::string>{"** DAVE\tE", "ALICE\tE", "BOB\tE"}));
                          HWND clients = TransferSelPage(kSelPageClients);
                          // A users file can hold no clients, so that page's list and button are
                          // disabled while those of the users page work.
                          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(clients, IDC_SEL_CLIENT_LIST)));
                          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(clients, IDC_SEL_CLIENT_ALL)));
                          EXPECT_TRUE(IsWindowEnabled(GetDlgItem(TransferSelPage(kSelPageUsers), IDC_SEL_USER_ALL)));
                          gui::SaveScreenshot(d, "import_select_users_file");
                          gui::Click(TransferSelPage(kSelPageUsers), IDC_SEL_USER_ALL);
                          gui::Click(d, IDOK);
                      }});
    Import();
    EXPECT_EQ(dictionaries, (std::vector<std::string>{"Fixture", "Legacy-NAS"}))
        << "named as the server spells the import dictionary; those without a product dictionary left out";
    EXPECT_EQ(Sorted(profiles), (std::vector<std::string>{"1ST", "<no profile>", "DIALUP"})) << "no scratch object";
    EXPECT_EQ(StatusClicker::questions, (std::vector<std::string>{"Replace Native-User : BOB "}));
    ASSERT_EQ(boxesAfterScan, 2u);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Import Error", "Import Warning", "Import Error", "Import Warning"}));
    EXPECT_EQ(seams.Boxes()[0].text,
              "1 import errors were detected during initial scan of file.\r\nSee the 'import.log' file for more "
              "detailed information.\r\nAn import error is indicated by a '**' infront of the User name.");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONWARNING | MB_TASKMODAL));
    EXPECT_EQ(seams.Boxes()[2].text,
              "1 File Import Errors occurred.\r\nNot all selected entries were imported correctly into the "
              "database.\r\nError information is logged in 'import.log'.\r\nEntries with errors are prepended by a "
              "'**' in the list boxes.");

    const std::string cls = "++b-Native-User";
    // Type 6, 128 bytes, flags 0x11; the salt and the masked text follow.
    const std::string password = Stored(cls, "ALICE", "--Password");
    // Ten header bytes in hex with blanks between them are 10 * 3 - 1 = 29 characters, so the data
    // starts at 30 and each byte takes three more. The header says 128, but 132 bytes follow: the
    // salt's four bytes are not counted in the length.
    EXPECT_EQ(password.substr(0, 29), "01 00 00 00 06 00 80 00 11 00");
    std::string bytes;
    for (size_t i = 30; i < password.size(); i += 3) bytes.push_back(char(std::stoi(password.substr(i, 2), nullptr, 16)));
    ASSERT_EQ(bytes.size(), 132u);
    MaskedSecret secret;
    std::memcpy(&secret, bytes.data(), sizeof secret);
    char clear[129];
    // The masked text is salted, so its bytes cannot be written down as an expected value;
    // unmasking it with the program's own function is what makes it comparable. The buffer has
    // room for 128 characters and a NUL.
    SecretUnmask(&secret, 128, clear, sizeof clear);
    EXPECT_STREQ(clear, "secret");
    EXPECT_EQ(Stored(cls, "ALICE", "Expiration"), "01 00 00 00 13 00 04 00 11 00 d0 d6 9a 36")
        << "916117200: 12 January 1999 00:00 EST";
    // Type 0x12 with eight data bytes: four zeros, then the address low byte first, 05 00 00 0a
    // for 10.0.0.5. The profile below is the name DIALUP with its NUL, seven bytes.
    EXPECT_EQ(Stored(cls, "ALICE", "Framed-IP-Address"), "01 00 00 00 12 00 08 00 21 00 00 00 00 00 05 00 00 0a");
    EXPECT_EQ(Stored(cls, "ALICE", "--User-Profile"), "01 00 00 00 00 00 07 00 01 00 44 49 41 4c 55 50 00");
    EXPECT_EQ(Stored(cls, "BOB", "Old"), "<none>") << "replaced";
    EXPECT_EQ(Stored(cls, "BOB", "Framed-Protocol"), "01 00 00 00 01 00 04 00 21 00 01 00 00 00");
    EXPECT_TRUE(server->Database().HasObject(cls, "DAVE"));
    EXPECT_FALSE(server->Database().HasObject(cls, "CAROL"));
    EXPECT_FALSE(server->Database().HasObject(cls, kScratchObjectName));

    // The dictionaries come from the server by name, then the profiles under the lock.
    std::vector<std::string> first;
    // The log was cleared just before OK in Import Options, so these are the first five requests
    // that followed. The server spells the file Fixture.DCI, yet it is asked for as Fixture.dci:
    // the extension is the program's own. A log with fewer requests gives a shorter list and fails
    // the comparison.
    for (const radsrv::LoggedRequest& r : Log()) {
        if (first.size() == 5) break;
        first.push_back(std::to_string(r.service) + "/" + std::to_string(r.operation) +
                        (r.service == 5 && r.Find(6) ? " " + r.Text(6) : ""));
    }
    EXPECT_EQ(first, (std::vector<std::string>{"5/2 Fixture.dci", "5/4 Fixture.dci", "5/2 Fixture.dct",
                                               "5/4 Fixture.dct", "5/2"}));
    const std::string log = ImportLog();
    EXPECT_NE(log.find("Warning: Missing mandatory password for user 'carol' at line 9 \r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("*** Note : Possible errors were detected during the import of this user file.     ***\r\r\n"),
              std::string::npos);
    // This number counts logged lines, not records: the scan wrote four, while its error box spoke
    // of one import error.
    EXPECT_NE(log.find("4 Import Errors logged\r\r\n\r\r\n\r\r\n>>> Importing selected objects"), std::string::npos)
        << "the scan's four logged lines";
}

TEST_F(ImportTest, PapOnlyIgnoreAttributesAndNoProfile) {
    AddFixtureDictionaries(&server->Settings().dictionary);
    // "!ALL" sorts before "<no profile>", which is then not the first item.
    Load("object ++a-Profile !ALL\n");
    const std::string path = WriteFile("users.dat", "bob Password = \"pw\", Service-Type = Framed-User\n\n");
    answers = {path};
    seams.DriveModal(IDD_IMPORT_OPTIONS, {[&](HWND d) {
                         EXPECT_EQ(gui::Text(d, IDC_IMPORT_PROFILE), "<no profile>");
                         // Position 1 and not 0: the default entry has to be found by its text,
                         // since a profile whose name sorts earlier pushes it down.
                         EXPECT_EQ(SendDlgItemMessageA(d, IDC_IMPORT_PROFILE, CB_GETCURSEL, 0, 0), 1);
                         gui::SetCheck(d, IDC_IMPORT_PAP_OR_CHAP, false);
                         gui::SetCheck(d, IDC_IMPORT_PAP_ONLY, true);
                         gui::SetCheck(d, IDC_IMPORT_IGNORE_ATTRIBUTES, true);
                         gui::Click(d, IDOK);
                     }});
    seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) {
                         SelectText(kSelPageUsers, "BOB\tE");
                         gui::Click(d, IDOK);
                     }});
    Import();
    // md5sum of "pw", made once outside the program.
    EXPECT_EQ(Stored("++b-Native-User", "BOB", "--Password"),
              "01 00 00 00 05 00 10 00 11 00 8f e4 c1 14 51 28 1c 09 4a 65 78 e6 dd bf 5e ed");
    // Service-Type is in both dictionaries and would have been imported, so its absence is the
    // effect of the ignore box and not of an unknown name.
    EXPECT_EQ(Stored("++b-Native-User", "BOB", "Service-Type"), "<none>");
    EXPECT_EQ(Stored("++b-Native-User", "BOB", "--User-Profile"), "<none>");
}

TEST_F(ImportTest, EverySelectedUserIsImportedWhenTheSelectedNamesPass32768Bytes) {
    // 140 names of 250 characters: their list texts ("\t", E and a NUL
    // each) take 35,420 bytes, more than one selection list of the control
    // helpers holds (129 of them).
    AddFixtureDictionaries(&server->Settings().dictionary);
    constexpr int kUsers = 140;
    std::string file;
    std::vector<std::string> expected;
    for (int i = 0; i < kUsers; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", i);
        // 246 letters and four digits make 250 characters. The leading zeros let the order of
        // creation equal the sorted order, so the stored names can be compared without sorting.
        const std::string name = std::string(246, 'u') + number;
        file += name + " Password = \"pw\"\n\n";
        std::string upper = name;
        for (char& c : upper) c = char(c == 'u' ? 'U' : c);
        expected.push_back(upper);
    }
    answers = {WriteFile("many.txt", file)};
    seams.DriveModal(IDD_IMPORT_OPTIONS, {[&](HWND d) { gui::Click(d, IDOK); }});
    seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) {
                         EXPECT_EQ(ListTexts(kSelPageUsers).size(), size_t(kUsers));
                         gui::Click(TransferSelPage(kSelPageUsers), IDC_SEL_USER_ALL);
                         gui::Click(d, IDOK);
                     }});
    Import();
    const std::vector<std::string> stored = server->Database().ObjectNames("++b-Native-User");
    EXPECT_EQ(stored.size(), size_t(kUsers));
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two lists of 140
    // names of 250 characters.
    EXPECT_TRUE(stored == expected) << "every user under the name of its record";
    EXPECT_TRUE(seams.Boxes().empty());
}

struct RefusalCase {
    const char* what;
    // The text before the first '|' is the file's name, whose extension selects the kind of
    // import, and the rest is its content. The boxes are split the same way into caption and text.
    std::string file;  // written as the file chosen
    int options;       // 0: no Import Options, 1: answered Cancel, 2: shown and ending itself
    bool refuseList;
    std::vector<std::string> boxes;  // "caption|text" of each box
};

TEST_F(ImportTest, RefusalsBeforeAnythingIsRead) {
    // In the first case a single blank after "1.0" is enough for a refusal, whereas letter case is
    // ignored both in the header and in the extension, as "y.Rif" shows.
    const RefusalCase cases[] = {
        {"a .rif file without its header", "x.rif|Radius Import Export Version 1.0 \nProfile\n", 0, false,
         {"MERIXCON Error|Invalid Import File"}},
        {"a header in lower case is accepted", "y.Rif|radius import export version 1.0\n", 0, false, {}},
        {"Import Options cancelled", "u.txt|a Password = x\n", 1, false, {}},
        {"no import dictionaries", "u.txt|a Password = x\n", 2, false,
         {"ERROR|No import dictionaries are available"}},
        {"the list of dictionaries refused", "u.txt|a Password = x\n", 2, true,
         {"MERIXCON Error|Error opening import dictionary file"}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        seams.ClearBoxes();
        // Replacing all settings drops the dictionaries and the refusal of the case before. The
        // case with no dictionaries depends on this start from nothing.
        server->Settings() = radsrv::ServerSettings();
        if (c.refuseList) {
            // The dictionaries are there although the list is refused, so the box that follows is
            // due to the refusal and not to an empty list.
            AddFixtureDictionaries(&server->Settings().dictionary);
            server->Settings().dictionary.refuseTimes = -1;
        }
        const size_t bar = c.file.find('|');
        answers = {WriteFile(c.file.substr(0, bar), c.file.substr(bar + 1))};
        if (c.options == 1) seams.AnswerModal(IDD_IMPORT_OPTIONS, 0);
        if (c.options == 2) seams.DriveModal(IDD_IMPORT_OPTIONS, {});
        if (c.boxes.empty() && c.options == 0) seams.AnswerModal(IDD_TRANSFER_SELECT, 0);
        for (size_t i = 0; i < c.boxes.size(); ++i) seams.AnswerBoxes({IDOK});
        // Removed before each run, so a log found afterwards was written by this case. A file that
        // is not there is no error for remove.
        std::filesystem::remove(dir.File("import.log"));
        Import();
        ASSERT_EQ(seams.Boxes().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            const std::string& b = c.boxes[i];
            EXPECT_EQ(seams.Boxes()[i].caption, b.substr(0, b.find('|')));
            EXPECT_EQ(seams.Boxes()[i].text, b.substr(b.find('|') + 1));
        }
        const bool logged = c.boxes.empty() && c.options == 0;
        EXPECT_EQ(ReadWholeFile(dir.File("import.log")) != "<missing>", logged) << "a log run only once the file is read";
    }
}

// Cancelling comes before any effect: no dialog is opened, the server is asked for nothing and no
// log is started.
TEST_F(ImportTest, ACancelledFileChoiceDoesNothing) {
    answers = {""};
    server->ClearLog();
    Import();
    EXPECT_TRUE(seams.ModalsOpened().empty());
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(ImportLog(), "<missing>");
}

TEST_F(ImportTest, NothingSelectedSaysSo) {
    answers = {WriteFile("p.rif", kThreeProfiles)};
    seams.AnswerBoxes({IDOK});
    // OK is pressed with the lists filled by the scan but nothing marked. The import pass then
    // reports this instead of ending silently, and the store stays as it was.
    seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) { gui::Click(d, IDOK); }});
    Import();
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
    EXPECT_EQ(seams.Boxes()[0].text, "No records to import");
    EXPECT_FALSE(server->Database().HasObject("++a-Profile", "A"));
}

// ---- The pages afterwards ----

std::vector<std::string> gPageEvents;

// Serves both pages, told apart by asking the container for page 1; page numbers start at 1.
// Messages other than the two commands get FALSE, which leaves them to the dialog manager, except
// WM_INITDIALOG, where TRUE lets it set the focus.
INT_PTR CALLBACK RecordingPage(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (wParam == PageCmdActivate || wParam == PageCmdReset)) {
        const u32 index = SubdlgGetPage(gPageContainer, 1) == page ? 1 : 2;
        gPageEvents.push_back(std::to_string(wParam) + ":" + std::to_string(index));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

TEST_F(ImportTest, EveryPageIsResetAndTheCurrentOneActivatedAfterAnImportFinishedOrCancelled) {
    HWND container = CreateWindowExA(0, "SubdlgControl", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, owner.Hwnd(),
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(container, nullptr);
    for (int i = 0; i < 2; ++i)
        SubdlgAddPage(container, GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SEL_CLIENTS), RecordingPage);
    SubdlgShowPage(container, 2);
    gPageContainer = container;
    const std::string path = WriteFile("p.rif", kThreeProfiles);
    // 0 stands for a cancelled selection and 1 for a finished one; the notices must be the same.
    // 903 is the reset and 900 the activation, so both pages are reset first and page 2, the one
    // shown, is activated last, when it has already been reset.
    for (INT_PTR result : {INT_PTR(0), INT_PTR(1)}) {
        gPageEvents.clear();
        answers = {path};
        seams.AnswerModal(IDD_TRANSFER_SELECT, result);
        Import();
        EXPECT_EQ(gPageEvents, (std::vector<std::string>{"903:1", "903:2", "900:2"})) << result;
    }
    // Cleared before the window is destroyed, so the global does not keep the handle of a
    // container that is gone.
    gPageContainer = nullptr;
    DestroyWindow(container);
}

}  // namespace
