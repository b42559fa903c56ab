// CDbString: the plug-ins' own growable text. The buffer is NUL-ended and
// is NULL while the string is empty (an empty assign allocates nothing).
#pragma once

class CDbString {
public:
    explicit CDbString(const char* text = nullptr, int length = -1);
    CDbString(const CDbString&) = delete;
    CDbString& operator=(const CDbString&) = delete;
    virtual ~CDbString();

    // Length -1 takes the text's length (0 for NULL); 0 leaves no buffer.
    void Assign(const char* text, int length = -1);
    void Clear();
    // Grows the buffer to hold at least n characters; returns it.
    char* Reserve(int n);
    // Terminates at n (-1: at the first NUL) and makes n the length; never
    // past the capacity.
    void SetLength(int n);
    void Shrink();
    // New buffer for n characters. Only min(n, length) characters are kept,
    // so a smaller buffer never receives more than it holds.
    void Reallocate(int n);

    const char* Data() const { return m_pData; }
    char* Buffer() { return m_pData; }
    int Length() const { return m_nLength; }
    int Capacity() const { return m_nCapacity; }
    // Appends length bytes, growing the buffer in steps of step characters.
    void Append(const char* text, int length, int step);

private:
    char* m_pData = nullptr;
    int m_nLength = 0;
    int m_nCapacity = 0;
};

// Equality of two texts ignoring the case of ASCII letters; NULL equals "".
bool DbEqualNoCase(const char* a, const char* b);
