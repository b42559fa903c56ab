// CDbRequest: prepare, bind, execute and cancel one ODBC statement.
#include "dbrequest.h"

#include <climits>

#include "access.h"
#include "module.h"

namespace {
// A value class and C type for a kind and an SQL type, and the column size
// when the template gave no length.
struct Binding {
    CParamValue* value = nullptr;
    SQLSMALLINT cType = 0;
    SQLULEN columnSize = 0;
};

// Negative means that no length is known: -1 with a default of 256 gives 256, while 300 stays 300
// and 0 stays 0.
SQLULEN SizeOr(int length, SQLULEN dflt) {
    return length < 0 ? dflt : static_cast<SQLULEN>(length);
}

// Stops one below INT_MAX, so that adding one byte to the result still fits an int.
int CapacityOf(SQLULEN size) {
    return size > static_cast<SQLULEN>(INT_MAX - 1) ? INT_MAX - 1 : static_cast<int>(size);
}

// The integer rows; kinds 2 and 3 hand INTEGER and BIGINT to them too.
bool IntegerBinding(int sqlType, int length, Binding* b) {
    // The allocations may yield null while the function still returns true; BindParameter checks
    // the pointer. For the two character types the value stays a 32-bit integer in memory and the
    // driver converts it to text.
    switch (sqlType) {
    case SQL_INTEGER:
        *b = {new (std::nothrow) CInt32Value, SQL_C_ULONG, 0};
        return true;
    case SQL_SMALLINT:
        *b = {new (std::nothrow) CInt16Value, SQL_C_USHORT, 0};
        return true;
    case SQL_TINYINT:
        *b = {new (std::nothrow) CInt8Value, SQL_C_UTINYINT, 0};
        return true;
    case SQL_BIGINT:
        *b = {new (std::nothrow) CInt64Value, SQL_C_UBIGINT, 0};
        return true;
    case SQL_CHAR:
    case SQL_VARCHAR:
        *b = {new (std::nothrow) CInt32Value, SQL_C_ULONG, SizeOr(length, 256)};
        return true;
    default:
        return false;
    }
}

// The binding of any value kind to an SQL type: value class, C type and
// column size. False for a combination that has no binding.
bool PickBindingForKind(int kind, int sqlType, int length, int utc, Binding* b) {
    switch (kind) {
    case kValueInteger:
        return IntegerBinding(sqlType, length, b);
    case kValueAddress:
        if (sqlType == SQL_CHAR || sqlType == SQL_VARCHAR) {
            SQLULEN size = SizeOr(length, 15);
            *b = {new (std::nothrow) CAddrTextValue(CapacityOf(size)), SQL_C_CHAR, size};
            return true;
        }
        // Only the 32-bit and 64-bit columns are accepted here. SMALLINT and TINYINT, which
        // IntegerBinding would take, are refused for this kind, and the time kind below follows
        // the same rule.
        return (sqlType == SQL_INTEGER || sqlType == SQL_BIGINT) && IntegerBinding(sqlType, length, b);
    case kValueTime:
        if (sqlType == SQL_CHAR || sqlType == SQL_VARCHAR) {
            SQLULEN size = SizeOr(length, 24);
            *b = {new (std::nothrow) CTimeTextValue(CapacityOf(size), utc), SQL_C_CHAR, size};
            return true;
        }
        if (sqlType == SQL_TYPE_TIMESTAMP) {
            *b = {new (std::nothrow) CTimestampValue(utc), SQL_C_TYPE_TIMESTAMP, 0};
            return true;
        }
        return (sqlType == SQL_INTEGER || sqlType == SQL_BIGINT) && IntegerBinding(sqlType, length, b);
    case kValueString:
        if (sqlType == SQL_CHAR || sqlType == SQL_VARCHAR) {
            SQLULEN size = SizeOr(length, 256);
            *b = {new (std::nothrow) CCopyValue(CapacityOf(size)), SQL_C_CHAR, size};
            return true;
        }
        return false;
    case kValueBinary:
        if (sqlType == SQL_BINARY || sqlType == SQL_VARBINARY) {
            SQLULEN size = SizeOr(length, 256);
            *b = {new (std::nothrow) CCopyValue(CapacityOf(size)), SQL_C_BINARY, size};
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Used when neither the template nor the driver named a type. An unknown kind gives 0, and
// PickBindingForKind then refuses it by its kind.
int DefaultSqlType(int kind) {
    switch (kind) {
    case kValueInteger:
        return SQL_INTEGER;
    case kValueAddress:
    case kValueTime:
    case kValueString:
        return SQL_VARCHAR;
    case kValueBinary:
        return SQL_VARBINARY;
    default:
        return 0;
    }
}
}  // namespace

CDbRequest::CDbRequest() {
    m_CancelLock.Create();
}

CDbRequest::~CDbRequest() {
    Terminate();
}

template <class Call>
SQLRETURN CDbRequest::Cancellable(Call call) {
    // Without the lock the call still runs, but it cannot be interrupted, as Cancel does nothing
    // in that case.
    if (!m_CancelLock.IsCreated())
        return call();
    // The lock is held only to change the flag, not during the call itself; otherwise Cancel would
    // block until the very call it should interrupt had finished.
    m_CancelLock.Lock();
    m_bExecuting = 1;
    m_CancelLock.Unlock();
    SQLRETURN rc = call();
    // Waits for a SQLCancel in progress, so nothing else runs on the
    // statement before it has returned.
    m_CancelLock.Lock();
    m_bExecuting = 0;
    m_CancelLock.Unlock();
    return rc;
}

int CDbRequest::Prepare(CAccess* owner, const char* sql, int queryTimeout, int utc) {
    // A prepared request must go through Terminate first, or its statement handle would be
    // overwritten and lost.
    if (m_bPrepared)
        return -1;
    m_pOwner = owner;
    m_bUtc = utc;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, owner->ConnectionHandle(), &m_hStmt);
    if (rc != SQL_SUCCESS)
        PlugLog(0, "SQLAllocHandle(SQL_HANDLE_STMT) returned %d", static_cast<int>(rc));
    if (OdbcFailed(rc)) {
        m_hStmt = SQL_NULL_HSTMT;
        return -1;
    }
    rc = SQLSetStmtAttr(m_hStmt, SQL_ATTR_QUERY_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(queryTimeout)), 0);
    ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 1, "SQLSetStmtAttr(SQL_ATTR_QUERY_TIMEOUT) returned info", rc);
    // Execute reads no more than the first row, so the server need not produce others.
    if (owner->LimitsRows()) {
        rc = SQLSetStmtAttr(m_hStmt, SQL_ATTR_MAX_ROWS,
                            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
        ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 1, "SQLSetStmtAttr(SQL_ATTR_MAX_ROWS) returned info", rc);
    }
    rc = SQLPrepare(m_hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql ? sql : "")), SQL_NTS);
    ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 0, "SQLPrepare returned info", rc);
    // Terminate frees the statement allocated above, which leaves the request unprepared and
    // without a handle.
    if (OdbcFailed(rc)) {
        Terminate();
        return -1;
    }
    m_bPrepared = 1;
    PlugLog(2, "SQL statement successfully prepared");
    return 0;
}

