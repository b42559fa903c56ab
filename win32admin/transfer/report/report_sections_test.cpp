// The report's section bodies against the stand-in server over the real
// pipe: the exact lines of each section for a small seeded database, the
// requests in their order, and the failure paths (refused lock, failed
// reads, batches). Lines go to memory through the writer's sink.
#include "report/report_sections.h"

#include <string>
#include <vector>

#include "report/report_write.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/report_sink.h"
#include "testing/standin_fixture.h"
#include "ui/resstrings.h"
#include "wire/connection.h"

namespace {

// Runs one section body at a time and compares both what it wrote and what it asked of the server.
// A test seeds the database with Load, queues failing replies with Fault and scripts the answers
// to message boxes, all before Run. Run collects the section's bytes in the memory sink, and
// DbCalls or Calls then turn the server's log into short strings. The expected texts are exact
// RTF, so a changed template or a changed order of lines shows up here.
struct ReportSectionsTest : StandinTest {
    gui::Seams seams;
    ReportMemorySink sink;
    // These references let a test read and set the sink's counters directly; they point into the
    // sink of the same fixture object.
    int& writes = sink.writes;
    int& failFrom = sink.failFrom;

    void TearDown() override {
        // A scripted box answer that was never asked for fails the test, so a box that did not
        // come up is noticed as well.
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }

    // The section's bytes, written from the start of a report.
    std::string Run(void (*body)(ReportWriter*)) {
        // Bytes and write count start afresh for each run, but failFrom is left alone so that a
        // test can set it beforehand.
        sink.bytes.clear();
        sink.writes = 0;
        // The templates come from the real resources, which is why the expected lines hold the
        // finished wording.
        ReportWriter writer = sink.Writer(ResLoadString);
        body(&writer);
        return sink.bytes;
    }

    // The database requests after the edit lock's: "op class/object/property".
    static std::vector<std::string> DbCalls() {
        std::vector<std::string> out;
        for (const auto& r : Log()) {
            // Service 10 is the edit lock; operation 1 takes it and anything else is listed as its
            // release.
            if (r.service == 10) {
                out.push_back(r.operation == 1 ? "lock" : "unlock");
                continue;
            }
            std::string call = std::to_string(r.service) + "/" + std::to_string(r.operation);
            // Fields 2, 3 and 4 are class, object and property. A list request names only the
            // class, so it reads "1/8 Client//".
            if (r.service == 1) call += " " + r.Text(2) + "/" + r.Text(3) + "/" + r.Text(4);
            out.push_back(call);
        }
        return out;
    }

