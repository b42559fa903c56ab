// CAuthStatement: the authentication query, with the parameters %name (the
// user name) and %password (the password given), and the result columns of
// the stored password, the profile and the full name.
#pragma once
#include "statement.h"

class CAuthStatement : public CStatement {
public:
    explicit CAuthStatement(CAccess* owner) : CStatement("", owner) {}
    int AddParameter(const char* name, int index, int sqlType, int length, int scale,
                     int nullable) override;

    CParamItem* m_pNameParam = nullptr;
    CParamItem* m_pPasswordParam = nullptr;
    CColumnItem* m_pPasswordColumn = nullptr;
    CColumnItem* m_pProfileColumn = nullptr;
    CColumnItem* m_pFullNameColumn = nullptr;
};
