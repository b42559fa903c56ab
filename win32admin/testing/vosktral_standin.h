// Test helper for the account-browser stand-in VOSKTRAL.dll: a fixture set
// through its own named entry (which also resets both enumerations and
// empties the call log) and the call log read back, one "<ordinal>
// <details>" line per call.
#pragma once
#include <windows.h>

#include <string>

namespace vosktraltest {

inline FARPROC Entry(const char* name) { return GetProcAddress(GetModuleHandleA("VOSKTRAL.dll"), name); }

// Sets the fixture text (format of the stand-in's fixture.h); false, with
// the reason in *error, when it does not parse or the entry is missing.
inline bool Configure(const std::string& text, std::string* error = nullptr) {
    using Fn = int(WINAPI*)(const char*, char*, int);
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Entry("VosktralStandinConfigure")));
    char problem[256] = "no VosktralStandinConfigure";
    const bool ok = fn && fn(text.c_str(), problem, sizeof problem) != 0;
    if (!ok && error) *error = problem;
    return ok;
}

inline std::string Calls() {
    using Fn = int(WINAPI*)(char*, int);
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Entry("VosktralStandinCalls")));
    if (!fn) return "(no call log)";
    std::string text(static_cast<size_t>(fn(nullptr, 0)) + 1, '\0');
    fn(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

}  // namespace vosktraltest
