// The import passes over a server and dialogs made of fixtures: the scan's
// lists, the Replace question's four answers, the request order of a save
// by rename, attribute instances merged into one property, the bound of a
// merged property, scan errors, the Access section, the dictionary reload,
// every database failure (logged, counted, skipped), one name for the
// existence test, the question and the stored object, no pass without
// the Import Status dialog, and the users-file passes with their records,
// passwords and profile.
#include "import/importengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "server/dbrequests.h"
#include "testing/import_fixture.h"

namespace {

const std::string kHeader = "Radius Import Export Version 1.0\n";
const std::string kScratch = kScratchObjectName;

class ImportEngineTest : public ImportLogTest {
protected:
    ImportEngineTest() : ImportLogTest("importengine") {}
    void SetUp() override {
        ImportLogTest::SetUp();
        TestHeap::Reset();
        ImportChoice = kImportNoAnswer;
        master.Attr("Session-Timeout", 27, 1).Attr("Filter-Id", 11, 0).Attr("Framed-Protocol", 7, 1)
            .Value("Framed-Protocol", "PPP", 1);
        server.attrs = master.attrs;
        server.values = master.values;
        target = server.Target();
        ui = fakeUi.Ui();
        job.target = &target;
        job.ui = &ui;
        job.work = work.data();
        job.reader = &reader;
        job.users = &users;
        job.record = &record;
        job.parse = dicts.Parse();
        job.parse.masterAttrs = dicts.master.attrs;
    }
    void TearDown() override {
        EXPECT_EQ(TestHeap::live, 0) << "every item freed";
        ImportLogTest::TearDown();
    }
    void UseRif(const std::string& file) {
        input.bytes = kHeader + file;
        reader = RifReader{};
        reader.input = input.in;
    }
    void UseUsersFile(const std::string& file) {
        input.bytes = file;
        users = UsersFileReader{};
        users.input = input.in;
    }
    // The stored bytes of a property, in hex.
    std::string Stored(const std::string& cls, const std::string& obj, const std::string& prop) {
        auto c = server.db.find(cls);
        if (c == server.db.end() || !c->second.count(obj)) return "<no object>";
        auto& o = c->second.at(obj);
        return o.count(prop) ? HexOf(o.at(prop)) : "<no property>";
    }
    u16 Import(bool* anySelected) { return RifImportObjects(&job, anySelected); }

