// Demo of the SQL plug-ins through the stand-in host: the accounting
// plug-in writes a few hundred accounting records of several types, sent
// from several threads, into an SQLite database, and the rows are printed;
// then the authentication plug-in looks users up in the same database, the
// first one several times in a row.
//
//   plugindemo VANTRECK-LIBRARY MIRROWEN-LIBRARY   (in a folder holding
//   vantreck.ini and mirrowen.ini; the database is demo.db there)
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "plugin.h"

namespace {
const char kConnect[] = "DRIVER={SQLite3};Database=demo.db;SyncPragma=off;Timeout=20000";

// Prints the result rows as a table, each column as wide as its widest value.
void PrintRows(SQLHSTMT st, SQLSMALLINT columns) {
    // All rows are kept until the last one is fetched, since the column widths are not known
    // before that.
    std::vector<std::vector<std::string>> rows;
    std::vector<size_t> width(static_cast<size_t>(columns), 0);
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        std::vector<std::string> row;
        // ODBC counts columns from 1 and the vector from 0, hence c - 1 below.
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            char value[256];
            SQLLEN indicator = 0;
            SQLGetData(st, c, SQL_C_CHAR, value, sizeof value, &indicator);
            // For a NULL column the driver puts no text into value, so the indicator decides
            // before the buffer is read. Longer values are cut to 255 characters by the buffer
            // size.
            row.push_back(indicator == SQL_NULL_DATA ? "NULL" : value);
            width[c - 1] = std::max(width[c - 1], row.back().size());
        }
        rows.push_back(std::move(row));
    }
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c)
            printf("%s%-*s", c ? " | " : "  ", static_cast<int>(width[c]), row[c].c_str());
        printf("\n");
    }
}

// Runs SQL on its own connection; with print, prints the result rows.
bool Sql(const std::string& sql, bool print = false) {
    SQLHENV env;
    SQLHDBC dbc;
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // ODBC requires the version to be set before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    bool ok = SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)kConnect, SQL_NTS, nullptr, 0,
                                             nullptr, SQL_DRIVER_NOPROMPT));
    if (ok) {
        // The statement exists only on an open connection, so it is allocated and freed inside
        // this branch.
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        SQLRETURN rc = SQLExecDirect(st, (SQLCHAR*)sql.c_str(), SQL_NTS);
        // SQL_NO_DATA is what an update or delete that touches no rows returns; it counts as
        // success.
        ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
        SQLSMALLINT columns = 0;
        if (ok && print && SQL_SUCCEEDED(SQLNumResultCols(st, &columns)))
            PrintRows(st, columns);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        SQLDisconnect(dbc);
    }
    // Handles are freed child before parent: statement, connection, environment.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return ok;
}

// Loads the plug-in, makes one library object over the configuration file
// and waits for its first connection attempt; NULL (after saying why) when
// any of that fails.
void* Start(pluginhost::Host& host, pluginhost::Plugin& p, const char* path, const char* config,
            const char* name) {
    // Turned on before loading, so that messages logged during Init and LibCreate already reach
    // stderr.
    host.Log().EchoTo(stderr);
    std::string error;
    // Init runs only after a successful Load.
    if (!p.Load(path, &error) || p.Init() != 0) {
        fprintf(stderr, "cannot load %s: %s\n", path, error.c_str());
        return nullptr;
    }
    void* lib = nullptr;
    // Waiting for the first status line also lets the callers read Statuses()[0] without checking
    // for an empty list.
    if (p.Create(config, name, &lib) != 0 || !host.WaitForStatuses(1, 10000)) {
        fprintf(stderr, "LibCreate failed for %s\n", config);
        return nullptr;
    }
    return lib;
}

