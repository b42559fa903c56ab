// The authentication plug-in end to end: the stand-in host loads it,
// authenticates users against SQLite (and PostgreSQL), and receives the
// stored password to check and the profile and full name to set.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plugintest.h"
#include "testenv.h"

using pluginhost::HostRequest;

namespace {
// Selects the columns in the order the plug-in assumes without a [Results] section: password,
// profile, full name.
const char kLookup[] = "SELECT pw, profile, fullname FROM users WHERE name = %name/32s";

// The text in more follows the SQL line, so it can add further keys to [Settings] or open a
// [Results] section.
std::string Config(const std::string& connect, const std::string& sql,
                   const std::string& more = "") {
    return "[Settings]\nConnect=" + connect +
           "\nWaitReconnect=1\nConnectTimeout=2\nConcurrentTimeout=2\nSQL=" + sql + "\n" + more;
}

class MirrowenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the file name, so each test has a database of its own.
        connect = dbtest::SqliteConnect(dbtest::TempPath(
            std::string("mirrowen-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"));
        dbtest::OdbcSession db(connect);
        ASSERT_TRUE(db.Exec("CREATE TABLE users (name varchar(32), pw varchar(32), "
                            "profile varchar(8), fullname varchar(64))"));
        ASSERT_TRUE(db.Exec("INSERT INTO users VALUES ('bob', 'secret', 'Gold', 'Bob Smith')"));
        // An acceptable user without profile and full name, for checking that NULL columns are not
        // handed to the host.
        ASSERT_TRUE(db.Exec("INSERT INTO users VALUES ('ann', 'pw', NULL, NULL)"));
        ASSERT_TRUE(db.Exec("INSERT INTO users VALUES ('nopw', NULL, 'Gold', 'No Password')"));
        // The profile has 18 characters in a column declared with 8. SQLite does not enforce the
        // declared length, so the full value is stored, and how much comes back depends on the
        // buffer length.
        ASSERT_TRUE(db.Exec("INSERT INTO users VALUES ('long', 'x', 'Profile-Name-Of-20', 'L')"));
    }
    // LibCreate, then waits until a lookup is answered (an unknown user: 1).
    void* Ready(const std::string& config, const std::string& method = "SQL") {
        int rc = 0;
        void* lib = fx.Create(config, method, &rc);
        EXPECT_NE(lib, nullptr) << "LibCreate returned " << rc;
        if (!lib)
            return nullptr;
        HostRequest probe;
        // Only -1, not connected, keeps the wait going. The answer to the unknown user leaves a
        // line in the log, so tests that count log lines take their starting count after this
        // call.
        EXPECT_TRUE(PluginFixture::WaitUntil([&] {
            return fx.plugin.Authenticate(lib, probe, "-", 1, "-") != -1;
        }));
        return lib;
    }
    int Auth(void* lib, HostRequest& r, const char* user, const char* password, int type = 1) {
        return fx.plugin.Authenticate(lib, r, user, type, password);
    }

    PluginFixture fx{MIRROWEN_PATH};
    std::string connect;
};
}  // namespace

TEST_F(MirrowenTest, AcceptsAndHandsBackProfileAndFullName) {
    void* lib = Ready(Config(connect, kLookup));
    ASSERT_NE(lib, nullptr);
    auto methods = fx.host.Methods();
    ASSERT_EQ(methods.size(), 1u);
    EXPECT_EQ(methods[0].name, "SQL");
    EXPECT_EQ(methods[0].zero, 0);
    EXPECT_EQ(methods[0].caseFlag, 1) << "UpperCaseName 0";
    HostRequest r;
    EXPECT_EQ(Auth(lib, r, "bob", "secret"), 0);
    EXPECT_EQ(r.Profile(), "Gold");
    EXPECT_EQ(r.UserFullName(), "Bob Smith");
    // The last check is the one for bob.
    auto checks = fx.host.PasswordChecks();
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back().stored, "secret");
    EXPECT_EQ(checks.back().format, 1);
    EXPECT_EQ(checks.back().last, -1);
}

