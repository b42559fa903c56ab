// The stand-in's service answers, driven with requests built here: the
// database service, the edit lock and the small services.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <tuple>
#include <thread>

#include "dbservice.h"
#include "lockservice.h"
#include "services.h"
#include "testrequest.h"

using namespace radsrv;
using namespace radsrv::testing;

namespace {

// A reply has the shape of a request: three words, fields, end tag.
struct Reply {
    uint16_t header;
    WireRequest parsed;
    const WireField* F(uint16_t tag) const { return parsed.Find(tag); }
    // Falls back to the header for replies that carry their status there. It misleads for the
    // product list, whose tag 1 is a count, so that test reads header directly.
    uint16_t Status() const { return F(1) ? F(1)->AsU16() : header; }
    std::string Data(uint16_t tag) const {
        const WireField* f = F(tag);
        // The marker keeps an absent field apart from one that is present but empty.
        return f ? std::string(f->data.begin(), f->data.end()) : "<none>";
    }
};

Reply Parse(const ReplyWriter& w) {
    std::vector<uint8_t> bytes = w.Finish();
    // The reply goes through its finished bytes and the request parser, so the tests check what
    // would be sent and also that it is well formed. The header status is taken from the writer.
    Reply r{w.HeaderStatus(), ParseRequest(bytes.data(), bytes.size())};
    EXPECT_TRUE(r.parsed.wellFormed);
    return r;
}

// The length is needed because a string built from a plain literal stops at the first NUL. It
// counts the bytes wanted, without the NUL the compiler adds: "A\0B\0\0" is 5.
std::string Str(const char* s, size_t n) { return std::string(s, n); }

struct DbFixture : ::testing::Test {
    ConfigDb db;
    ServerSettings settings;
    void SetUp() override {
        std::string error;
        // Client A has one five-byte property and Client B has none. A failed load is fatal here,
        // which makes the framework skip the test body.
        ASSERT_TRUE(db.LoadText("object Client A\n    P = hex 01 02 03 04 05\nobject Client B\n", &error)) << error;
    }
    // Calls within one test work on the same database, so earlier requests shape the later
    // answers; each test starts with a fresh one.
    Reply Db(uint16_t op, std::vector<WireField> fields) {
        ReplyWriter out;
        AnswerDatabase(db, settings, Req(1, op, std::move(fields)), out);
        return Parse(out);
    }
};

TEST_F(DbFixture, GetKeepsToTheAskedMaximumUnlessToldNotTo) {
    // Three of the five stored bytes are asked for. Tag 6 must give the length actually sent, 3,
    // and not the stored length.
    Reply r = Db(4, {T(2, "Client"), T(3, "A"), T(4, "P"), U16(7, 3)});
    EXPECT_EQ(r.Status(), 0);
    EXPECT_EQ(r.Data(5), "\x01\x02\x03");
    EXPECT_EQ(r.F(6)->AsU16(), 3);
    settings.ignoreMaximum = true;
    r = Db(4, {T(2, "Client"), T(3, "A"), T(4, "P"), U16(7, 3)});
    EXPECT_EQ(r.Data(5), "\x01\x02\x03\x04\x05");
    // Absent property: 0 and length 0, no data.
    r = Db(4, {T(2, "Client"), T(3, "A"), T(4, "Q"), U16(7, 3)});
    EXPECT_EQ(r.Status(), 0);
    EXPECT_EQ(r.F(5), nullptr);
    EXPECT_EQ(r.F(6)->AsU16(), 0);
}

TEST_F(DbFixture, EachOperationAnswersItsStatus) {
    // The rows run in order against one database, and the checks after the loop depend on that
    // order. Moving or adding a row can change what they find.
    struct Case {
        const char* what;
        uint16_t op;
        std::vector<WireField> fields;
        uint16_t status;
    } cases[] = {
        {"set text", 1, {T(2, "Client"), T(3, "A"), T(4, "S"), T(5, "txt")}, 0},
        {"set text, no object", 1, {T(2, "Client"), T(3, "Z"), T(4, "S"), T(5, "txt")}, kDbNotFound},
        {"set text, no value", 1, {T(2, "Client"), T(3, "A"), T(4, "S")}, kDbMissingField},
        {"set bytes", 3, {T(2, "Client"), T(3, "A"), T(4, "S"), B(5, "ab"), U16(6, 2)}, 0},
        {"set bytes, NULL data", 3, {T(2, "Client"), T(3, "A"), T(4, "S"), U16(6, 0)}, 0},
        {"set bytes, lengths differ", 3, {T(2, "Client"), T(3, "A"), T(4, "S"), B(5, "ab"), U16(6, 3)},
         kDbMissingField},
        {"set bytes, no length", 3, {T(2, "Client"), T(3, "A"), T(4, "S"), B(5, "ab")}, kDbMissingField},
        {"set bytes, no object: made", 3, {T(2, "Policy"), T(3, "Log-Info"), T(4, "Days"), B(5, "ab"), U16(6, 2)},
         0},
        {"get without maximum", 4, {T(2, "Client"), T(3, "A"), T(4, "P")}, kDbMissingField},
        {"get, no object", 4, {T(2, "Client"), T(3, "Z"), T(4, "P"), U16(7, 9)}, kDbNotFound},
        {"create", 5, {T(2, "Client"), T(3, "C")}, 0},
        {"create again", 5, {T(2, "Client"), T(3, "A")}, kDbExists},
        {"create a value", 5, {T(2, "Client"), T(3, "A"), T(4, "M"), T(5, "v")}, 0},
        {"delete absent object", 6, {T(2, "Client"), T(3, "Z")}, 0},
        {"delete", 6, {T(2, "Client"), T(3, "B")}, 0},
        {"rename absent", 9, {T(2, "Client"), T(3, "Z"), T(5, "Y")}, kDbNotFound},
        {"rename a property", 9, {T(2, "Client"), T(3, "A"), T(4, "P"), T(5, "Y")}, kDbUnsupported},
        {"no class", 7, {T(3, "A")}, kDbMissingField},
    };
    for (Case& c : cases) EXPECT_EQ(Db(c.op, c.fields).Status(), c.status) << c.what;
    // S is set to "txt", then to "ab", then to nothing by the row without data. The refused rows
    // after that must not alter it, so it ends empty.
    EXPECT_EQ(*db.Find("Client", "A", "S")->begin(), "");
    // The created text value is stored with its closing NUL, hence two bytes for "v".
    EXPECT_EQ(*db.Find("Client", "A", "M")->begin(), Str("v\0", 2));
    EXPECT_FALSE(db.HasObject("Client", "B"));
    EXPECT_EQ(*db.Find("Policy", "Log-Info", "Days")->begin(), "ab");
    EXPECT_FALSE(db.HasObject("Client", "Z")) << "a text set does not make its object";
}

TEST_F(DbFixture, CountEnumerateAndRenameReply) {
    Reply r = Db(7, {T(2, "Client"), T(3, "A"), T(4, "P")});
    EXPECT_EQ(r.F(8)->AsU16(), 1);
    r = Db(8, {T(2, "Client"), U16(7, 100)});
    // Two names with a NUL each take 4 bytes and the closing NUL makes 5. Tag 8 is 0 because
    // nothing was left out.
    EXPECT_EQ(r.Data(5), Str("A\0B\0\0", 5));
    EXPECT_EQ(r.F(6)->AsU16(), 5);
    EXPECT_EQ(r.F(8)->AsU16(), 0);
    // Tag 5 in the request is the name to continue after, so A itself must not come again.
    r = Db(8, {T(2, "Client"), T(5, "A"), U16(7, 100)});
    EXPECT_EQ(r.Data(5), Str("B\0\0", 3));
    // A and its NUL take 2 of the 3 bytes, B would need 2 more, and the closing NUL uses the last
    // one. Tag 8 then reports that more names follow.
    r = Db(8, {T(2, "Client"), U16(7, 3)});
    EXPECT_EQ(r.Data(5), Str("A\0\0", 3));
    EXPECT_EQ(r.F(8)->AsU16(), 1);
    // B already exists, and renaming A to it is still expected to succeed, with A's property then
    // found under B.
    EXPECT_EQ(Db(9, {T(2, "Client"), T(3, "A"), T(5, "B")}).Status(), 0);
    EXPECT_FALSE(db.HasObject("Client", "A"));
    EXPECT_NE(db.Find("Client", "B", "P"), nullptr);
}

// Without a host the request is for the plain lock: tag 2 is 0 and there is no tag 5. Operation 1
// acquires and 2 releases.
Reply Lock(EditLocks& locks, ServerSettings& s, uint16_t op, uint32_t connection, const char* host = nullptr,
           uint32_t waitMs = 10000) {
    std::vector<WireField> fields = {U16(2, host ? 1 : 0), U32(4, waitMs)};
    if (host) fields.push_back(T(5, host));
    ReplyWriter out;
    AnswerLock(locks, s, Req(10, op, fields, connection), out);
    return Parse(out);
}

// Takes the first field whatever its tag. 0xFFFF stands for a reply without fields and equals none
// of the lock results.
uint16_t Result(const Reply& r) { return r.parsed.fields.empty() ? 0xFFFF : r.parsed.fields[0].AsU16(); }

TEST(LockService, SharedAcrossConnectionsWithPlainAndNamedLocksApart) {
    EditLocks locks;
    ServerSettings s;
    // Without this, each acquire that is expected to time out would wait for the helper's default
    // of ten seconds.
    s.lockTimeoutAtOnce = true;
    EXPECT_EQ(Result(Lock(locks, s, 1, 1)), kLockGranted);
    EXPECT_EQ(Result(Lock(locks, s, 1, 1)), kLockGranted) << "the holder may ask again";
    EXPECT_EQ(Result(Lock(locks, s, 1, 2)), kLockTimeout);
    EXPECT_EQ(Result(Lock(locks, s, 1, 2, "HOSTA")), kLockGranted) << "named locks stand apart";
    EXPECT_EQ(Result(Lock(locks, s, 1, 1, "HOSTA")), kLockTimeout);
    EXPECT_EQ(Result(Lock(locks, s, 1, 1, "HOSTB")), kLockGranted);
    // The refused release must leave the lock with its holder, which the next line shows by
    // releasing it from connection 1.
    EXPECT_EQ(Result(Lock(locks, s, 2, 2)), kLockHeldByOther);
    EXPECT_EQ(Result(Lock(locks, s, 2, 1)), kLockReleased);
    EXPECT_EQ(Result(Lock(locks, s, 2, 1)), kLockNotHeld);
    // Connection 2 now holds both the plain lock and HOSTA, so the ReleaseAll below has to drop
    // two locks and leave connection 1's HOSTB in place.
    EXPECT_EQ(Result(Lock(locks, s, 1, 2)), kLockGranted);
    locks.ReleaseAll(2);
    EXPECT_EQ(locks.Holder(""), 0u);
    // Named locks are kept under "host:" and the name, which keeps them apart from the plain
    // lock's empty name.
    EXPECT_EQ(locks.Holder("host:HOSTA"), 0u);
    EXPECT_EQ(locks.Holder("host:HOSTB"), 1u);
    // A named lock without its name is malformed.
    ReplyWriter out;
    // Tag 2 asks for a named lock but tag 5 is absent. The refusal is in the header, so it is read
    // from the writer and not through Result.
    AnswerLock(locks, s, Req(10, 1, {U16(2, 1), U32(4, 10)}), out);
    EXPECT_EQ(out.HeaderStatus(), 0x66);
}

TEST(LockService, AcquireWaitsForTheReleaseOrTimesOut) {
    EditLocks locks;
    ServerSettings s;
    ASSERT_EQ(Result(Lock(locks, s, 1, 1)), kLockGranted);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Result(Lock(locks, s, 1, 2, nullptr, 150)), kLockTimeout);
    // The bound is a little under the 150 ms asked for, to allow for timer granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
    // The release needs its own thread because the acquire below blocks this one. It goes to the
    // lock object directly, not through a request.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        locks.Release(1, "");
    });
    // The limit of 5000 ms is far above the 50 ms until the release, so a slow machine should not
    // turn the grant into a timeout.
    EXPECT_EQ(Result(Lock(locks, s, 1, 2, nullptr, 5000)), kLockGranted);
    // The thread uses locks by reference and must be finished before locks goes out of scope;
    // destroying a thread that was not joined would also end the program.
    releaser.join();
    EXPECT_EQ(locks.Holder(""), 2u);
}

