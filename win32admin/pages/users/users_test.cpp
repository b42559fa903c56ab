// The Users page in a real window against the stand-in server over the real
// pipe, driven by control id: the list of every class, the class probe, the
// load and the profile merge as the panels show them, the save's requests
// and bytes, the vanished profile, the leave question, Remove, the usage
// limit, keys, the page commands and the failure paths through the
// stand-in's faults.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/tick.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/products.h"
#include "testing/standin_fixture.h"
#include "testing/users_host.h"
#include "ui/help.h"
#include "ui/tabctl.h"
#include "users/add_user.h"
#include "wire/connection.h"

namespace {

using userstest::S;

// "alice-pw" masked with the salt 0x5EED0001, as the sample stores it.
const char kAlicePassword[] =
    "01 00 00 00 06 00 80 00 11 00 01 00 ed 5e 8f f6 ad db 0e 5d ed 80 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 "
    "9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 "
    "77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be "
    "ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82";
// "bob-pw" as its MD5 digest (PAP only).
const char kBobPassword[] = "01 00 00 00 05 00 10 00 11 00 21 3d 93 90 06 63 f8 ed 32 ff 14 74 b2 9e a7 38 00 00 00 00";

// Two profiles; users of several classes. ALICE's own Filter-Id equals one
// of PPP's, her Session-Timeout subtracts PPP's; ZED's profile is gone.
std::string Users() {
    // NOPASS has no properties at all and serves the cases of absent values. The last object is a
    // scratch object left over from an earlier save, so nine user objects give eight list entries.
    // Backslashes are escaped twice: eight in the source are four in the configuration text and
    // two in the stored name \\CORP\CAROL.
    return std::string("object ++a-Profile PPP\n"
                       "    Service-Type = attr 1 0x21 u32 2\n"
                       "    Framed-Protocol = attr 1 0x11 u32 1\n"
                       "    Filter-Id = attr 0 0x21 text std.ppp | 0 0x21 text std.log\n"
                       "    Session-Timeout = attr 1 0x21 u32 3600\n"
                       "object ++a-Profile SHORT\n"
                       "    Idle-Timeout = attr 1 0x21 u32 120\n"
                       "object ++b-Native-User ALICE\n"
                       "    --Password = hex ") +
           kAlicePassword +
           "\n"
           "    --User-Profile = attr 0 0x01 text PPP\n"
           "    --User-Usage-Limit = i32 -1\n"
           "    Filter-Id = attr 0 0x21 text std.ppp\n"
           "    Reply-Message = attr 0 0x21 text Hello\n"
           "    Session-Timeout = attr 1 0x22 u32 100\n"
           "object ++b-Native-User BOB\n"
           "    --Password = hex " +
           kBobPassword +
           "\n"
           "    --User-Profile = attr 0 0x01 text SHORT\n"
           "    --User-Usage-Limit = i32 3\n"
           "object ++b-Native-User NOPASS\n"
           "object ++b-Native-User ZED\n"
           "    --User-Profile = attr 0 0x01 text GONE\n"
           "    Session-Timeout = attr 1 0x22 u32 900\n"
           "object ++h-NT-Domain-User \\\\\\\\CORP\\\\CAROL\n"
           "    --User-Profile = attr 0 0x01 text PPP\n"
           "object ++o-SecurID-Suffix @TOKEN\n"
           "object ++t-TACACS+-Prefix tac-\n"
           "    Service-Type = attr 1 0x21 u32 6\n"
           "object ++s-TACACS+ frank\n"
           "    --User-Profile = attr 0 0x01 text PPP\n"
           "object ++b-Native-User abcdefghijklmnopqrstuvwxyz\n";
}

// Turns pairs of lowercase hex digits into bytes. Whatever is not such a digit is skipped, so
// spaces may stand anywhere; "ed 5e" gives 14 * 16 + 13 = 237 and then 94. A single digit left at
// the end is dropped.
std::vector<u8> FromHex(const char* hex) {
    std::vector<u8> out;
    unsigned byte = 0;
    int digits = 0;
    for (const char* p = hex; *p; ++p) {
        const int v = *p >= '0' && *p <= '9' ? *p - '0' : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10 : -1;
        if (v < 0) continue;
        byte = byte * 16 + unsigned(v);
        if (++digits == 2) out.push_back(u8(byte)), byte = 0, digits = 0;
    }
    return out;
}
std::string Bytes(const std::vector<u8>& v) { return std::string(v.begin(), v.end()); }

struct UsersTest : userstest::UsersPageTest {
    void Open(const std::string& config = Users()) { UsersPageTest::Open(config); }

    // The stand-in's own encoding of a property in its text form.
    static std::string Encoded(const std::string& line) {
        // A throwaway database parses the line as the single property P of one object, and the
        // bytes it stored are the expected value. The line must be valid, because the result is
        // read without a further check.
        radsrv::ConfigDb db;
        std::string error;
        EXPECT_TRUE(db.LoadText("object C O\n    P = " + line + "\n", &error)) << error;
        return *db.Find("C", "O", "P")->begin();
    }
    static std::string Stored(const char* cls, const char* obj, const char* prop) {
        // Looks at the first value alone, and gives the same text for a missing property as for
        // one without values.
        const radsrv::ConfigDb::Values* v = server->Database().Find(cls, obj, prop);
        return v && !v->empty() ? *v->begin() : std::string("(absent)");
    }
    static std::string Native(const char* obj, const char* prop) { return Stored("++b-Native-User", obj, prop); }
    // Every property of a stored object with its values, as the stand-in
    // holds them.
    static radsrv::ConfigDb::Object ObjectIn(const radsrv::ConfigDb& db, const std::string& cls,
                                             const std::string& obj) {
        radsrv::ConfigDb::Object out;
        std::string block;
        bool more = false;
        // Given an object and no property, Enumerate fills block with that object's property
        // names. A failure, such as for an object that does not exist, yields an empty map.
        if (db.Enumerate(cls, &obj, nullptr, nullptr, 1 << 20, &block, &more) != 0) return out;
        for (size_t at = 0; at < block.size() && block[at] != '\0';) {
            // The names are separated by zero bytes. If the last one has no terminator, find
            // returns npos and the minimum cuts it to the end of the block.
            const size_t end = std::min(block.find('\0', at), block.size());
            const std::string property = block.substr(at, end - at);
            if (const radsrv::ConfigDb::Values* v = db.Find(cls, obj, property)) out[property] = *v;
            at = end + 1;
        }
        return out;
    }
    static radsrv::ConfigDb::Object StoredObject(const std::string& cls, const std::string& obj) {
        return ObjectIn(server->Database(), cls, obj);
    }
    // An object of the given property lines (the stand-in's text form).
    static radsrv::ConfigDb::Object ObjectOf(const std::string& lines) {
        // Because a whole object is compared, a property too many fails a test just as a missing
        // one does.
        radsrv::ConfigDb db;
        std::string error;
        EXPECT_TRUE(db.LoadText("object C O\n" + lines, &error)) << error;
        return ObjectIn(db, "C", "O");
    }

    // "svc/op object property" of each request (the scratch object named
    // "scratch"; the lock and other services by "svc/op" alone).
    static S Requests() {
        // Fields 3 and 4 of a service 1 request are the object and the property. Reading one
        // property therefore becomes "1/4 ALICE --User-Profile", and listing a class, which names
        // no object, is plain "1/8". The list has one string for each log entry, so an index into
        // one fits the other.
        S out;
        for (const auto& r : Log()) {
            std::string c = std::to_string(r.service) + "/" + std::to_string(r.operation);
            if (r.service == 1 && r.Find(3))
                c += " " + (r.Text(3) == kScratchObjectName ? std::string("scratch") : r.Text(3));
            if (r.service == 1 && r.Find(4)) c += " " + r.Text(4);
            out.push_back(c);
        }
        return out;
    }
    // The value of the first write (op 3) of property into the scratch
    // object, where a save writes everything.
    static std::string Written(const std::string& property) {
        // The first match is returned, so a test clears the log before the save it wants to look
        // at.
        for (const auto& r : Log())
            if (r.service == 1 && r.operation == 3 && r.Text(3) == kScratchObjectName && r.Text(4) == property &&
                r.Find(5))
                return std::string(r.Find(5)->data.begin(), r.Find(5)->data.end());
        return "(not written)";
    }
    static bool AnyWrite() {
        // Operations 3, 5 and 9 are the property write, the create and the rename that a save
        // sends. Probes (7), reads (4) and listings (8) are not counted.
        for (const auto& r : Log())
            if (r.service == 1 && (r.operation == 1 || r.operation == 3 || r.operation == 5 || r.operation == 9))
                return true;
        return false;
    }
};

TEST_F(UsersTest, OpensOnTheReturnListWithEveryClassListed) {
    Open();
    // Nine user objects are stored, but the leftover scratch object does not count as a user.
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME).size(), 8u) << "the scratch object is never listed";
    // The sort ignores case, so frank stands between BOB and NOPASS. A suffix shows the marker
    // before its text and a prefix after it.
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME), (S{"\\\\CORP\\CAROL", "<USERNAME>@TOKEN", "ALICE", "BOB", "frank",
                                                   "NOPASS", "tac-<USERNAME>", "ZED"}))
        << "all classes mixed in one sorted list, in their display forms";
    EXPECT_EQ(host.Items(IDC_USER_PROFILE), (S{"<no profile>", "PPP", "SHORT"})) << "in the order received";
    // Tabs are counted from 0 and panels from 1, so tab 1 and panel 2 both mean the return list.
    EXPECT_EQ(SendDlgItemMessageA(host.page, IDC_USER_TABS, TabMsgGetCurSel, 0, 0), 1);
    EXPECT_EQ(SubdlgGetCurrentIndex(gUsers.panels), 2u) << "the return-list panel is shown";
    EXPECT_FALSE(host.Modified());
}

