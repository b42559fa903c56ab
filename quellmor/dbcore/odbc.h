// The ODBC 3 API (unixODBC natively, odbc32 on Win32) and the result
// convention of the plug-ins: any code other than SQL_SUCCESS is reported,
// and only SQL_SUCCESS and SQL_SUCCESS_WITH_INFO are successes.
#pragma once
#if defined(_WIN32)
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

inline bool OdbcFailed(SQLRETURN rc) {
    return rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO;
}

// Logs "%s (ODBC code %d)" and the handle's first nine diagnostic records at
// the level given. Callers decide by the verbosity whether to call it.
void ReportDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, int level, const char* text,
                       SQLRETURN code);

// Reports a code other than SQL_SUCCESS when the level passes the verbosity.
void ReportOdbc(SQLSMALLINT handleType, SQLHANDLE handle, int level, const char* text,
                SQLRETURN code);
