// The round trip's comparison (see roundtrip_compare.h).
#include "roundtrip_compare.h"

#include <cstdio>
#include <set>

#include "rif/rifbytes.h"
#include "rif/rifforms.h"

namespace {

std::string Hex(const std::string& bytes) {
    std::string out;
    char two[4];
    for (size_t i = 0; i < bytes.size() && i < 48; ++i) {
        std::snprintf(two, sizeof two, "%s%02x", i ? " " : "", unsigned(u8(bytes[i])));
        out += two;
    }
    if (bytes.size() > 48) out += " ... (" + std::to_string(bytes.size()) + " bytes)";
    return bytes.empty() ? "(none)" : out;
}

struct Instance {
    u16 type, length, flags;
    std::string data;
};

// The instances of a whole attribute value (the server checked it whole).
std::vector<Instance> Instances(const std::string& value) {
    std::vector<Instance> out;
    const u8* v = reinterpret_cast<const u8*>(value.data());
    if (value.size() < 4) return out;
    size_t at = 4;
    for (u16 i = 0, n = RifU16At(v); i < n && value.size() - at >= 6; ++i) {
        Instance x{RifU16At(v + at), RifU16At(v + at + 2), RifU16At(v + at + 4), ""};
        const size_t bytes = x.length + (x.type == 6 ? 4u : 0u);
        x.data = value.substr(at + 6, bytes);
        at += 6 + bytes;
        out.push_back(x);
    }
    return out;
}

std::string Described(const Instance* x) {
    if (!x) return "(no instance)";
    char head[48];
    std::snprintf(head, sizeof head, "type %u, flags %04x, length %u: ", unsigned(x->type), unsigned(x->flags),
                  unsigned(x->length));
    return head + Hex(x->data);
}

// The lines the export wrote for a property of an object (or for the
// object, property empty).
std::string LinesOf(const std::string& file, const std::string& className, const std::string& object,
                    const std::string& property) {
    const std::string header = RifClassHeaderName(className.c_str());
    std::string out, cls, obj;
    for (size_t at = 0; at < file.size();) {
        size_t end = file.find("\r\n", at);
        if (end == std::string::npos) end = file.size();
        const std::string line = file.substr(at, end - at);
        at = end + 2;
        if (line.compare(0, 1, " ") != 0) {
            cls = line;
        } else if (line.compare(0, 3, "   ") != 0) {
            obj = line.substr(2);
        } else if (cls == header && obj == object) {
            const std::string name = line.substr(4, property.size());
            const char next = line.size() > 4 + property.size() ? line[4 + property.size()] : '\0';
            if (name == property && (next == ' ' || next == '=' || next == '^'))
                out += "\n      written: \"" + Shown(line) + "\"";
        }
    }
    return out.empty() ? "\n      written: no line" : out;
}

struct Compare {
    const MemoryDatabase& store;
    const std::string& file;
    std::vector<std::string> problems;

    const std::string* Stored(const std::string& c, const std::string& o, const std::string& p) const {
        auto k = store.classes.find(c);
        if (k == store.classes.end() || !k->second.count(o)) return nullptr;
        auto v = k->second.at(o).find(p);
        return v == k->second.at(o).end() ? nullptr : &v->second;
    }

    void Attribute(const std::string& where, const std::string* stored, const std::string& want,
                   const std::string& got) {
        const std::vector<Instance> s = stored ? Instances(*stored) : std::vector<Instance>{};
        const std::vector<Instance> w = Instances(want), g = Instances(got);
        std::string text = where + ": " + std::to_string(w.size()) + " instance(s) expected, " +
                           std::to_string(g.size()) + " came back";
        for (size_t i = 0; i < w.size() || i < g.size(); ++i) {
            const Instance* a = i < w.size() ? &w[i] : nullptr;
            const Instance* b = i < g.size() ? &g[i] : nullptr;
            if (a && b && a->type == b->type && a->flags == b->flags && a->length == b->length && a->data == b->data)
                continue;
            text += "\n    instance " + std::to_string(i + 1) + ":\n      expected:   " + Described(a) +
                    "\n      came back:  " + Described(b);
        }
        if (stored) {
            text += "\n    in the store:";
            for (const Instance& x : s) text += "\n      " + Described(&x);
        }
        if (want.size() >= 4 && got.size() >= 4 && want.substr(2, 2) != got.substr(2, 2)) text += "\n    w1 differs";
        problems.push_back(text);
    }