// Probes and loads of ALICE, the order of every request.
TEST_F(UsersTest, ALoadProbesReadsTheFixedPropertiesAndMergesTheProfile) {
    Open();
    Choose("ALICE");
    // One probe is enough because the native class is asked first and has the name. Each 10/1 and
    // 10/2 pair takes and releases the edit lock; the password is read between the two locked
    // sections, after the user's own lists and before the profile.
    EXPECT_EQ(Requests(), (S{"1/7 ALICE", "1/4 ALICE --User-Profile", "1/4 ALICE --User-Usage-Limit", "10/1",
                             "1/8 ALICE", "1/4 ALICE Filter-Id", "1/4 ALICE Reply-Message",
                             "1/4 ALICE Session-Timeout", "10/2", "1/4 ALICE --Password", "10/1", "1/8 PPP",
                             "1/4 PPP Filter-Id", "1/4 PPP Framed-Protocol", "1/4 PPP Service-Type",
                             "1/4 PPP Session-Timeout", "10/2"}))
        << "the fixed properties outside the lock, the lists and the profile each inside it";
    // Filter-Id std.ppp is both ALICE's and the profile's, yet it appears once. Session-Timeout
    // shows the profile's 3600, not the 100 stored with her subtraction.
    EXPECT_EQ(host.ReturnLines(), (S{"Filter-Id = std.log", "Filter-Id = std.ppp", "Reply-Message = Hello",
                                     "Service-Type = Framed", "Session-Timeout = 3600"}));
    EXPECT_EQ(host.CheckLines(), (S{"Framed-Protocol = PPP"}));
    // Each mark reads name/state/flags in hex. State 100 is inherited, 200 is an own instance that
    // overrides an equal one of the profile, and 0 is simply her own. The stored flags 22 of
    // Session-Timeout have become 23 with the merge.
    EXPECT_EQ(host.Marks(gUserRecord.object.returnList),
              (S{"Filter-Id/100/21", "Filter-Id/200/21", "Reply-Message/0/21", "Service-Type/100/21",
                 "Session-Timeout/0/23"}))
        << "inherited, overriding, own, inherited, and the subtraction now of the profile's value";
    EXPECT_EQ(host.Marks(gUserRecord.object.checkList), (S{"Framed-Protocol/100/11"}));
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "Native User");
    EXPECT_TRUE(host.Enabled(IDC_USER_SET_PASSWORD));
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "PPP");
    EXPECT_FALSE(gui::Checked(host.page, IDC_USER_LIMIT_ON));
    EXPECT_FALSE(host.Enabled(IDC_USER_LIMIT));
    EXPECT_FALSE(host.Modified());
    gui::SaveScreenshot(host.top, "users_page");

    // Loading a second user must replace everything of the first: limit, profile and lists.
    Choose("BOB");
    EXPECT_TRUE(gui::Checked(host.page, IDC_USER_LIMIT_ON));
    EXPECT_EQ(gui::Text(host.page, IDC_USER_LIMIT), "3");
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "SHORT");
    EXPECT_EQ(host.ReturnLines(), (S{"Idle-Timeout = 120"}));
    EXPECT_FALSE(host.Modified());
}

TEST_F(UsersTest, MarkedEntriesAreProbedAsSuffixesThenPrefixes) {
    Open();
    auto probes = [] {
        S out;
        for (const auto& r : Log())
            if (r.service == 1 && r.operation == 7) out.push_back(r.Text(2) + " " + r.Text(3));
        return out;
    };
    // These nine classes are asked with the entry exactly as it is listed. Just the classes of
    // prefixes and suffixes are asked with the marker taken off.
    const S direct = {"++b-Native-User", "++h-NT-Domain-User", "++i-NT-Domain-Group", "++j-NT-Host-User",
                      "++k-NT-Host-Group", "++q-Unix-User",     "++r-Unix_Group",      "++m-SecurID",
                      "++s-TACACS+"};
    struct Case {
        const char* entry;
        S marked;
        const char* type;
    } cases[] = {
        {"<USERNAME>@TOKEN", {"++o-SecurID-Suffix @TOKEN"}, "SecurID Suffix"},
        {"tac-<USERNAME>", {"++n-SecurID-Prefix tac-", "++t-TACACS+-Prefix tac-"}, "TACACS+ Prefix"},
    };
    // Where the marker stands decides which classes follow. In front it leaves a suffix, "@TOKEN",
    // which the first suffix class has. At the end it leaves a prefix, "tac-", which the SecurID
    // class does not have and the TACACS+ class does, hence two probes.
    for (const Case& c : cases) {
        server->ClearLog();
        Choose(c.entry);
        S expected;
        for (const std::string& cls : direct) expected.push_back(cls + " " + c.entry);
        expected.insert(expected.end(), c.marked.begin(), c.marked.end());
        EXPECT_EQ(probes(), expected) << c.entry;
        EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), c.type);
        EXPECT_FALSE(host.Enabled(IDC_USER_SET_PASSWORD)) << "only native users have a password";
        // The last probe is the one that succeeded. Cutting its text after the space,
        // "++t-TACACS+-Prefix tac-" gives "tac-", the name the record must hold without the
        // marker.
        EXPECT_STREQ(gUserRecord.object.objectName, c.marked.back().substr(c.marked.back().find(' ') + 1).c_str());
    }
    // The prefix from the last round is still loaded here.
    EXPECT_EQ(host.ReturnLines(), (S{"Service-Type = Administrative"}));
}

TEST_F(UsersTest, SaveWritesTheListsAndTheFixedPropertiesIntoTheScratchObjectBeforeTheRename) {
    Open();
    Choose("ALICE");
    host.Click(IDC_USER_LIMIT_ON);
    gui::SetText(host.page, IDC_USER_LIMIT, "5");
    server->ClearLog();
    host.Click(IDC_ATTR_EDITOR_SAVE);
    // The save first deletes the leftover scratch object and creates a new one. Three list writes
    // follow, for ALICE's own attributes; the inherited Service-Type and Framed-Protocol are not
    // sent. Until 1/9 nothing has touched the stored ALICE.
    EXPECT_EQ(Requests(), (S{"10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch Filter-Id",
                             "1/3 scratch Reply-Message", "1/3 scratch Session-Timeout", "1/3 scratch --Password",
                             "1/3 scratch --User-Profile", "1/3 scratch --User-Usage-Limit", "1/9 scratch", "10/2"}))
        << "everything inside the lock, the user itself touched only by the rename";
    EXPECT_EQ(Written("--Password"), Bytes(FromHex(kAlicePassword))) << "142 bytes, as stored";
    EXPECT_EQ(Written("--User-Profile"), Encoded("attr 0 0x01 text PPP"));
    EXPECT_EQ(Written("--User-Usage-Limit"), Encoded("i32 5"));
    EXPECT_EQ(Native("ALICE", "Filter-Id"), Encoded("attr 0 0x21 text std.ppp")) << "inherited instances are absent";
    // Stored as flags 0x22 with the value 100, the subtraction took flags 0x23 and the value 3600
    // when the profile was merged, and that is what the save writes.
    EXPECT_EQ(Native("ALICE", "Session-Timeout"), Encoded("attr 1 0x23 u32 3600"))
        << "the subtraction is stored with the profile's value";
    EXPECT_EQ(Native("ALICE", "Service-Type"), "(absent)");
    EXPECT_EQ(Native("ALICE", "Framed-Protocol"), "(absent)");
    EXPECT_EQ(Native("ALICE", "--Password"), Bytes(FromHex(kAlicePassword)));
    // The rename moved the scratch object away, and the leftover from the sample was deleted at
    // the start of the save.
    EXPECT_FALSE(server->Database().HasObject("++b-Native-User", kScratchObjectName));
    EXPECT_FALSE(host.Modified());

    // Not a native user: no password is ever written.
    Choose("\\\\CORP\\CAROL");
    // Switching the limit on fills in "1", so one click both makes the page modified and gives the
    // limit to expect.
    host.Click(IDC_USER_LIMIT_ON);
    server->ClearLog();
    host.Click(IDC_ATTR_EDITOR_SAVE);
    EXPECT_EQ(Written("--Password"), "(not written)");
    EXPECT_EQ(Written("--User-Usage-Limit"), Encoded("i32 1"));
    // A native user without a password gets none.
    Choose("NOPASS");
    // This user's type does allow a password, but none was stored and none was set, so there is
    // nothing to write.
    host.Click(IDC_USER_LIMIT_ON);
    server->ClearLog();
    host.Click(IDC_ATTR_EDITOR_SAVE);
    EXPECT_EQ(Written("--Password"), "(not written)");
    EXPECT_EQ(Written("--User-Usage-Limit"), Encoded("i32 1"));
}