// Covers the rejections that come from the host, from a missing row and from a NULL password. In
// none of them may the profile or full name reach the host.
TEST_F(MirrowenTest, RejectionsAndWhatTheyLeaveAlone) {
    void* lib = Ready(Config(connect, kLookup));
    ASSERT_NE(lib, nullptr);
    struct Case {
        const char* user;
        const char* password;
        int result;
        const char* why;
    } cases[] = {
        {"bob", "wrong", pluginhost::kPasswordRejected, "the host's answer is passed back"},
        {"nobody", "x", 1, "unknown user"},
        {"nopw", "x", 1, "NULL stored password"},
        {"bob'--", "secret", 1, "a name full of SQL finds nobody"},
    };
    // Taken after Ready, whose probe for an unknown user has already logged this message.
    const size_t failedBefore = fx.host.Log().Count("Failed executing SQL statement");
    for (const Case& c : cases) {
        HostRequest r;
        EXPECT_EQ(Auth(lib, r, c.user, c.password), c.result) << c.why;
        EXPECT_FALSE(r.Profile().has_value()) << c.why;
        EXPECT_FALSE(r.UserFullName().has_value()) << c.why;
    }
    // A query that finds no row is logged as a failed execution. The wrong password and the NULL
    // password both find a row and add nothing.
    EXPECT_EQ(fx.host.Log().Count("Failed executing SQL statement") - failedBefore, 2u)
        << "the unknown user and the name full of SQL";
    // An accepted user this time, so the empty profile comes from the NULL column and not from a
    // rejection.
    HostRequest ann;
    EXPECT_EQ(Auth(lib, ann, "ann", "pw"), 0);
    EXPECT_FALSE(ann.Profile().has_value()) << "a NULL profile leaves the host's untouched";
    EXPECT_FALSE(ann.UserFullName().has_value());
}

TEST_F(MirrowenTest, LookupRightAfterLibCreateIsAnswered) {
    // LibCreate returns once the first attempt is over; after a good one
    // the library is connected by then. Several rounds, since a library
    // that sets itself connected only after returning loses the race in
    // some of them.
    for (int round = 0; round < 20; ++round) {
        // Created directly and not through Ready, which would wait for the connection and hide the
        // race.
        void* lib = fx.Create(Config(connect, kLookup));
        ASSERT_NE(lib, nullptr);
        HostRequest r;
        EXPECT_EQ(Auth(lib, r, "bob", "secret"), 0) << "round " << round;
        fx.Destroy(lib);
    }
    // Exactly one status per round: neither a second attempt nor the destruction may add a line.
    EXPECT_EQ(fx.host.Statuses(), std::vector<std::string>(20, "SQL connection established"));
}

// Repeats one lookup on the same library, so that a result left open or a value kept from the
// previous execution would show from the second round on. Both drivers are tried, since they may
// differ in this.
TEST_F(MirrowenTest, TenLookupsInARowOfOneUserAllAccept) {
    ASSERT_TRUE(dbtest::PgAvailable());
    const std::string pg = dbtest::PgConnect();
    {
        dbtest::OdbcSession db(pg);
        // The result is ignored because the table does not exist on a first run.
        db.Exec("DROP TABLE mirrowen_repeat");
        ASSERT_TRUE(db.Exec("CREATE TABLE mirrowen_repeat (name varchar(32), pw varchar(32), "
                            "profile varchar(8), fullname varchar(64))"));
        ASSERT_TRUE(db.Exec("INSERT INTO mirrowen_repeat VALUES ('bob', 'secret', 'Gold', 'Bob Smith')"));
    }
    const struct {
        const char* backend;
        std::string connect;
        const char* table;
    } backends[] = {{"SQLite", connect, "users"}, {"PostgreSQL", pg, "mirrowen_repeat"}};
    for (const auto& b : backends) {
        void* lib = Ready(Config(b.connect, std::string("SELECT pw, profile, fullname FROM ") +
                                                b.table + " WHERE name = %name/32s"));
        ASSERT_NE(lib, nullptr) << b.backend;
        for (int i = 0; i < 10; ++i) {
            // A new request each time, so the full name checked below must come from this lookup.
            HostRequest r;
            EXPECT_EQ(Auth(lib, r, "bob", "secret"), 0) << b.backend << " lookup " << i;
            EXPECT_EQ(r.UserFullName(), "Bob Smith") << b.backend << " lookup " << i;
        }
        fx.Destroy(lib);
    }
}

