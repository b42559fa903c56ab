// Unloading the service's performance-counter texts through loadperf.dll,
// which is loaded at run time.
#include "perfcounters.h"

#include <string>

namespace {
// Loads loadperf.dll for a single call, frees it afterwards and reports the outcome as a DWORD
// code.
typedef DWORD(WINAPI* UnloadTextStringsFn)(LPSTR commandLine, BOOL quiet);
}

DWORD UnloadPerfCounters(const char* name) {
    std::string commandLine = std::string(" ") + name;
    HMODULE library = LoadLibraryW(L"loadperf.dll");
    if (!library) return GetLastError();
    auto unload = reinterpret_cast<UnloadTextStringsFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "UnloadPerfCounterTextStringsA")));
    DWORD result = unload ? unload(commandLine.data(), FALSE) : GetLastError();
    FreeLibrary(library);
    return result;
}