TEST_F(UsersTest, AnotherProfileReplacesTheInheritedInstances) {
    Open();
    Choose("BOB");
    host.Choose(IDC_USER_PROFILE, "<no profile>");
    EXPECT_TRUE(host.Modified());
    // BOB has no attributes of his own; his one line, Idle-Timeout, came from SHORT.
    EXPECT_TRUE(host.ReturnLines().empty()) << "the profile's instances are gone";
    host.Choose(IDC_USER_PROFILE, "PPP");
    EXPECT_EQ(host.ReturnLines(), (S{"Filter-Id = std.log", "Filter-Id = std.ppp", "Service-Type = Framed",
                                     "Session-Timeout = 3600"}));
    EXPECT_EQ(host.CheckLines(), (S{"Framed-Protocol = PPP"}));
    // The record takes the new name as soon as it is chosen, before any save.
    EXPECT_STREQ(UserProfileName(gUserRecord.profile), "PPP");
}

TEST_F(UsersTest, ChoosingNoProfileMarksEverySubtractionStale) {
    Open();
    Choose("ALICE");
    host.Choose(IDC_USER_PROFILE, "<no profile>");
    // With no profile left, state 40 marks the subtraction as having nothing to subtract from,
    // while its flags 23 and its value stay. Filter-Id loses the overriding mark 200 because there
    // is nothing to override.
    EXPECT_EQ(host.Marks(gUserRecord.object.returnList),
              (S{"Filter-Id/0/21", "Reply-Message/0/21", "Session-Timeout/40/23"}));
    EXPECT_EQ(host.CheckLines(), S{});
    host.Click(IDC_USER_LIMIT_ON);
    host.Click(IDC_USER_LIMIT_ON);  // off again: -1
    server->ClearLog();
    host.Click(IDC_ATTR_EDITOR_SAVE);
    const S requests = Requests();
    // Looking at the last four requests shows that the limit follows the password directly, with
    // no profile write between them.
    EXPECT_EQ(S(requests.end() - 4, requests.end()),
              (S{"1/3 scratch --Password", "1/3 scratch --User-Usage-Limit", "1/9 scratch", "10/2"}))
        << "no profile written into the new scratch object, so none to delete";
    // The renamed scratch object replaces the stored user whole, so a property that was not
    // written is gone afterwards.
    EXPECT_EQ(Native("ALICE", "--User-Profile"), "(absent)");
    EXPECT_EQ(Written("--User-Usage-Limit"), Encoded("i32 -1"));
}

TEST_F(UsersTest, AVanishedProfileIsReportedAndTheSaveDeletesIt) {
    Open();
    // The answer has to be waiting before Choose, because the box opens while the user is being
    // loaded.
    seams.AnswerBoxes({IDOK});
    Choose("ZED");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Profile GONE has been deleted from the server database.");
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].style & MB_ICONMASK, UINT(MB_ICONERROR));
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "<no profile>");
    EXPECT_TRUE(host.Modified()) << "Save and Reset stay enabled after the display";
    // The flags are still the stored 22: this subtraction has met no profile value since it was
    // read. ALICE's becomes 40/23 because PPP had been merged before her profile was taken away.
    EXPECT_EQ(host.Marks(gUserRecord.object.returnList), (S{"Session-Timeout/40/22"}))
        << "nothing left to subtract from";
    gui::SaveScreenshot(host.top, "users_vanished_profile");
    server->ClearLog();
    // No control was touched. The vanished profile alone makes the page modified, and that is
    // enough for Save to run.
    host.Click(IDC_ATTR_EDITOR_SAVE);
    EXPECT_EQ(Requests(), (S{"10/1", "1/6 scratch", "1/5 scratch", "1/3 scratch Session-Timeout",
                             "1/3 scratch --User-Usage-Limit", "1/9 scratch", "10/2"}))
        << "no password and no profile to write";
    EXPECT_EQ(Native("ZED", "--User-Profile"), "(absent)");
    EXPECT_FALSE(host.Modified());
}

TEST_F(UsersTest, TheLeaveQuestionOnAnotherEntry) {
    struct Case {
        int answer;
        const char* shown;
        bool modified;
        const char* aliceLimit;
        bool bobLoaded;
    } cases[] = {
        {IDCANCEL, "ALICE", true, "i32 -1", false},
        {IDNO, "BOB", false, "i32 -1", true},
        {IDYES, "BOB", false, "i32 1", true},
    };
    // Each answer gets a freshly opened page, so that one round's record and selection do not
    // carry over to the next.
    for (const Case& c : cases) {
        Open();
        Choose("ALICE");
        // Turns the limit on with its default of 1. That is the single change the three answers
        // keep on the page, throw away or store.
        host.Click(IDC_USER_LIMIT_ON);
        ASSERT_TRUE(host.Modified());
        server->ClearLog();
        seams.AnswerBoxes({c.answer});
        Choose("BOB");
        ASSERT_EQ(seams.Boxes().size(), 1u) << c.answer;
        EXPECT_EQ(seams.Boxes()[0].text, "Save settings for user ALICE?");
        EXPECT_EQ(seams.Boxes()[0].caption, "Zerado Viviredavurir");
        EXPECT_EQ(seams.Boxes()[0].style & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
        seams.ClearBoxes();
        // The question puts ALICE back into the list while it is open. After Cancel she stays
        // selected, and after the other answers the list moves on to BOB.
        EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), c.shown) << c.answer;
        EXPECT_EQ(host.Modified(), c.modified) << c.answer;
        EXPECT_EQ(Native("ALICE", "--User-Usage-Limit"), Encoded(c.aliceLimit)) << c.answer;
        EXPECT_STREQ(gUserRecord.object.objectName, c.bobLoaded ? "BOB" : "ALICE") << c.answer;
        EXPECT_EQ(host.Selected(IDC_USER_PROFILE), c.bobLoaded ? "SHORT" : "PPP") << c.answer;
        EXPECT_EQ(AnyWrite(), c.answer == IDYES) << c.answer << ": only Yes saves";
        // A limit of "3" can only be BOB's own. Had ALICE's change been carried over, the field
        // would read "1".
        EXPECT_EQ(gui::Text(host.page, IDC_USER_LIMIT), c.answer == IDCANCEL ? "1" : "3")
            << c.answer << ": ALICE's change still shown, or BOB's limit";
        host.Close();
    }
}

