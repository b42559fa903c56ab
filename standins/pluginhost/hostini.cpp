// In-memory INI files of the stand-in host and its profile reads.
#include "hostini.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "hosttext.h"

namespace pluginhost {
namespace {
// Strips both ends and keeps inner blanks: in "  a b " the first kept index is 2 and the last 4,
// giving "a b". Stripping \r matters because files are opened in binary mode and getline leaves it
// on the line.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Copies at most size - 1 bytes and a NUL; returns the bytes copied.
int CopyCut(const std::string& text, char* buffer, int size) {
    // size must be at least 1, or size - 1 would wrap to a huge size_t; ProfileString checks that
    // first. "hello" with size 4 stores "hel" and returns 3.
    size_t n = text.size();
    if (n > static_cast<size_t>(size - 1))
        n = static_cast<size_t>(size - 1);
    memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}
}  // namespace

const IniSection* IniFile::Find(const std::string& section) const {
    for (const IniSection& s : sections)
        if (SameNoCase(s.name, section))
            return &s;
    return nullptr;
}

// Null means the section or the key is missing. A key with nothing after the '=' gives a pointer
// to an empty string, so ProfileString answers "" and not the default.
const std::string* IniFile::Value(const std::string& section, const std::string& key) const {
    const IniSection* s = Find(section);
    if (!s)
        return nullptr;
    for (const auto& kv : s->keys)
        if (SameNoCase(kv.first, key))
            return &kv.second;
    return nullptr;
}

IniFile ParseIni(const std::string& text) {
    IniFile file;
    std::istringstream in(text);
    std::string line;
    IniSection* current = nullptr;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        if (t[0] == '[') {
            size_t close = t.find(']');
            // For "[Main]" the bracket is at 5, so 4 characters are taken from index 1. Without a
            // closing bracket the rest of the line is the name.
            std::string name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            IniSection* existing = const_cast<IniSection*>(file.Find(name));
            if (existing) {
                // A section header that appears again continues the earlier section, so its keys
                // are merged.
                current = existing;
            } else {
                file.sections.push_back({name, {}});
                // push_back may move the sections, so the pointer is taken afterwards. It stays
                // good until the next new header.
                current = &file.sections.back();
            }
            continue;
        }
        // Only the first '=' splits, so "a=b=c" gives key a and value "b=c".
        size_t eq = t.find('=');
        // Lines ahead of the first section header have nowhere to go and are dropped, as are lines
        // without '='.
        if (!current || eq == std::string::npos)
            continue;
        std::string key = Trim(t.substr(0, eq));
        std::string value = Trim(t.substr(eq + 1));
        bool replaced = false;
        for (auto& kv : current->keys)
            if (SameNoCase(kv.first, key)) {
                kv.second = value;  // a repeated key: the last one holds
                replaced = true;
            }
        if (!replaced)
            current->keys.emplace_back(key, value);
    }
    return file;
}

void IniStore::SetText(const std::string& file, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[file] = ParseIni(text);
}

const IniFile* IniStore::Get(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(file);
    // Text given through SetText, or read earlier, is found here, so a file on disk is read at
    // most once.
    if (it != m_files.end())
        return &it->second;
    std::ifstream in(file, std::ios::binary);
    // A failed open is not remembered; the next Get tries the disk again.
    if (!in)
        return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return &(m_files[file] = ParseIni(text.str()));
}

int ProfileString(const IniFile* file, const char* section, const char* key, const char* dflt,
                  char* buffer, int size, int* length) {
    if (!buffer || size <= 0 || !section)
        return kProfileBadArgument;
    if (!file)
        return kProfileNoFile;
    // A null key lists the section's key names, each with its NUL, then one more NUL. Keys "ab"
    // and "c" take 3 + 2 bytes, so length is 5. A missing section gives an empty list, not an
    // error.
    if (!key) {
        int used = 0;
        if (const IniSection* s = file->Find(section)) {
            for (const auto& kv : s->keys) {
                int need = static_cast<int>(kv.first.size()) + 1;
                // Holds back one byte for the final NUL and never cuts a name. With size 5 the
                // same list stops after "ab", with length 3.
                if (used + need > size - 1)
                    break;
                memcpy(buffer + used, kv.first.c_str(), static_cast<size_t>(need));
                used += need;
            }
        }
        buffer[used] = 0;
        if (length)
            *length = used;
        return kProfileOk;
    }
    const std::string* value = file->Value(section, key);
    int n = CopyCut(value ? *value : std::string(dflt ? dflt : ""), buffer, size);
    if (length)
        *length = n;
    return kProfileOk;
}

int ProfileInt(const IniFile* file, const char* section, const char* key, int dflt, int* value) {
    *value = dflt;
    if (!file || !section || !key)
        return file ? kProfileBadArgument : kProfileNoFile;
    const std::string* text = file->Value(section, key);
    if (!text)
        return kProfileOk;
    char* end = nullptr;
    long n = strtol(text->c_str(), &end, 10);
    // end stays at the start when no number was found, and the default stands. "12abc" gives 12,
    // and "0x10" gives 0 because only base 10 is read.
    if (end != text->c_str())
        *value = static_cast<int>(n);
    return kProfileOk;
}

}  // namespace pluginhost
