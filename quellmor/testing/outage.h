// The "database stopped mid-load" drill shared by the accounting and the
// authentication fault tests: a private PostgreSQL server, 8 host threads
// making a bounded number of calls, the server stopped in immediate mode
// halfway and started again once the plug-in has tried to reconnect four
// times. Records every call with its times and result, and the log times of
// the reconnection attempts, for the test to check.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plugintest.h"
#include "testenv.h"

struct CallRecord {
    int id;
    double startMs, endMs;  // on the host log's clock
    int result;
};

struct OutageTimes {
    double stopMs = 0;        // pg_ctl stop -m immediate issued
    double lossMs = 0;        // the first failing execution: the worker wakes
    double disconnectMs = 0;  // "Disconnected from database" logged
    double restartMs = 0;     // pg_ctl start returned
    std::vector<double> attemptsMs;  // failed connection attempts in between
};

constexpr int kOutageThreads = 8;
constexpr int kCallsPerThread = 10000;  // the bound; the drill ends sooner

// The drill's private server, named prefix-<pid> and cloned afresh: *cluster
// its name, *connect the connection string.
inline void StartOutageCluster(const std::string& prefix, std::string* cluster, std::string* connect) {
    ASSERT_TRUE(dbtest::PgAvailable());
    *cluster = prefix + "-" + std::to_string(getpid());
    dbtest::PgControl("destroy", *cluster);
    ASSERT_TRUE(dbtest::PgControl("clone", *cluster));
    *connect = dbtest::PgConnect(*cluster);
}

// Creates the plug-in of fx with settings into *lib and waits until it has
// its database connection.
inline void CreateEstablished(PluginFixture& fx, const std::string& settings, void** lib) {
    *lib = fx.Create(settings);
    ASSERT_NE(*lib, nullptr);
    ASSERT_TRUE(fx.WaitEstablished());
}

// Settings of the drill, before the module's own keys.
inline std::string OutageSettings(const std::string& connect) {
    return "[Settings]\nConnect=" + connect +
           "\nMaxConcurrent=4\nWaitReconnect=1\nMaxWaitReconnect=4\nQueryTimeout=5\n"
           "ConcurrentTimeout=2\nConnectTimeout=2\n";
}

// Runs the drill; call(id) makes one call and returns its result.
inline void RunOutage(PluginFixture& fx, const std::string& cluster, std::function<int(int)> call,
                      std::vector<CallRecord>* calls, OutageTimes* times) {
    pluginhost::HostLog& log = fx.host.Log();
    std::atomic<bool> stop{false};
    std::mutex m;
    std::vector<std::thread> threads;
    for (int t = 0; t < kOutageThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<CallRecord> mine;
            for (int i = 0; i < kCallsPerThread && !stop; ++i) {
                int id = t * kCallsPerThread + i;
                double start = log.NowMs();
                int rc = call(id);
                mine.push_back({id, start, log.NowMs(), rc});
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
            std::lock_guard<std::mutex> lock(m);
            calls->insert(calls->end(), mine.begin(), mine.end());
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    times->stopMs = log.NowMs();
    EXPECT_TRUE(dbtest::PgControl("stop", cluster, "immediate"));
    EXPECT_TRUE(log.WaitFor("Disconnected from database", 1, 10000));
    auto disconnected = log.Matching("Disconnected from database");
    if (!disconnected.empty())
        times->disconnectMs = disconnected[0].ms;
    for (const auto& e : log.Matching("SQLExecute returned info"))
        if (e.ms > times->stopMs) {
            times->lossMs = e.ms;
            break;
        }
    EXPECT_TRUE(log.WaitFor("SQLDriverConnect returned info", 4, 20000));
    EXPECT_TRUE(dbtest::PgControl("start", cluster));
    times->restartMs = log.NowMs();
    for (const auto& e : log.Matching("SQLDriverConnect returned info"))
        if (e.ms < times->restartMs)
            times->attemptsMs.push_back(e.ms);
    EXPECT_TRUE(log.WaitFor("Connected to database", 2, 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    stop = true;
    for (auto& t : threads)
        t.join();
}

// The checks both drills share: attempts 1, 2, 4, 4 s apart, the first
// counted from the loss (the delay runs from before the teardown), quick -1 answers while not connected, success again within
// one delay of the restart, and nothing answered 0 while the server was down.
inline void CheckOutage(const std::vector<CallRecord>& calls, const OutageTimes& times,
                        int downAnswer) {
    ASSERT_GE(times.attemptsMs.size(), 4u);
    const double expected[] = {1000, 2000, 4000, 4000};
    ASSERT_GT(times.lossMs, 0);
    double previous = times.lossMs;
    for (size_t i = 0; i < 4; ++i) {
        double gap = times.attemptsMs[i] - previous;
        EXPECT_GE(gap, expected[i] - 150) << "attempt " << i;
        EXPECT_LE(gap, expected[i] + 900) << "attempt " << i;
        previous = times.attemptsMs[i];
    }
    double firstSuccessAfterRestart = -1;
    int quickRefusals = 0, slowRefusals = 0, answeredWhileDown = 0;
    for (const CallRecord& c : calls) {
        bool whileDown = c.startMs > times.disconnectMs + 100 && c.endMs < times.restartMs;
        if (whileDown) {
            if (c.result == 0)
                ++answeredWhileDown;
            if (c.result == -1)
                (c.endMs - c.startMs < 200 ? quickRefusals : slowRefusals)++;
            EXPECT_TRUE(c.result == -1 || c.result == downAnswer) << "call " << c.id << ": " << c.result;
        }
        if (c.result == 0 && c.startMs > times.restartMs &&
            (firstSuccessAfterRestart < 0 || c.endMs < firstSuccessAfterRestart))
            firstSuccessAfterRestart = c.endMs;
    }
    EXPECT_EQ(answeredWhileDown, 0);
    EXPECT_GT(quickRefusals, 100) << "calls while not connected are refused at once";
    EXPECT_LE(slowRefusals, quickRefusals / 100) << "a thread descheduled now and then at most";
    ASSERT_GT(firstSuccessAfterRestart, 0) << "answers again after the restart";
    EXPECT_LT(firstSuccessAfterRestart - times.restartMs, 4000 + 1000) << "within one delay";
}

// LibDestroy while the plug-in backs off from a stopped server. The worker
// learns of a loss from a failing request: poke makes one.
inline void CheckDestroyDuringBackoff(PluginFixture& fx, void* lib, const std::string& cluster,
                                      std::function<int()> poke) {
    size_t disconnects = fx.host.Log().Count("Disconnected from database");
    size_t attempts = fx.host.Log().Count("SQLDriverConnect returned info");
    ASSERT_TRUE(dbtest::PgControl("stop", cluster, "immediate"));
    EXPECT_NE(poke(), 0);
    EXPECT_TRUE(PluginFixture::WaitUntil(
        [&] { return fx.host.Log().Count("SQLDriverConnect returned info") > attempts; }, 15000));
    EXPECT_GT(fx.host.Log().Count("Disconnected from database"), disconnects);
    auto t0 = std::chrono::steady_clock::now();
    fx.Destroy(lib);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
}