TEST_F(UsersTest, RemoveSelectsTheSameIndexOrTheFirstAndKeepsAUserWhoseDeleteFailed) {
    Open();
    // BOB is index 3 of the eight entries, which the next selection is measured against.
    Choose("BOB");
    seams.AnswerBoxes({IDNO});
    host.Click(IDC_USER_REMOVE);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Are you sure that you want to delete user\nBOB ?");
    EXPECT_EQ(seams.Boxes()[0].caption, "WARNING");
    EXPECT_EQ(seams.Boxes()[0].style & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_TRUE(server->Database().HasObject("++b-Native-User", "BOB")) << "No deletes nothing";
    seams.ClearBoxes();

    server->ClearLog();
    seams.AnswerBoxes({IDYES});
    host.Click(IDC_USER_REMOVE);
    EXPECT_FALSE(server->Database().HasObject("++b-Native-User", "BOB"));
    // The delete being the very first request shows that no 10/1 came before it.
    EXPECT_EQ(Requests()[0], "1/6 BOB") << "deleted without the lock";
    // With BOB gone, index 3 is frank, who used to be index 4.
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), "frank") << "the same index";
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "PPP") << "the new user's profile";
    EXPECT_STREQ(gUserRecord.object.objectName, "frank");
    EXPECT_FALSE(host.Modified());

    seams.AnswerBoxes({IDOK});  // its vanished profile
    Choose("ZED");
    seams.ClearBoxes();
    seams.AnswerBoxes({IDYES});
    host.Click(IDC_USER_REMOVE);
    // ZED was index 6 of seven entries. Six are left, so index 6 is past the end and the first
    // entry is chosen.
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), "\\\\CORP\\CAROL") << "the last went: item 0";
    EXPECT_FALSE(host.Modified()) << "also after a vanished profile";

    // Refuse takes the service, the operation and the status to answer with. Naming the object
    // limits the refusal to ALICE's delete.
    radsrv::ReplyFault refused = Refuse(1, 6, 3);
    refused.objectName = "ALICE";
    Fault(refused);
    Choose("ALICE");
    seams.ClearBoxes();
    server->ClearLog();
    // The answers are used in order: Yes for the question, then OK for the error box.
    seams.AnswerBoxes({IDYES, IDOK});
    host.Click(IDC_USER_REMOVE);
    ASSERT_EQ(seams.Boxes().size(), 2u);
    EXPECT_EQ(seams.Boxes()[1].text, "Error while saving settings.\n(0003: i/o error)");
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME), (S{"\\\\CORP\\CAROL", "<USERNAME>@TOKEN", "ALICE", "frank", "NOPASS",
                                                   "tac-<USERNAME>"}))
        << "a user whose delete failed stays listed";
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), "ALICE");
    const S requests = Requests();
    // Request 0 is the refused delete and request 1 the probe of the new load.
    EXPECT_EQ(requests[1], "1/7 ALICE") << "and is loaded again";
    // Five lines are ALICE's full merged return list, so the record that the failed delete had
    // reset is filled again.
    EXPECT_EQ(host.ReturnLines().size(), 5u);
}

TEST_F(UsersTest, TheUsageLimitBoxAndTheKeysForwardedToThePanel) {
    Open();
    Choose("ALICE");
    host.Click(IDC_USER_LIMIT_ON);
    EXPECT_TRUE(host.Enabled(IDC_USER_LIMIT));
    EXPECT_EQ(gui::Text(host.page, IDC_USER_LIMIT), "1");
    EXPECT_TRUE(host.Modified());
    // The saved copy has no limit, so Reset unchecks the box as well as clearing the modified
    // flag.
    host.Click(IDC_ATTR_EDITOR_RESET);
    EXPECT_FALSE(host.Modified());
    EXPECT_FALSE(gui::Checked(host.page, IDC_USER_LIMIT_ON));
    // CheckDlgButton sends no notification. The box is checked while the page stays unmodified, so
    // the click below tests the switching off by itself.
    CheckDlgButton(host.page, IDC_USER_LIMIT_ON, BST_CHECKED);
    host.Click(IDC_USER_LIMIT_ON);  // unchecked by the click
    EXPECT_EQ(gui::Text(host.page, IDC_USER_LIMIT), "");
    EXPECT_FALSE(host.Enabled(IDC_USER_LIMIT));
    EXPECT_TRUE(host.Modified()) << "unchecking marks the page too";
    host.Click(IDC_ATTR_EDITOR_RESET);

    // Insert, Delete and Enter are the panel's while the focus is not in
    // the usage limit; Enter not on a button either.
    host.Click(IDC_USER_LIMIT_ON);
    // ForwardKey compares the focus window with the limit field, so the test needs real keyboard
    // focus there and not just a message with the key.
    SetFocus(GetDlgItem(host.page, IDC_USER_LIMIT));
    ASSERT_EQ(gui::FocusId(), IDC_USER_LIMIT);
    EXPECT_EQ(SendMessageA(host.page, WM_KEYDOWN, VK_INSERT, 0), 0) << "the page answers 0 to every key";
    host.Key(VK_DELETE);
    host.Key(VK_RETURN);
    EXPECT_TRUE(seams.ModalsOpened().empty()) << "no Add or Change dialog from the usage limit";
    // All five lines are still there, so Delete was not passed on to the panel either.
    EXPECT_EQ(host.ReturnLines().size(), 5u);
    SetFocus(GetDlgItem(host.page, IDC_ATTR_EDITOR_RESET));
    host.Key(VK_RETURN);
    EXPECT_TRUE(seams.ModalsOpened().empty()) << "Enter on a button is the button's";
    SetFocus(GetDlgItem(host.page, IDC_ATTR_EDITOR_NAME));
    // The dialogs are modal, so their answers are queued before the key that opens them. Insert
    // leads to the Add dialog and Enter to the Change dialog.
    seams.AnswerModal(IDD_ADD_ATTRIBUTE, IDCANCEL);
    EXPECT_EQ(SendMessageA(host.page, WM_KEYDOWN, VK_INSERT, 0), 0) << "also a key it forwarded";
    seams.AnswerModal(IDD_CHANGE_ATTRIBUTE, IDCANCEL);
    host.Key(VK_RETURN);
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_ADD_ATTRIBUTE, IDD_CHANGE_ATTRIBUTE}));
    host.Click(IDC_ATTR_EDITOR_RESET);
}

TEST_F(UsersTest, RemovingAnOwnInstanceMergesTheProfileAgain) {
    Open();
    Choose("ALICE");
    HWND panel = gUsers.returnPanel;
    host.SelectLine(panel, 1);  // her own Filter-Id std.ppp, which overrides PPP's
    SetFocus(GetDlgItem(host.page, IDC_ATTR_EDITOR_NAME));
    host.Key(VK_DELETE);
    // The text of the list is the same as before the deletion; the marks alone show that the
    // profile's instance has taken the place of hers.
    EXPECT_EQ(host.ReturnLines(), (S{"Filter-Id = std.log", "Filter-Id = std.ppp", "Reply-Message = Hello",
                                     "Service-Type = Framed", "Session-Timeout = 3600"}));
    EXPECT_EQ(host.Marks(gUserRecord.object.returnList),
              (S{"Filter-Id/100/21", "Filter-Id/100/21", "Reply-Message/0/21", "Service-Type/100/21",
                 "Session-Timeout/0/23"}))
        << "PPP's std.ppp is inherited now";
    // The merge after the removal ends in UserShowRecord, which clears the flag, so the flag seen
    // here has to be set after that display.
    EXPECT_TRUE(host.Modified());
    server->ClearLog();
    host.Click(IDC_ATTR_EDITOR_SAVE);
    // The save leaves out inherited instances, so once her own Filter-Id is gone nothing is stored
    // under that name.
    EXPECT_EQ(Native("ALICE", "Filter-Id"), "(absent)");
}

TEST_F(UsersTest, NoticesFromTheProfilesPageWaitForTheNextActivation) {
    Open();
    Choose("ALICE");
    host.Hide();
    // Changes the profile behind the page's back, as if it had been saved elsewhere.
    server->Database().Set("++a-Profile", "PPP", "Idle-Timeout", Encoded("attr 1 0x21 u32 60"));
    server->ClearLog();
    // Value 2 is kProfileInstancesSaved.
    SendMessageA(host.page, WM_COMMAND, PageCmdReset, 2);
    EXPECT_TRUE(Log().empty()) << "only a flag while hidden";
    host.Show();
    const S requests = Requests();
    ASSERT_FALSE(requests.empty());
    // No dictionary request and no probe comes first: the user stays loaded and just the profile
    // part is read again.
    EXPECT_EQ(requests[0], "1/4 ALICE --User-Profile") << "the profile name is read again";
    EXPECT_EQ(host.ReturnLines(), (S{"Filter-Id = std.log", "Filter-Id = std.ppp", "Idle-Timeout = 60",
                                     "Reply-Message = Hello", "Service-Type = Framed", "Session-Timeout = 3600"}));

    // A profile added: the list is refilled, the choice kept, nothing reread.
    host.Hide();
    server->Database().Create("++a-Profile", "NEW", nullptr, nullptr);
    SendMessageA(host.page, WM_COMMAND, PageCmdReset, 1);
    server->ClearLog();
    host.Show();
    EXPECT_EQ(host.Items(IDC_USER_PROFILE), (S{"<no profile>", "NEW", "PPP", "SHORT"}));
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "PPP");
    // A single locked listing of the profile names. PPP is still among them, so its instances need
    // no new read.
    EXPECT_EQ(Requests(), (S{"10/1", "1/8", "10/2"}));

    // The user's profile removed: refilled, no longer listed, read again.
    host.Hide();
    server->Database().Delete("++a-Profile", "PPP", nullptr, nullptr);
    // Value 1 says only that the list changed. The refill then fails to find PPP, sets
    // profileChanged, and the same activation reads the profile name again and reports it gone.
    SendMessageA(host.page, WM_COMMAND, PageCmdReset, 1);
    seams.AnswerBoxes({IDOK});
    host.Show();
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Profile PPP has been deleted from the server database.");
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "<no profile>");
    EXPECT_TRUE(host.Modified());
    // PPP's instances are gone, and the result is the same as choosing "<no profile>" by hand: own
    // instances without marks and a subtraction in state 40.
    EXPECT_EQ(host.Marks(gUserRecord.object.returnList),
              (S{"Filter-Id/0/21", "Reply-Message/0/21", "Session-Timeout/40/23"}));
    host.Click(IDC_ATTR_EDITOR_RESET);

    // lParam 0: everything is loaded again at the next activation.
    host.Hide();
    SendMessageA(host.page, WM_COMMAND, PageCmdReset, 0);
    // Unlike the other two notices, value 0 acts while the page is hidden: the tables and lists
    // are freed at once, and just the loading waits for Show.
    EXPECT_EQ(gMasterDictAttrs, nullptr);
    EXPECT_EQ(gUserProfileInstances, nullptr);
    server->ClearLog();
    seams.ClearBoxes();
    seams.AnswerBoxes({IDOK});  // the first entry names PPP too
    host.Show();
    EXPECT_EQ(seams.Boxes().size(), 1u);
    EXPECT_NE(gMasterDictAttrs, nullptr);
    EXPECT_EQ(Requests()[0], "5/2") << "the dictionary first";
    // A complete load starts again at the first entry; the earlier choice of ALICE is not kept.
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), "\\\\CORP\\CAROL");
}

