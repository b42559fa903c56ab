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

protected:
    char* m_pszConnect = nullptr;  // the Connect setting, malloc'd
    int m_nConnectTimeout = 20;

private:
    int m_bDbConnected = 0;
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLUSMALLINT m_nMaxActivities = 0xFFFF;
};
