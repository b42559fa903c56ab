// Throughput of the SQL plug-ins driven by the stand-in host against raw
// ODBC, on the same databases: for N = 1, 4, 16 threads, the accounting
// plug-in (MaxConcurrent N) against a prepared INSERT on N connections, and
// the authentication plug-in against a prepared SELECT on N connections.
// Prints records per second of both and their ratio, and a third figure:
// raw ODBC with the N threads sharing one connection, as the requests of a
// plug-in library object do.
//
//   plugin_bench SQLITE-FILE PG-CONNECT-STRING [SECONDS]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "plugin.h"
#include "rawodbc.h"

namespace {
using Clock = std::chrono::steady_clock;
// The table holds user0 to user999 and lookup indexes are taken modulo this number, so each name
// looked up exists.
constexpr int kUsers = 1000;

// The text ends inside the [Settings] section, so a caller may append further keys of that section
// directly, as the authentication run does with SQL=, or open new sections, as the accounting run
// does.
std::string Settings(const std::string& connect, int n) {
    return "[Settings]\nConnect=" + connect + "\nMaxConcurrent=" + std::to_string(n) +
           "\nConcurrentTimeout=20\nWaitReconnect=1\n";
}

// Runs call(thread, i) on n threads for the given seconds; calls per second
// of those answered (0, or for a lookup also 1: no row or rejected).
template <class Call>
double PluginRate(int n, double seconds, long* failures, long* rejects, Call call) {
    // The counters are shared by all workers and read only after the joins. An answer of 1 counts
    // twice, as done and as rejected: answers 0, 1 and 2 leave done 2, rejected 1 and failed 1.
    std::atomic<long> done{0}, failed{0}, rejected{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < n; ++t)
        workers.emplace_back([&, t] {
            // Workers spin here until all have been created, so that starting threads is no part
            // of the measured time.
            while (!go)
                std::this_thread::yield();
            // Each thread sets its own deadline once released. The deadline is tested only between
            // calls, so a call begun just before it still runs to its end and is counted.
            auto end = Clock::now() + std::chrono::duration<double>(seconds);
            for (long i = 0; Clock::now() < end; ++i) {
                int rc = call(t, i);
                if (rc == 1)
                    ++rejected;
                (rc == 0 || rc == 1 ? done : failed)++;
            }
        });
    auto start = Clock::now();
    go = true;
    for (auto& w : workers)
        w.join();
    *failures = failed;
    *rejects = rejected;
    // Divides by the time up to the last join and not by the requested seconds, because the last
    // calls overrun: 5000 answers in 2.5 s are 2000 per second, even when 2 s were asked for.
    return done / std::chrono::duration<double>(Clock::now() - start).count();
}

// Ties one plug-in library object to its host for one row of the table. The host is declared
// before the plug-in because the plug-in is constructed from it; members are destroyed in reverse
// order, so the host also outlives it.
struct Loaded {
    pluginhost::Host host;
    pluginhost::Plugin plugin{host};
    void* lib = nullptr;
    bool Open(const char* path, const std::string& config) {
        std::string error;
        if (!plugin.Load(path, &error) || plugin.Init() != 0) {
            fprintf(stderr, "cannot load %s: %s\n", path, error.c_str());
            return false;
        }
        // The configuration must be in the host under this name before Create is given the same
        // name.
        host.Config().SetText("bench.ini", config);
        // The order of the tests matters: the first status is read only after the wait has
        // reported that one came. It must match the text exactly, so that no measurement starts
        // without a database connection.
        if (plugin.Create("bench.ini", "SQL", &lib) != 0 || !host.WaitForStatuses(1, 30000) ||
            host.Statuses()[0] != "SQL connection established") {
            fprintf(stderr, "no connection for %s\n", path);
            for (const auto& e : host.Log().Entries())
                fprintf(stderr, "  %s\n", e.text.c_str());
            return false;
        }
        return true;
    }
    // Runs before the members are destroyed, so the plug-in and its host still exist when the
    // library object is given back. The pointer is still null when loading or Init failed, and
    // then there is nothing to destroy.
    ~Loaded() {
        if (lib)
            plugin.Destroy(lib);
    }
};

struct Figures {
    double raw = 0, shared = 0, plugin = 0;
    long failed = 0, misses = 0;
};

// The "no row" column counts lookups of an existing user that found no
// row, in all three figures; it reads 0 when every lookup found its user.
void Row(const char* db, const char* what, int n, const Figures& f, bool lookups) {
    // A rate of 0 prints a ratio of 0 instead of dividing by it. With raw 2000, shared 1000 and
    // plug-in 500 the ratios read 25.0% and 50.0%.
    printf("%-10s %-14s %3d %10.0f %10.0f %10.0f %7.1f%% %7.1f%%", db, what, n, f.raw, f.shared,
           f.plugin, f.raw > 0 ? 100.0 * f.plugin / f.raw : 0.0,
           f.shared > 0 ? 100.0 * f.plugin / f.shared : 0.0);
    if (lookups)
        printf(" %8ld", f.misses);
    if (f.failed)
        printf("  failed %ld", f.failed);
    printf("\n");
    // Flushed per row, so that finished rows show while the next measurement runs, even when the
    // output goes to a pipe or file.
    fflush(stdout);
}

void BenchAccounting(const char* db, const std::string& connect, double seconds) {
    // The result is ignored on purpose: on a fresh database there is no table to drop.
    ExecSql(connect, "DROP TABLE bench_acct");
    ExecSql(connect, "CREATE TABLE bench_acct (session varchar(40), username varchar(64), "
                     "nas varchar(15), octets integer)");
    for (int n : {1, 4, 16}) {
        Figures f;
        // Each measurement overwrites these, so they are added to the figures before the next one
        // starts.
        long failed = 0, rejects = 0;
        f.raw = RawInsertRate(connect, n, false, seconds, &failed);
        f.failed += failed;
        f.shared = RawInsertRate(connect, n, true, seconds, &failed);
        f.failed += failed;
        Loaded l;
        if (!l.Open(VANTRECK_PATH,
                    Settings(connect, n) +
                        "[Type]\n1=Bench\n[Type/Bench]\nSQL=INSERT INTO bench_acct (session, username, "
                        "nas, octets) VALUES (@Acct-Session-Id/40s, @User-Name/64s, %NASAddress/15s, "
                        "@Acct-Input-Octets/n)\n"))
            return;
        // One request per thread, built before the clock starts and reused, so no two threads
        // write to the same one and the loop changes only the session id.
        std::vector<pluginhost::HostRequest> requests(static_cast<size_t>(n));
        for (auto& r : requests)
            r.Text("Acct-Session-Id", "").Text("User-Name", "bench-user").Integer("Acct-Input-Octets", 12345).Nas(10, 0, 0, 1);
        f.plugin = PluginRate(n, seconds, &failed, &rejects, [&](int t, long i) {
            auto& r = requests[static_cast<size_t>(t)];
            std::string id = "plug-" + std::to_string(t) + "-" + std::to_string(i);
            // The session id has to stay the first attribute added above, since it is replaced
            // here by position. Thread 3 sends "plug-3-17" on its call 17, so the ids differ
            // between threads and calls.
            r.attributes[0].bytes.assign(id.begin(), id.end());
            return l.plugin.ProcessRequest(l.lib, r, 1);
        });
        // An insert has no "no row" answer, so an answer of 1 goes to the failures here, whereas
        // the authentication run books it as a miss.
        f.failed += failed + rejects;
        Row(db, "accounting", n, f, false);
    }
}

void BenchAuthentication(const char* db, const std::string& connect, double seconds) {
    ExecSql(connect, "DROP TABLE bench_users");
    ExecSql(connect, "CREATE TABLE bench_users (name varchar(32) PRIMARY KEY, pw varchar(32), "
                     "profile varchar(32), fullname varchar(64))");
    std::string values;
    for (int u = 0; u < kUsers; ++u)
        values += std::string(u ? "," : "") + "('user" + std::to_string(u) + "', 'pw" +
                  std::to_string(u) + "', 'Gold', 'User " + std::to_string(u) + "')";
    // All the users go in with one statement, because each ExecSql opens and closes a connection
    // of its own.
    ExecSql(connect, "INSERT INTO bench_users VALUES " + values);
    for (int n : {1, 4, 16}) {
        Figures f;
        long failed = 0, misses = 0, rejects = 0;
        f.raw = RawLookupRate(connect, n, false, seconds, kUsers, &failed, &misses);
        f.failed += failed;
        f.misses += misses;
        f.shared = RawLookupRate(connect, n, true, seconds, kUsers, &failed, &misses);
        f.failed += failed;
        f.misses += misses;
        Loaded l;
        if (!l.Open(MIRROWEN_PATH, Settings(connect, n) +
                                       "SQL=SELECT pw, profile, fullname FROM bench_users WHERE name = %name/32s\n"))
            return;
        f.plugin = PluginRate(n, seconds, &failed, &rejects, [&](int t, long i) {
            pluginhost::HostRequest r;
            // Threads start at staggered users and wrap around: at i = 999 thread 0 asks for
            // user999 and thread 1 for user0. The password is the stored one for that user.
            std::string k = std::to_string((i + t) % kUsers);
            return l.plugin.Authenticate(l.lib, r, ("user" + k).c_str(), 1, ("pw" + k).c_str());
        });
        f.failed += failed;
        f.misses += rejects;
        Row(db, "authentication", n, f, true);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: plugin_bench SQLITE-FILE PG-CONNECT-STRING [SECONDS]\n");
        return 2;
    }
    const std::string sqlite = std::string("DRIVER={SQLite3};Database=") + argv[1] +
                               ";SyncPragma=off;Timeout=60000";
    const std::string pg = argv[2];
    // This is the length of one measurement. Three measurements for each of three thread counts,
    // two plug-ins and two databases make 36, so the default of 2 s takes at least 72 s.
    const double seconds = argc > 3 ? atof(argv[3]) : 2.0;
    printf("records per second; raw: a prepared statement per thread on its own connection;\n"
           "shared: the same on one connection for all threads, as a plug-in library runs;\n"
           "no row: lookups of existing users that found none, in the three figures together\n\n");
    printf("%-10s %-14s %3s %10s %10s %10s %8s %8s %8s\n", "database", "records", "N", "raw",
           "shared", "plug-in", "/raw", "/shared", "no row");
    BenchAccounting("SQLite", sqlite, seconds);
    BenchAuthentication("SQLite", sqlite, seconds);
    BenchAccounting("PostgreSQL", pg, seconds);
    BenchAuthentication("PostgreSQL", pg, seconds);
    return 0;
}
