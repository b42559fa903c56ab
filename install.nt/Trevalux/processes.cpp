// Ending the processes that still run from the installation directory.
#include "processes.h"

#include <windows.h>
#include <psapi.h>

#include <cstring>

namespace {

constexpr DWORD kMaxProcesses = 1024;
constexpr DWORD kModulePathChars = 256;
constexpr DWORD kExitPollMs = 50;

// The full long form of path into out (kModulePathChars): the system's
// full path with every short (8.3) name replaced by its long name, so that
// one file has one text however it was named. Falls back to the full path,
// or to path itself, when a step fails or its result does not fit.
void LongFormOf(const char* path, char* out) {
    char full[kModulePathChars];
    DWORD length = GetFullPathNameA(path, kModulePathChars, full, nullptr);
    const char* source = (length > 0 && length < kModulePathChars) ? full : path;
    length = GetLongPathNameA(source, out, kModulePathChars);
    if (length == 0 || length >= kModulePathChars) lstrcpynA(out, source, kModulePathChars);
}

// The installation directory's long form, ending with a backslash as the
// directory given does; the directory as given when that form does not fit.
void LongDirectoryOf(const char* installDir, char* out) {
    LongFormOf(installDir, out);
    std::size_t length = std::strlen(out);
    if (length > 0 && out[length - 1] == '\\') return;
    if (length + 1 < kModulePathChars) {
        out[length] = '\\';
        out[length + 1] = '\0';
    } else {
        lstrcpynA(out, installDir, kModulePathChars);
    }
}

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
    if (!installDir[0]) return;  // an empty prefix would match every process
    char longDir[kModulePathChars];
    LongDirectoryOf(installDir, longDir);
    std::size_t dirLength = std::strlen(longDir);
    DWORD ids[kMaxProcesses];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof ids, &bytes)) return;
    char ownModule[kModulePathChars] = "";
    GetModuleFileNameA(nullptr, ownModule, kModulePathChars);
    ownModule[kModulePathChars - 1] = '\0';
    char ownPath[kModulePathChars];
    LongFormOf(ownModule, ownPath);

    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_VM_READ | PROCESS_QUERY_INFORMATION,
                                     FALSE, ids[i]);
        if (!process) continue;
        char module[kModulePathChars];
        DWORD length = GetModuleFileNameExA(process, nullptr, module, kModulePathChars - 1);
        if (length > 0) {
            module[length < kModulePathChars ? length : kModulePathChars - 1] = '\0';
            char path[kModulePathChars];
            LongFormOf(module, path);
            if (_strnicmp(path, longDir, dirLength) == 0 && _stricmp(path, ownPath) != 0) {
                EndAndWait(process);
            }
        }
        CloseHandle(process);
    }
}
