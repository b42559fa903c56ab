// CDbConnect: the ODBC environment and connection handles of one library
// object, and the diagnostics report used by every ODBC call.
#pragma once
#include "odbc.h"

class CDbConnect {
public:
    CDbConnect() = default;
    CDbConnect(const CDbConnect&) = delete;
    CDbConnect& operator=(const CDbConnect&) = delete;
    virtual ~CDbConnect();

    // Called by a request whose execute or fetch failed.
    virtual void OnDatabaseError() = 0;

    // All return 0 on success, -1 on failure.
    int Init();  // the environment, once; kept across reconnections
    int Terminate();
    int OpenConnection();
    int CloseConnection();

    SQLHDBC ConnectionHandle() const { return m_hDbc; }
    // Whether requests on this connection may ask for at most one row with
    // SQL_ATTR_MAX_ROWS: every DBMS but SQLite, whose ODBC driver never
    // resets a statement stopped by that limit, so the next execution of it
    // finds no row and reads a freed parameter buffer.
    bool LimitsRows() const { return m_bLimitRows != 0; }

protected:
    char* m_pszConnect = nullptr;  // the Connect setting, malloc'd
    int m_nConnectTimeout = 20;

private:
    bool IsSqlite();

    int m_bDbConnected = 0;
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLUSMALLINT m_nMaxActivities = 0xFFFF;
    int m_bLimitRows = 1;  // from SQLGetInfo(SQL_DBMS_NAME) at each connection
};
