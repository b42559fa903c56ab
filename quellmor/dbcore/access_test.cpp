// The worker thread of CAccess against real ODBC: the first attempt's
// status, the back-off doubling from WaitReconnect to MaxWaitReconnect, the
// delay counted from before the teardown, and prompt stops. Runs under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "access.h"
#include "hostbinding.h"
#include "testenv.h"

namespace {
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A library object whose pools are scripted: OpenAll fails while failOpen is
// set, and each attempt that reaches it is timed.
class CTestAccess : public CAccess {
public:
    // The text is copied with strdup because the CDbConnect destructor releases m_pszConnect with
    // free.
    CTestAccess(const std::string& connect, int waitReconnect, int maxWaitReconnect,
                int connectTimeout = 20) {
        m_pszConnect = strdup(connect.c_str());
        m_nReconnectMin = waitReconnect;
        m_nReconnectMax = maxWaitReconnect;
        m_nConnectTimeout = connectTimeout;
    }
    // The worker calls this class's OpenAll, CloseAll and CancelAll, so it has to be gone before
    // the derived part is destroyed; the End in the base destructor would come too late for that.
    ~CTestAccess() override { End(); }

    int OpenAll() override {
        {
            // The lock covers only the push, so the test thread can read the attempts while this
            // one sleeps below.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_attempts.push_back(SecondsSince(m_start));
        }
        if (slowOpenMs.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(slowOpenMs.load()));
            slowOpenDone = true;
        }
        return failOpen.load() ? -1 : 0;
    }
    void CloseAll() override {}
    void CancelAll() override {}

