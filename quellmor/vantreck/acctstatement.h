// CAcctStatement: one accounting statement. '@' parameters take request
// attributes through a host filter (asked once per distinct name), '%'
// parameters the built-in values (times, type name, NAS data).
#pragma once
#include "hostapi.h"
#include "statement.h"

class CAcctStatement : public CStatement {
public:
    CAcctStatement(const char* name, CAccess* owner, HostHandle instance);
    ~CAcctStatement() override;

    // Creates the filter, then parses the template with the markers "@%".
    int Setup(const char* templateText);
    int AddParameter(const char* name, int index, int sqlType, int length, int scale,
                     int nullable) override;
    // One record: 0 when written; -1 not connected or the write failed; -3
    // no free request in time; the host's code when enumeration failed.
    int Execute(HostHandle request, const CDbString& typeName);

private:
    enum Builtin {
        kTransactionTime,
        kTime,
        kType,
        kNasAddress,
        kNasName,
        kNasModel,
        kFullName,
        kAuthType,
        kBuiltinCount
    };
    void SetBuiltins(CRequest* request, HostHandle host, const CDbString& typeName);

    HostHandle m_hInstance;
    HostHandle m_hFilter = nullptr;
    CParamItem* m_pBuiltin[kBuiltinCount] = {};
};
