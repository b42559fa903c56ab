// Databases of the plug-in tests: SQLite files and the private PostgreSQL
// servers that pgcluster.sh runs, reached through the private ODBC driver
// list that CTest points ODBCSYSINI at; and a plain ODBC session to set up
// tables and read back what the plug-ins wrote.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace dbtest {

// A fresh path for a test file (removed first if it exists).
std::string TempPath(const std::string& name);
void WriteFile(const std::string& path, const std::string& text);

std::string SqliteConnect(const std::string& file);

// The PostgreSQL servers: "shared" runs for the whole test run; a test that
// stops its server clones a private one.
bool PgAvailable();
std::string PgConnect(const std::string& cluster = "shared");
// A server address where nothing listens.
std::string PgDeadConnect();
// pgcluster.sh <command> <state> <cluster> [extra]; true on success.
bool PgControl(const std::string& command, const std::string& cluster,
               const std::string& extra = "");

using Row = std::vector<std::optional<std::string>>;

class OdbcSession {
public:
    explicit OdbcSession(const std::string& connect);
    ~OdbcSession();
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;
    bool Ok() const { return m_dbc != nullptr; }
    const std::string& Error() const { return m_error; }
    bool Exec(const std::string& sql);
    std::vector<Row> Query(const std::string& sql);
    long QueryCount(const std::string& sql);

private:
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    std::string m_error;
};

}  // namespace dbtest
