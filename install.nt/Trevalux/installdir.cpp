// The installation directory, its folders, and the check before use.
#include "installdir.h"

#include <windows.h>

namespace {

// True when directory\name exists and is a folder (folder) or a file.
bool Holds(const wchar_t* directory, const wchar_t* name, bool folder) {
    wchar_t path[kPathChars];
    if (!JoinPath(path, kPathChars, directory, name)) return false;
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // Compares the folder bit with the wanted kind, so a plain file named "Admin" does not pass
    // for the folder.
    return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

bool HoldsAnInstallationPart(const wchar_t* installDir) {
    return Holds(installDir, L"radius.usr", false) || Holds(installDir, L"Admin", true) ||
           Holds(installDir, L"Service", true);
}

}  // namespace

bool FormInstallPaths(std::wstring_view installDir, InstallPaths* paths) {
    *paths = InstallPaths{};
    // Tested before the joins because it reserves room for the longest path, not just for these
    // three; the structure is already emptied, so a refusal leaves no half-formed paths.
    if (!InstallDirFits(installDir)) return false;
    return JoinPath(paths->installDir, kPathChars, installDir, L"") &&
           JoinPath(paths->serviceDir, kPathChars, installDir, L"Service\\") &&
           JoinPath(paths->adminDir, kPathChars, installDir, L"Admin\\");
}

bool InstallDirUsable(const wchar_t* installDir) {
    if (!IsFullPath(installDir) || !InstallDirFits(installDir) || IsRootDirectory(installDir)) {
        return false;
    }
    wchar_t full[kPathChars];
    DWORD length = GetFullPathNameW(installDir, kPathChars, full, nullptr);
    // A length of kPathChars or more means the buffer was too small and full was not filled. The
    // root test is repeated because "C:\Radius\.." passes it as text but resolves to "C:\".
    if (length == 0 || length >= kPathChars || IsRootDirectory(full)) return false;
    // The empty name tests the directory itself. Names are joined without a separator, so
    // installDir must end with a backslash for its parts to be found.
    return Holds(installDir, L"", true) && HoldsAnInstallationPart(installDir);
}
