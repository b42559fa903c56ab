// The benchmark's baseline: the same statements as the plug-ins run, as a
// prepared statement executed in a loop on one ODBC connection per thread.
#pragma once
#include <atomic>
#include <string>

// Runs for the given seconds on threads threads, each with its own prepared
// statement: on its own connection, or all on one shared connection (as a
// plug-in library object runs its requests). Returns executions per second;
// failed executions are counted in *failures and not in the rate. A lookup
// that finds no row still counts (and in *misses).
double RawInsertRate(const std::string& connect, int threads, bool shared, double seconds,
                     long* failures);
double RawLookupRate(const std::string& connect, int threads, bool shared, double seconds,
                     int users, long* failures, long* misses);

// Plain statements for setting the tables up.
bool ExecSql(const std::string& connect, const std::string& sql);