TEST_F(MirrowenTest, LookupValueLongerThanItsParameterIsRejectedUnrun) {
    // A value cut to its parameter's length would look up the user whose
    // name is the cut part: 64 a's and "EXTRA" with the password of the user
    // named by exactly 64 a's.
    ASSERT_TRUE(dbtest::PgAvailable());
    const std::string pg = dbtest::PgConnect();
    const std::string a64(64, 'a');
    const auto seed = [&](const std::string& connect, const std::string& table) {
        dbtest::OdbcSession db(connect);
        db.Exec("DROP TABLE " + table);
        ASSERT_TRUE(db.Exec("CREATE TABLE " + table + " (name varchar(80), pw varchar(32), "
                            "profile varchar(8), fullname varchar(64))"))
            << db.Error();
        ASSERT_TRUE(db.Exec("INSERT INTO " + table + " VALUES ('" + a64 + "', 'pw64', 'Gold', 'Sixty-Four')"));
        ASSERT_TRUE(db.Exec("INSERT INTO " + table + " VALUES ('bob', 'secret', 'Gold', 'Bob Smith')"));
    };
    const struct {
        const char* backend;
        std::string connect;
        const char* table;
    } backends[] = {{"SQLite", connect, "long_users"}, {"PostgreSQL", pg, "mirrowen_long"}};
    const char* const queries[] = {
        "SELECT pw, profile, fullname FROM %s WHERE name = %%name/64s",
        "SELECT pw, profile, fullname FROM %s WHERE name = %%name/64s AND pw = %%password/8s",
    };
    const struct Case {
        int query;  // into queries
        std::string user;
        const char* password;
        const char* fullName;  // NULL: rejected, with the message
        const char* message;
    } cases[] = {
        {0, a64, "pw64", "Sixty-Four", nullptr},
        {0, a64 + "a", "pw64", nullptr, "Value of %name is 65 bytes, longer than its length 64"},
        {0, a64 + "EXTRA", "pw64", nullptr, "Value of %name is 69 bytes, longer than its length 64"},
        {0, std::string(300, 'a'), "pw64", nullptr, "Value of %name is 300 bytes, longer than its length 64"},
        {0, "bob", "secret", "Bob Smith", nullptr},
        {0, a64, "pw64", "Sixty-Four", nullptr},
        {1, a64, "pw64", "Sixty-Four", nullptr},
        {1, a64 + "EXTRA", "pw64", nullptr, "Value of %name is 69 bytes, longer than its length 64"},
        {1, "bob", "secret", "Bob Smith", nullptr},
    };
    for (const auto& b : backends) {
        ASSERT_NO_FATAL_FAILURE(seed(b.connect, b.table));
        void* libs[2];
        for (int q = 0; q < 2; ++q) {
            char sql[160];
            snprintf(sql, sizeof sql, queries[q], b.table);
            libs[q] = Ready(Config(b.connect, sql));
            ASSERT_NE(libs[q], nullptr) << b.backend << " " << sql;
        }
        for (const Case& c : cases) {
            const std::string what = std::string(b.backend) + " query " + std::to_string(c.query) +
                                     " user of " + std::to_string(c.user.size()) + " characters";
            const size_t checksBefore = fx.host.PasswordChecks().size();
            const size_t failedBefore = fx.host.Log().Count("Failed executing SQL statement");
            const size_t messagesBefore = c.message ? fx.host.Log().Count(c.message) : 0;
            HostRequest r;
            if (c.fullName) {
                EXPECT_EQ(Auth(libs[c.query], r, c.user.c_str(), c.password), 0) << what;
                EXPECT_EQ(r.UserFullName(), c.fullName) << what;
                continue;
            }
            EXPECT_EQ(Auth(libs[c.query], r, c.user.c_str(), c.password), 1) << what;
            const auto logged = fx.host.Log().Matching(c.message);
            EXPECT_EQ(logged.size(), messagesBefore + 1) << what;
            EXPECT_TRUE(!logged.empty() && logged.back().level == 0) << what << ": logged at level 0";
            EXPECT_EQ(fx.host.PasswordChecks().size(), checksBefore) << what << ": nothing was looked up";
            EXPECT_EQ(fx.host.Log().Count("Failed executing SQL statement"), failedBefore) << what;
            EXPECT_FALSE(r.Profile().has_value()) << what;
        }
        for (void* lib : libs)
            fx.Destroy(lib);
    }
}