TEST_F(UsersTest, AFailedReadFailsTheLoadAndTheUserIsNotSavedUntilItLoads) {
    // Three fixed properties and one attribute from the lists, so that each kind of read in a load
    // fails once.
    for (const char* property : {"--Password", "--User-Profile", "--User-Usage-Limit", "Reply-Message"}) {
        Open();
        radsrv::ReplyFault refused = Refuse(1, 4, 3);
        refused.objectName = "ALICE";
        refused.property = property;
        Fault(refused);
        seams.AnswerBoxes({IDOK});
        Choose("ALICE");
        ASSERT_EQ(seams.Boxes().size(), 1u) << property;
        EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0003: i/o error)") << property;
        EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
        seams.ClearBoxes();
        // A change is needed first, because Save has nothing to do on an unmodified page.
        host.Click(IDC_USER_LIMIT_ON);
        server->ClearLog();
        seams.AnswerBoxes({IDOK});
        host.Click(IDC_ATTR_EDITOR_SAVE);
        ASSERT_EQ(seams.Boxes().size(), 1u) << property;
        // Save shows the loading error again, taken from the status kept since the failed load; it
        // does not ask the server.
        EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0003: i/o error)") << property;
        seams.ClearBoxes();
        EXPECT_TRUE(Log().empty()) << property << ": nothing written over what was not read";
        EXPECT_TRUE(host.Modified()) << property;
        // Had the save gone ahead, the attribute that could not be read would have been lost from
        // the stored user.
        EXPECT_EQ(Native("ALICE", "Reply-Message"), Encoded("attr 0 0x21 text Hello")) << property;

        // Loaded again, it saves.
        host.Click(IDC_ATTR_EDITOR_RESET);
        // Another entry has to come between. Choosing ALICE while she is the current user counts
        // as no change and would not load her again.
        Choose("BOB");
        Choose("ALICE");
        EXPECT_EQ(host.ReturnLines().size(), 5u) << property;
        host.Click(IDC_USER_LIMIT_ON);
        host.Click(IDC_ATTR_EDITOR_SAVE);
        EXPECT_EQ(Native("ALICE", "--User-Usage-Limit"), Encoded("i32 1")) << property;
        EXPECT_TRUE(seams.Boxes().empty()) << property;
        host.Close();
        // The next round then finds nothing but the objects its own Open puts there.
        server->Database().Clear();
    }
}

TEST_F(UsersTest, TheUsageLimitAsTyped) {
    struct Case {
        const char* text;
        const char* stored;  // nullptr: refused with 1143
    } cases[] = {
        {"0", "i32 0"}, {"2147483647", "i32 2147483647"}, {"", nullptr}, {"12a", nullptr}, {"2147483648", nullptr},
        {"4294967295", nullptr},
    };
    Open();
    Choose("ALICE");
    // The limit is a signed 32-bit number, so 2147483647 is the last value taken and one more is
    // refused. 4294967295 has the same bits as -1, which would mean no limit. An empty field with
    // the box checked is refused too, not read as no limit.
    for (const Case& c : cases) {
        // The box stays checked from one round to the next, and a further click would switch the
        // limit off.
        if (!gui::Checked(host.page, IDC_USER_LIMIT_ON)) host.Click(IDC_USER_LIMIT_ON);
        gui::SetText(host.page, IDC_USER_LIMIT, c.text);
        server->ClearLog();
        if (!c.stored) seams.AnswerBoxes({IDOK});
        host.Click(IDC_ATTR_EDITOR_SAVE);
        if (c.stored) {
            EXPECT_EQ(Written("--User-Usage-Limit"), Encoded(c.stored)) << c.text;
            EXPECT_TRUE(seams.Boxes().empty()) << c.text;
        } else {
            ASSERT_EQ(seams.Boxes().size(), 1u) << c.text;
            EXPECT_EQ(seams.Boxes()[0].text, "Maximum concurrent connections must be a number");
            EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
            // An empty log means that the text is checked before the edit lock is asked for.
            EXPECT_TRUE(Log().empty()) << c.text << ": nothing saved";
            EXPECT_TRUE(host.Modified()) << c.text;
            seams.ClearBoxes();
        }
    }
    // The field takes ten characters, enough for each of the numbers above.
    EXPECT_EQ(SendDlgItemMessageA(host.page, IDC_USER_LIMIT, EM_GETLIMITTEXT, 0, 0), 10);
}

// A stored limit as the page shows it, and written back as it was by a save
// of another change: 0 is a limit, not "no limit".
TEST_F(UsersTest, AStoredUsageLimitIsShownAndSavedBackAsItWas) {
    struct Case {
        const char* stored;  // nullptr: no property
        bool checked;
        const char* shown;
        const char* written;
    } cases[] = {
        {"i32 0", true, "0", "i32 0"},
        {"i32 3", true, "3", "i32 3"},
        {"i32 -1", false, "", "i32 -1"},
        {nullptr, false, "", "i32 -1"},
    };
    const std::string limitProperty = "--User-Usage-Limit";
    for (const Case& c : cases) {
        Open();
        // The sample gives BOB a limit of 3. It is replaced or removed on the server before he is
        // chosen, so the load meets the value under test.
        if (c.stored)
            server->Database().Set("++b-Native-User", "BOB", limitProperty, Encoded(c.stored));
        else
            server->Database().Delete("++b-Native-User", "BOB", &limitProperty, nullptr);
        Choose("BOB");
        const char* what = c.stored ? c.stored : "absent";
        EXPECT_EQ(gui::Checked(host.page, IDC_USER_LIMIT_ON), c.checked) << what;
        EXPECT_EQ(host.Enabled(IDC_USER_LIMIT), c.checked) << what;
        EXPECT_EQ(gui::Text(host.page, IDC_USER_LIMIT), c.shown) << what;
        // Any change makes the page modified; choosing a profile does so without touching the
        // limit, so what is written is what was loaded.
        host.Choose(IDC_USER_PROFILE, "PPP");
        server->ClearLog();
        host.Click(IDC_ATTR_EDITOR_SAVE);
        // A user stored without the property gets it with the first save, as -1.
        EXPECT_EQ(Written("--User-Usage-Limit"), Encoded(c.written)) << what;
        EXPECT_EQ(Native("BOB", "--User-Usage-Limit"), Encoded(c.written)) << what;
        EXPECT_FALSE(host.Modified()) << what;
        host.Close();
        server->Database().Clear();
    }
}

// ALICE as stored with the profile, the limit and the subtracted
// Session-Timeout given; her password and her own instances as the sample's.
std::string AliceLines(const char* profile, const char* limit, const char* sessionTimeout) {
    // sessionTimeout carries flags and value together, such as "0x23 u32 3600". The object line is
    // left out because ObjectOf puts its own in front.
    return std::string("    --Password = hex ") + kAlicePassword + "\n    --User-Profile = attr 0 0x01 text " + profile +
           "\n    --User-Usage-Limit = i32 " + limit +
           "\n"
           "    Filter-Id = attr 0 0x21 text std.ppp\n"
           "    Reply-Message = attr 0 0x21 text Hello\n"
           "    Session-Timeout = attr 1 " +
           sessionTimeout + "\n";
}