Reply Small(ServerSettings& s, uint16_t service, uint16_t op, std::vector<WireField> fields = {}) {
    // Handlers are found through the table, so a wrong service or operation number there fails the
    // tests too.
    for (size_t i = 0; i < kSmallServiceCount; ++i) {
        if (kSmallServices[i].service != service || kSmallServices[i].operation != op) continue;
        ReplyWriter out;
        kSmallServices[i].answer(s, Req(service, op, std::move(fields)), out);
        return Parse(out);
    }
    // FAIL returns from the function without a value and cannot be used in one that returns a
    // Reply. The failure is recorded and an empty reply goes back.
    ADD_FAILURE() << "no answer for " << service << "/" << op;
    return {};
}

TEST(SmallServices, StatisticsStartWithTheUpTime) {
    ServerSettings s;
    // 90061 is 0x00015FCD, so its bytes in the reply are cd 5f 01 00. It is one day, one hour, one
    // minute and one second.
    s.upTimeSeconds = 90061;
    s.statistics = {{1, 7}, {29, 0x01020304}};
    Reply r = Small(s, 2, 1);
    EXPECT_EQ(r.header, 0);
    // The records are the only field; success is in the header and there is no tag 1.
    ASSERT_EQ(r.parsed.fields.size(), 1u);
    // Three records of 6 bytes: the up time under id 0, then counters 1 and 29 (0x1d), low bytes
    // first.
    EXPECT_EQ(r.Data(3), Str("\0\0\xcd\x5f\x01\0" "\x01\0\x07\0\0\0" "\x1d\0\x04\x03\x02\x01", 18));
}