// With %password in the query the database compares the password, so the plug-in needs it in clear
// text and must reject other records without running the query.
TEST_F(MirrowenTest, PasswordQueryNeedsAClearTextRecord) {
    void* lib = Ready(Config(connect, "SELECT pw, profile FROM users WHERE name = %name/32s AND pw = %password/32s"));
    ASSERT_NE(lib, nullptr);
    // Both counts are taken after Ready, so that its probe is not included.
    size_t checksBefore = fx.host.PasswordChecks().size();
    size_t logBefore = fx.host.Log().Entries().size();
    HostRequest r;
    EXPECT_EQ(Auth(lib, r, "bob", "secret", /*type*/ 2), 1);
    EXPECT_EQ(fx.host.PasswordChecks().size(), checksBefore) << "the database was not asked";
    EXPECT_EQ(fx.host.Log().Entries().size(), logBefore);
    EXPECT_EQ(Auth(lib, r, "bob", "secret"), 0);
    // The wrong password matches no row, so the result is the plug-in's own 1 and not the host's
    // kPasswordRejected.
    EXPECT_EQ(Auth(lib, r, "bob", "wrong"), 1) << "no row";
}

// Without %password nothing has to be bound from the record, so a record of type 2 reaches the
// host too, and the host's answer comes back unchanged.
TEST_F(MirrowenTest, NameOnlyQueryPassesEveryRecordTypeToTheHost) {
    // 3 is the other accepted format and must arrive at the host's check as it is.
    void* lib = Ready(Config(connect, kLookup, "PasswordFormat=3\n"));
    ASSERT_NE(lib, nullptr);
    HostRequest r;
    EXPECT_EQ(Auth(lib, r, "bob", "secret", 2), pluginhost::kPasswordFormUnsupported);
    auto checks = fx.host.PasswordChecks();
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back().recordType, 2);
    EXPECT_EQ(checks.back().format, 3);
    EXPECT_EQ(checks.back().stored, "secret");
}

TEST_F(MirrowenTest, ResultColumnsDefaultsNumbersAndMinimumLengths) {
    // In the second case Password=3 leaves columns 1 and 2 to the profile and the full name. In
    // the third and fourth, "x" and "0" are no column numbers, so the full name takes the one
    // column left, 3 and then 1. Without a minimum length the profile is cut to the declared 8
    // characters; "/64s" and "/20" make room for all 18.
    struct Case {
        const char* sql;
        const char* results;
        const char* profile;
    } cases[] = {
        {"SELECT pw, profile, fullname FROM users WHERE name = %name/32s", "", "Profile-"},
        {"SELECT profile, fullname, pw FROM users WHERE name = %name/32s", "[Results]\nPassword=3\n",
         "Profile-"},
        {"SELECT pw, profile, fullname FROM users WHERE name = %name/32s",
         "[Results]\nPassword=1\nProfile=2/64s\nFullName=x\n", "Profile-Name-Of-20"},
        {"SELECT fullname, pw, profile FROM users WHERE name = %name/32s",
         "[Results]\nPassword=2\nProfile=3/20\nFullName=0\n", "Profile-Name-Of-20"},
    };
    for (const Case& c : cases) {
        void* lib = Ready(Config(connect, c.sql, c.results));
        ASSERT_NE(lib, nullptr) << c.results;
        HostRequest r;
        EXPECT_EQ(Auth(lib, r, "long", "x"), 0) << c.results;
        // Comparing the text checks both the column chosen and its buffer length.
        EXPECT_EQ(r.Profile(), c.profile) << c.results;
        EXPECT_EQ(r.UserFullName(), "L") << c.results;
        fx.Destroy(lib);
    }
}