    std::vector<double> Attempts() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_attempts;
    }
    // True means that the nth attempt has entered OpenAll, not that it is over: the time is
    // recorded before any sleep and before the result is known.
    bool WaitForAttempts(size_t n, double seconds) {
        auto t0 = Clock::now();
        while (Attempts().size() < n) {
            if (SecondsSince(t0) > seconds)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool WaitConnected(double seconds) {
        auto t0 = Clock::now();
        while (!IsConnected()) {
            if (SecondsSince(t0) > seconds)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // End reads this value on the thread that calls it, not the worker, so a test may change it
    // while the worker runs.
    void SetEndWait(uint32_t ms) { m_nEndWaitMs = ms; }
    double Now() const { return SecondsSince(m_start); }

    std::atomic<bool> failOpen{false};
    std::atomic<int> slowOpenMs{0};
    std::atomic<bool> slowOpenDone{false};

private:
    std::mutex m_mutex;
    std::vector<double> m_attempts;
    Clock::time_point m_start = Clock::now();
};

std::string SqliteFile(const char* name) {
    return dbtest::SqliteConnect(dbtest::TempPath(name));
}

// Gaps between attempts are the delay plus the wait's 100 ms slack, plus
// scheduling; a sanitized build on a loaded machine adds some more.
void ExpectGap(double gap, double delay) {
    // A delay of 1 s accepts gaps from 0.95 s to 1.9 s.
    EXPECT_GE(gap, delay - 0.05);
    EXPECT_LE(gap, delay + 0.9);
}
}  // namespace

TEST(Access, GoodConnectionReportsOnceAndStopsCleanly) {
    // Declared before the library object, so the host outlives it and still receives what the
    // worker logs while it is being stopped.
    BoundHost bound;
    auto lib = std::make_unique<CTestAccess>(SqliteFile("access-good.db"), 1, 4);
    ASSERT_EQ(lib->Begin(), 0);
    ASSERT_TRUE(bound.host.WaitForStatuses(1, 5000));
    EXPECT_TRUE(bound.host.Log().WaitFor("Connected to database", 1, 5000));
    auto t0 = Clock::now();
    // Destroying the object here, not at the end of the scope, lets the test time the stop and
    // then check the disconnect message.
    lib.reset();
    EXPECT_LT(SecondsSince(t0), 1.0);
    EXPECT_EQ(bound.host.Statuses(), std::vector<std::string>{"SQL connection established"});
    EXPECT_EQ(bound.host.Log().Count("Disconnected from database"), 1u);
    for (const auto& e : bound.host.Log().Entries())
        EXPECT_EQ(e.level, 0) << e.text;
}

TEST(Access, BeginReturnsConnectedAfterAGoodFirstAttemptOnly) {
    // Several rounds of each: a worker that sets the flag only after it
    // released Begin loses the race in some of them.
    for (bool good : {true, false}) {
        for (int round = 0; round < 20; ++round) {
            BoundHost bound;
            // A reconnect delay of 30 s keeps a second attempt out of the round, so both flag
            // checks see the outcome of the first.
            CTestAccess lib(SqliteFile("access-begin.db"), 30, 0);
            lib.failOpen = !good;
            ASSERT_EQ(lib.Begin(), 0);
            EXPECT_EQ(lib.IsConnected(), good) << "round " << round;
            // The worker releases Begin before it sets the status, so the status may arrive a
            // little after Begin has returned.
            ASSERT_TRUE(bound.host.WaitForStatuses(1, 5000));
            EXPECT_EQ(bound.host.Statuses()[0],
                      good ? "SQL connection established" : "Initial SQL connect attempt failed");
            // Checked again once the status is in, to catch a flag that changes after Begin was
            // released.
            EXPECT_EQ(lib.IsConnected(), good) << "round " << round;
        }
    }
}

TEST(Access, BackoffDoublesToTheMaximumAndRestartsAfterRecovery) {
    BoundHost bound;
    CTestAccess lib(SqliteFile("access-backoff.db"), 1, 4);
    lib.failOpen = true;
    ASSERT_EQ(lib.Begin(), 0);
    // With delays of 1, 2, 4 and 4 s the first five attempts start at about 0, 1, 3, 7 and 11 s,
    // well inside the limit of 20 s.
    ASSERT_TRUE(lib.WaitForAttempts(5, 20));
    lib.failOpen = false;  // the sixth attempt, 4 s later, connects
    ASSERT_TRUE(lib.WaitForAttempts(6, 8));
    // The sixth attempt is counted when it enters OpenAll; the connected flag follows only after
    // OpenAll has returned.
    ASSERT_TRUE(lib.WaitConnected(3));
    // A database error: the teardown starts the delay at WaitReconnect again.
    lib.failOpen = true;
    // Taken before the error is raised, because the worker starts its delay as soon as it wakes,
    // ahead of the teardown.
    const double lostAt = lib.Now();
    lib.OnDatabaseError();
    ASSERT_TRUE(lib.WaitForAttempts(8, 8));

    auto a = lib.Attempts();
    ASSERT_EQ(a.size(), 8u);
    const double expected[] = {1, 2, 4, 4, 4};  // then the good connection
    for (size_t i = 0; i < 5; ++i)
        ExpectGap(a[i + 1] - a[i], expected[i]);
    // Measured from the loss and not from the sixth attempt, since the time spent connected is no
    // part of the delay. A good attempt resets the delay to 0, so the series starts again with 1 s
    // and 2 s.
    ExpectGap(a[6] - lostAt, 1);
    ExpectGap(a[7] - a[6], 2);
    EXPECT_EQ(bound.host.Statuses(), std::vector<std::string>{"Initial SQL connect attempt failed"});
}

TEST(Access, DelayAfterALossIsWaitReconnect) {
    BoundHost bound;
    CTestAccess lib(SqliteFile("access-loss.db"), 1, 4);
    ASSERT_EQ(lib.Begin(), 0);
    ASSERT_TRUE(lib.WaitConnected(5));
    lib.failOpen = true;
    const double lostAt = lib.Now();
    lib.OnDatabaseError();
    ASSERT_TRUE(lib.WaitForAttempts(2, 5));
    ExpectGap(lib.Attempts()[1] - lostAt, 1.0);
    EXPECT_EQ(bound.host.Statuses(), std::vector<std::string>{"SQL connection established"});
}

TEST(Access, DeadServerStatusOnceAndBeginReturns) {
    ASSERT_TRUE(dbtest::PgAvailable());
    BoundHost bound;
    auto t0 = Clock::now();
    CTestAccess lib(dbtest::PgDeadConnect(), 1, 0, 2);
    ASSERT_EQ(lib.Begin(), 0);
    EXPECT_LT(SecondsSince(t0), 3.0);
    ASSERT_TRUE(bound.host.WaitForStatuses(1, 3000));
    // MaxWaitReconnect 0: every delay is WaitReconnect.
    ASSERT_TRUE(bound.host.Log().WaitFor("SQLDriverConnect returned info", 3, 5000));
    auto tries = bound.host.Log().Matching("SQLDriverConnect returned info");
    for (size_t i = 1; i < tries.size(); ++i)
        ExpectGap((tries[i].ms - tries[i - 1].ms) / 1000.0, 1.0);
    EXPECT_EQ(bound.host.Statuses(), std::vector<std::string>{"Initial SQL connect attempt failed"});
    EXPECT_TRUE(lib.Attempts().empty()) << "no pool is opened without a connection";
    EXPECT_GE(bound.host.Log().Count("diag 1: state = "), 1u);
    // ReportDiagnostics stops after nine records, so a tenth must not appear.
    EXPECT_EQ(bound.host.Log().Count("diag 10:"), 0u);
}

TEST(Access, EndDuringTheBackoffIsPrompt) {
    ASSERT_TRUE(dbtest::PgAvailable());
    BoundHost bound;
    auto lib = std::make_unique<CTestAccess>(dbtest::PgDeadConnect(), 20, 300, 2);
    ASSERT_EQ(lib->Begin(), 0);
    // Gives the worker time to finish its failed first attempt and enter the 20 s delay, where the
    // stop has to reach it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto t0 = Clock::now();
    lib.reset();
    EXPECT_LT(SecondsSince(t0), 1.0);
    EXPECT_EQ(bound.host.Log().Count("SQLDriverConnect returned info"), 1u)
        << "no further attempt after the stop";
}

TEST(Access, EndKeepsWaitingForAWorkerThatOutlastsTheLimit) {
    BoundHost bound;
    CTestAccess lib(SqliteFile("access-slow.db"), 1, 0);
    lib.failOpen = true;
    ASSERT_EQ(lib.Begin(), 0);
    lib.slowOpenMs = 1500;  // the next attempt, in 1 s, hangs in OpenAll
    // Returns as the second attempt is recorded, just before its sleep of 1.5 s, so End is called
    // while the worker hangs in OpenAll.
    ASSERT_TRUE(lib.WaitForAttempts(2, 5));
    lib.SetEndWait(200);
    auto t0 = Clock::now();
    lib.End();
    EXPECT_TRUE(lib.slowOpenDone) << "End returned while the worker still ran";
    // Far above the 200 ms limit: End must have gone on to join the thread and sat out most of the
    // 1.5 s sleep.
    EXPECT_GE(SecondsSince(t0), 1.0);
    EXPECT_EQ(bound.host.Log().Count("has not ended after 200 ms; still waiting for it"), 1u);
}
