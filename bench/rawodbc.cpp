// Raw ODBC baselines of the benchmark: prepared INSERT and SELECT loops.
#include "rawodbc.h"

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Owns one ODBC environment and one connection. A null dbc is the sign that there is no
// connection, either because the string was empty or because connecting failed, and users must
// test it before allocating statements.
struct Connection {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    explicit Connection(const std::string& connect) {
        if (connect.empty())
            return;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        // ODBC demands that the version be set on the environment before a connection handle is
        // allocated from it.
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)connect.c_str(), SQL_NTS,
                                            nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
            // The handle is freed and set to null, so callers see the failure and the destructor
            // does not disconnect something that was never connected. The environment remains for
            // the destructor to free.
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            dbc = SQL_NULL_HDBC;
        }
    }
    // ODBC requires this order: disconnect, free the connection, then free the environment, which
    // cannot go while a connection is allocated from it.
    ~Connection() {
        if (dbc) {
            SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

// Runs body(thread, connection, ...) on each thread until the time is up.
template <class Body>
double RunLoop(const std::string& connect, int threads, bool shared, double seconds,
               long* failures, Body body) {
    // The body prepares its statement, waits for go, and then loops until its own deadline, adding
    // each execution to done or failed. Preparation therefore stays outside the loop being timed.
    std::atomic<long> done{0}, failed{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    Clock::time_point start, end;
    // Without sharing, the empty string makes this an object with no connection. When shared, its
    // handle is used by the threads until the joins below, so it has to outlive them.
    Connection one(shared ? connect : std::string());
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::unique_ptr<Connection> own;
            SQLHDBC dbc = one.dbc;
            if (!shared) {
                own = std::make_unique<Connection>(connect);
                dbc = own->dbc;
            }
            if (!dbc) {
                // A thread that cannot connect counts as one failure and drops out, while the
                // others carry on.
                ++failed;
                return;
            }
            body(t, dbc, go, done, failed, seconds);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // connections made
    start = Clock::now();
    go = true;
    for (auto& w : workers)
        w.join();
    end = Clock::now();
    *failures = failed;
    // The elapsed time runs from the release to the last join, so statements that overrun the
    // deadline are paid for: 3000 executions in 2.5 s are 1200 per second.
    return done / std::chrono::duration<double>(end - start).count();
}

// As the plug-ins do: at most one row, except on SQLite, whose driver does
// not reset a statement stopped by that limit (its next execution finds no
// row).
void LimitToOneRow(SQLHDBC dbc, SQLHSTMT st) {
    // If the driver does not tell its name, the limit is set as for other databases.
    SQLCHAR name[32] = {0};
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length)) &&
        strcmp(reinterpret_cast<const char*>(name), "SQLite") == 0)
        return;
    SQLSetStmtAttr(st, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(1), 0);
}

void WaitGo(std::atomic<bool>& go) {
    while (!go)
        std::this_thread::yield();
}
}  // namespace

// Opens a connection for this one statement and closes it on return, so nothing set on the
// connection carries over to the next call. Returns false without running anything when the
// connection fails.
bool ExecSql(const std::string& connect, const std::string& sql) {
    Connection c(connect);
    if (!c.dbc)
        return false;
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, c.dbc, &st);
    SQLRETURN rc = SQLExecDirect(st, (SQLCHAR*)sql.c_str(), SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    // SQL_NO_DATA is what ODBC 3 returns for an update or delete that touched no rows, which is no
    // error here.
    return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
}