TEST(SmallServices, CountersGrowByTheirStepAfterEachReply) {
    ServerSettings s;
    s.upTimeSeconds = 5;
    s.statistics = {{1, 7, 1}, {20, 100, 20}};
    s.statisticsStep = 2;
    EXPECT_EQ(Small(s, 2, 1).Data(3), Str("\0\0\x05\0\0\0" "\x01\0\x07\0\0\0" "\x14\0\x64\0\0\0", 18));
    // Each counter grew by step times growth: 7 + 2 * 1 = 9, and 100 + 2 * 20 = 140, which is
    // 0x8c. The up time is fixed and stays 5.
    EXPECT_EQ(Small(s, 2, 1).Data(3), Str("\0\0\x05\0\0\0" "\x01\0\x09\0\0\0" "\x14\0\x8c\0\0\0", 18));
}

// The sample counters as the Statistics page shows them, after the first
// reply and after many: every sum that the page's labels imply holds.
TEST(SmallServices, TheSampleCountersAgreeWithEachOtherAndGrow) {
    // The statistics are not set here, so the counters under test are the defaults of
    // ServerSettings.
    ServerSettings s;
    s.upTimeSeconds = 5;
    s.statisticsStep = 1;
    uint32_t firstTotal = 0;
    // Many rounds are needed because the relations must hold for the growth of the counters as
    // well as for their first values; a mismatch in growth would show only later.
    for (int reply = 0; reply < 40; ++reply) {
        SCOPED_TRACE(reply);
        const std::string records = Small(s, 2, 1).Data(3);
        ASSERT_EQ(records.size(), 6u * 30) << "the up time and counters 1-29";
        std::map<uint16_t, uint32_t> c;
        // Starts at 6 to leave out the up time record, which is no counter.
        for (size_t at = 6; at + 6 <= records.size(); at += 6) {
            const auto* r = reinterpret_cast<const uint8_t*>(records.data() + at);
            c[uint16_t(r[0] | r[1] << 8)] = uint32_t(r[2]) | uint32_t(r[3]) << 8 | uint32_t(r[4]) << 16 |
                                            uint32_t(r[5]) << 24;
        }
        // 29 distinct ids in 29 records also shows that no id occurs twice.
        ASSERT_EQ(c.size(), 29u);
        EXPECT_EQ(c[1], c[2] + c[3]) << "total = accepts + rejects";
        EXPECT_EQ(c[3], c[4] + c[6] + c[7] + c[8] + c[27] + c[29]) << "the reject details";
        EXPECT_EQ(c[21] + c[22] + c[23] + c[24], c[28] + c[29]) << "the proxy's failure details";
        EXPECT_LE(c[27] + c[29], c[19]) << "proxied authentications";
        EXPECT_LE(c[28], c[20]) << "proxied accounting";
        EXPECT_LE(c[12], c[11]) << "no more stops than starts";
        // Each group is the retried counter, the packets counter and the total that also bounds
        // it. For the first, counter 9 may exceed neither counter 10 nor counter 1.
        for (auto [retried, packets, total] : {std::tuple{9, 10, c[1]}, std::tuple{17, 18, c[11] + c[12]},
                                               std::tuple{25, 26, c[19] + c[20]}}) {
            EXPECT_LE(c[retried], c[packets]) << retried;
            EXPECT_LE(c[retried], total) << retried;
        }
        if (reply == 0) firstTotal = c[1];
        else EXPECT_GT(c[1], firstTotal) << "the counters grow between replies";
    }
}

