// The accounting plug-in end to end: the stand-in host loads it, feeds it
// accounting records and SQLite (and PostgreSQL) receive the rows. Types and
// buckets, shared statements, type names, the host's filter, built-in
// values, times in UTC and local time, failures, and values full of SQL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "plugintest.h"
#include "testenv.h"

using pluginhost::HostRequest;

namespace {
constexpr uint32_t kY2k = 946684800;  // Sat Jan 01 2000 00:00:00 UTC
constexpr int kProbeType = 999;       // "SELECT 1": answers 0 once connected

std::string Settings(const std::string& connect, const std::string& more = "") {
    // The text given as more lands inside [Settings], since [Type/Probe] starts after it. The
    // result ends within the probe's section, so callers must open [Type] themselves and map 999
    // to Probe there.
    return "[Settings]\nConnect=" + connect +
           "\nWaitReconnect=1\nConnectTimeout=2\nConcurrentTimeout=2\n" + more +
           "\n[Type/Probe]\nSQL=SELECT 1\n";
}

// A test gets its own plug-in host and an SQLite file named after the test. Libraries still open
// at the end are destroyed by fx, whose destructor runs after TearDown.
class VantreckTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dbtest::TempPath(std::string("vantreck-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                ".db");
        connect = dbtest::SqliteConnect(file);
        dbtest::OdbcSession db(connect);
        ASSERT_TRUE(db.Exec("CREATE TABLE acct (type varchar(32), session varchar(40), "
                            "username varchar(64), nas varchar(15), stamp timestamp, "
                            "whentext varchar(24), octets integer, extra varchar(40))"))
            << db.Error();
    }
    void TearDown() override {
        // TZ belongs to the whole process, so a zone set by one test would leak into the next.
        // This runs even when a test leaves early on a failed assertion.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // LibCreate, then waits until the probe type is answered.
    void* Ready(const std::string& config) {
        // LibCreate can return before the database connection is up, and calls are answered -1
        // until then. The config must map type 999: a type without a statement is answered 0,
        // which would end the wait at once with nothing proved. When the wait runs out, the
        // failure is recorded but lib is still returned.
        void* lib = fx.Create(config);
        EXPECT_NE(lib, nullptr);
        if (!lib)
            return nullptr;
        HostRequest probe;
        EXPECT_TRUE(PluginFixture::WaitUntil(
            [&] { return fx.plugin.ProcessRequest(lib, probe, kProbeType) == 0; }));
        return lib;
    }
    std::vector<dbtest::Row> Rows(const std::string& sql) {
        // Reads through a connection of its own, so the rows seen are those the plug-in has really
        // stored.
        dbtest::OdbcSession db(connect);
        return db.Query(sql);
    }

    PluginFixture fx{VANTRECK_PATH};
    std::string file, connect;
};

HostRequest Record(const std::string& session, const std::string& user = "bob") {
    // Acct-Status-Type is just an attribute of the record. The type that picks the statement is
    // the number handed to ProcessRequest.
    HostRequest r;
    r.Text("Acct-Session-Id", session).Text("User-Name", user).Integer("Acct-Status-Type", 1);
    return r;
}
}  // namespace

// Covers the lookup by number first, then, on PostgreSQL, the pool that two types share through
// one statement.
TEST_F(VantreckTest, TypesShareBucketsStatementsAndPoolsByNumber) {
    void* lib = Ready(Settings(connect) +
                      "[Type]\n1=Start\n33=Stop\n2=Start\n999=Probe\n"
                      "[TypeNames]\n1=Start-Record\n33=Stop-Record\n"
                      "[Type/Start]\nSQL=INSERT INTO acct (type, session) VALUES (%Type/32s, @Acct-Session-Id/40s)\n"
                      "[Type/Stop]\nSQL=INSERT INTO acct (type, session, extra) VALUES (%Type/32s, @Acct-Session-Id/40s, 'stop')\n");
    ASSERT_NE(lib, nullptr);
    // Types 1, 33 and 65 all fall into bucket 1 (33 - 32 = 1, 65 - 64 = 1), so the lookup has to
    // compare the full number as well: 65 must not run the statement of 1 or 33. Type 5 meets a
    // bucket that holds no entry.
    struct {
        int type;
        const char* session;
    } sends[] = {{1, "s1"}, {33, "s33"}, {2, "s2"}, {5, "s5"}, {65, "s65"}};
    for (const auto& s : sends) {
        HostRequest r = Record(s.session);
        EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, s.type), 0) << s.type;
    }
    auto rows = Rows("SELECT session, type, extra FROM acct ORDER BY session");
    ASSERT_EQ(rows.size(), 3u) << "types 5 and 65 have no statement";
    EXPECT_EQ(rows[0], (dbtest::Row{"s1", "Start-Record", std::nullopt}));
    EXPECT_EQ(rows[1], (dbtest::Row{"s2", "2", std::nullopt})) << "no TypeNames entry: the number";
    EXPECT_EQ(rows[2], (dbtest::Row{"s33", "Stop-Record", "stop"})) << "33 & 0x1F == 1";
    EXPECT_EQ(fx.host.Log().Count("Failed"), 0u);
    EXPECT_EQ(fx.host.LiveFilters(), 3) << "one statement, each with its filter: Start, Stop, Probe";

    // One pool for the types of one statement: while type 1 holds its only
    // request (waiting for a lock this test holds), type 2 times out waiting
    // for that request instead of running a request of its own.
    ASSERT_TRUE(dbtest::PgAvailable());
    const std::string pg = dbtest::PgConnect();
    // MaxConcurrent=1 gives Held a single request, and ConcurrentTimeout=1 lets a second caller
    // wait one second for it. The probe has a statement of its own, so Ready leaves that request
    // alone.
    void* held = Ready(Settings(pg) +
                       "[Type]\n1=Held\n2=Held\n999=Probe\n"
                       "[Type/Held]\nMaxConcurrent=1\nConcurrentTimeout=1\n"
                       "SQL=SELECT pg_advisory_xact_lock(7301)\n");
    ASSERT_NE(held, nullptr);
    dbtest::OdbcSession lock(pg);
    // A session-level lock stays until this session unlocks it, while the plug-in's statement asks
    // for a transaction-level one that ends with its transaction. Taking it after Ready keeps the
    // library's start out of the way.
    ASSERT_TRUE(lock.Exec("SELECT pg_advisory_lock(7301)")) << lock.Error();
    // 99 is none of the answers expected here, so it shows up if the thread never stored one. It
    // is read after the join, which makes the plain int enough.
    int first = 99;
    std::thread holder([&] {
        HostRequest r;
        first = fx.plugin.ProcessRequest(held, r, 1);
    });
    // Type 2 may be sent once type 1 is known to sit in its query; otherwise type 2 could take the
    // request first. For a single 64-bit key, objid in pg_locks holds the low half, here the whole
    // 7301. From the thread's start to its join the checks are EXPECT, because an ASSERT would
    // return past a joinable thread and terminate the process.
    EXPECT_TRUE(PluginFixture::WaitUntil([&] {
        return lock.QueryCount("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                               "AND objid = 7301 AND NOT granted") == 1;
    })) << "type 1 waits for the lock";
    HostRequest r;
    EXPECT_EQ(fx.plugin.ProcessRequest(held, r, 2), -3) << "type 2 shares the busy pool";
    // The unlock must come from the session that took the lock, and before the join, which waits
    // for the query it is blocking.
    EXPECT_TRUE(lock.Exec("SELECT pg_advisory_unlock(7301)"));
    holder.join();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(fx.plugin.ProcessRequest(held, r, 2), 0) << "the request is free again";
}