    // A reply that refuses the edit lock; the sections that show a status report it as 006B,
    // timeout.
    static radsrv::ReplyFault LockTimeout() {
        radsrv::ReplyFault f;
        f.service = 10;
        f.operation = 1;
        f.lockResult = 2;
        return f;
    }
};

// ---- RAS clients and proxies ----

const char kClients[] =
    "object Client NAS-{1}\n"
    "    IPAddress = hex 0a 00 00 01\n"
    "    Product = raw ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\n"
    "object Client NO-ADDRESS\n"
    "    IPAddress = hex 00 00 00 00\n"
    "    Product = text Generic-NAS\n"
    "object Client <ANY>\n"
    "    Product = text\n";

// The braces of NAS-{1} come out escaped and the 32-character product comes out whole. An address
// of zero, a missing address and an empty product write no line, so <ANY> has only its heading.
TEST_F(ReportSectionsTest, RasClientsWithAddressAndMakeModel) {
    Load(kClients);
    EXPECT_EQ(Run(ReportSectionRasClients),
              "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   <ANY>"
              "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   NAS-\\{1\\}"
              "\\par \\plain \\fs20\\b \tIP Address: \\plain \\fs20 \t10.0.0.1"
              "\\par \\plain \\fs20\\b \tMake/Model: \\plain \\fs20 \tABCDEFGHIJKLMNOPQRSTUVWXYZ012345"
              "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   NO-ADDRESS"
              "\\par \\plain \\fs20\\b \tMake/Model: \\plain \\fs20 \tGeneric-NAS");
    // The lock covers only the listing and is released before the first property is read. Each
    // client then costs two reads, address before product, even when neither gives a line.
    EXPECT_EQ(DbCalls(), (std::vector<std::string>{
                             "lock", "1/8 Client//", "unlock",
                             "1/4 Client/<ANY>/IPAddress", "1/4 Client/<ANY>/Product",
                             "1/4 Client/NAS-{1}/IPAddress", "1/4 Client/NAS-{1}/Product",
                             "1/4 Client/NO-ADDRESS/IPAddress", "1/4 Client/NO-ADDRESS/Product"}));
    EXPECT_TRUE(seams.Boxes().empty());
}

// The 26-letter lower-case object is listed like any other client. It follows A although it was
// seeded first, so the order is the server's and not that of the seed.
TEST_F(ReportSectionsTest, RasClientsListTheScratchObjectAsTheServerHasIt) {
    Load("object Client abcdefghijklmnopqrstuvwxyz\nobject Client A\n");
    EXPECT_EQ(Run(ReportSectionRasClients),
              "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   A"
              "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   abcdefghijklmnopqrstuvwxyz");
}

TEST_F(ReportSectionsTest, RefusedLockEndsTheClientsWithTheErrorBox) {
    Load(kClients);
    server->Settings().lockTimeoutAtOnce = true;
    Fault(LockTimeout());
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(Run(ReportSectionRasClients), "");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(006B: timeout)");
    EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
    // After a refused lock there is neither a list request nor a release, since nothing was taken.
    EXPECT_EQ(DbCalls(), std::vector<std::string>{"lock"});
}

TEST_F(ReportSectionsTest, FailedPropertyReadEndsTheClientsSilently) {
    Load(kClients);
    // Service 1, operation 4 is a property read. Naming object and property narrows the refusal to
    // one read, so the client before it and this client's own address are still written.
    radsrv::ReplyFault f = Refuse(1, 4, 3);
    f.objectName = "NAS-{1}";
    f.property = "Product";
    Fault(f);
    EXPECT_EQ(Run(ReportSectionRasClients),
              "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   <ANY>"
              "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   NAS-\\{1\\}"
              "\\par \\plain \\fs20\\b \tIP Address: \\plain \\fs20 \t10.0.0.1");
    // A failed list request shows a box, but a failed property read just stops the section, so
    // NO-ADDRESS is missing without a message.
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ReportSectionsTest, FailedWriteEndsTheClients) {
    Load(kClients);
    // Writes count from 0: the heading of <ANY> succeeds as write 0 and the heading of NAS-{1}
    // fails as write 1. The count therefore ends at 2, and no property of NAS-{1} is read.
    failFrom = 1;
    Run(ReportSectionRasClients);
    EXPECT_EQ(writes, 2) << "nothing is written after the failed line";
    EXPECT_EQ(DbCalls().size(), 5u) << "lock, list, unlock, the first client's two reads";
}

// The three proxies cover the accounting wordings: 0 gives Forward, 2 Record locally, and 3 both.
// Missing retry values are written as 0, whereas a missing address has no line at all.
TEST_F(ReportSectionsTest, ProxiesWithRetriesAndAccounting) {
    Load("object ++l-Proxy P1\n"
         "    IPAddress = hex c0 a8 07 09\n"
         "    Retry-Milliseconds = u32 5000\n"
         "    Proxy-Acct-Flags = u32 0\n"
         "object ++l-Proxy P2\n"
         "    Retry-Count = u32 2\n"
         "    Retry-Milliseconds = u32 3000\n"
         "    Proxy-Acct-Flags = u32 2\n"
         "object ++l-Proxy P3\n"
         "    Proxy-Acct-Flags = u32 3\n");
    const std::string p1 =
        "\\par\\pard\\plain \\fs20\\b Proxy: \\plain \\fs20   P1"
        "\\par \\plain \\fs20\\b \tIP Address: \\plain \\fs20 \t\t\t\t192.168.7.9"
        "\\par\\pard\\plain\\fs20\\b \tNumber of retries: \\plain \\fs20 \t\t\t0"
        "\\par\\pard\\plain\\fs20\\b \tMilliseconds between retries: \\plain \\fs20 \t5000"
        "\\par\\pard\\plain\\fs20\\b \tProxy accounting: \\plain \\fs20 \t\t\tForward";
    const std::string p2 =
        "\\par\\pard\\plain \\fs20\\b Proxy: \\plain \\fs20   P2"
        "\\par\\pard\\plain\\fs20\\b \tNumber of retries: \\plain \\fs20 \t\t\t2"
        "\\par\\pard\\plain\\fs20\\b \tMilliseconds between retries: \\plain \\fs20 \t3000"
        "\\par\\pard\\plain\\fs20\\b \tProxy accounting: \\plain \\fs20 \t\t\tRecord locally";
    const std::string p3 =
        "\\par\\pard\\plain \\fs20\\b Proxy: \\plain \\fs20   P3"
        "\\par\\pard\\plain\\fs20\\b \tNumber of retries: \\plain \\fs20 \t\t\t0"
        "\\par\\pard\\plain\\fs20\\b \tMilliseconds between retries: \\plain \\fs20 \t0"
        "\\par\\pard\\plain\\fs20\\b \tProxy accounting: \\plain \\fs20 \t\t\tForward and record locally";
    EXPECT_EQ(Run(ReportSectionProxies), p1 + p2 + p3);
    const std::vector<std::string> calls = DbCalls();
    ASSERT_GE(calls.size(), 7u);
    // The first three calls are lock, list and unlock. The accounting flags are read second
    // although their line is written last, so the reads do not follow the order of the lines.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.begin() + 7),
              (std::vector<std::string>{"1/4 ++l-Proxy/P1/IPAddress", "1/4 ++l-Proxy/P1/Proxy-Acct-Flags",
                                        "1/4 ++l-Proxy/P1/Retry-Count", "1/4 ++l-Proxy/P1/Retry-Milliseconds"}));
}

// ---- Address pools ----

const char kPools[] =
    "object IP-Addr-Pool DIAL{UP}\n"
    "    Addr-Pool-Desc = fixed 256 Back\\\\slash\n"
    "    Addr-Pool-Ranges = hex 01 01 00 0a 64 00 00 00 ff ff ff ff 01 00 00 00\n"
    "object IP-Addr-Pool EMPTY\n"
    "    Addr-Pool-Desc = fixed 256\n"
    "    Addr-Pool-Ranges = hex\n"
    "object IPX-Addr-Pool NETS\n"
    "    Addr-Pool-Desc = fixed 256 Networks\n"
    "    Addr-Pool-Ranges = hex 00 10 00 00 10 00 00 00 cd ab 00 00 02 00 00 00\n";

