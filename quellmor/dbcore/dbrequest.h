// CDbRequest: one ODBC statement handle with a statement's SQL prepared on
// it, its parameters and result columns bound once, executed many times.
#pragma once
#include "odbc.h"
#include "paramvalue.h"
#include "platform.h"

class CAccess;

class CDbRequest {
public:
    CDbRequest();
    CDbRequest(const CDbRequest&) = delete;
    CDbRequest& operator=(const CDbRequest&) = delete;
    virtual ~CDbRequest();

    // Query timeout and, where the owner's connection allows it, at most one
    // row; -1 when already prepared or failed.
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
    // May be called from another thread. Cancels only while the request's
    // user is inside SQLExecute or SQLFetch: on a statement doing nothing,
    // SQLCancel acts as SQLFreeStmt(SQL_CLOSE) in some drivers and would race
    // with the user's own calls on the statement.
    int Cancel();
    int Terminate();

protected:
    int m_bPrepared = 0;
    CAccess* m_pOwner = nullptr;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    int m_nBoundColumns = 0;
    int m_bUtc = 0;

private:
    // Runs SQLExecute or SQLFetch with the request marked cancellable.
    template <class Call>
    SQLRETURN Cancellable(Call call);

    CPlatMutex m_CancelLock;  // held across SQLCancel and each mark change
    int m_bExecuting = 0;
};