// The template names the attribute twice in different case, yet the host is asked once. The value
// is shared but the length stays with each parameter: ABCDEFGH fits in 40s and becomes ABCDE in
// 5s.
TEST_F(VantreckTest, RepeatedAttributeIsAskedOnceAndSharesItsValue) {
    void* lib = Ready(Settings(connect) +
                      "[Type]\n1=S\n999=Probe\n"
                      "[Type/S]\nSQL=INSERT INTO acct (session, extra, username) VALUES "
                      "(@Acct-Session-Id/40s, @acct-session-id/5s, @User-Name/64s)\n");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(fx.host.FilterAsks("Acct-Session-Id"), 1);
    HostRequest r = Record("ABCDEFGH");
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 0);
    auto rows = Rows("SELECT session, extra, username FROM acct");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (dbtest::Row{"ABCDEFGH", "ABCDE", "bob"}));
}

TEST_F(VantreckTest, UnknownNamesDropTheStatement) {
    void* lib = Ready(Settings(connect) +
                      "[Type]\n1=Foo\n2=Foo\n3=Attr\n4=Good\n999=Probe\n"
                      "[Type/Foo]\nSQL=INSERT INTO acct (type) VALUES (%Foo)\n"
                      "[Type/Attr]\nSQL=INSERT INTO acct (type) VALUES (@No-Such-Attribute)\n"
                      "[Type/Good]\nSQL=INSERT INTO acct (type) VALUES (%Type/32s)\n");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(fx.host.Log().Count("SQL statement parameter has invalid name: %Foo"), 2u)
        << "each type naming the statement tries again";
    EXPECT_EQ(fx.host.Log().Count("SQL statement parameter has invalid name: @No-Such-Attribute"), 1u);
    HostRequest r;
    // The answer 0 alone can't tell an ignored record from a written one. The row count below
    // does: of the four types sent, just type 4 leaves a row.
    for (int type : {1, 2, 3})
        EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, type), 0) << "no statement: ignored";
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 4), 0);
    EXPECT_EQ(Rows("SELECT type FROM acct").size(), 1u);
    // Destroyed here rather than by the fixture, so the filters can be counted while the host is
    // still there. A statement makes its filter before its template is parsed, so those with bad
    // names had one to release too.
    fx.Destroy(lib);
    EXPECT_EQ(fx.host.LiveFilters(), 0) << "every filter, dropped or kept, is released";
}

