// Reading the stand-in account browser's fixture text (see fixture.h).
#include "fixture.h"

#include <cctype>
#include <charconv>

namespace vosktral {

namespace {

// Lengths are compared first, so the loop can index both views with one counter. The casts matter
// because std::tolower is undefined for a negative char, which a byte above 127 becomes where char
// is signed.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// The first match in file order wins, so a second place of the same name can't be reached by name.
// The pointer refers into the vector and goes stale once that vector reallocates or is destroyed.
const Place* Find(const std::vector<Place>& places, std::string_view name) {
    for (const Place& p : places)
        if (SameName(p.name, name)) return &p;
    return nullptr;
}

// Returns a narrower view of the same characters, so nothing is copied. As '\r' counts as a blank,
// this also removes the CR of a CR LF line.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
    return s;
}

// Splits "word rest" at the first blank; rest is trimmed.
void SplitWord(std::string_view line, std::string_view* word, std::string_view* rest) {
    // With no blank in the line, blank ends at line.size(); substr then yields an empty rest
    // rather than throwing.
    size_t blank = 0;
    while (blank < line.size() && !std::isspace((unsigned char)line[blank])) ++blank;
    *word = line.substr(0, blank);
    *rest = Trim(line.substr(blank));
}

// Matching is exact, case included, and *out keeps its value when neither word fits.
bool Choice(std::string_view value, std::string_view yes, std::string_view no, bool* out) {
    if (value == yes) *out = true;
    else if (value == no) *out = false;
    else return false;
    return true;
}

bool Delay(std::string_view value, unsigned* out) {
    if (value == "never") {
        *out = EnumSettings::kNever;
        return true;
    }
    unsigned n = 0;
    // from_chars stops at the first character that isn't a digit: "250" is used up whole, while
    // "12x" leaves end at the x and is refused below. An empty value or one too large for unsigned
    // sets ec.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The number equal to kNever is refused too, so only the word "never" can select it.
    if (ec != std::errc() || end != value.data() + value.size() || n == EnumSettings::kNever) return false;
    *out = n;
    return true;
}

// The pointer lasts only until the next push into the same vector; ParseFixture replaces its place
// after each call.
Place* AddPlace(std::vector<Place>* places, std::string_view name) {
    places->push_back(Place{std::string(name), {}, {}});
    return &places->back();
}

bool Switch(std::string_view name, std::string_view value, Fixture* f) {
    bool fails = false;
    if (name == "bind") {
        if (!Choice(value, "fail", "ok", &fails)) return false;
        f->bindFails = fails;
        return true;
    }
    // The prefix picks the settings and is cut off, so "host-delay" becomes "delay" on hostEnum
    // and both kinds share the tests below.
    EnumSettings* e = nullptr;
    if (name.substr(0, 7) == "domain-") {
        e = &f->domainEnum;
        name.remove_prefix(7);
    } else if (name.substr(0, 5) == "host-") {
        e = &f->hostEnum;
        name.remove_prefix(5);
    } else {
        return false;
    }
    if (name == "start") {
        if (!Choice(value, "fail", "ok", &fails)) return false;
        e->startFails = fails;
        return true;
    }
    if (name == "result") {
        if (!Choice(value, "failed", "done", &fails)) return false;
        e->endsFailed = fails;
        return true;
    }
    if (name == "delay") return Delay(value, &e->delayMs);
    return false;
}

}  // namespace

const Place* Fixture::FindDomain(std::string_view name) const { return Find(domains, name); }
const Place* Fixture::FindHost(std::string_view name) const { return Find(hosts, name); }

bool ParseFixture(std::string_view text, Fixture* out, std::string* error, std::string_view thisComputer) {
    // Everything is gathered in a local fixture and moved to *out only after the last line, so an
    // error midway leaves the caller's fixture untouched.
    Fixture f;
    Place* place = nullptr;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline gives npos; adding 1 to that would wrap to 0, remove
        // nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so errors give the line's true
        // position in the text.
        ++number;
        if (line.empty() || line.front() == '#') continue;

        std::string_view word, rest;
        SplitWord(line, &word, &rest);
        std::string problem;
        if (word == "this-computer") {
            if (!rest.empty()) problem = "this-computer takes no name";
            else if (thisComputer.empty()) problem = "this computer's name is unknown";
            else place = AddPlace(&f.hosts, thisComputer);
        } else if (word == "domain" || word == "host") {
            if (rest.empty()) problem = "a place needs a name";
            else place = AddPlace(word == "domain" ? &f.domains : &f.hosts, rest);
        } else if (word == "user" || word == "group") {
            if (!place) problem = "an account outside a domain or host";
            else if (rest.empty()) problem = "an account needs a name";
            else (word == "user" ? place->users : place->groups).push_back(std::string(rest));
        } else if (word == "set") {
            std::string_view name, value;
            SplitWord(rest, &name, &value);
            if (!Switch(name, value, &f)) problem = "unknown switch or value";
        } else {
            problem = "unknown line";
        }
        if (!problem.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    *out = std::move(f);
    return true;
}

}  // namespace vosktral