// First the ways LibCreate fails, then settings that are corrected or passed on while the library
// still loads.
TEST_F(MirrowenTest, LoadFailuresAndSettings) {
    struct Case {
        const char* sql;
        const char* message;
    } failures[] = {
        {"", "SQL statement is empty."},
        {"SELECT pw FROM users WHERE name = %user", "SQL statement parameter has invalid name: %user"},
        {"SELECT pw FROM users WHERE name = %name/x", "SQL statement parameter has invalid data type: %name/x"},
    };
    for (const Case& c : failures) {
        int rc = 0;
        EXPECT_EQ(fx.Create(Config(connect, c.sql), "SQL", &rc), nullptr) << c.sql;
        EXPECT_EQ(rc, -1);
        // The log is shared by all cases, and each message differs, so each must appear exactly
        // once.
        EXPECT_EQ(fx.host.Log().Count(c.message), 1u) << c.message;
    }
    fx.host.faults.registerMethod = 4;
    int rc = 0;
    EXPECT_EQ(fx.Create(Config(connect, kLookup), "SQL-Users", &rc), nullptr);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(fx.host.Log().Count("Unable to register authentication method (SQL-Users)."), 1u);
    // Cleared again, or the library created below would be refused as well.
    fx.host.faults.registerMethod = 0;
    // Each failure above happened before Begin, so no connection attempt was made and no status
    // reported.
    EXPECT_TRUE(fx.host.Statuses().empty()) << "no worker was started";

    void* lib = Ready(Config(connect, kLookup, "PasswordFormat=2\nUpperCaseName=1\n"), "Upper");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(fx.host.Log().Count("Invalid password format 2 specified; clear text password assumed"), 1u);
    // The newest method is the one just registered.
    EXPECT_EQ(fx.host.Methods().back().caseFlag, 0) << "UpperCaseName 1";
    HostRequest r;
    EXPECT_EQ(Auth(lib, r, "bob", "secret"), 0);
    // The invalid 2 was replaced, so the host sees 1.
    EXPECT_EQ(fx.host.PasswordChecks().back().format, 1);
}

TEST_F(MirrowenTest, FurtherEntriesAndNotConnected) {
    ASSERT_TRUE(dbtest::PgAvailable());
    // Ready would wait here for a connection that never comes, so the library is created directly.
    void* lib = fx.Create(Config(dbtest::PgDeadConnect(), kLookup, "WaitReconnect=30\n"));
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(fx.plugin.Entry4(lib), 1);
    fx.plugin.Entry5(lib);
    HostRequest r;
    // No connection has been made, so the lookup is answered with -1.
    EXPECT_EQ(Auth(lib, r, "bob", "secret"), -1);
    auto t0 = std::chrono::steady_clock::now();
    // The worker is between attempts at this point; destroying the library must end that wait
    // early instead of sitting it out.
    fx.Destroy(lib);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
}

// Binds two parameters in one query against a server database, with room for two lookups at once.
TEST_F(MirrowenTest, LooksUpInPostgreSql) {
    ASSERT_TRUE(dbtest::PgAvailable());
    std::string pg = dbtest::PgConnect();
    {
        // The block closes the session before the plug-in connects.
        dbtest::OdbcSession db(pg);
        db.Exec("DROP TABLE mirrowen_users");
        ASSERT_TRUE(db.Exec("CREATE TABLE mirrowen_users (name varchar(32), pw varchar(32), "
                            "profile varchar(32), fullname varchar(64))"));
        ASSERT_TRUE(db.Exec("INSERT INTO mirrowen_users VALUES ('carol', 'c4rol', 'Silver', 'Carol Jones')"));
    }
    void* lib = Ready(Config(pg, "SELECT pw, profile, fullname FROM mirrowen_users WHERE name = %name/32s "
                                 "AND pw = %password/32s", "MaxConcurrent=2\n"));
    ASSERT_NE(lib, nullptr);
    HostRequest r;
    EXPECT_EQ(Auth(lib, r, "carol", "c4rol"), 0);
    EXPECT_EQ(r.Profile(), "Silver");
    EXPECT_EQ(r.UserFullName(), "Carol Jones");
    HostRequest bad;
    // The password is bound as a value and never becomes part of the SQL, so its quotes are
    // compared literally and no row is found.
    EXPECT_EQ(Auth(lib, bad, "carol", "' OR '1'='1"), 1);
}