// 7 and 07 are the same number, x1 is refused with a log line, and 8 names no statement. The
// single row shows both that type 7 ran one statement and that type 8 ran none.
TEST_F(VantreckTest, TypeKeysMustBeNumbersAndTheLastOfANumberWins) {
    void* lib = Ready(Settings(connect) +
                      "[Type]\n7=A\nx1=A\n07=B\n8=\n999=Probe\n"
                      "[Type/A]\nSQL=INSERT INTO acct (type) VALUES ('A')\n"
                      "[Type/B]\nSQL=INSERT INTO acct (type) VALUES ('B')\n");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(fx.host.Log().Count("Invalid Type entry (must be numeric): x1"), 1u);
    HostRequest r;
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 7), 0);
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 8), 0);
    auto rows = Rows("SELECT type FROM acct");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "B") << "07 was added last";
}

// The columns are merely places to store the values: the NAS name goes into username, the model
// into session. The transaction time is written twice, as a timestamp and as text, the second time
// under a lower-case name that must be found as well.
TEST_F(VantreckTest, BuiltInValuesComeFromTheHost) {
    void* lib = Ready(Settings(connect, "UTC=1") +
                      "[Type]\n1=S\n999=Probe\n"
                      "[Type/S]\nSQL=INSERT INTO acct (nas, stamp, whentext, username, session, "
                      "extra, type) VALUES (%NASAddress/s, %TransactionTime/t, %transactiontime/s, "
                      "%NASName/64s, %NASModel/40s, %FullName/40s, %AuthType/32s)\n");
    ASSERT_NE(lib, nullptr);
    HostRequest r;
    r.Nas(10, 0, 0, 1);
    r.nasName = "nas-one";
    r.nasModel = "Model 9";
    r.fullName = "Bob Smith";
    r.authType = "PAP";
    r.transactionTime = kY2k;
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 0);
    auto rows = Rows("SELECT nas, stamp, whentext, username, session, extra, type FROM acct");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "10.0.0.1");
    // The first 19 characters are the date and time to the second; a fraction that the driver may
    // append is left out of the comparison.
    EXPECT_EQ(rows[0][1]->substr(0, 19), "2000-01-01 00:00:00");
    EXPECT_EQ(rows[0][2], "Sat Jan 01 00:00:00 2000");
    EXPECT_EQ(rows[0][3], "nas-one");
    EXPECT_EQ(rows[0][4], "Model 9");
    EXPECT_EQ(rows[0][5], "Bob Smith");
    EXPECT_EQ(rows[0][6], "PAP");
}

TEST_F(VantreckTest, TimesInUtcOrLocalTime) {
    // In a POSIX TZ string a positive offset lies west of Greenwich, so XYZ+5 is UTC minus 5
    // hours, without daylight saving. Midnight on January 1, 2000 therefore becomes 19:00 on
    // December 31, 1999.
    setenv("TZ", "XYZ+5", 1);
    tzset();
    const std::string types = "[Type]\n1=S\n999=Probe\n"
                              "[Type/S]\nSQL=INSERT INTO acct (type, whentext) VALUES (%Type/32s, @Event-Timestamp/s)\n";
    // Both libraries live at once in one process, which shows that UTC is a setting of the
    // library. The type names label the rows, and sorting by them puts local before utc.
    void* utc = Ready(Settings(connect, "UTC=1") + types + "[TypeNames]\n1=utc\n");
    void* local = Ready(Settings(connect, "UTC=0") + types + "[TypeNames]\n1=local\n");
    ASSERT_NE(utc, nullptr);
    ASSERT_NE(local, nullptr);
    HostRequest r;
    r.Time("Event-Timestamp", kY2k);
    EXPECT_EQ(fx.plugin.ProcessRequest(utc, r, 1), 0);
    EXPECT_EQ(fx.plugin.ProcessRequest(local, r, 1), 0);
    auto rows = Rows("SELECT type, whentext FROM acct ORDER BY type");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (dbtest::Row{"local", "Fri Dec 31 19:00:00 1999"}));
    EXPECT_EQ(rows[1], (dbtest::Row{"utc", "Sat Jan 01 00:00:00 2000"}));
}

