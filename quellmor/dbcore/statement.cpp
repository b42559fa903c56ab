// CStatement: statement templates and their parameter and column items.
#include "statement.h"

#include <cstring>

#include "module.h"
#include "typespec.h"

namespace {
// Longer templates cost fewer reallocations this way; ParseTemplate gives the unused rest back at
// the end.
constexpr int kSqlTextStep = 256;
}  // namespace

CStatement::CStatement(const char* name, CAccess* owner) : m_Name(name), m_pOwner(owner) {}

// The body runs before the members are destroyed, so the pool closes while m_Requests and
// m_PoolSem still exist.
CStatement::~CStatement() {
    ClosePool();
}

// With this base version a template parses only if it holds no parameter; the first one ends
// ParseTemplate with the invalid name message.
int CStatement::AddParameter(const char*, int, int, int, int, int) {
    return -1;
}

// Copies plain runs and puts m_ParameterMarker in place of each parameter, so that marker must be
// set before the call. With marker ":p", "x=%a;y=%b}" becomes "x=:p;y=:p}", and a and b get
// indexes 0 and 1.
int CStatement::ParseTemplate(const char* templateText, const char* markers) {
    if (!templateText || !*templateText) {
        PlugLog(0, "SQL statement is empty.");
        return -1;
    }
    m_SqlText.Clear();
    int count = 0;
    const char* p = templateText;
    while (*p) {
        const char* plain = p;
        // The end of the text is tested first because strchr also finds the terminating zero.
        while (*p && !(markers && *markers && strchr(markers, *p)))
            ++p;
        m_SqlText.Append(plain, static_cast<int>(p - plain), kSqlTextStep);
        if (!*p)
            break;
        if (ParseParameter(p, &p, count) != 0)
            return -1;
        m_SqlText.Append(m_ParameterMarker.Data(), m_ParameterMarker.Length(), kSqlTextStep);
        ++count;
    }
    m_SqlText.Shrink();
    return 0;
}

// One parameter from its marker character at start; *end is set past it.
int CStatement::ParseParameter(const char* start, const char** end, int index) {
    const char* p = start + 1;
    while (*p && !IsNameDelimiter(*p))
        ++p;
    CDbString name(start, static_cast<int>(p - start));

    // Without a slash the spec keeps its defaults, which differ from those of an empty spec after
    // a slash.
    TypeSpec spec;
    bool validType = true;
    if (*p == '/')
        validType = ParseTypeSpec(p + 1, &p, &spec);
    *end = p;
    // The parameter's text from its marker to the end of its spec.
    CDbString text(start, static_cast<int>(p - start));
    if (!validType) {
        PlugLog(0, "SQL statement parameter has invalid data type: %s", text.Data());
        return -1;
    }
    if (AddParameter(name.Data(), index, spec.sqlType, spec.length, spec.scale, spec.nullable) !=
        0) {
        PlugLog(0, "SQL statement parameter has invalid name: %s", text.Data());
        return -1;
    }
    return 0;
}

// The search runs before the new item is added, so it can't find itself, and going from the front
// it meets the earliest item of that name.
CParamItem* CStatement::AddParameterItem(const char* name, int index, int kind, int sqlType,
                                         int length, int scale, int nullable) {
    CParamItem* found = nullptr;
    for (int i = 0; i < m_Params.Size() && !found; ++i)
        if (DbEqualNoCase(m_Params.Element(i)->m_Name.Data(), name))
            found = m_Params.Element(i);
    CParamItem* item = new (std::nothrow) CParamItem;
    if (!item)
        return nullptr;
    item->m_Name.Assign(name);
    item->m_nIndex = index;
    item->m_nKind = kind;
    item->m_nSqlType = sqlType;
    item->m_nLength = length;
    item->m_nScale = scale;
    item->m_bNullable = nullable;
    item->m_pFirst = found;
    if (!m_Params.Add(item))
        return nullptr;
    // Only the second use of a name gets here with m_pFirst still null; later uses find it set.
    if (found && !found->m_pFirst)
        found->m_pFirst = found;
    return item;
}

CColumnItem* CStatement::AddColumnItem(int column, int kind, int sqlType, int minLength) {
    CColumnItem* item = new (std::nothrow) CColumnItem;
    if (!item)
        return nullptr;
    item->m_nColumn = column;
    item->m_nKind = kind;
    item->m_nSqlType = sqlType;
    item->m_nMinLength = minLength;
    return m_Columns.Add(item) ? item : nullptr;
}

// Goes through the numbers 0 to n-1 and gives each unused one to the first item still at -1.
// Columns {-1, 0, -1} become {1, 0, 2}. A fixed item blocks at most one number, so n numbers are
// enough for n items.
void CStatement::AssignFreeColumns() {
    const int n = m_Columns.Size();
    for (int column = 0; column < n; ++column) {
        bool used = false;
        for (int i = 0; i < n && !used; ++i)
            used = m_Columns.Element(i)->m_nColumn == column;
        if (used)
            continue;
        for (int i = 0; i < n; ++i) {
            if (m_Columns.Element(i)->m_nColumn == -1) {
                m_Columns.Element(i)->m_nColumn = column;
                break;
            }
        }
    }
}
