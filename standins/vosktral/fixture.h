// What the stand-in account browser serves: NT domains and hosts with their
// users and groups, and the switches that make its calls fail or its
// enumerations end otherwise, read from a small text file. Portable.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vosktral {

// A domain or host and its accounts, in the file's order.
struct Place {
    std::string name;
    std::vector<std::string> users;
    std::vector<std::string> groups;
};

// How one background enumeration behaves.
struct EnumSettings {
    static constexpr unsigned kNever = ~0u;
    bool startFails = false;  // the start call answers 0
    bool endsFailed = false; // it ends in the failed state instead of done
    unsigned delayMs = 0;     // it runs this long before it ends (kNever: until reset)
};

struct Fixture {
    std::vector<Place> domains;
    std::vector<Place> hosts;
    EnumSettings domainEnum;
    EnumSettings hostEnum;
    bool bindFails = false;  // binding a list view answers 0

    // The place called name (compared without regard to case), or NULL.
    const Place* FindDomain(std::string_view name) const;
    const Place* FindHost(std::string_view name) const;
};

// The text format, one item a line; '#' starts a comment line and leading
// blanks are ignored. Names run to the end of the line.
//   domain <name>              a domain; the user and group lines below belong to it
//   host <name>                a host, likewise
//   this-computer              a host named thisComputer, whatever the name of the
//                              computer the stand-in runs on; likewise
//   user <name>                a user account of the place above
//   group <name>               a group account of the place above
//   set <switch> <value>       domain-start / host-start   ok | fail
//                              domain-result / host-result done | failed
//                              domain-delay / host-delay   milliseconds | never
//                              bind                        ok | fail
// On failure *out is left alone and *error names the line; a this-computer
// line fails when thisComputer is empty.
bool ParseFixture(std::string_view text, Fixture* out, std::string* error, std::string_view thisComputer = {});

}  // namespace vosktral