TEST_F(ReportSectionsTest, PoolsIpThenIpxWithDescriptionsAndRanges) {
    Load(kPools);
    EXPECT_EQ(Run(ReportSectionPools),
              "\\par\\pard\\plain \\fs20\\b IP Address Pool: \\plain \\fs20   DIAL\\{UP\\}"
              "\\par \\plain \\fs20\\b \tPool Description: \\plain \\fs20  Back\\\\slash"
              "\\par \\plain \\fs20\\b \tPool Range: \\plain \\fs20  10.0.1.1 (100)"
              "\\par\\pard\\plain \\fs20\\b IP Address Pool: \\plain \\fs20   EMPTY"
              "\\par \\plain \\fs20\\b \tPool Description: \\plain \\fs20  "
              "\\par\\pard\\plain \\fs20\\b IPX Address Pool: \\plain \\fs20   NETS"
              "\\par \\plain \\fs20\\b \tPool Description: \\plain \\fs20  Networks"
              "\\par \\plain \\fs20\\b \tPool Range: \\plain \\fs20  0x00001000 (16)"
              "\\par \\plain \\fs20\\b \tPool Range: \\plain \\fs20  0x0000ABCD (2)");
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ReportSectionsTest, PoolContextNotMadeWritesNothing) {
    Load(kPools);
    server->Settings().lockTimeoutAtOnce = true;
    // The fault hits the first context, and the section needs both, so the IPX pools are not
    // written either.
    Fault(LockTimeout());  // the IP context's name load
    EXPECT_EQ(Run(ReportSectionPools), "");
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ReportSectionsTest, APoolThatCannotBeSelectedEndsTheSectionWithStatusZero) {
    Load(kPools);
    radsrv::ReplyFault f = Refuse(1, 4, 3);
    // Only reads of EMPTY are refused, so DIAL{UP}, which comes earlier in the list, is still
    // written in full.
    f.objectName = "EMPTY";
    Fault(f);
    seams.AnswerBoxes({IDOK});
    const std::string out = Run(ReportSectionPools);
    EXPECT_NE(out.find("10.0.1.1 (100)"), std::string::npos);
    // The pool is selected before its heading is written, so a pool that fails leaves no trace in
    // the report.
    EXPECT_EQ(out.find("EMPTY"), std::string::npos);
    EXPECT_EQ(out.find("NETS"), std::string::npos) << "the IPX pools are not reached";
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0000: unknown error)");
}

// ---- Access ----

TEST_F(ReportSectionsTest, AccessHeadingBeforeEveryBatch) {
    // Each entry is a name, 0 for a user or 1 for a group, and an access level. NOT-FULL has level
    // 1 and stays out, because the section asks for level 2 only.
    server->Settings().admins = {{"ANN", 0, 2}, {"BEN", 0, 2}, {"CID", 0, 2}, {"NOT-FULL", 0, 1},
                                 {"Admins{x}", 1, 2}};
    // Two names a batch split the three users into ANN and BEN, then CID. With the one request for
    // groups that makes three requests.
    server->Settings().adminBatch = 2;
    EXPECT_EQ(Run(ReportSectionAccess),
              "\\par \\plain\\f0\\b\\fs20 Users"
              "\\par \\plain\\f0\\fs20 \tANN"
              "\\par \tBEN"
              "\\par \\plain\\f0\\b\\fs20 Users"
              "\\par \\plain\\f0\\fs20 \tCID"
              "\\par \\plain\\f0\\b\\fs20 Groups"
              "\\par \\plain\\f0\\fs20 \tAdmins\\{x\\}");
    const auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].Text(4), "BEN") << "the second batch continues after the last name";
    for (const auto& r : log) {
        ASSERT_NE(r.Find(6), nullptr);
        EXPECT_EQ(r.Find(6)->AsU16(), 32768) << "every batch asks for the whole 32,768 bytes";
        // Field 3 carries the wanted access level, the same in every request.
        EXPECT_EQ(r.Find(3)->AsU16(), 2);
    }
}

TEST_F(ReportSectionsTest, MoreAdministratorsThanOneBatchHolds) {
    std::vector<radsrv::AdminEntry> admins;
    // Each name is 98 characters, 8 for "USER000-" and 90 of filler, and takes 99 bytes with its
    // zero. The 400 names need 39,600 bytes, more than one reply of 32,768 can hold.
    for (int i = 0; i < 400; ++i) {
        char name[100];
        std::snprintf(name, sizeof name, "USER%03d-%s", i, std::string(90, 'x').c_str());
        admins.push_back({name, 0, 2});
    }
    server->Settings().admins = admins;
    const std::string out = Run(ReportSectionAccess);
    size_t headings = 0, names = 0;
    // Stepping p by one past each match lets the search find the next one. A heading is written
    // for each batch, so the headings count the batches.
    for (size_t p = 0; (p = out.find(" Users", p)) != std::string::npos; ++p) ++headings;
    for (size_t p = 0; (p = out.find("\tUSER", p)) != std::string::npos; ++p) ++names;
    EXPECT_EQ(headings, 2u) << "40,000 bytes of names come in two batches";
    EXPECT_EQ(names, 400u);
    EXPECT_NE(out.find("\tUSER399-"), std::string::npos);
}