TEST_F(VantreckTest, AttributeValuesFullOfSqlAreStoredVerbatim) {
    void* lib = Ready(Settings(connect) +
                      "[Type]\n1=S\n999=Probe\n"
                      "[Type/S]\nSQL=INSERT INTO acct (session, username) VALUES (@Acct-Session-Id/40s, @User-Name/64s)\n");
    ASSERT_NE(lib, nullptr);
    // The last value holds the template markers @ and % and the ODBC marker ?, which must pass as
    // data and not be taken for parameters.
    const std::string nasty[] = {"x'); DROP TABLE acct; --", "a;b\"c'd", "' OR '1'='1", "%Type @User-Name ?"};
    int i = 0;
    for (const std::string& v : nasty) {
        // Sessions n0 to n3 make the sorted rows come back in the order of the array, so row k can
        // be compared with value k.
        HostRequest r = Record("n" + std::to_string(i++), v);
        EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 0) << v;
    }
    auto rows = Rows("SELECT username FROM acct ORDER BY session");
    ASSERT_EQ(rows.size(), 4u) << "the table is still there, with every row";
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(rows[k][0], nasty[k]);
}

TEST_F(VantreckTest, ShortAttributesAreNeverReadPastTheirLength) {
    void* lib = Ready(Settings(connect) +
                      "[Type]\n1=S\n999=Probe\n"
                      "[Type/S]\nSQL=INSERT INTO acct (session, octets, nas, whentext) VALUES "
                      "(@Acct-Session-Id/40s, @Acct-Input-Octets/n&, @Framed-IP-Address/15s&, @Event-Timestamp/24s&)\n");
    ASSERT_NE(lib, nullptr);
    HostRequest r;
    // The integer has 2 bytes, the address 3 of its 4 and the time 1. Each must end up as NULL,
    // while the record itself is still written and answered 0.
    r.Text("Acct-Session-Id", "short")
        .Bytes("Acct-Input-Octets", {1, 2})
        .Bytes("Framed-IP-Address", {10, 0, 0})
        .Bytes("Event-Timestamp", {1});
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 0);
    auto rows = Rows("SELECT octets, nas, whentext FROM acct");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (dbtest::Row{std::nullopt, std::nullopt, std::nullopt}));
}

TEST_F(VantreckTest, FailingInsertIsAnsweredMinusOneAndTheConnectionRebuilt) {
    {
        dbtest::OdbcSession db(connect);
        ASSERT_TRUE(db.Exec("CREATE TABLE uniq (session varchar(40) PRIMARY KEY)"));
    }
    void* lib = Ready(Settings(connect) +
                      "[Type]\n1=U\n999=Probe\n"
                      "[Type/U]\nSQL=INSERT INTO uniq (session) VALUES (@Acct-Session-Id/40s)\n");
    ASSERT_NE(lib, nullptr);
    HostRequest r = Record("dup");
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 0);
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), -1) << "the record was not written";
    EXPECT_EQ(fx.host.Log().Count("Failed executing SQL statement"), 1u);
    // A different key is needed, as dup would violate the primary key again. The polling ends at
    // the first 0, so this record is written once; until the connection is back the calls are
    // refused.
    HostRequest other = Record("other");
    EXPECT_TRUE(PluginFixture::WaitUntil([&] { return fx.plugin.ProcessRequest(lib, other, 1) == 0; }))
        << "written again after the reconnection";
    EXPECT_GE(fx.host.Log().Count("Disconnected from database"), 1u);
}

