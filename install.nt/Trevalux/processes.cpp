// Ending the processes that still run from the installation directory.
#include "processes.h"

#include <windows.h>
#include <psapi.h>

#include <cwchar>

namespace {

constexpr DWORD kMaxProcesses = 1024;
constexpr DWORD kModulePathChars = 256;
constexpr DWORD kExitPollMs = 50;

// The full long form of path into out (kModulePathChars): the system's
// full path with every short (8.3) name replaced by its long name, so that
// one file has one text however it was named. Falls back to the full path,
// or to path itself, when a step fails or its result does not fit.
void LongFormOf(const wchar_t* path, wchar_t* out) {
    wchar_t full[kModulePathChars];
    DWORD length = GetFullPathNameW(path, kModulePathChars, full, nullptr);
    const wchar_t* source = (length > 0 && length < kModulePathChars) ? full : path;
    length = GetLongPathNameW(source, out, kModulePathChars);
    if (length == 0 || length >= kModulePathChars) lstrcpynW(out, source, kModulePathChars);
}

// True when text begins with prefix (count characters) without regard to
// case, in every alphabet.
bool BeginsWithIgnoringCase(const wchar_t* text, const wchar_t* prefix, std::size_t count) {
    std::size_t length = std::wcslen(text);
    if (length < count) return false;
    return CompareStringOrdinal(text, static_cast<int>(count), prefix, static_cast<int>(count), TRUE) ==
           CSTR_EQUAL;
}

bool SameIgnoringCase(const wchar_t* a, const wchar_t* b) {
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// The installation directory's long form, ending with a backslash as the
// directory given does; the directory as given when that form does not fit.
void LongDirectoryOf(const wchar_t* installDir, wchar_t* out) {
    LongFormOf(installDir, out);
    std::size_t length = std::wcslen(out);
    if (length > 0 && out[length - 1] == L'\\') return;
    if (length + 1 < kModulePathChars) {
        out[length] = L'\\';
        out[length + 1] = L'\0';
    } else {
        lstrcpynW(out, installDir, kModulePathChars);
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

void EndLeftoverProcesses(const wchar_t* installDir) {
    if (!installDir[0]) return;  // an empty prefix would match every process
    wchar_t longDir[kModulePathChars];
    LongDirectoryOf(installDir, longDir);
    std::size_t dirLength = std::wcslen(longDir);
    DWORD ids[kMaxProcesses];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof ids, &bytes)) return;
    wchar_t ownModule[kModulePathChars] = L"";
    GetModuleFileNameW(nullptr, ownModule, kModulePathChars);
    ownModule[kModulePathChars - 1] = L'\0';
    wchar_t ownPath[kModulePathChars];
    LongFormOf(ownModule, ownPath);

    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_VM_READ | PROCESS_QUERY_INFORMATION,
                                     FALSE, ids[i]);
        if (!process) continue;
        wchar_t module[kModulePathChars];
        DWORD length = GetModuleFileNameExW(process, nullptr, module, kModulePathChars - 1);
        if (length > 0) {
            module[length < kModulePathChars ? length : kModulePathChars - 1] = L'\0';
            wchar_t path[kModulePathChars];
            LongFormOf(module, path);
            if (BeginsWithIgnoringCase(path, longDir, dirLength) && !SameIgnoringCase(path, ownPath)) {
                EndAndWait(process);
            }
        }
        CloseHandle(process);
    }
}
