// The authentication plug-in while its PostgreSQL server is stopped
// mid-load and started again: rejections or -1 during the outage, answers
// again after the reconnection, and no crash or hang. ThreadSanitizer.
#include <gtest/gtest.h>


#include <string>

#include "outage.h"

// Runs lookups from several calls at once while the PostgreSQL cluster behind them is stopped and
// started again, then checks results and times. Each call asks for a user derived from its id and
// compares the full name returned, so a row mixed up between pooled requests shows as 99. At the
// end the library is destroyed while it waits to reconnect, and only then is the cluster removed.
TEST(FaultAuthentication, DatabaseStoppedMidLoad) {
    std::string cluster, connect;
    ASSERT_NO_FATAL_FAILURE(StartOutageCluster("fault-auth", &cluster, &connect));
    constexpr int kUsers = 50;
    {
        // The block closes this session before the outage begins.
        dbtest::OdbcSession db(connect);
        ASSERT_TRUE(db.Exec("CREATE TABLE fault_users (name varchar(32), pw varchar(32), "
                            "profile varchar(32), fullname varchar(64))"))
            << db.Error();
        ASSERT_TRUE(db.Exec("INSERT INTO fault_users SELECT 'user' || i, 'pw' || i, 'Gold', "
                            "'User ' || i FROM generate_series(0, " + std::to_string(kUsers - 1) + ") AS i"));
    }
    PluginFixture fx(MIRROWEN_PATH);
    void* lib = nullptr;
    ASSERT_NO_FATAL_FAILURE(CreateEstablished(
        fx, OutageSettings(connect) + "SQL=SELECT pw, profile, fullname FROM fault_users WHERE name = %name/32s\n", &lib));

    std::vector<CallRecord> calls;
    OutageTimes times;
    RunOutage(fx, cluster,
              [&](int id) {
                  pluginhost::HostRequest r;
                  // With 50 users, call 73 asks for user23.
                  std::string n = std::to_string(id % kUsers);
                  int rc = fx.plugin.Authenticate(lib, r, ("user" + n).c_str(), 1, ("pw" + n).c_str());
                  if (rc == 0 && r.UserFullName() != "User " + n)
                      return 99;  // accepted with someone else's row
                  return rc;
              },
              &calls, &times);
    CheckOutage(calls, times, 1);
    int accepted = 0;
    for (const CallRecord& c : calls) {
        EXPECT_NE(c.result, 99) << "call " << c.id;
        // Adds 1 for each accepted call.
        accepted += c.result == 0;
    }
    printf("calls %zu, accepted %d, attempts %zu\n", calls.size(), accepted, times.attemptsMs.size());
    // Guards against a run in which nearly all calls were rejected and the checks above proved
    // little.
    EXPECT_GT(accepted, 500);

    CheckDestroyDuringBackoff(fx, lib, cluster, [&] {
        pluginhost::HostRequest r;
        return fx.plugin.Authenticate(lib, r, "user1", 1, "pw1");
    });
    dbtest::PgControl("destroy", cluster);
}
