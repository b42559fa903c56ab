// CRequest: prepared requests, their shared values, and CreateRequest.
#include "request.h"

#include "access.h"
#include "statement.h"

int CRequest::AddRequestParameter(int index, int sharedIndex, int kind, int sqlType, int length,
                                  int scale, int nullable) {
    if (index < 0)
        return -1;
    CParamValue* value = nullptr;
    int rc = BindParameter(index, kind, sqlType, length, scale, nullable, &value);
    // A failed binding still yields a value object, so the marker keeps its slot and later calls
    // for it do nothing harmful; rc still tells the caller.
    if (rc != 0 || !value)
        value = new (std::nothrow) CNoValue;
    // Fills the gap with placeholders: index 3 in an empty array adds four elements, and the last
    // is replaced below.
    while (m_Values.Size() <= index)
        if (!m_Values.Add(new (std::nothrow) CNoValue))
            break;
    if (m_Values.Size() <= index || !value) {
        delete value;
        return -1;
    }
    if (sharedIndex >= 0) {
        CSharedValue* node = new (std::nothrow) CSharedValue(value, 1);
        if (!node) {
            delete value;
            return -1;
        }
        // The first occurrence passes its own index, finds no head and becomes one. A later
        // occurrence finds it by the cast, which gives null for a value that is not shared; the
        // node then stays first of its own chain.
        CSharedValue* head =
            sharedIndex != index && sharedIndex < m_Values.Size()
                ? dynamic_cast<CSharedValue*>(m_Values.Element(sharedIndex))
                : nullptr;
        if (head) {
            // The node goes in right behind the head: head, A becomes head, B, A. The links own
            // nothing, since the array destroys each node and each node its real value.
            node->m_bFirst = 0;
            node->m_pNext = head->m_pNext;
            head->m_pNext = node;
        }
        value = node;
    }
    // Destroys the placeholder. The array holds pointers, so later growth does not move the
    // storage that ODBC has bound.
    m_Values.Replace(index, value);
    return rc;
}

int CRequest::AddRequestColumn(int column, int kind, int sqlType, int minLength) {
    if (column < 0)
        return -1;
    CColumnValue* value = nullptr;
    int rc = BindColumn(column, kind, sqlType, minLength, &value);
    // Size -1 makes a column without a buffer, for which ColumnText returns null.
    if (rc != 0 || !value)
        value = new (std::nothrow) CColumnValue(-1);
    while (m_Columns.Size() <= column)
        if (!m_Columns.Add(new (std::nothrow) CColumnValue(-1)))
            break;
    if (m_Columns.Size() <= column || !value) {
        delete value;
        return -1;
    }
    m_Columns.Replace(column, value);
    return rc;
}

void CRequest::SetParameter(int index, const void* data, int length) {
    // An element can be null when allocating its placeholder failed, hence the test beside the
    // range check.
    if (index >= 0 && index < m_Values.Size() && m_Values.Element(index))
        m_Values.Element(index)->Set(data, length);
}

int CRequest::ParameterCapacity(int index) const {
    if (index < 0 || index >= m_Values.Size() || !m_Values.Element(index))
        return -1;
    return m_Values.Element(index)->Capacity();
}

void CRequest::ResetParameters() {
    // For a repeated name the first node resets the whole chain, and the calls on the later nodes
    // do nothing.
    for (int i = 0; i < m_Values.Size(); ++i)
        if (m_Values.Element(i))
            m_Values.Element(i)->Reset();
}

void CRequest::ResetColumns() {
    // The old text stays in the buffer, but the indicator hides it from ColumnText until a new one
    // is written.
    for (int i = 0; i < m_Columns.Size(); ++i)
        if (m_Columns.Element(i))
            m_Columns.Element(i)->m_nIndicator = SQL_NULL_DATA;
}

const char* CRequest::ColumnText(int column) const {
    if (column < 0 || column >= m_Columns.Size())
        return nullptr;
    const CColumnValue* c = m_Columns.Element(column);
    // SQL_NULL_DATA is negative, so a NULL column gives null while an empty string, with indicator
    // 0, gives "".
    if (!c || !c->m_pBuffer || c->m_nIndicator < 0)
        return nullptr;
    return c->m_pBuffer;
}

CRequest* CStatement::CreateRequest() {
    CRequest* request = new (std::nothrow) CRequest;
    if (!request)
        return nullptr;
    // On failure nothing is returned, and OpenPool goes on with the requests it already has.
    if (request->Prepare(m_pOwner, m_SqlText.Data(), m_nQueryTimeout, m_bUtc) != 0) {
        delete request;
        return nullptr;
    }
    // A name's first occurrence must come before its repeats in the list, because they link to its
    // node. The results are ignored: a marker that failed to bind does not discard the request.
    for (int i = 0; i < m_Params.Size(); ++i) {
        const CParamItem* p = m_Params.Element(i);
        // For a name used at markers 0 and 2, both calls pass 0 as the shared index; a name used
        // once passes -1.
        request->AddRequestParameter(p->m_nIndex, p->m_pFirst ? p->m_pFirst->m_nIndex : -1, p->m_nKind,
                                     p->m_nSqlType, p->m_nLength, p->m_nScale, p->m_bNullable);
    }
    for (int i = 0; i < m_Columns.Size(); ++i) {
        const CColumnItem* c = m_Columns.Element(i);
        request->AddRequestColumn(c->m_nColumn, c->m_nKind, c->m_nSqlType, c->m_nMinLength);
    }
    return request;
}
