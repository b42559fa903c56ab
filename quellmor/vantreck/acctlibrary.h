// CAcctLibrary: one instance of the accounting plug-in. Reads its
// configuration, keeps its statements (one per distinct statement name) and
// the type table (32 buckets by type number & 0x1F), and dispatches each
// accounting record to the statement of its type.
#pragma once
#include "access.h"
#include "acctstatement.h"
#include "configreader.h"
#include "ownedptrarray.h"

class CTypeEntry {
public:
    virtual ~CTypeEntry() = default;
    CTypeEntry* m_pNext = nullptr;
    int m_nType = 0;
    CAcctStatement* m_pStatement = nullptr;  // not owned
    CDbString m_TypeName;
};

class CAcctLibrary : public CAccess, public COwnedPtrArray<CAcctStatement>, public CConfigReader {
public:
    CAcctLibrary() = default;
    ~CAcctLibrary() override;

    // Always 0: a library without statements still loads (and answers 0).
    int Load(HostHandle instance, const char* file, const char* name);
    // The statement's result, or 0 for a type without a statement.
    int Dispatch(HostHandle request, int type);

    int OpenAll() override;
    void CloseAll() override;
    void CancelAll() override;

private:
    CAcctStatement* FindOrCreateStatement(const char* name);
    void LoadType(const char* key);

    HostHandle m_hInstance = nullptr;
    int m_nConcurrentTimeout = 20;
    int m_nMaxRequests = 1;
    int m_nQueryTimeout = 20;
    CDbString m_ParameterMarker;
    int m_bUtc = 0;
    CTypeEntry* m_pBuckets[32] = {};
};
