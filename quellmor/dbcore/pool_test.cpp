// Request pools against PostgreSQL, with pg_sleep to hold requests busy:
// waiting for a free request or timing out, no pool without requests, -1 at
// once during a teardown, new requests after a reconnection, and a stop
// that cancels a running query. Runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "hostbinding.h"
#include "testenv.h"
#include "testlibrary.h"

namespace {
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs the statement once on its own thread; result and duration after join.
struct Runner {
    explicit Runner(CStatement* st)
        : thread([this, st] {
              // The clock starts before the lease, so seconds includes any wait for a free
              // request.
              auto t0 = Clock::now();
              PoolLease lease(st);
              acquired = lease.result;
              if (lease.result == 0)
                  executed = lease.request->Execute();
              seconds = SecondsSince(t0);
          }) {}
    ~Runner() {
        // Destroying a joinable std::thread ends the process, so a test that leaves early through
        // a failed ASSERT still joins here.
        if (thread.joinable())
            thread.join();
    }
    void Join() { thread.join(); }
    // 99 is none of the results the tests expect, so a result that was never written cannot pass
    // for one.
    int acquired = 99, executed = 99;
    double seconds = 0;
    std::thread thread;  // last: it starts once the results are initialised
};

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dbtest::PgAvailable()); }
    BoundHost bound;
};
}  // namespace

TEST_F(PoolTest, SecondCallerWaitsForTheFirstOrTimesOut) {
    CTestLibrary lib(dbtest::PgConnect());
    // With a single request and a timeout of 1 second, a query of 1.5 seconds outlasts a second
    // caller's patience.
    CTestStatement* st = lib.AddStatement("SELECT pg_sleep(1.5)", 1, /*concurrent timeout*/ 1);
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(lib.Begin(), 0);
    ASSERT_TRUE(lib.WaitConnected());
    {
        Runner first(st);
        // Gives the runner time to take the only request before this thread asks for it.
        Pause(200);
        auto t0 = Clock::now();
        CRequest* r = nullptr;
        // About 0.2 of the 1.5 seconds have passed, so the request stays busy for some 1.3 more,
        // longer than the timeout of 1.
        EXPECT_EQ(st->Acquire(&r), -3);
        double waited = SecondsSince(t0);
        EXPECT_GE(waited, 0.95);
        EXPECT_LT(waited, 1.6);
        // The join makes the runner's results visible to this thread; they must not be read
        // earlier.
        first.Join();
        EXPECT_EQ(first.executed, 0);
    }
    // The same wait of about 1.3 seconds now fits within the timeout, so the second caller gets
    // the request.
    st->m_nConcurrentTimeout = 5;
    {
        Runner first(st);
        Pause(200);
        auto t0 = Clock::now();
        PoolLease second(st);
        EXPECT_EQ(second.result, 0) << "a free request within the timeout";
        EXPECT_GE(SecondsSince(t0), 1.0) << "it waited for the first to finish";
    }
    // Both leases have ended with their blocks. The earlier timeout must have given back its
    // active count too, or this would not be 0.
    EXPECT_EQ(lib.ActiveCount(), 0);
}

TEST_F(PoolTest, MaxConcurrentZeroFailsEveryAttempt) {
    CTestLibrary lib(dbtest::PgConnect());
    // With a maximum of 0, OpenPool creates no request and returns -1.
    ASSERT_NE(lib.AddStatement("SELECT 1", 0), nullptr);
    ASSERT_EQ(lib.Begin(), 0);
    ASSERT_TRUE(bound.host.WaitForStatuses(1, 5000));
    EXPECT_EQ(bound.host.Statuses()[0], "Initial SQL connect attempt failed");
    ASSERT_TRUE(bound.host.Log().WaitFor("Disconnected from database", 2, 4000))
        << "the next attempt fails as well";
    PoolLease lease(lib.statements[0].get());
    EXPECT_EQ(lease.result, -1);
}

TEST_F(PoolTest, TeardownAnswersMinusOneAtOnceAndReconnectsWithNewRequests) {
    CTestLibrary lib(dbtest::PgConnect(), 1, 0);
    // Two requests leave one idle while the other runs, so the -1 below cannot come from a lack of
    // free requests.
    CTestStatement* st = lib.AddStatement("SELECT pg_sleep(3)", 2);
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(lib.Begin(), 0);
    ASSERT_TRUE(lib.WaitConnected());
    EXPECT_EQ(st->created, 2);
    {
        Runner busy(st);
        Pause(300);
        lib.OnDatabaseError();  // as a failing request does
        auto t0 = Clock::now();
        CRequest* r = nullptr;
        EXPECT_EQ(st->Acquire(&r), -1);
        // Acquire tests the connection before it waits on the semaphore, so the refusal costs no
        // timeout.
        EXPECT_LT(SecondsSince(t0), 0.2) << "without waiting for a request";
        busy.Join();
        EXPECT_EQ(busy.executed, -1) << "the teardown cancelled the running query";
        // The query would take 3 seconds if left alone; ending below 2 shows that it was cut
        // short.
        EXPECT_LT(busy.seconds, 2.0);
    }
    ASSERT_TRUE(bound.host.Log().WaitFor("Connected to database", 2, 5000));
    ASSERT_TRUE(lib.WaitConnected());
    // Two requests for each of two connections make 4.
    EXPECT_EQ(st->created, 4) << "the pool was built anew";
}

TEST_F(PoolTest, EndDuringARunningQueryCancelsIt) {
    CTestLibrary lib(dbtest::PgConnect());
    CTestStatement* st = lib.AddStatement("SELECT pg_sleep(10)", 1);
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(lib.Begin(), 0);
    ASSERT_TRUE(lib.WaitConnected());
    Runner busy(st);
    Pause(300);
    auto t0 = Clock::now();
    lib.End();
    // The query would run for 10 seconds, so End can return this early only if it does not wait
    // for its natural end.
    EXPECT_LT(SecondsSince(t0), 3.0);
    busy.Join();
    EXPECT_EQ(busy.executed, -1);
    // The runner's time also covers the pause: 0.3 seconds plus the 3.0 allowed to End stay below
    // 3.5.
    EXPECT_LT(busy.seconds, 3.5);
}
