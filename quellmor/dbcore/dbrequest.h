// CDbRequest: one ODBC statement handle with a statement's SQL prepared on
// it, its parameters and result columns bound once, executed many times.
#pragma once
#include "odbc.h"
#include "paramvalue.h"

class CAccess;

class CDbRequest {
public:
    CDbRequest() = default;
    CDbRequest(const CDbRequest&) = delete;
    CDbRequest& operator=(const CDbRequest&) = delete;
    virtual ~CDbRequest();

    // Query timeout and at most one row; -1 when already prepared or failed.
    int Prepare(CAccess* owner, const char* sql, int queryTimeout, int utc);
    // Chooses the value class by kind and SQL type (asking the driver when
    // the type is 0) and binds it; -1, nothing bound, for a combination that
    // has no binding or a failed bind.
    int BindParameter(int index, int kind, int sqlType, int length, int scale, int nullable,
                      CParamValue** value);
    // Binds the column as text, sized by the driver, the minimum length or
    // 256.
    int BindColumn(int column, int kind, int sqlType, int minLength, CColumnValue** value);
    // SQLDescribeCol's column size, 0 on failure.
    SQLULEN ColumnSize(int columnNumber);
    // 0 when executed (and, with columns bound, a row fetched). -1 when no
    // row was found, without a reconnection; -1 after a database error,
    // which also makes the owner rebuild the connection.
    int Execute();
    // May be called from another thread while Execute runs.
    int Cancel();
    int Terminate();

protected:
    int m_bPrepared = 0;
    CAccess* m_pOwner = nullptr;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    int m_nBoundColumns = 0;
    int m_bUtc = 0;
};
