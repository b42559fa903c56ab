// The stand-in's configuration database and its text file (see configdb.h).
#include "configdb.h"

#include "dictfile.h"
#include "textlines.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace radsrv {

namespace {

// Keeps objects by class and name, each with properties holding sets of distinct byte strings, and
// converts them to and from text. Loading goes line by line through LoadText, which undoes escapes
// and lets ParseValue turn a written form into bytes; SaveText goes back through FormatValue and
// Escape. The bytes do not remember their form, so a value written as a number may be saved as hex
// or text with the same bytes. The database calls work on the same nested maps and take no lock,
// so callers must keep threads apart.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False on a lone backslash at the end, an unknown escape letter or a bad \x; out then holds what
// was decoded so far. \x takes exactly two digits, so \x41b gives "Ab".
bool Unescape(const std::string& in, std::string* out) {
    out->clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        if (++i >= in.size()) return false;
        switch (in[i]) {
            case '\\': out->push_back('\\'); break;
            case 'n': out->push_back('\n'); break;
            case 'r': out->push_back('\r'); break;
            case 't': out->push_back('\t'); break;
            case '0': out->push_back('\0'); break;
            case 'x': {
                // i stands on the 'x', and both digits must lie inside the text: \x4 has size 3
                // and i is 1, so it is refused.
                if (i + 2 >= in.size()) return false;
                int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out->push_back(char(hi * 16 + lo));
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

// Escapes what the reader would not take back as it stands.
std::string Escape(const std::string& in) {
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        // The reader trims property lines, so a space at the end would be lost. Edge spaces are
        // written as \x20, inner ones stay.
        bool edge = (i == 0 || i + 1 == in.size()) && c == ' ';
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c >= 0x7F || edge) {
            // Room for the backslash, the x, two digits and the NUL.
            char b[5];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            out += b;
        } else out.push_back(char(c));
    }
    return out;
}

// Bytes from 0x7F up and NUL count as unprintable; tab and line ends pass because Escape has short
// forms for them.
bool Printable(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c >= 0x7F) return false;
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool ParseNumber(const std::string& text, long long lo, long long hi, long long* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // Base 0 accepts 0x1F as 31 and reads 010 as octal 8. A number too large for long long is
    // clamped by strtoll and then fails the range check; trailing characters such as in "12a" fail
    // the end check.
    long long v = std::strtoll(text.c_str(), &end, 0);
    if (*end != 0 || v < lo || v > hi) return false;
    *value = v;
    return true;
}

void PutLe(std::string* out, unsigned long long v, int bytes) {
    // Lowest byte first whatever the processor: 0x0102 in two bytes becomes 02 01.
    for (int i = 0; i < bytes; ++i) out->push_back(char((v >> (8 * i)) & 0xFF));
}

// Declared ahead because ParseAttrValue and ParseValue call each other.
bool ParseValue(const std::string& written, bool* hasValue, std::string* value, std::string* why);

// An attribute property: u16 count, u16 0, then per instance u16 type,
// u16 length, u16 flags and the data; instances written "<type> <flags>
// <form> <value>", separated by " | ".
bool ParseAttrValue(const std::string& rest, std::string* value, std::string* why) {
    std::string instances;
    long long count = 0;
    // The <= lets an empty text run once and fail for want of a type, so an attr has at least one
    // instance. After the last instance the position is set past the end to stop the loop.
    for (size_t at = 0; at <= rest.size();) {
        // The split comes before escapes are undone, so a text containing " | " must write the bar
        // as \x7c.
        size_t bar = rest.find(" | ", at);
        std::string one = Trim(rest.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        at = bar == std::string::npos ? rest.size() + 1 : bar + 3;
        std::istringstream words(one);
        std::string typeText, flagsText;
        words >> typeText >> flagsText;
        long long type = 0, flags = 0;
        if (!ParseNumber(typeText, 0, 0xFFFF, &type) || !ParseNumber(flagsText, 0, 0xFFFF, &flags)) {
            *why = "attr needs a type and flags before each value";
            return false;
        }
        std::string data, form;
        std::getline(words, form);
        bool has = false;
        // An attr inside an attr is refused. An instance with nothing after its flags is accepted
        // and gets zero bytes of data.
        if (Trim(form).compare(0, 5, "attr ") == 0 || !ParseValue(form, &has, &data, why)) {
            if (why->empty()) *why = "attr instances hold plain values";
            return false;
        }
        if (data.size() > 0xFFFF || ++count > 0xFFFF) {
            *why = "attr value too long";
            return false;
        }
        // The data length goes between type and flags, unlike the written order. "1 0 text ab"
        // gives 01 00, 03 00, 00 00, then 61 62 00.
        PutLe(&instances, static_cast<unsigned long long>(type), 2);
        PutLe(&instances, data.size(), 2);
        PutLe(&instances, static_cast<unsigned long long>(flags), 2);
        instances += data;
    }
    // The count is known only after the loop, so the instances are collected apart and appended
    // behind this header.
    PutLe(value, static_cast<unsigned long long>(count), 2);
    PutLe(value, 0, 2);
    *value += instances;
    return true;
}

// Parses the text after "=" into zero or one value.
bool ParseValue(const std::string& written, bool* hasValue, std::string* value, std::string* why) {
    *hasValue = false;
    std::string s = written;
    while (!s.empty() && s[0] == ' ') s.erase(0, 1);
    // Nothing after "=" is valid and means a property without values; hasValue stays false.
    if (s.empty()) return true;
    size_t sp = s.find(' ');
    std::string kind = s.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : s.substr(sp + 1);
    *hasValue = true;
    value->clear();
    if (kind == "text" || kind == "raw") {
        if (!Unescape(rest, value)) {
            *why = "bad escape";
            return false;
        }
        // text stores its terminating NUL and raw does not: "text ab" is three bytes, "raw ab"
        // two.
        if (kind == "text") value->push_back('\0');
        return true;
    }
    if (kind == "fixed") {
        size_t sp2 = rest.find(' ');
        long long size = 0;
        // Without a second space the whole rest is the size, so "fixed 8" alone gives eight zero
        // bytes.
        if (!ParseNumber(rest.substr(0, sp2), 1, 65535, &size)) {
            *why = "fixed needs a size";
            return false;
        }
        if (!Unescape(sp2 == std::string::npos ? "" : rest.substr(sp2 + 1), value)) {
            *why = "bad escape";
            return false;
        }
        // At least one NUL must remain after the text: size 4 holds at most three characters.
        if (value->size() + 1 > size_t(size)) {
            *why = "text longer than its fixed size";
            return false;
        }
        value->resize(size_t(size), '\0');
        return true;
    }
    if (kind == "attr") return ParseAttrValue(rest, value, why);
    if (kind == "hex") {
        // Holds the first digit of a pair, or -1 between pairs. Blanks are skipped even inside a
        // pair, so "4 1" is the byte 41. "hex" alone gives a value of no bytes, which differs from
        // no value.
        int hi = -1;
        for (char c : rest) {
            if (c == ' ' || c == '\t') continue;
            int v = HexValue(c);
            if (v < 0) {
                *why = "bad hex digit";
                return false;
            }
            if (hi < 0) {
                hi = v;
            } else {
                value->push_back(char(hi * 16 + v));
                hi = -1;
            }
        }
        if (hi >= 0) {
            *why = "odd number of hex digits";
            return false;
        }
        return true;
    }
    long long n = 0;
    std::string t = Trim(rest);
    struct Form {
        const char* name;
        long long lo, hi;
        int bytes;
    };
    const Form forms[] = {{"u16", 0, 0xFFFF, 2}, {"u32", 0, 0xFFFFFFFFLL, 4}, {"i32", -2147483648LL, 2147483647LL, 4}};
    for (const Form& f : forms) {
        if (kind != f.name) continue;
        if (!ParseNumber(t, f.lo, f.hi, &n)) {
            *why = "bad number for " + kind;
            return false;
        }
        // A negative i32 is converted to unsigned first and its low four bytes kept: -1 is stored
        // as FF FF FF FF.
        PutLe(value, static_cast<unsigned long long>(n), f.bytes);
        return true;
    }
    *why = "unknown value form '" + kind + "'";
    return false;
}

// A text worth writing as characters: printable, with at least one
// visible character.
bool Readable(const std::string& s) {
    // Text made only of blanks and line ends is refused, so FormatValue writes it as hex.
    if (!Printable(s)) return false;
    for (unsigned char c : s)
        if (c > 0x20) return true;
    return false;
}

std::string WithText(const char* form, const std::string& text) {
    // An empty text leaves just the form name, which ParseValue accepts without a rest.
    return text.empty() ? form : std::string(form) + " " + Escape(text);
}

std::string FormatValue(const std::string& v) {
    // Must not be left blank: nothing after "=" would load as no value at all.
    if (v.empty()) return "hex";
    size_t nul = v.find('\0');
    std::string head = v.substr(0, nul);
    // The tests run from the plainest form to hex, and each result loads back as the same bytes.
    // "ab" becomes raw, "ab" with one NUL text, with two NULs "fixed 4 ab", and bytes after a NUL
    // force hex. A u16 of 0x41 is the bytes 41 00 and so is saved as "text A".
    if (nul == std::string::npos && Readable(v)) return WithText("raw", v);
    if (nul == v.size() - 1 && (head.empty() || Readable(head))) return WithText("text", head);
    if (nul != std::string::npos && Readable(head) && v.find_first_not_of('\0', nul) == std::string::npos)
        return "fixed " + std::to_string(v.size()) + " " + Escape(head);
    std::string out = "hex";
    char b[4];
    for (unsigned char c : v) {
        std::snprintf(b, sizeof b, " %02x", c);
        out += b;
    }
    return out;
}

// The text of a value as a name: up to its first NUL.
std::string NameOfValue(const std::string& v) { return v.substr(0, v.find('\0')); }

}  // namespace

bool ConfigUnescape(const std::string& in, std::string* out) { return Unescape(in, out); }

bool ConfigDb::LoadText(const std::string& text, std::string* error) {
    // Everything is read into a local map and swapped in at the end, so a bad line leaves the
    // present contents untouched.
    std::map<std::string, Class> classes;
    // Null before the first object and after a dictionary line, which makes a property there an
    // error.
    Object* current = nullptr;
    bool inDictionary = false;
    TextLines lines(text);
    std::string line;
    auto fail = [&](const std::string& why) { return lines.Fail(error, why); };
    while (lines.Next(&line)) {
        std::string t = Trim(line);
        // A '#' starts a comment only at the start of a line; after a value it is part of the
        // value.
        if (t.empty() || t[0] == '#') continue;
        // ---- Named dictionaries: their blocks are read by dictfile.cpp ----
        if (IsDictionaryLine(line)) {
            current = nullptr;
            inDictionary = true;
            continue;
        }
        // Indented lines of a dictionary block are passed over here. Blank lines and comments do
        // not end the block, but the first other unindented line does.
        if (inDictionary && (line[0] == ' ' || line[0] == '\t')) continue;
        inDictionary = false;
        // ---- end of named dictionaries ----
        if (line.compare(0, 7, "object ") == 0) {
            std::string rest = line.substr(7);
            // The class ends at the first space and the rest is the name, inner spaces included:
            // "object A b c" names "b c" in class A.
            size_t sp = rest.find(' ');
            if (sp == std::string::npos || sp == 0) return fail("object needs a class and a name");
            std::string cls, name;
            if (!Unescape(rest.substr(0, sp), &cls) || !Unescape(rest.substr(sp + 1), &name))
                return fail("bad escape");
            if (name.empty()) return fail("empty object name");
            Class& c = classes[cls];
            if (c.count(name)) return fail("object named twice");
            current = &c[name];
            continue;
        }
        if (line[0] != ' ' && line[0] != '\t') return fail("expected 'object' or an indented property");
        if (!current) return fail("property before any object");
        // The line is trimmed, yet "Prop =" still matches and leaves an empty rest, the form for a
        // property without values.
        size_t eq = t.find(" =");
        if (eq == std::string::npos || eq == 0) return fail("expected '<property> = <value>'");
        std::string prop, value, why;
        if (!Unescape(t.substr(0, eq), &prop)) return fail("bad escape");
        bool hasValue = false;
        if (!ParseValue(t.substr(eq + 2), &hasValue, &value, &why)) return fail(why);
        // Looking the property up creates it, so it exists even without a value. Further lines
        // with the same property add to its set, and equal values fall together.
        Values& values = (*current)[prop];
        if (hasValue) values.insert(value);
    }
    m_classes.swap(classes);
    return true;
}

bool ConfigDb::LoadFile(const std::string& path, std::string* error) {
    return LoadTextFile(path, error, [this](const std::string& text, std::string* e) { return LoadText(text, e); });
}

std::string ConfigDb::SaveText() const {
    std::string out = "# radsrv configuration database\n";
    for (const auto& [cls, objects] : m_classes) {
        for (const auto& [name, object] : objects) {
            out += "\nobject " + Escape(cls) + " " + Escape(name) + "\n";
            for (const auto& [prop, values] : object) {
                // Without this line a property that has no values would be gone after the next
                // load.
                if (values.empty()) out += "    " + Escape(prop) + " =\n";
                for (const std::string& v : values) out += "    " + Escape(prop) + " = " + FormatValue(v) + "\n";
            }
        }
    }
    return out;
}

bool ConfigDb::SaveFile(const std::string& path, std::string* error) const {
    // Binary mode keeps '\n' as the line end on Windows too.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << SaveText();
    if (f) return true;
    if (error) *error = "cannot write " + path;
    return false;
}

uint16_t ConfigDb::Set(const std::string& cls, const std::string& obj, const std::string& prop,
                       const std::string& value) {
    auto c = m_classes.find(cls);
    if (c == m_classes.end()) return kDbNotFound;
    auto o = c->second.find(obj);
    if (o == c->second.end()) return kDbNotFound;
    // Replaces all earlier values by this one. The object must exist, but the property is created
    // when missing.
    o->second[prop] = Values{value};
    return 0;
}

uint16_t ConfigDb::SetCreating(const std::string& cls, const std::string& obj, const std::string& prop,
                               const std::string& value) {
    // Each missing level is created by the indexing, so unlike Set this has no "not found" result.
    m_classes[cls][obj][prop] = Values{value};
    return 0;
}

uint16_t ConfigDb::Get(const std::string& cls, const std::string& obj, const std::string& prop,
                       std::string* value, bool* found) const {
    *found = false;
    // A missing object is an error, while a missing or empty property returns 0 with found false.
    // Of several values only the set's first is given.
    if (!HasObject(cls, obj)) return kDbNotFound;
    const Values* v = Find(cls, obj, prop);
    if (v && !v->empty()) {
        *value = *v->begin();
        *found = true;
    }
    return 0;
}

uint16_t ConfigDb::Create(const std::string& cls, const std::string& obj, const std::string* prop,
                          const std::string* value) {
    // The null arguments choose the level: without prop an object is created, without value an
    // empty property, otherwise a value is added. Only the first case may create the class.
    if (!prop) {
        Class& c = m_classes[cls];
        if (c.count(obj)) return kDbExists;
        c[obj];
        return 0;
    }
    auto c = m_classes.find(cls);
    if (c == m_classes.end() || !c->second.count(obj)) return kDbNotFound;
    Object& o = c->second[obj];
    auto p = o.find(*prop);
    if (!value) {
        if (p != o.end()) return kDbExists;
        o[*prop];
        return 0;
    }
    // Adding a value creates its property when needed; an equal value already there gives
    // kDbExists.
    Values& values = o[*prop];
    if (!values.insert(*value).second) return kDbExists;
    return 0;
}

uint16_t ConfigDb::Delete(const std::string& cls, const std::string& obj, const std::string* prop,
                          const std::string* value) {
    // Deleting something that is not there succeeds at every level, so a repeated delete does no
    // harm.
    auto c = m_classes.find(cls);
    if (c == m_classes.end()) return 0;
    auto o = c->second.find(obj);
    if (o == c->second.end()) return 0;
    if (!prop) {
        c->second.erase(o);
        // The class goes with its last object, while a property stays, without values, when its
        // last value is deleted.
        if (c->second.empty()) m_classes.erase(c);
        return 0;
    }
    auto p = o->second.find(*prop);
    if (p == o->second.end()) return 0;
    if (!value) o->second.erase(p);
    else p->second.erase(*value);
    return 0;
}

uint16_t ConfigDb::Count(const std::string& cls, const std::string& obj, const std::string* prop,
                         const std::string* value, uint16_t* count) const {
    *count = 0;
    // Unlike Get, a missing object is no error here: the count is simply 0.
    if (!HasObject(cls, obj)) return 0;
    if (!prop) {
        *count = 1;
        return 0;
    }
    const Values* v = Find(cls, obj, *prop);
    // The answer is 0 or 1. Without a value to look for, an existing property counts 1 even when
    // its set is empty.
    if (!v) return 0;
    *count = value ? uint16_t(v->count(*value)) : 1;
    return 0;
}

uint16_t ConfigDb::Enumerate(const std::string& cls, const std::string* obj, const std::string* prop,
                             const std::string* after, size_t max, std::string* block, bool* more) const {
    block->clear();
    *more = false;
    // Collects object names, property names or values, depending on which of obj and prop is null.
    // For a class that does not exist the object list is empty and no error.
    std::vector<std::string> names;
    auto c = m_classes.find(cls);
    if (!obj) {
        if (c != m_classes.end())
            for (const auto& o : c->second) names.push_back(o.first);
    } else {
        if (c == m_classes.end() || !c->second.count(*obj)) return kDbNotFound;
        const Object& o = c->second.at(*obj);
        if (!prop) {
            for (const auto& p : o) names.push_back(p.first);
        } else {
            auto p = o.find(*prop);
            if (p == o.end()) return kDbNotFound;
            for (const std::string& v : p->second) names.push_back(NameOfValue(v));
        }
    }
    for (const std::string& name : names) {
        // Resumes strictly behind the given name, so a caller passes the last name it received to
        // get the next part.
        if (after && !(name > *after)) continue;
        // Only whole names with their NUL go in. If the first does not fit, more is set although
        // the block holds no name.
        if (block->size() + name.size() + 1 > max) {
            *more = true;
            break;
        }
        *block += name;
        block->push_back('\0');
    }
    // The extra NUL marks the end only when there is room: with max 8, "abc" and "def" fill the
    // block exactly and it is left out, so readers must also heed the block's length.
    if (block->size() < max) block->push_back('\0');
    return 0;
}

uint16_t ConfigDb::Rename(const std::string& cls, const std::string& from, const std::string& to) {
    auto c = m_classes.find(cls);
    if (c == m_classes.end()) return kDbNotFound;
    auto o = c->second.find(from);
    if (o == c->second.end()) return kDbNotFound;
    if (from == to) return 0;
    // Moved out before the erase, which destroys the old entry. An object already stored under the
    // new name is replaced.
    Object moved = std::move(o->second);
    c->second.erase(o);
    c->second[to] = std::move(moved);
    return 0;
}

bool ConfigDb::HasObject(const std::string& cls, const std::string& obj) const {
    auto c = m_classes.find(cls);
    return c != m_classes.end() && c->second.count(obj) != 0;
}

// Null when the class, object or property is missing; a property without values gives a pointer to
// an empty set. The pointer leads into the database and is good only until that property is
// removed.
const ConfigDb::Values* ConfigDb::Find(const std::string& cls, const std::string& obj,
                                       const std::string& prop) const {
    auto c = m_classes.find(cls);
    if (c == m_classes.end()) return nullptr;
    auto o = c->second.find(obj);
    if (o == c->second.end()) return nullptr;
    auto p = o->second.find(prop);
    return p == o->second.end() ? nullptr : &p->second;
}

std::vector<std::string> ConfigDb::ObjectNames(const std::string& cls) const {
    std::vector<std::string> out;
    auto c = m_classes.find(cls);
    if (c != m_classes.end())
        for (const auto& o : c->second) out.push_back(o.first);
    return out;
}

size_t ConfigDb::ObjectCount() const {
    size_t n = 0;
    for (const auto& c : m_classes) n += c.second.size();
    return n;
}

}  // namespace radsrv
