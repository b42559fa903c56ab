// The plug-ins' exports and entry tables, loaded by the stand-in host the
// way the server loads them (natively, and the DLLs under Wine).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "plugin.h"
#if !defined(_WIN32)
#include "testenv.h"
#endif

using namespace pluginhost;

namespace {
const char kAcctConfig[] =
    "[Settings]\nConnect=%s\nWaitReconnect=30\nConnectTimeout=2\n"
    "[Type]\n1=S\n[Type/S]\nSQL=INSERT INTO entry_acct (session) VALUES (@Acct-Session-Id/40s)\n";
// The text passes through snprintf in WithConnect, so the doubled percent sign reaches the plug-in
// as %name/32s.
const char kAuthConfig[] =
    "[Settings]\nConnect=%s\nWaitReconnect=30\nConnectTimeout=2\n"
    "SQL=SELECT pw FROM entry_users WHERE name = %%name/32s\n";

// The entry count also tells the plug-ins apart: 3 means accounting and 5 authentication, which
// Ask and the tests rely on.
struct PluginCase {
    const char* path;
    int second;  // GetApiVersion's second number
    int slot;    // the registration slot
    uint32_t entries;
    const char* refusal;
    const char* config;  // a library's configuration, %s for the connect text
};

const PluginCase kPlugins[] = {
    {VANTRECK_PATH, 3, 23, 3, "Unable to register external accounting library", kAcctConfig},
    {MIRROWEN_PATH, 2, 8, 5, "Unable to register external SQL database authentication library", kAuthConfig},
};

// A failed ASSERT leaves only this helper. A caller that must stop as well wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void LoadOrFail(Plugin& p, const char* path) {
    std::string error;
    ASSERT_TRUE(p.Load(path, &error)) << path << ": " << error;
}

// Loaded and initialised, as every test of a library wants it.
void LoadAndInit(Plugin& p, const char* path) {
    ASSERT_NO_FATAL_FAILURE(LoadOrFail(p, path));
    ASSERT_EQ(p.Init(), 0) << path;
}

// One request to the library: the accounting entry for the accounting
// plug-in, bob's authentication for the other.
int Ask(Plugin& p, const PluginCase& c, void* lib, HostRequest& r) {
    // Type 1 is the one that kAcctConfig maps to section S and its INSERT; bob and pw match the
    // row inserted by the database test.
    return c.entries == 3 ? p.ProcessRequest(lib, r, 1) : p.Authenticate(lib, r, "bob", 1, "pw");
}
}  // namespace

TEST(PluginEntry, VersionsAndRegisteredTables) {
    for (const PluginCase& c : kPlugins) {
        Host host;
        // Declared after the host and therefore destroyed before it.
        Plugin p(host);
        LoadOrFail(p, c.path);
        int first = 0, second = 0;
        // Asked before Init, so the version numbers must not depend on the host table that Init
        // hands over.
        EXPECT_EQ(p.ApiVersion(&first, &second), 0);
        EXPECT_EQ(first, 3) << c.path;
        EXPECT_EQ(second, c.second) << c.path;
        ASSERT_EQ(p.Init(), 0) << c.path;
        EXPECT_EQ(host.Registrations(), 1);
        EXPECT_EQ(host.RegisteredSlot(), c.slot) << c.path;
        EXPECT_EQ(p.EntryCount(), c.entries) << c.path;
        for (uint32_t i = 0; i < c.entries; ++i)
            EXPECT_NE(p.Entry(i), nullptr) << c.path << " entry " << i;
        // A successful registration has to stay silent; only a refusal is logged.
        EXPECT_TRUE(host.Log().Entries().empty());
        p.Terminate();
    }
}

TEST(PluginEntry, RefusedRegistrationReturnsTheHostsCode) {
    for (const PluginCase& c : kPlugins) {
        Host host;
        // An arbitrary non-zero code, which Init must pass on unchanged. The refusal text can
        // still reach the log because ModuleRegister stores the table and context before it
        // registers.
        host.faults.registerLibrary = 77;
        Plugin p(host);
        LoadOrFail(p, c.path);
        EXPECT_EQ(p.Init(), 77) << c.path;
        auto log = host.Log().Entries();
        ASSERT_EQ(log.size(), 1u) << c.path;
        EXPECT_EQ(log[0].level, 0);
        EXPECT_EQ(log[0].text, c.refusal);
    }
}

TEST(PluginEntry, DestroyNullAndTheFurtherAuthenticationEntries) {
    for (const PluginCase& c : kPlugins) {
        Host host;
        Plugin p(host);
        ASSERT_NO_FATAL_FAILURE(LoadAndInit(p, c.path));
        // Destroying a null library must be harmless, as deleting a null pointer is.
        p.Destroy(nullptr);
        if (c.entries == 5) {
            int marker = 0;
            // Entries 4 and 5 exist only in the authentication table. The first answers 1, and the
            // marker shows that neither writes through the pointer it is given.
            EXPECT_EQ(p.Entry4(&marker), 1);
            p.Entry5(&marker);
            EXPECT_EQ(marker, 0);
        }
        EXPECT_TRUE(host.Log().Entries().empty());
        p.Terminate();
    }
}