TEST_F(ReportSectionsTest, MoreFlagWithoutNamesEndsTheList) {
    // A server that says "more" but sends no name would be asked forever.
    ReplyBytes empty;
    // The reply holds a single zero byte as its name list, field 6 gives that length, and field 7
    // says that more follows.
    empty.U16(1, 0).Field(5, std::string(1, '\0')).U16(6, 1).U16(7, 1);
    Fault(Canned(3, empty.End()));
    server->Settings().admins = {{"Admins", 1, 2}};
    EXPECT_EQ(Run(ReportSectionAccess),
              "\\par \\plain\\f0\\b\\fs20 Groups"
              "\\par \\plain\\f0\\fs20 \tAdmins");
    // One request for users and one for groups: the empty batch is not followed up, and the groups
    // are still read.
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(ReportSectionsTest, ABatchThatDoesNotMoveOnEndsTheList) {
    // A server that answers every request with the same batch and "more":
    // the second batch ends where the first did, and is neither written
    // nor followed by a third request.
    ReplyBytes same;
    // The length 8 is given because the names are separated by zero bytes, and a plain literal
    // would end after ANN.
    same.U16(1, 0).Field(5, std::string("ANN\0BEN\0", 8)).U16(6, 8).U16(7, 1);
    // Each canned reply answers one request, so two are queued for the two user requests. The
    // groups are then answered from the settings below.
    Fault(Canned(3, same.End()));
    Fault(Canned(3, same.End()));
    server->Settings().admins = {{"Admins", 1, 2}};
    EXPECT_EQ(Run(ReportSectionAccess),
              "\\par \\plain\\f0\\b\\fs20 Users"
              "\\par \\plain\\f0\\fs20 \tANN"
              "\\par \tBEN"
              "\\par \\plain\\f0\\b\\fs20 Groups"
              "\\par \\plain\\f0\\fs20 \tAdmins");
    const auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    // The second request does continue after BEN. Only the reply, which ends at BEN again, shows
    // that the list makes no progress.
    EXPECT_EQ(log[1].Text(4), "BEN");
    EXPECT_EQ(log[2].Find(2)->AsU16(), 1) << "the groups come next";
}

// ---- Configuration ----

std::string Messages(const std::string& defaultText) {
    // Seeds the four reject messages, with defaultText as the first. Unknown-User-Msg has an
    // object but no text, and no line is expected for it. The last message holds a real line
    // break.
    return "object Messages Default-Reject-Msg\n"
           "    Message-Text = raw " + defaultText + "\n"
           "object Messages Unknown-User-Msg\n"
           "object Messages Lists-Mismatch-Msg\n"
           "    Message-Text = text No match.\n"
           "object Messages Invalid-List-Msg\n"
           "    Message-Text = raw Line1\\r\\nLine2\n";
}

// No Log-Info object is seeded, so the days read 365. Tunnel type 1 is shown as prefix, and its
// single backslash delimiter is doubled by the escaping. The line break inside the last message
// passes through unchanged.
TEST_F(ReportSectionsTest, ConfigurationLogDaysMessagesTunnelsAndMethods) {
    Load("object Policy Tunnel-Info\n"
         "    Tunnel-Type = u32 1\n"
         "    Tunnel-Delimiter = text \\\\\n" +
         Messages("Go {away}"));
    EXPECT_EQ(Run(ReportSectionConfiguration),
              "\\par\\pard\\plain\\fs20\\b Number of days to keep log files: \\plain \\fs20 \t365"
              "\\par\\pard\\plain\\fs20\\b Default message: \\plain \\fs20 \t\t\tGo \\{away\\}"
              "\\par\\pard\\plain\\fs20\\b Check list mismatch message: \\plain \\fs20 \tNo match."
              "\\par\\pard\\plain\\fs20\\b Invalid list message: \\plain \\fs20 \t\tLine1\r\nLine2"
              "\\par\\pard\\plain\\fs20\\b Tunnel Support: \\plain \\fs20 \t\t\tprefix"
              "\\par\\pard\\plain\\fs20\\b Tunnel Delimiter: \\plain \\fs20 \t\t\\\\"
              "\\par "
              "\\par \\plain\\f0\\b\\fs20 Authentication methods"
              "\\par \\plain\\f0\\fs20 \tNative User"
              "\\par \tNT Domain User");
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ReportSectionsTest, LongRejectMessageIsEscapedWhole) {
    // 1,100 characters stored: 1,024 are used, every one escaped.
    std::string stored;
    // The seed's "\\{" is stored as two characters, a backslash and a brace, so 550 rounds store
    // 1,100.
    for (int i = 0; i < 550; ++i) stored += "\\\\{";
    Load("object Policy Log-Info\n    Log-Max-Days = u32 30\n" + Messages(stored));
    const std::string out = Run(ReportSectionConfiguration);
    std::string escaped;
    // The 1,024 characters used are 512 pairs, and each pair grows to four characters when
    // escaped. The expected text is therefore 2,048 long.
    for (int i = 0; i < 512; ++i) escaped += "\\\\\\{";
    // The start of the next line is part of the searched text, so a message that was cut short or
    // ran on would not match.
    EXPECT_NE(out.find("Default message: \\plain \\fs20 \t\t\t" + escaped + "\\par\\pard"), std::string::npos);
    EXPECT_NE(out.find("log files: \\plain \\fs20 \t30"), std::string::npos);
    // Without Tunnel-Info the support reads none and the delimiter line is left out.
    EXPECT_NE(out.find("Tunnel Support: \\plain \\fs20 \t\t\tnone\\par "), std::string::npos);
    EXPECT_EQ(out.find("Tunnel Delimiter"), std::string::npos);
}

// Type 2 is shown as suffix. The delimiter is stored but empty, and the section then writes "@" in
// its place.
TEST_F(ReportSectionsTest, SuffixWithoutDelimiterIsAt) {
    Load("object Policy Tunnel-Info\n    Tunnel-Type = u32 2\n    Tunnel-Delimiter = text\n" + Messages("x"));
    const std::string out = Run(ReportSectionConfiguration);
    EXPECT_NE(out.find("Tunnel Support: \\plain \\fs20 \t\t\tsuffix"
                       "\\par\\pard\\plain\\fs20\\b Tunnel Delimiter: \\plain \\fs20 \t\t@"),
              std::string::npos);
}

TEST_F(ReportSectionsTest, UnreadableMessageEndsTheConfigurationWithTheErrorBox) {
    Load(Messages("first"));
    radsrv::ReplyFault refused = Refuse(1, 4, 3);
    refused.objectName = "Unknown-User-Msg";
    // The refusal hits the second message. The days and the first message are already written and
    // stay, while the remaining messages, the tunnel lines and the methods do not follow.
    Fault(refused);
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(Run(ReportSectionConfiguration),
              "\\par\\pard\\plain\\fs20\\b Number of days to keep log files: \\plain \\fs20 \t365"
              "\\par\\pard\\plain\\fs20\\b Default message: \\plain \\fs20 \t\t\tfirst");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0003: i/o error)");
}

