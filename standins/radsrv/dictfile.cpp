// Named dictionaries of the configuration text (see dictfile.h).
#include "dictfile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "configdb.h"
#include "textlines.h"

namespace radsrv {

namespace {

// Reads the dictionary blocks out of a configuration text in a single pass over its lines.
// LoadDictionaryText remembers the open block in a pointer and hands each indented line of it to
// ParseEntry, which splits it into words and checks names and numbers. Results gather in a local
// map that reaches the caller's map only after the last line has passed, so a failure halfway
// leaves the caller's dictionaries as they were.
constexpr char kKeyword[] = "dictionary ";

// Base 0 lets the prefix choose the radix: "0x10" gives 16, "010" gives 8. A number with too many
// digits yields the largest unsigned long long, which exceeds the limits used here and is refused.
bool Number(const std::string& text, unsigned long long max, unsigned long long* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtoull(text.c_str(), &end, 0);
    return *end == '\0' && *value <= max;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// One "attr" or "value" line of a block into dict; false with *why.
bool ParseEntry(const std::string& line, DictionaryDef* dict, std::string* why) {
    const std::vector<std::string> w = Words(line);
    unsigned long long a = 0, b = 0, c = 0;
    std::string first, second;
    if (!w.empty() && w[0] == "attr") {
        if (w.size() != 5 || !ConfigUnescape(w[1], &first) || !Number(w[2], 0xFFFFFFFF, &a) || !Number(w[3], 0xFFFFFFFF, &b) ||
            !Number(w[4], 0xFFFF, &c)) {
            *why = "attr needs <name> <number> <type> <flags>";
            return false;
        }
        dict->attrs.push_back({first, uint32_t(a), uint32_t(b), uint16_t(c)});
        return true;
    }
    if (!w.empty() && w[0] == "value") {
        if (w.size() != 4 || !ConfigUnescape(w[1], &first) || !ConfigUnescape(w[2], &second) || !Number(w[3], 0xFFFFFFFF, &a)) {
            *why = "value needs <attribute> <value name> <number>";
            return false;
        }
        dict->values.push_back({first, second, uint32_t(a), 0});
        return true;
    }
    *why = "expected 'attr' or 'value' in a dictionary";
    return false;
}

}  // namespace

// sizeof counts the terminating NUL, so 11 characters are compared, the blank included;
// "dictionaryX" is no match.
bool IsDictionaryLine(const std::string& line) { return line.compare(0, sizeof kKeyword - 1, kKeyword) == 0; }

bool LoadDictionaryText(const std::string& text, std::map<std::string, DictionaryDef>* files, std::string* error) {
    std::map<std::string, DictionaryDef> loaded;
    DictionaryDef* current = nullptr;
    TextLines lines(text);
    std::string line;
    auto fail = [&](const std::string& why) { return lines.Fail(error, why); };
    while (lines.Next(&line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (start == 0) {
            current = nullptr;
            if (!IsDictionaryLine(line)) continue;  // an object of the database
            std::string name;
            // The whole rest of the line is the name, blanks included. An empty name would land on
            // the key of the master dictionary.
            if (!ConfigUnescape(line.substr(sizeof kKeyword - 1), &name) || name.empty())
                return fail("dictionary needs a file name");
            // Map elements stay put when others are added, so the pointer holds; a name repeated
            // in the text extends its first block.
            current = &loaded[name];
            continue;
        }
        if (!current) continue;  // a property of an object
        std::string why;
        if (!ParseEntry(line, current, &why)) return fail(why);
    }
    for (auto& [name, dict] : loaded) (*files)[name] = std::move(dict);
    return true;
}

bool LoadDictionaryFile(const std::string& path, std::map<std::string, DictionaryDef>* files, std::string* error) {
    return LoadTextFile(path, error,
                        [files](const std::string& text, std::string* e) { return LoadDictionaryText(text, files, e); });
}

}  // namespace radsrv
