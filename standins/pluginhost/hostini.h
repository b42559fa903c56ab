// The stand-in host's configuration files: INI text (sections in brackets,
// key=value lines, ';' comments) kept in memory, looked up without regard
// to case like the Windows profile functions.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pluginhost {

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;  // in file order
};

struct IniFile {
    std::vector<IniSection> sections;
    const IniSection* Find(const std::string& section) const;
    const std::string* Value(const std::string& section, const std::string& key) const;
};

IniFile ParseIni(const std::string& text);

// Configuration files by name: given as text by a test, or read from disk
// the first time a name is asked for.
class IniStore {
public:
    void SetText(const std::string& file, const std::string& text);
    // NULL when the file is neither given nor readable.
    const IniFile* Get(const std::string& file);

private:
    std::mutex m_mutex;
    std::map<std::string, IniFile> m_files;
};

// Result codes of the profile calls.
constexpr int kProfileOk = 0;
constexpr int kProfileNoFile = 2;
constexpr int kProfileBadArgument = 3;

// HostGetProfileString: value (or default) cut to size - 1 and NUL-ended;
// with key NULL the section's key names, each NUL-ended, as many whole names
// as fit before a final NUL, *length their bytes.
int ProfileString(const IniFile* file, const char* section, const char* key, const char* dflt,
                  char* buffer, int size, int* length);
// HostGetProfileInt: the value's leading decimal number, else the default.
int ProfileInt(const IniFile* file, const char* section, const char* key, int dflt, int* value);

}  // namespace pluginhost
