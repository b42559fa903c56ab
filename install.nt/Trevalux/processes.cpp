// Ending the processes that still run from the installation directory.
#include "processes.h"

#include <windows.h>
#include <psapi.h>

#include <cstring>

namespace {

constexpr DWORD kMaxProcesses = 1024;
constexpr DWORD kModulePathChars = 256;
constexpr DWORD kExitPollMs = 50;

// Ends the process and waits, polling its exit code, until it no longer
// reports STILL_ACTIVE or the wait bound is reached.
void EndAndWait(HANDLE process) {
    if (!TerminateProcess(process, 0)) return;
    for (unsigned waited = 0; waited < kProcessEndWaitMs; waited += kExitPollMs) {
        DWORD code = STILL_ACTIVE;
        if (!GetExitCodeProcess(process, &code) || code != STILL_ACTIVE) return;
        Sleep(kExitPollMs);
    }
}

}  // namespace

void EndLeftoverProcesses(const char* installDir) {
    std::size_t dirLength = std::strlen(installDir);
    if (dirLength == 0) return;  // an empty prefix would match every process
    DWORD ids[kMaxProcesses];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof ids, &bytes)) return;
    char ownPath[kModulePathChars] = "";
    GetModuleFileNameA(nullptr, ownPath, kModulePathChars);
    ownPath[kModulePathChars - 1] = '\0';

    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_VM_READ | PROCESS_QUERY_INFORMATION,
                                     FALSE, ids[i]);
        if (!process) continue;
        char path[kModulePathChars];
        DWORD length = GetModuleFileNameExA(process, nullptr, path, kModulePathChars - 1);
        if (length > 0) {
            path[length < kModulePathChars ? length : kModulePathChars - 1] = '\0';
            if (_strnicmp(path, installDir, dirLength) == 0 && _stricmp(path, ownPath) != 0) {
                EndAndWait(process);
            }
        }
        CloseHandle(process);
    }
}
