// Test databases: SQLite files, the private PostgreSQL servers, and a plain
// ODBC session for setup and read-back.
#include "testenv.h"

#include <sql.h>
#include <sqlext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dbtest {
namespace {
// An unset variable and an empty one both come back as "", so callers test only for empty.
std::string Env(const char* name) {
    const char* v = getenv(name);
    return v ? v : "";
}

// BASE= from the state file that pgcluster.sh setup wrote.
std::string PgBase() {
    // With the variable unset the open fails, the loop never runs and the result is "", which
    // PgAvailable reports as no server.
    std::ifstream in(Env("CORVANE_PG_STATE"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("BASE=", 0) == 0)
            return line.substr(5);
    return "";
}

std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    // Records are numbered from 1 and belong to the handle, so callers must collect them before
    // they free it.
    std::string all;
    SQLCHAR state[6], message[512];
    SQLINTEGER native;
    SQLSMALLINT length;
    for (SQLSMALLINT i = 1; SQLGetDiagRec(type, handle, i, state, &native, message,
                                          sizeof message, &length) == SQL_SUCCESS;
         ++i)
        all += std::string(reinterpret_cast<char*>(state)) + ": " +
               reinterpret_cast<char*>(message) + "; ";
    return all;
}
}  // namespace

std::string TempPath(const std::string& name) {
    std::string dir = Env("CORVANE_TEST_TMP");
    if (dir.empty())
        dir = "/tmp";
    // The result is ignored because the directory usually exists already; only the last path
    // component is created, so its parent must exist.
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + name;
    remove(path.c_str());
    return path;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string SqliteConnect(const std::string& file) {
    return "DRIVER={SQLite3};Database=" + file + ";SyncPragma=off;Timeout=20000";
}

bool PgAvailable() {
    return !PgBase().empty();
}

std::string PgConnect(const std::string& cluster) {
    // Given an absolute base path, Servername starts with a slash and so names a Unix socket
    // directory, not a host. Each cluster has its own directory, which lets them all use the same
    // port number.
    return "DRIVER={PostgreSQL ANSI};Servername=" + PgBase() + "/" + cluster +
           ";Port=5432;Database=postgres;UID=corvane;SSLmode=disable";
}

std::string PgDeadConnect() {
    return PgConnect("nobody-listens-here");
}

bool PgControl(const std::string& command, const std::string& cluster, const std::string& extra) {
    // The cluster name is quoted but extra is not, so an empty extra adds no argument.
    // PgControl("stop", "c-12", "immediate") runs the script with stop, the state path, c-12 and
    // immediate.
    std::string cmd = "'" + Env("CORVANE_PGCLUSTER") + "' " + command + " '" +
                      Env("CORVANE_PG_STATE") + "' '" + cluster + "' " + extra;
    // Blocks until the script exits; a signal or a nonzero exit status both count as failure.
    return system(cmd.c_str()) == 0;
}

OdbcSession::OdbcSession(const std::string& connect) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // ODBC requires the version to be set before a connection handle is allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, (SQLCHAR*)connect.c_str(), SQL_NTS, nullptr, 0,
                                    nullptr, SQL_DRIVER_NOPROMPT);
    // Stored before the check so the destructor frees the environment after a failed connect too.
    // m_dbc is set only on success, and Ok, Exec and Query rely on that.
    m_env = env;
    if (!SQL_SUCCEEDED(rc)) {
        m_error = Diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return;
    }
    m_dbc = dbc;
}

// ODBC demands this order: disconnect, free the connection, then free the environment it came
// from.
OdbcSession::~OdbcSession() {
    if (m_dbc) {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

bool OdbcSession::Exec(const std::string& sql) {
    if (!m_dbc)
        return false;
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt);
    SQLRETURN rc = SQLExecDirect(stmt, (SQLCHAR*)sql.c_str(), SQL_NTS);
    // SQL_NO_DATA is what an UPDATE or DELETE that matches no rows returns, so it counts as
    // success.
    bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    if (!ok)
        m_error = Diagnostics(SQL_HANDLE_STMT, stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

std::vector<Row> OdbcSession::Query(const std::string& sql) {
    // An empty result means no rows, no connection or a failed statement. Error() keeps the last
    // failure and is not cleared by a later success.
    std::vector<Row> rows;
    if (!m_dbc)
        return rows;
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt);
    if (!SQL_SUCCEEDED(SQLExecDirect(stmt, (SQLCHAR*)sql.c_str(), SQL_NTS))) {
        m_error = Diagnostics(SQL_HANDLE_STMT, stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return rows;
    }
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        Row row;
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            char buffer[4096];
            SQLLEN indicator = 0;
            // Every column is fetched as text, whatever its SQL type, and at most 4095 characters
            // of it are kept.
            SQLGetData(stmt, c, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            // For a NULL column the driver need not write the buffer, so the indicator must be
            // tested before the text is used.
            if (indicator == SQL_NULL_DATA)
                row.push_back(std::nullopt);
            else
                row.push_back(std::string(buffer));
        }
        rows.push_back(std::move(row));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

long QueryCountOf(const std::vector<Row>& rows) {
    // No row, no column and SQL NULL all give -1, so a failed query can be told from a true count
    // of 0.
    if (rows.empty() || rows[0].empty() || !rows[0][0])
        return -1;
    return atol(rows[0][0]->c_str());
}

long OdbcSession::QueryCount(const std::string& sql) {
    return QueryCountOf(Query(sql));
}

}  // namespace dbtest
