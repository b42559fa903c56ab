// The installation directory and its Service\ and Admin\ folders as the
// run uses them, and the check a derived directory must pass before
// anything in it is touched. Win32 only.
#pragma once
#include <string_view>

#include "paths.h"

struct InstallPaths {
    wchar_t installDir[kPathChars];  // InstallDir\ (ends with a backslash)
    wchar_t serviceDir[kPathChars];  // InstallDir\Service\ (data, accounting, logs)
    wchar_t adminDir[kPathChars];    // InstallDir\Admin\ (administration program, help)
};

// Forms the three folders; false (all empty) when they do not fit.
bool FormInstallPaths(std::wstring_view installDir, InstallPaths* paths);

// True when the directory is a full path (a drive letter and a backslash,
// or UNC), exists, is not the root of a drive or share (also once the
// system has made it a full path), fits the buffers and holds at least one
// of the installation's own parts: "radius.usr", Admin\ or Service\. A
// relative directory would be taken against the working folder, and a
// folder without those parts is not an installation (such as the folder
// above one), so both are refused.
bool InstallDirUsable(const wchar_t* installDir);
