// CAuthStatement: the two parameter names of the authentication query.
#include "authstatement.h"

#include "hostapi.h"

// Maps %name and %password, compared without case, to the members Authenticate binds through, and
// refuses other names with -1. Of a repeated name, the member keeps the first item.
int CAuthStatement::AddParameter(const char* name, int index, int sqlType, int length, int scale,
                                 int nullable) {
    CParamItem** slot = nullptr;
    if (DbEqualNoCase(name, "%name"))
        slot = &m_pNameParam;
    else if (DbEqualNoCase(name, "%password"))
        slot = &m_pPasswordParam;
    else
        return -1;
    CParamItem* item = AddParameterItem(name, index, kValueString, sqlType, length, scale, nullable);
    if (!item)
        return -1;
    if (!*slot)
        *slot = item;
    return 0;
}
