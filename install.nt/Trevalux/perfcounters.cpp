// Unloading the service's performance-counter texts through loadperf.dll,
// which is loaded at run time.
#include "perfcounters.h"

#include "paths.h"

namespace {
// Loads loadperf.dll for a single call, frees it afterwards and reports the outcome as a DWORD
// code.
typedef DWORD(WINAPI* UnloadTextStringsFn)(LPSTR commandLine, BOOL quiet);
}

DWORD UnloadPerfCounters(const char* name) {
    char commandLine[kPathChars];
    if (!JoinPath(commandLine, sizeof commandLine, " ", name)) return ERROR_INVALID_PARAMETER;
    HMODULE library = LoadLibraryA("loadperf.dll");
    if (!library) return GetLastError();
    auto unload = reinterpret_cast<UnloadTextStringsFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "UnloadPerfCounterTextStringsA")));
    // The error is read here because FreeLibrary may overwrite the value left by a failed
    // GetProcAddress.
    DWORD result = unload ? unload(commandLine, FALSE) : GetLastError();
    FreeLibrary(library);
    return result;
}