// Sends the records, then reads the table back over a separate connection. The host is declared
// before the plug-in that refers to it, and so outlives it.
int Accounting(const char* path) {
    pluginhost::Host host;
    pluginhost::Plugin plugin(host);
    void* lib = Start(host, plugin, path, "vantreck.ini", "");
    if (!lib)
        return 1;
    printf("accounting plug-in: %s\n", host.Statuses()[0].c_str());

    // 6 threads with 16 sessions of 3 records make 288, and one NAS event per thread brings the
    // total to 294.
    constexpr int kThreads = 6, kSessionsPerThread = 16;
    const uint32_t base = 946684800;  // 1 January 2000, UTC
    // Counted from all threads at once, hence atomic.
    std::atomic<int> written{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference, which holds because the threads are joined before these locals go
        // away.
        threads.emplace_back([&, t] {
            for (int s = 0; s < kSessionsPerThread; ++s) {
                std::string session = "S" + std::to_string(t) + "-" + std::to_string(s);
                // Spreads the sessions over the seven users: thread 2, session 3 gives (2 * 16 +
                // 3) % 7 = 0, so S2-3 belongs to user0.
                std::string user = "user" + std::to_string((t * kSessionsPerThread + s) % 7);
                // Start, an interim update, stop: three records per session.
                const int types[] = {1, 3, 2};
                for (int k = 0; k < 3; ++k) {
                    pluginhost::HostRequest r;
                    // The last byte is t + 1, so each thread acts as a NAS of its own.
                    r.Nas(10, 0, 0, static_cast<unsigned>(t + 1));
                    // Sessions start a minute apart and their records 20 seconds apart: session 3
                    // has its records at 180, 200 and 220 seconds after base.
                    r.transactionTime = base + static_cast<uint32_t>(s * 60 + k * 20);
                    r.Text("Acct-Session-Id", session).Text("User-Name", user);
                    r.Address("Framed-IP-Address", 192, 168, static_cast<unsigned>(t), static_cast<unsigned>(s + 10));
                    // A start record has no usage yet. For session 3 the stop record, k = 2,
                    // reports 40 seconds and 1000 * 4 * 2 = 8000 octets.
                    if (k > 0)
                        r.Integer("Acct-Session-Time", static_cast<uint32_t>(k * 20)).Integer("Acct-Input-Octets", static_cast<uint32_t>(1000 * (s + 1) * k));
                    (plugin.ProcessRequest(lib, r, types[k]) == 0 ? written : failed)++;
                }
            }
            // It carries no session id, which is what the last query below selects on.
            pluginhost::HostRequest on;  // a NAS reports that it started
            on.Nas(10, 0, 0, static_cast<unsigned>(t + 1));
            on.transactionTime = base;
            (plugin.ProcessRequest(lib, on, 7) == 0 ? written : failed)++;
        });
    }
    // The threads call into the library object, so all of them must end before it is destroyed.
    for (auto& th : threads)
        th.join();
    plugin.Destroy(lib);
    plugin.Terminate();
    // The sum is already a plain int, but a lone atomic cannot be passed to printf, hence the
    // load() calls.
    printf("sent %d records from %d threads: %d answered 0, %d failed\n\n", written + failed,
           kThreads, written.load(), failed.load());
    printf("rows per type:\n");
    Sql("SELECT type, count(*) FROM acct GROUP BY type ORDER BY type", true);
    printf("\nthe rows of session S2-3:\n");
    Sql("SELECT type, session, username, nas, framed, seconds, octets, stamp FROM acct "
        "WHERE session = 'S2-3' ORDER BY stamp",
        true);
    printf("\nthe NAS events:\n");
    Sql("SELECT type, nas, stamp FROM acct WHERE session IS NULL ORDER BY nas", true);
    return failed == 0 ? 0 : 1;
}

int Authentication(const char* path) {
    pluginhost::Host host;
    pluginhost::Plugin plugin(host);
    // The last argument becomes the name of the authentication method, printed below from the
    // host's list.
    void* lib = Start(host, plugin, path, "mirrowen.ini", "SQL-Users");
    if (!lib)
        return 1;
    printf("\nauthentication plug-in: method \"%s\" registered; %s\n",
           host.Methods().at(0).name.c_str(), host.Statuses()[0].c_str());
    // The repeated user shows that a request can be used again after a lookup; the others are a
    // wrong password, an unknown user and a second valid user.
    const struct {
        const char* user;
        const char* password;
    } lookups[] = {{"user1", "secret1"}, {"user1", "secret1"}, {"user1", "secret1"},
                   {"user1", "guess"},   {"nobody", "x"},      {"user2", "secret2"}};
    for (const auto& l : lookups) {
        // A new request for each lookup, so a profile or name set by an earlier one cannot show up
        // in a later line.
        pluginhost::HostRequest r;
        int rc = plugin.Authenticate(lib, r, l.user, 1, l.password);
        printf("  %-7s / %-8s -> %d %s", l.user, l.password, rc, rc == 0 ? "accepted" : "rejected");
        // Empty unless the plug-in set a profile, which it does only for an accepted user.
        if (auto p = r.Profile())
            printf(", profile %s", p->c_str());
        if (auto n = r.UserFullName())
            printf(", full name %s", n->c_str());
        printf("\n");
    }
    plugin.Destroy(lib);
    plugin.Terminate();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: plugindemo VANTRECK-LIBRARY MIRROWEN-LIBRARY\n");
        return 2;
    }
    // A table left from an earlier run would make CREATE TABLE fail.
    remove("demo.db");
    if (!Sql("CREATE TABLE acct (type varchar(16), session varchar(40), username varchar(64), "
             "nas varchar(15), framed varchar(15), seconds integer, octets bigint, stamp timestamp)") ||
        !Sql("CREATE TABLE users (name varchar(32), password varchar(32), profile varchar(32), "
             "fullname varchar(64))")) {
        fprintf(stderr, "cannot create demo.db through the SQLite3 ODBC driver\n");
        return 1;
    }
    std::string users;
    // Builds one INSERT with seven rows, with a comma before each row but the first. Odd numbers
    // get the profile Gold, even ones Silver.
    for (int u = 0; u < 7; ++u)
        users += std::string(u ? "," : "") + "('user" + std::to_string(u) + "', 'secret" +
                 std::to_string(u) + "', '" + (u % 2 ? "Gold" : "Silver") + "', 'User Number " +
                 std::to_string(u) + "')";
    Sql("INSERT INTO users VALUES " + users);
    int rc = Accounting(argv[1]);
    // The accounting result is already in rc, so the lookups run even after a failure there, and
    // the exit code is nonzero if either part failed. Rejected lookups do not count as failure.
    return Authentication(argv[2]) | rc;
}