TEST_F(VantreckTest, HostFailuresOfFiltersAndEnumeration) {
    const std::string types = "[Type]\n1=S\n999=Probe\n"
                              "[Type/S]\nSQL=INSERT INTO acct (type) VALUES (%Type/32s)\n";
    // The fault hits both statements, S and Probe, hence two log lines. Ready then returns at
    // once, because type 999 has no statement and is answered 0.
    fx.host.faults.createFilter = 5;
    void* noFilter = Ready(Settings(connect) + types);
    ASSERT_NE(noFilter, nullptr) << "the library loads without statements";
    EXPECT_EQ(fx.host.Log().Count("Failed creating filter (5)"), 2u);
    HostRequest r;
    EXPECT_EQ(fx.plugin.ProcessRequest(noFilter, r, 1), 0) << "the type has no statement";
    EXPECT_TRUE(Rows("SELECT type FROM acct").empty());
    fx.host.faults.createFilter = 0;
    void* lib = Ready(Settings(connect) + types);
    ASSERT_NE(lib, nullptr);
    // Set after Ready, whose probe goes through ProcessRequest too. The host's own code, 9, must
    // come back unchanged.
    fx.host.faults.enumerate = 9;
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 9);
    EXPECT_EQ(fx.host.Log().Count("Failed doing filter enumeration"), 1u);
    fx.host.faults.enumerate = 0;
    // The pool holds one request by default, so one lost by the failed call would make this call
    // wait and answer -3.
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 0) << "the request went back to the pool";
}

TEST_F(VantreckTest, NotConnectedAnswersMinusOneAndDestroyIsPrompt) {
    ASSERT_TRUE(dbtest::PgAvailable());
    // Created without Ready, since the probe could never be answered 0 here. Type 1 needs a real
    // statement, or the call would be answered 0 instead of -1.
    void* lib = fx.Create(Settings(dbtest::PgDeadConnect(), "WaitReconnect=30") +
                          "[Type]\n1=S\n[Type/S]\nSQL=INSERT INTO acct (type) VALUES (%Type/32s)\n");
    ASSERT_NE(lib, nullptr);
    ASSERT_TRUE(fx.host.WaitForStatuses(1, 5000));
    EXPECT_EQ(fx.host.Statuses()[0], "Initial SQL connect attempt failed");
    HostRequest r;
    // One second covers the refusal and the destruction together. A call that waited out
    // ConcurrentTimeout=2 would already exceed it.
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), -1);
    fx.Destroy(lib);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
}

TEST_F(VantreckTest, WritesIntoPostgreSql) {
    ASSERT_TRUE(dbtest::PgAvailable());
    std::string pg = dbtest::PgConnect();
    {
        dbtest::OdbcSession db(pg);
        // The result is ignored because the table doesn't exist on the first run. The shared
        // server may still hold it from an earlier one.
        db.Exec("DROP TABLE vantreck_acct");
        ASSERT_TRUE(db.Exec("CREATE TABLE vantreck_acct (type varchar(32), session varchar(40), "
                            "nas varchar(15), stamp timestamp, octets bigint)"))
            << db.Error();
    }
    void* lib = Ready(Settings(pg, "UTC=1\nMaxConcurrent=2") +
                      "[Type]\n1=S\n999=Probe\n[TypeNames]\n1=Start\n"
                      "[Type/S]\nSQL=INSERT INTO vantreck_acct VALUES (%Type, @Acct-Session-Id/40s, "
                      "%NASAddress, @Event-Timestamp/t, @Acct-Input-Octets/n64)\n");
    ASSERT_NE(lib, nullptr);
    HostRequest r = Record("pg-1");
    // 4000000000 is above 2147483647, the largest signed 32-bit integer, so it arrives whole only
    // through the 64-bit parameter and the bigint column.
    r.Nas(192, 168, 7, 9).Time("Event-Timestamp", kY2k).Integer("Acct-Input-Octets", 4000000000u);
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, r, 1), 0);
    // A value longer than its parameter is stored cut to the parameter's
    // length (here the column's, which would refuse it whole).
    const std::string session40 = "pg-2-" + std::string(35, 's');
    // The prefix has 5 characters and the filler 35, which makes 40; with CUT the value has 43,
    // and the last three must be gone from the stored row.
    HostRequest cut = Record(session40 + "CUT");
    cut.Nas(192, 168, 7, 9).Time("Event-Timestamp", kY2k).Integer("Acct-Input-Octets", 1);
    EXPECT_EQ(fx.plugin.ProcessRequest(lib, cut, 1), 0);
    dbtest::OdbcSession db(pg);
    auto rows = db.Query("SELECT type, session, nas, stamp, octets FROM vantreck_acct ORDER BY session");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (dbtest::Row{"Start", "pg-1", "192.168.7.9", "2000-01-01 00:00:00", "4000000000"}));
    EXPECT_EQ(rows[1], (dbtest::Row{"Start", session40, "192.168.7.9", "2000-01-01 00:00:00", "1"}));
}
