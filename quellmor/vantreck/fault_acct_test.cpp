// The accounting plug-in while its PostgreSQL server is stopped mid-load
// and started again: no crash or hang, quick -1 answers, reconnection with
// back-off, and every record answered 0 is in the table. ThreadSanitizer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "outage.h"

TEST(FaultAccounting, DatabaseStoppedMidLoad) {
    std::string cluster, connect;
    ASSERT_NO_FATAL_FAILURE(StartOutageCluster("fault-acct", &cluster, &connect));
    {
        // The inner block closes this session before the load starts, so the test holds no
        // connection of its own when the server stops.
        dbtest::OdbcSession db(connect);
        ASSERT_TRUE(db.Exec("CREATE TABLE fault_acct (session varchar(40), username varchar(64), "
                            "stamp timestamp)"))
            << db.Error();
    }
    PluginFixture fx(VANTRECK_PATH);
    void* lib = nullptr;
    ASSERT_NO_FATAL_FAILURE(CreateEstablished(fx,
                                              OutageSettings(connect) +
                                                  "[Type]\n1=Start\n[Type/Start]\nSQL=INSERT INTO fault_acct VALUES "
                                                  "(@Acct-Session-Id/40s, @User-Name/64s, %Time/t)\n",
                                              &lib));

    std::vector<CallRecord> calls;
    OutageTimes times;
    RunOutage(fx, cluster,
              [&](int id) {
                  pluginhost::HostRequest r;
                  // The call's id becomes the session, "s7" for call 7, so that a stored row can
                  // be matched to its call afterwards.
                  r.Text("Acct-Session-Id", "s" + std::to_string(id)).Text("User-Name", "load");
                  return fx.plugin.ProcessRequest(lib, r, 1);
              },
              &calls, &times);
    // The failure answer expected here is -1, which Execute gives both without a connection and
    // for a failed write.
    CheckOutage(calls, times, -1);

    dbtest::OdbcSession db(connect);
    std::set<std::string> stored;
    for (const auto& row : db.Query("SELECT session FROM fault_acct"))
        stored.insert(*row[0]);
    int answered = 0, missing = 0;
    for (const CallRecord& c : calls) {
        // Only one direction is checked: a call answered 0 must have its row. A row whose call was
        // answered with a failure is not counted as an error.
        if (c.result != 0)
            continue;
        ++answered;
        if (!stored.count("s" + std::to_string(c.id)))
            ++missing;
    }
    printf("calls %zu, answered 0: %d, rows %zu, missing %d, attempts %zu\n", calls.size(), answered,
           stored.size(), missing, times.attemptsMs.size());
    // Guards the next check, which would also pass if no call had been answered 0.
    EXPECT_GT(answered, 500);
    EXPECT_EQ(missing, 0) << "every call answered 0 has its row";

    // The lambda sends one more record through the same library, for use while the server is away.
    CheckDestroyDuringBackoff(fx, lib, cluster, [&] {
        pluginhost::HostRequest r;
        r.Text("Acct-Session-Id", "poke");
        return fx.plugin.ProcessRequest(lib, r, 1);
    });
    dbtest::PgControl("destroy", cluster);
}