TEST(SampleSessions, ManyBatchesTwinsAndYears) {
    // 150 sessions do not fit into two batches of at most 72, so a client has to continue more
    // than once: 72, 72 and 6.
    std::vector<SessionEntry> sessions = SampleSessions(150);
    ASSERT_EQ(sessions.size(), 150u);
    int twins = 0;
    std::set<std::string> years;
    for (size_t i = 0; i < sessions.size(); ++i) {
        const SessionEntry& e = sessions[i];
        // The time is written as 02/14/2000 13:31:49, so the year is the four characters from
        // position 6.
        years.insert(e.time.substr(6, 4));
        // Twins are neighbours with the same user name. They differ in id, which is part of the
        // session key, so paging and deletion can still tell them apart.
        if (i > 0 && e.user == sessions[i - 1].user) {
            const SessionEntry& before = sessions[i - 1];
            EXPECT_NE(e.id, before.id) << i;
            EXPECT_EQ(std::tie(e.client, e.session, e.time, e.port, e.portType, e.ip),
                      std::tie(before.client, before.session, before.time, before.port, before.portType, before.ip))
                << i << " differs from its twin only in the tag-7 text";
            ++twins;
        }
    }
    EXPECT_EQ(twins, 6);
    EXPECT_EQ(years, (std::set<std::string>{"1998", "1999", "2000", "2001"}));
    EXPECT_EQ(sessions[13].time, "02/14/2000 13:31:49");
    EXPECT_EQ(sessions[13].portType, "Async");
    EXPECT_EQ(sessions[13].user, "Frank1");
    EXPECT_TRUE(SampleSessions(0).empty());
}

