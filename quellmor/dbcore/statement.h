// CStatement: one configured SQL statement. Its template, ordinary SQL with
// named parameters, becomes the SQL text that is prepared: each parameter is
// replaced by the parameter marker, so values are always bound, never pasted
// into the text. Holds the parameter and result-column items; the module's
// derived class decides which parameter names exist.
#pragma once
#include "dbstring.h"
#include "ownedptrarray.h"
#include "platform.h"
#include "request.h"

class CAccess;

class CParamItem {
public:
    virtual ~CParamItem() = default;
    CDbString m_Name;  // marker character included, e.g. "@User-Name"
    int m_nIndex = 0;  // ODBC parameter number - 1
    int m_nKind = 0;   // ValueKind, set by the module
    int m_nSqlType = 0;
    int m_nLength = -1;
    int m_nScale = 0;
    int m_bNullable = 0;
    // The first item of the same name (any case); that first item points at
    // itself once a second one exists; NULL for a name used once.
    CParamItem* m_pFirst = nullptr;
};

class CColumnItem {
public:
    virtual ~CColumnItem() = default;
    int m_nColumn = -1;  // ODBC column number - 1; -1 until assigned
    int m_nKind = 4;
    int m_nSqlType = 0;
    int m_nMinLength = 0;
};

class CStatement {
public:
    CStatement(const char* name, CAccess* owner);
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;
    virtual ~CStatement();

    // A new prepared request with every parameter and column bound; NULL
    // when it cannot be prepared.
    virtual CRequest* CreateRequest();
    // Decides whether a parameter name is valid and what it carries; the
    // base refuses every name with -1.
    virtual int AddParameter(const char* name, int index, int sqlType, int length, int scale,
                             int nullable);

    // Turns the template into the SQL text; markers are the characters that
    // start a parameter. 0, or -1 after a level-0 message (the SQL text is
    // then incomplete and the statement must not be used). A marker
    // character inside an SQL literal also starts a parameter.
    int ParseTemplate(const char* templateText, const char* markers);

    CParamItem* AddParameterItem(const char* name, int index, int kind, int sqlType, int length,
                                 int scale, int nullable);
    CColumnItem* AddColumnItem(int column, int kind, int sqlType, int minLength);
    // Items without a column take the lowest unused numbers, in their order.
    void AssignFreeColumns();

    // The pool (worker thread only): builds up to the maximum requests;
    // -1 when none could be built.
    int OpenPool();
    int ClosePool();
    void CancelPool();
    // Any host thread: 0 with a request, -1 when not connected, -3 when none
    // came free within the concurrent timeout. After 0, Release exactly once.
    int Acquire(CRequest** request);
    void Release(CRequest* request);

    const char* SqlText() const { return m_SqlText.Data(); }
    const char* Name() const { return m_Name.Data(); }
    int ParamCount() const { return m_Params.Size(); }
    CParamItem* Param(int i) const { return m_Params.Element(i); }
    int ColumnCount() const { return m_Columns.Size(); }
    CColumnItem* Column(int i) const { return m_Columns.Element(i); }

    CDbString m_Name;
    CDbString m_SqlText;
    CAccess* m_pOwner;
    int m_nConcurrentTimeout = 20;
    int m_nMaxRequests = 1;
    int m_nQueryTimeout = 20;
    CDbString m_ParameterMarker;
    int m_bUtc = 0;

protected:
    COwnedPtrArray<CParamItem> m_Params;
    COwnedPtrArray<CColumnItem> m_Columns;
    COwnedPtrArray<CRequest> m_Requests;
    CRequest* m_pFreeHead = nullptr;
    int m_bPoolOpen = 0;
    CPlatSemaphore m_PoolSem;

private:
    int ParseParameter(const char* start, const char** end, int index);
};
