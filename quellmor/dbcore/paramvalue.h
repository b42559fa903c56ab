// The values bound to a prepared request's parameters: one class per way of
// carrying a request's value to its SQL type. Each keeps its storage and its
// length-or-indicator at fixed addresses for its whole life, since ODBC
// holds pointers to them. Set never reads more than the length it is given.
#pragma once
#include <cstdint>

#include "odbc.h"

class CParamValue {
public:
    virtual ~CParamValue() = default;
    virtual void Set(const void* data, int length) = 0;
    virtual void Reset() = 0;
    // What SQLBindParameter binds (NULL for a value that is not bound).
    virtual void* Storage() { return nullptr; }
    // The most bytes of its data that Set keeps (a longer value is cut to
    // them); -1 for a value that does not copy its data: numbers, times,
    // addresses and a value that is not bound.
    virtual int Capacity() const { return -1; }

    SQLLEN m_nIndicator = 0;
    int m_bNullable = 0;

protected:
    // SQL_NULL_DATA when nullable, else the given length.
    void ResetIndicator(SQLLEN notNull) { m_nIndicator = m_bNullable ? SQL_NULL_DATA : notNull; }
};

// Strings and binary data: up to capacity bytes, terminated.
class CCopyValue : public CParamValue {
public:
    explicit CCopyValue(int capacity);
    ~CCopyValue() override;
    bool Valid() const { return m_pBuffer != nullptr; }
    void Set(const void* data, int length) override;
    void Reset() override;
    void* Storage() override { return m_pBuffer; }
    int Capacity() const override { return m_nCapacity; }

protected:
    char* m_pBuffer;
    int m_nCapacity;
};

// 4 address bytes as "%u.%u.%u.%u", cut to the capacity.
class CAddrTextValue : public CCopyValue {
public:
    using CCopyValue::CCopyValue;
    void Set(const void* data, int length) override;
    int Capacity() const override { return -1; }
};

// 4 bytes of seconds as "Sat Jan 01 00:00:00 2000", cut to the capacity.
class CTimeTextValue : public CCopyValue {
public:
    CTimeTextValue(int capacity, int utc) : CCopyValue(capacity), m_bUtc(utc) {}
    void Set(const void* data, int length) override;
    int Capacity() const override { return -1; }

private:
    int m_bUtc;
};

class CTimestampValue : public CParamValue {
public:
    explicit CTimestampValue(int utc) : m_bUtc(utc) {}
    void Set(const void* data, int length) override;
    void Reset() override;
    void* Storage() override { return &m_Value; }

private:
    SQL_TIMESTAMP_STRUCT m_Value = {};
    int m_bUtc;
};

// Numbers in the processor's byte order; data shorter than the number
// leaves the value reset.
template <class T>
class CNumberValue : public CParamValue {
public:
    void Set(const void* data, int length) override;
    void Reset() override;
    void* Storage() override { return &m_Value; }

protected:
    T m_Value = 0;
};
using CInt32Value = CNumberValue<uint32_t>;
using CInt16Value = CNumberValue<uint16_t>;
using CInt8Value = CNumberValue<uint8_t>;

// A 32-bit integer bound to a BIGINT column as a 64-bit value.
class CInt64Value : public CNumberValue<uint64_t> {
public:
    void Set(const void* data, int length) override;
};

// A parameter that could not be bound.
class CNoValue : public CParamValue {
public:
    void Set(const void*, int) override {}
    void Reset() override { ResetIndicator(0); }
};

// All occurrences of a repeated parameter name share one value: the node of
// the first occurrence sets and resets every real value of its chain.
class CSharedValue : public CParamValue {
public:
    CSharedValue(CParamValue* real, int first) : m_pReal(real), m_bFirst(first) {}
    ~CSharedValue() override { delete m_pReal; }
    void Set(const void* data, int length) override;
    void Reset() override;
    // The smallest capacity in the chain from this node: what every
    // occurrence keeps.
    int Capacity() const override;

    CParamValue* m_pReal;
    CSharedValue* m_pNext = nullptr;
    int m_bFirst;
};

// One result column, read as text; buffer NULL when it could not be bound.
struct CColumnValue {
    explicit CColumnValue(SQLLEN size);
    ~CColumnValue();
    CColumnValue(const CColumnValue&) = delete;
    CColumnValue& operator=(const CColumnValue&) = delete;
    char* m_pBuffer = nullptr;
    SQLLEN m_nCapacity = 0;  // size + 1
    SQLLEN m_nIndicator = SQL_NULL_DATA;
};