// A good save of each kind of user stores exactly these properties: the
// attribute lists without inherited instances, the password of a native
// user who has one, the profile when one is chosen, the limit always.
TEST_F(UsersTest, AGoodSaveStoresTheUserWithExactlyTheseProperties) {
    struct Case {
        const char* cls;
        const char* user;  // as listed
        bool vanishedProfile;
        bool toggleLimit;
        const char* limit;    // typed after the toggle; nullptr: as shown
        const char* profile;  // chosen; nullptr: kept
        std::string stored;
    } cases[] = {
        {"++b-Native-User", "ALICE", false, true, "5", nullptr, AliceLines("PPP", "5", "0x23 u32 3600")},
        {"++b-Native-User", "BOB", false, true, nullptr, "<no profile>",
         std::string("    --Password = hex ") + kBobPassword + "\n    --User-Usage-Limit = i32 -1\n"},
        {"++h-NT-Domain-User", "\\\\CORP\\CAROL", false, true, nullptr, nullptr,
         "    --User-Profile = attr 0 0x01 text PPP\n    --User-Usage-Limit = i32 1\n"},
        {"++b-Native-User", "NOPASS", false, true, nullptr, "SHORT",
         "    --User-Profile = attr 0 0x01 text SHORT\n    --User-Usage-Limit = i32 1\n"},
        {"++b-Native-User", "ZED", true, false, nullptr, nullptr,
         "    --User-Usage-Limit = i32 -1\n    Session-Timeout = attr 1 0x22 u32 900\n"},
    };
    // The expected objects follow from the table. BOB's limit of 3 starts out checked, so his
    // click switches it off and -1 is stored, while CAROL and NOPASS start without a limit and get
    // 1. ZED needs no click, since the vanished profile already makes the page modified.
    for (const Case& c : cases) {
        Open();
        if (c.vanishedProfile) seams.AnswerBoxes({IDOK});
        Choose(c.user);
        // Removes ZED's report of the vanished profile, so that the check after the save sees just
        // the boxes of the save.
        seams.ClearBoxes();
        // The profile first: its choice shows the record's limit again.
        if (c.profile) host.Choose(IDC_USER_PROFILE, c.profile);
        if (c.toggleLimit) host.Click(IDC_USER_LIMIT_ON);
        if (c.limit) gui::SetText(host.page, IDC_USER_LIMIT, c.limit);
        host.Click(IDC_ATTR_EDITOR_SAVE);
        EXPECT_TRUE(seams.Boxes().empty()) << c.user;
        EXPECT_FALSE(host.Modified()) << c.user;
        EXPECT_EQ(StoredObject(c.cls, gUserRecord.object.objectName), ObjectOf(c.stored)) << c.user;
        EXPECT_FALSE(server->Database().HasObject(c.cls, kScratchObjectName)) << c.user;
        host.Close();
        server->Database().Clear();
    }
}

// The save fails at each of its requests in turn, refused or with its reply
// lost as when the server stops: the stored ALICE is then the old one or,
// when only a request whose failure does not count failed, the new one,
// whole in either case; never the lists without the fixed properties.
TEST_F(UsersTest, ASaveThatFailsAtAnyRequestLeavesTheOldUserOrTheNewOneWhole) {
    // Builds a refusal with status 3. Passing null for the object or the property leaves that part
    // out of the match.
    auto fault = [](u16 service, u16 operation, const char* object, const char* property) {
        radsrv::ReplyFault f = Refuse(service, operation, 3);
        if (object) f.objectName = object;
        if (property) f.property = property;
        return f;
    };
    radsrv::ReplyFault lock;
    lock.service = 10;
    lock.operation = 1;
    // The lock is denied by a result in its reply, not by a refused request, and the page reports
    // it as a timeout with status 006B.
    lock.lockResult = 2;
    radsrv::ReplyFault rename = fault(1, 9, kScratchObjectName, nullptr);
    // A status different from the other rows shows that the box reports the failed step's own
    // status.
    rename.refuseStatus = 6;
    radsrv::ReplyFault lostReply = fault(1, 3, nullptr, "--User-Profile");
    lostReply.refuse = false;
    // The write does reach the scratch object here, but the page cannot know that and has to treat
    // the step as failed.
    lostReply.emptyReply = true;  // carried out, its reply never comes
    const char* ioError = "Error while saving settings.\n(0003: i/o error)";
    // A failed list write is followed by a delete of the scratch object, a failed fixed property
    // or rename by the release alone. What stays behind then is removed by the delete at the start
    // of the next save. The delete and the release do not count: their failure still gives a good
    // save.
    struct Case {
        const char* what;
        radsrv::ReplyFault fault;
        const char* box;  // nullptr: the save succeeds
        S after;          // the requests after the failed one
    } cases[] = {
        {"the lock", lock, "Error while saving settings.\n(006B: timeout)", {}},
        {"the scratch's delete", fault(1, 6, kScratchObjectName, nullptr), nullptr, {}},
        {"the scratch's create", fault(1, 5, kScratchObjectName, nullptr), ioError, {"10/2"}},
        {"the first list write", fault(1, 3, nullptr, "Filter-Id"), ioError, {"1/6 scratch", "10/2"}},
        {"the last list write", fault(1, 3, nullptr, "Session-Timeout"), ioError, {"1/6 scratch", "10/2"}},
        {"the password", fault(1, 3, nullptr, "--Password"), ioError, {"10/2"}},
        {"the profile", fault(1, 3, nullptr, "--User-Profile"), ioError, {"10/2"}},
        {"the limit", fault(1, 3, nullptr, "--User-Usage-Limit"), ioError, {"10/2"}},
        {"the rename", rename, "Error while saving settings.\n(0006: i/o error)", {"10/2"}},
        {"the profile's reply", lostReply, "Error while saving settings.\n(0068: unable to execute)", {"10/2"}},
        {"the release", fault(10, 2, nullptr, nullptr), nullptr, {}},
    };
    const radsrv::ConfigDb::Object before = ObjectOf(AliceLines("PPP", "-1", "0x22 u32 100"));
    // SHORT has no Session-Timeout, so the subtraction keeps the 3600 it took from PPP while ALICE
    // was being loaded.
    const radsrv::ConfigDb::Object saved = ObjectOf(AliceLines("SHORT", "7", "0x23 u32 3600"));
    for (const Case& c : cases) {
        Open();
        // Without a leftover scratch object a delete that fails changes nothing.
        server->Database().Delete("++b-Native-User", kScratchObjectName, nullptr, nullptr);
        ASSERT_EQ(StoredObject("++b-Native-User", "ALICE"), before);
        Choose("ALICE");
        // The profile is chosen before the limit is typed, because choosing one shows the record
        // again and would overwrite the field.
        host.Choose(IDC_USER_PROFILE, "SHORT");
        host.Click(IDC_USER_LIMIT_ON);
        gui::SetText(host.page, IDC_USER_LIMIT, "7");
        server->ClearLog();
        Fault(c.fault);
        if (c.box) seams.AnswerBoxes({IDOK});
        host.Click(IDC_ATTR_EDITOR_SAVE);
        // The stored user is compared as a whole with the old and the new object, so a mixture of
        // both would fail.
        EXPECT_EQ(StoredObject("++b-Native-User", "ALICE"), c.box ? before : saved) << c.what;
        if (!c.box) {
            EXPECT_TRUE(seams.Boxes().empty()) << c.what;
            EXPECT_FALSE(host.Modified()) << c.what;
        } else {
            ASSERT_EQ(seams.Boxes().size(), 1u) << c.what << ": one box";
            EXPECT_EQ(seams.Boxes()[0].text, c.box) << c.what;
            seams.ClearBoxes();
            // The failed request is the first that the fault matches.
            const S requests = Requests();
            const auto log = Log();
            // Finds the failed request by the same conditions the fault was given; an empty object
            // or property matches any. The position also fits requests, which has one entry for
            // each log entry.
            size_t failed = 0;
            while (failed < log.size() &&
                   !(log[failed].service == c.fault.service && log[failed].operation == c.fault.operation &&
                     (c.fault.objectName.empty() || log[failed].Text(3) == c.fault.objectName) &&
                     (c.fault.property.empty() || log[failed].Text(4) == c.fault.property)))
                ++failed;
            ASSERT_LT(failed, requests.size()) << c.what;
            EXPECT_EQ(S(requests.begin() + long(failed) + 1, requests.end()), c.after)
                << c.what << ": nothing written after it";
            EXPECT_TRUE(host.Modified()) << c.what;
            // The fault has been used up by now, so the same save with the same edits goes
            // through. This shows that the failure kept the record and the modified flag.
            host.Click(IDC_ATTR_EDITOR_SAVE);
            EXPECT_TRUE(seams.Boxes().empty()) << c.what;
            EXPECT_FALSE(host.Modified()) << c.what << ": the next save completes";
            EXPECT_EQ(StoredObject("++b-Native-User", "ALICE"), saved) << c.what;
        }
        // Holds after failures as well, because the second save deleted the scratch object the
        // first one left, and then renamed its own.
        EXPECT_FALSE(server->Database().HasObject("++b-Native-User", kScratchObjectName)) << c.what;
        host.Close();
        server->Database().Clear();
    }
}