namespace {
std::string WithConnect(const char* format, const std::string& connect) {
    char text[1024];
    // The format must hold exactly one %s; a result longer than 1023 characters would be cut.
    snprintf(text, sizeof text, format, connect.c_str());
    return text;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

// Without a database (under Wine none is reachable): LibCreate returns after
// the first attempt, requests answer "not connected", LibDestroy is prompt
// during the back-off, and a failing Load leaves *out untouched.
TEST(PluginEntry, LibrariesWithoutADatabase) {
    for (const PluginCase& c : kPlugins) {
        Host host;
        Plugin p(host);
        ASSERT_NO_FATAL_FAILURE(LoadAndInit(p, c.path));
        host.Config().SetText("lib.ini", WithConnect(c.config, "DRIVER={No Such Driver}"));
        void* lib = nullptr;
        auto t0 = std::chrono::steady_clock::now();
        ASSERT_EQ(p.Create("lib.ini", "SQL", &lib), 0) << c.path;
        ASSERT_NE(lib, nullptr);
        // ConnectTimeout is 2 seconds, so 5 leaves room for one attempt but not for the 30-second
        // WaitReconnect pause.
        EXPECT_LT(Seconds(t0), 5.0);
        ASSERT_TRUE(host.WaitForStatuses(1, 5000));
        EXPECT_EQ(host.Statuses()[0], "Initial SQL connect attempt failed") << c.path;
        HostRequest r;
        EXPECT_EQ(Ask(p, c, lib, r), -1) << c.path;
        t0 = std::chrono::steady_clock::now();
        p.Destroy(lib);
        // The library is inside its 30-second back-off by now, so finishing within a second proves
        // that Destroy interrupts the wait instead of sitting it out.
        EXPECT_LT(Seconds(t0), 1.0) << c.path;
        // Filters the library created at the host must have been released by Destroy.
        EXPECT_EQ(host.LiveFilters(), 0);
        p.Terminate();
    }
}

TEST(PluginEntry, FailingLoadLeavesTheOutputUntouched) {
    Host host;
    Plugin p(host);
    ASSERT_NO_FATAL_FAILURE(LoadAndInit(p, MIRROWEN_PATH));
    host.Config().SetText("bad.ini", "[Settings]\nSQL=SELECT pw FROM users WHERE name = %nobody\n");
    // A recognisable non-null value that is only compared, never dereferenced. CreateLibrary
    // stores the new pointer only after Load has returned 0, so it must survive the failure.
    void* lib = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(p.Create("bad.ini", "SQL", &lib), -1);
    EXPECT_EQ(lib, reinterpret_cast<void*>(0x1234));
    // No status text means that Load gave up before reporting any connection attempt.
    EXPECT_TRUE(host.Statuses().empty());
}

#if !defined(_WIN32)
// With a database: only level-0 messages reach the host's log, although the
// connection, preparation and execution produce level-1 and level-2 ones.
TEST(PluginEntry, OnlyLevelZeroMessagesReachTheHost) {
    std::string db = dbtest::TempPath("entry.db");
    {
        // The inner block ends this session before a plug-in opens the same database file. Both
        // tables are made here because the two plug-ins share it.
        dbtest::OdbcSession s(dbtest::SqliteConnect(db));
        ASSERT_TRUE(s.Exec("CREATE TABLE entry_acct (session varchar(40))")) << s.Error();
        ASSERT_TRUE(s.Exec("CREATE TABLE entry_users (name varchar(32), pw varchar(32))"));
        ASSERT_TRUE(s.Exec("INSERT INTO entry_users VALUES ('bob', 'pw')"));
    }
    for (const PluginCase& c : kPlugins) {
        Host host;
        Plugin p(host);
        ASSERT_NO_FATAL_FAILURE(LoadAndInit(p, c.path));
        host.Config().SetText("lib.ini", WithConnect(c.config, dbtest::SqliteConnect(db)));
        void* lib = nullptr;
        ASSERT_EQ(p.Create("lib.ini", "SQL", &lib), 0);
        ASSERT_TRUE(host.WaitForStatuses(1, 5000));
        EXPECT_EQ(host.Statuses()[0], "SQL connection established");
        HostRequest r;
        // Fills the @Acct-Session-Id parameter of the accounting INSERT; the authentication query
        // uses only the user name.
        r.Text("Acct-Session-Id", "e1");
        bool answered = false;
        // The status text may arrive before the library answers requests, so the request is
        // repeated up to 100 times, 10 ms apart, which adds at most about a second of sleep.
        for (int i = 0; i < 100 && !answered; ++i) {
            int rc = Ask(p, c, lib, r);
            answered = rc == 0;
            if (!answered)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(answered);
        // Destroyed before the log is read, so messages from the shutdown are checked too.
        p.Destroy(lib);
        auto log = host.Log().Entries();
        // Without this check an empty log would let the loop below pass without testing anything.
        EXPECT_FALSE(log.empty());
        for (const auto& e : log)
            EXPECT_EQ(e.level, 0) << e.text;
    }
}
#endif
