// The installation directory, its folders, and the check before use.
#include "installdir.h"

#include <windows.h>

// Turns one directory text into three fixed buffers, and separately tests a directory first as
// text, then against the file system.
bool FormInstallPaths(std::string_view installDir, InstallPaths* paths) {
    *paths = InstallPaths{};
    if (!InstallDirFits(installDir)) return false;
    return JoinPath(paths->installDir, kPathChars, installDir, "") &&
           JoinPath(paths->serviceDir, kPathChars, installDir, "Service\\") &&
           JoinPath(paths->adminDir, kPathChars, installDir, "Admin\\");
}

bool InstallDirUsable(const char* installDir) {
    if (!IsFullPath(installDir) || !InstallDirFits(installDir) || IsRootDirectory(installDir)) {
        return false;
    }
    // The root test is repeated on the resolved path because dots can hide a root:
    // "C:\windows\..\" passes as text but resolves to "C:\".
    char full[kPathChars];
    DWORD length = GetFullPathNameA(installDir, kPathChars, full, nullptr);
    if (length == 0 || length >= kPathChars || IsRootDirectory(full)) return false;
    DWORD attributes = GetFileAttributesA(installDir);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
