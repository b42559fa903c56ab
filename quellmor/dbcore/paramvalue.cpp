// Parameter values and column buffers of prepared requests.
#include "paramvalue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "timetext.h"

namespace {
// The first 4 data bytes as seconds since 1970, broken down; false when
// fewer bytes were given or the time cannot be broken down.
bool BreakDownData(const void* data, int length, int utc, struct tm* t) {
    // Testing the length first keeps the copy below within the caller's bytes; a negative length
    // fails here too.
    if (!data || length < 4)
        return false;
    uint32_t seconds;
    // Copied rather than read through a cast pointer, because data may sit at any alignment.
    memcpy(&seconds, data, 4);
    return BreakDownTime(seconds, utc != 0, t);
}
}  // namespace

CCopyValue::CCopyValue(int capacity) : m_nCapacity(capacity < 0 ? 0 : capacity) {
    // The extra byte holds the terminator, so capacity 0 still gives a usable one-byte buffer.
    // When calloc fails, Valid() is false; Set and Reset write through the pointer without a test,
    // so check Valid() first.
    m_pBuffer = static_cast<char*>(calloc(static_cast<size_t>(m_nCapacity) + 1, 1));
}

CCopyValue::~CCopyValue() {
    free(m_pBuffer);
}

void CCopyValue::Set(const void* data, int length) {
    int n = length < 0 || !data ? 0 : length;
    // With capacity 4, the six bytes "abcdef" are stored as "abcd" with an indicator of 4.
    if (n > m_nCapacity)
        n = m_nCapacity;
    if (n > 0)
        memcpy(m_pBuffer, data, static_cast<size_t>(n));
    m_pBuffer[n] = 0;
    // The indicator is the byte count and not SQL_NTS, so binary data containing zero bytes keeps
    // its full length.
    m_nIndicator = n;
}

void CCopyValue::Reset() {
    m_pBuffer[0] = 0;
    ResetIndicator(0);
}

void CAddrTextValue::Set(const void* data, int length) {
    if (!data || length < 4) {
        Reset();
        return;
    }
    const unsigned char* b = static_cast<const unsigned char*>(data);
    char text[16];
    int n = snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    CCopyValue::Set(text, n);
}

void CTimeTextValue::Set(const void* data, int length) {
    struct tm t;
    if (!BreakDownData(data, length, m_bUtc, &t)) {
        Reset();
        return;
    }
    char text[25];
    FormatTimeText(t, text);
    // 24 is the text's length without its terminator; the base class cuts it to the capacity and
    // sets the indicator.
    CCopyValue::Set(text, 24);
}

void CTimestampValue::Set(const void* data, int length) {
    struct tm t;
    if (!BreakDownData(data, length, m_bUtc, &t)) {
        Reset();
        return;
    }
    // struct tm counts years from 1900 and months from 0: January 2000 arrives as 100 and 0 and is
    // stored as 2000 and 1.
    m_Value.year = static_cast<SQLSMALLINT>(t.tm_year + 1900);
    m_Value.month = static_cast<SQLUSMALLINT>(t.tm_mon + 1);
    m_Value.day = static_cast<SQLUSMALLINT>(t.tm_mday);
    m_Value.hour = static_cast<SQLUSMALLINT>(t.tm_hour);
    m_Value.minute = static_cast<SQLUSMALLINT>(t.tm_min);
    m_Value.second = static_cast<SQLUSMALLINT>(t.tm_sec);
    m_Value.fraction = 0;
    m_nIndicator = sizeof m_Value;
}

void CTimestampValue::Reset() {
    m_Value = SQL_TIMESTAMP_STRUCT{};
    ResetIndicator(sizeof m_Value);
}

template <class T>
void CNumberValue<T>::Set(const void* data, int length) {
    // The cast to int matters: compared with an unsigned sizeof, a length of -1 would become huge
    // and pass.
    if (!data || length < static_cast<int>(sizeof(T))) {
        Reset();
        return;
    }
    memcpy(&m_Value, data, sizeof(T));
    m_nIndicator = sizeof(T);
}

template <class T>
void CNumberValue<T>::Reset() {
    m_Value = 0;
    ResetIndicator(sizeof(T));
}

// The template's members are defined in this source file only, so each type used elsewhere must be
// instantiated here. The 64-bit one serves as the base of CInt64Value.
template class CNumberValue<uint32_t>;
template class CNumberValue<uint16_t>;
template class CNumberValue<uint8_t>;
template class CNumberValue<uint64_t>;

void CInt64Value::Set(const void* data, int length) {
    if (!data || length < 4) {
        Reset();
        return;
    }
    uint32_t v;
    memcpy(&v, data, 4);
    // Widened without a sign: four bytes of 0xFF become 4294967295, not -1. The indicator then
    // gives the 8 bytes of the stored value.
    m_Value = v;
    m_nIndicator = sizeof m_Value;
}

void CSharedValue::Set(const void* data, int length) {
    // Calls for later occurrences are ignored, so they cannot overwrite what the first occurrence
    // set for the whole chain.
    if (!m_bFirst)
        return;
    // Every real value gets the same raw bytes and converts them by its own type, so one name may
    // be bound to different SQL types.
    for (CSharedValue* node = this; node; node = node->m_pNext)
        node->m_pReal->Set(data, length);
}

void CSharedValue::Reset() {
    if (!m_bFirst)
        return;
    for (CSharedValue* node = this; node; node = node->m_pNext)
        node->m_pReal->Reset();
}

int CSharedValue::Capacity() const {
    int smallest = -1;
    for (const CSharedValue* node = this; node; node = node->m_pNext) {
        int capacity = node->m_pReal->Capacity();
        if (capacity >= 0 && (smallest < 0 || capacity < smallest))
            smallest = capacity;
    }
    return smallest;
}

CColumnValue::CColumnValue(SQLLEN size) {
    if (size >= 0) {
        m_pBuffer = static_cast<char*>(calloc(static_cast<size_t>(size) + 1, 1));
        // A negative size or a failed allocation leaves the buffer null and the capacity 0.
        if (m_pBuffer)
            m_nCapacity = size + 1;
    }
}

CColumnValue::~CColumnValue() {
    free(m_pBuffer);
}