TEST_F(UsersTest, WithoutTheDictionaryNothingCanBeEditedUntilAnActivationLoadsIt) {
    server->Settings().dictionary.refuseStatus = 3;
    // With -1 the refusal goes on until the setting is changed.
    server->Settings().dictionary.refuseTimes = -1;
    seams.AnswerBoxes({IDOK});
    Open();
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Failed to obtain dictionary definition from server");
    seams.ClearBoxes();
    // The same eight controls that DisableEditing switches off.
    for (int id : {IDC_USER_LIMIT_ON, IDC_USER_LIMIT, IDC_USER_REMOVE, IDC_USER_PROFILE, IDC_USER_ADD,
                   IDC_USER_SET_PASSWORD, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET})
        EXPECT_FALSE(host.Enabled(id)) << id;
    for (HWND panel : {gUsers.checkPanel, gUsers.returnPanel})
        for (int id : {IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_UP,
                       IDC_ATTR_PANEL_DOWN})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, id))) << id;
    // The load stops at the dictionary, before any user is listed.
    EXPECT_TRUE(host.Items(IDC_ATTR_EDITOR_NAME).empty());

    server->Settings().dictionary.refuseTimes = 0;
    // The page is still not marked as loaded, so showing it runs the complete first load once
    // more, which also enables Add again.
    host.Show();
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME).size(), 8u);
    for (int id : {IDC_USER_ADD, IDC_USER_REMOVE, IDC_USER_PROFILE, IDC_USER_LIMIT_ON})
        EXPECT_TRUE(host.Enabled(id)) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(gUsers.returnPanel, IDC_ATTR_PANEL_INS)));
}

TEST_F(UsersTest, TheTabsShowTheirPanels) {
    Open();
    Choose("ALICE");
    HWND tabs = GetDlgItem(host.page, IDC_USER_TABS);
    SendMessageA(tabs, TabMsgSetCurSel, 0, 0);
    // The change of tab is announced by the test itself: the low word of lParam carries the
    // control and the high word the code 1 that the page looks for.
    SendMessageA(host.page, WM_COMMAND, IDC_USER_TABS, MAKELPARAM(LOWORD((UINT_PTR)tabs), 1));
    gui::Pump(gui::SubdlgLoop(host.top));
    // Panel 1 is the check list and panel 2 the return list.
    EXPECT_EQ(SubdlgGetCurrentIndex(gUsers.panels), 1u);
    EXPECT_TRUE(IsWindowVisible(gUsers.checkPanel));
    EXPECT_FALSE(IsWindowVisible(gUsers.returnPanel));
    gui::SaveScreenshot(host.top, "users_page_check_list");
    SendMessageA(tabs, TabMsgSetCurSel, 1, 0);
    SendMessageA(host.page, WM_COMMAND, IDC_USER_TABS, MAKELPARAM(LOWORD((UINT_PTR)tabs), 1));
    EXPECT_EQ(SubdlgGetCurrentIndex(gUsers.panels), 2u);
}

TEST_F(UsersTest, WithoutUsersNothingIsEditable) {
    // A profile exists but no user does, so the profile list has a name to offer and must be
    // disabled all the same.
    Open("object ++a-Profile PPP\n");
    EXPECT_TRUE(host.Items(IDC_ATTR_EDITOR_NAME).empty());
    for (int id : {IDC_USER_REMOVE, IDC_USER_SET_PASSWORD, IDC_USER_LIMIT_ON, IDC_USER_LIMIT, IDC_USER_PROFILE})
        EXPECT_FALSE(host.Enabled(id)) << id;
    // Add stays enabled, being the way to get a first user.
    EXPECT_TRUE(host.Enabled(IDC_USER_ADD));
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "N/A");
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "<no profile>");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(gUsers.returnPanel, IDC_ATTR_PANEL_INS)));
}

TEST_F(UsersTest, AfterASaveResetBringsBackWhatWasSaved) {
    Open();
    Choose("ALICE");
    host.Click(IDC_USER_LIMIT_ON);
    // A good save takes a new saved copy, and that copy is what the Reset below must bring back.
    host.Click(IDC_ATTR_EDITOR_SAVE);
    ASSERT_FALSE(host.Modified());
    gui::SetText(host.page, IDC_USER_LIMIT, "9");
    host.Choose(IDC_USER_PROFILE, "SHORT");
    // SHORT replaces PPP's inherited lines. ALICE's own three stay, among them the subtraction
    // with the value it took from PPP.
    EXPECT_EQ(host.ReturnLines(), (S{"Filter-Id = std.ppp", "Idle-Timeout = 120", "Reply-Message = Hello",
                                     "Session-Timeout = 3600"}));
    host.Click(IDC_ATTR_EDITOR_RESET);
    // The saved limit 1, not the -1 she was first loaded with.
    EXPECT_EQ(gui::Text(host.page, IDC_USER_LIMIT), "1");
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "PPP");
    EXPECT_EQ(host.ReturnLines(), (S{"Filter-Id = std.log", "Filter-Id = std.ppp", "Reply-Message = Hello",
                                     "Service-Type = Framed", "Session-Timeout = 3600"}));
    EXPECT_FALSE(host.Modified());
    // The profile's instances are PPP's again: a later merge finds them.
    host.SelectLine(gUsers.returnPanel, 2);
    host.Key(VK_DELETE);
    EXPECT_EQ(host.ReturnLines(), (S{"Filter-Id = std.log", "Filter-Id = std.ppp", "Service-Type = Framed",
                                     "Session-Timeout = 3600"}));
}

// Cancels the Add New User dialog once it is shown, counting the dialogs.
static int gAddDialogsCancelled;
// The click on Add does not return until the dialog has closed, so the dialog is cancelled from a
// timer that runs inside its message loop. Ticks before the window is visible do nothing, and the
// next one tries again.
static void CALLBACK CancelAddDialog(HWND, UINT, UINT_PTR, DWORD) {
    if (gAddUser.window && IsWindowVisible(gAddUser.window)) {
        ++gAddDialogsCancelled;
        SendMessageA(gAddUser.window, WM_COMMAND, IDCANCEL, 0);
    }
}

TEST_F(UsersTest, AddAsksTheLeaveQuestionFirst) {
    Open();
    Choose("ALICE");
    gAddDialogsCancelled = 0;
    // The timer belongs to no window, so it is removed below by the id returned here.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, CancelAddDialog);
    host.Click(IDC_USER_ADD);
    EXPECT_TRUE(seams.Boxes().empty()) << "nothing to ask about";
    EXPECT_EQ(gAddDialogsCancelled, 1) << "the Add New User dialog ran";
    // Makes the page modified, so that this time Add has something to ask about.
    host.Click(IDC_USER_LIMIT_ON);
    seams.AnswerBoxes({IDCANCEL});
    host.Click(IDC_USER_ADD);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Save settings for user ALICE?");
    EXPECT_TRUE(host.Modified()) << "Cancel stays with the changes";
    EXPECT_TRUE(host.Enabled(IDC_USER_REMOVE));
    KillTimer(nullptr, timer);
    // The count is unchanged since the first click: Cancel ends the command before the dialog is
    // created.
    EXPECT_EQ(gAddDialogsCancelled, 1) << "no dialog after the question's Cancel";
}

TEST_F(UsersTest, AClassThatCannotBeListedEndsTheListing) {
    // Two refusals with different statuses, so that each box can be matched to its listing. Users
    // are listed before profiles, which gives the order of the boxes.
    radsrv::ReplyFault names = Refuse(1, 8, 3);
    names.className = "++j-NT-Host-User";
    Fault(names);
    radsrv::ReplyFault profiles = Refuse(1, 8, 7);
    profiles.className = "++a-Profile";
    Fault(profiles);
    seams.AnswerBoxes({IDOK, IDOK});
    Open();
    ASSERT_EQ(seams.Boxes().size(), 2u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0003: i/o error)");
    EXPECT_EQ(seams.Boxes()[1].text, "Error while loading settings.\n(0007: record not found)");
    // Native and NT domain users come before the refused class. frank, the suffix and the prefix
    // belong to classes after it and are missing.
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME), (S{"\\\\CORP\\CAROL", "ALICE", "BOB", "NOPASS", "ZED"}))
        << "the classes before it are listed, the later ones not";
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), "(none)");
    // The line for no profile is added before the names are asked for, so it survives the failed
    // read.
    EXPECT_EQ(host.Items(IDC_USER_PROFILE), (S{"<no profile>"}));
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "N/A");
    EXPECT_FALSE(host.Enabled(IDC_USER_REMOVE));
}

