// CDbString: growable NUL-ended text, NULL data while empty.
#include "dbstring.h"

#include <cstdlib>
#include <cstring>

// Keeps a private heap copy of a text with its length and capacity. The capacity leaves out the
// NUL: both allocations take one byte more, so index m_nCapacity can still be written. Append and
// Shrink change the buffer through Reallocate, which copies the text into one of exactly the asked
// size, or drops the buffer when that size is 0.
CDbString::CDbString(const char* text, int length) {
    Assign(text, length);
}

CDbString::~CDbString() {
    Clear();
}

void CDbString::Assign(const char* text, int length) {
    if (length < 0)
        length = text ? static_cast<int>(strlen(text)) : 0;
    if (!text)
        length = 0;
    char* data = nullptr;
    if (length > 0) {
        data = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
        if (data) {
            memcpy(data, text, static_cast<size_t>(length));
            data[length] = 0;
        } else {
            length = 0;
        }
    }
    // The old buffer goes only after the copy, so assigning a string's own
    // text to it is safe.
    free(m_pData);
    m_pData = data;
    m_nLength = m_nCapacity = length;
}

void CDbString::Clear() {
    free(m_pData);
    m_pData = nullptr;
    m_nLength = m_nCapacity = 0;
}

// Growing copies only the first m_nLength characters, so text written straight into the buffer
// needs SetLength before the next growth. After a failed allocation the old buffer comes back,
// still too small or NULL.
char* CDbString::Reserve(int n) {
    if (m_nCapacity < n)
        Reallocate(n);
    return m_pData;
}

void CDbString::SetLength(int n) {
    // The search stops at the capacity, so a buffer filled without a NUL takes the full capacity
    // as its length.
    if (n < 0)
        n = m_pData ? static_cast<int>(strnlen(m_pData, static_cast<size_t>(m_nCapacity))) : 0;
    if (n > m_nCapacity)
        n = m_nCapacity;
    if (m_pData)
        m_pData[n] = 0;
    m_nLength = n;
}

void CDbString::Shrink() {
    Reallocate(m_nLength);
}

void CDbString::Reallocate(int n) {
    if (n < 0)
        n = 0;
    if (n == m_nCapacity)
        return;
    char* data = nullptr;
    if (n > 0) {
        data = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
        if (!data)
            return;  // keeps the old buffer
    }
    int keep = m_nLength < n ? m_nLength : n;
    if (data) {
        if (keep > 0)
            memcpy(data, m_pData, static_cast<size_t>(keep));
        data[keep] = 0;
    }
    free(m_pData);
    m_pData = data;
    m_nLength = keep;
    m_nCapacity = n;
}

void CDbString::Append(const char* text, int length, int step) {
    if (length <= 0)
        return;
    int need = m_nLength + length;
    if (need > m_nCapacity) {
        int grown = m_nCapacity;
        // With capacity 10, length 8, 5 more bytes and a step of 16, need is 13 and grown ends at
        // 26.
        while (grown < need)
            grown += step;
        Reallocate(grown);
        if (m_nCapacity < need)
            return;  // out of memory: nothing appended
    }
    memcpy(m_pData + m_nLength, text, static_cast<size_t>(length));
    SetLength(need);
}

bool DbEqualNoCase(const char* a, const char* b) {
    a = a ? a : "";
    b = b ? b : "";
    for (;; ++a, ++b) {
        // Folding A to Z by hand keeps the result independent of the locale; bytes above 127 must
        // match exactly.
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
        // Both bytes are equal here, so one test for zero shows that both texts ended together.
        if (!x)
            return true;
    }
}