TEST_F(ReportSectionsTest, AClearedMessageHasNoObjectAndWritesNothing) {
    // The Configuration page deletes the object of a message it clears.
    Load("object Messages Default-Reject-Msg\n    Message-Text = text first\n"
         "object Messages Invalid-List-Msg\n    Message-Text = text last\n");
    // Two of the four messages have no object here. That is not treated as a failed read: their
    // lines are left out, the rest follows and no box appears.
    const std::string out = Run(ReportSectionConfiguration);
    EXPECT_NE(out.find("Default message: \\plain \\fs20 \t\t\tfirst"
                       "\\par\\pard\\plain\\fs20\\b Invalid list message: \\plain \\fs20 \t\tlast"
                       "\\par\\pard\\plain\\fs20\\b Tunnel Support"),
              std::string::npos)
        << out;
    EXPECT_TRUE(seams.Boxes().empty());
}

// ---- Statistics and current users ----

TEST_F(ReportSectionsTest, StatisticsFromTheServer) {
    // 93,784 seconds are one day of 86,400, two hours of 3,600, three minutes and four seconds,
    // hence "1 Days" and 02:03:04.
    server->Settings().upTimeSeconds = 93784;
    // The pairs are counter number and value: 2 counts accepted, 11 started and 12 stopped
    // transactions. The total of 12 is not sent but added up from 7 and 5. Counters without a
    // value have no line, so Proxy is a bare heading.
    server->Settings().statistics = {{11, 7}, {12, 5}, {2, 3}};
    EXPECT_EQ(Run(ReportSectionStatistics),
              "\\par\\pard\\plain\\fs20\\b Server up time: \\plain \\fs20 \t1 Days\t02:03:04"
              "\\par \\plain\\f0\\b\\fs20 Authentication"
              "\\par\\pard\\plain\\fs20\\b \tAccepted transactions: \\plain \\fs20 \t\t3"
              "\\par \\plain\\f0\\b\\fs20 Accounting"
              "\\par\\pard\\plain\\fs20\\b \tStarted transactions: \\plain \\fs20 \t\t7"
              "\\par\\pard\\plain\\fs20\\b \tStopped transactions: \\plain \\fs20 \t\t5"
              "\\par\\pard\\plain\\fs20\\b \tTotal transactions: \\plain \\fs20 \t\t12"
              "\\par \\plain\\f0\\b\\fs20 Proxy");
    // The up time and all the counters come with one request.
    EXPECT_EQ(Calls(), std::vector<std::string>{"2/1"});
}