int CDbRequest::BindParameter(int index, int kind, int sqlType, int length, int scale, int nullable,
                              CParamValue** value) {
    // Callers count parameters from 0, ODBC from 1.
    const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(index + 1);
    // Type 0 means that the template named none, so the driver is asked. If it cannot tell, the
    // values from the template stand and the type comes from DefaultSqlType further down.
    if (sqlType == 0) {
        // What the driver does not fill keeps what the template gave.
        SQLSMALLINT type = 0, digits = static_cast<SQLSMALLINT>(scale), described = -1;
        SQLULEN size = static_cast<SQLULEN>(static_cast<SQLLEN>(length));
        SQLRETURN rc = SQLDescribeParam(m_hStmt, number, &type, &size, &digits, &described);
        ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 1, "SQLDescribeParam returned info", rc);
        if (!OdbcFailed(rc)) {
            sqlType = type;
            // A described size of 50 replaces the length. A size of INT_MAX or more leaves it
            // alone, and so does an untouched -1, which is a huge number when compared unsigned.
            if (static_cast<SQLLEN>(size) >= -1 && size < static_cast<SQLULEN>(INT_MAX))
                length = static_cast<int>(static_cast<SQLLEN>(size));
            scale = digits;
            if (described == SQL_NULLABLE || described == SQL_NULLABLE_UNKNOWN)
                nullable = 1;
            else if (described == SQL_NO_NULLS)
                nullable = 0;
        }
    }
    // Also reached after a successful description, since 0 is ODBC's code for an unknown type.
    if (sqlType == 0)
        sqlType = DefaultSqlType(kind);

    Binding b;
    if (!PickBindingForKind(kind, sqlType, length, m_bUtc, &b))
        return -1;
    // The combination is supported but the allocation of its value object failed.
    if (!b.value)
        return -1;
    if (CCopyValue* copy = dynamic_cast<CCopyValue*>(b.value); copy && !copy->Valid()) {
        delete b.value;
        return -1;
    }
    b.value->m_bNullable = nullable;
    b.value->Reset();
    // The driver keeps the addresses of the storage and the indicator and reads them at each
    // SQLExecute, not here. The value object must therefore stay alive and in place as long as the
    // statement can be executed. On success it passes to the caller; on failure it is deleted
    // below.
    SQLRETURN rc = SQLBindParameter(m_hStmt, number, SQL_PARAM_INPUT, b.cType,
                                    static_cast<SQLSMALLINT>(sqlType), b.columnSize, 0,
                                    b.value->Storage(), 0, &b.value->m_nIndicator);
    ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 0, "SQLBindParameter returned info", rc);
    if (OdbcFailed(rc)) {
        delete b.value;
        return -1;
    }
    *value = b.value;
    return 0;
}