    void Property(const std::string& c, const std::string& o, const std::string& p, const std::string* want,
                  const std::string* got) {
        const std::string where = c + "/" + Shown(o) + "/" + Shown(p);
        const std::string* stored = Stored(c, o, p);
        const std::string lines = LinesOf(file, c, o, p);
        if (!got) return problems.push_back(where + ": missing after the import" + lines);
        if (!want) return problems.push_back(where + ": came back though not expected: " + Hex(*got) + lines);
        if (*want == *got) return;
        if (RifIsAttributeProperty(c.c_str(), "", p.c_str())) {
            Attribute(where, stored, *want, *got);
            problems.back() += lines;
            return;
        }
        problems.push_back(where + ": differs\n      expected:   " + Hex(*want) + "\n      came back:  " + Hex(*got) +
                           "\n      in the store: " + (stored ? Hex(*stored) : "(none)") + lines);
    }

    void Object(const std::string& c, const std::string& o, const MemoryDatabase::Object* want,
                const MemoryDatabase::Object* got) {
        if (!got) return problems.push_back(c + "/" + Shown(o) + ": object missing after the import");
        if (!want) return problems.push_back(c + "/" + Shown(o) + ": object came back though not expected");
        std::set<std::string> names;
        for (const auto& p : *want) names.insert(p.first);
        for (const auto& p : *got) names.insert(p.first);
        for (const std::string& p : names) {
            auto a = want->find(p), b = got->find(p);
            Property(c, o, p, a == want->end() ? nullptr : &a->second, b == got->end() ? nullptr : &b->second);
        }
    }
};

template <typename Map>
const typename Map::mapped_type* At(const Map& m, const std::string& key) {
    auto i = m.find(key);
    return i == m.end() ? nullptr : &i->second;
}

}  // namespace

std::vector<std::string> RoundTripDifferences(const MemoryDatabase& store, const RoundTripExpectation& expected,
                                              const MemoryDatabase& server, const std::string& file) {
    Compare compare{store, file, {}};
    std::set<std::string> classes;
    for (const auto& c : expected.classes) classes.insert(c.first);
    for (const auto& c : server.classes) classes.insert(c.first);
    const MemoryDatabase::Class none;
    for (const std::string& c : classes) {
        const MemoryDatabase::Class* want = At(expected.classes, c);
        const MemoryDatabase::Class* got = At(server.classes, c);
        std::set<std::string> objects;
        for (const auto& o : want ? *want : none) objects.insert(o.first);
        for (const auto& o : got ? *got : none) objects.insert(o.first);
        for (const std::string& o : objects)
            compare.Object(c, o, want ? At(*want, o) : nullptr, got ? At(*got, o) : nullptr);
    }
    for (int type = 0; type < 2; ++type) {
        const char* name = AccessTypeTable[type].name;
        for (const auto& [account, level] : expected.access[type]) {
            const u16* got = At(server.access[type], account);
            if (!got || *got != level)
                compare.problems.push_back(std::string("Access/") + name + "=" + Shown(account) +
                                           ": no full rights after the import");
        }
        for (const auto& [account, level] : server.access[type])
            if (!expected.access[type].count(account))
                compare.problems.push_back(std::string("Access/") + name + "=" + Shown(account) +
                                           ": rights granted though not expected");
    }
    for (const std::string& fault : server.faults) compare.problems.push_back("the server: " + Shown(fault));
    return compare.problems;
}

void CheckRoundTripCounts(const RoundTripExpectation& expected, u32 exportErrors, u32 importErrors,
                          std::vector<std::string>* problems) {
    // The import pass logs a refused object line once and reads none of the
    // lines under it.
    const u32 importExpected = expected.importRefusals + expected.refusedObjects;
    const bool exportRight = exportErrors == expected.exportRefusals;
    const bool importRight = importErrors == importExpected;
    if (exportRight && importRight) return;
    std::string text = "export.log counted " + std::to_string(exportErrors) + " error(s), " +
                       std::to_string(expected.exportRefusals) + " expected; the import pass counted " +
                       std::to_string(importErrors) + ", " + std::to_string(importExpected) + " expected";
    for (const std::string& note : expected.notes) text += "\n      left out: " + note;
    problems->push_back(text);
}

std::string ShownLines(const std::string& file) {
    std::string out;
    for (size_t at = 0; at < file.size();) {
        size_t end = file.find("\r\n", at);
        if (end == std::string::npos) end = file.size();
        out += "  | " + Shown(file.substr(at, end - at)) + "\n";
        at = end + 2;
    }
    return out;
}