double RawInsertRate(const std::string& connect, int threads, bool shared, double seconds,
                     long* failures) {
    return RunLoop(connect, threads, shared, seconds, failures,
                   [](int t, SQLHDBC dbc, std::atomic<bool>& go, std::atomic<long>& done,
                      std::atomic<long>& failed, double secs) {
                       SQLHSTMT st;
                       SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
                       SQLPrepare(st, (SQLCHAR*)"INSERT INTO bench_acct (session, username, nas, octets) VALUES (?, ?, ?, ?)", SQL_NTS);
                       // Each buffer is its column's width plus one for the terminating zero: 40,
                       // 64 and 15 characters give 41, 65 and 16.
                       char session[41], user[65] = "bench-user", nas[16] = "10.0.0.1";
                       SQLUINTEGER octets = 12345;
                       SQLLEN sessionLen = 0, userLen = (SQLLEN)strlen(user), nasLen = (SQLLEN)strlen(nas), octetsLen = 4;
                       // Binding stores addresses, and the values are read at each SQLExecute. The
                       // variables must therefore stay in place until the statement is freed, and
                       // the loop need only rewrite the session and its length.
                       SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 40, 0, session, 0, &sessionLen);
                       SQLBindParameter(st, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 64, 0, user, 0, &userLen);
                       SQLBindParameter(st, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 15, 0, nas, 0, &nasLen);
                       SQLBindParameter(st, 4, SQL_PARAM_INPUT, SQL_C_ULONG, SQL_INTEGER, 0, 0, &octets, 0, &octetsLen);
                       WaitGo(go);
                       auto end = Clock::now() + std::chrono::duration<double>(secs);
                       for (long i = 0; Clock::now() < end; ++i) {
                           // The returned length, without the terminating zero, is the bound
                           // length: "raw-3-17" gives 8.
                           sessionLen = snprintf(session, sizeof session, "raw-%d-%ld", t, i);
                           SQLRETURN rc = SQLExecute(st);
                           // Closes any open cursor but keeps the prepared statement and its
                           // bindings for the next round.
                           SQLFreeStmt(st, SQL_CLOSE);
                           (SQL_SUCCEEDED(rc) ? done : failed)++;
                       }
                       SQLFreeHandle(SQL_HANDLE_STMT, st);
                   });
}

double RawLookupRate(const std::string& connect, int threads, bool shared, double seconds,
                     int users, long* failures, long* misses) {
    // RunLoop has no counter for misses, so the lambda shares this one by reference. That works
    // because RunLoop joins its threads before it returns.
    std::atomic<long> missed{0};
    double rate = RunLoop(connect, threads, shared, seconds, failures,
                   [users, &missed](int t, SQLHDBC dbc, std::atomic<bool>& go, std::atomic<long>& done,
                           std::atomic<long>& failed, double secs) {
                       SQLHSTMT st;
                       SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
                       LimitToOneRow(dbc, st);
                       SQLPrepare(st, (SQLCHAR*)"SELECT pw, profile, fullname FROM bench_users WHERE name = ?", SQL_NTS);
                       char name[33];
                       SQLLEN nameLen = 0;
                       char pw[33], profile[33], full[65];
                       SQLLEN i1, i2, i3;
                       SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 32, 0, name, 0, &nameLen);
                       // The columns are bound, so each fetch also copies the row out and the rate
                       // includes that cost.
                       SQLBindCol(st, 1, SQL_C_CHAR, pw, sizeof pw, &i1);
                       SQLBindCol(st, 2, SQL_C_CHAR, profile, sizeof profile, &i2);
                       SQLBindCol(st, 3, SQL_C_CHAR, full, sizeof full, &i3);
                       WaitGo(go);
                       auto end = Clock::now() + std::chrono::duration<double>(secs);
                       // Starting at the thread number spreads the threads over the names as in
                       // the plug-in run: with 1000 users, thread 3 begins at user3 and reaches
                       // user0 at i = 1000.
                       for (long i = t; Clock::now() < end; ++i) {
                           nameLen = snprintf(name, sizeof name, "user%ld", i % users);
                           SQLRETURN rc = SQLExecute(st);
                           // Fetches only after a successful execution; otherwise the execution's
                           // own code is carried on, so one test below sorts both cases.
                           SQLRETURN fetched = SQL_SUCCEEDED(rc) ? SQLFetch(st) : rc;
                           SQLFreeStmt(st, SQL_CLOSE);
                           // A lookup without a row is counted as missed and as done, because the
                           // database did answer it.
                           if (fetched == SQL_NO_DATA)
                               ++missed;
                           (SQL_SUCCEEDED(fetched) || fetched == SQL_NO_DATA ? done : failed)++;
                       }
                       SQLFreeHandle(SQL_HANDLE_STMT, st);
                   });
    *misses = missed;
    return rate;
}
