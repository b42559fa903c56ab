// CConfigReader: settings through the host's profile callbacks.
#include "configreader.h"

#include <cstdlib>
#include <cstring>

#include "module.h"

// Each read passes the stored file name to a host callback and hands back the host's result code.
// Text goes through a zeroed scratch buffer of the caller's size, then into a block cut to the
// real length, which the caller must free; the scratch buffer is freed on every path. ReadString
// builds on ReadText and frees that block itself. Integers need no buffer: the default is stored
// before the host is asked.
int CConfigReader::ReadInt(const char* section, const char* key, int dflt, int* out) {
    *out = dflt;
    return HostGetProfileInt(m_FileName.Data(), section, key, dflt, out);
}

int CConfigReader::ReadText(const char* section, const char* key, const char* dflt, char** out,
                            int size) {
    if (size <= 0)
        return -1;
    char* buffer = static_cast<char*>(calloc(static_cast<size_t>(size), 1));
    if (!buffer)
        return -1;
    int rc = HostGetProfileString(m_FileName.Data(), section, key, dflt, buffer, size, nullptr);
    if (rc == 0) {
        // Never trust the host's terminator: the copy stops inside the buffer.
        size_t n = strnlen(buffer, static_cast<size_t>(size) - 1);
        char* copy = static_cast<char*>(malloc(n + 1));
        if (copy) {
            memcpy(copy, buffer, n);
            copy[n] = 0;
            *out = copy;
        } else {
            rc = -1;
        }
    }
    free(buffer);
    return rc;
}

// Cleared before the read, so a failure leaves an empty string and not the previous value.
int CConfigReader::ReadString(const char* section, const char* key, const char* dflt,
                              CDbString* out, int size) {
    out->Clear();
    char* text = nullptr;
    int rc = ReadText(section, key, dflt, &text, size);
    if (rc == 0) {
        out->Assign(text);
        free(text);
    }
    return rc;
}

// A null key in the host call stands for the list of key names instead of one value.
int CConfigReader::ReadKeyList(const char* section, char** out, int size, int* length) {
    if (size <= 1)
        return -1;
    char* buffer = static_cast<char*>(calloc(static_cast<size_t>(size), 1));
    if (!buffer)
        return -1;
    int got = 0;
    int rc = HostGetProfileString(m_FileName.Data(), section, nullptr, "", buffer, size, &got);
    if (rc == 0) {
        // The host's count is brought into the buffer's range before it sizes the copy: with a
        // size of 2048, a count of 3000 becomes 2047 and a negative one 0. The length handed back
        // leaves out the two added terminators.
        if (got < 0)
            got = 0;
        if (got > size - 1)
            got = size - 1;
        char* block = static_cast<char*>(malloc(static_cast<size_t>(got) + 2));
        if (block) {
            memcpy(block, buffer, static_cast<size_t>(got));
            // Two terminators: the last name is NUL-ended even when the host
            // cut it, and the list ends with an empty name.
            block[got] = 0;
            block[got + 1] = 0;
            *out = block;
            *length = got;
        } else {
            rc = -1;
        }
    }
    free(buffer);
    return rc;
}
