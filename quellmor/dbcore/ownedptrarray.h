// COwnedPtrArray: an array of owned object pointers that grows by a fixed
// or automatic step and destroys its elements, last first.
#pragma once
#include <climits>
#include <cstddef>
#include <new>

template <class T>
class COwnedPtrArray {
public:
    COwnedPtrArray() = default;
    COwnedPtrArray(const COwnedPtrArray&) = delete;
    COwnedPtrArray& operator=(const COwnedPtrArray&) = delete;
    virtual ~COwnedPtrArray() { RemoveAll(); }

    // Growth past the capacity: the first storage holds exactly n; later the
    // capacity grows by grow-by, or (grow-by 0) by size / 8 clamped to 4..256,
    // and at least to n. Shrinking destroys the dropped elements, last first.
    // False (nothing changed) when storage cannot be had.
    bool SetSize(int n, int growBy = -1) {
        if (growBy != -1)
            m_nGrowBy = growBy;
        if (n < 0)
            n = 0;
        if (n > m_nCapacity) {
            int capacity = n;
            if (m_pData) {
                int step = m_nGrowBy;
                if (step == 0) {
                    step = m_nSize / 8;
                    if (step < 4)
                        step = 4;
                    if (step > 256)
                        step = 256;
                }
                capacity = m_nCapacity + step;
                if (capacity < n)
                    capacity = n;
            }
            T** data = new (std::nothrow) T*[static_cast<size_t>(capacity)];
            if (!data)
                return false;
            for (int i = 0; i < capacity; ++i)
                data[i] = i < m_nSize ? m_pData[i] : nullptr;
            delete[] m_pData;
            m_pData = data;
            m_nCapacity = capacity;
        }
        while (m_nSize > n) {
            --m_nSize;
            delete m_pData[m_nSize];
            m_pData[m_nSize] = nullptr;
        }
        m_nSize = n;
        return true;
    }

    // Appends the object; when the array cannot grow the object is destroyed
    // (the array owns it either way) and false returned.
    bool Add(T* object) {
        if (m_nSize == INT_MAX || !SetSize(m_nSize + 1)) {
            delete object;
            return false;
        }
        m_pData[m_nSize - 1] = object;
        return true;
    }

    // Puts the object at i (below the size), destroying what was there.
    void Replace(int i, T* object) {
        delete m_pData[i];
        m_pData[i] = object;
    }

    void RemoveAll() {
        for (int i = m_nSize - 1; i >= 0; --i)
            delete m_pData[i];
        delete[] m_pData;
        m_pData = nullptr;
        m_nSize = m_nCapacity = 0;
    }

    // No bounds check: callers stay below Size().
    T* Element(int i) const { return m_pData[i]; }
    int Size() const { return m_nSize; }
    int Capacity() const { return m_nCapacity; }

private:
    T** m_pData = nullptr;
    int m_nSize = 0;
    int m_nCapacity = 0;
    int m_nGrowBy = 0;
};