TEST_F(ReportSectionsTest, StatisticsWithoutUpTimeAndRefused) {
    server->Settings().omitUpTime = true;
    // Counter 40 has no line in the report and is passed over, while 21 is the proxy's timed-out
    // count.
    server->Settings().statistics = {{40, 1}, {21, 4}};
    // The headings after the first carry no formatting of their own, because the line before them
    // already used the same.
    EXPECT_EQ(Run(ReportSectionStatistics),
              "\\par \\plain\\f0\\b\\fs20 Authentication"
              "\\par Accounting"
              "\\par Proxy"
              "\\par\\pard\\plain\\fs20\\b \tTimed out: \\plain \\fs20 \t\t\t\t4");
    Fault(Refuse(2, 1, 3));
    // A refused request leaves the section empty, without even its headings and without a box.
    EXPECT_EQ(Run(ReportSectionStatistics), "");
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ReportSectionsTest, CurrentUsersInBatches) {
    std::vector<radsrv::SessionEntry> sessions;
    // 75 sessions are more than the 72 that one batch brings, so the section has to ask again.
    for (int i = 0; i < 75; ++i) {
        char user[16];
        std::snprintf(user, sizeof user, "U%02d", i);
        sessions.push_back({"NAS", user, "x", "S" + std::to_string(i), "03/14/1999 08:05:09", "1", "Async", ""});
    }
    // A name made of the three characters that RTF reserves shows that user names are escaped too.
    sessions[0].user = "U00{\\}";
    server->Settings().sessions = sessions;
    const std::string out = Run(ReportSectionCurrentUsers);
    const std::string first =
              "\\par\\pard\\plain \\fs20\\b Distinguished name: \\plain \\fs20   \tU00\\{\\\\\\}"
              "\\par\\pard\\plain \\fs20\\b \tRAS client: \\plain\\fs20 \tNAS"
              "\\par\\pard\\plain \\fs20\\b \tRAS port: \\plain\\fs20 \t\t1"
              "\\par\\pard\\plain \\fs20\\b \tTime: \\plain\\fs20 \t\t03/14/1999 08:05:09"
              "\\par\\pard\\plain \\fs20\\b \tSession ID: \\plain\\fs20 \tS0"
              "\\par\\pard\\plain \\fs20\\b Distinguished name: \\plain \\fs20   \tU01";
    // Only the first record and the start of the second are compared exactly; the others are
    // counted below.
    EXPECT_EQ(out.substr(0, first.size()), first);
    size_t records = 0;
    for (size_t p = 0; (p = out.find("Distinguished name", p)) != std::string::npos; ++p) ++records;
    EXPECT_EQ(records, 75u);
    EXPECT_NE(out.find("\tU74"), std::string::npos);
    // A short batch does not end the list: after the 3 remaining sessions one more request
    // follows, and its empty reply stops the section.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"7/1", "7/1", "7/1"})) << "72, 3, then the empty batch";
}

TEST_F(ReportSectionsTest, CurrentUsersStopWhenABatchDoesNotMoveOn) {
    ReplyBytes batch;
    batch.U16(1, 0).U16(3, 1);
    batch.Text(5, "NAS").Text(6, "ONLY").Text(7, "x").Text(8, "S1").Text(9, "03/14/1999 08:05:09");
    batch.Text(10, "1").Text(11, "Async").Text(12, "").Field(4, std::string(1, '\0'));
    // The same one-session batch is queued twice, so the second reply ends at the session where
    // the first one ended.
    Fault(Canned(7, batch.End()));
    Fault(Canned(7, batch.End()));
    const std::string out = Run(ReportSectionCurrentUsers);
    size_t records = 0;
    for (size_t p = 0; (p = out.find("Distinguished name", p)) != std::string::npos; ++p) ++records;
    // The repeated batch is recognised before it is written, so the session appears once and no
    // third request is made.
    EXPECT_EQ(records, 1u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"7/1", "7/1"}));
}

// ---- Users, profiles and tunnels ----

const char kUsers[] =
    "object ++b-Native-User AL{1}\n"
    "    --User-Profile = attr 0 0x01 text DEFAULT-PPP\n"
    "    Reply-Message = attr 0 0x21 text Hi\\\\there\n"
    "object ++b-Native-User BOB\n"
    "    --User-Profile = hex 01 00 00 00 00 00 04 00 01 00\n"
    "object ++b-Native-User CAT\n"
    "    --User-Profile = hex 01 00 00 00 00 00 05 00 01 00 53 48 4f 52 54\n"
    "object ++b-Native-User DAN\n"
    "    --User-Profile = hex 01 00 00\n"
    "object ++h-NT-Domain-User CORP\\\\CAROL\n"
    "    NAS-Port-Type = attr 1 0x11 u32 0\n"
    "object ++o-SecurID-Suffix -SID\n"
    "object ++q-Unix-User erin\n"
    "    Service-Type = attr 1 0x21 u32 1\n"
    "object ++s-TACACS+ TOM\n";

// A profile name is written only where the stored value holds one: CAT's bytes give SHORT, while
// BOB's hold no name and DAN's three bytes are too few. Both keep their heading and the section
// goes on. The backslash in CORP\CAROL is doubled like any other reserved character.
TEST_F(ReportSectionsTest, UsersOfTheEightClassesWithProfilesAndLists) {
    Load(kUsers);
    const std::string out = Run(ReportSectionUsers);
    EXPECT_EQ(out,
              "\\par\\pard\\plain \\fs20\\b Native-User: \\plain \\fs20   AL\\{1\\}"
              "\\par \\plain\\f0\\b\\fs20 \tProfile"
              "\\par \\plain\\f0\\fs20 \t\tDEFAULT-PPP"
              "\\par \\plain\\f0\\b\\fs20 \tReturn list attributes"
              "\\par \\plain\\f0\\fs20 \t\tReply-Message    "
              "\\par \t\t\tHi\\\\there"
              "\\par\\pard\\plain \\fs20\\b Native-User: \\plain \\fs20   BOB"
              "\\par\\pard\\plain \\fs20\\b Native-User: \\plain \\fs20   CAT"
              "\\par \\plain\\f0\\b\\fs20 \tProfile"
              "\\par \\plain\\f0\\fs20 \t\tSHORT"
              "\\par\\pard\\plain \\fs20\\b Native-User: \\plain \\fs20   DAN"
              "\\par\\pard\\plain \\fs20\\b NT-Domain-User: \\plain \\fs20   CORP\\\\CAROL"
              "\\par \\plain\\f0\\b\\fs20 \tCheck list attributes"
              "\\par \\plain\\f0\\fs20 \t\tNAS-Port-Type    "
              "\\par \t\t\tAsync"
              "\\par\\pard\\plain \\fs20\\b SecurID-Suffix: \\plain \\fs20   -SID");
    EXPECT_EQ(out.find("erin"), std::string::npos) << "Unix users are not reported";
    EXPECT_EQ(out.find("TOM"), std::string::npos) << "nor TACACS+ users";
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ReportSectionsTest, AUserClassThatCannotBeListedIsPassedOver) {
    Load(kUsers);
    radsrv::ReplyFault f = Refuse(1, 8, 3);
    // Narrowed to one class, so the listings of the other seven classes succeed.
    f.className = "++b-Native-User";
    Fault(f);
    seams.AnswerBoxes({IDOK});
    const std::string out = Run(ReportSectionUsers);
    EXPECT_EQ(out.find("Native-User:"), std::string::npos);
    EXPECT_NE(out.find("NT-Domain-User: \\plain \\fs20   CORP\\\\CAROL"), std::string::npos) << "the next class follows";
    EXPECT_NE(out.find("SecurID-Suffix:"), std::string::npos);
    // The failed class costs exactly one box, and the section carries on instead of ending as the
    // clients do.
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0003: i/o error)");
}

