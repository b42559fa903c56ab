// CConfigReader: reads one library object's settings through the host's
// profile callbacks, under the configuration file name given to LibCreate.
// The buffer size of each read is the longest value a setting can have,
// plus one.
#pragma once
#include "dbstring.h"

// Buffer sizes of the settings.
constexpr int kConfigConnectSize = 2048;
constexpr int kConfigKeyListSize = 2048;
constexpr int kConfigMarkerSize = 256;
constexpr int kConfigResultSize = 256;
constexpr int kConfigSqlSize = 4096;
constexpr int kConfigTypeValueSize = 128;

class CConfigReader {
public:
    CConfigReader() = default;
    virtual ~CConfigReader() = default;

    void SetFileName(const char* name) { m_FileName.Assign(name); }
    const char* FileName() const { return m_FileName.Data(); }

    // The host's result; *out holds the value or the default.
    int ReadInt(const char* section, const char* key, int dflt, int* out);
    // 0: *out = a malloc'd copy of the text (owned by the caller); else the
    // host's result and *out untouched.
    int ReadText(const char* section, const char* key, const char* dflt, char** out, int size);
    // 0 with out holding the text, or the host's result with out empty.
    int ReadString(const char* section, const char* key, const char* dflt, CDbString* out,
                   int size);
    // 0: *out = a malloc'd block of the section's key names, each NUL-ended,
    // plus a terminator; *length = their bytes.
    int ReadKeyList(const char* section, char** out, int size, int* length);

private:
    CDbString m_FileName;
};