TEST(SmallServices, AdministratorsArePagedAndChanged) {
    ServerSettings s;
    // The names are unsorted on purpose of the order check: users at level 2 are AMY, MAX and ZED,
    // while GROUP has the other type and LOW the other level.
    s.admins = {{"ZED", 0, 2}, {"AMY", 0, 2}, {"GROUP", 1, 2}, {"LOW", 0, 1}, {"MAX", 0, 2}};
    s.adminBatch = 2;
    Reply r = Small(s, 3, 1, {T(4, ""), U16(2, 0), U16(3, 2), U16(6, 32768)});
    // The batch limit of 2 cuts the list, not the size: AMY and MAX take 4 bytes each and the
    // closing NUL makes 9.
    EXPECT_EQ(r.Data(5), Str("AMY\0MAX\0\0", 9));
    EXPECT_EQ(r.F(6)->AsU16(), 9);
    EXPECT_EQ(r.F(7)->AsU16(), 1);
    r = Small(s, 3, 1, {T(4, "MAX"), U16(2, 0), U16(3, 2), U16(6, 32768)});
    EXPECT_EQ(r.Data(5), Str("ZED\0\0", 5));
    EXPECT_EQ(r.F(7)->AsU16(), 0);
    // The two changes are a new group and the removal of a user; the listing of groups that
    // follows must show NEW sorted after GROUP.
    EXPECT_EQ(Small(s, 3, 2, {T(4, "NEW"), U16(2, 1), U16(3, 2)}).Status(), 0);
    EXPECT_EQ(Small(s, 3, 2, {T(4, "ZED"), U16(2, 0), U16(3, 0)}).Status(), 0);
    r = Small(s, 3, 1, {T(4, ""), U16(2, 1), U16(3, 2), U16(6, 100)});
    EXPECT_EQ(r.Data(5), Str("GROUP\0NEW\0\0", 11));
    EXPECT_EQ(Small(s, 3, 1, {T(4, "")}).Status(), 0x66);
}

