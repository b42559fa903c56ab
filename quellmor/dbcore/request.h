// CRequest: a prepared request of a statement's pool, with one bound value
// per parameter marker and one text buffer per result column. A repeated
// parameter name's occurrences share one value, set through the first.
#pragma once
#include "dbrequest.h"
#include "ownedptrarray.h"

class CRequest : public CDbRequest {
public:
    CRequest* m_pNextFree = nullptr;  // the pool's free list

    // Binds the parameter at index; sharedIndex is the index of the name's
    // first occurrence, or -1 for a name used once. A value that cannot be
    // bound is replaced by one that is not bound.
    int AddRequestParameter(int index, int sharedIndex, int kind, int sqlType, int length, int scale,
                            int nullable);
    int AddRequestColumn(int column, int kind, int sqlType, int minLength);
    // Nothing for an index without a value.
    void SetParameter(int index, const void* data, int length);
    // The most bytes SetParameter keeps at index: a longer string or binary
    // value is cut to them. -1 when no length limits the value (numbers,
    // times, addresses, a value that is not bound, an index without one).
    int ParameterCapacity(int index) const;
    void ResetParameters();
    void ResetColumns();
    // NULL for a column that is NULL, unbound or out of range.
    const char* ColumnText(int column) const;

private:
    COwnedPtrArray<CParamValue> m_Values;
    COwnedPtrArray<CColumnValue> m_Columns;
};