TEST_F(UsersTest, AnEntryGoneFromTheServerShowsNoUserAndCanBeRemoved) {
    Open();
    // Taken from the server while the list still shows it, as another administrator might do.
    server->Database().Delete("++b-Native-User", "NOPASS", nullptr, nullptr);
    seams.AnswerBoxes({IDOK});
    Choose("NOPASS");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    // No class answers the probe, so the record has an empty class, and displaying such a record
    // reports the unknown type.
    EXPECT_EQ(seams.Boxes()[0].text, "Unknown user type encountered in database");
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].style & MB_ICONMASK, UINT(MB_ICONERROR));
    seams.ClearBoxes();
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "N/A");
    for (int id : {IDC_USER_SET_PASSWORD, IDC_USER_LIMIT_ON, IDC_USER_LIMIT, IDC_USER_PROFILE})
        EXPECT_FALSE(host.Enabled(id)) << id;
    EXPECT_EQ(host.Selected(IDC_USER_PROFILE), "<no profile>");
    EXPECT_TRUE(host.ReturnLines().empty());
    for (int id : {IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_UP, IDC_ATTR_PANEL_DOWN})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(gUsers.returnPanel, id))) << id;
    EXPECT_FALSE(host.Modified());
    ASSERT_TRUE(host.Enabled(IDC_USER_REMOVE));
    gui::SaveScreenshot(host.top, "users_entry_gone");

    seams.AnswerBoxes({IDYES});
    // There is no stored object left to delete, yet the entry must go without a box for an error.
    host.Click(IDC_USER_REMOVE);
    ASSERT_EQ(seams.Boxes().size(), 1u) << "the question only";
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME), (S{"\\\\CORP\\CAROL", "<USERNAME>@TOKEN", "ALICE", "BOB", "frank",
                                                   "tac-<USERNAME>", "ZED"}))
        << "the entry is taken out";
    // NOPASS was index 5, and after its removal index 5 is the entry that followed it.
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), "tac-<USERNAME>") << "the same index";
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "TACACS+ Prefix");
}

// The main window's question before another page: window long 0 is 1
// only when the page must stay; the page's help context and topic.
TEST_F(UsersTest, TheLeaveQueryAndTheHelpContext) {
    Open();
    // HelpSetContext returns the context set before, so passing the expected one reads it without
    // changing it.
    EXPECT_EQ(HelpSetContext(kUsersHelp), kUsersHelp) << "set by the activation";
    Choose("ALICE");
    struct Case {
        bool modify;
        int answer;  // 0: no question
        LONG_PTR result;
        bool modifiedAfter;
    } cases[] = {{false, 0, 0, false}, {true, IDCANCEL, 1, true}, {true, IDNO, 0, false}};
    // The rounds share one page. Cancel in the second leaves the change in place, and the third
    // clicks the same box again, which also counts as a change.
    for (const Case& c : cases) {
        if (c.modify) host.Click(IDC_USER_LIMIT_ON);
        if (c.answer) seams.AnswerBoxes({c.answer});
        // A value the page does not use is planted first, so a query that set no result would be
        // noticed.
        SetWindowLongPtrA(host.page, DWLP_MSGRESULT, 7);
        SendMessageA(host.page, WM_COMMAND, PageCmdQueryLeave, 0);
        EXPECT_EQ(GetWindowLongPtrA(host.page, DWLP_MSGRESULT), c.result) << c.answer;
        EXPECT_EQ(seams.Boxes().size(), c.answer ? 1u : 0u) << c.answer;
        EXPECT_EQ(host.Modified(), c.modifiedAfter) << c.answer;
        seams.ClearBoxes();
    }
    EXPECT_FALSE(AnyWrite()) << "No saves nothing";
    // Help is started just for this check and ended right after it, so that the one recorded call
    // comes from the page's Help command.
    HelpInit(GetModuleHandleA(nullptr), host.top, "unused", CmdHelp);
    seams.ClearHelpCalls();
    SendMessageA(host.page, WM_COMMAND, CmdHelp, 0);
    const std::vector<gui::HelpRecord> calls = seams.HelpCalls();
    HelpQuit();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(calls[0].data, ULONG_PTR(kUsersHelp));
}

// The longest names: 239 characters are listed, 240 are not; a prefix
// entry of 249 characters is probed, loaded and named in full.
TEST_F(UsersTest, TheLongestNamesAreListedLoadedAndNamedInFull) {
    // 239 characters is the longest object name a record holds. With the ten characters of
    // "<USERNAME>", the prefix is listed with 249.
    const std::string native(239, 'N'), tooLong(240, 'M'), prefix(239, 'P');
    Open("object ++b-Native-User " + native + "\n    Reply-Message = attr 0 0x21 text long\n" +
         "object ++b-Native-User " + tooLong + "\n" + "object ++n-SecurID-Prefix " + prefix +
         "\n    Service-Type = attr 1 0x21 u32 2\n");
    const std::string shown = prefix + "<USERNAME>";
    EXPECT_EQ(host.Items(IDC_ATTR_EDITOR_NAME), (S{native, shown})) << "a name of 240 characters is not listed";
    Choose(native.c_str());
    EXPECT_EQ(std::string(gUserRecord.object.objectName), native);
    EXPECT_EQ(host.ReturnLines(), (S{"Reply-Message = long"}));
    Choose(shown.c_str());
    EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "SecurID Prefix");
    // The marker belongs to the display alone; the record holds the bare 239 characters.
    EXPECT_EQ(std::string(gUserRecord.object.objectName), prefix);
    EXPECT_EQ(host.ReturnLines(), (S{"Service-Type = Framed"}));

    host.Click(IDC_USER_LIMIT_ON);
    seams.AnswerBoxes({IDCANCEL});
    // The question needs the full 249 characters twice, once to find the entry in the list and
    // once for its text; the two checks below look at both.
    Choose(native.c_str());
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Save settings for user " + shown + "?");
    EXPECT_EQ(host.Selected(IDC_ATTR_EDITOR_NAME), shown);
    seams.ClearBoxes();
    // Without the Reset the page would still be modified when Remove is tried.
    host.Click(IDC_ATTR_EDITOR_RESET);
    seams.AnswerBoxes({IDNO});
    host.Click(IDC_USER_REMOVE);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Are you sure that you want to delete user\n" + shown + " ?");
}

// What the Add New User dialog does with a new name: a reset record of its
// class, listed, shown, its object created.
TEST_F(UsersTest, ANewUsersObjectIsCreatedWithoutTheLock) {
    Open();
    struct Case {
        const char* name;
        bool fails;
    } cases[] = {{"NEWBIE", false}, {"REFUSED", true}};
    for (const Case& c : cases) {
        // The reset keeps the new name and leaves the class empty, so the class has to be filled
        // in before the record is shown or its object created.
        UserResetRecord(c.name);
        std::snprintf(gUserRecord.object.className, sizeof gUserRecord.object.className, "%s", kNativeUserClass);
        const LRESULT index = SendDlgItemMessageA(host.page, IDC_ATTR_EDITOR_NAME, CB_ADDSTRING, 0, (LPARAM)c.name);
        SendDlgItemMessageA(host.page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, index, 0);
        UserShowRecord(host.page);
        EXPECT_EQ(gui::Text(host.page, IDC_USER_TYPE), "Native User");
        server->ClearLog();
        if (c.fails) {
            radsrv::ReplyFault refused = Refuse(1, 5, 0x69);
            refused.objectName = c.name;
            Fault(refused);
            seams.AnswerBoxes({IDOK});
        }
        // The function returns the status it shows in the box, 0x69 for the refused name.
        EXPECT_EQ(UserCreateObject(), c.fails ? 0x69 : 0) << c.name;
        EXPECT_EQ(Requests(), (S{std::string("1/5 ") + c.name})) << c.name << ": created without the lock";
        EXPECT_EQ(server->Database().HasObject("++b-Native-User", c.name), !c.fails) << c.name;
        if (c.fails) {
            ASSERT_EQ(seams.Boxes().size(), 1u);
            EXPECT_EQ(seams.Boxes()[0].text, "Error while saving settings.\n(0069: unanticipated error)");
            seams.ClearBoxes();
            // The failed creation has reset the record, so there is no user left to check or save.
            continue;
        }
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(gUsers.returnPanel, IDC_ATTR_PANEL_INS)));
        EXPECT_STREQ(gUserSaved.object.objectName, "NEWBIE") << "the saved copy is the new record";
        // From here the new user behaves like a loaded one: a change and a normal save store it
        // through the scratch object.
        host.Click(IDC_USER_LIMIT_ON);
        host.Click(IDC_ATTR_EDITOR_SAVE);
        EXPECT_EQ(Native("NEWBIE", "--User-Usage-Limit"), Encoded("i32 1"));
        EXPECT_EQ(Native("NEWBIE", "--Password"), "(absent)") << "no password until one is set";
    }
}

}  // namespace