    TestDictionary master;
    FakeImportServer server;
    FakeImportUi fakeUi;
    ImportTarget target{};
    ImportUi ui{};
    std::vector<u8> work = std::vector<u8>(kImportWorkBlockSize);
    MemoryInput input;
    RifReader reader{};
    UsersFileReader users{};
    UsersFileRecord record{};
    UsersFileDictionaries dicts;
    ImportJob job{};
};

// ---- The scan of a ".rif" file ----

TEST_F(ImportEngineTest, TheScanListsEveryObjectInItsPageAndMarksErrors) {
    UseRif("Profile\n  dialup\n    Session-Timeout [[[0000 0021 0001]]]=60\n"
           "Native-User\n  alice\n    Bad-Line\n  Bob\n"
           "Unix-User\n  erin\n"
           "Pool\n  dial-pool\n    Addr-Pool-Desc=Dial\n"
           "Nonsense\n  X\n"
           "Messages\n  Default-Reject-Msg\n    Message-Text=No\n"
           "Access\n    User=ADMIN\n"
           "Policy\n  Log-Info\n    Log-Max-Days^=6D010000\n");
    fakeUi.lists[1117] = {"stale"};
    ImportScanRif(&job);
    EXPECT_TRUE(fakeUi.lists[1117].empty()) << "the lists start empty";
    EXPECT_EQ(fakeUi.lists[1114], (std::vector<std::string>{"DIALUP"}));
    EXPECT_EQ(fakeUi.lists[1109], (std::vector<std::string>{"** ALICE\tE", "BOB\tE", "ERIN\tT"}));
    EXPECT_EQ(fakeUi.lists[1155], (std::vector<std::string>{"DIAL-POOL\tR"}));
    EXPECT_EQ(fakeUi.lists[1121], (std::vector<std::string>{"Messages", "Access", "Configuration"}));
    EXPECT_EQ(Logged(), "Syntax Error: Line No. 7  Property = 'Bad-Line' \r\r\n"
                        "Error: Undefined Class ''Nonsense'' at Line No. 16 \r\r\n");
    EXPECT_EQ(gImportErrorCount, 2);
    EXPECT_TRUE(server.calls.empty()) << "the scan asks the server nothing";
}

// ---- The import pass: the Replace question ----

const std::string kThreeProfiles = "Profile\n"
                                   "  A\n    Session-Timeout [[[0000 0021 0001]]]=1\n"
                                   "  B\n    Session-Timeout [[[0000 0021 0001]]]=2\n"
                                   "  C\n    Session-Timeout [[[0000 0021 0001]]]=3\n";

struct AnswerCase {
    const char* what;
    std::vector<u16> answers;
    bool cExists;
    std::vector<std::string> events;
    std::vector<std::string> stored;  // hex of Session-Timeout in A, B, C; "" not there
};

TEST_F(ImportEngineTest, ReplaceSkipReplaceAllAndCancelOnThreeObjectsWithTheSecondExisting) {
    const std::string v1 = "01 00 00 00 01 00 04 00 21 00 01 00 00 00";
    const std::string v2 = "01 00 00 00 01 00 04 00 21 00 02 00 00 00";
    const std::string v3 = "01 00 00 00 01 00 04 00 21 00 03 00 00 00";
    const std::string old = "6f 6c 64";
    const AnswerCase cases[] = {
        {"Replace", {kImportReplace}, false,
         {"open", "importing Profile : A", "replace Profile : B", "importing Profile : B", "importing Profile : C",
          "close"},
         {v1, v2, v3}},
        {"Skip", {kImportSkip}, false,
         {"open", "importing Profile : A", "replace Profile : B", "importing Profile : C", "close"},
         {v1, old, v3}},
        {"Replace All with the third existing too", {kImportReplaceAll}, true,
         {"open", "importing Profile : A", "replace Profile : B", "importing Profile : B", "importing Profile : C",
          "close"},
         {v1, v2, v3}},
        {"Cancel", {kImportCancel}, false, {"open", "importing Profile : A", "replace Profile : B", "close"},
         {v1, old, ""}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.db.clear();
        server.calls.clear();
        fakeUi.events.clear();
        server.db["++a-Profile"]["B"]["Session-Timeout"] = "old";
        if (c.cExists) server.db["++a-Profile"]["C"]["Session-Timeout"] = "old";
        fakeUi.answers.assign(c.answers.begin(), c.answers.end());
        fakeUi.selected = {{1114, "A"}, {1114, "B"}, {1114, "C"}};
        UseRif(kThreeProfiles);
        bool any = false;
        EXPECT_EQ(Import(&any), 0);
        EXPECT_TRUE(any);
        EXPECT_EQ(fakeUi.events, c.events);
        EXPECT_TRUE(fakeUi.answers.empty()) << "one question only";
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            const std::string s = Stored("++a-Profile", names[i], "Session-Timeout");
            EXPECT_EQ(s, c.stored[i].empty() ? "<no object>" : c.stored[i]) << names[i];
        }
        EXPECT_FALSE(server.db["++a-Profile"].count(kScratch)) << "no scratch object left";
        EXPECT_EQ(Logged(), "");
    }
}

TEST_F(ImportEngineTest, OneObjectIsSavedByRenameInsideTheLock) {
    UseRif("Profile\n  P\n    Session-Timeout [[[0000 0021 0001]]]=60\n    Filter-Id [[[0000 0021 0000]]]=x\n");
    fakeUi.selected = {{1114, "P"}};
    bool any = false;
    Import(&any);
    EXPECT_EQ(server.Take(), (std::vector<std::string>{
                                 "dictionary",
                                 "count ++a-Profile/P",
                                 "lock",
                                 "delete ++a-Profile/" + kScratch,
                                 "create ++a-Profile/" + kScratch,
                                 "count ++a-Profile/" + kScratch + "/Session-Timeout",
                                 "set ++a-Profile/" + kScratch + "/Session-Timeout",
                                 "count ++a-Profile/" + kScratch + "/Filter-Id",
                                 "set ++a-Profile/" + kScratch + "/Filter-Id",
                                 "rename ++a-Profile/" + kScratch + " P",
                                 "unlock",
                             }));
}

TEST_F(ImportEngineTest, NothingSelectedWritesNothing) {
    UseRif(kThreeProfiles + "Messages\n  M\n    Message-Text=x\n");
    bool any = true;
    EXPECT_EQ(Import(&any), 0);
    EXPECT_FALSE(any);
    EXPECT_TRUE(server.calls.empty());
    EXPECT_EQ(fakeUi.events, (std::vector<std::string>{"open", "close"}));
}

// ---- Properties ----

TEST_F(ImportEngineTest, AnAttributeOnThreeLinesIsOnePropertyWithThreeInstancesInLineOrder) {
    UseRif("Profile\n  P\n"
           "    Filter-Id [[[0007 0021 0000]]]=a\n"
           "    Session-Timeout [[[0000 0021 0001]]]=5\n"
           "    Filter-Id [[[0000 0011 0000]]]=b\n"
           "    Filter-Id [[[0000 0021 0000]]]=c\n");
    fakeUi.selected = {{1114, "P"}};
    bool any = false;
    Import(&any);
    EXPECT_EQ(Stored("++a-Profile", "P", "Filter-Id"),
              "03 00 07 00 00 00 02 00 21 00 61 00 00 00 02 00 11 00 62 00 00 00 02 00 21 00 63 00")
        << "the w1 of the first line is kept";
    EXPECT_EQ(Logged(), "");
}

TEST_F(ImportEngineTest, TwoMaskedPasswordsGiveOnePropertyOf280BytesEachWithItsSalt) {
    std::string a = "01020304", b = "0A0B0C0D";
    for (int i = 0; i < 128; ++i) a += "AA", b += "BB";
    UseRif("Native-User\n  U\n    --Password [[[0000 0011 0006]]]^=" + a + "\n    --Password [[[0000 0011 0006]]]^=" +
           b + "\n");
    fakeUi.selected = {{1109, "U\tE"}};
    bool any = false;
    Import(&any);
    const std::string& v = server.db["++b-Native-User"]["U"]["--Password"];
    ASSERT_EQ(v.size(), 280u);
    EXPECT_EQ(HexOf(v.substr(0, 14)), "02 00 00 00 06 00 80 00 11 00 01 02 03 04");
    EXPECT_EQ(HexOf(v.substr(142, 10)), "06 00 80 00 11 00 0a 0b 0c 0d") << "the second instance keeps its salt";
    EXPECT_EQ(u8(v[279]), 0xBB);
}

TEST_F(ImportEngineTest, APropertyThatWouldPassTheLargestSizeIsLoggedAndNotWritten) {
    // 140 lines of 253 bytes, the most an instance holds: 4 + 140 x 259 =
    // 36,264 bytes would not fit.
    std::string file = "Profile\n  P\n";
    const std::string hex(506, 'A');
    for (int i = 0; i < 140; ++i) file += "    Filter-Id [[[0000 0021 0000]]]^=" + hex + "\n";
    UseRif(file);
    fakeUi.selected = {{1114, "P"}};
    bool any = false;
    Import(&any);
    const std::string& v = server.db["++a-Profile"]["P"]["Filter-Id"];
    EXPECT_EQ(v.size(), 4u + 138u * 259u) << "every instance that fits";
    EXPECT_EQ(u8(v[0]), 138);
    const std::string log = Logged();
    EXPECT_EQ(log.find("Error: Property over 35840 bytes not imported - Line No. 142  Class = 'Profile' Object = 'P' "
                       "Property = 'Filter-Id'\r\r\n"),
              0u)
        << log;
    EXPECT_EQ(gImportErrorCount, 2);
}

TEST_F(ImportEngineTest, AScanErrorMarksTheNameAndTheObjectIsImportedWithoutThatLine) {
    UseRif("Profile\n  P\n    Session-Timeout [[[0000 0021 0001]]]=12x\n    Filter-Id [[[0000 0021 0000]]]=f\n"
           "  Q\n    Filter-Id [[[0000 0021 0000]]]=g\n");
    ImportScanRif(&job);
    EXPECT_EQ(fakeUi.lists[1114], (std::vector<std::string>{"** P", "Q"}));
    EXPECT_EQ(Logged(), "Syntax Error: Line No. 4  Property = 'Session-Timeout' \r\r\n");
    fakeUi.SelectAll();
    gImportErrorCount = 0;
    bool any = false;
    Import(&any);
    EXPECT_EQ(Stored("++a-Profile", "P", "Session-Timeout"), "<no property>");
    EXPECT_EQ(Stored("++a-Profile", "P", "Filter-Id"), "01 00 00 00 00 00 02 00 21 00 66 00");
    EXPECT_EQ(Stored("++a-Profile", "Q", "Filter-Id"), "01 00 00 00 00 00 02 00 21 00 67 00");
    EXPECT_EQ(gImportErrorCount, 1) << "the line's error again in the import pass";
}

TEST_F(ImportEngineTest, ScalarLinesAndUnknownAttributesAsTheFileGivesThem) {
    UseRif("Client\n  NAS\n    IPAddress^=0A000001\n    Product=Std\n"
           "Profile\n  P\n    Unknown-Attr [[[0000 0021 0000]]]=u\n    --Fixed [[[0000 0001 0000]]]=v\n");
    fakeUi.selected = {{1117, "NAS"}, {1114, "P"}};
    bool any = false;
    Import(&any);
    EXPECT_EQ(Stored("Client", "NAS", "IPAddress"), "0a 00 00 01");
    EXPECT_EQ(Stored("Client", "NAS", "Product"), "53 74 64 00") << "a text with its NUL";
    EXPECT_EQ(Stored("++a-Profile", "P", "Unknown-Attr"), "01 00 00 00 00 00 02 00 21 00 75 00");
    EXPECT_EQ(gImportWarningCount, 1) << "an attribute the master dictionary lacks; \"--\" names are not looked up";
    EXPECT_EQ(Logged(), "");
}

// ---- One name for the test, the question and the object ----

TEST_F(ImportEngineTest, ALowerCaseTunnelIsListedUpperCasedButTestedAskedAndStoredAsWritten) {
    UseRif("Tunnel\n  branch\n    Tunnel-Type [[[0000 0021 0001]]]=3\n");
    ImportScanRif(&job);
    EXPECT_EQ(fakeUi.lists[2105], (std::vector<std::string>{"BRANCH"}));
    fakeUi.SelectAll();
    server.db["++p-Tunnel"]["branch"]["Tunnel-Type"] = "old";
    fakeUi.answers = {kImportReplace};
    bool any = false;
    Import(&any);
    EXPECT_EQ(server.calls[1], "count ++p-Tunnel/branch");
    EXPECT_EQ(fakeUi.events[1], "replace Tunnel : branch");
    EXPECT_EQ(Stored("++p-Tunnel", "branch", "Tunnel-Type"), "01 00 00 00 01 00 04 00 21 00 03 00 00 00");
    EXPECT_FALSE(server.db["++p-Tunnel"].count("BRANCH"));
}

// ---- The Access section ----

TEST_F(ImportEngineTest, AccessEntriesTakeTheLockDeleteTheScratchObjectAndGrantFullRights) {
    UseRif("Access\n    User=ADMIN\n    Group=Domain Admins\n    Nobody=X\n");
    fakeUi.selected = {{1121, "Access"}};
    bool any = false;
    Import(&any);
    EXPECT_EQ(server.grants, (std::vector<std::string>{"ADMIN:0:2", "Domain Admins:1:2"}));
    EXPECT_EQ(server.Take(),
              (std::vector<std::string>{"dictionary", "lock", "delete Access/" + kScratch, "grant ADMIN", "unlock",
                                        "lock", "delete Access/" + kScratch, "grant Domain Admins", "unlock", "lock",
                                        "delete Access/" + kScratch, "unlock"}));
    EXPECT_EQ(Logged(), "Error: Unable to find Access Type - line 5  Access Type = 'Nobody' User = 'X'\r\r\n");
    EXPECT_EQ(fakeUi.events[1], "importing Access : User");
}

// ---- The master dictionary ----

TEST_F(ImportEngineTest, TheDictionaryIsLoadedBeforeTheFirstObjectThatIsNoClientAndAgainAfterClients) {
    UseRif("Profile\n  P1\n  P2\nClient\n  N1\n  N2\nProfile\n  P3\n");
    fakeUi.selected = {{1114, "P1"}, {1114, "P2"}, {1117, "N1"}, {1117, "N2"}, {1114, "P3"}};
    bool any = false;
    Import(&any);
    std::vector<std::string> order;
    for (const std::string& c : server.calls)
        if (c == "dictionary" || c.rfind("count ", 0) == 0) order.push_back(c);
    EXPECT_EQ(order, (std::vector<std::string>{"dictionary", "count ++a-Profile/P1", "count ++a-Profile/P2",
                                               "count Client/N1", "count Client/N2", "dictionary",
                                               "count ++a-Profile/P3"}));
}

// ---- Database failures ----

struct FailureCase {
    const char* what;
    std::string failing;
    std::string log;
    bool stored;  // P stored all the same
};

TEST_F(ImportEngineTest, DatabaseFailuresAreLoggedCountedAndTheImportGoesOn) {
    const std::string s = "++a-Profile/" + kScratch;
    const FailureCase cases[] = {
        {"the existence test", "count ++a-Profile/P", "DataBase Error: Line No. 3  Class = 'Profile' Object = 'P'\r\r\n",
         false},
        {"the lock", "lock",
         "DataBase Error: Unable to obtain the Database log file - Line No. 3  Class = 'Profile' Object = 'P'\r\r\n",
         false},
        {"the scratch object's deletion", "delete " + s,
         "DataBase Error: Unable to delete from the Database:  Line No. 3  Class = 'Profile' Object = 'P'\r\r\n", false},
        {"the scratch object's creation", "create " + s,
         "DataBase Error: Unable to Add to the Database: Line No. 3  Class = 'Profile' Object = 'P'\r\r\n"
         "DataBase Error: Unable to set Property into Database - Line No. 4  Class = 'Profile' Object = 'P' Property = "
         "'Filter-Id'\r\r\n"
         "DataBase Error: Unable to set Property into Database - Line No. 5  Class = 'Profile' Object = 'P' Property = "
         "'Session-Timeout'\r\r\n"
         "DataBase Error: Unable to set Property into Database - Line No. 6  Class = 'Profile' Object = 'P' Property = "
         "'Session-Timeout'\r\r\n"
         "DataBase Error: Unable to rename property in Database - Line No. 7  Class =  'Profile' Object = 'P'\r\r\n",
         false},
        {"the property's existence test", "count " + s + "/Filter-Id",
         "DataBase Error: Checking Property Existance at line 4  Class = 'Profile' Object = 'P' Property = "
         "'Filter-Id'\r\r\n",
         true},
        {"the property's write", "set " + s + "/Filter-Id",
         "DataBase Error: Unable to set Property into Database - Line No. 4  Class = 'Profile' Object = 'P' Property = "
         "'Filter-Id'\r\r\n",
         true},
        {"reading the property back", "get " + s + "/Session-Timeout",
         "DataBase Error: Getting/Setting Property at line 6  class = 'Profile' obj = 'P' prop = "
         "'Session-Timeout'\r\r\n",
         true},
        {"the rename", "rename " + s + " P",
         "DataBase Error: Unable to rename property in Database - Line No. 7  Class =  'Profile' Object = 'P'\r\r\n",
         false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.db.clear();
        server.calls.clear();
        server.fail = {c.failing};
        gImportErrorCount = 0;
        UseRif("Profile\n  P\n    Filter-Id [[[0000 0021 0000]]]=f\n    Session-Timeout [[[0000 0021 0001]]]=1\n"
               "    Session-Timeout [[[0000 0021 0001]]]=2\n  Q\n    Filter-Id [[[0000 0021 0000]]]=q\n");
        fakeUi.selected = {{1114, "P"}, {1114, "Q"}};
        bool any = false;
        EXPECT_EQ(Import(&any), 0) << "the status of the last request";
        EXPECT_EQ(Logged(), c.log);
        EXPECT_EQ(gImportErrorCount, std::count(c.log.begin(), c.log.end(), '\n'));
        EXPECT_EQ(server.db["++a-Profile"].count("P"), c.stored ? 1u : 0u);
        EXPECT_EQ(Stored("++a-Profile", "Q", "Filter-Id"), "01 00 00 00 00 00 02 00 21 00 71 00") << "Q all the same";
        int locks = 0;
        for (const std::string& call : server.calls) locks += call == "lock" ? 1 : call == "unlock" ? -1 : 0;
        EXPECT_EQ(locks, c.failing == "lock" ? 1 : 0) << "every lock taken is released (a failed one is not held)";
    }
}

TEST_F(ImportEngineTest, AQuitWhileAskingCancels) {
    server.db["++a-Profile"]["B"]["x"] = "old";
    fakeUi.quit = true;
    fakeUi.selected = {{1114, "A"}, {1114, "B"}, {1114, "C"}};
    UseRif(kThreeProfiles);
    bool any = false;
    Import(&any);
    EXPECT_EQ(fakeUi.events, (std::vector<std::string>{"open", "importing Profile : A", "replace Profile : B", "close"}));
    EXPECT_FALSE(server.db["++a-Profile"].count("C"));
}

// ---- Without the Import Status dialog ----

TEST_F(ImportEngineTest, WithoutTheImportStatusDialogNeitherPassAsksReadsOrWrites) {
    // An existing object in each pass, whose question nobody could answer.
    server.db["++a-Profile"]["B"]["Session-Timeout"] = "old";
    server.db["++b-Native-User"]["BOB"]["old"] = "x";
    fakeUi.noStatus = true;
    fakeUi.selected = {{1114, "A"}, {1114, "B"}, {1114, "C"}, {1109, "BOB\tE"}};
    for (bool rif : {true, false}) {
        SCOPED_TRACE(rif ? ".rif file" : "users file");
        fakeUi.events.clear();
        if (rif) UseRif(kThreeProfiles);
        else UseUsersFile("bob Password = \"pw\"\n\n");
        bool any = true;
        EXPECT_EQ(rif ? Import(&any) : UsersFileImportRecords(&job, &any), kStatusOutOfMemory);
        EXPECT_FALSE(any);
        EXPECT_EQ(fakeUi.events, (std::vector<std::string>{"open failed"}));
        EXPECT_TRUE(server.calls.empty());
    }
    EXPECT_EQ(Logged(), "");
    EXPECT_EQ(gImportErrorCount, 0);
}

// ---- Users files ----

TEST_F(ImportEngineTest, TheUsersFileScanListsTheRecordsAndMarksErrors) {
    UseUsersFile(kUsersFileFixture);
    UsersFileScan(&job);
    EXPECT_TRUE(fakeUi.disabled) << "the other pages are disabled";
    EXPECT_EQ(fakeUi.lists[1109], (std::vector<std::string>{"ALICE\tE", "BOB\tE", "** DAVE\tE"}));
    EXPECT_EQ(Logged(), "Warning: attribute 'Expiration' is not defined in the master dictionary\r\r\n"
                        "Warning: Missing mandatory password for user 'carol' at line 9 \r\n"
                        "Warning: Premature end of file encountered. \r\n"
                        "DataBase Error: Could not find attribute 'Nonexistent' in Import dictionary\r\n");
    EXPECT_EQ(gImportErrorCount, 1);
    EXPECT_EQ(gImportWarningCount, 1);
}

TEST_F(ImportEngineTest, SelectedUsersBecomeNativeUsersWithTheirItemsPasswordAndProfile) {
    UseUsersFile(kUsersFileFixture);
    std::snprintf(job.profile, sizeof job.profile, "DIALUP");
    server.db["++b-Native-User"]["BOB"]["old"] = "x";
    fakeUi.answers = {kImportReplace};
    fakeUi.selected = {{1109, "ALICE\tE"}, {1109, "BOB\tE"}, {1109, "** DAVE\tE"}};
    bool any = false;
    EXPECT_EQ(UsersFileImportRecords(&job, &any), 0);
    EXPECT_TRUE(any);
    const std::string cls = "++b-Native-User";
    const std::string password = Stored(cls, "ALICE", "--Password");
    EXPECT_EQ(password.substr(0, 42), "01 00 00 00 06 00 80 00 11 00 04 03 02 01 ");
    EXPECT_EQ(password.size(), 3u * 142 - 1) << "10 + 4 + 128 bytes";
    EXPECT_EQ(Stored(cls, "ALICE", "Expiration"), "01 00 00 00 13 00 04 00 11 00 80 90 9a 36");
    EXPECT_EQ(Stored(cls, "ALICE", "Service-Type"), "01 00 00 00 01 00 04 00 21 00 02 00 00 00");
    EXPECT_EQ(Stored(cls, "ALICE", "Framed-IP-Address"), "01 00 00 00 12 00 08 00 21 00 00 00 00 00 05 00 00 0a");
    EXPECT_EQ(Stored(cls, "ALICE", "Filter-Id"), "01 00 00 00 00 00 0b 00 21 00 " + HexOf(std::string("std filter\0", 11)));
    EXPECT_EQ(Stored(cls, "ALICE", "--User-Profile"), "01 00 00 00 00 00 07 00 01 00 44 49 41 4c 55 50 00");
    EXPECT_EQ(Stored(cls, "BOB", "old"), "<no property>") << "replaced";
    EXPECT_EQ(Stored(cls, "BOB", "Framed-Protocol"), "01 00 00 00 01 00 04 00 21 00 01 00 00 00");
    EXPECT_EQ(Stored(cls, "DAVE", "--Password").substr(0, 29), "01 00 00 00 06 00 80 00 11 00")
        << "the record's other items without the one in error";
    EXPECT_EQ(fakeUi.events, (std::vector<std::string>{"open", "importing Native-User : ALICE",
                                                       "replace Native-User : BOB", "importing Native-User : BOB",
                                                       "importing Native-User : DAVE", "close"}));
    EXPECT_FALSE(server.db[cls].count(kScratch));
}

TEST_F(ImportEngineTest, OneUserIsSavedByRenameInsideTheLockItsItemsInOrder) {
    UseUsersFile("u Password = p, Service-Type = 1\n\tService-Type = 2\n\n");
    fakeUi.selected = {{1109, "U\tE"}};
    bool any = false;
    UsersFileImportRecords(&job, &any);
    const std::string s = "++b-Native-User/" + kScratch;
    EXPECT_EQ(server.Take(), (std::vector<std::string>{
                                 "count ++b-Native-User/U", "lock", "delete " + s, "create " + s,
                                 "count " + s + "/--Password", "set " + s + "/--Password",
                                 "count " + s + "/Service-Type", "set " + s + "/Service-Type",
                                 "count " + s + "/Service-Type", "get " + s + "/Service-Type",
                                 "set " + s + "/Service-Type", "rename " + s + " U", "unlock"}));
    EXPECT_EQ(Stored("++b-Native-User", "U", "Service-Type"),
              "02 00 00 00 01 00 04 00 11 00 01 00 00 00 01 00 04 00 21 00 02 00 00 00")
        << "check items first, then reply items";
}

TEST_F(ImportEngineTest, ARecordWhoseParseFailsIsLoggedCountedAndSkipped) {
    UseUsersFile("bad Service-Type Framed-User\n\nok Password = p\n");
    fakeUi.selected = {{1109, "** BAD\tE"}, {1109, "OK\tE"}};
    bool any = false;
    UsersFileImportRecords(&job, &any);
    EXPECT_EQ(server.calls[0], "count ++b-Native-User/OK") << "nothing was asked or written for BAD";
    EXPECT_FALSE(server.db["++b-Native-User"].count("BAD"));
    EXPECT_TRUE(server.db["++b-Native-User"].count("OK"));
    EXPECT_EQ(Logged(), "Parse Error: Missing '=' after attribute 'Service-Type'\r\n"
                        "Parse Error: Could not process check list attributes in user record: 'bad' \r\n"
                        "Parse Error: User record not imported - Class = '++b-Native-User' Object = 'BAD'\r\n"
                        "Warning: Premature end of file encountered. \r\n");
    EXPECT_EQ(gImportErrorCount, 2);
}

TEST_F(ImportEngineTest, UsersFileFailuresAreLoggedAndTheNextRecordIsImported) {
    const std::string s = "++b-Native-User/" + kScratch;
    const std::pair<std::string, std::string> cases[] = {
        {"count ++b-Native-User/A",
         "DataBase Error: Unable to process Class - Class = '++b-Native-User' Object = 'A'\r\n"},
        {"lock", "DataBase Error: Unable to obtain the Database log file -  Class = '++b-Native-User' object = "
                 "'A'\r\r\n"},
        {"delete " + s, "DataBase Error: Unable to delete Class - Class = '++b-Native-User' obj = 'A'\r\r\n"},
        {"create " + s, "DataBase Error: Unable to create Class - Class = '++b-Native-User' obj = 'A'\r\r\n"},
        {"set " + s + "/--Password",
         "DataBase Error: Unable to set Property into Database - = '++b-Native-User' obj = 'A' prop = "
         "'--Password'\r\r\n"},
        {"rename " + s + " A",
         "DataBase Error: Unable to rename property in Database - Line No. 2  Class =  '++b-Native-User' Object = "
         "'A'\r\r\n"},
    };
    for (const auto& [failing, log] : cases) {
        SCOPED_TRACE(failing);
        server.db.clear();
        server.calls.clear();
        server.fail = {failing};
        UseUsersFile("a Password = p\n\nb Password = q\n\n");
        fakeUi.selected = {{1109, "A\tE"}, {1109, "B\tE"}};
        bool any = false;
        UsersFileImportRecords(&job, &any);
        EXPECT_EQ(Logged(), log);
        EXPECT_TRUE(server.db["++b-Native-User"].count("B"));
    }
}

TEST_F(ImportEngineTest, APasswordAmongTheReplyItemsIsStoredAsACheckInstance) {
    UseUsersFile("u Service-Type = 1\n\tPassword = p\n\n");
    fakeUi.selected = {{1109, "U\tE"}};
    bool any = false;
    UsersFileImportRecords(&job, &any);
    EXPECT_EQ(Stored("++b-Native-User", "U", "--Password").substr(0, 29), "01 00 00 00 06 00 80 00 11 00");
}

}  // namespace