TEST_F(ReportSectionsTest, UsersAskForEachClassInsideTheLock) {
    Load(kUsers);
    Run(ReportSectionUsers);
    std::vector<std::string> classes;
    const auto log = Log();
    // Stopping two entries before the end keeps i + 1 and i + 2 inside the log.
    for (size_t i = 0; i + 2 < log.size(); ++i)
        if (log[i].service == 10 && log[i].operation == 1 && log[i + 1].service == 1 && log[i + 1].operation == 8 &&
            log[i + 1].Text(3).empty()) {  // a class's names, not an object's properties
            classes.push_back(log[i + 1].Text(2));
            EXPECT_EQ(log[i + 2].service, 10) << "released right after the names";
        }
    // All eight classes are asked for in this order, including those for which the seed has no
    // user.
    EXPECT_EQ(classes, (std::vector<std::string>{"++b-Native-User", "++h-NT-Domain-User", "++i-NT-Domain-Group",
                                                 "++j-NT-Host-User", "++k-NT-Host-Group", "++m-SecurID",
                                                 "++n-SecurID-Prefix", "++o-SecurID-Suffix"}));
}

// The number after attr picks the list: 1 goes under the check list, written first, and 0 under
// the return list. The second value gives the markers: 0x2B shows SUBTRACTED and ECHO, 0x25
// DEFAULT and ERROR, and 0x11 none. An echoed attribute without a value gets a placeholder text.
TEST_F(ReportSectionsTest, ProfilesWithTheMarkersOfTheirInstances) {
    Load("object ++a-Profile P{X}\n"
         "    Reply-Message = attr 0 0x2B text\n"
         "    Vendor-Thing = attr 0 0x25 text v\n"
         "    NAS-Port-Type = attr 1 0x11 u32 0\n"
         "object ++a-Profile EMPTY\n");
    EXPECT_EQ(Run(ReportSectionProfiles),
              "\\par\\pard\\plain \\fs20\\b Profile: \\plain \\fs20   EMPTY"
              "\\par\\pard\\plain \\fs20\\b Profile: \\plain \\fs20   P\\{X\\}"
              "\\par \\plain\\f0\\b\\fs20 \tCheck list attributes"
              "\\par \\plain\\f0\\fs20 \t\tNAS-Port-Type    "
              "\\par \t\t\tAsync"
              "\\par \\plain\\f0\\b\\fs20 \tReturn list attributes"
              "\\par \\plain\\f0\\fs20 \t\tReply-Message    "
              "\\par \t\t\t<Echo received or default value>        (SUBTRACTED, ECHO)"
              "\\par \t\tVendor-Thing    "
              "\\par \t\t\tv        (DEFAULT, ERROR)");
}

TEST_F(ReportSectionsTest, RefusedLockEndsTheProfiles) {
    Load("object ++a-Profile P\n");
    server->Settings().lockTimeoutAtOnce = true;
    Fault(LockTimeout());
    seams.AnswerBoxes({IDOK});
    // The names could not be listed, so not even a heading is written.
    EXPECT_EQ(Run(ReportSectionProfiles), "");
    ASSERT_EQ(seams.Boxes().size(), 1u);
}

const char kTunnels[] =
    "object ++p-Tunnel T-ONE\n"
    "    --Tunnel-Description = text First {tunnel}\n"
    "    --Tunnel-Usage-Limit = i32 -1\n"
    "    --Tunnel-DNIS-List = raw 5550100\\05550101\\05550102\\0\\0\n"
    "    Tunnel-Type = attr 1 0x21 u32 3\n"
    "object ++p-Tunnel T-TWO\n"
    "    --Tunnel-Usage-Limit = i32 0\n"
    "    --Tunnel-DNIS-List = raw 777\\0888\\0\\0\n";

