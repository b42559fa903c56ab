// CDbConnect: ODBC environment and connection; the diagnostics report.
#include "dbconnect.h"

#include <cstdlib>
#include <cstring>

#include "module.h"

// Owns the environment and connection handles and turns ODBC return codes into log lines. The
// handles depend on each other: Init makes the environment, OpenConnection needs it, and
// CloseConnection must come before Terminate. The environment outlives single connections, so a
// reconnect repeats only OpenConnection and CloseConnection. Reports read the diagnostic records
// of the handle that was used, at most nine, and end at the first record that does not come back
// with SQL_SUCCESS.
void ReportDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, int level, const char* text,
                       SQLRETURN code) {
    PlugLog(level, "%s (ODBC code %d)", text, static_cast<int>(code));
    if (!handle)
        return;
    for (SQLSMALLINT record = 1; record <= 9; ++record) {
        SQLCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLCHAR message[256] = {0};
        SQLSMALLINT length = 0;
        if (SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof message,
                          &length) != SQL_SUCCESS)
            break;
        PlugLog(level, "diag %d: state = %s, error = %d, %s", static_cast<int>(record),
                reinterpret_cast<const char*>(state), static_cast<int>(native),
                reinterpret_cast<const char*>(message));
    }
}

void ReportOdbc(SQLSMALLINT handleType, SQLHANDLE handle, int level, const char* text,
                SQLRETURN code) {
    // Success with information is reported as well as failure. The verbosity is checked first, so
    // no records are fetched for a message that would not be logged.
    if (code != SQL_SUCCESS && level <= gLogVerbosity)
        ReportDiagnostics(handleType, handle, level, text, code);
}

CDbConnect::~CDbConnect() {
    // The connection goes first, because ODBC does not free an environment that still has a
    // connection allocated.
    CloseConnection();
    Terminate();
    free(m_pszConnect);
}

int CDbConnect::Init() {
    if (m_hEnv != SQL_NULL_HENV)
        return 0;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv);
    if (rc != SQL_SUCCESS)
        PlugLog(0, "SQLAllocHandle(SQL_HANDLE_ENV) returned %d", static_cast<int>(rc));
    if (OdbcFailed(rc)) {
        m_hEnv = SQL_NULL_HENV;
        return -1;
    }
    // ODBC wants the version declared before a connection handle is allocated from this
    // environment.
    rc = SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                       0);
    ReportOdbc(SQL_HANDLE_ENV, m_hEnv, 1, "SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION) returned info", rc);
    return 0;
}

int CDbConnect::Terminate() {
    if (m_hEnv != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
    m_hEnv = SQL_NULL_HENV;
    return 0;
}

int CDbConnect::OpenConnection() {
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc);
    // The environment handle is passed because the connection handle does not exist when its own
    // allocation fails.
    ReportOdbc(SQL_HANDLE_ENV, m_hEnv, 0, "SQLAllocHandle(SQL_HANDLE_DBC) returned info", rc);
    if (OdbcFailed(rc)) {
        m_hDbc = SQL_NULL_HDBC;
        return -1;
    }
    rc = SQLSetConnectAttr(m_hDbc, SQL_ATTR_CONNECTION_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_nConnectTimeout)), 0);
    ReportOdbc(SQL_HANDLE_DBC, m_hDbc, 1, "SQLSetConnectAttr(SQL_ATTR_CONNECTION_TIMEOUT) returned info",
               rc);

    SQLCHAR completed[2048];
    SQLSMALLINT completedLength = 0;
    const char* connect = m_pszConnect ? m_pszConnect : "";
    rc = SQLDriverConnect(m_hDbc, nullptr,
                          reinterpret_cast<SQLCHAR*>(const_cast<char*>(connect)), SQL_NTS,
                          completed, sizeof completed, &completedLength, SQL_DRIVER_COMPLETE);
    ReportOdbc(SQL_HANDLE_DBC, m_hDbc, 0, "SQLDriverConnect returned info", rc);
    if (OdbcFailed(rc)) {
        // m_bDbConnected is still 0 here, so this frees the handle without a disconnect or its log
        // line.
        CloseConnection();
        return -1;
    }

    SQLUSMALLINT activities = 0;
    rc = SQLGetInfo(m_hDbc, SQL_MAX_CONCURRENT_ACTIVITIES, &activities, sizeof activities, nullptr);
    ReportOdbc(SQL_HANDLE_DBC, m_hDbc, 1, "SQLGetInfo(SQL_MAX_CONCURRENT_ACTIVITIES) return info", rc);
    // A driver that cannot answer does not fail the connection; the limit then falls back to
    // 0xFFFF.
    if (OdbcFailed(rc)) {
        m_nMaxActivities = 0xFFFF;
    } else {
        m_nMaxActivities = activities;
        PlugLog(1, "Max concurrent activities = %d", static_cast<int>(m_nMaxActivities));
    }

    // Settled before the worker opens the pools, because each request reads it through LimitsRows
    // while it is prepared. It is asked anew at every connection.
    m_bLimitRows = IsSqlite() ? 0 : 1;

    m_bDbConnected = 1;
    PlugLog(0, "Connected to database");
    return 0;
}

// True only when the driver names the DBMS "SQLite"; a failed or cut answer
// counts as any other DBMS.
bool CDbConnect::IsSqlite() {
    SQLCHAR name[32] = {0};
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetInfo(m_hDbc, SQL_DBMS_NAME, name, sizeof name, &length);
    ReportOdbc(SQL_HANDLE_DBC, m_hDbc, 1, "SQLGetInfo(SQL_DBMS_NAME) returned info", rc);
    if (OdbcFailed(rc))
        return false;
    // Keeps strcmp inside the array whatever the driver wrote.
    name[sizeof name - 1] = 0;
    return strcmp(reinterpret_cast<const char*>(name), "SQLite") == 0;
}

int CDbConnect::CloseConnection() {
    // Two separate checks, since a handle can exist without a connection after a failed connect.
    // Both states are reset, so a second call does nothing.
    if (m_bDbConnected) {
        SQLDisconnect(m_hDbc);
        m_bDbConnected = 0;
        PlugLog(0, "Disconnected from database");
    }
    if (m_hDbc != SQL_NULL_HDBC) {
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        m_hDbc = SQL_NULL_HDBC;
    }
    return 0;
}
