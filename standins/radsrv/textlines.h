// Reading a configuration text, for the database and the named
// dictionaries: the whole file, then its lines one at a time, numbered from
// 1 and without a trailing CR, with error texts that name file and line.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace radsrv {

class TextLines {
public:
    explicit TextLines(const std::string& text) : in_(text) {}
    // The next line into *line; false at the end.
    bool Next(std::string* line) {
        if (!std::getline(in_, *line)) return false;
        ++number_;
        if (!line->empty() && line->back() == '\r') line->pop_back();
        return true;
    }
    // "line N: why" into *error (when not NULL); false.
    bool Fail(std::string* error, const std::string& why) const {
        if (error) *error = "line " + std::to_string(number_) + ": " + why;
        return false;
    }

private:
    std::istringstream in_;
    int number_ = 0;
};

// Reads the file at path whole and gives its text to load(text, error);
// errors name the file: "cannot open <path>", "<path>: <load's error>".
template <class Load>
bool LoadTextFile(const std::string& path, std::string* error, Load load) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    if (load(s.str(), error)) return true;
    if (error) *error = path + ": " + *error;
    return false;
}

}  // namespace radsrv