TEST(SmallServices, AdministratorChangesOtherThanGrantOrRemovalAreRefused) {
    ServerSettings s;
    s.admins = {{"AMY", 0, 2}};
    // The cases run in order on one list: three refusals that must change nothing, then a grant to
    // the group AMY, then the removal of the user AMY.
    struct Case {
        uint16_t type, level, status;
    } const cases[] = {{0, 1, 0x66}, {0, 3, 0x66}, {2, 2, 0x66}, {1, 2, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Small(s, 3, 2, {T(4, "AMY"), U16(2, c.type), U16(3, c.level)}).Status(), c.status)
            << c.type << "/" << c.level;
    ASSERT_EQ(s.admins.size(), 1u) << "the user AMY removed, the group AMY granted";
    EXPECT_EQ(s.admins[0].type, 1);
    EXPECT_EQ(s.admins[0].level, 2);
}

TEST(SmallServices, StatusTextKeepsToTheMaximum) {
    ServerSettings s;
    s.statusText = "line 1\r\nline 2\r\n";
    // The text is 16 bytes, two lines of 8 with their line ends, so a maximum of 8 keeps exactly
    // the first line.
    Reply r = Small(s, 6, 1, {U16(2, 8)});
    EXPECT_EQ(r.F(2)->AsU16(), 8);
    EXPECT_EQ(r.Data(3), "line 1\r\n");
    s.ignoreMaximum = true;
    r = Small(s, 6, 1, {U16(2, 8)});
    EXPECT_EQ(r.F(2)->AsU16(), 16);
    EXPECT_EQ(Small(s, 4, 5).F(4)->AsU16(), 2);
}

// Builds the request that continues after e from its key texts. The maximum must stay the last
// field, because the deletion test removes it with pop_back.
std::vector<WireField> After(const SessionEntry& e) {
    return {T(5, e.client), T(6, e.user), T(7, e.id), T(8, e.session), T(10, e.port), T(11, e.portType), B(4, Str("\0", 1)),
            U16(2, 72)};
}

TEST(SmallServices, SessionsComeInBatchesStrictlyAfterTheLastRecord) {
    ServerSettings s;
    // Fewer than the three default sessions, so the first reply must stop at two although 72 were
    // asked for.
    s.sessionBatch = 2;
    Reply r = Small(s, 7, 1, {U16(2, 72)});
    EXPECT_EQ(r.F(3)->AsU16(), 2);
    // Records in key order: NAS-ONE/ALICE, NAS-ONE/BOB, NAS-TWO/CAROL.
    std::vector<std::string> users;
    for (const WireField& f : r.parsed.fields)
        if (f.tag == 6) users.push_back(f.AsText());
    EXPECT_EQ(users, (std::vector<std::string>{"ALICE", "BOB"}));
    r = Small(s, 7, 1, After(s.sessions[1]));
    EXPECT_EQ(r.F(3)->AsU16(), 1);
    EXPECT_EQ(r.F(6)->AsText(), "CAROL");
    EXPECT_EQ(r.parsed.fields.back().tag, 4);
    // After the last record the reply is still a success with a count of 0, and only tags 1 and 3
    // remain.
    r = Small(s, 7, 1, After(s.sessions[2]));
    EXPECT_EQ(r.F(3)->AsU16(), 0);
    EXPECT_EQ(r.parsed.fields.size(), 2u);
    // Delete identifies the record by the same texts.
    std::vector<WireField> id = After(s.sessions[0]);
    id.pop_back();
    EXPECT_EQ(Small(s, 7, 2, id).Status(), 0);
    // The same request again finds nothing and gets status 7; unlike the removal of an
    // administrator, a repeated deletion is reported.
    EXPECT_EQ(Small(s, 7, 2, id).Status(), 7);
    EXPECT_EQ(s.sessions.size(), 2u);
}

TEST(SmallServices, ProductsAndMethods) {
    ServerSettings s;
    s.products = {{"Standard-Radius", 0}, {"X", 77}};
    Reply r = Small(s, 8, 2);
    EXPECT_EQ(r.header, 0);
    EXPECT_EQ(r.F(1)->AsU32(), 2u);
    // The count is a 32-bit field, not the 16-bit status that other replies carry in tag 1.
    EXPECT_EQ(r.F(1)->data.size(), 4u);
    ASSERT_EQ(r.parsed.fields.size(), 7u);
    EXPECT_EQ(r.parsed.fields[6].tag, 9);

    s.activeMethods = {"A", "B"};
    s.inactiveMethods = {"C"};
    EXPECT_EQ(Small(s, 12, 3).Data(5), Str("A\0B\0\0", 5));
    // C moves to the front, A stays active, and B, which is not named, must turn up in the
    // inactive list.
    EXPECT_EQ(Small(s, 12, 5, {B(5, Str("C\0A\0\0", 5))}).Status(), 0);
    EXPECT_EQ(Small(s, 12, 3).Data(5), Str("C\0A\0\0", 5));
    EXPECT_EQ(Small(s, 12, 4).Data(5), Str("B\0\0", 3));
    EXPECT_EQ(Small(s, 12, 5, {B(5, Str("Q\0\0", 3))}).Status(), 7);
    EXPECT_EQ(Small(s, 12, 5, {B(5, Str("A\0A\0\0", 5))}).Status(), 0x66);
    // Neither refused request, one with an unknown name and one with a repeated name, may have
    // changed the order set before.
    EXPECT_EQ(s.activeMethods, (std::vector<std::string>{"C", "A"}));
}

TEST(SmallServices, VersionAndAdminCheck) {
    ServerSettings s;
    // The minimum is above the version sent first, so that request is refused and told the minimum
    // in tag 3. An equal version passes.
    s.requiredAdminVersion = 0x13300;
    Reply r = Small(s, 11, 3, {U32(3, 0x13200)});
    EXPECT_NE(r.Status(), 0);
    EXPECT_EQ(r.F(3)->AsU32(), 0x13300u);
    EXPECT_EQ(Small(s, 11, 3, {U32(3, 0x13300)}).Status(), 0);
    EXPECT_EQ(Small(s, 11, 2).F(3)->AsU32(), 0x13200u);
    EXPECT_EQ(Small(s, 11, 1).F(2)->AsU32(), 0x44Fu);
}

}  // namespace