// The called station ids are stored one after another, each ended by a zero byte, with an empty
// one closing the list. A limit of -1 reads none, but 0 is a real limit and is written as 0. T-TWO
// has no description, yet its line is there with nothing after it.
TEST_F(ReportSectionsTest, TunnelsWithThreeThenTwoCalledStationIds) {
    Load(kTunnels);
    EXPECT_EQ(Run(ReportSectionTunnels),
              "\\par\\pard\\plain \\fs20\\b Tunnel: \\plain \\fs20   T-ONE"
              "\\par \\plain \\fs20\\b \tTunnel Description: \\plain \\fs20  First \\{tunnel\\}"
              "\\par \\plain \\fs20\\b \tTunnel Limit: \\plain \\fs20  none"
              "\\par \\plain\\f0\\b\\fs20 \tCalled station id's:"
              "\\par \\plain\\f0\\fs20 \t\t5550100"
              "\\par \t\t5550101"
              "\\par \t\t5550102"
              "\\par \\plain\\f0\\b\\fs20 \tTunnel attributes"
              "\\par \\plain\\f0\\fs20 \t\tTunnel-Type    "
              "\\par \t\t\tL2TP"
              "\\par\\pard\\plain \\fs20\\b Tunnel: \\plain \\fs20   T-TWO"
              "\\par \\plain \\fs20\\b \tTunnel Description: \\plain \\fs20  "
              "\\par \\plain \\fs20\\b \tTunnel Limit: \\plain \\fs20  0"
              "\\par \\plain\\f0\\b\\fs20 \tCalled station id's:"
              "\\par \\plain\\f0\\fs20 \t\t777"
              "\\par \t\t888");
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(ReportSectionsTest, TunnelStoreNotMadeShowsStatusZero) {
    Load(kTunnels);
    server->Settings().lockTimeoutAtOnce = true;
    Fault(LockTimeout());
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(Run(ReportSectionTunnels), "");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    // Unlike the pools section, a store that cannot be made is reported here. The reason is not
    // passed on, so the box shows status 0 instead of the timeout.
    EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0000: unknown error)");
}

TEST_F(ReportSectionsTest, ATunnelThatCannotBeSelectedIsPassedOver) {
    Load(kTunnels);
    radsrv::ReplyFault f = Refuse(1, 4, 3);
    f.objectName = "T-ONE";
    Fault(f);
    const std::string out = Run(ReportSectionTunnels);
    EXPECT_EQ(out.find("T-ONE"), std::string::npos);
    // Searching backwards from position 0 matches only at the very start, so T-TWO has to be the
    // first thing written.
    EXPECT_EQ(out.rfind("\\par\\pard\\plain \\fs20\\b Tunnel: \\plain \\fs20   T-TWO", 0), 0u) << out;
    // A tunnel that cannot be selected is left out without a message, where a pool in the same
    // state ends its section.
    EXPECT_TRUE(seams.Boxes().empty());
}

// ---- The methods when the server gives no active list ----

std::string MethodsOf(const std::string& out) {
    const size_t at = out.find("Authentication methods");
    // 22 is the length of "Authentication methods", so the result starts right after the heading.
    return at == std::string::npos ? "<none>" : out.substr(at + 22);
}

TEST_F(ReportSectionsTest, StoredAuthOrderWhenTheServerListIsEmpty) {
    // An empty active list sends the section to the stored Auth-Order instead.
    server->Settings().activeMethods.clear();
    // The value is a count of 2 followed by the codes 10 and 6, lowest byte first. The names come
    // out in this stored order, SecurID User before NT Domain User.
    Load(Messages("x") + "object Policy Auth-Info\n    Auth-Order = hex 02 00 0a 00 06 00\n");
    EXPECT_EQ(MethodsOf(Run(ReportSectionConfiguration)),
              "\\par \\plain\\f0\\fs20 \tSecurID User\\par \tNT Domain User");
}

TEST_F(ReportSectionsTest, StoredCountIsBoundedByTheBytesRead) {
    server->Settings().activeMethods.clear();
    // Count 9, but only two codes stored; code 40 has no class.
    Load(Messages("x") + "object Policy Auth-Info\n    Auth-Order = hex 09 00 00 00 28 00\n");
    // The six bytes read hold (6 - 2) / 2 = 2 codes, so the count of 9 is cut to 2. Code 0 is
    // Native User, and code 40 is dropped because the class table has no entry for it.
    EXPECT_EQ(MethodsOf(Run(ReportSectionConfiguration)), "\\par \\plain\\f0\\fs20 \tNative User");
}

TEST_F(ReportSectionsTest, WithoutAuthOrderEveryOfferedClass) {
    server->Settings().activeMethods.clear();
    Load(Messages("x"));
    // With no Auth-Order stored, the class table supplies the methods, and the platform mask and
    // server capabilities decide which entries are offered.
    gPlatformMask = 4;
    gServerCaps = 0x1 | 0x40;
    EXPECT_EQ(MethodsOf(Run(ReportSectionConfiguration)),
              "\\par \\plain\\f0\\fs20 \tNative User\\par \tNT Domain User\\par \tNT Domain Group"
              "\\par \tSecurID User\\par \tSecurID Prefix\\par \tSecurID Suffix\\par \tUnix User\\par \tUnix Group");
    gServerCaps = 0;
}

TEST_F(ReportSectionsTest, EachSectionPutsThePreviousCursorBack) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    gReportPrevCursor = arrow;
    void (*const bodies[])(ReportWriter*) = {ReportSectionRasClients, ReportSectionProxies, ReportSectionPools,
                                             ReportSectionAccess,     ReportSectionConfiguration,
                                             ReportSectionStatistics, ReportSectionCurrentUsers};
    Load(kPools + Messages("x"));
    for (auto body : bodies) {
        // The wait cursor is set anew before each body, so finding the arrow afterwards proves
        // that this body put it back.
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        Run(body);
        EXPECT_EQ(GetCursor(), arrow);
    }
    // The saved cursor is a global, so it is cleared for the tests that follow.
    gReportPrevCursor = nullptr;
}

}  // namespace