// Answers 0 when the driver cannot describe the column, which BindColumn takes as an unknown size.
SQLULEN CDbRequest::ColumnSize(int columnNumber) {
    SQLCHAR name[128];
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLRETURN rc = SQLDescribeCol(m_hStmt, static_cast<SQLUSMALLINT>(columnNumber), name, sizeof name,
                                  &nameLength, &type, &size, &digits, &nullable);
    ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 1, "SQLDescribeCol returned info", rc);
    return OdbcFailed(rc) ? 0 : size;
}

int CDbRequest::BindColumn(int column, int kind, int sqlType, int minLength, CColumnValue** value) {
    if (column < 0)
        return -1;
    SQLULEN size = ColumnSize(column + 1);
    // The minimum can only widen the buffer: a column of 20 with a minimum of 64 gets 64, one of
    // 100 keeps 100. With no size from either side, 256 is used.
    if (minLength > 0 && static_cast<SQLULEN>(minLength) > size)
        size = static_cast<SQLULEN>(minLength);
    if (size == 0)
        size = 256;
    if (size > static_cast<SQLULEN>(INT_MAX - 1))
        size = static_cast<SQLULEN>(INT_MAX - 1);
    CColumnValue* v = new (std::nothrow) CColumnValue(static_cast<SQLLEN>(size));
    if (!v || !v->m_pBuffer) {
        delete v;
        return -1;
    }
    // Every column is fetched as text, whatever its SQL type. The buffer is filled by the later
    // SQLFetch, so the value object must outlive this binding; it passes to the caller on success.
    SQLRETURN rc = SQLBindCol(m_hStmt, static_cast<SQLUSMALLINT>(column + 1), SQL_C_CHAR, v->m_pBuffer,
                              v->m_nCapacity, &v->m_nIndicator);
    ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 0, "SQLBindColumn returned info", rc);
    if (OdbcFailed(rc)) {
        delete v;
        return -1;
    }
    // Execute looks at this count to decide whether there is a row to fetch.
    ++m_nBoundColumns;
    *value = v;
    return 0;
}

int CDbRequest::Execute() {
    SQLRETURN rc = Cancellable([this] { return SQLExecute(m_hStmt); });
    if (rc == SQL_NO_DATA) {
        // A searched UPDATE or DELETE that matched no row: executed, not a
        // database error, so the connection stays.
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
        PlugLog(2, "SQLExecute returned SQL_NO_DATA");
        // A request with result columns has then no row to read: the same -1
        // as a fetch that finds none.
        return m_nBoundColumns > 0 ? -1 : 0;
    }
    // Reported before SQLFreeStmt, because the next ODBC call on the handle discards its
    // diagnostic records.
    ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 0, "SQLExecute returned info", rc);
    if (OdbcFailed(rc)) {
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
        // Clears the owner's connected flag and wakes its worker, so one failed statement makes
        // the worker rebuild the connection and all pools.
        m_pOwner->OnDatabaseError();
        return -1;
    }
    // Without bound columns the statement may have no result set, and a fetch would then be an
    // error.
    if (m_nBoundColumns > 0) {
        rc = Cancellable([this] { return SQLFetch(m_hStmt); });
        // An empty result gives -1 like a failure, but the owner is not told, so the connection
        // stays up.
        if (rc == SQL_NO_DATA) {
            SQLFreeStmt(m_hStmt, SQL_CLOSE);
            PlugLog(2, "SQLFetch returned SQL_NO_DATA");
            return -1;
        }
        ReportOdbc(SQL_HANDLE_STMT, m_hStmt, 0, "SQLFetch returned info", rc);
        if (OdbcFailed(rc)) {
            SQLFreeStmt(m_hStmt, SQL_CLOSE);
            m_pOwner->OnDatabaseError();
            return -1;
        }
    }
    // Closes the cursor so that the statement can be executed again; the prepared text and the
    // bindings survive SQL_CLOSE.
    SQLFreeStmt(m_hStmt, SQL_CLOSE);
    PlugLog(2, "SQL statement executed successfully");
    return 0;
}

// Meant for a thread other than the one in Execute. An idle statement is left alone. When the
// driver breaks off a running call, that call returns an error, and Execute then takes its usual
// failure path, including OnDatabaseError.
int CDbRequest::Cancel() {
    if (m_hStmt == SQL_NULL_HSTMT || !m_CancelLock.IsCreated())
        return 0;
    m_CancelLock.Lock();
    if (m_bExecuting)
        SQLCancel(m_hStmt);
    m_CancelLock.Unlock();
    return 0;
}

// Frees the statement and with it the bindings, but not the value objects, which belong to the
// callers of BindParameter and BindColumn. The null check makes repeated calls harmless, as when
// the destructor follows a failed Prepare.
int CDbRequest::Terminate() {
    if (m_hStmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
    m_hStmt = SQL_NULL_HSTMT;
    m_bPrepared = 0;
    return 0;
}
